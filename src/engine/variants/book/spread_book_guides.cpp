// The guides over a spread of the album, the magazine and the note book, and the highlight of the half
// being edited.
#include "engine/variants/book/spread_book.h"

#include "engine/core/language_texts.h"
#include "engine/document/page_guides.h"
#include "engine/variants/book/book_pictures.h"
#include "imaging/page_surface.h"
#include "imaging/repaint_hold.h"
#include "imaging/surface_codes.h"
#include "platform/result.h"

#include <QImage>

using namespace PageGuides;

namespace {

constexpr int kCoverSpread = 0;
constexpr int kTitleSpread = 1;
constexpr double kCoverGuideCm = 0.8;
constexpr double kFoldBandCm = 1;  // on either side of the fold
constexpr char kGuideGrey[] = "200,200,200";
constexpr int kFoldBandTransparency = 150;
constexpr int kHighlightReach = 3;  // the highlight stands this far beyond the page's outer edges

}  // namespace

void SpreadBook::PlaceSpreadFrame(double guide_cm) {
  PageSurface& surface = Surface();
  const int pen = BookFramePen(guide_cm, resolution, State().PreviewScale);
  PlaceMarginFrame(surface, FrameAtZoom(pen, surface.Zoom(), album_width_, album_height_), Restack::Guide);
}

void SpreadBook::ShowHalfLabels() {
  PageSurface& surface = Surface();
  const bool title = State().CurrentPageIndex == kTitleSpread;
  const QRect left(0, 0, pageWidth, pageHeight), right(pageWidth, 0, pageWidth, pageHeight);
  if (title) {
    ShowOrHideLabel(surface, QString::fromLatin1(kPageInfoLeft), true, left, Text(Texts::kTitleSpreadLabel),
                    Restack::Guide);
  } else {
    ShowOrHideLabel(surface, QString::fromLatin1(kPageInfoLeft), CheckPageIsEmpty(0), left,
                    Text(Texts::kEmptyPageHint), Restack::Guide);
  }
  ShowOrHideLabel(surface, QString::fromLatin1(kPageInfoRight), CheckPageIsEmpty(1), right,
                  Text(Texts::kEmptyPageHint), Restack::Guide);
}

void SpreadBook::ShowMargin(bool visible) {
  PageSurface& surface = Surface();
  if (!SurfaceHoldsPage(surface)) return;
  if (!visible) {
    Hide(surface, QString::fromLatin1(kMargin));
    Hide(surface, QString::fromLatin1(kMarginCenter));
    return;
  }
  const AppState& state = State();
  if (state.PreviewScale <= 0) return;  // no theme set up yet: the guides have no size
  PlaceSpreadFrame(state.CurrentPageIndex == kCoverSpread ? kCoverGuideCm : double(state.PageGuideMargin));
  // The fold band keeps its size in page pixels whatever the zoom.
  const int band = CentimetresToPixels(kFoldBandCm, resolution, state.PreviewScale);
  PlaceBox(surface, QString::fromLatin1(kMarginCenter), QRectF(pageWidth - band, 0, 2 * band, pageHeight),
           {QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), kFoldBandTransparency, kPenDot,
            kBrushSolid, 2},
           Restack::Guide);
  ShowHalfLabels();
}

void SpreadBook::ShowActivePage(bool visible, int page) {
  PageSurface& surface = Surface();
  const QString left = QString::fromLatin1(kPageLeft), right = QString::fromLatin1(kPageRight);
  if (!visible) {
    Hide(surface, left);
    Hide(surface, right);
    return;
  }
  // However the changes end, the surface repaints once, after them.
  RepaintHold hold(surface);
  const bool on_right = page != 0;
  const QString& active = on_right ? right : left;
  int id = surface.FindVector(active);
  if (id == PageSurface::kNone) {
    id = surface.AddVector();
    if (id == PageSurface::kNone) return;
    QImage picture;
    if (picture.loadFromData(SpreadHighlightPicture(), "PNG")) {
      // Drawn for the right half; the left half takes it mirrored, its open side on the fold.
      if (!on_right) picture = picture.mirrored(true, false);
      SkipFailedStep(surface.SetVectorPicture(id, picture), "giving the half's highlight its picture");
    } else {
      LogSkippedStep("the half's highlight stands without its picture",
                     QStringLiteral("the PNG was not read"));
    }
    const auto set = [&](const char* property, const QString& value) {
      surface.SetVectorProperty(id, QString::fromLatin1(property), value);
    };
    set("NAME", active);
    set("KIND", QString::number(kVectorPicture));
    set("LEFT", QString::number(on_right ? pageWidth : -kHighlightReach));
    set("TOP", QString::number(-kHighlightReach));
    set("WIDTH", QString::number(pageWidth + kHighlightReach));
    set("HEIGHT", QString::number(pageHeight + 2 * kHighlightReach));
  }
  ApplyRestack(surface, id, Restack::Highlight);
  surface.SetVectorProperty(id, QStringLiteral("VISIBLE"), QStringLiteral("1"));
  Hide(surface, on_right ? left : right);
}
