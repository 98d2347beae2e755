/*
 * Tests how a photo or a resource file is fitted to a layer, prepared and written into the layer's
 * record, and how the rectangles for this are worked out. The tests of the whole path build a
 * bench, take a picture file and call SetLayerPicture with bench.info, which the call updates in
 * place. They then look at that record, at the picture and mask objects of the surface and at the
 * loading and repaint flags. A refused picture has to leave these as they were. The two tests at
 * the end need the corpus folder and are skipped without it.
 */
#include "engine/layers/layer_picture.h"

#include "engine/layers/layer_box.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_photos.h"
#include "test_pictures.h"
#include "test_support.h"

#include <QDir>

using namespace ModuleLayer;

namespace {

// One photo layer on a 600 x 400 page, its picture object at (0, 0, 400, 300) and its mask at
// (60, 40, 200, 100), with a box. The view base is brought down tenfold, so that a 400 x 300 photo
// stands for a 4000 x 3000 one.
struct PictureBench : LayerBench {
  ScratchFolder folder;
  int layer = 0;
  // SetLayerPicture changes this record in place, so the tests read the outcome here and not from
  // the record stored on the surface.
  LayerInfo info;
  // Without a mask only the has_mask flag differs: the mask's rectangle stays in the record and on
  // object 2. The background case of the resource test relies on that rectangle.
  explicit PictureBench(bool masked = true) {
    state.ViewBaseWidth = state.ViewBaseHeight = 45;
    MakePage(surface, 600, 400);
    info = Record(kLayerPhoto);
    info.has_mask = masked ? kYes : kNo;
    info.picture_left = 0, info.picture_top = 0, info.picture_width = 400, info.picture_height = 300;
    info.mask_left = 60, info.mask_top = 40, info.mask_width = 200, info.mask_height = 100;
    layer = AppendLayer(surface, info);
    surface.SetRect(1, QRect(0, 0, 400, 300));
    surface.SetRect(2, QRect(60, 40, 200, 100));
    // The box starts as a single pixel at the origin, so another place found later comes from the
    // call under test.
    SetLayerBoxObject(surface, layer, AddLayerBox(surface, QRect(0, 0, 1, 1)));
  }
  // Takes the photo as it should be seen and stores its pixels turned to suit the orientation tag,
  // so a reader that honours the tag gets the upright photo back.
  QString Photo(const char* name, const QImage& upright, int orientation = 0) {
    return folder.Put(QString::fromLatin1(name),
                      JpegWithOrientation(StoredForOrientation(upright, orientation), orientation));
  }
};

TEST(LayerPicture, PhotosCoverAMaskOrTakeTheLayersWidth) {
  // A masked photo is scaled by the larger of the two ratios and centred, so it may stick out of
  // the target: 200 x 400 on a 200 x 200 mask keeps its size and starts at 100 + (200 - 400) / 2 =
  // 0. Without a mask the width alone counts: 300 x 400 at a width of 400 is 533 high, and (300 -
  // 533) / 2 = -116.5. Rounding halves away from zero would give -117 there.
  struct Case {
    QSize photo;
    QRect target;
    bool masked;
    QRect placed;
  } cases[] = {
      {{400, 200}, {100, 100, 200, 200}, true, {0, 100, 400, 200}},  // wide: as high as the mask
      {{400, 400}, {100, 100, 200, 200}, true, {100, 100, 200, 200}},
      {{200, 400}, {100, 100, 200, 200}, true, {100, 0, 200, 400}},
      {{300, 400}, {0, 0, 400, 300}, false, {0, -116, 400, 533}},  // -116.5 rounds to even
      {{400, 200}, {0, 0, 400, 300}, false, {0, 50, 400, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitPhoto(c.photo, c.target, c.masked), c.placed) << c.photo.width();

  // Covering takes the larger ratio, fitting the smaller. For 400 x 200 in a square of 100 these
  // are 0.5, giving 200 x 100 from -50, and 0.25, giving 100 x 50 from 25.
  struct ResourceCase {
    QSize picture;
    bool cover;
    QRect placed;
  } resources[] = {
      {{400, 200}, true, {-50, 0, 200, 100}},
      {{400, 200}, false, {0, 25, 100, 50}},
      {{100, 100}, false, {0, 0, 100, 100}},
      {{100, 300}, false, {34, 0, 33, 100}},  // 33.5 rounds to even
  };
  for (const ResourceCase& c : resources)
    EXPECT_EQ(FitResource(c.picture, QRect(0, 0, 100, 100), c.cover), c.placed) << c.picture.width();
}

TEST(LayerPicture, APhotoIsFittedPreparedAndRecorded) {
  PictureBench bench;
  WorkImage zoom;
  // The tag needs some text beforehand, or its clearing could not be seen.
  zoom.tag = QStringLiteral("something");
  bench.context.zoom_picture = &zoom;
  // The name is in small letters because the record is expected to hold it in capitals.
  const QString path = bench.Photo("img_0001.jpg", QuarterPicture(400, 300));
  ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
  EXPECT_EQ(bench.info.photo_width, 400);
  EXPECT_EQ(bench.info.photo_height, 300);
  EXPECT_EQ(bench.info.picture_source, QStringLiteral("FILE=IMG_0001.JPG"));
  EXPECT_EQ(bench.info.has_picture, kYes);
  // The width needs 200 / 400 = 0.5 and the height only 100 / 300, so the larger ratio gives 200 x
  // 150, with its top at 40 + (100 - 150) / 2 = 15.
  const QRect placed(60, 15, 200, 150);  // as wide as the mask, centred on it
  EXPECT_EQ(QRect(bench.info.picture_left, bench.info.picture_top, bench.info.picture_width,
                  bench.info.picture_height),
            placed);
  EXPECT_EQ(bench.surface.Rect(1), placed);
  EXPECT_EQ(bench.surface.Picture(1).size(), QSize(300, 225));  // 1.5 times its shown size
  EXPECT_TRUE(Upright(bench.surface.Picture(1)));
  EXPECT_TRUE(bench.surface.Alpha(1).isNull());
  EXPECT_EQ(bench.surface.Rect(2), QRect(60, 40, 200, 100));  // the objects are placed from the record
  EXPECT_EQ(zoom.tag, QString());
  // Both have to be released at the end: a loading flag left up makes the next call refuse.
  EXPECT_FALSE(bench.state.LoadingLayerPicture);
  EXPECT_FALSE(bench.surface.RepaintSuspended());
  // The box follows the mask; the photo is no hint.
  const int box = GetLayerBoxObject(bench.surface, bench.layer);
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("LEFT")), QStringLiteral("60"));
}

TEST(LayerPicture, OrientationAndTurnDecideTheBox) {
  // The box is the photo's size after the orientation tag and the turn, so a quarter turn swaps
  // its sides. The angle is stored within one round: -270 + 360 = 90. A box of 400 x 300 is shown
  // at 200 x 150 and prepared at 300 x 225; the photo taken upright is shown about 267 high and so
  // prepared at 300 x 400.
  struct Case {
    const char* what;
    QSize upright;
    int orientation, angle;
    QSize box;         // V18, V19
    int stored_angle;  // V09 afterwards
    QSize picture;     // the prepared picture
    Quarter top_left;  // what the prepared picture shows at its top left
  } cases[] = {
      {"upright", {400, 300}, 0, 0, {400, 300}, 0, {300, 225}, Quarter::Red},
      // stored 400 x 300 and shown turned: it counts as 300 x 400
      {"taken upright (tag 6)", {300, 400}, 6, 0, {300, 400}, 0, {300, 400}, Quarter::Red},
      // brought to size unturned (400 x 300), then turned
      {"turned a quarter", {400, 300}, 0, 90, {300, 400}, 90, {300, 400}, Quarter::Blue},
      {"turned back", {400, 300}, 0, -270, {300, 400}, 90, {300, 400}, Quarter::Blue},
      {"half round", {400, 300}, 0, 180, {400, 300}, 180, {300, 225}, Quarter::Yellow},
  };
  for (const Case& c : cases) {
    PictureBench bench;
    bench.info.angle = c.angle;
    const QString path =
        bench.Photo("p.jpg", QuarterPicture(c.upright.width(), c.upright.height()), c.orientation);
    ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
    EXPECT_EQ(QSize(bench.info.photo_width, bench.info.photo_height), c.box) << c.what;
    EXPECT_EQ(bench.info.angle, c.stored_angle) << c.what;
    EXPECT_EQ(bench.surface.Picture(1).size(), c.picture) << c.what;
    // Sampled a fifth of the way in, clear of the borders between the quarters, where scaling and
    // JPEG mix the colours.
    EXPECT_EQ(QuarterAt(bench.surface.Picture(1), 0.2, 0.2), c.top_left) << c.what;
  }
}

TEST(LayerPicture, KeepPlaceLeavesTheRectangle) {
  PictureBench bench;
  // The object is now 70 wide while the record still says 400. Both must keep their own values, so
  // neither may be copied over the other.
  bench.surface.SetRect(1, QRect(5, 6, 70, 80));
  bench.info.picture_left = 5;
  const QString path = bench.Photo("p.jpg", QuarterPicture(400, 300));
  ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, true));
  EXPECT_EQ(bench.surface.Rect(1), QRect(5, 6, 70, 80));
  EXPECT_EQ(bench.info.picture_left, 5);
  EXPECT_EQ(bench.info.picture_width, 400);
  EXPECT_EQ(bench.info.has_picture, kYes);
}

