// The splash window and the start-up routine over a program folder of a test's own, the helper
// windows' services stood in for.
#include "engine/core/ini_file.h"
#include "engine/core/language.h"
#include "engine/output/work_copy.h"
#include "imaging/page_surface.h"
#include "platform/held_folder.h"
#include "screen_shots.h"
#include "shell_doubles.h"
#include "ui/editor/frm_view.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_splash.h"
#include "ui/shell/startup_routine.h"
#include "ui/shell/startup_rules.h"
#include "ui/shell/whats_new.h"
#include "ui/works/work_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Runs the start-up routine as the program does, from the splash window's timer, with the real
// main and splash windows and with doubles for the prompts, the helper windows and the services.
// The fixture lays out a complete installation; a test then spoils or adds one thing, calls
// RunFromSplash and looks at how the start ended, what was recorded and what is on disk. The
// services double notes its calls in order, and its font step fails when font_failure holds a
// reason. The tests of the what's-new window need no routine and work with a state and folder of
// their own.
class FakeStartupServices : public StartupServices {
 public:
  std::vector<QString> calls;
  QString font_failure;
  void LoadHelperWindows() override { calls.push_back(QStringLiteral("LoadHelperWindows")); }
  Result<void> BuildFontList(const std::function<void(int)>& progress) override {
    calls.push_back(QStringLiteral("BuildFontList"));
    if (progress) progress(40);
    if (!font_failure.isEmpty()) return Fail(font_failure);
    return Ok();
  }
  void StartUpdater(const QString& program) override {
    calls.push_back(QStringLiteral("StartUpdater ") + program);
  }
  void UpdateWhatsNew() override { calls.push_back(QStringLiteral("UpdateWhatsNew")); }
  void ShowWhatsNew(QWidget*) override { calls.push_back(QStringLiteral("ShowWhatsNew")); }
  bool Called(const QString& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    // The language table has to be loaded before the windows are built and before a test compares
    // texts, as the expected texts are looked up in the same state.
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppFolder = app.Path();
    // These two files and two folders are what the installation check asks for; a test of a broken
    // installation takes one away again.
    app.Put(QStringLiteral("Uploader"), "program");
    app.Put(QStringLiteral("Kalvenstor"), "program");
    QDir().mkpath(app.File(QStringLiteral("Data/flash")));
    QDir().mkpath(app.File(QStringLiteral("Data/Thumb")));
    main = std::make_unique<frmmain>(state, windows, prompts, surface);
    // With an empty handler, an exit asked for by the main window does nothing here, and the test
    // can go on to look at the result.
    main->SetExitHandler([] {});
    splash = std::make_unique<frmSplash>(state);
    // Built last, because it is given the splash and the main window by reference.
    routine = std::make_unique<StartupRoutine>(state, *splash, *main, windows, prompts, services);
    routine->SetLastStatusMs(1);
  }
  // exec() blocks in the splash's own event loop, the timer fires there after 20 ms and the
  // routine runs inside it. The lambda writes to a local variable, so it may run only while this
  // function does. As end begins as Ended, a splash that closes without running the routine also
  // reads as Ended; tests that expect this result therefore check more than the return value.
  StartupEnd RunFromSplash() {
    StartupEnd end = StartupEnd::Ended;
    splash->Timer1().setInterval(20);
    splash->SetStartup([&] { end = routine->Run(); });
    splash->exec();
    return end;
  }
  // Writes whichever date it is given, in the form yyyy/MM/dd that the setting is read in. A
  // failed write ends only this helper, not the test that called it.
  void HideToday(const QDate& date) {
    const QString ini = app.File(QStringLiteral("ShowMessage.ini"));
    ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), QStringLiteral("1"), ini));
    ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideDate"),
                            date.toString(QStringLiteral("yyyy/MM/dd")), ini));
  }

  // The order matters at the end: members are destroyed from the last to the first, so the routine
  // goes before the two windows it refers to, and those go before the surface, the doubles and the
  // state.
  AppState state;
  ProgramScratchFolder app;
  FakeShellWindows windows;
  FakePrompts prompts;
  FakeStartupServices services;
  PageSurface surface;
  std::unique_ptr<frmmain> main;
  std::unique_ptr<frmSplash> splash;
  std::unique_ptr<StartupRoutine> routine;
};

