// The message window over its socket, the drag thumbnail, the wheel routing and the print-size menu.
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "shell_doubles.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/tooltip_window.h"
#include "ui/shell/drag_thumb.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_menu.h"
#include "ui/shell/frm_message.h"
#include "ui/shell/shell_program.h"
#include "ui/shell/shell_startup_services.h"
#include "ui/shell/window_utilities.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace {

// Writes each action down in call order, with its argument after the word, so a test can compare
// the whole sequence at once. Busy() answers from the field and leaves no entry.
class FakeMessageActions : public MessageActions {
 public:
  std::vector<QString> calls;
  bool busy = false;
  void BringToFront() override { calls.push_back(QStringLiteral("Front")); }
  bool Busy() const override { return busy; }
  void OpenWork(const QString& file) override { calls.push_back(QStringLiteral("Open ") + file); }
  void OpenDownload(const QString& address) override {
    calls.push_back(QStringLiteral("Download ") + address);
  }
  void RefuseWork(const QString& path) override { calls.push_back(QStringLiteral("Refuse ") + path); }
  void RequestQuit() override { calls.push_back(QStringLiteral("Quit")); }
};

// Puts a mark of six characters before the text, so an empty text still gives six bytes of data
// and not an empty message.
ProgramMessage CopyData(std::uint32_t code, const QString& text) {
  return {kCopyDataMessage, code, (QStringLiteral("VLRN01") + text).toUtf8()};
}

// The window is declared last and so destroyed first, while the actions and the state it was built
// on still exist. Both tests change or clear the actions after the window is made and expect it to
// go on using the same object.
class MessageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The socket lives in a runtime folder of the test's own.
    qputenv("XDG_RUNTIME_DIR", runtime.Path().toUtf8());
    state.AppFolder = app.Path();
    // The case table relies on this address: a template link on the same host and port is
    // downloaded, one on another host is not.
    state.Build.ServiceAddress = QStringLiteral("http://127.0.0.1:8081");
    // This file is on disk below "My Albums". The path that the case table expects to be refused
    // lies directly in the program's folder and is not put on disk.
    work_file = app.Put(QStringLiteral("My Albums/Trip/Trip.wrk"), "PTBK");
    window = std::make_unique<frmMessage>(actions, state);
  }
  ScratchFolder runtime;
  ProgramScratchFolder app;
  AppState state;
  QString work_file;
  FakeMessageActions actions;
  std::unique_ptr<frmMessage> window;
};

TEST_F(MessageWindowTest, CodesArriveOverTheSocketAndAreAnsweredZero) {
  ASSERT_OK(window->Listen());
  const QString caption = QString::fromUtf16(kMainMessageWindow);
  const Result<std::uint32_t> answer =
      SendProgramMessage(caption, CopyData(kCopyDataOpenWork, work_file), 2000);
  ASSERT_OK(answer);
  EXPECT_EQ(*answer, 0u);
  EXPECT_EQ(actions.calls,
            (std::vector<QString>{QStringLiteral("Front"), QStringLiteral("Open ") + work_file}));
  // Cleared so that the next comparison sees the quit request alone; it must give "Quit" without a
  // "Front" before it.
  actions.calls.clear();
  ASSERT_OK(SendProgramMessage(caption, ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}}, 2000));
  EXPECT_EQ(actions.calls, (std::vector<QString>{QStringLiteral("Quit")}));
  // A second window of the same caption is refused while this one listens.
  frmMessage second(actions, state);
  // The refusal comes from Listen(), not from the constructor: making a second window is harmless
  // to the first.
  EXPECT_FALSE(second.Listen());
}

