#include "designs_test_support.h"

#include "imaging/picture_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString BuiltDesignFolder() { return QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS); }

std::vector<FoundMaterial> FindMaterials(const QString& folder) {
  std::vector<FoundMaterial> found;
  const QDir materials(folder + QStringLiteral("/materials"));
  for (const QString& kind : materials.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDir kind_folder(materials.filePath(kind));
    for (const QString& subject : kind_folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      const QDir subject_folder(kind_folder.filePath(subject));
      for (const QFileInfo& file : subject_folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QString suffix = file.suffix();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png")) continue;
        found.push_back({kind, subject, file.completeBaseName(), file.filePath(),
                         subject_folder.filePath(file.completeBaseName() + QStringLiteral(".jpg"))});
      }
    }
  }
  return found;
}

QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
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
