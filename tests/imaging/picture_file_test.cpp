#include "imaging/picture_file.h"

#include "imaging/decode_memory.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "imaging/picture_problem.h"
#include "made_photos.h"
#include "picture_bytes.h"
#include "test_pictures.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

namespace {

// Mean difference per channel of two pictures brought to one small size.
double Difference(const QImage& a, const QImage& b) {
  const QImage x =
      a.scaled(90, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  const QImage y =
      b.scaled(90, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int j = 0; j < 60; ++j)
    for (int i = 0; i < 90; ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (90 * 60 * 3);
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

// A PNG whose header declares width x height, its chunks' checksums right, with a few bytes of data.
QByteArray PngDeclaring(quint32 width, quint32 height) {
  auto chunk = [](const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    const quint32 length = qToBigEndian<quint32>(quint32(data.size()));
    const quint32 crc = qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return QByteArray(reinterpret_cast<const char*>(&length), 4) + body +
           QByteArray(reinterpret_cast<const char*>(&crc), 4);
  };
  const quint32 w = qToBigEndian(width), h = qToBigEndian(height);
  const QByteArray header = QByteArray(reinterpret_cast<const char*>(&w), 4) +
                            QByteArray(reinterpret_cast<const char*>(&h), 4) +
                            QByteArray("\x08\x02\x00\x00\x00", 5);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(64, '\0')) +
         chunk("IEND", QByteArray());
}

// The JPEG with its frame header claiming width x height, its data left as it is.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
  constexpr uchar kBaseline = 0xC0, kProgressive = 0xC2;
  for (qsizetype i = 2; i + 9 <= jpeg.size();) {
    const uchar marker = uchar(jpeg[i + 1]);
    if (marker == kBaseline || marker == kProgressive) {
      const char size[4] = {char(height >> 8), char(height), char(width >> 8), char(width)};
      jpeg.replace(i + 5, 4, QByteArray(size, 4));
      return jpeg;
    }
    i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// A JPEG's first bytes up to the start of its last scan: the scans before it whole, the last never come.
QByteArray BeforeLastScan(const QByteArray& jpeg) { return jpeg.left(jpeg.lastIndexOf("\xFF\xDA")); }

// Scan scripts of three components: the DC of all in one scan without successive approximation, then
// each one's AC; sequential, a scan for each component; sequential, all in one scan.
const std::vector<jpeg_scan_info> kWholeDcFirst = {
    {3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}};
const std::vector<jpeg_scan_info> kScanForEachComponent = {
    {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
const std::vector<jpeg_scan_info> kOneScan = {{3, {0, 1, 2}, 0, 63, 0, 0}};

TEST(PictureFile, EveryOrientationOfACorpusPhotoComesOutTheSameWayUp) {
  SKIP_WITHOUT_CORPUS();
  const QString folder = CorpusFolder() + QStringLiteral("/exif-orientation/");
  for (const char* photo : {"Landscape", "Portrait"}) {
    Result<DecodedPicture> upright = LoadPictureFile(folder + QStringLiteral("%1_1.jpg").arg(photo));
    ASSERT_OK(upright);
    for (int tag = 0; tag <= 8; ++tag) {
      const QString path = folder + QStringLiteral("%1_%2.jpg").arg(photo).arg(tag);
      Result<DecodedPicture> loaded = LoadPictureFile(path);
      ASSERT_OK(loaded);
      EXPECT_EQ(loaded->colour.size(), upright->colour.size()) << path;
      EXPECT_LT(Difference(loaded->colour, upright->colour), 6.0) << path;
      EXPECT_EQ(loaded->info.orientation, tag == 0 ? 0 : tag) << path;
      if (tag >= 2) {  // the tag matters: without turning, the stored picture is another way up
        DecodeOptions raw;
        raw.adjust_orientation = false;
        Result<DecodedPicture> stored = LoadPictureFile(path, raw);
        ASSERT_OK(stored);
        const bool same_size = stored->colour.size() == upright->colour.size();
        EXPECT_TRUE(!same_size || Difference(stored->colour, upright->colour) > 20) << path;
      }
    }
  }
}

TEST(PictureFile, TheSurfaceReadsParametersAndTurnsBySettings) {
  SKIP_WITHOUT_CORPUS();
  const QString path = CorpusFolder() + QStringLiteral("/exif-orientation/Landscape_6.jpg");
  PageSurface s;
  s.SetParameter(QStringLiteral("JPEG_ENABLEADJUSTORIENTATION"), QStringLiteral("False"));
  ASSERT_TRUE(s.ReadFileParameters(path, kFileTypeJpeg));
  EXPECT_EQ(s.Parameter(QStringLiteral("FILETYPE")), QStringLiteral("3"));
  EXPECT_EQ(s.Parameter(QStringLiteral("EXIF_Orientation")), QStringLiteral("6"));
  const int w = s.Parameter(QStringLiteral("Width")).toInt(),
            h = s.Parameter(QStringLiteral("Height")).toInt();
  EXPECT_EQ(QSize(w, h), QSize(1200, 1800));  // as stored
  EXPECT_TRUE(s.PictureWidth(0) == 0);        // nothing decoded
  s.SetParameter(QStringLiteral("JPEG_ENABLEADJUSTORIENTATION"), QStringLiteral("True"));
  s.SetParameter(QStringLiteral("JPEG_SCALE"), QStringLiteral("2"));
  ASSERT_TRUE(s.LoadFile(path, kFileTypeJpeg));
  EXPECT_EQ(s.Picture(0).size(), QSize(900, 600));  // half size, upright
  EXPECT_FALSE(s.ReadFileParameters(path, kFileTypePng));
  EXPECT_EQ(s.Parameter(QStringLiteral("FILETYPE")), QStringLiteral("3"));
}

TEST(PictureFile, JpegsDecodeAtTheSmallestScaleThatStillCoversTheWantedSize) {
  const QByteArray jpeg = *EncodeJpeg(Quarters(4000, 3000), JpegForQuality(80));
  const struct {
    QSize wanted, got;
  } cases[] = {
      {QSize(), QSize(4000, 3000)},         {QSize(450, 337), QSize(500, 375)},
      {QSize(501, 100), QSize(1000, 750)},  {QSize(1000, 750), QSize(1000, 750)},
      {QSize(2001, 10), QSize(4000, 3000)},
  };
  for (const auto& c : cases) {
    DecodeOptions options;
    options.min_size = c.wanted;
    Result<DecodedPicture> picture = DecodePicture(jpeg, options);
    ASSERT_OK(picture);
    EXPECT_EQ(picture->colour.size(), c.got) << c.wanted.width();
    EXPECT_EQ(QSize(picture->info.width, picture->info.height), QSize(4000, 3000));
  }
}

// A 108-megapixel phone photo is over the limit of 100: it comes at half its size, whatever scale was
// asked for, and smaller where a smaller one was asked; its header still tells its own size.
TEST(PictureFile, AJpegOverThePixelLimitDecodesAtTheLargestScaleThatFits) {
  const QByteArray jpeg = PlainJpeg(12000, 9000, qRgb(40, 120, 200));
  const struct {
    int denominator;
    QSize wanted, got;
  } cases[] = {
      {1, QSize(), QSize(6000, 4500)},         {2, QSize(), QSize(6000, 4500)},
      {4, QSize(), QSize(3000, 2250)},         {1, QSize(8000, 6000), QSize(6000, 4500)},
      {1, QSize(200, 150), QSize(1500, 1125)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.denominator << " " << c.wanted.width());
    DecodeOptions options;
    options.scale_denominator = c.denominator;
    options.min_size = c.wanted;
    Result<DecodedPicture> picture = DecodePicture(jpeg, options);
    ASSERT_OK(picture);
    EXPECT_EQ(picture->colour.size(), c.got);
    const QRgb pixel = picture->colour.pixel(100, 100);
    EXPECT_NEAR(qRed(pixel), 40, 2);
    EXPECT_NEAR(qGreen(pixel), 120, 2);
    EXPECT_NEAR(qBlue(pixel), 200, 2);
    EXPECT_EQ(QSize(picture->info.width, picture->info.height), QSize(12000, 9000));
  }
  Result<QImage> thumbnail = DecodeThumbnail(jpeg, QSize(160, 120));
  ASSERT_OK(thumbnail);
  EXPECT_EQ(thumbnail->size(), QSize(160, 120));
  EXPECT_EQ(FindPictureProblem(jpeg), PictureProblem::kNone);
  // The scale that fits, for sizes up to the largest a JPEG can declare.
  EXPECT_EQ(JpegDenominatorWithinLimit(12250, 8160, 1), 1);
  EXPECT_EQ(JpegDenominatorWithinLimit(12000, 9000, 1), 2);
  EXPECT_EQ(JpegDenominatorWithinLimit(30000, 20000, 2), 4);
  EXPECT_EQ(JpegDenominatorWithinLimit(65535, 65535, 1), 8);
  // At a scale over the limit the decoder itself refuses.
  EXPECT_FALSE(DecodeJpeg(jpeg, 1).has_value());
}

TEST(PictureFile, TheHeaderIsCheckedAgainstOurLimitBeforeAnyPixelIsDecoded) {
  // A progressive JPEG whose frame header claims 60000 x 60000 pixels, 3.6 gigapixels in a few hundred
  // bytes: even at 1/8 of its size its coefficients would pass libjpeg's working memory, refused at once.
  const QByteArray jpeg =
      WithFrameSize(RescannedJpeg(*EncodeJpeg(Solid(16, 16, Qt::gray), JpegForQuality(80))), 60000, 60000);
  Result<DecodedPicture> picture = DecodePicture(jpeg);
  ASSERT_FALSE(picture.has_value());
  EXPECT_TRUE(picture.error().contains(QStringLiteral("larger than the limit"))) << picture.error();
  // Over the limit in the other types, which cannot be decoded smaller: refused as too large.
  QByteArray png = Encoded(Solid(4, 4, Qt::red), "png");
  const quint32 big = qToBigEndian<quint32>(60000);
  png.replace(16, 4, QByteArray(reinterpret_cast<const char*>(&big), 4));
  png.replace(20, 4, QByteArray(reinterpret_cast<const char*>(&big), 4));
  EXPECT_FALSE(DecodePicture(png).has_value());
  EXPECT_EQ(FindPictureProblem(PngDeclaring(12000, 9000)), PictureProblem::kTooLarge);
  // Under the limit, but more pixels than a small file can hold: refused before decoding.
  QByteArray bmp = Encoded(Solid(4, 4, Qt::red), "bmp");
  const qint32 side = 5000;
  bmp.replace(18, 4, QByteArray(reinterpret_cast<const char*>(&side), 4));
  bmp.replace(22, 4, QByteArray(reinterpret_cast<const char*>(&side), 4));
  Result<DecodedPicture> bomb = DecodePicture(bmp);
  ASSERT_FALSE(bomb.has_value());
  EXPECT_TRUE(bomb.error().contains(QStringLiteral("too short"))) << bomb.error();
}

TEST(PictureFile, APngChunkThatDeclaresMoreThanTheFileHoldsIsNotHandedToTheDecoder) {
  // Its header, then a text chunk that declares a gigabyte and ends the file: a decoder would take a
  // gigabyte for it before finding nothing there.
  QByteArray bomb = Encoded(Solid(1, 1, Qt::red), "png").left(8 + 25);
  bomb += QByteArray("\x3F\xFF\xFF\xFF", 4) + QByteArray("zTXt");
  // Its header is whole and read by itself; the decode stops before the chunk is taken.
  const Result<PictureInfo> info = ReadPictureInfo(bomb);
  ASSERT_OK(info);
  EXPECT_EQ(QSize(info->width, info->height), QSize(1, 1));
  const Result<DecodedPicture> decoded = DecodePicture(bomb);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_TRUE(decoded.error().contains(QStringLiteral("runs past the file's end"))) << decoded.error();
  EXPECT_EQ(FindPictureProblem(bomb), PictureProblem::kCutShort);
  EXPECT_EQ(ProblemOfFailedDecode(bomb), PictureProblem::kCutShort);

  // A whole PNG whose text before its pixels is longer than the head that an import reads first:
  // its size comes from its first chunk, and the whole file is whole.
  const QByteArray png = Encoded(Solid(30, 20, Qt::red), "png");
  const QByteArray text = QByteArray("Comment") + '\0' + QByteArray(400 * 1024, 'x');
  const QByteArray long_head = png.left(8 + 25) + PngChunk("tEXt", text) + png.mid(8 + 25);
  ASSERT_OK(ReadPictureInfo(long_head.left(256 * 1024)));
  ScratchFolder folder;
  folder.Put("long-head.png", long_head);
  const Result<PictureInfo> whole = ReadPictureFileInfo(folder.File("long-head.png"));
  ASSERT_OK(whole);
  EXPECT_EQ(QSize(whole->width, whole->height), QSize(30, 20));
  EXPECT_EQ(FindPictureFileProblem(folder.File("long-head.png")), PictureProblem::kNone);
}

// A two-colour GIF: a logical screen, one frame of its own size whose pixels are `coded` LZW bytes.
QByteArray Gif(int screen_w, int screen_h, int frame_w, int frame_h, const QByteArray& coded) {
  auto u16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
  QByteArray gif = QByteArray("GIF89a") + u16(screen_w) + u16(screen_h) + QByteArray("\x80\x00\x00", 3);
  gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
  gif += QByteArray(",") + u16(0) + u16(0) + u16(frame_w) + u16(frame_h) + QByteArray(1, '\0');
  gif += QByteArray(1, '\x02');  // LZW code size
  for (qsizetype at = 0; at < coded.size(); at += 255) {
    const QByteArray block = coded.mid(at, 255);
    gif += QByteArray(1, char(block.size())) + block;
  }
  return gif + QByteArray(1, '\0') + QByteArray(";");
}

TEST(PictureFile, AGifIsCheckedOnItsOwnHeaderNotOnTheSizeQtReports) {
  const QByteArray clear_end("\x44\x01", 2);  // clear code, one pixel, end code
  const QByteArray long_data(60000, '\x55');
  const struct {
    const char* what;
    QByteArray gif;
    const char* failure;  // nullptr: decodes
  } cases[] = {
      {"honest one pixel", Gif(1, 1, 1, 1, clear_end), nullptr},
      {"frame far beyond its screen", Gif(10, 10, 60000, 60000, long_data), "limit"},
      {"frame beyond its screen, too few bytes", Gif(10, 10, 9000, 9000, clear_end), "cut short"},
      {"frame cut short", Gif(10, 10, 4, 4, clear_end).left(30), "cut short"},
      // Qt says 4 x 19778 of this screen of 4226 x 19778, and decodes all 83 million pixels; its frame
      // has no width.
      {"screen larger than Qt reports",
       QByteArray::fromBase64("R0lGODlhghBCTYAAAP///wAAACH5BAMAAAAALAQAAAAAAADLAAEAAAJEAQA7"), "no size"},
      {"no frame at all", QByteArray("GIF89a\x0A\x00\x0A\x00\x00\x00\x00;", 14), "no picture"},
  };
  for (const auto& c : cases) {
    QElapsedTimer timer;
    timer.start();
    Result<DecodedPicture> picture = DecodePicture(c.gif);
    EXPECT_LT(timer.elapsed(), 200) << c.what;
    if (!c.failure) {
      EXPECT_OK(picture);
      continue;
    }
    ASSERT_FALSE(picture.has_value()) << c.what;
    EXPECT_TRUE(picture.error().contains(QLatin1String(c.failure))) << c.what << ": " << picture.error();
  }
}

TEST(PictureFile, DamagedAndMislabelledFilesAreFailures) {
  const QByteArray jpeg = *EncodeJpeg(Quarters(64, 64), JpegForQuality(80));
  const QByteArray png = Encoded(Quarters(8, 8), "png");
  const struct {
    const char* what;
    QByteArray bytes;
    int expected;
  } cases[] = {
      {"empty", QByteArray(), kFileTypeUnknown},
      {"text", QByteArray("hello, picture"), kFileTypeUnknown},
      {"cut JPEG", jpeg.left(jpeg.size() / 2), kFileTypeUnknown},
      {"JPEG header only", jpeg.left(200), kFileTypeUnknown},
      {"cut PNG", png.left(png.size() - 20), kFileTypeUnknown},
      {"PNG named JPEG", png, kFileTypeJpeg},
  };
  for (const auto& c : cases) {
    DecodeOptions options;
    options.expected_type = c.expected;
    EXPECT_FALSE(DecodePicture(c.bytes, options).has_value()) << c.what;
  }
  ScratchFolder folder;
  PageSurface s;
  s.SetPicture(0, Solid(3, 3, Qt::blue));
  EXPECT_FALSE(s.LoadFile(folder.Put(QStringLiteral("png-with-jpeg-extension.jpg"), png), kFileTypeJpeg));
  EXPECT_TRUE(s.LastLoadFailed());
  EXPECT_EQ(s.PixelColourText(0, 0, 0), QStringLiteral("0,0,255"));  // kept what it had
  EXPECT_EQ(PictureTypeOfExtension(QStringLiteral("a/B.JpEg")), kFileTypeJpeg);
  EXPECT_EQ(PictureTypeOfExtension(QStringLiteral("b.tif")), kFileTypeTiff);
  EXPECT_EQ(PictureTypeOfExtension(QStringLiteral("c.webp")), kFileTypeUnknown);
}

// A JPEG whose end marker alone is missing has all its data: it loads as the whole file does, in any
// arrangement of scans.
TEST(PictureFile, AJpegMissingOnlyItsEndMarkerLoadsAsTheWholeOne) {
  const QByteArray photo = *EncodeJpeg(DrawnLandscape(QSize(900, 600), 40), JpegForQuality(90));
  const struct {
    const char* what;
    QByteArray whole;
  } cases[] = {
      {"baseline", photo},
      {"progressive", RescannedJpeg(photo)},
      {"a scan for each component", RescannedJpeg(photo, kScanForEachComponent)},
      {"restart markers", RescannedJpeg(photo, kOneScan, 1)},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.whole.endsWith("\xFF\xD9"));
    const QByteArray without_end = c.whole.chopped(2);
    EXPECT_EQ(FindPictureProblem(without_end), PictureProblem::kNone);
    EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("photo.jpg"), without_end)), PictureProblem::kNone);
    const Result<DecodedPicture> whole = DecodePicture(c.whole);
    const Result<DecodedPicture> loaded = DecodePicture(without_end);
    ASSERT_OK(whole);
    ASSERT_OK(loaded);
    EXPECT_TRUE(loaded->colour == whole->colour);
    const Result<QImage> thumbnail = DecodeThumbnail(without_end, QSize(160, 120));
    ASSERT_OK(thumbnail);
    EXPECT_TRUE(*thumbnail == *DecodeThumbnail(c.whole, QSize(160, 120)));
  }
}

// One whose data stops before its picture does is cut short, wherever the cut falls: inside a scan, at
// a restart marker, or between scans before every coefficient has come.
TEST(PictureFile, AJpegWhoseDataStopsBeforeItsPictureStaysCutShort) {
  const QByteArray photo = *EncodeJpeg(DrawnLandscape(QSize(900, 600), 40), JpegForQuality(90));
  const QByteArray progressive = RescannedJpeg(photo);
  const QByteArray restarts = RescannedJpeg(photo, kOneScan, 1);
  const qsizetype restart = restarts.indexOf("\xFF\xD4");  // the fifth, in the picture's upper half
  ASSERT_GT(restart, 0);
  // Optimal tables give the shortest code, all zero bits, to a block's end: zeros decode as flat blocks.
  const QByteArray optimal = RescannedJpeg(photo, kOneScan);
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"baseline, cut in half", CutInHalf(photo)},
      {"restart markers, cut before one", restarts.left(restart)},
      {"restart markers, cut after one", restarts.left(restart + 2)},
      {"cut in half, the rest zeros", CutInHalf(optimal).leftJustified(optimal.size(), '\0')},
      {"progressive, cut in half", CutInHalf(progressive)},
      {"progressive, cut before its last scan", BeforeLastScan(progressive)},
      {"progressive, cut before its last scan's data",
       progressive.left(progressive.lastIndexOf("\xFF\xDA") + 12)},
      {"a scan for each component, the last never come",
       BeforeLastScan(RescannedJpeg(photo, kScanForEachComponent))},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindPictureProblem(c.bytes), PictureProblem::kCutShort);
    EXPECT_FALSE(DecodePicture(c.bytes).has_value());
    EXPECT_FALSE(DecodeThumbnail(c.bytes, QSize(160, 120)).has_value());
    EXPECT_EQ(ProblemOfFailedDecode(c.bytes), PictureProblem::kCutShort);
    EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("photo.jpg"), c.bytes)), PictureProblem::kCutShort);
  }
  // With an end marker after the cut its bytes look whole; its decoder finds the scan stopping there,
  // or the scans it lacks.
  const QByteArray end_marker("\xFF\xD9", 2);
  const QByteArray each_component = RescannedJpeg(photo, kScanForEachComponent);
  const struct {
    const char* what;
    QByteArray bytes;
  } marked_cases[] = {
      {"cut in half, an end marker put after", CutInHalf(photo) + end_marker},
      {"progressive, cut in half, an end marker put after", CutInHalf(progressive) + end_marker},
      // Its first scans whole and ended by a marker (the second cut at a scan's start, in its middle): no
      // scan wants data, but coefficients never came.
      {"a scan for each component, cut before its second and ended by a marker",
       each_component.left(each_component.indexOf("\xFF\xDA", each_component.indexOf("\xFF\xDA") + 2)) +
           end_marker},
      {"progressive, its second half zeros and an end marker",
       progressive.left(progressive.lastIndexOf("\xFF\xDA", progressive.size() / 2))
               .leftJustified(progressive.size() - 2, '\0') +
           end_marker},
      {"a frame claiming far more than its data", WithFrameSize(photo, 30000, 30000)},
  };
  for (const auto& c : marked_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DecodePicture(c.bytes).has_value());
    EXPECT_EQ(ProblemOfFailedDecode(c.bytes), PictureProblem::kCutShort);
    EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("photo.jpg"), c.bytes)), PictureProblem::kCutShort);
  }
}

