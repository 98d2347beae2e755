/*
 * Draws the design files in memory, then brings a folder on disk into line with them. Materials
 * are numbered in one pass and encoded on a small thread pool, and the theme and layout files are
 * appended to them. Writing starts only once the whole set has been produced, so a drawing error
 * leaves the folder untouched. Stale files are removed last, judged against the paths of the set
 * just written.
 */
#include "design_folder.h"

#include "material_files.h"
#include "materials.h"
#include "theme_files.h"

#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>

namespace {

// The subtrees of the design folder that are drawn here whole; other files in the folder (the
// shop's news, for example) are not ours to remove.
const QStringList& OwnSubtrees() {
  static const QStringList subtrees{QStringLiteral("materials"), QStringLiteral("themes")};
  return subtrees;
}

// Borrows its material from the vector in MaterialFiles, which must outlive the drawing and keep
// its elements in place.
struct ListedMaterial {
  const Material* material;
  std::int32_t list_number;
};

// Runs on the pool's threads, so it touches only its own argument and hands errors back as
// results. The id and subject become parts of a path, hence the check before anything is encoded.
Result<std::vector<DesignFile>> FilesOf(const ListedMaterial& listed) {
  const Material& material = *listed.material;
  if (!IsPlainFileName(material.id) || !IsPlainFileName(material.subject))
    return Fail(QStringLiteral("material %1 of %2 has no plain name").arg(material.id, material.subject));
  Result<EncodedMaterial> encoded = EncodeMaterial(material, listed.list_number);
  if (!encoded) return Fail(QStringLiteral("%1: %2").arg(material.id, encoded.error()));
  const QString stem = QStringLiteral("materials/%1/%2/%3")
                           .arg(MaterialKindFolder(material.kind), material.subject, material.id);
  return std::vector<DesignFile>{{stem + QLatin1Char('.') + encoded->extension, encoded->file},
                                 {stem + QStringLiteral(".jpg"), encoded->preview}};
}

// A missing file counts as different, not as an error. The size is compared first, so a file of
// another length is never read.
Result<bool> SameBytesThere(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.exists()) return false;
  if (file.size() != bytes.size()) return false;
  if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(path));
  return file.readAll() == bytes;
}

Result<void> RemoveStaleFiles(const QString& folder, const QSet<QString>& written) {
  for (const QString& subtree : OwnSubtrees()) {
    const QString root = folder + QLatin1Char('/') + subtree;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      // The relative path has the form of DesignFile::path, such as
      // materials/<kind>/<subject>/<id>.jpg, so the two compare directly.
      if (written.contains(QDir(folder).relativeFilePath(path))) continue;
      if (!QFile::remove(path)) return Fail(QStringLiteral("cannot remove %1").arg(path));
    }
    // Folders left empty go too, deepest first.
    QStringList folders;
    QDirIterator dirs(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext()) folders.append(dirs.next());
    // A folder's path is always longer than its parent's, so sorting by length puts children
    // first.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // rmdir refuses a folder that still holds something, so its result is ignored.
    for (const QString& path : folders) QDir(path).rmdir(path);
  }
  return Ok();
}

}  // namespace

Result<std::vector<DesignFile>> MaterialFiles() {
  const std::vector<Material> materials = AllMaterials();
  std::vector<ListedMaterial> listed;
  // Borders and masks are counted separately from 1, in list order: border, mask, border get 1, 1,
  // 2. Other kinds keep 0. Numbering here, before the threads start, keeps it independent of their
  // timing.
  std::int32_t border_number = 0, mask_number = 0;
  for (const Material& material : materials) {
    std::int32_t number = 0;
    if (material.kind == MaterialKind::Border) number = ++border_number;
    if (material.kind == MaterialKind::Mask) number = ++mask_number;
    listed.push_back({&material, number});
  }
  // The materials are drawn side by side; each is a function of its own description alone, so the
  // bytes do not depend on the order in which they finish.
  // The machine is shared with builds, so a few threads are enough.
  constexpr int kDrawingThreads = 4;
  QThreadPool pool;
  pool.setMaxThreadCount(kDrawingThreads);
  // The call waits for all the work and returns results in the order of the input, so the file
  // order is stable too.
  const std::vector<Result<std::vector<DesignFile>>> drawn =
      QtConcurrent::blockingMapped(&pool, listed, FilesOf);
  std::vector<DesignFile> files;
  for (const Result<std::vector<DesignFile>>& result : drawn) {
    if (!result) return Fail(result.error());
    files.insert(files.end(), result->begin(), result->end());
  }
  return files;
}

Result<std::vector<DesignFile>> DesignFolderFiles() {
  Result<std::vector<DesignFile>> files = MaterialFiles();
  if (!files) return files;
  Result<std::vector<DesignFile>> themes = ThemeAndLayoutFiles();
  if (!themes) return Fail(themes.error());
  files->insert(files->end(), themes->begin(), themes->end());
  return files;
}

Result<void> WriteDesignFolder(const QString& folder) {
  Result<std::vector<DesignFile>> files = DesignFolderFiles();
  if (!files) return Fail(files.error());
  // A failed write returns here, before anything is removed.
  if (Result<void> written = WriteDesignFiles(folder, *files); !written) return written;
  QSet<QString> written;
  for (const DesignFile& file : *files) written.insert(file.path);
  return RemoveStaleFiles(folder, written);
}

Result<void> WriteDesignFiles(const QString& folder, const std::vector<DesignFile>& files) {
  for (const DesignFile& file : files) {
    const QString path = folder + QLatin1Char('/') + file.path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
      return Fail(QStringLiteral("cannot make the folder of %1").arg(path));
    Result<bool> same = SameBytesThere(path, file.bytes);
    if (!same) return Fail(same.error());
    // Skipping the write also keeps the file's modification time.
    if (*same) continue;
    if (Result<void> saved = WriteFileSafely(path, file.bytes); !saved) return saved;
  }
  return Ok();
}
