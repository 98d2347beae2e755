// The two pictures the book variants draw themselves: the highlight of the half being edited and the
// note book's wire binding. Each is also kept enlarged over a checked ground in
// build/screens/variants/, for a person to look at.
#include "engine/variants/book/book_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

QImage Decoded(const QByteArray& png) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(png, "PNG"));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// A PNG of 8 bits per channel with alpha: its header's bit depth and colour type.
bool EightBitsWithAlpha(const QByteArray& png) {
  return png.size() > 26 && png.mid(12, 4) == "IHDR" && quint8(png[24]) == 8 && quint8(png[25]) == 6;
}

void KeepEnlarged(const QImage& picture, const QString& name, int factor) {
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR);
  QDir().mkpath(folder);
  QImage shown(picture.size() * factor, QImage::Format_RGB32);
  QPainter painter(&shown);
  constexpr int kCell = 8;
  for (int y = 0; y < shown.height(); y += kCell)
    for (int x = 0; x < shown.width(); x += kCell)
      painter.fillRect(x, y, kCell, kCell,
                       ((x + y) / kCell) % 2 ? QColor(235, 235, 235) : QColor(250, 250, 250));
  painter.drawImage(QRect(QPoint(0, 0), shown.size()), picture);
  painter.end();
  EXPECT_TRUE(shown.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

int Alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

}  // namespace

TEST(BookPictures, TheHighlightIsAGreenFrameOpenOnTheFoldFadingInAlongTheTopAndBottom) {
  const QByteArray png = SpreadHighlightPicture();
  EXPECT_TRUE(EightBitsWithAlpha(png));
  const QImage highlight = Decoded(png);
  ASSERT_EQ(highlight.size(), QSize(kSpreadHighlightWidth, kSpreadHighlightHeight));
  KeepEnlarged(highlight, QStringLiteral("highlight"), 2);
  KeepEnlarged(highlight.copy(kSpreadHighlightWidth - 40, 0, 40, 40), QStringLiteral("highlight-corner"), 12);
  const int w = kSpreadHighlightWidth, h = kSpreadHighlightHeight, bar = 8;

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb pixel = highlight.pixel(x, y);
      const bool in_bars = y < bar || y >= h - bar || x >= w - bar;
      if (!in_bars) {
        ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y << ": nothing inside the frame";
      } else if (qAlpha(pixel) > 0) {
        // Every pixel that shows is the one green, however transparent.
        ASSERT_EQ(QColor(pixel).rgb() & 0xffffff, qRgb(51, 153, 0) & 0xffffff) << x << "," << y;
      }
    }
  }
  // The outer bar is opaque over its whole width, away from the rounded corners.
  for (int y = 20; y < h - 20; ++y)
    for (int x = w - bar; x < w; ++x) ASSERT_EQ(Alpha(highlight, x, y), 255) << x << "," << y;
  // The top and bottom bars: transparent up to x = 65, then linear to opaque at x = 344 and beyond.
  for (const int y : {0, 3, bar - 1, h - bar, h - 4, h - 1}) {
    for (int x = 0; x <= 65; ++x) ASSERT_EQ(Alpha(highlight, x, y), 0) << x << "," << y;
    for (int x = 66; x < 344; ++x) {
      const double expected = 255.0 * (x - 65) / (344 - 65);
      ASSERT_NEAR(Alpha(highlight, x, y), expected, 1.0) << x << "," << y;
    }
    for (int x = 344; x < w - 20; ++x) ASSERT_EQ(Alpha(highlight, x, y), 255) << x << "," << y;
  }
  // The outer corners are rounded off, smoothly: the corner pixel lets the page through, and the
  // curve's edge is antialiased.
  for (const int y : {0, h - 1}) {
    EXPECT_EQ(Alpha(highlight, w - 1, y), 0);
    int partial = 0;
    for (int dy = 0; dy < bar; ++dy)
      for (int x = w - bar; x < w; ++x) {
        const int a = Alpha(highlight, x, y == 0 ? dy : h - 1 - dy);
        if (a > 0 && a < 255) ++partial;
      }
    EXPECT_GE(partial, 4);
  }
}

