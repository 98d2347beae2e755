/*
 * Edits pictures in memory: alpha, size, turning, cropping, tone, colour, planes, smoothing and
 * edge masks. The pixel loops work on three layouts, RGB32, ARGB32 and 8-bit grey, which
 * Normalised provides, with colour bytes ordered blue, green, red. Geometry and filters reach
 * QImage memory through MatOf views, so a target picture gets its size and format before OpenCV
 * writes to it. Brightness, contrast, gamma, remapping and automatic levels become 256-entry
 * tables that ApplyTables runs over bands of rows; saturation and balance compute each pixel
 * instead. Functions taking a QImage& change the caller's picture, and the others return a result.
 */
#include "imaging/imaging_ops.h"

#include "platform/rounding.h"

#include <QPainter>
#include <QTransform>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double kPi = 3.14159265358979323846;
// How far automatic levels may move a channel's black or white point, in levels.
constexpr int kAutoLevelsLongestMove = 24;

// A view of a QImage's pixels as an OpenCV matrix (no copy): 4 channels for RGB32/ARGB32, 1 for grey.
cv::Mat MatOf(QImage& image) {
  // Whatever is not Grayscale8 is taken to have four bytes a pixel, so a picture in another layout
  // must go through Normalised first. The view owns nothing: the QImage must outlive it, and
  // bits() detaches the image from its other holders before OpenCV can write.
  const int type = image.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC4;
  return cv::Mat(image.height(), image.width(), type, image.bits(), size_t(image.bytesPerLine()));
}
// For sources alone: constBits() does not detach, so writing through this view would also change
// every other QImage sharing the pixels. The const_cast is there because cv::Mat takes a non-const
// pointer.
cv::Mat MatOf(const QImage& image) {
  const int type = image.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC4;
  return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                 size_t(image.bytesPerLine()));
}

// The three layouts the loops know pass through as shared copies. Others, such as indexed or
// premultiplied pictures, are converted, keeping an alpha channel where there is one. A null
// picture stays null.
QImage Normalised(const QImage& picture) {
  switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_Grayscale8:
      return picture;
    default:
      return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
  }
}

inline uchar Clamp255(int v) { return uchar(std::clamp(v, 0, 255)); }
// Rounds before it clamps, halves going to the even level: 125.5 gives 126, 254.5 gives 254, and
// 255.5 rounds to 256 and is clamped to 255.
inline uchar Clamp255(double v) {
  return uchar(std::clamp(RoundHalfEven(v), std::int64_t(0), std::int64_t(255)));
}
// The same for the per-pixel loops, without a call: a finite value clamped to 0..255 is rounded half
// to even by adding and taking away 1.5 x 2^52, which leaves no fraction under the default rounding.
inline uchar Clamp255Fast(double v) {
  // Doubles of this size lie exactly 1 apart, so the addition itself rounds: 2.5 comes back as 2
  // and 3.5 as 4. The two steps must stay in this order; a compiler allowed to regroup
  // floating-point sums would cancel them, and the cast would then truncate.
  constexpr double kRounder = 6755399441055744.0;
  const double clamped = std::clamp(v, 0.0, 255.0);
  return uchar(int((clamped + kRounder) - kRounder));
}

// Runs body(first_row, end_row) over bands of the rows on all cores (at once for a small picture).
// Each row is handled once by one band, so the result does not depend on the split.
template <typename Body>
void ForRowBands(const QImage& picture, const Body& body) {
  // 65536 pixels: a 256 x 256 picture is already split, a 255 x 256 one runs on the calling
  // thread.
  constexpr std::int64_t kPixelsWorthSplitting = 1 << 16;
  const int rows = picture.height();
  if (std::int64_t(picture.width()) * rows < kPixelsWorthSplitting) {
    body(0, rows);
    return;
  }
  // Returns once every band is done, so the body may hold references to the caller's locals. Bands
  // run at the same time: a body may write its own rows freely but must lock whatever it shares.
  cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& band) { body(band.start, band.end); });
}

