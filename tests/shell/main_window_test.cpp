// The main window driven as a user would: toolbar clicks, the close box, embedded pages; the other
// windows are doubles.
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "imaging/page_surface.h"
#include "shell_doubles.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/shell/frm_main.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than a save and quit take, even on a busy machine

// The main window works on the state, the doubles and the surface, so it is declared after them
// and destroyed before them. Its exit handler only sets a flag, which lets a test look at the
// window after the program would have ended.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Loaded before the window is made, so that the captions and Text() draw on the same language
    // file.
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppFolder = scratch.Path();
    state.CurrentWorkFolder = scratch.File(QStringLiteral("My Albums/Trip"));
    main = std::make_unique<frmmain>(state, windows, prompts, surface);
    main->SetExitHandler([this] { exited = true; });
    main->PlaceEditorWindows();
    main->resize(1280, 800);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  }
  // A hidden button is a failure and is not clicked. The assertion leaves only this helper, so the
  // calling test goes on after it.
  void Click(int button) {
    QToolButton* tool = main->ToolButton(button);
    ASSERT_TRUE(tool && tool->isVisible()) << button;
    QTest::mouseClick(tool, Qt::LeftButton);
  }
  // The double must count as open before the editor is shown, as the window reads the work's state
  // from it.
  void OpenBook() {
    windows.work.open = true;
    main->ShowEditorForProduct(QStringLiteral("2400000"), false);
  }
  QString Text(int number) const { return LanguageText(state, number); }

  AppState state;
  ProgramScratchFolder scratch;
  FakeShellWindows windows;
  FakePrompts prompts;
  PageSurface surface;
  std::unique_ptr<frmmain> main;
  bool exited = false;
};

TEST_F(MainWindowTest, ToolbarStartsWithTheFiveCommonButtonsInARow) {
  for (int i = 0; i < kToolButtonCount; ++i) {
    const bool shown = i <= 3 || i == 5;
    EXPECT_EQ(main->ToolButton(i)->isVisible(), shown) << i;
  }
  EXPECT_EQ(main->ToolButton(0)->x(), 6);
  // Button 4 is hidden and leaves no gap: four buttons stand before this one, 6 + 4 * 66 = 270.
  EXPECT_EQ(main->ToolButton(5)->x(), 270);
  EXPECT_EQ(main->ToolButton(0)->text(), QStringLiteral("新建作品"));
  OpenBook();
  EXPECT_TRUE(main->ToolButton(kToolSaveAsTemplate)->isVisible());
  // This product has no swap button; the swap test therefore uses the product 200000.
  EXPECT_FALSE(main->ToolButton(kToolSwapPages)->isVisible());
  EXPECT_EQ(main->ToolButton(kToolAutoFill)->x(), 336);
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloran     產品：相片書　主題：靜好　作品：Trip"));
}

TEST_F(MainWindowTest, EmbeddedPagesStayUntilUnloadedAndTheEarliestComesBack) {
  // A QPointer turns null when its widget is deleted, which is how the unloading is seen below.
  QPointer<QWidget> a = new QWidget, b = new QWidget;
  main->ShowModalForm(true, a, false);
  main->ShowModalForm(true, b, false);
  EXPECT_FALSE(main->EditorShown());
  EXPECT_FALSE(main->TitleBar()->isVisible());
  EXPECT_EQ(main->EmbeddedForms(), (std::vector<QWidget*>{a, b}));
  EXPECT_EQ(b->geometry(), main->ModalFormContainer()->rect());
  // Hiding without unloading brings the editor and its title bar back but keeps both pages for
  // later.
  main->ShowModalForm(false, nullptr, false);
  EXPECT_TRUE(main->EditorShown());
  EXPECT_TRUE(main->TitleBar()->isVisible());
  // With no page given, the first one embedded is shown, not the one that was shown last.
  main->ShowModalForm(true, nullptr, false);
  EXPECT_TRUE(a->isVisible());
  // The last argument unloads every embedded page. They are deleted from the event loop, so the
  // test has to wait for it.
  main->ShowModalForm(false, nullptr, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.isNull() && b.isNull(); }, kGenerousMs));  // deleted later
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  main->ShowModalForm(true, nullptr, false);  // nothing embedded: nothing changes
  EXPECT_TRUE(main->EditorShown());
}

