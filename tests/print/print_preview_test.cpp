// The print preview over a print order of real photos: the order grouped by size, the captions that
// count prints, the sort box, the way back and the upload through the login, driven with the mouse
// and keys; the windows around it are doubles.
#include "ui/print/frm_photo_print_preview.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/output/task_codes.h"
#include "engine/output/work_tasks.h"
#include "engine/variants/print/print_list.h"
#include "print_fixtures.h"
#include "screen_shots.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/output/progress_window.h"
#include "ui/print/print_windows.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using ModulePhotoPrint::BuildPrintInfoXml;
using ModulePhotoPrint::NewPrintInfoXml;

QString InfoOf(int size, int count) {
  PrintPhotoInfo info;
  info.Size = size;
  info.Count = count;
  return BuildPrintInfoXml(info);
}

PrintPreviewItem Item(int size, int count, const QString& name) {
  return {InfoOf(size, count), name, {}, {}};
}

// ---- the rules ----

TEST(PrintPreview, GroupsBySizeWithCaptionsCountingPrints) {
  // Two six-inch photos (1 and 2 prints), one seven-inch of 3, one unreadable Info, one size outside
  // the table.
  const std::vector<PrintPreviewItem> items = {Item(0, 1, "a"),
                                               Item(2, 3, "b"),
                                               Item(0, 2, "c"),
                                               {QStringLiteral("<broken"), "d", {}, {}},
                                               Item(7, 4, "e")};
  AppState state;
  LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  const auto groups = GroupPrintPreview(state, items);
  EXPECT_EQ(groups[0].items, (std::vector<int>{0, 2, 3}));  // the unreadable one shows in 6-inch
  EXPECT_EQ(groups[0].prints, 3);                           // and adds nothing
  EXPECT_EQ(groups[0].caption, QStringLiteral("6寸 (3張)"));
  EXPECT_EQ(groups[2].items, (std::vector<int>{1}));
  EXPECT_EQ(groups[2].caption, QStringLiteral("7寸 (3張)"));
  for (const int k : {1, 3, 4}) EXPECT_TRUE(groups[std::size_t(k)].items.empty()) << k;
  EXPECT_EQ(groups[4].caption, QStringLiteral("10寸 (0張)"));
  EXPECT_EQ(PreviewCountText(state, ModulePhotoPrint::ParsePrintInfo(items[3].info)), QStringLiteral("0張"));
  EXPECT_EQ(PreviewCountText(state, ModulePhotoPrint::ParsePrintInfo(items[1].info)), QStringLiteral("3張"));
}

TEST(PrintPreview, GridKeepsAtLeastOneColumn) {
  struct Case {
    int width, cell, gap, items, columns, rows;
  };
  const Case cases[] = {
      {500, 100, 10, 7, 4, 2},  // (500-10)/110 = 4 columns
      {450, 100, 10, 8, 4, 2},  // a whole multiple of the columns gives no extra row
      {60, 100, 10, 3, 1, 3},   // narrower than one cell: one column, no division by zero
      {0, 100, 10, 2, 1, 2},   {500, 100, 10, 0, 4, 0},
  };
  for (const Case& c : cases) {
    const PreviewGrid grid = PreviewGridFor(c.width, c.cell, 80, c.gap, c.items);
    EXPECT_EQ(grid.columns, c.columns) << c.width << " " << c.items;
    EXPECT_EQ(grid.rows, c.rows) << c.width << " " << c.items;
    EXPECT_EQ(grid.height, (c.gap + 80) * c.rows + c.gap);
  }
}