// Applies one 256-entry table to each colour channel (blue, green, red in memory order) of
// RGB32/ARGB32, or the first to a grey picture.
void ApplyTables(QImage& picture, const std::array<std::array<uchar, 256>, 3>& t) {
  // The caller's picture takes on the normalised format here, even if the tables then change no
  // level.
  picture = Normalised(picture);
  if (picture.isNull()) return;
  const bool grey = picture.format() == QImage::Format_Grayscale8;
  const int width = picture.width();
  uchar* const bits = picture.bits();  // detached once, before the bands share it
  const qsizetype stride = picture.bytesPerLine();
  ForRowBands(picture, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = bits + y * stride;
      if (grey) {
        for (int x = 0; x < width; ++x) p[x] = t[0][p[x]];
        continue;
      }
      // The fourth byte is stepped over, so alpha stays as it was.
      for (int x = 0; x < width; ++x, p += 4) {
        p[0] = t[0][p[0]];
        p[1] = t[1][p[1]];
        p[2] = t[2][p[2]];
      }
    }
  });
}

// Applies a 256-entry table to the colour channels of RGB32/ARGB32 or to a grey picture.
void ApplyTable(QImage& picture, const std::array<uchar, 256>& t) { ApplyTables(picture, {t, t, t}); }

// The counts per level of the three colour channels in memory order (blue, green, red).
std::array<std::array<std::int64_t, 256>, 3> ChannelHistograms(const QImage& picture) {
  // Steps four bytes a pixel, so it needs an RGB32 or ARGB32 picture; grey ones are counted by
  // Histogram.
  std::array<std::array<std::int64_t, 256>, 3> counts{};
  std::mutex merging;
  const int width = picture.width();
  ForRowBands(picture, [&](int first, int end) {
    // Each band counts into its own arrays and takes the lock once, at its end, instead of at
    // every pixel. Sums do not depend on the order in which bands finish.
    std::array<std::array<std::int64_t, 256>, 3> band{};
    for (int y = first; y < end; ++y) {
      const uchar* p = picture.constScanLine(y);
      for (int x = 0; x < width; ++x, p += 4) {
        ++band[0][p[0]];
        ++band[1][p[1]];
        ++band[2][p[2]];
      }
    }
    const std::lock_guard<std::mutex> lock(merging);
    for (size_t c = 0; c < 3; ++c)
      for (size_t i = 0; i < 256; ++i) counts[c][i] += band[c][i];
  });
  return counts;
}

}  // namespace

// A picture without an alpha channel gives a plane of 255 throughout, since the conversion to
// ARGB32 makes its pixels opaque.
QImage AlphaPlaneOf(const QImage& source) {
  const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
  QImage alpha(argb.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* out = alpha.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) out[x] = uchar(qAlpha(in[x]));
  }
  return alpha;
}

// The given plane replaces any alpha the colour picture had; the two are not multiplied. A plane
// of another size is stretched to fit the colour picture.
QImage CombineAlpha(const QImage& colour, const QImage& alpha_in) {
  QImage out = colour.convertToFormat(QImage::Format_ARGB32);
  QImage alpha = alpha_in.convertToFormat(QImage::Format_Grayscale8);
  if (alpha.size() != out.size()) alpha = ResizePicture(alpha, out.width(), out.height(), kFilterSmooth);
  const int width = out.width();
  for (int y = 0; y < out.height(); ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(out.scanLine(y));
    const uchar* a = alpha.constScanLine(y);
    // Keeps the lower 24 bits and sets the top byte: 0xFF102030 with a plane value of 128 becomes
    // 0x80102030. scanLine has detached out, so the colour argument keeps its own pixels.
    for (int x = 0; x < width; ++x) p[x] = (p[x] & 0x00FFFFFFu) | (QRgb(a[x]) << 24);
  }
  return out;
}