TEST(BookPictures, TheBindingIsSeventeenPairsOfHolesJoinedByTwoWiresOverASpine) {
  const QByteArray png = NoteBookBindingPicture();
  EXPECT_TRUE(EightBitsWithAlpha(png));
  const QImage binding = Decoded(png);
  ASSERT_EQ(binding.size(), QSize(kNoteBookBindingWidth, kNoteBookBindingHeight));
  KeepEnlarged(binding, QStringLiteral("binding"), 4);
  KeepEnlarged(binding.copy(0, 0, 28, 90), QStringLiteral("binding-top"), 12);
  KeepEnlarged(binding.copy(0, 360, 28, 90), QStringLiteral("binding-bottom"), 12);
  const auto hole = [&](int x, int y) {
    const QColor c = QColor::fromRgba(binding.pixel(x, y));
    return c.alpha() > 200 && std::abs(c.red() - 66) <= 12 && std::abs(c.green() - 62) <= 12 &&
           std::abs(c.blue() - 61) <= 12;
  };
  // The holes of each column: their rows, found by the dark runs down the column through their
  // middles.
  for (const int column : {3, kNoteBookBindingWidth - 1 - 3}) {
    SCOPED_TRACE(column);
    std::vector<double> middles;
    int run_start = -1;
    for (int y = 0; y <= binding.height(); ++y) {
      const bool dark = y < binding.height() && hole(column, y);
      if (dark && run_start < 0) run_start = y;
      if (!dark && run_start >= 0) {
        middles.push_back((run_start + y - 1) / 2.0);
        run_start = -1;
      }
    }
    ASSERT_EQ(middles.size(), 17u);
    // The first pair stands at the top edge and the last at the bottom edge, evenly spaced between.
    EXPECT_LT(middles.front(), 6);
    EXPECT_GT(middles.back(), kNoteBookBindingHeight - 7);
    const double step = (middles.back() - middles.front()) / 16;
    for (size_t i = 0; i < middles.size(); ++i)
      EXPECT_NEAR(middles[i], middles.front() + double(i) * step, 0.6) << i;
  }
  // Around the holes and the loops the page shows through: the strip's edges between the pairs, and
  // the middle of every gap away from the spine.
  int clear_edge = 0, edge = 0;
  for (int y = 0; y < binding.height(); ++y) {
    for (const int x : {0, kNoteBookBindingWidth - 1}) {
      ++edge;
      if (Alpha(binding, x, y) == 0) ++clear_edge;
    }
  }
  EXPECT_GT(clear_edge, edge * 3 / 4);
  // Grey wires cross the middle over each pair, and a grey spine runs between them.
  const double step = (kNoteBookBindingHeight - 1) / 16.0;
  const int middle = kNoteBookBindingWidth / 2;
  for (int pair = 1; pair < 16; ++pair) {
    const int y = int(std::lround(pair * step));
    int grey = 0;
    for (int dy = -4; dy <= 4; ++dy) {
      const QColor c = QColor::fromRgba(binding.pixel(middle, y + dy));
      if (c.alpha() > 200 && std::abs(c.red() - c.blue()) < 24 && c.red() > 70) ++grey;
    }
    EXPECT_GE(grey, 3) << "wires over pair " << pair;
    const QColor spine = QColor::fromRgba(binding.pixel(middle, int(std::lround((pair + 0.5) * step))));
    EXPECT_GT(spine.alpha(), 200) << "spine after pair " << pair;
    EXPECT_LT(std::abs(spine.red() - spine.blue()), 24);
    // Away from the spine, half way between two pairs, the strip is clear.
    EXPECT_EQ(Alpha(binding, 4, int(std::lround((pair + 0.5) * step))), 0) << pair;
  }
}
