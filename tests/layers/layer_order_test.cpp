/*
 * Checks moving layers up and down the stack, and drawing and colouring the placeholder boxes. A
 * layer is a record plus three consecutive surface objects, so a move has to carry all of them
 * along; Build marks these parts with one id and Stack reads the ids back from the bottom up. The
 * base, the background layer of the current page side, limits how far down a layer may go. The box
 * tests call DrawLayerPlaceholders first, since it creates the boxes that are then looked up by
 * layer number.
 */
#include "engine/layers/layer_order.h"

#include "engine/layers/layer_box.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

// Layers whose three objects carry the layer's own number: the record (V01), the mask object's text
// and the frame object's left edge. Answers the numbers from the bottom up, and fails the test when a
// layer's objects no longer belong together.
std::vector<int> Stack(const PageSurface& surface) {
  // After the order {1, 4, 2, 3}, for example, layer 2 must hold id 4: record V01 is 4, object 5
  // has the text 104 and object 6 has its left edge at 4.
  std::vector<int> ids;
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const int id = GetLayerInfo(surface, n).carried_01;
    EXPECT_EQ(surface.Text(3 * n - 1), QString::number(100 + id)) << "mask of layer " << n;
    EXPECT_EQ(surface.Left(3 * n), id) << "frame of layer " << n;
    ids.push_back(id);
  }
  return ids;
}

// Lists the kinds from the bottom up and gives ids from 1, so an id equals the layer's number
// before any move.
void Build(PageSurface& surface, const std::vector<int>& kinds) {
  MakePage(surface, 600, 400);
  int id = 1;
  for (int kind : kinds) {
    LayerInfo info = Record(kind);
    info.carried_01 = id;
    const int n = AppendLayer(surface, info);
    surface.SetText(3 * n - 1, QString::number(100 + id));
    surface.SetLeft(3 * n, id);
    ++id;
  }
}

constexpr int P = kLayerPhoto, B = kLayerBackground;

