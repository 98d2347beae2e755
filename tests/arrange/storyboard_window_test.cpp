#include "ui/arrange/storyboard_window.h"

#include "engine/document/used_photos.h"
#include "ui/arrange/storyboard_plan.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/thumbnail_list.h"

#include "arrange_world.h"

#include <QDrag>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than a drag takes to start, even on a busy machine

// Offers a drag from a list to a viewport and drops it at the point; answers whether it was taken.
bool DropOn(QWidget* viewport, QPoint point, const ThumbnailDrag& drag) {
  std::unique_ptr<QMimeData> data(ThumbnailDragData(drag));
  QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(viewport, &drop);
  return drop.isAccepted();
}

struct StoryboardTest : ::testing::Test {
  std::unique_ptr<frmStoryBoard> Open(QSize size = QSize(1280, 800)) {
    auto window = std::make_unique<frmStoryBoard>(arrange.world.state, arrange.world.lists,
                                                  arrange.world.windows, arrange.services, arrange.tasks);
    window->resize(size);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
  const Storyboard& Board() const { return arrange.world.lists.storyboard; }
  QString PhotoPath(int i) const { return arrange.world.lists.tray.all.FileName(i); }

  ArrangeWorld arrange{6, 8};
};

TEST_F(StoryboardTest, ShowsASpreadPerPageEntryAndTheWorksPhotos) {
  // Each spread shows its page as the page strip does: a plain paper tone with a margin line.
  for (int i = 0; i < 6; ++i) {
    QImage page(240, 120, QImage::Format_RGB32);
    page.fill(QColor::fromHsv((30 + i * 40) % 360, 18, 246));
    for (int x = 0; x < page.width(); ++x) page.setPixel(x, 12, qRgb(200, 196, 186));
    arrange.world.lists.page_strip.SetPicture(i, page);
  }
  auto window = Open();
  EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("PicturePage3")), nullptr);
  ASSERT_EQ(window->PageCount(), 6);
  EXPECT_EQ(Board().spreads.size(), 6u);
  EXPECT_EQ(window->PictureList()->ListModel()->Count(), 8);
  EXPECT_EQ(window->Page(0), nullptr);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(window->PageCaption(k)->text(),
              arrange.world.lists.page_strip.CaptionText(k - 1, kNameCaption));
    EXPECT_EQ(window->PageImagesLeft(k)->ListModel()->Count(), 0);
  }
  EXPECT_EQ(window->ChosenSpread(), 1);  // the entry being edited

  window->resize(1920, 1080);  // two spreads to a row
  EXPECT_EQ(window->Page(2)->y(), window->Page(1)->y());
  EXPECT_GT(window->Page(2)->x(), window->Page(1)->geometry().right());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->PutPhoto(i, 2 + i / 2, -1));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !window->PageImagesLeft(4)->ListModel()->Picture(0).isNull(); }, 20000));
  SaveScreen(*window, QStringLiteral("storyboard-1920"));
}

