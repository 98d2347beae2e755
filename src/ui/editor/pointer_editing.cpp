/*
 * Pointer, wheel and key events become changes to the page view, to the selected layer and to a
 * side's background tint. The state shared between events is the canvas record: its process value
 * decides what a left drag does, and its last pointer, pan start and carry are set by the press
 * and read by the moves. So a drag needs the order press, moves, release: CanvasPress or
 * PressResizeHandle sets the process or keeps a running pick, CanvasMove applies steps, and
 * CanvasRelease finishes the resize or the pick. Space overrides the process and pans.
 */
#include "ui/editor/pointer_editing.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/colour_text.h"
#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"
#include "ui/editor/canvas_rules.h"
#include "ui/editor/handle_resize.h"
#include "ui/editor/photo_placement.h"
#include "ui/editor/tool_actions.h"

namespace {

int Round(double value) { return int(RoundHalfEven(value)); }

PageSurface& Surface(CanvasContext& c) { return c.layers.surface; }
AppState& State(CanvasContext& c) { return c.layers.state; }

bool HasPageLayers(const CanvasContext& c) { return ModuleLayer::GetLayerCount(c.layers.surface) >= 1; }

// The page's origin in control pixels: where page pixel (0, 0) lies.
QPointF Origin(const PageSurface& s) { return s.SurfaceToControl(QPointF(0, 0)); }

bool Picking(const CanvasContext& c) {
  return c.canvas.process == LayerProcess::Picker1 || c.canvas.process == LayerProcess::Picker2;
}

bool CurrentHoldsPicture(const PageSurface& s) { return !s.Picture(s.CurrentObject()).isNull(); }

// Visible as the compositor draws it ("1", the default).
bool Visible(const PageSurface& s, int id) {
  return id != PageSurface::kNone && s.VectorProperty(id, QStringLiteral("VISIBLE")) == QLatin1String("1");
}

int VectorNumber(const PageSurface& s, int id, const char* name) {
  return Round(ValLeadingNumber(s.VectorProperty(id, QString::fromLatin1(name))));
}

// Looks up the point twice, once among all layers and once among photo layers only. Outside expert
// mode a photo layer with the higher number wins: with results 2 and 5, layer 5 is selected, while
// expert mode takes 2. No hit selects layer 0, which stands for no selection, and hides the box.
void SelectAt(CanvasContext& c, QPoint p) {
  const PageSurface& s = Surface(c);
  int h = ModuleTemplate::FindGroupAtPoint(s, p.x(), p.y());
  const int photo = ModuleTemplate::FindGroupAtPoint(s, p.x(), p.y(), kLayerPhoto);
  if (h < photo && !c.panel.ExpertMode()) h = photo;
  // A press on a corner handle sets ResizeLayer; a press on the surface has to go back to Idle, or
  // the next drag would resize instead of move.
  c.canvas.process = LayerProcess::Idle;
  if (h >= 1) {
    c.layers.canvas.ShowLayerBox(true, h, false);
    ModuleLayer::SelectLayer(c.layers, h, false);
  } else {
    c.layers.canvas.ShowLayerBox(false, 0, false);
    ModuleLayer::SelectLayer(c.layers, 0, false);
  }
}

// ---- the two colour picks ----

// The first pick: the background's colour under the point into the reference colour. False when
// nothing could be picked.
bool FirstPick(CanvasContext& c, QPoint p) {
  // Reads the current object's picture, but takes position and shown height from the record of the
  // side's base layer. Any missing piece returns false before the reference colour is touched.
  PageSurface& s = Surface(c);
  const int current = s.CurrentObject();
  if (!CurrentHoldsPicture(s)) return false;
  const int b = ModuleLayer::FindPageBaseGroup(s, State(c).CurrentPageSide);
  if (b < 1) return false;
  const LayerInfo info = ModuleLayer::GetLayerInfo(s, b);
  // The shown height is the divisor of the scale below.
  if (info.picture_height <= 0) return false;
  const QPointF page = s.ControlToSurface(QPointF(p));
  const int x = Round(page.x() - info.picture_left), y = Round(page.y() - info.picture_top);
  // Converts page pixels into the picture's own pixels, with one ratio for both axes. A picture
  // 3000 pixels high that is shown 1500 high gives 2, so an offset of (100, 50) from its corner
  // reads pixel (200, 100).
  const double scale = double(s.PictureHeight(current)) / info.picture_height;
  const std::optional<QColor> colour =
      ParseColourText(s.PixelColourText(current, Round(x * scale), Round(y * scale)));
  if (!colour) return false;  // outside the picture
  c.panel.SetReferenceColour(*colour);
  return true;
}

// The process advances to the second pick only when a colour was taken. A release outside the
// picture leaves Picker1 in force, so the user can simply press again.
void FirstPickRelease(CanvasContext& c, QPoint p) {
  if (!FirstPick(c, p)) return;
  c.panel.SetPickButtons(false, true);
  c.canvas.process = LayerProcess::Picker2;
  c.view.SetSurfacePointer(SurfacePointer::SecondPick);
}

// The colour of the page as seen under the point, from the copy the press made.
std::optional<QColor> PageColourAt(const CanvasContext& c, QPoint p) {
  // Sampling the copy and not the live page matters because SecondPick tints the page during the
  // drag; live pixels would already contain the previous step's tint. A null copy or a point off
  // the page gives no colour.
  const QImage& page = c.canvas.picker_page;
  const QPointF at = c.layers.surface.ControlToSurface(QPointF(p));
  const QPoint pixel(Round(at.x()), Round(at.y()));
  if (page.isNull() || !page.rect().contains(pixel)) return std::nullopt;
  return QColor(page.pixel(pixel));
}

// The second pick: the page's colour under the point, and the background tinted so that the reference
// colour turns into it; the release stores the tint. False when nothing could be picked.
bool SecondPick(CanvasContext& c, QPoint p, bool release) {
  // Each step shows the tint on the page, but the layer's record takes it only on release, so a
  // drag can try many colours without storing them.
  PageSurface& s = Surface(c);
  if (!CurrentHoldsPicture(s)) return false;
  const int b = ModuleLayer::FindPageBaseGroup(s, State(c).CurrentPageSide);
  if (b < 1) return false;
  const std::optional<QColor> seen = PageColourAt(c, p);
  if (!seen) return false;
  c.panel.SetPageColour(*seen);
  const QColor reference = c.panel.ReferenceColour();
  // The tint is a signed difference per channel: a page red of 200 against a reference red of 180
  // gives +20, and the reverse gives -20.
  const int dr = seen->red() - reference.red(), dg = seen->green() - reference.green(),
            db = seen->blue() - reference.blue();
  const int picture = ModuleLayer::GetLayerObjectIndexes(b)->picture;
  LayerInfo info = ModuleLayer::GetLayerInfo(s, b);
  if (release) {
    info.shift_red = dr;
    info.shift_green = dg;
    info.shift_blue = db;
  }
  s.SetCurrentObject(picture);
  s.SetChannelShift(picture, 0, dr);
  s.SetChannelShift(picture, 1, dg);
  s.SetChannelShift(picture, 2, db);
  if (release)
    SkipFailedStep(ModuleLayer::SetLayerInfo(s, b, info),
                   "the base layer was found above, and a layer gone since has no record to keep");
  s.Repaint();
  return true;
}

// Runs for moves with no button held. While a pick is active, the pointer shape and the box
// highlight are left alone, and only the low-resolution tip can appear.
void Hover(CanvasContext& c, QPoint p) {
  const PageSurface& s = Surface(c);
  const int h = ModuleTemplate::FindGroupAtPoint(s, p.x(), p.y());
  if (!Picking(c)) {
    // The same comparison as in SelectAt, so the tip appears just where a click would prefer the
    // photo layer over the layer found first.
    if (h < ModuleTemplate::FindGroupAtPoint(s, p.x(), p.y(), kLayerPhoto) && !c.panel.ExpertMode())
      c.view.ShowTip(CanvasTip::PhotoAbove);
    if (h < 1) {
      c.view.SetSurfacePointer(SurfacePointer::Default);
    } else {
      // Highlighting is done only when the hovered layer changes, not on every move. Press and
      // release set the remembered layer to 0, so the next hover draws the highlight again.
      if (h != c.canvas.hover_layer) {
        c.canvas.hover_layer = h;
        ModuleLayer::HighlightLayerBoxes(c.layers, h);
      }
      const LayerInfo info = ModuleLayer::GetLayerInfo(s, h);
      // An empty photo layer still counts as movable in edit mode; other kinds need a picture.
      const bool movable =
          info.has_picture != 0 || (ModuleLayer::IsLayerEditMode(c.layers, info) && info.kind == kLayerPhoto);
      c.view.SetSurfacePointer(movable ? SurfacePointer::Move : SurfacePointer::Default);
    }
  }
  const int mark = s.VectorAt(s.ControlToSurface(QPointF(p)));
  if (!Visible(s, mark)) return;
  if (s.VectorProperty(mark, QStringLiteral("NAME")).contains(kWarningNamePart))
    c.view.ShowTip(CanvasTip::LowResolution);
}

}  // namespace

