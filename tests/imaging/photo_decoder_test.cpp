// Every photo type's decoder judges its file: a table of each type, whole and damaged in the ways a
// copy broken off or a faulty writer leaves it, against the verdict its bytes call for, after a decode
// and after a failed one; the whole ones' pixels against their reference; and no pixel of a decode left
// to what the heap held.
#include "imaging/photo_decoder.h"
#include "imaging/jpeg_codec.h"
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"
#include "made_photos.h"
#include "picture_bytes.h"
#include "test_pictures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <vector>

namespace {

// The photo every made file shows, with few enough colours that a GIF holds it exactly.
QImage Reference() {
  QImage photo(240, 160, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb((x / 30) * 36, (y / 20) * 36, ((x + y) / 100) * 80));
  return photo;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
  return bytes;
}

// A photo written by ImageMagick's convert with these options into a file of that name (its format
// named before a colon where the name does not tell it), as another program writes its photos.
QByteArray Converted(const QImage& photo, const QStringList& options, const QString& name) {
  ScratchFolder folder;
  const QString in = folder.Put(QStringLiteral("in.png"), Encoded(photo, "png"));
  const QString format =
      name.contains(QLatin1Char(':')) ? name.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString();
  const QString out = folder.File(name.section(QLatin1Char(':'), -1));
  QProcess convert;
  convert.start(QStringLiteral("convert"), QStringList{in} + options + QStringList{format + out});
  EXPECT_TRUE(convert.waitForFinished(60000) && convert.exitCode() == 0)
      << convert.readAllStandardError().constData();
  QFile file(out);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << out;
  return file.readAll();
}

QByteArray SecondHalfZeros(const QByteArray& photo) {
  return CutInHalf(photo).leftJustified(photo.size(), '\0');
}

// A bitmap of 1, 4 or 8 bits a pixel declaring `declared` colours (written all), index (x + 3y) mod the
// colours the bits index; its pixel offset 0 when asked, as some writers leave it.
QByteArray PaletteBmp(int bits, int width, int height, int declared, bool offset_zero) {
  const int stride = (bits * width + 31) / 32 * 4;
  const int palette_at = 14 + 40, rows_at = palette_at + 4 * declared;
  QByteArray out(rows_at + stride * height, '\0');
  auto u32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, out.data() + at); };
  auto u16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, out.data() + at); };
  out[0] = 'B';
  out[1] = 'M';
  u32(2, quint32(out.size()));
  u32(10, offset_zero ? 0 : quint32(rows_at));
  u32(14, 40);
  u32(18, quint32(width));
  u32(22, quint32(height));
  u16(26, 1);
  u16(28, quint16(bits));
  u32(46, quint32(declared));
  for (int i = 0; i < declared; ++i) {
    out[palette_at + 4 * i] = char(i * 7);
    out[palette_at + 4 * i + 1] = char(255 - i);
    out[palette_at + 4 * i + 2] = char(i * 3 + 40);
  }
  const int colours = 1 << bits;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int index = (x + 3 * y) % colours;
      const int bit = x * bits;
      char& byte = out[rows_at + (height - 1 - y) * stride + bit / 8];
      byte = char(uchar(byte) | index << (8 - bits - bit % 8));
    }
  return out;
}

QImage PaletteBmpPicture(int bits, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = (x + 3 * y) % (1 << bits);
      picture.setPixel(x, y, qRgb(i * 3 + 40, 255 - i, i * 7));
    }
  return picture;
}

// An 8-bit run-length bitmap of 8 x 4 pixels whose codes move past some pixels: the second row from
// the bottom leaves three out, the third is passed over whole. Index 1..4 are grey levels.
QByteArray RunLengthWithMoves() {
  QByteArray out = PaletteBmp(8, 8, 4, 5, false).left(14 + 40 + 4 * 5);
  qToLittleEndian<quint32>(1, out.data() + 30);  // RLE8
  const QByteArray codes(
      "\x08\x01\x00\x00"          // the bottom row: 8 of index 1, its end
      "\x02\x02\x00\x02\x03\x00"  // 2 of index 2, 3 pixels right
      "\x03\x03\x00\x00"          // 3 of index 3, the row's end
      "\x00\x02\x00\x01"          // one row up, passed over
      "\x08\x04\x00\x01",         // the top row: 8 of index 4, the bitmap's end
      22);
  out += codes;
  qToLittleEndian<quint32>(quint32(out.size()), out.data() + 2);
  return out;
}

