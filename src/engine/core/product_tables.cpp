/*
 * Answers questions about a product type code from constant tables, and recognises a stored work
 * file by its first four bytes. A code leads to its row in kProducts, the row names a
 * ProductClass, and that value is the index into kConstants. The work-file half rests on one
 * signature test: IsWorkFile stops after it, while ReadWorkPart goes on to fetch one of two
 * blocks. Nothing here keeps state between calls.
 */
#include "engine/core/product_tables.h"

#include "engine/core/design_file.h"
#include "engine/core/language_texts.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Has to equal the length of the entries in kWorkSignatures, because the bytes read are compared
// with them whole.
constexpr qint64 kWorkFileSignLength = 4;
constexpr qint64 kWorkFileFirstBlock = 4;  // the cover picture's length follows the sign
// Block numbers count from kWorkFileFirstBlock, so they follow the order in which the blocks stand
// in the file.
constexpr int kWorkThumbBlock = 0;
constexpr int kWorkXmlBlock = 1;

using PC = ProductClass;
using SPC = SecondPageCount;
using PLS = PageListSizing;
using CA = CartKind;

// Indexed by ProductClass.
constexpr std::array<ProductClassConstants, kProductClassCount> kConstants{{
    {"ClassPhotobook", "PTBK", "PBP", "TPLT", false, false, SPC::EntriesLessOne, PLS::Entries, true, true,
     CA::WithMachineId},
    {"ClassAlbum", "ALBM", "ABP", "TPLT", true, true, SPC::TwiceLessOne, PLS::SpreadsWithCover, false, false,
     CA::WithMachineId},
    {"ClassMagazine", "MAGZ", "MAP", "TPLT", true, true, SPC::TwiceLessOne, PLS::SpreadsWithCover, false,
     false, CA::AddToCart},
    {"ClassMinialbum", "MNAB", "MNP", "TPLT", false, false, SPC::TwiceLessOne, PLS::Entries, false, false,
     CA::AddToCart},
    {"ClassNoteBook", "NTBK", "NBP", "NOTE", true, true, SPC::TwiceLessOne, PLS::Spreads, false, false,
     CA::WithMachineId},
    {"ClassMultiPage", "MTPG", "MPG", "XXXX", false, false, SPC::Entries, PLS::Entries, false, false,
     CA::WithMachineId},
    {"ClassSinglePage", "SNPG", "SPG", "XXXX", false, false, SPC::Entries, PLS::Entries, false, false,
     CA::WithMachineId},
    {"ClassDeskCalendar", "CLDR", "CLD", "CDTP", false, false, SPC::Entries, PLS::Entries, false, false,
     CA::WithMachineId},
    {"ClassWallCalendar", "WCDR", "WCD", "CDTP", false, false, SPC::Entries, PLS::Entries, false, false,
     CA::WithMachineId},
    {"ClassPhotoPrint", "PRNT", "", "", false, false, SPC::Entries, PLS::Entries, false, false,
     CA::WithMachineId},
}};

// A row carries its name either as built-in text with name_text 0, as "200000" does, or as an
// empty text with a Texts number, as "400000" does. A new row needs kProductRowCount raised with
// it; a count larger than the number of rows would leave zeroed rows with a null code at the end.
constexpr std::array<ProductRow, kProductRowCount> kProducts{{
    {"200000", PC::Album, "印刷本", 0, 254},
    {"300000", PC::NoteBook, "筆記本", 0, 254},
    {"400000", PC::MultiPage, "", Texts::kFramelessPainting, 200},
    {"500000", PC::MultiPage, "", Texts::kBabyCard, 300},
    {"700000", PC::DeskCalendar, "", Texts::kDeskCalendar, 400},
    {"800000", PC::WallCalendar, "掛曆", 0, 254},
    {"900000", PC::MultiPage, "", Texts::kPlayingCards, 400},
    {"1000000", PC::MultiPage, "", Texts::kPoster, 300},
    {"1100000", PC::MultiPage, "", Texts::kSticker, 254},
    {"1200000", PC::MultiPage, "", Texts::kWeddingInvitation, 254},
    {"1300000", PC::MultiPage, "", Texts::kCard, 400},
    {"1400000", PC::MultiPage, "", Texts::kBusinessCard, 600},
    {"1500000", PC::MultiPage, "", Texts::kCushion, 200},
    {"2400000", PC::Photobook, "", Texts::kPhotoBook, 254},
    {"2500000", PC::MultiPage, "", Texts::kMug, 400},
    {"3100000", PC::MultiPage, "", Texts::kJigsaw, 254},
    {"3200000", PC::Minialbum, "掌中寶", 0, 254},
    {"3700000", PC::Magazine, "雜誌冊", 0, 254},
    {"3800000", PC::MultiPage, "", Texts::kWeddingPaper, 400},
    {"3900000", PC::MultiPage, "", Texts::kDisc, 450},
    {"4100000", PC::MultiPage, "", Texts::kMousePad, 200},
    {"4200000", PC::MultiPage, "", Texts::kCoaster, 400},
    {"4300000", PC::MultiPage, "", Texts::kPostcard, 400},
    {"4400000", PC::MultiPage, "", Texts::kSignatureCloth, 400},
    {"4600000", PC::MultiPage, "", Texts::kInstantCard, 400},
    {"4700000", PC::MultiPage, "", Texts::kLifetimeLove, 254},
    {"5200000", PC::MultiPage, "", Texts::kPreciousJigsaw, 300},
}};

