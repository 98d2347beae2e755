/*
 * Encodes synthetic pictures and reads the settings back from the JPEG bytes themselves, at fixed
 * offsets from the markers. Decoding is then checked for size and for colour within a tolerance,
 * since the coding is lossy.
 */
#include "imaging/jpeg_codec.h"

#include "test_pictures.h"
#include "test_support.h"

namespace {

// The luma component's sampling factors as the frame header (SOF0) stores them: 0x11 for 4:4:4.
int LumaSampling(const QByteArray& jpeg) {
  // From the marker: 2 bytes of marker, 2 of length, 1 of precision, 4 of height and width, 1 of
  // component count and 1 of component id put the sampling byte at 11. Without a baseline frame
  // header the result is -1.
  const qsizetype sof = jpeg.indexOf("\xFF\xC0");
  return sof < 0 ? -1 : uchar(jpeg[sof + 11]);
}

int QuantFirst(const QByteArray& jpeg) {  // the first entry of the first quantisation table
  // The marker, the length and the byte for precision and table number take 5 bytes. A smaller
  // entry means finer steps.
  const qsizetype dqt = jpeg.indexOf("\xFF\xDB");
  return dqt < 0 ? -1 : uchar(jpeg[dqt + 5]);
}

TEST(JpegCodec, TheQualityFactorRule) {
  // Quality is 100 minus the factor, held at 100 for a negative one. Full chroma ends between
  // factors 5 and 6.
  const struct {
    int factor, quality;
    bool full_chroma;
  } cases[] = {{2, 98, true},   {5, 95, true},   {6, 94, false},
               {10, 90, false}, {20, 80, false}, {-3, 100, true}};
  for (auto c : cases) {
    const JpegSettings s = JpegForQualityFactor(c.factor);
    EXPECT_EQ(s.quality, c.quality) << c.factor;
    EXPECT_EQ(s.full_chroma, c.full_chroma) << c.factor;
  }
  EXPECT_EQ(JpegForQuality(90).quality, 90);  // a plain quality is used as it stands
  EXPECT_FALSE(JpegForQuality(90).full_chroma);
}

TEST(JpegCodec, EncodesWithTheChosenChromaAndQuality) {
  const QImage picture = Quarters(64, 48);
  const QByteArray best = *EncodeJpeg(picture, JpegForQualityFactor(2));
  const QByteArray upload = *EncodeJpeg(picture, JpegForQualityFactor(20));
  EXPECT_EQ(LumaSampling(best), 0x11);
  // 0x22 stores two luma samples each way for one of chroma.
  EXPECT_EQ(LumaSampling(upload), 0x22);
  EXPECT_LT(QuantFirst(best), QuantFirst(upload));
  EXPECT_GT(best.size(), upload.size());
  JpegSettings dense = JpegForQuality(90);
  dense.density_dpi = 300;
  const QByteArray with_density = *EncodeJpeg(picture, dense);
  // After "JFIF" come a zero byte and two version bytes, so the unit is at 7 and the horizontal
  // density at 8, high byte first: 1 * 256 + 44 = 300.
  const qsizetype jfif = with_density.indexOf("JFIF");
  ASSERT_GT(jfif, 0);
  EXPECT_EQ(uchar(with_density[jfif + 7]), 1);  // dots per inch
  EXPECT_EQ(uchar(with_density[jfif + 8]) * 256 + uchar(with_density[jfif + 9]), 300);
  Result<QImage> back = DecodeJpeg(best);
  ASSERT_OK(back);
  EXPECT_EQ(back->size(), picture.size());
  EXPECT_NEAR(QColor(back->pixel(5, 5)).red(), 20, 4);
}

TEST(JpegCodec, ScaledDecodingRoundsUp) {
  // Neither side divides by 8, so rounding shows: 1001 / 8 = 125.1 must give 126.
  const QByteArray jpeg = *EncodeJpeg(Solid(1001, 333, Qt::gray), JpegForQuality(70));
  for (int d : {1, 2, 4, 8}) {
    Result<QImage> image = DecodeJpeg(jpeg, d);
    ASSERT_OK(image);
    EXPECT_EQ(image->size(), QSize(JpegScaledLength(1001, d), JpegScaledLength(333, d))) << d;
  }
  EXPECT_EQ(JpegScaledLength(1001, 8), 126);
  EXPECT_FALSE(DecodeJpeg(jpeg, 3).has_value());
}

}  // namespace
