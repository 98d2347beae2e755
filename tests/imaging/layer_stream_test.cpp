/*
 * Writes page surfaces to a layer stream, reads them back and compares objects or bytes. Object 0
 * is the page and each layer adds three objects: a picture, a mask and a frame. Writing leaves the
 * encoded bytes on an object as its picture_code, and later writes reuse them until the pixels
 * change. The damage tests patch a valid stream at fixed byte offsets, so they depend on the
 * record layout and on object 0 having no text. A failed read must leave the target surface as it
 * was.
 */
#include "imaging/layer_stream.h"

#include "imaging/page_surface.h"
#include "test_pictures.h"
#include "test_support.h"

#include <QRandomGenerator>

namespace {

QImage Noise(int w, int h, quint32 seed) {
  // The fixed seed gives the same pixels on each run, and noise makes a misplaced or altered pixel
  // show up in the comparison.
  QRandomGenerator random(seed);
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
  return image;
}

// A page of two layers with every field set to something other than its default.
PageSurface SamplePage() {
  // Gives 7 objects: the page and two layers of three. Sizes, positions, alpha levels and texts
  // depend on the layer number, so swapped layers would not compare equal.
  PageSurface s;
  s.SetBackground(QColor(1, 2, 3));
  s.NewPicture(0, 64, 48);
  s.Fill(0, QStringLiteral("240,230,220"));
  for (int layer = 1; layer <= 2; ++layer) {
    const int picture = s.AddObject();
    s.SetPicture(picture, Noise(20 + layer, 10 + layer, quint32(layer)));
    s.SetAlpha(picture, Grey(20 + layer, 10 + layer, 90 + layer));
    s.SetRect(picture, QRect(-3 * layer, 4, 30, 20));
    s.SetRotation(picture, 90.001);
    s.SetTransparency(picture, 200);
    s.SetMode(picture, kModeText);
    s.SetChannelShift(picture, 1, -12);
    s.SetText(picture, QStringLiteral("<Values><V02>1</V02><V22>相片 %1</V22></Values>").arg(layer));
    const int mask = s.AddObject();
    s.SetPicture(mask, Grey(16, 16, 255));
    s.SetMasksBelow(mask, true);
    s.SetVisible(mask, false);
    s.SetText(mask, QStringLiteral("%1").arg(layer + 4));
    s.AddObject();  // an empty frame object
    s.SetFilter(s.CurrentObject(), kFilterNone);
    s.SetBlend(s.CurrentObject(), kBlendOverlay);
  }
  return s;
}

void ExpectSameObjects(const PageSurface& a, const PageSurface& b) {
  // Stops this helper before the loop could index past the shorter surface. It returns only from
  // here, so the calling test goes on.
  ASSERT_EQ(a.ObjectCount(), b.ObjectCount());
  EXPECT_EQ(a.Background(), b.Background());
  for (int i = 0; i < a.ObjectCount(); ++i) {
    const SurfaceObject &x = a.Object(i), &y = b.Object(i);
    EXPECT_EQ(x.picture, y.picture) << i;
    EXPECT_EQ(x.alpha, y.alpha) << i;
    EXPECT_EQ(QRect(x.left, x.top, x.width, x.height), QRect(y.left, y.top, y.width, y.height)) << i;
    EXPECT_EQ(x.rotation, y.rotation);
    EXPECT_EQ(x.transparency, y.transparency);
    EXPECT_EQ(x.mode, y.mode);
    EXPECT_EQ(x.blend, y.blend);
    EXPECT_EQ(x.filter, y.filter);
    EXPECT_EQ(x.visible, y.visible);
    EXPECT_EQ(x.masks_below, y.masks_below);
    EXPECT_EQ(x.channel_shift, y.channel_shift);
    EXPECT_EQ(x.text, y.text);
  }
}

TEST(LayerStream, RoundTripsLosslessly) {
  const PageSurface page = SamplePage();
  Result<QByteArray> bytes = WriteLayerStream(page);
  ASSERT_OK(bytes);
  EXPECT_TRUE(bytes->startsWith("IMAGEENLAYERS"));
  PageSurface back;
  ASSERT_OK(ReadLayerStream(*bytes, back));
  ExpectSameObjects(page, back);
  // Written again unchanged, the stream is the same byte for byte: nothing was encoded anew.
  Result<QByteArray> again = WriteLayerStream(back);
  ASSERT_OK(again);
  EXPECT_EQ(*again, *bytes);
}

TEST(LayerStream, UnchangedPlanesAreCopiedNotEncodedAgain) {
  PageSurface page = SamplePage();
  ASSERT_OK(WriteLayerStream(page));
  // The address stands for the identity of the encoded bytes: if it is the same after the second
  // write, the picture was not encoded again.
  const auto* before = page.Object(1).picture_code.get();
  ASSERT_NE(before, nullptr);
  page.SetLeft(1, 33);  // a move changes no pixels
  ASSERT_OK(WriteLayerStream(page));
  EXPECT_EQ(page.Object(1).picture_code.get(), before);
  page.Fill(1, QStringLiteral("1,1,1"));  // new pixels drop the old bytes
  EXPECT_EQ(page.Object(1).picture_code, nullptr);
}

TEST(LayerStream, AJpegQualityStoresColourAsJpegAndAlphaLosslessly) {
  PageSurface page = SamplePage();
  page.SetPicture(1, Quarters(64, 64));
  page.SetAlpha(1, Grey(64, 64, 10));
  // The 90 is the JPEG quality. Only colour is coded with loss, so the alpha below must match
  // exactly while colours get a tolerance of 6.
  Result<QByteArray> jpeg = WriteLayerStream(page, LayerStreamOptions{90});
  ASSERT_OK(jpeg);
  PageSurface back;
  ASSERT_OK(ReadLayerStream(*jpeg, back));
  EXPECT_EQ(back.Object(1).picture_code->coding, kPlaneJpeg);
  EXPECT_EQ(back.Object(1).picture_code->quality, 90);
  EXPECT_EQ(back.Alpha(1), page.Alpha(1));
  EXPECT_NEAR(QColor(back.Picture(1).pixel(10, 10)).red(), 20, 6);
  EXPECT_NEAR(QColor(back.Picture(1).pixel(50, 50)).green(), 210, 6);
}

TEST(LayerStream, APageWithoutLayersHoldsThePageAlone) {
  PageSurface page;
  page.NewPicture(0, 8, 8);
  Result<QByteArray> bytes = WriteLayerStream(page);
  ASSERT_OK(bytes);
  PageSurface back;
  // The target starts with an extra object, so a read that added to the surface instead of
  // replacing its objects would not end with a count of 1.
  back.AddObject();
  ASSERT_OK(ReadLayerStream(*bytes, back));
  EXPECT_EQ(back.ObjectCount(), 1);
  EXPECT_EQ(back.PageSize(), QSize(8, 8));
}

TEST(LayerStream, DamagedStreamsFailAndLeaveTheSurfaceAsItWas) {
  const QByteArray good = *WriteLayerStream(SamplePage());
  // Takes the bytes by value, so the edit goes to a copy and the good stream stays whole for the
  // next case. The number is written in the byte order of the machine.
  auto put_u32 = [](QByteArray bytes, int at, quint32 v) {
    std::memcpy(bytes.data() + at, &v, 4);
    return bytes;
  };
  QByteArray flipped = good;
  // Adds up to 94: 13 of signature, 12 of header, 4 of record length, 48 of record fields and 17
  // that open the plane.
  const int page_pixels = 13 + 12 + 4 + 16 + 8 + 2 + 12 + 6 + 4 + 17;  // object 0's deflated colour
  // Inverting all eight bits is sure to change the byte, and 6 bytes in lies within the deflated
  // data.
  flipped[page_pixels + 6] = char(~flipped[page_pixels + 6]);
  // The patched offsets are the version at 13, the object count at 21 and the first record's
  // length at 25. The other signature also has 13 characters, so nothing after it shifts.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"signature only", good.left(13)},
      {"other signature", QByteArray("VELLORANPAGES") + good.mid(13)},
      {"unknown version", put_u32(good, 13, 99)},
      {"no objects", put_u32(good, 21, 0)},
      {"huge object count", put_u32(good, 21, 0xFFFFFFFF)},
      {"record longer than the stream", put_u32(good, 25, 0x7FFFFFFF)},
      {"damaged picture bytes", flipped},
  };
  for (const auto& c : cases) {
    PageSurface target = SamplePage();
    // The target is filled beforehand, and its written form is compared before and after, so a
    // read that failed halfway and left some objects behind would show.
    const QByteArray before = *WriteLayerStream(target);
    EXPECT_FALSE(ReadLayerStream(c.bytes, target).has_value()) << c.what;
    EXPECT_EQ(*WriteLayerStream(target), before) << c.what;
  }
  // Cut at every length: always a failure, never a crash.
  for (qsizetype n = 0; n < good.size(); n += 7) {
    // Lengths go up in steps of 7 and stay below the full size, so the complete stream, which
    // would read, is not among them.
    PageSurface target;
    EXPECT_FALSE(ReadLayerStream(good.left(n), target).has_value()) << n;
  }
}

