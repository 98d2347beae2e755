// The progress window under a real display: it runs its task to the end, shows progress, and a cancel
// hides it without ever destroying it while the task still runs.
#include "ui/output/progress_window.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "screen_shots.h"
#include "task_world.h"
#include "ui/output/image_process_window.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

constexpr int kWatchMs = 20;        // how often a test looks for the progress window
constexpr int kGenerousMs = 20000;  // far longer than any step takes, even on a busy machine
constexpr int kIdleShownMs = 300;   // how long an idle task's window is watched staying open

// A photo book whose automatic fill runs on after a cancel for a while, as a slow step would.
class SlowFillBook : public ClassPhotobook {
 public:
  SlowFillBook(DocumentServices& services, TaskHost& report) : ClassPhotobook(services), report_(report) {}
  void FillAlbum() override {
    QElapsedTimer clock;
    clock.start();
    report_.SetProgress(42.5);
    report_.SetStatus(QStringLiteral("filling"));
    if (on_start) on_start();
    // A cancel is noted but does not end the loop; the loop ends when stop is set or run_ms has
    // passed. That keeps the task running after the window was told to go, which is the state the
    // cancel tests need to look at.
    while (!stop && clock.elapsed() < run_ms) {
      // Clicks, keys and timers reach the window through this call while the task holds the
      // thread, so it comes before the cancel flag is read and before watch looks at the window.
      report_.ProcessEvents();
      if (Services().state.CancelLoading && !saw_cancel) saw_cancel = true;
      if (watch) watch();
    }
  }
  int run_ms = 300;
  bool stop = false;  // ends the run before run_ms
  bool saw_cancel = false;
  std::function<void()> on_start, watch;

 private:
  TaskHost& report_;
};

// Returns the first visible progress window, or null. Null means hidden as well as destroyed, so a
// test that must tell the two apart keeps a QPointer of its own.
frmprograss* OpenProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<frmprograss*>(widget); window && window->isVisible()) return window;
  }
  return nullptr;
}

struct WindowWorld : TaskWorld {
  WindowWorld() {
    services_host.SetIdleQuestions(&host);
    book = std::make_shared<SlowFillBook>(services, services_host);
    state.CurrentWork = book;
    QDir().mkpath(program.File("work"));
    MakeSavedWork(*this, program.File("work"), 2);
    main_window.resize(800, 600);
    main_window.show();
  }
  ForwardingTaskHost services_host;
  std::shared_ptr<SlowFillBook> book;
  QMainWindow main_window;
  // Built after services_host, which it is given, and destroyed before it and before the main
  // window, because members go in reverse order of declaration.
  ProgressTaskRunner runner{state, services_host, tasks, task_windows};
};

}  // namespace

TEST(ProgressWindow, RunsItsTaskWithProgressAndGoesWhenItEnds) {
  WindowWorld world;
  bool shot = false;
  world.book->watch = [&] {
    frmprograss* window = OpenProgressWindow();
    // The loop calls watch on every turn, and the flag lets the checks run once, on the first turn
    // that finds the window.
    if (!window || shot) return;
    shot = true;
    EXPECT_EQ(window->windowTitle(), NumberedText(191));
    // The bar holds whole numbers, so the 42.5 reported by the book shows as 42, while Progress()
    // keeps the fraction.
    EXPECT_EQ(window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 42);
    EXPECT_DOUBLE_EQ(window->Progress(), 42.5);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), NumberedText(13));
    // Values outside 0 to 100 are ignored rather than clamped: after 101 and -1 the progress is
    // still 42.5, and the limit 100 itself is accepted.
    window->ShowProcess(101);
    window->ShowProcess(-1);
    EXPECT_DOUBLE_EQ(window->Progress(), 42.5);
    window->ShowProcess(100);
    EXPECT_DOUBLE_EQ(window->Progress(), 100);
    SaveScreen(*window, QStringLiteral("progress-window"));
  };
  world.state.ProgressTask = QString::fromLatin1(kTaskAutoFill);
  // Run comes back after the task has ended, so the lines below see the final state without
  // waiting for anything.
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  EXPECT_TRUE(shot);
  EXPECT_EQ(OpenProgressWindow(), nullptr);
  EXPECT_FALSE(world.runner.Running());
  EXPECT_TRUE(QFileInfo::exists(world.program.File("work/book.wrk")));
}

