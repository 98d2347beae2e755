// Window subclassing, the drop shadow, the tooltip window and the memory drawing surface.
#include "test_support.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/tooltip_window.h"
#include "ui/controls/virtual_dc.h"
#include "ui/controls/window_subclass.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than the display takes, even on a busy machine
// Logs a callback as phase, event type and user value, so "before 1000 7" is the before phase of
// QEvent::User (1000) with the value 7. handled is written from handle on every call, so handle
// stays in force until a test clears it.
struct Recorder : SubclassHandler {
  void OnSubclassMessage(bool before, bool& handled, QObject*, QEvent* event, std::int32_t& user) override {
    seen << QString("%1 %2 %3").arg(before ? "before" : "after").arg(int(event->type())).arg(user);
    handled = handle;
    if (on_message) on_message();
  }
  QStringList seen;
  bool handle = false;
  std::function<void()> on_message;
};

// A widget that counts the events it handles itself.
struct Counting : QWidget {
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) ++own;
    return QWidget::event(e);
  }
  int own = 0;
};

QList<int> Row(const QImage& image, int y) {
  QList<int> alphas;
  for (int x = 0; x < image.width(); ++x) alphas << qAlpha(image.pixel(x, y));
  return alphas;
}
QList<int> Column(const QImage& image, int x) {
  QList<int> alphas;
  for (int y = 0; y < image.height(); ++y) alphas << qAlpha(image.pixel(x, y));
  return alphas;
}
}  // namespace

TEST(WindowSubclass, MessageLists) {
  SubclassMessageList list;
  for (int code = 1; code <= kSubclassMessageEntries; ++code) ASSERT_TRUE(AddMessageCode(code, list));
  EXPECT_FALSE(AddMessageCode(99, list));  // the 33rd
  EXPECT_EQ(list.count, kSubclassMessageEntries);
  EXPECT_TRUE(AddMessageCode(5, list));  // already there: kept once
  RemoveSubclassMessage(7, list);
  EXPECT_FALSE(list.Holds(7));
  EXPECT_TRUE(AddMessageCode(99, list));  // the freed slot is reused
  EXPECT_TRUE(list.Holds(99));
  // Accepted even though 99 has filled the list again. From then on Holds is true for a code that
  // was not added, such as 12345.
  EXPECT_TRUE(AddMessageCode(kAllMessages, list));
  EXPECT_TRUE(list.Holds(12345));
}

TEST(WindowSubclass, BeforeAndAfterAroundTheWidget) {
  Counting widget;
  Recorder first, second;
  WindowSubclasser a(&first), b(&second);
  ASSERT_TRUE(a.AttachSubclass(&widget, 7));
  EXPECT_FALSE(a.AttachSubclass(&widget));  // the same owner twice
  ASSERT_TRUE(b.AttachSubclass(&widget));   // another owner
  a.AddSubclassMessages(&widget, WindowSubclasser::kBoth, {QEvent::User});
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack and
  // be sent twice.
  QEvent event(QEvent::User);
  QApplication::sendEvent(&widget, &event);
  EXPECT_EQ(first.seen, QStringList({"before 1000 7", "after 1000 7"}));
  EXPECT_EQ(widget.own, 1);
  // Handled before: the widget's own handling and the after phase are skipped.
  first.handle = true;
  first.seen.clear();
  QApplication::sendEvent(&widget, &event);
  EXPECT_EQ(first.seen, QStringList({"before 1000 7"}));
  EXPECT_EQ(widget.own, 1);
}

// A filter that was on the widget first (a scroll area's on its viewport) still sees what the after
// phase watches, once, before the owner does.
TEST(WindowSubclass, AfterPhaseLeavesEarlierFiltersTheirEvents) {
  struct Watcher : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::User) ++seen;
      return false;
    }
    int seen = 0;
  } earlier;
  Counting widget;
  // Must come before the subclasser attaches. Qt calls the latest installed filter first, so this
  // one stands behind whatever is installed afterwards, which is the order the test is about.
  widget.installEventFilter(&earlier);
  Recorder recorder;
  WindowSubclasser subclasser(&recorder);
  ASSERT_TRUE(subclasser.AttachSubclass(&widget));
  subclasser.AddSubclassMessages(&widget, WindowSubclasser::kAfter, {QEvent::User});
  QEvent event(QEvent::User);
  QApplication::sendEvent(&widget, &event);
  // Exactly 1 rules out two errors: the event kept from the earlier filter, and the event shown to
  // it again when the after phase runs.
  EXPECT_EQ(earlier.seen, 1);
  EXPECT_EQ(widget.own, 1);
  EXPECT_EQ(recorder.seen, QStringList({"after 1000 0"}));
}

