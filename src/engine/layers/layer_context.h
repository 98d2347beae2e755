// What a layer operation works on: the page surface that holds the page being edited, the program-wide
// state, and the windows and the open work it reaches. The windows (the page canvas with its tool boxes
// and selection frame, the editor's lower panel, the busy window) and the product document are built
// above this library; each implements the small interface here that names what the layer model asks
// of it, and tests put doubles in their place.
#pragma once

#include "engine/core/app_state.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class PageSurface;

// The open work, as far as the layer model asks of it.
class LayerWork {
 public:
  virtual ~LayerWork() = default;
  // The size of one page side in page pixels; the right side of a spread starts at x = PageWidth().
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual QString ProType() const = 0;  // the product type code
  virtual void UpdatePreview(int page_index) = 0;
  virtual void ShowMargin(bool show) = 0;
  virtual void ShowActivePage(bool show, int side) = 0;
  virtual void MarkUsedImage() = 0;
  virtual void ImageUsedCount() = 0;
};

// The floating controls over the page canvas: the three tool boxes and the photo drag handle.
enum class CanvasTool { Picture, Text, Adorn, Drag };

// The page canvas around the surface: its selection frame, its tool boxes and their zoom sliders.
// Positions and sizes are in twips (kTwipsPerPixel to a surface pixel).
class LayerCanvas {
 public:
  virtual ~LayerCanvas() = default;
  // The selection frame and handles of a layer (and its rotation handle); false hides them.
  virtual void ShowLayerBox(bool show, int layer, bool rotate) = 0;
  virtual QSize ToolSize(CanvasTool tool) const = 0;
  virtual void MoveTool(CanvasTool tool, QPoint top_left) = 0;
  virtual void ShowTool(CanvasTool tool, bool show) = 0;
  virtual bool ToolVisible(CanvasTool tool) const = 0;
  virtual void RedrawTool(CanvasTool tool) = 0;
  // The zoom slider of the photo (Picture) or adornment (Adorn) tool box: its bounds, then its value,
  // set by the program, so that the slider's by-mouse handler does not act on the layer.
  virtual void SetZoomSlider(CanvasTool tool, int maximum, int minimum, int value) = 0;
  virtual QSize SurfaceSizeTwips() const = 0;      // the page surface control's own size
  virtual int ResizeHandleWidthTwips() const = 0;  // the width of the first resize handle
  virtual void SetBusyPointer(bool busy) = 0;      // the hourglass while a photo goes in
};

// The busy pointer for the length of one call, restored however it ends.
class CanvasBusyPointer {
 public:
  explicit CanvasBusyPointer(LayerCanvas& canvas) : canvas_(canvas) { canvas_.SetBusyPointer(true); }
  ~CanvasBusyPointer() { canvas_.SetBusyPointer(false); }
  CanvasBusyPointer(const CanvasBusyPointer&) = delete;
  CanvasBusyPointer& operator=(const CanvasBusyPointer&) = delete;

 private:
  LayerCanvas& canvas_;
};

// The editor's lower panel: the transparency sliders, the border controls and the tray's boxes.
class LayerPanel {
 public:
  virtual ~LayerPanel() = default;
  // The three transparency sliders: 0 photos, 1 adornments, 2 frames. While the panel's NowSetValue
  // is set, their handlers leave the layer alone.
  virtual void SetNowSetValue(bool setting) = 0;
  virtual int TransparencySliderMaximum(int slider) const = 0;
  virtual void SetTransparencySlider(int slider, int value, bool enabled) = 0;
  // The borders tab: while the width list's tag is not empty its click handler does nothing.
  virtual void SetBorderWidthTag(const QString& tag) = 0;
  virtual void SetBorderWidthIndex(int width) = 0;
  virtual void SetBorderColour(std::int32_t colour) = 0;
  virtual bool ExpertMode() const = 0;           // the expert-mode toggle is down
  virtual bool AutoColourChecked() const = 0;    // the tray's automatic colour box
  virtual bool AutoSkinToneChecked() const = 0;  // the tray's automatic skin-tone box
};

// The three slider numbers of LayerPanel.
inline constexpr int kPhotoTransparencySlider = 0;
inline constexpr int kAdornTransparencySlider = 1;
inline constexpr int kFrameTransparencySlider = 2;

inline constexpr int kTwipsPerPixel = 15;

// A frame copied from a layer by the borders tab, to be put onto another layer.
struct FrameClipboard {
  QImage frame_picture, frame_alpha;  // the frame object's picture and its alpha
  QImage mask_picture;                // the layer's mask picture
};

// A working picture (the zoom's and the photo dialogs' copy of a layer's photo), with the path of the
// file it shows, so that loading the same file again costs nothing.
struct WorkImage {
  QImage picture;  // Format_RGB32, null when empty
  QImage alpha;    // Format_Grayscale8 of the picture's size, or null
  QString tag;     // the path of the file it shows
  void Clear() { *this = WorkImage{}; }
};

struct LayerContext {
  PageSurface& surface;
  AppState& state;
  LayerCanvas& canvas;
  LayerPanel& panel;
  LayerWork* work = nullptr;                        // null while no work is open
  const FrameClipboard* frame_clipboard = nullptr;  // the borders tab's copy, when it holds one
  WorkImage* zoom_picture = nullptr;  // the zoom's working copy, emptied when a layer gets a picture
};