// A plain picture packs millions of pixels into a few kilobytes (the progressive one here into fewer
// than a byte for 256 pixels): its size says nothing of whether it is whole.
TEST(PictureFile, PlainJpegsOfManyPixelsLoadAndAreNotMarked) {
  const QByteArray plain = PlainJpeg(6000, 4000, qRgb(40, 120, 200));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"baseline", plain},
      {"grey, baseline", RawJpeg(6000, 4000, JCS_GRAYSCALE, {128})},
      {"progressive", PlainJpeg(6000, 4000, qRgb(40, 120, 200), true)},
      {"progressive, its DC whole in one scan", RescannedJpeg(plain, kWholeDcFirst)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindPictureProblem(c.bytes), PictureProblem::kNone);
    const Result<QImage> thumbnail = DecodeThumbnail(c.bytes, QSize(150, 100));
    ASSERT_OK(thumbnail);
    EXPECT_EQ(thumbnail->size(), QSize(150, 100));
    DecodeOptions eighth;
    eighth.scale_denominator = 8;
    const Result<DecodedPicture> picture = DecodePicture(c.bytes, eighth);
    ASSERT_OK(picture);
    EXPECT_EQ(picture->colour.size(), QSize(750, 500));
  }
}

// libjpeg keeps every coefficient of a progressive JPEG and of one whose first scan lacks a component,
// at any scale: past its working memory such a file is too large, told from its headers before any
// decode, and the decoder itself refuses it as too large too.
TEST(PictureFile, AJpegWhoseCoefficientsPassTheWorkingMemoryIsTooLargeFromItsHeaders) {
  const QByteArray small = PlainJpeg(16, 16, qRgb(90, 90, 30));  // 4:2:0
  const JpegDecodeLayout layout = ReadJpegDecodeLayout(WithFrameSize(RescannedJpeg(small), 12000, 9000));
  EXPECT_TRUE(layout.keeps_coefficients);
  // 1500 x 1126 blocks of the brightness (rows padded to its sampling), 750 x 563 of each colour.
  EXPECT_EQ(layout.coefficient_bytes, (1500 * 1126 + 2 * 750 * 563) * 128LL);
  EXPECT_FALSE(ReadJpegDecodeLayout(WithFrameSize(small, 12000, 9000)).keeps_coefficients);
  EXPECT_TRUE(ReadJpegDecodeLayout(WithFrameSize(RescannedJpeg(small, kScanForEachComponent), 12000, 9000))
                  .keeps_coefficients);
  // 30000 x 20000 at 4:2:0 keeps 1.8 GB of coefficients; in one scan it keeps none.
  const struct {
    const char* what;
    QByteArray bytes;
    PictureProblem problem;
  } cases[] = {
      {"progressive", RescannedJpeg(small), PictureProblem::kTooLarge},
      {"a scan for each component", RescannedJpeg(small, kScanForEachComponent), PictureProblem::kTooLarge},
      {"one scan", small, PictureProblem::kNone},
  };
  ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray big = WithFrameSize(c.bytes, 30000, 20000);
    EXPECT_EQ(FindPictureProblem(big), c.problem);
    if (c.problem == PictureProblem::kNone) continue;
    EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("big.jpg"), big)), PictureProblem::kTooLarge);
    EXPECT_EQ(ProblemOfFailedDecode(big), PictureProblem::kTooLarge);
    const Result<DecodedPicture> picture = DecodePicture(big);
    ASSERT_FALSE(picture.has_value());
    EXPECT_TRUE(picture.error().contains(QStringLiteral("larger than the limit"))) << picture.error();
    JpegDecodeStatus status = JpegDecodeStatus::kOk;
    EXPECT_FALSE(DecodeJpeg(big, 4, false, &status).has_value());
    EXPECT_EQ(status, JpegDecodeStatus::kTooLarge);
  }
}

