/*
 * Drives zooming, dragging and turning of layer pictures on a small page and compares the
 * resulting rectangles with values worked out by hand. The calls go through the bench's context,
 * and their results are read back from the layer information stored on the surface, so a test sees
 * what a later edit would start from. Most cases share one fixture whose photo is slightly larger
 * than its window; that slack is what the drags and zooms use up. Adornments and the resource file
 * search are tested without it.
 */
#include "ui/editor/photo_placement.h"

#include "canvas_doubles.h"

#include <gtest/gtest.h>

namespace {

// Reads the stored layer information, not the drawn object; the two are separate, and the first
// zoom test compares both.
QRect PictureRect(const PageSurface& s, int layer) {
  const LayerInfo i = ModuleLayer::GetLayerInfo(s, layer);
  return QRect(i.picture_left, i.picture_top, i.picture_width, i.picture_height);
}
QRect MaskRect(const PageSurface& s, int layer) {
  const LayerInfo i = ModuleLayer::GetLayerInfo(s, layer);
  return QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height);
}

// A work folder with one 1200 x 600 photo in a masked photo layer above a background.
class PlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    PutWorkPhoto(folder, QStringLiteral("P1.PNG"), 1200, 600);
    b.state.CurrentWorkFolder = folder.Path();
    // The background has to go in first: it takes number 1, and layer 1 moves by different rules
    // from the photo above it.
    AddLayer(b.surface, Background(0, 0, 600, 400));
    // The picture spans 80 to 320 by 90 to 210 and its window 100 to 300 by 100 to 200, so 20
    // pixels are spare at left and right, 10 above and below.
    LayerInfo photo = PhotoLayer(QRect(80, 90, 240, 120), QRect(100, 100, 200, 100));
    photo.picture_source = QStringLiteral("FILE=P1.PNG");
    layer = AddLayer(b.surface, photo);
  }
  // Declared before the bench, so the folder is destroyed after it.
  ScratchFolder folder;
  CanvasBench b;
  int layer = 0;
};

TEST_F(PlacementTest, ZoomInStepsAboutTheCentreUpToTheLimit) {
  EXPECT_EQ(ZoomLayerIn(b.context, layer), 410);  // scale 0.4 -> 0.41
  // Width 1200 x 0.41 / 2 = 246, height 123. The centre stays at (200, 150): left is 200 - 123 =
  // 77, top 150 - 61.5 = 88.5, stored as 88.
  EXPECT_EQ(PictureRect(b.surface, layer), QRect(77, 88, 246, 123));
  EXPECT_EQ(b.surface.Rect(ModuleLayer::GetLayerObjectIndexes(layer)->picture), QRect(77, 88, 246, 123));
  // The picture is rendered at 1.5 times its shown size.
  EXPECT_EQ(b.surface.PictureWidth(ModuleLayer::GetLayerObjectIndexes(layer)->picture), 369);
  int last = 0;
  for (int i = 0; i < 150; ++i) last = ZoomLayerIn(b.context, layer);
  // The returned value is the scale asked for, in thousandths, and may pass the limit; the
  // picture's size is what gets held.
  EXPECT_GT(last, 1750);  // beyond the slider's maximum, which keeps its thumb at the end
  EXPECT_EQ(PictureRect(b.surface, layer).width(), 1050);  // 1200 x 1.75 / 2
  EXPECT_EQ(PictureRect(b.surface, layer).height(), 525);
}

TEST_F(PlacementTest, ZoomOutStopsWhereThePhotoStillCoversItsWindow) {
  int last = 0;
  for (int i = 0; i < 100; ++i) last = ZoomLayerOut(b.context, layer);
  // The window's width of 200 needs a scale of 200 x 2 / 1200 = 0.333, so the result falls below
  // 333 while the picture stays at the window's size.
  EXPECT_LT(last, 333);  // below the slider's minimum
  const QRect p = PictureRect(b.surface, layer);
  EXPECT_EQ(p.size(), QSize(200, 100));
  EXPECT_TRUE(p.contains(MaskRect(b.surface, layer)));
}

TEST_F(PlacementTest, CoveringTheWindowWinsOverTheLimit) {
  // A 100 x 50 photo in the 200 x 100 window: at 1.75 it would be 87 x 44.
  PutWorkPhoto(folder, QStringLiteral("SMALL.PNG"), 100, 50);
  LayerInfo info = ModuleLayer::GetLayerInfo(b.surface, layer);
  info.picture_source = QStringLiteral("FILE=SMALL.PNG");
  info.photo_width = 100;
  info.photo_height = 50;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, layer, info));
  ZoomLayerToSlider(b.context, layer, 1.75);
  EXPECT_EQ(PictureRect(b.surface, layer), QRect(100, 100, 200, 100));
}

