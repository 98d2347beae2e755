#include "ui/editor/pointer_editing.h"

#include "canvas_doubles.h"
#include "ui/editor/canvas_rules.h"
#include "ui/editor/tool_actions.h"

#include <gtest/gtest.h>

namespace {

// A background, a photo over most of the side, and a small text beneath the photo.
class PointerTest : public testing::Test {
 protected:
  void SetUp() override {
    b.surface.SetViewSize(QSize(600, 400));
    background = AddLayer(b.surface, Background(0, 0, 600, 400));
    LayerInfo t;
    t.kind = kLayerText;
    t.transparency = 255;
    t.has_picture = kYes;
    t.picture_left = 150, t.picture_top = 150, t.picture_width = 60, t.picture_height = 20;
    text = AddLayer(b.surface, t);
    photo = AddLayer(b.surface, PhotoLayer(QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)));
    // The background's picture: left half red, right half blue, at twice the page's pixels.
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    for (int y = 0; y < 800; ++y)
      for (int x = 600; x < 1200; ++x) picture.setPixel(x, y, qRgb(40, 40, 200));
    b.surface.SetPicture(ModuleLayer::GetLayerObjectIndexes(background)->picture, picture);
    b.surface.SetRect(ModuleLayer::GetLayerObjectIndexes(background)->picture, QRect(0, 0, 600, 400));
  }
  void Click(QPoint p) {
    CanvasPress(b.context, Qt::LeftButton, p);
    CanvasRelease(b.context, p);
  }
  // The lower panel's first pick button: the side's background becomes the selected layer and its
  // picture the surface's current object.
  void StartFirstPick() {
    b.state.CurrentLayerIndex = background;
    b.surface.SetCurrentObject(ModuleLayer::GetLayerObjectIndexes(background)->picture);
    b.canvas.process = LayerProcess::Picker1;
  }

  CanvasBench b;
  int background = 0, text = 0, photo = 0;
};

TEST_F(PointerTest, APhotoTakesTheClickFromSmallerLayersOutsideExpertMode) {
  Click(QPoint(160, 160));
  EXPECT_EQ(b.state.CurrentLayerIndex, photo);
  b.panel.expert = true;
  Click(QPoint(160, 160));
  EXPECT_EQ(b.state.CurrentLayerIndex, text);
  // Only the background lies here: it is never selected with the pointer.
  Click(QPoint(500, 350));
  EXPECT_EQ(b.state.CurrentLayerIndex, 0);
  EXPECT_EQ(b.layer_canvas.layer_box_calls.back(), QStringLiteral("0 0 0"));
}

TEST_F(PointerTest, HoverTellsOfTheLayerBeneathAndShowsTheMovePointer) {
  CanvasMove(b.context, Qt::NoButton, QPoint(160, 160));
  ASSERT_FALSE(b.view.tips.empty());
  EXPECT_EQ(b.view.tips.front(), CanvasTip::PhotoAbove);
  EXPECT_EQ(b.view.pointer, SurfacePointer::Move);
  CanvasMove(b.context, Qt::NoButton, QPoint(500, 350));
  EXPECT_EQ(b.view.pointer, SurfacePointer::Default);
}

TEST_F(PointerTest, TheSidesOfASpreadAndTheTitleSpread) {
  b.work.double_page = true;
  QImage spread(1200, 400, QImage::Format_RGB32);
  spread.fill(Qt::white);
  b.surface.SetPicture(0, spread);
  b.surface.SetViewSize(QSize(1200, 400));
  CanvasPress(b.context, Qt::RightButton, QPoint(600, 10));
  EXPECT_EQ(b.state.CurrentPageSide, 0);
  CanvasPress(b.context, Qt::RightButton, QPoint(601, 10));
  EXPECT_EQ(b.state.CurrentPageSide, 1);
  EXPECT_TRUE(b.work.Called(QStringLiteral("ShowActivePage 1 1")));
  b.work.title_page = true;
  b.state.CurrentPageIndex = 1;
  CanvasPress(b.context, Qt::RightButton, QPoint(10, 10));
  EXPECT_EQ(b.state.CurrentPageSide, 1);
}

