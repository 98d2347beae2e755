/*
 * Makes the JPEG pictures of the book variants from the THUMB picture stored in a page file. For
 * the album, magazine and mini album the cover spread is cut in two, the halves replace the
 * placeholders of a cover template, and the surface is rendered. For the note book the wire
 * binding is painted over the fold, and the result is optionally reduced to a small square. Both
 * ways first check that the work has an entry and the file exists. The CoverMockup methods at the
 * end just pass their own work on to these two functions.
 */
#include "engine/variants/book/book_output.h"

#include "engine/core/app_state.h"
#include "engine/core/numbers.h"
#include "engine/document/cover_template.h"
#include "engine/document/product_document.h"
#include "engine/variants/book/book_pictures.h"
#include "engine/variants/book/class_album.h"
#include "engine/variants/book/class_magazine.h"
#include "engine/variants/book/class_minialbum.h"
#include "engine/variants/book/class_note_book.h"
#include "imaging/compositor.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kFrontView = 0;
constexpr int kBackView = 1;
constexpr int kSmallFrontView = 2;
constexpr int kSmallSide = 140;
constexpr double kCoverRunOverCm = 0.8;  // the cover runs this far past each placeholder

int Nearest(double value) { return int(RoundHalfEven(value)); }

Result<void> CheckCoverFile(const ProductDocument& work, const QString& fname) {
  if (work.PagesCount() < 1) return Fail(QStringLiteral("the work has no cover entry"));
  if (!QFileInfo(ResolvePath(fname)).isFile())
    return Fail(QStringLiteral("there is no page file %1").arg(fname));
  return Ok();
}

// The picture has the size of the stored THUMB block, and all cutting and painting below works in
// its pixels. A read error is passed on as it is; a failed decode and an empty picture share one
// message.
Result<QImage> PagePicture(const ProductDocument& work, const QString& fname) {
  const Result<QByteArray> thumb = work.ReadNamedPageBlock(fname, QStringLiteral("THUMB"));
  if (!thumb) return Fail(thumb.error());
  Result<QImage> picture = DecodeJpeg(*thumb);
  if (!picture || picture->isNull())
    return Fail(QStringLiteral("the page picture of %1 cannot be decoded").arg(fname));
  return picture;
}

}  // namespace

QString AlbumCoverTemplateName(std::int32_t shape) {
  switch (shape) {
    case 0:
      return QStringLiteral("0.abt");
    case 1:
      return QStringLiteral("1.abt");
    case 2:
      return QStringLiteral("2.abt");
    default:
      return {};
  }
}

Result<QByteArray> AlbumCoverMockup(const ProductDocument& work, const AppState& state, const QString& fname,
                                    std::int32_t cover_type, bool black_background, std::int32_t quality) {
  if (Result<void> there = CheckCoverFile(work, fname); !there) return Fail(there.error());
  // A scale of zero or less counts as 1, so the division below always has a positive divisor.
  const double scale = state.PreviewScale > 0 ? state.PreviewScale : 1;
  // Centimetres to pixels at the work's resolution, then down to preview size: at 300 dots per
  // inch and a scale of 4 the margin is 23.6, so 24 pixels.
  const int margin = Nearest(work.resolution * kCoverRunOverCm / 2.54 / scale);
  const Result<QImage> cover = PagePicture(work, fname);
  if (!cover) return Fail(cover.error());
  // The halves of the cover spread as they stand: the front from one pixel before the middle.
  const double half = cover->width() / 2.0;
  // The front cover is the right half of the spread, the back cover the left. In a spread 800 wide
  // the front starts at column 399.
  const QImage right = CropPicture(*cover, QRectF(half - 1, 0, half, cover->height()));
  const QImage left = CropPicture(*cover, QRectF(0, 0, half, cover->height()));
  if (right.isNull() || left.isNull())
    return Fail(QStringLiteral("the cover of %1 is too small to be halved").arg(fname));

  // A shape without a cover template lies plain on white, so that the work and its order keep a
  // cover.
  PageSurface mockup;
  const QString template_name = AlbumCoverTemplateName(work.Shape);
  bool has_template = false;
  if (!template_name.isEmpty()) {
    const Result<void> loaded = LoadCoverTemplate(state.AppFolder, template_name, mockup);
    // A template that fails to load does not end the call; has_template stays false and the plain
    // one is made instead.
    SkipFailedStep(loaded, "the cover template, so the cover lies plain on white");
    has_template = loaded.has_value();
  }
  if (!has_template) MakePlainCoverTemplate(right.size(), mockup, margin);

  if (cover_type == kFrontView || cover_type == kBackView || cover_type == kSmallFrontView) {
    // For the back view the halves change places and each is mirrored, and the whole drawing is
    // mirrored again after rendering. The two mirrorings cancel out on the faces, so their text
    // reads normally, while the template around them ends up turned over.
    const bool back = cover_type == kBackView;
    const QImage& front_face = back ? left : right;
    const QImage& back_face = back ? right : left;
    for (int object = mockup.ObjectCount() - 1; object >= 0; --object) {
      const QString layer = mockup.Text(object);
      // Placeholders are told by the object's text; an object that is neither keeps what the
      // template gave it.
      const QImage* face = IsFrontPlaceholder(layer)  ? &front_face
                           : IsBackPlaceholder(layer) ? &back_face
                                                      : nullptr;
      if (!face) continue;
      // Grows by the margin on all four sides: a placeholder of 200 x 300 with a margin of 24
      // takes a face of 248 x 348. Picture and rectangle are both replaced below, so that the two
      // sizes agree.
      const QRect place = mockup.Rect(object).adjusted(-margin, -margin, margin, margin);
      if (place.width() <= 0 || place.height() <= 0) continue;
      QImage grown = ResizePicture(*face, place.width(), place.height());
      if (back) grown = MirrorPicture(grown);
      mockup.SetPicture(object, grown);
      mockup.SetRect(object, place);
      mockup.SetFilter(object, kFilterNone);
    }
  }
  if (black_background) mockup.Fill(0, QColor(0, 0, 0));
  QImage drawn = RenderSurfaceObjects(mockup);
  if (cover_type == kBackView) drawn = MirrorPicture(drawn);
  // Both sides are forced to 140, whatever the proportions of the mock-up.
  if (cover_type == kSmallFrontView) drawn = ResizePicture(drawn, kSmallSide, kSmallSide);
  return EncodeJpeg(drawn, JpegForQualityFactor(quality));
}

