/*
 * Takes the updater through whole runs against a demo shop: version request, download, digest
 * check, update window, then the hand-over that asks other programs to quit and starts the
 * installer. Each test sets up the shop's offer with StartShop, calls RunUpdater and, where a
 * window came up, clicks its OK button. Results are read from the exit status, the shop's request
 * log and marker files that the installer scripts leave when they run. Most tests run
 * UpdaterProgram inside the test process; the Kalvenstor tests launch the real executable from the
 * same kind of folder.
 */
#include "updater/update_program.h"
#include "updater/handover.h"
#include "updater/update_windows.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/online/program_messages.h"

#include "demoshop/demo_shop.h"
#include "test_support.h"
#include "window_driving.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than a window takes to show, even on a busy machine

// The installer of the test: a script that leaves a marker beside itself, padded to some length.
QByteArray InstallerScript() {
  // The marker lands in the script's own folder, so Update("installed.marker") finds it once the
  // script has run. The padding brings the script to about 16 KB, well past the 7000 bytes at
  // which one test cuts the download.
  QByteArray script = "#!/bin/sh\necho installed > \"$(dirname \"$0\")/installed.marker\"\n";
  for (int i = 0; i < 400; ++i)
    script += "# padding line " + QByteArray::number(i) + " of the test installer\n";
  return script;
}

// What a file put in the installer's place runs: it leaves a marker of its own.
QByteArray SwappedScript() { return "#!/bin/sh\necho swapped > \"$(dirname \"$0\")/swapped.marker\"\n"; }

// Keeps a picture of the refusal box in the updater's screens folder.
void KeepRefusalPicture(QMessageBox& box) {
  box.grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/installer-refused.png"));
}

// A program folder of its own (with the digest library) and a demo shop; each test keeps its message
// windows in a runtime folder of its own.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = ProgramFolderIn(scratch_);
    QDir().mkpath(app_ + QStringLiteral("/Data/Update"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"),
                            app_ + QStringLiteral("/libVeskor.so")));
    // Set before anything listens or is launched: child processes get a copy of the environment
    // when they start, so the test's listeners and the programs it launches meet in the same
    // folder. TearDown puts the old value back.
    saved_runtime_ = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(scratch_.File(QStringLiteral("run")));
    qputenv("XDG_RUNTIME_DIR", scratch_.File(QStringLiteral("run")).toUtf8());
    installer_ = scratch_.Put(QStringLiteral("offered/setup.run"), InstallerScript());
  }
  void TearDown() override {
    // The end callback writes status_, which is declared after program_ and would be destroyed
    // before it. Ending the program here, while the fixture is whole, keeps that callback from
    // reaching a dead member.
    program_.reset();
    qputenv("XDG_RUNTIME_DIR", saved_runtime_);
  }
  void StartShop(DemoShopOptions options) {
    options.designs_folder = scratch_.File(QStringLiteral("designs"));
    options.data_folder = scratch_.File(QStringLiteral("shop"));
    options.faults = true;
    shop_ = std::make_unique<DemoShop>(options);
    ASSERT_OK(shop_->Start());
    state_.AppFolder = app_;
    // Known only once the shop has started. The updater inside the test takes the address from
    // state_, a launched Kalvenstor from the ini file written below, so both have to name the same
    // shop.
    state_.Build.ServiceAddress = shop_->Address();
    LoadLanguageFile(state_, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
    scratch_.Put(ProgramFolderName() + QStringLiteral("/Velloran.ini"),
                 QStringLiteral("[Build]\r\nServiceAddress=%1\r\n").arg(shop_->Address()).toUtf8());
  }
  DemoShopOptions Offering(const QString& release) const {
    DemoShopOptions options;
    options.release = release;
    options.installer_file = installer_;
    return options;
  }
  // Runs the program until it ends or shows its update window.
  void RunUpdater() {
    program_ = std::make_unique<UpdaterProgram>(state_, [this](int status) { status_ = status; });
    // The limit stays the updater's own, so that tests can compare request counts with
    // UpdateCheck::kMaxPasses.
    program_->SetPasses(UpdateCheck::kMaxPasses, 50);
    HandOverTimes times;
    times.answer_ms = 2000;
    times.uploader_end_ms = 5000;
    times.main_program_end_ms = 2000;
    times.kill_grace_ms = 1000;
    program_->SetHandOverTimes(times);
    // Tests read status_ and Window() right after this call, so the passes have to be finished
    // when Start() returns.
    program_->Start();
  }
  QString Update(const QString& name) const { return app_ + QStringLiteral("/Data/Update/") + name; }
  // Counts places in the log where the text occurs, so "GET /update/" matches a request for any
  // file below that path, while a closing "\n" demands that the request line ends there.
  int Requests(const QByteArray& line) const {
    return static_cast<int>(FileBytes(scratch_.File(QStringLiteral("shop/requests.log"))).count(line));
  }

  ScratchFolder scratch_;
  QString app_;
  QString installer_;
  QByteArray saved_runtime_;
  AppState state_;
  std::unique_ptr<DemoShop> shop_;
  std::unique_ptr<UpdaterProgram> program_;
  std::optional<int> status_;
};

}  // namespace

