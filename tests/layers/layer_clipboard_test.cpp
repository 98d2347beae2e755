#include "engine/layers/layer_clipboard.h"

#include "engine/templates/layer_groups.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

// A photo layer with a mask at (100, 100, 400, 400) whose frame came from a frame file: every one of
// the ten frame fields holds a value of its own, and so do fields that are not the frame's.
LayerInfo FramedPhoto() {
  LayerInfo info = Record(kLayerPhoto);
  info.has_mask = kYes;
  info.mask_left = 100, info.mask_top = 100, info.mask_width = 400, info.mask_height = 400;
  info.has_frame = kYes;
  info.frame_source = QStringLiteral("ID=FRAME-GOLD-0001");
  info.frame_type = kFrameFromFile;
  info.frame_offset_x = 11, info.frame_offset_y = 12;
  info.frame_layout_width = 13, info.frame_layout_height = 14;
  info.border_width = 5;
  info.border_colour = 0x3366CC;
  info.frame_transparency = 200;
  info.picture_source = QStringLiteral("FILE=first.jpg");
  info.transparency = 180;
  return info;
}

// A photo layer of another page: a mask, no frame.
LayerInfo PlainPhoto() {
  LayerInfo info = Record(kLayerPhoto);
  info.has_mask = kYes;
  info.mask_left = 40, info.mask_top = 30, info.mask_width = 200, info.mask_height = 100;
  info.picture_source = QStringLiteral("FILE=second.jpg");
  return info;
}

// A page holding one layer with the record; its frame object has a red picture with alpha, its mask
// a white one.
int PageWith(LayerBench& bench, const LayerInfo& info) {
  MakePage(bench.surface, 1200, 800);
  const int layer = AppendLayer(bench.surface, info);
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  bench.surface.SetPicture(o.picture, SolidPicture(40, 40, Qt::blue));
  bench.surface.SetPicture(o.mask, SolidPicture(20, 20, Qt::white));
  bench.surface.SetPicture(o.frame, SolidPicture(50, 50, Qt::red));
  bench.surface.SetAlpha(o.frame, SolidPicture(50, 50, Qt::gray).convertToFormat(QImage::Format_Grayscale8));
  return layer;
}

}  // namespace