// A run-length bitmap (8 or 4 bits a pixel) of the reference's palette picture, a run per row of equal
// indices, each row ended, then the bitmap's end.
QByteArray RunLengthBmp(int bits, int width, int height) {
  QByteArray out = PaletteBmp(bits, width, height, 1 << bits, false).left(14 + 40 + 4 * (1 << bits));
  qToLittleEndian<quint32>(bits == 8 ? 1 : 2, out.data() + 30);
  const int colours = 1 << bits;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const int index = (x + 3 * y) % colours;
      out.append(char(1)).append(char(bits == 8 ? index : index << 4 | index));
    }
    out.append(QByteArray(2, '\0'));
  }
  out.append(QByteArray("\0\1", 2));
  qToLittleEndian<quint32>(quint32(out.size()), out.data() + 2);
  return out;
}

// A run-length bitmap cut at its middle and ended there by its own end-of-bitmap code.
QByteArray CutAndEndedBmp(const QByteArray& runs) {
  QByteArray out = CutInHalf(runs);
  if (out.size() % 2) out.chop(1);
  return out + QByteArray("\0\1", 2);
}

// A GIF cut inside its image data and ended there by a block end and its trailer.
QByteArray CutAndEndedGif(const QByteArray& gif) { return CutInHalf(gif) + QByteArray("\0;", 2); }

// A PNG whose image data is cut at its half and ended there by chunks of its own: a whole IDAT chunk
// of what remains, then the end chunk.
QByteArray CutAndEndedPng(const QByteArray& png) {
  const qsizetype idat = png.indexOf("IDAT") - 4;
  const quint32 length = qFromBigEndian<quint32>(png.constData() + idat);
  return png.left(idat) + PngChunk("IDAT", png.mid(idat + 8, length / 2)) + PngChunk("IEND", {});
}

// A JPEG cut inside its scan and ended there by an end marker.
QByteArray CutAndEndedJpeg(const QByteArray& jpeg) { return CutInHalf(jpeg) + QByteArray("\xFF\xD9", 2); }

// A sequential JPEG with a restart marker every row of blocks, with bytes its decoder cannot take put
// before one of them.
QByteArray ExtraBytesBeforeRestart(const QByteArray& jpeg) {
  const jpeg_scan_info all{3, {0, 1, 2, 0}, 0, 63, 0, 0};
  QByteArray restarted = RescannedJpeg(jpeg, {all}, 1);
  const qsizetype at = restarted.indexOf("\xFF\xD3");
  EXPECT_GT(at, 0);
  return restarted.left(at) + QByteArray(16, '\x55') + restarted.mid(at);
}

// A 16-bit RGB PNG with a transparent colour: the corner pixels' colour is transparent.
QByteArray Png16WithTransparentColour(QImage* looks) {
  const int w = 20, h = 10;
  QByteArray raw;
  QImage picture(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    raw.append('\0');
    for (int x = 0; x < w; ++x) {
      const bool clear = (x + y) % 7 == 0;
      const quint16 r = clear ? 0x1234 : quint16(x * 3000), g = clear ? 0x5678 : quint16(y * 5000),
                    b = 0x9ABC;
      for (quint16 v : {r, g, b}) raw.append(char(v >> 8)).append(char(v & 0xFF));
      picture.setPixel(x, y,
                       clear ? 0
                             : qRgba((r * 255 + 32767) / 65535, (g * 255 + 32767) / 65535,
                                     (b * 255 + 32767) / 65535, 255));
    }
  }
  *looks = picture;
  return Png(w, h, 16, 2, raw, PngChunk("tRNS", QByteArray("\x12\x34\x56\x78\x9A\xBC", 6)));
}

