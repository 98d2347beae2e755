// The guides over the sheet being edited: the margin band along the four edges (whose pen the canvas's
// margin warning reads back as the band's width), the folded card's centre line and the empty-sheet
// hint. Which guides a sheet gets follows its class, its product type and its product identifier.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"

#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/document/page_guides.h"
#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"
#include "platform/rounding.h"

#include <array>
#include <string_view>

using namespace PageGuides;

namespace {

enum class SheetGuides {
  None,             // nothing is drawn, shown or hidden
  BandAndHint,      // the margin band and the empty-sheet hint
  BandLineAndHint,  // the folded card's: the band, the centre line and the hint
};

// The multi-page products that get no guides at all.
constexpr std::array<std::string_view, 14> kMultiPageWithoutGuides{
    "400000",  "500000",  "1000000", "1100000", "1200000", "1400000", "3800000",
    "3900000", "4100000", "4200000", "4300000", "4400000", "4600000", "4700000"};
constexpr char kCushion[] = "1500000";
constexpr std::array<std::string_view, 2> kCushionsWithGuides{"58", "60"};
constexpr char kUprightFoldedCard[] = "38";  // folded down the middle: the line stands upright
constexpr char kSingleWithoutGuides[] = "1400000";

constexpr char kGuideGrey[] = "200,200,200";
constexpr int kCentreLineTransparency = 150;
constexpr int kCentreLineWidth = 2;

template <std::size_t N>
bool IsAmong(const QString& code, const std::array<std::string_view, N>& codes) {
  const QByteArray bytes = code.toUtf8();
  for (const std::string_view known : codes) {
    if (std::string_view(bytes.constData(), std::size_t(bytes.size())) == known) return true;
  }
  return false;
}

// Codes compare as exact texts: "400000 " is none of them.
SheetGuides GuidesOf(ProductClass product_class, const QString& pro_type, const QString& pro_id) {
  switch (product_class) {
    case ProductClass::MultiPage:
      if (IsAmong(pro_type, kMultiPageWithoutGuides)) return SheetGuides::None;
      if (pro_type == QLatin1String(kCushion) && !IsAmong(pro_id, kCushionsWithGuides))
        return SheetGuides::None;
      if (pro_type == QLatin1String(kProductCard)) return SheetGuides::BandLineAndHint;
      return SheetGuides::BandAndHint;
    case ProductClass::SinglePage:
      return pro_type == QLatin1String(kSingleWithoutGuides) ? SheetGuides::None : SheetGuides::BandAndHint;
    default:
      return SheetGuides::BandAndHint;
  }
}

int Nearest(double value) { return int(RoundHalfEven(value)); }

}  // namespace

void SheetDocument::ShowMargin(bool visible) {
  const SheetGuides guides = GuidesOf(Class(), ProType, ProID);
  if (guides == SheetGuides::None) return;
  PageSurface& surface = Surface();
  if (!SurfaceHoldsPage(surface)) return;
  const bool centre_line = guides == SheetGuides::BandLineAndHint;
  if (!visible) {
    Hide(surface, QString::fromLatin1(kMargin));
    if (Class() == ProductClass::MultiPage) Hide(surface, QString::fromLatin1(kMarginCenter));
    Hide(surface, QString::fromLatin1(kPageInfo));
    return;
  }
  const AppState& state = State();
  const int width = GetalbumWidth(), height = GetalbumHeight();
  // Without a preview scale (no product set up) the band has no width of its own: its pen is the one
  // pixel that the formula gives for a margin of 0, and nothing divides by the scale.
  const int pen = BookFramePen(double(state.PageGuideMargin), resolution, state.PreviewScale);
  PlaceMarginFrame(surface, FrameAtZoom(pen, surface.Zoom(), width, height), Restack::Guide);
  if (centre_line) {
    // Neither widened with the zoom nor kept within the band.
    const QRectF place = ProID == QLatin1String(kUprightFoldedCard)
                             ? QRectF(Nearest(width / 2.0 - 1), 0, kCentreLineWidth, height)
                             : QRectF(0, Nearest(height / 2.0 - 1), width, kCentreLineWidth);
    PlaceBox(surface, QString::fromLatin1(kMarginCenter), place,
             {QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), kCentreLineTransparency,
              kPenDot, kBrushSolid, kCentreLineWidth},
             Restack::Guide);
  }
  // Only side 0 is edited: layers of side 1 leave the sheet empty.
  ShowOrHideLabel(surface, QString::fromLatin1(kPageInfo), CheckPageIsEmpty(0), QRect(0, 0, width, height),
                  Text(Texts::kEmptyPageHint), Restack::Guide);
}
