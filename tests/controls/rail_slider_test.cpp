/*
 * Drives a slider with hand-made mouse events and property writes, and checks its value, the
 * thumb's place and the order of its signals. A fixture sets up a horizontal slider and appends a
 * word to one list for each signal it hears, so a test can act and then compare the list. The
 * thumb's travel is the rail's length less the thumb's 14 pixels: a rail of 100 leaves 86, on
 * which the expected positions rest. The settings test uses plain sliders and a property store
 * instead.
 */
#include "ui/controls/rail_slider.h"
#include "test_support.h"
#include "ui/controls/stored_properties.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
QImage Picture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::gray);
  return image;
}

struct Slider {
  // Horizontal, a picture rail of the given length, a 14-pixel thumb.
  Slider(int length, int min, int max, int value) {
    s.SetOrientation(RailSlider::kHorizontal);
    s.SetSliderIcon(Picture(14, 14));
    s.SetRailStyle(RailSlider::kPictureRail);
    s.SetRailPicture(Picture(length, 14));
    // The range goes in before the value, because a value outside the range moves only the thumb.
    // The maximum is the first argument.
    s.SetMax_Min(max, min);
    s.SetValue(value);
    // Connected after the setup, so the setup's own events are not recorded. These signals share
    // one type and fit in one list; the two slide signals carry an int and are connected
    // separately.
    for (auto signal : {&RailSlider::ValueChanged, &RailSlider::ArrivedFirst, &RailSlider::ArrivedLast,
                        &RailSlider::ValueChangedByMouse, &RailSlider::Clicked}) {
      QObject::connect(&s, signal, [this, signal] {
        events << (signal == &RailSlider::ValueChanged   ? "changed"
                   : signal == &RailSlider::ArrivedFirst ? "first"
                   : signal == &RailSlider::ArrivedLast  ? "last"
                   : signal == &RailSlider::Clicked      ? "clicked"
                                                         : "mouse");
      });
    }
    QObject::connect(&s, &RailSlider::SlideStarted, [this](int) { events << "started"; });
    QObject::connect(&s, &RailSlider::SlideEnded, [this](int) { events << "ended"; });
  }
  void Mouse(QEvent::Type type, Qt::MouseButton button, double x, Qt::MouseButtons held = Qt::LeftButton) {
    // The held buttons are those still down after the event, so the release of a lone left button
    // passes NoButton. sendEvent delivers before it returns, so the list is complete at once.
    QMouseEvent e(type, QPointF(x, 7), QPointF(x, 7), button, held, Qt::NoModifier);
    QApplication::sendEvent(&s, &e);
  }
  RailSlider s;
  QStringList events;
};
}  // namespace

TEST(RailSlider, PressOffTheThumbCentresItOnThePointer) {
  Slider t(100, 0, 10, 0);
  t.events.clear();
  t.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 50);
  // The thumb's left edge goes to 50 - 7 = 43, half of the travel of 86, which is value 5 of 0 to
  // 10.
  EXPECT_FLOAT_EQ(float(t.s.ThumbPosition().x()), 43.f);
  EXPECT_EQ(t.s.Value(), 5);
  EXPECT_EQ(t.events, QStringList({"changed", "mouse", "started"}));
  t.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 50, Qt::NoButton);
  EXPECT_EQ(t.events.mid(3), QStringList({"clicked", "ended"}));
}

TEST(RailSlider, HalfwayTakesTheEvenStep) {
  Slider t(64 + 14, 0, 8, 0);
  // A travel of 64 over 8 steps is 8 pixels a step. The thumb's edge at 20 is 2.5 steps, which
  // rounds to the even 2, and the thumb snaps back to 16.
  t.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 20 + 7);
  EXPECT_EQ(t.s.Value(), 2);
  EXPECT_FLOAT_EQ(float(t.s.ThumbPosition().x()), 16.f);
  // The edge at 28 is 3.5 steps and rounds up to the even 4. The drag still counts from the
  // thumb's centre: measured from the snapped thumb, the pointer would give 24 and value 3.
  t.Mouse(QEvent::MouseMove, Qt::NoButton, 28 + 7);
  EXPECT_EQ(t.s.Value(), 4);
  EXPECT_FLOAT_EQ(float(t.s.ThumbPosition().x()), 32.f);
}