TEST_F(MainWindowTest, EditorZoomFitsTheWorkOnTheCanvas) {
  OpenBook();
  const QSize canvas = main->View()->PicPreview()->size();
  // The canvas double's album is 600 by 400 page pixels.
  EXPECT_NEAR(surface.Zoom(), 95.0 * std::min(canvas.width() / 600.0, canvas.height() / 400.0), 1e-6);
  windows.work.open = false;
  // With no work open and no product code, the zoom goes back to 100 and the product's own buttons
  // disappear.
  main->ShowEditorForProduct(QString(), true);
  EXPECT_DOUBLE_EQ(surface.Zoom(), 100.0);
  EXPECT_TRUE(windows.Called(QStringLiteral("UnloadWizardPages")));
  EXPECT_TRUE(windows.Called(QStringLiteral("SetFillByOrientation 1")));
  EXPECT_FALSE(main->ToolButton(kToolAutoFill)->isVisible());
}

TEST_F(MainWindowTest, NewWorkAsksAndCancelKeepsTheWorkUnsaved) {
  OpenBook();
  Click(kToolNewWork);  // no answer queued: Cancel
  EXPECT_EQ(prompts.asked.back(), Text(185));
  EXPECT_TRUE(windows.work.open);
  EXPECT_TRUE(windows.work.calls.empty());
  EXPECT_TRUE(main->EditorShown());

  prompts.answers = {QMessageBox::Ok};
  // Index 1 lies within a strip of 3, so the current page is saved as well as the album. The
  // checks below look only for the calls, not for their order.
  windows.panel.canvas.strip_count = 3;
  state.CurrentPageIndex = 1;
  Click(kToolNewWork);
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SavePage 1")));
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SaveAlbum ") + state.CurrentWorkFolder +
                                  QStringLiteral("/Trip.wrk")));
  EXPECT_TRUE(windows.work.Called(QStringLiteral("CloseWork")));
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloran"));
  // Going on leads to the product choice, embedded as the only page.
  ASSERT_EQ(main->EmbeddedForms().size(), 1u);
  EXPECT_EQ(main->EmbeddedForms().front()->objectName(), QStringLiteral("frmProductMain"));
}

TEST_F(MainWindowTest, AFailedSaveIsToldAndNewWorkKeepsTheWorkUnlessTheUserGoesOn) {
  OpenBook();
  windows.work.fail_save = QStringLiteral("disk full");
  Click(kToolSaveWork);
  ASSERT_EQ(prompts.told.size(), 1u);
  EXPECT_EQ(prompts.told.back(), Text(Texts::kSaveFailed) + QStringLiteral("disk full"));

  // Ok answers the question about the open work and starts the save. The save fails, a second
  // question names the reason, and No to it keeps the work open.
  prompts.answers = {QMessageBox::Ok, QMessageBox::No};
  Click(kToolNewWork);
  EXPECT_TRUE(prompts.asked.back().contains(QStringLiteral("disk full")));
  EXPECT_TRUE(windows.work.open);
  EXPECT_TRUE(main->EditorShown());
}

TEST_F(MainWindowTest, SaveWithNoEntrySelectedWritesOnlyTheWorkFile) {
  OpenBook();
  windows.panel.canvas.strip_count = 3;
  // -1 means that no entry is selected: there is no page to save, and a single SaveAlbum call must
  // be left.
  state.CurrentPageIndex = -1;
  Click(kToolSaveWork);
  EXPECT_EQ(windows.work.calls.size(), 1u);
  EXPECT_TRUE(windows.work.calls.front().startsWith(QStringLiteral("SaveAlbum")));
}

