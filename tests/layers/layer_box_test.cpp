/*
 * Checks that UpdateLayerBox brings a layer's box in line with the record it is given: where the
 * box lies, which hint it shows, and whether a warning about an enlarged photo sits in its middle.
 * Each test builds a page with one layer, links a box to it through the mask object's text, calls
 * UpdateLayerBox and reads the properties of the box and warning back as text. The record passed
 * in decides the outcome, so tests change it without storing it on the page again.
 */
#include "engine/layers/layer_box.h"

#include "engine/layers/layer_order.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

const QString kPhotoHint = QStringLiteral("drop a photo here");
const QString kTextHint = QStringLiteral("type here");

// A page with one layer of the kind and a box, its picture object shown at `shown` and its mask at
// `mask`, and the language texts that the hints come from.
struct BoxBench : LayerBench {
  int layer = 0, box = 0;
  explicit BoxBench(int kind, QRect shown = QRect(0, 0, 500, 400), QRect mask = QRect(50, 60, 200, 100)) {
    // The hints are read by position, 205 for text and 206 for photos, so the list needs at least
    // 207 entries.
    state.LanguageTexts = QStringList(207, QString());
    state.LanguageTexts[205] = kTextHint;
    state.LanguageTexts[206] = kPhotoHint;
    MakePage(surface, 1200, 800);
    layer = AppendLayer(surface, Record(kind));
    surface.SetRect(1, shown);
    surface.SetRect(2, mask);
    // The box starts one pixel in size, so any larger size found later was set by UpdateLayerBox.
    box = AddLayerBox(surface, QRect(0, 0, 1, 1));
    SetLayerBoxObject(surface, layer, box);
  }
  QString Box(const char* name) const { return surface.VectorProperty(box, QString::fromLatin1(name)); }
  // The warning is found by a name made from the box's number; a result below 1 means that none
  // has been made.
  int Warning() const { return surface.FindVector(WarningObjectName(box)); }
  QString WarningProperty(const char* name) const {
    return surface.VectorProperty(Warning(), QString::fromLatin1(name));
  }
};

LayerInfo Photo(int width, int height) {
  LayerInfo info = Record(kLayerPhoto);
  info.has_picture = kYes;
  info.photo_width = width;
  info.photo_height = height;
  return info;
}

// The ratio is shown size x preview scale / photo size, and one direction above 1.75 is enough.
// For 500 shown at scale 4 from a 1000 pixel photo it is 2.0, which warns; at scale 3.5 it is
// exactly 1.75, which does not.
TEST(LayerBox, TheWarningFollowsTheEnlargementRule) {
  struct Case {
    double preview_scale;
    QSize shown;
    int photo_width, photo_height;
    bool warns;
  } cases[] = {
      {4, {500, 400}, 1000, 800, true},     // 2.0
      {3.5, {500, 400}, 1000, 800, false},  // exactly 1.75
      {1, {180, 120}, 100, 100, true},      // 1.8 across, 1.2 down
      {4, {500, 400}, 0, 800, false},       // unknown size never warns
      {4, {500, 400}, 1000, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        IsPrintedEnlarged(c.shown.width(), c.shown.height(), c.preview_scale, c.photo_width, c.photo_height),
        c.warns)
        << c.preview_scale << " " << c.photo_width;
    BoxBench bench(kLayerPhoto, QRect(QPoint(0, 0), c.shown));
    bench.state.PreviewScale = c.preview_scale;
    UpdateLayerBox(bench.context, bench.layer, Photo(c.photo_width, c.photo_height));
    EXPECT_EQ(bench.Warning() >= 1, c.warns) << c.preview_scale << " " << c.photo_width;
  }
}