TEST(PrintPreview, SortsNamesAsTextAndCountsAsNumbersKeepingTies) {
  const std::vector<QString> names = {"b", "a10", "a2", "b"};
  const std::vector<std::int32_t> counts = {12, 3, 12, 1};
  EXPECT_EQ(PreviewSortOrder(names, counts, PreviewSort::ByName), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(PreviewSortOrder(names, counts, PreviewSort::ByCount), (std::vector<int>{3, 1, 0, 2}));
}

// ---- the window ----

class FakeWindows : public WindowServices {
 public:
  void ShowModalForm(bool, QWidget*, bool) override {}
  void ShowPhotoPrintList() override { ++print_list_shown; }
  void ShowProductHome() override {}
  void CloseCurrentWork() override {}
  void ShowEditorForProduct(const QString&, bool) override {}
  QString CurrentProductType() const override { return QStringLiteral("100000"); }
  int print_list_shown = 0;
};

class FakeTasks : public TaskStarter {
 public:
  explicit FakeTasks(AppState& state) : state_(state) {}
  bool StartTask(const QString& code, TaskInputs&, const QString&) override {
    started.push_back(code);
    user_at_start = state_.CurrentUserID;
    return true;
  }
  std::vector<QString> started;
  QString user_at_start;

 private:
  AppState& state_;
};

// The login answered as a user would: accepted with a name, or refused / closed (no name).
class FakeHost : public PrintPreviewHost {
  AppState& state_;

 public:
  explicit FakeHost(AppState& state) : state_(state), tasks(state) {}
  WindowServices& Windows() override { return windows; }
  TaskStarter& Tasks() override { return tasks; }
  void ShowLogin(QWidget* owner) override {
    ++logins;
    owner_ = owner;
    user_when_asked = state_.CurrentUserID;
    if (!login_answer.isEmpty()) state_.CurrentUserID = login_answer;
  }
  QString PrintListTotalText() override { return total; }

  FakeWindows windows;
  FakeTasks tasks;
  int logins = 0;
  QWidget* owner_ = nullptr;
  QString user_when_asked = QStringLiteral("never asked");
  QString login_answer;
  QString total = QStringLiteral("12.35");
};

// A print order of real photos in a folder, and a main window the preview is embedded in.
struct PreviewWorld {
  PreviewWorld() : host(state) {
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    main.resize(1920, 1080);
    main.setWindowTitle(QStringLiteral("Velloran"));
    preview = new frmPhotoPrintPreview(state, host, &main);
    auto* layout = new QVBoxLayout(&main);  // embedded as the main window embeds its pages
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview);
  }
  QString Photo(const QString& name, int w, int h, int orientation = 0) {
    return WriteBytes(folder.filePath(name), JpegBytes(TwoHalves(w, h), orientation));
  }
  void Add(int size, int count, const QString& name, int w = 600, int h = 400, int orientation = 0) {
    PrintItem item;
    item.photo = Photo(name + QStringLiteral(".jpg"), w, h, orientation);
    PrintPhotoInfo info = ModulePhotoPrint::ParsePrintInfo(NewPrintInfoXml(size, false, false));
    info.Count = count;
    item.info = BuildPrintInfoXml(info);
    item.caption = name;
    order.Append(item);
  }
  // The calling order of the print list: fill, embed, then lay out.
  void Show() {
    preview->CopyPreviewThumb(PreviewItemsOf(order));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    preview->ShowImageList();
    WaitForPictures();
  }
  void WaitForPictures() {
    for (int k = 0; k < kPrintSizeCount; ++k)
      EXPECT_TRUE(
          QTest::qWaitFor([&] { return preview->PictureList(k)->ListModel()->PendingLoads() == 0; }, 5000));
    QTest::qWait(30);  // the lists lay their items out again on a timer once the pictures are in
  }
  std::vector<QString> Texts(int size, int line) const {
    std::vector<QString> texts;
    ThumbnailListModel* model = preview->PictureList(size)->ListModel();
    for (int i = 0; i < model->Count(); ++i) texts.push_back(model->CaptionText(i, line));
    return texts;
  }

  AppState state;
  FakeHost host;
  QTemporaryDir folder;
  PrintList order;
  QWidget main;
  frmPhotoPrintPreview* preview = nullptr;
};

const QString kScreens = QStringLiteral(VELLORAN_SCREENS_DIR);

