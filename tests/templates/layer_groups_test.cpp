/*
 * Checks how layer groups are created, deleted and found on a PageSurface, and how positions and
 * sizes are rounded. Object 0 is the page, and layer n owns three objects above it: picture 3n-2,
 * mask 3n-1 and frame 3n. Most kinds also own a box, a vector object with its own index that does
 * not follow the layer's number. The tests go through both numberings, so a change to either shows
 * up here. Boxes lays out the pages for the point searches.
 */
#include "engine/templates/layer_groups.h"

#include "engine/layers/layer_box.h"
#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;
using namespace ModuleTemplate;
using namespace ModulePosWidthHeight;

namespace {

TEST(LayerGroups, ANewGroupGoesOnTopWithABoxForTheKindsThatHaveOne) {
  struct Case {
    int kind;
    bool box;
    int mode;
  } cases[] = {{kLayerPhoto, true, 0},     {kLayerBackground, false, 0},      {kLayerTitleText, true, 9},
               {kLayerAdornment, true, 0}, {kLayerDroppedAdornment, true, 0}, {kLayerText, true, 9}};
  for (const Case& c : cases) {
    // A fresh surface for each case makes the new group layer 1, so its objects are 1, 2 and 3
    // whatever the kind.
    PageSurface surface;
    MakePage(surface, 600, 400);
    Result<LayerObjectIndexes> group = CreateLayerGroup(surface, c.kind);
    ASSERT_OK(group);
    EXPECT_EQ(group->mask, 2);
    EXPECT_EQ(group->picture, 1);
    EXPECT_EQ(group->frame, 3);
    EXPECT_EQ(group->layer, 1);
    EXPECT_EQ(surface.VectorCount(), c.box ? 1 : 0) << c.kind;
    // Box indexes start at 1, so anything lower means that the layer has no box.
    EXPECT_EQ(GetLayerBoxObject(surface, 1) >= 1, c.box) << c.kind;
    EXPECT_EQ(surface.Object(1).mode, c.mode) << c.kind;
    EXPECT_TRUE(surface.Object(1).visible);
    EXPECT_FALSE(surface.Object(2).visible);
    EXPECT_TRUE(surface.Object(2).masks_below);
    EXPECT_FALSE(surface.Object(3).visible);
  }
  PageSurface surface;
  MakePage(surface, 600, 400);
  CreateLayerGroup(surface, kLayerPhoto).value();
  const int box = GetLayerBoxObject(surface, 1);
  const std::pair<const char*, const char*> properties[] = {{"KIND", "6"},
                                                            {"PENCOLOR", "100,100,100"},
                                                            {"PENSTYLE", "2"},
                                                            {"PENWIDTH", "1"},
                                                            {"LEFT", "0"},
                                                            {"TOP", "0"},
                                                            {"WIDTH", "1"},
                                                            {"HEIGHT", "1"},
                                                            {"TRANSPARENCY", "255"},
                                                            {"BRUSHSTYLE", "1"},
                                                            {"BRUSHCOLOR", "240,240,240"},
                                                            {"FONTHEIGHT", "12"},
                                                            {"FONTBOLD", "0"},
                                                            {"TEXT", ""},
                                                            {"TEXTALIGN", "2"},
                                                            {"FONTQUALITY", "0"},
                                                            {"FONTUNDERLINE", "0"},
                                                            {"FONTSTRIKEOUT", "0"},
                                                            {"VISIBLE", "1"}};
  for (auto [name, value] : properties)
    EXPECT_EQ(surface.VectorProperty(box, QString::fromLatin1(name)), QString::fromLatin1(value)) << name;
  // The loop proves only that the listed properties have these values; the count also rules out a
  // property that is not in the table.
  EXPECT_EQ(surface.Vector(box)->properties.size(), 19u);
  const Result<LayerObjectIndexes> second = CreateLayerGroup(surface, kLayerPhoto);
  EXPECT_EQ(second->layer, 2);
  // By 3n-2, the picture of layer 2 is object 4.
  EXPECT_EQ(second->picture, 4);

  // The page, two groups and this object make 8; without the page that leaves 7, which three does
  // not divide.
  surface.AddObject();  // objects that no longer come in threes take no layer
  EXPECT_FALSE(CreateLayerGroup(surface, kLayerPhoto).has_value());
}

TEST(LayerGroups, DeletingALayerKeepsTheBoxesOfTheOthers) {
  PageSurface surface;
  MakePage(surface, 600, 400);
  for (int id = 1; id <= 3; ++id) {
    const LayerObjectIndexes g = *CreateLayerGroup(surface, kLayerPhoto);
    LayerInfo info = Record(kLayerPhoto);
    // The number marks each layer, so that after a deletion the test can tell which layer moved to
    // which place.
    info.carried_01 = id;
    ASSERT_OK(SetLayerInfo(surface, g.layer, info));
  }
  const int box1 = GetLayerBoxObject(surface, 1), box2 = GetLayerBoxObject(surface, 2);
  const int box3 = GetLayerBoxObject(surface, 3);
  const int warning = surface.AddVector();
  // The warning is tied to its box only by a name made from the box's index, so deleting the layer
  // has to find and remove it by that name.
  surface.SetVectorProperty(warning, QStringLiteral("NAME"), WarningObjectName(box1));
  surface.SetVectorProperty(box3, QStringLiteral("TEXT"), QStringLiteral("third"));

  // Layers run from 1 to 3, so 0 and 7 fall just outside and well outside the range, and both must
  // leave the page as it is.
  DeleteLayerGroup(surface, 0);
  DeleteLayerGroup(surface, 7);
  EXPECT_EQ(GetLayerCount(surface), 3);
  DeleteLayerGroup(surface, 1);
  EXPECT_EQ(GetLayerCount(surface), 2);
  // The layers above the deleted one move down by one: the layer marked 2 becomes layer 1, and the
  // one marked 3 becomes layer 2.
  EXPECT_EQ(GetLayerInfo(surface, 1).carried_01, 2);
  EXPECT_EQ(GetLayerInfo(surface, 2).carried_01, 3);
  // The deleted box's index stays vacant and the other vectors are not shifted into it; otherwise
  // the indexes held by the remaining layers would point at the wrong boxes.
  EXPECT_EQ(surface.Vector(box1), nullptr);
  EXPECT_EQ(surface.FindVector(WarningObjectName(box1)), PageSurface::kNone);
  // The boxes the later layers name are still theirs.
  EXPECT_EQ(GetLayerBoxObject(surface, 1), box2);
  EXPECT_EQ(surface.VectorProperty(GetLayerBoxObject(surface, 2), QStringLiteral("TEXT")),
            QStringLiteral("third"));
  // Three boxes and one warning made four vectors; box 1 and its warning are gone.
  EXPECT_EQ(surface.VectorCount(), 2);
}

// Layers with boxes at the rectangles given, from the bottom up; the last kind is that of each layer.
void Boxes(PageSurface& surface, const std::vector<std::pair<QRect, int>>& layers) {
  MakePage(surface, 800, 600);
  for (const auto& [rect, kind] : layers) {
    const LayerObjectIndexes g = *CreateLayerGroup(surface, kind);
    // A failed ASSERT returns from this helper only, which is why the helper must return void.
    ASSERT_TRUE(SetLayerInfo(surface, g.layer, Record(kind)).has_value());
    const int box = GetLayerBoxObject(surface, g.layer);
    // A background has no box, so its rectangle goes unused, but it still takes a layer number.
    if (box < 0) continue;
    surface.SetVectorProperty(box, QStringLiteral("LEFT"), QString::number(rect.left()));
    surface.SetVectorProperty(box, QStringLiteral("TOP"), QString::number(rect.top()));
    // Width and height are stored rather than the right and bottom edges, because QRect::right()
    // is left + width - 1.
    surface.SetVectorProperty(box, QStringLiteral("WIDTH"), QString::number(rect.width()));
    surface.SetVectorProperty(box, QStringLiteral("HEIGHT"), QString::number(rect.height()));
  }
}

// Edges count as inside: a box at 10, 10 of 100 x 50 reaches 110, 60, while x = 111 misses. Area
// does not settle which box wins: 80 x 60 covers 4800 pixels and 100 x 50 covers 5000, yet the
// second is found, being less tall. On a tie the lower layer stays, and 0 means that no layer was
// hit.
TEST(LayerGroups, FindingTheLayerAtAPoint) {
  struct Case {
    const char* what;
    std::vector<std::pair<QRect, int>> layers;
    QPoint point;
    std::optional<int> kind;
    int found;
  } cases[] = {
      {"an edge is inside", {{{10, 10, 100, 50}, kLayerPhoto}}, {110, 60}, {}, 1},
      {"outside", {{{10, 10, 100, 50}, kLayerPhoto}}, {111, 60}, {}, 0},
      {"the smaller of nested boxes, on top",
       {{{0, 0, 400, 400}, kLayerPhoto}, {{50, 50, 100, 100}, kLayerPhoto}},
       {60, 60},
       {},
       2},
      {"the smaller of nested boxes, beneath",
       {{{50, 50, 100, 100}, kLayerPhoto}, {{0, 0, 400, 400}, kLayerPhoto}},
       {60, 60},
       {},
       1},
      {"of equal boxes the lowest",
       {{{0, 0, 100, 100}, kLayerPhoto}, {{0, 0, 100, 100}, kLayerPhoto}},
       {5, 5},
       {},
       1},
      {"narrower but taller loses",
       {{{0, 0, 80, 60}, kLayerPhoto}, {{0, 0, 100, 50}, kLayerPhoto}},
       {5, 5},
       {},
       2},
      {"a kind passes others over",
       {{{0, 0, 100, 100}, kLayerPhoto}, {{0, 0, 50, 50}, kLayerText}},
       {5, 5},
       kLayerPhoto,
       1},
      {"a background is never found", {{{0, 0, 800, 600}, kLayerBackground}}, {5, 5}, {}, 0},
  };
  for (const Case& c : cases) {
    PageSurface surface;
    Boxes(surface, c.layers);
    EXPECT_EQ(FindGroupAtPoint(surface, c.point.x(), c.point.y(), c.kind), c.found) << c.what;
  }
  // The point is in the view: at 200 per cent page pixel (55, 30) is view pixel (110, 60) plus the
  // page's offset in the view.
  PageSurface zoomed;
  Boxes(zoomed, {{{50, 25, 10, 10}, kLayerPhoto}});
  zoomed.SetViewSize(QSize(3000, 2000));
  zoomed.SetZoom(200);
  // Read after the view size and zoom are set, so that it belongs to the same view in which the
  // search converts the point.
  const QPoint offset = zoomed.Offset();
  EXPECT_EQ(FindGroupAtPoint(zoomed, 110 + offset.x(), 60 + offset.y()), 1);
  // View pixel 98 is page pixel 49, one to the left of the box's edge at 50.
  EXPECT_EQ(FindGroupAtPoint(zoomed, 98 + offset.x(), 60 + offset.y()), 0);
}

// A position loses its fraction unless that reaches about 0.949, so 2.948 gives 2 and 2.949 gives
// 3. The cut is towards zero, which is why -1.99 gives -1. A size goes up to the next whole number
// for the slightest fraction, so 2.0001 gives 3, and -2.5 goes up to -2.
TEST(PositionsAndSizes, ThresholdRoundingAndRoundingUp) {
  const std::pair<double, int> positions[] = {{2.949, 3},  {2.948, 2},  {3.0, 3},
                                              {-1.99, -1}, {12.95, 13}, {12.9, 12}};
  for (auto [value, rounded] : positions) EXPECT_EQ(RoundPosition(value), rounded) << value;
  const std::pair<double, int> sizes[] = {{2.0, 2}, {2.0001, 3}, {-2.5, -2}, {40.5, 41}};
  for (auto [value, rounded] : sizes) EXPECT_EQ(RoundSize(value), rounded) << value;
}

}  // namespace
