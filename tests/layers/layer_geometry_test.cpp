/*
 * Checks how a layer's record becomes rectangles, turns and transparencies on a page surface, and
 * how the mask and frame numbers in the record are kept in step. Layer n owns three surface
 * objects: 3n-2 is the picture, 3n-1 the mask and 3n the frame, so the second layer's mask is
 * object 5. The surface tests append a layer, then pass in a separate record, and read the outcome
 * from the surface, from that record or from both. The angle and size tests need no surface.
 */
#include "engine/layers/layer_geometry.h"

#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

#include <cmath>

using namespace ModuleLayer;

namespace {

// The three rectangles differ in every number, so an object placed from the wrong one shows up.
// The mask and frame flags stay as Record sets them.
LayerInfo Placed() {
  LayerInfo info = Record(kLayerPhoto);
  info.picture_left = 1, info.picture_top = 2, info.picture_width = 300, info.picture_height = 200;
  info.mask_left = 10, info.mask_top = 20, info.mask_width = 100, info.mask_height = 50;
  info.frame_left = -5, info.frame_top = 6, info.frame_width = 130, info.frame_height = 70;
  info.border_width = 3;
  return info;
}

TEST(LayerGeometry, PlacesMaskFrameAndPicture) {
  PageSurface surface;
  MakePage(surface, 600, 400);
  const int layer = AppendLayer(surface, Record(kLayerPhoto));
  LayerInfo info = Placed();
  info.frame_type = kFramePlainBorder;
  PlaceLayerObjects(surface, layer, info);
  EXPECT_EQ(surface.Rect(1), QRect(1, 2, 300, 200));
  EXPECT_EQ(surface.Rect(2), QRect(10, 20, 100, 50));
  // 10 - 3 = 7 and 20 - 3 = 17, while the size grows on both sides: 100 + 2 * 3 = 106 and 50 + 2 *
  // 3 = 56. The record's own frame rectangle counts only for a frame from a file, below.
  EXPECT_EQ(surface.Rect(3), QRect(7, 17, 106, 56));  // around the mask by the border width
  info.frame_type = kFrameFromFile;
  PlaceLayerObjects(surface, layer, info);
  EXPECT_EQ(surface.Rect(3), QRect(-5, 6, 130, 70));
  PlaceLayerObjects(surface, 0, info);  // nothing for layer 0 or a layer the page lacks
  PlaceLayerObjects(surface, 2, info);
  EXPECT_EQ(surface.ObjectCount(), 4);
}

TEST(LayerGeometry, QuarterTurnsReachTheSurfaceALittleFurther) {
  // Multiples of 90 that are not whole turns get 0.001 added, whatever their sign, so -90 becomes
  // -89.999. Whole turns and slanted angles pass through unchanged.
  const std::pair<int, float> cases[] = {{90, 90.001f},   {180, 180.001f}, {-90, -89.999f}, {-270, -269.999f},
                                         {450, 450.001f}, {0, 0.f},        {45, 45.f},      {360, 360.f},
                                         {720, 720.f},    {-360, -360.f}};
  for (auto [angle, turn] : cases) EXPECT_FLOAT_EQ(SurfaceTurnOf(angle), turn) << angle;

  PageSurface surface;
  MakePage(surface, 600, 400);
  const int layer = AppendLayer(surface, Record(kLayerPhoto));
  LayerInfo info = Placed();
  info.angle = 30;
  RotateLayer(surface, layer, info);
  EXPECT_DOUBLE_EQ(surface.Object(1).rotation, 30);
  EXPECT_DOUBLE_EQ(surface.Object(2).rotation, 0);  // no mask, no frame: only the picture turns
  EXPECT_DOUBLE_EQ(surface.Object(3).rotation, 0);
  info.has_mask = info.has_frame = kYes;
  info.angle = 90;
  RotateLayer(surface, layer, info);
  // The tolerance is ten times finer than the added 0.001, so a plain 90 would fail here.
  for (int o : {1, 2, 3}) EXPECT_NEAR(surface.Object(o).rotation, 90.001, 1e-4) << o;
}

TEST(LayerGeometry, ObjectStateGoesToThePictureAndAFrameItHas) {
  PageSurface surface;
  MakePage(surface, 600, 400);
  const int layer = AppendLayer(surface, Record(kLayerPhoto));
  LayerInfo info = Placed();
  info.transparency = 128;
  info.frame_transparency = 64;
  ApplyLayerObjectState(surface, layer, info);
  EXPECT_EQ(surface.Object(1).transparency, 128);
  EXPECT_EQ(surface.Object(3).transparency, 255);
  info.has_frame = kYes;
  ApplyLayerObjectState(surface, layer, info);
  EXPECT_EQ(surface.Object(3).transparency, 64);
}

TEST(LayerGeometry, ResetMaskCoversTheLayersPageSide) {
  LayerBench bench;
  MakePage(bench.surface, 1200, 400);
  const int left = AppendLayer(bench.surface, Record(kLayerPhoto, 0));
  const int right = AppendLayer(bench.surface, Record(kLayerPhoto, 1));
  LayerInfo info = Record(kLayerPhoto, 1);
  ResetLayerMask(bench.context, right, info);
  // Side 1 of the 1200 wide surface runs from 600 to its right edge. The layer's side decides
  // this, not its place in the stack.
  EXPECT_EQ(bench.surface.Rect(5), QRect(600, 0, 600, 400));
  EXPECT_EQ(bench.surface.PixelColourText(5, 3, 3), QStringLiteral("255,255,255"));
  EXPECT_TRUE(bench.surface.Object(5).masks_below);
  EXPECT_EQ(info.mask_left, 600);
  EXPECT_EQ(info.mask_width, 600);
  EXPECT_EQ(info.backup_mask_width, 600);
  EXPECT_EQ(info.backup_mask_height, 400);
  EXPECT_EQ(info.has_mask, kNo);  // callers set V05 themselves

  // A layer that has a mask with a picture keeps it.
  LayerInfo masked = Record(kLayerPhoto, 0);
  masked.has_mask = kYes;
  masked.mask_left = 50, masked.mask_width = 70, masked.mask_height = 30;
  bench.surface.SetPicture(2, SolidPicture(7, 3, Qt::black));
  bench.surface.SetRect(2, QRect(50, 0, 70, 30));
  ResetLayerMask(bench.context, left, masked);
  EXPECT_EQ(bench.surface.Rect(2), QRect(50, 0, 70, 30));
  EXPECT_EQ(bench.surface.PictureWidth(2), 7);
  // The backup is brought up to date from the record even when the mask itself is kept.
  EXPECT_EQ(masked.backup_mask_width, 70);

  // Without an open work there is no page side to cover.
  bench.context.work = nullptr;
  // This record has no mask, so with a work open the mask would be reset; the rectangle from the
  // step before must survive.
  LayerInfo plain = Record(kLayerPhoto, 0);
  ResetLayerMask(bench.context, left, plain);
  EXPECT_EQ(bench.surface.Rect(2), QRect(50, 0, 70, 30));
}

TEST(LayerGeometry, FrameOffsetsAndMaskBackup) {
  LayerInfo info = Placed();
  SyncMaskGeometry(info, false);
  EXPECT_EQ(info.backup_mask_width, 100);
  EXPECT_EQ(info.backup_mask_height, 50);
  EXPECT_EQ(info.frame_offset_x, 0);
  // The flag adds the frame to the backup. Offsets are mask minus frame: 10 - (-5) = 15 and 20 - 6
  // = 14.
  SyncMaskGeometry(info, true);
  EXPECT_EQ(info.frame_offset_x, 15);
  EXPECT_EQ(info.frame_offset_y, 14);
  EXPECT_EQ(info.frame_layout_width, 130);
  EXPECT_EQ(info.frame_layout_height, 70);
  info.mask_left = std::numeric_limits<std::int32_t>::min();
  info.frame_left = 1;
  UpdateFrameOffsets(info);  // saturates instead of overflowing
  EXPECT_EQ(info.frame_offset_x, std::numeric_limits<std::int32_t>::min());
}

TEST(LayerGeometry, AnglesAreNormalisedByATrueModulo) {
  // The angle is changed in place to lie within 0 to 360, and 360 itself stays 360 while -360
  // becomes 0. The returned value is the acute angle to the horizontal, in radians: 200 gives 200
  // - 180 = 20 degrees, 100 gives 180 - 100 = 80, and -1000 + 3 * 360 = 80 gives 80.
  struct Case {
    int angle, normalised;
    double reference_degrees;
  } cases[] = {{-30, 330, 30}, {450, 90, 90},  {-400, 320, 40}, {360, 360, 0},   {0, 0, 0},
               {-360, 0, 0},   {200, 200, 20}, {100, 100, 80},  {-1000, 80, 80}, {725, 5, 5}};
  for (const Case& c : cases) {
    std::int32_t a = c.angle;
    const double r = NormalizeAngle(a);
    EXPECT_EQ(a, c.normalised) << c.angle;
    EXPECT_NEAR(r, c.reference_degrees * kPi / 180, 1e-12) << c.angle;
  }
}

TEST(LayerGeometry, RotatedSizes) {
  // The size is that of the upright box around the turned rectangle, rounded to nearest. At 30
  // degrees the width is 100 * 0.866 + 50 * 0.5 = 111.6, so 112, and the height 100 * 0.5 + 50 *
  // 0.866 = 93.3, so 93.
  struct Case {
    int angle;
    QSize size;
  } cases[] = {{90, QSize(50, 100)},  {0, QSize(100, 50)},   {45, QSize(106, 106)},
               {180, QSize(100, 50)}, {-90, QSize(50, 100)}, {30, QSize(112, 93)}};
  for (const Case& c : cases) {
    std::int32_t a = c.angle;
    EXPECT_EQ(GetRotatedSize(a, 100, 50), c.size) << c.angle;
  }
  std::int32_t turned = -30;
  GetRotatedSize(turned, 10, 10);
  EXPECT_EQ(turned, 330);  // the caller's angle comes back normalised
}

}  // namespace