TEST(ProgressWindow, ACancelHidesTheWindowButNeverTakesItFromARunningTask) {
  WindowWorld world;
  world.book->run_ms = kGenerousMs;  // runs on until the cancel tick has hidden its window
  // QPointer turns null when the window is deleted, which lets watch tell a hidden window from one
  // that is gone.
  QPointer<frmprograss> window;
  bool hidden_while_running = false, alive_while_running = true;
  world.book->on_start = [&] {
    window = OpenProgressWindow();
    // A failed ASSERT leaves just this lambda. The task runs on, and the test function continues
    // after Run.
    ASSERT_TRUE(window);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the event can live on the stack and the
    // cancel is under way when the fill loop begins.
    QApplication::sendEvent(window, &escape);  // Escape is the cancel button
  };
  world.book->watch = [&] {
    // Once false, this stays false, so a deletion at any turn of the loop is remembered until the
    // checks after the run.
    alive_while_running = alive_while_running && !window.isNull();
    if (window && !window->isVisible()) hidden_while_running = true;
    // The run ends on the turn that first sees the window hidden. If that never happens, the loop
    // runs its full 20000 ms and the expectation on hidden_while_running fails.
    world.book->stop = hidden_while_running;
  };
  world.state.ProgressTask = QString::fromLatin1(kTaskAutoFill);
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  EXPECT_TRUE(world.book->saw_cancel);
  EXPECT_TRUE(hidden_while_running);
  EXPECT_TRUE(alive_while_running);
  EXPECT_TRUE(window.isNull());  // gone after the task
}

TEST(ProgressWindow, NoSecondTaskStartsWhileOneRunsAndTheCancelButtonStopsIt) {
  WindowWorld world;
  world.book->run_ms = 1500;
  bool second_refused = false;
  int windows_seen = 0;
  world.book->on_start = [&] {
    frmprograss* window = OpenProgressWindow();
    ASSERT_TRUE(window);
    SaveScreen(*window, QStringLiteral("progress-window-running"));
    // The code is set again for the second attempt, so that a refusal cannot come from a missing
    // task code. The call is nested: it happens inside the first task, while the first Run is
    // still on the stack.
    world.state.ProgressTask = QString::fromLatin1(kTaskAutoFill);
    second_refused = !world.runner.Run(&world.main_window, world.inputs);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  };
  world.book->watch = [&] {
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      visible += qobject_cast<frmprograss*>(widget) && widget->isVisible() ? 1 : 0;
    // The highest count is kept because the cancel hides the window later in the run, when a turn
    // may count 0. The result 1 means that the window was seen and that no second one was ever
    // visible beside it.
    windows_seen = std::max(windows_seen, visible);
  };
  world.state.ProgressTask = QString::fromLatin1(kTaskAutoFill);
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  EXPECT_TRUE(second_refused);
  EXPECT_EQ(windows_seen, 1);
  EXPECT_TRUE(world.book->saw_cancel);
  EXPECT_FALSE(world.runner.Running());
  // Once the first has gone, a task runs again.
  world.book->on_start = nullptr;
  // The callback was cleared first, as it would try a nested run and click cancel again. Ten
  // milliseconds are enough here, since just the start is in question.
  world.book->run_ms = 10;
  world.state.ProgressTask = QString::fromLatin1(kTaskAutoFill);
  EXPECT_TRUE(world.runner.Run(&world.main_window, world.inputs));
}