// Hands the messages straight to Handle(), without the socket. Ignored and refused messages are
// answered 0 just like accepted ones, so only the recorded calls tell them apart.
TEST_F(MessageWindowTest, EachCodeDoesOnlyWhatItMayDo) {
  struct Case {
    ProgramMessage message;
    std::vector<QString> calls;
  };
  // A code counts only together with its own message number: the quit code inside copy data does
  // nothing, and neither does the activate code inside a quit message. A refused or unusable
  // copy-data text still brings the window to the front.
  const Case cases[] = {
      {CopyData(kCopyDataActivate, QStringLiteral("ignored")), {QStringLiteral("Front")}},
      {CopyData(kCopyDataOpenWork, QString()), {QStringLiteral("Front")}},  // six characters only
      {CopyData(kCopyDataOpenWork, app.File(QStringLiteral("elsewhere.wrk"))),
       {QStringLiteral("Front"), QStringLiteral("Refuse ") + app.File(QStringLiteral("elsewhere.wrk"))}},
      {CopyData(kCopyDataOpenTemplate, QStringLiteral("http://127.0.0.1:8081/t?id=1")),
       {QStringLiteral("Front"), QStringLiteral("Download http://127.0.0.1:8081/t?id=1")}},
      {CopyData(kCopyDataOpenTemplate, QStringLiteral("http://example.com/t")), {QStringLiteral("Front")}},
      {CopyData(kQuitRequestCode, QString()), {}},                       // copy data with code 18
      {ProgramMessage{kQuitRequestMessage, kCopyDataActivate, {}}, {}},  // 1025 with 17
  };
  for (const Case& c : cases) {
    actions.calls.clear();
    EXPECT_EQ(window->Handle(c.message), 0u);
    EXPECT_EQ(actions.calls, c.calls) << c.message.code << " " << c.message.data.toStdString();
  }
  // The same work file is opened in the socket test; here only the busy state differs, and the
  // file is dropped without a "Refuse".
  actions.busy = true;
  actions.calls.clear();
  window->Handle(CopyData(kCopyDataOpenWork, work_file));
  EXPECT_EQ(actions.calls, (std::vector<QString>{QStringLiteral("Front")}));  // refused while busy
}

TEST(MainWindowMessages, OpeningAWorkAsksFirstWhatBecomesOfTheOpenOne) {
  AppState state;
  ProgramScratchFolder app;
  FakeShellWindows windows;
  FakePrompts prompts;
  PageSurface surface;
  frmmain main(state, windows, prompts, surface);
  windows.work.open = true;
  main.OpenWork(QStringLiteral("/w/B/B.wrk"));  // Cancel
  EXPECT_FALSE(windows.Called(QStringLiteral("OpenStoredWork /w/B/B.wrk")));
  // With no answer queued, the question ends as a Cancel: it was asked once and the work was not
  // opened.
  EXPECT_EQ(prompts.asked.size(), 1u);
  bool exited = false;
  main.SetExitHandler([&] { exited = true; });
  // A quit request that arrives while the task opens the work waits until the task has ended.
  windows.on_task = [&] {
    // This runs inside the task, while OpenWork() is still on the stack. The wait below turns the
    // event loop, so retries can come due there, and an exit at that point would pull the windows
    // away under the running task.
    main.RequestQuit();
    QTest::qWait(3 * frmmain::kQuitRetryMs);  // three retries in which the program is not to end
    EXPECT_FALSE(exited);
  };
  prompts.answers = {QMessageBox::Yes};
  main.OpenWork(QStringLiteral("/w/B/B.wrk"));
  EXPECT_FALSE(windows.work.calls.empty());  // saved first
  EXPECT_TRUE(windows.Called(QStringLiteral("OpenStoredWork /w/B/B.wrk")));
  // The request must not be lost by waiting: once OpenWork() has returned, a later retry ends the
  // program without a second request.
  ASSERT_TRUE(QTest::qWaitFor([&] { return exited; }, 20000));
}

TEST(DragThumbWindow, FollowsThePointerAndGoesOnAnotherMouseMessage) {
  AppState state;
  // A value other than 0, so that the check below shows that starting the drag resets it.
  state.DragHoverLayer = 4;
  frmDragthumb thumb(state);
  QPixmap picture(240, 120);
  picture.fill(Qt::darkCyan);
  thumb.ShowDragThumb(true, picture, true);
  EXPECT_TRUE(thumb.Following());
  // Half the picture plus 4 pixels each way: 240 / 2 + 4 = 124 and 120 / 2 + 4 = 64.
  EXPECT_EQ(thumb.size(), QSize(124, 64));
  EXPECT_EQ(state.DragHoverLayer, 0);
  thumb.Follow(QPoint(500, 400));
  // The thumbnail is centred above the pointer with its foot at the pointer's height: 500 - 124 /
  // 2 = 438 and 400 - 64 = 336.
  EXPECT_EQ(thumb.pos(), QPoint(438, 336));
  // Much smaller than the first picture, so the size would change if this one were taken.
  QPixmap other(10, 10);
  thumb.ShowDragThumb(true, other, true);  // showing again changes nothing
  EXPECT_EQ(thumb.size(), QSize(124, 64));
  QWidget target;
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
  // The press goes to a window other than the thumbnail, which must notice it all the same, stop
  // following and hide.
  QTest::mousePress(&target, Qt::RightButton);
  EXPECT_FALSE(thumb.Following());
  EXPECT_FALSE(thumb.isVisible());
}

