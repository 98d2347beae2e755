/*
 * Exercises the Dunmorelle busy indicator, first as a widget linked into the test and at the end
 * as a control created by the shared library. The fixture gives each of its tests a new, visible
 * widget of 600 x 400. Frames move either by direct AdvanceFrame calls, which need no waiting, or
 * by the timer behind SetAnimate, which ticks only while the test waits in the event loop. The
 * library test knows the control only as a QWidget and reaches its caption, frame and animation
 * through Qt's properties and meta-object.
 */
#include "ui/online/busy_indicator.h"

#include "screen_shots.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

namespace {

// Takes the picture from the label itself, so a frame counter that moves without the display is
// noticed. The label is found by object name; if that changes, findChild returns null and this
// line crashes.
QImage Shown(const Dunmorelle& busy) {
  return busy.findChild<QLabel*>(QStringLiteral("Pic2"))->pixmap().toImage();
}

class BusyIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    busy_.resize(600, 400);
    busy_.show();
    // A fatal failure in SetUp keeps the test body from running, so no test works on a window that
    // never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&busy_));
  }
  Dunmorelle busy_;
};

}  // namespace

TEST_F(BusyIndicatorTest, NewInstanceShowsTheDesignMessageAndAStillRing) {
  EXPECT_EQ(busy_.Caption(), QStringLiteral("資訊取得中,請稍候..."));
  EXPECT_EQ(busy_.FrameNumber(), 0);
  EXPECT_FALSE(busy_.Animate());
  // Frame number 0 means that no tick has come yet; it shows the same image as frame 1.
  EXPECT_EQ(Shown(busy_), busy_.FrameImage(1));
  EXPECT_NE(busy_.FrameImage(1), busy_.FrameImage(2));
  SaveScreen(busy_, QStringLiteral("busy-indicator"));
}

TEST_F(BusyIndicatorTest, TicksRunThroughTheEightFramesAndAStopKeepsTheFrame) {
  // The first tick goes from 0 to 1, so the image stays the same and only the number changes.
  for (int expected : {1, 2, 3, 4, 5}) {
    busy_.AdvanceFrame();
    EXPECT_EQ(busy_.FrameNumber(), expected);
    EXPECT_EQ(Shown(busy_), busy_.FrameImage(expected));
  }
  // No event loop runs between the two calls, so no tick can come; the pair must neither move the
  // frame nor set it back.
  busy_.SetAnimate(true);
  busy_.SetAnimate(false);
  EXPECT_EQ(busy_.FrameNumber(), 5);
  busy_.AdvanceFrame();
  EXPECT_EQ(busy_.FrameNumber(), 6);
  // From 6 the three ticks give 7, 8 and 1. The ring does not pass through 0 again.
  busy_.AdvanceFrame();
  busy_.AdvanceFrame();
  busy_.AdvanceFrame();
  EXPECT_EQ(busy_.FrameNumber(), 1) << "8 is followed by 1";
}

TEST_F(BusyIndicatorTest, AnimationTicksEveryHundredMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  busy_.SetAnimate(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return busy_.FrameNumber() == 3; }, 2000));
  EXPECT_EQ(busy_.FrameNumber(), 3);
  // The 20 ms below the full 300 leave room for a timer that fires slightly early.
  EXPECT_GE(clock.elapsed(), 280) << "three ticks of 100 ms";
  busy_.SetAnimate(false);
  const int frozen = busy_.FrameNumber();
  QTest::qWait(350);  // three ticks' time in which no frame is to come
  EXPECT_EQ(busy_.FrameNumber(), frozen);
}

TEST_F(BusyIndicatorTest, StoredAnimateIsNotApplied) {
  busy_.ReadProperties(
      {{QStringLiteral("Animate"), true}, {QStringLiteral("Caption"), QStringLiteral("下載中")}});
  // The stored value reads back as true, yet the ring stands still: only SetAnimate or the
  // property of a running control starts the ticks.
  EXPECT_TRUE(busy_.Animate());
  QTest::qWait(250);  // two ticks' time in which no frame is to come
  EXPECT_EQ(busy_.FrameNumber(), 0);
  EXPECT_EQ(busy_.Caption(), QStringLiteral("下載中"));
  const QVariantMap stored = busy_.WriteProperties();
  EXPECT_EQ(stored.value(QStringLiteral("Caption")).toString(), QStringLiteral("下載中"));
  EXPECT_FALSE(stored.contains(QStringLiteral("EnableCancel"))) << "a default is left out";
}

