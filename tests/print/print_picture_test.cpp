// The processed print picture: the screen scale, the crop and border plans of the stated examples,
// and the whole processing of a photo into the print and small picture the shop receives.
#include "engine/variants/print/print_picture.h"

#include "drawn_photos.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "made_photos.h"
#include "print_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace ModulePhotoPrint;

namespace {

PrintPhotoInfo Settings(int size, int border = 0) {
  PrintPhotoInfo info;
  info.Count = 1;
  info.Size = size;
  info.EnableBorder = border;
  return info;
}

PrintPhotoInfo Cropped(int size, int left, int top, int width, int height) {
  PrintPhotoInfo info = Settings(size);
  info.Left = left;
  info.Top = top;
  info.Right = width;
  info.Bottom = height;
  return info;
}

// The mean difference of two pictures of one size, in levels per channel, over every fifth pixel.
double MeanDifference(const QImage& a, const QImage& b) {
  double difference = 0;
  int samples = 0;
  for (int y = 0; y < a.height(); y += 5) {
    for (int x = 0; x < a.width(); x += 5) {
      difference += Distance(a.pixel(x, y), QColor(b.pixel(x, y))) / 3.0;
      ++samples;
    }
  }
  return samples > 0 ? difference / samples : 0;
}

}  // namespace

