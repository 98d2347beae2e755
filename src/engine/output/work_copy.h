// Save-as's copy of a work folder. It is made in a staging folder of the works folder, whose hidden
// name the works list never shows, held for the whole copy so that another program's clean-up passes
// it over, and renamed into place only when whole, so that a copy broken off at any moment leaves
// either no new work or a whole one. Only the work's own files are copied: one
// that a link puts outside the work folder is left out and named, one that a link keeps inside is
// copied whole, and the safe writer's left temporary files are never copied.
#pragma once

#include "platform/held_folder.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <QtGlobal>

#include <functional>
#include <map>

// The works folder below the program folder, and where it is: the program folder as it stands (a '\'
// in its name is part of the name), the works folder below it found in any letter case.
inline constexpr char kWorksFolderName[] = "My Albums";
QString WorksFolder(const QString& app_folder);

// A staging folder's name: this, then eight lower-case hexadecimal digits. A save-as makes no other
// name, so that a customer's own folder or file that merely begins so is never taken for one.
inline constexpr char kStagingFolderPrefix[] = ".saving-";

bool IsStagingFolderName(const QString& name);

// The folders of a work that the programs write their files into (relative to the work folder, the
// work folder itself as ""): only there does a temporary name belong to the safe writer.
QStringList WrittenWorkFolders();

// Removes the staging folders that a save-as ended midway left in the works folder (a real path):
// real folders of a staging folder's name that no running save-as holds, and nothing else.
void RemoveLeftStagingFolders(const QString& works_folder);

// A new, empty staging folder in the works folder (a real path), held until the answer is let go.
[[nodiscard]] Result<HeldFolder> MakeStagingFolder(const QString& works_folder);

// What a work folder's copy holds: each file copied, by its path relative to the copy, with the size
// it was copied at; and what was left out, relative to the work folder.
struct WorkCopy {
  std::map<QString, qint64> files;
  QStringList left_out;
};

// Copies the work folder `from` (a real path) into the folder `to`, which must be there, each file
// through the safe writer, leaving out `own_work_file` (a file name of the folder's top) and the
// writer's temporary files in the folders it writes; `step` is called after each file. Nothing is
// made above `to`, nor `to` again once it went away: the copy then fails. What was left out is what
// is not the work's own: a file or folder that links lead outside it or nowhere, or that is no file.
[[nodiscard]] Result<WorkCopy> CopyWorkFolder(const QString& from, const QString& to,
                                              const QString& own_work_file,
                                              const std::function<void()>& step);

// Reads the copy in `folder` back against what was copied into it, so that a copy that something
// else thinned out meanwhile is never put in place: every file there is a regular file that was
// copied, at its size, or the work file `work_file` (a file name of the folder's top) written after
// the copy; each copied file is there; and the work file reads as a work of `sign` whose description
// is XML. The first difference is the failure.
[[nodiscard]] Result<void> CheckWorkCopy(const QString& folder, const WorkCopy& copied,
                                         const QString& work_file, const QString& sign);

// Renames the staging folder to target, which must not be there; the works folder is synced after.
// A staging folder that went away is a failure.
[[nodiscard]] Result<void> PutStagingFolderInPlace(HeldFolder& staging, const QString& target);
