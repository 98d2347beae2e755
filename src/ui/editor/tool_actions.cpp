/*
 * Carries out the tool boxes' commands on the selected layer. Clicks go through ToolButtonClick,
 * while the order and zoom buttons act on their press through functions of their own; the Delete
 * key and the wheel with Ctrl end up here too. Each command takes the selection from the shared
 * state, does nothing when it is below 1, and reads the layer's record afresh. Commands that
 * remove a layer set the selection to 0, so later ones cannot act on its old number.
 */
#include "ui/editor/tool_actions.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "ui/editor/photo_placement.h"

#include <QFileInfo>

namespace {

constexpr int kQuarterTurn = -90;
// Layer 1 is refused before the user is even asked.
constexpr int kLowestDeletablePhotoLayer = 2;

bool IsText(int kind) { return kind == kLayerText || kind == kLayerTitleText; }
bool IsAdornment(int kind) { return kind == kLayerAdornment || kind == kLayerDroppedAdornment; }

int Selected(const CanvasContext& c) { return c.layers.state.CurrentLayerIndex; }

// A folder of that name does not count as a photo, and an empty path is turned away before it is
// resolved.
bool PhotoFileExists(const QString& path) { return !path.isEmpty() && QFileInfo(ResolvePath(path)).isFile(); }

// The callers check the layer's kind first; nothing here does.
void DeleteLayer(CanvasContext& c, int layer, CanvasTool box) {
  ModuleTemplate::DeleteLayerGroup(c.layers.surface, layer);
  c.layers.surface.Repaint();
  c.layers.state.CurrentLayerIndex = 0;
  c.layers.canvas.ShowTool(box, false);
}

void DeletePhotoLayer(CanvasContext& c, int layer) {
  if (layer < kLowestDeletablePhotoLayer) return;
  if (!c.dialogs.AskYesNoInformation(LanguageText(c.layers.state, Texts::kAskDeletePhotoLayer))) return;
  c.layers.canvas.ShowTool(CanvasTool::Picture, false);
  c.layers.canvas.ShowTool(CanvasTool::Drag, false);
  const LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  if (info.kind != kLayerPhoto) return;
  CanvasBusyPointer busy(c.layers.canvas);
  ModuleTemplate::DeleteLayerGroup(c.layers.surface, layer);
  c.layers.canvas.ShowLayerBox(false, 0, false);
  c.layers.surface.Repaint();
  // The used-photo marks and counts are renewed after the group is deleted, so that they no longer
  // include its photo.
  if (c.work) {
    c.work->MarkUsedImage();
    c.work->ImageUsedCount();
  }
  c.layers.state.CurrentLayerIndex = 0;
}

// Mask and frame are removed in turn on one copy of the record, so the second store keeps what the
// first one changed. Without with_mask the mask stays and only the frame goes.
void RemoveFrameOrMask(CanvasContext& c, int layer, bool with_mask) {
  LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  {
    CanvasBusyPointer busy(c.layers.canvas);
    if (with_mask && info.has_mask != 0) {
      // Cleared before the calls below, which are handed this record and have to see a layer
      // without a mask.
      info.has_mask = 0;
      ModuleLayer::ResetLayerMask(c.layers, layer, info);
      ModuleLayer::PlaceLayerObjects(c.layers.surface, layer, info);
      SkipFailedStep(ModuleLayer::SetLayerInfo(c.layers.surface, layer, info),
                     "the record was read from the layer, and a layer gone since has no record to keep");
    }
    if (info.has_frame != 0) {
      info.frame_type = kFramePlainBorder;
      info.has_frame = 0;
      // An empty file name with the plain border type and has_frame 0 stands for no frame. A
      // failure is reported, and the record is still stored without the frame.
      if (Result<void> removed = ModuleLayer::SetLayerFrame(c.layers, layer, QString(), info, false);
          !removed)
        c.dialogs.ShowFailure(
            FailureText(c.layers.state, Texts::kFrameNotApplied, "taking a frame off", removed.error()));
      ModuleLayer::PlaceLayerObjects(c.layers.surface, layer, info);
      SkipFailedStep(ModuleLayer::SetLayerInfo(c.layers.surface, layer, info),
                     "the record was read from the layer, and a layer gone since has no record to keep");
    }
    ModuleLayer::UpdateLayerBox(c.layers, layer, info);
    ModuleLayer::SelectLayer(c.layers, layer, true);
    c.layers.canvas.ShowLayerBox(true, layer, false);
  }
}

void FindPhotoInTray(CanvasContext& c, int layer) {
  c.panel.ShowPanel(kPanelPhotoTray);
  const LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  const QString path = ModuleLayer::WorkPhotoPath(c.layers.state, info.picture_source);
  if (!PhotoFileExists(path)) return;
  // A photo that sits in a layer is a used one, so the filter would keep it out of the tray. It
  // has to be off before the names are read below, because the index found is an index into that
  // list.
  if (c.panel.HideUsedPhotos()) c.panel.SetHideUsedPhotos(false);
  // Names are compared in upper case, as keys; the file itself is the one the resolver finds.
  const QString key = ToSlashPath(ResolvePath(path)).toUpper();
  const QStringList names = c.panel.TrayFileNames();
  for (int i = 0; i < names.size(); ++i) {
    // Both paths are resolved and brought to the same slashes and case before comparing. The first
    // match is selected; with none, the tray's selection stays.
    if (ToSlashPath(ResolvePath(names[i])).toUpper() == key) {
      c.panel.SelectTrayEntry(i);
      return;
    }
  }
}

}  // namespace

