// What another program's requests do in the main window, sent through the real socket from a thread
// of their own as another program sends them: the one rule for the work files that may be opened,
// the new-work pages that refuse them, and the download request that must carry its address. The
// navigator's own answers, over the real pages and the real download dialog against the demo shop,
// and a work opened in the real editor from the home page and over another open work.
#include "demoshop/demo_shop.h"
#include "document_world.h"
#include "engine/core/app_state.h"
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "shell_doubles.h"
#include "test_support.h"
#include "ui/editor/frm_view.h"
#include "ui/online/download_dialog.h"
#include "ui/shell/category_page.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_message.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_navigator.h"
#include "window_driving.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>

namespace {

ProgramMessage CopyData(std::uint32_t code, const QString& text) {
  return {kCopyDataMessage, code, (QStringLiteral("VLRN01") + text).toUtf8()};
}

// Sends as another program does: from a thread of its own, while this one keeps its events running.
Result<std::uint32_t> SendFromAnotherProgram(const ProgramMessage& message) {
  std::optional<Result<std::uint32_t>> answer;
  std::atomic<bool> sent = false;
  std::thread sender([&] {
    answer.emplace(SendProgramMessage(QString::fromUtf16(kMainMessageWindow), message, 5000));
    sent = true;
  });
  // The sender gives up after its own time-out, so the join ends in any case.
  const bool in_time = QTest::qWaitFor([&] { return sent.load(); }, 8000);
  sender.join();
  if (!in_time) return Fail(QStringLiteral("the sender did not end in time"));
  return *answer;
}

class MessageRequestsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The socket lives in a runtime folder of the test's own.
    qputenv("XDG_RUNTIME_DIR", runtime.Path().toUtf8());
    state.AppFolder = app.Path();
    state.Build.ServiceAddress = QStringLiteral("http://127.0.0.1:8081");
  }
  ScratchFolder runtime;
  ProgramScratchFolder app;
  AppState state;
};

TEST_F(MessageRequestsTest, TheMainWindowTakesOnlyWhatItsRulesAllow) {
  const QString work =
      QFileInfo(app.Put(QStringLiteral("My Albums/Trip/Trip.wrk"), "PTBK")).canonicalFilePath();
  const QString deeper = app.Put(QStringLiteral("My Albums/Trip/old/Trip.wrk"), "PTBK");
  FakeShellWindows windows;
  FakePrompts prompts;
  PageSurface surface;
  frmmain main(state, windows, prompts, surface);
  frmMessage message(main, state);
  ASSERT_OK(message.Listen());

  struct Case {
    const char* what;
    ProgramMessage message;
    bool new_work_pages;
    QString call;  // what the windows are asked, if anything
    bool refusal_told;
  };
  const QString address = QStringLiteral("http://127.0.0.1:8081/SfHandler.ashx?m=GetTemplate");
  const Case cases[] = {
      {"a work of the works folder", CopyData(kCopyDataOpenWork, work), false,
       QStringLiteral("OpenStoredWork ") + work, false},
      {"a work file two levels down", CopyData(kCopyDataOpenWork, deeper), false, {}, true},
      {"a work while the new-work pages show", CopyData(kCopyDataOpenWork, work), true, {}, false},
      {"a download without its address", CopyData(kCopyDataOpenTemplate, QString()), false, {}, false},
      {"a download of blanks", CopyData(kCopyDataOpenTemplate, QStringLiteral("   ")), false, {}, false},
      {"a download of the shop", CopyData(kCopyDataOpenTemplate, address), false,
       QStringLiteral("ShowDownload ") + address, false},
      {"a download while the new-work pages show", CopyData(kCopyDataOpenTemplate, address), true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.calls.clear();
    prompts.told.clear();
    windows.new_work_pages = c.new_work_pages;
    const Result<std::uint32_t> answer = SendFromAnotherProgram(c.message);
    ASSERT_OK(answer);
    EXPECT_EQ(*answer, 0u);
    EXPECT_EQ(windows.calls, c.call.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.call});
    EXPECT_EQ(prompts.told.size(), c.refusal_told ? 1u : 0u);
  }
}

TEST_F(MessageRequestsTest, TheNavigatorKnowsTheNewWorkPagesAndHandsTheAddressToTheDownload) {
  ScratchFolder shop_folder;
  DemoShopOptions options;
  options.designs_folder = shop_folder.File(QStringLiteral("designs"));
  options.data_folder = shop_folder.File(QStringLiteral("data"));
  DemoShop shop(options);
  ASSERT_OK(shop.Start());
  state.Build.ServiceAddress = shop.Address();
  PageSurface surface;
  ShellNavigator navigator(state, surface);
  FakePrompts prompts;
  frmmain main(state, navigator, prompts, surface);
  navigator.SetMainWindow(&main);
  main.resize(1024, 768);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

  EXPECT_FALSE(navigator.NewWorkPagesShown());
  frmProductType& category = navigator.ProductCategoryPage();
  main.ShowModalForm(true, &category, false);
  EXPECT_TRUE(navigator.NewWorkPagesShown());
  category.hide();  // as its back button leaves it
  main.ShowModalForm(true, navigator.ProductHome(), false);
  EXPECT_FALSE(navigator.NewWorkPagesShown()) << "the home page holds no new work yet";

  // The download dialog runs the job that the program set for other programs' requests, for the
  // address that the request carried, and nothing for a request without one.
  state.IpcDownloadJob = frmDownload::kTemplateJob;
  MessageBoxAnswerer boxes;
  const QString requests = shop_folder.File(QStringLiteral("data/requests.log"));
  navigator.ShowDownload(&main, QString());
  EXPECT_FALSE(FileBytes(requests).contains("POST "));
  navigator.ShowDownload(&main, shop.Address() + QStringLiteral("/SfHandler.ashx?m=GetTemplate"));
  EXPECT_TRUE(FileBytes(requests).contains("POST /SfHandler.ashx?m=GetTemplate\n"))
      << FileBytes(requests).data();
}

