#include "ui/controls/thumbnail_sort_list.h"

#include "imaging/colour_text.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "ui/controls/thumbnail_list.h"

#include <QApplication>
#include <QWidget>

namespace {
constexpr int kKeyLine = 0;
constexpr int kHiddenSize = 1;
constexpr char kHiddenFont[] = "Arial";
}  // namespace

ThumbnailSortList::ThumbnailSortList(ThumbnailListModel& model, QWidget* view) : model_(model), view_(view) {}

int ThumbnailSortList::Count() const { return model_.Count(); }

void ThumbnailSortList::SortByCaption(int line) { model_.SortByCaption(line, true); }

QImage ThumbnailSortList::Thumbnail(int index) const { return model_.Picture(index); }

QImage ThumbnailSortList::ReloadThumbnail(int index) {
  const Result<QByteArray> bytes = ReadPictureFileBytes(ResolvePath(model_.FileName(index)));
  if (!bytes) return QImage();
  const QSize box = model_.ThumbnailSize() * model_.DevicePixelRatio();
  const Result<QImage> picture = DecodeThumbnail(*bytes, box);
  if (!picture) return QImage();
  model_.SetPicture(index, *picture);
  return model_.Picture(index);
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