// With a null alpha plane the picture's own alpha counts, if it has one.
QImage FlattenOnWhite(const QImage& picture, const QImage& alpha) {
  const QImage source = alpha.isNull() ? picture : CombineAlpha(picture, alpha);
  if (!source.hasAlphaChannel()) return source.convertToFormat(QImage::Format_RGB32);
  QImage out(source.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  // The painter's default mode blends the source over the white by its alpha, so a fully
  // transparent pixel ends up white whatever colour it stores.
  QPainter painter(&out);
  painter.drawImage(0, 0, source);
  return out;
}

QImage ResizePicture(const QImage& picture_in, int width, int height, int filter) {
  if (picture_in.isNull()) return QImage();
  if (width <= 0 && height <= 0) return QImage();
  // A side of zero or less follows from the other in proportion: 4000 x 3000 asked for at width
  // 800 gets height 3000 * 800 / 4000 = 600. At most one side is derived, as both missing has
  // already returned. The floor of 1 keeps a very thin picture from rounding to nothing.
  if (width <= 0)
    width = std::max(1, int(RoundHalfEven(double(picture_in.width()) * height / picture_in.height())));
  if (height <= 0)
    height = std::max(1, int(RoundHalfEven(double(picture_in.height()) * width / picture_in.width())));
  const QImage picture = Normalised(picture_in);
  // No resampling at the same size; the result may share its pixels with the input.
  if (picture.width() == width && picture.height() == height) return picture;
  QImage out(width, height, picture.format());
  if (out.isNull()) return QImage();
  // Area averaging takes in all the source pixels under a target pixel, which avoids aliasing when
  // shrinking. If either side grows, cubic interpolation is used for both.
  const bool shrinking = width <= picture.width() && height <= picture.height();
  const int interpolation =
      filter == kFilterNone ? cv::INTER_NEAREST : (shrinking ? cv::INTER_AREA : cv::INTER_CUBIC);
  // Size and type already match the view of out, so OpenCV writes straight into the QImage. With a
  // mismatch it would allocate a matrix of its own and leave out unfilled.
  cv::resize(MatOf(picture), MatOf(out), cv::Size(width, height), 0, 0, interpolation);
  return out;
}

QImage MirrorPicture(const QImage& picture) { return picture.mirrored(true, false); }
QImage FlipPicture(const QImage& picture) { return picture.mirrored(false, true); }

// The upright box that holds the turned picture. 400 x 300 at 30 degrees: 0.866 * 400 + 0.5 * 300
// = 496 across and 0.5 * 400 + 0.866 * 300 = 460 down. The absolute values make it serve either
// direction and every quadrant.
QSize RotatedSize(int width, int height, double degrees) {
  const double r = degrees * kPi / 180;
  const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  return QSize(int(RoundHalfEven(c * width + s * height)), int(RoundHalfEven(s * width + c * height)));
}

// Mirror and flip come before the turn, and the order matters: a mirror followed by a quarter turn
// is not the same as the turn followed by the mirror. A non-null alpha plane goes through the same
// steps, so it stays aligned with the picture.
void TurnPhoto(QImage& picture, QImage& alpha, bool mirror, bool flip, int degrees) {
  if (mirror) {
    picture = MirrorPicture(picture);
    if (!alpha.isNull()) alpha = MirrorPicture(alpha);
  }
  if (flip) {
    picture = FlipPicture(picture);
    if (!alpha.isNull()) alpha = FlipPicture(alpha);
  }
  if (degrees != 0) {
    // Corners uncovered by a slanted turn become white in the picture and black, that is
    // transparent, in the alpha plane.
    picture = RotatePicture(picture, degrees, Qt::white);
    if (!alpha.isNull()) alpha = RotatePicture(alpha, degrees, Qt::black);
  }
}

QImage RotatePicture(const QImage& picture_in, double degrees, const QColor& fill) {
  if (picture_in.isNull()) return QImage();
  const QImage picture = Normalised(picture_in);
  // fmod keeps the sign, so a negative rest is moved up by a full turn: -90 becomes 270, and 450
  // becomes 90.
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360;
  if (turn == 0) return picture;
  // Quarter turns move whole pixels without interpolation and leave no corners, so the fill colour
  // goes unused.
  if (turn == 90 || turn == 180 || turn == 270) {
    cv::Mat out;
    const int code = turn == 90    ? cv::ROTATE_90_CLOCKWISE
                     : turn == 180 ? cv::ROTATE_180
                                   : cv::ROTATE_90_COUNTERCLOCKWISE;
    cv::rotate(MatOf(picture), out, code);
    QImage result(out.cols, out.rows, picture.format());
    // result already has the size and type of out, so the copy lands in its own memory and
    // respects its row padding.
    out.copyTo(MatOf(result));
    return result;
  }
  const QSize size = RotatedSize(picture.width(), picture.height(), turn);
  QImage result(size, picture.format());
  if (result.isNull()) return QImage();
  // Clockwise in picture coordinates (y down) is a positive angle for OpenCV's counter-clockwise
  // convention negated.
  cv::Mat m = cv::getRotationMatrix2D(
      cv::Point2f(float(picture.width() - 1) / 2, float(picture.height() - 1) / 2), -turn, 1.0);
  // The matrix turns about the centre of the source; half the growth in size moves that centre to
  // the middle of the larger canvas. For 400 x 300 at 30 degrees the canvas is 496 x 460, so the
  // shift is 48 and 80, and x = 199.5 lands on 247.5, the middle of 496 columns.
  m.at<double>(0, 2) += (size.width() - picture.width()) / 2.0;
  m.at<double>(1, 2) += (size.height() - picture.height()) / 2.0;
  // The border follows the memory order blue, green, red, alpha; a grey picture takes the fill's
  // grey value.
  const cv::Scalar border = picture.format() == QImage::Format_Grayscale8
                                ? cv::Scalar(qGray(fill.rgb()))
                                : cv::Scalar(fill.blue(), fill.green(), fill.red(), fill.alpha());
  // The matrix maps source to target, and warpAffine inverts it itself because WARP_INVERSE_MAP is
  // not given.
  cv::warpAffine(MatOf(picture), MatOf(result), m, cv::Size(size.width(), size.height()), cv::INTER_CUBIC,
                 cv::BORDER_CONSTANT, border);
  return result;
}

// Left and top round down, while right and bottom round to nearest from the unrounded sums: left
// 10.6 with width 20.2 gives columns 10 up to 31, 21 wide. The part outside the picture is cut
// off, and nothing left gives a null picture.
QImage CropPicture(const QImage& picture, const QRectF& rect) {
  if (picture.isNull()) return QImage();
  const int left = int(std::floor(rect.left()));
  const int top = int(std::floor(rect.top()));
  const int right = int(RoundHalfEven(rect.left() + rect.width()));
  const int bottom = int(RoundHalfEven(rect.top() + rect.height()));
  const QRect whole = QRect(left, top, right - left, bottom - top).intersected(picture.rect());
  if (whole.isEmpty()) return QImage();
  return picture.copy(whole);
}

QImage BlankPicture(int width, int height, const QColor& colour) {
  if (width <= 0 || height <= 0) return QImage();
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(colour);
  return out;
}

void CopyInto(QImage& target, const QImage& source, int x, int y) {
  if (target.isNull() || source.isNull()) return;
  if (target.format() == QImage::Format_Grayscale8) {
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    // The overlap in target coordinates; x and y may be negative. With x = -5 and a source 20
    // wide, it starts at column 0, is 15 wide, and copying begins at source column 5. Without an
    // overlap the loop has no rows.
    const QRect area = QRect(x, y, grey.width(), grey.height()).intersected(target.rect());
    for (int row = area.top(); row <= area.bottom(); ++row)
      std::copy_n(grey.constScanLine(row - y) + (area.left() - x), area.width(),
                  target.scanLine(row) + area.left());
    return;
  }
  // Colour targets are painted, so a source with alpha blends with what is there, where the grey
  // branch overwrites it.
  QPainter painter(&target);
  painter.drawImage(x, y, source);
}

void ChangeBrightness(QImage& picture, int amount) {
  if (amount == 0 || picture.isNull()) return;
  // The scale of -1000..1000 spans -255..255 levels: 100 adds 25.5, so level 100 becomes 126.
  const double add = std::clamp(amount, -1000, 1000) * 255.0 / 1000;
  std::array<uchar, 256> t;
  for (int i = 0; i < 256; ++i) t[size_t(i)] = Clamp255(i + add);
  ApplyTable(picture, t);
}

void ChangeContrast(QImage& picture, int amount) {
  if (amount == 0 || picture.isNull()) return;
  // The upper limit of 999 keeps the divisor below at 1 or more; 1000 would divide by zero.
  amount = std::clamp(amount, -1000, 999);
  // Both halves meet at a factor of 1: -500 gives 0.5 and 500 gives 2. Level 128 is the fixed
  // point, so at 500 level 150 becomes 22 * 2 + 128 = 172, and at -1000 every level becomes 128.
  const double factor = amount < 0 ? (1000.0 + amount) / 1000 : 1000.0 / (1000 - amount);
  std::array<uchar, 256> t;
  for (int i = 0; i < 256; ++i) t[size_t(i)] = Clamp255((i - 128) * factor + 128);
  ApplyTable(picture, t);
}

void ChangeSaturation(QImage& picture, int amount) {
  if (amount == 0 || picture.isNull()) return;
  picture = Normalised(picture);
  // Grey has no saturation to change, though the picture may have been normalised by now.
  if (picture.format() == QImage::Format_Grayscale8) return;
  // 0 at -1000, which leaves grey, up to 2 at 1000, which doubles each channel's distance from
  // grey.
  const double factor = (1000.0 + std::clamp(amount, -1000, 1000)) / 1000;
  const int width = picture.width();
  uchar* const bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  ForRowBands(picture, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = bits + y * stride;
      for (int x = 0; x < width; ++x, p += 4) {
        // Taken before any channel is written, since all three need the old values. Red 200, green
        // 100, blue 50 give a grey of 124.2; at a factor of 1.5 they become 238, 88 and 13.
        const double grey = 0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0];
        p[0] = Clamp255Fast(grey + (p[0] - grey) * factor);
        p[1] = Clamp255Fast(grey + (p[1] - grey) * factor);
        p[2] = Clamp255Fast(grey + (p[2] - grey) * factor);
      }
    }
  });
}

