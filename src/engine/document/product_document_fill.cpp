// The random choices of the filling members: a layout with a given number of pictures, and a
// resource file of a folder, each candidate with the same chance.
#include "engine/document/product_document.h"

#include "engine/core/path_helpers.h"
#include "engine/core/template_file.h"
#include "platform/paths.h"

#include <QDir>

namespace {

// The files of a folder that match the pattern, in name order.
QStringList ListFiles(const QString& folder, const QString& pattern) {
  QDir dir(ResolvePath(folder));
  if (!dir.exists()) return {};
  return dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

double ProductDocument::RandomUnit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

QString ProductDocument::GetRandomLayoutByPictureCount(const QString& fpath, int picture_count) {
  const QString folder = TrimTrailingBackslash(fpath);
  QStringList candidates;
  for (const QString& file : ListFiles(folder, QStringLiteral("*.lyt"))) {
    Host().ProcessEvents();
    const QString path = folder + QLatin1Char('\\') + file;
    ModuleTemplate::LayoutHeader header;
    if (ModuleTemplate::ReadLayoutHeader(path, header) && header.PhotoPlaceCount == picture_count) {
      candidates.append(path);
    }
  }
  if (candidates.isEmpty()) return {};
  const qsizetype pick =
      std::min<qsizetype>(qsizetype(RandomUnit() * double(candidates.size())), candidates.size() - 1);
  return candidates[pick];
}

QString ProductDocument::PickRandomResourceFile(const QString& folder_path) {
  const QString folder = TrimTrailingBackslash(folder_path);
  const QStringList files = ListFiles(folder, QStringLiteral("*.mrs"));
  // An empty folder has nothing to choose: no file, rather than the folder's own path.
  if (files.isEmpty()) return {};
  const qsizetype pick =
      std::min<qsizetype>(qsizetype(RandomUnit() * double(files.size())), files.size() - 1);
  return folder + QLatin1Char('\\') + files[pick];
}
