/*
 * Decides what a drag over the page would do and carries out the drop. A CanvasDragItem travels as
 * bytes between EncodeDragItem and DecodeDragItem; DragOverPage answers with a cursor, and
 * DropOnPage picks a handler by the source list and the index in it. Both first set
 * CurrentPageSide from the pointer, and the handlers read it back through Side. A handler checks
 * its target, finds or makes a layer and fills its record, and passes a failure to the PageGuard,
 * which puts the page back. The conditions in DragOverPage mirror those in the handlers, so the
 * two have to change together.
 */
#include "ui/editor/page_drops.h"

#include "engine/core/design_file.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/mrs_file.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_masks.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/apply_template.h"
#include "engine/templates/layer_groups.h"
#include "imaging/page_surface.h"
#include "imaging/repaint_hold.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "ui/editor/canvas_rules.h"
#include "ui/editor/tool_actions.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeData>

namespace {

constexpr int kDragDataVersion = 1;
constexpr int kOwnSizeMode = 1;  // the resource's header gives its own size at 300 dpi
constexpr double kResourceDpi = 300;
constexpr double kAdornmentLift = 0.75;  // of its height, the adornment lies above the drop point
constexpr int kNewTextOffset = 12;       // page pixels up and left of the drop point
constexpr int kNewTextSize = 12;
constexpr int kPathLine = 1;  // the caption line of a resource list that holds the file's path
constexpr int kFontLine = 2;  // the caption line of the text list that holds the font's name

int Round(double value) { return int(RoundHalfEven(value)); }

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(ResolvePath(path)).isFile(); }

// Every way out of a drop gives the surface back its repainting and the default pointer.
class DropScope {
 public:
  // Remembers whether repainting was already suspended at the start, because a suspension made by
  // a caller is not this drop's to end.
  explicit DropScope(CanvasContext& c) : c_(c), was_suspended_(c.layers.surface.RepaintSuspended()) {}
  ~DropScope() {
    PageSurface& s = c_.layers.surface;
    // Suspensions can be nested, so one resume may not be enough; the loop repeats until the
    // surface repaints again, and kMaxDepth bounds it should the surface stay suspended.
    for (int guard = 0; !was_suspended_ && s.RepaintSuspended() && guard < kMaxDepth; ++guard)
      s.ResumeRepaint();
    c_.layers.canvas.SetBusyPointer(false);
  }
  DropScope(const DropScope&) = delete;
  DropScope& operator=(const DropScope&) = delete;

 private:
  static constexpr int kMaxDepth = 64;
  CanvasContext& c_;
  bool was_suspended_;
};

// What a drop needs of the pointer: the control point and the page point.
struct DropPoint {
  QPoint control;
  QPointF page;
};

// The drop's own failure: the page goes back to how it was before the drop, and the user reads text
// `text` of the language file while the log keeps why.
class PageGuard {
 public:
  // The snapshot is taken here, so the guard has to be made before the drop's first change to the
  // page. The selected layer is kept beside it because it lives in the state and not on the
  // surface.
  explicit PageGuard(CanvasContext& c)
      : c_(c), snapshot_(c.layers.surface.TakePageSnapshot()), selected_(c.layers.state.CurrentLayerIndex) {}
  void Failed(int text, const char* what, const QString& why) {
    // The page is put back before the message appears, so the user reads it over the restored
    // page.
    Restore();
    c_.dialogs.ShowFailure(FailureText(c_.layers.state, text, what, why));
  }
  // The same for a failure that the user has already been shown.
  void Restore() {
    c_.layers.surface.RestorePageSnapshot(snapshot_);
    c_.layers.state.CurrentLayerIndex = selected_;
    c_.layers.canvas.ShowLayerBox(false, 0, false);
    c_.layers.surface.Repaint();
  }

 private:
  CanvasContext& c_;
  PageSnapshot snapshot_;
  int selected_;
};

