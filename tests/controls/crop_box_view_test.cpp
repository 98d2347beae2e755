// The painted crop box driven with the mouse: a 400 x 300 picture centred in a 500 x 400 view (its
// origin at (50, 50)), a 4:3 crop, and a box 120 x 90 at (100, 60) of the picture.
#include "ui/controls/crop_box_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <ostream>

void PrintTo(const CropBox& b, std::ostream* out);

namespace {

// Named as the widget, so that the cases read controls.CropBoxView.*; the widget is ::CropBoxView here.
class CropBoxView : public testing::Test {
 protected:
  void SetUp() override {
    view.resize(500, 400);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(120, 160, 200));
    view.SetPicture(picture);
    view.SetCropRatio(4, 3);
    view.SetBox(CropBox{100, 60, 120, 90});
  }
  // A picture point as a widget point.
  QPoint At(int x, int y) const { return view.PictureOrigin() + QPoint(x, y); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    constexpr int kSteps = 5;
    for (int i = 1; i <= kSteps; ++i) {
      QMouseEvent move(QEvent::MouseMove, QPointF(from + (to - from) * i / kSteps),
                       QPointF(view.mapToGlobal(from + (to - from) * i / kSteps)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&view, &move);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }
  void Hover(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
  }
  ::CropBoxView view;
};

TEST_F(CropBoxView, TheBoxDraggedMovesInsideThePictureAndReportsOnceOnRelease) {
  ASSERT_EQ(view.PictureOrigin(), QPoint(50, 50));
  QSignalSpy dragged(&view, &::CropBoxView::BoxDragged);
  QSignalSpy released(&view, &::CropBoxView::BoxReleased);
  Drag(At(160, 105), At(190, 85));
  EXPECT_EQ(*view.Box(), (CropBox{130, 40, 120, 90}));
  EXPECT_GE(dragged.count(), 1);
  ASSERT_EQ(released.count(), 1);
  EXPECT_EQ(released.at(0).at(0).value<CropBox>(), (CropBox{130, 40, 120, 90}));
  // Far past the picture's corner it stops at the edges.
  Drag(At(160, 100), At(700, 600));
  EXPECT_EQ(*view.Box(), (CropBox{280, 210, 120, 90}));
  EXPECT_EQ(released.count(), 2);
  // A press outside the box starts no drag and reports nothing.
  Drag(At(10, 10), At(60, 60));
  EXPECT_EQ(*view.Box(), (CropBox{280, 210, 120, 90}));
  EXPECT_EQ(released.count(), 2);
}

TEST_F(CropBoxView, AHandleResizesAboutTheOppositeCornerWithTheRatioKept) {
  QSignalSpy released(&view, &::CropBoxView::BoxReleased);
  // The bottom-right handle to (260, 200): 160 x 140, shortened to 4:3 as 160 x 120.
  Drag(view.HandleRect(kCropHandleBottomRight).center(), At(260, 200));
  EXPECT_EQ(*view.Box(), (CropBox{100, 60, 160, 120}));
  // The left edge handle far left: the width stops at the picture's edge, the height follows about
  // the centre line.
  Drag(view.HandleRect(kCropHandleLeft).center(), At(-300, 120));
  const CropBox b = *view.Box();
  EXPECT_EQ(b.left + b.width, 260);
  EXPECT_EQ(b.width * 3, b.height * 4);
  EXPECT_GE(b.top, 0);
  EXPECT_EQ(released.count(), 2);
  // The top-left handle dragged past the fixed corner leaves the smallest box of the ratio: 20 down
  // and 27 across, about the fixed corner.
  Drag(view.HandleRect(kCropHandleTopLeft).center(), At(400, 300));
  EXPECT_EQ(view.Box()->width, 27);
  EXPECT_EQ(view.Box()->height, kCropBoxMinimum);
  EXPECT_EQ(view.Box()->left + view.Box()->width, 260);
  EXPECT_EQ(view.Box()->top + view.Box()->height, b.top + b.height);
}

TEST_F(CropBoxView, EachHandleHasItsPointerAndTheBoxTheFourWayArrow) {
  const std::pair<int, Qt::CursorShape> cases[] = {
      {kCropHandleTopLeft, Qt::SizeFDiagCursor},  {kCropHandleBottomRight, Qt::SizeFDiagCursor},
      {kCropHandleTopRight, Qt::SizeBDiagCursor}, {kCropHandleBottomLeft, Qt::SizeBDiagCursor},
      {kCropHandleTop, Qt::SizeVerCursor},        {kCropHandleBottom, Qt::SizeVerCursor},
      {kCropHandleRight, Qt::SizeHorCursor},      {kCropHandleLeft, Qt::SizeHorCursor},
  };
  for (auto [handle, shape] : cases) {
    Hover(view.HandleRect(handle).center());
    EXPECT_EQ(view.cursor().shape(), shape) << handle;
  }
  Hover(At(160, 105));
  EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
  Hover(At(20, 20));
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
  // The handles sit on the box's corners and edge middles.
  EXPECT_EQ(view.HandleRect(kCropHandleTopLeft), QRect(At(100, 60) - QPoint(5, 5), QSize(10, 10)));
  EXPECT_EQ(view.HandleAt(At(220, 105)), kCropHandleRight);
  EXPECT_EQ(view.HandleAt(At(160, 150)), kCropHandleBottom);
}

TEST_F(CropBoxView, TheWarningIconReportsThePointerOnceEachTimeItComesOnIt) {
  QSignalSpy hovered(&view, &::CropBoxView::WarningHovered);
  Hover(At(160, 105));
  EXPECT_EQ(hovered.count(), 0);  // no warning shown
  view.SetWarning(QRect(144, 89, 32, 32));
  Hover(At(150, 100));
  Hover(At(152, 101));
  EXPECT_EQ(hovered.count(), 1);
  Hover(At(300, 250));
  Hover(At(160, 105));
  EXPECT_EQ(hovered.count(), 2);
  view.SetWarning(std::nullopt);
  Hover(At(300, 250));
  Hover(At(160, 105));
  EXPECT_EQ(hovered.count(), 2);
  // With the print dialog's rule the hover margin counts only inside the box: a sign near the box's
  // top-left corner is not hovered from outside the box.
  view.SetWarningHoverNeedsBox(true);
  view.SetWarning(QRect(104, 64, 32, 32));
  Hover(At(96, 58));  // within the margin, outside the box
  EXPECT_EQ(hovered.count(), 2);
  Hover(At(106, 66));
  EXPECT_EQ(hovered.count(), 3);
}

TEST_F(CropBoxView, WithoutABoxOrPictureThePointerDoesNothing) {
  QSignalSpy released(&view, &::CropBoxView::BoxReleased);
  view.SetBox(std::nullopt);
  Drag(At(160, 105), At(200, 120));
  EXPECT_EQ(released.count(), 0);
  EXPECT_TRUE(view.HandleRect(0).isEmpty());
  view.SetBox(CropBox{-5, -7, 120, 90});  // raised to the picture's origin
  EXPECT_EQ(*view.Box(), (CropBox{0, 0, 120, 90}));
  view.Clear();
  Drag(At(60, 45), At(100, 80));
  EXPECT_EQ(released.count(), 0);
  EXPECT_FALSE(view.Box().has_value());
}

TEST_F(CropBoxView, TheWhiteBorderModeShowsThePictureOnPaperAndHidesTheBox) {
  // Paper 440 x 340 around the 400 x 300 picture, zoomed to 98 % of the fit into 500 x 400.
  view.SetBorderPaper(QRect(-20, -20, 440, 340));
  ASSERT_TRUE(view.BorderMode());
  EXPECT_DOUBLE_EQ(view.ZoomPercent(), 98.0 * 500 / 440);
  EXPECT_TRUE(view.HandleRect(kCropHandleTopLeft).isEmpty());
  EXPECT_EQ(view.CursorShapeAt(At(160, 105)), Qt::ArrowCursor);
  // The box keeps its place and takes no drag; the pointer over the warning brings no tip.
  QSignalSpy released(&view, &::CropBoxView::BoxReleased);
  QSignalSpy hovered(&view, &::CropBoxView::WarningHovered);
  view.SetWarning(QRect(144, 89, 32, 32));
  Drag(At(160, 105), At(190, 85));
  Hover(At(150, 95));
  EXPECT_EQ(*view.Box(), (CropBox{100, 60, 120, 90}));
  EXPECT_EQ(released.count(), 0);
  EXPECT_EQ(hovered.count(), 0);
  // Painted: white paper with a grey outline, the picture undarkened inside it.
  const QImage shot = view.grab().toImage();
  const double z = view.ZoomPercent() / 100;
  const QPoint o = view.PictureOrigin();
  EXPECT_EQ(shot.pixelColor(o + QPoint(int(-10 * z), int(150 * z))), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(o + QPoint(int(20 * z), int(20 * z))), QColor(120, 160, 200));
  // The outline: a grey row between the view's top and the picture's.
  bool outline = false;
  for (int y = 0; y < o.y(); ++y)
    outline = outline || shot.pixelColor(o.x() + 100, y) == QColor(128, 128, 128);
  EXPECT_TRUE(outline);
  // Back to the crop mode at 100 per cent with the box where it was.
  view.SetBorderPaper(std::nullopt);
  EXPECT_DOUBLE_EQ(view.ZoomPercent(), 100);
  EXPECT_EQ(view.PictureOrigin(), QPoint(50, 50));
  EXPECT_FALSE(view.HandleRect(kCropHandleTopLeft).isEmpty());
}

}  // namespace
