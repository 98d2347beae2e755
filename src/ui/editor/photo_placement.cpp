/*
 * Moves, zooms and turns the picture of one layer. Moving and zooming read the layer's record from
 * the surface, work out new rectangles in page pixels, place the surface objects, write the record
 * back and update the layer box last, so that objects, record and box agree. Zooming scales its
 * pixels from a working copy kept in the canvas state, moving changes positions alone, and turning
 * leaves the picture to SetLayerPicture. Positions are limited either by covering the mask or by
 * keeping a box inside, or partly inside, its bounds.
 */
#include "ui/editor/photo_placement.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kCentimetresPerInch = 2.54;
constexpr int kSmallestSide = ModuleLayer::kSmallestZoomedSide;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double value) { return int(RoundHalfEven(value)); }

bool IsAdornment(int kind) { return kind == kLayerAdornment || kind == kLayerDroppedAdornment; }

bool FileExists(const QString& stored_path) {
  return !stored_path.isEmpty() && QFileInfo(ResolvePath(stored_path)).isFile();
}

// What the zoom's working copy depends on besides its file: the turn, the flips and the corrections
// are all applied when it is loaded.
QString WorkingCopyKey(const QString& path, const LayerInfo& i) {
  // A setting that alters the loaded picture belongs in this key; without it, changing the setting
  // would not clear the old copy.
  return QStringLiteral("%1|%2|%3,%4|%5,%6,%7,%8,%9,%10,%11,%12,%13|%14,%15,%16")
      .arg(path)
      .arg(i.angle)
      .arg(i.flip_top_bottom)
      .arg(i.mirror_left_right)
      .arg(i.gamma)
      .arg(i.brightness)
      .arg(i.contrast)
      .arg(i.saturation)
      .arg(i.whitening)
      .arg(i.beauty)
      .arg(i.balance_cyan_red)
      .arg(i.balance_magenta_green)
      .arg(i.balance_yellow_blue)
      .arg(i.auto_colour_on_put)
      .arg(i.auto_colour_dialog)
      .arg(i.auto_skin_tone);
}

// The picture that a zoom of the layer scales: the photo in the work's image folder, or the
// adornment's resource container found by the layer's own identifier.
QString ZoomSource(const CanvasContext& c, const LayerInfo& info) {
  if (info.kind == kLayerPhoto) return ModuleLayer::WorkPhotoPath(c.layers.state, info.picture_source);
  // When no container is found the path is empty, which LoadWorkingCopy turns down.
  return FindResourceFile(c.layers.state.AppFolder, ModuleLayer::GetSourceValueOfKind(
                                                        info.picture_source, ModuleLayer::SourceKind::Id));
}

bool LoadWorkingCopy(CanvasContext& c, const QString& source, LayerInfo& info) {
  if (source.isEmpty() || !FileExists(source)) return false;
  CanvasState& s = c.canvas;
  const QString key = WorkingCopyKey(source, info);
  // The key is written only after a successful load, so a load that fails after a change leaves it
  // empty and the next call cannot take the copy for a match. With an equal key the copy goes to
  // the loader as it is.
  if (key != s.zoom_picture_key) {
    s.zoom_picture.Clear();
    s.zoom_picture_key.clear();
  }
  if (!ModuleLayer::LoadPictureToImage(c.layers.state, source, info, s.zoom_picture, true)) return false;
  s.zoom_picture_key = key;
  return true;
}

// The picture covering its mask: first grown to the mask's size, then kept over it.
QRect CoverMask(int x, int y, int w, int h, const QRect& mask, double ratio) {
  if (ratio > 0) {
    // A 240 by 160 picture (ratio 1.5) over a 200 by 200 mask is wide enough but too low, so it
    // grows to 300 by 200. The second growth only widens, so it does not undo the first.
    if (w < mask.width()) {
      w = mask.width();
      h = Round(mask.width() / ratio);
    }
    if (h < mask.height()) {
      h = mask.height();
      w = Round(mask.height() * ratio);
    }
  }
  // For a picture at least as large as the mask, these four tests close a gap on either side. In a
  // smaller one, possible when the ratio is 0, the later tests win and the right and bottom edges
  // line up.
  if (x > mask.left()) x = mask.left();
  if (x + w < mask.left() + mask.width()) x = mask.left() + mask.width() - w;
  if (y > mask.top()) y = mask.top();
  if (y + h < mask.top() + mask.height()) y = mask.top() + mask.height() - h;
  return QRect(x, y, w, h);
}

enum class ZoomKind { In, Out, ToScale };