TEST_F(UpdaterTest, NoUpdateWhenTheReleasesAreEqual) {
  StartShop(Offering(QStringLiteral("V2.2.0.3")));
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Update/fedcba9876543210fedcba9876543210.run"),
               "an old installer");
  RunUpdater();
  // status_ is an optional: if the program had not ended, it would be empty and equal to no exit
  // code.
  EXPECT_EQ(status_, kExitDone);
  EXPECT_EQ(program_->Window(), nullptr);
  EXPECT_EQ(Requests("GET /SoftwareConnect.ashx?id=KVRNVELLORAN\n"), 1);
  EXPECT_EQ(Requests("GET /update/"), 0);
  EXPECT_TRUE(QFile::exists(Update(QStringLiteral("fedcba9876543210fedcba9876543210.run"))))
      << "the folder is left alone";
}

TEST_F(UpdaterTest, UpdateIsDownloadedCheckedAndHandedOverToTheInstaller) {
  StartShop(Offering(QStringLiteral("V2.2.0.4")));
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Update/fedcba9876543210fedcba9876543210.run"),
               "an old installer");

  // The uploader stand-in from the program folder, kept open by a package it cannot find, and a
  // listener in place of the main program's message window.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Uploader"), app_ + QStringLiteral("/Uploader")));
  QProcess uploader;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  uploader.setProcessEnvironment(environment);
  uploader.start(app_ + QStringLiteral("/Uploader"), {scratch_.File(QStringLiteral("missing-package*"))});
  ASSERT_TRUE(uploader.waitForStarted());
  // The quit request can only reach the uploader once its message window exists, so the test waits
  // for that before the updater runs.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QFile::exists(*MessageWindowPath(QString::fromUtf16(kUploaderMessageWindow))); }, 10000));
  MessageWindow main_program(QString::fromUtf16(kMainMessageWindow));
  QList<ProgramMessage> asked;
  bool uploader_was_asked_first = false;
  ASSERT_OK(main_program.Listen([&](const ProgramMessage& message) {
    asked << message;
    // Notes whether the uploader has already ended when the main program gets its request, not
    // merely that it was asked. A QProcess learns of its child's end only while it handles events
    // or waits, so waitForFinished gives it that chance before the flag is set.
    uploader_was_asked_first = uploader.state() == QProcess::NotRunning || uploader.waitForFinished(3000);
    return 0u;
  }));

  RunUpdater();
  ASSERT_NE(program_->Window(), nullptr) << "the update window is offered";
  const QString name = shop_->InstallerName();
  EXPECT_TRUE(FileBytes(Update(name)) == InstallerScript());
  EXPECT_FALSE(QFile::exists(Update(QStringLiteral("fedcba9876543210fedcba9876543210.run"))));
  EXPECT_FALSE(status_.has_value());
  EXPECT_TRUE(QTest::qWaitFor([&] { return program_->Window()->isVisible(); }, kGenerousMs));
  program_->Window()->grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/update-window.png"));

  // The whole hand-over runs while the click is being handled, which is why status_ and the
  // messages can be checked on the next lines.
  QTest::mouseClick(program_->Window()->OkButton(), Qt::LeftButton);
  EXPECT_EQ(status_, kExitDone);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].message, kQuitRequestMessage);
  EXPECT_EQ(asked[0].code, kQuitRequestCode);
  EXPECT_TRUE(uploader_was_asked_first);
  EXPECT_EQ(uploader.state(), QProcess::NotRunning);
  EXPECT_EQ(uploader.exitStatus(), QProcess::NormalExit) << "it ended on the request, not by force";
  // The script runs as a process of its own and may still be busy when the updater reports its
  // end, so the marker is waited for.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(Update(QStringLiteral("installed.marker"))); }, 5000));
}