TEST(ProgramStart, TheToolTipTheWheelRoutingAndTheDragThumbnailAreThePrograms) {
  ScratchFolder program, home;
  // The program's settings and runtime files go to a folder of the test's own, for this test only.
  struct Environment {
    const char* name;
    QByteArray before;
    // The old value is read by the member initialisers, before the body overwrites the variable.
    Environment(const char* n, const QString& value) : name(n), before(qgetenv(n)) {
      qputenv(name, value.toUtf8());
    }
    // qgetenv() gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing, so isNull() tells whether to remove it or put it back.
    ~Environment() { before.isNull() ? qunsetenv(name) : qputenv(name, before); }
  };
  // Both are made before the program and destroyed after it, so its shutdown still sees the test's
  // folders.
  const Environment config("XDG_CONFIG_HOME", home.File(QStringLiteral("config")));
  const Environment runtime("XDG_RUNTIME_DIR", home.Path());
  ShellProgram run(program.Path());
  // The tooltip as the start sets it up: at once, for 300 ticks, a white balloon with black Arial
  // text, a white-to-desktop gradient and a shadow.
  const TooltipWindow* tip = run.State().AppToolTip;
  // Fatal on null, since the checks that follow read through the pointer.
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->DelayTime, 0);
  EXPECT_EQ(tip->KillTime, 300);
  EXPECT_EQ(tip->BackColor, 0xFFFFFFu);
  EXPECT_EQ(tip->TextColor, 0u);
  EXPECT_EQ(tip->GradientColorStart, 0xFFFFFFu);
  EXPECT_EQ(tip->GradientColorEnd, 0x80000001u);
  EXPECT_EQ(tip->BackStyleValue, 1);
  EXPECT_EQ(tip->Font.family(), QStringLiteral("Arial"));
  EXPECT_TRUE(tip->Shadow);
  EXPECT_EQ(tip->ToolTipStyle, TooltipWindow::kBalloon);
  // One wheel routing for every window, and the drag thumbnail once the helper windows are loaded.
  EXPECT_EQ(run.State().MouseWheel, &run.Navigator().WheelRouter());
  // Null until LoadHelperWindows() has run, so code that can run earlier has to allow for no
  // thumbnail.
  EXPECT_EQ(run.State().DragThumb, nullptr);
  run.Services().LoadHelperWindows();
  EXPECT_EQ(run.State().DragThumb, static_cast<DragThumbnail*>(run.Services().DragThumb()));
}

