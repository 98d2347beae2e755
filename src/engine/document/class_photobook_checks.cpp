// The photo book's page check and its guides over the page being edited.
#include "engine/core/language_texts.h"
#include "engine/document/class_photobook.h"
#include "engine/document/page_guides.h"

#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <array>

using namespace ModuleLayer;

namespace {

constexpr char kGuideGrey[] = "200,200,200";
constexpr char kHingeColour[] = "255,215,155";
constexpr int kProIdWithoutCoverGuides = 65;
constexpr int kProIdWithEdgeBands = 39;
constexpr char kNarrowCoverProId[] = "1114";

// Hiding goes through this list, so a guide placed under a new name must be added here or it stays
// on the surface.
const std::array<const char*, 6> kMarginGuides{"Margin",      "MarginCenter", "MarginLeft",
                                               "MarginRight", "MarginLeft2",  "MarginRight2"};

int Nearest(double value) { return int(RoundHalfEven(value)); }

// The photo book's guides stay where they stand in the stacking order.
void PlaceGuide(PageSurface& surface, const char* name, const QRect& place, const PageGuides::BoxLook& look) {
  PageGuides::PlaceBox(surface, QString::fromLatin1(name), QRectF(place), look, PageGuides::Restack::None);
}

}  // namespace

QString ClassPhotobook::CheckPage() { return CheckPageWith(kPageCheckTexts); }

// One pass over the layers gathers what is wrong, and the notes are then written in a fixed order,
// each at most once however many layers share the problem. The empty text means that nothing was
// found.
QString ClassPhotobook::CheckPageWith(const PageCheckTexts& texts) const {
  bool frames_filled = true, photos_there = true, texts_there = true;
  std::array<bool, 2> side_used{false, false};
  const PageSurface& surface = Surface();
  // Every layer is visited: a later one may name another problem.
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    const QString value = GetSourceValueOfKind(info.picture_source, SourceKind::File);
    // Any layer marks its half as used, even a photo frame still without a photo. The range test
    // also keeps other side values from indexing past the array.
    if (info.side == 0 || info.side == 1) side_used[std::size_t(info.side)] = true;
    // A name that is no plain file name cannot be in the image folder.
    const auto missing = [&] {
      const QString path = WorkPhotoPath(State(), info.picture_source);
      return path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile();
    };
    // Only a photo layer without a file is reported as empty; a text layer without one is passed
    // over. In the two tests after this, missing() stands last, so the disk is asked only about
    // layers that name a file.
    if (value.isEmpty() && info.kind == kLayerPhoto) frames_filled = false;
    if (!value.isEmpty() && info.kind == kLayerPhoto && missing()) photos_there = false;
    if ((info.kind == kLayerText || info.kind == kLayerTitleText) && !value.isEmpty() && missing())
      texts_there = false;
  }
  bool empty_half = !side_used[0];
  if (EditDoublePage()) {
    // The title spread's left half is no page, so only its right half must hold something.
    const bool title_spread = HasTitlePage() && State().CurrentPageIndex == 1;
    // A book edited as one side has only side 0 to fill, which the value set above covers.
    empty_half = title_spread ? !side_used[1] : !side_used[0] || !side_used[1];
  }
  const QString comma = texts.comma_before_notes ? QStringLiteral(",") : QString();
  QString result;
  if (!frames_filled) result = Text(texts.empty_frame);
  if (!photos_there) result += comma + Text(texts.missing_photo);
  if (!texts_there) result += comma + Text(texts.missing_text);
  if (empty_half) result += comma + Text(texts.empty_half);
  return result;
}