// The page side and the drag's starting values are set for any button; picking and selecting need
// the left one. Without a page nothing changes. The side must be settled before the switch,
// because FirstPick looks up the base layer of the current side.
void CanvasPress(CanvasContext& c, Qt::MouseButton button, QPoint p) {
  PageSurface& s = Surface(c);
  if (s.PageSize().isEmpty()) return;
  AppState& state = State(c);
  const QPointF origin = Origin(s);
  if (c.work && c.work->EditDoublePage()) {
    const double page_x = s.ControlToSurface(QPointF(p)).x();
    state.CurrentPageSide =
        PressSide(true, c.work->HasTitlePage(), state.CurrentPageIndex, page_x, c.work->PageWidth());
    c.work->ShowActivePage(true, state.CurrentPageSide);
  } else {
    state.CurrentPageSide = 0;
  }
  if (button == Qt::LeftButton) {
    switch (c.canvas.process) {
      case LayerProcess::Picker1:
        FirstPick(c, p);
        break;
      case LayerProcess::Picker2:
        if (CurrentHoldsPicture(s)) {
          // The copy is rendered once per press, before any tint of this drag, and PageColourAt
          // reads it until the next press. The tint itself starts with the first move or with the
          // release.
          c.canvas.picker_page = RenderSurfaceObjects(s);
          if (const std::optional<QColor> seen = PageColourAt(c, p)) c.panel.SetPageColour(*seen);
        }
        break;
      default:
        SelectAt(c, p);
        if (state.CurrentLayerIndex >= 1) c.view.BeginLayerDrag(state.CurrentLayerIndex);
        break;
    }
  }
  c.canvas.hover_layer = 0;
  c.canvas.move_carry = QPointF();
  // The scroll at the press is the negated page origin. CanvasMove subtracts the drag from it: an
  // origin of (-120, -40) gives (120, 40), and a drag of (10, 5) then scrolls to (110, 35).
  c.canvas.PanView = QPoint(Round(-origin.x()), Round(-origin.y()));
  c.canvas.LastPointer = p;
}