TEST(PrintPreviewWindow, ShowsTheOrderGroupedBySizeWithEmptySizesClosedUp) {
  PreviewWorld world;
  world.Add(2, 3, QStringLiteral("harbour"));
  world.Add(0, 1, QStringLiteral("garden"));
  world.Add(0, 2, QStringLiteral("portrait"), 400, 600, 6);  // a phone portrait, turned by its tag
  world.Add(4, 1, QStringLiteral("mountain"), 800, 600);
  world.Show();
  frmPhotoPrintPreview& p = *world.preview;

  EXPECT_EQ(p.Label1(0)->text(), QStringLiteral("6寸 (3張)"));
  EXPECT_EQ(p.Label1(2)->text(), QStringLiteral("7寸 (3張)"));
  EXPECT_EQ(p.Label1(4)->text(), QStringLiteral("10寸 (1張)"));
  EXPECT_EQ(world.Texts(0, 1), (std::vector<QString>{QStringLiteral("1張"), QStringLiteral("2張")}));
  EXPECT_EQ(world.Texts(0, 2), (std::vector<QString>{QStringLiteral("garden"), QStringLiteral("portrait")}));
  EXPECT_EQ(world.Texts(2, 1), (std::vector<QString>{QStringLiteral("3張")}));
  for (const int k : {1, 3}) {
    EXPECT_FALSE(p.Label1(k)->isVisible()) << k;
    EXPECT_FALSE(p.PictureList(k)->isVisible()) << k;
    EXPECT_FALSE(p.Line1(k)->isVisible()) << k;
  }
  // The groups follow each other in size order, each caption above its list, no gap for a missing size.
  EXPECT_LT(p.Label1(0)->geometry().bottom(), p.PictureList(0)->y() + 1);
  EXPECT_LT(p.PictureList(0)->geometry().bottom(), p.Line1(0)->y() + 1);
  EXPECT_EQ(p.Label1(2)->y() - p.Line1(0)->y(), p.Label1(4)->y() - p.Line1(2)->y());
  // Every entry of a list shows whole inside it: the list is as tall as its rows.
  ThumbnailListView* six = p.PictureList(0);
  for (int i = 0; i < six->ListModel()->Count(); ++i) {
    const QRect cell = six->visualRect(six->ListModel()->index(i));
    EXPECT_TRUE(six->viewport()->rect().contains(cell)) << i;
  }
  EXPECT_FALSE(six->ListModel()->Picture(1).isNull());               // the portrait's picture loaded
  EXPECT_EQ(p.TotalLabel()->text(), QStringLiteral("12.35"));        // the print list's total as it shows it
  EXPECT_FALSE(p.PicturePanel()->verticalScrollBar()->isVisible());  // a short strip needs no bar

  // Display only: a click on an entry selects nothing.
  QTest::mouseClick(six->viewport(), Qt::LeftButton, Qt::NoModifier,
                    six->visualRect(six->ListModel()->index(0)).center());
  EXPECT_TRUE(six->selectionModel()->selectedIndexes().isEmpty());
  SaveWindowShots(world.main, kScreens, QStringLiteral("print-preview"));
}

