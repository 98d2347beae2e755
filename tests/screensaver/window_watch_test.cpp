/*
 * Follows windows of a live X server by their numeric ids: a watch is opened on an id, gives the
 * size at once, and then tells of changes through its Resized and Gone signals. The cases cover a
 * window that is resized and destroyed, an id whose window has already gone, and the id 0.
 */
#include "screensaver/window_watch.h"

#include "test_support.h"
#include "window_driving.h"
#include "x_windows.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

TEST(WindowWatch, FollowsTheSizeAndTheEndOfAnotherWindow) {
  auto host = std::make_unique<QWidget>();
  host->setWindowFlag(Qt::FramelessWindowHint);
  host->setGeometry(40, 40, 320, 200);
  host->show();
  ASSERT_TRUE(WaitFor([&] { return host->isVisible(); }));
  Result<std::unique_ptr<WindowWatch>> watch = WindowWatch::Open(static_cast<std::uint32_t>(host->winId()));
  ASSERT_OK(watch);
  EXPECT_EQ((*watch)->Size(), QSize(320, 200));

  QSize told;
  bool gone = false;
  QObject::connect(watch->get(), &WindowWatch::Resized, [&](QSize size) { told = size; });
  QObject::connect(watch->get(), &WindowWatch::Gone, [&] { gone = true; });
  host->resize(500, 260);
  EXPECT_TRUE(WaitFor([&] { return told == QSize(500, 260); }, 5000)) << told.width() << "x" << told.height();
  // Checked before the window is destroyed, so a resize alone must not be told as its end.
  EXPECT_FALSE(gone);
  host.reset();
  EXPECT_TRUE(WaitFor([&] { return gone; }, 5000));
}

TEST(WindowWatch, RefusesAWindowThatIsNotThere) {
  QWindow gone_window;
  gone_window.create();
  // Read before destroy(): winId() on a destroyed QWindow would create a new native window.
  const auto id = static_cast<std::uint32_t>(gone_window.winId());
  gone_window.destroy();
  // The destroy has reached the X server once another client no longer finds the window.
  ASSERT_TRUE(WaitFor([id] { return WindowSize(id).isEmpty(); }, 5000));
  EXPECT_FALSE(WindowWatch::Open(id).has_value());
}

TEST(WindowWatch, RootWindowHasTheScreensSize) {
  Result<std::unique_ptr<WindowWatch>> watch = WindowWatch::Open(0);
  ASSERT_OK(watch);
  EXPECT_EQ((*watch)->Size(), QSize(1920, 1080));
}

}  // namespace