// Sets the process to Idle whatever it was. The crop and edit commands call it before they open a
// dialog, so that no pick is still waiting when the dialog closes.
void EndColourPick(CanvasContext& c) {
  c.panel.SetPickButtons(false, false);
  c.canvas.process = LayerProcess::Idle;
  c.view.SetSurfacePointer(SurfacePointer::Default);
}

void ToolButtonClick(CanvasContext& c, int index) {
  const int layer = Selected(c);
  if (layer < 1) return;
  PageSurface& surface = c.layers.surface;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  switch (index) {
    case kToolRotatePhoto:
      RotateLayerPhoto(c, layer, kQuarterTurn);
      surface.Repaint();
      break;
    case kToolDeletePhoto:
      ModuleLayer::ClearLayerPhoto(c.layers, layer, info, true, false);
      surface.Repaint();
      break;
    case kToolEditPhoto:
    case kToolEditText:
      DoubleClickAction(c);
      break;
    case kToolDeleteText:
      if (!c.dialogs.AskYesNoInformation(LanguageText(c.layers.state, Texts::kAskDeleteText))) return;
      if (IsText(info.kind)) DeleteLayer(c, layer, CanvasTool::Text);
      break;
    case kToolDeleteAdorn:
      if (IsAdornment(info.kind)) DeleteLayer(c, layer, CanvasTool::Adorn);
      break;
    case kToolCropPhoto:
      if (info.has_picture != 0 && info.kind == kLayerPhoto) {
        EndColourPick(c);
        c.dialogs.CropPhoto(layer);
      }
      break;
    case kToolFindPhoto:
      FindPhotoInTray(c, layer);
      break;
    case kToolDeleteFrame:
      RemoveFrameOrMask(c, layer, false);
      break;
    case kToolDeleteMask:
      RemoveFrameOrMask(c, layer, true);
      break;
    case kToolDeletePhotoLayer:
      DeletePhotoLayer(c, layer);
      break;
    default:
      break;  // the zoom and order buttons act on their press
  }
}

