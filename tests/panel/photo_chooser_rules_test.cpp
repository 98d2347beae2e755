#include "ui/panel/photo_chooser_rules.h"

#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

QByteArray PictureBytes(const char* format, QColor colour = Qt::red) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

TEST(PhotoChooserRules, SelectionKnowsAPhotoRegardlessOfCaseAndListSuffix) {
  SelectionList selection;
  EXPECT_TRUE(selection.Add("/Photos/Trip/IMG_01.jpg"));
  EXPECT_FALSE(selection.Add("/Photos/Trip/IMG_01.jpg::0"));
  EXPECT_FALSE(selection.Add("/photos/trip/img_01.JPG"));
  EXPECT_TRUE(selection.Add("/Photos/Trip/a*b|c.jpg"));  // stars and bars are file-name characters here
  EXPECT_EQ(selection.Count(), 2);
  // The paths as first given, case kept, in the order of choosing.
  EXPECT_EQ(selection.Paths(), (QStringList{"/Photos/Trip/IMG_01.jpg", "/Photos/Trip/a*b|c.jpg"}));
  EXPECT_EQ(selection.StarText(), "*/PHOTOS/TRIP/IMG_01.JPG**/PHOTOS/TRIP/A*B|C.JPG*");
  EXPECT_FALSE(selection.Remove("/Photos/Other.jpg"));
  EXPECT_TRUE(selection.Remove("/PHOTOS/TRIP/IMG_01.JPG::0"));
  EXPECT_EQ(selection.Paths(), QStringList{"/Photos/Trip/a*b|c.jpg"});
  EXPECT_FALSE(selection.Add(""));
}

TEST(PhotoChooserRules, AFolderListsPhotosWhoseContentMatchesTheirExtension) {
  ScratchFolder folder;
  folder.Put("b.jpg", PictureBytes("JPEG"));
  folder.Put("A.PNG", PictureBytes("PNG"));
  folder.Put("png-with-jpeg-extension.jpg", PictureBytes("PNG"));
  folder.Put("notes.txt", "not a photo");
  folder.Put(".hidden/c.jpg", PictureBytes("JPEG"));
  const FolderListing listing = ListFolderPhotos(folder.Path());
  EXPECT_EQ(listing.files_by_pattern, 3);  // the PNG named .jpg counts but is not listed
  EXPECT_EQ(listing.photos, (QStringList{folder.File("A.PNG"), folder.File("b.jpg")}));
  EXPECT_TRUE(ListFolderPhotos(folder.File("missing")).photos.isEmpty());
}

// Every type that the chooser reads is listed, a BMP too (its check reads more bytes than the
// others'); a named pipe among the photos, or a link to one, is passed over at once.
TEST(PhotoChooserRules, AFolderListsEveryTypeAndPassesOverWhatIsNoRegularFile) {
  ScratchFolder folder;
  folder.Put("a.bmp", PictureBytes("BMP"));
  // The platform writes no GIF: one of 1 x 1 pixel, whole.
  folder.Put("b.gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00"
                                 "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                 35));
  folder.Put("c.tif", PictureBytes("TIFF"));
  {
    QImage big(640, 480, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(folder.File("d.bmp"), "BMP"));
  }
  folder.Put("e.jpg", PictureBytes("JPEG"));
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(folder.File("pipe.jpg")));
  ASSERT_TRUE(QFile::link(folder.File("pipe.jpg"), folder.File("p.jpg")));
  const QStringList expected = {folder.File("a.bmp"), folder.File("b.gif"), folder.File("c.tif"),
                                folder.File("d.bmp"), folder.File("e.jpg")};
  EXPECT_TRUE(StepEndsWithin(5000, [&] {
    const QStringList listed = ListFolderPhotos(folder.Path()).photos;
    if (listed != expected) std::fprintf(stderr, "listed: %s\n", qPrintable(listed.join(QLatin1Char(' '))));
    return listed == expected;
  }));
}

TEST(PhotoChooserRules, DateKeys) {
  ScratchFolder folder;
  const QString file = folder.Put("a.jpg", PictureBytes("JPEG"));
  EXPECT_EQ(PhotoDateKey("2024:05:07 10:11:12", file), "2024:05:07");
  // No date taken: the file's own date, in the same form.
  EXPECT_EQ(PhotoDateKey("", file), QFileInfo(file).lastModified().toString("yyyy:MM:dd"));
  EXPECT_EQ(PhotoDateKey("0000:00:00 00:00:00", file).size(), 10);
  EXPECT_TRUE(ReadPhotoDateTaken(file).isEmpty());
}