void ClassPhotobook::ShowMargin(bool visible) {
  using namespace PageGuides;
  PageSurface& surface = Surface();
  if (!SurfaceHoldsPage(surface)) return;
  if (!visible) {
    // All names are hidden whatever page is open, so this branch needs neither the scale nor the
    // kind of page.
    for (const char* name : kMarginGuides) Hide(surface, QString::fromLatin1(name));
    return;
  }
  const AppState& state = State();
  const double scale = state.PreviewScale;
  if (scale <= 0) return;  // no theme set up yet: the guides have no size
  const bool cover = state.CurrentPageIndex == 0;
  const double margin = cover ? state.CoverGuideMargin : state.PageGuideMargin;
  // The zoom is a percentage and a divisor further down, so a value that is not positive is
  // replaced by 100.
  const double zoom = surface.Zoom() > 0 ? surface.Zoom() : 100;
  const int w = CentimetresToPixels(2 * margin, resolution, scale);
  const MarginFrame frame = FrameAtZoom(Nearest(w / 2.0), zoom, album_width_, album_height_);
  const int pen = frame.pen;
  // The number serves the tests against 65 and 39, while the narrow cover below is recognised by
  // the whole text of ProID.
  const int pro_id = int(RoundHalfEven(ValLeadingNumber(ProID)));
  if (!(cover && pro_id == kProIdWithoutCoverGuides)) PlaceMarginFrame(surface, frame, Restack::None);
  if (!cover) {
    // Two pixels wide around the middle: a width of 1000 gives x = 499, which covers columns 499
    // and 500.
    const int x = std::int16_t(Nearest(album_width_ / 2.0 - 1));
    PlaceGuide(
        surface, "MarginCenter", QRect(x, 0, 2, album_height_),
        {QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), 150, kPenDot, kBrushSolid, 2});
  } else if (pro_id != kProIdWithoutCoverGuides) {
    const bool narrow = ProID == QLatin1String(kNarrowCoverProId);
    const double spine_base = narrow ? 4.5 : 9.8;   // millimetres
    const double hinge_width = narrow ? 0.8 : 1.3;  // centimetres
    const int band_transparency = narrow ? 50 : 130;
    // The spine grows by 0.48 mm for each entry except the cover. With 41 entries it is 40 * 0.48
    // + 9.8 = 29 mm; at a resolution of 254 and a scale of 10 that makes 29 pixels.
    const int spine = Nearest(((PagesCount() - 1) * 0.48 + spine_base) * resolution / 25.4 / scale);
    const int hinge = CentimetresToPixels(hinge_width, resolution, scale);
    // The hinges flank a centred spine. For a width of 1000, a spine of 30 and hinges of 10, the
    // left one starts at 475 and the right one at 515, leaving 485 to 514 for the spine.
    const int x1 = Nearest((album_width_ - spine) / 2.0 - hinge);
    const int x2 = x1 + hinge + spine;
    // Dividing by the zoom turns the frame's pen width into page pixels: a pen of 4 at 50 percent
    // gives 2 * 3 - 1 = 5. The value fits only the zoom at the time of the call.
    const int y = Nearest(100 / zoom * (pen - 1) - 1);
    const int h = album_height_ - 2 * y + 1;
    const BoxLook hinge_look{QString::fromLatin1(kGuideGrey),
                             QString::fromLatin1(kHingeColour),
                             band_transparency,
                             kPenDash,
                             kBrushSolid,
                             1};
    PlaceGuide(surface, "MarginLeft", QRect(x1, y, hinge, h), hinge_look);
    PlaceGuide(surface, "MarginRight", QRect(x2, y, hinge, h), hinge_look);
    if (pro_id == kProIdWithEdgeBands) {
      const int band = std::int16_t(CentimetresToPixels(3, resolution, scale));
      const BoxLook edge{
          QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), 235, kPenDash, kBrushSolid, 0};
      // "MarginRight2" stands along the left edge and "MarginLeft2" along the right one.
      PlaceGuide(surface, "MarginRight2", QRect(y, y, band, h), edge);
      // The inset y also serves sideways, so both bands keep the same distance from their edges:
      // with a width of 1000, y = 5 and a band of 40, they start at 5 and 955.
      PlaceGuide(surface, "MarginLeft2", QRect(album_width_ - y - band, y, band, h), edge);
    }
  }
  // Reached for inner pages and covers alike, including the cover that gets no guides.
  ShowOrHideLabel(surface, QString::fromLatin1(kPageInfo), CheckPageIsEmpty(0),
                  QRect(0, 0, pageWidth, pageHeight), Text(Texts::kEmptyPageHint), Restack::None);
}
