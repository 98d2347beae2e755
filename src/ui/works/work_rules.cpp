#include "ui/works/work_rules.h"

#include "engine/core/design_file.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/utf8_text.h"
#include "engine/core/xml_helpers.h"
#include "engine/document/work_file.h"
#include "engine/output/work_copy.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The work description's values that the list shows.
struct Description {
  QString name, product_name, product_type;
};

Result<Description> ReadDescription(const QString& work_file) {
  Result<QByteArray> bytes = ReadDesignFile(work_file, ReadWorkPartFrom, QStringLiteral("XML"));
  if (!bytes) return Fail(bytes.error());
  const Result<QString> text = Utf8ToString(*bytes);
  if (!text) return Fail(text.error());
  return Description{GetXmlTextAt(*text, QStringLiteral("AlbumInfo/AlbumName")),
                     GetXmlTextAt(*text, QStringLiteral("AlbumInfo/productName")),
                     GetXmlTextAt(*text, QStringLiteral("AlbumInfo/ProType"))};
}

// The work file of a work folder: its own name + ".wrk" first, then any ".wrk", then an older work.
QString FindWorkFile(const QDir& folder, bool& older) {
  older = false;
  const QString own = folder.filePath(folder.dirName() + QStringLiteral(".wrk"));
  if (QFileInfo(own).isFile()) return own;
  const QStringList works =
      folder.entryList({QStringLiteral("*.wrk")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  if (!works.isEmpty()) return folder.filePath(works.first());
  const QStringList older_works =
      folder.entryList({QStringLiteral("*.") + QLatin1String(kOlderWorkExtension)}, QDir::Files,
                       QDir::Name | QDir::IgnoreCase);
  if (!older_works.isEmpty()) {
    older = true;
    return folder.filePath(older_works.first());
  }
  return {};
}

// A folder name as the works list gives it: a plain name, also behind one leading dot (a folder that
// file managers hide is a work like any other).
bool IsWorkFolderName(const QString& name) {
  return IsPlainFileName(name) || (name.startsWith(QLatin1Char('.')) && IsPlainFileName(name.mid(1)));
}

}  // namespace

std::vector<StoredWork> ListStoredWorks(const QString& app_folder) {
  std::vector<StoredWork> works;
  const QDir root(WorksFolder(app_folder));
  if (!root.exists()) return works;
  // A customer's folder whose name begins with a dot is a work like any other.
  const QStringList folders =
      root.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& folder_name : folders) {
    if (IsStagingFolderName(folder_name)) continue;  // a save-as's copy, not whole yet
    const QDir folder(root.filePath(folder_name));
    StoredWork work;
    work.work_file = FindWorkFile(folder, work.older_format);
    if (work.work_file.isEmpty()) continue;
    work.folder_name = folder_name;
    work.modified = QFileInfo(work.work_file).lastModified();
    // A work file that links lead out of its folder is not the work's: listed by the folder's name,
    // nothing of it read (opening it says that the work is damaged).
    const bool own = ReadablePathInFolder(folder.path(), work.work_file).has_value();
    if (own && !work.older_format)
      work.older_format = FileStartsWithSign(work.work_file, QLatin1String(kOlderWorkSign));
    if (own && !work.older_format) {
      const Result<Description> read = ReadDescription(work.work_file);
      SkipFailedStep(read, "a work whose description cannot be read is listed under its folder's name");
      const Description description = read.value_or({});
      work.name = description.name;
      work.product_name = description.product_name;
      work.product_type = description.product_type;
      const Result<QByteArray> cover =
          ReadDesignFile(work.work_file, ReadWorkPartFrom, QStringLiteral("THUMB"));
      SkipFailedStep(cover, "a work whose cover cannot be read is listed without a picture");
      work.cover = cover.value_or({});
    }
    if (work.name.isEmpty()) work.name = folder_name;
    works.push_back(std::move(work));
  }
  std::stable_sort(works.begin(), works.end(),
                   [](const StoredWork& a, const StoredWork& b) { return a.modified > b.modified; });
  return works;
}

WorkNameCheck CheckNewWorkName(const QString& app_folder, const QString& name) {
  if (name.trimmed().isEmpty()) return WorkNameCheck::Empty;
  if (!IsValidFileName(name)) return WorkNameCheck::NotAFileName;
  const QString folder = ResolveBelow(WorksFolder(app_folder), name);
  if (QFileInfo::exists(folder)) return WorkNameCheck::Exists;
  return WorkNameCheck::Ok;
}

Result<void> DeleteStoredWork(const QString& app_folder, const QString& folder_name) {
  if (!IsWorkFolderName(folder_name))
    return Fail(QStringLiteral("\"%1\" is no work folder name").arg(folder_name));
  const QString root = WorksFolder(app_folder);
  QDir folder(root + QLatin1Char('/') + folder_name);
  if (!folder.exists()) return Fail(QStringLiteral("the work folder \"%1\" is missing").arg(folder_name));
  // A link named like a work must not lead the deletion out of the works folder.
  if (QFileInfo(folder.path()).isSymLink()) {
    if (!QFile::remove(folder.path())) return Fail(QStringLiteral("cannot remove \"%1\"").arg(folder_name));
    return Ok();
  }
  if (!folder.removeRecursively())
    return Fail(QStringLiteral("cannot remove everything in the work folder \"%1\"").arg(folder_name));
  return Ok();
}

std::vector<int> PageCountChoices(int min_pages, int max_pages, int default_pages) {
  std::vector<int> counts;
  if (min_pages >= 1 && max_pages >= min_pages) {
    for (int n = min_pages; n <= max_pages; ++n) counts.push_back(n);
    return counts;
  }
  counts.push_back(std::max(1, default_pages));
  return counts;
}

int WorkNameCheckText(WorkNameCheck check) {
  switch (check) {
    case WorkNameCheck::Empty:
      return Texts::kWorkNameEmpty;
    case WorkNameCheck::NotAFileName:
      return Texts::kWorkNameInvalid;
    case WorkNameCheck::Exists:
      return Texts::kWorkNameTaken;
    case WorkNameCheck::Ok:
      break;
  }
  return 0;
}

bool SizesItsOwnPageList(const QString& product_type) {
  const ProductRow* row = FindProductRow(product_type);
  if (!row) return false;
  switch (row->product_class) {
    case ProductClass::Album:
    case ProductClass::Magazine:
    case ProductClass::Minialbum:
    case ProductClass::NoteBook:
      return true;
    default:
      return false;
  }
}
