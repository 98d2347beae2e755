/*
 * Tests what selecting a layer does to the editor around it: the pens of the layer boxes, the
 * sliders and border fields of the panel, and the place, visibility and zoom range of the tool
 * boxes on the canvas. The bench lays out a page with four layers and draws their boxes; a test
 * changes a record or a rectangle, calls SelectLayer and reads the fakes. Rectangles are in pixels
 * and tool positions in twips, 15 to the pixel. Layer 0 means that nothing is selected.
 */
#include "engine/layers/layer_selection.h"

#include "engine/layers/layer_box.h"
#include "engine/layers/layer_order.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

// A page of a background, a photo, a text and an adornment, with their boxes.
struct SelectionBench : LayerBench {
  int background = 0, photo = 0, text = 0, adorn = 0;
  SelectionBench() {
    MakePage(surface, 1200, 900);
    background = AppendLayer(surface, Record(kLayerBackground));
    LayerInfo p = Record(kLayerPhoto);
    p.has_picture = kYes;
    p.has_mask = kYes;
    p.photo_width = 2000;
    p.photo_height = 1500;
    p.transparency = 200;
    photo = AppendLayer(surface, p);
    // Layers take three objects apiece, the picture at 3n - 2 and the mask at 3n - 1. The photo is
    // layer 2 and has 4 and 5; the text's picture is 7 and the adornment's 10.
    surface.SetRect(4, QRect(90, 180, 320, 240));   // picture
    surface.SetRect(5, QRect(100, 200, 300, 150));  // mask
    LayerInfo t = Record(kLayerText);
    t.has_picture = kYes;
    text = AppendLayer(surface, t);
    surface.SetRect(7, QRect(1000, 10, 100, 40));
    LayerInfo a = Record(kLayerAdornment);
    a.has_picture = kYes;
    a.photo_width = 400;
    a.photo_height = 400;
    adorn = AppendLayer(surface, a);
    surface.SetRect(10, QRect(400, 500, 200, 100));
    // Zoom ratios count shown pixels times this scale: a picture 320 wide stands for 640 of the
    // photo's 2000 pixels, which is 0.32.
    state.PreviewScale = 2;
    // Comes last because the boxes are drawn from the records and rectangles set above. A test
    // that moves an object later has to call UpdateLayerBox before it selects the layer.
    DrawLayerPlaceholders(context);
  }
  QString Pen(int layer, const char* what) const {
    return surface.VectorProperty(GetLayerBoxObject(surface, layer), QString::fromLatin1(what));
  }
  // Reads the stored record, lets the caller change it and writes it back. A failed ASSERT leaves
  // only this function, not the calling test, and needs it to return void.
  void SetPhoto(const std::function<void(LayerInfo&)>& change) {
    LayerInfo info = GetLayerInfo(surface, photo);
    change(info);
    ASSERT_TRUE(SetLayerInfo(surface, photo, info).has_value());
  }
};

TEST(LayerSelection, DeselectingGreysEveryBoxAndHidesEveryTool) {
  SelectionBench bench;
  // A visible tool and a current layer give the deselection something to undo.
  bench.canvas.tools[CanvasTool::Picture].visible = true;
  bench.state.CurrentLayerIndex = 2;
  SelectLayer(bench.context, 0, false);
  EXPECT_EQ(bench.state.CurrentLayerIndex, 0);
  for (int n : {bench.photo, bench.text, bench.adorn}) {
    EXPECT_EQ(bench.Pen(n, "PENCOLOR"), QStringLiteral("100,100,100"));
    EXPECT_EQ(bench.Pen(n, "PENSTYLE"), QStringLiteral("2"));
  }
  for (const FakeSlider& s : bench.panel.sliders) {
    EXPECT_EQ(s.value, 255);
    EXPECT_FALSE(s.enabled);
    // The fake slider notes whether now_set_value was up when its value was set. The flag has to
    // cover these changes and be down again afterwards; the border fields use their tag in the
    // same way.
    EXPECT_TRUE(s.set_while_now_set_value);
  }
  EXPECT_FALSE(bench.panel.now_set_value);
  EXPECT_EQ(bench.panel.border_width_index, 0);
  EXPECT_TRUE(bench.panel.border_set_while_tagged);
  EXPECT_EQ(bench.panel.border_tag, QString());
  for (auto& [tool, state] : bench.canvas.tools) EXPECT_FALSE(state.visible);
  EXPECT_FALSE(bench.surface.RepaintSuspended());
}

