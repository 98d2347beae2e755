// The PNG path against pictures made by others: every PngSuite file that is not corrupt decodes to
// what Qt's decoder gives (16-bit samples reduced to their high byte, then premultiplied with
// truncation), the corrupt ones decode to nothing, and the hostile files are survived.
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/png_reader.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <array>
#include <optional>

namespace {
QStringList PngFiles(const QString& folder) {
  return QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

// The tRNS key of a 16-bit truecolour PNG (red, green, blue), when it has one.
std::optional<std::array<int, 3>> TruecolourKey16(const QByteArray& png) {
  if (png.size() < 33 || png[24] != 16 || png[25] != 2) return std::nullopt;
  const qsizetype at = png.indexOf("tRNS");
  if (at < 0 || at + 10 > png.size()) return std::nullopt;
  auto field = [&](int i) {
    return int(std::uint8_t(png[at + 4 + 2 * i])) << 8 | std::uint8_t(png[at + 5 + 2 * i]);
  };
  return std::array<int, 3>{field(0), field(1), field(2)};
}

// Qt's straight pixels reduced by our rules, as premultiplied ARGB32. Qt 6.4 garbles a 16-bit
// truecolour picture that has a tRNS key (the rows come out shifted, with alpha from colour bytes),
// so such a picture is decoded by Qt without its tRNS chunk and the key applied here as PNG defines it.
QImage Expected(const QString& path) {
  QByteArray bytes = Read(path);
  const auto key = TruecolourKey16(bytes);
  if (key) bytes.remove(bytes.indexOf("tRNS") - 4, 12 + 6);
  const QImage decoded = QImage::fromData(bytes, "PNG");
  if (decoded.isNull()) return {};
  QImage expected(decoded.size(), QImage::Format_ARGB32_Premultiplied);
  const bool wide = decoded.depth() >= 48 || decoded.format() == QImage::Format_Grayscale16;
  const QImage rgba64 = decoded.convertToFormat(QImage::Format_RGBA64);
  const QImage rgba8 = decoded.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < decoded.height(); ++y) {
    for (int x = 0; x < decoded.width(); ++x) {
      int r, g, b, a;
      if (wide) {
        const QRgba64 p = reinterpret_cast<const QRgba64*>(rgba64.constScanLine(y))[x];
        r = p.red() >> 8, g = p.green() >> 8, b = p.blue() >> 8, a = p.alpha() >> 8;
        if (key && p.red() == (*key)[0] && p.green() == (*key)[1] && p.blue() == (*key)[2]) a = 0;
      } else {
        const QRgb p = rgba8.pixel(x, y);
        r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
      }
      const auto pm = [a](int c) { return a == 255 ? c : c * a / 255; };
      expected.setPixel(x, y, a == 0 ? 0u : qRgba(pm(r), pm(g), pm(b), a));
    }
  }
  return expected;
}
}  // namespace

TEST(PngSuite, OwnPathMatchesQtAndRejectsTheCorruptFiles) {
  SKIP_WITHOUT_CORPUS();
  const QString folder = CorpusFolder() + "/pngsuite";
  const QStringList files = PngFiles(folder);
  ASSERT_GT(files.size(), 150);
  int corrupt = 0;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = Read(folder + "/" + name);
    for (const PngReader::Options options :
         {PngReader::Options{false, true}, PngReader::Options{false, false}}) {
      PngReader reader(options);
      AlphaBitmap bitmap;
      reader.LoadStream(bytes, bitmap);
      if (name.startsWith('x')) {
        EXPECT_EQ(bitmap.handle(), 0);
        continue;
      }
      ASSERT_NE(bitmap.handle(), 0);
      EXPECT_EQ(reader.LastDecoder(), options.zlib ? PngReader::Decoder::Zlib : PngReader::Decoder::Inflater);
      const QImage expected = Expected(folder + "/" + name);
      ASSERT_FALSE(expected.isNull());
      ASSERT_EQ(bitmap.Image().size(), expected.size());
      int differing = 0;
      for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
          if (bitmap.Image().pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
            ADD_FAILURE() << "first difference at " << x << "," << y << ": ours " << std::hex
                          << bitmap.Image().pixel(x, y) << " Qt " << expected.pixel(x, y);
      EXPECT_EQ(differing, 0);
    }
    if (name.startsWith('x')) {
      ++corrupt;
      AlphaBitmap whole_loader;
      EXPECT_FALSE(whole_loader.LoadPicture_Stream(bytes));
    }
  }
  EXPECT_EQ(corrupt, 14);
}

TEST(PngSuite, TheLoaderReadsEveryGoodFile) {
  SKIP_WITHOUT_CORPUS();
  const QString folder = CorpusFolder() + "/pngsuite";
  for (const QString& name : PngFiles(folder)) {
    if (name.startsWith('x')) continue;
    AlphaBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadPicture_File(folder + "/" + name)) << name;
    EXPECT_EQ(bitmap.ImageType(), PicPng) << name;
  }
}

TEST(PngHostile, EveryFileIsSurvived) {
  SKIP_WITHOUT_CORPUS();
  const QString folder = CorpusFolder() + "/png-hostile";
  const QStringList files = PngFiles(folder);
  ASSERT_GT(files.size(), 20);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = Read(folder + "/" + name);
    for (const PngReader::Options options :
         {PngReader::Options{}, PngReader::Options{false, true}, PngReader::Options{false, false}}) {
      AlphaBitmap bitmap;
      EXPECT_TRUE(PngReader(options).LoadStream(bytes, bitmap));
      if (bitmap.handle() != 0) {
        EXPECT_LE(std::int64_t{bitmap.Width()} * bitmap.Height(), kMaxBitmapPixels);
      }
    }
    AlphaBitmap loader;
    (void)loader.LoadPicture_Stream(bytes);
  }
}