TEST_F(PlacementTest, NothingZoomsWithoutThePhotoOrWindow) {
  LayerInfo info = ModuleLayer::GetLayerInfo(b.surface, layer);
  info.picture_source = QStringLiteral("FILE=GONE.PNG");
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, layer, info));
  // A result of 0 means nothing was zoomed. The missing file, the missing window and layer number
  // 0 all end this way, and the rectangle checked last is still the one from the set-up.
  EXPECT_EQ(ZoomLayerIn(b.context, layer), 0);
  info.picture_source = QStringLiteral("FILE=P1.PNG");
  info.has_mask = 0;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, layer, info));
  EXPECT_EQ(ZoomLayerIn(b.context, layer), 0);
  EXPECT_EQ(ZoomLayerIn(b.context, 0), 0);
  EXPECT_EQ(PictureRect(b.surface, layer), QRect(80, 90, 240, 120));
}

TEST_F(PlacementTest, TheWorkingCopyFollowsTheTurnAndCorrections) {
  ZoomLayerIn(b.context, layer);
  const QSize upright = b.canvas.zoom_picture.picture.size();
  LayerInfo info = ModuleLayer::GetLayerInfo(b.surface, layer);
  info.angle = -90;  // as a quarter turn leaves it, without the zoom hearing of it
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, layer, info));
  // The angle was changed behind the zoom's back, so this call must notice that its kept copy no
  // longer fits and make it anew; width and height then swap.
  ZoomLayerIn(b.context, layer);
  EXPECT_EQ(b.canvas.zoom_picture.picture.size(), upright.transposed());
}

TEST_F(PlacementTest, DraggingThePhotoInItsWindowNeverUncoversIt) {
  MoveLayerBy(b.context, layer, QPoint(15, 5));  // zoom 100: page pixels
  EXPECT_EQ(PictureRect(b.surface, layer).topLeft(), QPoint(95, 95));
  MoveLayerBy(b.context, layer, QPoint(50, 50));
  // Unchecked, the move would reach (145, 145) and bare the window's left and top edges at 100.
  EXPECT_EQ(PictureRect(b.surface, layer).topLeft(), QPoint(100, 100));
  MoveLayerBy(b.context, layer, QPoint(-500, -500));
  // The window ends at 300 and 200, so the picture can go no further than 300 - 240 = 60 and 200 -
  // 120 = 80.
  EXPECT_EQ(PictureRect(b.surface, layer).topLeft(), QPoint(60, 80));  // right and bottom edges held
  EXPECT_EQ(MaskRect(b.surface, layer), QRect(100, 100, 200, 100));
}

TEST_F(PlacementTest, CtrlOrExpertModeMovesTheWholeLayerKeepingTheGuideMarginOnThePage) {
  // B = 254 x 0.5 / 2.54 / 2 = 25 page pixels.
  b.canvas.CtrlDown = true;
  MoveLayerBy(b.context, layer, QPoint(-20, 10));
  EXPECT_EQ(MaskRect(b.surface, layer), QRect(80, 110, 200, 100));
  EXPECT_EQ(PictureRect(b.surface, layer).topLeft(), QPoint(60, 100));
  MoveLayerBy(b.context, layer, QPoint(-1000, 0));
  // Held so that 25 pixels of the 200 wide window stay on the page: its left edge ends at -175.
  EXPECT_EQ(MaskRect(b.surface, layer).left(), 25 - 200);
  // Expert mode swaps the two: without Ctrl the whole layer moves, with Ctrl only the photo.
  b.panel.expert = true;
  b.canvas.CtrlDown = false;
  MoveLayerBy(b.context, layer, QPoint(1000, 0));
  EXPECT_EQ(MaskRect(b.surface, layer).left(), 600 - 25);
  b.canvas.CtrlDown = true;
  const QRect mask = MaskRect(b.surface, layer);
  MoveLayerBy(b.context, layer, QPoint(5, 0));
  // An unmoved window shows that Ctrl now reaches only the photo.
  EXPECT_EQ(MaskRect(b.surface, layer), mask);
}

TEST_F(PlacementTest, OnTheRightSideALayerStopsAtTheSeam) {
  b.work.double_page = true;
  LayerInfo right = PhotoLayer(QRect(700, 100, 200, 100), QRect(700, 100, 200, 100), 1200, 600, 1);
  const int r = AddLayer(b.surface, right);
  b.canvas.CtrlDown = true;
  MoveLayerBy(b.context, r, QPoint(-1000, 0));
  // The right side begins at 600, so the 25 pixels that must stay are counted from there and the
  // left edge stops at 425, not at -175.
  EXPECT_EQ(MaskRect(b.surface, r).left(), 600 + 25 - 200);
}

TEST_F(PlacementTest, ArrowStepsFollowTheZoomAndDragsCarryTheRemainder) {
  struct Case {
    double zoom;
    int moved;
  } cases[] = {{250, 1}, {100, 3}, {50, 6}};
  for (const Case& c : cases) {
    b.surface.SetZoom(c.zoom);
    const QRect before = PictureRect(b.surface, layer);
    MoveLayerBy(b.context, layer, QPoint(0, -3));  // up, within the photo's slack
    EXPECT_EQ(before.top() - PictureRect(b.surface, layer).top(), c.moved) << c.zoom;
    MoveLayerBy(b.context, layer, QPoint(0, 3));
  }
  // At 300 per cent a slow drag of one control pixel a step still moves the photo.
  b.surface.SetZoom(300);
  const int start = PictureRect(b.surface, layer).left();
  // Must outlive the single steps: each is a third of a page pixel, and six of them add up to the
  // 2 expected.
  QPointF carry;
  for (int i = 0; i < 6; ++i) MoveLayerBy(b.context, layer, QPoint(1, 0), &carry);
  EXPECT_EQ(PictureRect(b.surface, layer).left(), start + 2);
}

