#include "engine/imageload/alpha_bitmap.h"
#include "picture_bytes.h"
#include "test_support.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {
QByteArray Pixels(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(char(b));
  return out;
}
// Enough pixels that every load passes the 57-byte minimum.
QByteArray Row(std::initializer_list<int> first_pixel, int width, std::initializer_list<int> rest) {
  QByteArray out = Pixels(first_pixel);
  while (out.size() < width * 4) out += Pixels(rest);
  return out;
}
QByteArray BottomRow(const AlphaBitmap& bitmap) {
  return QByteArray(reinterpret_cast<const char*>(bitmap.RowFromBottom(0)), bitmap.ScanWidth());
}
}  // namespace

TEST(AlphaBitmap, AnalysesTheFourthByteOfA32BitBmp) {
  struct Case {
    const char* name;
    QByteArray pixels;
    int type;
    bool alpha;
    QByteArray bottom_row_after;
  };
  const Case cases[] = {
      {"alpha all 0", Row({10, 20, 30, 0}, 4, {1, 2, 3, 0}), PicBitmap, false,
       Row({10, 20, 30, 0}, 4, {1, 2, 3, 0})},
      {"alpha all 255", Row({10, 20, 30, 255}, 4, {1, 2, 3, 255}), PicBitmapPremultiplied, true,
       Row({10, 20, 30, 255}, 4, {1, 2, 3, 255})},
      {"straight: colour under alpha 0",
       Pixels({10, 0, 0, 0, 200, 200, 200, 128, 9, 8, 7, 255, 1, 1, 1, 255}), PicBitmapStraightAlpha, true,
       Pixels({0, 0, 0, 0, 100, 100, 100, 128, 9, 8, 7, 255, 1, 1, 1, 255})},
      {"premultiplied-looking stays", Pixels({100, 100, 100, 128, 1, 2, 3, 255, 0, 0, 0, 0, 5, 5, 5, 5}),
       PicBitmapPremultiplied, true, Pixels({100, 100, 100, 128, 1, 2, 3, 255, 0, 0, 0, 0, 5, 5, 5, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray pixels = c.pixels + Row({0, 0, 0, 255}, 4, {0, 0, 0, 255});  // a second row, alpha 255
    if (c.type == PicBitmap) pixels = c.pixels + c.pixels;
    AlphaBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPicture_Stream(Bmp32(4, 2, pixels)));
    EXPECT_EQ(bitmap.ImageType(), c.type);
    EXPECT_EQ(bitmap.Alpha(), c.alpha);
    EXPECT_EQ(BottomRow(bitmap), c.bottom_row_after);
  }
  // The proof can come last: colour under alpha 0 in the top row's last pixel, after every visible one.
  AlphaBitmap last;
  ASSERT_TRUE(
      last.LoadPicture_Stream(Bmp32(4, 2,
                                    Row({1, 2, 3, 255}, 4, {1, 2, 3, 255}) +
                                        Row({4, 5, 6, 128}, 3, {4, 5, 6, 128}) + Pixels({10, 0, 0, 0}))));
  EXPECT_EQ(last.ImageType(), PicBitmapStraightAlpha);
  EXPECT_EQ(last.Image().pixel(3, 0), 0u);
  EXPECT_EQ(last.Image().pixel(0, 0), qRgba(3, 2, 2, 128));
}

TEST(AlphaBitmap, NegativeHeightRowsEndBottomUp) {
  const QByteArray top = Row({1, 1, 1, 255}, 4, {1, 1, 1, 255});
  const QByteArray bottom = Row({2, 2, 2, 255}, 4, {2, 2, 2, 255});
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(Bmp32(4, -2, top + bottom)));
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(BottomRow(bitmap), bottom);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgba(1, 1, 1, 255));
}

