/*
 * Shows the remote-help page in a dialog, behind a busy indicator until the first load has
 * finished. The constructor does all the preparation and starts the navigation itself, so loading
 * begins even before the dialog is shown. PageArrived then swaps the indicator for the browser,
 * once.
 */
#include "ui/online/frm_online_service.h"

#include "ui/online/busy_indicator.h"
#include "ui/online/shop_page_frame.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/online/shop_page_addresses.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"

#include <QCloseEvent>

namespace {

// 10395 x 7635 twips.
constexpr int kDialogWidth = 693;
// 7635 twips / 15 = 509 pixels.
constexpr int kDialogHeight = 509;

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
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  wait_->setObjectName(QStringLiteral("WaitBrowser"));
  wait_->SetCaption(LanguageText(state, Texts::kFetching));
  wait_->SetEnableCancel(false);
  ApplyLanguage(this, state);

  LayOutShopPageFrame(*this, *picture_, *browser_, *wait_, *shadow_);

  browser_->hide();
  wait_->show();
  wait_->SetAnimate(true);
  wait_->raise();
  // Connected before Navigate, so that an early finish is not missed.
  connect(browser_, &WebPageView::LoadFinished, this, &frmOnlineService::PageArrived);
  browser_->Navigate(address_);
}

// Covers a dialog destroyed without having been closed; closeEvent stops the load in the other
// case.
frmOnlineService::~frmOnlineService() { browser_->Stop(); }

void frmOnlineService::PageArrived() {
  // Asks isHidden, not isVisible: before the dialog is shown isVisible is false for every child,
  // and a page that arrived that early would never be uncovered.
  if (wait_->isHidden()) return;  // only the first navigation uncovers the page
  wait_->hide();
  wait_->SetAnimate(false);
  browser_->show();
}

void frmOnlineService::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (centred_) return;
  centred_ = true;
  // Without an owner the position is left to the window system.
  if (const QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
}

void frmOnlineService::closeEvent(QCloseEvent* event) {
  browser_->Stop();
  QDialog::closeEvent(event);
}