void CanvasMove(CanvasContext& c, Qt::MouseButtons buttons, QPoint p) {
  if (!HasPageLayers(c)) return;
  c.view.FocusSurface();
  CanvasState& cs = c.canvas;
  // A pan leaves the last pointer alone, so this is the whole way since the press and is applied
  // to the scroll kept there. Moving and resizing advance it after each step, so there it is one
  // step only. Advancing it while panning would lose the earlier part of the drag.
  const QPoint d = p - cs.LastPointer;
  if (buttons & Qt::LeftButton) {
    if (cs.SpaceDown) {
      c.view.SetSurfacePointer(SurfacePointer::Pan);
      Surface(c).SetScroll(cs.PanView - d);
      return;
    }
    if (p == cs.LastPointer) return;
    const int selected = State(c).CurrentLayerIndex;
    switch (cs.process) {
      case LayerProcess::Idle:
      case LayerProcess::MoveLayer:
        // The carry holds what rounding to page pixels left over from the previous step; the press
        // clears it, so no remainder passes from one drag to the next.
        MoveLayerBy(c, selected, d, &cs.move_carry);
        cs.LastPointer = p;
        c.layers.canvas.ShowLayerBox(true, State(c).CurrentLayerIndex, false);
        break;
      case LayerProcess::ResizeLayer:
        ResizeLayerByHandle(c, p);
        cs.LastPointer = p;
        c.layers.canvas.ShowLayerBox(true, State(c).CurrentLayerIndex, false);
        break;
      case LayerProcess::Picker1:
        if (!FirstPick(c, p)) return;
        break;
      case LayerProcess::Picker2:
        if (!SecondPick(c, p, false)) return;
        break;
      case LayerProcess::RotateLayer:
        break;  // nothing enters it: the rotation markers are never shown
    }
    CheckMarginXY(c, p);
    return;
  }
  if (buttons == Qt::NoButton) {
    if (cs.SpaceDown) {
      c.view.SetSurfacePointer(SurfacePointer::Pan);
      return;
    }
    Hover(c, p);
  }
  CheckMarginXY(c, p);
}