int Side(const CanvasContext& c) { return c.layers.state.CurrentPageSide; }
bool SideEmpty(const CanvasContext& c) { return ModuleLayer::IsCurrentSideEmpty(c.layers.surface, Side(c)); }

void HideSelection(CanvasContext& c) { c.layers.canvas.ShowLayerBox(false, 0, false); }

void RefreshTail(CanvasContext& c) {
  if (!c.work) return;
  c.work->UpdatePreview(c.layers.state.CurrentPageIndex);
  c.work->ShowMargin(true);
  c.work->ShowActivePage(true, Side(c));
  c.work->MarkUsedImage();
  c.work->ImageUsedCount();
}

// The side under the point; nullopt on the blank left side of a title spread.
std::optional<int> SideAt(const CanvasContext& c, const DropPoint& p) {
  // Without a work object there is no spread to divide, so the whole surface counts as side 0.
  if (!c.work) return 0;
  return DropSide(c.work->EditDoublePage(), c.work->HasTitlePage(), c.layers.state.CurrentPageIndex,
                  p.page.x(), c.work->PageWidth());
}

int PhotoLayerAt(const CanvasContext& c, const DropPoint& p) {
  return ModuleTemplate::FindGroupAtPoint(c.layers.surface, p.control.x(), p.control.y(), kLayerPhoto);
}

// A border or mask goes only onto a photo layer above the side's background (above layer 1 without one).
int FramableLayerAt(const CanvasContext& c, const DropPoint& p) {
  const int n = PhotoLayerAt(c, p);
  // The background itself does not qualify: with the base at layer 3, a hit on layer 3 gives 0 and
  // a hit on layer 4 gives 4. Callers take a result below 1 as no target.
  return n > ModuleLayer::FindPageBaseGroupOrFirst(c.layers.surface, Side(c)) ? n : 0;
}

// The per-layer values of the picture object, and of the frame object for a framed layer, into the
// record.
void ReadLayerObjectState(const PageSurface& s, int layer, LayerInfo& info) {
  // The result is dereferenced unchecked, so layer has to be an existing layer number.
  const ModuleLayer::LayerObjectIndexes o = *ModuleLayer::GetLayerObjectIndexes(layer);
  info.picture_mode = s.Object(o.picture).mode;
  info.transparency = s.Object(o.picture).transparency;
  if (info.has_frame == kYes) info.frame_transparency = s.Object(o.frame).transparency;
}

Result<int> NewLayer(CanvasContext& c, std::int32_t kind) {
  Result<ModuleLayer::LayerObjectIndexes> made = ModuleTemplate::CreateLayerGroup(c.layers.surface, kind);
  if (!made) return Fail(made.error());
  return int(made->layer);
}

// A new layer's record: its side, kind and an opaque picture.
LayerInfo NewRecord(const CanvasContext& c, int layer, std::int32_t kind) {
  // Starts from the record the layer already has and overrides three fields, so the rest survives
  // when DropBackground calls this for a background that was there before.
  LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  info.side = Side(c);
  info.transparency = kOpaque;
  info.kind = kind;
  return info;
}

void DropTemplate(CanvasContext& c, PageGuard& guard, const QString& path, bool layout) {
  if (!layout) c.layers.canvas.SetBusyPointer(true);
  // A missing file ends the drop quietly, before the selection is hidden or anything on the page
  // changes.
  if (!FileExists(path)) return;
  HideSelection(c);
  TemplateContext tc{c.layers, c.work, c.dialogs};
  Result<void> applied = layout ? ModuleTemplate::ApplyLayoutToPage(tc, path, Side(c), false, false)
                                : ModuleTemplate::ApplyTemplateToPage(tc, path, Side(c), false);
  // This refusal has to be told apart before the general failure below, or the user would get a
  // second message for the same drop.
  if (ModuleTemplate::IsOtherShapeRefusal(applied)) return guard.Restore();  // its message was shown
  if (!applied)
    return guard.Failed(Texts::kTemplateNotApplied, "a template or layout dropped on the page",
                        applied.error());
  ModuleLayer::DrawLayerPlaceholders(c.layers);
  RefreshTail(c);
}