TEST_F(StartupTest, ACompleteInstallationEndsOnTheHomePageInTheMainWindow) {
  // Without this the what's-new window would be offered, and the check below that it was not shown
  // would fail.
  HideToday(QDate::currentDate());
  EXPECT_EQ(RunFromSplash(), StartupEnd::MainWindowShown);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_FALSE(state.ShowSplashProgress);
  EXPECT_TRUE(main->isVisible());
  // Exactly one form may be embedded: the home page from the windows double, known by its object
  // name.
  ASSERT_EQ(main->EmbeddedForms().size(), 1u);
  EXPECT_EQ(main->EmbeddedForms().front()->objectName(), QStringLiteral("frmProductMain"));
  EXPECT_TRUE(QFileInfo(app.File(QStringLiteral("Data/MyTemplate"))).isDir());
  EXPECT_TRUE(services.Called(QStringLiteral("StartUpdater ") + app.File(QStringLiteral("Kalvenstor"))));
  EXPECT_TRUE(services.Called(QStringLiteral("UpdateWhatsNew")));
  EXPECT_FALSE(services.Called(QStringLiteral("ShowWhatsNew")));  // hidden today
  // The hidden splash keeps its last text and figure, so they can still be read after the run.
  EXPECT_EQ(splash->Status(), LanguageText(state, 257));
  EXPECT_EQ(splash->Percentage(), QStringLiteral("100%"));
  // The border list has to be the first thing asked of the panel.
  EXPECT_EQ(windows.panel.calls.front(), QStringLiteral("ReadBorderList"));
  EXPECT_TRUE(windows.Called(QStringLiteral("LoadTextEditor")));
  EXPECT_EQ(main->View()->parentWidget(), main->FormContainer());
  EXPECT_TRUE(prompts.told.empty());
}

TEST_F(StartupTest, AStagingFolderThatAKilledSaveAsLeftGoesAtTheStartAndAHeldOneAndTheCustomersOwnStay) {
  HideToday(QDate::currentDate());
  // A left staging folder is ".saving-" and eight lower-case hexadecimal digits, with nobody
  // holding it. This one is both and has to go with all that is in it.
  const QString half = app.Put(QStringLiteral("My Albums/.saving-0badf00d/book two/page/1.pag"), "half");
  // Another program's save-as, still filling its staging folder.
  Result<HeldFolder> running = HeldFolder::MakeNew(app.File(QStringLiteral("My Albums/.saving-1234abcd")));
  // The folder counts as in use for as long as this object holds it, so it must live through the
  // whole run below.
  ASSERT_OK(running);
  const QString filling =
      app.Put(QStringLiteral("My Albums/.saving-1234abcd/book three/page/1.pag"), "being copied");
  // The customer's own, some named nearly like a staging folder, one a file and one a link of such a
  // name.
  const char* own[] = {"My Albums/book/book.wrk",
                       "My Albums/.customer's/notes.txt",
                       "My Albums/.saving-my-old-albums/2019/photo.jpg",
                       "My Albums/.saving-notes.txt",
                       "My Albums/.saving-work/.saving-work.wrk",
                       "My Albums/.saving-0BADF00D/x.txt",
                       "My Albums/.saving-0badf00d0/x.txt",
                       "My Albums/.saving-0000cafe"};
  // Each file holds its own name, so the later comparison notices a file that was replaced or
  // mixed up as well as one that is gone. The last name fits the pattern exactly but is a file,
  // not a folder.
  for (const char* name : own) app.Put(QString::fromLatin1(name), QByteArray("own ") + name);
  ScratchFolder outside;
  const QString linked = outside.Put(QStringLiteral("kept/photo.jpg"), "outside");
  const QString link = app.File(QStringLiteral("My Albums/.saving-0000beef"));
  // The link's name fits the pattern too, but it leads out of the program folder. A removal that
  // followed it would delete the photo in the outside folder, which is why both the link and the
  // photo are checked afterwards.
  ASSERT_TRUE(QFile::link(outside.File(QStringLiteral("kept")), link));

  EXPECT_EQ(RunFromSplash(), StartupEnd::MainWindowShown);
  EXPECT_FALSE(QFileInfo::exists(app.File(QStringLiteral("My Albums/.saving-0badf00d"))));
  EXPECT_FALSE(QFileInfo::exists(half));
  EXPECT_EQ(FileBytes(filling), QByteArray("being copied"));
  for (const char* name : own)
    EXPECT_EQ(FileBytes(app.File(QString::fromLatin1(name))), QByteArray("own ") + name) << name;
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(FileBytes(linked), QByteArray("outside"));

  // Once its program let go of it (as one ended midway does), the next start takes it away.
  *running = HeldFolder();
  // Calls the clean-up directly instead of starting a second time; now that the hold is released,
  // the same folder that stayed before has to go.
  RemoveLeftStagingFolders(WorksFolder(state.AppFolder));
  EXPECT_FALSE(QFileInfo::exists(app.File(QStringLiteral("My Albums/.saving-1234abcd"))));
}