// The largest difference of one channel between two pictures of the same size, transparency counted;
// 256 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int most = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return most;
}

QImage Shown(const DecodedPicture& decoded) {
  if (decoded.alpha.isNull()) return decoded.colour;
  QImage out = decoded.colour.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = out.pixel(x, y);
      const int a = decoded.alpha.constScanLine(y)[x];
      out.setPixel(x, y, a == 0 ? 0 : qRgba(qRed(p), qGreen(p), qBlue(p), a));
    }
  return out;
}

struct Case {
  QString what;
  QByteArray bytes;
  PictureProblem verdict;  // kNone: whole
  QImage looks = {};       // a whole one's pixels
};

// The table: each type whole, cut in half, its second half zeros and cut and ended by its own end
// code, with the cases that earlier walks called sound.
std::vector<Case> Cases() {
  const QImage photo = Reference();
  const PictureProblem kWhole = PictureProblem::kNone, kCut = PictureProblem::kCutShort;
  const PictureProblem kNotAPhoto = PictureProblem::kNotAPicture;
  std::vector<Case> cases;
  auto type = [&](const QString& name, const QByteArray& whole, const QImage& looks, const QByteArray& ended,
                  bool zeros_tell = true) {
    cases.push_back({name, whole, kWhole, looks});
    cases.push_back({name + QStringLiteral(" cut in half"), CutInHalf(whole), kCut});
    // Plain rows of zeros are black pixels: where nothing codes them, nothing tells them from a photo.
    if (zeros_tell)
      cases.push_back({name + QStringLiteral(" whose second half is zeros"), SecondHalfZeros(whole), kCut});
    if (!ended.isEmpty())
      cases.push_back({name + QStringLiteral(" cut and ended by its own end code"), ended, kCut});
  };
  const QByteArray jpeg = *EncodeJpeg(photo, JpegForQuality(95));
  const QImage jpeg_looks = *DecodeJpeg(jpeg);
  type(QStringLiteral("JPEG"), jpeg, jpeg_looks, CutAndEndedJpeg(jpeg));
  const QByteArray png = Encoded(photo, "png");
  type(QStringLiteral("PNG"), png, photo, CutAndEndedPng(png));
  const QByteArray interlaced_png =
      Converted(photo, {QStringLiteral("-interlace"), QStringLiteral("PNG")}, QStringLiteral("a.png"));
  type(QStringLiteral("interlaced PNG"), interlaced_png, photo, CutAndEndedPng(interlaced_png));
  const QByteArray gif = Converted(photo, {}, QStringLiteral("a.gif"));
  type(QStringLiteral("GIF"), gif, photo, CutAndEndedGif(gif));
  const QByteArray interlaced_gif =
      Converted(photo, {QStringLiteral("-interlace"), QStringLiteral("GIF")}, QStringLiteral("b.gif"));
  type(QStringLiteral("interlaced GIF"), interlaced_gif, photo, CutAndEndedGif(interlaced_gif));
  const QByteArray tiff_lzw =
      Converted(photo, {QStringLiteral("-compress"), QStringLiteral("LZW")}, QStringLiteral("a.tif"));
  type(QStringLiteral("TIFF, LZW"), tiff_lzw, photo, {});
  const QByteArray tiff_zip =
      Converted(photo, {QStringLiteral("-compress"), QStringLiteral("Zip")}, QStringLiteral("b.tif"));
  type(QStringLiteral("TIFF, deflate"), tiff_zip, photo, {});
  const QByteArray tiff_plain =
      Converted(photo, {QStringLiteral("-compress"), QStringLiteral("None")}, QStringLiteral("c.tif"));
  type(QStringLiteral("TIFF, uncompressed"), tiff_plain, photo, {}, false);
  const QByteArray tiff16 = Converted(
      photo,
      {QStringLiteral("-depth"), QStringLiteral("16"), QStringLiteral("-compress"), QStringLiteral("Zip")},
      QStringLiteral("d.tif"));
  type(QStringLiteral("TIFF, 16 bits"), tiff16, photo, {});
  const QByteArray bmp = Converted(photo, {}, QStringLiteral("BMP3:a.bmp"));
  type(QStringLiteral("BMP, 24 bits"), bmp, photo, {}, false);
  const QByteArray rle8 = Converted(photo,
                                    {QStringLiteral("-type"), QStringLiteral("Palette"),
                                     QStringLiteral("-compress"), QStringLiteral("RLE")},
                                    QStringLiteral("BMP3:b.bmp"));
  type(QStringLiteral("BMP, run lengths of 8 bits by convert"), rle8, photo, CutAndEndedBmp(rle8));
  const QByteArray runs8 = RunLengthBmp(8, 40, 30), runs4 = RunLengthBmp(4, 40, 30);
  type(QStringLiteral("BMP, run lengths of 8 bits"), runs8, PaletteBmpPicture(8, 40, 30),
       CutAndEndedBmp(runs8));
  type(QStringLiteral("BMP, run lengths of 4 bits"), runs4, PaletteBmpPicture(4, 40, 30),
       CutAndEndedBmp(runs4));

  // Whole files that stay whole.
  cases.push_back({QStringLiteral("GIF without its trailer"), gif.left(gif.size() - 1), kWhole, photo});
  cases.push_back(
      {QStringLiteral("JPEG without its end marker"), jpeg.left(jpeg.size() - 2), kWhole, jpeg_looks});
  cases.push_back(
      {QStringLiteral("JPEG without its last byte"), jpeg.left(jpeg.size() - 1), kWhole, jpeg_looks});
  cases.push_back(
      {QStringLiteral("PNG with bytes after its end"), png + QByteArray(300, 'x'), kWhole, photo});
  cases.push_back({QStringLiteral("BMP, 8 bits, its pixel offset 0"), PaletteBmp(8, 40, 30, 256, true),
                   kWhole, PaletteBmpPicture(8, 40, 30)});
  QImage skipped(8, 4, QImage::Format_ARGB32);
  skipped.fill(Qt::transparent);
  for (int x = 0; x < 8; ++x) skipped.setPixel(x, 3, qRgb(40 + 3, 254, 7));
  for (int x = 0; x < 2; ++x) skipped.setPixel(x, 2, qRgb(40 + 6, 253, 14));
  for (int x = 5; x < 8; ++x) skipped.setPixel(x, 2, qRgb(40 + 9, 252, 21));
  for (int x = 0; x < 8; ++x) skipped.setPixel(x, 0, qRgb(40 + 12, 251, 28));
  cases.push_back(
      {QStringLiteral("BMP, run lengths that move past pixels"), RunLengthWithMoves(), kWhole, skipped});
  QByteArray top_down = Converted(photo, {}, QStringLiteral("BMP3:c.bmp"));
  {
    const qsizetype offset = qFromLittleEndian<quint32>(top_down.constData() + 10);
    const qint32 height = qFromLittleEndian<qint32>(top_down.constData() + 22);
    const qsizetype row = (top_down.size() - offset) / height;
    QByteArray flipped = top_down.left(offset);
    qToLittleEndian<qint32>(-height, flipped.data() + 22);
    for (qint32 y = height - 1; y >= 0; --y) flipped += top_down.mid(offset + y * row, row);
    cases.push_back({QStringLiteral("BMP stored top row first"), flipped, kWhole, photo});
  }
  QImage transparent_colour;
  const QByteArray png16 = Png16WithTransparentColour(&transparent_colour);
  cases.push_back(
      {QStringLiteral("16-bit PNG with a transparent colour"), png16, kWhole, transparent_colour});

  // Damaged ones that earlier walks called sound.
  const QByteArray bmp4 = PaletteBmp(4, 300, 200, 256, true);
  cases.push_back({QStringLiteral("BMP, 4 bits declaring 256 colours, pixel offset 0, 600 bytes short"),
                   bmp4.left(bmp4.size() - 600), kCut});
  const QByteArray bmp1 = PaletteBmp(1, 300, 200, 256, false);
  cases.push_back(
      {QStringLiteral("BMP, 1 bit declaring 256 colours, a row short"), bmp1.left(bmp1.size() - 40), kCut});
  cases.push_back(
      {QStringLiteral("JPEG with bytes before a restart marker"), ExtraBytesBeforeRestart(jpeg), kNotAPhoto});
  // A picture over the limit is too large before anything else is looked at.
  QByteArray huge_bmp = PaletteBmp(8, 4, 4, 0, false);
  qToLittleEndian<qint32>(3000000, huge_bmp.data() + 18);
  qToLittleEndian<qint32>(2000000, huge_bmp.data() + 22);
  cases.push_back({QStringLiteral("BMP of 3,000,000 x 2,000,000"), huge_bmp, PictureProblem::kTooLarge});
  QByteArray gif_bomb = gif;
  qToLittleEndian<quint16>(65535, gif_bomb.data() + 6);
  qToLittleEndian<quint16>(65535, gif_bomb.data() + 8);
  cases.push_back({QStringLiteral("GIF of 65535 x 65535"), gif_bomb, PictureProblem::kTooLarge});
  return cases;
}

}  // namespace