TEST(PrintPicture, ScreenScaleFollowsTheShorterUprightSide) {
  struct Case {
    int width, height, scale;
  } const cases[] = {{4000, 3000, 3}, {1600, 1200, 2}, {800, 600, 1},
                     {3600, 4000, 4}, {899, 5000, 1},  {900, 900, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(ScreenJpegScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(PrintPicture, TheStatedExamplesOfTheDefaultCropAndTheBorder) {
  // 3000 x 2000: the paper turns to 1520 x 1020; 1.49 < 1.5, so 2980 x 2000 centred at x = 10.
  Result<PrintPlan> wide = PlanPrint(3000, 2000, Settings(kPrintSize6Inch));
  ASSERT_OK(wide);
  EXPECT_FALSE(wide->border);
  EXPECT_EQ(wide->crop, QRect(10, 0, 2980, 2000));
  EXPECT_EQ(wide->paper, QSize(1520, 1020));
  // 2000 x 3000: the paper stays 1020 x 1520; 0.671 >= 0.667, so 2000 x 2980 from the top.
  Result<PrintPlan> high = PlanPrint(2000, 3000, Settings(kPrintSize6Inch));
  ASSERT_OK(high);
  EXPECT_EQ(high->crop, QRect(0, 0, 2000, 2980));
  EXPECT_EQ(high->paper, QSize(1020, 1520));
  // The border: s = 1.97, b = 119, a canvas of 3119 x Int(1020 / 1520 x 3119) = 2093.
  Result<PrintPlan> bordered = PlanPrint(3000, 2000, Settings(kPrintSize6Inch, 1));
  ASSERT_OK(bordered);
  EXPECT_TRUE(bordered->border);
  EXPECT_EQ(bordered->border_px, 119);
  EXPECT_EQ(bordered->canvas, QSize(3119, 2093));
  EXPECT_EQ(bordered->paper, QSize(1520, 1020));
}

TEST(PrintPicture, StoredCropsAreClampedToThePictureAndTurnThePaper) {
  // A crop wider than high on a portrait photo gives a landscape print.
  Result<PrintPlan> landscape = PlanPrint(2000, 3000, Cropped(kPrintSize6Inch, 100, 200, 1500, 1000));
  ASSERT_OK(landscape);
  EXPECT_EQ(landscape->crop, QRect(100, 200, 1500, 1000));
  EXPECT_EQ(landscape->paper, QSize(1520, 1020));
  // A crop drawn over the unturned photo reaches outside the turned one: only its part inside stays.
  Result<PrintPlan> clamped = PlanPrint(2000, 3000, Cropped(kPrintSize8Inch, 1500, -50, 1000, 400));
  ASSERT_OK(clamped);
  EXPECT_EQ(clamped->crop, QRect(1500, 0, 500, 350));
  EXPECT_EQ(clamped->paper, QSize(2030, 1520));
  // Nothing of the picture left, or values whose sum passes 32 bits: the default crop.
  for (const PrintPhotoInfo& outside : {Cropped(kPrintSize6Inch, 5000, 0, 100, 100),
                                        Cropped(kPrintSize6Inch, 2147483000, 0, 2147483000, 10)}) {
    Result<PrintPlan> plan = PlanPrint(2000, 3000, outside);
    ASSERT_OK(plan);
    EXPECT_EQ(plan->crop, QRect(0, 0, 2000, 2980));
  }
  EXPECT_FALSE(PlanPrint(2000, 3000, Settings(5)));
  EXPECT_FALSE(PlanPrint(0, 3000, Settings(0)));
}

TEST(PrintPicture, AJpegIsDecodedNoLargerThanItsPrintNeeds) {
  struct Case {
    int width, height;
    PrintPhotoInfo info;
    int scale;
  } const cases[] = {
      {4000, 3000, Settings(kPrintSize6Inch), 2},  // 4000 x 2684 printed at 1520 x 1020
      {8000, 6000, Settings(kPrintSize6Inch), 4},
      {3000, 2000, Settings(kPrintSize6Inch), 1},     // 2980 / 2 falls short of 1520
      {4000, 3000, Settings(kPrintSize10Inch), 1},    // 2540 wide
      {4000, 3000, Settings(kPrintSize6Inch, 1), 2},  // the border's canvas
      {4000, 3000, Cropped(kPrintSize6Inch, 100, 100, 2000, 1500), 1},
      {6000, 4000, Cropped(kPrintSize6Inch, 0, 0, 3100, 2100), 2},
      {900, 600, Settings(7), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " size " << c.info.Size);
    EXPECT_EQ(PrintDecodeScale(c.width, c.height, c.info), c.scale);
  }
}

TEST(PrintPicture, APrintFromAReducedDecodingShowsTheCropOfTheFullPhoto) {
  ScratchFolder folder;
  const QImage scene = DrawnScene(QSize(4000, 3000), 140);
  const QString photo = WriteBytes(folder.File("image/scene.jpg"), JpegBytes(scene));
  for (const PrintPhotoInfo& info :
       {Settings(kPrintSize6Inch), Cropped(kPrintSize6Inch, 700, 500, 3200, 2200),
        Settings(kPrintSize6Inch, 1)}) {
    SCOPED_TRACE(info.Right);
    ASSERT_EQ(PrintDecodeScale(4000, 3000, info), 2);
    Result<ProcessedPrint> processed = ProcessPrintPhoto(photo, BuildPrintInfoXml(info), 10, 254);
    ASSERT_OK(processed);
    const QImage print = QImage::fromData(processed->print, "JPG").convertToFormat(QImage::Format_RGB32);
    // What the full photo gives by the same plan.
    const Result<PrintPlan> plan = PlanPrint(4000, 3000, info);
    ASSERT_OK(plan);
    QImage expected;
    if (plan->border) {
      expected = BlankPicture(plan->canvas.width(), plan->canvas.height());
      CopyInto(expected, scene, (plan->canvas.width() - 4000) / 2, (plan->canvas.height() - 3000) / 2);
    } else {
      expected = scene.copy(plan->crop);
    }
    expected = ResizePicture(expected, plan->paper.width(), plan->paper.height());
    ASSERT_EQ(print.size(), expected.size());
    EXPECT_LE(MeanDifference(print, expected), 3.0);
  }
}

// A 108-megapixel phone photo is over the pixel limit: its print and its processed screen picture are
// made from a smaller decoding, the crop still that of the whole photo.
TEST(PrintPicture, APhotoOverThePixelLimitPrints) {
  ScratchFolder folder;
  const QString photo = WriteBytes(folder.File("image/phone.jpg"), PlainJpeg(12000, 9000, qRgb(200, 90, 40)));
  for (const PrintPhotoInfo& info :
       {Settings(kPrintSize10Inch), Cropped(kPrintSize6Inch, 3000, 2000, 6000, 4026),
        Settings(kPrintSize6Inch, 1)}) {
    SCOPED_TRACE(info.Right);
    Result<ProcessedPrint> processed = ProcessPrintPhoto(photo, BuildPrintInfoXml(info), 10, 254);
    ASSERT_OK(processed);
    const Result<PrintPlan> plan = PlanPrint(12000, 9000, info);
    ASSERT_OK(plan);
    EXPECT_EQ(processed->print_size, plan->paper);
  }
  Result<QImage> screen = LoadProcessedPrintPhoto(photo, Settings(kPrintSize6Inch));
  ASSERT_OK(screen);
  EXPECT_LE(std::int64_t(screen->width()) * screen->height(), kMaxPicturePixels);
  EXPECT_EQ(screen->width() * 3, screen->height() * 4);
}

TEST(PrintPicture, APrintHasItsPaperSidesItsResolutionAndASmallPicture) {
  ScratchFolder folder;
  const QString photo = WriteBytes(folder.File("image/wide.jpg"), JpegBytes(TwoHalves(3000, 2000)));
  PrintPhotoInfo info = Settings(kPrintSize6Inch);
  Result<ProcessedPrint> processed = ProcessPrintPhoto(photo, BuildPrintInfoXml(info), 10, 300);
  ASSERT_OK(processed);
  const QImage print = QImage::fromData(processed->print, "JPG");
  EXPECT_EQ(print.size(), QSize(1520, 1020));
  EXPECT_EQ(processed->print_size, QSize(1520, 1020));
  EXPECT_EQ(JfifDensity(processed->print), 300);
  EXPECT_LT(Distance(print.pixel(100, 500), kLeftColour), 30);
  EXPECT_LT(Distance(print.pixel(1420, 500), kRightColour), 30);
  const QImage small = QImage::fromData(processed->small, "JPG");
  EXPECT_EQ(small.height(), 450);
  EXPECT_EQ(small.width(), 671);  // 1520 x 450 / 1020, to even

  // The border keeps the whole photo on white.
  info.EnableBorder = 1;
  processed = ProcessPrintPhoto(photo, BuildPrintInfoXml(info), 10, 300);
  ASSERT_OK(processed);
  const QImage bordered = QImage::fromData(processed->print, "JPG");
  EXPECT_EQ(bordered.size(), QSize(1520, 1020));
  EXPECT_LT(Distance(bordered.pixel(5, 5), Qt::white), 15);
  EXPECT_LT(Distance(bordered.pixel(760, 8), Qt::white), 15);
  EXPECT_LT(Distance(bordered.pixel(60, 510), kLeftColour), 30);
}

TEST(PrintPicture, TheOrientationTagTurnsThenRotateThenTheCropIsTaken) {
  ScratchFolder folder;
  // Upright 900 x 600 (red left, blue right), stored a quarter anticlockwise with tag 6.
  const QImage stored = TwoHalves(900, 600).transformed(QTransform().rotate(-90));
  ASSERT_EQ(stored.size(), QSize(600, 900));
  const QString photo = WriteBytes(folder.File("image/turned.jpg"), JpegBytes(stored, 6));

  Result<ProcessedPrint> upright = ProcessPrintPhoto(photo, BuildPrintInfoXml(Settings(0)), 10, 254);
  ASSERT_OK(upright);
  QImage print = QImage::fromData(upright->print, "JPG");
  ASSERT_EQ(print.size(), QSize(1520, 1020));
  EXPECT_LT(Distance(print.pixel(100, 510), kLeftColour), 30);
  EXPECT_LT(Distance(print.pixel(1420, 510), kRightColour), 30);

  // The crop is in pixels of the upright picture: its right half's upper half is all blue.
  Result<ProcessedPrint> right =
      ProcessPrintPhoto(photo, BuildPrintInfoXml(Cropped(0, 450, 0, 450, 300)), 10, 254);
  ASSERT_OK(right);
  print = QImage::fromData(right->print, "JPG");
  EXPECT_EQ(print.size(), QSize(1520, 1020));
  EXPECT_LT(Distance(print.pixel(20, 20), kRightColour), 30);
  EXPECT_LT(Distance(print.pixel(1500, 1000), kRightColour), 30);

  // Rotate 90 turns the upright picture clockwise: the red half goes to the top of a portrait print.
  PrintPhotoInfo turned = Settings(0);
  turned.Rotate = 90;
  Result<ProcessedPrint> rotated = ProcessPrintPhoto(photo, BuildPrintInfoXml(turned), 10, 254);
  ASSERT_OK(rotated);
  print = QImage::fromData(rotated->print, "JPG");
  ASSERT_EQ(print.size(), QSize(1020, 1520));
  EXPECT_LT(Distance(print.pixel(510, 100), kLeftColour), 30);
  EXPECT_LT(Distance(print.pixel(510, 1420), kRightColour), 30);

  // The screen picture is turned the same way, and decoded at a scale that keeps it about 450 high.
  Result<QImage> screen = LoadProcessedPrintPhoto(photo, Settings(0));
  ASSERT_OK(screen);
  EXPECT_EQ(screen->size(), QSize(900, 600));
  const QString large = WriteBytes(folder.File("image/large.jpg"),
                                   JpegBytes(TwoHalves(1600, 1200).transformed(QTransform().rotate(-90)), 6));
  screen = LoadProcessedPrintPhoto(large, Settings(0));
  ASSERT_OK(screen);
  EXPECT_EQ(screen->size(), QSize(800, 600));
}

TEST(PrintPicture, AutomaticColourAndLightChangeThePictureOnlyWhenAsked) {
  ScratchFolder folder;
  QImage dull(600, 400, QImage::Format_RGB32);
  for (int x = 0; x < 600; ++x)
    for (int y = 0; y < 400; ++y) dull.setPixel(x, y, qRgb(90 + x / 12, 100 + x / 12, 110 + x / 12));
  const QString photo = WriteBytes(folder.File("image/dull.jpg"), JpegBytes(dull));
  const auto shown = [&](int auto_colour, int auto_light) {
    PrintPhotoInfo info = Settings(0);
    info.Autocolor = auto_colour;
    info.AutoLight = auto_light;
    const Result<QImage> picture = LoadProcessedPrintPhoto(photo, info);
    EXPECT_OK(picture);
    return picture.value_or(QImage());
  };
  // The mean change of the green channel from the plain picture, signed.
  const QImage plain = shown(0, 0);
  const auto mean_change = [&plain](const QImage& changed) {
    double sum = 0;
    for (int x = 0; x < plain.width(); ++x)
      sum += qGreen(changed.pixel(x, 200)) - qGreen(plain.pixel(x, 200));
    return sum / plain.width();
  };
  double colour_change = 0;
  const QImage coloured = shown(1, 0);
  for (int x = 0; x < plain.width(); ++x)
    colour_change += std::abs(qRed(coloured.pixel(x, 200)) - qRed(plain.pixel(x, 200)));
  EXPECT_GT(colour_change / plain.width(), 3);
  EXPECT_GT(mean_change(shown(0, 1)), 5);  // the brightening curve lightens the midtones
  EXPECT_EQ(shown(0, 0), plain);
}

TEST(PrintPicture, OtherTypesMissingFilesAndSizesOutsideTheTable) {
  ScratchFolder folder;
  const QString png = folder.File("image/flat.png");
  QDir().mkpath(folder.File("image"));
  ASSERT_TRUE(TwoHalves(800, 600).save(png));
  // Only JPEG photos are shown processed; the shop's print is made from any picture.
  EXPECT_FALSE(LoadProcessedPrintPhoto(png, Settings(0)));
  Result<ProcessedPrint> processed = ProcessPrintPhoto(png, BuildPrintInfoXml(Settings(2)), 10, 254);
  ASSERT_OK(processed);
  EXPECT_EQ(processed->print_size, QSize(1780, 1270));
  EXPECT_FALSE(ProcessPrintPhoto(png, BuildPrintInfoXml(Settings(5)), 10, 254));
  EXPECT_FALSE(ProcessPrintPhoto(folder.File("image/gone.jpg"), BuildPrintInfoXml(Settings(0)), 10, 254));
  EXPECT_FALSE(LoadProcessedPrintPhoto(QString(), Settings(0)));
  const QString not_a_picture = WriteBytes(folder.File("image/notes.jpg"), "these are no pixels");
  EXPECT_FALSE(ProcessPrintPhoto(not_a_picture, BuildPrintInfoXml(Settings(0)), 10, 254));

  // A small file whose header claims 30000 x 30000 pixels is refused before its pixels are decoded.
  QByteArray bomb = JpegBytes(TwoHalves(64, 48));
  const qsizetype frame = bomb.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(frame, 0);
  for (const qsizetype at : {frame + 5, frame + 7}) {
    bomb[at] = char(30000 >> 8);
    bomb[at + 1] = char(30000 & 0xFF);
  }
  const QString huge = WriteBytes(folder.File("image/huge.jpg"), bomb);
  EXPECT_FALSE(ProcessPrintPhoto(huge, BuildPrintInfoXml(Settings(0)), 10, 254));
  EXPECT_FALSE(LoadProcessedPrintPhoto(huge, Settings(0)));
}

TEST(PrintPicture, EveryOrientationOfACorpusPhotoPrintsTheSame) {
  SKIP_WITHOUT_CORPUS();
  const QString folder = CorpusFolder() + QStringLiteral("/exif-orientation/");
  for (const char* photo : {"Landscape", "Portrait"}) {
    SCOPED_TRACE(photo);
    const auto path = [&](int tag) {
      return folder + QString::fromLatin1(photo) + QStringLiteral("_%1.jpg").arg(tag);
    };
    const auto printed = [&](int tag) {
      Result<ProcessedPrint> processed =
          ProcessPrintPhoto(path(tag), BuildPrintInfoXml(Settings(kPrintSize7Inch)), 2, 254);
      EXPECT_OK(processed);
      return QImage::fromData(processed.value_or(ProcessedPrint{}).print, "JPG")
          .convertToFormat(QImage::Format_RGB32);
    };
    const QImage upright = printed(0);
    const Result<DecodedPicture> upright_file = LoadPictureFile(path(0));
    ASSERT_OK(upright_file);
    ASSERT_FALSE(upright.isNull());
    for (int tag = 1; tag <= 8; ++tag) {
      SCOPED_TRACE(tag);
      const QImage turned = printed(tag);
      ASSERT_EQ(turned.size(), upright.size());
      // The nine files are encoded each on its own, so they differ a little already: the prints may
      // differ by that much, and by at most 3 levels.
      const Result<DecodedPicture> file = LoadPictureFile(path(tag));
      ASSERT_OK(file);
      ASSERT_EQ(file->colour.size(), upright_file->colour.size());
      const double files_differ = MeanDifference(file->colour, upright_file->colour);
      EXPECT_LE(MeanDifference(turned, upright), std::max(3.0, files_differ + 0.25));
    }
  }
}
