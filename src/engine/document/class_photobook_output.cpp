// The photo book's cover mock-up: the cover page's picture, widened by the spine and the turn-ins,
// cut into its back and front halves and laid into the placeholders of an installed cover template.
#include "engine/document/class_photobook.h"

#include "engine/core/numbers.h"
#include "engine/document/cover_template.h"
#include "engine/document/spread_halves.h"
#include "imaging/compositor.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file_limits.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kFrontView = 0;
constexpr int kBackView = 1;
constexpr int kSmallFrontView = 2;
constexpr int kSmallSide = 140;
constexpr int kProIdWideSides = 39;
constexpr int kProIdThinMargins = 65;
constexpr double kSpinePerEntry = 0.48;  // millimetres of spine per entry after the cover
constexpr double kSpineBase = 9.8;
constexpr int kSpineTurnIns = 46;   // millimetres of board and turn-in around the spine
constexpr int kHeightTurnIns = 40;  // millimetres added to the height
constexpr double kWideSideCm = 3;
constexpr double kWideSideFactor = 1.1;
constexpr double kThinMarginCm = 0.5;

int Nearest(double value) { return int(RoundHalfEven(value)); }

// The cover template of a page shape; "" for a shape without one.
QString CoverTemplateName(std::int32_t shape) {
  switch (shape) {
    case 0:
    case 10:
      return QStringLiteral("0.abt");
    case 1:
    case 9:
    case 11:
      return QStringLiteral("1.abt");
    case 2:
    case 3:
    case 4:
      return QStringLiteral("2.abt");
    case 5:
    case 7:
    case 8:
      return QStringLiteral("5.abt");
    case 6:
      return QStringLiteral("6.abt");
    default:
      return {};
  }
}

}  // namespace

Result<QByteArray> ClassPhotobook::CoverMockup(const QString& fname, std::int32_t cover_type,
                                               bool black_background, std::int32_t quality) {
  if (PagesCount() < 1) return Fail(QStringLiteral("the work has no cover entry"));
  if (!QFileInfo(ResolvePath(fname)).isFile())
    return Fail(QStringLiteral("there is no cover page file %1").arg(fname));
  const AppState& state = State();
  const double scale = state.PreviewScale > 0 ? state.PreviewScale : 1;
  const auto cm = [&](double centimetres) { return centimetres * resolution / 2.54 / scale; };
  const auto mm = [&](double millimetres) { return millimetres * resolution / 25.4 / scale; };
  const Result<QByteArray> thumb = ReadNamedPageBlock(fname, QStringLiteral("THUMB"));
  if (!thumb) return Fail(thumb.error());
  const Result<QImage> cover = DecodeJpeg(*thumb);
  if (!cover) return Fail(QStringLiteral("the cover's page picture: %1").arg(cover.error()));
  const int spine = std::int16_t(Nearest((PagesCount() - 1) * kSpinePerEntry + kSpineBase)) + kSpineTurnIns;
  // A real size that a work file states far below any product's gives a scale that would make the
  // margins, and so the mock-up, larger than any picture can be: such a cover is not drawn.
  double margins_v = RoundHalfEven(cm(state.CoverGuideMargin)), margins_h = margins_v;
  const int pro_id = int(RoundHalfEven(ValLeadingNumber(ProID)));
  if (pro_id == kProIdWideSides) margins_h = RoundHalfEven(cm(kWideSideCm) * kWideSideFactor + margins_v);
  if (pro_id == kProIdThinMargins) margins_v = margins_h = RoundHalfEven(cm(kThinMarginCm));
  const double wide_width = cover->width() + mm(spine) + 2 * margins_h;
  const double wide_height = cover->height() + mm(kHeightTurnIns) + 2 * margins_v;
  if (!(wide_width >= 1 && wide_height >= 1 && wide_width * wide_height <= double(kMaxPicturePixels)))
    return Fail(QStringLiteral("the cover would be %1 x %2").arg(wide_width).arg(wide_height));
  const int width = Nearest(wide_width), height = Nearest(wide_height);
  const int margin_v = Nearest(margins_v), margin_h = Nearest(margins_h);
  const QImage wide = ResizePicture(*cover, width, height);
  // The faces within the margins: the left one from the side margin to the seam, the right one from
  // the seam to the other side margin.
  const SpreadHalves halves = SplitSpread(wide.size());
  const QImage right = CropPicture(wide, halves.right.adjusted(0, margin_v, -margin_h, -margin_v));
  const QImage left = CropPicture(wide, halves.left.adjusted(margin_h, margin_v, 0, -margin_v));

  // Without a cover template for the shape the cover lies plain on white, so that the work, its
  // package and its order keep a cover.
  PageSurface mockup;
  const QString template_name = CoverTemplateName(Shape);
  bool has_template = false;
  if (!template_name.isEmpty()) {
    const Result<void> loaded = LoadCoverTemplate(state.AppFolder, template_name, mockup);
    SkipFailedStep(loaded, "the cover template, so the cover lies plain on white");
    has_template = loaded.has_value();
  }
  if (!has_template) MakePlainCoverTemplate(right.size(), mockup);

  if (cover_type == kFrontView || cover_type == kBackView || cover_type == kSmallFrontView) {
    const bool back = cover_type == kBackView;
    const QImage front_face = back ? MirrorPicture(left) : right;
    const QImage back_face = back ? MirrorPicture(right) : left;
    for (int object = mockup.ObjectCount() - 1; object >= 0; --object) {
      const QString layer = mockup.Text(object);
      const QImage* face = IsFrontPlaceholder(layer)  ? &front_face
                           : IsBackPlaceholder(layer) ? &back_face
                                                      : nullptr;
      if (!face) continue;
      const QRect place = mockup.Rect(object);
      mockup.SetPicture(object, *face);
      mockup.SetRect(object, place);
      mockup.SetFilter(object, kFilterNone);
    }
  }
  if (black_background) mockup.Fill(0, QColor(0, 0, 0));
  QImage drawn = RenderSurfaceObjects(mockup);
  if (cover_type == kBackView) drawn = MirrorPicture(drawn);
  if (cover_type == kSmallFrontView) drawn = ResizePicture(drawn, kSmallSide, kSmallSide);
  return EncodeJpeg(drawn, JpegForQualityFactor(quality));
}