// Returns the slider value for a step in or out, and 0 for a zoom to a given scale or when nothing
// was done. A photo needs a mask and a loadable file; an adornment without its file still gets its
// new rectangle but keeps its present pixels.
int ZoomLayer(CanvasContext& c, int layer, ZoomKind kind, double target_scale) {
  if (layer == 0) return 0;
  PageSurface& surface = c.layers.surface;
  if (!ModuleLayer::HasLayer(surface, layer)) return 0;
  const ModuleLayer::LayerObjectIndexes o = *ModuleLayer::GetLayerObjectIndexes(layer);
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  const bool photo = info.kind == kLayerPhoto;
  if (info.has_picture == 0 || !(photo || IsAdornment(info.kind))) return 0;
  if (photo && info.has_mask == 0) return 0;
  const double ps = c.layers.state.PreviewScale;
  if (ps <= 0 || info.photo_width <= 0 || info.photo_height <= 0) return 0;

  const bool loaded = LoadWorkingCopy(c, ZoomSource(c, info), info);
  if (photo && !loaded) return 0;

  const QRect at = surface.Rect(o.picture);
  // The zoom keeps this centre until the mask or bounds push the picture aside.
  const int cx = Round(at.width() / 2.0 + at.left()), cy = Round(at.height() / 2.0 + at.top());
  const double v18 = info.photo_width, v19 = info.photo_height;
  // Scales here include the preview scale, which is divided out again for w and h. A 1000 by 800
  // photo shown at 250 by 200 with a preview scale of 0.5 gives 0.5 * 0.25 = 0.125, and 1000 *
  // 0.125 / 0.5 is 250 again. A step therefore changes the width by kZoomStep times the photo's
  // own width, whatever the preview scale.
  const double s = ps * std::max(at.width() / v18, at.height() / v19);
  double next = target_scale;
  if (kind == ZoomKind::In) next = s + kZoomStep * ps;
  if (kind == ZoomKind::Out) next = s - kZoomStep * ps;
  const int result = Round(kSliderFactor * next);

  int w = Round(v18 * next / ps), h = Round(v19 * next / ps);
  const double limit = photo ? kPhotoEnlargementLimit : kAdornEnlargementLimit;
  const int w_limit = Round(v18 * limit / ps), h_limit = Round(v19 * limit / ps);
  if (kind == ZoomKind::ToScale) {
    if (w * ps > v18 * limit || h * ps > v19 * limit) {
      w = w_limit;
      h = h_limit;
    }
  } else {
    if (w * ps > v18 * limit) w = w_limit;
    if (h * ps > v19 * limit) h = h_limit;
  }

  const QRect mask = surface.Rect(o.mask);
  const double ratio = v18 / v19;
  QRect placed;
  // Steps out can bring w and h to zero or below; covering the mask, or the smallest side in the
  // other branch, raises them again.
  if (info.has_mask == kYes) {
    placed = CoverMask(Round(cx - w / 2.0), Round(cy - h / 2.0), w, h, mask, ratio);
  } else {
    if (w < kSmallestSide) {
      w = kSmallestSide;
      h = Round(kSmallestSide / ratio);
    }
    // With a ratio of 2, a width raised to the smallest side S gives a height of S / 2, so this
    // test then makes the picture 2S by S.
    if (h < kSmallestSide) {
      h = kSmallestSide;
      w = Round(ratio * kSmallestSide);
    }
    const QPoint p = ClampPictureInMask(c, layer, QPoint(Round(cx - w / 2.0), Round(cy - h / 2.0)), w, h,
                                        mask.width(), mask.height(), mask.left(), mask.top());
    placed = QRect(p, QSize(w, h));
  }
  info.picture_left = placed.left();
  info.picture_top = placed.top();
  info.picture_width = placed.width();
  info.picture_height = placed.height();
  surface.SetRect(o.picture, placed);

  const QImage& copy = c.canvas.zoom_picture.picture;
  const float render = c.layers.state.LayerPictureScale;
  const int rw = Round(render * placed.width()), rh = Round(render * placed.height());
  // The pixels are scaled from the working copy and not from the object's present picture, so
  // repeated zooms do not add up losses. Their size follows the render scale, and the rectangle is
  // set again afterwards to keep the placed size.
  if (loaded && !copy.isNull() && rw > 0 && rh > 0) {
    surface.SuspendRepaint();
    surface.SetCurrentObject(o.picture);
    surface.SetPicture(o.picture, ResizePicture(copy, rw, rh, kFilterSmooth));
    const QImage& alpha = c.canvas.zoom_picture.alpha;
    if (!alpha.isNull()) surface.SetAlpha(o.picture, ResizePicture(alpha, rw, rh, kFilterSmooth));
    surface.SetRect(o.picture, placed);
    surface.ResumeRepaint();
  }
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface, layer, info),
                 "the layer was checked above, and a layer gone since has no record to keep");
  ModuleLayer::UpdateLayerBox(c.layers, layer, info);
  return kind == ZoomKind::ToScale ? 0 : result;
}

}  // namespace

