// The sheets' pictures: a sheet as it stands and boxed into 140 x 140, the quality factor's chroma,
// the calendars' sheets in their mock-ups (the place with its bleed, the mock-up by shape and, on the
// wall, by the sheet's index), and the folded card's cover of its first two sheets.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_products.h"

#include "document_world.h"
#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

constexpr QRgb kTop = qRgb(200, 40, 40);  // the upper half of every sheet, in the sheet's hue below
constexpr QRgb kSheetColours[] = {qRgb(40, 160, 60), qRgb(230, 200, 40), qRgb(60, 90, 200)};

QImage Jpeg(const QByteArray& bytes) { return QImage::fromData(bytes, "JPG"); }

bool Near(QColor seen, QRgb wanted, int tolerance = 40) {
  return std::abs(seen.red() - qRed(wanted)) < tolerance &&
         std::abs(seen.green() - qGreen(wanted)) < tolerance &&
         std::abs(seen.blue() - qBlue(wanted)) < tolerance;
}
#define EXPECT_COLOUR(picture, x, y, wanted) \
  EXPECT_TRUE(Near((picture).pixelColor(x, y), wanted)) << (picture).pixelColor(x, y).name().toStdString()

// The luma sampling factors of a JPEG's frame header: 0x11 for full chroma, 0x22 for 4:2:0.
int LumaSampling(const QByteArray& jpeg) {
  for (qsizetype at = 2; at + 12 < jpeg.size(); ++at) {
    if (uchar(jpeg[at]) == 0xFF && (uchar(jpeg[at + 1]) == 0xC0 || uchar(jpeg[at + 1]) == 0xC2))
      return uchar(jpeg[at + 11]);
  }
  return -1;
}

// A sheet work of a product in its folder under a program folder: sheets of width x height, each red
// above and of its own colour below, with a dark mark in its lower left corner.
struct SheetWorld : DocumentWorld {
  explicit SheetWorld(const char* code) {
    RegisterSheetProducts(factory);
    state.AppFolder = program.Path();
    state.CurrentWorkFolder = program.File("My Albums/sheet");
    state.PreviewScale = 5;
    state.PageGuideMargin = 0.25f;
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
    work = dynamic_cast<SheetDocument*>(state.CurrentWork.get());
    work->ProType = QString::fromLatin1(code);
    work->resolution = 300;
  }

  void LayOut(int sheets, int width, int height) {
    work->SetalbumWidth(width);
    work->SetalbumHeight(height);
    ASSERT_OK(work->SetPagesCount(sheets));
    for (int i = 0; i < sheets; ++i) {
      work->SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      lists.page_strip.Append();
      state.CurrentPageIndex = i;
      QImage page(width, height, QImage::Format_RGB32);
      page.fill(QColor(kSheetColours[i % 3]));
      QPainter painter(&page);
      painter.fillRect(QRect(0, 0, width, height / 2), QColor(kTop));
      painter.fillRect(QRect(0, height - 12, 12, 12), Qt::black);
      painter.end();
      surface.Reset();
      surface.NewPicture(0, width, height);
      surface.SetPicture(0, page);
      ASSERT_OK(work->SavePage(i));
    }
  }
  QString PagePath(int i) const { return state.CurrentWorkFolder + QStringLiteral("\\page\\%1.pag").arg(i); }

  // A mock-up in Data/Thumb: a background of its colour and size, the sheet's places named as given,
  // and a frame above them.
  void PutMockup(const QString& name, QSize size, QRgb background,
                 const std::vector<std::pair<QString, QRect>>& places) {
    PageSurface mockup;
    mockup.NewPicture(0, size.width(), size.height());
    mockup.Fill(0, QColor(background));
    for (const auto& [layer, place] : places) {
      const int object = mockup.AddObject();
      mockup.SetPicture(object, BlankPicture(place.width(), place.height(), Qt::white));
      mockup.SetRect(object, place);
      mockup.SetText(object, layer);
    }
    const Result<QByteArray> stream = WriteLayerStream(mockup);
    ASSERT_OK(stream);
    program.Put(QStringLiteral("Data/Thumb/") + name, *stream);
  }

  ProgramScratchFolder program;
  SheetDocument* work = nullptr;
};

}  // namespace

