// The product tables: which product document class and which name and default template resolution
// each product type code selects, the constants of every product document class (signs, template
// signature, page rules that differ only by a value), and the questions several parts ask about work
// files without opening them (IsWorkFile, ReadWorkPart). Product type codes compare as exact text:
// case, blanks and leading zeros count.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QIODevice;

// Product type codes that the program tests by name; the others stand only in the product table.
inline constexpr char kProductPhotoPrint[] = "100000";
inline constexpr char kProductAlbum[] = "200000";
inline constexpr char kProductNoteBook[] = "300000";
inline constexpr char kProductMultiPage400[] = "400000";  // the one whose templates must match the page shape
inline constexpr char kProductDeskCalendar[] = "700000";
inline constexpr char kProductWallCalendar[] = "800000";
inline constexpr char kProductMultiPage1400[] = "1400000";
inline constexpr char kProductMultiPage1500[] = "1500000";
inline constexpr char kProductPhotobook[] = "2400000";
inline constexpr char kProductMultiPage2500[] = "2500000";
inline constexpr char kProductMinialbum[] = "3200000";
inline constexpr char kProductMagazine[] = "3700000";

// SheetProTypes: the seventeen multi-page codes that add and remove sheets freely and name them by the
// sheet naming rule. The other three multi-page codes (the card "1300000", the mug "2500000" and the
// wedding paper "3800000") keep their first sheet and the names their template set gives.
inline constexpr std::array<const char*, 17> kSheetProTypes{
    "400000",  "500000",  "900000",  "1000000", "1100000", "1200000", "1400000", "1500000", "3100000",
    "3900000", "4100000", "4200000", "4300000", "4400000", "4600000", "4700000", "5200000"};
// The code is one of kSheetProTypes, compared exactly ("400000 " is none).
bool IsSheetProType(const QString& pro_type);

// The resolution that GetProductDpi gives every code the table does not list with another.
inline constexpr std::int16_t kDefaultProductDpi = 254;

// The ten product document classes.
enum class ProductClass {
  Photobook,
  Album,
  Magazine,
  Minialbum,
  NoteBook,
  MultiPage,
  SinglePage,
  DeskCalendar,
  WallCalendar,
  PhotoPrint,
};
inline constexpr int kProductClassCount = 10;

// What the second "PageCount" of a work description holds, for n page entries.
enum class SecondPageCount {
  EntriesLessOne,  // n - 1: the spreads without the cover
  TwiceLessOne,    // 2n - 1
  Entries,         // n
};

// How writing PagesCount n sizes the page list.
enum class PageListSizing {
  Entries,           // max(n, 1) entries
  SpreadsWithCover,  // round((max(n, 1) + 1) / 2), halves to even
  Spreads,           // round(max(n, 1) / 2), halves to even
};

// The cart address that a class posts its order summary to.
enum class CartKind {
  WithMachineId,  // ":8082/cartd.aspx?id=" + the machine identifier
  AddToCart,      // ":8082/Upload_ASHX/AddProToCart2.ashx?sf=1"
  OwnForm,        // the class posts with a form of its own
};

struct ProductClassConstants {
  const char* class_name;     // "ClassPhotobook"
  const char* sign;           // ClassSign: four single-byte characters at the head of work files and packages
  const char* page_sign;      // three characters at the head of page files; "" for the photo prints
  const char* template_sign;  // TempLateSignNew; kAnyTemplateSign accepts every template
  bool has_title_page;
  bool edit_double_page;
  SecondPageCount second_page_count;
  PageListSizing page_list_sizing;
  bool cover_guide_1114;     // ProID "1114" narrows the cover guide to 1.5 cm when a work opens
  bool enlarge_cover_print;  // the cover's print sizes are enlarged by kCoverPrintEnlargement
  CartKind cart_address;
};

// The cover's print sizes in the photo book are this much larger than the page view gives.
inline constexpr double kCoverPrintEnlargement = 1.14;

const ProductClassConstants& ConstantsOf(ProductClass product_class);

// One row of the product table: the class a code selects, its display name (a built-in text, or the
// language text of that number when name_text is not 0) and its default template resolution.
struct ProductRow {
  const char* code;
  ProductClass product_class;
  const char* built_in_name;  // UTF-8
  int name_text;
  std::int16_t dpi;
};
inline constexpr int kProductRowCount = 27;

// The row of a code, compared exactly; null for a code without a row (the photo prints among them).
const ProductRow* FindProductRow(const QString& code);

// The default template resolution of a code; kDefaultProductDpi for a code without a row.
std::int16_t GetProductDpi(const QString& code);

// The four-character signatures that open a work file: the nine page-based classes' signs, the photo
// prints' "PRNT" and "ABUM" of works of the older format.
inline constexpr int kWorkFileSignatureCount = 11;

// A file (a stored path) that begins with one of the work-file signatures. A missing file answers
// false; a file that exists but cannot be read answers true, so that its reader meets the failure.
bool IsWorkFile(const QString& path);

// Reads part "THUMB" (the cover picture at offset 4) or "XML" (the work description after it) of a
// work file, the part name in any letter case, without opening the work. False, with `bytes`
// untouched, for a file that is no work file, another part name, an empty part, or a length that is
// negative or runs past the end of the file.
bool ReadWorkPart(const QString& path, const QString& part_name, QByteArray& bytes);
// The reader over a work file already open; ReadDesignFile (design_file.h) runs it on a stored path.
Result<QByteArray> ReadWorkPartFrom(QIODevice& file, const QString& part_name);
