// Contact sheets of the design folder, one picture per kind of material in build/screens/designs,
// each material shown as the editor shows it: a background as a spread, an adornment on its theme's
// paper, a border around a stand-in photo seen through the border's own mask, and a mask over a
// stand-in photo.
#include "design_style.h"
#include "designs_test_support.h"
#include "drawing.h"
#include "materials.h"

#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"
#include "engine/core/mrs_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QMap>
#include <QPainter>

#include <functional>
#include <map>

namespace {

constexpr QRgb kDesk = 0xD9D9D4;
constexpr int kColumns = 4;
constexpr int kGap = 24;
// Height kept free under a tile. The text starts 4 pixels below the tile, which leaves it 30.
constexpr int kCaption = 34;

// Joins colour and opacity, which the files store as separate pictures. A null alpha leaves the
// colour as it is; otherwise both must have the same size, as setAlphaChannel requires. The result
// is premultiplied, the form QPainter composes fastest.
QImage WithAlpha(const QImage& colour, const QImage& alpha) {
  QImage picture = colour.convertToFormat(QImage::Format_ARGB32);
  if (!alpha.isNull()) picture.setAlphaChannel(alpha.convertToFormat(QImage::Format_Grayscale8));
  return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Fits the picture into 86 percent of the cell and centres it, so paper shows around it: a 400 by
// 300 cell offers 344 by 258, leaving at least 28 pixels at the sides and 21 above and below.
QImage OnPaper(const QImage& picture, QRgb paper, QSize cell) {
  QImage tile = NewOpaqueCanvas(cell, paper);
  const QImage fitted = FitInside(picture, cell * 0.86);
  QPainter painter(&tile);
  painter.drawImage((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2, fitted);
  return tile;
}

// Keeps the proportions, so the tile can be smaller than the cell: a 3:2 picture in 440 by 220
// becomes 330 by 220, and WriteSheet centres it. An unreadable IMAGE gives a null tile, which
// WriteSheet reports.
QImage BackgroundTile(const FoundMaterial& found, QSize cell) {
  QByteArray image;
  if (!ModuleMrsFIle::ReadMrsPart(found.path, QStringLiteral("IMAGE"), image)) return {};
  return DecodedColour(image).scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage AdornmentTile(const FoundMaterial& found, const DesignPalette& palette, QSize cell) {
  QByteArray image, alpha;
  if (!ModuleMrsFIle::ReadMrsPart(found.path, QStringLiteral("IMAGE"), image)) return {};
  // The result is not checked, because opacity is optional: a material without this part still
  // gets a tile, while one without IMAGE does not.
  ModuleMrsFIle::ReadMrsPart(found.path, QStringLiteral("ALPHA"), alpha);
  return OnPaper(WithAlpha(DecodedColour(image), DecodedGrey(alpha)), palette.paper, cell);
}

QImage BorderTile(const FoundMaterial& found, const DesignPalette& palette, QSize cell) {
  using namespace ModuleFrameFile;
  FrameHeader header;
  QByteArray image, alpha, mask;
  // The header, the picture and the mask are all needed to place the photo, so a failure in one of
  // them gives a null tile. ALPHA, read afterwards, may be absent.
  if (!ReadFrameHeader(found.path, header) || !ReadFrameSection(found.path, QStringLiteral("IMAGE"), image) ||
      !ReadFrameSection(found.path, QStringLiteral("MASK"), mask))
    return {};
  ReadFrameSection(found.path, QStringLiteral("ALPHA"), alpha);
  const QImage frame = WithAlpha(DecodedColour(image), DecodedGrey(alpha));
  QImage composed = NewCanvas(frame.size(), QColor(palette.paper));
  {
    // The inner block ends this painter before OnPaper reads the composed picture.
    QPainter painter(&composed);
    const QSize opening(header.OpeningWidth, header.OpeningHeight);
    // The photo takes the size of the opening and sits at the margins, which count from the
    // frame's top left corner. It goes down first, so that the frame drawn next covers its edges.
    painter.drawImage(header.MarginLeft, header.MarginTop,
                      Masked(PlaceholderPhoto(opening), DecodedGrey(mask)));
    painter.drawImage(0, 0, frame);
  }
  return OnPaper(composed, palette.paper, cell);
}

QImage MaskTile(const FoundMaterial& found, const DesignPalette& palette, QSize cell) {
  QByteArray mask;
  if (!ModuleMaskFile::ReadMaskSection(found.path, QStringLiteral("MASK"), mask)) return {};
  const QImage shape = DecodedGrey(mask);
  // The photo is made at the mask's own size, so the mask is applied unscaled and only the
  // finished picture is fitted to the cell.
  return OnPaper(Masked(PlaceholderPhoto(shape.size()), shape), palette.paper, cell);
}

// A resource container's picture with its opacity.
QImage ResourceLayer(const FoundMaterial& found) {
  QByteArray image, alpha;
  if (!ModuleMrsFIle::ReadMrsPart(found.path, QStringLiteral("IMAGE"), image)) return {};
  ModuleMrsFIle::ReadMrsPart(found.path, QStringLiteral("ALPHA"), alpha);
  return WithAlpha(DecodedColour(image), DecodedGrey(alpha));
}

// A border round a stand-in photo, clear around the frame.
QImage FramedPhoto(const FoundMaterial& found) {
  using namespace ModuleFrameFile;
  FrameHeader header;
  QByteArray image, alpha, mask;
  if (!ReadFrameHeader(found.path, header) || !ReadFrameSection(found.path, QStringLiteral("IMAGE"), image) ||
      !ReadFrameSection(found.path, QStringLiteral("MASK"), mask))
    return {};
  ReadFrameSection(found.path, QStringLiteral("ALPHA"), alpha);
  const QImage frame = WithAlpha(DecodedColour(image), DecodedGrey(alpha));
  // No paper colour is given here, unlike in BorderTile, so the spread's background shows wherever
  // neither frame nor photo covers it.
  QImage composed = NewCanvas(frame.size());
  QPainter painter(&composed);
  painter.drawImage(
      header.MarginLeft, header.MarginTop,
      Masked(PlaceholderPhoto(QSize(header.OpeningWidth, header.OpeningHeight)), DecodedGrey(mask)));
  painter.drawImage(0, 0, frame);
  return composed;
}

// Where a material goes on a spread, in fractions of the spread's width and height: its centre and
// its width (the height follows from its proportions).
struct Placement {
  const char* id;
  // Both x and width are fractions of the spread's width, y of its height. On a spread 1600 wide,
  // x 0.25 and width 0.16 put the centre at 400 and make the picture 256 wide.
  double x, y, width;
};

// A spread of the photo book laid out from materials alone, to see that a theme's materials belong
// together.
QImage Spread(const char* background, std::initializer_list<Placement> placements, int width) {
  // If two files share an id, emplace keeps the first one found.
  std::map<QString, FoundMaterial> by_id;
  for (const FoundMaterial& found : FindMaterials(BuiltDesignFolder())) by_id.emplace(found.id, found);
  // An id that is not in the design folder makes at() throw std::out_of_range, so a renamed
  // material stops the test instead of leaving a hole.
  const auto find = [&](const char* id) { return by_id.at(QString::fromLatin1(id)); };
  QImage spread = ResourceLayer(find(background)).scaledToWidth(width, Qt::SmoothTransformation);
  QPainter painter(&spread);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Placements are painted in list order, so a later one covers an earlier one where they overlap.
  for (const Placement& place : placements) {
    const FoundMaterial found = find(place.id);
    const QImage picture = found.kind == QLatin1String("border") ? FramedPhoto(found) : ResourceLayer(found);
    // The height comes from the picture's proportions: 256 wide with a 500 by 250 picture gives
    // 128. The product starts with a double, so the division does not truncate.
    const QSizeF size(place.width * spread.width(),
                      place.width * spread.width() * picture.height() / picture.width());
    const QPointF centre(place.x * spread.width(), place.y * spread.height());
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), picture);
  }
  // A faint black line, 40 of 255 in opacity, marks the middle where the two pages meet.
  painter.setPen(QColor(0, 0, 0, 40));
  painter.drawLine(QPointF(spread.width() / 2.0, 0), QPointF(spread.width() / 2.0, spread.height()));
  return spread;
}

using TileMaker = std::function<QImage(const FoundMaterial&, const DesignPalette&, QSize)>;

// Draws the materials of one kind into a grid and saves it as a picture named after the kind. It
// returns void because the ASSERT macros need that; a failed one leaves this function, and the
// calling test goes on to the next kind.
void WriteSheet(const QString& kind, QSize cell, const TileMaker& tile_of) {
  // The files found on disk are matched by id with the palettes of the material list; the map
  // holds pointers to palettes it does not own.
  QMap<QString, const DesignPalette*> palettes;
  for (const Material& material : AllMaterials()) palettes.insert(material.id, material.palette);
  std::vector<FoundMaterial> items;
  for (const FoundMaterial& found : FindMaterials(BuiltDesignFolder()))
    if (found.kind == kind) items.push_back(found);
  ASSERT_FALSE(items.empty()) << kind;
  // Rounds up so that a part-filled last row gets its space: 9 items in 4 columns give 3 rows.
  const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
  QImage sheet = NewOpaqueCanvas(
      QSize(kGap + kColumns * (cell.width() + kGap), kGap + rows * (cell.height() + kCaption + kGap)), kDesk);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont caption(QStringLiteral("Noto Sans CJK TC"));
  caption.setPixelSize(15);
  painter.setFont(caption);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FoundMaterial& found = items[i];
    // Fills row by row. With 440 by 220 cells, item 5 is in column 1 of row 1, at x 24 + 464 = 488
    // and y 24 + 278 = 302.
    const QPoint at(kGap + int(i % kColumns) * (cell.width() + kGap),
                    kGap + int(i / kColumns) * (cell.height() + kCaption + kGap));
    // A file whose id is not in the material list is still shown, on the classic palette.
    const DesignPalette& palette = *palettes.value(found.id, &kClassicPalette);
    const QImage tile = tile_of(found, palette, cell);
    // A null tile is recorded as a failure without stopping, so its place stays empty above the
    // caption and the remaining materials are still checked.
    EXPECT_FALSE(tile.isNull()) << found.path;
    painter.drawImage(at + QPoint((cell.width() - tile.width()) / 2, (cell.height() - tile.height()) / 2),
                      tile);
    painter.setPen(QColor(0x22252A));
    painter.drawText(QRect(at.x(), at.y() + cell.height() + 4, cell.width(), kCaption - 4),
                     Qt::AlignLeft | Qt::AlignTop, found.subject + QStringLiteral("  ") + found.id);
  }
  // Painting has to be finished before the sheet is saved.
  painter.end();
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR);
  // mkpath also succeeds when the folder already exists, so repeated runs pass.
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(sheet.save(folder + QLatin1Char('/') + kind + QStringLiteral(".png")));
}

}  // namespace

