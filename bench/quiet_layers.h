// The page editor's canvas and lower panel as the benches need them: nothing shown, nothing asked. The
// canvas reports a surface of the given pixel size, in twips.
#pragma once

#include "engine/layers/layer_context.h"

#include <QSize>

#include <cstdint>

// Both classes let code written against LayerCanvas and LayerPanel run without widgets: setters
// drop their arguments, and queries answer constants or, for the surface, a size fixed at
// construction, so nothing set is ever read back.
class QuietCanvas : public LayerCanvas {
 public:
  explicit QuietCanvas(QSize surface_pixels = QSize(1200, 900)) : surface_pixels_(surface_pixels) {}
  void ShowLayerBox(bool, int, bool) override {}
  QSize ToolSize(CanvasTool) const override { return QSize(100, 30); }
  void MoveTool(CanvasTool, QPoint) override {}
  void ShowTool(CanvasTool, bool) override {}
  // Stays false even after ShowTool is called with true.
  bool ToolVisible(CanvasTool) const override { return false; }
  void RedrawTool(CanvasTool) override {}
  void SetZoomSlider(CanvasTool, int, int, int) override {}
  // The default 1200 x 900 pixels come out as 18000 x 13500 twips.
  QSize SurfaceSizeTwips() const override { return surface_pixels_ * kTwipsPerPixel; }
  // Already in twips: 135 / 15 is a handle 9 pixels wide.
  int ResizeHandleWidthTwips() const override { return 135; }
  void SetBusyPointer(bool) override {}

 private:
  // A twip is 1/1440 inch, so 15 of them make one pixel at 96 dpi.
  static constexpr int kTwipsPerPixel = 15;
  QSize surface_pixels_;
};

class QuietPanel : public LayerPanel {
 public:
  void SetNowSetValue(bool) override {}
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int, int, bool) override {}
  void SetBorderWidthTag(const QString&) override {}
  void SetBorderWidthIndex(int) override {}
  void SetBorderColour(std::int32_t) override {}
  bool ExpertMode() const override { return false; }
  bool AutoColourChecked() const override { return false; }
  bool AutoSkinToneChecked() const override { return false; }
};