TEST(ProgressWindow, AnIdleCodeWaitsForTheCancel) {
  WindowWorld world;
  world.state.ProgressTask = QString::fromLatin1(kTaskRotatePhoto);
  // The window shows and stays without a cancel (a fixed time in which nothing is to happen); then
  // the cancel button ends the task.
  QTimer watch;
  watch.setInterval(kWatchMs);
  QElapsedTimer shown;
  bool cancelled = false;
  // Run blocks until the task ends, so the checks made during the run hang on this timer, which is
  // started beforehand.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    frmprograss* window = OpenProgressWindow();
    // Before the first sighting a missing window is fine, as it may not be up yet. From then on
    // shown is valid and a missing window is an error.
    ASSERT_TRUE(window || !shown.isValid()) << "the window went before the cancel";
    if (!window) return;
    if (!shown.isValid()) shown.start();
    if (shown.elapsed() < kIdleShownMs) return;
    // Stopping the timer before the click keeps this callback from being entered again while the
    // window closes.
    watch.stop();
    EXPECT_EQ(window->windowTitle(), NumberedText(190));
    cancelled = true;
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  });
  watch.start();
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(OpenProgressWindow(), nullptr);
}

TEST(ProgressWindow, AFollowUpStartsOnlyAfterTheFirstWindowHasGone) {
  WindowWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  world.state.CurrentWork.reset();
  MakeSavedWork(world, folder, 2);
  world.inputs.NewWorkName = QStringLiteral("copy");
  world.state.ProgressTask = QString::fromLatin1(kTaskSaveAsNewWork);
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  ASSERT_EQ(world.task_windows.opened.size(), 1);
  // Folder and work file both take the new name, so "copy" gives copy/copy.wrk.
  EXPECT_TRUE(world.task_windows.opened[0].endsWith(QStringLiteral("copy/copy.wrk")));
  EXPECT_EQ(OpenProgressWindow(), nullptr);
}

TEST(ImageProcessWindow, RunsItsOperationOnceAndEscapeAsksToStop) {
  QMainWindow owner;
  owner.show();
  frmImageProcess busy(&owner);
  busy.PlaceOver(QRect(100, 100, 300, 200));
  // The window lies one pixel inside the given rectangle on every side: 100 + 1 for the corner,
  // 300 - 2 and 200 - 2 for the size.
  EXPECT_EQ(busy.geometry(), QRect(101, 101, 298, 198));
  int runs = 0;
  bool stopped = false;
  // The operation is set before exec, which runs it and then returns with nobody closing the
  // window.
  busy.SetOperation([&](frmImageProcess& window) {
    ++runs;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    // Escape does not break off the operation; it raises a request that the operation has to ask
    // for. The caption set after the key therefore still counts.
    window.ShowCaption(QStringLiteral("50%"));
    stopped = window.StopRequested();
  });
  busy.exec();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(busy.Caption(), QStringLiteral("50%"));
}

TEST(ProgressWindow, ASaveAsThatLeavesOutWhatLinksPutOutsideTheWorkNamesIt) {
  WindowWorld world;
  LoadLanguageFile(world.state, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder + QStringLiteral("/image"));
  world.state.CurrentWork.reset();
  MakeSavedWork(world, folder, 2);
  ScratchFolder outside;
  ASSERT_TRUE(
      QFile::link(outside.Put("b.jpg", "a picture outside"), folder + QStringLiteral("/image/b.jpg")));
  QString shot;
  // The message box opens inside Run and would wait for a user, so the answerer has to exist
  // before the run starts.
  MessageBoxAnswerer boxes(
      [&](QMessageBox& box) { shot = SaveScreen(box, QStringLiteral("save-as-left-out")); });
  world.inputs.NewWorkName = QStringLiteral("copy");
  world.state.ProgressTask = QString::fromLatin1(kTaskSaveAsNewWork);
  ASSERT_TRUE(world.runner.Run(&world.main_window, world.inputs));
  ASSERT_EQ(boxes.texts.size(), 1);
  // The left-out file is named by its path within the work, not by the place its link leads to.
  EXPECT_EQ(boxes.texts[0],
            LanguageText(world.state, Texts::kSaveAsLeftOut) + QStringLiteral("\nimage/b.jpg"));
  EXPECT_FALSE(shot.isEmpty());
  ASSERT_EQ(world.task_windows.opened.size(), 1);  // the copy opens all the same
}