// The drag, Space and hover states are cleared before the first return, so they end even when
// there is no work or no selected layer. The selected layer's record is read once and goes through
// all steps of the resize below.
void CanvasRelease(CanvasContext& c, QPoint p) {
  c.view.EndLayerDrag();
  c.canvas.SpaceDown = false;
  c.canvas.hover_layer = 0;
  if (!c.work) return;
  AppState& state = State(c);
  const int n = state.CurrentLayerIndex;
  if (n < 1 || !ModuleLayer::HasLayer(Surface(c), n)) {
    c.view.SetSurfacePointer(SurfacePointer::Default);
    return;
  }
  LayerInfo info = ModuleLayer::GetLayerInfo(Surface(c), n);
  switch (c.canvas.process) {
    case LayerProcess::Idle:
      c.view.SetSurfacePointer(SurfacePointer::Default);
      break;
    case LayerProcess::ResizeLayer:
      // While a frame is being dragged, only the record and the objects' places change; the photo
      // is refitted here, once. If that fails, the user is told, and the frame, the places and the
      // box are still brought up to date.
      if (Result<void> reloaded = ModuleLayer::ReloadLayerPhoto(c.layers, n, info, true); !reloaded)
        c.dialogs.ShowFailure(FailureText(state, Texts::kPictureNotPlaced,
                                          "refitting a resized frame's photo", reloaded.error()));
      // Only the plain border is made anew for the new size, and the record is stored here only if
      // that succeeded.
      if (info.has_frame == kYes && info.frame_type == kFramePlainBorder) {
        if (Result<void> framed = ModuleLayer::SetLayerFrame(c.layers, n, QString(), info, false); framed)
          SkipFailedStep(ModuleLayer::SetLayerInfo(Surface(c), n, info),
                         "the layer was checked above, and a layer gone since has no record to keep");
      }
      ModuleLayer::PlaceLayerObjects(Surface(c), n, info);
      c.view.SetSurfacePointer(SurfacePointer::Default);
      ModuleLayer::UpdateLayerBox(c.layers, n, info);
      break;
    case LayerProcess::Picker1:
      FirstPickRelease(c, p);
      break;
    case LayerProcess::Picker2:
      SecondPick(c, p, true);
      break;
    default:
      break;
  }
  c.layers.canvas.ShowLayerBox(true, state.CurrentLayerIndex, false);
  ModuleLayer::SelectLayer(c.layers, state.CurrentLayerIndex, true);
}

