/*
 * Feeds small GIF, icon, cursor and BMP streams, built in memory by the picture_bytes.h helpers,
 * to the loader and checks pixels, type and alpha flag. Some tests go through
 * AlphaBitmap::LoadPicture_Stream; others call GifReader or IconReader directly, because a reader
 * that returns true and leaves handle 0 has claimed the data, while false means it refused.
 * Expected pixels are premultiplied ARGB, so a fully transparent pixel is 0. Several tests patch
 * bytes at fixed offsets and depend on the exact layout the helpers write.
 */
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/gif_reader.h"
#include "engine/imageload/icon_reader.h"
#include "engine/imageload/png_reader.h"
#include "picture_bytes.h"
#include "test_support.h"

#include <QBuffer>
#include <QImage>

namespace {
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}
QByteArray Palette16() {
  QByteArray palette;
  for (int k = 0; k < 16; ++k) palette += Bytes({10 * k, 100 + k, 255 - k});
  return palette;
}
QByteArray Indices(int count, int modulo) {
  QByteArray out;
  for (int i = 0; i < count; ++i) out.append(char(i % modulo));
  return out;
}
}  // namespace

// The first image alone sets the bitmap's size, 6 x 4; neither the 64 x 64 screen nor the offset
// (20, 30) counts. The indices wrap at 16, so the transparent index 5 falls on pixels 5 and 21.
TEST(GifReader, FirstImageWithItsTransparency) {
  GifImage first{20, 30, 6, 4, Indices(24, 16), 5};
  GifImage second{0, 0, 2, 2, Indices(4, 16), -1};
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(Gif("GIF89a", 64, 64, Palette16(), {first, second})));
  EXPECT_EQ(bitmap.ImageType(), PicGif);
  EXPECT_TRUE(bitmap.Alpha());
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(bitmap.Height(), 4);
  for (int i = 0; i < 24; ++i) {
    const int k = i % 16;
    const QRgb pixel = bitmap.Image().pixel(i % 6, i / 6);
    if (k == 5) {
      EXPECT_EQ(pixel, 0u) << i;
    } else {
      EXPECT_EQ(pixel, qRgba(10 * k, 100 + k, 255 - k, 255)) << i;
    }
  }
}

// The helper still writes a control extension here, with its transparency flag clear, so its mere
// presence must not turn alpha on.
TEST(GifReader, WithoutTransparencyTheImageIsOpaque) {
  AlphaBitmap bitmap;
  ASSERT_TRUE(
      bitmap.LoadPicture_Stream(Gif("gif87a", 8, 8, Palette16(), {GifImage{0, 0, 8, 8, Indices(64, 16)}})));
  EXPECT_FALSE(bitmap.Alpha());
  EXPECT_EQ(bitmap.Image().pixel(3, 0), qRgba(30, 103, 252, 255));
}

TEST(GifReader, TheLastControlExtensionBeforeTheImageDecides) {
  QByteArray gif = Gif("GIF89a", 4, 4, Palette16(), {GifImage{0, 0, 4, 4, Indices(16, 16), 2}});
  // A second extension, making index 3 transparent, just before the image descriptor.
  const qsizetype descriptor = gif.indexOf(',', 13 + 48);
  // The search began at 13 + 48, past the header and the 16-colour table, so no palette byte could
  // be taken for the descriptor's comma. The length 8 is given because the extension contains zero
  // bytes.
  gif.insert(descriptor, QByteArray("\x21\xF9\x04\x01\x00\x00\x03\x00", 8));
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(gif));
  EXPECT_EQ(bitmap.Image().pixel(3, 0), 0u);
  EXPECT_NE(bitmap.Image().pixel(2, 0), 0u);
}

TEST(GifReader, RefusesOrClaims) {
  const QByteArray good = Gif("GIF89a", 8, 8, Palette16(), {GifImage{0, 0, 8, 8, Indices(64, 16)}});
  AlphaBitmap bitmap;
  QByteArray wrong = good;
  wrong.replace(0, 6, "GIF88a");
  EXPECT_FALSE(GifReader().LoadStream(wrong, bitmap));
  EXPECT_FALSE(
      GifReader().LoadStream(Gif("GIF89a", 8, 8, {}, {GifImage{0, 0, 8, 8, Indices(64, 2)}}), bitmap));
  // Cut in the middle of the image's sub-blocks: claimed, with no picture, and no later reader tries.
  EXPECT_TRUE(GifReader().LoadStream(good.left(good.size() - 8), bitmap));
  EXPECT_EQ(bitmap.handle(), 0);
  // The shortened stream must still reach the minimum size, or the refusal below could come from
  // its length.
  ASSERT_GE(good.size() - 8, kMinPictureBytes);
  EXPECT_FALSE(bitmap.LoadPicture_Stream(good.left(good.size() - 8)));
}