TEST_F(UpdaterTest, InstallerAlreadyThereIsNotFetchedAgain) {
  StartShop(Offering(QStringLiteral("V2.2.0.4")));
  // Only the digest is put in capitals; the extension stays lower case. The file has to be
  // recognised although its name differs in case from the announced one. The shop must be running
  // first, since the name comes from it.
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Update/") +
                   shop_->InstallerName().toUpper().replace(QStringLiteral(".RUN"), QStringLiteral(".run")),
               InstallerScript());
  RunUpdater();
  EXPECT_NE(program_->Window(), nullptr);
  EXPECT_EQ(Requests("GET /update/"), 0);
}

TEST_F(UpdaterTest, WrongDigestIsRetriedABoundedNumberOfTimesAndNotStarted) {
  DemoShopOptions options = Offering(QStringLiteral("V2.2.0.4"));
  // The name is well formed, 32 hex digits, so it passes the name rule and the file is fetched;
  // only the digest of the content fails to match.
  options.announced_md5 = QStringLiteral("0123456789abcdef0123456789abcdef.run");
  StartShop(options);
  RunUpdater();
  EXPECT_EQ(status_, kExitInstallerRefused);
  EXPECT_EQ(program_->Window(), nullptr);
  // The two equal counts show that each pass asks for the version anew and downloads once, and
  // that no pass follows the last one.
  EXPECT_EQ(Requests("GET /SoftwareConnect.ashx"), UpdateCheck::kMaxPasses);
  EXPECT_EQ(Requests("GET /update/"), UpdateCheck::kMaxPasses);
  EXPECT_FALSE(QFile::exists(Update(options.announced_md5))) << "a file that fails its digest is deleted";
  EXPECT_FALSE(QFile::exists(Update(QStringLiteral("installed.marker"))));
}

TEST_F(UpdaterTest, BrokenDownloadIsResumedByTheNextPass) {
  DemoShopOptions options = Offering(QStringLiteral("V2.2.0.4"));
  // More than the 4096 bytes the downloader steps back, so there is a part to continue: with all
  // 7000 bytes on disk, the next request starts at 7000 - 4096 = 2904.
  options.installer_cut_after = 7000;
  StartShop(options);
  RunUpdater();
  ASSERT_NE(program_->Window(), nullptr);
  // The cut one, then the one that completes it (the network layer may try a cut request once more
  // by itself before it gives up).
  EXPECT_GE(Requests("GET /update/"), 2);
  EXPECT_TRUE(FileBytes(Update(shop_->InstallerName())) == InstallerScript());
}

TEST_F(UpdaterTest, AnswerThatNamesNoDigestOrAnotherHostDownloadsNothing) {
  DemoShopOptions options = Offering(QStringLiteral("V2.2.0.4"));
  // Followed from Data/Update, three steps up lead out of the program folder into the scratch
  // folder, which is where the check for evil.run looks.
  options.announced_md5 = QStringLiteral("../../../evil.run");
  StartShop(options);
  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/Update/fedcba9876543210fedcba9876543210.run"),
               "an old installer");
  RunUpdater();
  // A refused name counts as no update, not as a refused installer: the exit code is the ordinary
  // one, and the old installer stays because tidying does not run.
  EXPECT_EQ(status_, kExitDone);
  EXPECT_EQ(Requests("GET /update/"), 0);
  EXPECT_FALSE(QFile::exists(scratch_.File(QStringLiteral("evil.run"))));
  EXPECT_TRUE(QFile::exists(Update(QStringLiteral("fedcba9876543210fedcba9876543210.run"))));
}