TEST_F(MainWindowTest, ThePriceCommandSavesThePageAndShowsThePriceOfTheOpenWork) {
  // The toolbar keeps its price button hidden (see ToolbarVisibility); its command is wired.
  main->RunToolCommand(kToolPrice);
  // Setting up may already have recorded calls, so only the last one is looked at.
  EXPECT_TRUE(windows.calls.empty() || windows.calls.back() != QStringLiteral("ShowPrice"))
      << "no open work: nothing";
  OpenBook();
  windows.panel.canvas.strip_count = 3;
  state.CurrentPageIndex = 1;
  main->RunToolCommand(kToolPrice);
  // Compares the whole list: the page is saved, but the album file is not written.
  EXPECT_EQ(windows.work.calls, std::vector<QString>{QStringLiteral("SavePage 1")});
  ASSERT_FALSE(windows.calls.empty());
  EXPECT_EQ(windows.calls.back(), QStringLiteral("ShowPrice"));
  // An entry outside the strip is not saved; the price page opens all the same.
  windows.work.calls.clear();
  // A strip of 3 has the entries 0 to 2, so 5 is outside it.
  state.CurrentPageIndex = 5;
  main->RunToolCommand(kToolPrice);
  EXPECT_TRUE(windows.work.calls.empty());
  EXPECT_EQ(windows.calls.back(), QStringLiteral("ShowPrice"));
}

TEST_F(MainWindowTest, SwapClearAndClearPhotosFollowTheirAnswers) {
  windows.work.pro_type = QStringLiteral("200000");
  windows.work.title_page = true;
  windows.work.open = true;
  main->ShowEditorForProduct(QStringLiteral("200000"), false);
  // With a title page, the swap is refused at index 1 and carried out at index 2.
  state.CurrentPageIndex = 1;
  Click(kToolSwapPages);
  EXPECT_FALSE(windows.work.Called(QStringLiteral("SwapPage")));
  state.CurrentPageIndex = 2;
  Click(kToolSwapPages);
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SwapPage")));

  Click(kToolClearPage);  // No
  EXPECT_FALSE(windows.work.Called(QStringLiteral("ClearPage 2 0")));
  prompts.answers = {QMessageBox::Yes};
  Click(kToolClearPage);
  EXPECT_TRUE(windows.work.Called(QStringLiteral("ClearPage 2 0")));

  Click(kToolClearPhotos);  // Cancel
  EXPECT_TRUE(windows.panel.calls.end() == std::find(windows.panel.calls.begin(), windows.panel.calls.end(),
                                                     QStringLiteral("DeletePagePhoto")));
  // The question has three ways out: Cancel does nothing, No removes the photos of the current
  // page, and Yes removes those of the whole work through a progress task.
  prompts.answers = {QMessageBox::No};
  Click(kToolClearPhotos);
  EXPECT_EQ(windows.panel.calls.back(), QStringLiteral("DeletePagePhoto"));
  prompts.answers = {QMessageBox::Yes};
  Click(kToolClearPhotos);
  // The task's name is handed over in the state, while the recorded RunTask call carries no name.
  EXPECT_EQ(state.ProgressTask, QStringLiteral("DeleteAllPhoto"));
  EXPECT_TRUE(windows.Called(QStringLiteral("RunTask ")));
}

TEST_F(MainWindowTest, SavePageAsOwnTemplateWritesIntoTheWorksFolderAndSelectsIt) {
  OpenBook();
  Click(kToolSaveAsTemplate);  // no valid entry: nothing
  EXPECT_TRUE(prompts.told.empty());
  windows.panel.canvas.strip_count = 4;
  // Index 2 is the third page, which is why the file name below starts with "3_".
  state.CurrentPageIndex = 2;
  Click(kToolSaveAsTemplate);
  ASSERT_FALSE(windows.work.calls.empty());
  const QString call = windows.work.calls.back();
  // Only the beginning is compared, since the rest of the name holds the time of the click.
  EXPECT_TRUE(call.startsWith(QStringLiteral("SavePageToFile 2 ") +
                              scratch.File(QStringLiteral("Data/MyTemplate/2400000/Trip/3_"))))
      << call;
  EXPECT_TRUE(QDir(scratch.File(QStringLiteral("Data/MyTemplate/2400000/Trip"))).exists());
  // The panel is told to list the own templates, so the new one can be seen at once.
  EXPECT_TRUE(windows.panel.calls.back().startsWith(QStringLiteral("ShowOwnTemplates ")));
  EXPECT_EQ(prompts.told.back(), Text(417));
}