TEST_F(StartupTest, WhatsNewIsOfferedTheDayAfterItWasHidden) {
  // The hide mark is still set but carries yesterday's date, and it counts only for its own day.
  HideToday(QDate::currentDate().addDays(-1));
  EXPECT_EQ(RunFromSplash(), StartupEnd::MainWindowShown);
  EXPECT_TRUE(services.Called(QStringLiteral("ShowWhatsNew")));
}

TEST_F(StartupTest, AnIncompleteInstallationIsToldAndEndsBeforeAnythingLoads) {
  // One missing folder is enough to make the installation incomplete.
  QDir(app.File(QStringLiteral("Data/Thumb"))).removeRecursively();
  EXPECT_EQ(RunFromSplash(), StartupEnd::Ended);
  ASSERT_EQ(prompts.told.size(), 1u);
  EXPECT_EQ(prompts.told.front(), LanguageText(state, 175));
  // The check comes before the first service call, so not even the helper windows are loaded, and
  // no working folder is made.
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(QFileInfo(app.File(QStringLiteral("Data/template"))).exists());
}

TEST_F(StartupTest, AFailingStepIsToldAndTheMainWindowClosesWithoutAsking) {
  // Makes BuildFontList return this reason, which has to reach the user unchanged.
  services.font_failure = QStringLiteral("no fonts");
  EXPECT_EQ(RunFromSplash(), StartupEnd::Ended);
  EXPECT_EQ(prompts.told.back(), QStringLiteral("no fonts"));
  // The flag is what lets the main window close without a question after a failed start.
  EXPECT_TRUE(main->NoAskQuit);
  // The updater is started only after the font list succeeded, so a failure there means it is not
  // started.
  EXPECT_FALSE(services.Called(QStringLiteral("StartUpdater ") + app.File(QStringLiteral("Kalvenstor"))));
}

