/*
 * Turns the build's design folder into lists and decoded pictures that the tests can compare.
 * FindMaterials takes kind, subject and identifier from folder and file names alone, so that tests
 * can hold them against the headers. The decoding helpers answer a failure with a null image and
 * report nothing, which leaves that check to the caller.
 */
#include "designs_test_support.h"

#include "imaging/picture_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString BuiltDesignFolder() { return QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS); }

QString BuiltThemeFolder(const ThemeDesign& theme) {
  return BuiltDesignFolder() +
         QStringLiteral("/themes/%1/%2").arg(QLatin1String(theme.product->type), theme.uwid);
}

// The shelf ends with this call, so the themes returned must not refer to it. EXPECT is used
// because ASSERT cannot leave a function that returns a value.
std::vector<ThemeDesign> MadeThemes(Result<std::vector<ThemeDesign>> (*make)(MaterialShelf&)) {
  MaterialShelf shelf;
  Result<std::vector<ThemeDesign>> made = make(shelf);
  EXPECT_TRUE(made.has_value()) << (made ? QString() : made.error()).toStdString();
  return made ? std::move(*made) : std::vector<ThemeDesign>{};
}

std::vector<FoundMaterial> FindMaterials(const QString& folder) {
  std::vector<FoundMaterial> found;
  const QDir materials(folder + QStringLiteral("/materials"));
  const auto folders = [](const QDir& dir) {
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  };
  for (const QString& kind : folders(materials)) {
    const QDir kind_folder(materials.filePath(kind));
    // Layouts lie in a folder per product type.
    const QStringList products =
        kind == QLatin1String("layout") ? folders(kind_folder) : QStringList{QString()};
    // Kinds other than layout pass once with a null name, which leaves the path at the kind's own
    // folder.
    for (const QString& product : products) {
      const QDir product_folder(kind_folder.filePath(product));
      for (const QString& subject : folders(product_folder)) {
        const QDir subject_folder(product_folder.filePath(subject));
        for (const QFileInfo& file : subject_folder.entryInfoList(QDir::Files, QDir::Name)) {
          const QString suffix = file.suffix();
          if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) continue;
          // The preview path is formed from the name, mk-old.msk giving mk-old.jpg, without
          // looking whether the file exists.
          found.push_back({kind, product, subject, file.completeBaseName(), file.filePath(),
                           subject_folder.filePath(file.completeBaseName() + QStringLiteral(".jpg"))});
        }
      }
    }
  }
  return found;
}

QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
  // The iterator promises no order, and callers compare whole lists.
  files.sort();
  return files;
}

QImage DecodedColour(const QByteArray& bytes) {
  Result<DecodedPicture> decoded = DecodePicture(bytes);
  return decoded ? decoded->colour : QImage();
}

QImage DecodedGrey(const QByteArray& bytes) {
  const QImage colour = DecodedColour(bytes);
  return colour.isNull() ? colour : colour.convertToFormat(QImage::Format_Grayscale8);
}