TEST(LayerBox, TheWarningSitsInTheBoxsMiddleAndIsMadeOnce) {
  BoxBench bench(kLayerPhoto, QRect(0, 10, 101, 400));
  bench.state.PreviewScale = 10;
  const LayerInfo photo = Photo(100, 100);
  UpdateLayerBox(bench.context, bench.layer, photo);
  EXPECT_EQ(bench.Box("LEFT"), QStringLiteral("0"));
  EXPECT_EQ(bench.Box("WIDTH"), QStringLiteral("101"));
  EXPECT_EQ(bench.Box("TEXT"), QString());
  // The warning is 32 wide and high and centred on the box: 0 + (101 - 32) / 2 = 34.5 across and
  // 10 + (400 - 32) / 2 = 194 down.
  ASSERT_GE(bench.Warning(), 1);
  EXPECT_EQ(bench.WarningProperty("LEFT"), QStringLiteral("34"));  // round(34.5), halves to even
  EXPECT_EQ(bench.WarningProperty("TOP"), QStringLiteral("194"));
  EXPECT_EQ(bench.WarningProperty("WIDTH"), QStringLiteral("32"));
  EXPECT_EQ(bench.WarningProperty("KIND"), QStringLiteral("5"));
  EXPECT_EQ(bench.WarningProperty("SELECTABLE"), QStringLiteral("0"));
  EXPECT_EQ(bench.WarningProperty("TRANSPARENCY"), QStringLiteral("180"));
  EXPECT_EQ(bench.surface.Vector(bench.Warning())->picture.size(), QSize(48, 48));
  UpdateLayerBox(bench.context, bench.layer, photo);
  EXPECT_EQ(bench.surface.VectorCount(), 2);  // the box and one warning

  bench.state.PreviewScale = 0.1;  // no longer enlarged: hidden, not removed
  UpdateLayerBox(bench.context, bench.layer, photo);
  EXPECT_EQ(bench.WarningProperty("VISIBLE"), QStringLiteral("0"));
  bench.state.PreviewScale = 10;
  UpdateLayerBox(bench.context, bench.layer, photo);
  EXPECT_EQ(bench.WarningProperty("VISIBLE"), QStringLiteral("1"));
}

TEST(LayerBox, AMaskedLayerPutsBoxAndWarningOnItsMask) {
  BoxBench bench(kLayerPhoto, QRect(0, 0, 500, 400), QRect(50, 60, 200, 100));
  bench.state.PreviewScale = 4;
  LayerInfo photo = Photo(1000, 800);
  photo.has_mask = kYes;
  UpdateLayerBox(bench.context, bench.layer, photo);
  EXPECT_EQ(bench.Box("LEFT"), QStringLiteral("50"));
  EXPECT_EQ(bench.Box("HEIGHT"), QStringLiteral("100"));
  EXPECT_EQ(bench.WarningProperty("LEFT"), QStringLiteral("134"));
  EXPECT_EQ(bench.WarningProperty("TOP"), QStringLiteral("94"));
}

TEST(LayerBox, EmptyLayersShowTheirHints) {
  BoxBench photo(kLayerPhoto);
  photo.state.PreviewScale = 10;
  // A first update with a small photo makes the warning, so that the second has one to hide.
  UpdateLayerBox(photo.context, photo.layer, Photo(100, 100));
  LayerInfo empty = Record(kLayerPhoto);
  UpdateLayerBox(photo.context, photo.layer, empty);
  EXPECT_EQ(photo.Box("TEXT"), kPhotoHint);
  EXPECT_EQ(photo.WarningProperty("VISIBLE"), QStringLiteral("0"));

  BoxBench text(kLayerTitleText);
  text.surface.SetVectorProperty(text.box, QStringLiteral("FONTHEIGHT"), QStringLiteral("14"));
  UpdateLayerBox(text.context, text.layer, Record(kLayerTitleText));
  EXPECT_EQ(text.Box("TEXT"), kTextHint);
  // An empty text layer's box is sized from its hint: font height times the number of characters,
  // here 14 x 9 = 126 wide, and one font height tall.
  EXPECT_EQ(text.Box("WIDTH"), QString::number(14 * kTextHint.size()));
  EXPECT_EQ(text.Box("HEIGHT"), QStringLiteral("14"));

  LayerInfo rendered = Record(kLayerText);
  rendered.has_picture = kYes;
  UpdateLayerBox(text.context, text.layer, rendered);
  // Once the text has a picture the hint goes, and the box takes the picture object's rectangle
  // again.
  EXPECT_EQ(text.Box("TEXT"), QString());
  EXPECT_EQ(text.Box("WIDTH"), QStringLiteral("500"));
}

TEST(LayerBox, ALayerWithoutBoxChangesNothing) {
  BoxBench bench(kLayerPhoto);
  // Clearing the mask object's text cuts the link while the box itself stays on the surface, so an
  // unwanted change to it would show.
  bench.surface.SetText(2, QString());
  bench.canvas.tools[CanvasTool::Text].visible = true;
  const QString before = bench.Box("LEFT");
  UpdateLayerBox(bench.context, bench.layer, Record(kLayerPhoto));
  EXPECT_EQ(bench.Box("TEXT"), QString());
  EXPECT_EQ(bench.Box("LEFT"), before);
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Text].redraws, 0);

  SetLayerBoxObject(bench.surface, bench.layer, bench.box);
  UpdateLayerBox(bench.context, bench.layer, Record(kLayerPhoto));
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Text].redraws, 1);  // visible tools stay above the surface
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Picture].redraws, 0);
  // Repainting must be on again after the update, or the surface would stay frozen on screen.
  EXPECT_FALSE(bench.surface.RepaintSuspended());
}

}  // namespace