TEST(MouseWheelRouting, OneCellPerMessageWhileTheFocusIsInTheList) {
  QWidget window;
  auto* list = new QListWidget(&window);
  list->setFlow(QListView::LeftToRight);
  list->setGridSize(QSize(100, 80));
  // Scrolling by pixel makes the bar count in pixels, so one cell of the 100-pixel grid is a step
  // of 100.
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setGeometry(0, 0, 300, 100);
  for (int i = 0; i < 30; ++i) list->addItem(QString::number(i));
  auto* other = new QListWidget(&window);
  other->setGeometry(0, 120, 300, 100);
  window.resize(320, 240);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  MouseWheelRouter router;
  router.HookMouseWheel(list, WheelTarget::PageStrip,
                        [list](WheelStep step) { ScrollListByCell(*list, step); });
  EXPECT_EQ(router.MouseWheelTarget(), WheelTarget::PageStrip);
  QScrollBar* bar = list->horizontalScrollBar();
  // Leaves room for a wrong step of two cells to show as 200 instead of being stopped at the end
  // of the bar.
  ASSERT_GT(bar->maximum(), 300);
  // An angle of 120 is one notch of a common wheel, negative towards the user, so -240 is two
  // notches in one message. The event goes to the viewport because that is where a scroll area
  // receives its wheel events.
  const auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &event);
  };
  wheel(-240);
  EXPECT_EQ(bar->value(), 100);  // one cell forward, not two
  // Another list's hook takes the place of the first; coming back hooks the first again.
  router.HookMouseWheel(other, WheelTarget::ResourceList, [](WheelStep) {});
  EXPECT_EQ(router.MouseWheelTarget(), WheelTarget::ResourceList);
  EXPECT_EQ(router.Hooked(), other);
  router.HookMouseWheel(list, WheelTarget::PageStrip,
                        [list](WheelStep step) { ScrollListByCell(*list, step); });
  wheel(120);
  EXPECT_EQ(bar->value(), 0);
  // The focus leaves the list without another hook call. If the hook were still at work, the next
  // wheel message would move the bar from 0 to 100; instead it moves nothing and the target ends
  // as None.
  other->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), other);
  wheel(-120);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(router.MouseWheelTarget(), WheelTarget::None);
}

TEST(PrintSizeMenu, ChoosingAnItemGivesItsIndex) {
  frmMenu menu;
  // No item has the index -1, so a callback that did not run cannot pass for a choice.
  int chosen = -1;
  menu.SetPrintSizeChosen([&](int size) { chosen = size; });
  ASSERT_EQ(menu.MenuPhotoPrint()->actions().size(), kPrintSizeCount);
  EXPECT_EQ(menu.MenuPhotoPrint()->actions()[1]->text(), QStringLiteral("全景6寸"));
  menu.PopupPrintSize(QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.MenuPhotoPrint()));
  // The menu opens with no item selected: the first Down goes to index 0, the second to index 1.
  QTest::keyClick(menu.MenuPhotoPrint(), Qt::Key_Down);
  QTest::keyClick(menu.MenuPhotoPrint(), Qt::Key_Down);
  QTest::keyClick(menu.MenuPhotoPrint(), Qt::Key_Return);
  EXPECT_EQ(chosen, 1);
  menu.PopupPrintSize(QPoint(100, 100));
  QTest::keyClick(menu.MenuPhotoPrint(), Qt::Key_Escape);
  // Escape closes the menu without a callback, so the earlier choice stands.
  EXPECT_EQ(chosen, 1);
}

}  // namespace

namespace {

TEST(WindowUtilities, AlphaInRangeOnlyAndOneBalloonPerRestingPlace) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Values outside 0 to 255 are ignored, not clamped: a clamped -1 would make the window fully
  // transparent. A null window is ignored as well.
  SetFormAlpha(&window, 256);
  SetFormAlpha(&window, -1);
  SetFormAlpha(nullptr, 100);
  EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
  SetFormAlpha(&window, 180);
  EXPECT_NEAR(window.windowOpacity(), 180.0 / 255.0, 0.01);

  QCursor::setPos(window.mapToGlobal(QPoint(50, 50)));
  BalloonTip tip;
  tip.ShowBalloonTip(&window, QStringLiteral("頁面邊緣"), QStringLiteral("提示"), BalloonTip::kInformation);
  const bool first = tip.Shown();
  EXPECT_TRUE(first);
  // Hidden first, so that Shown() below speaks of the second call and not of a tip left over from
  // the first.
  tip.HideBalloonTip();
  tip.ShowBalloonTip(&window, QStringLiteral("頁面邊緣"), QStringLiteral("提示"), BalloonTip::kInformation);
  EXPECT_FALSE(tip.Shown());  // the pointer has not moved: no second tip
  QCursor::setPos(window.mapToGlobal(QPoint(60, 50)));
  tip.ShowBalloonTip(&window, QString(), QString(), BalloonTip::kNoIcon);
  EXPECT_FALSE(tip.Shown());  // an empty text shows none
  // The empty text did not use up this resting place: the pointer is still where it was for that
  // call, and a real text now shows.
  tip.ShowBalloonTip(&window, QStringLiteral("頁面邊緣"), QString(), BalloonTip::kWarning);
  EXPECT_EQ(tip.Shown(), first);
}

}  // namespace