// A byte between segments that is no marker is passed over, as libjpeg passes it: before the frame
// header and before the first scan it changes neither whether the coefficients pass the working memory
// nor the memory that the decode is counted to take, past the cap and within it.
TEST(PictureFile, StrayBytesBeforeAJpegsMarkersChangeNeitherItsVerdictNorItsEstimate) {
  const QByteArray full_chroma =
      RescannedJpeg(*EncodeJpeg(Solid(16, 16, QColor(90, 90, 30)), JpegForQualityFactor(2)));
  const QByteArray half_chroma = RescannedJpeg(PlainJpeg(16, 16, qRgb(90, 90, 30)));
  const struct {
    const char* what;
    QByteArray bytes;
    PictureProblem problem;
  } cases[] = {
      {"20000 x 10000 at 4:4:4", WithFrameSize(full_chroma, 20000, 10000), PictureProblem::kTooLarge},
      {"12000 x 9000 at 4:2:0", WithFrameSize(half_chroma, 12000, 9000), PictureProblem::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray stray = c.bytes;
    stray.insert(stray.indexOf("\xFF\xDA"), '\x55');
    stray.insert(stray.indexOf("\xFF\xC2"), '\x55');
    ASSERT_EQ(stray.size(), c.bytes.size() + 2);
    EXPECT_EQ(FindPictureProblem(c.bytes), c.problem);
    EXPECT_EQ(FindPictureProblem(stray), c.problem);
    const Result<PictureInfo> info = ReadPictureInfo(stray);
    ASSERT_OK(info);
    const int denominator = JpegDenominatorWithinLimit(info->width, info->height, 1);
    const std::int64_t estimate = EstimateDecodeBytes(c.bytes, c.bytes.size(), *info, denominator, false);
    ASSERT_TRUE(ReadJpegDecodeLayout(c.bytes).keeps_coefficients);  // the share that the walk tells
    EXPECT_EQ(EstimateDecodeBytes(stray, stray.size(), *info, denominator, false), estimate + 2);
  }
}

// Why a photo cannot be used, told from its bytes:// Why a photo cannot be used, told from its bytes: a JPEG
// cut short is told apart from one that is no picture and from one too large, whether it was cut in its
// picture data or in its header.
TEST(PictureFile, TheProblemOfAPhotoIsToldFromItsBytes) {
  const QByteArray photo = *EncodeJpeg(DrawnLandscape(QSize(900, 600), 40), JpegForQuality(90));
  const QByteArray progressive = PlainJpeg(640, 480, qRgb(200, 30, 90), true);
  const struct {
    const char* what;
    QByteArray bytes;
    PictureProblem problem;
  } cases[] = {
      {"a whole photo", photo, PictureProblem::kNone},
      {"a whole progressive photo", progressive, PictureProblem::kNone},
      {"a photo with bytes after its end", photo + QByteArray(300, '\xFF'), PictureProblem::kNone},
      {"cut in half", CutInHalf(photo), PictureProblem::kCutShort},
      {"progressive, cut in half", CutInHalf(progressive), PictureProblem::kCutShort},

      {"cut in its header", photo.left(300), PictureProblem::kCutShort},
      {"text", QByteArray("hello, picture"), PictureProblem::kNotAPicture},
      {"nothing", QByteArray(), PictureProblem::kNotAPicture},
      {"a PNG over the limit", PngDeclaring(12000, 9000), PictureProblem::kTooLarge},
      {"a PNG declaring more than its bytes hold", PngDeclaring(6000, 4000), PictureProblem::kCutShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindPictureProblem(c.bytes), c.problem);
    if (c.problem != PictureProblem::kNone) {
      EXPECT_FALSE(DecodePicture(c.bytes).has_value());
      EXPECT_EQ(ProblemOfFailedDecode(c.bytes), c.problem);
    } else {
      EXPECT_OK(DecodePicture(c.bytes));
    }
  }
  ScratchFolder folder;
  EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("whole.jpg"), photo)), PictureProblem::kNone);
  EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("cut.jpg"), CutInHalf(photo))),
            PictureProblem::kCutShort);
  EXPECT_EQ(FindPictureFileProblem(folder.Path() + QStringLiteral("/gone.jpg")), PictureProblem::kMissing);
  EXPECT_EQ(CheckPictureFile(folder.Path() + QStringLiteral("/gone.jpg")), PictureProblem::kMissing);
}