TEST(LayerSelection, APhotoGetsItsToolBoxAboveItAndItsZoomSlider) {
  SelectionBench bench;
  bench.SetPhoto([](LayerInfo& i) {
    i.has_frame = kYes;
    i.frame_type = kFramePlainBorder;
    i.border_width = 4;
    i.border_colour = 0x123456;
    i.frame_transparency = 77;
  });
  SelectLayer(bench.context, bench.photo, true);
  EXPECT_EQ(bench.Pen(bench.photo, "PENCOLOR"), QStringLiteral("255,0,0"));
  EXPECT_EQ(bench.Pen(bench.photo, "PENSTYLE"), QStringLiteral("1"));
  EXPECT_EQ(bench.Pen(bench.text, "PENSTYLE"), QStringLiteral("2"));
  // The fixture's transparency of 200 goes to the first slider, the frame's own 77 to the third.
  EXPECT_EQ(bench.panel.sliders[0].value, 200);
  EXPECT_TRUE(bench.panel.sliders[0].enabled);
  EXPECT_EQ(bench.panel.sliders[2].value, 77);
  EXPECT_EQ(bench.panel.border_width_index, 4);
  EXPECT_EQ(bench.panel.border_colour, 0x123456);

  // The box is the mask's (100, 200, 300 wide): 1500, 3000 and 4500 twips; the tool box is centred
  // 15 twips above it.
  const FakeTool& tool = bench.canvas.tools[CanvasTool::Picture];
  EXPECT_TRUE(tool.visible);
  EXPECT_EQ(tool.position, QPoint(682, 3000 - 480 - 15));  // (4500 - 6135) / 2 + 1500 = 682.5
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Drag].position, QPoint(1500, 3000));
  EXPECT_TRUE(bench.canvas.tools[CanvasTool::Drag].visible);
  EXPECT_EQ(tool.redraws, 2);  // when shown, and with the visible tools at the end
  // The mask needs 300 x 2 / 2000 = 0.3 of the photo to be covered; the photo shows at 0.32.
  EXPECT_EQ(tool.maximum, 1750);
  EXPECT_EQ(tool.minimum, 300);
  EXPECT_EQ(tool.value, 320);
}

TEST(LayerSelection, ZoomSliderBoundsStayConsistent) {
  // The small photo needs 300 x 2 / 100 = 6 to cover its mask, so the minimum of 6000 lifts the
  // maximum with it, and the shown 6.4 is held at 6000. Without a mask the shorter side decides:
  // 20 x 2 / 1500 gives 27. In the last row 320 x 2 / 200 = 3.2 is cut to 1750.
  struct Case {
    const char* what;
    int has_picture, has_mask, photo_width, photo_height;
    int maximum, minimum, value;
  } cases[] = {
      {"an empty photo frame", 0, kYes, 2000, 1500, 1750, 1, 1},
      {"a small photo in a large mask", kYes, kYes, 100, 100, 6000, 6000, 6000},
      {"no mask: 20 pixels at least", kYes, kNo, 2000, 1500, 1750, 27, 320},
      {"a large enlargement is held at the maximum", kYes, kNo, 200, 200, 1750, 200, 1750},
  };
  for (const Case& c : cases) {
    SelectionBench bench;
    bench.SetPhoto([&](LayerInfo& i) {
      i.has_picture = c.has_picture;
      i.has_mask = c.has_mask;
      i.photo_width = c.photo_width;
      i.photo_height = c.photo_height;
    });
    SelectLayer(bench.context, bench.photo, true);
    const FakeTool& tool = bench.canvas.tools[CanvasTool::Picture];
    EXPECT_TRUE(tool.visible) << c.what;
    EXPECT_EQ(tool.maximum, c.maximum) << c.what;
    EXPECT_EQ(tool.minimum, c.minimum) << c.what;
    EXPECT_EQ(tool.value, c.value) << c.what;
  }
}

TEST(LayerSelection, APhotoOfUnknownSizeGetsNoToolBox) {
  SelectionBench bench;
  // A width of 0 allows no zoom ratio. The layer still becomes the current one, and the repaint
  // and the border tag have to be released on this path too.
  bench.SetPhoto([](LayerInfo& i) { i.photo_width = 0; });
  SelectLayer(bench.context, bench.photo, true);
  EXPECT_EQ(bench.state.CurrentLayerIndex, bench.photo);
  EXPECT_FALSE(bench.canvas.tools[CanvasTool::Picture].visible);
  EXPECT_FALSE(bench.surface.RepaintSuspended());
  EXPECT_EQ(bench.panel.border_tag, QString());
}