// A sheet at its own size, or fitted into 140 x 140 on white whichever way it stands (enlarged when it
// is smaller); quality factor 2 keeps full chroma, 20 halves it; with a file named the bytes go there.
TEST(SheetPictures, APlainSheetAtItsSizeOrBoxedOnWhite) {
  struct Case {
    int width, height;
    QSize fitted;
  };
  for (const Case& c : {Case{400, 200, {140, 70}}, Case{200, 400, {70, 140}}, Case{70, 35, {140, 70}}}) {
    SCOPED_TRACE(c.width);
    SheetWorld world("4300000");
    ASSERT_NO_FATAL_FAILURE(world.LayOut(2, c.width, c.height));
    SheetDocument& work = *world.work;
    const QByteArray own = work.CreateThumb(world.PagePath(1), QString(), 0, false, 2);
    ASSERT_EQ(Jpeg(own).size(), QSize(c.width, c.height));
    EXPECT_EQ(LumaSampling(own), 0x11);
    for (const int thumbtype : {1, 2}) {
      const QByteArray boxed = work.CreateThumb(world.PagePath(1), QString(), thumbtype, false, 20);
      EXPECT_EQ(LumaSampling(boxed), 0x22);
      const QImage box = Jpeg(boxed);
      ASSERT_EQ(box.size(), QSize(140, 140));
      const QPoint centre(70, 70);
      const QPoint margin = c.fitted.width() < 140 ? QPoint(10, 70) : QPoint(70, 10);  // in the white bands
      EXPECT_GT(box.pixelColor(margin).lightness(), 240);
      EXPECT_COLOUR(box, centre.x(), centre.y() + c.fitted.height() / 4, kSheetColours[1]);
    }
    const QString file = world.program.File("sheet.jpg");
    EXPECT_TRUE(work.CreateThumb(world.PagePath(0), file, 0, false, 2).isEmpty());
    EXPECT_EQ(QImage(file).size(), QSize(c.width, c.height));
  }
  // No such page file, or a work without sheets: nothing.
  SheetWorld world("4300000");
  EXPECT_TRUE(world.work->CreateThumb(world.PagePath(0), QString(), 0, false, 2).isEmpty());
  ASSERT_NO_FATAL_FAILURE(world.LayOut(1, 100, 100));
  EXPECT_TRUE(world.work->CreateThumb(world.PagePath(4), QString(), 1, false, 2).isEmpty());
}

// The desk calendar's sheet runs its guide margin past the mock-up's place (6 pixels at 300 dpi and
// scale 5: 412 x 312 at 94, 44 for a place of 400 x 300 at 100, 50), stretched; layers above it stay
// over it. Shape 2 has its own mock-up, another shape none: the plain sheet.
TEST(SheetPictures, TheDeskCalendarsSheetInItsMockup) {
  SheetWorld world("700000");
  ASSERT_NO_FATAL_FAILURE(world.LayOut(2, 300, 200));
  const QRect place(100, 50, 400, 300);
  ASSERT_NO_FATAL_FAILURE(world.PutMockup(
      QStringLiteral("c0.abt"), {600, 420}, qRgb(150, 120, 90),
      {{QStringLiteral("Picture"), place}, {QStringLiteral("FRAME"), QRect(300, 0, 10, 420)}}));
  ASSERT_NO_FATAL_FAILURE(world.PutMockup(QStringLiteral("c1.abt"), {500, 500}, qRgb(90, 90, 150),
                                          {{QStringLiteral("PICTURE"), place}}));
  SheetDocument& work = *world.work;
  work.Shape = 0;
  const QImage desk = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, false, 2));
  ASSERT_EQ(desk.size(), QSize(600, 420));
  EXPECT_COLOUR(desk, 96, 46, kTop);                // the sheet's corner, past the place
  EXPECT_COLOUR(desk, 92, 42, qRgb(150, 120, 90));  // the desk beyond it
  EXPECT_COLOUR(desk, 100, 352, qRgb(0, 0, 0));     // the sheet's mark, stretched to 412 x 312
  EXPECT_COLOUR(desk, 500, 350, kSheetColours[0]);
  EXPECT_COLOUR(desk, 506, 358, qRgb(150, 120, 90));
  EXPECT_COLOUR(desk, 305, 200, qRgb(255, 255, 255));  // the frame layer above the sheet
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  desk.save(QStringLiteral(VELLORAN_SCREENS_DIR "/desk-calendar-fixture.png"));
  EXPECT_EQ(Jpeg(work.CreateThumb(world.PagePath(0), QString(), 1, false, 20)).size(), QSize(140, 140));
  const QImage black = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, true, 2));
  EXPECT_COLOUR(black, 20, 20, qRgb(0, 0, 0));
  work.Shape = 2;
  const QImage high = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, false, 2));
  ASSERT_EQ(high.size(), QSize(500, 500));
  EXPECT_COLOUR(high, 20, 20, qRgb(90, 90, 150));
  work.Shape = 7;
  EXPECT_EQ(Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, false, 2)).size(), QSize(300, 200));
  // A mock-up that is not installed gives nothing; one without a place gives the mock-up alone.
  work.Shape = 0;
  QFile::remove(world.program.File("Data/Thumb/c0.abt"));
  EXPECT_TRUE(work.CreateThumb(world.PagePath(0), QString(), 0, false, 2).isEmpty());
  ASSERT_NO_FATAL_FAILURE(world.PutMockup(QStringLiteral("c0.abt"), {600, 420}, qRgb(150, 120, 90),
                                          {{QStringLiteral("PHOTO"), place}}));
  const QImage bare = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, false, 2));
  EXPECT_COLOUR(bare, 300, 200, qRgb(255, 255, 255));
}