TEST(WindowSubclass, DetachInsideADispatchIsSafe) {
  auto* widget = new QWidget;
  Recorder recorder;
  WindowSubclasser subclasser(&recorder);
  ASSERT_TRUE(subclasser.AttachSubclass(widget));
  subclasser.AddSubclassMessages(widget, WindowSubclasser::kBoth, {QEvent::User});
  // Detaches from inside the callback, while the subclasser is still dispatching this very event;
  // the record must not be used again afterwards.
  recorder.on_message = [&] { subclasser.DetachSubclass(widget); };
  QEvent event(QEvent::User);
  QApplication::sendEvent(widget, &event);
  EXPECT_EQ(recorder.seen.size(), 1);  // detached in the before phase: no after phase
  QApplication::sendEvent(widget, &event);
  EXPECT_EQ(recorder.seen.size(), 1);
  EXPECT_EQ(subclasser.FindSubclassRecord(widget), nullptr);
  // A destroyed window shuts its record down; a later detach does nothing.
  ASSERT_TRUE(subclasser.AttachSubclass(widget));
  delete widget;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // widget dangles from here on. The detach may compare the pointer but must not follow it.
  subclasser.DetachSubclass(widget);
  subclasser.DetachAllSubclasses();
}

TEST(ClsShadow, StripRamps) {
  const QImage right = clsShadow::PaintShadowStrip(6, 300, true, Qt::black);
  // The ramp falls by a sixth of 255 per pixel, fractions dropped: 255 * 5 / 6 = 212.5 gives 212,
  // and 255 * 1 / 6 = 42.5 gives 42.
  EXPECT_EQ(Row(right, 150), QList<int>({255, 212, 170, 127, 85, 42}));
  EXPECT_EQ(Row(right, 299), QList<int>({0, 0, 0, 0, 0, 0}));     // the bottom row
  // The upper end is faded as well: the values are a sixth of the full ramp, 255 / 6 = 42, 212 / 6
  // = 35, down to 42 / 6 = 7.
  EXPECT_EQ(Row(right, 0), QList<int>({42, 35, 28, 21, 14, 7}));  // the top row
  const QImage bottom = clsShadow::PaintShadowStrip(394, 6, false, Qt::black);
  EXPECT_EQ(Column(bottom, 100), QList<int>({212, 170, 127, 85, 42, 0}));
  EXPECT_EQ(Column(bottom, 0), QList<int>({0, 0, 0, 0, 0, 0}));
  // Near the left end the fade applies too: 212 / 6 is 35 in whole numbers, and 3 * 35 = 105.
  // Multiplying first would give 212 * 3 / 6 = 106.
  EXPECT_EQ(qAlpha(bottom.pixel(3, 0)), 105);
  EXPECT_TRUE(clsShadow::PaintShadowStrip(0, 6, false, Qt::black).isNull());  // depth beyond the form
  const QRect form(100, 50, 400, 300);
  EXPECT_EQ(clsShadow::RightStripRect(form, 6), QRect(500, 56, 6, 300));
  // The width is 400 - 6, so the strip runs from 106 to 500, where the right strip begins. The two
  // meet without overlapping, and the corner is not darkened twice.
  EXPECT_EQ(clsShadow::BottomStripRect(form, 6), QRect(106, 350, 394, 6));
  // 4 - 6 would be -2; the width stops at 0.
  EXPECT_EQ(clsShadow::BottomStripRect(QRect(0, 0, 4, 4), 6).width(), 0);
}

