// The sheet products' page list: only the multi-page products add and remove sheets, the first sheet
// of the products outside SheetProTypes stays, and no sheet is moved or swapped. The tray names the
// sheets that use a photo.
#include "engine/core/language_texts.h"
#include "engine/document/editor_lists.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace {

constexpr int kPagesCaptionTail = 50;  // blanks after the tray's list of sheets

}  // namespace

Result<void> SheetDocument::AddBlankPage() { return Ok(); }

void SheetDocument::RemovePage(int) {}

void SheetDocument::MovePage(int, int) {}

void SheetDocument::SwapPage() {}

QString SheetDocument::TrayPageLabelOf(int entry, int) const {
  return HasPage(entry) ? pages_[std::size_t(entry)].PagesName : QString();
}

QString SheetDocument::TrayPagesCaption(const QString& labels) const {
  return labels + QString(kPagesCaptionTail, QLatin1Char(' '));
}

Result<void> ClassMultiPage::AddBlankPage() { return ProductDocument::AddBlankPage(); }

void ClassMultiPage::PrepareInsertedPage(int index) {
  Services().windows.ShowTemplatesPanel();
  if (!IsSheetProType(ProType)) return;
  const ThumbList& list = Lists().resource_lists[std::size_t(kTemplateSetList)];
  const int selected = list.Selected();
  // Nothing selected, or a template whose file is gone: the sheet stays blank and white.
  if (!list.Has(selected)) return;
  const QString path = list.FileName(selected);
  if (!QFileInfo(ResolvePath(path)).isFile()) return;
  if (!Templates().ApplyTemplateToPage(path, 0, false)) return;  // logged; the sheet stays blank
  SetPageTemplateID1(index, QString());
  MarkUsedImage();
  ImageUsedCount();
}

void ClassMultiPage::RemovePage(int index) {
  // An entry that is not there is no sheet to remove: the list keeps its length.
  if (!HasPage(index)) return;
  const QString title = Text(Texts::kPageMessageTitle);
  if (index == 0 && !IsSheetProType(ProType)) {
    Host().ShowMessage(Text(Texts::kCoverNotRemovable), title, MessageIcon::Information);
    return;
  }
  if (PagesCount() <= Minpage) {
    Host().ShowMessage(Text(Texts::kAtFewestPages), title, MessageIcon::Information);
    return;
  }
  RemoveEntryAfterAsking(index, QStringLiteral("?"), QStringLiteral(" "));
}