TEST(AlphaBitmap, SavedBytesLoadBackTheSame) {
  AlphaBitmap bitmap;
  QByteArray pixels;
  for (int i = 0; i < 12; ++i) pixels += Pixels({200, i, 2 * i, 100 + i});
  ASSERT_TRUE(bitmap.LoadPicture_Stream(Bmp32(4, 3, pixels)));
  EXPECT_EQ(bitmap.ImageType(), PicBitmapStraightAlpha);
  QByteArray saved;
  ASSERT_TRUE(bitmap.SaveToStream(saved));
  EXPECT_EQ(saved.size(), 54 + 48);
  AlphaBitmap again;
  ASSERT_TRUE(again.LoadPicture_Stream(saved));
  EXPECT_EQ(again.ImageType(), PicBitmapPremultiplied);
  EXPECT_EQ(again.Image(), bitmap.Image());

  // A picture with alpha whose every pixel is transparent comes back transparent, not opaque black.
  AlphaBitmap clear;
  ASSERT_TRUE(clear.LoadPicture_Stream(Png(4, 4, 8, 6, QByteArray(4 * 17, '\0'))));
  ASSERT_TRUE(clear.Alpha());
  ASSERT_TRUE(clear.SaveToStream(saved));
  ASSERT_TRUE(again.LoadPicture_Stream(saved));
  EXPECT_EQ(again.ImageType(), PicBitmapPremultiplied);
  EXPECT_TRUE(again.Alpha());
  EXPECT_EQ(again.Image(), clear.Image());
  // Without alpha, and in bytes that carry no mark, all alpha bytes 0 still mean a picture without alpha.
  AlphaBitmap plain;
  ASSERT_TRUE(plain.InitializeDIB(4, 4));
  ASSERT_TRUE(plain.SaveToStream(saved));
  EXPECT_EQ(ImageHelpers::ReadU32(saved, 6), 0u);
  ASSERT_TRUE(again.LoadPicture_Stream(saved));
  EXPECT_EQ(again.ImageType(), PicBitmap);
  EXPECT_FALSE(again.Alpha());
}

TEST(AlphaBitmap, SaveToStreamLayout) {
  AlphaBitmap bitmap;
  QByteArray untouched("keep");
  EXPECT_FALSE(bitmap.SaveToStream(untouched));
  EXPECT_EQ(untouched, "keep");
  ASSERT_TRUE(bitmap.InitializeDIB(1, 1));
  QByteArray out;
  ASSERT_TRUE(bitmap.SaveToStream(out));
  ASSERT_EQ(out.size(), 58);
  EXPECT_EQ(ImageHelpers::ReadU32(out, 2), 58u);
  EXPECT_EQ(ImageHelpers::ReadU32(out, 10), 54u);
  EXPECT_EQ(ImageHelpers::ReadU32(out, 34), 4u);
  EXPECT_EQ(ImageHelpers::ReadU16(out, 28), 32);
}

TEST(AlphaBitmap, RefusesShortOrFaultyInputKeepingWhatItHad) {
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.InitializeDIB(3, 3));
  EXPECT_FALSE(bitmap.LoadPicture_Stream(QByteArray(56, 'x')));
  EXPECT_NE(bitmap.handle(), 0);
  EXPECT_FALSE(bitmap.LoadPicture_Stream(QByteArray(100, 'x'), 0, 0, 10, 95));  // past the end
  EXPECT_NE(bitmap.handle(), 0);
  // 57 bytes that no reader takes: the old picture is gone.
  EXPECT_FALSE(bitmap.LoadPicture_Stream(QByteArray(57, 'x')));
  EXPECT_EQ(bitmap.handle(), 0);
  // A "BM" header with width 0 is refused outright.
  EXPECT_FALSE(bitmap.LoadPicture_Stream(Bmp32(0, 4, QByteArray(64, '\1'))));
}

// A pixel offset below the two headers (14 bytes and the info header's own size) would take header
// bytes as pixels: such data goes to the platform decoder, which finds the pixels after the headers.
TEST(AlphaBitmap, APixelOffsetInsideTheHeadersGoesToThePlatformDecoder) {
  const QByteArray pixels = QByteArray::fromHex(
      "10203040"
      "50607080"
      "90a0b0c0"
      "d0e0f0ff");
  for (const std::uint32_t offset : {0u, 14u, 53u}) {
    SCOPED_TRACE(offset);
    QByteArray bmp = Bmp32(2, 2, pixels);
    qToLittleEndian(offset, bmp.data() + 10);
    AlphaBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPicture_Stream(bmp));
    const QByteArray bottom(reinterpret_cast<const char*>(bitmap.RowFromBottom(0)), 8);
    EXPECT_EQ(bottom.left(3).toHex(), "102030");
    EXPECT_EQ(bottom.mid(4, 3).toHex(), "506070");
  }
}

