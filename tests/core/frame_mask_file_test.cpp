#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"

#include "design_cases.h"
#include "design_fixtures.h"
#include "engine/core/crc_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ModuleFrameFile;
using namespace ModuleMaskFile;

TEST(FrameAndMaskFixtures, CarryTheStatedCrcs) {
  const QByteArray frame = FrameFixture();
  ASSERT_EQ(frame.size(), 141);
  EXPECT_EQ(ShopCrc32(frame.sliced(kFrameCrcStart)), kFrameFixtureCrc);
  EXPECT_EQ(LongAt(frame, 4), kFrameFixtureCrc);
  const QByteArray mask = MaskFixture();
  ASSERT_EQ(mask.size(), 67);
  EXPECT_EQ(ShopCrc32(mask.sliced(kMaskCrcStart)), kMaskFixtureCrc);
  EXPECT_EQ(LongAt(mask, 4), kMaskFixtureCrc);
}

TEST(ReadFrameSection, FindsEachBlockByItsExactName) {
  ScratchFolder folder;
  const QString path = folder.Put("Data/Border/1/F.frm", FrameFixture());
  const SectionCase cases[] = {
      {"PRE", true, "pre"}, {"IMAGE", true, "image"}, {"ALPHA", true, "alpha"}, {"MASK", true, "mask"},
      {"image", false, ""}, {"pre", false, ""},       {"LYR", false, ""},       {"", false, ""},
  };
  ExpectSections(cases,
                 [&](const QString& name, QByteArray& bytes) { return ReadFrameSection(path, name, bytes); });
}

TEST(ReadFrameSection, AnEmptyAlphaFailsAloneAndTheWalkGoesOnToTheMask) {
  ScratchFolder folder;
  const QString path = folder.Put("F.frm", ByteLayout()
                                               .Put(0, FrameFixture().first(108))
                                               .Long(108, 3)
                                               .Put(112, "pre")
                                               .Long(115, 5)
                                               .Put(119, "image")
                                               .Long(124, 0)  // ALPHA
                                               .Long(128, 4)  // MASK at 120 + L1 + L2 + L3
                                               .Put(132, "mask")
                                               .Bytes());
  QByteArray bytes;
  EXPECT_FALSE(ReadFrameSection(path, "ALPHA", bytes));
  ASSERT_TRUE(ReadFrameSection(path, "MASK", bytes));
  EXPECT_EQ(bytes, "mask");
}

TEST(ReadFrameSection, RefusesLengthsThatAreNegativeOrRunPastTheEnd) {
  ScratchFolder folder;
  const QByteArray good = FrameFixture();
  struct Case {
    const char* name;
    QByteArray bytes;
    bool pre, image, alpha, mask;
  };
  const Case cases[] = {
      {"negative L1", ByteLayout().Put(0, good).Long(108, 0xFFFFFFFF).Bytes(), false, false, false, false},
      {"huge L2", ByteLayout().Put(0, good).Long(115, 0x7FFFFFFF).Bytes(), true, false, false, false},
      {"negative L3", ByteLayout().Put(0, good).Long(124, 0x80000000).Bytes(), true, true, false, false},
      {"L4 one past the end", ByteLayout().Put(0, good).Long(133, 5).Bytes(), true, true, true, false},
      {"cut inside the mask", good.first(140), true, true, true, false},
      {"ends with the header", good.first(108), false, false, false, false},
  };
  for (const Case& c : cases) {
    const QString path = folder.Put("F.frm", c.bytes);
    QByteArray bytes;
    EXPECT_EQ(ReadFrameSection(path, "PRE", bytes), c.pre) << c.name;
    EXPECT_EQ(ReadFrameSection(path, "IMAGE", bytes), c.image) << c.name;
    EXPECT_EQ(ReadFrameSection(path, "ALPHA", bytes), c.alpha) << c.name;
    EXPECT_EQ(ReadFrameSection(path, "MASK", bytes), c.mask) << c.name;
  }
}

TEST(ReadFrameHeader, FillsTheRecordFromOffset4) {
  ScratchFolder folder;
  FrameHeader header;
  ASSERT_TRUE(ReadFrameHeader(
      folder.Put("F.frm", ByteLayout().Put(0, FrameFixture()).Long(76, 8).Long(80, 9).Bytes()), header));
  EXPECT_EQ(std::uint32_t(header.Crc), kFrameFixtureCrc);
  EXPECT_EQ(header.FrameId, kFrameFixtureId);
  EXPECT_EQ(header.FrameMaskId, kFrameFixtureMaskId);
  EXPECT_EQ(header.ListNumber, 7);
  EXPECT_EQ(header.Unnamed76, 8);
  EXPECT_EQ(header.Unnamed80, 9);
  EXPECT_EQ(header.MarginLeft, 10);
  EXPECT_EQ(header.MarginTop, 12);
  EXPECT_EQ(header.OpeningWidth, 300);
  EXPECT_EQ(header.OpeningHeight, 200);
  EXPECT_EQ(header.MarginRight, 14);
  EXPECT_EQ(header.MarginBottom, 16);

  FrameHeader untouched;
  untouched.OpeningWidth = 17;
  EXPECT_FALSE(ReadFrameHeader(folder.Put("short.frm", FrameFixture().first(107)), untouched));
  EXPECT_EQ(untouched.OpeningWidth, 17);
}

