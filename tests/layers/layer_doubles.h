// Stand-ins for the windows and the open work that the layer model reaches through its interfaces:
// each keeps what it was told, so a test can check the calls.
#pragma once

#include "engine/layers/layer_context.h"
#include "imaging/page_surface.h"

#include <map>
#include <vector>

// Answers fixed page sizes and a product type, and writes each notification into one list as text.
// Because they share the list, a test can check their order as well as their arguments; flags
// appear as 1 or 0, as in "ShowActivePage 1 0".
class FakeWork : public LayerWork {
 public:
  int page_width = 600, page_height = 400;
  QString pro_type = QStringLiteral("2400000");
  std::vector<QString> calls;

  int PageWidth() const override { return page_width; }
  int PageHeight() const override { return page_height; }
  QString ProType() const override { return pro_type; }
  void UpdatePreview(int page) override { calls.push_back(QStringLiteral("UpdatePreview %1").arg(page)); }
  void ShowMargin(bool show) override { calls.push_back(QStringLiteral("ShowMargin %1").arg(show)); }
  void ShowActivePage(bool show, int side) override {
    calls.push_back(QStringLiteral("ShowActivePage %1 %2").arg(show).arg(side));
  }
  void MarkUsedImage() override { calls.push_back(QStringLiteral("MarkUsedImage")); }
  void ImageUsedCount() override { calls.push_back(QStringLiteral("ImageUsedCount")); }
};

// What the canvas was last told about one tool, plus a count of its redraws, so a test can tell
// one redraw from several.
struct FakeTool {
  QSize size;
  QPoint position;
  bool visible = false;
  int redraws = 0;
  int maximum = 0, minimum = 0, value = 0;  // the zoom slider (Picture and Adorn)
};

// Keeps one FakeTool per canvas tool. ToolSize and ToolVisible look tools up with at(), which
// throws for a tool that has no entry, so the constructor must enter each tool that code under
// test asks about.
class FakeCanvas : public LayerCanvas {
 public:
  FakeCanvas() {
    // The tool boxes' sizes as the canvas lays them out, in twips.
    tools[CanvasTool::Picture].size = QSize(6135, 480);
    tools[CanvasTool::Text].size = QSize(1515, 480);
    tools[CanvasTool::Adorn].size = QSize(3615, 480);
    tools[CanvasTool::Drag].size = QSize(360, 360);
  }
  std::map<CanvasTool, FakeTool> tools;
  // A surface of 1200 by 900 pixels at 15 twips to the pixel.
  QSize surface_twips = QSize(15 * 1200, 15 * 900);
  int handle_twips = 135;
  bool busy = false;
  // Counts every call, even one that repeats the present state, so a test can see that the pointer
  // was switched on and off again.
  int busy_changes = 0;
  std::vector<QString> layer_box_calls;

  void ShowLayerBox(bool show, int layer, bool rotate) override {
    layer_box_calls.push_back(QStringLiteral("%1 %2 %3").arg(show).arg(layer).arg(rotate));
  }
  QSize ToolSize(CanvasTool tool) const override { return tools.at(tool).size; }
  void MoveTool(CanvasTool tool, QPoint top_left) override { tools[tool].position = top_left; }
  void ShowTool(CanvasTool tool, bool show) override { tools[tool].visible = show; }
  bool ToolVisible(CanvasTool tool) const override { return tools.at(tool).visible; }
  void RedrawTool(CanvasTool tool) override { ++tools[tool].redraws; }
  void SetZoomSlider(CanvasTool tool, int maximum, int minimum, int value) override {
    FakeTool& t = tools[tool];
    t.maximum = maximum;
    t.minimum = minimum;
    t.value = value;
  }
  QSize SurfaceSizeTwips() const override { return surface_twips; }
  int ResizeHandleWidthTwips() const override { return handle_twips; }
  void SetBusyPointer(bool on) override {
    busy = on;
    ++busy_changes;
  }
};

struct FakeSlider {
  int value = -1;
  bool enabled = true;
  // Starts true and turns false for good once the slider is set while now_set_value is off, so a
  // single call out of order is still seen at the end.
  bool set_while_now_set_value = true;
};

// Records the values pushed to the panel and whether its guards were up at the time: now_set_value
// around the sliders and a non-empty tag around the border width. The starting value -1 marks a
// control that was not set.
class FakePanel : public LayerPanel {
 public:
  FakeSlider sliders[3];
  bool now_set_value = false;
  QString border_tag;
  int border_width_index = -1;
  bool border_set_while_tagged = true;
  std::int32_t border_colour = -1;
  bool expert = false, auto_colour = true, auto_skin = true;

  void SetNowSetValue(bool setting) override { now_set_value = setting; }
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int slider, int value, bool enabled) override {
    sliders[slider].value = value;
    sliders[slider].enabled = enabled;
    sliders[slider].set_while_now_set_value &= now_set_value;
  }
  void SetBorderWidthTag(const QString& tag) override { border_tag = tag; }
  void SetBorderWidthIndex(int width) override {
    // Like the slider flag, this keeps a failure: one index set while the tag is empty leaves it
    // false.
    border_width_index = width;
    border_set_while_tagged &= !border_tag.isEmpty();
  }
  void SetBorderColour(std::int32_t colour) override { border_colour = colour; }
  bool ExpertMode() const override { return expert; }
  bool AutoColourChecked() const override { return auto_colour; }
  bool AutoSkinToneChecked() const override { return auto_skin; }
};

// A page surface with its state and the three doubles, wired into one context.
struct LayerBench {
  PageSurface surface;
  AppState state;
  FakeCanvas canvas;
  FakePanel panel;
  FakeWork work;
  FrameClipboard clipboard;
  // Declared last because members are initialised in order of declaration and the context is built
  // from the others. It points at this bench's own work and clipboard, so the bench must outlive
  // any use of it.
  LayerContext context{surface, state, canvas, panel, &work, &clipboard};
};