// With Ctrl, from the event or from the tracked key, the wheel changes the selected picture's
// scale, otherwise the page zoom. Ctrl over no layer, an empty layer or a text layer does nothing;
// it does not fall back to zooming the page.
void CanvasWheel(CanvasContext& c, int delta, bool ctrl, QPoint p, QSize control) {
  if (!c.work) return;
  PageSurface& s = Surface(c);
  if (ctrl || c.canvas.CtrlDown) {
    const int n = State(c).CurrentLayerIndex;
    if (n < 1) return;
    const LayerInfo info = ModuleLayer::GetLayerInfo(s, n);
    if (info.has_picture == 0) return;
    CanvasTool tool;
    if (info.kind == kLayerPhoto)
      tool = CanvasTool::Picture;
    else if (info.kind == kLayerAdornment || info.kind == kLayerDroppedAdornment)
      tool = CanvasTool::Adorn;
    else
      return;
    constexpr int kWheelDivisor = 5;
    // A delta of 120 moves the slider by 24, so 500 becomes 524, a scale of 0.524. The value is
    // read back from the slider, so the scale applied is the one it really shows.
    c.view.SetZoomSliderValue(tool, Round(c.view.ZoomSliderValue(tool) + double(delta) / kWheelDivisor));
    ZoomSliderChanged(c, c.view.ZoomSliderValue(tool));
    return;
  }
  const double fit = PageFit(control, c.work->GetalbumWidth(), c.work->GetalbumHeight());
  s.SetZoomAt(WheelZoom(s.Zoom(), delta, fit, State(c).LayerPictureScale), QPointF(p));
}

// The selection frame is laid out from zoom and page origin, so after a change of either it must
// be placed again. The tool boxes are hidden instead of moved.
void CanvasViewChanged(CanvasContext& c) {
  if (!HasPageLayers(c) || !c.work) return;
  c.layers.canvas.ShowLayerBox(true, State(c).CurrentLayerIndex, false);
  c.work->ShowMargin(true);
  c.work->ShowActivePage(true, State(c).CurrentPageSide);
  for (CanvasTool tool : {CanvasTool::Picture, CanvasTool::Adorn, CanvasTool::Text, CanvasTool::Drag})
    c.layers.canvas.ShowTool(tool, false);
}

bool CanvasKeyDown(CanvasContext& c, int key, int mask) {
  const CanvasKey k = KeyDownAction(key, mask);
  // Recorded before the action is looked at, so Ctrl is noticed even when the key itself is passed
  // on.
  if (k.sets_ctrl) c.canvas.CtrlDown = true;
  PageSurface& s = Surface(c);
  AppState& state = State(c);
  switch (k.action) {
    case CanvasKeyAction::PassOn:
      return false;
    case CanvasKeyAction::None:
      return true;
    case CanvasKeyAction::SpaceDown:
      c.view.SetSurfacePointer(SurfacePointer::Pan);
      c.canvas.SpaceDown = true;
      return true;
    case CanvasKeyAction::Nudge:
      // No carry is given, so each key press stands alone and leaves no remainder for a later
      // drag.
      MoveLayerBy(c, state.CurrentLayerIndex, k.nudge);
      ModuleLayer::SelectLayer(c.layers, state.CurrentLayerIndex, true);
      s.Repaint();
      return true;
    case CanvasKeyAction::EndProcess:
      EndColourPick(c);
      return true;
    case CanvasKeyAction::Delete: {
      if (state.CurrentLayerIndex <= 0) return false;
      // The kind is read once, before any deletion. The click handler sets the selection to 0 when
      // it deletes, so reading the record again between the tests would ask about a layer that is
      // gone.
      const int kind = ModuleLayer::GetLayerInfo(s, state.CurrentLayerIndex).kind;
      if (kind == kLayerPhoto) ToolButtonClick(c, kToolDeletePhotoLayer);
      if (kind == kLayerAdornment || kind == kLayerDroppedAdornment) ToolButtonClick(c, kToolDeleteAdorn);
      if (kind == kLayerText || kind == kLayerTitleText) ToolButtonClick(c, kToolDeleteText);
      return true;
    }
    case CanvasKeyAction::ZoomIn:
    case CanvasKeyAction::ZoomOut:
      if (!HasPageLayers(c)) return false;
      s.SetZoom(k.action == CanvasKeyAction::ZoomIn ? KeyZoomIn(s.Zoom(), state.LayerPictureScale)
                                                    : KeyZoomOut(s.Zoom()));
      s.Repaint();
      return true;
  }
  return true;
}