TEST(LayerPicture, ALayerWithoutMaskShowsThePhotoAtItsWidth) {
  PictureBench bench(false);
  // The fit goes by the picture object's 400 x 300; the mask rectangle still in the record has no
  // say.
  const QString path = bench.Photo("tall.jpg", QuarterPicture(300, 400));
  ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
  EXPECT_EQ(bench.surface.Rect(1), QRect(0, -116, 400, 533));
}

TEST(LayerPicture, ARefusalChangesNothing) {
  PictureBench bench;
  // A good photo goes in first, so that a refusal has a picture, a rectangle and a record it could
  // spoil.
  const QString good = bench.Photo("good.jpg", QuarterPicture(400, 300));
  ASSERT_OK(SetLayerPicture(bench.context, bench.layer, good, bench.info, false));
  ASSERT_OK(SetLayerInfo(bench.surface, bench.layer, bench.info));
  const LayerInfo before = bench.info;
  const QImage picture_before = bench.surface.Picture(1);
  const QRect rect_before = bench.surface.Rect(1);
  const QByteArray jpeg = JpegWithOrientation(QuarterPicture(400, 300), 0);

  // The .doc file holds the whole JPEG, so its name alone rules it out. The rows with a wrong
  // layer or a busy flag use the photo that went in before, so the file cannot be the reason
  // there.
  struct Case {
    const char* what;
    QString path;
    int layer;
    bool busy;
  } cases[] = {
      {"a damaged photo", bench.folder.Put("cut.jpg", jpeg.first(jpeg.size() / 3)), bench.layer, false},
      {"a PNG named .jpg", bench.folder.Put("png.jpg", Encoded(QuarterPicture(40, 40), "PNG")), bench.layer,
       false},
      {"no picture type", bench.folder.Put("a.doc", jpeg), bench.layer, false},
      {"a missing file", bench.folder.File("gone.jpg"), bench.layer, false},
      {"a short name", QStringLiteral("a.j"), bench.layer, false},
      {"layer 0", good, 0, false},
      {"a layer the page lacks", good, 2, false},
      {"another picture is going in", good, bench.layer, true},
      {"an unreadable resource", bench.folder.Put("r.mrs", QByteArray("VNES")), bench.layer, false},
  };
  // The rows share one bench, so a change left behind by one refusal would also show in the rows
  // after it.
  for (const Case& c : cases) {
    bench.state.LoadingLayerPicture = c.busy;
    LayerInfo info = before;
    const Result<void> put = SetLayerPicture(bench.context, c.layer, c.path, info, false);
    EXPECT_FALSE(put.has_value()) << c.what;
    EXPECT_FALSE(put.error().isEmpty()) << c.what;
    EXPECT_TRUE(info == before) << c.what;
    EXPECT_EQ(bench.surface.Picture(1), picture_before) << c.what;
    EXPECT_EQ(bench.surface.Rect(1), rect_before) << c.what;
    // A flag that was up before the call has to stay up, because it belongs to the load still
    // under way.
    EXPECT_EQ(bench.state.LoadingLayerPicture, c.busy) << c.what;
    EXPECT_FALSE(bench.surface.RepaintSuspended()) << c.what;
  }
}