// An uncompressed bitmap whose bytes end before the rows it declares is damaged: it is refused before
// any decoder sees it (the platform's would allocate every declared row first, 541 MB for the first
// case). A file that holds its rows still loads.
TEST(AlphaBitmap, RefusesABitmapDeclaringMoreRowsThanItsBytesHold) {
  struct Case {
    int width, height, bit_count, pixel_bytes;
  };
  const Case cases[] = {
      {127, 528000, 32, 239},  // the fuzzer's find: 293 bytes in all
      {64, 4000, 24, 192},     // three rows of 4000
      {64, -4000, 24, 192},    // top-down
      {640, 480, 16, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bit_count);
    QByteArray bmp = Bmp32(c.width, c.height, QByteArray(c.pixel_bytes, '\x40'));
    qToLittleEndian(std::uint16_t(c.bit_count), bmp.data() + 28);
    AlphaBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadPicture_Stream(bmp));
    EXPECT_EQ(bitmap.handle(), 0);
  }
  QByteArray whole = Bmp32(64, 3, QByteArray(192 * 3, '\x40'));
  qToLittleEndian(std::uint16_t(24), whole.data() + 28);
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(whole));
  EXPECT_EQ(bitmap.Width(), 64);
  EXPECT_EQ(bitmap.Height(), 3);
  // The rows are counted from the pixel offset: an 8-bit bitmap one row short, which its palette's
  // 1024 bytes hide from a count that starts after the headers, is refused too.
  QImage indexed(64, 40, QImage::Format_Indexed8);
  indexed.setColorCount(256);
  for (int k = 0; k < 256; ++k) indexed.setColor(k, qRgb(k, 255 - k, k / 2));
  indexed.fill(7);
  QByteArray bmp8;
  QBuffer buffer(&bmp8);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(indexed.save(&buffer, "BMP"));
  AlphaBitmap whole8;
  ASSERT_TRUE(whole8.LoadPicture_Stream(bmp8));
  EXPECT_EQ(whole8.Height(), 40);
  AlphaBitmap short8;
  EXPECT_FALSE(short8.LoadPicture_Stream(bmp8.left(bmp8.size() - 64)));
  EXPECT_EQ(short8.handle(), 0);
  // Its pixel offset inside the headers: the rows are read, and counted, from after the palette, so
  // that one cut by fewer bytes than the palette holds hands on no row it did not read.
  qToLittleEndian<std::uint32_t>(0, bmp8.data() + 10);
  AlphaBitmap at_zero;
  ASSERT_TRUE(at_zero.LoadPicture_Stream(bmp8));
  EXPECT_EQ(at_zero.Height(), 40);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(at_zero.RowFromBottom(0)), 3).toHex(), "03f807");
  AlphaBitmap short_at_zero;
  EXPECT_FALSE(short_at_zero.LoadPicture_Stream(bmp8.left(bmp8.size() - 600)));
  EXPECT_EQ(short_at_zero.handle(), 0);
}

TEST(AlphaBitmap, StreamRangeStartsWhereAsked) {
  const QByteArray bmp = Bmp32(2, 2, QByteArray(16, char(255)));
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(QByteArray(10, 'z') + bmp, 0, 0, 10, 0));
  EXPECT_EQ(bitmap.Width(), 2);
}

TEST(AlphaBitmap, OtherFormatsGoToThePlatformDecoder) {
  QImage photo(8, 6, QImage::Format_RGB32);
  photo.fill(qRgb(10, 200, 30));
  for (const char* format : {"JPG", "BMP"}) {
    SCOPED_TRACE(format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, format));
    AlphaBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPicture_Stream(bytes));
    EXPECT_EQ(bitmap.ImageType(), PicBitmap);
    EXPECT_FALSE(bitmap.Alpha());
    EXPECT_EQ(bitmap.Width(), 8);
  }
}

TEST(AlphaBitmap, InitializeDIB) {
  AlphaBitmap bitmap;
  EXPECT_TRUE(bitmap.InitializeDIB(10, -5));
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_FALSE(bitmap.InitializeDIB(10, 0));
  EXPECT_EQ(bitmap.handle(), 0);
  EXPECT_FALSE(bitmap.InitializeDIB(0, 5));
  EXPECT_FALSE(bitmap.InitializeDIB(100000, 100000));
}

TEST(AlphaBitmap, ScaleImage) {
  AlphaBitmap bitmap;
  int w = 7, h = 9;
  bitmap.ScaleImage(50, 50, w, h, 0);
  EXPECT_EQ(w, 7);  // no picture: untouched
  ASSERT_TRUE(bitmap.InitializeDIB(100, 50));
  struct Case {
    int dw, dh, mode, w, h;
  };
  for (const Case& c : {Case{50, 50, 0, 50, 25}, Case{400, 400, 1, 100, 50}, Case{400, 40, 1, 80, 40},
                        Case{400, 40, 2, 400, 40}, Case{400, 40, 3, 100, 50}, Case{400, 40, -1, 100, 50}}) {
    bitmap.ScaleImage(c.dw, c.dh, w, h, c.mode);
    EXPECT_EQ(w, c.w) << c.dw << "x" << c.dh << " mode " << c.mode;
    EXPECT_EQ(h, c.h) << c.dw << "x" << c.dh << " mode " << c.mode;
  }
  ASSERT_TRUE(bitmap.InitializeDIB(10, 10));
  bitmap.ScaleImage(7, 7, w, h, 0);
  EXPECT_EQ(w, 6);  // 0.7 in single precision is a little below
}