TEST(ContactSheet, LaysOutASpreadOfEachThemesMaterials) {
  constexpr int kWidth = 1600;
  const QImage classic = Spread("bg-paper-01-ivory",
                                {{"ac-leaf-03-laurel", 0.25, 0.42, 0.16},
                                 {"ac-line-03-diamond", 0.25, 0.7, 0.3},
                                 {"bd-leaf-01-oval", 0.75, 0.5, 0.22}},
                                kWidth);
  const QImage fresh = Spread("bg-gradient-02-seamist",
                              {{"bd-line-03-instant", 0.2, 0.48, 0.17},
                               {"bd-line-04-whiteborder", 0.36, 0.62, 0.2},
                               {"ac-dot-01-confetti", 0.3, 0.18, 0.2},
                               {"bd-leaf-02-sprays", 0.75, 0.5, 0.34}},
                              kWidth);
  // Two spreads stacked with a gap above, between and below them, hence three gaps in height and
  // two in width: 1600 + 48 = 1648.
  QImage sheet =
      NewOpaqueCanvas(QSize(kWidth + 2 * kGap, classic.height() + fresh.height() + 3 * kGap), kDesk);
  QPainter painter(&sheet);
  painter.drawImage(kGap, kGap, classic);
  painter.drawImage(kGap, 2 * kGap + classic.height(), fresh);
  painter.end();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR)));
  EXPECT_TRUE(sheet.save(QStringLiteral(VELLORAN_SCREENS_DIR "/spreads.png")));
}

TEST(ContactSheet, ShowsEveryMaterialAsTheEditorShowsIt) {
  // The lambda drops the palette, which BackgroundTile does not take, to fit the TileMaker
  // signature; the other three functions match it directly.
  WriteSheet(QStringLiteral("background"), QSize(440, 220),
             [](const FoundMaterial& found, const DesignPalette&, QSize cell) {
               return BackgroundTile(found, cell);
             });
  WriteSheet(QStringLiteral("accessorize"), QSize(400, 300), AdornmentTile);
  WriteSheet(QStringLiteral("border"), QSize(400, 340), BorderTile);
  WriteSheet(QStringLiteral("mask"), QSize(360, 300), MaskTile);
}