TEST(LayerPicture, TransparencyTurnsWithThePhotoAndItsNewCornersAreClear) {
  PictureBench bench;
  // At 45 degrees the turned square needs a larger frame, whose corners lie outside the photo.
  bench.info.angle = 45;
  const QString path = bench.folder.Put("clear.png", HalfClearPng(200, 200));
  ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
  const QImage alpha = bench.surface.Alpha(1);
  // The pixel reads below need a real picture, so a missing one ends the test here.
  ASSERT_FALSE(alpha.isNull());
  EXPECT_EQ(alpha.size(), bench.surface.Picture(1).size());
  EXPECT_EQ(qGray(alpha.pixel(0, 0)), 0);  // a new corner
  EXPECT_EQ(QColor(bench.surface.Picture(1).pixel(0, 0)), QColor(Qt::white));
  // Grey stands for opacity, with 0 for clear. A bound of 200 instead of 255 leaves room for
  // smoothing by the turn and the scaling.
  EXPECT_GT(qGray(alpha.pixel(alpha.width() / 4, alpha.height() / 2)), 200);  // the opaque half
}

TEST(LayerPicture, CmykAndGreyJpegsGoIn) {
  for (auto space : {JCS_CMYK, JCS_GRAYSCALE}) {
    PictureBench bench;
    // One sample per component: four for CMYK, one for grey. Only sizes are compared afterwards,
    // and they match those of a colour photo of 400 x 300.
    std::vector<unsigned char> pixel =
        space == JCS_CMYK ? std::vector<unsigned char>{255, 255, 128, 255} : std::vector<unsigned char>{90};
    const QString path = bench.folder.Put("raw.jpg", RawJpeg(400, 300, space, pixel));
    ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
    EXPECT_EQ(bench.surface.Picture(1).size(), QSize(300, 225));
    EXPECT_EQ(bench.info.photo_width, 400);
  }
}

