// The demo shop's check of the packages and carts it receives: each book product's package walked in
// its layout, and each cart address taking the products that the service sends to it.
#include "demoshop/package_check.h"
#include "demoshop/shop_pages.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>

namespace {

// The length is given because the bytes are no text: 4 of markers, 4 letters and 2 of the end
// marker. It stands for every picture whose size the shop does not look at.
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0jpeg\xFF\xD9", 10);

// Writes the low byte first whatever the machine's own order, so 2 becomes 02 00 00 00.
QByteArray Long(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A block is its length and then its bytes; the length does not count its own 4 bytes.
QByteArray Block(const QByteArray& bytes) { return Long(qint32(bytes.size())) + bytes; }

// The defaults form an album package that the check accepts, with two entries of two thumbnails
// each. A test changes just the fields it is about, so a refusal can be traced to them.
struct PackageParts {
  QByteArray sign = "ALBM";
  QByteArray description = "<AlbumInfo><PageCount>2</PageCount></AlbumInfo>";
  qint32 entries = 2;
  int thumbnails_per_entry = 2;
  QByteArray print = "IMAGEENLAYERS....";
  QByteArray tail;
};

// Lays the parts out in the order in which the check walks them. All thumbnails come before the
// first print, not entry by entry: two entries with two thumbnails each give four thumbnail blocks
// and then two print blocks. No length covers the tail, so it counts as stray bytes.
QByteArray Package(const PackageParts& parts) {
  QByteArray bytes =
      parts.sign + Block(parts.description) + Block(kJpeg) + Block(kJpeg) + Long(parts.entries);
  for (int i = 0; i < parts.entries * parts.thumbnails_per_entry; ++i) bytes += Block(kJpeg);
  for (int i = 0; i < parts.entries; ++i) bytes += Block(parts.print);
  return bytes + parts.tail;
}

}  // namespace

TEST(PackageCheck, WalksEachBookAndSheetProductInItsLayout) {
  for (const char* sign : {"PTBK", "ALBM", "MAGZ", "MNAB", "NTBK", "MTPG", "SNPG", "CLDR", "WCDR"}) {
    SCOPED_TRACE(sign);
    PackageParts parts;
    parts.sign = sign;
    // The four signs listed here have two thumbnails per entry, the others one, so with 2 entries
    // PTBK must return 4 thumbnails and NTBK 2.
    const bool spreads = QByteArray("PTBK ALBM MAGZ MNAB").contains(parts.sign);
    parts.thumbnails_per_entry = spreads ? 2 : 1;
    const Result<ReceivedPackage> package = CheckUploadPackage(Package(parts));
    ASSERT_OK(package);
    EXPECT_TRUE(package->walked);
    EXPECT_EQ(package->entries, 2);
    EXPECT_EQ(package->thumbnails.size(), std::size_t(2 * parts.thumbnails_per_entry));
    EXPECT_EQ(package->prints.size(), 2u);
    EXPECT_EQ(package->cover, kJpeg);
  }
  // The head of a product whose layout the shop does not walk (a work of the older format).
  const Result<ReceivedPackage> prints =
      CheckUploadPackage("ABUM" + Block("<ProInfo/>") + Block(kJpeg) + "rest");
  // Success alone does not mean that the contents were looked at: "rest" is no valid block, yet
  // the package is taken. Code that uses entries or prints has to ask walked first.
  ASSERT_OK(prints);
  EXPECT_FALSE(prints->walked);
}

TEST(PackageCheck, RefusesPackagesThatDoNotHoldTogether) {
  struct Case {
    const char* what;
    std::function<void(PackageParts&)> spoil;
  };
  // Each row spoils the default album. In the wrong layout the blocks no longer line up: a reader
  // that takes one thumbnail for each of 2 entries meets the third thumbnail where the first print
  // should be, and one that takes two meets a print where the third thumbnail should be. With no
  // entries the package has neither thumbnails nor prints, so its lengths agree and the count
  // itself is refused.
  const Case cases[] = {
      {"a note book's package in the spread layout", [](PackageParts& p) { p.sign = "NTBK"; }},
      {"a calendar's package in the spread layout", [](PackageParts& p) { p.sign = "WCDR"; }},
      {"a card's package that is no AlbumInfo",
       [](PackageParts& p) {
         // Sign and thumbnails are made right for a card first, so that the description is the
         // only thing wrong.
         p.sign = "MTPG";
         p.thumbnails_per_entry = 1;
         p.description = "<ProInfo/>";
       }},
      {"an album's package in the note book's layout", [](PackageParts& p) { p.thumbnails_per_entry = 1; }},
      {"a print block that is no layer stream", [](PackageParts& p) { p.print = "VELLORANPAGES"; }},
      {"bytes after the last block", [](PackageParts& p) { p.tail = "x"; }},
      {"no entries", [](PackageParts& p) { p.entries = 0; }},
      {"a description that is no AlbumInfo", [](PackageParts& p) { p.description = "<ProInfo/>"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made afresh in each round, so that one row's damage does not reach the next.
    PackageParts parts;
    c.spoil(parts);
    EXPECT_FALSE(CheckUploadPackage(Package(parts)));
  }
  const QByteArray whole = Package(PackageParts{});
  // The last print still announces 17 bytes while 14 are left.
  EXPECT_FALSE(CheckUploadPackage(whole.left(whole.size() - 3)));  // the last block is cut
  QByteArray not_jpeg = whole;
  not_jpeg[4 + 4 + 48 + 4] = 'x';  // the cover's first byte
  EXPECT_FALSE(CheckUploadPackage(not_jpeg));
  // Shorter than the 4-byte sign, so there is not even a product to look up.
  EXPECT_FALSE(CheckUploadPackage("ALB"));
}

// Each listed sign is tried at both addresses, so a sign accepted everywhere would fail too. The
// cart does not follow from the layout: MAGZ has two thumbnails per entry like ALBM but goes to
// the other address.
TEST(PackageCheck, EachCartTakesTheProductsSentToIt) {
  for (const char* sign : {"PTBK", "ALBM", "NTBK", "MTPG", "SNPG", "CLDR", "WCDR", "PRNT"}) {
    EXPECT_TRUE(CheckCartSign(CartAddressKind::WithMachineId, sign)) << sign;
    EXPECT_FALSE(CheckCartSign(CartAddressKind::AddToCart, sign)) << sign;
  }
  for (const char* sign : {"MAGZ", "MNAB"}) {
    EXPECT_TRUE(CheckCartSign(CartAddressKind::AddToCart, sign)) << sign;
    EXPECT_FALSE(CheckCartSign(CartAddressKind::WithMachineId, sign)) << sign;
  }
  EXPECT_FALSE(CheckCartSign(CartAddressKind::WithMachineId, "XXXX"));
}

// All these types travel under the one sign MTPG and are told apart by the ProType in the
// description, so name and price are looked up by type and not by sign.
TEST(PackageCheck, TakesAndPricesTheSheetPackageOfEachSheetProduct) {
  for (const char* type : {"400000",  "500000",  "900000",  "1000000", "1100000", "1200000", "1300000",
                           "1400000", "1500000", "2500000", "3100000", "3800000", "3900000", "4100000",
                           "4200000", "4300000", "4400000", "4600000", "4700000", "5200000"}) {
    SCOPED_TRACE(type);
    PackageParts parts;
    parts.sign = "MTPG";
    parts.thumbnails_per_entry = 1;
    // Kept equal to the PageCount written in the description below; with one thumbnail per entry
    // the package holds 3 thumbnails and 3 prints.
    parts.entries = 3;
    parts.description =
        QByteArray("<AlbumInfo><ProType>") + type + "</ProType><PageCount>3</PageCount></AlbumInfo>";
    const Result<ReceivedPackage> package = CheckUploadPackage(Package(parts));
    ASSERT_OK(package);
    EXPECT_TRUE(package->walked);
    EXPECT_EQ(package->entries, 3);
    EXPECT_TRUE(CheckCartSign(CartAddressKind::WithMachineId, "MTPG"));
    // Each product has its own name and a price that does not fall with more sheets.
    EXPECT_NE(ProductNameByType(QLatin1String(type)), QLatin1String(type));
    // One sheet must cost something, and three may cost the same as one but not less.
    EXPECT_GT(ProductPrice(QLatin1String(type), 1), 0);
    EXPECT_GE(ProductPrice(QLatin1String(type), 3), ProductPrice(QLatin1String(type), 1));
  }
  // The card is what a sheet package without a product name of its own shows.
  EXPECT_EQ(ProductNameBySign("MTPG"), QString::fromUtf8("卡片"));
}

namespace {

// A JPEG's markers as far as the shop reads them: JFIF with a resolution in dots per inch, a frame
// header of width x height, the end.
QByteArray JpegOf(int width, int height, int dpi) {
  // The lengths are given because the literals hold zero bytes, at which a plain string would end.
  // JPEG numbers have the high byte first, unlike the package's own lengths: 300 becomes 01 2C.
  QByteArray jfif("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x01", 12);
  jfif += char(dpi >> 8);
  jfif += char(dpi & 0xFF);
  jfif += char(dpi >> 8);
  jfif += char(dpi & 0xFF);
  jfif += QByteArray("\x00\x00", 2);
  QByteArray frame("\xFF\xC0\x00\x11\x08", 5);
  // The frame header has the height before the width. Two bytes hold each side, so neither may
  // exceed 65535.
  frame += char(height >> 8);
  frame += char(height & 0xFF);
  frame += char(width >> 8);
  frame += char(width & 0xFF);
  frame += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return QByteArray("\xFF\xD8", 2) + jfif + frame + QByteArray("\xFF\xD9", 2);
}

// The defaults are a print that is accepted: size 0 with 1520 x 1020 pixels at 300 dots per inch.
struct PrintItemParts {
  int count = 1, size = 0;
  QByteArray print = JpegOf(1520, 1020, 300);
};

// A print order: its order XML naming every item of a count above 0 at its list position.
QByteArray PrintPackage(const std::vector<PrintItemParts>& items, const QByteArray& resolution = "300",
                        const QByteArray& extra_photo = {}) {
  QByteArray xml = "<ProInfo><Resolution>" + resolution + "</Resolution>";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item with count 0 is left out of the XML but keeps its blocks below, so Photoindex stays
    // the position in the list: of three items with the middle one unordered, the XML names 0 and
    // 2.
    if (items[i].count <= 0) continue;
    xml += "<Photo Photoindex=\"" + QByteArray::number(qint64(i)) + "\" Count=\"" +
           QByteArray::number(items[i].count) + "\" sizeType=\"" + QByteArray::number(items[i].size) + "\"/>";
  }
  xml += extra_photo + "</ProInfo>";
  // Counts all items, the unordered ones too, since each of them has its blocks in the package.
  QByteArray bytes = "PRNT" + Block(xml) + Block(kJpeg) + Long(qint32(items.size()));
  for (const PrintItemParts& item : items) {
    // Three blocks for each item: its Info text, the print itself and a further JPEG.
    bytes += Block("<Info><Count>" + QByteArray::number(item.count) + "</Count><Size>" +
                   QByteArray::number(item.size) + "</Size></Info>");
    bytes += Block(item.print) + Block(kJpeg);
  }
  return bytes;
}

}  // namespace

TEST(PackageCheck, APrintOrderIsWalkedWithEveryPrintAtItsPaperAndResolution) {
  PrintItemParts portrait;
  portrait.size = 3;
  portrait.print = JpegOf(1520, 2030, 300);
  PrintItemParts unordered;
  unordered.count = 0;
  const Result<ReceivedPackage> good =
      CheckUploadPackage(PrintPackage({PrintItemParts{}, unordered, portrait}));
  ASSERT_OK(good);
  EXPECT_TRUE(good->walked);
  // The unordered item has its place among the prints, which puts the portrait at index 2. The
  // size is asserted first because the lines below index into it.
  ASSERT_EQ(good->photo_prints.size(), 3u);
  EXPECT_EQ(good->photo_prints[2].width, 1520);
  EXPECT_EQ(good->photo_prints[2].height, 2030);

  // Each item below differs from an accepted one: a side of 1000 where size 0 has 1020, a
  // resolution of 254 in an order for 300, and a size number that has no paper.
  PrintItemParts wrong_side;
  wrong_side.print = JpegOf(1520, 1000, 300);
  PrintItemParts wrong_dpi;
  wrong_dpi.print = JpegOf(1020, 1520, 254);
  PrintItemParts no_size;
  no_size.size = 5;
  const QByteArray whole = PrintPackage({PrintItemParts{}});
  // The Photo with index 1 points past the only item, which is at 0. The one with count 2 follows
  // the ordinary Photo of item 0 and contradicts the count of 1 in that item's Info. The cut
  // package ends in a JPEG block that announces 10 bytes and has 7.
  struct Case {
    const char* what;
    QByteArray bytes;
  } const refused[] = {
      {"a print that is not its paper", PrintPackage({wrong_side})},
      {"a resolution field that is not the order's", PrintPackage({wrong_dpi})},
      {"a size outside the table", PrintPackage({no_size})},
      {"an order without a resolution", PrintPackage({PrintItemParts{}}, "none")},
      {"a Photo naming no item", PrintPackage({PrintItemParts{}}, "300", "<Photo Photoindex=\"1\"/>")},
      {"a Photo whose count differs",
       PrintPackage({PrintItemParts{}}, "300", "<Photo Photoindex=\"0\" Count=\"2\" sizeType=\"0\"/>")},
      {"an ordered item missing from the XML",
       QByteArray(whole).replace("<Photo Photoindex=\"0\" Count=\"1\" sizeType=\"0\"/>", "")},
      {"a cut package", whole.left(whole.size() - 3)},
      {"bytes after the last item", whole + "x"},
      {"an Info text that is no XML", QByteArray(whole).replace("<Info><Count>", "<Inf><Count>")},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(CheckUploadPackage(c.bytes));
  }
}
