// The demo shop's design folder, which the shop serves with `--designs DIR`: its files drawn in
// memory, and the folder written from them. Materials lie at materials/<kind>/<subject>/<id>.<ext>
// with their preview <id>.jpg beside them; the themes of each product type join them at
// themes/<product type>/<uwid>/. The layout is told in docs/formats.md ("Demo shop design folder").
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct DesignFile {
  QString path;  // relative to the design folder, with '/'
  QByteArray bytes;
};

// Every material with its preview.
[[nodiscard]] Result<std::vector<DesignFile>> MaterialFiles();

// Everything that the design folder holds: the materials, and the themes and layouts
// (theme_files.h).
[[nodiscard]] Result<std::vector<DesignFile>> DesignFolderFiles();

// Writes the files into the folder through the safe writer; a file whose bytes are already there is
// left untouched.
[[nodiscard]] Result<void> WriteDesignFiles(const QString& folder, const std::vector<DesignFile>& files);

// Writes the design folder: every file through the safe writer (one whose bytes are already there is
// left untouched), then removes from the folder's own subtrees the files that are no longer drawn.
[[nodiscard]] Result<void> WriteDesignFolder(const QString& folder);
