/*
 * Runs LoadPictureToImage on photos made by code and written to a scratch folder, then looks at
 * what it leaves behind: the pixels, alpha and tag in the WorkImage, the record in LayerInfo, and
 * the last picture size in AppState. The four colours of QuarterPicture make a wrong turn or
 * mirror show up as a wrong colour in a known place. The tag ties the tests together: it holds the
 * path of the picture now loaded, and a load of that same path does not read the file. A test that
 * loads one path repeatedly therefore clears the work image or its tag in between.
 */
#include "engine/layers/picture_loading.h"

#include "layer_fixtures.h"
#include "made_photos.h"
#include "test_photos.h"
#include "test_support.h"

#include <QFile>

using namespace ModuleLayer;

namespace {

// The view base is brought down tenfold, so that small photos stand for large ones (a 400 x 300 photo
// for a 4000 x 3000 one); the 1200-pixel cap is the program's own and stays.
struct LoadBench {
  AppState state;
  ScratchFolder folder;
  LayerInfo info;
  WorkImage work;
  // The decoding scale follows from photo size over view base, so 400 / 45 gives the same 8.9 as
  // 4000 / 450 with the program's base.
  LoadBench() {
    state.ViewBaseWidth = 45;
    state.ViewBaseHeight = 45;
  }
};

TEST(PictureLoading, JpegsDecodeAtAReducedScaleAndKeepTheirFileSize) {
  struct Case {
    int width, height;  // as stored
    // The largest of 1, 2, 4 and 8 that is not above the smaller of width / 45 and height / 45.
    // For 89 x 89 the ratio is 1.98, just short of 2, so that photo is decoded in full.
    int denominator;
  } cases[] = {
      {400, 300, 4},  // min(8.9, 6.7): a quarter
      {720, 360, 8},  // min(16, 8): an eighth
      {200, 100, 2},  // min(4.4, 2.2): a half
      {89, 89, 1},
  };
  for (const Case& c : cases) {
    LoadBench bench;
    const QString path = bench.folder.Put("p.jpg", JpegWithOrientation(QuarterPicture(c.width, c.height), 0));
    ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
    const int d = c.denominator;
    EXPECT_EQ(LayerPhotoScaleDenominator(bench.state, c.width, c.height), d);
    EXPECT_EQ(bench.work.picture.size(), QSize(JpegScaledLength(c.width, d), JpegScaledLength(c.height, d)))
        << c.width;
    // The state keeps the stored size, not the decoded one: 400 x 300 here although the picture
    // itself came out as 100 x 75.
    EXPECT_EQ(bench.state.LastPictureWidth, c.width);
    EXPECT_EQ(bench.state.LastPictureHeight, c.height);
    EXPECT_EQ(bench.work.tag, path);
    EXPECT_TRUE(Upright(bench.work.picture));
  }
  AppState state;  // the program's own base of 450
  EXPECT_EQ(LayerPhotoScaleDenominator(state, 4000, 3000), 4);
  EXPECT_EQ(LayerPhotoScaleDenominator(state, 3600, 3600), 8);
  // The narrower side decides: 5000 / 450 would allow 8, but 900 / 450 is exactly 2. One pixel
  // less in the next check falls under 2 and gives full size.
  EXPECT_EQ(LayerPhotoScaleDenominator(state, 900, 5000), 2);
  EXPECT_EQ(LayerPhotoScaleDenominator(state, 899, 5000), 1);
}

// A 108-megapixel phone photo is over the pixel limit: it still comes into a frame and into the photo
// dialogs, decoded at a smaller scale than the view asks where that one would be over the limit, and
// its own size is what the layer keeps.
TEST(PictureLoading, APhotoOverThePixelLimitLoadsAtAScaleThatFits) {
  ScratchFolder folder;
  const QString path = folder.Put("phone.jpg", PlainJpeg(12000, 9000, qRgb(90, 160, 60)));
  // With 450 the view asks for an eighth, 1500 x 1125, which the cap then brings to 1200 x 900.
  // With 20000 both ratios are below 1, so the view alone would ask for all 108 megapixels, and
  // the loader has to choose a smaller scale itself.
  for (const int view_base : {450, 20000}) {
    SCOPED_TRACE(view_base);
    AppState state;
    state.ViewBaseWidth = view_base;
    state.ViewBaseHeight = view_base;
    LayerInfo info;
    WorkImage work;
    ASSERT_OK(LoadPictureToImage(state, path, info, work, true));
    EXPECT_EQ(work.picture.size(), QSize(1200, 900));  // the longer side capped
    EXPECT_EQ(state.LastPictureWidth, 12000);
    EXPECT_EQ(state.LastPictureHeight, 9000);
  }
}

// The other side follows in proportion: 1000 x 1201 becomes 1200 high and 1000 * 1200 / 1201 =
// 999.2, so 999 wide. A photo whose longer side is exactly 1200 is left alone.
TEST(PictureLoading, TheLongerSideIsCappedSquaresIncluded) {
  struct Case {
    int width, height;
    QSize result;
  } cases[] = {
      {1600, 1600, QSize(1200, 1200)},  // a square counts as wide
      {2000, 1000, QSize(1200, 600)},
      {1000, 1201, QSize(999, 1200)},
      {1200, 900, QSize(1200, 900)},
  };
  for (const Case& c : cases) {
    LoadBench bench;
    // A BMP keeps the reduced JPEG decoding out of the result. At a base of 45 a 1600-pixel square
    // JPEG would come at an eighth, 200 pixels, and never reach the cap.
    const QString path = bench.folder.Put("p.bmp", Encoded(QuarterPicture(c.width, c.height), "BMP"));
    ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
    EXPECT_EQ(bench.work.picture.size(), c.result) << c.width << "x" << c.height;
  }
}

TEST(PictureLoading, EveryOrientationComesOutUpright) {
  // Orientation 0 stands for a JPEG that has no tag at all; 1 to 8 are the values that the tag can
  // hold.
  for (int orientation = 0; orientation <= 8; ++orientation) {
    LoadBench bench;
    // The smaller ratio is 80 / 45 = 1.78, so the photo is decoded in full and the expected sizes
    // need no scaling.
    const QImage upright = QuarterPicture(120, 80);
    const QString path = bench.folder.Put(
        "o.jpg", JpegWithOrientation(StoredForOrientation(upright, orientation), orientation));
    ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
    EXPECT_EQ(bench.work.picture.size(), QSize(120, 80)) << orientation;
    EXPECT_TRUE(Upright(bench.work.picture)) << orientation;
    // For 5 to 8 the file holds 80 x 120, so a size noted before the turn would fail here.
    EXPECT_EQ(bench.state.LastPictureWidth, 120) << orientation;  // after the exchange for 5 to 8
    EXPECT_EQ(bench.state.LastPictureHeight, 80) << orientation;
  }
  int w = 3000, h = 2000;
  // Orientation 6 exchanges the sides to 2000 x 3000. Orientation 3 is a half turn and must leave
  // them; a second exchange would bring the width back to 3000.
  SwapSizeForOrientation(6, w, h);
  EXPECT_EQ(w, 2000);
  SwapSizeForOrientation(3, w, h);
  EXPECT_EQ(w, 2000);
}

TEST(PictureLoading, TheRecordsFlipsAndTurnFollow) {
  LoadBench bench;
  // PNG carries the quarter colours without loss.
  const QString path = bench.folder.Put("p.png", Encoded(QuarterPicture(60, 40), "PNG"));
  bench.info.mirror_left_right = kYes;
  ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
  // Green is the top right quarter, brought to the top left by the mirror.
  EXPECT_EQ(QuarterAt(bench.work.picture, 0.25, 0.25), Quarter::Green);
  // The same path is loaded again below. With the old tag in place the file would not be read and
  // the former picture would stay.
  bench.work.Clear();
  bench.info.mirror_left_right = kNo;
  bench.info.flip_top_bottom = kYes;
  ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
  EXPECT_EQ(QuarterAt(bench.work.picture, 0.25, 0.25), Quarter::Blue);
  bench.work.Clear();
  bench.info.flip_top_bottom = kNo;
  bench.info.angle = 90;  // clockwise: the bottom left comes to the top left
  ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
  EXPECT_EQ(bench.work.picture.size(), QSize(40, 60));
  EXPECT_EQ(QuarterAt(bench.work.picture, 0.25, 0.25), Quarter::Blue);
  bench.work.Clear();
  bench.info.angle = 0;
  bench.info.brightness = 50;
  ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, true));
  // Pixel (5, 5) lies in the red quarter, whose green part is 30 in the file, so the brightness of
  // 50 has to add more than 100 to it.
  EXPECT_GT(QColor(bench.work.picture.pixel(5, 5)).green(), 30 + 100);  // brightened
}

