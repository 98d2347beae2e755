// The sheets' pictures: a sheet as it stands, a calendar's sheet in its mock-up of Data/Thumb (a desk
// calendar on a desk, a wall calendar on a wall), the 140 x 140 box on white, and the folded card's
// cover of its first two sheets. Every picture comes from the small page picture of a page file,
// never from the photos.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"

#include "engine/core/app_state.h"
#include "engine/document/cover_template.h"
#include "imaging/compositor.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/safe_file.h"

#include <QFileInfo>

namespace {

constexpr int kBoxSide = 140;
constexpr int kBestQuality = 2;
constexpr int kFoldedBoxed = 1;       // the only thumbtype that boxes the folded card's cover
constexpr double kWallBleedCm = 0.8;  // the wall calendar's sheet runs this far past its place
constexpr int kShapeLow = 0;          // the mock-ups of the calendars' two shapes
constexpr int kShapeHigh = 2;

int Nearest(double value) { return int(RoundHalfEven(value)); }

// The mock-up of a calendar sheet: "" for the plain sheet (the classes without mock-ups, and a shape
// without one).
QString MockupName(ProductClass product_class, std::int32_t shape, std::int32_t index) {
  const bool even = index % 2 == 0;  // a negative odd index is odd
  switch (product_class) {
    case ProductClass::DeskCalendar:
      if (shape == kShapeLow) return QStringLiteral("c0.abt");
      if (shape == kShapeHigh) return QStringLiteral("c1.abt");
      return {};
    case ProductClass::WallCalendar:
      if (shape == kShapeLow) return even ? QStringLiteral("c2_0.abt") : QStringLiteral("c2_1.abt");
      if (shape == kShapeHigh) return QStringLiteral("c3.abt");
      return {};
    default:
      return {};
  }
}

// The picture scaled to 140 wide, or to 140 high when that leaves it taller, centred on white.
QImage BoxedOnWhite(const QImage& picture) {
  QImage fitted = ResizePicture(picture, kBoxSide, 0);
  if (fitted.height() > kBoxSide) fitted = ResizePicture(picture, 0, kBoxSide);
  QImage box = BlankPicture(kBoxSide, kBoxSide);
  CopyInto(box, fitted, (kBoxSide - fitted.width()) / 2, (kBoxSide - fitted.height()) / 2);
  return box;
}

Result<QByteArray> Encoded(const QImage& picture, bool boxed, std::int32_t quality) {
  return EncodeJpeg(boxed ? BoxedOnWhite(picture) : picture, JpegForQualityFactor(quality));
}

// The bytes, or none once they are written to s_temp; a failure is logged and gives none.
QByteArray Deliver(Result<QByteArray> picture, const QString& s_temp, const char* what) {
  if (!picture) {
    LogSkippedStep(what, picture.error());
    return {};
  }
  if (s_temp.isEmpty()) return std::move(*picture);
  SkipFailedStep(WriteFileSafely(ResolvePath(s_temp), *picture), what);
  return {};
}

}  // namespace

Result<QImage> SheetDocument::SheetImage(const QString& fname, std::int32_t index,
                                         bool black_background) const {
  if (PagesCount() < 1) return Fail(QStringLiteral("the work has no sheet"));
  if (!QFileInfo(ResolvePath(fname)).isFile())
    return Fail(QStringLiteral("there is no page file %1").arg(fname));
  const Result<QByteArray> thumb = ReadNamedPageBlock(fname, QStringLiteral("THUMB"));
  if (!thumb) return Fail(thumb.error());
  Result<QImage> sheet = DecodeJpeg(*thumb);
  if (!sheet || sheet->isNull())
    return Fail(QStringLiteral("the page picture of %1 cannot be decoded").arg(fname));
  const QString mockup_name = MockupName(Class(), Shape, index);
  if (mockup_name.isEmpty()) return sheet;

  const AppState& state = State();
  PageSurface mockup;
  if (Result<void> loaded = LoadCoverTemplate(state.AppFolder, mockup_name, mockup); !loaded)
    return Fail(loaded.error());
  // The sheet runs past its place on every side, under the calendar's frame above it.
  const double bleed_cm =
      Class() == ProductClass::WallCalendar ? kWallBleedCm : double(state.PageGuideMargin);
  const int bleed = state.PreviewScale > 0 ? Nearest(bleed_cm * resolution / 2.54 / state.PreviewScale) : 0;
  QImage picture = *sheet;
  for (int object = mockup.ObjectCount() - 1; object >= 0; --object) {
    if (!IsPicturePlaceholder(mockup.Text(object))) continue;
    const QRect place = mockup.Rect(object).adjusted(-bleed, -bleed, bleed, bleed);
    if (place.width() <= 0 || place.height() <= 0) continue;
    // Stretched to the place, not kept in proportion; a later place takes it from the size before.
    picture = ResizePicture(picture, place.width(), place.height());
    mockup.SetPicture(object, picture);
    mockup.SetRect(object, place);
    mockup.SetFilter(object, kFilterNone);
  }
  if (black_background) mockup.Fill(0, QColor(0, 0, 0));
  QImage drawn = RenderSurfaceObjects(mockup);
  if (drawn.isNull()) return Fail(QStringLiteral("the mock-up %1 drew nothing").arg(mockup_name));
  return drawn;
}

