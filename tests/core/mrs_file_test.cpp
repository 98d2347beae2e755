#include "engine/core/mrs_file.h"

#include "design_cases.h"
#include "design_fixtures.h"
#include "engine/core/crc_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ModuleMrsFIle;

TEST(ResourceFixture, CarriesTheStatedCrc) {
  const QByteArray file = ResourceFixture();
  ASSERT_EQ(file.size(), 81);
  EXPECT_EQ(ShopCrc32(file.sliced(kMrsCrcStart)), kResourceFixtureCrc);
  EXPECT_EQ(LongAt(file, 4), kResourceFixtureCrc);
}

TEST(ReadMrsPart, FindsEachPartByWalkingTheLengths) {
  ScratchFolder folder;
  const QString path = folder.Put("resource/1/R.mrs", ResourceFixture());
  const SectionCase cases[] = {
      {"PRE", true, "pre"}, {"IMAGE", true, "image"}, {"ALPHA", true, "alpha"}, {"pre", false, ""},
      {"Image", false, ""}, {"MASK", false, ""},      {"", false, ""},
  };
  ExpectSections(cases,
                 [&](const QString& name, QByteArray& bytes) { return ReadMrsPart(path, name, bytes); });
  // The stored path may use backslashes and another letter case.
  QByteArray bytes;
  EXPECT_TRUE(ReadMrsPart(folder.Path() + "\\Resource\\1\\r.MRS", "IMAGE", bytes));
  EXPECT_EQ(bytes, "image");
}

TEST(ReadMrsPart, AnEmptyPreviewFailsAloneAndThePictureLengthLiesAt60) {
  ScratchFolder folder;
  const QString path = folder.Put("R.mrs", ByteLayout()
                                               .Put(0, "VNES")
                                               .Long(56, 0)  // Lp
                                               .Long(60, 5)  // Li at 60 + Lp
                                               .Put(64, "image")
                                               .Long(69, 0)  // La
                                               .Bytes());
  QByteArray bytes;
  EXPECT_FALSE(ReadMrsPart(path, "PRE", bytes));
  EXPECT_TRUE(ReadMrsPart(path, "IMAGE", bytes));
  EXPECT_EQ(bytes, "image");
  EXPECT_FALSE(ReadMrsPart(path, "ALPHA", bytes));
}

TEST(ReadMrsPart, RefusesLengthsThatAreNegativeOrRunPastTheEnd) {
  ScratchFolder folder;
  const QByteArray good = ResourceFixture();
  struct Case {
    const char* name;
    QByteArray bytes;
    bool pre, image, alpha;
  };
  const Case cases[] = {
      {"negative Lp", ByteLayout().Put(0, good).Long(56, 0xFFFFFFFF).Bytes(), false, false, false},
      {"Lp past the end", ByteLayout().Put(0, good).Long(56, 1000).Bytes(), false, false, false},
      {"huge Li", ByteLayout().Put(0, good).Long(63, 0x7FFFFFFF).Bytes(), true, false, false},
      {"La one past the end", ByteLayout().Put(0, good).Long(72, 6).Bytes(), true, true, false},
      {"cut inside the picture", good.first(70), true, false, false},
      {"cut inside La", good.first(74), true, true, false},
      {"ends after the header", good.first(56), false, false, false},
  };
  for (const Case& c : cases) {
    const QString path = folder.Put("R.mrs", c.bytes);
    QByteArray bytes;
    EXPECT_EQ(ReadMrsPart(path, "PRE", bytes), c.pre) << c.name;
    EXPECT_EQ(ReadMrsPart(path, "IMAGE", bytes), c.image) << c.name;
    EXPECT_EQ(ReadMrsPart(path, "ALPHA", bytes), c.alpha) << c.name;
  }
}

