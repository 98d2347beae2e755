// The print sizes, the Info text in its two element orders, and the totals per size.
#include "engine/variants/print/print_info.h"
#include "engine/variants/print/print_list.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace ModulePhotoPrint;

namespace {

// Only the info text varies between items, so a total that changes can come only from the record.
PrintItem ItemWith(const QString& info) { return PrintItem{QStringLiteral("p.jpg"), info, {}, {}}; }

}  // namespace

TEST(PrintSizes, TableSidesPricesAndTheSizesOutsideIt) {
  EXPECT_EQ(GetPrintShortSide(0), 1020);
  EXPECT_EQ(GetPrintLongSide(0), 1520);
  // The panorama differs from the 6-inch size only in its short side.
  EXPECT_EQ(GetPrintShortSide(1), 1140);
  EXPECT_EQ(GetPrintLongSide(1), 1520);
  EXPECT_EQ(GetPrintShortSide(4), 2030);
  EXPECT_EQ(GetPrintLongSide(4), 2540);
  // -1 and 5 lie just outside the table's range 0 to 4. The side lookups answer 0 there, while
  // FindPrintSize answers null, so its result needs a check before it is dereferenced.
  for (const int outside : {-1, 5, 7}) {
    EXPECT_EQ(GetPrintShortSide(outside), 0);
    EXPECT_EQ(GetPrintLongSide(outside), 0);
    EXPECT_EQ(FindPrintSize(outside), nullptr);
  }
  EXPECT_EQ(QString::fromUtf8(FindPrintSize(1)->list_caption), QStringLiteral("全景 6 寸  11.4x15.2(釐米)"));
  EXPECT_STREQ(FindPrintSize(3)->product_code, "100014");
  // One price per size, in the order of the size numbers: the loop indexes this array up to
  // kPrintSizeCount, so a new size needs its entry here too.
  const std::array<const char*, 5> shown{"0.55", "0.60", "1.20", "2.60", "4.60"};
  for (int size = 0; size < kPrintSizeCount; ++size)
    EXPECT_EQ(FormatCents(FindPrintSize(size)->unit_price_cents),
              QString::fromLatin1(shown[std::size_t(size)]));
  EXPECT_EQ(FormatCents(5 * 55), QStringLiteral("2.75"));
  // The cents part keeps two digits: 100005 is 1000 whole and 5 left over, written "05", and the
  // thousands get no separator.
  EXPECT_EQ(FormatCents(100005), QStringLiteral("1000.05"));
}

TEST(PrintInfo, BothElementOrdersAreWrittenExactly) {
  // A new record starts with Count 1 and an all-zero crop. Here Right stands before Bottom;
  // BuildPrintInfoXml writes Bottom first.
  EXPECT_EQ(
      NewPrintInfoXml(2, true, false),
      QStringLiteral("<Info><Count>1</Count><Size>2</Size><Left>0</Left><Top>0</Top><Right>0</Right>"
                     "<Bottom>0</Bottom><Autocolor>1</Autocolor><AutoLight>0</AutoLight><Rotate>0</Rotate>"
                     "<EnableBorder>0</EnableBorder><Warning>0</Warning><Cutting>0</Cutting></Info>"));
  // The numeric fields all differ, so two swapped elements would show in the text, and the
  // negative Left checks that the sign is written.
  PrintPhotoInfo info;
  info.Count = 3;
  info.Size = 4;
  info.Left = -5;
  info.Top = 6;
  info.Right = 700;
  info.Bottom = 800;
  info.AutoLight = 1;
  info.Rotate = 90;
  info.EnableBorder = 1;
  info.Warning = 1;
  EXPECT_EQ(
      BuildPrintInfoXml(info),
      QStringLiteral("<Info><Count>3</Count><Size>4</Size><Left>-5</Left><Top>6</Top><Bottom>800</Bottom>"
                     "<Right>700</Right><Autocolor>0</Autocolor><AutoLight>1</AutoLight><Rotate>90</Rotate>"
                     "<EnableBorder>1</EnableBorder><Warning>1</Warning><Cutting>0</Cutting></Info>"));
  EXPECT_EQ(ParsePrintInfo(BuildPrintInfoXml(info)), info);
  // A new photo's record parses back to the same record although the written order differs.
  const PrintPhotoInfo fresh = ParsePrintInfo(NewPrintInfoXml(1, false, true));
  // Fields are found by element name, so equal records can have different texts; compare parsed
  // records, not strings.
  EXPECT_EQ(ParsePrintInfo(BuildPrintInfoXml(fresh)), fresh);
  EXPECT_NE(BuildPrintInfoXml(fresh), NewPrintInfoXml(1, false, true));
}

TEST(PrintInfo, ReadingDefaultsRoundingAndTextsThatAreNoRecord) {
  // A missing Count and an unreadable one differ: without the element it is 1, with "abc" it is 0.
  // Leading blanks and trailing letters are dropped, so " 12px" gives 12.
  struct Case {
    const char* xml;
    std::int32_t count, size, left;
  } const cases[] = {
      {"", 0, 0, 0},                                                 // no XML: the all-zero record, Count 0
      {"<Info", 0, 0, 0},                                            // cut short
      {"<Other><Count>4</Count></Other>", 0, 0, 0},                  // another root
      {"<Info/>", 1, 0, 0},                                          // no children: Count 1, the rest 0
      {"<Info><Count>2.5</Count><Size>3.5</Size></Info>", 2, 4, 0},  // half to even
      {"<Info><Count>abc</Count><Left> 12px</Left></Info>", 0, 0, 12},
      {"<Info><Count>99999999999</Count></Info>", 2147483647, 0, 0},  // held to 32 bits
      {"<Info><x><Count>7</Count></x></Info>", 7, 0, 0},              // the first element of the name below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const PrintPhotoInfo info = ParsePrintInfo(QString::fromUtf8(c.xml));
    EXPECT_EQ(info.Count, c.count);
    EXPECT_EQ(info.Size, c.size);
    EXPECT_EQ(info.Left, c.left);
  }
}

TEST(PrintInfo, TotalsPerSizeLeaveOutCountsBelowOneAndSizesOutsideTheTable) {
  PrintList list;
  PrintPhotoInfo info;
  info.Size = 3;
  info.Count = 2;
  list.Append(ItemWith(BuildPrintInfoXml(info)));
  info.Count = 0;
  list.Append(ItemWith(BuildPrintInfoXml(info)));
  list.Append(ItemWith(NewPrintInfoXml(0, false, false)));
  // This record has Count 1, so only its size, one past the table, keeps it out of the totals.
  list.Append(ItemWith(NewPrintInfoXml(5, false, false)));
  list.Append(ItemWith(QString()));  // an unreadable record counts nowhere
  // Indexed by size: the new record gives 1 at size 0, and the first item gives 2 at size 3. The
  // empty text parses to Size 0 with Count 0, so the first total stays 1.
  EXPECT_EQ(SumPrintCountsBySize(list), (PrintSizeTotals{1, 0, 0, 2, 0}));
}
