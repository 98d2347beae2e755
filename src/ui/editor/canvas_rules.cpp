/*
 * Holds the page canvas's arithmetic and key decisions as functions of their arguments alone:
 * nothing here reads or keeps canvas state. LayOutCanvas works in twips, the zoom functions in per
 * cent, and the fit is a plain ratio. FittedZoom builds on PageFit, and WheelZoom takes that same
 * ratio from its caller, so its lower bound agrees with the fitted view.
 */
#include "ui/editor/canvas_rules.h"

#include "platform/rounding.h"

#include <QStringList>

#include <algorithm>

namespace {

// Products whose pages the editor steps through with the page buttons.
const QStringList& PagedProducts() {
  static const QStringList codes = {
      QStringLiteral("200000"),  QStringLiteral("3700000"), QStringLiteral("1400000"),
      QStringLiteral("1200000"), QStringLiteral("4400000"), QStringLiteral("3100000"),
      QStringLiteral("400000"),  QStringLiteral("500000"),  QStringLiteral("1000000"),
      QStringLiteral("1100000"), QStringLiteral("4100000"), QStringLiteral("4200000"),
      QStringLiteral("4700000"), QStringLiteral("5200000"), QStringLiteral("700000"),
      QStringLiteral("800000"),  QStringLiteral("3800000"), QStringLiteral("1500000"),
      QStringLiteral("1300000"), QStringLiteral("2500000"), QStringLiteral("3900000"),
      QStringLiteral("4300000"), QStringLiteral("4600000"), QStringLiteral("900000"),
      QStringLiteral("2400000"), QStringLiteral("3200000")};
  return codes;
}
// The note book has one page at a time, chosen in the strip, but keeps the hint.
const QString kNoteBook = QStringLiteral("300000");

constexpr int kButtonMarginTwips = 100;
constexpr int kRightButtonNudgeTwips = 3;  // the right button sits 3 twips nearer the edge's margin
constexpr int kHintNudgeTwips = 5;
constexpr int kHintTopTwips = 100;
constexpr double kFitShare = 95;        // per cent of the fit that the view takes
constexpr double kPlainZoom = 100;      // per cent
constexpr double kMaxZoomFactor = 250;  // times LayerPictureScale
constexpr int kWheelDivisor = 5;
constexpr double kKeyZoomInFactor = 1.2;
constexpr double kKeyZoomOutFactor = 1.1;
constexpr int kTitleSpreadIndex = 1;  // the page entry that holds the title page

int Round(double value) { return int(RoundHalfEven(value)); }

}  // namespace

CanvasAppearance AppearanceByProType(const QString& pro_type) {
  // The note book is told apart before the list is searched, as it gets the blinking hint without
  // the page buttons.
  if (pro_type == kNoteBook) return {false, true};
  if (PagedProducts().contains(pro_type)) return {true, true};
  return {false, false};
}

// With a form of 9000 x 6000 and buttons of 600 x 900, the buttons' top is 2550, the left one
// starts at 100 and the right one at 9000 - 600 - 100 + 3 = 8303. The container starts at 700 and
// is 7600 wide, so it ends at 8300.
CanvasLayout LayOutCanvas(QSize form, QSize page_button, QSize hint_icon) {
  CanvasLayout l;
  const int button_top = (form.height() - page_button.height()) / 2;
  l.page_left = QRect(QPoint(kButtonMarginTwips, button_top), page_button);
  l.page_right = QRect(
      QPoint(form.width() - page_button.width() - kButtonMarginTwips + kRightButtonNudgeTwips, button_top),
      page_button);
  l.hint_icon = QRect(QPoint(l.page_right.left() + kHintNudgeTwips, kHintTopTwips), hint_icon);
  // A form narrower than both buttons and margins would give a negative width, so the width stops
  // at 0.
  const int container_width =
      std::max(0, form.width() - page_button.width() - page_button.width() - 2 * kButtonMarginTwips);
  l.container = QRect(l.page_left.left() + l.page_left.width(), 0, container_width, form.height());
  return l;
}

double PageFit(QSize control, int album_width, int album_height) {
  if (album_width <= 0 || album_height <= 0) return 0;
  // The smaller ratio keeps the whole page in view: a 2000 x 1000 page in an 800 x 600 control
  // gives min(0.4, 0.6) = 0.4, which FittedZoom turns into 38 per cent.
  return std::min(double(control.width()) / album_width, double(control.height()) / album_height);
}

double FittedZoom(QSize control, int album_width, int album_height) {
  if (album_width <= 0 || album_height <= 0) return kPlainZoom;
  return kFitShare * PageFit(control, album_width, album_height);
}