TEST(PhotoDecoders, EachTypeIsJudgedByItsDecoder) {
  ScratchFolder folder;
  int n = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what.toStdString());
    const bool whole = c.verdict == PictureProblem::kNone;
    // The quick check at import never refuses a whole photo, and where it finds damage it names it.
    const PictureProblem quick = FindPictureProblem(c.bytes);
    if (whole) {
      EXPECT_EQ(quick, PictureProblem::kNone);
    } else {
      EXPECT_TRUE(quick == PictureProblem::kNone || quick == c.verdict) << int(quick);
    }
    const Result<DecodedPicture> decoded = DecodePicture(c.bytes);
    ASSERT_EQ(decoded.has_value(), whole) << (decoded ? QString() : decoded.error()).toStdString();
    const QString path = folder.Put(QStringLiteral("photo-%1").arg(n++), c.bytes);
    if (whole) {
      EXPECT_LE(LargestDifference(Shown(*decoded), c.looks), 1);
      EXPECT_EQ(CheckPictureFile(path), PictureProblem::kNone);
      const Result<QImage> thumbnail = LoadThumbnailFile(path, QSize(64, 64));
      EXPECT_TRUE(thumbnail.has_value());
    } else {
      // After the failed decode, its decoder's verdict; and that of a check of the file.
      EXPECT_EQ(ProblemOfFailedDecode(c.bytes), c.verdict);
      EXPECT_EQ(CheckPictureFile(path), c.verdict);
      EXPECT_FALSE(LoadThumbnailFile(path, QSize(64, 64)).has_value());
    }
  }
}

