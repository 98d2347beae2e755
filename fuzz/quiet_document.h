// The windows, canvas, panel and templates of a document opened by a fuzz target: every call is
// answered with nothing, so only the document's own reading runs.
#pragma once

#include "engine/document/document_services.h"
#include "engine/document/page_templates.h"
#include "engine/layers/layer_context.h"

#include <QSize>
#include <QString>

#include <cstdint>

// Plays four roles of a document's surroundings in one object, so a fuzz target can pass the same
// instance for several DocumentServices members. It keeps no state: setters drop their arguments,
// and a getter's answer does not change after any call.
class Quiet : public DocumentWindows, public LayerCanvas, public LayerPanel, public PageTemplates {
 public:
  void ShowPage(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}
  void ShowLayerBox(bool, int, bool) override {}
  // A default QSize is -1 by -1, so isValid() is false; it is not a 0 by 0 size.
  QSize ToolSize(CanvasTool) const override { return {}; }
  void MoveTool(CanvasTool, QPoint) override {}
  void ShowTool(CanvasTool, bool) override {}
  bool ToolVisible(CanvasTool) const override { return false; }
  void RedrawTool(CanvasTool) override {}
  void SetZoomSlider(CanvasTool, int, int, int) override {}
  QSize SurfaceSizeTwips() const override { return {}; }
  int ResizeHandleWidthTwips() const override { return 0; }
  void SetNowSetValue(bool) override {}
  // The one number here that is not zero, so a caller that divides by the maximum does not divide
  // by zero.
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int, int, bool) override {}
  void SetBorderWidthTag(const QString&) override {}
  void SetBorderWidthIndex(int) override {}
  void SetBorderColour(std::int32_t) override {}
  bool ExpertMode() const override { return false; }
  bool AutoColourChecked() const override { return false; }
  bool AutoSkinToneChecked() const override { return false; }
  bool ApplyTemplateToPage(const QString&, int, bool) override { return false; }
  bool ApplyLayoutToPage(const QString&, int, bool, bool) override { return false; }
  // Repeated calls all give 0, so groups cannot be told apart by this number.
  int CreateLayerGroup(int) override { return 0; }
  void DeleteLayerGroup(int) override {}
};