int MaximumViewZoom(float layer_picture_scale) { return Round(double(layer_picture_scale) * kMaxZoomFactor); }

int WheelZoom(double zoom, int wheel_delta, double fit, float layer_picture_scale) {
  const double d = double(wheel_delta) / kWheelDivisor;
  // A fit of 0.4 gives a floor of 38. A small page with a fit of 2 would give 190, so the floor is
  // held at 100.
  const int low = std::min(Round(kFitShare * fit), int(kPlainZoom));
  // A delta of 120 adds 24, so 50 becomes 74; a negative delta lowers the zoom.
  int n = Round(zoom + d);
  if (n < low) n = low;
  // The upper bound is applied last and so wins where the two bounds cross.
  if (n > double(layer_picture_scale) * kMaxZoomFactor) n = MaximumViewZoom(layer_picture_scale);
  return n;
}

int KeyZoomIn(double zoom, float layer_picture_scale) {
  return std::min(Round(zoom * kKeyZoomInFactor), MaximumViewZoom(layer_picture_scale));
}

// 120 / 1.1 rounds to 109. A zoom already below 100, as a large fitted page has, comes back as
// 100.
int KeyZoomOut(double zoom) { return std::max(Round(zoom / kKeyZoomOutFactor), int(kPlainZoom)); }

int PressSide(bool edit_double_page, bool has_title_page, int page_index, double page_x, int page_width) {
  if (!edit_double_page) return 0;
  // The comparison is strict: with sides 1000 wide, x = 1000 is not yet beyond the seam.
  if (page_x > page_width) return 1;
  return has_title_page && page_index == kTitleSpreadIndex ? 1 : 0;
}

std::optional<int> DropSide(bool edit_double_page, bool has_title_page, int page_index, double page_x,
                            int page_width) {
  const int side = edit_double_page && page_x > page_width ? 1 : 0;
  if (side == 0 && has_title_page && page_index == kTitleSpreadIndex) return std::nullopt;
  return side;
}

bool InMarginBand(QPoint p, QPoint o, QSize page, int l, int w) {
  const int W = page.width(), H = page.height();
  // Both bounds count: a page 200 wide at x = 10 spans 10 to 210, and side strips of 5 cover 10 to
  // 15 and 205 to 210. The row and column tests keep the strips from reaching past the page's
  // corners.
  const bool rows = o.y() <= p.y() && p.y() <= o.y() + H;
  const bool columns = o.x() <= p.x() && p.x() <= o.x() + W;
  const bool left = o.x() <= p.x() && p.x() <= o.x() + l && rows;
  const bool right = o.x() + W - l <= p.x() && p.x() <= o.x() + W && rows;
  const bool top = o.y() <= p.y() && p.y() <= o.y() + w && columns;
  const bool bottom = o.y() + H - w <= p.y() && p.y() <= o.y() + H && columns;
  return left || right || top || bottom;
}

CanvasKey KeyDownAction(int key, int mask) {
  CanvasKey k;
  if (mask == 0) {
    switch (key) {
      case Qt::Key_Space:
        k.action = CanvasKeyAction::SpaceDown;
        break;
      case Qt::Key_Left:
        k.action = CanvasKeyAction::Nudge;
        k.nudge = QPoint(-kNudgePixels, 0);
        break;
      case Qt::Key_Up:
        k.action = CanvasKeyAction::Nudge;
        k.nudge = QPoint(0, -kNudgePixels);
        break;
      case Qt::Key_Right:
        k.action = CanvasKeyAction::Nudge;
        k.nudge = QPoint(kNudgePixels, 0);
        break;
      case Qt::Key_Down:
        k.action = CanvasKeyAction::Nudge;
        k.nudge = QPoint(0, kNudgePixels);
        break;
      case Qt::Key_Escape:
        k.action = CanvasKeyAction::EndProcess;
        break;
      case Qt::Key_Delete:
        k.action = CanvasKeyAction::Delete;
        break;
      default:
        k.action = CanvasKeyAction::None;
        break;
    }
    return k;
  }
  k.action = CanvasKeyAction::None;
  // Shift, Alt or a mix such as Ctrl+Shift (3) ends here, with no action and sets_ctrl still
  // false.
  if (mask != kCtrlMask) return k;
  k.sets_ctrl = true;
  // Many keyboards need Shift for the plus sign, which would make the mask 3, so the equals key
  // counts as well.
  if (key == Qt::Key_Plus || key == Qt::Key_Equal) k.action = CanvasKeyAction::ZoomIn;
  if (key == Qt::Key_Minus) k.action = CanvasKeyAction::ZoomOut;
  return k;
}