void ChangeGamma(QImage& picture, int gamma) {
  if (gamma == 100 || picture.isNull()) return;
  // Above 100 the exponent falls below 1 and the middle tones lighten: gamma 200 gives 0.5 and
  // takes level 64 to 128, while 0 and 255 stay. A gamma of zero or less counts as 1, which avoids
  // dividing by zero.
  const double exponent = 100.0 / std::max(1, gamma);
  std::array<uchar, 256> t;
  for (int i = 0; i < 256; ++i) t[size_t(i)] = Clamp255(255 * std::pow(i / 255.0, exponent));
  ApplyTable(picture, t);
}

void RemapChannels(QImage& picture, const std::array<int, 256>& table) {
  if (picture.isNull()) return;
  std::array<uchar, 256> t;
  // Entries outside 0..255 are clamped, so they do not wrap round when stored as bytes.
  for (int i = 0; i < 256; ++i) t[size_t(i)] = Clamp255(table[size_t(i)]);
  ApplyTable(picture, t);
}

LevelTables AutoColourLevelTables(const QImage& picture_in, int black_clip, int white_clip) {
  // All tables start as the identity. That is the answer for a null picture, for the two tables a
  // grey picture does not use, and for a channel that is skipped below.
  LevelTables tables{};
  for (auto& t : tables)
    for (int i = 0; i < 256; ++i) t[size_t(i)] = uchar(i);
  if (picture_in.isNull()) return tables;
  const QImage picture = Normalised(picture_in);
  const int channels = picture.format() == QImage::Format_Grayscale8 ? 1 : 3;
  const std::int64_t n = std::int64_t(picture.width()) * picture.height();
  constexpr double kClipUnit = 1.0 / 10000;  // hundredths of a per cent
  // The number of pixels that may be ignored at the dark end: a clip of 50 on a million pixels is
  // 5000. A negative clip counts as 0.
  const std::int64_t low_count = std::int64_t(n * std::max(0, black_clip) * kClipUnit);
  const std::int64_t high_count = std::int64_t(n * std::max(0, white_clip) * kClipUnit);
  // The channels are independent: each one's table comes from its own counts.
  std::array<std::array<std::int64_t, 256>, 3> counts{};
  if (channels == 1)
    counts[0] = Histogram(picture, 0);
  else
    counts = ChannelHistograms(picture);
  for (int c = 0; c < channels; ++c) {  // c counts in memory order B, G, R
    const auto& h = counts[size_t(c)];
    std::array<uchar, 256>& t = tables[size_t(c)];
    int lo = 0, hi = 255;
    // Each end walks inwards while the pixels passed stay within its allowance, so with a clip of
    // 0 it passes over empty levels alone.
    std::int64_t sum = 0;
    while (lo < 255 && sum + h[size_t(lo)] <= low_count) sum += h[size_t(lo++)];
    sum = 0;
    while (hi > 0 && sum + h[size_t(hi)] <= high_count) sum += h[size_t(hi--)];
    // No range to stretch, as in a channel whose pixels all have one level; its table stays the
    // identity and the division below is not reached.
    if (hi <= lo) continue;
    // The darkest level found is the photo's darkest tone, not necessarily black: a hill at dusk or
    // a blue shadow may fill a third of the picture there. Stretching it to 0 turns that area black
    // and, channel by channel, shifts every other colour hard; so the stretch goes halfway, and no
    // further than kAutoLevelsLongestMove.
    lo = std::min(lo / 2, kAutoLevelsLongestMove);
    // Ends found at 40 and 235 become 20 and 245, so level 100 maps to 80 * 255 / 225, about 91.
    // With each move held to 24, hi - lo is at least 207.
    hi = 255 - std::min((255 - hi) / 2, kAutoLevelsLongestMove);
    for (int i = 0; i < 256; ++i) t[size_t(i)] = Clamp255((i - lo) * 255.0 / (hi - lo));
  }
  return tables;
}