int ZoomLayerIn(CanvasContext& context, int layer) { return ZoomLayer(context, layer, ZoomKind::In, 0); }

int ZoomLayerOut(CanvasContext& context, int layer) { return ZoomLayer(context, layer, ZoomKind::Out, 0); }

// The scale has the same unit as in ZoomLayer, preview scale included.
void ZoomLayerToSlider(CanvasContext& context, int layer, double scale) {
  ZoomLayer(context, layer, ZoomKind::ToScale, scale);
}

QPoint ClampPictureInMask(const CanvasContext& c, int layer, QPoint position, int w, int h, int mw, int mh,
                          int mx, int my) {
  const LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  double x = position.x();
  int y = position.y();
  // Outside edit mode the picture stays inside the mask: 40 wide in a mask from 0 to 100, x runs
  // from 0 to 60. If it is wider than the mask, the later test wins and the right edges line up.
  if (!ModuleLayer::IsLayerEditMode(c.layers, info)) {
    x = std::max(x, double(mx));
    x = std::min(x, double(mx) + mw - w);
    y = std::max(y, my);
    y = std::min(y, my + mh - h);
    return QPoint(Round(x), y);
  }
  const double ps = c.layers.state.PreviewScale;
  // One millimetre in page pixels: a resolution of 254 and a preview scale of 0.5 give 20. In edit
  // mode the picture may hang out until only this strip is left, so on side 0 a width of 100
  // allows x down to -80. Without a work or preview scale the strip is 0.
  const double a = c.work && ps > 0 ? c.work->Resolution() / kMillimetresPerInch / ps : 0;
  const int a_rounded = Round(a);
  const double lowest_x = info.side == 0 ? a - w : double(mx) - w + a;
  if (x < lowest_x) x = Round(lowest_x);
  if (x > mx + mw - a) x = Round(mx + mw - a);
  if (y < a_rounded - h) y = a_rounded - h;
  if (y > my + mh - a_rounded) y = my + mh - a_rounded;
  return QPoint(Round(x), y);
}

// Takes the layer's present box and the wanted move, and returns the move shortened so that a
// strip of the layer stays on its own page. A box already too far out is pulled back even by a
// zero move.
QPoint ClampLayerInPage(const CanvasContext& c, int layer, int x, int y, int w, int h, QPoint move) {
  if (!c.work) return move;
  const LayerInfo info = ModuleLayer::GetLayerInfo(c.layers.surface, layer);
  const double ps = c.layers.state.PreviewScale;
  // The strip is twice the guide margin, taken in centimetres: 254 * 0.6 / 2.54 / 0.5 = 120 for a
  // margin of 0.3.
  const double b =
      ps > 0 ? c.work->Resolution() * (2.0 * c.layers.state.PageGuideMargin) / kCentimetresPerInch / ps : 0;
  const int b_rounded = Round(b);
  const int pw = c.work->PageWidth(), ph = c.work->PageHeight();
  // Pages lie side by side, so the other side starts one page width further right.
  const int o = info.side != 0 ? pw : 0;
  int dx = move.x(), dy = move.y();
  if (x + dx < o + b - w) dx = Round(o + b - w - x);
  if (x + dx > o + pw - b) dx = Round(o + pw - b - x);
  if (y + dy < b_rounded - h) dy = b_rounded - h - y;
  if (y + dy > ph - b_rounded) dy = ph - b_rounded - y;
  return QPoint(dx, dy);
}