// The editor's drawn photo of a sky over a dark blue hill, put in with the photo tray's automatic
// colour and skin tone off, with colour, and with both (as the tray sets them by default). The
// corrected pictures must keep the photo's brightness and must not turn the hill black.
TEST(LayerPicture, AutomaticColourKeepsThePhotosTones) {
  const QImage photo = DrawnLandscape(QSize(600, 400), 53);
  std::vector<QImage> shown;
  // The uncorrected photo has to come first: index 0 is what the other two are measured against.
  for (const auto& [colour, skin] : {std::pair{kNo, kNo}, {kYes, kNo}, {kYes, kYes}}) {
    PictureBench bench;
    bench.info.auto_colour_on_put = colour;
    bench.info.auto_skin_tone = skin;
    const QString path = bench.Photo("landscape.jpg", photo);
    ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
    shown.push_back(bench.surface.Picture(1));
  }
  // Photo and mask are the same each time, so the three pictures share one size. The strip is
  // saved for looking at; no check depends on it.
  QImage strip(shown[0].width() * 3, shown[0].height(), QImage::Format_RGB32);
  QPainter painter(&strip);
  for (size_t k = 0; k < shown.size(); ++k) painter.drawImage(int(k) * shown[0].width(), 0, shown[k]);
  painter.end();
  // Saving an image does not create folders, so the folder has to be there first.
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  strip.save(QStringLiteral(VELLORAN_SCREENS_DIR "/layer-photo-auto-colour.png"));

  const Tones plain = TonesOf(shown[0]);
  for (size_t k = 1; k < shown.size(); ++k) {
    const Tones corrected = TonesOf(shown[k]);
    EXPECT_NEAR(corrected.mean, plain.mean, 12) << k;
    // The check is one-sided: fewer near-black pixels are fine, and only a rise of more than 0.02
    // fails.
    EXPECT_LE(corrected.near_black, plain.near_black + 0.02) << k;
    // The hill keeps a dark blue of its own.
    const QColor hill(shown[k].pixel(shown[k].width() / 2, shown[k].height() * 9 / 10));
    EXPECT_GT(hill.value(), 80) << k;
    EXPECT_GT(hill.blue(), hill.red()) << k;
  }
}

