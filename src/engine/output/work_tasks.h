// The work tasks: what the progress window runs for each task code, in the window's frame (status
// line, progress bar, cancel through AppState::CancelLoading). The steps call the open work's members
// (AppState::CurrentWork), the photo import, and the windows around through TaskWindows.
#pragma once

#include "engine/document/document_services.h"
#include "engine/output/photo_import.h"
#include "engine/output/task_windows.h"

#include <QString>
#include <QStringList>

#include <optional>

// The progress window's public inputs, set by the caller before the task runs.
struct TaskInputs {
  QString PhotoPath;  // photos to import, full paths joined by "|"; a folder; a file dialog's selection
  // The photo chooser's choice: full paths in the order chosen, letter case kept. Where it is given,
  // the photo tasks import it in place of PhotoPath.
  QStringList ChosenPhotos;
  QString AlbumPath;      // the work file to open, or the older work to convert
  QString MusicPath;      // music chosen for the e-album
  QString NewWorkName;    // the new name of "SaveAsNewWork"
  QStringList Photolist;  // the storyboard's lists of "CREATEALBUMBYSTORYBOARD"
  QStringList WHRatio;
  bool AutoFill = false;      // "CREATEALBUMBYTEMPLATE": fill the photo places with the imported photos
  bool Check2Backup = false;  // "CREATEALBUMBYTEMPLATE": sort the tray after the import
};

// A task that is followed by another once it has ended and its window has gone: "SaveAsNewWork" opens
// the copy through the works list, in a window that keeps the first task's caption.
struct TaskFollowUp {
  QString work_path;
  QString window_caption;
};

// A work file that another program may ask this one to open (the "open work" message): a ".wrk" file
// that really lies, links followed, in a work's folder of the program's works folder. The message's
// receiver asks this before it starts "OPENALBUM".
bool IsWorkOfWorksFolder(const AppState& state, const QString& work_path);

class WorkTasks {
 public:
  WorkTasks(DocumentServices& services, TaskWindows& windows);

  // Runs the task of the code to its end; a code without steps runs nothing and leaves the window
  // open. The window is hidden (CloseWindow) where the task's steps say; the caller lets it go after
  // this returns, and then starts the follow-up, if any.
  std::optional<TaskFollowUp> Run(const QString& code, TaskInputs& inputs, TaskWindow& window);

  // The work file and the upload package of the open work.
  QString WorkFilePath() const;
  QString UploadPackagePath() const;

 private:
  void Status(TaskWindow& window, int text);
  void ClearPhotoViews();
  void ResetGuideMargins();
  void LoadResourceLists(TaskWindow& window);
  void FillTemplateCategoryBox();
  void ProductWarnings(TaskWindow& window);
  // Saves the open work to its work file; a failure is told to the user.
  void SaveWork(TaskWindow& window);
  // A work that did not open is dropped, so that no later save can write it over the good file.
  bool OpenWork(const QString& path, TaskWindow& window);

  void OpenAlbum(TaskInputs& inputs, TaskWindow& window);
  void CreateByTemplate(TaskInputs& inputs, TaskWindow& window);
  // A creation that was cancelled or failed: the work is dropped unsaved, the folder the creation made
  // is removed, and the user is told once.
  void AbandonCreation(const QString& folder, bool folder_was_there, const QString& reason,
                       TaskWindow& window);
  void UploadAlbum(TaskWindow& window);
  std::optional<TaskFollowUp> SaveAsNewWork(TaskInputs& inputs, TaskWindow& window);

  DocumentServices& services_;
  TaskWindows& windows_;
  PhotoImport import_;
};