TEST_F(StartupTest, SplashProgressEscapeAndScreenshot) {
  splash->show();
  // The key press and the picture below need a window that is really on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.get()));
  splash->SetStatus(LanguageText(state, 259));
  splash->ShowPrograss(50);
  EXPECT_EQ(splash->Percentage(), QStringLiteral("50%"));
  EXPECT_GT(splash->BarFillWidth(), 0);
  // A Qt dialog closes on Escape by default; this one only sets the cancel flag in the shared
  // state and stays open.
  QTest::keyClick(splash.get(), Qt::Key_Escape);
  EXPECT_TRUE(state.CancelLoading);
  EXPECT_TRUE(splash->isVisible());  // Escape does not close the splash
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  EXPECT_TRUE(splash->grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/splash.png")));
  splash->hide();
}

TEST(WhatsNewWindow, TheBoxIsWrittenWhenTheWindowClosesOnlyAfterAFileLoaded) {
  AppState state;
  ProgramScratchFolder app;
  state.AppFolder = app.Path();
  const QString ini = app.File(QStringLiteral("ShowMessage.ini"));
  {
    // The inner block destroys this window before the ini file is looked for, so a write on
    // destruction would be noticed as well.
    frmTip tip(state);
    EXPECT_FALSE(tip.LoadFile());
  }
  EXPECT_FALSE(QFileInfo::exists(ini));

  app.Put(QStringLiteral("WhatsNew.rtf"), "{\\rtf1\\ansi {\\b Velloran} news.\\par}");
  frmTip tip(state);
  ASSERT_TRUE(tip.LoadFile());
  EXPECT_TRUE(tip.RichTextBox1()->toPlainText().contains(QStringLiteral("Velloran news.")));
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  // Clicks 6 pixels from the left edge at half height, on the box itself. The middle of a wide
  // check box can lie beyond its label, where a click does nothing.
  QTest::mouseClick(tip.Check1(), Qt::LeftButton, {}, QPoint(6, tip.Check1()->height() / 2));
  ASSERT_TRUE(tip.Check1()->isChecked());
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  EXPECT_TRUE(tip.grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/whats-new.png")));
  QTest::mouseClick(tip.OKButton(), Qt::LeftButton);
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), ini), QStringLiteral("1"));
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("HideDate"), ini),
            QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
  // Reads the written keys back through the start-up rule, so the window and the rule have to
  // agree on the key names and the date format.
  EXPECT_FALSE(OfferWhatsNew(ReadWhatsNewSetting(app.Path()), QDate::currentDate()));

  // The close box writes the keys as the button does.
  frmTip again(state);
  ASSERT_TRUE(again.LoadFile());
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  again.close();
  // The box was not touched in this window, yet "1" was stored before: the result "0" shows that
  // it opens unticked and that closing overwrites the old value.
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), ini), QStringLiteral("0"));
}

// The news is read, not edited: clicked into, it shows no blinking text caret (every picture of it over
// a whole blink period is the same) and takes no typing.
TEST(WhatsNewWindow, TheNewsShowsNoTextCaret) {
  AppState state;
  ProgramScratchFolder app;
  state.AppFolder = app.Path();
  app.Put(QStringLiteral("WhatsNew.rtf"), "{\\rtf1\\ansi {\\b Velloran} news.\\par Second line.\\par}");
  frmTip tip(state);
  ASSERT_TRUE(tip.LoadFile());
  tip.show();
  tip.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tip));
  QTextEdit* text = tip.RichTextBox1();
  // Taken before the click, while the text has no focus, as the picture without a caret that later
  // ones are compared with.
  const QImage unfocused = text->viewport()->grab().toImage();
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(30, 12));
  // Without the focus no caret would be drawn anyway and the comparison below would prove nothing.
  ASSERT_TRUE(text->hasFocus());
  EXPECT_TRUE(text->isReadOnly());
  // Keyboard selection has to be off as well as editing, since Qt shows a caret in a read-only
  // text that can be selected by keyboard.
  EXPECT_FALSE(text->textInteractionFlags() & (Qt::TextSelectableByKeyboard | Qt::TextEditable));
  // The text looks as it did before the click, however long one looks at it.
  const int step = std::max(50, QApplication::cursorFlashTime() / 8);
  // Eight steps make one blink period, so ten go past its end: at 1000 ms a step is 125 ms and the
  // last picture comes after 1125 ms. The lower limit of 50 ms keeps the loop waiting where the
  // flash time is 0, which means no blinking.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(text->viewport()->grab().toImage(), unfocused) << "a caret after " << k * step << " ms";
    QTest::qWait(step);  // a while in which no caret is to blink
  }
  const QString news = text->toPlainText();
  // The text still has the focus from the click, so the key does reach it and has to be ignored
  // there.
  QTest::keyClicks(text, QStringLiteral("x"));
  EXPECT_EQ(text->toPlainText(), news);
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  EXPECT_TRUE(tip.grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/whats-new-clicked") + ScaleSuffix() +
                              QStringLiteral(".png")));
}

}  // namespace