void ApplyLevelTables(QImage& picture, const LevelTables& tables) {
  if (picture.isNull()) return;
  // One entry that differs from the identity is enough to apply the whole set; if none does, no
  // pixel is rewritten.
  for (const auto& t : tables)
    for (int i = 0; i < 256; ++i)
      if (t[size_t(i)] != i) {
        ApplyTables(picture, tables);
        return;
      }
  picture = Normalised(picture);  // as AutoColourLevels leaves a picture whose levels stay
}

void AutoColourLevels(QImage& picture, int black_clip, int white_clip) {
  if (picture.isNull()) return;
  // Done here so that measuring and applying both work on the same normalised pixels, without
  // converting twice.
  picture = Normalised(picture);
  ApplyLevelTables(picture, AutoColourLevelTables(picture, black_clip, white_clip));
}

void ColourIntensityBalance(QImage& picture, const BalanceRange& s, const BalanceRange& m,
                            const BalanceRange& h) {
  if (picture.isNull()) return;
  picture = Normalised(picture);
  if (picture.format() == QImage::Format_Grayscale8) return;
  constexpr double kFullShift = 100.0 / 100;  // levels per unit of the -100..100 scale
  const int width = picture.width();
  uchar* const bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  ForRowBands(picture, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      uchar* p = bits + y * stride;
      for (int x = 0; x < width; ++x, p += 4) {
        const double t = (0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]) / 255;
        // Weights for shadows, middle tones and highlights, which add up to 1 at every brightness:
        // 0.25, 0.5 and 0.25 at t = 0.5. A shadow red of 40 alone thus adds 40 levels at black, 10
        // at mid grey and none at white.
        const double ws = (1 - t) * (1 - t), wm = 2 * t * (1 - t), wh = t * t;
        const double dr = (s.red * ws + m.red * wm + h.red * wh) * kFullShift;
        const double dg = (s.green * ws + m.green * wm + h.green * wh) * kFullShift;
        const double db = (s.blue * ws + m.blue * wm + h.blue * wh) * kFullShift;
        // The shifts were worked out from the old values above, so the order of these writes does
        // not matter.
        p[2] = Clamp255Fast(p[2] + dr);
        p[1] = Clamp255Fast(p[1] + dg);
        p[0] = Clamp255Fast(p[0] + db);
      }
    }
  });
}

