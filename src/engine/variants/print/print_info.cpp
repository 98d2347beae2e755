/*
 * Looks up the fixed table of paper sizes and moves a photo's twelve settings to and from their
 * XML text. One table, kFieldsNew, couples an element name with its member and drives both
 * WriteInfo and ParsePrintInfo, so writing and reading agree on names. The sums over a print list
 * parse the items' texts afresh on each call and keep no state, so an edited Info text counts at
 * the next call.
 */
#include "engine/variants/print/print_info.h"

#include "engine/core/numbers.h"
#include "engine/core/xml_helpers.h"
#include "engine/document/document_xml.h"
#include "engine/variants/print/print_list.h"

#include <pugixml.hpp>

#include <limits>

namespace {

// A row's place is its size index, so the rows must stay in the order of the kPrintSize constants.
// PlanPrint also takes the two sides as the print's pixel size, one pixel for a hundredth of a
// centimetre: 10.2 x 15.2 cm becomes 1020 x 1520 pixels.
constexpr std::array<PrintSize, kPrintSizeCount> kPrintSizes{{
    {"6 寸  10.2x15.2(釐米)", "6 寸", "6寸", 1020, 1520, "100011", 55},
    // The panorama size keeps the 6-inch long side; only its short side differs.
    {"全景 6 寸  11.4x15.2(釐米)", "全景 6 寸", "全景6寸", 1140, 1520, "100012", 60},
    {"7 寸  12.7x17.8(釐米)", "7 寸", "7寸", 1270, 1780, "100013", 120},
    {"8 寸  15.2x20.3(釐米)", "8 寸", "8寸", 1520, 2030, "100014", 260},
    {"10 寸  20.3x25.4(釐米)", "10 寸", "10寸", 2030, 2540, "100015", 460},
}};

constexpr char kInfoRoot[] = "Info";

// The fields by name, each with its default when its element is missing.
struct InfoField {
  const char* name;
  std::int32_t PrintPhotoInfo::*field;
  const char* missing;
};
// The places in this table are the numbers that kRecordOrder and NewPrintInfoXml list; moving a
// row changes the order of the elements written.
constexpr std::array<InfoField, 12> kFieldsNew{{
    {"Count", &PrintPhotoInfo::Count, "1"},
    {"Size", &PrintPhotoInfo::Size, "0"},
    {"Left", &PrintPhotoInfo::Left, "0"},
    {"Top", &PrintPhotoInfo::Top, "0"},
    {"Right", &PrintPhotoInfo::Right, "0"},
    {"Bottom", &PrintPhotoInfo::Bottom, "0"},
    {"Autocolor", &PrintPhotoInfo::Autocolor, "0"},
    {"AutoLight", &PrintPhotoInfo::AutoLight, "0"},
    {"Rotate", &PrintPhotoInfo::Rotate, "0"},
    {"EnableBorder", &PrintPhotoInfo::EnableBorder, "0"},
    {"Warning", &PrintPhotoInfo::Warning, "0"},
    {"Cutting", &PrintPhotoInfo::Cutting, "0"},
}};
// The record's order: Bottom before Right.
constexpr std::array<int, 12> kRecordOrder{0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11};

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and a number beyond 32 bits stops at
// the nearest limit instead of wrapping.
std::int32_t ToInt32(double value) {
  const std::int64_t rounded = RoundHalfEven(value);
  if (rounded > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (rounded < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(rounded);
}

QString WriteInfo(const PrintPhotoInfo& info, const std::array<int, 12>& order) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kInfoRoot);
  for (const int k : order) {
    const InfoField& field = kFieldsNew[std::size_t(k)];
    root.append_child(field.name).text().set(QByteArray::number(info.*field.field).constData());
  }
  return SaveXmlText(document);
}

}  // namespace

namespace ModulePhotoPrint {

// The row belongs to the constant table: it stays valid for the whole run and the caller never
// frees it.
const PrintSize* FindPrintSize(int size_index) {
  return IsPrintSize(size_index) ? &kPrintSizes[std::size_t(size_index)] : nullptr;
}

bool IsPrintSize(int size_index) { return size_index >= 0 && size_index < kPrintSizeCount; }

std::int32_t GetPrintShortSide(int size_index) {
  const PrintSize* size = FindPrintSize(size_index);
  return size ? size->short_side : 0;
}

std::int32_t GetPrintLongSide(int size_index) {
  const PrintSize* size = FindPrintSize(size_index);
  return size ? size->long_side : 0;
}

// The sign is taken off first, so that -5 gives "-0.05" and not a remainder with its own minus.
// Adding 1 before the negation and again after it keeps the smallest 64-bit value from
// overflowing.
QString FormatCents(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::uint64_t magnitude = negative ? std::uint64_t(-(cents + 1)) + 1 : std::uint64_t(cents);
  return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.') +
         QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The size index is written as given, without a check against the table.
QString NewPrintInfoXml(int size_index, bool auto_colour, bool auto_light) {
  PrintPhotoInfo info;
  info.Count = 1;
  info.Size = size_index;
  info.Autocolor = auto_colour ? 1 : 0;
  info.AutoLight = auto_light ? 1 : 0;
  return WriteInfo(info, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

QString BuildPrintInfoXml(const PrintPhotoInfo& info) { return WriteInfo(info, kRecordOrder); }

PrintPhotoInfo ParsePrintInfo(const QString& info_xml) {
  PrintPhotoInfo info;
  pugi::xml_document document;
  if (!LoadXmlText(info_xml, document)) return info;
  const pugi::xml_node root = document.document_element();
  if (!root || QLatin1String(root.name()) != QLatin1String(kInfoRoot)) return info;
  for (const InfoField& field : kFieldsNew) {
    const Result<QString> text =
        GetXmlChildText(root, QString::fromLatin1(field.name), QString::fromLatin1(field.missing));
    // A field that is there but cannot be read becomes 0, Count too; the default 1 of Count holds
    // only for a missing element.
    info.*field.field = text ? ToInt32(ValLeadingNumber(*text)) : 0;
  }
  return info;
}

// Totals are added in 64 bits and stop at the 32-bit maximum, since a Count read from a text may
// itself be that large.
PrintSizeTotals SumPrintCountsBySize(const PrintList& list) {
  PrintSizeTotals totals{};
  for (const int i : list.OrderedItems()) {
    const PrintPhotoInfo info = ParsePrintInfo(list.Item(i).info);
    if (info.Count <= 0 || !IsPrintSize(info.Size)) continue;
    std::int64_t sum = std::int64_t(totals[std::size_t(info.Size)]) + info.Count;
    totals[std::size_t(info.Size)] = sum > std::numeric_limits<std::int32_t>::max()
                                         ? std::numeric_limits<std::int32_t>::max()
                                         : std::int32_t(sum);
  }
  return totals;
}

// Only Count is looked at here: a photo with Count 3 and a size outside the table gives true,
// although SumPrintCountsBySize leaves it out.
bool OrdersAnyPrint(const PrintList& list) {
  for (const int i : list.OrderedItems())
    if (ParsePrintInfo(list.Item(i).info).Count > 0) return true;
  return false;
}

}  // namespace ModulePhotoPrint