// The wall calendar hangs its even sheets in one mock-up and its odd ones in the other (in shape 0),
// every sheet in the same one in shape 2; its sheets run 0.8 cm past their place.
TEST(SheetPictures, TheWallCalendarsMockupByShapeAndSheet) {
  SheetWorld world("800000");
  ASSERT_NO_FATAL_FAILURE(world.LayOut(3, 300, 200));
  const QRect place(100, 100, 200, 150);
  const QRgb even = qRgb(110, 170, 110), odd = qRgb(170, 110, 170), high = qRgb(110, 110, 170);
  ASSERT_NO_FATAL_FAILURE(
      world.PutMockup(QStringLiteral("c2_0.abt"), {400, 400}, even, {{QStringLiteral("PICTURE"), place}}));
  ASSERT_NO_FATAL_FAILURE(
      world.PutMockup(QStringLiteral("c2_1.abt"), {400, 400}, odd, {{QStringLiteral("PICTURE"), place}}));
  ASSERT_NO_FATAL_FAILURE(
      world.PutMockup(QStringLiteral("c3.abt"), {400, 400}, high, {{QStringLiteral("PICTURE"), place}}));
  SheetDocument& work = *world.work;
  struct Case {
    int shape, index;
    QRgb wall;
  };
  for (const Case& c : {Case{0, 0, even}, Case{0, 2, even}, Case{0, 4, even}, Case{0, 1, odd},
                        Case{0, 3, odd}, Case{0, -1, odd}, Case{2, 0, high}, Case{2, 1, high}}) {
    SCOPED_TRACE(QStringLiteral("shape %1 sheet %2").arg(c.shape).arg(c.index).toStdString());
    work.Shape = c.shape;
    const QImage wall = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, c.index, false, 2));
    ASSERT_EQ(wall.size(), QSize(400, 400));
    EXPECT_COLOUR(wall, 10, 10, c.wall);
    // 0.8 cm at 300 dpi and scale 5 is 19 pixels past the place on every side.
    EXPECT_COLOUR(wall, 83, 83, kTop);
    EXPECT_COLOUR(wall, 79, 79, c.wall);
    EXPECT_COLOUR(wall, 316, 266, kSheetColours[0]);
    EXPECT_COLOUR(wall, 322, 272, c.wall);
  }
  // The shared CreateThumb is the sheet at index 0.
  work.Shape = 0;
  EXPECT_COLOUR(Jpeg(work.CreateThumb(world.PagePath(1), QString(), 0, false, 2)), 10, 10, even);
}