TEST_F(StoryboardTest, PhotosArePlacedByDropAndDoubleClickAndTakenOffAgain) {
  auto window = Open();
  ThumbnailListView* photos = window->PictureList();
  ThumbnailListView* right3 = window->PageImagesRight(3);
  // A drop from the work's photos onto the right side of spread 3 (page entry 2).
  ASSERT_TRUE(DropOn(right3->viewport(), QPoint(20, 20), {QStringLiteral("PictureList"), 4, QString()}));
  ASSERT_EQ(Board().spreads[2].right.size(), 1u);
  EXPECT_EQ(Board().spreads[2].right[0].path, PhotoPath(4));  // kept as written
  EXPECT_EQ(Board().spreads[2].right[0].width, 400);
  EXPECT_EQ(right3->property("Tag").toString(), QLatin1Char('*') + PhotoPath(4).toUpper() + QLatin1Char('*'));
  EXPECT_EQ(right3->ListModel()->Count(), 1);
  EXPECT_TRUE(photos->ListModel()->Entry(4)->marked);
  EXPECT_FALSE(photos->ListModel()->Entry(3)->marked);
  EXPECT_EQ(window->ChosenSpread(), 3);

  // A double click puts a photo on the chosen spread, on its side with fewer photos.
  const QPoint centre = photos->visualRect(photos->model()->index(2, 0)).center();
  QTest::mouseClick(photos->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(photos->viewport(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(Board().spreads[2].left.size(), 1u);
  EXPECT_EQ(Board().spreads[2].left[0].path, PhotoPath(2));
  EXPECT_EQ(StoryboardRatioList(Board().spreads[2].left), QStringLiteral("*0.75*"));

  // A photo dragged from one side to another moves; onto the work's photos it leaves the storyboard.
  ASSERT_TRUE(
      DropOn(window->PageImagesLeft(5)->viewport(), QPoint(20, 20), {right3->objectName(), 0, QString()}));
  EXPECT_TRUE(Board().spreads[2].right.empty());
  ASSERT_EQ(Board().spreads[4].left.size(), 1u);
  EXPECT_TRUE(right3->property("Tag").toString().isEmpty());
  ASSERT_TRUE(
      DropOn(photos->viewport(), QPoint(20, 20), {window->PageImagesLeft(5)->objectName(), 0, QString()}));
  EXPECT_TRUE(Board().spreads[4].left.empty());
  EXPECT_FALSE(photos->ListModel()->Entry(4)->marked);
  // A drag from elsewhere is refused.
  EXPECT_FALSE(DropOn(right3->viewport(), QPoint(20, 20), {QStringLiteral("ImageviewAlbum"), 0, QString()}));

  // Delete takes the selected photo off its side.
  ThumbnailListView* left3 = window->PageImagesLeft(3);
  QTest::mouseClick(left3->viewport(), Qt::LeftButton, {},
                    left3->visualRect(left3->model()->index(0, 0)).center());
  QTest::keyClick(left3, Qt::Key_Delete);
  EXPECT_TRUE(Board().spreads[2].left.empty());
  EXPECT_FALSE(photos->ListModel()->Entry(2)->marked);
}

TEST_F(StoryboardTest, PressingAndMovingOnAPhotoStartsItsDrag) {
  auto window = Open();
  ThumbnailListView* photos = window->PictureList();
  const QPoint start = photos->visualRect(photos->model()->index(1, 0)).center();
  QString source;
  int index = -1;
  bool looked = false;
  // While the drag runs, look at what it carries and let it go with Esc (the timer fires within the
  // drag's own event loop, which the move below starts).
  QTimer::singleShot(200, [&] {
    looked = true;
    const QList<QDrag*> drags = photos->findChildren<QDrag*>();
    if (!drags.isEmpty()) {
      const std::optional<ThumbnailDrag> drag = ReadThumbnailDrag(drags.first()->mimeData());
      if (drag) {
        source = drag->source;
        index = drag->index;
      }
    }
    QTest::keyClick(window.get(), Qt::Key_Escape);
  });
  QTest::mousePress(photos->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(photos->viewport(), start + QPoint(QApplication::startDragDistance() + 4, 0));
  QTest::mouseRelease(photos->viewport(), Qt::LeftButton, {}, start);
  ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }, kGenerousMs));
  EXPECT_EQ(source, QStringLiteral("PictureList"));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(PlacedPhotoKeys(Board()).isEmpty());  // let go nowhere: nothing placed
}

TEST_F(StoryboardTest, FillingRunsTheTaskOverThePlanAndReturnsToTheEditor) {
  auto window = Open();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(window->PutPhoto(i, 2 + i % 4, -1));
  const auto all_shown = [&] {
    for (int k = 2; k <= 5; ++k) {
      for (ThumbnailListView* side : {window->PageImagesLeft(k), window->PageImagesRight(k)}) {
        if (side->ListModel()->Count() == 0 || side->ListModel()->Picture(0).isNull()) return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return all_shown(); }, 20000));
  SaveScreen(*window, QStringLiteral("storyboard"));
  QPointer<frmStoryBoard> alive(window.get());
  QTest::mouseClick(window->Command4(), Qt::LeftButton);
  EXPECT_EQ(arrange.tasks.tasks, QStringList{QStringLiteral("FILLBYSTORYBOARD")});
  EXPECT_EQ(arrange.services.calls, QStringList{QStringLiteral("ShowModalForm 0 none 0")});
  EXPECT_EQ(Board().spreads[1].left.size() + Board().spreads[1].right.size(), 2u);  // the plan stays
  window.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 20000));
}

