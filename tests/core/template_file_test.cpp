#include "engine/core/template_file.h"

#include "design_cases.h"
#include "design_fixtures.h"
#include "engine/core/crc_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ModuleTemplate;

namespace {

const QString kTPLT = QStringLiteral("TPLT");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// A template or layout whose "PRE" block is `pre` and whose "LYR" block is `lyr`.
QByteArray TemplateWithBlocks(const QByteArray& pre, const QByteArray& lyr) {
  return ByteLayout()
      .Put(0, TemplateFixture().first(76))
      .Long(76, pre.size())
      .Put(80, pre)
      .Long(80 + pre.size(), lyr.size())
      .Put(84 + pre.size(), lyr)
      .Bytes();
}
QByteArray LayoutWithBlocks(const QByteArray& pre, const QByteArray& lyr) {
  return ByteLayout()
      .Put(0, LayoutFixture().first(84))
      .Long(84, pre.size())
      .Put(88, pre)
      .Long(88 + pre.size(), lyr.size())
      .Put(92 + pre.size(), lyr)
      .Bytes();
}

}  // namespace

TEST(TemplateFixture, CarriesTheStatedCrc) {
  const QByteArray file = TemplateFixture();
  ASSERT_EQ(file.size(), 108);
  EXPECT_EQ(ShopCrc32(file.sliced(kTemplateCrcStart)), kTemplateFixtureCrc);
  EXPECT_EQ(LongAt(file, 4), kTemplateFixtureCrc);
}

TEST(TemplateFiles, TheSignatureMustBeTheOpenWorksUnlessThatIsXXXX) {
  ScratchFolder folder;
  const QString path = folder.Put("t.tpt", TemplateFixture());
  struct Case {
    const char* work_sign;
    bool accepted;
  };
  const Case cases[] = {{"TPLT", true},  {"XXXX", true},  {"NOTE", false},
                        {"CDTP", false}, {"tplt", false}, {"", false} /* no open work */,
                        {"TPLTX", false}};
  for (const Case& c : cases) {
    const QString sign = QString::fromLatin1(c.work_sign);
    TemplateHeader header;
    QByteArray bytes;
    EXPECT_EQ(GetTemplateVersion(path, true, sign), c.accepted ? 6 : -1) << c.work_sign;
    EXPECT_EQ(ReadTemplateHeader(path, header, sign), c.accepted) << c.work_sign;
    EXPECT_EQ(ReadTemplateSection(path, "PRE", bytes, sign), c.accepted) << c.work_sign;
    EXPECT_EQ(ReadTemplateSection(path, "LYR", bytes, sign), c.accepted) << c.work_sign;
    // Without the check any signature passes the version probe.
    EXPECT_EQ(GetTemplateVersion(path, false, sign), 6) << c.work_sign;
  }
  const QString odd = folder.Put("odd.tpt", ByteLayout().Put(0, TemplateFixture()).Put(0, "ABCD").Bytes());
  EXPECT_EQ(GetTemplateVersion(odd, false), 6);
  EXPECT_EQ(GetTemplateVersion(odd, true, kTPLT), -1);
  EXPECT_EQ(GetTemplateVersion(folder.File("missing.tpt"), false), -1);
  EXPECT_EQ(GetTemplateVersion(folder.Put("short.tpt", TemplateFixture().first(43)), false), -1);
}

TEST(ReadTemplateHeader, FillsTheRecordFromOffset8) {
  ScratchFolder folder;
  TemplateHeader header;
  ASSERT_TRUE(ReadTemplateHeader(
      folder.Put("t.tpt", ByteLayout().Put(0, TemplateFixture()).Long(40, 5).Long(56, 9).Bytes()), header,
      kTPLT));
  EXPECT_EQ(header.TemplateId, kTemplateFixtureId);
  EXPECT_EQ(header.Version, 5);  // not checked here
  EXPECT_EQ(header.AlbumSize, 3);
  EXPECT_EQ(header.Width, 2400);
  EXPECT_EQ(header.Height, 1800);
  EXPECT_EQ(header.Unnamed56, 9);
  EXPECT_EQ(header.LayerCount, 2);
  EXPECT_EQ(header.ProductPageCount, 20);

  TemplateHeader untouched;
  untouched.Width = 17;
  EXPECT_FALSE(ReadTemplateHeader(folder.Put("short.tpt", TemplateFixture().first(67)), untouched, kTPLT));
  EXPECT_EQ(untouched.Width, 17);
}