void DropOwnPageTemplate(CanvasContext& c, PageGuard& guard, const QString& path) {
  c.layers.canvas.SetBusyPointer(true);
  // A saved page is loaded by the work object, so without one there is nothing to do.
  if (!FileExists(path) || !c.work) return;
  HideSelection(c);
  const int page = c.layers.state.CurrentPageIndex;
  if (!c.work->LoadPagefromFile(path, false))
    return guard.Failed(Texts::kTemplateNotApplied, "a saved page dropped on the page",
                        QStringLiteral("%1 holds no page that can be read").arg(QFileInfo(path).fileName()));
  c.work->LoadPageTemplateName(page, path);
  c.work->LoadPageCheck(page);
  // Saved only after the page is loaded and its template name and check are done. A failed save
  // also takes the page back to its state before the drop.
  if (Result<void> saved = c.work->SavePage(page); !saved)
    return guard.Failed(Texts::kCouldNotSave, "saving the page a saved page was dropped on", saved.error());
  RefreshTail(c);
}

void DropBackground(CanvasContext& c, PageGuard& guard, const QString& path) {
  if (c.layers.state.LoadingLayerPicture || !FileExists(path)) return;
  PageSurface& s = c.layers.surface;
  int n = 0;
  // An empty side gets a new background layer. A side with layers has its own background reused,
  // and one that has none leaves n below 1, which brings the notice below and changes nothing.
  if (SideEmpty(c)) {
    Result<int> made = NewLayer(c, kLayerBackground);
    if (!made) return guard.Failed(Texts::kOperationNotDone, "a background layer", made.error());
    n = *made;
  } else {
    n = ModuleLayer::FindPageBaseGroup(s, Side(c));
  }
  if (n < 1) {
    c.dialogs.ShowInformation(LanguageText(c.layers.state, Texts::kNoBackgroundLayer));
    return;
  }
  LayerInfo info = NewRecord(c, n, kLayerBackground);
  c.layers.canvas.SetBusyPointer(true);
  ModuleLayer::ResetLayerMask(c.layers, n, info);
  if (Result<void> put = ModuleLayer::SetLayerPicture(c.layers, n, path, info, false); !put)
    return guard.Failed(Texts::kPictureNotPlaced, "a background dropped on the page", put.error());
  // The channel shifts belong to the replaced picture. They are cleared in the record here and on
  // the picture object in the loop below, so that the two agree when the record is stored.
  info.shift_red = info.shift_green = info.shift_blue = 0;
  const int picture = ModuleLayer::GetLayerObjectIndexes(n)->picture;
  s.SetCurrentObject(picture);
  for (int channel = 0; channel < 3; ++channel) s.SetChannelShift(picture, channel, 0);
  s.Repaint();
  SkipFailedStep(ModuleLayer::SetLayerInfo(s, n, info), "the background layer was found or made above");
  if (c.work) {
    c.work->UpdatePreview(c.layers.state.CurrentPageIndex);
    c.work->ShowMargin(true);
    c.work->ShowActivePage(true, Side(c));
  }
}