// The fill that the storyboard's task runs leaves every page it filled with its photos marked used,
// not only the page shown when it ends, so that the tray offers none of them again.
TEST_F(StoryboardTest, TheFillMarksThePhotosOfEveryPageUsed) {
  ProductDocument& work = *arrange.world.state.CurrentWork;
  for (int i = 0; i < work.PagesCount(); ++i) {
    arrange.world.surface.Reset();
    arrange.world.surface.NewPicture(0, 600, 300);
    arrange.world.templates.AddLayer(kLayerPhoto, QRect(10, 10, 200, 150), kLeftSide);
    arrange.world.templates.AddLayer(kLayerPhoto, QRect(310, 10, 200, 150), kRightSide);
    ASSERT_OK(work.SavePage(i));
  }
  auto window = Open();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(window->PutPhoto(i, 2 + i % 4, -1));
  QTest::mouseClick(window->Command4(), Qt::LeftButton);
  ASSERT_EQ(arrange.tasks.tasks, QStringList{QStringLiteral("FILLBYSTORYBOARD")});
  arrange.world.state.CurrentPageIndex = -1;
  work.FillAlbumByStoryBoard();  // what the task runs
  int placed = 0;
  for (int entry = 0; entry < work.PagesCount(); ++entry) {
    const StoryboardSpread& spread = Board().spreads[std::size_t(entry)];
    for (const StoryboardPhoto& photo : spread.left) {
      EXPECT_TRUE(UsedListHolds(work.PageUsedFile0(entry), photo.path)) << entry;
      ++placed;
    }
    for (const StoryboardPhoto& photo : spread.right) {
      EXPECT_TRUE(UsedListHolds(work.PageUsedFile1(entry), photo.path)) << entry;
      ++placed;
    }
  }
  EXPECT_EQ(placed, 8);
  EXPECT_TRUE(arrange.world.host.messages.isEmpty()) << arrange.world.host.messages.join('\n').toStdString();
}