TEST_F(UpdaterTest, WithoutTheInstallerTheButtonOnlyEndsTheProgram) {
  StartShop(Offering(QStringLiteral("V2.2.0.4")));
  RunUpdater();
  ASSERT_NE(program_->Window(), nullptr);
  QFile::remove(Update(shop_->InstallerName()));
  QTest::mouseClick(program_->Window()->OkButton(), Qt::LeftButton);
  // A missing installer is an ordinary end, unlike one whose content has changed, which ends with
  // kExitInstallerNotStarted and a message box.
  EXPECT_EQ(status_, kExitDone);
  EXPECT_FALSE(QFile::exists(Update(QStringLiteral("installed.marker"))));
}

// The installer is looked at once more when OK is pressed and again right before it starts: a file
// put in its place after the check runs nothing, whether it came before the press or while the
// programs were asked to quit.
TEST_F(UpdaterTest, AnInstallerReplacedAfterItsCheckIsNotStarted) {
  for (const bool while_quitting : {false, true}) {
    SCOPED_TRACE(while_quitting ? "replaced while the programs quit" : "replaced before OK");
    StartShop(Offering(QStringLiteral("V2.2.0.4")));
    RunUpdater();
    ASSERT_NE(program_->Window(), nullptr);
    const QString installer = Update(shop_->InstallerName());
    // Rewrites the file in place under the same name, so only its content gives the swap away.
    const auto replace = [&] {
      QFile file(installer);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(SwappedScript());
    };
    MessageWindow main_program(QString::fromUtf16(kMainMessageWindow));
    int asked = 0;
    ASSERT_OK(main_program.Listen([&](const ProgramMessage&) {
      ++asked;
      // The quit request goes out after the check made on OK has passed, so a swap at this moment
      // can be caught only by the second check, right before the start.
      if (while_quitting) replace();
      return 0u;
    }));
    if (!while_quitting) replace();

    // In place before the click, because the box opens and has to be answered while the click is
    // still being handled.
    MessageBoxAnswerer boxes(KeepRefusalPicture);
    QTest::mouseClick(program_->Window()->OkButton(), Qt::LeftButton);
    EXPECT_EQ(status_, kExitInstallerNotStarted);
    EXPECT_EQ(asked, while_quitting ? 1 : 0) << "a file that does not pass makes no program quit";
    EXPECT_EQ(boxes.texts, QStringList{LanguageText(state_, Texts::kUpdateNotInstalled)});
    QTest::qWait(500);  // a while in which no installer is to run
    EXPECT_FALSE(QFile::exists(Update(QStringLiteral("swapped.marker"))));
    // The second round uses the same folders and fixture members. The program goes before status_
    // is cleared, since it writes there; an old status could make the next check pass by itself,
    // and the swapped file would otherwise lie under the name the next download needs.
    program_.reset();
    status_.reset();
    shop_.reset();
    QFile::remove(installer);
  }
}

TEST_F(UpdaterTest, AnInstallerThatCannotBeMadeExecutableIsNotStarted) {
  StartShop(Offering(QStringLiteral("V2.2.0.4")));
  RunUpdater();
  ASSERT_NE(program_->Window(), nullptr);
  const QString installer = Update(shop_->InstallerName());
  // An immutable file refuses every change of its mode, to its owner as well.
  if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), installer}) != 0)
    GTEST_SKIP() << "chattr +i needs the right to make a file immutable";
  MessageBoxAnswerer boxes(KeepRefusalPicture);
  QTest::mouseClick(program_->Window()->OkButton(), Qt::LeftButton);
  // An immutable file cannot be deleted either, so the flag has to come off before the scratch
  // folder is cleared away.
  QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), installer});
  EXPECT_EQ(status_, kExitInstallerNotStarted);
  EXPECT_EQ(boxes.texts, QStringList{LanguageText(state_, Texts::kUpdateNotInstalled)});
  QTest::qWait(500);  // a while in which no installer is to run
  EXPECT_FALSE(QFile::exists(Update(QStringLiteral("installed.marker"))));
}