TEST(LayerOrder, MovesKeepEachLayersObjectsTogether) {
  // A move returns true and selects the layer at its new number, otherwise the selection stays at
  // the 0 set beforehand. Moving the top layer all the way up counts as a move although the order
  // stays the same. Without a base, going to the bottom ends at place 2, above layer 1, and a
  // single step down is refused.
  struct Case {
    const char* what;
    std::vector<int> kinds;
    int layer;
    bool up, all_the_way;
    std::vector<int> after;
    int selected;  // CurrentLayerIndex afterwards; 0 when nothing moved
  } cases[] = {
      {"to the bottom above the base", {B, P, P, P}, 4, false, true, {1, 4, 2, 3}, 2},
      {"one down onto the base does nothing", {B, P, P, P}, 2, false, false, {1, 2, 3, 4}, 0},
      {"one down", {B, P, P, P}, 4, false, false, {1, 2, 4, 3}, 3},
      {"to the bottom without base goes above layer 1", {P, P, P}, 3, false, true, {1, 3, 2}, 2},
      {"one down without base does nothing", {P, P, P}, 3, false, false, {1, 2, 3}, 0},
      {"layer 1 to the bottom without base stays", {P, P, P}, 1, false, true, {1, 2, 3}, 0},
      {"below the base to the bottom stays", {P, P, B, P}, 2, false, true, {1, 2, 3, 4}, 0},
      {"the base itself stays", {P, B, P}, 2, false, true, {1, 2, 3}, 0},
      {"the top one up does nothing", {B, P, P}, 3, true, false, {1, 2, 3}, 0},
      {"the top one to the top stays and is selected", {B, P, P}, 3, true, true, {1, 2, 3}, 3},
      {"to the top", {B, P, P, P}, 2, true, true, {1, 3, 4, 2}, 4},
      {"one up", {B, P, P, P}, 2, true, false, {1, 3, 2, 4}, 3},
      {"one up from below the base swaps with it", {P, B, P}, 1, true, false, {2, 1, 3}, 2},
      {"the base does not go up", {P, B, P}, 2, true, true, {1, 2, 3}, 0},
      {"no such layer", {B, P}, 5, true, false, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    LayerBench bench;
    Build(bench.surface, c.kinds);
    bench.state.CurrentLayerIndex = 0;
    const bool moved = c.up ? MoveLayerUp(bench.context, c.layer, c.all_the_way)
                            : MoveLayerDown(bench.context, c.layer, c.all_the_way);
    EXPECT_EQ(Stack(bench.surface), c.after) << c.what;
    EXPECT_EQ(moved, c.selected != 0) << c.what;
    EXPECT_EQ(bench.state.CurrentLayerIndex, c.selected) << c.what;
  }
}

TEST(LayerOrder, TheBaseLayerIsThatOfTheCurrentSide) {
  LayerBench bench;
  Build(bench.surface, {P, P, P});
  // Starting from the stored record keeps its V01, by which Stack recognises the layer afterwards.
  LayerInfo right_base = GetLayerInfo(bench.surface, 1);
  right_base.kind = kLayerBackground;
  right_base.side = 1;
  ASSERT_OK(SetLayerInfo(bench.surface, 1, right_base));
  bench.state.CurrentPageSide = 0;  // the left side has no base: one place down does nothing
  EXPECT_FALSE(MoveLayerDown(bench.context, 3, false));
  // Now layer 1 counts as the base, so the same call succeeds: layer 3 goes down to 2 and stops
  // above it.
  bench.state.CurrentPageSide = 1;
  EXPECT_TRUE(MoveLayerDown(bench.context, 3, false));
  EXPECT_EQ(Stack(bench.surface), (std::vector<int>{1, 3, 2}));
}

TEST(LayerOrder, PlaceholdersMarkPhotosTextsAndAdornments) {
  LayerBench bench;
  MakePage(bench.surface, 600, 400);
  // A vector that is already on the page; drawing the placeholders has to remove it, or the count
  // of 3 below would be 4.
  bench.surface.SetVectorProperty(bench.surface.AddVector(), QStringLiteral("NAME"),
                                  QStringLiteral("Margin"));
  AppendLayer(bench.surface, Record(kLayerBackground));
  LayerInfo masked = Record(kLayerPhoto);
  masked.has_mask = kYes;
  AppendLayer(bench.surface, masked);
  AppendLayer(bench.surface, Record(kLayerPhoto));
  AppendLayer(bench.surface, Record(kLayerText));
  // Layer 2 owns objects 4 to 6 and layer 3 owns 7 to 9. The two rectangles differ so that the box
  // shows which one it was taken from.
  bench.surface.SetRect(4, QRect(10, 20, 300, 200));  // layer 2: picture and mask differ
  bench.surface.SetRect(5, QRect(30, 40, 100, 50));
  bench.surface.SetRect(7, QRect(1, 2, 3, 4));

  DrawLayerPlaceholders(bench.context);
  EXPECT_EQ(bench.surface.FindVector(QStringLiteral("Margin")), PageSurface::kNone);
  // A background gets no box, and the lookup answers -1 for it.
  EXPECT_EQ(GetLayerBoxObject(bench.surface, 1), -1);
  std::vector<int> boxes;
  for (int n = 2; n <= 4; ++n) boxes.push_back(GetLayerBoxObject(bench.surface, n));
  EXPECT_EQ(bench.surface.VectorCount(), 3);
  // Stops the test here if a box is missing, because the checks below would otherwise query a
  // vector that does not exist.
  for (int box : boxes) ASSERT_GE(box, 1);
  auto rect = [&](int box) {
    // Vector properties are held as text, hence the conversion.
    auto p = [&](const char* n) { return bench.surface.VectorProperty(box, QString::fromLatin1(n)).toInt(); };
    return QRect(p("LEFT"), p("TOP"), p("WIDTH"), p("HEIGHT"));
  };
  EXPECT_EQ(rect(boxes[0]), QRect(30, 40, 100, 50));  // the mask's rectangle
  EXPECT_EQ(rect(boxes[1]), QRect(1, 2, 3, 4));
  const int box = boxes[1];
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("KIND")), QStringLiteral("6"));
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("PENSTYLE")), QStringLiteral("2"));
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("BRUSHSTYLE")), QStringLiteral("1"));
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("PENCOLOR")), QStringLiteral("100,100,100"));
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("TEXTALIGN")), QStringLiteral("2"));
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("VISIBLE")), QStringLiteral("1"));
}

TEST(LayerOrder, HighlightLeavesTheSelectedBoxAlone) {
  LayerBench bench;
  Build(bench.surface, {P, P, P});
  DrawLayerPlaceholders(bench.context);
  auto pen = [&](int n) {
    return bench.surface.VectorProperty(GetLayerBoxObject(bench.surface, n), QStringLiteral("PENCOLOR"));
  };
  bench.state.CurrentLayerIndex = 3;
  // A colour that the highlighting does not use, so any write to the selected layer's box would
  // show.
  bench.surface.SetVectorProperty(GetLayerBoxObject(bench.surface, 3), QStringLiteral("PENCOLOR"),
                                  QStringLiteral("1,2,3"));
  HighlightLayerBoxes(bench.context, 2);
  EXPECT_EQ(pen(1), QStringLiteral("100,100,100"));
  EXPECT_EQ(pen(2), QStringLiteral("255,0,0"));
  EXPECT_EQ(pen(3), QStringLiteral("1,2,3"));
  // Layer number 0 matches no layer, so this takes the red away again; the selected box is still
  // left alone.
  HighlightLayerBoxes(bench.context, 0);
  EXPECT_EQ(pen(2), QStringLiteral("100,100,100"));
  EXPECT_EQ(pen(3), QStringLiteral("1,2,3"));
  // A suspension left in place would keep the page from repainting after the call.
  EXPECT_FALSE(bench.surface.RepaintSuspended());
}

}  // namespace