TEST(LayerClipboard, AFrameWithItsTenFieldsGoesOntoAPhotoOfAnotherPage) {
  LayerBench bench;
  bench.context.frame_clipboard = nullptr;  // the paste brings its own copy
  LayerClipboard clipboard;
  const LayerInfo source = FramedPhoto();
  ASSERT_OK(clipboard.CopyFrame(bench.surface, PageWith(bench, source)));
  ASSERT_NE(clipboard.Frame(), nullptr);

  // The next page: the copy holds its own pictures, not the objects of the page it came from.
  MakePage(bench.surface, 1200, 800);
  const int target = AppendLayer(bench.surface, PlainPhoto());
  ASSERT_OK(clipboard.PasteFrame(bench.context, target));

  const LayerInfo pasted = GetLayerInfo(bench.surface, target);
  LayerInfo expected = PlainPhoto();
  expected.has_frame = kYes;
  expected.frame_source = source.frame_source;
  expected.frame_type = kFrameFromFile;
  expected.frame_offset_x = 11, expected.frame_offset_y = 12;
  expected.frame_layout_width = 13, expected.frame_layout_height = 14;
  expected.border_width = 5;
  expected.border_colour = 0x3366CC;
  expected.frame_transparency = 200;
  // Stored: the ten frame fields, and nothing else of the source's record.
  EXPECT_TRUE(pasted == expected) << LayerInfoToXml(pasted).toStdString();
  const LayerObjectIndexes o = *GetLayerObjectIndexes(target);
  EXPECT_EQ(bench.surface.Picture(o.frame).size(), QSize(50, 50));
  EXPECT_EQ(bench.surface.Picture(o.frame).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_FALSE(bench.surface.Alpha(o.frame).isNull());
  EXPECT_EQ(bench.surface.Picture(o.mask).size(), QSize(20, 20));
  EXPECT_TRUE(bench.surface.Object(o.frame).visible);
}

TEST(LayerClipboard, APlainBorderIsDrawnAgainFromItsWidthAndColour) {
  LayerBench bench;
  LayerClipboard clipboard;
  LayerInfo source = FramedPhoto();
  source.frame_type = kFramePlainBorder;
  source.border_colour = 0x0000FF;  // red in the low byte
  ASSERT_OK(clipboard.CopyFrame(bench.surface, PageWith(bench, source)));
  MakePage(bench.surface, 1200, 800);
  const int target = AppendLayer(bench.surface, PlainPhoto());
  ASSERT_OK(clipboard.PasteFrame(bench.context, target));
  const LayerInfo pasted = GetLayerInfo(bench.surface, target);
  EXPECT_EQ(pasted.frame_type, kFramePlainBorder);
  EXPECT_EQ(pasted.border_width, 5);
  // The border surrounds the target's own mask, grown by its width.
  const LayerObjectIndexes o = *GetLayerObjectIndexes(target);
  EXPECT_EQ(bench.surface.Rect(o.frame), QRect(35, 25, 210, 110));
  EXPECT_EQ(bench.surface.Picture(o.frame).pixelColor(0, 0), QColor(Qt::red));
}

TEST(LayerClipboard, WhatCannotBeCopiedOrPastedChangesNothing) {
  LayerBench bench;
  LayerClipboard clipboard;
  const int framed = PageWith(bench, FramedPhoto());
  // Nothing copied yet.
  EXPECT_FALSE(clipboard.CanPasteFrame(bench.surface, framed));
  EXPECT_FALSE(clipboard.PasteFrame(bench.context, framed).has_value());
  ASSERT_OK(clipboard.CopyFrame(bench.surface, framed));
  EXPECT_TRUE(clipboard.CanPasteFrame(bench.surface, framed));
  // A layer without a frame, or none at all, keeps the earlier copy.
  const int plain = AppendLayer(bench.surface, PlainPhoto());
  EXPECT_FALSE(clipboard.CopyFrame(bench.surface, plain).has_value());
  EXPECT_FALSE(clipboard.CopyFrame(bench.surface, 9).has_value());
  ASSERT_NE(clipboard.Frame(), nullptr);
  EXPECT_EQ(clipboard.Frame()->frame_picture.size(), QSize(50, 50));
  // A layer that is not a photo takes no frame.
  const int text = AppendLayer(bench.surface, Record(kLayerText));
  const LayerInfo before = GetLayerInfo(bench.surface, text);
  EXPECT_FALSE(clipboard.CanPasteFrame(bench.surface, text));
  EXPECT_FALSE(clipboard.PasteFrame(bench.context, text).has_value());
  EXPECT_TRUE(GetLayerInfo(bench.surface, text) == before);
  // Another product's work: nothing is left to paste.
  clipboard.Clear();
  EXPECT_EQ(clipboard.Frame(), nullptr);
  EXPECT_FALSE(clipboard.PasteFrame(bench.context, plain).has_value());
  EXPECT_EQ(GetLayerInfo(bench.surface, plain).has_frame, kNo);
}

TEST(LayerClipboard, AnAdornmentIsPastedAsANewLayerBesideItsOriginal) {
  LayerBench bench;
  LayerClipboard clipboard;
  LayerInfo adornment = Record(kLayerDroppedAdornment);
  adornment.picture_left = 300, adornment.picture_top = 200;
  adornment.mask_left = 310, adornment.mask_top = 210;
  const int original = PageWith(bench, adornment);
  const LayerObjectIndexes from = *GetLayerObjectIndexes(original);
  bench.surface.SetRect(from.picture, QRect(300, 200, 40, 40));
  EXPECT_FALSE(clipboard.CopyAdornment(bench.surface, AppendLayer(bench.surface, PlainPhoto())).has_value());
  EXPECT_FALSE(clipboard.CanPasteAdornment(bench.surface));
  ASSERT_OK(clipboard.CopyAdornment(bench.surface, original));
  EXPECT_TRUE(clipboard.CanPasteAdornment(bench.surface));

  // On the right side of another page.
  MakePage(bench.surface, 1200, 800);
  AppendLayer(bench.surface, PlainPhoto());
  const Result<int> pasted = clipboard.PasteAdornment(bench.surface, 1, &ModuleTemplate::CreateLayerGroup);
  ASSERT_OK(pasted);
  EXPECT_EQ(*pasted, 2);
  const LayerInfo info = GetLayerInfo(bench.surface, *pasted);
  EXPECT_EQ(info.kind, kLayerDroppedAdornment);
  EXPECT_EQ(info.side, 1);
  EXPECT_EQ(QPoint(info.picture_left, info.picture_top), QPoint(320, 220));
  EXPECT_EQ(QPoint(info.mask_left, info.mask_top), QPoint(330, 230));
  const LayerObjectIndexes to = *GetLayerObjectIndexes(*pasted);
  EXPECT_EQ(bench.surface.Rect(to.picture), QRect(320, 220, 40, 40));
  EXPECT_EQ(bench.surface.Picture(to.picture).pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(bench.surface.Picture(to.frame).size(), QSize(50, 50));

  // A page that takes no more layers is left as it was.
  const int objects = bench.surface.ObjectCount();
  const MakeLayerGroup full = [](PageSurface&, std::int32_t) -> Result<LayerObjectIndexes> {
    return Fail(QStringLiteral("the page holds as many layers as it can"));
  };
  EXPECT_FALSE(clipboard.PasteAdornment(bench.surface, 0, full).has_value());
  EXPECT_EQ(bench.surface.ObjectCount(), objects);
}
