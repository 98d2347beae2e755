/*
 * Checks the canvas rules as plain functions, values in and values out, without opening a window.
 * The cases cover what a product code switches on, where the form's controls sit, how zoom is
 * bounded, which side a point belongs to, the margin band and the key table. They share only a
 * scale constant, so they can run in any order.
 */
#include "ui/editor/canvas_rules.h"

#include <gtest/gtest.h>

namespace {

// The cap of 375 in the zoom cases belongs to this scale; a new value means working those numbers
// out again.
constexpr float kScale = 1.5f;  // LayerPictureScale at start

// Codes match as whole strings, so a trailing space or an unlisted number turns both features off.
TEST(CanvasAppearance, ByProductCode) {
  struct Case {
    const char* code;
    bool buttons, blinks;
  } cases[] = {{"2400000", true, true},    {"3200000", true, true},  {"800000", true, true},
               {"300000", false, true},    {"100000", false, false}, {"", false, false},
               {"2400000 ", false, false}, {"9999999", false, false}};
  for (const Case& c : cases) {
    const CanvasAppearance a = AppearanceByProType(QString::fromLatin1(c.code));
    EXPECT_EQ(a.page_buttons, c.buttons) << c.code;
    EXPECT_EQ(a.hint_blinks, c.blinks) << c.code;
  }
}

TEST(CanvasLayout, DesignSizes) {
  // The buttons are centred vertically: (7065 - 705) / 2 = 3180. The container starts where the
  // left button ends, 100 + 510 = 610, and stops at 10985, three short of the right button.
  const CanvasLayout l = LayOutCanvas(QSize(11595, 7065), QSize(510, 705), QSize(500, 500));
  EXPECT_EQ(l.page_left, QRect(100, 3180, 510, 705));
  EXPECT_EQ(l.page_right, QRect(11595 - 510 - 100 + 3, 3180, 510, 705));
  EXPECT_EQ(l.hint_icon.topLeft(), QPoint(10993, 100));
  EXPECT_EQ(l.container, QRect(610, 0, 11595 - 1020 - 200, 7065));
}

TEST(CanvasZoom, FittedView) {
  EXPECT_DOUBLE_EQ(FittedZoom(QSize(1200, 800), 600, 300), 190);  // the smaller ratio, 2
  // Here the height decides, 500 / 400 = 1.25, and the result stays unrounded at 118.75.
  EXPECT_DOUBLE_EQ(FittedZoom(QSize(1000, 500), 600, 400), 95 * 1.25);
  EXPECT_DOUBLE_EQ(FittedZoom(QSize(1000, 500), 0, 400), 100);
  EXPECT_DOUBLE_EQ(FittedZoom(QSize(1000, 500), 600, -1), 100);
}

TEST(CanvasZoom, WheelBounds) {
  // A wheel delta of 120 moves the zoom by 24. The floor is the smaller of 100 and 95 times the
  // ratio, so 0.8 gives 76.
  EXPECT_EQ(WheelZoom(370, 120, 0.8, kScale), 375);
  EXPECT_EQ(WheelZoom(375, 120, 0.8, kScale), 375);
  EXPECT_EQ(WheelZoom(76, -120, 0.8, kScale), 76);    // the fitted view is the floor
  EXPECT_EQ(WheelZoom(110, -120, 2.0, kScale), 100);  // a small page: never below 100
  EXPECT_EQ(WheelZoom(150, -120, 0.8, kScale), 126);
  EXPECT_EQ(WheelZoom(100.5, 0, 0.8, kScale), 100);  // halves to even
}

TEST(CanvasZoom, KeyboardSteps) {
  EXPECT_EQ(KeyZoomIn(320, kScale), 375);  // 384 capped
  EXPECT_EQ(KeyZoomIn(375, kScale), 375);
  EXPECT_EQ(KeyZoomIn(100, kScale), 120);
  EXPECT_EQ(KeyZoomOut(105), 100);  // 95 raised
  // 200 / 1.1 = 181.8 rounds to 182. Zooming in multiplies by 1.2, so one step in and one out does
  // not return to the start.
  EXPECT_EQ(KeyZoomOut(200), 182);
  EXPECT_EQ(MaximumViewZoom(kScale), 375);
}

TEST(CanvasSides, PressAndDrop) {
  // A spread product: the seam belongs to the left side.
  EXPECT_EQ(PressSide(true, false, 3, 600, 600), 0);
  EXPECT_EQ(PressSide(true, false, 3, 600.01, 600), 1);
  EXPECT_EQ(PressSide(false, false, 3, 900, 600), 0);
  EXPECT_EQ(PressSide(true, true, 1, 10, 600), 1);  // the title spread's left half
  EXPECT_EQ(DropSide(true, false, 3, 600, 600), 0);
  EXPECT_EQ(DropSide(true, false, 3, 601, 600), 1);
  EXPECT_EQ(DropSide(false, true, 1, 900, 600), std::nullopt);  // a title product still has a left side
  // A press at this point picks side 1, but a drop gets no side at all, so callers must handle the
  // empty result.
  EXPECT_EQ(DropSide(true, true, 1, 10, 600), std::nullopt);
  EXPECT_EQ(DropSide(true, true, 1, 700, 600), 1);
  EXPECT_EQ(DropSide(true, true, 2, 10, 600), 0);
}

TEST(CanvasMargin, BandBoundsIncluded) {
  const QPoint o(10, 20);
  const QSize page(400, 300);
  // Both bounds of a strip count: the right edge is 10 + 400 = 410, so its strip runs from 405 to
  // 410.
  struct Case {
    QPoint p;
    bool in;
  } cases[] = {{{10, 170}, true},  {{15, 170}, true},   {{16, 170}, false},  {{9, 170}, false},
               {{410, 170}, true}, {{405, 170}, true},  {{404, 170}, false}, {{411, 170}, false},
               {{200, 20}, true},  {{200, 25}, true},   {{200, 26}, false},  {{200, 320}, true},
               {{200, 315}, true}, {{200, 314}, false}, {{200, 321}, false}};
  for (const Case& c : cases) EXPECT_EQ(InMarginBand(c.p, o, page, 5, 5), c.in) << c.p.x() << "," << c.p.y();
  // Wider side strips leave the top and bottom strips as they were.
  EXPECT_TRUE(InMarginBand(QPoint(25, 170), o, page, 15, 5));
  EXPECT_FALSE(InMarginBand(QPoint(200, 30), o, page, 15, 5));
}

TEST(CanvasKeys, Table) {
  EXPECT_EQ(KeyDownAction(Qt::Key_Space, 0).action, CanvasKeyAction::SpaceDown);
  EXPECT_EQ(KeyDownAction(Qt::Key_Left, 0).nudge, QPoint(-3, 0));
  EXPECT_EQ(KeyDownAction(Qt::Key_Down, 0).nudge, QPoint(0, 3));
  EXPECT_EQ(KeyDownAction(Qt::Key_Escape, 0).action, CanvasKeyAction::EndProcess);
  EXPECT_EQ(KeyDownAction(Qt::Key_Delete, 0).action, CanvasKeyAction::Delete);
  EXPECT_EQ(KeyDownAction(Qt::Key_A, 0).action, CanvasKeyAction::None);
  const CanvasKey plus = KeyDownAction(Qt::Key_Plus, kCtrlMask);
  EXPECT_EQ(plus.action, CanvasKeyAction::ZoomIn);
  EXPECT_TRUE(plus.sets_ctrl);
  // Where plus is typed with Shift, Ctrl and that key would be refused as a shifted combination,
  // so the equals key zooms in too.
  EXPECT_EQ(KeyDownAction(Qt::Key_Equal, kCtrlMask).action, CanvasKeyAction::ZoomIn);
  EXPECT_EQ(KeyDownAction(Qt::Key_Minus, kCtrlMask).action, CanvasKeyAction::ZoomOut);
  EXPECT_TRUE(KeyDownAction(Qt::Key_Control, kCtrlMask).sets_ctrl);
  const CanvasKey shifted = KeyDownAction(Qt::Key_Plus, kCtrlMask | kShiftMask);
  EXPECT_EQ(shifted.action, CanvasKeyAction::None);
  EXPECT_FALSE(shifted.sets_ctrl);
  EXPECT_EQ(KeyDownAction(Qt::Key_Left, kShiftMask).action, CanvasKeyAction::None);
}

}  // namespace
