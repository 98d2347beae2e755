// The photo tray's full list (the work's list of every photo, which the tray is rebuilt from) as the
// program's colour sorts see it: the pictures it holds (the tab sorts once they have loaded), its
// caption lines, and a busy pointer while a sort runs.
#pragma once

#include "engine/document/thumb_list.h"
#include "imaging/photo_sorting.h"

class MasterListSortList : public PhotoSortList {
 public:
  explicit MasterListSortList(ThumbList& list) : list_(list) {}

  int Count() const override { return list_.Count(); }
  void SortByCaption(int line) override;
  QImage Thumbnail(int index) const override { return list_.Picture(index); }
  void SetSortKey(int index, const QString& key) override;
  void SetBusy(bool busy) override;

 private:
  ThumbList& list_;
};
