// The imaging side of the benchmark, one task per run so that each is timed as a whole process:
//   make-photo SOURCE OUT WIDTH HEIGHT   an enlarged test photo (JPEG quality 90) from a photo
//   make-page PHOTO FOLDER               the 20 layers of a test page as raw pictures in FOLDER
//   thumbnail PHOTO OUT SIZE             the tray thumbnail (SIZE x SIZE box) as a JPEG file
//   stream-roundtrip FOLDER              the page as a layer stream written to a file and read back
//   png-roundtrip FOLDER                 the page's pictures written as PNG files with Qt and read back
//   colour-setup, colour-preview,        the colour dialog's preview chain (colour_preview_bench.cpp)
//   colour-live
#include "colour_preview_bench.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLayers = 20;
constexpr int kPageWidth = 2400, kPageHeight = 1600;  // a spread at the page view's working size
constexpr int kPhotoWidth = 900, kPhotoHeight = 600;  // each layer's picture

int Usage() {
  std::fprintf(stderr, "usage: velloran_bench_imaging TASK ARGS... (see the source)\n");
  return 2;
}

int Failed(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Raw pictures: width, height, format as 4-byte numbers, then the pixel rows.
bool SaveRaw(const QString& path, const QImage& image) {
  QByteArray bytes;
  const qint32 head[3] = {image.width(), image.height(), qint32(image.format())};
  bytes.append(reinterpret_cast<const char*>(head), sizeof head);
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * (image.depth() / 8));
  return WriteAll(path, bytes);
}

QImage LoadRaw(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  const QByteArray bytes = file.readAll();
  qint32 head[3] = {};
  if (bytes.size() < qsizetype(sizeof head)) return QImage();
  std::memcpy(head, bytes.constData(), sizeof head);
  QImage image(head[0], head[1], QImage::Format(head[2]));
  const int row = image.width() * (image.depth() / 8);
  if (image.isNull() || bytes.size() < qsizetype(sizeof head) + qsizetype(row) * image.height())
    return QImage();
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(image.scanLine(y), bytes.constData() + sizeof head + qsizetype(row) * y, size_t(row));
  return image;
}

