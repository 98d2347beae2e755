// The imaging operations: geometry (resize, turn, mirror, crop, compose), the colour corrections and
// the analyses that the program runs on a picture. Every operation takes and gives pictures as values
// (Format_RGB32 for colour, Format_Grayscale8 for alpha and planes); nothing is held between calls.
// The correction algorithms are our own; each says what it computes.
#pragma once

#include "imaging/surface_codes.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <array>
#include <cstdint>
#include <vector>

// ---- alpha ----
QImage AlphaPlaneOf(const QImage& argb);                         // the alpha channel as a grey picture
QImage CombineAlpha(const QImage& colour, const QImage& alpha);  // ARGB32 (alpha stretched to fit)
// A picture with transparency laid on white (the 24-bit pictures that JPEG output needs).
QImage FlattenOnWhite(const QImage& picture, const QImage& alpha = QImage());

// ---- geometry ----
// Resizes to exactly width x height: area averaging when shrinking, bicubic when enlarging, nearest
// pixel for kFilterNone. A side of 0 follows from the other by the aspect ratio (rounded half to even).
QImage ResizePicture(const QImage& picture, int width, int height, int filter = kFilterSmooth);
QImage MirrorPicture(const QImage& picture);  // left to right
QImage FlipPicture(const QImage& picture);    // top to bottom
// Turns clockwise by degrees about the centre into a canvas that holds the whole turned picture (its
// size as the turned box's, rounded half to even); the uncovered corners take the fill colour.
// Quarter turns are exact.
QImage RotatePicture(const QImage& picture, double degrees, const QColor& fill);
// The size of the box that holds a width x height rectangle turned by degrees.
QSize RotatedSize(int width, int height, double degrees);
// A layer photo's mirror (left to right), flip (top to bottom) and turn (degrees clockwise), in that
// order, on its picture and its alpha (when it has one): the turn's new corners are white in the
// picture and clear in the alpha.
void TurnPhoto(QImage& picture, QImage& alpha, bool mirror, bool flip, int degrees);
// Crops to a rectangle with fractional edges: left and top are taken down to whole pixels, right and
// bottom to the nearest (half to even), so that two crops sharing an edge tile the picture.
QImage CropPicture(const QImage& picture, const QRectF& rect);
// A blank 24-bit picture filled with a colour.
QImage BlankPicture(int width, int height, const QColor& colour = Qt::white);
// Copies source into target with its top-left at (x, y) (source alpha, if any, blends).
void CopyInto(QImage& target, const QImage& source, int x, int y);

// ---- colour corrections (amounts on the scale the program passes; 0 changes nothing) ----
// Adds amount / 1000 of full scale to every channel (-1000 .. 1000).
void ChangeBrightness(QImage& picture, int amount);
// Stretches every channel about mid-grey 128 by a factor (1000 + amount) / 1000 below 0 and
// 1000 / (1000 - amount) above (amount -1000 .. 999; -1000 gives flat grey).
void ChangeContrast(QImage& picture, int amount);
// Moves every pixel away from (or, below 0, towards) its grey level (Rec. 601 luma) by
// (1000 + amount) / 1000; -1000 removes all colour.
void ChangeSaturation(QImage& picture, int amount);
// Gamma in hundredths, 100 changing nothing: out = 255 * (in / 255) ^ (100 / gamma); larger values
// lighten the midtones.
void ChangeGamma(QImage& picture, int gamma_hundredths);
// Looks every colour channel up in one 256-entry table (entries clamped to 0..255).
void RemapChannels(QImage& picture, const std::array<int, 256>& table);

// Automatic colour levels: per channel, a linear stretch from the darkest and lightest levels found
// after clipping black_clip and white_clip hundredths of a per cent of the pixels at each end. The
// levels stretched to 0 and 255 lie only halfway out to those found (the darkest level halved,
// rounded down; the lightest likewise measured from 255) and at most 24 levels in from either end,
// so that a faded or tinted photo is mended without its darker areas turning black or its light ones
// white. Channels with no spread are left alone. The program passes clips of 16 (15 for the colour
// sort).
void AutoColourLevels(QImage& picture, int black_clip = 16, int white_clip = 16);
// The three tables (memory order blue, green, red) that AutoColourLevels finds on a picture, and
// their application: a part of a photo is levelled as the whole photo is by finding them on the whole.
using LevelTables = std::array<std::array<uchar, 256>, 3>;
LevelTables AutoColourLevelTables(const QImage& picture, int black_clip = 16, int white_clip = 16);
void ApplyLevelTables(QImage& picture, const LevelTables& tables);

// Colour balance by tonal range: each triple (red, green, blue) runs -100 .. 100; positive values move
// a channel towards red, green or blue, negative ones towards cyan, magenta or yellow. A pixel's grey
// level t (0..1) weighs the three ranges by (1-t)^2, 2t(1-t) and t^2, and a full 100 shifts by up to
// 100 levels times that weight.
struct BalanceRange {
  int red = 0, green = 0, blue = 0;
};
void ColourIntensityBalance(QImage& picture, const BalanceRange& shadows, const BalanceRange& midtones,
                            const BalanceRange& highlights);

// Per-channel shift of every pixel by the amounts (clamped).
void ShiftChannels(QImage& picture, int red, int green, int blue);

// ---- planes and analyses ----
enum PlaneKind : int {
  kPlanesRgb = 0,  // red, green, blue
  kPlanesHsv = 2,  // hue (once round the circle over 0..255), saturation, value
};
std::array<QImage, 3> SplitPlanes(const QImage& picture, int kind);
QImage JoinPlanes(const std::array<QImage, 3>& planes, int kind);
// Counts per level (256) of one channel: 0 red, 1 green, 2 blue of a colour picture; the grey level of
// a grey picture whatever the channel.
std::array<std::int64_t, 256> Histogram(const QImage& picture, int channel);

// ---- effects ----
// Edge-preserving smoothing of a picture (colour or grey): a bilateral filter over a neighbourhood of
// the radius, whose range weight falls off over `strength` levels. The program passes 10 and 100.
QImage SmoothPicture(const QImage& picture, int radius = 10, int strength = 100);
// Gaussian blur of the radius.
QImage BlurPicture(const QImage& picture, int radius);
// The transparency of a plain border: from a mask stretched to the frame's rectangle (white where the
// photo shows), a grey picture of the same size that is white in a band `band` pixels wide inside the
// mask's outline and black elsewhere, its edges softened by one pixel.
QImage FrameEdgeAlpha(const QImage& stretched_mask, int band);
