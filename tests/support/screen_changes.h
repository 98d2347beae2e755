// What the screen shows in a place, for the tests of programs that play page-flip movies in windows
// of their own: how many colours it holds, and waits for it to settle on a picture and to move on
// from it (a page turning), so that a test waits for what it checks and never a fixed time.
#pragma once

#include <QImage>
#include <QRect>

// The screen over place (screen coordinates); the whole screen for an empty place.
QImage ScreenArea(const QRect& place = QRect());

// The colours on a grid of every fourth pixel: 1 for a plain background, many once pages show.
int ColoursIn(const QImage& image);

// The picture once the place shows the same one twice in a row with more colours than more_colours_than;
// a null picture when the time runs out first.
QImage WaitForStillScreen(const QRect& place, int more_colours_than, int timeout_ms);

// The share (0 to 1) of the grid's pixels (ColoursIn's) that differ between two pictures of one size;
// 1 for pictures of different sizes.
double ChangedShare(const QImage& a, const QImage& b);

// True once the place shows something other than from, at least the share of its pixels changed (a
// page that has begun to turn changes a few, one halfway over many); false when the time runs out
// first.
bool WaitForScreenChange(const QRect& place, const QImage& from, int timeout_ms, double share = 0);