TEST(PictureLoading, AFileAlreadyShownIsNotReadAgain) {
  LoadBench bench;
  const QString path = bench.folder.Put("p.png", Encoded(QuarterPicture(60, 40), "PNG"));
  ASSERT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
  // With the file gone, the next load can succeed only if it does not touch the disk.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_OK(LoadPictureToImage(bench.state, path, bench.info, bench.work, false));
  EXPECT_EQ(bench.work.picture.size(), QSize(60, 40));
  bench.work.tag.clear();  // callers that want a fresh load clear the tag
  EXPECT_FALSE(LoadPictureToImage(bench.state, path, bench.info, bench.work, false).has_value());
}

TEST(PictureLoading, RefusalsLeaveEverythingAsItWas) {
  LoadBench bench;
  const QString good = bench.folder.Put("good.png", Encoded(QuarterPicture(60, 40), "PNG"));
  // A picture is loaded first so that each refusal below has a tag, a picture and a size that it
  // could spoil.
  ASSERT_OK(LoadPictureToImage(bench.state, good, bench.info, bench.work, false));
  const QByteArray jpeg = JpegWithOrientation(QuarterPicture(64, 48), 0);
  // Each entry fails for a different reason: bytes that do not match the extension, a JPEG cut in
  // half, text, a sound JPEG under an extension that is not accepted, and no bytes at all.
  const std::pair<const char*, QByteArray> files[] = {
      {"png-with-jpeg-extension.jpg", Encoded(QuarterPicture(20, 20), "PNG")},
      {"cut-short.jpg", jpeg.first(jpeg.size() / 2)},
      {"not-a-picture.png", QByteArray("hello, this is text")},
      {"unknown-type.txt", jpeg},
      {"empty.jpg", QByteArray()},
  };
  for (const auto& [name, bytes] : files) {
    const QString path = bench.folder.Put(QString::fromLatin1(name), bytes);
    const Result<void> loaded = LoadPictureToImage(bench.state, path, bench.info, bench.work, false);
    EXPECT_FALSE(loaded.has_value()) << name;
    EXPECT_FALSE(loaded.error().isEmpty()) << name;
    EXPECT_EQ(bench.work.tag, good) << name;
    EXPECT_EQ(bench.work.picture.size(), QSize(60, 40)) << name;
    EXPECT_EQ(bench.state.LastPictureWidth, 60) << name;
  }
  EXPECT_FALSE(LoadPictureToImage(bench.state, QString(), bench.info, bench.work, false).has_value());
  EXPECT_FALSE(
      LoadPictureToImage(bench.state, bench.folder.File("missing.jpg"), bench.info, bench.work, false)
          .has_value());
}