TEST(IconReader, PicksTheBestEntry) {
  using E = IconReader::Entry;
  auto entry = [](int size, int bits) { return E{size, size, bits, 0, 0, false}; };
  const std::vector<E> three = {entry(16, 32), entry(32, 32), entry(48, 32)};
  struct Case {
    std::vector<E> entries;
    int w, h, expected;
  };
  // Results count from 1; 0 means nothing was picked, as for the sole entry with 0 bits. The
  // scores noted fit the excess in width and height plus the bits short of 32, lowest first: 48
  // for 40 gives 8 + 8 = 16, a 4-bit entry of the right size gives 28, and a 32-bit entry of 48
  // for 32 gives 16 + 16 = 32.
  const Case cases[] = {
      {three, 48, 48, 3},  // no size asked means 48
      {three, 40, 40, 3},  // score 16
      {three, 64, 64, 3},  // every entry smaller: the second pass
      {three, 32, 32, 2},
      {{entry(32, 4), entry(48, 32)}, 32, 32, 1},  // 28 beats 32
      {{entry(32, 8), entry(32, 32)}, 32, 32, 2},  // an exact match wins at once
      {{entry(32, 0)}, 32, 32, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IconReader::PickBestEntry(c.entries, c.w, c.h), c.expected) << c.w;
}

TEST(IconReader, ThirtyTwoBitEntryCarriesItsAlpha) {
  QByteArray bgra;
  // Odd columns get alpha 128, even ones 0. Stored blue first, 200, 100 and 50 premultiply to 200
  // * 128 / 255 = 100, 50 and 25, so red ends up as 25.
  for (int i = 0; i < 16 * 16; ++i) bgra += Bytes({200, 100, 50, i % 2 ? 128 : 0});
  for (int type : {1, 2}) {
    AlphaBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPicture_Stream(Icon(type, {IconEntry{16, 16, 32, IconBitmap32(16, 16, bgra)}})));
    EXPECT_EQ(bitmap.ImageType(), type == 1 ? PicIconAlpha : PicCursorAlpha);
    EXPECT_TRUE(bitmap.Alpha());
    EXPECT_EQ(bitmap.Image().pixel(0, 0), 0u);
    EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgba(25, 50, 100, 128));
  }
}

TEST(IconReader, MaskedEntryTakesItsTransparencyFromTheMask) {
  // Sixteen entries of four bytes, blue first, so the byte at 4 * 3 is the blue of entry 3, which
  // every pixel uses.
  QByteArray palette(64, '\0');
  palette[4 * 3] = char(255);  // entry 3: blue
  QByteArray mask(8 * 8, '\0');
  mask[0] = 1;  // bottom-left pixel transparent
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(
      Icon(1, {IconEntry{8, 8, 4, IconBitmap4(8, 8, palette, QByteArray(64, 3), mask)}})));
  EXPECT_EQ(bitmap.ImageType(), PicIconMasked);
  EXPECT_TRUE(bitmap.Alpha());
  EXPECT_EQ(bitmap.Image().pixel(0, 7), 0u);
  EXPECT_EQ(bitmap.Image().pixel(1, 7), qRgba(0, 0, 255, 255));
  // The same bitmap is loaded again with an empty mask, so the alpha flag of the first load has to
  // go.
  ASSERT_TRUE(bitmap.LoadPicture_Stream(
      Icon(2, {IconEntry{8, 8, 4, IconBitmap4(8, 8, palette, QByteArray(64, 3), QByteArray(64, '\0'))}})));
  EXPECT_EQ(bitmap.ImageType(), PicCursorMasked);
  EXPECT_FALSE(bitmap.Alpha());
}

