/*
 * Brings page pictures to the strip's thumbnail size. TargetSize derives the result size from the
 * page's proportions and StripThumbnail scales to it. The JPEG way first decodes at a reduced
 * scale, to save work on large pages, and then passes the smaller picture through the same
 * scaling.
 */
#include "engine/document/strip_pictures.h"

#include "engine/document/editor_lists.h"
#include "imaging/jpeg_codec.h"

namespace {

constexpr int kCaptionSize = 14;
constexpr char kCaptionFont[] = "Arial";
constexpr char kBlack[] = "0,0,0";
constexpr char kCaptionStyle[] = "\"";

QSize TargetSize(QSize page, QSize thumbnail) {
  if (page.isEmpty() || thumbnail.isEmpty()) return {};
  if (page.width() >= page.height()) {
    // The product is taken in 64 bits so that large pages cannot overflow it. A 600 x 300 page
    // with a 120 x 90 thumbnail gives 600 * 90 / 300 = 180 by 90, wider than the thumbnail itself.
    return QSize(std::max(1, int(qint64(page.width()) * thumbnail.height() / page.height())),
                 thumbnail.height());
  }
  return QSize(thumbnail.width(), std::max(1, int(qint64(page.height()) * thumbnail.width() / page.width())));
}

}  // namespace

QImage StripThumbnail(const QImage& page, QSize thumbnail_size) {
  const QSize target = TargetSize(page.size(), thumbnail_size);
  // Without a usable target, as for an empty thumbnail size, the page goes back unscaled.
  if (target.isEmpty()) return page;
  return page.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage StripThumbnailOfJpeg(const QByteArray& jpeg, QSize thumbnail_size) {
  const Result<JpegHeader> header = ReadJpegHeader(jpeg);
  if (!header) return {};
  const QSize target = TargetSize(QSize(header->width, header->height), thumbnail_size);
  int scale = 1;
  // The scale doubles only while the next step still covers the target both ways: 2400 x 1800 for
  // 120 x 90 reaches 8, a picture of 300 x 225.
  while (scale < 8 && JpegScaledLength(header->width, scale * 2) >= target.width() &&
         JpegScaledLength(header->height, scale * 2) >= target.height()) {
    scale *= 2;
  }
  const Result<QImage> picture = DecodeJpeg(jpeg, scale, true);
  if (!picture) return {};
  return StripThumbnail(*picture, thumbnail_size);
}

void SetStripCaptionStyle(ThumbList& list, int index) {
  list.SetCaptionFont(index, kNameCaption, QString::fromLatin1(kBlack), kCaptionSize,
                      QString::fromLatin1(kCaptionFont), QString::fromLatin1(kCaptionStyle));
}