TEST(LayerStream, HoldsAsManyLayersAsSixteenBitObjectIndexesReach) {
  // Equals 32767, the largest signed 16-bit number: one page object and three for each of 10922
  // layers.
  constexpr int kLargestObjectCount = 3 * 10922 + 1;
  PageSurface page;
  page.NewPicture(0, 4, 4);
  while (page.ObjectCount() < kLargestObjectCount) page.AddObject();
  Result<QByteArray> bytes = WriteLayerStream(page);
  ASSERT_OK(bytes);
  PageSurface back;
  ASSERT_OK(ReadLayerStream(*bytes, back));
  EXPECT_EQ(back.LayerCount(), 10922);
  page.AddObject();
  // With 32768 objects the stream is still written; it is the reader that refuses it.
  EXPECT_FALSE(ReadLayerStream(*WriteLayerStream(page), back).has_value());
}

TEST(LayerStream, APictureClaimingMorePixelsThanItsBytesCanHoldIsRefusedBeforeAllocation) {
  PageSurface page;
  page.NewPicture(0, 4, 4);
  QByteArray bytes = *WriteLayerStream(page);
  // The page's picture plane begins after the record's fixed fields and its empty text.
  const int plane = 13 + 12 + 4 + 16 + 8 + 2 + 12 + 6 + 4;
  const quint32 huge = 9000;
  // Width is at 1 and height at 5 in the plane. The stream now claims 81 million pixels but still
  // carries the few bytes of a 4 by 4 picture.
  std::memcpy(bytes.data() + plane + 1, &huge, 4);
  std::memcpy(bytes.data() + plane + 5, &huge, 4);
  PageSurface target;
  const Result<void> read = ReadLayerStream(bytes, target);
  ASSERT_FALSE(read.has_value());
  // Either check may refuse it first, the one on size or the one on the bytes present, so both
  // wordings pass.
  EXPECT_TRUE(read.error().contains(QStringLiteral("limit")) ||
              read.error().contains(QStringLiteral("short")))
      << read.error();
}