void DropAdornment(CanvasContext& c, PageGuard& guard, const CanvasDragItem& item, const QString& path,
                   const DropPoint& p) {
  // An adornment needs a side that already has layers; DragOverPage refuses the empty side on the
  // same condition.
  if (c.layers.state.LoadingLayerPicture || !FileExists(path) || SideEmpty(c)) return;
  c.layers.canvas.SetBusyPointer(true);
  const Result<ModuleMrsFIle::MrsHeader> read = ReadDesignFile(path, ModuleMrsFIle::ReadMrsHeaderFrom);
  SkipFailedStep(read, "an adornment whose header cannot be read takes its thumbnail's size");
  const ModuleMrsFIle::MrsHeader header = read.value_or({});
  const QSize thumb = c.panel.DragThumbSize(item);
  double w = thumb.width(), h = thumb.height();
  const double ps = c.layers.state.PreviewScale;
  // Converts the header's size at 300 dpi to page pixels: a width of 600 at a work resolution of
  // 300 and a preview scale of 4 gives 600 * 300 / 300 / 4 = 150. Without a work object or a
  // positive scale the thumbnail's size stands.
  if (header.SizeMode == kOwnSizeMode && c.work && ps > 0) {
    w = header.Width * c.work->Resolution() / kResourceDpi / ps;
    h = header.Height * c.work->Resolution() / kResourceDpi / ps;
  }
  const int wi = Round(w), hi = Round(h);
  // Checked after rounding, since a size under half a pixel becomes 0, and before NewLayer, so
  // that no empty layer is left behind.
  if (wi <= 0 || hi <= 0) return;
  Result<int> made = NewLayer(c, kLayerDroppedAdornment);
  if (!made) return guard.Failed(Texts::kOperationNotDone, "an adornment layer", made.error());
  const int n = *made;
  const int picture = ModuleLayer::GetLayerObjectIndexes(n)->picture;
  PageSurface& s = c.layers.surface;
  // Centred on the drop point across, and mostly above it: a height of 200 dropped at y 500 gets
  // its top at 350, with 150 above the point and 50 below.
  s.SetRect(picture, QRect(Round(p.page.x() - wi / 2.0), Round(p.page.y() - kAdornmentLift * hi), wi, hi));
  LayerInfo info = NewRecord(c, n, kLayerDroppedAdornment);
  info.has_mask = 0;
  // Read back from the surface, so the record holds the rectangle the object really has.
  const QRect at = s.Rect(picture);
  info.picture_left = at.left();
  info.picture_top = at.top();
  info.picture_width = at.width();
  info.picture_height = at.height();
  ModuleLayer::ResetLayerMask(c.layers, n, info);
  if (Result<void> put = ModuleLayer::SetLayerPicture(c.layers, n, path, info, false); !put)
    return guard.Failed(Texts::kPictureNotPlaced, "an adornment dropped on the page", put.error());
  SkipFailedStep(ModuleLayer::SetLayerInfo(s, n, info), "the adornment's layer was made above");
  HideSelection(c);
  ModuleLayer::SelectLayer(c.layers, n, true);
}

// The end of a border or mask drop: the photo refitted into the new window.
Result<void> FinishFramedLayer(CanvasContext& c, int n, LayerInfo& info) {
  ModuleLayer::PlaceLayerObjects(c.layers.surface, n, info);
  // The photo is reloaded after the objects have their places from the record. A failure returns
  // before the layer box is updated, and DropBorderOrMask then restores the page.
  if (Result<void> reloaded = ModuleLayer::ReloadLayerPhoto(c.layers, n, info, false); !reloaded)
    return reloaded;
  ModuleLayer::UpdateLayerBox(c.layers, n, info);
  return Ok();
}

// Gives a layer without a mask a window exactly over its picture. The backup size is set to the
// same values, so the window starts with the picture's proportions.
void WindowFromPicture(LayerInfo& info) {
  info.mask_left = info.picture_left;
  info.mask_top = info.picture_top;
  info.mask_width = info.picture_width;
  info.mask_height = info.picture_height;
  info.backup_mask_width = info.picture_width;
  info.backup_mask_height = info.picture_height;
}