void ShiftChannels(QImage& picture, int red, int green, int blue) {
  if (picture.isNull() || (red == 0 && green == 0 && blue == 0)) return;
  picture = Normalised(picture);
  if (picture.format() == QImage::Format_Grayscale8) return;
  for (int y = 0; y < picture.height(); ++y) {
    uchar* p = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x, p += 4) {
      // Whole levels, so the integer clamp is enough and nothing is rounded.
      p[2] = Clamp255(p[2] + red);
      p[1] = Clamp255(p[1] + green);
      p[0] = Clamp255(p[0] + blue);
    }
  }
}

std::array<QImage, 3> SplitPlanes(const QImage& picture_in, int kind) {
  std::array<QImage, 3> planes;
  if (picture_in.isNull()) return planes;
  // Grey pictures become RGB32 too, giving three equal colour planes; any alpha is dropped.
  const QImage picture = Normalised(picture_in).convertToFormat(QImage::Format_RGB32);
  cv::Mat bgr;
  cv::cvtColor(MatOf(picture), bgr, cv::COLOR_BGRA2BGR);
  cv::Mat source = bgr;
  if (kind == kPlanesHsv) cv::cvtColor(bgr, source, cv::COLOR_BGR2HSV_FULL);  // hue 0..255 once round
  std::vector<cv::Mat> split;
  cv::split(source, split);
  // RGB planes come out red, green, blue; HSV planes hue, saturation, value.
  const int order[3] = {kind == kPlanesHsv ? 0 : 2, 1, kind == kPlanesHsv ? 2 : 0};
  // order[i] is the OpenCV channel behind plane i. For RGB it swaps 0 and 2, which undoes itself,
  // so JoinPlanes uses the same mapping to go back.
  for (int i = 0; i < 3; ++i) {
    QImage plane(picture.size(), QImage::Format_Grayscale8);
    split[size_t(order[i])].copyTo(MatOf(plane));
    planes[size_t(i)] = plane;
  }
  return planes;
}

