// Shows an engine list (ThumbList, which the product document fills) in the program's thumbnail list
// model, and follows its changes: entries inserted, removed, changed and the selection. An entry that
// stands for a page file gets the file's stored page picture; one that names only a file gets its
// picture loaded in the background, kept by file name so that the document's rebuilds of the list do
// not load it again (nor try again a file that did not load: its mark is kept the same way). An
// entry the document marks as a photo that cannot be used shows marked. The widget side never writes
// the engine list except through the selection.
#pragma once

#include "engine/document/thumb_list.h"
#include "ui/controls/thumbnail_list.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

class ThumbListBinding : public QObject {
  Q_OBJECT

 public:
  ThumbListBinding(ThumbList& list, ThumbnailListModel& model, ThumbnailListView* view = nullptr,
                   QObject* parent = nullptr);
  ~ThumbListBinding() override;

  // Copies the whole list again.
  void Reload();
  ThumbList& List() const { return list_; }
  // The engine list's change is being copied: selections the view reports meanwhile are its own
  // shuffling, not the user's.
  bool Applying() const { return applying_; }

 signals:
  // The whole list was copied again (the document rebuilt or redrew it).
  void Reloaded();
  // An entry that names only a file shows the file's picture, loaded now or kept from before; the
  // engine list itself still holds none for it.
  void FilePictureShown(int index, const QString& file_name, const QImage& picture);

 private:
  void Follow(const ThumbListChange& change);
  void Apply(const ThumbListChange& change);
  void CopyEntry(int index);

  ThumbList& list_;
  ThumbnailListModel& model_;
  QPointer<ThumbnailListView> view_;
  bool selecting_ = false;
  bool applying_ = false;
  QHash<QString, QImage> loaded_;          // pictures loaded from files, by file name
  QHash<QString, PictureProblem> failed_;  // files that did not load, by file name
};