TEST(IconReader, PngEntryOf256Pixels) {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(qRgba(1, 2, 3, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  AlphaBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadPicture_Stream(Icon(1, {IconEntry{0, 0, 0, png}})));
  EXPECT_EQ(bitmap.ImageType(), PicIconPng);
  EXPECT_EQ(bitmap.Width(), 256);
}

TEST(IconReader, RefusesFaultyDirectories) {
  const QByteArray good = Icon(1, {IconEntry{16, 16, 32, IconBitmap32(16, 16, QByteArray(1024, '\1'))}});
  AlphaBitmap bitmap;
  // The type is at offset 2, the count at 4 and the entry's byte count at 14 to 17, so 0x7F at 16
  // turns 1128 bytes into more than eight million. The untouched stream loads at the end, which
  // shows that each refusal is due to its one changed byte.
  auto with = [&good](int at, char value) {
    QByteArray bytes = good;
    bytes[at] = value;
    return bytes;
  };
  EXPECT_FALSE(IconReader().LoadStream(with(4, 0), 0, 0, bitmap));      // count 0
  EXPECT_FALSE(IconReader().LoadStream(with(0, 1), 0, 0, bitmap));      // reserved 1
  EXPECT_FALSE(IconReader().LoadStream(with(2, 3), 0, 0, bitmap));      // type 3
  EXPECT_FALSE(IconReader().LoadStream(with(16, 0x7F), 0, 0, bitmap));  // bytes beyond the data
  EXPECT_TRUE(IconReader().LoadStream(good, 0, 0, bitmap));
}

TEST(PixelLimit, HeadersAskingForMoreAreRefusedBeforeDecoding) {
  // A GIF image of 65535 x 65535 in a few bytes: claimed, and no picture.
  GifImage huge{0, 0, 65535, 65535, Indices(4, 16)};
  AlphaBitmap bitmap;
  EXPECT_TRUE(GifReader().LoadStream(Gif("GIF89a", 65535, 65535, Palette16(), {huge}), bitmap));
  EXPECT_EQ(bitmap.handle(), 0);
  // A 32-bit BMP header of 100000 x 100000 over a few bytes goes to the platform decoder, which is
  // refused at its header too.
  QByteArray bmp = Bmp32(4, 4, QByteArray(64, '\1'));
  bmp[18] = char(0xA0), bmp[19] = char(0x86), bmp[20] = char(0x01);  // width 100000
  bmp[22] = char(0xA0), bmp[23] = char(0x86), bmp[24] = char(0x01);  // height 100000
  EXPECT_FALSE(bitmap.LoadPicture_Stream(bmp));
  EXPECT_EQ(bitmap.handle(), 0);
}

TEST(HostileHeaders, AreReadWithinTheData) {
  auto patched = [](QByteArray bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  const QByteArray bmp = Bmp32(4, 4, QByteArray(64, '\1'));
  const QByteArray icon = Icon(1, {IconEntry{16, 16, 32, IconBitmap32(16, 16, QByteArray(1024, '\1'))}});
  constexpr qsizetype kEntryOffset = 18;  // the directory entry's image offset
  constexpr qsizetype kEntryData = 22;    // where the entry's bitmap header starts
  struct Case {
    const char* name;
    QByteArray bytes;
    bool platform_decodes = false;  // the platform decoder makes the picture, from inside the data
  };
  // Read as a signed 32-bit number, 0x80000000 is negative and cannot be negated, and 0x7FFFFFF0
  // plus the entry's 1128 bytes passes the signed limit. The two-colour GIF is coded with a
  // minimum code size of 2, so indices 2 and 3 can be written though the table lacks them.
  const Case cases[] = {
      // Its rows would lie past its end: a file cut short, not handed to any decoder.
      {"BMP pixel offset with its top bit set", patched(bmp, 10, 0x80000000u)},
      {"BMP height of -2^31", patched(bmp, 22, 0x80000000u)},
      {"ICO entry starting past the data", patched(icon, kEntryOffset, 0x7FFFFFF0u)},
      {"ICO bitmap header of 20 bytes", patched(icon, kEntryData, 20)},
      {"ICO bitmap header longer than the entry", patched(icon, kEntryData, 0xFFFFFFFFu)},
      {"GIF index past its two-colour table",
       Gif("GIF89a", 8, 8, Bytes({1, 2, 3, 4, 5, 6}), {GifImage{0, 0, 8, 8, Indices(64, 4)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.bytes.size(), kMinPictureBytes);
    AlphaBitmap bitmap;
    EXPECT_EQ(bitmap.LoadPicture_Stream(c.bytes), c.platform_decodes);
    EXPECT_EQ(bitmap.Width(), c.platform_decodes ? 4 : 0);
  }
}
