// The gif-decode bench row: decodes every GIF of a folder a number of times, through our photo decoder
// ("ours": the judged decode, colour and alpha planes) or through Qt's GIF decoder ("qt", to 32-bit
// pixels).
#include "imaging/picture_file.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gif_decode ours|qt REPEAT FOLDER\n");
    return 2;
  }
  const bool ours = QByteArray(argv[1]) == "ours";
  const int repeat = std::atoi(argv[2]);
  const QDir folder(QString::fromLocal8Bit(argv[3]));
  QList<QByteArray> files;
  for (const QString& name : folder.entryList({"*.gif"}, QDir::Files, QDir::Name)) {
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::ReadOnly)) files.append(file.readAll());
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "no GIF files in %s\n", argv[3]);
    return 1;
  }
  std::int64_t pixels = 0;
  for (int i = 0; i < repeat; ++i) {
    for (const QByteArray& bytes : files) {
      if (ours) {
        const Result<DecodedPicture> decoded = DecodePicture(bytes);
        if (decoded) pixels += decoded->colour.width();
      } else {
        const QImage image = QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_ARGB32);
        pixels += image.width();
      }
    }
  }
  std::printf("%lld\n", static_cast<long long>(pixels));
  return 0;
}
