/*
 * Loads a picture file into a layer's picture object and brings the record into line with it.
 * SetLayerPicture checks the request, holds the loading flag and sends the path to PutResource or
 * PutPhoto. Both fit the picture into a target rectangle, prepare its pixels at LayerPictureScale
 * times the shown size, and hand the result to the page. PutPhoto also applies the record's
 * corrections and turns, which PutResource does not. PhotoFitsFrame runs the same placement as
 * PutPhoto without touching the page.
 */
#include "engine/layers/layer_picture.h"

#include "engine/core/path_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/photo_corrections.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QFileInfo>

namespace ModuleLayer {

namespace {

constexpr qsizetype kShortestPath = 4;

int Round(double value) { return int(RoundHalfEven(value)); }

// Holds LoadingLayerPicture and the surface's repainting for the length of one call.
class LoadingScope {
 public:
  explicit LoadingScope(LayerContext& context) : context_(context) {
    context_.state.LoadingLayerPicture = true;
    context_.surface.SuspendRepaint();
  }
  ~LoadingScope() {
    context_.surface.ResumeRepaint();
    context_.state.LoadingLayerPicture = false;
  }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  LayerContext& context_;
};

// The position may lie outside the target: a width of 400 centred in a target of 300 at left 0
// gives -50. Dividing by 2.0 keeps the half pixel for the rounding.
QRect Centred(const QRect& target, int width, int height) {
  return QRect(Round(target.left() + (target.width() - width) / 2.0),
               Round((target.height() - height) / 2.0 + target.top()), width, height);
}

// The size a picture is prepared at, LayerPictureScale times its shown size; a failure when that is
// no picture the surface takes.
Result<QSize> PreparedSize(const AppState& state, int width, int height) {
  const QSize size(Round(state.LayerPictureScale * width), Round(state.LayerPictureScale * height));
  // The product is taken in 64 bits, as two large sides would overflow an int before the
  // comparison.
  if (size.isEmpty() || std::int64_t(size.width()) * size.height() > kMaxPicturePixels)
    return Fail(QStringLiteral("the layer is too small or too large for a picture"));
  return size;
}

// A resource's identifier is empty when its 32 characters are only padding.
bool IsBlankId(const QString& id) {
  // An empty text counts as blank too.
  for (QChar c : id)
    if (c != QLatin1Char(' ') && c != QChar(0)) return false;
  return true;
}

// Hands a finished picture to the layer's picture object.
void ShowPicture(PageSurface& surface, int object, const QImage& picture, const QImage& alpha) {
  surface.SetCurrentObject(object);
  surface.SetPicture(object, picture);
  if (!alpha.isNull()) surface.SetAlpha(object, alpha);
}

// Where a photo of an upright size goes in a frame, and the size it is prepared at.
struct PhotoPlace {
  std::int32_t angle = 0;  // the frame's turn, normalised
  QSize box;               // the turned photo's bounds
  QRect placed;
  QSize prepared;
};

Result<PhotoPlace> PlaceInFrame(const AppState& state, const PhotoFrame& frame, QSize photo) {
  PhotoPlace place;
  place.angle = frame.angle;
  place.box = GetRotatedSize(place.angle, photo.width(), photo.height());
  // Refusing empty sizes here keeps FitPhoto from dividing by zero.
  if (place.box.isEmpty() || frame.target.isEmpty())
    return Fail(QStringLiteral("the layer has no size to fit a photo into"));
  place.placed = FitPhoto(place.box, frame.target, frame.masked);

  // The picture is brought to size before it is turned, so the sides exchange when the placed
  // rectangle and the upright photo lie differently.
  int rw = place.placed.width(), rh = place.placed.height();
  const bool photo_wide = photo.width() >= photo.height();
  // For example, a 4000 x 3000 photo turned by 90 degrees has a box of 3000 x 4000. Placed at 300
  // x 400 it is prepared from 400 x 300, and the later turn makes it upright. A square counts as
  // wide on both sides of the test.
  if ((rw >= rh) != photo_wide) std::swap(rw, rh);
  Result<QSize> size = PreparedSize(state, rw, rh);
  if (!size) return Fail(size.error());
  place.prepared = *size;
  return place;
}

// Everything that can fail happens before the page is touched: reading, placing, correcting and
// turning work on local images and a copy of the record. The caller's record is replaced only at
// the end.
Result<void> PutPhoto(LayerContext& c, int layer, const QString& path, LayerInfo& info, bool keep_place) {
  PageSurface& surface = c.surface;
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  Result<LayerPhoto> photo = ReadLayerPhoto(c.state, path);
  if (!photo) return Fail(photo.error());

  Result<PhotoPlace> place =
      PlaceInFrame(c.state, PhotoFrameOf(surface, layer, info), QSize(photo->width, photo->height));
  if (!place) return Fail(place.error());
  const QSize box = place->box, size = place->prepared;
  const QRect placed = place->placed;
  QImage picture = ResizePicture(photo->colour, size.width(), size.height(), kFilterSmooth);
  // The transparency goes through the same size and the same turns as the colours, so that the two
  // still match pixel for pixel.
  QImage alpha = photo->alpha.isNull()
                     ? QImage()
                     : ResizePicture(photo->alpha, size.width(), size.height(), kFilterSmooth);

  LayerInfo result = info;
  // The normalised angle has to be in the record before ApplyRecordTurns reads it.
  result.angle = place->angle;
  picture = ApplyPhotoCorrections(c.state, picture, result, CorrectionUse::IntoLayer).picture;
  ApplyRecordTurns(result, picture, alpha);
  if (picture.isNull()) return Fail(QStringLiteral("the photo could not be prepared"));

  // Read before the new picture goes in, so that keep_place can put the object back exactly where
  // it was.
  const QRect old_place = surface.Rect(o.picture);
  ShowPicture(surface, o.picture, picture, alpha);
  result.photo_width = box.width();
  result.photo_height = box.height();
  result.picture_source = MakeSource(SourceKind::File, GetFileNameOfPath(path).toUpper());
  result.has_picture = kYes;
  // With keep_place the record's picture rectangle stays as well, while the photo size and source
  // above still change to those of the new photo.
  if (keep_place) {
    surface.SetRect(o.picture, old_place);
  } else {
    result.picture_left = placed.left();
    result.picture_top = placed.top();
    result.picture_width = placed.width();
    result.picture_height = placed.height();
    PlaceLayerObjects(surface, layer, result);
  }
  info = result;
  UpdateLayerBox(c, layer, info);
  return Ok();
}

// Failures are collected in put instead of returned at once, so that the layer's box is updated in
// either case. The record's fields change only once the picture has been read and has a valid
// size.
Result<void> PutResource(LayerContext& c, int layer, const QString& path, LayerInfo& info) {
  PageSurface& surface = c.surface;
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  Result<ResourcePicture> resource = ReadResourcePicture(path);
  if (resource && IsBlankId(resource->header.ResourceId))
    resource = Fail(QStringLiteral("%1 names no resource").arg(GetFileNameOfPath(path)));
  Result<void> put = Ok();
  if (resource) {
    const QSize picture_size = resource->colour.size();
    // A background is covered over its mask rectangle even when its mask flag is off.
    const bool cover = info.has_mask == kYes || info.kind == kLayerBackground;
    const QRect target = surface.Rect(cover ? o.mask : o.picture);
    Result<QSize> size = Fail(QStringLiteral("the layer has no size to fit a picture into"));
    QRect placed;
    if (!target.isEmpty()) {
      placed = FitResource(picture_size, target, cover);
      size = PreparedSize(c.state, placed.width(), placed.height());
    }
    if (size) {
      const QImage picture = ResizePicture(resource->colour, size->width(), size->height(), kFilterSmooth);
      const QImage alpha = resource->alpha.isNull()
                               ? QImage()
                               : ResizePicture(resource->alpha, size->width(), size->height(), kFilterSmooth);
      info.picture_source = MakeSource(SourceKind::Id, resource->header.ResourceId);
      // The size recorded is the one the file's header states, not that of the decoded image.
      info.photo_width = resource->header.Width;
      info.photo_height = resource->header.Height;
      info.has_picture = kYes;
      info.picture_left = placed.left();
      info.picture_top = placed.top();
      info.picture_width = placed.width();
      info.picture_height = placed.height();
      ShowPicture(surface, o.picture, picture, alpha);
      surface.SetRect(o.picture, placed);
    } else {
      put = Fail(size.error());
    }
  } else {
    put = Fail(resource.error());
  }
  UpdateLayerBox(c, layer, info);
  return put;
}

}  // namespace

// A masked frame is covered completely: a 4000 x 2000 photo in a 300 x 200 target becomes 400 x
// 200, with the excess shared between both sides. Without a mask the width always fits and the
// height follows, here 300 x 150. Neither size may have a zero side.
QRect FitPhoto(QSize photo, const QRect& target, bool masked) {
  const double tw = target.width(), th = target.height();
  int width, height;
  if (masked && double(photo.width()) / photo.height() >= tw / th) {
    height = target.height();
    width = Round(th * photo.width() / photo.height());
  } else {
    width = target.width();
    height = Round(tw * photo.height() / photo.width());
  }
  return Centred(target, width, height);
}

// With cover the picture fills the target and may stick out; without it, it stays inside. A 100 x
// 200 picture in a 300 x 200 target becomes 300 x 600 with cover and 100 x 200 without.
QRect FitResource(QSize picture, const QRect& target, bool cover) {
  const double tw = target.width(), th = target.height();
  const double ratio = double(picture.width()) / picture.height();
  int width, height;
  if (cover ? ratio >= tw / th : ratio <= tw / th) {
    height = target.height();
    width = Round(th * picture.width() / picture.height());
  } else {
    width = target.width();
    height = Round(tw * picture.height() / picture.width());
  }
  return Centred(target, width, height);
}

// The layer must exist, because its object indexes are used without a test. The rectangle is the
// one on the page, which the record need not match yet.
PhotoFrame PhotoFrameOf(const PageSurface& surface, int layer, const LayerInfo& info) {
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  return PhotoFrame{surface.Rect(info.has_mask == kYes ? o.mask : o.picture), info.has_mask != kNo,
                    info.angle};
}

bool PhotoFitsFrame(const AppState& state, const PhotoFrame& frame, QSize photo) {
  return bool(PlaceInFrame(state, frame, photo));
}

Result<void> SetLayerPicture(LayerContext& context, int layer, const QString& path, LayerInfo& info,
                             bool keep_place) {
  if (!HasLayer(context.surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  if (path.size() < kShortestPath) return Fail(QStringLiteral("no picture named"));
  if (!QFileInfo(ResolvePath(path)).isFile())
    return Fail(QStringLiteral("%1 is missing").arg(GetFileNameOfPath(path)));
  // Tested before the scope below sets the same flag, so a call made while a picture is loading is
  // turned away.
  if (context.state.LoadingLayerPicture) return Fail(QStringLiteral("another picture is being put in"));
  LoadingScope loading(context);
  if (context.zoom_picture) context.zoom_picture->Clear();
  // A resource is always placed afresh; keep_place matters to photos only.
  if (IsResourcePath(path)) return PutResource(context, layer, path, info);
  return PutPhoto(context, layer, path, info, keep_place);
}

}  // namespace ModuleLayer
