// The user's own temporary folder ($XDG_RUNTIME_DIR/velloran, else velloran-UID in the system's
// temporary folder, mode 0700) and names made in it, each created exclusively.
#pragma once

#include "platform/result.h"

#include <QString>

[[nodiscard]] Result<QString> UserTempFolder();

// Creates a new empty file prefix + random part + suffix in folder, exclusively, and answers its path.
[[nodiscard]] Result<QString> CreateUniqueFile(const QString& folder, const QString& prefix,
                                               const QString& suffix);

// A file made by CreateUniqueOpenFile: its path and the descriptor it was created with, open for
// reading and writing (the caller closes it).
struct UniqueOpenFile {
  QString path;
  int descriptor = -1;
};

// As CreateUniqueFile, but the file stays open on the descriptor that created it, so that what the
// caller holds is the file it made even when another process removes or replaces the name.
[[nodiscard]] Result<UniqueOpenFile> CreateUniqueOpenFile(const QString& folder, const QString& prefix,
                                                          const QString& suffix);
