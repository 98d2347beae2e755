// The photo prints' shared vocabulary: the five print sizes (captions, paper sides in hundredths of a
// centimetre, product codes, unit prices in cents), the print settings of one photo (PrintPhotoInfo)
// with its "Info" XML text, and the number of prints per size over a print list.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class PrintList;

// Print size indexes: the same number in the size lists, the menu, the Info record and the order XML.
inline constexpr int kPrintSizeCount = 5;
inline constexpr int kPrintSize6Inch = 0;
inline constexpr int kPrintSizePanorama6Inch = 1;
inline constexpr int kPrintSize7Inch = 2;
inline constexpr int kPrintSize8Inch = 3;
inline constexpr int kPrintSize10Inch = 4;

// The most prints of one photo: the information box's four digits.
inline constexpr std::int32_t kMostPrintsOfAPhoto = 9999;

struct PrintSize {
  const char* list_caption;     // UTF-8, the size lists' item text
  const char* short_caption;    // the price list's and the info box's name of the size
  const char* preview_caption;  // the heading of a size group in the preview
  std::int32_t short_side;      // hundredths of a centimetre
  std::int32_t long_side;
  const char* product_code;  // the order XML's "Code"
  std::int32_t unit_price_cents;
};

// The print settings of one photo. Left and Top are the crop's corner, Right and Bottom its width and
// height, in pixels of the full-size picture turned upright by its orientation tag and by Rotate.
struct PrintPhotoInfo {
  std::int32_t Count = 0;
  std::int32_t Size = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::int32_t Autocolor = 0;
  std::int32_t AutoLight = 0;
  std::int32_t Rotate = 0;
  std::int32_t EnableBorder = 0;
  std::int32_t Warning = 0;  // display only: the crop's resolution is too low for the size
  std::int32_t Cutting = 0;  // display only: the print cuts part of the photo

  // A crop rectangle counts only with a width and a height of at least 1.
  bool HasCrop() const { return Right >= 1 && Bottom >= 1; }
  friend bool operator==(const PrintPhotoInfo&, const PrintPhotoInfo&) = default;
};

using PrintSizeTotals = std::array<std::int32_t, kPrintSizeCount>;

// The photo prints' routines (the routine group ModulePhotoPrint).
namespace ModulePhotoPrint {

// The row of a size index; null outside 0..4.
const PrintSize* FindPrintSize(int size_index);
bool IsPrintSize(int size_index);
// The sides of a size; 0 for an index outside 0..4.
std::int32_t GetPrintShortSide(int size_index);
std::int32_t GetPrintLongSide(int size_index);
// An amount of cents as the price list shows it: "0.55", "12.00" (never the locale's decimal sign).
QString FormatCents(std::int64_t cents);

// The Info text of a photo newly added: Count 1, the size, the two automatic corrections as the print
// list's check boxes stand, every other field 0. Elements in the order Count, Size, Left, Top, Right,
// Bottom, Autocolor, AutoLight, Rotate, EnableBorder, Warning, Cutting.
QString NewPrintInfoXml(int size_index, bool auto_colour, bool auto_light);
// The Info text of a record: the same elements with Bottom before Right. The crop dialog compares the
// texts character for character, so both orders stay exactly as they are.
QString BuildPrintInfoXml(const PrintPhotoInfo& info);
// Reads an Info text: each field from the first element of its name below the root "Info" (Count 1
// and the others 0 when the element is missing), its leading number rounded half to even (an
// unreadable text gives 0). A text that is no XML, or whose root is not "Info", gives the all-zero
// record (Count 0).
PrintPhotoInfo ParsePrintInfo(const QString& info_xml);

// The number of prints of each size over the list; items with Count 0 or less, sizes outside 0..4 and
// photos that cannot be read count nowhere.
PrintSizeTotals SumPrintCountsBySize(const PrintList& list);
// Whether any photo the order sends (PrintList::OrderedItems) is to be printed at all (a Count of 1 or
// more): an order of none holds photos but asks the shop for nothing.
bool OrdersAnyPrint(const PrintList& list);

}  // namespace ModulePhotoPrint