TEST(PhotoChooserRules, SliderRangeAndCellSizes) {
  const struct {
    int width, min, max;
  } ranges[] = {{1000, 2, 9}, {236, 2, 2}, {150, 1, 1}, {10, 1, 1}, {-50, 1, 1}};
  for (const auto& r : ranges) {
    const SliderRange range = ThumbnailSliderRange(r.width, 8);
    EXPECT_EQ(range.min, r.min) << r.width;
    EXPECT_EQ(range.max, r.max) << r.width;
    // A narrow list never asks for no column or a cell of no size.
    EXPECT_GE(ColumnsForValue(range, range.min), 1);
    EXPECT_GE(ThumbnailSide(r.width, 8, ColumnsForValue(range, range.max)), 1);
  }
  const SliderRange range{2, 9};
  EXPECT_EQ(ColumnsForValue(range, 2), 9);  // the smallest value: the most columns
  EXPECT_EQ(ColumnsForValue(range, 9), 2);
  EXPECT_EQ(ThumbnailSide(1000, 8, 9), 100);  // (1000 - 28) / 9 - 8 = 100
}

TEST(PhotoChooserRules, ReloadAndTrimOfThumbnails) {
  const QSize cell(100, 100);
  EXPECT_TRUE(ThumbnailNeedsReload({60, 40}, cell, {3000, 2000}));
  EXPECT_FALSE(ThumbnailNeedsReload({60, 40}, cell, {60, 40}));  // the photo is no larger
  EXPECT_FALSE(ThumbnailNeedsReload({100, 67}, cell, {3000, 2000}));
  EXPECT_FALSE(ThumbnailNeedsReload({0, 0}, cell, {3000, 2000}));  // nothing loaded yet

  const struct {
    QSize thumbnail, photo;
    std::optional<QRect> band;
  } trims[] = {
      {{100, 70}, {1000, 700}, std::nullopt},          // proportions right
      {{100, 80}, {1000, 750}, std::nullopt},          // 5 pixels too high: left alone
      {{100, 81}, {1000, 750}, QRect(0, 3, 100, 75)},  // 6 too high: the centred band
      {{100, 100}, {400, 300}, QRect(0, 12, 100, 75)},
      {{60, 100}, {300, 600}, QRect(5, 0, 50, 100)},  // portrait
      {{100, 40}, {600, 300}, std::nullopt},          // lower than expected: never cut outside it
      {{100, 62}, {300, 600}, QRect(0, 6, 100, 50)},  // a turned thumbnail: the photo's sides swap
      {{20, 20}, {3000, 2000}, std::nullopt},         // a reload comes first
  };
  for (const auto& t : trims)
    EXPECT_EQ(ThumbnailTrim(t.thumbnail, cell, t.photo), t.band) << t.thumbnail.width();
}

TEST(PhotoChooserRules, DragsDropsAndTheSplitter) {
  EXPECT_FALSE(DropMovesEntry(3, 3, 10));  // on itself
  EXPECT_FALSE(DropMovesEntry(3, 4, 10));  // on the one after it
  EXPECT_TRUE(DropMovesEntry(3, 2, 10));
  EXPECT_TRUE(DropMovesEntry(3, 10, 10));
  EXPECT_FALSE(DropMovesEntry(3, -1, 10));  // where no entry lies
  EXPECT_FALSE(DropMovesEntry(-1, 2, 10));
  EXPECT_FALSE(PressBecomesDrag(2, -2));
  EXPECT_TRUE(PressBecomesDrag(0, -3));
  EXPECT_EQ(SplitterTreeWidth(66, 1000, 8), 0);  // folds away
  EXPECT_EQ(SplitterTreeWidth(200, 1000, 8), 200);
  EXPECT_EQ(SplitterTreeWidth(900, 1000, 8), 684);  // the list keeps 2 x 8 + 300
}

TEST(PhotoChooserRules, ProductNotice) {
  EXPECT_TRUE(ProductNoticeApplies("1400000", "12"));
  EXPECT_FALSE(ProductNoticeApplies("1400000", "1113"));
  EXPECT_TRUE(ProductNoticeApplies("900000", "1107"));
  EXPECT_FALSE(ProductNoticeApplies("900000", "12"));
  EXPECT_FALSE(ProductNoticeApplies("2400000", "58"));
}

}  // namespace
