// The sheets' names: the naming rule's table, the strip's captions and the names and templates a
// template index gives a new work.
#include "engine/variants/sheet/sheet_page_names.h"

#include "engine/core/colours.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "engine/document/strip_pictures.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// What the rule calls a sheet at one place.
enum class SheetTitle {
  Numbered,     // text 381, the sheet's number, text 382
  Front,        // text 460
  Back,         // text 461
  Disc,         // text 472
  CoverHalves,  // text 162 | text 163
  InnerSpread,  // text 493 1 | text 493 2
};

struct NamingRow {
  const char* pro_type;
  std::array<const char*, 2> pro_ids;  // nullptr where the row names fewer
  bool ids_match;                      // the row takes the ids listed, else every other id
  std::array<SheetTitle, 4> titles;    // sheets 0, 1, 2 and every later one
  bool shared_template;
};

using T = SheetTitle;

// In the order they are tried. A product of SheetProTypes that no row takes has numbered sheets that
// share one template (the disc "67", the playing cards "70" and "1102", the postcard "80" among them).
constexpr NamingRow kNamingRows[] = {
    {kProductCushion, {"58", "59"}, false, {T::Front, T::Back, T::Back, T::Back}, false},
    {kProductCushion, {"58", "59"}, true, {T::Front, T::Front, T::Front, T::Front}, true},
    {kProductWeddingInvitation,
     {"1113", nullptr},
     true,
     {T::CoverHalves, T::InnerSpread, T::InnerSpread, T::InnerSpread},
     false},
    {kProductDisc, {"67", nullptr}, false, {T::Front, T::Back, T::Disc, T::Numbered}, false},
    {kProductPlayingCards, {"70", "1102"}, false, {T::Front, T::Back, T::Numbered, T::Numbered}, false},
    {kProductPostcard, {"80", nullptr}, false, {T::Front, T::Back, T::Numbered, T::Numbered}, false},
    {kProductInstantCard, {"1107", "1109"}, false, {T::Front, T::Back, T::Back, T::Back}, false},
    {kProductInstantCard, {"1107", "1109"}, true, {T::Front, T::Front, T::Front, T::Front}, true},
};

constexpr NamingRow kNumberedSharing{
    "", {nullptr, nullptr}, false, {T::Numbered, T::Numbered, T::Numbered, T::Numbered}, true};

const NamingRow& RowOf(const QString& pro_type, const QString& pro_id) {
  for (const NamingRow& row : kNamingRows) {
    if (pro_type != QLatin1String(row.pro_type)) continue;
    const bool listed = std::any_of(row.pro_ids.begin(), row.pro_ids.end(), [&](const char* id) {
      return id != nullptr && pro_id == QLatin1String(id);
    });
    if (listed == row.ids_match) return row;
  }
  return kNumberedSharing;
}

// A template index as the sheets read it: whether it has its "info", the set's caption, and its
// items' templates and names in document order.
struct SheetTemplateItem {
  QString id, name;
};
struct SheetTemplateIndex {
  bool has_info = false;
  QString caption;
  std::vector<SheetTemplateItem> items;
};

Result<SheetTemplateIndex> ReadSheetTemplateIndex(const QString& path) {
  const Result<QByteArray> bytes = ReadRegularFile(ResolvePath(path), ReadLimits::kTextFile);
  if (!bytes) return Fail(QStringLiteral("cannot open the template index %1: %2").arg(path, bytes.error()));
  pugi::xml_document document;
  if (Result<void> loaded = LoadXmlText(QString::fromUtf8(*bytes), document); !loaded)
    return Fail(QStringLiteral("template index %1: %2").arg(path, loaded.error()));
  const pugi::xml_node set = document.child("ProTemplate");
  SheetTemplateIndex index;
  const pugi::xml_node info = set.child("info");
  index.has_info = bool(info);
  index.caption = QString::fromUtf8(info.attribute("caption").value());
  for (pugi::xml_node item : set.child("templates").children("TpItem")) {
    const QString id = QString::fromUtf8(item.attribute("tpid").value());
    // The id becomes a file name in the template folder: a name with a path in it reaches nowhere.
    index.items.push_back(
        {IsPlainFileName(id) ? id : QString(), QString::fromUtf8(item.attribute("tpname").value())});
  }
  return index;
}

}  // namespace

