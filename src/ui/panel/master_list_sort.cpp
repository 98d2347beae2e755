#include "ui/panel/master_list_sort.h"

#include "imaging/steps_in_order.h"
#include "ui/controls/thumbnail_sort_list.h"
#include "ui/panel/panel_rules.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace {
constexpr int kKeyLine = 0;
}  // namespace

void MasterListSortList::SortByCaption(int line) { SortThumbList(list_, line, true); }

QImage MasterListSortList::ReloadThumbnail(int index) {
  const QImage picture = ThumbnailOfPhotoFile(list_.FileName(index), list_.ThumbnailSize());
  if (!picture.isNull()) list_.SetPicture(index, picture);
  return picture;
}

void MasterListSortList::ReloadThumbnails(const QList<int>& indexes) {
  // The files decode side by side within the budget; the list takes the pictures on this thread.
  QStringList files;
  for (const int i : indexes) files << list_.FileName(i);
  const QSize box = list_.ThumbnailSize();
  std::vector<QImage> pictures(std::size_t(files.size()));
  RunSideBySide(int(files.size()),
                [&](int k) { pictures[std::size_t(k)] = ThumbnailOfPhotoFile(files.at(k), box, budget_); });
  for (qsizetype k = 0; k < indexes.size(); ++k)
    if (!pictures[std::size_t(k)].isNull()) list_.SetPicture(indexes[k], pictures[std::size_t(k)]);
}

void MasterListSortList::SetSortKey(int index, const QString& key) {
  list_.SetCaptionText(index, kKeyLine, key);
}

void MasterListSortList::SetBusy(bool busy) {
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}
