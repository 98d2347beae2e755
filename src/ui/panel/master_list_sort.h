// The photo tray's full list (the work's list of every photo, which the tray is rebuilt from) as the
// program's colour sorts see it: its pictures, read from the photo files where the list holds none
// yet, its caption lines, and a busy pointer while a sort runs.
#pragma once

#include "engine/document/thumb_list.h"
#include "imaging/photo_sorting.h"

class DecodeBudget;

class MasterListSortList : public PhotoSortList {
 public:
  // The photos decode within the budget (when given) that they share with the program's other decodes.
  MasterListSortList(ThumbList& list, DecodeBudget* budget) : list_(list), budget_(budget) {}

  int Count() const override { return list_.Count(); }
  void SortByCaption(int line) override;
  QImage Thumbnail(int index) const override { return list_.Picture(index); }
  QImage ReloadThumbnail(int index) override;
  void ReloadThumbnails(const QList<int>& indexes) override;
  void SetSortKey(int index, const QString& key) override;
  void SetBusy(bool busy) override;

 private:
  ThumbList& list_;
  DecodeBudget* budget_;
};