void DropBorderOrMask(CanvasContext& c, PageGuard& guard, const QString& path, const DropPoint& p,
                      bool border) {
  if (c.layers.state.LoadingLayerPicture || !FileExists(path)) return;
  // The target is looked up before the selection is hidden or the record is read; a point over no
  // framable layer leaves the page untouched.
  const int n = FramableLayerAt(c, p);
  if (n < 1) return;
  PageSurface& s = c.layers.surface;
  if (border) HideSelection(c);
  LayerInfo info = ModuleLayer::GetLayerInfo(s, n);
  c.layers.canvas.SetBusyPointer(true);
  {
    // Holds repainting through the intermediate states of the mask, frame and photo. The block
    // ends the hold before the layer box is shown and the page repainted below.
    RepaintHold hold(s);
    Result<void> done = Ok();
    if (border) {
      // Has to come before has_mask is set, as the test would otherwise never succeed. A layer
      // that already has a window keeps it.
      if (info.has_mask == 0) WindowFromPicture(info);
      info.has_mask = kYes;
      info.has_frame = kYes;
      info.frame_type = kFrameFromFile;
      info.editable = kYes;
      info.frame_transparency = kOpaque;
      done = ModuleLayer::SetLayerFrame(c.layers, n, path, info, false);
      // SetLayerFrame works on the layer's objects, so the mode and transparency values are taken
      // back from them into the record before the layer is placed.
      if (done) ReadLayerObjectState(s, n, info);
    } else {
      info.frame_type = kFramePlainBorder;
      info.has_frame = 0;
      // The empty path stands for no frame file: the layer's frame is dealt with first, and the
      // new mask is set only when that worked.
      done = ModuleLayer::SetLayerFrame(c.layers, n, QString(), info, false);
      if (done) {
        if (info.has_mask == 0) WindowFromPicture(info);
        info.has_mask = kYes;
        info.editable = kYes;
        done = ModuleLayer::SetLayerMask(c.layers, n, path, info);
      }
    }
    // Each step runs only if the one before it succeeded, so done carries the first error to the
    // single exit below.
    if (done) done = FinishFramedLayer(c, n, info);
    if (!done)
      return guard.Failed(Texts::kFrameNotApplied,
                          border ? "a border dropped on a photo" : "a mask dropped on a photo", done.error());
  }
  c.layers.canvas.ShowLayerBox(true, n, false);
  ModuleLayer::SelectLayer(c.layers, n, true);
  s.Repaint();
}

void DropText(CanvasContext& c, PageGuard& guard, const CanvasDragItem& item, const DropPoint& p) {
  if (SideEmpty(c)) return;
  c.layers.canvas.SetBusyPointer(true);
  const QString font = c.panel.DragCaption(item, kFontLine);
  const QPoint editor_at =
      TextEditorPosition(c.view.SurfaceScreenRect(), c.dialogs.TextEditorSize(), Side(c));
  Result<int> made = NewLayer(c, kLayerTitleText);
  if (!made) return guard.Failed(Texts::kOperationNotDone, "a text layer", made.error());
  const int n = *made;
  LayerInfo info = NewRecord(c, n, kLayerTitleText);
  info.has_mask = 0;
  info.font_name = font;
  info.text_made_marker = kOpaque;
  info.text.clear();
  info.has_picture = 0;
  info.second_text_colour = kNewTextOutline;
  // The new 12 x 12 rectangle ends at the drop point: a drop at 300, 200 puts its top-left corner
  // at 288, 188.
  info.picture_left = Round(p.page.x() - kNewTextOffset);
  info.picture_top = Round(p.page.y() - kNewTextOffset);
  info.picture_width = kNewTextSize;
  info.picture_height = kNewTextSize;
  const int picture = ModuleLayer::GetLayerObjectIndexes(n)->picture;
  c.layers.surface.SetRect(picture, QRect(info.picture_left, info.picture_top, kNewTextSize, kNewTextSize));
  ModuleLayer::ResetLayerMask(c.layers, n, info);
  // A record that cannot be stored ends the drop here, because EditText below receives just the
  // layer's number, its kind and a position, not the record.
  if (Result<void> stored = ModuleLayer::SetLayerInfo(c.layers.surface, n, info); !stored)
    return guard.Failed(Texts::kOperationNotDone, "a text layer's record", stored.error());
  HideSelection(c);
  ModuleLayer::UpdateLayerBox(c.layers, n, info);
  ModuleLayer::SelectLayer(c.layers, n, false);
  c.layers.state.CurrentLayerIndex = n;
  // The scope in DropOnPage resets the pointer only once this function has returned, so it is
  // reset here before the editor is opened.
  c.layers.canvas.SetBusyPointer(false);
  c.dialogs.EditText(n, kLayerTitleText, editor_at);
}

