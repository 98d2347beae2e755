// The print list's rules without a window: the thumbnail's cut and flags on the turned photo, the
// best size, the thumbnail side for the list's width, the prices in cents and the sort order.
#include "ui/print/print_list_rules.h"

#include "made_photos.h"
#include "print_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

namespace {

PrintPhotoInfo Info(int size, int left = 0, int top = 0, int width = 0, int height = 0, int border = 0) {
  PrintPhotoInfo info;
  info.Count = 1;
  info.Size = size;
  info.Left = left;
  info.Top = top;
  info.Right = width;
  info.Bottom = height;
  info.EnableBorder = border;
  return info;
}

}  // namespace

// Default crops on size 0 (1020 x 1520): relatively wider photos are cut equally left and right,
// relatively higher ones keep their top rows.
TEST(PrintListRules, DefaultCropsCentreAcrossAndKeepTheTop) {
  struct Case {
    QSize photo;
    QRect crop;
  } cases[] = {
      {{4000, 2250}, {324, 0, 3352, 2250}},  // wider than 3:2: cut left and right
      {{3000, 4000}, {158, 0, 2684, 4000}},  // portrait wider than 2:3
      {{4000, 3000}, {0, 0, 4000, 2684}},    // 4:3 landscape: keeps the top
      {{2250, 4000}, {0, 0, 2250, 3352}},    // tall portrait: keeps the top
  };
  for (const Case& c : cases) {
    const Result<ListThumbPlan> plan = PlanListThumb(c.photo, c.photo, Info(0));
    ASSERT_TRUE(plan) << c.photo.width();
    EXPECT_EQ(plan->plan.crop, c.crop) << c.photo.width() << "x" << c.photo.height();
    EXPECT_EQ(plan->cutting, 1);
    // The border keeps the whole photo and cuts nothing.
    const Result<ListThumbPlan> bordered = PlanListThumb(c.photo, c.photo, Info(0, 0, 0, 0, 0, 1));
    ASSERT_TRUE(bordered);
    EXPECT_TRUE(bordered->plan.border);
    EXPECT_EQ(bordered->cutting, 0);
    const double paper = 1520.0 / 1020.0;
    const QSize canvas = bordered->plan.canvas;
    const double ratio =
        double(std::max(canvas.width(), canvas.height())) / std::min(canvas.width(), canvas.height());
    EXPECT_NEAR(ratio, paper, 0.01);
  }
  // A photo of the paper's own proportions keeps all of itself.
  const Result<ListThumbPlan> exact = PlanListThumb({1520, 1020}, {1520, 1020}, Info(0));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->cutting, 0);
}

// The resolution boundary: 582 x 869 photo pixels are too few for 6 inch, 583 x 869 are enough.
TEST(PrintListRules, WarningFollowsTheCropsPhotoPixels) {
  EXPECT_EQ(PlanListThumb({800, 1200}, {800, 1200}, Info(0, 0, 0, 582, 869))->warning, 1);
  EXPECT_EQ(PlanListThumb({800, 1200}, {800, 1200}, Info(0, 0, 0, 583, 869))->warning, 0);
  // The same crop drawn over a screen picture at a quarter measures in full-size pixels.
  EXPECT_EQ(PlanListThumb({800, 1200}, {200, 300}, Info(0, 0, 0, 583, 869))->warning, 0);
  EXPECT_EQ(PlanListThumb({800, 1200}, {200, 300}, Info(0, 0, 0, 560, 869))->warning, 1);
  // A 6000 x 4000 photo is plenty for 10 inch; a 1200 x 800 one is not.
  EXPECT_EQ(PlanListThumb({6000, 4000}, {900, 600}, Info(4))->warning, 0);
  EXPECT_EQ(PlanListThumb({1200, 800}, {900, 600}, Info(4))->warning, 1);
}

// A portrait from a camera that stores it lying (EXIF-turned): the thumbnail plans on the upright
// sides, so a portrait crop stored by the crop dialog lands inside the picture, as it prints.
TEST(PrintListRules, TurnedPhotosPlanOnTheirUprightSides) {
  const QSize upright(300, 450);  // the screen picture of a 2000 x 3000 upright photo
  const Result<ListThumbPlan> plan = PlanListThumb({2000, 3000}, upright, Info(0, 0, 1000, 2000, 2000));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->plan.crop, QRect(0, 150, 300, 300));
  EXPECT_EQ(plan->warning, 0);
  // Without a stored crop the portrait keeps its top and loses rows at the bottom only.
  EXPECT_EQ(PlanListThumb({2000, 3000}, upright, Info(0))->plan.crop, QRect(0, 0, 300, 447));
}

