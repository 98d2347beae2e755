// Writes the cover templates of the mock-up into a folder: velloran_cover_mockups FOLDER.
#include "cover_mockups.h"

#include "platform/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "velloran_cover_mockups: the target folder is needed\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 1;
  for (const CoverMockupShape& shape : CoverMockupShapes()) {
    const Result<QByteArray> stream = DrawCoverMockup(shape);
    const Result<void> written =
        stream ? WriteFileSafely(folder + QLatin1Char('/') + shape.file_name, *stream) : Fail(stream.error());
    if (!written) {
      QTextStream(stderr) << "velloran_cover_mockups: " << shape.file_name << ": " << written.error() << '\n';
      return 1;
    }
  }
  return 0;
}
