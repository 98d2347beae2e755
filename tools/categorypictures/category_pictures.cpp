#include "category_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr QSize kPictureSize{960, 720};

// The quiet colours of one scene: the desk, the book's cloth and the tones of its drawn photos.
struct ScenePalette {
  QColor desk_top, desk_bottom;
  QColor cloth;
  QColor sky_top, sky_bottom;
  QColor hill_far, hill_near;
  QColor sun;
};

const std::array<ScenePalette, 4> kPalettes{{
    {{0xF3, 0xEF, 0xE8},
     {0xE2, 0xDB, 0xCF},
     {0x3F, 0x5E, 0x6B},
     {0xBF, 0xD9, 0xE6},
     {0xF4, 0xE9, 0xD8},
     {0x8F, 0xAE, 0x9B},
     {0x5B, 0x7F, 0x6A},
     {0xF6, 0xD2, 0x9B}},
    {{0xF1, 0xEC, 0xEA},
     {0xDE, 0xD4, 0xD0},
     {0x8A, 0x5A, 0x54},
     {0xF2, 0xD4, 0xC8},
     {0xFB, 0xF0, 0xE4},
     {0xC9, 0xA8, 0x9B},
     {0x9C, 0x72, 0x66},
     {0xFF, 0xF1, 0xD6}},
    {{0xEE, 0xF1, 0xEE},
     {0xD5, 0xDC, 0xD6},
     {0x4E, 0x63, 0x4B},
     {0xD6, 0xE4, 0xE8},
     {0xF0, 0xF2, 0xE6},
     {0xA9, 0xBF, 0xA0},
     {0x6E, 0x8A, 0x63},
     {0xFA, 0xE3, 0xB0}},
    {{0xF5, 0xF2, 0xEC},
     {0xE6, 0xDF, 0xD2},
     {0xC9, 0xB8, 0x9E},
     {0xE9, 0xE2, 0xEE},
     {0xFA, 0xF4, 0xEC},
     {0xBB, 0xAE, 0xC6},
     {0x85, 0x79, 0x98},
     {0xFF, 0xE9, 0xC9}},
}};

void DrawDesk(QPainter& painter, const ScenePalette& palette) {
  QLinearGradient desk(0, 0, 0, kPictureSize.height());
  desk.setColorAt(0, palette.desk_top);
  desk.setColorAt(1, palette.desk_bottom);
  painter.fillRect(QRect(QPoint(0, 0), kPictureSize), desk);
  // A soft window light from the upper left.
  QRadialGradient light(QPointF(kPictureSize.width() * 0.2, kPictureSize.height() * 0.1),
                        kPictureSize.width() * 0.8);
  light.setColorAt(0, QColor(255, 255, 255, 90));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(QRect(QPoint(0, 0), kPictureSize), light);
}

// A soft shadow under a rectangle, built from a few widening translucent layers.
void DrawShadow(QPainter& painter, const QRectF& rect, qreal radius) {
  painter.setPen(Qt::NoPen);
  for (int i = 12; i >= 1; --i) {
    painter.setBrush(QColor(40, 36, 30, 6));
    painter.drawRoundedRect(rect.adjusted(-i, -i + 6, i, i + 10), radius + i, radius + i);
  }
}

// A drawn landscape photo: sky, sun and two rows of hills, seeded so that each differs.
void DrawPhoto(QPainter& painter, const QRectF& rect, const ScenePalette& palette, int seed) {
  painter.save();
  painter.setClipRect(rect);
  QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
  sky.setColorAt(0, palette.sky_top);
  sky.setColorAt(0.7, palette.sky_bottom);
  painter.fillRect(rect, sky);
  painter.setPen(Qt::NoPen);
  const qreal sun_x = rect.left() + rect.width() * (0.25 + 0.5 * ((seed * 37) % 10) / 10.0);
  painter.setBrush(palette.sun);
  painter.drawEllipse(QPointF(sun_x, rect.top() + rect.height() * 0.35), rect.width() * 0.08,
                      rect.width() * 0.08);
  for (int row = 0; row < 2; ++row) {
    QPainterPath hills;
    const qreal base = rect.top() + rect.height() * (row == 0 ? 0.58 : 0.72);
    hills.moveTo(rect.left(), rect.bottom());
    for (int step = 0; step <= 24; ++step) {
      const qreal x = rect.left() + rect.width() * step / 24.0;
      const qreal wave = std::sin(step * (0.45 + 0.1 * row) + seed * 1.3 + row * 2.0);
      hills.lineTo(x, base - wave * rect.height() * (row == 0 ? 0.08 : 0.05));
    }
    hills.lineTo(rect.right(), rect.bottom());
    hills.closeSubpath();
    painter.setBrush(row == 0 ? palette.hill_far : palette.hill_near);
    painter.drawPath(hills);
  }
  painter.restore();
}