// A TIFF's thumbnail is shrunk from its strips or tiles as they are read, and looks as the thumbnail of
// its whole decode does, its transparency, depth and turn kept; its header tells the same.
TEST(PhotoDecoders, ATiffsThumbnailIsShrunkWhileItIsRead) {
  QImage smooth(480, 320, QImage::Format_ARGB32);
  for (int y = 0; y < smooth.height(); ++y)
    for (int x = 0; x < smooth.width(); ++x)
      smooth.setPixel(x, y, qRgba(x * 255 / 479, y * 255 / 319, (x + y) * 255 / 799, 255 - y * 200 / 319));
  const QImage opaque = smooth.convertToFormat(QImage::Format_RGB32);
  const struct {
    const char* what;
    QImage photo;
    QStringList options;
    int tolerance = 4;  // dithered pictures differ more where their shrinking filters differ
    bool in_strips = true;
  } kCases[] = {
      {"strips, LZW", opaque, {QStringLiteral("-compress"), QStringLiteral("LZW")}},
      {"one strip", opaque, {QStringLiteral("-define"), QStringLiteral("tiff:rows-per-strip=320")}, 4, false},
      {"tiles", opaque, {QStringLiteral("-define"), QStringLiteral("tiff:tile-geometry=64x64")}},
      {"16 bits with alpha", smooth, {QStringLiteral("-depth"), QStringLiteral("16")}},
      {"associated alpha", smooth, {QStringLiteral("-define"), QStringLiteral("tiff:alpha=associated")}},
      {"turned", opaque, {QStringLiteral("-orient"), QStringLiteral("RightTop")}},
      {"CMYK", opaque, {QStringLiteral("-colorspace"), QStringLiteral("CMYK")}},
      {"planes stored apart", smooth, {QStringLiteral("-interlace"), QStringLiteral("Plane")}},
      {"JPEG-coded YCbCr",
       opaque,
       {QStringLiteral("-compress"), QStringLiteral("JPEG"), QStringLiteral("-sampling-factor"),
        QStringLiteral("2x2")}},
      {"palette",
       opaque,
       {QStringLiteral("-colors"), QStringLiteral("64"), QStringLiteral("-type"), QStringLiteral("Palette")},
       8},
      {"fax page",
       opaque,
       {QStringLiteral("-monochrome"), QStringLiteral("-compress"), QStringLiteral("Group4")},
       24,
       false},  // written as one strip
  };
  ScratchFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Strips of 16 rows, where the case names no other layout (a small picture is one strip else).
    const QStringList strips = {QStringLiteral("-define"), QStringLiteral("tiff:rows-per-strip=16")};
    const QByteArray tiff = Converted(c.photo, strips + c.options, QStringLiteral("a.tif"));
    const QString path = folder.Put(QStringLiteral("%1.tif").arg(QLatin1String(c.what)), tiff);
    const Result<DecodedPicture> whole = DecodePicture(tiff);
    ASSERT_TRUE(whole) << whole.error().toStdString();
    const Result<QImage> expected = DecodeThumbnail(tiff, QSize(50, 50));
    PictureInfo info;
    DecodeBudget budget(std::int64_t(1) << 30);
    const Result<QImage> shrunk = LoadThumbnailFile(path, QSize(50, 50), &budget, &info);
    ASSERT_TRUE(expected && shrunk) << (shrunk ? QString() : shrunk.error()).toStdString();
    EXPECT_LE(LargestDifference(*shrunk, *expected), c.tolerance);
    EXPECT_EQ(shrunk->hasAlphaChannel(), expected->hasAlphaChannel());
    EXPECT_EQ(QSize(info.width, info.height), QSize(whole->info.width, whole->info.height));
    EXPECT_EQ(info.orientation, whole->info.orientation);
    EXPECT_EQ(info.has_alpha, whole->info.has_alpha);
    // Its share: a strip or a tile and the shrunk picture, never the file or the whole picture.
    EXPECT_EQ(budget.Begun(), 1);
    if (c.in_strips) {
      EXPECT_LT(budget.PeakHeld(), c.photo.width() * c.photo.height() * 4 / 2);
    }
  }
}

