#include "engine/core/product_tables.h"

#include "design_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(ProductTables, CodesCompareAsExactTextAndGiveTheirResolution) {
  struct Case {
    const char* code;
    bool has_row;
    std::int16_t dpi;
  };
  const Case cases[] = {
      {"2400000", true, 254},   {"1400000", true, 600},   {"3900000", true, 450},
      {"4700000", true, 254},   {"700000", true, 400},    {"100000", false, 254},
      {" 2400000", false, 254}, {"02400000", false, 254}, {"", false, 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FindProductRow(QString::fromLatin1(c.code)) != nullptr, c.has_row);
    EXPECT_EQ(GetProductDpi(QString::fromLatin1(c.code)), c.dpi);
  }
  EXPECT_EQ(FindProductRow(QStringLiteral("2400000"))->product_class, ProductClass::Photobook);
  EXPECT_EQ(FindProductRow(QStringLiteral("2400000"))->name_text, 199);
  EXPECT_EQ(QString::fromUtf8(FindProductRow(QStringLiteral("200000"))->built_in_name),
            QStringLiteral("印刷本"));
  EXPECT_EQ(FindProductRow(QStringLiteral("5200000"))->product_class, ProductClass::MultiPage);
}

TEST(ProductTables, EveryClassHasItsOwnSignsAndOnlyTheTwoPageBooksHaveTitlePages) {
  QSet<QString> signs, page_signs;
  for (int i = 0; i < kProductClassCount; ++i) {
    const ProductClassConstants& constants = ConstantsOf(ProductClass(i));
    SCOPED_TRACE(constants.class_name);
    EXPECT_EQ(qstrlen(constants.sign), 4u);
    signs.insert(QString::fromLatin1(constants.sign));
    if (ProductClass(i) != ProductClass::PhotoPrint) {
      EXPECT_EQ(qstrlen(constants.page_sign), 3u);
      page_signs.insert(QString::fromLatin1(constants.page_sign));
    }
    const bool two_page = ProductClass(i) == ProductClass::Album ||
                          ProductClass(i) == ProductClass::Magazine ||
                          ProductClass(i) == ProductClass::NoteBook;
    EXPECT_EQ(constants.has_title_page, two_page);
    EXPECT_EQ(constants.edit_double_page, two_page);
  }
  EXPECT_EQ(signs.size(), kProductClassCount);
  EXPECT_EQ(page_signs.size(), kProductClassCount - 1);
  EXPECT_STREQ(ConstantsOf(ProductClass::Photobook).sign, "PTBK");
  EXPECT_STREQ(ConstantsOf(ProductClass::Photobook).page_sign, "PBP");
  EXPECT_STREQ(ConstantsOf(ProductClass::NoteBook).template_sign, "NOTE");
  EXPECT_STREQ(ConstantsOf(ProductClass::MultiPage).template_sign, "XXXX");
  EXPECT_STREQ(ConstantsOf(ProductClass::WallCalendar).template_sign, "CDTP");
}

TEST(ProductTables, WorkFilesAreKnownByTheirFirstFourBytes) {
  ScratchFolder folder;
  EXPECT_TRUE(IsWorkFile(folder.Put("old.wrk", "ABUM....")));
  EXPECT_TRUE(IsWorkFile(folder.Put("prints.wrk", "PRNT")));
  EXPECT_FALSE(IsWorkFile(folder.Put("lower.wrk", "albm....")));
  EXPECT_FALSE(IsWorkFile(folder.Put("short.wrk", "PTB")));
  EXPECT_FALSE(IsWorkFile(folder.File("missing.wrk")));
  // The stored path's letter case and separators are the resolver's business.
  EXPECT_TRUE(IsWorkFile(folder.Path() + QStringLiteral("\\OLD.WRK")));
}

TEST(ProductTables, WorkPartsAreReadByTheirLengthsAndNeverPastTheFile) {
  ScratchFolder folder;
  const QString work = folder.Put(
      "a.wrk", ByteLayout().Put(0, "PTBK").Long(4, 3).Put(8, "jpg").Long(11, 5).Put(15, "<x/>!").Bytes());
  QByteArray bytes;
  ASSERT_TRUE(ReadWorkPart(work, QStringLiteral("thumb"), bytes));
  EXPECT_EQ(bytes, "jpg");
  ASSERT_TRUE(ReadWorkPart(work, QStringLiteral("Xml"), bytes));
  EXPECT_EQ(bytes, "<x/>!");
  bytes = "untouched";
  EXPECT_FALSE(ReadWorkPart(work, QStringLiteral("PRE"), bytes));

  const QString no_thumb =
      folder.Put("b.wrk", ByteLayout().Put(0, "PTBK").Long(4, 0).Long(8, 2).Put(12, "<>").Bytes());
  EXPECT_FALSE(ReadWorkPart(no_thumb, QStringLiteral("THUMB"), bytes));
  ASSERT_TRUE(ReadWorkPart(no_thumb, QStringLiteral("XML"), bytes));
  EXPECT_EQ(bytes, "<>");

  // A damaged length that announces 2 GB: refused before anything is allocated.
  const QString huge =
      folder.Put("c.wrk", ByteLayout().Put(0, "PTBK").Long(4, 0x7FFFFFFF).Put(8, "xy").Bytes());
  bytes = "untouched";
  EXPECT_FALSE(ReadWorkPart(huge, QStringLiteral("THUMB"), bytes));
  EXPECT_FALSE(ReadWorkPart(huge, QStringLiteral("XML"), bytes));
  const QString negative = folder.Put("d.wrk", ByteLayout().Put(0, "PTBK").Long(4, 0xFFFFFFF0).Bytes());
  EXPECT_FALSE(ReadWorkPart(negative, QStringLiteral("THUMB"), bytes));
  EXPECT_EQ(bytes, "untouched");
}