// A thumbnail made from the photo file: upright by its tag, cut to the paper or laid on the border's
// white, brought down to the longest side, with its flags; nothing for what the list cannot draw.
TEST(PrintListRules, ThumbnailsFromThePhotoFile) {
  QTemporaryDir folder;
  const QString phone =
      WriteBytes(folder.filePath(QStringLiteral("phone.jpg")), JpegBytes(TwoHalves(1200, 900), 6));
  const Result<ListThumb> cut = MakeListThumb(phone, Info(0), 300);
  ASSERT_TRUE(cut) << qPrintable(cut.error());
  EXPECT_EQ(cut->picture.height(), 300);  // the upright portrait, cut to 1020 x 1520
  EXPECT_NEAR(double(cut->picture.height()) / cut->picture.width(), 1520.0 / 1020.0, 0.02);
  EXPECT_LT(Distance(cut->picture.pixel(cut->picture.width() / 2, 3), kLeftColour),
            60);  // stored left is top
  EXPECT_EQ(cut->cutting, 1);
  EXPECT_EQ(cut->warning, 0);
  const Result<ListThumb> bordered = MakeListThumb(phone, Info(0, 0, 0, 0, 0, 1), 300);
  ASSERT_TRUE(bordered) << qPrintable(bordered.error());
  EXPECT_LT(Distance(bordered->picture.pixel(0, 0), QColor(Qt::white)), 20);
  EXPECT_EQ(bordered->cutting, 0);
  const QString small =
      WriteBytes(folder.filePath(QStringLiteral("small.jpg")), JpegBytes(TwoHalves(300, 200)));
  const Result<ListThumb> warned = MakeListThumb(small, Info(0), 300);
  ASSERT_TRUE(warned) << qPrintable(warned.error());
  EXPECT_LE(std::max(warned->picture.width(), warned->picture.height()), 300);  // never enlarged
  EXPECT_EQ(warned->warning, 1);

  const QString png = folder.filePath(QStringLiteral("drawn.png"));
  ASSERT_TRUE(TwoHalves(600, 400).save(png));
  const QString damaged =
      WriteBytes(folder.filePath(QStringLiteral("damaged.jpg")), QByteArray("\xFF\xD8\xFF", 3));
  struct Failing {
    QString path;
    int size;
  } failing[] = {
      {png, 0}, {damaged, 0}, {folder.filePath(QStringLiteral("missing.jpg")), 0}, {phone, 5}, {phone, -1}};
  for (const Failing& f : failing)
    EXPECT_FALSE(MakeListThumb(f.path, Info(f.size), 300)) << qPrintable(f.path) << " " << f.size;
}

