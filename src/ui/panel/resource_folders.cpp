/*
 * Turns a resource kind into a folder below the program folder, lists that folder's categories and
 * files, and decodes the small picture a file carries. A ResourceFolder from one of the folder
 * functions goes to ResourceCategories, its names to ResourceFiles, and the paths from there to
 * ResourcePreview. Names that become part of a path are first tested with IsPlainFileName.
 * Problems are not reported: what cannot be found or read comes back as an empty list, an empty
 * string or a null image.
 */
#include "ui/panel/resource_folders.h"

#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"
#include "engine/core/mrs_file.h"
#include "engine/core/template_file.h"
#include "engine/document/product_document.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "ui/controls/font_list.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kPreviewBlock = QStringLiteral("PRE");

// Roots are kept with backslashes, so they must pass through ResolveIn before QDir sees them.
QString RealFolder(const AppState& state, const QString& stored) {
  return ResolveIn(state.AppFolder, stored);
}

// The folder of a kind below Data that the download jobs fill for the open work's product.
QString ProductFolder(const AppState& state, const char* kind) {
  const ProductDocument* work = state.CurrentWork.get();
  // An empty root makes both listing functions return nothing, so callers need no test of their
  // own for a missing work.
  if (!work || !IsPlainFileName(work->ProType) || !IsPlainFileName(work->ProID)) return {};
  return QStringLiteral("Data\\") + QLatin1String(kind) + QLatin1Char('\\') + work->ProType +
         QLatin1Char('\\') + work->ProID;
}

}  // namespace

ResourceFolder BackgroundFolder(const AppState& state) {
  return {ProductFolder(state, "Background"), QStringLiteral(".mrs")};
}
// A source that is no plain name falls back to the common folder, so this root, unlike a
// product's, is not left empty.
ResourceFolder AdornmentFolder(const QString& source) {
  return {QStringLiteral("Data\\Resource\\") +
              (IsPlainFileName(source) ? source : QLatin1String(kCommonResources)),
          QStringLiteral(".mrs")};
}
ResourceFolder BorderFolder() { return {QStringLiteral("Data\\Border"), QStringLiteral(".frm")}; }
ResourceFolder MaskFolder() { return {QStringLiteral("Data\\Mask"), QStringLiteral(".msk")}; }
ResourceFolder LayoutFolder(const AppState& state) {
  return {ProductFolder(state, "Layout"), QStringLiteral(".lyt")};
}

QStringList ResourceCategories(const AppState& state, const ResourceFolder& folder) {
  if (folder.root.isEmpty()) return {};
  const QDir dir(RealFolder(state, folder.root));
  if (!dir.exists()) return {};
  QStringList names;
  // The unsorted order matters to CategoryToSelect, whose fallback is the first name listed here.
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
    if (IsPlainFileName(name)) names << name;
  return names;
}

QStringList ResourceFiles(const AppState& state, const ResourceFolder& folder, const QString& category) {
  if (folder.root.isEmpty() || !IsPlainFileName(category)) return {};
  const QDir dir(RealFolder(state, folder.root + QLatin1Char('\\') + category));
  QStringList files;
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
    // The test is on the end of the name: "Oak.FRM" passes for ".frm", and an empty extension
    // would let every file through.
    if (file.fileName().endsWith(folder.extension, Qt::CaseInsensitive)) files << file.filePath();
  }
  return files;
}

QStringList OwnTemplateFiles(const AppState& state, const QString& pro_type, const QString& work_name) {
  if (!IsPlainFileName(pro_type) || !IsPlainFileName(work_name)) return {};
  const QDir dir(
      RealFolder(state, QStringLiteral("Data\\MyTemplate\\") + pro_type + QLatin1Char('\\') + work_name));
  QStringList files;
  for (const QFileInfo& file :
       dir.entryInfoList({QStringLiteral("*.pag"), QStringLiteral("*.PAG")}, QDir::Files, QDir::Name))
    files << file.filePath();
  files.removeDuplicates();
  return files;
}

QString FontPreviewPath(const AppState& state, const QString& font) {
  if (!IsPlainFileName(font + QStringLiteral(".jpg"))) return {};
  return ::FontPreviewPath(ResolveIn(state.AppFolder, QStringLiteral("data\\fonts")), font);
}

// The extension alone picks the reader; any other ending leaves read false and gives a null image.
QImage ResourcePreview(const QString& path, QSize box) {
  const QString lower = path.toLower();
  QByteArray bytes;
  bool read = false;
  if (lower.endsWith(QLatin1String(".mrs"))) {
    read = ModuleMrsFIle::ReadMrsPart(path, kPreviewBlock, bytes);
  } else if (lower.endsWith(QLatin1String(".frm"))) {
    read = ModuleFrameFile::ReadFrameSection(path, kPreviewBlock, bytes);
  } else if (lower.endsWith(QLatin1String(".msk"))) {
    read = ModuleMaskFile::ReadMaskSection(path, kPreviewBlock, bytes);
  } else if (lower.endsWith(QLatin1String(".lyt"))) {
    read = ModuleTemplate::ReadLayoutSection(path, kPreviewBlock, bytes);
  } else if (lower.endsWith(QLatin1String(".jpg"))) {
    // A .jpg has no blocks: the file is the picture, read whole within the photo size limit.
    Result<QByteArray> whole = ReadRegularFile(path, ReadLimits::kPhotoFile);
    read = whole.has_value();
    if (read) bytes = std::move(*whole);
  }
  if (!read || bytes.isEmpty()) return {};
  const Result<QImage> picture = DecodeThumbnail(bytes, box);
  return picture ? *picture : QImage();
}

// With "Sea" and "Wood" listed, "wood" gives 1 and "Sky" gives 0; -1 is also what a combo box
// takes for no selection.
int CategoryToSelect(const QStringList& categories, const QString& wanted) {
  for (int i = 0; i < categories.size(); ++i)
    if (categories[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
  return categories.isEmpty() ? -1 : 0;
}