TEST(ReadMrsHeader, FillsTheRecordFromOffset4) {
  ScratchFolder folder;
  const QString path = folder.Put("R.mrs", ResourceFixture());
  MrsHeader header;
  ASSERT_TRUE(ReadMrsHeader(path, header));
  EXPECT_EQ(std::uint32_t(header.Crc), kResourceFixtureCrc);
  EXPECT_EQ(header.ResourceId, kResourceFixtureId);
  EXPECT_EQ(header.ResourceId.size(), 32);
  EXPECT_EQ(header.SizeMode, kMrsSizeFromHeader);
  EXPECT_EQ(header.Reserved, 0);
  EXPECT_EQ(header.Width, 640);
  EXPECT_EQ(header.Height, 480);

  // Identifier bytes that are not UTF-8 are Big5; the padding stays part of the text.
  ASSERT_TRUE(ReadMrsHeader(folder.Put("big5.mrs", ByteLayout()
                                                       .Put(0, ResourceFixture())
                                                       .Put(8, "\xa4\xa4\xa4\xe5")
                                                       .Put(12, QByteArray(28, ' '))
                                                       .Bytes()),
                            header));
  EXPECT_EQ(header.ResourceId, QStringLiteral("中文") + QString(28, ' '));

  MrsHeader untouched;
  untouched.Width = 17;
  EXPECT_FALSE(ReadMrsHeader(folder.Put("short.mrs", ResourceFixture().first(55)), untouched));
  EXPECT_FALSE(ReadMrsHeader(folder.File("missing.mrs"), untouched));
  EXPECT_FALSE(ReadMrsHeader("", untouched));
  EXPECT_EQ(untouched.Width, 17);
}

TEST(VerifyMrsFile, DeletesOnlyOnACrcMismatch) {
  ScratchFolder folder;
  const QByteArray good = ResourceFixture();
  const VerifyCase cases[] = {
      {"as stamped", good, true, true},
      {"byte changed after 56", Flipped(good, 70), false, false},
      {"first covered byte changed", Flipped(good, 56), false, false},
      {"last byte changed", Flipped(good, 80), false, false},
      {"identifier changed", Flipped(good, 20), true, true},  // the header is not covered
      {"size changed", Flipped(good, 50), true, true},
      {"stored CRC changed", Flipped(good, 4), false, false},
      {"signature VNRM", ByteLayout().Put(0, good).Put(0, "VNRM").Bytes(), false, true},
      {"signature LOUT", ByteLayout().Put(0, good).Put(0, "LOUT").Bytes(), false, true},
      {"nothing after the header", good.first(56), false, true},
      {"shorter than the header", good.first(30), false, true},
      {"one covered byte", OneCoveredByte(good, kMrsCrcStart), true, true},
      {"one covered byte, wrong CRC",
       ByteLayout().Put(0, OneCoveredByte(good, kMrsCrcStart)).Long(4, kCrcOfA - 1).Bytes(), false, false},
  };
  ExpectVerifyCases(folder, "R.mrs", cases, [](const QString& path) { return VerifyMrsFile(path); });
}

TEST(VerifyMrsFile, BlankPathsPassAndMissingFilesFail) {
  ScratchFolder folder;
  EXPECT_TRUE(VerifyMrsFile(""));
  EXPECT_TRUE(VerifyMrsFile("   "));
  EXPECT_FALSE(VerifyMrsFile(folder.File("missing.mrs")));
  EXPECT_FALSE(VerifyMrsFile(folder.Path()));
  QByteArray bytes;
  MrsHeader header;
  EXPECT_FALSE(ReadMrsPart("", "PRE", bytes));
  EXPECT_FALSE(ReadMrsPart("   ", "PRE", bytes));
  EXPECT_FALSE(ReadMrsHeader("   ", header));
}

TEST(VerifyMrsFile, DeletesAReadOnlyFileWithAWrongCrc) {
  ScratchFolder folder;
  const QString path = folder.Put("R.mrs", Flipped(ResourceFixture(), 70));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  EXPECT_FALSE(VerifyMrsFile(path));
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ResourceFiles, AWrongSignatureFailsEveryRoutineAndKeepsTheFile) {
  ScratchFolder folder;
  for (const char* signature : {"VNRM", "LOUT", "vnes", "XNES"}) {
    const QString path =
        folder.Put("R.mrs", ByteLayout().Put(0, ResourceFixture()).Put(0, signature).Bytes());
    QByteArray bytes;
    MrsHeader header;
    EXPECT_FALSE(ReadMrsPart(path, "IMAGE", bytes)) << signature;
    EXPECT_FALSE(ReadMrsHeader(path, header)) << signature;
    EXPECT_FALSE(VerifyMrsFile(path)) << signature;
    EXPECT_TRUE(QFile::exists(path)) << signature;
  }
}