// Other button indexes return before the selection is touched.
void LayerOrderPress(CanvasContext& c, int index, bool right_button) {
  const int layer = Selected(c);
  if (layer < 1) return;
  const bool up = index == kToolAdornUp || index == kToolTextUp || index == kToolPhotoUp;
  const bool down = index == kToolAdornDown || index == kToolTextDown || index == kToolPhotoDown;
  if (up)
    ModuleLayer::MoveLayerUp(c.layers, layer, right_button);
  else if (down)
    ModuleLayer::MoveLayerDown(c.layers, layer, right_button);
  else
    return;
  // The selection is read again, since moving a layer in the order can change its number.
  ModuleLayer::SelectLayer(c.layers, Selected(c), true);
}

bool IsZoomButton(int index) {
  return index == kToolZoomInPhoto || index == kToolZoomOutPhoto || index == kToolZoomInAdorn ||
         index == kToolZoomOutAdorn;
}

// Photo buttons apply to photo layers and adornment buttons to both adornment kinds; a layer
// without a picture suits neither. ZoomButtonStep does not repeat this test.
bool ZoomButtonApplies(const CanvasContext& c, int index) {
  const LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, Selected(c));
  if (info.has_picture == 0) return false;
  if (index == kToolZoomInPhoto || index == kToolZoomOutPhoto) return info.kind == kLayerPhoto;
  if (index == kToolZoomInAdorn || index == kToolZoomOutAdorn) return IsAdornment(info.kind);
  return false;
}

int ZoomButtonStep(CanvasContext& c, int index) {
  const int layer = Selected(c);
  if (layer < 1) return 0;
  if (index == kToolZoomInPhoto || index == kToolZoomInAdorn) return ZoomLayerIn(c, layer);
  if (index == kToolZoomOutPhoto || index == kToolZoomOutAdorn) return ZoomLayerOut(c, layer);
  return 0;
}

void ZoomSliderChanged(CanvasContext& c, int value) {
  const int layer = Selected(c);
  if (layer < 1) return;
  // The factor is a double, so the division keeps the fraction: 524 gives 0.524, where whole
  // numbers would give 0.
  ZoomLayerToSlider(c, layer, value / kSliderFactor);
}

// Centres the editor in one half of the surface: the left for side 1, the right for any other
// value, 0 included. For a surface 1000 wide from 0 and an editor 300 wide, left is 100 or 600.
QPoint TextEditorPosition(const QRect& s, QSize editor, int side) {
  const int half = s.width() / 2;
  const int top = s.top() + (s.height() - editor.height()) / 2;
  const int left =
      side == 1 ? s.left() + (half - editor.width()) / 2 : s.left() + half + (half - editor.width()) / 2;
  return QPoint(left, top);
}

void DoubleClickAction(CanvasContext& c) {
  const int layer = Selected(c);
  if (layer < 1) return;
  PageSurface& surface = c.layers.surface;
  const LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  const int picture = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  EndColourPick(c);
  if (info.kind == kLayerPhoto) {
    if (!PhotoFileExists(ModuleLayer::WorkPhotoPath(c.layers.state, info.picture_source))) {
      c.canvas.LoadingEditPhoro = false;
      return;
    }
    // The flag is set while the colour dialog is open, so a second double click that arrives
    // meanwhile does not open another. It must be cleared on the way out, or no photo could be
    // edited again.
    if (c.canvas.LoadingEditPhoro) return;
    c.canvas.LoadingEditPhoro = true;
    surface.SetCurrentObject(picture);
    c.dialogs.EditPhotoColour(layer);
    c.view.SetSurfacePointer(SurfacePointer::Default);
    c.canvas.LoadingEditPhoro = false;
    return;
  }
  if (IsText(info.kind)) {
    surface.SetCurrentObject(picture);
    const QPoint at = TextEditorPosition(c.view.SurfaceScreenRect(), c.dialogs.TextEditorSize(),
                                         c.layers.state.CurrentPageSide);
    c.dialogs.EditText(layer, info.kind, at);
  }
  c.view.SetSurfacePointer(SurfacePointer::Default);
  c.canvas.LoadingEditPhoro = false;
}
