/*
 * Works out the page size of a page-flip movie and writes the XML that describes the movie.
 * MoviePageSize picks a rule by product class, picture source and shape. It then either takes a
 * fixed size or derives one side from the album's proportion through Over or Times. Its result,
 * which may be no size at all, is what PageFlipDescription takes as its first argument. No state
 * is kept between calls.
 */
#include "engine/document/page_flip.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>
#include <utility>

namespace {

constexpr int kMadeBase = 450;
constexpr int kMadeShortSide = 331;
constexpr int kFilesBase = 500;
constexpr int kFilesNarrowBase = 367;

// The players' settings after the page size, in the order they read them.
constexpr std::pair<const char*, const char*> kSettings[] = {
    {"AutoSize", "true"},
    {"StartPage", "1"},
    {"Hardcover", "true"},
    {"LargeCover", "true"},
    {"HcoverAngle", "-30"},
    {"ClickArea", "64"},
    {"AutoFlipArea", "56"},
    {"GotoPageSpeed", "2"},
    {"MousePursuitSpeed", "5"},
    {"OnReleaseSpeed", "3"},
    {"FlippingEnabled", "true"},
    {"TransparencyEnabled", "true"},
    {"BackgroundColour", "0XFFFFFF"},
    {"ZoomAreaWidth", "500"},
    {"ZoomAreaHeight", "500"},
    {"ThumbnailsEnabled", "true"},
    {"ThumbnailsOnEachSide", "false"},
    {"ThumbnailsOnFacingPages", "true"},
    {"ThumbnailMargin", "0"},
    {"ThumbnailPadding", "20"},
    {"ThumbnailBorderWidth", "0"},
    {"ThumbnailBorderColor", "0x000000"},
    {"ThumbnailBorderHoverColor", "0x000000"},
    {"MouseHandler", "true"},
    {"FlipBeforeLoaded", "false"},
    {"MinPagesBeforeFlip", "3"},
};

// The proportion of one page, kept in single precision as the players' size rule has it.
Result<float> PageProportion(int album_width, int album_height) {
  // A height of 0 is refused before the division. A width of 0 passes here and gives a proportion
  // of 0, which Over refuses and Times accepts.
  if (album_height == 0) return Fail(QStringLiteral("the album has no height"));
  // The album width spans two pages, so it is halved first: an album of 3000 x 2000 gives 1500 /
  // 2000 = 0.75. The division is done in double and narrowed once at the end.
  return float((album_width / 2.0) / album_height);
}

// Gives the height that belongs to a fixed width, cut down to a whole pixel: base 500 at
// proportion 0.75 is 666.67, so 666.
Result<int> Over(int base, float proportion) {
  if (proportion == 0.0f) return Fail(QStringLiteral("the album has no width"));
  return int(std::floor(base / double(proportion)));
}

// Gives the width that belongs to a fixed height, cut down as in Over: 450 at proportion 0.75 is
// 337.5, so 337.
int Times(int base, float proportion) { return int(std::floor(double(proportion) * base)); }

bool IsBookVariant(ProductClass product) {
  return product == ProductClass::Album || product == ProductClass::Magazine ||
         product == ProductClass::Minialbum;
}

}  // namespace

Result<std::optional<QSize>> MoviePageSize(ProductClass product, MoviePictures pictures, int album_width,
                                           int album_height, int shape) {
  using Size = std::optional<QSize>;
  if (product == ProductClass::Photobook) {
    const Result<float> r = PageProportion(album_width, album_height);
    if (!r) return Fail(r.error());
    const int base = pictures == MoviePictures::Made ? kMadeBase : kFilesBase;
    // The same shape can fall under different rules for the two picture sources. Shapes 1 and 9
    // are square for made pictures but wide for ready files, and shape 11 has a rule for made
    // pictures alone.
    const bool wide = pictures == MoviePictures::Made
                          ? (shape == 0 || shape == 10)
                          : (shape == 0 || shape == 1 || shape == 9 || shape == 10);
    const bool square = pictures == MoviePictures::Made && (shape == 1 || shape == 9 || shape == 11);
    if (wide) {
      const Result<int> height = Over(base, *r);
      if (!height) return Fail(height.error());
      return Size(QSize(base, *height));
    }
    if (square) return Size(QSize(base, base));
    // Here the height is the fixed side. Nothing is divided by the proportion, so an album width
    // of 0 gives a page width of 0 instead of a failure.
    if (shape >= 2 && shape <= 8) return Size(QSize(Times(base, *r), base));
    return Size();
  }
  // A class without rules is a success without a size, not an error.
  if (!IsBookVariant(product)) return Size();
  if (pictures == MoviePictures::Made) {
    // These sizes are constants that ignore the album's dimensions, so an album height of 0 does
    // not fail on this path.
    switch (shape) {
      case 0:
        return Size(QSize(kMadeBase, kMadeShortSide));
      case 1:
        return Size(QSize(kMadeBase, kMadeBase));
      case 2:
        return Size(QSize(kMadeShortSide, kMadeBase));
      default:
        return Size();
    }
  }
  // The shape is tested before the proportion is taken, so a shape without a rule gives no size
  // even when the album height is 0.
  if (shape != 0 && shape != 1 && shape != 2) return Size();
  const Result<float> r = PageProportion(album_width, album_height);
  if (!r) return Fail(r.error());
  // Shape 2 starts from the narrower width: at proportion 0.75 its height is 367 / 0.75, cut down
  // to 489.
  const int base = shape == 2 ? kFilesNarrowBase : kFilesBase;
  const Result<int> height = Over(base, *r);
  if (!height) return Fail(height.error());
  return Size(QSize(base, *height));
}

QByteArray PageFlipDescription(const std::optional<QSize>& page_size, const QStringList& page_files) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("PageflipDataSet");
  pugi::xml_node settings = root.append_child("Settings");
  if (page_size) {
    // The size attributes are appended ahead of the settings because attributes are written in the
    // order they are added. pugixml copies the text, so the temporary string may end with the
    // statement.
    settings.append_attribute("PageWidth") = std::to_string(page_size->width()).c_str();
    settings.append_attribute("PageHeight") = std::to_string(page_size->height()).c_str();
  }
  for (const auto& [name, value] : kSettings) settings.append_attribute(name) = value;
  pugi::xml_node order = root.append_child("PageOrder");
  for (const QString& file : page_files) {
    pugi::xml_node page = order.append_child("PageData");
    page.append_attribute("PageFile") = file.toUtf8().constData();
    page.append_attribute("TearOff") = "false";
  }
  std::ostringstream out;
  // Raw format writes no indentation or line breaks, and the XML declaration is left out.
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}