// A photo as a GIF of 216 colours (six levels of each), one frame, or two when `frames` says so.
QByteArray PhotoGif(const QImage& photo, int frames = 1) {
  constexpr int kLevels = 6;
  QByteArray palette;
  for (int r = 0; r < kLevels; ++r)
    for (int g = 0; g < kLevels; ++g)
      for (int b = 0; b < kLevels; ++b) {
        palette.append(char(r * 51));
        palette.append(char(g * 51));
        palette.append(char(b * 51));
      }
  auto level = [](int v) { return (v * (kLevels - 1) + 127) / 255; };
  QByteArray indices;
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const QRgb p = photo.pixel(x, y);
      indices.append(char((level(qRed(p)) * kLevels + level(qGreen(p))) * kLevels + level(qBlue(p))));
    }
  const GifImage frame{0, 0, photo.width(), photo.height(), indices};
  return Gif("GIF89a", photo.width(), photo.height(), palette, QList<GifImage>(frames, frame));
}

// An uncompressed bitmap (its rows without padding) stored in another of the bitmap's forms: its top
// row first, or its rows as run lengths (8 bits a pixel, runs of one index each).
QByteArray TopDownBmp(const QByteArray& bmp) {
  const qsizetype offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
  const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
  const qsizetype row = (bmp.size() - offset) / height;
  QByteArray out = bmp.left(offset);
  qToLittleEndian<qint32>(-height, out.data() + 22);
  for (qint32 y = height - 1; y >= 0; --y) out += bmp.mid(offset + y * row, row);
  return out;
}
QByteArray RunLengthBmp(const QByteArray& bmp8) {
  const qsizetype offset = qFromLittleEndian<quint32>(bmp8.constData() + 10);
  const qint32 width = qFromLittleEndian<qint32>(bmp8.constData() + 18);
  QByteArray out = bmp8.left(offset);
  for (qsizetype at = offset; at < bmp8.size();) {
    const qsizetype row_end = at + width;
    while (at < row_end) {
      qsizetype run = 1;
      while (at + run < row_end && run < 255 && bmp8[at + run] == bmp8[at]) ++run;
      out.append(char(run));
      out.append(bmp8[at]);
      at += run;
    }
    out.append(QByteArray(2, '\0'));  // the row's end
  }
  out.append(QByteArray("\0\1", 2));  // the bitmap's end
  qToLittleEndian<quint32>(1, out.data() + 30);
  qToLittleEndian<quint32>(quint32(out.size() - offset), out.data() + 34);
  qToLittleEndian<quint32>(quint32(out.size()), out.data() + 2);
  return out;
}