TEST(LayerSelection, ToolBoxesStayInsideTheSurface) {
  SelectionBench bench;
  bench.surface.SetRect(7, QRect(0, 0, 100, 40));  // the text layer at the very top left
  UpdateLayerBox(bench.context, bench.text, GetLayerInfo(bench.surface, bench.text));
  SelectLayer(bench.context, bench.text, true);
  // Centred above the box, the tool would start at (1500 - 1515) / 2 = -7.5 and above the top
  // edge, so both coordinates are held at 0.
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Text].position, QPoint(0, 0));
  EXPECT_TRUE(bench.canvas.tools[CanvasTool::Text].visible);
  EXPECT_FALSE(bench.canvas.tools[CanvasTool::Picture].visible);

  bench.surface.SetRect(7, QRect(1150, 880, 50, 20));  // at the bottom right
  UpdateLayerBox(bench.context, bench.text, GetLayerInfo(bench.surface, bench.text));
  SelectLayer(bench.context, bench.text, true);
  // The surface is 18000 x 13500 twips. Centring would give 17250 + (750 - 1515) / 2 = 16867.5 and
  // 13200 - 480 - 15 = 12705; the limits of 16485 and 12540 are lower and win. The lower limit
  // leaves two tool heights free.
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Text].position, QPoint(18000 - 1515, 13500 - 2 * 480));

  // An adornment: its slider runs to 1250.
  SelectLayer(bench.context, bench.adorn, true);
  const FakeTool& adorn = bench.canvas.tools[CanvasTool::Adorn];
  EXPECT_TRUE(adorn.visible);
  EXPECT_FALSE(bench.canvas.tools[CanvasTool::Text].visible);
  EXPECT_EQ(adorn.maximum, 1250);
  EXPECT_EQ(adorn.minimum, 100);  // 20 x 2 / 400
  // The adornment's object is 200 x 100, and the smaller ratio counts: the width alone would give
  // 200 x 2 / 400 = 1.
  EXPECT_EQ(adorn.value, 500);    // 100 x 2 / 400
}

TEST(LayerSelection, TextWithoutToolBoxHidesThemAndABackgroundLeavesThem) {
  SelectionBench bench;
  SelectLayer(bench.context, bench.photo, true);
  SelectLayer(bench.context, bench.text, false);
  for (auto& [tool, state] : bench.canvas.tools) EXPECT_FALSE(state.visible);

  SelectLayer(bench.context, bench.photo, true);
  LayerInfo background = GetLayerInfo(bench.surface, bench.background);
  // With a picture in the background, a missing one cannot be the reason why the tool boxes stay
  // put.
  background.has_picture = kYes;
  ASSERT_OK(SetLayerInfo(bench.surface, bench.background, background));
  const QPoint before = bench.canvas.tools[CanvasTool::Picture].position;
  SelectLayer(bench.context, bench.background, true);
  EXPECT_TRUE(bench.canvas.tools[CanvasTool::Picture].visible);
  EXPECT_EQ(bench.canvas.tools[CanvasTool::Picture].position, before);
  EXPECT_FALSE(bench.panel.sliders[0].enabled);
}

TEST(LayerSelection, ExpertModeLiftsTheToolBoxClearOfTheHandles) {
  // Edit mode needs the expert panel in both products; 3800000 also needs an editable layer, while
  // 2400000 does not ask for it. A height of 0 stands for no edit mode.
  struct Case {
    bool expert;
    const char* product;
    int editable;
    int h;
  } cases[] = {
      {false, "2400000", 1, 0},
      {true, "2400000", 0, 58},  // round((135 - 20) / 2) = round(57.5)
      {true, "3800000", 0, 0},
      {true, "3800000", 1, 58},
  };
  for (const Case& c : cases) {
    SelectionBench bench;
    bench.panel.expert = c.expert;
    bench.work.pro_type = QString::fromLatin1(c.product);
    bench.SetPhoto([&](LayerInfo& i) { i.editable = c.editable; });
    EXPECT_EQ(IsLayerEditMode(bench.context, GetLayerInfo(bench.surface, bench.photo)), c.h != 0);
    SelectLayer(bench.context, bench.photo, true);
    // With h = 58 the drag tool moves to (1558, 3058), inside the box's corner, and the picture
    // tool up to 3000 - 58 - 480 - 15 = 2447.
    EXPECT_EQ(bench.canvas.tools[CanvasTool::Drag].position, QPoint(1500 + c.h, 3000 - c.h + 2 * c.h))
        << c.expert << c.product;
    EXPECT_EQ(bench.canvas.tools[CanvasTool::Picture].position.y(), 3000 - c.h - 480 - 15);
  }
}

}  // namespace