// The folded card's cover: sheet 0's lower half below the fold, sheet 1's lower half turned over
// above it, without a seam even when the height is odd; boxed only for thumbtype 1, always of factor
// 2. A card of one sheet, and any other product, show the first sheet.
TEST(SheetPictures, TheFoldedCardsCoverOfItsFirstTwoSheets) {
  for (const int height : {200, 201}) {
    SCOPED_TRACE(height);
    SheetWorld world("1300000");
    auto& card = dynamic_cast<ClassMultiPage&>(*world.work);
    card.ProID = QStringLiteral("37");
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3, 400, height));
    const QByteArray bytes = card.CreateThumb2(2);
    EXPECT_EQ(LumaSampling(bytes), 0x11);
    const QImage folded = Jpeg(bytes);
    ASSERT_EQ(folded.size(), QSize(400, height));
    EXPECT_COLOUR(folded, 200, height - 30, kSheetColours[0]);  // sheet 0 below
    EXPECT_COLOUR(folded, 200, 30, kSheetColours[1]);           // sheet 1's lower half, upside down
    EXPECT_COLOUR(folded, 6, height - 6, qRgb(0, 0, 0));        // sheet 0's mark where it was
    EXPECT_COLOUR(folded, 393, 6, qRgb(0, 0, 0));               // sheet 1's, turned to the other corner
    for (const int y : {height / 2 - 1, height / 2, height / 2 + 1})
      EXPECT_LT(folded.pixelColor(200, y).lightness(), 200) << y;  // no white seam along the fold
    QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
    folded.save(QStringLiteral(VELLORAN_SCREENS_DIR "/folded-card-cover.png"));
    EXPECT_EQ(Jpeg(card.CreateThumb2(1)).size(), QSize(140, 140));
    EXPECT_EQ(Jpeg(card.CreateThumb2(0)).size(), QSize(400, height));
    const QString file = world.program.File("cover.jpg");
    EXPECT_TRUE(card.CreateThumb2(1, file).isEmpty());
    EXPECT_EQ(QImage(file).size(), QSize(140, 140));
  }
  SheetWorld one("1300000");
  auto& single = dynamic_cast<ClassMultiPage&>(*one.work);
  single.ProID = QStringLiteral("37");
  ASSERT_NO_FATAL_FAILURE(one.LayOut(1, 400, 200));
  const QImage alone = Jpeg(single.CreateThumb2(2));
  ASSERT_EQ(alone.size(), QSize(140, 140));  // the first sheet, boxed for any thumbtype but 0
  EXPECT_COLOUR(alone, 70, 90, kSheetColours[0]);
  EXPECT_COLOUR(alone, 70, 50, kTop);
  single.ProID = QStringLiteral("38");
  ASSERT_NO_FATAL_FAILURE(one.LayOut(2, 400, 200));
  const QImage first = Jpeg(single.CreateThumb2(0));
  ASSERT_EQ(first.size(), QSize(400, 200));
  EXPECT_COLOUR(first, 200, 30, kTop);
  SheetWorld empty("1300000");
  EXPECT_TRUE(dynamic_cast<ClassMultiPage&>(*empty.work).CreateThumb2(1).isEmpty());
}

// What the other windows take from these pictures: the work file's cover of the folded card is its
// folded picture in the box, and the preview row shows it unboxed as the first entry; the wall
// calendar's preview shows each sheet in the mock-up of its own index.
TEST(SheetPictures, TheWorkFileAndThePreviewTakeEachProductsOwnPictures) {
  SheetWorld card_world("1300000");
  auto& card = dynamic_cast<ClassMultiPage&>(*card_world.work);
  card.ProID = QStringLiteral("37");
  ASSERT_NO_FATAL_FAILURE(card_world.LayOut(3, 400, 200));
  const QImage cover = Jpeg(card.WorkFileCover());
  ASSERT_EQ(cover.size(), QSize(140, 140));
  EXPECT_COLOUR(cover, 70, 45, kSheetColours[1]);  // sheet 1 turned over above the fold
  EXPECT_COLOUR(cover, 70, 95, kSheetColours[0]);
  ScratchFolder card_temp;
  card_world.state.TempFolder = card_temp.Path();
  ASSERT_TRUE(card.CreateThumbImageArray());
  const ThumbList& card_row = card_world.lists.preview.viewer;
  ASSERT_EQ(card_row.Count(), 2);
  const QImage folded = QImage(card_row.FileName(0));
  ASSERT_EQ(folded.size(), QSize(400, 200));
  EXPECT_COLOUR(folded, 200, 30, kSheetColours[1]);
  EXPECT_COLOUR(folded, 200, 170, kSheetColours[0]);

  SheetWorld wall_world("800000");
  ASSERT_NO_FATAL_FAILURE(wall_world.LayOut(2, 300, 200));
  const QRgb even = qRgb(110, 170, 110), odd = qRgb(170, 110, 170);
  const QRect place(100, 100, 200, 150);
  ASSERT_NO_FATAL_FAILURE(wall_world.PutMockup(QStringLiteral("c2_0.abt"), {400, 400}, even,
                                               {{QStringLiteral("PICTURE"), place}}));
  ASSERT_NO_FATAL_FAILURE(wall_world.PutMockup(QStringLiteral("c2_1.abt"), {400, 400}, odd,
                                               {{QStringLiteral("PICTURE"), place}}));
  wall_world.work->Shape = 0;
  ScratchFolder wall_temp;
  wall_world.state.TempFolder = wall_temp.Path();
  ASSERT_TRUE(wall_world.work->CreateThumbImageArray());
  const ThumbList& wall_row = wall_world.lists.preview.viewer;
  ASSERT_EQ(wall_row.Count(), 2);
  EXPECT_COLOUR(QImage(wall_row.FileName(0)), 10, 10, even);
  EXPECT_COLOUR(QImage(wall_row.FileName(1)), 10, 10, odd);
}
