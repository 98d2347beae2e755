// The user's own temporary folder ($XDG_RUNTIME_DIR/velloran, else velloran-UID in the system's
// temporary folder, mode 0700) and names made in it, each created exclusively.
#pragma once

#include "platform/result.h"

#include <QString>

[[nodiscard]] Result<QString> UserTempFolder();

// Creates a new empty file prefix + random part + suffix in folder, exclusively, and answers its path.
[[nodiscard]] Result<QString> CreateUniqueFile(const QString& folder, const QString& prefix,
                                               const QString& suffix);
