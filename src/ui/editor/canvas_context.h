// What the page canvas works with: the layer model's context (the page surface, the program-wide
// state, the canvas's own tool boxes and frame), the open work, the editor's lower panel with its
// lists, the dialogs it opens, and the canvas's own pointer state. The lower panel, the product
// document, the text editor, the photo dialogs and the main window are built elsewhere; each is reached
// through the small interface here that names what the canvas asks of it, and tests put doubles in
// their place.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/templates/apply_template.h"
#include "platform/result.h"
#include "ui/editor/selection_frame.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The open work as far as the canvas asks of it, beyond what the layer model and the template system
// ask.
class CanvasWork : public LayerWork, public TemplateWork {
 public:
  // The product edits a page entry as a spread of two sides.
  virtual bool EditDoublePage() const = 0;
  // Page entry 1 holds a title page on its right side only.
  virtual bool HasTitlePage() const = 0;
  // The page surface's page picture in page pixels (the whole spread for spread products).
  virtual int GetalbumWidth() const = 0;
  virtual int GetalbumHeight() const = 0;
  virtual int Resolution() const = 0;  // print resolution in dots per inch
  virtual QString ProID() const = 0;
  // An own page template: its layers replace the page, the current side's photos go into its empty
  // photo layers unless clear_page. False when the file's layers cannot be read (the page stays).
  virtual bool LoadPagefromFile(const QString& path, bool clear_page) = 0;
  virtual void LoadPageTemplateName(int page_index, const QString& path) = 0;
  virtual void LoadPageCheck(int page_index) = 0;
  virtual Result<void> SavePage(int page_index) = 0;
};

// A drag that the canvas takes: which list it came from (by its control's name and, for the resource
// lists, its index) and which of its entries. The lists start the drags with this as their data.
struct CanvasDragItem {
  QString list;   // "ImageView", "ImageviewPhoto" or "PicPreview"
  int index = 0;  // the resource list's index in ImageView; 0 for the others
  int item = -1;  // the dragged entry
};

// The lower panel as far as the canvas asks of it, beyond what the layer model asks.
class CanvasPanel : public LayerPanel {
 public:
  // ---- the page strip ----
  virtual int PageStripCount() const = 0;
  // Selects an entry of the strip and redraws it.
  virtual void SelectPageStripEntry(int index) = 0;
  // frmPicture.ShowPage: makes the strip's selected entry the current page.
  virtual void ShowPage(bool save_current_page) = 0;
  // ---- tabs ----
  virtual void ShowPanel(int panel) = 0;  // 0 the photo tray
  // ---- colour picking on the backgrounds tab ----
  // CommandLB(27) and CommandLB(28), the first and the second pick's buttons.
  virtual void SetPickButtons(bool first_checked, bool second_checked) = 0;
  virtual QColor ReferenceColour() const = 0;  // LabelBK's colour
  virtual void SetReferenceColour(const QColor& colour) = 0;
  virtual void SetPageColour(const QColor& colour) = 0;  // LabelFT's colour
  // ---- the photo tray ----
  virtual bool HideUsedPhotos() const = 0;  // CheckHideUsedPhoto
  virtual void SetHideUsedPhotos(bool hide) = 0;
  // Brings the tray's list up to date and answers its entries' file names, in order.
  virtual QStringList TrayFileNames() = 0;
  // Makes the entry the tray's only selected one and brings it into view.
  virtual void SelectTrayEntry(int index) = 0;
  // ---- the lists that start drags onto the page ----
  virtual QString DragFileName(const CanvasDragItem& item) const = 0;
  virtual QString DragCaption(const CanvasDragItem& item, int line) const = 0;
  virtual QSize DragThumbSize(const CanvasDragItem& item) const = 0;
};

// The dialogs that the canvas opens, modal over the main window, beyond the questions of applying a
// template.
class CanvasDialogs : public TemplateQuestions {
 public:
  // The program's name as the title, the information icon; true for Yes.
  virtual bool AskYesNoInformation(const QString& text) = 0;
  virtual void ShowInformation(const QString& text) = 0;  // no title of its own
  // Tells the user why an action on the page could not be finished.
  virtual void ShowFailure(const QString& text) = 0;
  // frmTextEdit: its size, and the layer (of kind 2 or 5) edited with the window's top-left corner
  // placed at a screen point; returns when the editor closes.
  virtual QSize TextEditorSize() const = 0;
  virtual void EditText(int layer, int kind, QPoint screen_top_left) = 0;
  // frmEditPhotoColor and frmCropPicture for a photo layer; each applies its change itself.
  virtual void EditPhotoColour(int layer) = 0;
  virtual void CropPhoto(int layer) = 0;
};

// The pointers the canvas gives its page surface.
enum class SurfacePointer { Default, Move, Pan, FirstPick, SecondPick };

// The tips the canvas shows over its page surface.
enum class CanvasTip {
  PhotoAbove,     // a smaller layer lies under the photo that takes the click
  LowResolution,  // over the low-resolution mark of an enlarged photo
  Margin,         // the pointer in the page's margin band
};

// The page canvas's own view, as its parts ask of it beyond the layer model's LayerCanvas.
class CanvasView {
 public:
  virtual ~CanvasView() = default;
  virtual void SetSurfacePointer(SurfacePointer pointer) = 0;
  // The page surface control's rectangle on the screen, in pixels.
  virtual QRect SurfaceScreenRect() const = 0;
  // A tip over the page surface, which goes when the pointer moves on.
  virtual void ShowTip(CanvasTip tip) = 0;
  virtual void FocusSurface() = 0;
  // The zoom slider of the photo (Picture) or adornment (Adorn) tool box.
  virtual int ZoomSliderValue(CanvasTool tool) const = 0;
  // Sets it as the slider takes a value: one outside its range is not taken.
  virtual void SetZoomSliderValue(CanvasTool tool, int value) = 0;
  // The selection frame's controls as last laid out, in twips.
  virtual const FrameLayout& Frame() const = 0;
  // A press that may drag the layer begins, and its release ends: meanwhile the view repaints only
  // what the layer's changes touch.
  virtual void BeginLayerDrag(int layer) = 0;
  virtual void EndLayerDrag() = 0;
};

// frmView.LayerProcess: the pointer operation in progress.
enum class LayerProcess { Idle, MoveLayer, ResizeLayer, RotateLayer, Picker1, Picker2 };

// The canvas's own state, which its parts share.
struct CanvasState {
  LayerProcess process = LayerProcess::Idle;
  bool CtrlDown = false;
  bool SpaceDown = false;
  bool LoadingEditPhoro = false;
  QPoint LastPointer;     // surface pixels of the last handled press or drag step
  QPoint PanView;         // minus the page's origin at the last press
  int ActiveHandle = -1;  // the resize handle pressed last
  QPointF move_carry;     // page pixels of a drag not yet moved, carried to the next step
  int hover_layer = 0;    // the layer whose box the pointer's hover highlighted last
  QImage picker_page;     // the page as seen, copied when the second colour pick presses
  // The zoom's working copy of the selected layer's picture, and what it was made for.
  WorkImage zoom_picture;
  QString zoom_picture_key;
};

struct CanvasContext {
  LayerContext& layers;
  CanvasPanel& panel;
  CanvasDialogs& dialogs;
  CanvasView& view;
  CanvasState& canvas;
  CanvasWork* work = nullptr;  // the same work as layers.work; null while no work is open
};
