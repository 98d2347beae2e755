// Writes the category preview pictures below a program folder's Data/flash:
// velloran_category_pictures FOLDER.
#include "category_pictures.h"

#include "platform/safe_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "velloran_category_pictures: the target folder is needed\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (const CategoryPicture& item : DrawCategoryPictures()) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!item.picture.save(&buffer, "JPG", 90)) {
      QTextStream(stderr) << "velloran_category_pictures: cannot encode " << item.path << '\n';
      return 1;
    }
    const QString target = folder + QLatin1Char('/') + item.path;
    QDir().mkpath(QFileInfo(target).absolutePath());
    const Result<void> written = WriteFileSafely(target, bytes);
    if (!written) {
      QTextStream(stderr) << "velloran_category_pictures: " << item.path << ": " << written.error() << '\n';
      return 1;
    }
  }
  return 0;
}
