// A thumbnail list as the colour sorts see it: its pictures (read again from a photo file where the
// list holds none yet), its caption lines, and a busy pointer with painting suspended while they run.
#pragma once

#include "imaging/photo_sorting.h"

#include <QImage>
#include <QSize>
#include <QString>

class ThumbnailListModel;
class QWidget;

class DecodeBudget;

// A photo file's picture decoded to fit the box; null when the file cannot be read. With a budget, the
// decode holds its memory from it (worker threads only).
QImage ThumbnailOfPhotoFile(const QString& path, QSize box, DecodeBudget* budget = nullptr);

class ThumbnailSortList : public PhotoSortList {
 public:
  // The view, when given, stops painting while a sort runs.
  ThumbnailSortList(ThumbnailListModel& model, QWidget* view = nullptr);

  int Count() const override;
  void SortByCaption(int line) override;
  QImage Thumbnail(int index) const override;
  QImage ReloadThumbnail(int index) override;
  void ReloadThumbnails(const QList<int>& indexes) override;
  void SetSortKey(int index, const QString& key) override;
  void SetBusy(bool busy) override;

 private:
  ThumbnailListModel& model_;
  QWidget* view_;
};