TEST(ClsShadow, FollowsItsFormAndRepaintsOnlyWhatChanged) {
  QWidget form;
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.setGeometry(100, 50, 400, 300);
  // Declared after form, so it is destroyed first, while the form still exists.
  clsShadow shadow;
  shadow.SetDepth(6);
  // 300 does not fit in one byte; 300 - 256 = 44 is kept.
  shadow.SetTransparency(300);
  EXPECT_EQ(shadow.Transparency(), 44);
  ASSERT_TRUE(shadow.Shadow(&form));
  EXPECT_FALSE(shadow.Shadow(&form));  // one form per shadow
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shadow.RightStrip()->isVisible(); }, kGenerousMs));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return shadow.RightStrip()->geometry() == clsShadow::RightStripRect(form.frameGeometry(), 6); },
      kGenerousMs));
  const int right = shadow.RightPaints(), bottom = shadow.BottomPaints();
  form.move(150, 80);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // The form's own position has to be tested too. Before the move arrives, the strip still
        // matches the old frame, and the geometry test alone could end the wait at once.
        return form.pos() == QPoint(150, 80) &&
               shadow.BottomStrip()->geometry() == clsShadow::BottomStripRect(form.frameGeometry(), 6);
      },
      kGenerousMs));
  EXPECT_EQ(shadow.RightPaints(), right);
  EXPECT_EQ(shadow.BottomPaints(), bottom);
  EXPECT_EQ(shadow.BottomStrip()->geometry(), clsShadow::BottomStripRect(form.frameGeometry(), 6));
  // Only the width changes. The bottom strip grows from 394 to 494 and is painted again; the right
  // strip stays 6 by 300 and keeps its picture.
  form.resize(500, 300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shadow.BottomPaints() == bottom + 1; }, kGenerousMs));
  EXPECT_EQ(shadow.RightPaints(), right);
  const int painted = shadow.BottomPaints();
  shadow.SetTransparency(44);  // the same value: no repaint
  EXPECT_EQ(shadow.BottomPaints(), painted);
  form.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shadow.RightStrip()->isVisible(); }, kGenerousMs));
}

TEST(TooltipWindow, Placement) {
  const QSize screen(1920, 1080), tip(120, 40);
  auto place = TooltipWindow::PlaceTipWindow(QPoint(500, 500), tip, screen, true);
  EXPECT_EQ(place.origin, QPoint(501, 460));  // above the cursor
  EXPECT_EQ(place.dx, 17);
  EXPECT_EQ(place.dy, -17);
  place = TooltipWindow::PlaceTipWindow(QPoint(500, 30), tip, screen, true);
  // 30 - 40 = -10 would leave the screen, so the tip goes to 30 + 1 = 31 and dy changes sign.
  EXPECT_EQ(place.origin, QPoint(501, 31));  // too near the top: below
  EXPECT_EQ(place.dy, 17);
  place = TooltipWindow::PlaceTipWindow(QPoint(1850, 500), tip, screen, false);
  EXPECT_EQ(place.origin.x(), 1730);  // no room on the right
  EXPECT_EQ(place.dx, 0);
}

TEST(TooltipWindow, BalloonShape) {
  const QRegion shape = TooltipWindow::BuildTipRegion(120, 40, 17, 17, true);  // pointer on top, left
  // The pointer's right edge moves one pixel per row: x = 18 at row 0, 18 + 16 = 34 at row 16, the
  // last row above the body.
  EXPECT_TRUE(shape.contains(QPoint(18, 0)));
  EXPECT_FALSE(shape.contains(QPoint(19, 0)));
  EXPECT_TRUE(shape.contains(QPoint(34, 16)));
  EXPECT_FALSE(shape.contains(QPoint(10, 5)));
  EXPECT_FALSE(shape.contains(QPoint(0, 17)));  // the body's rounded corner
  EXPECT_TRUE(shape.contains(QPoint(5, 17)));
  // Row 40 lies beyond a plain tip of height 40. It is inside here because the pointer's 17 rows
  // are added to the body's 40.
  EXPECT_TRUE(shape.contains(QPoint(60, 40)));
  EXPECT_EQ(TooltipWindow::BuildTipRegion(120, 40, 0, 0, false), QRegion(0, 0, 120, 40));
}

