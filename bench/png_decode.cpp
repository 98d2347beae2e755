// The png-decode bench row: decodes every good PNG of a folder (names starting with "x" are the
// corrupt ones and are left out) a number of times, through our own PNG path ("ours") or through
// Qt's PNG decoder ("qt"), each to premultiplied 32-bit pixels.
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/png_reader.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_decode ours|qt REPEAT FOLDER\n");
    return 2;
  }
  const bool ours = QByteArray(argv[1]) == "ours";
  const int repeat = std::atoi(argv[2]);
  const QDir folder(QString::fromLocal8Bit(argv[3]));
  QList<QByteArray> files;
  for (const QString& name : folder.entryList({"*.png"}, QDir::Files, QDir::Name)) {
    if (name.startsWith('x')) continue;
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::ReadOnly)) files.append(file.readAll());
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "no PNG files in %s\n", argv[3]);
    return 1;
  }
  std::int64_t pixels = 0;
  for (int i = 0; i < repeat; ++i) {
    for (const QByteArray& bytes : files) {
      if (ours) {
        AlphaBitmap bitmap;
        PngReader(PngReader::Options{false, true}).LoadStream(bytes, bitmap);
        pixels += bitmap.Width();
      } else {
        const QImage image =
            QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pixels += image.width();
      }
    }
  }
  std::printf("%lld\n", static_cast<long long>(pixels));
  return 0;
}
