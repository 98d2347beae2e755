/*
 * Prepares a photo for the viewer in two steps. ReadViewerPhotoHeader checks that name and content
 * agree on the type and picks a JPEG scale for the view. DecodeViewerPhoto then needs that header,
 * whose type and scale it passes to the loader, along with the same path.
 */
#include "ui/photoedit/photo_view_loading.h"

#include "engine/core/path_texts.h"
#include "imaging/picture_file.h"
#include "ui/photoedit/photo_date.h"

#include <algorithm>
#include <utility>

namespace {

// The photo's name as the info line shows it: the last part of its path.
QString LastPathPart(const QString& path) {
  // lastIndexOf gives -1 for a missing separator, so the larger value is the last one of either
  // kind: "a/b\c.jpg" gives "c.jpg".
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return slash < 0 ? path : path.mid(slash + 1);
}

}  // namespace

Result<ViewerPhotoHeader> ReadViewerPhotoHeader(const QString& path, QSize view_px) {
  const int type = GetImageFileType(path);
  if (type == kFileTypeUnknown) return Fail(QStringLiteral("%1 is no picture").arg(path));
  Result<PictureInfo> info = ReadPictureFileInfo(path);
  if (!info) return Fail(info.error());
  if (info->file_type != type)
    return Fail(QStringLiteral("the content of %1 is not of the type its name says").arg(path));
  int upright_w = info->width, upright_h = info->height;
  // The scale depends on the photo as it will stand: 4000 x 3000 on its side is compared as 3000 x
  // 4000. The facts below keep the stored size, because PhotoInfoLine makes the exchange itself.
  if (OrientationSwapsSize(info->orientation)) std::swap(upright_w, upright_h);
  const std::optional<int> scale = PhotoViewRules::JpegScaleForView(info->file_type, upright_w, upright_h,
                                                                    view_px.width(), view_px.height());
  if (!scale) return Fail(QStringLiteral("the header of %1 gives no size").arg(path));

  ViewerPhotoHeader header;
  header.file_type = type;
  header.jpeg_scale = *scale;
  header.facts.file_name = LastPathPart(path);
  header.facts.width = info->width;
  header.facts.height = info->height;
  header.facts.orientation = info->orientation;
  header.facts.date = PhotoDateText(*info, FileCreationDate(path));
  return header;
}

Result<QImage> DecodeViewerPhoto(const QString& path, const ViewerPhotoHeader& header) {
  DecodeOptions options;
  options.expected_type = header.file_type;
  options.adjust_orientation = true;
  options.scale_denominator = JpegScaleDenominator(header.jpeg_scale);
  Result<DecodedPicture> picture = LoadPictureFile(path, options);
  if (!picture) return Fail(picture.error());
  // A load that succeeds may still bring an empty image, which is reported as a failure here.
  if (picture->colour.isNull() || picture->colour.width() == 0 || picture->colour.height() == 0)
    return Fail(QStringLiteral("%1 has no pixels").arg(path));
  return picture->colour;
}