TEST(TooltipWindow, BlendAndSettingsThatStay) {
  QImage tip(2, 1, QImage::Format_RGB32), back(2, 1, QImage::Format_RGB32);
  tip.fill(qRgb(200, 100, 51));
  back.fill(qRgb(0, 50, 255));
  EXPECT_EQ(TooltipWindow::BlendOver(tip, back, 100).pixel(0, 0), qRgb(200, 100, 51));
  EXPECT_EQ(TooltipWindow::BlendOver(tip, back, 0).pixel(0, 0), qRgb(0, 50, 255));
  // Each product rounded, halves to even: blue 25.5 -> 26 and 127.5 -> 128.
  EXPECT_EQ(TooltipWindow::BlendOver(tip, back, 50).pixel(0, 0), qRgb(100, 75, 154));
  // The start-up settings survive a tip's removal.
  QWidget target;
  target.resize(100, 40);
  target.show();
  TooltipWindow window;
  window.KillTime = 300;
  window.BackColor = 0xFFFFFF;
  window.ToolTipStyle = TooltipWindow::kBalloon;
  window.ShowToolTip(&target, "", "text", TooltipWindow::kNoIcon, 100);
  EXPECT_TRUE(window.Alive());
  const int height_without_title = window.MeasuredSize().height();
  window.ShowToolTip(&target, "Title", "text", TooltipWindow::kNoIcon, 100);
  EXPECT_GE(window.MeasuredSize().height(), height_without_title + 13);
  EXPECT_TRUE(window.ShowNow());
  window.KillTip();
  EXPECT_EQ(window.TipWidget(), nullptr);
  EXPECT_FALSE(window.Alive());
  EXPECT_EQ(window.KillTime, 300);
  EXPECT_EQ(window.BackColor, 0xFFFFFFu);
  EXPECT_EQ(window.ToolTipStyle, TooltipWindow::kBalloon);
}

TEST(VirtualDC, SurfaceLifeAndStyles) {
  VirtualDC dc;
  dc.Cls();  // no surface: nothing happens
  dc.FillArea(0, 0, 5, 5, 0);
  dc.PrintText("x", 0, 0, 5, 5, 0);
  EXPECT_FALSE(dc.Font().has_value());
  EXPECT_EQ(dc.FontHeight(), 0);
  ASSERT_TRUE(dc.Create(nullptr, 40, 20));
  EXPECT_TRUE(dc.IsCreated());
  dc.SetBackStyle(0);
  EXPECT_EQ(dc.BackStyle(), VirtualDC::kTransparent);
  dc.SetBackStyle(1);
  EXPECT_EQ(dc.BackStyle(), VirtualDC::kOpaque);
  // Red sits in the low byte of the colour number, so 0x0000FF is pure red.
  EXPECT_EQ(dc.GetColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(dc.GetColor(SystemColourValue(kSysButtonFace)), QPalette().color(QPalette::Button));
  dc.FillArea(0, 0, 10, 10, 0x00FF00);
  EXPECT_EQ(dc.Surface().pixel(9, 9), qRgb(0, 255, 0));
  EXPECT_NE(dc.Surface().pixel(10, 10), qRgb(0, 255, 0));  // right and bottom edges left out
  QImage target(40, 20, QImage::Format_RGB32);
  target.fill(Qt::black);
  QPainter p(&target);
  dc.Paint(&p, 0, 0, -1, -1, 0, 0);
  p.end();
  EXPECT_EQ(target.pixel(5, 5), qRgb(0, 255, 0));
  dc.Destroy();
  dc.Destroy();
  EXPECT_FALSE(dc.IsCreated());
}

TEST(VirtualDC, FontRoundTripAndAttributes) {
  EXPECT_EQ(VirtualDC::CellHeightForPoints(12, 96), 16);
  // Halves go to the even number, so 10 * 96 / 72 = 13.33 gives 13. Without that rounding 10.5
  // would give 14.
  EXPECT_EQ(VirtualDC::CellHeightForPoints(10.5, 96), 13);  // 10.5 rounds to 10
  VirtualDC dc;
  // Font() is an empty optional without a surface, so the dereferences below depend on this
  // ASSERT.
  ASSERT_TRUE(dc.Create(nullptr, 10, 10));
  QFont font("Liberation Sans");
  font.setPointSizeF(12);
  dc.SetFont(font);
  EXPECT_EQ(dc.Font()->pointSizeF(), 12.0);
  // The attribute writers act on the surface's font.
  dc.SetFontAttributes(true, true, false, true);
  EXPECT_TRUE(*dc.FontBold());
  EXPECT_TRUE(*dc.FontItalic());
  EXPECT_TRUE(*dc.FontUnderline());
  dc.SetFontStrikethru(true);
  EXPECT_TRUE(*dc.FontStrikethru());
}