// The reverse of SplitPlanes, given the same kind. The first plane sets the size and the others
// are stretched to it, because merging needs equal sizes.
QImage JoinPlanes(const std::array<QImage, 3>& planes, int kind) {
  if (planes[0].isNull()) return QImage();
  const QSize size = planes[0].size();
  std::vector<cv::Mat> parts(3);
  const int order[3] = {kind == kPlanesHsv ? 0 : 2, 1, kind == kPlanesHsv ? 2 : 0};
  for (int i = 0; i < 3; ++i) {
    QImage plane = planes[size_t(i)].convertToFormat(QImage::Format_Grayscale8);
    if (plane.size() != size) plane = ResizePicture(plane, size.width(), size.height());
    // The clone is needed: plane is destroyed at the end of each pass, and a bare view would be
    // left pointing at its freed pixels.
    parts[size_t(order[i])] = MatOf(plane).clone();
  }
  cv::Mat merged, bgr, bgra;
  cv::merge(parts, merged);
  if (kind == kPlanesHsv)
    cv::cvtColor(merged, bgr, cv::COLOR_HSV2BGR_FULL);
  else
    bgr = merged;
  // Also sets the fourth byte to 255, the value RGB32 pixels are expected to carry.
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  QImage out(size, QImage::Format_RGB32);
  bgra.copyTo(MatOf(out));
  return out;
}

std::array<std::int64_t, 256> Histogram(const QImage& picture_in, int channel) {
  std::array<std::int64_t, 256> counts{};
  if (picture_in.isNull()) return counts;
  const QImage picture = Normalised(picture_in);
  if (picture.format() == QImage::Format_Grayscale8) {
    for (int y = 0; y < picture.height(); ++y) {
      const uchar* p = picture.constScanLine(y);
      for (int x = 0; x < picture.width(); ++x) ++counts[p[x]];
    }
    return counts;
  }
  // Callers count channels as red, green, blue: channel 0 reads byte 2 and channel 2 reads byte 0.
  // Numbers out of range go to the nearest channel, and a grey picture ignores the number
  // altogether.
  const int offset = 2 - std::clamp(channel, 0, 2);  // memory order is blue, green, red
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* p = picture.constScanLine(y) + offset;
    for (int x = 0; x < picture.width(); ++x, p += 4) ++counts[*p];
  }
  return counts;
}