TEST(PictureLoading, CmykAndGreyJpegsLoad) {
  LoadBench bench;
  const QString cmyk = bench.folder.Put("cmyk.jpg", RawJpeg(40, 30, JCS_CMYK, {255, 64, 64, 255}));
  ASSERT_OK(LoadPictureToImage(bench.state, cmyk, bench.info, bench.work, false));
  EXPECT_EQ(bench.work.picture.size(), QSize(40, 30));
  const QColor c(bench.work.picture.pixel(20, 15));
  // The samples are read inverted, with 255 as no ink: 255, 64, 64, 255 gives nearly full red and
  // about 64 of green.
  EXPECT_GT(c.red(), 200);
  EXPECT_LT(c.green(), 100);
  const QString grey = bench.folder.Put("grey.jpg", RawJpeg(40, 30, JCS_GRAYSCALE, {128}));
  ASSERT_OK(LoadPictureToImage(bench.state, grey, bench.info, bench.work, false));
  const QColor g(bench.work.picture.pixel(20, 15));
  // The tolerance of 3 covers the loss of JPEG coding; equal red and blue show that no tint came
  // in.
  EXPECT_NEAR(g.red(), 128, 3);
  EXPECT_EQ(g.red(), g.blue());
}

TEST(PictureLoading, AResourceBringsItsPictureTransparencyAndHeaderSizes) {
  LoadBench bench;
  const QByteArray image = JpegWithOrientation(QuarterPicture(40, 20), 0);
  const QByteArray alpha = Encoded(SolidPicture(40, 20, QColor(100, 100, 100)), "PNG");
  // The header says 4000 x 2000 while the JPEG inside is 40 x 20, so the checks below can tell
  // which of the two each value comes from.
  const QString with_alpha = bench.folder.Put("adorn.mrs", ResourceFile("RES0001", 4000, 2000, image, alpha));
  ASSERT_OK(LoadPictureToImage(bench.state, with_alpha, bench.info, bench.work, false));
  EXPECT_EQ(bench.work.picture.size(), QSize(40, 20));
  ASSERT_FALSE(bench.work.alpha.isNull());
  EXPECT_NEAR(qGray(bench.work.alpha.pixel(3, 3)), 100, 2);
  // The identifier keeps its padding: 7 characters and 25 blanks fill the 32 bytes of the header
  // field.
  EXPECT_EQ(bench.info.picture_source, QStringLiteral("ID=RES0001") + QString(25, QLatin1Char(' ')));
  EXPECT_EQ(bench.info.photo_width, 4000);
  EXPECT_EQ(bench.info.photo_height, 2000);
  EXPECT_EQ(bench.info.has_picture, kYes);
  EXPECT_EQ(bench.state.LastPictureWidth, 0);  // resources leave the photo size alone

  bench.work.Clear();
  // The upper-case extension has to be recognised like the lower-case one.
  const QString plain = bench.folder.Put("BACK.MRS", ResourceFile("RES0002", 40, 20, image));
  ASSERT_OK(LoadPictureToImage(bench.state, plain, bench.info, bench.work, false));
  EXPECT_TRUE(bench.work.alpha.isNull());

  // The header of the broken file is sound and only its image is not. A loader that filled the
  // record before decoding would leave RES0003 and its sizes in this fresh one.
  LayerInfo untouched;
  const QString broken = bench.folder.Put("broken.mrs", ResourceFile("RES0003", 40, 20, "no jpeg"));
  EXPECT_FALSE(LoadPictureToImage(bench.state, broken, untouched, bench.work, false).has_value());
  EXPECT_TRUE(untouched == LayerInfo{});
  EXPECT_EQ(bench.work.tag, plain);
}

}  // namespace