// A white page with a grid of photos and a thin title line, as the themes lay them.
void DrawPage(QPainter& painter, const QRectF& page, const ScenePalette& palette, int seed, int layout) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFD, 0xFC, 0xFA));
  painter.drawRect(page);
  const qreal m = page.width() * 0.09;
  const QRectF inner = page.adjusted(m, m, -m, -m);
  if (layout == 0) {
    DrawPhoto(painter, QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.78), palette,
              seed);
  } else {
    const qreal gap = inner.width() * 0.05;
    const qreal w = (inner.width() - gap) / 2;
    const qreal h = (inner.height() * 0.78 - gap) / 2;
    for (int i = 0; i < 4; ++i)
      DrawPhoto(painter, QRectF(inner.left() + (i % 2) * (w + gap), inner.top() + (i / 2) * (h + gap), w, h),
                palette, seed + i);
  }
  painter.setBrush(palette.cloth.lighter(150));
  painter.drawRect(QRectF(inner.left(), inner.bottom() - inner.height() * 0.1, inner.width() * 0.45, 3));
  painter.setBrush(QColor(0xD8, 0xD4, 0xCC));
  painter.drawRect(QRectF(inner.left(), inner.bottom() - inner.height() * 0.04, inner.width() * 0.3, 2));
}