TEST(PrintPreviewWindow, SortBoxReordersInsideEachGroupOnly) {
  PreviewWorld world;
  world.Add(0, 12, QStringLiteral("c-beach"));
  world.Add(0, 3, QStringLiteral("a-forest"));
  world.Add(0, 7, QStringLiteral("b-river"));
  world.Add(3, 2, QStringLiteral("z-city"));
  world.Add(3, 1, QStringLiteral("y-lake"));
  world.Show();
  frmPhotoPrintPreview& p = *world.preview;
  QComboBox* sort = p.SortBox();
  ASSERT_EQ(sort->count(), 2);
  EXPECT_EQ(sort->itemText(0), LanguageText(world.state, Texts::kSortByName));
  EXPECT_EQ(sort->itemText(1), LanguageText(world.state, Texts::kSortByCount));
  const QString caption0 = p.Label1(0)->text(), caption3 = p.Label1(3)->text();

  // By count, chosen with the keyboard: numbers, so 3 before 12.
  sort->setFocus();
  QTest::keyClick(sort, Qt::Key_Down);
  EXPECT_EQ(sort->currentIndex(), 1);
  EXPECT_EQ(world.Texts(0, 1), (std::vector<QString>{"3張", "7張", "12張"}));
  EXPECT_EQ(world.Texts(3, 2), (std::vector<QString>{"y-lake", "z-city"}));
  // By name, chosen with the mouse from the open list.
  QTest::mouseClick(sort, Qt::LeftButton);
  QAbstractItemView* popup = sort->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // a release at once only closes the list
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier,
                    popup->visualRect(popup->model()->index(0, 0)).center());
  EXPECT_EQ(sort->currentIndex(), 0);
  EXPECT_EQ(world.Texts(0, 2), (std::vector<QString>{"a-forest", "b-river", "c-beach"}));
  EXPECT_EQ(world.Texts(0, 1), (std::vector<QString>{"3張", "7張", "12張"}));  // counts went with them
  EXPECT_EQ(world.Texts(3, 2), (std::vector<QString>{"y-lake", "z-city"}));
  EXPECT_EQ(p.Label1(0)->text(), caption0);
  EXPECT_EQ(p.Label1(3)->text(), caption3);
  EXPECT_EQ(p.TotalLabel()->text(), QStringLiteral("12.35"));
}

TEST(PrintPreviewWindow, UploadGoesOnOnlyAfterALogin) {
  PreviewWorld world;
  world.Add(0, 2, QStringLiteral("garden"));
  world.Show();
  FakeHost& host = world.host;
  world.state.CurrentUserID = QStringLiteral("earlier user");

  // Refused or closed: no upload, the preview stays as it was.
  QTest::mouseClick(world.preview->UploadButton(), Qt::LeftButton);
  EXPECT_EQ(host.logins, 1);
  EXPECT_EQ(host.user_when_asked, QString());  // cleared before the login
  EXPECT_EQ(host.owner_, &world.main);         // owned by the main window
  EXPECT_TRUE(host.tasks.started.empty());
  EXPECT_TRUE(world.preview->isVisible());

  // Accepted: the upload task runs for the user.
  host.login_answer = QStringLiteral("mei");
  world.preview->UploadButton()->setFocus();
  QTest::keyClick(world.preview->UploadButton(), Qt::Key_Space);
  EXPECT_EQ(host.logins, 2);
  ASSERT_EQ(host.tasks.started.size(), 1u);
  EXPECT_EQ(host.tasks.started[0], QString::fromLatin1(kTaskUploadAlbum));
  EXPECT_EQ(host.tasks.user_at_start, QStringLiteral("mei"));
  EXPECT_EQ(host.windows.print_list_shown, 0);
}

TEST(PrintPreviewWindow, BackLeadsToThePrintListAndUnloads) {
  PreviewWorld world;
  world.Add(1, 1, QStringLiteral("panorama"), 900, 300);
  world.Show();
  QPointer<frmPhotoPrintPreview> preview(world.preview);
  QTest::mouseClick(preview->BackButton(), Qt::LeftButton);
  EXPECT_EQ(world.host.windows.print_list_shown, 1);
  EXPECT_FALSE(preview->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, 2000));
  EXPECT_EQ(world.host.logins, 0);
}

