/*
 * Passes sorting and key writing straight to the referenced list; Qt stacks override cursors, so
 * each SetBusy(true) needs one matching SetBusy(false) to restore the pointer.
 */
#include "ui/panel/master_list_sort.h"

#include "ui/panel/panel_rules.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
constexpr int kKeyLine = 0;
}  // namespace

void MasterListSortList::SortByCaption(int line) { SortThumbList(list_, line, true); }

void MasterListSortList::SetSortKey(int index, const QString& key) {
  list_.SetCaptionText(index, kKeyLine, key);
}

void MasterListSortList::SetBusy(bool busy) {
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}