int MakePhoto(const QString& source, const QString& out, int width, int height) {
  QImage photo;
  if (Result<DecodedPicture> decoded = LoadPictureFile(source)) {
    photo = decoded->colour;
  } else {  // no photo to start from: a drawn scene with fine detail
    photo = QImage(1200, 800, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(1, QColor(230, 200, 150));
    painter.fillRect(photo.rect(), sky);
    for (int i = 0; i < 400; ++i)
      painter.fillRect(QRect((i * 37) % 1200, 400 + (i * 53) % 400, 6 + i % 9, 6 + i % 7),
                       QColor::fromHsv(i % 360, 160, 200));
  }
  const QImage large = photo.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Result<QByteArray> jpeg = EncodeJpeg(large, JpegForQuality(90));
  if (!jpeg) return Failed(jpeg.error());
  return WriteAll(out, *jpeg) ? 0 : Failed(QStringLiteral("cannot write %1").arg(out));
}

int MakePage(const QString& photo_path, const QString& folder) {
  DecodeOptions options;
  options.min_size = QSize(kPageWidth, kPageHeight);
  Result<DecodedPicture> decoded = LoadPictureFile(photo_path, options);
  if (!decoded) return Failed(decoded.error());
  const QImage photo = decoded->colour;
  QDir().mkpath(folder);
  SaveRaw(folder + QStringLiteral("/page.raw"), photo.scaled(kPageWidth, kPageHeight));
  for (int n = 0; n < kLayers; ++n) {
    const QRect cut((n * 211) % (photo.width() - kPhotoWidth), (n * 97) % (photo.height() - kPhotoHeight),
                    kPhotoWidth, kPhotoHeight);
    SaveRaw(folder + QStringLiteral("/picture%1.raw").arg(n), photo.copy(cut));
    QImage mask(kPhotoWidth, kPhotoHeight, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(mask.rect().adjusted(4, 4, -4, -4), 60, 60);
    painter.end();
    SaveRaw(folder + QStringLiteral("/mask%1.raw").arg(n), mask);
  }
  return 0;
}

// The page of the folder on a surface: page, then picture, mask and an empty frame per layer.
bool LoadPage(const QString& folder, PageSurface& surface) {
  surface.SetPicture(0, LoadRaw(folder + QStringLiteral("/page.raw")));
  for (int n = 0; n < kLayers; ++n) {
    const int picture = surface.AddObject();
    surface.SetPicture(picture, LoadRaw(folder + QStringLiteral("/picture%1.raw").arg(n)));
    surface.SetRect(picture, QRect((n % 5) * 460, (n / 5) * 390, 440, 300));
    surface.SetText(picture,
                    QStringLiteral("<Values><V02>1</V02><V20>FILE=photo%1.jpg</V20></Values>").arg(n));
    const int mask = surface.AddObject();
    surface.SetPicture(mask, LoadRaw(folder + QStringLiteral("/mask%1.raw").arg(n)));
    surface.SetRect(mask, surface.Rect(picture));
    surface.SetMasksBelow(mask, true);
    surface.AddObject();
  }
  return !surface.IsEmpty(0);
}

int StreamRoundTrip(const QString& folder) {
  const QString path = folder + QStringLiteral("/page.lyr");
  int objects = 0;
  {
    // As a page is saved when the user leaves it: the surface goes before the next page is read.
    PageSurface page;
    if (!LoadPage(folder, page)) return Failed(QStringLiteral("no page in %1").arg(folder));
    objects = page.ObjectCount();
    Result<QByteArray> bytes = WriteLayerStream(page);
    if (!bytes) return Failed(bytes.error());
    if (!WriteAll(path, *bytes)) return Failed(QStringLiteral("cannot write the stream"));
  }
  Result<QByteArray> back = ReadPictureFileBytes(path);
  if (!back) return Failed(back.error());
  PageSurface read;
  Result<void> loaded = ReadLayerStream(*back, read);
  if (!loaded) return Failed(loaded.error());
  return read.ObjectCount() == objects ? 0 : Failed(QStringLiteral("objects lost"));
}

int PngRoundTrip(const QString& folder) {
  PageSurface page;
  if (!LoadPage(folder, page)) return Failed(QStringLiteral("no page in %1").arg(folder));
  int read = 0;
  for (int i = 0; i < page.ObjectCount(); ++i) {
    if (page.IsEmpty(i)) continue;
    const QString path = folder + QStringLiteral("/object%1.png").arg(i);
    if (!QImageWriter(path, "png").write(page.Picture(i)))
      return Failed(QStringLiteral("cannot write %1").arg(path));
    QImage back;
    if (!QImageReader(path, "png").read(&back)) return Failed(QStringLiteral("cannot read %1").arg(path));
    ++read;
  }
  return read > 0 ? 0 : 1;
}

int Thumbnail(const QString& photo, const QString& out, int size) {
  Result<QByteArray> bytes = ReadPictureFileBytes(photo);
  if (!bytes) return Failed(bytes.error());
  Result<QImage> thumbnail = DecodeThumbnail(*bytes, QSize(size, size));
  if (!thumbnail) return Failed(thumbnail.error());
  Result<QByteArray> jpeg = EncodeJpeg(*thumbnail, JpegForQuality(75));
  if (!jpeg) return Failed(jpeg.error());
  return WriteAll(out, *jpeg) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const QString task = QString::fromLocal8Bit(argv[1]);
  auto arg = [&](int i) { return i < argc ? QString::fromLocal8Bit(argv[i]) : QString(); };
  if (task == QLatin1String("thumbnail") && argc == 5) return Thumbnail(arg(2), arg(3), arg(4).toInt());
  if (task == QLatin1String("colour-preview") && argc == 5)
    return ColourPreview(arg(2), arg(3), arg(4).toInt());
  if (task == QLatin1String("colour-setup") && argc == 5) return ColourSetup(arg(2), arg(3), arg(4));
  if (task == QLatin1String("colour-live") && argc == 5)
    return ColourLive(arg(2), arg(3).toInt(), arg(4).toInt());
  // The remaining tasks draw text-free pictures but use QPainter, which needs a GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (task == QLatin1String("make-photo") && argc == 6)
    return MakePhoto(arg(2), arg(3), arg(4).toInt(), arg(5).toInt());
  if (task == QLatin1String("make-page") && argc == 4) return MakePage(arg(2), arg(3));
  if (task == QLatin1String("stream-roundtrip")) return StreamRoundTrip(arg(2));
  if (task == QLatin1String("png-roundtrip")) return PngRoundTrip(arg(2));
  return Usage();
}