TEST_F(PointerTest, TheColourPicksTintTheBackgroundByTheirDifference) {
  StartFirstPick();
  CanvasPress(b.context, Qt::LeftButton, QPoint(100, 100));
  EXPECT_EQ(b.panel.reference, QColor(200, 40, 40));
  CanvasRelease(b.context, QPoint(100, 100));
  EXPECT_EQ(b.canvas.process, LayerProcess::Picker2);
  EXPECT_FALSE(b.panel.first_pick);
  EXPECT_TRUE(b.panel.second_pick);
  EXPECT_EQ(b.view.pointer, SurfacePointer::SecondPick);
  // The second pick reads the page as seen: the right half is blue.
  CanvasPress(b.context, Qt::LeftButton, QPoint(500, 50));
  EXPECT_EQ(b.panel.page_colour, QColor(40, 40, 200));
  CanvasMove(b.context, Qt::LeftButton, QPoint(510, 50));
  const int picture = ModuleLayer::GetLayerObjectIndexes(background)->picture;
  EXPECT_EQ(b.surface.Object(picture).channel_shift, (std::array<int, 3>{-160, 0, 160}));
  CanvasRelease(b.context, QPoint(510, 50));
  const LayerInfo stored = ModuleLayer::GetLayerInfo(b.surface, background);
  EXPECT_EQ((std::array{stored.shift_red, stored.shift_green, stored.shift_blue}),
            (std::array{-160, 0, 160}));
  EXPECT_EQ(b.canvas.process, LayerProcess::Picker2);  // until Esc or the panel ends it
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_Escape, 0));
  EXPECT_EQ(b.canvas.process, LayerProcess::Idle);
  EXPECT_FALSE(b.panel.second_pick);
  EXPECT_EQ(b.surface.Object(picture).channel_shift[0], -160);  // the tint stays
}

TEST_F(PointerTest, APickOffTheBackgroundPicksNothing) {
  StartFirstPick();
  b.panel.reference = Qt::green;
  // Dragged off the page: outside the background's picture.
  CanvasPress(b.context, Qt::LeftButton, QPoint(100, 100));
  b.panel.reference = Qt::green;
  CanvasMove(b.context, Qt::LeftButton, QPoint(700, 500));
  EXPECT_EQ(b.panel.reference, QColor(Qt::green));
  // A background without height cannot be read at all.
  LayerInfo flat = ModuleLayer::GetLayerInfo(b.surface, background);
  flat.picture_height = 0;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, background, flat));
  CanvasRelease(b.context, QPoint(100, 100));
  EXPECT_EQ(b.canvas.process, LayerProcess::Picker1);
}

TEST_F(PointerTest, AResizeStaysUntilTheNextPressAndTheReleaseNeedsAWork) {
  Click(QPoint(200, 200));
  b.canvas.process = LayerProcess::ResizeLayer;
  CanvasRelease(b.context, QPoint(200, 200));
  EXPECT_EQ(b.canvas.process, LayerProcess::ResizeLayer);
  CanvasMove(b.context, Qt::NoButton, QPoint(250, 250));  // a hover does not resize
  EXPECT_EQ(ModuleLayer::GetLayerInfo(b.surface, photo).mask_width, 300);
  CanvasPress(b.context, Qt::LeftButton, QPoint(200, 200));
  EXPECT_EQ(b.canvas.process, LayerProcess::Idle);
  // Without an open work the release and the wheel do nothing.
  b.context.work = nullptr;
  b.layer_canvas.layer_box_calls.clear();
  CanvasRelease(b.context, QPoint(200, 200));
  CanvasWheel(b.context, 120, false, QPoint(200, 200), QSize(600, 400));
  EXPECT_TRUE(b.layer_canvas.layer_box_calls.empty());
  EXPECT_EQ(b.surface.Zoom(), 100);
}

