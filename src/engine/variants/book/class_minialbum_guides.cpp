// The mini album's guides over an opening: its margin frame, the centre line on the fold and the label
// over an empty opening.
#include "engine/variants/book/class_minialbum.h"

#include "engine/core/language_texts.h"
#include "engine/document/page_guides.h"
#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"

using namespace PageGuides;

namespace {

constexpr double kCoverGuideCm = 0.8;
constexpr char kGuideGrey[] = "200,200,200";
constexpr int kCentreLineTransparency = 150;

}  // namespace

void ClassMinialbum::ShowMargin(bool visible) {
  PageSurface& surface = Surface();
  if (!SurfaceHoldsPage(surface)) return;
  if (!visible) {
    Hide(surface, QString::fromLatin1(kMargin));
    Hide(surface, QString::fromLatin1(kMarginCenter));
    return;
  }
  const AppState& state = State();
  if (state.PreviewScale <= 0) return;  // no theme set up yet: the guides have no size
  const double guide_cm = state.CurrentPageIndex == 0 ? kCoverGuideCm : double(state.PageGuideMargin);
  const int pen = BookFramePen(guide_cm, resolution, state.PreviewScale);
  PlaceMarginFrame(surface, FrameAtZoom(pen, surface.Zoom(), album_width_, album_height_), Restack::Guide);
  // Two pixels wide down the middle, the cover's included; an odd width puts it on a half pixel.
  PlaceBox(surface, QString::fromLatin1(kMarginCenter), QRectF(pageWidth / 2.0 - 1, 0, 2, pageHeight),
           {QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), kCentreLineTransparency,
            kPenDot, kBrushSolid, 2},
           Restack::Guide);
  ShowOrHideLabel(surface, QString::fromLatin1(kPageInfo), CheckPageIsEmpty(0),
                  QRect(0, 0, pageWidth, pageHeight), Text(Texts::kEmptyPageHint), Restack::Guide);
}
