#include "ui/panel/master_list_sort.h"

#include "ui/controls/thumbnail_sort_list.h"
#include "ui/panel/panel_rules.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtConcurrent>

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
  // The files decode side by side; the list takes the pictures on this thread.
  QStringList files;
  for (const int i : indexes) files << list_.FileName(i);
  const QSize box = list_.ThumbnailSize();
  const QList<QImage> pictures = QtConcurrent::blockingMapped(
      files, [box](const QString& file) { return ThumbnailOfPhotoFile(file, box); });
  for (qsizetype k = 0; k < indexes.size(); ++k)
    if (!pictures[k].isNull()) list_.SetPicture(indexes[k], pictures[k]);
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