// The real program, from a program folder of its own.
class KalvenstorProgramTest : public UpdaterTest {
 protected:
  // The program is copied so that it runs from app_ and finds that folder's Velloran.ini, which
  // StartShop or the test itself has to write before Launch().
  void Prepare() {
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Kalvenstor"), app_ + QStringLiteral("/Kalvenstor")));
  }
  QProcess* Launch() {
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->start(app_ + QStringLiteral("/Kalvenstor"), {});
    // The fixture owns the process from here on; the returned pointer is valid until the fixture
    // is destroyed.
    processes_.emplace_back(process);
    return process;
  }
  void TearDown() override {
    // A copy may still be running, such as the first one in SecondCopyEndsAtOnce, which waits for
    // an answer that never comes. It is ended before the base class restores the environment.
    for (auto& process : processes_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
    UpdaterTest::TearDown();
  }
  std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(KalvenstorProgramTest, EndsSilentlyWithoutAnUpdate) {
  StartShop(Offering(QStringLiteral("V2.2.0.3")));
  Prepare();
  QProcess* kalvenstor = Launch();
  ASSERT_TRUE(kalvenstor->waitForFinished(15000));
  EXPECT_EQ(kalvenstor->exitCode(), kExitDone);
  EXPECT_EQ(Requests("GET /SoftwareConnect.ashx?id=KVRNVELLORAN\n"), 1);
}

TEST_F(KalvenstorProgramTest, SecondCopyEndsAtOnce) {
  // A service that takes the request and never answers keeps the first copy waiting.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
  scratch_.Put(
      ProgramFolderName() + QStringLiteral("/Velloran.ini"),
      QStringLiteral("[Build]\r\nServiceAddress=http://127.0.0.1:%1\r\n").arg(mute.serverPort()).toUtf8());
  Prepare();
  QProcess* first = Launch();
  ASSERT_TRUE(first->waitForStarted());
  // A connection proves that the first copy is up and has sent itself into its wait. Launched any
  // earlier, the second copy might be the one that gets to stay.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return mute.hasPendingConnections() || mute.waitForNewConnection(50); }, 10000));
  QProcess* second = Launch();
  EXPECT_TRUE(second->waitForFinished(5000));
  EXPECT_EQ(second->exitCode(), kExitDone);
  EXPECT_FALSE(first->waitForFinished(200)) << "the first copy still waits for its answer";
}

TEST_F(UpdaterTest, ProgramsThatDoNotEndAreEndedButOnlyThoseOfTheProgramFolder) {
  StartShop(Offering(QStringLiteral("V2.2.0.4")));
  // A "Velloran" of the program folder that takes no quit request, and one of another folder.
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), app_ + QStringLiteral("/Velloran")));
  QDir().mkpath(scratch_.File(QStringLiteral("elsewhere")));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), scratch_.File(QStringLiteral("elsewhere/Velloran"))));
  QProcess ours;
  // Sleeping for 60 seconds outlasts every limit set in RunUpdater, so an early end can only come
  // from outside.
  ours.start(app_ + QStringLiteral("/Velloran"), {QStringLiteral("60")});
  QProcess other;
  other.start(scratch_.File(QStringLiteral("elsewhere/Velloran")), {QStringLiteral("60")});
  ASSERT_TRUE(ours.waitForStarted() && other.waitForStarted());
  // Shows that the lookup finds the process before the run; otherwise the updater might have
  // nothing to end.
  EXPECT_TRUE(IsProcessRunning(app_, QStringLiteral("Velloran")));

  RunUpdater();
  ASSERT_NE(program_->Window(), nullptr);
  QTest::mouseClick(program_->Window()->OkButton(), Qt::LeftButton);
  // The click's own event handling may already have seen it end.
  EXPECT_TRUE(ours.state() == QProcess::NotRunning || ours.waitForFinished(5000));
  // QProcess reports CrashExit for a child killed by a signal; a sleep that ran out would give
  // NormalExit.
  EXPECT_EQ(ours.exitStatus(), QProcess::CrashExit) << "ended by a signal after the wait";
  EXPECT_EQ(other.state(), QProcess::Running) << "a program of another folder is no business of the updater";
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(Update(QStringLiteral("installed.marker"))); }, 5000));
  // The updater leaves this one running, so the test has to end it.
  other.kill();
  other.waitForFinished();
}