TEST_F(PointerTest, CtrlAndTheWheelZoomOnlyAPhotoOrAnAdornment) {
  b.state.CurrentLayerIndex = text;
  b.view.sliders[CanvasTool::Picture] = 500;
  CanvasWheel(b.context, 120, true, QPoint(160, 160), QSize(600, 400));
  EXPECT_EQ(b.view.sliders[CanvasTool::Picture], 500);
  EXPECT_EQ(b.surface.Zoom(), 100);
  b.state.CurrentLayerIndex = photo;
  CanvasWheel(b.context, 120, true, QPoint(160, 160), QSize(600, 400));
  EXPECT_EQ(b.view.sliders[CanvasTool::Picture], 524);
  b.view.sliders[CanvasTool::Picture] = 1740;
  CanvasWheel(b.context, 120, true, QPoint(160, 160), QSize(600, 400));
  EXPECT_EQ(b.view.sliders[CanvasTool::Picture], 1740);  // beyond its range: the slider keeps its value
}

TEST_F(PointerTest, KeysThatAreSwallowedAndKeysThatArePassedOn) {
  EXPECT_FALSE(CanvasKeyDown(b.context, Qt::Key_Delete, 0));  // nothing selected
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_A, 0));
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_A, kShiftMask));
  EXPECT_FALSE(b.canvas.CtrlDown);
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_Plus, kCtrlMask | kShiftMask));
  EXPECT_FALSE(b.canvas.CtrlDown);
  EXPECT_EQ(b.surface.Zoom(), 100);
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_Control, kCtrlMask));
  EXPECT_TRUE(b.canvas.CtrlDown);
  CanvasKeyUp(b.context, Qt::Key_Control);
  EXPECT_FALSE(b.canvas.CtrlDown);
  // Focus lost with Ctrl and Space held: neither stays held.
  CanvasKeyDown(b.context, Qt::Key_Control, kCtrlMask);
  CanvasKeyDown(b.context, Qt::Key_Space, 0);
  CanvasKeysLost(b.context);
  EXPECT_FALSE(b.canvas.CtrlDown);
  EXPECT_FALSE(b.canvas.SpaceDown);
  // Delete on a background does nothing but is swallowed.
  b.state.CurrentLayerIndex = background;
  EXPECT_TRUE(CanvasKeyDown(b.context, Qt::Key_Delete, 0));
  EXPECT_EQ(ModuleLayer::GetLayerCount(b.surface), 3);
  // With only the page the zoom keys are refused and passed on.
  CanvasBench empty;
  EXPECT_FALSE(CanvasKeyDown(empty.context, Qt::Key_Plus, kCtrlMask));
}

TEST_F(PointerTest, TheMarginBandWidensBesideTheRightGuideOfOneProduct) {
  auto guide = [&](const char* name, const char* pen, const char* width) {
    const int id = b.surface.AddVector();
    b.surface.SetVectorProperty(id, QStringLiteral("NAME"), QString::fromLatin1(name));
    b.surface.SetVectorProperty(id, QStringLiteral("PENWIDTH"), QString::fromLatin1(pen));
    b.surface.SetVectorProperty(id, QStringLiteral("WIDTH"), QString::fromLatin1(width));
  };
  guide("Margin", "5", "600");
  guide("MarginRight2", "0", "10");
  CheckMarginXY(b.context, QPoint(5, 200));
  EXPECT_EQ(b.view.tips.size(), 1u);
  CheckMarginXY(b.context, QPoint(12, 200));
  EXPECT_EQ(b.view.tips.size(), 1u);
  b.work.pro_id = kProductWithRightMargin;
  CheckMarginXY(b.context, QPoint(12, 200));  // 10 + 5 wide now
  CheckMarginXY(b.context, QPoint(300, 12));  // the top strip stays 5 high
  EXPECT_EQ(b.view.tips.size(), 2u);
}

}  // namespace
