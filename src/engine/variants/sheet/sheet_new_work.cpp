// The sheet products' new works and template sets: the pages of a new work from its templates, and
// the panel's template list, which differs by class in what it lists and what it selects.
#include "engine/document/document_xml.h"
#include "engine/document/editor_lists.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <string_view>

namespace {

// The folded card keeps its page guide nearer the edge than the other products.

// Which template sets a class lists in its template list.
enum class ListedSets {
  EveryProductSet,  // every set downloaded for the work's product
  OwnSet,           // the work's own set only
  None,             // nothing: the list keeps what it shows
};

struct TemplateSetRules {
  ProductClass product;
  bool lists_by_set;       // OpenTemplateByUwID lists a set (the wall calendar's does nothing)
  bool select_first;       // OpenTemplateByUwID ends by selecting the first entry
  ListedSets listed;       // what OpenTemplateList lists
  bool select_own_set;     // OpenTemplateList then selects the last template of the work's own set
  bool folded_card_guide;  // a new work of the folded card's type narrows the page guide
};

constexpr TemplateSetRules kRules[] = {
    {ProductClass::MultiPage, true, false, ListedSets::EveryProductSet, true, true},
    {ProductClass::SinglePage, true, true, ListedSets::EveryProductSet, false, false},
    {ProductClass::DeskCalendar, true, true, ListedSets::OwnSet, false, false},
    {ProductClass::WallCalendar, false, false, ListedSets::None, false, false},
};

const TemplateSetRules& RulesOf(ProductClass product) {
  for (const TemplateSetRules& rules : kRules) {
    if (rules.product == product) return rules;
  }
  return kRules[0];
}

}  // namespace

Result<void> SheetDocument::CreateNewWorkByTemplate(const QString& savepath, bool use_template,
                                                    bool auto_fill) {
  if (RulesOf(Class()).folded_card_guide && ProType == QLatin1String(kProductCard) && album_width_ > 0 &&
      album_height_ > 0)
    State().PageGuideMargin = kCardPageGuideMargin;
  return ClassPhotobook::CreateNewWorkByTemplate(savepath, use_template, auto_fill);
}

void SheetDocument::OpenTemplateByUwID(std::int16_t index, const QString& uwid) {
  OpenTemplateByUwID(index, uwid, true);
}

void SheetDocument::OpenTemplateByUwID(std::int16_t index, const QString& uwid, bool clear_list) {
  const TemplateSetRules& rules = RulesOf(Class());
  if (!rules.lists_by_set) return;
  TemplateListFill fill;
  fill.clear_list = clear_list || rules.listed == ListedSets::OwnSet;
  fill.take_set_caption = true;
  fill.select_first = rules.select_first;
  fill.caption = [](int, const QString& tpname) { return tpname; };
  FillTemplateList(index, uwid, fill);
}

void SheetDocument::OpenTemplateList(const QString& uwid) {
  const TemplateSetRules& rules = RulesOf(Class());
  if (rules.listed == ListedSets::None) return;
  if (rules.listed == ListedSets::OwnSet) {
    OpenTemplateByUwID(kTemplateSetList, uwid, true);
    return;
  }
  AppState& state = State();
  state.CancelLoading = false;
  if (!IsPlainFileName(ProType)) return;
  const QString folder = ResolveBelow(state.AppFolder, QStringLiteral("data\\index\\") + ProType);
  if (!QFileInfo(folder).isDir()) return;  // the list keeps what it shows
  ThumbList& list = Lists().resource_lists[std::size_t(kTemplateSetList)];
  list.Clear();
  // Each set listed takes its caption as NewCaption; the work keeps the caption of its own.
  const QString kept_caption = NewCaption;
  QString own_caption = kept_caption;
  int selected = 0;
  // The index files are the folder's files without an extension, met in name order.
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    const QString set = file.fileName();
    if (set.contains(QLatin1Char('.')) || !IsPlainFileName(set)) continue;
    if (ProductIdOfTemplateSet(file.filePath()) == ProID) {  // exact, "37" is not "037"
      const int before = list.Count();
      OpenTemplateByUwID(kTemplateSetList, set, false);
      if (set == uwid) {
        own_caption = NewCaption;
        if (rules.select_own_set && list.Count() > before) selected = list.Count() - 1;
      }
      NewCaption = kept_caption;
    }
    if (state.CancelLoading) break;
  }
  NewCaption = own_caption;
  if (rules.select_own_set && list.Count() > 0) {
    list.Select(selected);
    list.Refresh();
  }
  state.CancelLoading = false;
}