TEST_F(BusyIndicatorTest, LayoutCentresTheMessageUnderTheRingAndTheLinkAfterIt) {
  busy_.SetEnableCancel(true);
  busy_.SetCaption(QStringLiteral("正在取得素材清單，請稍候，這可能需要一點時間..."));
  const QRect picture = busy_.PictureRect();
  const QRect message = busy_.MessageRect();
  const QRect link = busy_.CancelRect();
  EXPECT_EQ(picture.left(), (600 - Dunmorelle::kFrameWidth) / 2);
  // The bottom edge of the ring lies one message height below the middle of the widget, and the
  // message follows directly under it.
  EXPECT_EQ(picture.top(), 400 / 2 - Dunmorelle::kFrameHeight + message.height());
  EXPECT_EQ(message.top(), picture.bottom() + 1);
  // One pixel of difference is allowed, because an odd width has no exact middle.
  EXPECT_LE(std::abs(message.center().x() - 300), 1);
  // QRect::right() is the last pixel inside, hence the + 1. The gap is 200 twips at 15 to the
  // pixel, 13.3, cut to 13.
  EXPECT_EQ(link.left(), message.right() + 1 + 13) << "200 twips";
  EXPECT_EQ(link.top(), message.top());
  SaveScreen(busy_, QStringLiteral("busy-indicator-cancel"));
}

TEST_F(BusyIndicatorTest, CancelLinkRaisesCacelOncePerClick) {
  // The signal's spelling is part of the interface; the library test looks it up by this very
  // name.
  QSignalSpy cacel(&busy_, &Dunmorelle::Cacel);
  EXPECT_TRUE(busy_.CancelRect().isNull());
  busy_.SetEnableCancel(true);
  QLabel* link = busy_.findChild<QLabel*>(QStringLiteral("Label1"));
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(cacel.count(), 1);
  busy_.SetEnableCancel(false);
  EXPECT_TRUE(link->isHidden());
}

TEST_F(BusyIndicatorTest, KeptValuesReadBackAndChangeNothingOnScreen) {
  // The grab before and after holds the whole widget, so a kept colour or border that reached the
  // painting would show.
  const QImage before = busy_.grab().toImage();
  busy_.SetBackColor(QColor(255, 0, 0));
  busy_.SetForeColor(QColor(0, 255, 0));
  busy_.SetEnabled(true);
  busy_.SetBackStyle(1);
  busy_.SetBorderStyle(1);
  busy_.Refresh();
  EXPECT_EQ(busy_.BackColor(), QColor(255, 0, 0));
  EXPECT_TRUE(busy_.Enabled());
  EXPECT_EQ(busy_.BorderStyle(), 1);
  EXPECT_EQ(busy_.grab().toImage(), before);
}

TEST_F(BusyIndicatorTest, SmallerThanThePictureStillLaysOut) {
  busy_.resize(40, 30);
  // The ring stays centred even when it is wider than the widget, so its left edge goes negative
  // instead of stopping at 0.
  EXPECT_LT(busy_.PictureRect().left(), 0);
}

TEST(DunmorelleLibrary, OffersUserControl1ThatAnimates) {
  QLibrary library(QStringLiteral(VELLORAN_APP_DIR "/libDunmorelle.so"));
  ASSERT_TRUE(library.load()) << library.errorString();
  using Create = QWidget* (*)(QWidget*);
  // resolve returns a bare address and nothing checks the signature, so the Create type has to
  // match the exported function exactly.
  auto create = reinterpret_cast<Create>(library.resolve("Dunmorelle_CreateUserControl1"));
  ASSERT_NE(create, nullptr);
  QWidget host;
  host.resize(300, 200);
  QWidget* control = create(&host);
  control->resize(300, 200);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  const QMetaObject* meta = control->metaObject();
  EXPECT_STREQ(meta->className(), "UserControl1");
  QStringList events;
  // Starting at methodOffset leaves out inherited signals, so the list holds just those that the
  // control's class declares, in their order. Cacel is not among them; indexOfSignal finds it
  // below because it searches the base classes too.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    if (meta->method(i).methodType() == QMetaMethod::Signal)
      events << QString::fromLatin1(meta->method(i).name());
  }
  EXPECT_EQ(events,
            (QStringList{QStringLiteral("Click"), QStringLiteral("DblClick"), QStringLiteral("KeyDown"),
                         QStringLiteral("KeyPress"), QStringLiteral("KeyUp"), QStringLiteral("MouseDown"),
                         QStringLiteral("MouseMove"), QStringLiteral("MouseUp")}));
  EXPECT_GE(meta->indexOfSignal("Cacel()"), 0);

  EXPECT_EQ(control->property("Caption").toString(), QStringLiteral("資訊取得中,請稍候..."));
  EXPECT_EQ(control->property("FrameNumber").toInt(), 0);
  control->setProperty("Animate", true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return control->property("FrameNumber").toInt() >= 2; }, 2000));
  // At least 2 rather than exactly 2, since another tick may come between the wait and this
  // reading.
  EXPECT_GE(control->property("FrameNumber").toInt(), 2);
  control->setProperty("Animate", false);
}
