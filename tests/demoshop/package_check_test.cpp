// The demo shop's check of the packages and carts it receives: each book product's package walked in
// its layout, and each cart address taking the products that the service sends to it.
#include "demoshop/package_check.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>

namespace {

const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0jpeg\xFF\xD9", 10);

QByteArray Long(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QByteArray Block(const QByteArray& bytes) { return Long(qint32(bytes.size())) + bytes; }

struct PackageParts {
  QByteArray sign = "ALBM";
  QByteArray description = "<AlbumInfo><PageCount>2</PageCount></AlbumInfo>";
  qint32 entries = 2;
  int thumbnails_per_entry = 2;
  QByteArray print = "IMAGEENLAYERS....";
  QByteArray tail;
};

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
  // The head of a product whose layout the shop does not walk.
  const Result<ReceivedPackage> prints =
      CheckUploadPackage("PRNT" + Block("<ProInfo/>") + Block(kJpeg) + "rest");
  ASSERT_OK(prints);
  EXPECT_FALSE(prints->walked);
}

TEST(PackageCheck, RefusesPackagesThatDoNotHoldTogether) {
  struct Case {
    const char* what;
    std::function<void(PackageParts&)> spoil;
  };
  const Case cases[] = {
      {"a note book's package in the spread layout", [](PackageParts& p) { p.sign = "NTBK"; }},
      {"a calendar's package in the spread layout", [](PackageParts& p) { p.sign = "WCDR"; }},
      {"a card's package that is no AlbumInfo",
       [](PackageParts& p) {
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
    PackageParts parts;
    c.spoil(parts);
    EXPECT_FALSE(CheckUploadPackage(Package(parts)));
  }
  const QByteArray whole = Package(PackageParts{});
  EXPECT_FALSE(CheckUploadPackage(whole.left(whole.size() - 3)));  // the last block is cut
  QByteArray not_jpeg = whole;
  not_jpeg[4 + 4 + 48 + 4] = 'x';  // the cover's first byte
  EXPECT_FALSE(CheckUploadPackage(not_jpeg));
  EXPECT_FALSE(CheckUploadPackage("ALB"));
}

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