TEST(PrintPreviewWindow, ALongOrderScrollsInTheViewportAlsoByTheWheelOverAList) {
  PreviewWorld world;
  for (int i = 0; i < 120; ++i)
    world.Add(i % 3 == 0 ? 2 : 0, 1 + i % 4, QStringLiteral("photo-%1").arg(i, 2, 10, QLatin1Char('0')));
  world.Show();
  frmPhotoPrintPreview& p = *world.preview;
  QScrollBar* bar = p.PicturePanel()->verticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(p.PictureScroll()->height(), p.PicturePanel()->viewport()->height());
  EXPECT_EQ(bar->maximum(), p.PictureScroll()->height() - p.PicturePanel()->viewport()->height());
  EXPECT_EQ(p.Label1(0)->text(), QStringLiteral("6寸 (%1張)").arg([] {
    int sum = 0;
    for (int i = 0; i < 120; ++i)
      if (i % 3 != 0) sum += 1 + i % 4;
    return sum;
  }()));
  // At every width each entry shows whole inside its group's list.
  for (const int width : {1920, 1024, 1000, 998, 640}) {
    world.main.resize(width, 768);
    QTest::qWait(20);  // the lists lay their items out again on a timer after the resize
    for (const int k : {0, 2}) {
      ThumbnailListView* list = p.PictureList(k);
      const QRect last = list->visualRect(list->ListModel()->index(list->ListModel()->Count() - 1));
      EXPECT_TRUE(list->viewport()->rect().contains(last)) << width << " " << k;
      EXPECT_LE(list->width(), p.PicturePanel()->viewport()->width()) << width;
    }
  }
  world.main.resize(1920, 1080);
  QTest::qWait(20);  // the lists lay their items out again on a timer after the resize
  SaveWindowShots(world.main, kScreens, QStringLiteral("print-preview-long"));
  // The wheel over a group's list moves the whole strip.
  ThumbnailListView* list = p.PictureList(0);
  const QPoint at = list->viewport()->rect().center();
  QWheelEvent wheel(QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list->viewport(), &wheel);
  EXPECT_GT(bar->value(), 0);
  // And the keyboard's page keys on the viewport.
  const int before = bar->value();
  ASSERT_LT(before, bar->maximum());
  p.PicturePanel()->setFocus();
  QTest::keyClick(p.PicturePanel(), Qt::Key_PageDown);
  EXPECT_GT(bar->value(), before);
  SaveWindowShots(world.main, kScreens, QStringLiteral("print-preview-scrolled"));
}

TEST(PrintPreviewWindow, CameraPhotosShowUprightWhateverTheirOrientationTag) {
  const char* corpus = std::getenv("VELLORAN_CORPUS");
  if (!corpus || !*corpus) GTEST_SKIP() << "VELLORAN_CORPUS is not set";
  const QDir folder(QString::fromLocal8Bit(corpus) + QStringLiteral("/exif-orientation"));
  if (!folder.exists(QStringLiteral("Landscape_0.jpg"))) GTEST_SKIP() << "no orientation photos";
  PreviewWorld world;
  for (int tag = 0; tag <= 8; ++tag) {
    for (const char* kind : {"Landscape", "Portrait"}) {
      PrintItem item;
      item.photo = folder.filePath(QStringLiteral("%1_%2.jpg").arg(QLatin1String(kind)).arg(tag));
      item.caption = QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(tag);
      PrintPhotoInfo info =
          ModulePhotoPrint::ParsePrintInfo(NewPrintInfoXml(kind[0] == 'L' ? 0 : 3, true, true));
      info.Count = 1 + tag % 3;
      item.info = BuildPrintInfoXml(info);
      world.order.Append(item);
    }
  }
  world.Show();
  for (const int k : {0, 3}) {
    ThumbnailListModel* model = world.preview->PictureList(k)->ListModel();
    ASSERT_EQ(model->Count(), 9);
    for (int i = 0; i < model->Count(); ++i) {
      const QImage picture = model->Picture(i);
      ASSERT_FALSE(picture.isNull()) << k << " " << i;
      if (k == 0)
        EXPECT_GT(picture.width(), picture.height()) << model->CaptionText(i, 2).toStdString();
      else
        EXPECT_LT(picture.width(), picture.height()) << model->CaptionText(i, 2).toStdString();
    }
  }
  EXPECT_EQ(world.preview->Label1(0)->text(), QStringLiteral("6寸 (18張)"));
  EXPECT_EQ(world.preview->Label1(3)->text(), QStringLiteral("8寸 (18張)"));
  SaveWindowShots(world.main, kScreens, QStringLiteral("print-preview-photos"));
}

}  // namespace