Result<QByteArray> SheetDocument::SheetPicture(const QString& fname, std::int32_t thumbtype,
                                               std::int32_t index, bool black_background,
                                               std::int32_t quality) {
  const Result<QImage> sheet = SheetImage(fname, index, black_background);
  if (!sheet) return Fail(sheet.error());
  return Encoded(*sheet, thumbtype != 0, quality);
}

QByteArray SheetDocument::CreateThumb(const QString& fname, const QString& s_temp, std::int32_t thumbtype,
                                      std::int32_t index, bool black_background, std::int32_t quality) {
  return Deliver(SheetPicture(fname, thumbtype, index, black_background, quality), s_temp,
                 "the sheet's picture");
}

Result<QByteArray> SheetDocument::CoverMockup(const QString& fname, std::int32_t thumbtype,
                                              bool black_background, std::int32_t quality) {
  return SheetPicture(fname, thumbtype, 0, black_background, quality);
}

Result<QByteArray> ClassMultiPage::CoverPicture(std::int32_t thumbtype) {
  if (PagesCount() < 1) return Fail(QStringLiteral("the work has no sheet"));
  const QString first = WorkPath(pages_[0].PagesFilename);
  const bool folded = ProID == QLatin1String(kFoldedCardId) && ProType == QLatin1String(kProductCard);
  if (!folded) return SheetPicture(first, thumbtype, 0, false, kBestQuality);
  const Result<QImage> front = SheetImage(first, 0, false);
  if (!front) return Fail(front.error());
  // A folded card of one sheet, or whose second sheet cannot be read, shows its first sheet.
  const Result<QImage> inside = PagesCount() > 1
                                    ? SheetImage(WorkPath(pages_[1].PagesFilename), 1, false)
                                    : Result<QImage>(Fail(QStringLiteral("the card has one sheet")));
  if (!inside) {
    LogSkippedStep("the folded card's second sheet, so its cover is the first sheet", inside.error());
    return SheetPicture(first, thumbtype, 0, false, kBestQuality);
  }
  const int width = GetalbumWidth(), height = GetalbumHeight();
  if (width <= 0 || height <= 0)
    return Fail(QStringLiteral("the card has no size (%1 x %2)").arg(width).arg(height));
  // The fold lies at half the height; an odd height gives the lower half the extra row, so that the
  // two halves fill the card without a seam.
  const int fold = Nearest(height / 2.0);
  QImage card = BlankPicture(width, height);
  CopyInto(card, CropPicture(*front, QRectF(0, fold, width, height - fold)), 0, fold);
  const QImage turned = RotatePicture(*inside, 180, Qt::white);
  CopyInto(card, CropPicture(turned, QRectF(0, 0, width, fold)), 0, 0);
  return Encoded(card, thumbtype == kFoldedBoxed, kBestQuality);
}

QByteArray ClassMultiPage::CreateThumb2(std::int32_t thumbtype, const QString& s_temp) {
  return Deliver(CoverPicture(thumbtype), s_temp, "the work's cover picture");
}

Result<QByteArray> ClassMultiPage::PackageCover(const QString&) { return CoverPicture(kFoldedBoxed); }