TEST(AlphaBitmap, RenderOpacityAndSize) {
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(Bmp32(4, 4, QByteArray(64, char(255)))));
  auto drawn = [&](int opacity) {
    QImage target(4, 4, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    int dx = 0, dy = 0;
    EXPECT_TRUE(bitmap.Render(&painter, 0, 0, dx, dy, opacity));
    if (opacity != 0) {
      EXPECT_EQ(dx, 4);  // the picture's width comes back
    }
    painter.end();
    return qRed(target.pixel(1, 1));
  };
  EXPECT_EQ(drawn(0), 0);
  EXPECT_EQ(drawn(100), 255);
  EXPECT_EQ(drawn(200), 255);
  EXPECT_EQ(drawn(-30), drawn(130));
  EXPECT_NEAR(drawn(30), 76, 1);
  EXPECT_FALSE(AlphaBitmap().Render(nullptr, 0, 0, 100));
}

TEST(AlphaBitmap, CopyAndOriginalFormat) {
  const QByteArray bmp = Bmp32(2, 2, QByteArray(16, char(128)));
  AlphaBitmap bitmap;
  QByteArray original;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(bmp));
  EXPECT_FALSE(bitmap.GetOrginalFormat(original));
  ASSERT_TRUE(bitmap.LoadPicture_Stream(bmp, 0, 0, 0, 0, true));
  ASSERT_TRUE(bitmap.GetOrginalFormat(original));
  EXPECT_EQ(original, bmp);
  AlphaBitmap copy;
  bitmap.CopyImageTo(&copy, true);
  EXPECT_EQ(copy.Image(), bitmap.Image());
  EXPECT_EQ(copy.ImageType(), bitmap.ImageType());
  ASSERT_TRUE(copy.GetOrginalFormat(original));
}

TEST(AlphaBitmap, SaveToFileAsksBeforeReplacing) {
  ScratchFolder folder;
  const QString path = folder.Put("b.bmp", "old");
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.InitializeDIB(2, 2));
  EXPECT_FALSE(bitmap.SaveToFile(path, [] { return false; }));
  AlphaBitmap loaded;
  EXPECT_FALSE(loaded.LoadPicture_File(path));
  EXPECT_TRUE(bitmap.SaveToFile(path, [] { return true; }));
  EXPECT_TRUE(loaded.LoadPicture_File(path));
  EXPECT_EQ(loaded.Width(), 2);
}

TEST(AlphaBitmap, OtherFormatsGoToTheDecodersThatJudgeThem) {
  // A 24-bit bitmap stored top row first: red on top, blue below.
  QImage photo(8, 6, QImage::Format_RGB32);
  photo.fill(qRgb(0, 0, 255));
  for (int x = 0; x < 8; ++x) photo.setPixel(x, 0, qRgb(255, 0, 0));
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "BMP"));
  const qsizetype offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
  const qsizetype row = (bmp.size() - offset) / 6;
  QByteArray top_down = bmp.left(offset);
  qToLittleEndian<qint32>(-6, top_down.data() + 22);
  for (int y = 5; y >= 0; --y) top_down += bmp.mid(offset + y * row, row);
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(top_down));
  ASSERT_EQ(bitmap.Height(), 6);
  const std::uint8_t* top = bitmap.RowFromBottom(5);
  EXPECT_EQ(int(top[2]), 255);  // blue, green, red, alpha
  EXPECT_EQ(int(top[0]), 0);
  // What the decoders refuse loads nothing: a bitmap whose rows run past its end, a GIF whose image
  // data ends early in a block end of its own.
  AlphaBitmap cut;
  EXPECT_FALSE(cut.LoadPicture_Stream(top_down.left(top_down.size() - row)));
  QByteArray indices(64 * 8, '\0');
  for (int i = 0; i < indices.size(); ++i) indices[i] = char(i % 2);
  const QByteArray gif =
      Gif("GIF89a", 64, 8, QByteArray("\0\0\0\xFF\xFF\xFF", 6), {GifImage{0, 0, 64, 8, indices}});
  AlphaBitmap whole_gif;
  EXPECT_TRUE(whole_gif.LoadPicture_Stream(gif));
  AlphaBitmap ended_gif;
  EXPECT_FALSE(ended_gif.LoadPicture_Stream(gif.left(gif.size() / 2) + QByteArray("\0;", 2)));
}
