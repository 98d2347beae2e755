/*
 * Builds the login dialog, sends the typed name and password to the service and saves them once
 * they are accepted. The constructor fills the fields from the saved settings, and the login
 * button or Enter leads to Login, which waits inside ValidateLogin. The dialog can be closed or
 * destroyed during that wait, so closeEvent, reject and the destructor cancel the transfer, and
 * Login checks for both cases before it goes on. The flags logging_in_ and closing_ carry this
 * between the methods. ShowLogin runs one such dialog from start to end.
 */
#include "ui/online/frm_login.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/online/file_downloader.h"
#include "engine/online/login.h"
#include "engine/online/login_settings.h"
#include "platform/secret_store.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

// 6015 x 4140 twips.
constexpr int kDialogWidth = 401;
// At 15 twips to the pixel, 4140 / 15 gives 276, just as 6015 / 15 gives the width of 401.
constexpr int kDialogHeight = 276;
constexpr QRect kPicture{6, 6, 390, 226};
// On the picture.
constexpr QRect kHeading{24, 16, 342, 28};
constexpr int kCaptionLeft = 24;
constexpr int kCaptionWidth = 84;
constexpr int kFieldLeft = 120;
constexpr int kFieldWidth = 236;
constexpr int kFieldHeight = 30;
constexpr int kUserTop = 62;
constexpr int kPasswordTop = 104;
constexpr int kButtonTop = 164;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 34;
constexpr int kButtonGap = 16;
// Below the picture.
constexpr QRect kRemember{12, 240, 300, 26};

constexpr int kShadowTransparency = 80;
constexpr int kShadowDepth = 6;

}  // namespace

frmlogin::frmlogin(AppState& state, FileDownloader& downloader, SecretStore& secrets, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      downloader_(downloader),
      secrets_(secrets),
      picture_(new QWidget(this)),
      heading_(new QLabel(picture_)),
      user_caption_(new QLabel(picture_)),
      password_caption_(new QLabel(picture_)),
      user_(new QLineEdit(picture_)),
      password_(new QLineEdit(picture_)),
      register_(new QPushButton(picture_)),
      login_(new QPushButton(picture_)),
      remember_(new QCheckBox(this)),
      shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmlogin"));
  setModal(true);
  setWindowTitle(QStringLiteral("登錄"));
  setProperty(kLanguageTagProperty, Texts::kLogin);
  setFixedSize(kDialogWidth, kDialogHeight);

  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(picture_, QStringLiteral("panel"));
  heading_->setObjectName(QStringLiteral("LabelHeading"));
  heading_->setText(QStringLiteral("會員登錄"));
  heading_->setProperty(kLanguageTagProperty, Texts::kLoginHeading);
  SetSkinPart(heading_, QStringLiteral("heading"));
  user_caption_->setObjectName(QStringLiteral("LabelUser"));
  user_caption_->setText(QStringLiteral("帳號"));
  user_caption_->setProperty(kLanguageTagProperty, Texts::kLoginUserName);
  password_caption_->setObjectName(QStringLiteral("LabelPassword"));
  password_caption_->setText(QStringLiteral("密碼"));
  password_caption_->setProperty(kLanguageTagProperty, Texts::kLoginPassword);
  for (QLabel* caption : {user_caption_, password_caption_})
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  user_->setObjectName(QStringLiteral("Text1"));
  password_->setObjectName(QStringLiteral("Text2"));
  password_->setEchoMode(QLineEdit::Password);
  register_->setObjectName(QStringLiteral("Command3"));
  register_->setText(QStringLiteral("註冊"));
  register_->setProperty(kLanguageTagProperty, Texts::kLoginRegister);
  // Push buttons in a QDialog are auto-default; without this, Enter with the focus here would open
  // the registration page instead of logging in.
  register_->setAutoDefault(false);
  login_->setObjectName(QStringLiteral("Command1"));
  login_->setText(QStringLiteral("登錄"));
  login_->setProperty(kLanguageTagProperty, Texts::kLogin);
  login_->setDefault(true);
  SetSkinPart(login_, QStringLiteral("buttonhighlight"));
  remember_->setObjectName(QStringLiteral("Check1"));
  remember_->setText(QStringLiteral("記住帳號和密碼"));
  remember_->setProperty(kLanguageTagProperty, Texts::kLoginRemember);
  // Has to come before LayOut, which measures the check box with its final caption.
  ApplyLanguage(this, state_);
  LayOut();
  setTabOrder(user_, password_);
  setTabOrder(password_, login_);
  setTabOrder(login_, register_);
  setTabOrder(register_, remember_);

  shadow_->SetTransparency(kShadowTransparency);
  shadow_->SetDepth(kShadowDepth);
  shadow_->Shadow(this);

  const LoadedLoginSettings loaded = LoadLoginSettings(LoginSettingsFile(state_), secrets_);
  remember_->setChecked(loaded.settings.save_password);
  user_->setText(loaded.settings.user_name);
  // The password field stays empty unless the box was ticked when the settings were saved.
  password_->setText(loaded.settings.save_password ? loaded.settings.password : QString());
  // Only noted here, because the window is not up yet; showEvent passes it on to the user.
  tell_not_kept_ = loaded.store_unavailable;

  // Enter in either field is the default button's click.
  connect(login_, &QPushButton::clicked, this, &frmlogin::Login);
  connect(register_, &QPushButton::clicked, this, &frmlogin::Register);
}