TEST_F(StoryboardTest, PagesAreAddedAndRemovedWithTheirSpreads) {
  auto window = Open();
  ASSERT_TRUE(window->PutPhoto(0, 4, kRightSide));
  ASSERT_TRUE(window->PutPhoto(1, 5, kLeftSide));

  // The cover and the first spread are refused.
  for (int k : {1, 2}) {
    window->ChooseSpread(k);
    QString message;
    AnswerNextMessageBox(QMessageBox::Ok, &message);
    QTest::mouseClick(window->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(message, arrange.Text(k == 1 ? 165 : 166));
  }
  EXPECT_EQ(arrange.world.state.CurrentWork->PagesCount(), 6);

  // Spread 4 goes with its plan; the one after it moves up.
  window->ChooseSpread(4);
  QTest::mouseClick(window->RemoveButton(), Qt::LeftButton);
  EXPECT_EQ(arrange.world.state.CurrentWork->PagesCount(), 5);
  ASSERT_EQ(window->PageCount(), 5);
  ASSERT_EQ(Board().spreads.size(), 5u);
  EXPECT_TRUE(Board().spreads[3].right.empty());
  ASSERT_EQ(Board().spreads[3].left.size(), 1u);
  EXPECT_EQ(Board().spreads[3].left[0].path, PhotoPath(1));

  // A page added before spread 4 comes with an empty spread.
  window->ChooseSpread(4);
  QTest::mouseClick(window->AddButton(), Qt::LeftButton);
  EXPECT_EQ(arrange.world.state.CurrentWork->PagesCount(), 6);
  ASSERT_EQ(Board().spreads.size(), 6u);
  EXPECT_TRUE(Board().spreads[3].left.empty());
  EXPECT_EQ(Board().spreads[4].left.size(), 1u);
  EXPECT_EQ(window->ChosenSpread(), 4);

  // Nothing is added before the cover.
  window->ChooseSpread(1);
  QString message;
  AnswerNextMessageBox(QMessageBox::Ok, &message);
  QTest::mouseClick(window->AddButton(), Qt::LeftButton);
  EXPECT_EQ(message, arrange.Text(196));
  EXPECT_EQ(arrange.world.state.CurrentWork->PagesCount(), 6);
}

TEST(StoryboardTitleSpread, ItsLeftHalfTakesNoPhotos) {
  ArrangeWorld arrange(4, 3, true);
  frmStoryBoard window(arrange.world.state, arrange.world.lists, arrange.world.windows, arrange.services,
                       arrange.tasks);
  window.resize(1024, 768);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(arrange.world.state.CurrentWork->HasTitlePage());
  QLabel* note = window.findChild<QLabel*>(QStringLiteral("LabelTitleSide2"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), arrange.Text(182));
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(window.PageImagesLeft(2)->isEnabled());
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LabelTitleSide3")), nullptr);
  EXPECT_FALSE(DropOn(window.PageImagesLeft(2)->viewport(), QPoint(20, 20),
                      {QStringLiteral("PictureList"), 0, QString()}));
  EXPECT_FALSE(window.PutPhoto(0, 2, kLeftSide));
  EXPECT_TRUE(window.PutPhoto(0, 2, -1));  // the free side is the right one
  const Storyboard& board = arrange.world.lists.storyboard;
  EXPECT_TRUE(board.spreads[1].left.empty());
  EXPECT_EQ(board.spreads[1].right.size(), 1u);
  EXPECT_EQ(window.PageCount(), arrange.world.state.CurrentWork->PagesCount());
  EXPECT_FALSE(window.VScrollPanel()->isVisible());  // nothing to scroll
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !window.PageImagesRight(2)->ListModel()->Picture(0).isNull(); }, 20000));
  SaveScreen(window, QStringLiteral("storyboard-title-spread"));
}

TEST_F(StoryboardTest, TheWheelScrollsOneSpreadAStepAndStopsAtTheTop) {
  MouseWheelRouter wheel;
  arrange.world.state.MouseWheel = &wheel;
  auto window = Open(QSize(1024, 768));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QScrollBar* bar = window->VScrollPanel();
  const int spread = bar->singleStep();
  ASSERT_GE(bar->maximum(), 2 * spread);
  QWidget* area = window->findChild<QWidget*>(QStringLiteral("PicturePages"));
  ASSERT_NE(area, nullptr);
  // The page panel takes the wheel when it gets the focus, here by a click on it.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(wheel.MouseWheelTarget(), WheelTarget::Storyboard);
  EXPECT_EQ(wheel.Hooked(), area);
  const auto turn = [&](int delta) {
    QWheelEvent event(QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &event);
  };
  // One step a message of a notch or more, whatever its size; touchpad deltas gathered to a notch; a
  // delta of 0 forward; back at the top stays at the top.
  const std::pair<int, int> turns[] = {{120, 0}, {-120, 1}, {-360, 2}, {120, 1}, {40, 1},
                                       {40, 1},  {40, 0},   {120, 0},  {0, 1}};
  for (const auto& [delta, spreads] : turns) {
    turn(delta);
    EXPECT_EQ(bar->value(), spreads * spread) << delta;
  }
  EXPECT_EQ(window->Page(1)->mapTo(area, QPoint(0, 0)).y(), -bar->value());
  // The focus gone elsewhere, the next turn takes the hook away and scrolls nothing.
  window->ReturnButton()->setFocus();
  turn(-120);
  EXPECT_EQ(bar->value(), spread);
  EXPECT_EQ(wheel.MouseWheelTarget(), WheelTarget::None);
  // The pointer coming back over the pages hooks them again.
  QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), area->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  EXPECT_EQ(wheel.Hooked(), area);
  turn(-120);
  EXPECT_EQ(bar->value(), 2 * spread);
  SaveScreen(*window, QStringLiteral("storyboard-1024"));
}

}  // namespace