TEST(ReadMaskSectionAndHeader, ReadTheBlocksAndTheRecord) {
  ScratchFolder folder;
  const QString path = folder.Put("Data/Mask/1/M.msk", MaskFixture());
  const SectionCase cases[] = {
      {"PRE", true, "pre"}, {"MASK", true, "mask"}, {"mask", false, ""},
      {"Pre", false, ""},   {"IMAGE", false, ""},
  };
  ExpectSections(cases,
                 [&](const QString& name, QByteArray& bytes) { return ReadMaskSection(path, name, bytes); });
  MaskHeader header;
  ASSERT_TRUE(ReadMaskHeader(path, header));
  EXPECT_EQ(std::uint32_t(header.Crc), kMaskFixtureCrc);
  EXPECT_EQ(header.MaskId, kMaskFixtureId);
  EXPECT_EQ(header.ListNumber, 3);
  EXPECT_EQ(header.MaskWidth, 500);
  EXPECT_EQ(header.MaskHeight, 400);

  QByteArray bytes;
  EXPECT_FALSE(ReadMaskSection(
      folder.Put(
          "e.msk",
          ByteLayout().Put(0, MaskFixture().first(52)).Long(52, 0).Long(56, 4).Put(60, "mask").Bytes()),
      "PRE", bytes));
  EXPECT_TRUE(ReadMaskSection(folder.File("e.msk"), "MASK", bytes));
  EXPECT_EQ(bytes, "mask");
  EXPECT_FALSE(ReadMaskSection(folder.Put("bad.msk", ByteLayout().Put(0, MaskFixture()).Long(59, 5).Bytes()),
                               "MASK", bytes));
  EXPECT_FALSE(ReadMaskHeader(folder.Put("short.msk", MaskFixture().first(51)), header));
}

TEST(VerifyFrameFile, DeletesOnlyARightlySignedFileWithACrcMismatch) {
  ScratchFolder folder;
  const QByteArray good = FrameFixture();
  const VerifyCase cases[] = {
      {"as stamped", good, true, true},
      {"byte changed inside FrameId", Flipped(good, 8), true, true},
      {"byte changed inside FrameMaskId", Flipped(good, 71), true, true},
      {"ListNumber changed", Flipped(good, 72), false, false},
      {"margin changed", Flipped(good, 100), false, false},
      {"block byte changed", Flipped(good, 130), false, false},
      {"frame beginning with VNMK", ByteLayout().Put(0, Flipped(good, 130)).Put(0, "VNMK").Bytes(), false,
       true},
      {"72 bytes", good.first(72), false, true},
      {"73 bytes", OneCoveredByte(good, kFrameCrcStart), true, true},
  };
  ExpectVerifyCases(folder, "F.frm", cases, [](const QString& path) { return VerifyFrameFile(path); });
}

TEST(VerifyMaskFile, TheCrcStartsInsideMaskId) {
  ScratchFolder folder;
  const QByteArray good = MaskFixture();
  const VerifyCase cases[] = {
      {"as stamped", good, true, true},
      {"byte changed at 35", Flipped(good, 35), true, true},
      {"byte changed at 36", Flipped(good, 36), false, false},
      {"MaskWidth changed", Flipped(good, 44), false, false},
      {"mask beginning with VNRM", ByteLayout().Put(0, Flipped(good, 36)).Put(0, "VNRM").Bytes(), false,
       true},
      {"36 bytes", good.first(36), false, true},
      {"20 bytes", good.first(20), false, true},
      {"37 bytes", OneCoveredByte(good, kMaskCrcStart), true, true},
  };
  ExpectVerifyCases(folder, "M.msk", cases, [](const QString& path) { return VerifyMaskFile(path); });
}

TEST(FrameAndMaskFiles, AWrongSignatureFailsEveryRoutineAndBlankPathsPassTheTest) {
  ScratchFolder folder;
  const QString frame = folder.Put("F.frm", ByteLayout().Put(0, FrameFixture()).Put(0, "VNMK").Bytes());
  const QString mask = folder.Put("M.msk", ByteLayout().Put(0, MaskFixture()).Put(0, "VNRM").Bytes());
  QByteArray bytes;
  FrameHeader frame_header;
  MaskHeader mask_header;
  EXPECT_FALSE(ReadFrameSection(frame, "IMAGE", bytes));
  EXPECT_FALSE(ReadFrameHeader(frame, frame_header));
  EXPECT_FALSE(VerifyFrameFile(frame));
  EXPECT_FALSE(ReadMaskSection(mask, "MASK", bytes));
  EXPECT_FALSE(ReadMaskHeader(mask, mask_header));
  EXPECT_FALSE(VerifyMaskFile(mask));
  EXPECT_TRUE(QFile::exists(frame));
  EXPECT_TRUE(QFile::exists(mask));

  for (const char* blank : {"", "   "}) {
    EXPECT_TRUE(VerifyFrameFile(blank));
    EXPECT_TRUE(VerifyMaskFile(blank));
    EXPECT_FALSE(ReadFrameSection(blank, "PRE", bytes));
    EXPECT_FALSE(ReadMaskHeader(blank, mask_header));
  }
  EXPECT_FALSE(VerifyFrameFile(folder.File("missing.frm")));
  EXPECT_FALSE(VerifyMaskFile(folder.File("missing.msk")));
}