TEST_F(PlacementTest, LayerOneAndOtherKindsMoveOnlyTheirPicture) {
  // The background is layer 1: even with Ctrl it moves only its picture, inside its page side.
  b.canvas.CtrlDown = true;
  LayerInfo bg = ModuleLayer::GetLayerInfo(b.surface, 1);
  bg.kind = kLayerPhoto;
  bg.picture_width = 300;
  bg.picture_height = 200;
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, 1, bg));
  MoveLayerBy(b.context, 1, QPoint(1000, 1000));
  // The side is 600 x 400 and the picture 300 x 200, so its corner stops at (300, 200).
  EXPECT_EQ(PictureRect(b.surface, 1).topLeft(), QPoint(300, 200));
}

TEST_F(PlacementTest, QuarterTurnsKeepTheAngleSign) {
  RotateLayerPhoto(b.context, layer, -90);
  LayerInfo info = ModuleLayer::GetLayerInfo(b.surface, layer);
  // The turn is stored with its sign, as -90 and not 270; four turns the same way come back to 0.
  EXPECT_EQ(info.angle, -90);
  EXPECT_EQ(info.photo_width, 600);  // the turned box
  EXPECT_TRUE(PictureRect(b.surface, layer).contains(MaskRect(b.surface, layer)));
  for (int i = 0; i < 3; ++i) RotateLayerPhoto(b.context, layer, -90);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(b.surface, layer).angle, 0);
  RotateLayerPhoto(b.context, layer, 90);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(b.surface, layer).angle, 90);
  // Nothing turns while a picture is going in.
  b.state.LoadingLayerPicture = true;
  RotateLayerPhoto(b.context, layer, 90);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(b.surface, layer).angle, 90);
}

TEST(AdornmentPlacement, ZoomKeepsTwentyPixelsAndTheSide) {
  ProgramScratchFolder app;
  CanvasBench b;
  b.state.AppFolder = app.Path();
  LayerInfo adorn;
  adorn.kind = kLayerDroppedAdornment;
  adorn.transparency = 255;
  adorn.has_picture = kYes;
  adorn.photo_width = 800;
  adorn.photo_height = 400;
  adorn.picture_source = QStringLiteral("ID=0123456789abcdef0123456789abcdef");
  adorn.picture_width = 400;
  adorn.picture_height = 200;
  adorn.mask_width = 600;
  adorn.mask_height = 400;
  AddLayer(b.surface, Background(0, 0, 600, 400));
  const int n = AddLayer(b.surface, adorn);
  // Its resource file is gone: it is resized all the same.
  for (int i = 0; i < 200; ++i) ZoomLayerOut(b.context, n);
  // The shrinking stops when the shorter side reaches 20 pixels; the centre is still (200, 100),
  // hence 200 - 20 and 100 - 10.
  EXPECT_EQ(PictureRect(b.surface, n), QRect(180, 90, 40, 20));
  // Grown near the page's corner, it stays inside its side.
  LayerInfo corner = ModuleLayer::GetLayerInfo(b.surface, n);
  corner.picture_left = 500;
  corner.picture_top = 300;
  corner.picture_width = 100;
  corner.picture_height = 50;
  ModuleLayer::PlaceLayerObjects(b.surface, n, corner);
  ASSERT_OK(ModuleLayer::SetLayerInfo(b.surface, n, corner));
  // 100 x 2 / 800 is a scale of 0.25, and one step makes it 0.26. The new width of 104 about the
  // centre 550 would run from 498 to 602, so the picture is pushed left to 496 to end at 600.
  EXPECT_EQ(ZoomLayerIn(b.context, n), 260);
  EXPECT_EQ(PictureRect(b.surface, n), QRect(496, 299, 104, 52));
}

TEST(ResourceFiles, FoundByTheLayersOwnIdentifierInAnyCategory) {
  ProgramScratchFolder app;
  app.Put(QStringLiteral("Data/Resource/Flowers/ABC.mrs"), "VNES");
  // The search ignores case and needs neither category nor extension.
  EXPECT_EQ(FindResourceFile(app.Path(), QStringLiteral("abc")),
            app.File(QStringLiteral("Data/Resource/Flowers/ABC.mrs")));
  // An identifier with a path in it finds nothing, even though this one would lead to the file
  // from within a category folder.
  EXPECT_EQ(FindResourceFile(app.Path(), QStringLiteral("../Flowers/ABC")), QString());
  EXPECT_EQ(FindResourceFile(app.Path(), QStringLiteral("missing")), QString());
}

}  // namespace