void CanvasKeyUp(CanvasContext& c, int key) {
  if (key == Qt::Key_Space) {
    c.view.SetSurfacePointer(SurfacePointer::Default);
    c.canvas.SpaceDown = false;
  }
  if (key == Qt::Key_Control) c.canvas.CtrlDown = false;
}

// The key-up event goes elsewhere once the focus is lost. Without this reset Space would keep
// panning and the wheel would keep scaling the picture after the return.
void CanvasKeysLost(CanvasContext& c) {
  c.canvas.CtrlDown = false;
  if (c.canvas.SpaceDown) {
    c.canvas.SpaceDown = false;
    c.view.SetSurfacePointer(SurfacePointer::Default);
  }
}

// The band is as wide as the margin guide's pen, and a hidden guide means no tip. For the one
// product with a right guide, the side strips also take in that guide's width at the current zoom:
// at 50 per cent a width of 40 and a pen of 6 give 26.
void CheckMarginXY(CanvasContext& c, QPoint p) {
  if (!c.work) return;
  const PageSurface& s = Surface(c);
  const int margin = s.FindVector(QStringLiteral("Margin"));
  if (!Visible(s, margin)) return;
  const int w = VectorNumber(s, margin, "PENWIDTH");
  int l = w;
  const double z = s.Zoom();
  if (c.work->ProID() == kProductWithRightMargin) {
    const int right = s.FindVector(QStringLiteral("MarginRight2"));
    if (Visible(s, right)) l = Round(z / 100 * VectorNumber(s, right, "WIDTH") + w);
  }
  const QPoint o = s.Offset() - s.Scroll();
  const QSize page(Round(z / 100 * c.work->GetalbumWidth()), Round(z / 100 * c.work->GetalbumHeight()));
  if (InMarginBand(p, o, page, l, w)) c.view.ShowTip(CanvasTip::Margin);
}

// Starts a resize without passing through CanvasPress, so process, handle and last pointer are all
// set here. CanvasMove then calls ResizeLayerByHandle for each step.
void PressResizeHandle(CanvasContext& c, int handle, Qt::MouseButton button, QPoint in_handle) {
  if (button != Qt::LeftButton) return;
  c.canvas.process = LayerProcess::ResizeLayer;
  c.canvas.ActiveHandle = handle;
  const FrameLayout& frame = c.view.Frame();
  // The index also subscripts the frame's marker array; one outside 0 to 7 leaves the last pointer
  // as it was.
  if (handle >= 0 && handle < kHandleCount)
    c.canvas.LastPointer = HandlePressPointer(handle, frame.markers[handle], in_handle, kTwipsPerPixel);
  ModuleLayer::SelectLayer(c.layers, State(c).CurrentLayerIndex, false);
  c.view.BeginLayerDrag(State(c).CurrentLayerIndex);
}

void ResizeLayerByHandle(CanvasContext& c, QPoint p) {
  PageSurface& s = Surface(c);
  const int n = State(c).CurrentLayerIndex;
  if (!ModuleLayer::HasLayer(s, n)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(s, n);
  // Works on a local copy of the record; when the step changes nothing, neither the objects nor
  // the stored record are touched.
  if (!ResizeStep(info, c.canvas.ActiveHandle, p, s.Zoom(), c.view.Frame(), kTwipsPerPixel)) return;
  ModuleLayer::PlaceLayerObjects(s, n, info);
  SkipFailedStep(ModuleLayer::SetLayerInfo(s, n, info),
                 "the layer was checked above, and a layer gone since has no record to keep");
  ModuleLayer::UpdateLayerBox(c.layers, n, info);
}