// A photo as an uncompressed RGB TIFF whose directory comes first and whose strips follow it, as some
// cameras and scanners write them (Qt's writer puts its directory last), so that a cut falls in the
// strips while the directory is whole.
QByteArray TiffDirectoryFirst(const QImage& photo) {
  constexpr int kRowsPerStrip = 50;
  constexpr quint16 kShort = 3, kLong = 4;
  const int strips = (photo.height() + kRowsPerStrip - 1) / kRowsPerStrip;
  const int entries = 10;
  const quint32 arrays = 8 + 2 + entries * 12 + 4;  // bits per sample, then the strips' offsets and sizes
  const quint32 offsets_at = arrays + 6, counts_at = offsets_at + 4 * strips,
                pixels_at = counts_at + 4 * strips;
  QByteArray out("II*\0", 4);
  auto u16 = [&](quint32 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8 & 0xFF));
  };
  auto u32 = [&](quint32 v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
    u16(tag);
    u16(type);
    u32(count);
    if (type == kShort && count == 1) value &= 0xFFFF;  // a short value stands in the entry's first half
    u32(value);
  };
  u32(8);
  u16(entries);
  entry(256, kShort, 1, quint32(photo.width()));
  entry(257, kShort, 1, quint32(photo.height()));
  entry(258, kShort, 3, arrays);  // 8 bits each
  entry(259, kShort, 1, 1);       // no compression
  entry(262, kShort, 1, 2);       // RGB
  entry(273, kLong, quint32(strips), offsets_at);
  entry(277, kShort, 1, 3);
  entry(278, kShort, 1, kRowsPerStrip);
  entry(279, kLong, quint32(strips), counts_at);
  entry(284, kShort, 1, 1);  // the samples of a pixel together
  u32(0);
  for (int k = 0; k < 3; ++k) u16(8);
  const quint32 row_bytes = 3 * quint32(photo.width());
  for (int k = 0; k < strips; ++k) u32(pixels_at + quint32(k * kRowsPerStrip) * row_bytes);
  for (int k = 0; k < strips; ++k)
    u32(quint32(std::min(kRowsPerStrip, photo.height() - k * kRowsPerStrip)) * row_bytes);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      const QRgb p = photo.pixel(x, y);
      out.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
    }
  return out;
}