// A photo into a new photo layer covering the empty side.
Result<int> PhotoIntoNewLayer(CanvasContext& c, const QString& path) {
  // Callers have checked that the side is empty. On a failure the new layer stays on the page
  // until the caller's guard restores the snapshot.
  Result<int> made = NewLayer(c, kLayerPhoto);
  if (!made) return made;
  LayerInfo info = NewRecord(c, *made, kLayerPhoto);
  info.has_mask = kYes;
  if (Result<void> put = ModuleLayer::PutListPhotoInLayer(c.layers, *made, info, path, true); !put)
    return Fail(put.error());
  // Selected only after the photo is in. This changes CurrentLayerIndex, so a caller that still
  // needs the old value has to keep its own copy.
  c.layers.state.CurrentLayerIndex = *made;
  return made;
}

void DropTrayPhoto(CanvasContext& c, PageGuard& guard, const QString& path, const DropPoint& p) {
  if (c.layers.state.LoadingLayerPicture || !FileExists(path)) return;
  const int n = PhotoLayerAt(c, p);
  if (n < 1) {
    // Beside the photo layers, only a side without any layers takes a photo; on a filled side the
    // drop does nothing.
    if (!SideEmpty(c)) return;
    if (Result<int> made = PhotoIntoNewLayer(c, path); !made)
      return guard.Failed(Texts::kPictureNotPlaced, "a photo dropped on an empty side", made.error());
    return;
  }
  LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, n);
  if (Result<void> put = ModuleLayer::PutListPhotoInLayer(c.layers, n, info, path, false); !put)
    return guard.Failed(Texts::kPictureNotPlaced, "a photo dropped on a frame", put.error());
}

QString LayerPhotoPath(const CanvasContext& c, const LayerInfo& info) {
  const QString path = ModuleLayer::WorkPhotoPath(c.layers.state, info.picture_source);
  // A photo whose file is gone counts as no photo, and in a swap GivePhoto then empties the layer
  // that would have received it.
  return FileExists(path) ? path : QString();
}

// Layer `layer` takes the photo at path, fitted anew; an empty path empties it.
Result<void> GivePhoto(CanvasContext& c, int layer, const QString& path) {
  LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  if (path.isEmpty()) {
    ModuleLayer::ClearLayerPhoto(c.layers, layer, info, false, false);
  } else {
    // The old photo's fields are reset before the new picture is set, so that its fitting does not
    // carry over to the new one.
    ResetPhotoFields(info, true, false);
    if (Result<void> put = ModuleLayer::SetLayerPicture(c.layers, layer, path, info, false); !put) return put;
    if (Result<void> stored = ModuleLayer::SetLayerInfo(c.layers.surface, layer, info); !stored)
      return stored;
    c.layers.canvas.ShowLayerBox(true, layer, false);
    ModuleLayer::SelectLayer(c.layers, layer, true);
  }
  ModuleLayer::UpdateLayerBox(c.layers, layer, info);
  return Ok();
}

