/*
 * Shows the shop's price page for the open work, fetched once after the dialog first appears.
 * showEvent queues RequestPage, which picks one of the two requests by Fn; both end in a Navigate
 * call. The browser's signals then drive ShowBusy and HideBusy, and closing or destroying the
 * dialog stops the load.
 */
#include "ui/online/frm_price.h"

#include "ui/online/busy_indicator.h"
#include "ui/online/shop_page_frame.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"
#include "engine/online/shop_page_addresses.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// 9270 x 5340 twips.
constexpr int kDialogWidth = 618;
// 5340 twips / 15 = 356 pixels.
constexpr int kDialogHeight = 356;

constexpr int kCoverKind = 2;  // the cover mock-up's view for the price page

}  // namespace

frmPrice::frmPrice(const AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      picture_(new QWidget(this)),
      browser_(new WebPageView(picture_)),
      wait_(new Dunmorelle(picture_)),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmPrice"));
  setModal(true);
  setWindowTitle(QStringLiteral("作品價格"));
  setProperty(kLanguageTagProperty, Texts::kPriceTitle);
  setFixedSize(kDialogWidth, kDialogHeight);
  picture_->setObjectName(QStringLiteral("Picture1"));
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  wait_->setObjectName(QStringLiteral("WaitBrowser"));
  wait_->SetCaption(LanguageText(state_, Texts::kFetching));
  wait_->SetEnableCancel(false);
  wait_->hide();
  ApplyLanguage(this, state_);

  LayOutShopPageFrame(*this, *picture_, *browser_, *wait_, *shadow_);

  // Connected for the dialog's whole life, so following a link inside the page shows the indicator
  // as well.
  connect(browser_, &WebPageView::NavigationStarted, this, &frmPrice::ShowBusy);
  connect(browser_, &WebPageView::LoadFinished, this, &frmPrice::HideBusy);
}

frmPrice::~frmPrice() { browser_->Stop(); }

void frmPrice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    // The screen of the owner's window is preferred, so the dialog opens on the monitor the user
    // is working on.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
  }
  // Once, after the first show: a switch back to this window must not post the page again.
  if (requested_) return;
  requested_ = true;
  // Runs from the event loop, after the show event: ShowBusy does nothing while the browser is not
  // visible. Fn and PageCountText are read only then, so the caller has to set them before showing
  // the dialog.
  QTimer::singleShot(0, this, &frmPrice::RequestPage);
}

void frmPrice::closeEvent(QCloseEvent* event) {
  browser_->Stop();
  QDialog::closeEvent(event);
}

void frmPrice::RequestPage() {
  if (Fn != 0) {
    GetPriceNoThumb();
  } else {
    GetPriceWithThumb();
  }
}

// Builds a cover picture and posts it as JPEG with the work's keys in the address. It returns
// without navigating when there is no work, no cover page or no picture.
void frmPrice::GetPriceWithThumb() {
  const ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  BusyPointer busy;
  // Page 0 is the cover.
  const Result<QString> cover_page = work->PagesFilename(0);
  if (!cover_page) return;  // a work without a cover page has no price page to post
  const QByteArray cover = state_.CurrentWork->CreateThumb(
      state_.CurrentWorkFolder + QLatin1Char('\\') + *cover_page, QString(), kCoverKind);
  if (cover.isEmpty()) return;  // CreateThumb has logged why; the browser stays where it was
  const PriceKeys keys{work->ProType,
                       work->ProID,
                       work->pcid,
                       QString::number(work->Shape),
                       QString::number(work->PagesCount()),
                       QString::number(work->AlbumType)};
  // Counted only here, past the early returns, so requests_ tells how often Navigate was really
  // called.
  ++requests_;
  browser_->Navigate(PriceWithCoverAddress(state_.Build.OrderPageAddress, keys), cover, true,
                     QByteArrayLiteral("image/jpeg"));
}

// Needs no picture: the shape comes from the work, but the page count comes from PageCountText,
// not from the work's own pages.
void frmPrice::GetPriceNoThumb() {
  const ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  ++requests_;
  browser_->Navigate(
      PriceByShapeAddress(state_.Build.OrderPageAddress, QString::number(work->Shape), PageCountText));
}

void frmPrice::ShowBusy() {
  if (!browser_->isVisible()) return;
  wait_->show();
  wait_->SetAnimate(true);
  // The browser is a sibling under the same parent; without raising, it could lie over the
  // indicator.
  wait_->raise();
}

void frmPrice::HideBusy() {
  wait_->hide();
  wait_->SetAnimate(false);
}