QString SheetName(const AppState& state, const QString& pro_type, const QString& pro_id, int k) {
  const NamingRow& row = RowOf(pro_type, pro_id);
  switch (row.titles[std::size_t(std::clamp(k, 0, 3))]) {
    case T::Front:
      return LanguageText(state, Texts::kSheetFront);
    case T::Back:
      return LanguageText(state, Texts::kSheetBack);
    case T::Disc:
      return LanguageText(state, Texts::kDisc);
    case T::CoverHalves:
      return LanguageText(state, Texts::kBackCover) + QLatin1Char('|') +
             LanguageText(state, Texts::kFrontCover);
    case T::InnerSpread: {
      const QString inner = LanguageText(state, Texts::kInnerSheet);
      return inner + QStringLiteral(" 1 | ") + inner + QStringLiteral(" 2");
    }
    case T::Numbered:
      break;
  }
  return LanguageText(state, Texts::kSheetNameBefore) + QLatin1Char(' ') + QString::number(k + 1) +
         QLatin1Char(' ') + LanguageText(state, Texts::kSheetNameAfter);
}

bool SheetsShareTemplate(const QString& pro_type, const QString& pro_id) {
  return RowOf(pro_type, pro_id).shared_template;
}

// ---- the strip's captions ----

void SheetDocument::RefreshAlbumNames() {
  ThumbList& strip = Lists().page_strip;
  const int current = State().CurrentPageIndex;
  for (int i = 0; i < strip.Count(); ++i) {
    if (HasPage(i)) strip.SetCaptionText(i, kNameCaption, pages_[std::size_t(i)].PagesName);
    const std::int32_t colour = i == current ? strip.CurrentCaptionColour() : strip.OtherCaptionColour();
    strip.SetCaptionColour(i, kNameCaption, ColorToRgbText(colour));
  }
  strip.Refresh();
}

void ClassMultiPage::RefreshAlbumNames() {
  if (IsSheetProType(ProType)) {
    // The names follow the strip: an entry the strip does not show keeps its name.
    const int shown = std::min(Lists().page_strip.Count(), PagesCount());
    for (int i = 0; i < shown; ++i) pages_[std::size_t(i)].PagesName = SheetName(State(), ProType, ProID, i);
  }
  SheetDocument::RefreshAlbumNames();
}

void ClassDeskCalendar::RefreshAlbumNames() {
  ThumbList& strip = Lists().page_strip;
  for (int i = 0; i < strip.Count(); ++i) SetStripCaptionStyle(strip, i);
  SheetDocument::RefreshAlbumNames();
}

// ---- names and templates from a template index ----

void SheetDocument::SetPageByTemplate(const QString& xmlfile) { (void)TakeTemplateIndex(xmlfile); }

std::optional<QString> SheetDocument::TakeTemplateIndex(const QString& xmlfile) {
  const Result<SheetTemplateIndex> index = ReadSheetTemplateIndex(xmlfile);
  if (!index) {
    LogSkippedStep("the template set's sheets", index.error());
    return std::nullopt;
  }
  if (TakesSetCaption()) {
    if (!index->has_info) {
      LogSkippedStep("the template set's sheets", xmlfile + QStringLiteral(" has no caption of its set"));
      return std::nullopt;
    }
    NewCaption = index->caption;
  }
  if (index->items.empty()) return std::nullopt;
  const int used = std::min(int(index->items.size()), PagesCount());
  for (int i = 0; i < used; ++i) {
    PageEntry& page = pages_[std::size_t(i)];
    page.PageTemplateID0 = index->items[std::size_t(i)].id;
    page.PageTemplateID1.clear();
    page.PagesName = index->items[std::size_t(i)].name;
  }
  if (used < 1) return std::nullopt;
  return index->items[std::size_t(used - 1)].id;
}

void ClassMultiPage::SetPageByTemplate(const QString& xmlfile) {
  const std::optional<QString> last_id = TakeTemplateIndex(xmlfile);
  if (!last_id || !IsSheetProType(ProType)) return;
  const bool shared = SheetsShareTemplate(ProType, ProID);
  for (int k = 0; k < PagesCount(); ++k) {
    PageEntry& page = pages_[std::size_t(k)];
    page.PagesName = SheetName(State(), ProType, ProID, k);
    if (!shared) continue;
    page.PageTemplateID0 = *last_id;
    page.PageTemplateID1.clear();
  }
}