// A camera portrait stored lying with orientation 6 is the photo stored upright: the list cuts the same
// part of it and flags it alike, with the default crop, with a crop the crop dialog stored (in upright
// pixels, on both sides of the resolution warning), with the border and with a turn.
TEST(PrintListRules, ACameraPortraitCutsAndWarnsAsTheSamePhotoStoredUpright) {
  QImage upright(1000, 1500, QImage::Format_RGB32);
  {
    QPainter painter(&upright);
    for (int band = 0; band < 6; ++band)
      painter.fillRect(0, band * 250, 1000, 250, QColor::fromHsv(band * 60, 200, 230));
    painter.fillRect(0, 0, 250, 1500, QColor(30, 30, 30));  // the left edge, so that a mirror shows
  }
  // The camera keeps the sensor's rows: the upright picture turned back a quarter, tagged to turn it
  // clockwise again.
  const QImage lying = upright.transformed(QTransform().rotate(-90));
  QTemporaryDir folder;
  const QString stored_upright =
      WriteBytes(folder.filePath(QStringLiteral("upright.jpg")), JpegBytes(upright));
  const QString camera = WriteBytes(folder.filePath(QStringLiteral("camera.jpg")), JpegBytes(lying, 6));
  PrintPhotoInfo turned = Info(0);
  turned.Rotate = 90;
  struct Case {
    const char* what;
    PrintPhotoInfo info;
    int warning;
  } const cases[] = {
      {"the default crop", Info(0), 0},
      {"a stored crop just large enough", Info(0, 100, 600, 583, 869), 0},
      {"a stored crop a pixel short", Info(0, 100, 600, 582, 869), 1},
      {"a stored crop short for 7 inch", Info(2, 50, 400, 800, 900), 1},
      {"the border", Info(0, 0, 0, 0, 0, 1), 0},
      {"a quarter turn", turned, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<ListThumb> expected = MakeListThumb(stored_upright, c.info, 300);
    const Result<ListThumb> seen = MakeListThumb(camera, c.info, 300);
    ASSERT_TRUE(expected) << qPrintable(expected.error());
    ASSERT_TRUE(seen) << qPrintable(seen.error());
    EXPECT_EQ(seen->warning, c.warning);
    EXPECT_EQ(expected->warning, c.warning);
    EXPECT_EQ(seen->cutting, expected->cutting);
    ASSERT_EQ(seen->picture.size(), expected->picture.size());
    // The same part of the photo: apart from the JPEG's own noise, the same pixels.
    std::int64_t difference = 0;
    for (int y = 0; y < seen->picture.height(); ++y) {
      for (int x = 0; x < seen->picture.width(); ++x)
        difference += Distance(seen->picture.pixel(x, y), QColor(expected->picture.pixel(x, y)));
    }
    const double mean = double(difference) / (3.0 * seen->picture.width() * seen->picture.height());
    EXPECT_LT(mean, 4.0);
  }
}

// A 108-megapixel phone photo is over the pixel limit: its thumbnail comes from a smaller decoding, cut
// as the whole photo is, and its pixels are plenty for the paper.
TEST(PrintListRules, APhotoOverThePixelLimitHasItsThumbnail) {
  QTemporaryDir folder;
  const QString phone =
      WriteBytes(folder.filePath(QStringLiteral("phone.jpg")), PlainJpeg(12000, 9000, qRgb(30, 60, 90)));
  const Result<ListThumb> thumb = MakeListThumb(phone, Info(0), 300);
  ASSERT_TRUE(thumb) << qPrintable(thumb.error());
  EXPECT_EQ(thumb->picture.width(), 300);
  EXPECT_NEAR(double(thumb->picture.width()) / thumb->picture.height(), 1520.0 / 1020.0, 0.02);
  EXPECT_EQ(thumb->cutting, 1);
  EXPECT_EQ(thumb->warning, 0);
}

TEST(PrintListRules, BestSizeTriesTheLargerSizesFirst) {
  EXPECT_EQ(BestPrintSize(4000, 3000), 1);  // 4:3 → panoramic 6 inch (1140 x 1520)
  EXPECT_EQ(BestPrintSize(3000, 2000), 0);  // 3:2 → 6 inch
  EXPECT_EQ(BestPrintSize(2000, 3000), 0);
  EXPECT_EQ(BestPrintSize(5000, 4000), 4);  // 5:4 → 10 inch
  EXPECT_EQ(BestPrintSize(0, 3000), 0);
}

TEST(PrintListRules, ThumbnailSideForTheListsWidth) {
  EXPECT_EQ(ListThumbnailSide(629, 4, 200), 198);           // 3 columns
  EXPECT_EQ(ListThumbnailSide(629, 4, 400), 298);           // 2 columns, not 299
  EXPECT_EQ(ListThumbnailSide(1600, 4, 200), 193);          // 8 columns
  EXPECT_EQ(ListThumbnailSide(100, 4, 400), std::nullopt);  // no whole column
  EXPECT_EQ(ListThumbnailSide(629, 4, 0), std::nullopt);
}

TEST(PrintListRules, PricesAreWholeCents) {
  PrintSizeTotals totals{5, 0, 0, 0, 1};
  PriceTable table = ComputePriceTable(totals);
  EXPECT_EQ(table.sizes[0].cents, 275);
  EXPECT_EQ(table.sizes[4].cents, 460);
  EXPECT_EQ(table.sizes[1].cents, 0);
  EXPECT_EQ(table.total.count, 6);
  EXPECT_EQ(table.total.cents, 735);
  // Sums no binary fraction can hold exactly: 3 x 0.55 + 7 x 0.60 + 11 x 1.20.
  table = ComputePriceTable(PrintSizeTotals{3, 7, 11, 0, 0});
  EXPECT_EQ(ModulePhotoPrint::FormatCents(table.total.cents), QStringLiteral("19.05"));
}

TEST(PrintListRules, CountsAndSizesSortAsNumbersNamesAndDatesAsText) {
  EXPECT_TRUE(PrintSortsBefore(PrintSortOrder::Count, QStringLiteral("2"), QStringLiteral("10")));
  EXPECT_FALSE(PrintSortsBefore(PrintSortOrder::Count, QStringLiteral("10"), QStringLiteral("2")));
  EXPECT_FALSE(PrintSortsBefore(PrintSortOrder::Count, QStringLiteral("3"), QStringLiteral("3")));
  EXPECT_TRUE(PrintSortsBefore(PrintSortOrder::Size, QStringLiteral("1"), QStringLiteral("4")));
  EXPECT_TRUE(
      PrintSortsBefore(PrintSortOrder::Date, QStringLiteral("2019:12:31"), QStringLiteral("2020:01:01")));
  EXPECT_TRUE(PrintSortsBefore(PrintSortOrder::Name, QStringLiteral("10"), QStringLiteral("2")));
}

TEST(PrintListRules, DateKeysFromExifOrTheFile) {
  EXPECT_EQ(PrintDateKey(QStringLiteral("2021:07:04 10:11:12"), {}), QStringLiteral("2021:07:04"));
  EXPECT_EQ(PrintDateKey(QStringLiteral("not a date"), {}), QStringLiteral("not a date"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("a.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(PrintDateKey({}, path), QDate::currentDate().toString(QStringLiteral("yyyy:MM:dd")));
  EXPECT_EQ(PrintDateKey({}, folder.filePath(QStringLiteral("missing.jpg"))), QString());
}