// A blank page as a fax codes it (a bilevel TIFF in one strip, Group 4): each row the same as the one
// above, one bit, then the end of the page.
QByteArray BlankFaxPage(quint32 width, quint32 height) {
  constexpr quint16 kShort = 3, kLong = 4;
  constexpr quint32 kEntries = 9, kDataAt = 8 + 2 + kEntries * 12 + 4;
  QByteArray data;
  quint32 bits = 0, pending = 0;
  auto put = [&](quint32 code, int length) {
    for (int k = length - 1; k >= 0; --k) {
      pending = pending << 1 | (code >> k & 1);
      if (++bits % 8 == 0) data.append(char(pending & 0xFF));
    }
  };
  for (quint32 y = 0; y < height; ++y) put(1, 1);  // "as above"
  put(1, 12);                                      // two ends of line end the page
  put(1, 12);
  if (bits % 8) put(0, 8 - bits % 8);
  QByteArray out("II*\0", 4);
  auto u16 = [&](quint32 v) { out.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); };
  auto u32 = [&](quint32 v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto entry = [&](quint16 tag, quint16 type, quint32 value) {
    u16(tag);
    u16(type);
    u32(1);
    u32(value);  // a short value stands in the entry's first half, little-endian
  };
  u32(8);
  u16(kEntries);
  entry(256, kLong, width);
  entry(257, kLong, height);
  entry(258, kShort, 1);  // a bit a pixel
  entry(259, kShort, 4);  // Group 4
  entry(262, kShort, 0);  // 0 is white
  entry(273, kLong, kDataAt);
  entry(277, kShort, 1);
  entry(278, kLong, height);
  entry(279, kLong, quint32(data.size()));
  u32(0);
  return out + data;
}