void DropLayerPhoto(CanvasContext& c, PageGuard& guard, const DropPoint& p) {
  // The source is the selected layer and not part of the drag item. It is kept in s because
  // PhotoIntoNewLayer moves the selection to the new layer.
  const int s = c.layers.state.CurrentLayerIndex;
  if (s < 1 || c.layers.state.LoadingLayerPicture) return;
  const int t = PhotoLayerAt(c, p);
  // A photo dropped back on its own layer changes nothing.
  if (t == s) return;
  PageSurface& surface = c.layers.surface;
  // Read before the page changes, since both the move and the swap overwrite this layer's record.
  const QString source = LayerPhotoPath(c, ModuleLayer::GetLayerInfo(surface, s));
  c.layers.canvas.SetBusyPointer(true);
  RepaintHold hold(surface);
  HideSelection(c);
  if (t < 1) {
    // A move needs an empty side and a photo file that exists; a swap below goes ahead even when
    // one of the two is missing.
    if (!SideEmpty(c) || source.isEmpty()) return;
    // The photo goes into its new layer first, so that a failure leaves it where it was.
    Result<int> made = PhotoIntoNewLayer(c, source);
    if (!made)
      return guard.Failed(Texts::kPictureNotPlaced, "a page's photo moved to an empty side", made.error());
    LayerInfo old = ModuleLayer::GetLayerInfo(surface, s);
    ModuleLayer::ClearLayerPhoto(c.layers, s, old, false, false);
    ModuleLayer::UpdateLayerBox(c.layers, s, old);
  } else {
    // Both paths are known before the first GivePhoto. With photo A in s and B in t, s takes B and
    // t then takes A; if t has no photo, s is emptied and A simply moves.
    const QString target = LayerPhotoPath(c, ModuleLayer::GetLayerInfo(surface, t));
    if (Result<void> given = GivePhoto(c, s, target); !given)
      return guard.Failed(Texts::kPictureNotPlaced, "swapping two frames' photos", given.error());
    // If this second half fails, the guard's snapshot also undoes the first, so neither photo is
    // lost from the page.
    if (Result<void> given = GivePhoto(c, t, source); !given)
      return guard.Failed(Texts::kPictureNotPlaced, "swapping two frames' photos", given.error());
    surface.Repaint();
    if (c.work) {
      c.work->MarkUsedImage();
      c.work->ImageUsedCount();
    }
  }
  if (c.work) c.work->UpdatePreview(c.layers.state.CurrentPageIndex);
}

}  // namespace

QByteArray EncodeDragItem(const CanvasDragItem& item) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The order and the 32-bit widths have to match DecodeDragItem. The version goes first, and
  // changing the layout calls for a new kDragDataVersion.
  out << qint32(kDragDataVersion) << item.list << qint32(item.index) << qint32(item.item);
  return bytes;
}

std::optional<CanvasDragItem> DecodeDragItem(const QByteArray& bytes) {
  QDataStream in(bytes);
  qint32 version = 0, index = 0, entry = 0;
  CanvasDragItem item;
  in >> version >> item.list >> index >> entry;
  // One check after all the reads is enough, because a stream that runs short keeps its error
  // status. Bytes that are too short or carry another version give no item.
  if (in.status() != QDataStream::Ok || version != kDragDataVersion) return std::nullopt;
  item.index = index;
  item.item = entry;
  return item;
}

std::optional<CanvasDragItem> DragItemOf(const QMimeData* data) {
  // Data that is null or in another format gives no item, so the caller can pass on whatever the
  // drag event holds.
  if (!data || !data->hasFormat(QString::fromLatin1(kCanvasDragMimeType))) return std::nullopt;
  return DecodeDragItem(data->data(QString::fromLatin1(kCanvasDragMimeType)));
}