TEST(ReadTemplateSection, ReadsBlocksInAnyLetterCaseAndMarksTheLayerStream) {
  ScratchFolder folder;
  const QString path = folder.Put("t.tpt", TemplateFixture());
  struct Case {
    const char* name;
    bool read;
    const char* bytes;
  };
  const Case cases[] = {
      {"PRE", true, "prev"},
      {"pre", true, "prev"},
      {"LYR", true, "IMAGEENLAYERS0123456"},
      {"Lyr", true, "IMAGEENLAYERS0123456"},
      {"IMAGE", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    QByteArray bytes("untouched");
    EXPECT_EQ(ReadTemplateSection(path, QString::fromLatin1(c.name), bytes, kTPLT), c.read) << c.name;
    EXPECT_EQ(bytes, c.read ? QByteArray(c.bytes) : QByteArray("untouched")) << c.name;
  }
}

TEST(ReadTemplateSection, OnlyALayerStreamLongerThan13BytesGetsItsSignature) {
  ScratchFolder folder;
  struct Case {
    QByteArray lyr;
    QByteArray read;
  };
  const Case cases[] = {
      {"PAGEMARKERXYZ", "PAGEMARKERXYZ"},
      {"PAGEMARKERXYZ!", "IMAGEENLAYERS!"},
      {"short", "short"},
  };
  for (const Case& c : cases) {
    QByteArray bytes;
    ASSERT_TRUE(
        ReadTemplateSection(folder.Put("t.tpt", TemplateWithBlocks("prev", c.lyr)), "LYR", bytes, kTPLT));
    EXPECT_EQ(bytes, c.read);
    ASSERT_TRUE(ReadLayoutSection(folder.Put("l.lyt", LayoutWithBlocks("prev", c.lyr)), "LYR", bytes));
    EXPECT_EQ(bytes, c.read);
  }
}

TEST(ReadTemplateSection, AnEmptyPreviewFailsAloneAndTheStreamLengthLiesAt80) {
  ScratchFolder folder;
  const QString path = folder.Put("t.tpt", TemplateWithBlocks("", "PAGEMARKERXYZ!"));
  QByteArray bytes;
  EXPECT_FALSE(ReadTemplateSection(path, "PRE", bytes, kTPLT));
  EXPECT_TRUE(ReadTemplateSection(path, "LYR", bytes, kTPLT));
  EXPECT_EQ(bytes, "IMAGEENLAYERS!");
  EXPECT_FALSE(ReadTemplateSection(folder.Put("e.tpt", TemplateWithBlocks("prev", "")), "LYR", bytes, kTPLT));
}

TEST(ReadTemplateSection, RefusesLengthsThatAreNegativeOrRunPastTheEnd) {
  ScratchFolder folder;
  const QByteArray good = TemplateFixture();
  struct Case {
    const char* name;
    QByteArray bytes;
    bool pre, lyr;
  };
  const Case cases[] = {
      {"negative L1", ByteLayout().Put(0, good).Long(76, 0xFFFFFFFC).Bytes(), false, false},
      {"huge L1", ByteLayout().Put(0, good).Long(76, 0x7FFFFFFF).Bytes(), false, false},
      {"negative L2", ByteLayout().Put(0, good).Long(84, 0x80000000).Bytes(), true, false},
      {"L2 one past the end", ByteLayout().Put(0, good).Long(84, 21).Bytes(), true, false},
      {"cut inside the stream", good.first(100), true, false},
      {"cut inside L2", good.first(86), true, false},
      {"ends before L1", good.first(76), false, false},
  };
  for (const Case& c : cases) {
    const QString path = folder.Put("t.tpt", c.bytes);
    const QString target = folder.File("copy.bin");
    QByteArray bytes;
    EXPECT_EQ(ReadTemplateSection(path, "PRE", bytes, kTPLT), c.pre) << c.name;
    EXPECT_EQ(ReadTemplateSection(path, "LYR", bytes, kTPLT), c.lyr) << c.name;
    EXPECT_EQ(ReadTemplateSection(path, "LYR", bytes, kTPLT, target), c.lyr) << c.name;
    QFile::remove(target);
  }
}

TEST(ReadTemplateSection, CopiesABlockIntoAFileUnchanged) {
  ScratchFolder folder;
  for (qsizetype length : {65536, 65537, 14}) {
    QByteArray lyr(length, '\0');
    for (qsizetype i = 0; i < length; ++i) lyr[i] = char('A' + i % 23 + i / 4096);
    const QString path = folder.Put("t.tpt", TemplateWithBlocks("prev", lyr));
    const QString target = folder.Put("target.bin", QByteArray());
    QByteArray bytes("untouched");
    ASSERT_TRUE(ReadTemplateSection(path, "lyr", bytes, kTPLT, target)) << length;
    EXPECT_EQ(ReadAll(target), lyr) << length;  // no signature written over the copy
    EXPECT_EQ(bytes, "untouched");
    const QString lyt = folder.Put("l.lyt", LayoutWithBlocks(lyr, "stream"));
    ASSERT_TRUE(ReadLayoutSection(lyt, "PRE", bytes, target)) << length;
    EXPECT_EQ(ReadAll(target), lyr) << length;
  }
  // A file that cannot be written fails the copy.
  QByteArray bytes;
  EXPECT_FALSE(ReadTemplateSection(folder.Put("t.tpt", TemplateFixture()), "PRE", bytes, kTPLT,
                                   folder.File("no/such/folder/target.bin")));
}

TEST(VerifyTemplateFile, DeletesOnlyOnACrcMismatch) {
  ScratchFolder folder;
  const QByteArray good = TemplateFixture();
  const VerifyCase cases[] = {
      {"as stamped", good, true, true},
      {"byte changed at 50", Flipped(good, 50), false, false},
      {"first covered byte changed", Flipped(good, 44), false, false},
      {"byte changed inside TemplateId", Flipped(good, 20), true, true},
      {"byte changed inside Version", Flipped(good, 41), true, true},
      {"stored CRC changed", Flipped(good, 7), false, false},
      // The signature is not looked at.
      {"another signature", ByteLayout().Put(0, good).Put(0, "ZZZZ").Bytes(), true, true},
      {"another signature, byte changed", ByteLayout().Put(0, Flipped(good, 90)).Put(0, "ZZZZ").Bytes(),
       false, false},
      // Stored FF FF FF FF is the Long -1, and the CRC of these bytes is FFFFFFFF.
      {"CRC FFFFFFFF",
       ByteLayout().Put(0, good).Long(4, 0xFFFFFFFF).Put(104, QByteArray("\xe0\x0d\x3a\xd3", 4)).Bytes(),
       true, true},
      {"nothing from 44 on", good.first(44), false, true},
      {"one byte from 44 on", OneCoveredByte(good, kTemplateCrcStart), true, true},
      {"too short for a CRC", good.first(6), false, true},
  };
  ExpectVerifyCases(folder, "Data/template/T1.tpt", cases,
                    [&](const QString&) { return VerifyTemplateFile(folder.Path(), "T1"); });
}

TEST(VerifyTemplateFile, IdentifiersThatAreNotPlainFileNamesTouchNothing) {
  ScratchFolder folder;
  folder.Put("Data/template/T1.tpt", TemplateFixture());  // the store exists
  // Damaged files that an identifier with a path in it would reach.
  const QString beside = folder.Put("Data/x.tpt", Flipped(TemplateFixture(), 60));
  const QString above = folder.Put("x.tpt", Flipped(TemplateFixture(), 60));
  for (const char* id : {"..\\x", "../x", "..\\..\\x", "../../x"}) {
    EXPECT_FALSE(VerifyTemplateFile(folder.Path(), QString::fromLatin1(id))) << id;
  }
  EXPECT_TRUE(QFile::exists(beside));
  EXPECT_TRUE(QFile::exists(above));
}

TEST(VerifyTemplateFile, BlankIdentifiersPassAndMissingFilesFail) {
  ScratchFolder folder;
  EXPECT_TRUE(VerifyTemplateFile(folder.Path(), ""));
  EXPECT_TRUE(VerifyTemplateFile(folder.Path(), "   "));
  EXPECT_FALSE(VerifyTemplateFile(folder.Path(), "T1"));
  // The store is found in any letter case.
  folder.Put("data/Template/t1.TPT", TemplateFixture());
  EXPECT_TRUE(VerifyTemplateFile(folder.Path(), "T1"));
}

TEST(LayoutFiles, ReadTheHeaderAndBlocksOfALOUTFile) {
  ScratchFolder folder;
  const QString path = folder.Put("l.lyt", LayoutFixture());
  EXPECT_EQ(GetLayoutVersion(path), 6);
  LayoutHeader header;
  ASSERT_TRUE(ReadLayoutHeader(path, header));
  EXPECT_EQ(header.LayoutId, QString(32, 'L'));
  EXPECT_EQ(header.Version, 6);
  EXPECT_EQ(header.ShapeCode, 1);
  EXPECT_EQ(header.Unnamed48, (std::array<std::int32_t, 5>{11, 12, 13, 14, 15}));
  EXPECT_EQ(header.LayerCount, 3);
  EXPECT_EQ(header.PhotoPlaceCount, 2);
  QByteArray bytes;
  ASSERT_TRUE(ReadLayoutSection(path, "Pre", bytes));
  EXPECT_EQ(bytes, "prev");
  ASSERT_TRUE(ReadLayoutSection(path, "lyr", bytes));
  EXPECT_EQ(bytes, "IMAGEENLAYERS!");
  EXPECT_FALSE(ReadLayoutSection(path, "MASK", bytes));
}

TEST(LayoutFiles, AnotherVersionFillsTheHeaderButFails) {
  ScratchFolder folder;
  const QString path = folder.Put("l.lyt", ByteLayout().Put(0, LayoutFixture()).Long(40, 5).Bytes());
  EXPECT_EQ(GetLayoutVersion(path), 5);
  LayoutHeader header;
  EXPECT_FALSE(ReadLayoutHeader(path, header));
  EXPECT_EQ(header.Version, 5);
  EXPECT_EQ(header.PhotoPlaceCount, 2);
}

TEST(LayoutFiles, OnlyTheSignatureLOUTIsALayout) {
  ScratchFolder folder;
  for (const char* signature : {"TPLT", "lout", "VNMK"}) {
    const QString path = folder.Put("l.lyt", ByteLayout().Put(0, LayoutFixture()).Put(0, signature).Bytes());
    LayoutHeader header;
    header.PhotoPlaceCount = 17;
    QByteArray bytes;
    EXPECT_EQ(GetLayoutVersion(path), -1) << signature;
    EXPECT_FALSE(ReadLayoutHeader(path, header)) << signature;
    EXPECT_EQ(header.PhotoPlaceCount, 17) << signature;
    EXPECT_FALSE(ReadLayoutSection(path, "PRE", bytes)) << signature;
  }
  LayoutHeader header;
  EXPECT_FALSE(ReadLayoutHeader(folder.Put("short.lyt", LayoutFixture().first(75)), header));
  EXPECT_EQ(GetLayoutVersion(folder.File("missing.lyt")), -1);
  // The layout offsets: "PRE" at 84, and a negative "LYR" length refused.
  QByteArray bytes;
  EXPECT_FALSE(ReadLayoutSection(
      folder.Put("bad.lyt", ByteLayout().Put(0, LayoutFixture()).Long(92, 0xFFFFFFFF).Bytes()), "LYR",
      bytes));
}