// Ten of these repeat the signs in kConstants; "ABUM" belongs to no class there. The two lists are
// kept by hand, so a new or changed sign has to be entered in both, or its files are not
// recognised as work files.
constexpr std::array<const char*, kWorkFileSignatureCount> kWorkSignatures{
    "ALBM", "CLDR", "WCDR", "SNPG", "MTPG", "NTBK", "PRNT", "PTBK", "MAGZ", "ABUM", "MNAB"};

}  // namespace

// The code is compared as text and never turned into a number, so "0400000" does not match
// "400000".
bool IsSheetProType(const QString& pro_type) {
  return std::any_of(kSheetProTypes.begin(), kSheetProTypes.end(),
                     [&](const char* code) { return pro_type == QLatin1String(code); });
}

// The enumerator's value is used as the index without a range check, so the argument must be one
// of the ten enumerators, and their order must stay that of the table. The reference points into
// static data and stays valid for the whole run.
const ProductClassConstants& ConstantsOf(ProductClass product_class) {
  return kConstants[static_cast<std::size_t>(product_class)];
}

// Searches from the top; the codes in the table are distinct, so at most one row can match. The
// pointer leads into the constant table, and the caller does not own it.
const ProductRow* FindProductRow(const QString& code) {
  for (const ProductRow& row : kProducts) {
    if (code == QLatin1String(row.code)) return &row;
  }
  return nullptr;
}

// For example "1400000" finds its row and gives 600, while "100000" has no row and gives 254.
std::int16_t GetProductDpi(const QString& code) {
  const ProductRow* row = FindProductRow(code);
  return row ? row->dpi : kDefaultProductDpi;
}

namespace {

// The view over a table entry ends before its terminating zero, so `head` must be exactly four
// bytes long to match; a longer piece of the file would match nothing. Letter case counts.
bool IsWorkSignature(QByteArrayView head) {
  for (const char* sign : kWorkSignatures) {
    if (head == QByteArrayView(sign)) return true;
  }
  return false;
}

}  // namespace

bool IsWorkFile(const QString& path) {
  const QString real = ResolvePath(path);
  QFile file;
  ReadRefusal refusal = ReadRefusal::kNone;
  // A file that is there but cannot be opened counts as a work file that failed to read; anything
  // that is no regular file is none.
  if (!OpenRegularFile(file, real, LinkRule::kFollow, &refusal)) return refusal == ReadRefusal::kUnreadable;
  const Result<QByteArray> head = ReadBytesAt(file, 0, kWorkFileSignLength);
  // A file of three bytes gives no head but leaves the error at NoError, so the answer is false; a
  // failing disk sets an error and the answer is true.
  if (!head) return file.error() != QFileDevice::NoError;  // a read error, not a short file
  return IsWorkSignature(*head);
}

Result<QByteArray> ReadWorkPartFrom(QIODevice& file, const QString& part_name) {
  const Result<QByteArray> head = ReadBytesAt(file, 0, kWorkFileSignLength);
  if (!head) return Fail(head.error());
  // The signature is tested before the part name, so a foreign file is reported as such even when
  // the name is wrong too.
  if (!IsWorkSignature(*head)) return Fail(QStringLiteral("not a work file"));
  // Only the copy used for comparing is upper-cased; the failure text below shows the name as the
  // caller spelled it.
  const QString part = part_name.toUpper();
  int index = -1;
  if (part == QLatin1String("THUMB")) index = kWorkThumbBlock;
  if (part == QLatin1String("XML")) index = kWorkXmlBlock;
  if (index < 0) return Fail(QStringLiteral("a work file has no part %1").arg(part_name));
  return ReadDesignBlock(file, kWorkFileFirstBlock, index);
}

// The reader's failure text is reduced to false here; a caller that needs the reason has to use
// ReadWorkPartFrom.
bool ReadWorkPart(const QString& path, const QString& part_name, QByteArray& bytes) {
  return ReadDesignFileInto(path, bytes, [&](QIODevice& file) { return ReadWorkPartFrom(file, part_name); });
}