QImage SmoothPicture(const QImage& picture_in, int radius, int strength) {
  if (picture_in.isNull()) return QImage();
  const QImage picture = Normalised(picture_in);
  // The bilateral filter accepts one or three channels and cannot work in place, hence the BGR
  // copy and the separate target. Colour results come back as RGB32, without alpha.
  const bool grey = picture.format() == QImage::Format_Grayscale8;
  cv::Mat source;
  if (grey)
    source = MatOf(picture);
  else
    cv::cvtColor(MatOf(picture), source, cv::COLOR_BGRA2BGR);
  cv::Mat smoothed;
  // An odd window centred on the pixel: radius 5 gives 11, and the cap of 50 gives 101, which
  // bounds the work per pixel.
  const int diameter = std::clamp(radius, 1, 50) * 2 + 1;
  // strength sets how far apart two colours may be and still blend: a low value keeps edges, a
  // high one smooths across them. radius also sets how quickly the weight falls with distance.
  cv::bilateralFilter(source, smoothed, diameter, std::max(1, strength), std::max(1, radius));
  QImage out(picture.size(), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (grey)
    smoothed.copyTo(MatOf(out));
  else {
    cv::Mat bgra;
    cv::cvtColor(smoothed, bgra, cv::COLOR_BGR2BGRA);
    bgra.copyTo(MatOf(out));
  }
  return out;
}

QImage BlurPicture(const QImage& picture_in, int radius) {
  if (picture_in.isNull() || radius <= 0) return picture_in;
  // A copy of its own, because the blur below writes its result over its source.
  QImage out = Normalised(picture_in).copy();
  // OpenCV requires an odd kernel: radius 3 gives 7. The 0 passed as sigma makes it derive the
  // spread from that size.
  const int k = radius * 2 + 1;
  cv::Mat m = MatOf(out);
  cv::GaussianBlur(m, m, cv::Size(k, k), 0);
  return out;
}

QImage FrameEdgeAlpha(const QImage& stretched_mask, int band) {
  if (stretched_mask.isNull()) return QImage();
  const QImage mask = stretched_mask.convertToFormat(QImage::Format_Grayscale8);
  cv::Mat inside;
  // Levels from 128 up count as inside, the rest as outside, so a soft mask edge becomes a hard
  // one.
  cv::threshold(MatOf(mask), inside, 127, 255, cv::THRESH_BINARY);
  // Pixels outside the picture count as outside the mask, so a mask that fills its rectangle gets a
  // band along the rectangle's edge.
  cv::Mat padded;
  cv::copyMakeBorder(inside, padded, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
  cv::Mat distance;
  // Gives each inside pixel its exact distance to the nearest outside one; pixels along the edge
  // get 1 and outside pixels 0.
  cv::distanceTransform(padded, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  QImage out(mask.size(), QImage::Format_Grayscale8);
  const float width = float(std::max(1, band));
  for (int y = 0; y < mask.height(); ++y) {
    // Steps over the row and the column of padding, so d[x] belongs to mask pixel x.
    const float* d = distance.ptr<float>(y + 1) + 1;
    uchar* o = out.scanLine(y);
    for (int x = 0; x < mask.width(); ++x) {
      const float v = d[x];
      // inside the band fully, softened over the last pixel at its inner edge
      float a = v <= 0 ? 0.f : v <= width ? 1.f : std::max(0.f, 1.f - (v - width));
      // With a band of 3, distances 1 to 3 give 255, 3.16 gives 214, and 4 or more gives 0, as
      // does everything outside the mask.
      o[x] = uchar(RoundHalfEven(a * 255.0));
    }
  }
  return out;
}
