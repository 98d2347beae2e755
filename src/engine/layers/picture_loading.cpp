/*
 * Reads picture files into memory and prepares them as working pictures. ReadLayerPhoto and
 * ReadResourcePicture do the reading and checking and touch neither record nor state;
 * LoadPictureToImage chooses between them by the path's extension. A photo is then capped,
 * corrected and turned, in that order, while a resource is taken as read. Results are written
 * after the last step that can fail, which is what keeps a failed load from changing anything.
 */
#include "engine/layers/picture_loading.h"

#include "engine/core/path_texts.h"
#include "engine/layers/photo_corrections.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QFileInfo>

namespace ModuleLayer {

namespace {

const QString kResourceExtension = QStringLiteral(".MRS");

bool IsFile(const QString& path) { return QFileInfo(ResolvePath(path)).isFile(); }

// The result must match the colour picture pixel for pixel, so a transparency stored at another
// size is resized to it.
QImage GreyOfSize(const QImage& picture, QSize size) {
  QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  if (grey.size() != size) grey = ResizePicture(grey, size.width(), size.height());
  return grey;
}

}  // namespace

int LayerPhotoScaleDenominator(const AppState& state, int width, int height) {
  // Without a view size there is nothing to compare with, and dividing by it must be avoided, so
  // the photo is decoded whole.
  if (state.ViewBaseWidth <= 0 || state.ViewBaseHeight <= 0) return 1;
  // The smaller ratio decides, so neither side is reduced below the view's size. For a view of
  // 1000 by 700, a photo of 4500 by 2100 gives 4.5 and 3, and is decoded at 1/2.
  const float r =
      std::min(float(width) / float(state.ViewBaseWidth), float(height) / float(state.ViewBaseHeight));
  if (r >= 8) return 8;
  if (r >= 4) return 4;
  if (r >= 2) return 2;
  return 1;
}

Result<LayerPhoto> ReadLayerPhoto(const AppState& state, const QString& path) {
  const QString real = ResolvePath(path);
  const int type = GetImageFileType(path);
  if (type == kFileTypeUnknown)
    return Fail(
        QStringLiteral("%1 is not a picture of a type the program takes").arg(GetFileNameOfPath(path)));
  Result<QByteArray> bytes = ReadPictureFileBytes(real);
  if (!bytes) return Fail(bytes.error());
  Result<PictureInfo> info = ReadPictureInfo(*bytes);
  if (!info) return Fail(QStringLiteral("%1 cannot be read: %2").arg(GetFileNameOfPath(path), info.error()));
  // The decoder is told below to expect the type taken from the name, so a mismatch is refused
  // here with its own message.
  if (info->file_type != type)
    return Fail(
        QStringLiteral("%1 holds another kind of picture than its name says").arg(GetFileNameOfPath(path)));
  LayerPhoto photo;
  photo.orientation = info->orientation;
  photo.width = info->width;
  photo.height = info->height;
  // Must come before the denominator is chosen, since that compares upright sides with the view. A
  // file of 4000 by 3000 with orientation 6 counts as 3000 by 4000.
  SwapSizeForOrientation(photo.orientation, photo.width, photo.height);
  DecodeOptions options;
  options.expected_type = type;
  options.adjust_orientation = true;
  // Other types are decoded at full size. The width and height kept in photo stay those of the
  // file even when the JPEG is decoded smaller.
  if (type == kFileTypeJpeg)
    options.scale_denominator = LayerPhotoScaleDenominator(state, photo.width, photo.height);
  Result<DecodedPicture> decoded = DecodePicture(*bytes, options);
  if (!decoded)
    return Fail(QStringLiteral("%1 cannot be read: %2").arg(GetFileNameOfPath(path), decoded.error()));
  if (decoded->colour.isNull())
    return Fail(QStringLiteral("%1 holds no picture").arg(GetFileNameOfPath(path)));
  photo.colour = decoded->colour;
  photo.alpha = decoded->alpha;
  return photo;
}

bool IsResourcePath(const QString& path) { return path.right(4).toUpper() == kResourceExtension; }

Result<ResourcePicture> ReadResourcePicture(const QString& path) {
  ResourcePicture resource;
  QByteArray image, alpha;
  // The header and the picture are both required. A container without an ALPHA part is accepted,
  // and its alpha stays a null image.
  if (!ModuleMrsFIle::ReadMrsHeader(path, resource.header) ||
      !ModuleMrsFIle::ReadMrsPart(path, QStringLiteral("IMAGE"), image))
    return Fail(QStringLiteral("%1 is no readable resource").arg(GetFileNameOfPath(path)));
  DecodeOptions jpeg;
  jpeg.expected_type = kFileTypeJpeg;
  Result<DecodedPicture> colour = DecodePicture(image, jpeg);
  if (!colour || colour->colour.isNull())
    return Fail(QStringLiteral("the picture of %1 is damaged").arg(GetFileNameOfPath(path)));
  resource.colour = colour->colour;
  // The transparency may be stored as any picture the decoders read (the shop writes grey PNGs).
  if (ModuleMrsFIle::ReadMrsPart(path, QStringLiteral("ALPHA"), alpha)) {
    Result<DecodedPicture> a = DecodePicture(alpha);
    if (!a || a->colour.isNull())
      return Fail(QStringLiteral("the transparency of %1 is damaged").arg(GetFileNameOfPath(path)));
    resource.alpha = GreyOfSize(a->colour, resource.colour.size());
  }
  return resource;
}

void ApplyRecordTurns(const LayerInfo& info, QImage& picture, QImage& alpha) {
  TurnPhoto(picture, alpha, info.mirror_left_right == kYes, info.flip_top_bottom == kYes, info.angle);
}

void ApplyExifOrientation(QImage& picture, int orientation) {
  picture = ApplyOrientation(picture, orientation);
}

void SwapSizeForOrientation(int orientation, int& width, int& height) {
  if (OrientationSwapsSize(orientation)) std::swap(width, height);
}

Result<void> LoadPictureToImage(AppState& state, const QString& path, LayerInfo& info, WorkImage& destination,
                                bool apply_corrections) {
  if (path.isEmpty()) return Fail(QStringLiteral("no picture named"));
  // Just the path is compared, letter case included. A caller that changed the record's
  // corrections or turns must clear the tag first, or the old picture stays.
  if (destination.tag == path) return Ok();
  if (!IsFile(path)) return Fail(QStringLiteral("%1 is missing").arg(GetFileNameOfPath(path)));

  if (IsResourcePath(path)) {
    Result<ResourcePicture> resource = ReadResourcePicture(path);
    if (!resource) return Fail(resource.error());
    // The record is written only after the container was read whole. Corrections, turns and the
    // LastPicture values play no part for a resource.
    info.picture_source = QStringLiteral("ID=") + resource->header.ResourceId;
    info.photo_height = resource->header.Height;
    info.photo_width = resource->header.Width;
    info.has_picture = kYes;
    destination.picture = resource->colour;
    destination.alpha = resource->alpha;
    destination.tag = path;
    return Ok();
  }

  Result<LayerPhoto> photo = ReadLayerPhoto(state, path);
  if (!photo) return Fail(photo.error());
  QImage picture = photo->colour, alpha = photo->alpha;
  const int w = picture.width(), h = picture.height();
  // The longer side is capped; a square counts as wide.
  QSize capped = picture.size();
  // A picture of 2000 by 1500 becomes 1200 by 900. One of 1000 by 1601 is tall, so its width
  // becomes 749.53, rounded to 750, and its height 1200.
  if (w >= h && w > kWorkPictureLongestSide)
    capped = QSize(kWorkPictureLongestSide, int(RoundHalfEven(h * (double(kWorkPictureLongestSide) / w))));
  else if (h > w && h > kWorkPictureLongestSide)
    capped = QSize(int(RoundHalfEven(w * (double(kWorkPictureLongestSide) / h))), kWorkPictureLongestSide);
  if (capped != picture.size()) {
    // Colour and alpha get the same size and filter, so that they still lie on each other when
    // turned.
    picture = ResizePicture(picture, capped.width(), capped.height(), kFilterSmooth);
    if (!alpha.isNull()) alpha = ResizePicture(alpha, capped.width(), capped.height(), kFilterSmooth);
  }
  // Corrected after the cap, so fewer pixels are worked on, and before the turn, whose white
  // corners would otherwise be corrected along with the photo.
  if (apply_corrections)
    picture = ApplyPhotoCorrections(state, picture, info, CorrectionUse::IntoLayer).picture;
  ApplyRecordTurns(info, picture, alpha);
  if (picture.isNull()) return Fail(QStringLiteral("%1 could not be prepared").arg(GetFileNameOfPath(path)));

  // These take the file's upright size, not that of the prepared picture: a 4000 by 3000 photo
  // leaves 4000 and 3000 here although the working picture is 1200 by 900 before any turn.
  state.LastPictureWidth = photo->width;
  state.LastPictureHeight = photo->height;
  destination.picture = picture;
  destination.alpha = alpha;
  destination.tag = path;
  return Ok();
}

}  // namespace ModuleLayer