TEST(LayerPicture, AResourceCoversTheMaskOrFitsInsideTheLayer) {
  // A square covering the 200 x 100 mask is 200 x 200, with its top at 40 + (100 - 200) / 2 = -10.
  // Fitted inside 400 x 300 it is 300 x 300, with its left at (400 - 300) / 2 = 50.
  struct Case {
    bool masked;
    int kind;
    QRect placed;
  } cases[] = {
      {true, kLayerAdornment, {60, -10, 200, 200}},    // covers the mask
      {false, kLayerBackground, {60, -10, 200, 200}},  // a background covers its mask too
      {false, kLayerAdornment, {50, 0, 300, 300}},     // fits inside the picture object
  };
  for (const Case& c : cases) {
    PictureBench bench(c.masked);
    bench.info.kind = c.kind;
    const QByteArray image = JpegWithOrientation(QuarterPicture(60, 60), 0);
    // The file states 1500 x 1500 while its picture has 60 x 60 pixels. The stated size is what
    // ends up in photo_width, and the small picture is enlarged to the prepared size.
    const QString path = bench.folder.Put(
        "leaf.mrs", ResourceFile("LEAF", 1500, 1500, image, Encoded(SolidPicture(60, 60, Qt::gray), "PNG")));
    // The last argument asks to keep the place, which holds for a photo but not for a resource.
    ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, true));
    const QRect square = c.placed;
    EXPECT_EQ(bench.surface.Rect(1), square) << c.kind;
    EXPECT_EQ(bench.info.picture_width, square.width());  // whatever keep_place says
    EXPECT_EQ(bench.info.picture_source.trimmed(), QStringLiteral("ID=LEAF"));
    EXPECT_EQ(bench.info.photo_width, 1500);
    EXPECT_FALSE(bench.surface.Alpha(1).isNull());
    EXPECT_EQ(bench.surface.Picture(1).size(), QSize(square.width() * 3 / 2, square.height() * 3 / 2));
  }
}

TEST(LayerPicture, CorpusPhotosOfEveryOrientationGoInUpright) {
  SKIP_WITHOUT_CORPUS();
  const QDir folder(CorpusFolder() + QStringLiteral("/exif-orientation"));
  for (const char* shape : {"Landscape", "Portrait"}) {
    QImage first;
    QSize first_box;
    // Tag 0 sets the picture and the box that tags 1 to 8 must match.
    for (int tag = 0; tag <= 8; ++tag) {
      PictureBench bench;
      const QString path = folder.filePath(QStringLiteral("%1_%2.jpg").arg(QLatin1String(shape)).arg(tag));
      ASSERT_OK(SetLayerPicture(bench.context, bench.layer, path, bench.info, false));
      const QImage picture = bench.surface.Picture(1);
      const QSize box(bench.info.photo_width, bench.info.photo_height);
      if (tag == 0) {
        first = picture;
        first_box = box;
        continue;
      }
      EXPECT_EQ(box, first_box) << shape << tag;
      // The loop below reads both pictures at the same points, so unequal sizes have to end the
      // test here.
      ASSERT_EQ(picture.size(), first.size()) << shape << tag;
      double difference = 0;
      for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
          difference += std::abs(qGray(picture.pixel(x, y)) - qGray(first.pixel(x, y)));
      // Every seventh row and column is read from 0 on, so the counts are rounded up: a width of
      // 300 gives x = 0 to 294, which is (300 + 6) / 7 = 43 samples.
      const double samples = double((picture.height() + 6) / 7) * ((picture.width() + 6) / 7);
      EXPECT_LT(difference / samples, 12) << shape << tag;
    }
  }
}

TEST(LayerPicture, DamagedAndHostileCorpusPicturesGoInOrAreRefused) {
  SKIP_WITHOUT_CORPUS();
  // Without these counts an empty folder would pass, because the loop would then check nothing.
  int refused = 0, taken = 0;
  for (const char* folder_name : {"pngsuite", "png-hostile"}) {
    const QDir folder(CorpusFolder() + QLatin1Char('/') + QLatin1String(folder_name));
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
      // The picture object of a fresh bench is empty, so after a refusal it must still be empty.
      PictureBench bench;
      const LayerInfo before = bench.info;
      const Result<void> put =
          SetLayerPicture(bench.context, bench.layer, folder.filePath(name), bench.info, false);
      if (put) {
        ++taken;
        EXPECT_FALSE(bench.surface.IsEmpty(1)) << name;
        EXPECT_EQ(bench.info.has_picture, kYes) << name;
      } else {
        ++refused;
        EXPECT_FALSE(put.error().isEmpty()) << name;
        EXPECT_TRUE(bench.info == before) << name;
        EXPECT_TRUE(bench.surface.IsEmpty(1)) << name;
      }
      EXPECT_FALSE(bench.state.LoadingLayerPicture) << name;
    }
  }
  EXPECT_GT(taken, 100);   // the suite's good files
  EXPECT_GE(refused, 14);  // at least its corrupt ones
}

}  // namespace
