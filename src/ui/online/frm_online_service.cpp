#include "ui/online/frm_online_service.h"

#include "ui/online/busy_indicator.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/online/shop_page_addresses.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"

#include <QCloseEvent>

namespace {

// 10395 x 7635 twips.
constexpr int kDialogWidth = 693;
constexpr int kDialogHeight = 509;
constexpr int kFrameMargin = 5;     // 75 twips around the frame
constexpr int kBrowserOverlap = 2;  // the browser's own border lies outside the frame

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

const char16_t kWaitCaption[] = u"資訊取得中，請稍候...";

}  // namespace

frmOnlineService::frmOnlineService(const AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picture_(new QWidget(this)),
      browser_(new WebPageView(picture_)),
      wait_(new Dunmorelle(picture_)),
      shadow_(std::make_unique<clsShadow>()),
      address_(RemoteHelpPageAddress(state.Build.RemoteHelpAddress, state.Build.ServiceAddress)) {
  setObjectName(QStringLiteral("frmOnlineService"));
  setWindowTitle(QStringLiteral("遠端協助"));
  setProperty(kLanguageTagProperty, Texts::kRemoteHelp);
  setFixedSize(kDialogWidth, kDialogHeight);
  picture_->setObjectName(QStringLiteral("Picture2"));
  picture_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(picture_, QStringLiteral("panel"));
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  wait_->setObjectName(QStringLiteral("WaitBrowser"));
  wait_->SetCaption(QString::fromUtf16(kWaitCaption));
  wait_->SetEnableCancel(false);
  ApplyLanguage(this, state);

  picture_->setGeometry(kFrameMargin, kFrameMargin, kDialogWidth - 2 * kFrameMargin,
                        kDialogHeight - 2 * kFrameMargin);
  const QRect browser(-kBrowserOverlap, -kBrowserOverlap, picture_->width() + 2 * kBrowserOverlap,
                      picture_->height() + 2 * kBrowserOverlap);
  browser_->setGeometry(browser);
  wait_->setGeometry(browser);

  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);

  browser_->hide();
  wait_->show();
  wait_->SetAnimate(true);
  wait_->raise();
  connect(browser_, &WebPageView::LoadFinished, this, &frmOnlineService::PageArrived);
  browser_->Navigate(address_);
}

frmOnlineService::~frmOnlineService() { browser_->Stop(); }

void frmOnlineService::PageArrived() {
  if (wait_->isHidden()) return;  // only the first navigation uncovers the page
  wait_->hide();
  wait_->SetAnimate(false);
  browser_->show();
}

void frmOnlineService::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (const QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
}

void frmOnlineService::closeEvent(QCloseEvent* event) {
  browser_->Stop();
  QDialog::closeEvent(event);
}
