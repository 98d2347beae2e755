/*
 * Holds the viewer's arithmetic as functions that keep no state, so each result depends on the
 * arguments alone. The zoom functions build on FitZoom, and the step functions return whole per
 * cent. PlacePicture is the one place where a scroll position is limited, and ScrollForZoomAbout
 * goes through it both before and after the zoom. LayOutViewer works in fractions of a pixel and
 * rounds each part at the end.
 */
#include "ui/photoedit/photo_view_rules.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_context.h"
#include "engine/layers/picture_loading.h"
#include "imaging/surface_codes.h"
#include "platform/rounding.h"

#include <algorithm>

namespace PhotoViewRules {

namespace {

int Round(double value) { return int(RoundHalfEven(value)); }

// A length given in twips as logical pixels.
constexpr double Twips(double twips) { return twips / kTwipsPerPixel; }

// Position and size are rounded separately, and a negative size, as a very small window gives,
// becomes 0.
QRect RoundedRect(double left, double top, double width, double height) {
  return QRect(Round(left), Round(top), std::max(0, Round(width)), std::max(0, Round(height)));
}

}  // namespace

double FitZoom(QSizeF view_px, QSizeF picture) {
  if (picture.width() <= 0 || picture.height() <= 0 || view_px.width() <= 0 || view_px.height() <= 0)
    return 0;
  // The tighter side decides: a 4000 x 3000 picture in a 1000 x 600 view gives 25 and 20, so 20.
  return 100 * std::min(view_px.width() / picture.width(), view_px.height() / picture.height());
}

double MinimumZoom(QSizeF view_px, QSizeF picture) {
  return FitZoom(view_px, picture) * kMinimumZoomShare / 100;
}

double FittedZoom(QSizeF view_px, QSizeF picture) {
  // Only shrinks: a picture of 200 x 100 in a view of 1000 x 600 would fit at 500 but stays at
  // 100.
  return std::min(FitZoom(view_px, picture), double(kActualZoom));
}

int ZoomInStep(double zoom) { return std::min(Round(zoom + kZoomStep), kMaximumZoom); }

int ZoomOutStep(double zoom, double minimum) {
  int z = Round(zoom - kZoomStep);
  // The limit is compared unrounded and then rounded: with a minimum of 15.6, zooming out from 25
  // gives 15 and then 16.
  if (minimum > z) z = Round(minimum);
  return z;
}

int WheelZoom(double zoom, int delta, double minimum) {
  // Dividing as double keeps part steps: a delta of 120 adds 6, one of 30 adds 1.5. The upper
  // limit is applied last and so wins over the minimum.
  int z = Round(zoom + double(delta) / kWheelDeltaPerStep);
  if (minimum > z) z = Round(minimum);
  return std::min(z, kMaximumZoom);
}

std::optional<int> JpegScaleForView(int file_type, int width, int height, int view_width, int view_height) {
  if (file_type != kFileTypeJpeg) return 1;
  if (width == 0 || height == 0) return std::nullopt;
  // A view without a size in one direction asks nothing of that direction.
  float r = 0;
  if (view_height > 0) r = std::max(r, float(height) / float(view_height));
  if (view_width > 0) r = std::max(r, float(width) / float(view_width));
  // Takes the strongest reduction that does not exceed r. A 4000 x 3000 photo in a 900 x 700 view
  // has r = 4.44 and is decoded at a quarter, 1000 x 750, so fitting it still needs no
  // enlargement.
  if (r >= 8) return 4;
  if (r >= 4) return 3;
  if (r >= 2) return 2;
  return 1;
}

int ClampEntryIndex(int index, int count) {
  // An empty strip needs its own answer, as std::clamp is undefined when the upper bound, here -1,
  // lies below the lower.
  if (count <= 0) return 0;
  return std::clamp(index, 0, count - 1);
}

std::optional<int> StepEntry(int selected, int count, int step) {
  if (count <= 0) return std::nullopt;
  // The index is clamped before the step, so an outdated index 12 among 10 entries counts as 9,
  // and a step of -1 leads to 8.
  const int next = ClampEntryIndex(selected, count) + step;
  if (next < 0 || next >= count) return std::nullopt;
  return next;
}

std::optional<int> StripScrollForEntry(const StripGeometry& strip) {
  if (strip.fully_visible) return std::nullopt;
  // An entry at 900, 100 wide, in a strip of 500 gives 500, so its right edge at 1000 meets the
  // strip's.
  if (strip.scroll < strip.entry_x) return Round(strip.entry_x - strip.strip_width + strip.thumbnail_width);
  // An entry at 300 with width 100 and gap 10 gives 190, leaving one cell visible before it. The
  // result is not limited to the strip's range: an entry at 0 gives -110.
  return strip.entry_x - strip.thumbnail_width - strip.gap;
}

QString PhotoInfoLine(const AppState& state, const PhotoFacts& facts) {
  int width = facts.width, height = facts.height;
  ModuleLayer::SwapSizeForOrientation(facts.orientation, width, height);
  return LanguageText(state, Texts::kViewerFileName) + facts.file_name +
         LanguageText(state, Texts::kViewerPixelSize) + QString::number(width) + QStringLiteral("X") +
         QString::number(height) + LanguageText(state, Texts::kViewerDateTaken) + facts.date;
}

QString SelectionCountLine(const AppState& state, int count) {
  return LanguageText(state, Texts::kViewerSelected) + QString::number(count) +
         LanguageText(state, Texts::kPhotoUnit);
}

ViewerLayout LayOutViewer(const LayoutInput& in) {
  ViewerLayout out;
  const double w = in.window.width(), h = in.window.height();
  const double margin = Twips(50), frame = Twips(30), gap = Twips(15);

  const double view_w = w - 2 * margin;
  const double view_h = h - in.strip_height - in.panel_height - 2 * margin;
  out.view = RoundedRect(margin, margin, view_w, view_h);
  out.frame = RoundedRect(margin - frame, margin - frame, view_w + 2 * frame, view_h + 2 * frame);
  // The icons are placed relative to the view, select at the bottom left and exit at the top
  // right, each reaching a gap past the view's edges.
  out.select_icon = RoundedRect(0, view_h - in.icon.height() + gap, in.icon.width(), in.icon.height());
  out.exit_icon = RoundedRect(view_w - in.icon.width() + gap, 0, in.icon.width(), in.icon.height());

  const double strip_top = h - in.strip_height;
  out.left_arrow = RoundedRect(margin, strip_top, in.arrow.width(), in.arrow.height());
  out.right_arrow =
      RoundedRect(w - in.arrow.width() - margin, strip_top, in.arrow.width(), in.arrow.height());
  out.strip = RoundedRect(margin + in.arrow.width(), strip_top, w - 2.0 * in.arrow.width() - 2 * margin,
                          in.strip_height);

  const double panel_w = w - 2 * margin;
  out.panel = RoundedRect(margin, h - in.strip_height - in.panel_height, panel_w, in.panel_height);

  const double tool_w = in.tool.width();
  const double tool_top = (in.panel_height - in.tool.height()) / 2.0;
  double left[kToolButtonCount] = {};
  // The buttons are laid from the right edge leftwards, so each position needs the one before it.
  // With a panel of 800, tools of 30 and a gap of 1, they start at 770, 739, 708, 677 and 646.
  // Actual size and fit to window share the place at 708.
  left[kNext] = panel_w - tool_w;
  left[kPrevious] = left[kNext] - tool_w - gap;
  left[kActualSize] = left[kPrevious] - tool_w - gap;
  left[kFitToWindow] = left[kActualSize];
  left[kZoomOut] = left[kActualSize] - tool_w - gap;
  left[kZoomIn] = left[kZoomOut] - tool_w - gap;
  for (int i = 0; i < kToolButtonCount; ++i)
    out.tools[i] = RoundedRect(left[i], tool_top, tool_w, in.tool.height());

  const double name_top = (in.panel_height - in.name_height) / 2.0;
  out.name = RoundedRect(margin, name_top, panel_w / 2, in.name_height);
  out.info_top = Round(name_top);
  // The info text ends a frame's width before the leftmost button it must clear; the zoomed
  // position also leaves room for the two zoom buttons.
  out.info_left_fitted = Round(left[kActualSize] - in.info_width - frame);
  out.info_left_zoomed = Round(left[kZoomIn] - in.info_width - frame);
  return out;
}

ViewPlacement PlacePicture(QSizeF view, QSizeF picture, double zoom, QPointF scroll) {
  ViewPlacement out;
  out.scaled = QSizeF(picture.width() * zoom / 100, picture.height() * zoom / 100);
  // Handles one direction. With a view of 1000, a scaled length of 400 gives origin 300 and scroll
  // 0; a length of 1600 with scroll 900 is held at 600, giving origin -600.
  auto axis = [](double view_len, double scaled_len, double scroll_pos, double& origin, double& held) {
    if (scaled_len <= view_len) {
      origin = (view_len - scaled_len) / 2;
      held = 0;
      return;
    }
    held = std::clamp(scroll_pos, 0.0, scaled_len - view_len);
    origin = -held;
  };
  double ox = 0, oy = 0, sx = 0, sy = 0;
  axis(view.width(), out.scaled.width(), scroll.x(), ox, sx);
  axis(view.height(), out.scaled.height(), scroll.y(), oy, sy);
  out.origin = QPointF(ox, oy);
  out.scroll = QPointF(sx, sy);
  return out;
}

QPointF ScrollForZoomAbout(QSizeF view, QSizeF picture, double zoom, QPointF scroll, double new_zoom,
                           QPointF anchor) {
  if (zoom <= 0 || new_zoom <= 0) return scroll;
  const ViewPlacement before = PlacePicture(view, picture, zoom, scroll);
  // The picture point under the anchor, kept under it at the new zoom.
  const QPointF point = (anchor - before.origin) / (zoom / 100);
  // With scroll 500 at 100 % and the anchor at 250, the point is 750; at 200 % the origin must be
  // 250 - 1500 = -1250, which is scroll 1250.
  const QPointF wanted_origin = anchor - point * (new_zoom / 100);
  // The limits still apply, so near the picture's edge, or when it is centred, the point may move
  // away from the anchor.
  return PlacePicture(view, picture, new_zoom, -wanted_origin).scroll;
}

}  // namespace PhotoViewRules