TEST_F(MainWindowTest, ClosingAsksAndYesSavesAndEnds) {
  OpenBook();
  // Answered No, the close is turned down: the window stays, nothing is saved and the exit handler
  // is not called.
  main->close();  // No
  EXPECT_EQ(prompts.asked.back(), Text(211));
  EXPECT_FALSE(exited);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(windows.work.calls.empty());

  prompts.answers = {QMessageBox::Yes};
  main->close();
  EXPECT_TRUE(exited);
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SaveAlbum ") + state.CurrentWorkFolder +
                                  QStringLiteral("/Trip.wrk")));
  EXPECT_TRUE(windows.Called(QStringLiteral("UnloadAll")));
  // One question for each of the two close() calls: ending the program must not ask again on its
  // way out.
  EXPECT_EQ(prompts.asked.size(), 2u);  // no second question
}

TEST_F(MainWindowTest, AFailedSaveAtQuitWaitsForTheUsersChoice) {
  OpenBook();
  windows.work.fail_save = QStringLiteral("disk full");
  // Skips the usual question about quitting, so the one question that comes is about the failed
  // save.
  main->NoAskQuit = true;
  main->close();  // "quit anyway?" answered No
  EXPECT_FALSE(exited);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(prompts.asked.back().contains(Text(Texts::kGoOnWithoutSaving)));
  prompts.answers = {QMessageBox::Yes};
  // The save fails again, but Yes lets the program end without it.
  main->close();
  EXPECT_TRUE(exited);
}

TEST_F(MainWindowTest, AQuitRequestWaitsUntilTheRunningTaskHasEnded) {
  OpenBook();
  windows.busy = true;
  // The request comes back at once and is tried again later; while the double is busy there must
  // be neither an exit nor a save.
  main->RequestQuit();
  QTest::qWait(3 * frmmain::kQuitRetryMs);  // three retries in which the program is not to end
  EXPECT_FALSE(exited);
  EXPECT_TRUE(windows.work.calls.empty());
  windows.busy = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return exited; }, kGenerousMs));
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SaveAlbum ") + state.CurrentWorkFolder +
                                  QStringLiteral("/Trip.wrk")));
}

TEST_F(MainWindowTest, AQuitRequestClosesAnOpenDialogThenSaves) {
  OpenBook();
  QDialog dialog(main.get());
  bool dialog_returned_before_exit = false;
  // exec() blocks in an event loop of its own, so the request has to come from a timer that fires
  // in it. If the request did not close the dialog, exec() would not return and the test would
  // hang.
  QTimer::singleShot(50, main.get(), [this] { main->RequestQuit(); });  // within the dialog's event loop
  dialog.exec();
  // Read right after exec() returns, before any further event runs: the exit must come later, when
  // the dialog's code is off the stack.
  dialog_returned_before_exit = !exited;
  EXPECT_TRUE(dialog_returned_before_exit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exited; }, kGenerousMs));
  EXPECT_TRUE(windows.work.Called(QStringLiteral("SaveAlbum ") + state.CurrentWorkFolder +
                                  QStringLiteral("/Trip.wrk")));
}

TEST_F(MainWindowTest, ScreenshotsOfTheEditorView) {
  OpenBook();
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  // Under QT_SCALE_FACTOR=2 the shots carry the factor in their name.
  const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? QStringLiteral("-2x") : QString();
  // The file name carries only the width, so two sizes of equal width would overwrite each other's
  // picture.
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    main->resize(size);
    // The layout may follow the resize with a delay; the shot waits until this button lies within
    // the new width.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return main->ToolButton(kToolSaveAsTemplate)->geometry().right() < main->width(); },
        kGenerousMs));
    const QString name = QStringLiteral("/main-editor-%1%2.png").arg(size.width()).arg(suffix);
    EXPECT_TRUE(main->grab().save(QStringLiteral(VELLORAN_SCREENS_DIR) + name));
  }
}

}  // namespace