// A PNG made animated: the control chunk after its header, its image the default one, and a second
// frame of the same data after it.
QByteArray AnimatedPng(const QByteArray& png) {
  constexpr qsizetype kHeaderEnd = 8 + 8 + 13 + 4;  // the signature and IHDR
  const qsizetype end_chunk = png.size() - 12;
  QByteArray frame_data;
  for (qsizetype i = kHeaderEnd; i < end_chunk;) {
    const qsizetype length = qFromBigEndian<quint32>(png.constData() + i);
    if (png.mid(i + 4, 4) == "IDAT") frame_data += png.mid(i + 8, length);
    i += 12 + length;
  }
  auto be32 = [](quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
  };
  const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
  const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
  const QByteArray control = be32(1) + be32(0);  // one frame of the animation, played for ever
  const QByteArray frame = be32(0) + be32(width) + be32(height) + be32(0) + be32(0) +
                           QByteArray("\0\1\0\x0A\0\0", 6);  // a tenth of a second, replaced as it is
  return png.left(kHeaderEnd) + PngChunk("acTL", control) + png.mid(kHeaderEnd, end_chunk - kHeaderEnd) +
         PngChunk("fcTL", frame) + PngChunk("fdAT", be32(1) + frame_data) + png.right(12);
}

// Photos of every type read, whole and cut short as a broken-off copy leaves them: the whole ones are
// sound and load; the cut ones are cut short from their bytes alone, after a decode that failed and
// after a check of the file, and no decoder makes a picture of what they hold (a bitmap's missing rows
// are not filled in black).
TEST(PictureFile, EachTypeCutShortIsToldSoFromItsBytes) {
  const QImage photo = DrawnLandscape(QSize(600, 400), 40);
  const QByteArray jpeg = *EncodeJpeg(photo, JpegForQuality(90));
  const QByteArray png = Encoded(photo, "png");
  const QByteArray gif = PhotoGif(photo);
  const QByteArray animated = PhotoGif(photo, 2);
  const QByteArray bmp = Encoded(photo, "bmp");
  const QByteArray bmp8 = Encoded(photo.convertToFormat(QImage::Format_Indexed8), "bmp");
  const QByteArray top_down = TopDownBmp(bmp);
  const QByteArray runs = RunLengthBmp(bmp8);
  const QByteArray tiff = Encoded(photo, "tiff");
  const QByteArray tiff_first = TiffDirectoryFirst(photo);
  const qsizetype row8 = photo.width();  // a row of the 8-bit bitmap, 600 bytes and no padding
  // Its pixel offset inside the headers: the decoders read its rows from after its palette.
  QByteArray bmp8_offset0 = bmp8;
  qToLittleEndian<quint32>(0, bmp8_offset0.data() + 10);
  const QByteArray fax = BlankFaxPage(4960, 7016);
  const QImage white = Solid(90, 60, Qt::white);
  const QByteArray animated_png = AnimatedPng(png);
  const qsizetype second_frame = animated_png.indexOf("fdAT");
  const struct {
    const char* what;
    QByteArray bytes;
    bool cut;
    QImage looks = {};       // the picture it shows, when it is not the photo
    bool walk_tells = true;  // whether the quick walk over its structure finds it cut, or only its decoder
  } cases[] = {
      {"JPEG", jpeg, false},
      {"PNG", png, false},
      {"GIF", gif, false},
      {"BMP, 24 bits", bmp, false},
      {"BMP, 8 bits with its palette", bmp8, false},
      {"BMP, top row first", top_down, false},
      {"BMP, run lengths", runs, false},
      {"TIFF", tiff, false},
      {"TIFF, its directory first", tiff_first, false},
      {"JPEG cut in half", CutInHalf(jpeg), true},
      {"PNG cut in half", CutInHalf(png), true},
      {"GIF cut in half", CutInHalf(gif), true},
      {"BMP, 24 bits, cut in half", CutInHalf(bmp), true},
      {"BMP, 8 bits, cut in half", CutInHalf(bmp8), true},
      {"BMP, top row first, cut in half", CutInHalf(top_down), true},
      {"BMP, run lengths, cut in half", CutInHalf(runs), true},
      {"TIFF cut in half", CutInHalf(tiff), true},
      {"TIFF, its directory first, cut in half", CutInHalf(tiff_first), true},
      // Within what its palette takes: counted from the headers, the rows would still fit.
      {"BMP, 8 bits, its last row missing", bmp8.left(bmp8.size() - row8), true},
      {"PNG without its end chunk", png.left(png.size() - 12), true},
      // Only the first frame is shown: the second one's loss takes nothing from it.
      {"animated GIF cut in its second frame", animated.left(animated.size() - 1000), false},
      // Its rows are read from after the palette: 600 bytes short it lacks a row, though counted from
      // the headers its rows would fit.
      {"BMP, 8 bits, its pixel offset 0", bmp8_offset0, false},
      {"BMP, 8 bits, its pixel offset 0, 600 bytes short", bmp8_offset0.left(bmp8_offset0.size() - 600),
       true},
      // Millions of pixels in a kilobyte: its strip tells whether it is whole.
      {"TIFF, a fax page", fax, false, white},
      {"TIFF, a fax page cut in half", CutInHalf(fax), true},
      // Its directory first, its rows' codes broken off and the rest of the file zeros: libtiff finds
      // its rows' ends missing.
      {"TIFF, a fax page whose second half is zeros",
       CutInHalf(fax).leftJustified(fax.size(), '\0'),
       true,
       {},
       false},
      // What is shown and printed of an animated PNG is its default image.
      {"animated PNG", animated_png, false},
      {"animated PNG cut in its second frame", animated_png.left(second_frame + 1000), false},
      {"animated PNG cut in its default image", animated_png.left(animated_png.indexOf("IDAT") + 1000), true},
      // What a copy broken off leaves where the rest of its file was filled in.
      {"PNG, its second half zeros", CutInHalf(png).leftJustified(png.size(), '\0'), true},
  };
  ScratchFolder folder;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureProblem expected = c.cut ? PictureProblem::kCutShort : PictureProblem::kNone;
    EXPECT_EQ(FindPictureProblem(c.bytes), c.walk_tells ? expected : PictureProblem::kNone);
    EXPECT_EQ(CheckPictureFile(folder.Put(QStringLiteral("photo-%1").arg(n++), c.bytes)), expected);
    const Result<DecodedPicture> decoded = DecodePicture(c.bytes);
    EXPECT_EQ(decoded.has_value(), !c.cut);
    if (c.cut) {
      EXPECT_EQ(ProblemOfFailedDecode(c.bytes), PictureProblem::kCutShort);
    } else if (decoded) {
      // The GIF holds six levels a channel.
      EXPECT_LT(Difference(decoded->colour, c.looks.isNull() ? photo : c.looks), 20);
    }
  }
}

TEST(PictureFile, TransparencyBecomesAnAlphaPlane) {
  QImage argb(6, 4, QImage::Format_ARGB32);
  argb.fill(qRgba(10, 20, 30, 40));
  Result<DecodedPicture> picture = DecodePicture(Encoded(argb, "png"));
  ASSERT_OK(picture);
  EXPECT_EQ(qGray(picture->alpha.pixel(0, 0)), 40);
  EXPECT_EQ(QColor(picture->colour.pixel(0, 0)), QColor(10, 20, 30));
  Result<DecodedPicture> opaque = DecodePicture(Encoded(Solid(3, 3, Qt::red), "png"));
  ASSERT_OK(opaque);
  EXPECT_TRUE(opaque->alpha.isNull());
}

TEST(PictureFile, HostilePngsNeverCrash) {
  SKIP_WITHOUT_CORPUS();
  for (const char* sub : {"/png-hostile", "/pngsuite"}) {
    const QDir dir(CorpusFolder() + QLatin1String(sub));
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
      Result<DecodedPicture> picture = LoadPictureFile(dir.filePath(name));
      if (picture) {
        EXPECT_FALSE(picture->colour.isNull()) << name;
      }
    }
  }
}

}  // namespace