TEST(RailSlider, BoundsAndValues) {
  Slider t(100, 0, 10, 3);
  t.events.clear();
  t.s.SetValue(3);  // the same value again: no event
  EXPECT_TRUE(t.events.isEmpty());
  t.s.SetValue(11);  // out of range: only the thumb moves to the end
  EXPECT_EQ(t.s.Value(), 3);
  EXPECT_FLOAT_EQ(float(t.s.ThumbPosition().x()), 86.f);
  EXPECT_TRUE(t.events.isEmpty());
  EXPECT_TRUE(t.s.SetMax(2));  // below Value: stored, and Value stays above it until the next write
  EXPECT_EQ(t.s.Max(), 2);
  EXPECT_EQ(t.s.Value(), 3);
  EXPECT_TRUE(t.s.SetMin(1));  // Value becomes the new Min, with its events
  EXPECT_EQ(t.s.Value(), 1);
  EXPECT_EQ(t.events, QStringList({"changed", "first"}));
  // A minimum of 9 above the maximum of 5 is brought down to 5.
  EXPECT_TRUE(t.s.SetMax_Min(5, 9));
  EXPECT_EQ(t.s.Min(), 5);
  EXPECT_EQ(t.s.Max(), 5);
  t.events.clear();
  // First and last are the same value here, so both arrivals are told, the last one first.
  t.s.SetValue(5);
  EXPECT_EQ(t.events, QStringList({"changed", "last", "first"}));
  // A range that does not fit 32 bits is refused.
  EXPECT_FALSE(t.s.SetMax_Min(INT32_MAX, INT32_MIN));
  EXPECT_EQ(t.s.Max(), 5);
}

TEST(RailSlider, NoTravelOrNoRangeLeavesTheThumb) {
  Slider t(14, 0, 10, 0);  // travel 0
  // With no travel there is no position to turn into a value, so the press must leave the value
  // alone.
  t.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 3);
  EXPECT_EQ(t.s.Value(), 0);
  Slider same(100, 4, 4, 4);  // range 0
  same.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 60);
  EXPECT_EQ(same.s.Value(), 4);
  EXPECT_FLOAT_EQ(float(same.s.ThumbPosition().x()), 53.f);  // free within the travel
}

TEST(RailSlider, DisabledStillClicksAndRightButtonEndsASlide) {
  Slider t(100, 0, 10, 0);
  t.s.SetEnabled(false);
  t.events.clear();
  t.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 50);
  t.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 50, Qt::NoButton);
  EXPECT_EQ(t.events, QStringList({"clicked"}));
  t.s.SetEnabled(true);
  t.events.clear();
  t.Mouse(QEvent::MouseButtonPress, Qt::RightButton, 50, Qt::RightButton);
  EXPECT_FALSE(t.s.Dragging());
  t.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 20);
  // The left button is still held, yet the right button's release ends the slide, and without a
  // click.
  t.Mouse(QEvent::MouseButtonRelease, Qt::RightButton, 20, Qt::LeftButton);
  EXPECT_EQ(t.events.last(), "ended");
  EXPECT_FALSE(t.events.contains("clicked"));
}

TEST(RailSlider, LoadsItsSettingsWithoutEvents) {
  StoredProperties store;
  store.Write("orientation", 0);  // names match without regard to case
  store.Write("min", -8);
  store.Write("max", 8);
  store.Write("value", 4);
  RailSlider s;
  s.resize(100, 16);
  int changes = 0;
  QObject::connect(&s, &RailSlider::ValueChanged, [&changes] { ++changes; });
  // The counter is connected before the load, so a change signal sent while loading would be
  // counted.
  s.ReadProperties(store);
  EXPECT_EQ(s.Orientation(), RailSlider::kHorizontal);
  EXPECT_EQ(s.Min(), -8);
  EXPECT_EQ(s.Value(), 4);
  EXPECT_EQ(changes, 0);
  RailSlider fresh;
  EXPECT_EQ(fresh.Orientation(), RailSlider::kVertical);
  EXPECT_EQ(fresh.Max(), 10);
}
