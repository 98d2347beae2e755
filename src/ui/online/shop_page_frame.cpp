/*
 * Sizes the panel from the dialog and the browser and busy cover from the panel, then applies the
 * shadow to the dialog.
 */
#include "ui/online/shop_page_frame.h"

#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/web_page_view.h"

#include <QRect>

namespace {

constexpr int kFrameMargin = 5;     // 75 twips around the frame
constexpr int kBrowserOverlap = 2;  // the browser's own border lies outside the frame
constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

}  // namespace

// The dialog's size is read at the call, so it must be final by then; a later resize needs another
// call.
void LayOutShopPageFrame(QWidget& dialog, QWidget& panel, WebPageView& browser, Dunmorelle& busy,
                         clsShadow& shadow) {
  panel.setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(&panel, QStringLiteral("panel"));
  panel.setGeometry(kFrameMargin, kFrameMargin, dialog.width() - 2 * kFrameMargin,
                    dialog.height() - 2 * kFrameMargin);
  // A dialog 600 wide gives a panel of 590 and a cover of 594 starting at -2, clipped by the panel
  // if it is the parent.
  const QRect cover(-kBrowserOverlap, -kBrowserOverlap, panel.width() + 2 * kBrowserOverlap,
                    panel.height() + 2 * kBrowserOverlap);
  browser.setGeometry(cover);
  busy.setGeometry(cover);
  shadow.SetTransparency(kShadowTransparency);
  shadow.SetDepth(kShadowDepth);
  shadow.Shadow(&dialog);
}
