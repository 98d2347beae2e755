// Save-as's copy of a work folder. It is made in a staging folder of the works folder, whose hidden
// name the works list never shows, and renamed into place only when whole, so that a copy broken off
// at any moment leaves either no new work or a whole one. Only the work's own files are copied: one
// that a link puts outside the work folder is left out and named, one that a link keeps inside is
// copied whole, and the safe writer's left temporary files are never copied.
#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>

// A staging folder's name: this, then random hexadecimal digits. No work is named so (a work's name
// is a plain file name, which never begins with a dot).
inline constexpr char kStagingFolderPrefix[] = ".saving-";

bool IsStagingFolderName(const QString& name);

// Removes the staging folders that a save-as ended midway left in the works folder (a stored path).
void RemoveLeftStagingFolders(const QString& works_folder);

// A new, empty staging folder in the works folder: its real path.
[[nodiscard]] Result<QString> MakeStagingFolder(const QString& works_folder);

// Copies the work folder `from` (a real path) into the folder `to`, each file through the safe
// writer, leaving out `own_work_file` (a file name of the folder's top) and the writer's temporary
// files; `step` is called after each file. The answer lists, relative to `from`, what was left out
// because it is not the work's own: a file or folder that links lead outside it or nowhere, or that is
// no file.
[[nodiscard]] Result<QStringList> CopyWorkFolder(const QString& from, const QString& to,
                                                 const QString& own_work_file,
                                                 const std::function<void()>& step);

// Renames the staging folder to target, which must not be there; the works folder is synced after.
[[nodiscard]] Result<void> PutStagingFolderInPlace(const QString& staging, const QString& target);