// A transfer must not outlive the dialog that asked for it. If Login is still waiting further down
// the stack, it then finds its QPointer null and touches no member.
frmlogin::~frmlogin() {
  if (logging_in_) downloader_.Cancel();
}

void frmlogin::LayOut() {
  picture_->setGeometry(kPicture);
  heading_->setGeometry(kHeading);
  user_caption_->setGeometry(kCaptionLeft, kUserTop, kCaptionWidth, kFieldHeight);
  password_caption_->setGeometry(kCaptionLeft, kPasswordTop, kCaptionWidth, kFieldHeight);
  user_->setGeometry(kFieldLeft, kUserTop, kFieldWidth, kFieldHeight);
  password_->setGeometry(kFieldLeft, kPasswordTop, kFieldWidth, kFieldHeight);
  // Right-aligned with the fields: 120 + 236 - 110 = 246. The register button then starts at 246 -
  // 16 - 110 = 120, the fields' own left edge.
  const int login_left = kFieldLeft + kFieldWidth - kButtonWidth;
  login_->setGeometry(login_left, kButtonTop, kButtonWidth, kButtonHeight);
  register_->setGeometry(login_left - kButtonGap - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
  // As wide as its caption: the box answers clicks on its caption and indicator only.
  remember_->setGeometry(kRemember.x(), kRemember.y(), qMin(kRemember.width(), remember_->sizeHint().width()),
                         kRemember.height());
}

// Each activation of the window puts the focus in the user name, except during a request. The
// event still goes on to QDialog.
bool frmlogin::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !logging_in_) user_->setFocus(Qt::ActiveWindowFocusReason);
  return QDialog::event(event);
}

void frmlogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (tell_not_kept_) {
    // Cleared first, so that a second show does not repeat the message. The zero timer opens the
    // box from the event loop, after this show event has been handled.
    tell_not_kept_ = false;
    QTimer::singleShot(0, this, &frmlogin::TellPasswordNotKept);
  }
  if (centred_) return;
  // Centring happens on the first show only, so a later one keeps the place the user chose. On a
  // free area of 1920 x 1040 at 0,0 the dialog goes to (959 - 200, 519 - 137) = (759, 382).
  centred_ = true;
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void frmlogin::Login() {
  // A second call during the wait would start another request on the same downloader.
  if (logging_in_) return;
  logging_in_ = true;
  login_->setEnabled(false);
  // Taken before the wait, so that what is saved later is exactly what the service checked, even
  // if the fields are edited meanwhile.
  const LoginSettings typed{user_->text(), password_->text(), remember_->isChecked()};
  const QPointer<frmlogin> alive(this);
  bool accepted = false;
  {
    // The block ends this object before any message box below is opened.
    BusyPointer busy;
    accepted = ValidateLogin(state_, downloader_, typed.user_name, typed.password);
  }
  // Must stay the first test after the wait: reading any member of a destroyed dialog would be
  // invalid.
  if (!alive) return;
  logging_in_ = false;
  login_->setEnabled(true);
  if (closing_) return;  // closed while the request ran: no login, nothing to tell
  if (accepted) {
    // Saving happens only after acceptance; a refused name or password never reaches the settings.
    // An unavailable store does not undo the login, it only adds a message.
    if (SaveLoginSettings(LoginSettingsFile(state_), secrets_, typed).store_unavailable)
      TellPasswordNotKept();
    accept();
    return;
  }
  // A refusal leaves the dialog open with both fields as typed, ready for another try.
  QMessageBox::information(this, LanguageText(state_, Texts::kMessageTitle),
                           LanguageText(state_, Texts::kLoginFailed));
  user_->setFocus(Qt::OtherFocusReason);
}

void frmlogin::Register() {
  BusyPointer busy;
  // The user's own browser; a page that cannot be opened is not reported.
  (void)QDesktopServices::openUrl(QUrl(RegistrationAddress(state_.Build.ServiceAddress)));
}

// The "already told" mark lives in the secret store object, not in the dialog, so a later dialog
// using the same store stays quiet. It is set before the box opens, because the box runs its own
// event loop.
void frmlogin::TellPasswordNotKept() {
  if (secrets_.UnavailableTold()) return;
  secrets_.SetUnavailableTold();
  QMessageBox::information(this, LanguageText(state_, Texts::kMessageTitle),
                           LanguageText(state_, Texts::kPasswordNotKept));
}

void frmlogin::closeEvent(QCloseEvent* event) {
  // Set before Cancel, so that Login sees it when its wait ends. QDialog::closeEvent calls reject
  // for a visible dialog, so Cancel can be reached twice for one close.
  closing_ = true;
  if (logging_in_) downloader_.Cancel();
  QDialog::closeEvent(event);
}

// Esc arrives here without a close event, hence the same two steps as in closeEvent.
void frmlogin::reject() {
  closing_ = true;
  if (logging_in_) downloader_.Cancel();
  QDialog::reject();
}

// The result of exec is not used; callers read the outcome from the state. The dialog lives on the
// stack, so its flags start afresh with each call.
void ShowLogin(AppState& state, FileDownloader& downloader, SecretStore& secrets, QWidget* owner) {
  frmlogin dialog(state, downloader, secrets, owner);
  dialog.exec();
}