void MoveLayerBy(CanvasContext& c, int layer, QPoint delta, QPointF* carry) {
  if (layer == 0) return;
  PageSurface& surface = c.layers.surface;
  if (!ModuleLayer::HasLayer(surface, layer)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  const double z = surface.Zoom() / 100;
  // At zoom 200 a pointer step of 3 is 1.5 page pixels: it moves 2 and carries -0.5, and the next
  // step of 3 moves 1, so slow drags do not drift from the pointer.
  const QPointF exact = QPointF(delta.x() / z, delta.y() / z) + (carry ? *carry : QPointF());
  const QPoint step(Round(exact.x()), Round(exact.y()));
  QPoint moved = step;

  const bool expert = ModuleLayer::IsLayerEditMode(c.layers, info);
  // Ctrl swaps the two ways of moving: edit mode without it, or normal mode with it, moves the
  // whole photo layer. Otherwise, and for layer 1 and other kinds, only the picture moves.
  if (info.kind == kLayerPhoto && layer > 1 && expert != c.canvas.CtrlDown) {
    if (info.has_frame == kYes) {
      // The outermost part sets the limit, and frame, mask and picture take the same shortened
      // move to keep their places relative to each other.
      moved = ClampLayerInPage(c, layer, info.frame_left, info.frame_top, info.frame_width, info.frame_height,
                               step);
      info.frame_left += moved.x();
      info.frame_top += moved.y();
      info.mask_left += moved.x();
      info.mask_top += moved.y();
    } else if (info.has_mask == kYes) {
      moved =
          ClampLayerInPage(c, layer, info.mask_left, info.mask_top, info.mask_width, info.mask_height, step);
      info.mask_left += moved.x();
      info.mask_top += moved.y();
      info.frame_left += moved.x();
      info.frame_top += moved.y();
    } else {
      moved = ClampLayerInPage(c, layer, info.picture_left, info.picture_top, info.picture_width,
                               info.picture_height, step);
    }
    info.picture_left += moved.x();
    info.picture_top += moved.y();
  } else {
    if (info.has_picture == 0 && info.has_mask == kYes) return;  // an empty photo window stays
    const QPoint wanted(info.picture_left + step.x(), info.picture_top + step.y());
    QPoint placed = wanted;
    if (info.has_mask == kYes) {
      const double ratio = info.photo_height > 0 ? double(info.photo_width) / info.photo_height : 0;
      const QRect mask(info.mask_left, info.mask_top, info.mask_width, info.mask_height);
      // Only the corner is taken; the recorded size stays. A ratio of 0 skips the growth when the
      // photo height is unknown.
      placed =
          CoverMask(wanted.x(), wanted.y(), info.picture_width, info.picture_height, mask, ratio).topLeft();
    } else if (info.kind == kLayerPhoto || info.kind == kLayerText || info.kind == kLayerTitleText ||
               IsAdornment(info.kind)) {
      placed = ClampPictureInMask(c, layer, wanted, info.picture_width, info.picture_height, info.mask_width,
                                  info.mask_height, info.mask_left, info.mask_top);
    } else {
      placed = QPoint(info.picture_left, info.picture_top);
    }
    moved = placed - QPoint(info.picture_left, info.picture_top);
    info.picture_left = placed.x();
    info.picture_top = placed.y();
  }
  if (carry) {
    // What rounding left over goes on; a move that a rule shortened starts afresh.
    *carry = QPointF(moved.x() == step.x() ? exact.x() - step.x() : 0,
                     moved.y() == step.y() ? exact.y() - step.y() : 0);
  }
  ModuleLayer::PlaceLayerObjects(surface, layer, info);
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface, layer, info),
                 "the layer was checked above, and a layer gone since has no record to keep");
  ModuleLayer::UpdateLayerBox(c.layers, layer, info);
  surface.Repaint();
}

void RotateLayerPhoto(CanvasContext& c, int layer, int degrees) {
  if (layer == 0 || c.layers.state.LoadingLayerPicture) return;
  PageSurface& surface = c.layers.surface;
  if (!ModuleLayer::HasLayer(surface, layer)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
  const QString path = ModuleLayer::WorkPhotoPath(c.layers.state, info.picture_source);
  if (!FileExists(path) || info.kind != kLayerPhoto || info.has_picture != kYes) return;
  // The remainder keeps its sign: 270 + 180 gives 90, and 0 - 90 stays -90.
  const std::int32_t turned = (info.angle + degrees) % 360;
  info.angle = turned;
  // A failure is shown and ends the turn before the new angle is recorded below.
  if (Result<void> put = ModuleLayer::SetLayerPicture(c.layers, layer, path, info, false); !put) {
    c.dialogs.ShowFailure(
        FailureText(c.layers.state, Texts::kPictureNotPlaced, "turning a photo", put.error()));
    return;
  }
  info.angle = turned;  // the picture is turned; the record keeps the angle's sign
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface, layer, info),
                 "the layer was checked above, and a layer gone since has no record to keep");
  ModuleLayer::SelectLayer(c.layers, layer, true);
  c.layers.canvas.ShowLayerBox(true, c.layers.state.CurrentLayerIndex, false);
}

QString FindResourceFile(const QString& app_folder, const QString& resource_id) {
  const QString id = resource_id.trimmed();
  const QString name = id + QStringLiteral(".mrs");
  // The identifier becomes part of a path, so it is checked before a folder is searched.
  if (!IsPlainFileName(id) || !IsPlainFileName(name)) return QString();
  const QDir store(ResolveIn(app_folder, QStringLiteral("data\\resource")));
  if (!store.exists()) return QString();
  // Folders are tried in name order and the first match wins, so the result is stable if two hold
  // the same name.
  for (const QString& category : store.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString path = ResolveIn(store.filePath(category), name);
    if (QFileInfo(path).isFile()) return path;
  }
  return QString();
}
