// A thumbnail list as the colour sorts see it: the pictures it holds, its caption lines, and a busy
// pointer with painting suspended while they run; and the sort that a list asked for while it loads
// runs once its loads have ended, on the pictures they brought.
#pragma once

#include "imaging/photo_sorting.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class ThumbnailListModel;
class QWidget;

class ThumbnailSortList : public PhotoSortList {
 public:
  // The view, when given, stops painting while a sort runs.
  ThumbnailSortList(ThumbnailListModel& model, QWidget* view = nullptr);

  int Count() const override;
  void SortByCaption(int line) override;
  QImage Thumbnail(int index) const override;
  void SetSortKey(int index, const QString& key) override;
  void SetBusy(bool busy) override;

 private:
  ThumbnailListModel& model_;
  QWidget* view_;
};

// A colour sort asked for while a list loads its pictures runs once the last of its loads has ended
// (at once when none is under way or stopped), so that it takes the pictures that the list loads and
// decodes none of its own, and the window waits for nothing meanwhile. A sort asked for later takes
// the place of one still waiting; a list that is left first drops it (Drop), as does its going.
class SortWhenLoaded : public QObject {
 public:
  SortWhenLoaded(ThumbnailListModel& loads, QObject* parent = nullptr);

  void Ask(std::function<void()> sort);
  void Drop() { sort_ = nullptr; }
  bool Waiting() const { return bool(sort_); }

 private:
  bool Loading() const;
  void RunIfLoaded();

  ThumbnailListModel& loads_;
  std::function<void()> sort_;
};