// A wire binding down a line: pairs of punched holes joined by grey loops.
void DrawWire(QPainter& painter, qreal x, qreal top, qreal bottom, qreal half_width) {
  const int loops = std::max(6, int((bottom - top) / 22));
  const qreal step = (bottom - top) / loops;
  painter.save();
  for (int i = 0; i < loops; ++i) {
    const qreal y = top + step * (i + 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x42, 0x3E, 0x3D));
    painter.drawEllipse(QPointF(x - half_width, y), 3.2, 3.2);
    painter.drawEllipse(QPointF(x + half_width, y), 3.2, 3.2);
    painter.setPen(QPen(QColor(0x9A, 0x9C, 0xA0), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (const qreal dy : {-2.6, 2.6}) {
      QPainterPath loop;
      loop.moveTo(x - half_width, y + dy);
      loop.cubicTo(x - half_width * 0.4, y + dy - 9, x + half_width * 0.4, y + dy - 9, x + half_width,
                   y + dy);
      painter.drawPath(loop);
    }
  }
  painter.restore();
}

// An open book seen from above, both pages laid out; a note book's pages meet on its wire binding.
QImage OpenBook(const ScenePalette& palette, int seed, QSizeF page_size, bool wire = false) {
  QImage picture(kPictureSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawDesk(painter, palette);
  const QRectF spread(QPointF((kPictureSize.width() - 2 * page_size.width()) / 2,
                              (kPictureSize.height() - page_size.height()) / 2),
                      QSizeF(2 * page_size.width(), page_size.height()));
  DrawShadow(painter, spread.adjusted(-8, -8, 8, 8), 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.cloth);
  painter.drawRoundedRect(spread.adjusted(-8, -8, 8, 8), 4, 4);
  DrawPage(painter, QRectF(spread.topLeft(), page_size), palette, seed, 0);
  DrawPage(painter, QRectF(spread.topLeft() + QPointF(page_size.width(), 0), page_size), palette, seed + 3,
           1);
  // The fold: a soft shade either side of the middle.
  QLinearGradient fold(spread.center().x() - 24, 0, spread.center().x() + 24, 0);
  fold.setColorAt(0, QColor(0, 0, 0, 0));
  fold.setColorAt(0.5, QColor(0, 0, 0, 40));
  fold.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRectF(spread.center().x() - 24, spread.top(), 48, spread.height()), fold);
  if (wire) DrawWire(painter, spread.center().x(), spread.top(), spread.bottom(), 9);
  return picture;
}

// The closed book lying on the desk, its cover a full photo with a title band; a note book shows
// its wire binding down the left edge.
QImage ClosedBook(const ScenePalette& palette, int seed, QSizeF cover_size, bool wire = false) {
  QImage picture(kPictureSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawDesk(painter, palette);
  const QRectF cover(QPointF((kPictureSize.width() - cover_size.width()) / 2,
                             (kPictureSize.height() - cover_size.height()) / 2),
                     cover_size);
  // A second book under the first, turned a little, as a stack.
  painter.save();
  painter.translate(cover.center());
  painter.rotate(-7);
  const QRectF under(-cover_size.width() / 2, -cover_size.height() / 2, cover_size.width(),
                     cover_size.height());
  DrawShadow(painter, under, 3);
  painter.setBrush(palette.cloth.darker(115));
  painter.drawRoundedRect(under, 3, 3);
  painter.restore();
  DrawShadow(painter, cover, 3);
  painter.setBrush(palette.cloth);
  painter.drawRoundedRect(cover, 3, 3);
  const qreal m = cover.width() * 0.07;
  DrawPhoto(painter, cover.adjusted(m, m, -m, -cover.height() * 0.28), palette, seed);
  painter.setBrush(QColor(255, 255, 255, 210));
  painter.drawRect(QRectF(cover.left() + m, cover.bottom() - cover.height() * 0.17, cover.width() * 0.5, 4));
  painter.setBrush(QColor(255, 255, 255, 150));
  painter.drawRect(QRectF(cover.left() + m, cover.bottom() - cover.height() * 0.11, cover.width() * 0.32, 3));
  // The spine's shade on the left.
  QLinearGradient spine(cover.left(), 0, cover.left() + 18, 0);
  spine.setColorAt(0, QColor(0, 0, 0, 60));
  spine.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRectF(cover.left(), cover.top(), 18, cover.height()), spine);
  if (wire) DrawWire(painter, cover.left() + 4, cover.top() + 6, cover.bottom() - 6, 9);
  return picture;
}

// ---- the sheet products: a sheet of the product's proportions lying on the desk ----

// A sheet product's picture: its file under data/images/, its product type, the sheet's proportions
// and which of the category's two pictures it is.
struct SheetScene {
  const char* path;
  const char* type;
  QSize sheet;
  int which;
};

constexpr SheetScene kSheetScenes[] = {
    {"Invitation/37-1.jpg", "1300000", {1500, 2100}, 1},
    {"Invitation/37-2.jpg", "1300000", {1500, 2100}, 2},
    {"Invitation/38-1.jpg", "1300000", {2100, 1500}, 1},
    {"Invitation/38-2.jpg", "1300000", {2100, 1500}, 2},
    {"Cushion/58-1.jpg", "1500000", {4000, 4000}, 1},
    {"Cushion/58-2.jpg", "1500000", {4000, 4000}, 2},
    {"Cushion/60-1.jpg", "1500000", {5000, 3000}, 1},
    {"Cushion/60-2.jpg", "1500000", {5000, 3000}, 2},
    {"WeddingInv/1113-1.jpg", "1200000", {3600, 1800}, 1},
    {"WeddingInv/1113-2.jpg", "1200000", {3600, 1800}, 2},
    {"WeddingInv/1115-1.jpg", "1200000", {1200, 1800}, 1},
    {"WeddingInv/1115-2.jpg", "1200000", {1200, 1800}, 2},
    {"CD/67-1.jpg", "3900000", {1200, 1200}, 1},
    {"CD/67-2.jpg", "3900000", {1200, 1200}, 2},
    {"CD/68-1.jpg", "3900000", {1200, 1200}, 1},
    {"CD/68-2.jpg", "3900000", {1200, 1200}, 2},
    {"Poker/70-1.jpg", "900000", {630, 880}, 1},
    {"Poker/70-2.jpg", "900000", {630, 880}, 2},
    {"Poker/71-1.jpg", "900000", {630, 880}, 1},
    {"Poker/71-2.jpg", "900000", {630, 880}, 2},
    {"Postcard/80-1.jpg", "4300000", {1500, 1000}, 1},
    {"Postcard/80-2.jpg", "4300000", {1500, 1000}, 2},
    {"Postcard/81-1.jpg", "4300000", {1500, 1000}, 1},
    {"Postcard/81-2.jpg", "4300000", {1500, 1000}, 2},
    {"Nowlook/1107-1.jpg", "4600000", {540, 860}, 1},
    {"Nowlook/1107-2.jpg", "4600000", {540, 860}, 2},
    {"Nowlook/1108-1.jpg", "4600000", {540, 860}, 1},
    {"Nowlook/1108-2.jpg", "4600000", {540, 860}, 2},
    {"Canvas/40-1.jpg", "400000", {3000, 2000}, 1},
    {"Canvas/40-2.jpg", "400000", {3000, 2000}, 2},
    {"Birthscard/50-1.jpg", "500000", {1500, 1000}, 1},
    {"Birthscard/50-2.jpg", "500000", {1500, 1000}, 2},
    {"Poster/100-1.jpg", "1000000", {2970, 4200}, 1},
    {"Poster/100-2.jpg", "1000000", {2970, 4200}, 2},
    {"sticker/110-1.jpg", "1100000", {1480, 2100}, 1},
    {"sticker/110-2.jpg", "1100000", {1480, 2100}, 2},
    {"BusinessCard/140-1.jpg", "1400000", {900, 540}, 1},
    {"BusinessCard/140-2.jpg", "1400000", {900, 540}, 2},
    {"Mug/250-1.jpg", "2500000", {2000, 850}, 1},
    {"Mug/250-2.jpg", "2500000", {2000, 850}, 2},
    {"JP/310-1.jpg", "3100000", {2970, 2100}, 1},
    {"JP/310-2.jpg", "3100000", {2970, 2100}, 2},
    {"Poster/380-1.jpg", "3800000", {2970, 4200}, 1},
    {"Poster/380-2.jpg", "3800000", {2970, 4200}, 2},
    {"Mousepad/410-1.jpg", "4100000", {2300, 1900}, 1},
    {"Mousepad/410-2.jpg", "4100000", {2300, 1900}, 2},
    {"Coasters/420-1.jpg", "4200000", {900, 900}, 1},
    {"Coasters/420-2.jpg", "4200000", {900, 900}, 2},
    {"Signcloth/440-1.jpg", "4400000", {4500, 3000}, 1},
    {"Signcloth/440-2.jpg", "4400000", {4500, 3000}, 2},
    {"ClockLoveYou/470-1.jpg", "4700000", {2500, 2500}, 1},
    {"ClockLoveYou/470-2.jpg", "4700000", {2500, 2500}, 2},
    {"CombineFrame/520-1.jpg", "5200000", {3000, 3000}, 1},
    {"CombineFrame/520-2.jpg", "5200000", {3000, 3000}, 2},
    {"photoPrint/print-1.jpg", "100000", {1520, 1020}, 2},
    {"photoPrint/print-2.jpg", "100000", {1020, 1520}, 1},
    {"photoPrint/print-3.jpg", "100000", {1780, 1270}, 1},
    {"photoPrint/print-4.jpg", "100000", {2030, 2540}, 2},
};

// A mug standing on the desk, its band of photos round its body.
void DrawMug(QPainter& painter, const ScenePalette& palette, int seed) {
  const QRectF body(330, 200, 300, 340);
  DrawShadow(painter, body, 18);
  painter.setPen(QPen(QColor(0xF4, 0xF3, 0xF0), 34, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(body.right() - 70, body.top() + 70, 160, 180), -80 * 16, 160 * 16);
  painter.setPen(Qt::NoPen);
  QLinearGradient shade(body.left(), 0, body.right(), 0);
  shade.setColorAt(0, QColor(0xE4, 0xE2, 0xDE));
  shade.setColorAt(0.35, QColor(0xFD, 0xFD, 0xFC));
  shade.setColorAt(1, QColor(0xD6, 0xD4, 0xD0));
  painter.setBrush(shade);
  painter.drawRoundedRect(body, 22, 22);
  DrawPhoto(painter, QRectF(body.left() + 24, body.top() + 70, body.width() - 48, body.height() - 140),
            palette, seed);
  painter.setBrush(QColor(0xEE, 0xEC, 0xE8));
  painter.drawEllipse(QRectF(body.left(), body.top() - 18, body.width(), 36));
}

QImage SheetPicture(const SheetScene& scene, int seed) {
  const ScenePalette& palette = kPalettes[std::size_t(seed) % kPalettes.size()];
  QImage picture(kPictureSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawDesk(painter, palette);
  if (QLatin1String(scene.type) == QLatin1String("2500000")) {
    DrawMug(painter, palette, seed);
    return picture;
  }
  const QString type = QLatin1String(scene.type);
  const bool round = type == QLatin1String("3900000") || type == QLatin1String("4700000");
  QSizeF size = QSizeF(scene.sheet).scaled(QSizeF(520, 520), Qt::KeepAspectRatio);
  const QPointF centre(kPictureSize.width() / 2.0, kPictureSize.height() / 2.0);
  if (scene.which == 2) {
    // A second sheet under the first, turned a little.
    painter.save();
    painter.translate(centre + QPointF(40, 10));
    painter.rotate(8);
    const QRectF under(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    DrawShadow(painter, under, round ? size.width() / 2 : 2);
    if (type == QLatin1String("100000")) {
      DrawPhoto(painter, under, palette, seed + 5);
    } else {
      DrawPage(painter, under, palette, seed + 5, 1);
    }
    painter.restore();
  }
  const QRectF sheet(centre - QPointF(size.width() / 2, size.height() / 2), size);
  if (round) {
    DrawShadow(painter, sheet, size.width() / 2);
    // The photo is drawn apart, since its own clip would replace the disc's.
    QImage photo(sheet.size().toSize(), QImage::Format_RGB32);
    {
      QPainter photo_painter(&photo);
      DrawPhoto(photo_painter, QRectF(QPointF(0, 0), sheet.size()), palette, seed);
    }
    painter.save();
    QPainterPath disc;
    disc.addEllipse(sheet);
    painter.setClipPath(disc);
    painter.drawImage(sheet.topLeft(), photo);
    painter.restore();
    painter.setBrush(palette.desk_top);
    painter.drawEllipse(centre, size.width() * 0.08, size.width() * 0.08);
    return picture;
  }
  DrawShadow(painter, sheet, 2);
  if (type == QLatin1String("100000")) {
    // A photo print: the photo to the paper's edges.
    DrawPhoto(painter, sheet, palette, seed);
    return picture;
  }
  DrawPage(painter, sheet, palette, seed, scene.which == 2 ? 1 : 0);
  return picture;
}

void AddSheetPictures(std::vector<CategoryPicture>& pictures) {
  int seed = 20;
  for (const SheetScene& scene : kSheetScenes)
    pictures.push_back(
        {QStringLiteral("data/images/") + QLatin1String(scene.path), SheetPicture(scene, seed++)});
}

}  // namespace

std::vector<CategoryPicture> DrawCategoryPictures() {
  const QString book = QStringLiteral("data/images/photoBook/");
  std::vector<CategoryPicture> pictures;
  // The square book of 20 × 20 cm.
  pictures.push_back({book + QStringLiteral("square-1.jpg"), OpenBook(kPalettes[0], 1, {330, 330})});
  pictures.push_back({book + QStringLiteral("square-2.jpg"), ClosedBook(kPalettes[0], 2, {400, 400})});
  pictures.push_back({book + QStringLiteral("square-3.jpg"), OpenBook(kPalettes[2], 5, {330, 330})});
  pictures.push_back({book + QStringLiteral("square-4.jpg"), ClosedBook(kPalettes[2], 7, {400, 400})});
  // The wedding book in its three formats.
  pictures.push_back({book + QStringLiteral("wedding-1.jpg"), OpenBook(kPalettes[1], 3, {380, 270})});
  pictures.push_back({book + QStringLiteral("wedding-2.jpg"), ClosedBook(kPalettes[1], 4, {390, 390})});
  pictures.push_back({book + QStringLiteral("wedding-3.jpg"), ClosedBook(kPalettes[3], 6, {300, 420})});
  // The album, landscape pages of 24 × 18 cm.
  pictures.push_back({book + QStringLiteral("album-1.jpg"), OpenBook(kPalettes[1], 8, {380, 285})});
  pictures.push_back({book + QStringLiteral("album-2.jpg"), ClosedBook(kPalettes[1], 9, {480, 360})});
  pictures.push_back({book + QStringLiteral("album-3.jpg"), OpenBook(kPalettes[3], 10, {380, 285})});
  // The note book of 15 × 21 cm on its wire binding.
  pictures.push_back({book + QStringLiteral("notebook-1.jpg"), OpenBook(kPalettes[3], 11, {260, 364}, true)});
  pictures.push_back(
      {book + QStringLiteral("notebook-2.jpg"), ClosedBook(kPalettes[3], 12, {300, 420}, true)});
  pictures.push_back({book + QStringLiteral("notebook-3.jpg"), OpenBook(kPalettes[2], 13, {260, 364}, true)});
  // The magazine, portrait pages of 21 × 28 cm.
  pictures.push_back({book + QStringLiteral("magazine-1.jpg"), ClosedBook(kPalettes[0], 14, {330, 440})});
  pictures.push_back({book + QStringLiteral("magazine-2.jpg"), OpenBook(kPalettes[0], 15, {285, 380})});
  pictures.push_back({book + QStringLiteral("magazine-3.jpg"), OpenBook(kPalettes[2], 16, {285, 380})});
  // The mini album, square pages of 12 cm.
  pictures.push_back({book + QStringLiteral("minialbum-1.jpg"), OpenBook(kPalettes[2], 17, {230, 230})});
  pictures.push_back({book + QStringLiteral("minialbum-2.jpg"), ClosedBook(kPalettes[2], 18, {260, 260})});
  pictures.push_back({book + QStringLiteral("minialbum-3.jpg"), OpenBook(kPalettes[1], 19, {230, 230})});
  // The sheet products of the sheet tiles.
  AddSheetPictures(pictures);
  return pictures;
}