// Besides choosing the cursor this updates the state: the side under the pointer becomes the
// current one, and a photo layer that would take the drop is highlighted. The page's contents are
// not changed.
DropCursor DragOverPage(CanvasContext& c, const CanvasDragItem& item, QPoint control) {
  PageSurface& s = c.layers.surface;
  const DropPoint p{control, s.ControlToSurface(QPointF(control))};
  const std::optional<int> side = SideAt(c, p);
  if (!side) {
    c.layers.state.CurrentPageSide = 1;
    return DropCursor::Refused;
  }
  c.layers.state.CurrentPageSide = *side;
  if (c.work) c.work->ShowActivePage(true, *side);

  // The pointer moves many times over one layer, so the boxes are highlighted again only when the
  // layer under it differs from the last one.
  auto highlight_changed = [&](int n) {
    if (n == c.layers.state.DragHoverLayer) return;
    c.layers.state.DragHoverLayer = n;
    ModuleLayer::HighlightLayerBoxes(c.layers, n);
  };
  if (item.list == kDragResourceList) {
    switch (item.index) {
      case kListOwnPageTemplates:
      case kListTemplates:
      case kListLayouts:
      case kListBackgrounds:
        return DropCursor::Acts;
      case kListAdornments:
      case kListTexts:
        // SideEmpty reads the side that was set from the pointer above, so this answers for the
        // side under the pointer.
        return SideEmpty(c) ? DropCursor::Refused : DropCursor::Acts;
      case kListBorders:
      case kListMasks:
        if (const int n = FramableLayerAt(c, p); n > 0) {
          highlight_changed(n);
          return DropCursor::Acts;
        }
        return DropCursor::Refused;
      default:
        return DropCursor::None;
    }
  }
  if (item.list == kDragPhotoTray) {
    if (const int n = PhotoLayerAt(c, p); n > 0) {
      highlight_changed(n);
      return DropCursor::Acts;
    }
    return SideEmpty(c) ? DropCursor::Acts : DropCursor::Refused;
  }
  if (item.list == kDragLayerPhoto) {
    if (const int n = PhotoLayerAt(c, p); n > 0) {
      ModuleLayer::HighlightLayerBoxes(c.layers, n);
      // Over its own layer the photo gets a cursor of its own, matching DropLayerPhoto, which does
      // nothing there.
      return n == c.layers.state.CurrentLayerIndex ? DropCursor::OverSource : DropCursor::Acts;
    }
    return SideEmpty(c) ? DropCursor::Acts : DropCursor::Refused;
  }
  return DropCursor::None;
}

void DropOnPage(CanvasContext& c, const CanvasDragItem& item, QPoint control) {
  PageSurface& s = c.layers.surface;
  if (s.PageSize().isEmpty()) return;
  // Made before the handlers run and before the guard, so it is destroyed last and also covers the
  // early returns, including those after a failure.
  DropScope scope(c);
  const DropPoint p{control, s.ControlToSurface(QPointF(control))};
  const std::optional<int> side = SideAt(c, p);
  if (!side) {
    c.layers.state.CurrentPageSide = 0;
    return;
  }
  c.layers.state.CurrentPageSide = *side;
  if (c.work) c.work->ShowActivePage(true, *side);

  // Made once the side is set and before any handler runs, so its snapshot shows the page without
  // a trace of the drop.
  PageGuard guard(c);
  if (item.list == kDragResourceList) {
    EndColourPick(c);
    // Most resource lists keep the path in this caption line. Templates take theirs from
    // DragFileName instead, and texts read the font's name from another line.
    const QString line = c.panel.DragCaption(item, kPathLine);
    switch (item.index) {
      case kListTemplates:
        return DropTemplate(c, guard, c.panel.DragFileName(item), false);
      case kListOwnPageTemplates:
        return DropOwnPageTemplate(c, guard, line);
      case kListLayouts:
        return DropTemplate(c, guard, line, true);
      case kListBackgrounds:
        return DropBackground(c, guard, line);
      case kListAdornments:
        return DropAdornment(c, guard, item, line, p);
      case kListBorders:
        return DropBorderOrMask(c, guard, line, p, true);
      case kListMasks:
        return DropBorderOrMask(c, guard, line, p, false);
      case kListTexts:
        return DropText(c, guard, item, p);
      default:
        return;
    }
  }
  // The tray and layer drags have a single meaning each, so item.index plays no part in choosing
  // their handler. An unknown list falls through and changes nothing on the page.
  if (item.list == kDragPhotoTray) return DropTrayPhoto(c, guard, c.panel.DragFileName(item), p);
  if (item.list == kDragLayerPhoto) return DropLayerPhoto(c, guard, p);
}
