/*
 * Grabs the primary screen and compares the grabs on a coarse grid. The two waits poll through
 * WaitFor, taking a fresh grab at each check; the grid counts drop the alpha byte, so that red,
 * green and blue alone matter.
 */
#include "screen_changes.h"

#include "window_driving.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>

namespace {

constexpr int kGridStep = 4;

}  // namespace

QImage ScreenArea(const QRect& place) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  if (place.isEmpty()) return screen->grabWindow(0).toImage();
  return screen->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
}

int ColoursIn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += kGridStep)
    for (int x = 0; x < image.width(); x += kGridStep) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(colours.size());
}

QImage WaitForStillScreen(const QRect& place, int more_colours_than, int timeout_ms) {
  QImage last;
  QImage still;
  WaitFor(
      [&] {
        const QImage now = ScreenArea(place);
        // A null last keeps the first grab from matching, so a still picture takes at least two
        // polls.
        if (!last.isNull() && now == last && ColoursIn(now) > more_colours_than) still = now;
        last = now;
        return !still.isNull();
      },
      timeout_ms);
  return still;
}

double ChangedShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  int changed = 0, all = 0;
  for (int y = 0; y < a.height(); y += kGridStep)
    for (int x = 0; x < a.width(); x += kGridStep, ++all)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++changed;
  // A 10 x 10 picture has 3 x 3 grid points, so 3 changed ones give 0.33; empty pictures give 0.
  return all == 0 ? 0 : double(changed) / all;
}

bool WaitForScreenChange(const QRect& place, const QImage& from, int timeout_ms, double share) {
  return WaitFor(
      [&] {
        const QImage now = ScreenArea(place);
        // With a share of 0 the whole-picture comparison decides, so even a change between grid
        // points counts.
        return now != from && ChangedShare(now, from) >= share;
      },
      timeout_ms);
}
