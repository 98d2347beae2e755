#include "ui/controls/thumbnail_sort_list.h"

#include "imaging/colour_text.h"
#include "imaging/picture_file.h"
#include "imaging/steps_in_order.h"
#include "platform/paths.h"
#include "ui/controls/thumbnail_list.h"

#include <QApplication>
#include <QWidget>

#include <vector>

namespace {
constexpr int kKeyLine = 0;
constexpr int kHiddenSize = 1;
constexpr char kHiddenFont[] = "Arial";
}  // namespace

ThumbnailSortList::ThumbnailSortList(ThumbnailListModel& model, QWidget* view) : model_(model), view_(view) {}

int ThumbnailSortList::Count() const { return model_.Count(); }

void ThumbnailSortList::SortByCaption(int line) { model_.SortByCaption(line, true); }

QImage ThumbnailSortList::Thumbnail(int index) const { return model_.Picture(index); }

QImage ThumbnailOfPhotoFile(const QString& path, QSize box, DecodeBudget* budget) {
  const Result<QImage> picture = LoadThumbnailFile(ResolvePath(path), box, budget);
  return picture ? *picture : QImage();
}

QImage ThumbnailSortList::ReloadThumbnail(int index) {
  const QImage picture =
      ThumbnailOfPhotoFile(model_.FileName(index), model_.ThumbnailSize() * model_.DevicePixelRatio());
  if (picture.isNull()) return QImage();
  model_.SetPicture(index, picture);
  return model_.Picture(index);
}

void ThumbnailSortList::ReloadThumbnails(const QList<int>& indexes) {
  // The files decode side by side within the list's budget; the list takes the pictures on this thread.
  QStringList files;
  for (const int i : indexes) files << model_.FileName(i);
  const QSize box = model_.ThumbnailSize() * model_.DevicePixelRatio();
  std::vector<QImage> pictures(std::size_t(files.size()));
  RunSideBySide(int(files.size()), [&, budget = model_.Budget()](int k) {
    pictures[std::size_t(k)] = ThumbnailOfPhotoFile(files.at(k), box, budget);
  });
  for (qsizetype k = 0; k < indexes.size(); ++k)
    if (!pictures[std::size_t(k)].isNull()) model_.SetPicture(indexes[k], pictures[std::size_t(k)]);
}

void ThumbnailSortList::SetSortKey(int index, const QString& key) {
  model_.SetCaptionFont(index, kKeyLine, ColourText(model_.PlainCaptionColour()), kHiddenSize,
                        QString::fromLatin1(kHiddenFont), QStringLiteral(" "));
  model_.SetCaptionText(index, kKeyLine, key);
}

void ThumbnailSortList::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (view_) view_->setUpdatesEnabled(false);
  } else {
    if (view_) view_->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
  }
}
