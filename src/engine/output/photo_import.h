// Photo import into a work: every photo brought in is copied into the work's "image" folder under its
// digest name (the MD5 of its bytes in 32 lower-case hexadecimal digits, "_", and its own file name),
// and pages and layers refer to the copies only. The routines fill the photo tray, the photo-print
// list and the photo chooser's list, reporting through the running task's window.
#pragma once

#include "engine/document/document_services.h"
#include "engine/document/photo_problems.h"
#include "engine/output/task_windows.h"
#include "platform/result.h"

#include <QString>

#include <vector>

// The separator of the photo lists that the chooser hands over.
inline constexpr char kPhotoListSeparator = '|';

class PhotoImport {
 public:
  PhotoImport(DocumentServices& services, TaskWindows& windows) : services_(services), windows_(windows) {}

  // Copies the photos (full paths) into the work and adds each new copy to the tray. A photo whose
  // copy is there already is neither copied nor added again. A photo that cannot be read (its bytes
  // show why: cut short, too large, not a photo) is left out before it is copied; a photo whose digest
  // cannot be taken or whose copy cannot be written is passed over; the failure names every such photo
  // by the customer's file name, with the reason; without the digest library the import ends there.
  // The photos done stay. Answers how many of the photos were found (copied now or in the work
  // already).
  Result<int> CopyChosenPhotos(const QStringList& photos);
  // The same with the photos as one text of full paths joined by "|".
  Result<void> CopySelectPhoto(const QString& photo_list);
  // The same for the photo-print list: an existing copy of the same digest is used whatever its name,
  // and every photo that can be read gets an entry.
  Result<void> CopySelectPrintPhoto(const QStringList& photos);
  Result<void> CopySelectPrintPhoto(const QString& photo_list);
  // The paths of a "|"-joined photo list; none for the empty text.
  static QStringList SplitPhotoList(const QString& photo_list);
  // Fills the tray with the picture files of a folder, sorted by their names without digest prefix;
  // with clear the tray is emptied first. A file whose header cannot be read shows marked with its
  // reason. Stops before the next photo on a cancel.
  bool AddFolderPhotos(const QString& folder, bool clear);
  // Adds a file dialog's selection (one path, or the folder and the names, separated by NUL) to the
  // photo chooser's list; false when cancelled during a one-file import.
  bool AddChosenPhotos(const QString& selection);

  // The copy's path of a source photo in the work: CurrentWorkFolder\image\<digest>_<name>; empty
  // when the digest cannot be taken.
  Result<QString> CopyPathOf(const QString& source);

 private:
  // The message that names the photos an import left out: those that cannot be read, with their
  // reasons, and those it could not copy.
  QString FailedPhotosText(const QStringList& names, const std::vector<LeftOutPhoto>& unreadable) const;
  // Adds a photo file to the tray's full list and its visible list after its header's check, and
  // answers why it cannot be used (kNone for a photo that can). One that cannot is added marked
  // when `marked`, else left out.
  PictureProblem AddToTray(const QString& path, const QString& display_name, bool marked);

  DocumentServices& services_;
  TaskWindows& windows_;
};