Result<QByteArray> NoteBookSpreadPicture(const ProductDocument& work, const QString& fname,
                                         std::int32_t thumb_type, std::int32_t quality) {
  if (Result<void> there = CheckCoverFile(work, fname); !there) return Fail(there.error());
  const Result<QImage> page = PagePicture(work, fname);
  if (!page) return Fail(page.error());
  QImage binding;
  if (!binding.loadFromData(NoteBookBindingPicture(), "PNG"))
    return Fail(QStringLiteral("the binding picture cannot be read"));
  // An opaque 32-bit format that QPainter can draw on, whatever format the decoder returned.
  QImage spread = page->convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&spread);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // pageWidth and pageHeight are taken as pixels of this picture, without scaling. With a
    // pageWidth of 400 a binding 30 wide covers 385 to 415; it keeps its width and is stretched in
    // height alone.
    const QRectF fold(work.pageWidth - binding.width() / 2.0, 0, binding.width(), work.pageHeight);
    painter.drawImage(fold, binding);
  }
  if (thumb_type != 0) {
    // Fits the width first. A spread of 800 x 400 becomes 140 x 70 and is placed 35 down. One of
    // 300 x 600 would be 280 high, so it is fitted by height to 70 x 140 and placed 35 in; that
    // second attempt starts from the full spread, so the pixels are resampled only once.
    QImage fitted = ResizePicture(spread, kSmallSide, 0);
    if (fitted.height() > kSmallSide) fitted = ResizePicture(spread, 0, kSmallSide);
    QImage canvas = BlankPicture(kSmallSide, kSmallSide);
    CopyInto(canvas, fitted, (kSmallSide - fitted.width()) / 2, (kSmallSide - fitted.height()) / 2);
    spread = canvas;
  }
  return EncodeJpeg(spread, JpegForQualityFactor(quality));
}

Result<QByteArray> ClassAlbum::CoverMockup(const QString& fname, std::int32_t cover_type,
                                           bool black_background, std::int32_t quality) {
  return AlbumCoverMockup(*this, State(), fname, cover_type, black_background, quality);
}

Result<QByteArray> ClassMagazine::CoverMockup(const QString& fname, std::int32_t cover_type,
                                              bool black_background, std::int32_t quality) {
  return AlbumCoverMockup(*this, State(), fname, cover_type, black_background, quality);
}

Result<QByteArray> ClassMinialbum::CoverMockup(const QString& fname, std::int32_t cover_type,
                                               bool black_background, std::int32_t quality) {
  return AlbumCoverMockup(*this, State(), fname, cover_type, black_background, quality);
}

// The background flag is left unnamed because it has no effect on a note book.
Result<QByteArray> ClassNoteBook::CoverMockup(const QString& fname, std::int32_t thumbtype, bool,
                                              std::int32_t quality) {
  return NoteBookSpreadPicture(*this, fname, thumbtype, quality);
}