// The decodes of the unwritten-pixel test, run in a process of their own (see below): every file of
// VELLORAN_DECODE_IN decoded, its pixels or its failure written to VELLORAN_DECODE_OUT.
TEST(PhotoDecoders, DecodesForAnotherProcess) {
  const QString in = qEnvironmentVariable("VELLORAN_DECODE_IN"),
                out = qEnvironmentVariable("VELLORAN_DECODE_OUT");
  if (in.isEmpty() || out.isEmpty()) GTEST_SKIP() << "run by NoPixelIsLeftToWhatTheHeapHeld";
  for (const QString& name : QDir(in).entryList(QDir::Files)) {
    QFile file(in + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Result<DecodedPicture> decoded = DecodePicture(file.readAll());
    QByteArray pixels = "failed";
    if (decoded) {
      const QImage shown = Shown(*decoded).convertToFormat(QImage::Format_ARGB32);
      pixels = QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes());
      if (!decoded->alpha.isNull())
        pixels += QByteArray(reinterpret_cast<const char*>(decoded->alpha.constBits()),
                             decoded->alpha.sizeInBytes());
    }
    QFile written(out + QLatin1Char('/') + name);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write(pixels) == pixels.size());
  }
}

// Every decode writes each pixel of its picture: the same decodes in two processes whose heaps give
// other bytes (malloc fills new memory with one and then another, and large pictures too come from the
// heap rather than the kernel's zeroed pages) come out the same, pixel for pixel.
TEST(PhotoDecoders, NoPixelIsLeftToWhatTheHeapHeld) {
  ScratchFolder folder;
  QDir().mkpath(folder.File(QStringLiteral("in")));
  int n = 0;
  for (const Case& c : Cases())
    folder.Put(QStringLiteral("in/%1").arg(n++, 3, 10, QLatin1Char('0')), c.bytes);
  QImage transparent_colour;
  folder.Put(QStringLiteral("in/png16"), Png16WithTransparentColour(&transparent_colour));
  const QString corpus = qEnvironmentVariable("VELLORAN_CORPUS");
  for (const char* name : {"tbbn2c16.png", "tbgn2c16.png"}) {
    QFile file(corpus + QStringLiteral("/pngsuite/") + QLatin1String(name));
    if (!corpus.isEmpty() && file.open(QIODevice::ReadOnly))
      folder.Put(QStringLiteral("in/") + QLatin1String(name), file.readAll());
  }
  QStringList outputs;
  for (const char* perturb : {"90", "165"}) {
    const QString out = folder.File(QStringLiteral("out-") + QLatin1String(perturb));
    QDir().mkpath(out);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELLORAN_DECODE_IN"), folder.File(QStringLiteral("in")));
    environment.insert(QStringLiteral("VELLORAN_DECODE_OUT"), out);
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QLatin1String(perturb));
    environment.insert(QStringLiteral("MALLOC_MMAP_THRESHOLD_"), QStringLiteral("2000000000"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PhotoDecoders.DecodesForAnotherProcess")});
    ASSERT_TRUE(child.waitForFinished(300000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().constData();
    outputs.append(out);
  }
  const QStringList names = QDir(folder.File(QStringLiteral("in"))).entryList(QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    QFile a(outputs[0] + QLatin1Char('/') + name), b(outputs[1] + QLatin1Char('/') + name);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString();
  }
}

// The only pixel limit is the program's own: a 16-bit colour PNG of 56 megapixels (which a reader at 8
// bytes a pixel would refuse as over its allocation limit) loads; a file past the photo's limit of
// bytes is too large, before a byte of it is read.
TEST(PhotoDecoders, OnlyTheProgramsOwnLimitsRefuseAPhoto) {
  constexpr int kWidth = 8000, kHeight = 7000;
  QByteArray row(1 + kWidth * 6, '\0');
  for (int x = 0; x < kWidth; ++x) row[1 + 6 * x] = char(0x80);  // red at half
  QByteArray raw;
  raw.reserve(row.size() * kHeight);
  for (int y = 0; y < kHeight; ++y) raw += row;
  const QByteArray png = Png(kWidth, kHeight, 16, 2, raw);
  raw = QByteArray();
  const Result<DecodedPicture> decoded = DecodePicture(png);
  ASSERT_TRUE(decoded) << decoded.error().toStdString();
  EXPECT_EQ(decoded->colour.size(), QSize(kWidth, kHeight));
  EXPECT_EQ(decoded->colour.pixel(kWidth - 1, kHeight - 1), qRgb(0x80, 0, 0));

  ScratchFolder folder;
  const QString huge = folder.Put(QStringLiteral("huge.jpg"), *EncodeJpeg(Reference(), JpegForQuality(80)));
  QFile file(huge);
  ASSERT_TRUE(file.resize(ReadLimits::kPhotoFile + 1));  // sparse: no disk is taken
  EXPECT_EQ(FindPictureFileProblem(huge), PictureProblem::kTooLarge);
  EXPECT_EQ(CheckPictureFile(huge), PictureProblem::kTooLarge);
  EXPECT_FALSE(LoadPictureFile(huge).has_value());
}