// A photo book of `pages` pages saved as the program saves one, as "My Albums/NAME/NAME.wrk"; page i
// carries a layer whose record names it ("page i").
QString SaveWork(const QString& app_folder, const QString& name, int pages) {
  DocumentWorld maker;
  const QString folder = app_folder + QStringLiteral("/My Albums/") + name;
  QDir().mkpath(folder);
  const QString made = MakeSavedWork(maker, folder, pages);
  const QString own = folder + QLatin1Char('/') + name + QStringLiteral(".wrk");
  maker.state.CurrentWork->name = name;
  EXPECT_OK(maker.state.CurrentWork->SaveAlbum(own));
  QFile::remove(made);
  return QFileInfo(own).canonicalFilePath();
}

// The layers' records of the page that the editor shows.
QString ShownPage(const PageSurface& surface) {
  QStringList records;
  for (int object = 1; object < surface.ObjectCount(); object += 3) records << surface.Text(object);
  return records.join(QLatin1Char('\n'));
}

TEST_F(MessageRequestsTest, AWorkAskedForOpensInTheEditorAsFromTheWorksList) {
  const QString summer = SaveWork(app.Path(), QStringLiteral("Summer"), 4);
  const QString winter = SaveWork(app.Path(), QStringLiteral("Winter"), 2);
  PageSurface surface;
  ShellNavigator navigator(state, surface);
  FakePrompts prompts;
  frmmain main(state, navigator, prompts, surface);
  navigator.SetMainWindow(&main);
  frmMessage message(main, state);
  ASSERT_OK(message.Listen());
  // The editor's windows in their places, and the home page on screen, as the start leaves them.
  (void)navigator.LowerPanel();
  main.LoadPageEditor();
  main.PlaceEditorWindows();
  main.resize(1280, 800);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.ShowProductHome();
  const QPointer<frmProductMain> home = navigator.HomePage();
  ASSERT_TRUE(home && home->isVisible());
  ASSERT_FALSE(main.EditorShown());
  MessageBoxAnswerer boxes;
  CanvasPanel& strip = navigator.LowerPanel().Canvas();

  // From the home page, with no work open: the work is made, opened and shown in the editor.
  ASSERT_OK(SendFromAnotherProgram(CopyData(kCopyDataOpenWork, summer)));
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n'));
  ASSERT_TRUE(state.CurrentWork);
  EXPECT_EQ(state.CurrentWork->name, QStringLiteral("Summer"));
  EXPECT_TRUE(main.EditorShown());
  EXPECT_TRUE(navigator.LowerPanel().Widget()->isVisible());
  EXPECT_TRUE(main.View()->isVisible());
  EXPECT_FALSE(home && home->isVisible());
  EXPECT_EQ(main.windowTitle(), main.MainCaption());
  EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("Summer"))) << main.windowTitle();
  ASSERT_EQ(strip.PageStripCount(), 4);
  EXPECT_EQ(ShownPage(surface).count(QStringLiteral(">page ")), 1) << ShownPage(surface);
  EXPECT_TRUE(ShownPage(surface).contains(QStringLiteral(">page 0<"))) << ShownPage(surface);
  strip.SelectPageStripEntry(3);
  strip.ShowPage(true);
  EXPECT_TRUE(ShownPage(surface).contains(QStringLiteral(">page 3<"))) << ShownPage(surface);
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  EXPECT_TRUE(main.grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/message-opened-work.png")));

  // Over the open work, whose saving the user declines: that work is left as it was on disk, and the
  // other one takes its place in the editor.
  const QString summer_page = QFileInfo(summer).absolutePath() + QStringLiteral("/page/3.pag");
  const QDateTime summer_written = QFileInfo(summer).lastModified();
  const QDateTime page_written = QFileInfo(summer_page).lastModified();
  prompts.answers = {QMessageBox::No};
  ASSERT_OK(SendFromAnotherProgram(CopyData(kCopyDataOpenWork, winter)));
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(QFileInfo(summer).lastModified(), summer_written);
  EXPECT_EQ(QFileInfo(summer_page).lastModified(), page_written);
  ASSERT_TRUE(state.CurrentWork);
  EXPECT_EQ(state.CurrentWork->name, QStringLiteral("Winter"));
  EXPECT_TRUE(main.EditorShown());
  EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("Winter"))) << main.windowTitle();
  EXPECT_EQ(strip.PageStripCount(), 2);
  EXPECT_TRUE(ShownPage(surface).contains(QStringLiteral(">page 0<"))) << ShownPage(surface);
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n'));
}

}  // namespace