TEST(LayerStream, HonoursTheJpegQualityAndAFailedReadKeepsTheSurface) {
  PageSurface page;
  page.NewPicture(0, 64, 48);
  // The added object gets index 1, which the calls below use directly.
  page.SetPicture(page.AddObject(), Quarters(32, 32));
  page.SetText(1, QStringLiteral("<Values><V02>1</V02></Values>"));
  constexpr int kQuality = 70;
  LayerStreamOptions jpeg;
  jpeg.jpeg_quality = kQuality;
  const Result<QByteArray> lossless_bytes = WriteLayerStream(page);
  const Result<QByteArray> jpeg_bytes = WriteLayerStream(page, jpeg);
  ASSERT_OK(lossless_bytes);
  ASSERT_OK(jpeg_bytes);
  PageSurface back;
  ASSERT_OK(ReadLayerStream(*lossless_bytes, back));
  EXPECT_EQ(back.Picture(1), page.Picture(1));
  EXPECT_EQ(back.Text(1), page.Text(1));
  // Reads into the surface that already holds the lossless version, so the JPEG coding seen next
  // must come from this read.
  ASSERT_OK(ReadLayerStream(*jpeg_bytes, back));
  EXPECT_EQ(back.Object(1).picture_code->coding, kPlaneJpeg);
  EXPECT_EQ(back.Object(1).picture_code->quality, kQuality);
  EXPECT_FALSE(ReadLayerStream(jpeg_bytes->left(100), back).has_value());
  // Two objects and quality 70 show that the earlier successful read is still in place after the
  // cut stream failed.
  EXPECT_EQ(back.ObjectCount(), 2);
  EXPECT_EQ(back.Object(1).picture_code->quality, kQuality);
}

}  // namespace
