// The login dialog driven with mouse and keys against the demo shop on loopback.
#include "ui/online/frm_login.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/online/file_downloader.h"
#include "engine/online/login_settings.h"
#include "platform/secret_store.h"

#include "screen_shots.h"
#include "shop_on_loopback.h"
#include "window_driving.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

constexpr int kWatchMs = 20;  // how often a test looks at the dialog while it waits

// The one account that SetUp gives the demo shop; with another name or password the login is
// refused.
const QString kUser = QStringLiteral("demo");
const QString kPassword = QStringLiteral("Qz7-velloran-pw");  // found nowhere but in the secret store

// Opens the addresses that the system browser is asked to open here instead.
class SystemBrowser : public QObject {
  Q_OBJECT

 public:
  // QDesktopServices calls the handler by its slot name, so Open has to stay a slot under that
  // name. The handler counts for the whole process and for http addresses only, and the destructor
  // takes it away again for the tests that follow.
  SystemBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
  ~SystemBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

// Dialogs opened one after the other in a test share state_ and secrets_, so what the first login
// leaves behind is what the next opening reads.
class LoginWindowTest : public ::testing::Test {
 protected:
  // The shop has to run before its address can go into state_. The delay was set when the fixture
  // was constructed, so a derived fixture's value is already in force here.
  void SetUp() override {
    DemoShopOptions options;
    options.accounts = {{kUser, kPassword}};
    options.answer_delay_ms = answer_delay_ms_;
    ASSERT_OK(shop_.Start(options));
    QFile file(QStringLiteral(VELLORAN_LANGUAGE_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    state_.LanguageTexts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The empty entry moves the texts up by one, so that a text's number is its line in the file
    // counted from 1.
    state_.LanguageTexts.prepend(QString());
    state_.AppFolder = ProgramFolderIn(folder_);
    ASSERT_TRUE(QDir().mkpath(state_.AppFolder));
    state_.Build.ServiceAddress = shop_.Address();
  }

  // Waits until the window is active, because the focus check and the typed keys depend on it. The
  // caller owns the dialog.
  std::unique_ptr<frmlogin> Open() {
    auto dialog = std::make_unique<frmlogin>(state_, downloader_, secrets_);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }
  // Replaces the field's text as a user does: click, select all, type.
  static void Type(QLineEdit* field, const QString& text) {
    // Without selecting everything first, a second Type would mix its text with what the field
    // holds, such as "wrong" from an earlier try.
    Click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  // Counts in the log that the shop writes, so it tells what arrived at the shop and not what the
  // dialog meant to send. A log that can't be opened counts as no request.
  int LoginRequests() const {
    QFile log(shop_.Received(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return 0;
    return int(log.readAll().count("POST /validate.aspx"));
  }

  int answer_delay_ms_ = 0;
  ShopOnLoopback shop_;
  ScratchFolder folder_;
  AppState state_;
  FileDownloader downloader_;
  MemorySecretStore secrets_;
};

TEST_F(LoginWindowTest, AWrongPasswordIsRefusedAndTheRightOneAccepted) {
  std::unique_ptr<frmlogin> dialog = Open();
  EXPECT_TRUE(dialog->Text1()->hasFocus()) << "the user name takes the focus";
  EXPECT_EQ(dialog->Text2()->echoMode(), QLineEdit::Password);
  SaveScreen(*dialog, QStringLiteral("login"));

  // The account is "demo" without spaces, so the later login with this same text succeeds only if
  // the name is trimmed for the request.
  Type(dialog->Text1(), QStringLiteral(" demo "));
  Type(dialog->Text2(), QStringLiteral("wrong"));
  {
    // The answerer has to exist before the click: the box comes up while Click is still running,
    // and the texts are compared as soon as Click returns.
    MessageBoxAnswerer answerer([](QMessageBox& box) { SaveScreen(box, QStringLiteral("login-refused")); });
    Click(dialog->Command1());
    EXPECT_EQ(answerer.texts, QStringList{state_.LanguageTexts.value(Texts::kLoginFailed)});
  }
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
  EXPECT_EQ(state_.CurrentUserID, QString());
  EXPECT_EQ(dialog->Text1()->text(), QStringLiteral(" demo ")) << "the fields stay as typed";
  EXPECT_TRUE(dialog->Command1()->isEnabled());
  EXPECT_FALSE(QFile::exists(LoginSettingsFile(state_))) << "a failed login remembers nothing";

  // The right password, with Enter in the password field.
  Type(dialog->Text2(), kPassword);
  // The key press returns only after the login has ended, so the result can be checked without
  // waiting.
  QTest::keyClick(dialog->Text2(), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(state_.CurrentUserID, QStringLiteral(" demo ")) << "kept as typed, sent trimmed";
  // One request for the refused password and one for the accepted one.
  EXPECT_EQ(LoginRequests(), 2);

  // The name comes back at the next opening; without the box, the password does not.
  dialog = Open();
  // The remembered name is the trimmed "demo", although CurrentUserID kept the spaces.
  EXPECT_EQ(dialog->Text1()->text(), kUser);
  EXPECT_EQ(dialog->Text2()->text(), QString());
  EXPECT_FALSE(dialog->Check1()->isChecked());
}

TEST_F(LoginWindowTest, TheRememberBoxKeepsThePasswordInTheSecretStoreOnly) {
  const QString config = folder_.File(QStringLiteral("config"));
  const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
  // Settings that follow XDG_CONFIG_HOME now land in the scratch folder, where the scan below can
  // read them. It is set before the dialog opens and put back before the scan.
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  std::unique_ptr<frmlogin> dialog = Open();
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  Click(dialog->Check1());
  EXPECT_TRUE(dialog->Check1()->isChecked());
  Click(dialog->Command1());
  // A failed login remembers nothing, so without this stop the scan could pass with nothing to
  // find.
  ASSERT_EQ(state_.CurrentUserID, kUser);
  EXPECT_EQ(secrets_.Secrets().value(LoginSecretKey(kUser)), kPassword);

  // The new dialog is built and shown before the assignment destroys the old one.
  dialog = Open();
  EXPECT_EQ(dialog->Text1()->text(), kUser);
  EXPECT_EQ(dialog->Text2()->text(), kPassword) << "both fields come back";
  EXPECT_TRUE(dialog->Check1()->isChecked());
  // Destroyed before the scan, so that files written at that moment would be read too.
  dialog.reset();
  qputenv("XDG_CONFIG_HOME", old_config);

  // Every file that the login wrote, read whole: the password is in none of them, in any spelling.
  int files = 0;
  for (const QString& root : {state_.AppFolder, config, state_.TempFolder}) {
    // SetUp doesn't fill TempFolder, so it may be empty here.
    if (root.isEmpty()) continue;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
      const QByteArray bytes = file.readAll();
      ++files;
      // The password as UTF-8, as the UTF-16 bytes that QString holds (15 characters, 30 bytes),
      // as Base64 and percent-encoded.
      for (const QByteArray& spelling :
           {kPassword.toUtf8(),
            QByteArray(reinterpret_cast<const char*>(kPassword.utf16()), kPassword.size() * 2),
            kPassword.toUtf8().toBase64(), kPassword.toUtf8().toPercentEncoding()})
        EXPECT_FALSE(bytes.contains(spelling)) << file.fileName().toStdString();
    }
  }
  // Keeps the test from passing on a scan that found no file.
  EXPECT_GE(files, 1) << "the login settings file was written";
}

TEST_F(LoginWindowTest, AStoreThatDoesNotAnswerIsToldOnceAndTheLoginGoesOn) {
  secrets_.SetUnavailable(true);
  std::unique_ptr<frmlogin> dialog = Open();
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  Click(dialog->Check1());
  {
    MessageBoxAnswerer answerer;
    Click(dialog->Command1());
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    EXPECT_EQ(answerer.texts, QStringList{state_.LanguageTexts.value(Texts::kPasswordNotKept)});
  }
  EXPECT_EQ(state_.CurrentUserID, kUser);
  // The next opening reads a ticked box from a store that still does not answer: told no more.
  MessageBoxAnswerer answerer;
  // The answerer above is already in place, so a message at opening would be noted down instead of
  // holding up the test.
  dialog = Open();
  QTest::qWait(200);  // a while in which no message is to come
  EXPECT_TRUE(answerer.texts.isEmpty());
  // The store never took the password, so there is none to fill in although the box was ticked.
  EXPECT_EQ(dialog->Text2()->text(), QString());
}

class SlowLoginTest : public LoginWindowTest {
 protected:
  // Set in the constructor because SetUp reads it. A delay of 1500 ms leaves room for about 75
  // looks at 20 ms each.
  SlowLoginTest() { answer_delay_ms_ = 1500; }
};

TEST_F(SlowLoginTest, TheLoginButtonIsLockedWhileTheRequestRuns) {
  std::unique_ptr<frmlogin> dialog = Open();
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  bool locked = false;
  QTimer watch;  // looks while the request runs
  watch.setInterval(kWatchMs);
  // Runs inside the event loop that turns while Click waits for the answer, so the timer has to be
  // started before that click.
  QObject::connect(&watch, &QTimer::timeout, dialog.get(), [&] {
    if (!dialog->LoggingIn()) return;
    // Stopped first, so that events handled during the key press and click below can't start these
    // checks again.
    watch.stop();
    locked = !dialog->Command1()->isEnabled();
    // A second go with Enter and a click on the locked button starts nothing.
    QTest::keyClick(dialog->Text2(), Qt::Key_Return);
    QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
  });
  watch.start();
  Click(dialog->Command1());
  // Stays false also when no running request was seen, so this proves that the timer's checks took
  // place.
  EXPECT_TRUE(locked);
  EXPECT_EQ(state_.CurrentUserID, kUser);
  EXPECT_EQ(LoginRequests(), 1);
}

TEST_F(SlowLoginTest, ClosingWhileTheRequestRunsEndsWithoutALoginOrAMessage) {
  std::unique_ptr<frmlogin> dialog = Open();
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  // Ticked so that a completed login would have stored a secret; only then does the empty store at
  // the end mean something.
  Click(dialog->Check1());
  QTimer watch;  // closes the dialog once its request runs
  watch.setInterval(kWatchMs);
  QObject::connect(&watch, &QTimer::timeout, dialog.get(), [&] {
    if (!dialog->LoggingIn()) return;
    watch.stop();
    // The close comes while Click on the login button is still waiting, and that Click returns
    // once the request has been given up.
    dialog->close();
  });
  watch.start();
  MessageBoxAnswerer answerer;
  Click(dialog->Command1());
  EXPECT_TRUE(answerer.texts.isEmpty());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(state_.CurrentUserID, QString()) << "the cancelled request is no login";
  EXPECT_FALSE(QFile::exists(LoginSettingsFile(state_)));
  EXPECT_TRUE(secrets_.Secrets().isEmpty());
}

TEST_F(LoginWindowTest, WithoutTheShopTheLoginFailsWithAMessageAndNothingHangs) {
  // The address in state_ still names the shop's port, where nobody listens now.
  shop_.Stop();
  std::unique_ptr<frmlogin> dialog = Open();
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  {
    MessageBoxAnswerer answerer;
    Click(dialog->Command1());
    EXPECT_EQ(answerer.texts, QStringList{state_.LanguageTexts.value(Texts::kLoginFailed)});
  }
  EXPECT_EQ(state_.CurrentUserID, QString());
  EXPECT_TRUE(dialog->Command1()->isEnabled());

  // A service that takes the connection and never answers: the request's time-out ends it.
  QTcpServer silent;
  // The system picks the port, so it is known only after listen.
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  state_.Build.ServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
  // Set before the click, which returns only when the login has ended; a long limit would hold up
  // the test for as long.
  downloader_.SetRequestTimeout(2);
  {
    MessageBoxAnswerer answerer;
    Click(dialog->Command1());
    EXPECT_EQ(answerer.texts, QStringList{state_.LanguageTexts.value(Texts::kLoginFailed)});
  }
  EXPECT_EQ(state_.CurrentUserID, QString());
  EXPECT_FALSE(QFile::exists(LoginSettingsFile(state_)));
}

TEST_F(LoginWindowTest, TheCloseBoxEndsWithoutALoginAndRegisterOpensTheShopsPage) {
  SystemBrowser browser;
  std::unique_ptr<frmlogin> dialog = Open();
  Click(dialog->Command3());
  // Stops here if nothing was opened, since first() needs an entry.
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened.first().toString(), shop_.Address() + QStringLiteral("/registe.aspx"));
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";

  // A value that is neither empty nor the user shows that closing leaves the field alone instead
  // of clearing it.
  state_.CurrentUserID = QStringLiteral("left as it was");
  Type(dialog->Text1(), kUser);
  Type(dialog->Text2(), kPassword);
  dialog->close();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(state_.CurrentUserID, QStringLiteral("left as it was"));
  // Both fields were filled in, and still closing sent nothing.
  EXPECT_EQ(LoginRequests(), 0);

  // The upload's entry point: modal, and its outcome is CurrentUserID.
  state_.CurrentUserID.clear();
  // ShowLogin doesn't return until the dialog closes, so the typing is queued beforehand and runs
  // in the dialog's own event loop. The test holds no pointer to that dialog and finds it as the
  // active modal widget.
  QTimer::singleShot(0, [&] {
    auto* login = qobject_cast<frmlogin*>(QApplication::activeModalWidget());
    if (!login) return;
    Type(login->Text1(), kUser);
    Type(login->Text2(), kPassword);
    Click(login->Command1());
  });
  ShowLogin(state_, downloader_, secrets_, nullptr);
  EXPECT_EQ(state_.CurrentUserID, kUser);
}

}  // namespace

#include "login_window_test.moc"
