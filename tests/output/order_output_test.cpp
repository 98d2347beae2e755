// What a finished photo book gives the shop: its cover mock-up, the print blocks of its pages, the
// upload package and the order summary.
#include "engine/core/language_texts.h"
#include "task_world.h"

#include "engine/document/page_file.h"
#include "engine/layers/layer_info.h"
#include "imaging/layer_stream.h"
#include "platform/block_container.h"
#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>

using namespace ModuleLayer;

namespace {

// The blocks of a package after its sign, walked by their lengths; the entry count stands alone.
struct PackageBlocks {
  QByteArray sign;
  std::vector<QByteArray> head;  // description, cover, preview
  std::int32_t entries = 0;
  std::vector<QByteArray> thumbnails, prints;
};

PackageBlocks ReadPackage(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  PackageBlocks blocks;
  blocks.sign = bytes.left(4);
  qsizetype at = 4;
  const auto block = [&]() {
    const std::int32_t length = Int32At(bytes, at);
    QByteArray out = bytes.mid(at + 4, length);
    at += 4 + length;
    return out;
  };
  for (int k = 0; k < 3; ++k) blocks.head.push_back(block());
  blocks.entries = Int32At(bytes, at);
  at += 4;
  for (int k = 0; k < 2 * blocks.entries; ++k) blocks.thumbnails.push_back(block());
  for (int k = 0; k < blocks.entries; ++k) blocks.prints.push_back(block());
  EXPECT_EQ(at, bytes.size());
  return blocks;
}

QSize JpegSize(const QByteArray& bytes) { return QImage::fromData(bytes, "JPG").size(); }

QString SaveJpeg(const QString& path, QSize size, QColor colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(picture.save(path, nullptr, 90));
  return path;
}

// The photo book with its print rendering reachable from the test.
class PrintableBook : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  bool RenderEntry(SafeFileWriter& package, int entry, QString& error) {
    return RenderUploadPage(package, WorkPath(*PagesFilename(entry)), entry, error);
  }
};

struct OrderWorld : TaskWorld {
  OrderWorld() {
    factory.Register(ProductClass::Photobook,
                     [](DocumentServices& services) { return std::make_shared<PrintableBook>(services); });
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), program.File("Data"));
    state.CurrentWorkFolder = program.File("My Albums/wedding");
    state.PreviewScale = 2.5;
    state.Build.OrderPageAddress = QStringLiteral("http://127.0.0.1:8082");
    state.MachineHddID = QStringLiteral("WD 12/34");
  }
  PrintableBook& Book(int pages) {
    auto& work = static_cast<PrintableBook&>(MakePhotobook());
    work.name = QStringLiteral("wedding");
    work.Shape = 0;
    LayOutBook(*this, work, pages);
    return work;
  }
  // Saves entry i with one photo layer whose picture object is `shown` and whose photo is `photo`.
  void PhotoPage(ProductDocument& work, int i, QRect shown, const QString& photo) {
    state.CurrentPageIndex = i;
    surface.Reset();
    surface.NewPicture(0, 600, 300);
    surface.Fill(0, QColor(240, 235, 225));
    const int n = templates.AddLayer(kLayerPhoto, shown, 0);
    if (!photo.isEmpty()) PutPhoto(*this, n, photo);
    surface.SetRect(3 * n - 2, shown);  // the picture object as the page shows it
    EXPECT_OK(work.SavePage(i));
  }
  QString ImageFile(const QString& name) {
    return state.CurrentWorkFolder + QStringLiteral("/image/") + name;
  }
  QString StoredImage(const QString& name) {
    return state.CurrentWorkFolder + QStringLiteral("\\image\\") + name;
  }
};

}  // namespace

TEST(CoverMockup, TheCoverLiesInTheTemplateInEveryView) {
  OrderWorld world;
  ProductDocument& work = world.Book(3);
  QImage cover(600, 300, QImage::Format_RGB32);
  cover.fill(QColor(60, 90, 120));
  QPainter(&cover).fillRect(QRect(300, 0, 300, 300), QColor(220, 170, 90));  // the front is the right half
  world.surface.Reset();
  world.surface.NewPicture(0, 600, 300);
  world.surface.SetPicture(0, cover);
  ASSERT_OK(work.SavePage(0));
  const QString cover_file = world.state.CurrentWorkFolder + QStringLiteral("\\page\\0.pag");

  const QByteArray front = work.CreateThumb(cover_file, QString(), 0);
  const QByteArray back = work.CreateThumb(cover_file, QString(), 1);
  const QByteArray small = work.CreateThumb(cover_file, QString(), 2, false, 20);
  const QByteArray bare = work.CreateThumb(cover_file, QString(), 5);
  EXPECT_EQ(JpegSize(front), QSize(960, 720));  // the size of the installed template
  EXPECT_EQ(JpegSize(small), QSize(140, 140));
  const QImage front_picture = QImage::fromData(front, "JPG");
  const QImage back_picture = QImage::fromData(back, "JPG");
  // The middle of the template's face shows the front in view 0 and the back in view 1.
  const QColor front_middle = front_picture.pixelColor(480, 360);
  const QColor back_middle = back_picture.pixelColor(480, 360);
  EXPECT_GT(front_middle.red(), front_middle.blue());
  EXPECT_GT(back_middle.blue(), back_middle.red());
  EXPECT_NE(bare, front);
  EXPECT_NE(work.CreateThumb(cover_file, QString(), 0, false, 2),
            work.CreateThumb(cover_file, QString(), 0, false, 20));
  const QImage black = QImage::fromData(work.CreateThumb(cover_file, QString(), 0, true), "JPG");
  EXPECT_LT(black.pixelColor(4, 4).value(), 40);
  const QString written = world.program.File("mockup.jpg");
  EXPECT_TRUE(work.CreateThumb(cover_file, written, 0).isEmpty());
  EXPECT_EQ(JpegSize([&] {
              QFile f(written);
              f.open(QIODevice::ReadOnly);
              return f.readAll();
            }()),
            QSize(960, 720));
  // A shape without a cover template, or a template gone from the program folder: the cover lies
  // plain on white, so the work and its order keep a cover.
  for (const bool shape_unknown : {true, false}) {
    work.Shape = shape_unknown ? 99 : 6;
    if (!shape_unknown) QFile::remove(world.program.File("Data"));
    const QImage plain = QImage::fromData(work.CreateThumb(cover_file, QString(), 0), "JPG");
    ASSERT_FALSE(plain.isNull());
    QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
    if (shape_unknown) plain.save(QStringLiteral(VELLORAN_SCREENS_DIR "/cover-mockup-plain.png"));
    EXPECT_GT(plain.pixelColor(plain.width() / 2, plain.height() / 2).red(), 150);  // the front face
    EXPECT_GT(plain.pixelColor(2, 2).lightness(), 240);                             // white around it
    EXPECT_EQ(JpegSize(work.CreateThumb(cover_file, QString(), 2)), QSize(140, 140));
    const QImage back = QImage::fromData(work.CreateThumb(cover_file, QString(), 1), "JPG");
    const QColor back_middle = back.pixelColor(back.width() / 2, back.height() / 2);
    EXPECT_GT(back_middle.blue(), back_middle.red());
  }
  QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), world.program.File("Data"));

  const QString screens = QStringLiteral(VELLORAN_SCREENS_DIR);
  QDir().mkpath(screens);
  for (int shape : {0, 1, 2, 5, 6}) {
    work.Shape = shape;
    QImage::fromData(work.CreateThumb(cover_file, QString(), 0), "JPG")
        .save(screens + QStringLiteral("/cover-mockup-%1.png").arg(shape));
  }
}

TEST(PrintBlocks, PhotosAreCutToTheirPrintSizeAndNeverEnlarged) {
  OrderWorld world;
  PrintableBook& work = world.Book(5);
  struct Case {
    QSize photo, shown;
    int entry;
    QSize printed;
  };
  const Case cases[] = {
      {{4500, 3000}, {600, 400}, 1, {1500, 1000}},  // reduced exactly to the print size
      {{1200, 900}, {600, 400}, 2, {1200, 900}},    // smaller: kept
      {{1800, 900}, {600, 400}, 3, {1800, 900}},    // larger one way only: kept
      {{2000, 3000}, {600, 400}, 4, {1000, 1500}},  // portrait photo, landscape frame: the target turns
      {{3000, 2000}, {301, 200}, 0, {857, 570}},    // the cover: 752 x 500 (752.5 to even), then 1.14 times
  };
  for (const Case& c : cases) {
    const QString name = QStringLiteral("00000000000000000000000000000000_P%1.JPG").arg(c.entry);
    SaveJpeg(world.ImageFile(name), c.photo, QColor(120, 150, 180));
    world.PhotoPage(work, c.entry, QRect(QPoint(0, 0), c.shown), world.StoredImage(name));
  }
  world.program.Put("My Albums/wedding/Upload/wedding", "");
  SafeFileWriter package(world.program.File("block.bin"));
  QString error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(work.RenderEntry(package, c.entry, error)) << error;
  }
  ASSERT_OK(package.Commit());
  QFile file(world.program.File("block.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  qsizetype at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::int32_t length = Int32At(bytes, at);
    const QByteArray stream = bytes.mid(at + 4, length);
    at += 4 + length;
    EXPECT_TRUE(stream.startsWith("IMAGEENLAYERS"));
    PageSurface page;
    ASSERT_OK(ReadLayerStream(stream, page));
    EXPECT_EQ(page.Picture(1).size(), c.printed);
    EXPECT_EQ(page.Rect(1).size(), c.shown);  // the layer keeps its place on the page
  }
}

// The print of a photo is the page's picture of the layer at print resolution: it carries the layer's
// colour corrections, its mirror and its turn, not the photo file as it stands.
TEST(PrintBlocks, APhotoPrintsWithItsLayersCorrectionsMirrorAndTurn) {
  OrderWorld world;
  PrintableBook& work = world.Book(2);
  const QString name = QStringLiteral("00000000000000000000000000000000_TURNED.JPG");
  QImage photo(1200, 800, QImage::Format_RGB32);
  photo.fill(QColor(200, 40, 40));
  {
    QPainter painter(&photo);
    painter.fillRect(600, 0, 600, 800, QColor(40, 40, 200));  // red left, blue right
  }
  QDir().mkpath(QFileInfo(world.ImageFile(name)).absolutePath());
  ASSERT_TRUE(photo.save(world.ImageFile(name), nullptr, 95));
  world.state.CurrentPageIndex = 1;
  world.surface.Reset();
  world.surface.NewPicture(0, 600, 300);
  const QRect shown(0, 0, 200, 300);  // the photo turned upright on the page
  const int n = world.templates.AddLayer(kLayerPhoto, shown, 0);
  PutPhoto(world, n, world.StoredImage(name));
  LayerInfo info = ModuleLayer::GetLayerInfo(world.surface, n);
  info.brightness = 30;  // + 0.3 of full scale
  info.mirror_left_right = kYes;
  info.angle = 90;
  ASSERT_OK(ModuleLayer::SetLayerInfo(world.surface, n, info));
  world.surface.SetRect(3 * n - 2, shown);
  ASSERT_OK(work.SavePage(1));

  world.program.Put("My Albums/wedding/Upload/wedding", "");
  SafeFileWriter package(world.program.File("block.bin"));
  QString error;
  ASSERT_TRUE(work.RenderEntry(package, 1, error)) << error;
  ASSERT_OK(package.Commit());
  QFile file(world.program.File("block.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  PageSurface page;
  ASSERT_OK(ReadLayerStream(bytes.mid(4, Int32At(bytes, 0)), page));
  const QImage printed = page.Picture(3 * n - 2);
  ASSERT_EQ(printed.size(), QSize(500, 750));  // 200 x 300 at 2.5 print pixels per view pixel
  EXPECT_EQ(page.Rect(3 * n - 2), shown);
  // Mirrored, the blue half is on the left; turned a quarter clockwise, the left goes to the top.
  const QColor top = printed.pixelColor(250, 120), bottom = printed.pixelColor(250, 630);
  EXPECT_GT(top.blue(), 245);
  EXPECT_NEAR(top.red(), 40 + 76, 12);  // brightened
  EXPECT_GT(bottom.red(), 245);
  EXPECT_NEAR(bottom.blue(), 40 + 76, 12);
}

TEST(PrintBlocks, AMissingPhotoStopsThePackageAndIsNoted) {
  OrderWorld world;
  ProductDocument& work = world.Book(3);
  const QString name = QStringLiteral("00000000000000000000000000000000_GONE.JPG");
  SaveJpeg(world.ImageFile(name), QSize(400, 300), Qt::red);
  for (int i = 0; i < 3; ++i) world.PhotoPage(work, i, QRect(0, 0, 200, 150), world.StoredImage(name));
  QFile::remove(world.ImageFile(name));
  EXPECT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            NumberedText(153));
  EXPECT_EQ(*work.PagesResult(0), NumberedText(144));
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/wedding/Upload/wedding")));
  // Without the language file the failure still reads as one, never as the empty text of success.
  world.state.LanguageTexts.clear();
  EXPECT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            QStringLiteral("無法產生上傳檔案。"));
}

TEST(PrintBlocks, APhotoCopyLinkedOutsideTheWorkIsMissingAndOneLinkedInsideIsPrinted) {
  OrderWorld world;
  ProductDocument& work = world.Book(3);
  const QString name = QStringLiteral("00000000000000000000000000000000_TRIP.JPG");
  SaveJpeg(world.ImageFile(name), QSize(400, 300), Qt::red);
  for (int i = 0; i < 3; ++i) world.PhotoPage(work, i, QRect(0, 0, 200, 150), world.StoredImage(name));
  // The copy is now a link to a picture outside the work, read-only there.
  ScratchFolder outside;
  const QString picture = outside.File(QStringLiteral("trip.jpg"));
  ASSERT_TRUE(QFile::rename(world.ImageFile(name), picture));
  ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner));
  const QByteArray bytes = FileBytes(picture);
  const QFileDevice::Permissions mode = QFile::permissions(picture);
  ASSERT_TRUE(QFile::link(picture, world.ImageFile(name)));
  const QString package = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding");

  EXPECT_EQ(work.CreateUploadFile(package), NumberedText(153));
  EXPECT_EQ(*work.PagesResult(0), NumberedText(Texts::kPhotoFileMissing));
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/wedding/Upload/wedding")));
  EXPECT_EQ(FileBytes(picture), bytes);
  EXPECT_EQ(QFile::permissions(picture), mode);

  // A link to a file that the work holds elsewhere is followed.
  const QString kept = world.program.File("My Albums/wedding/kept.jpg");
  ASSERT_TRUE(QFile::copy(picture, kept));
  ASSERT_TRUE(QFile::remove(world.ImageFile(name)));
  ASSERT_TRUE(QFile::link(kept, world.ImageFile(name)));
  EXPECT_EQ(work.CreateUploadFile(package), QString());
  EXPECT_EQ(ReadPackage(world.program.File("My Albums/wedding/Upload/wedding")).entries, 3);
}

TEST(UploadPackage, TheSpreadLayoutHoldsTheHeadThumbnailsAndOnePrintBlockPerEntry) {
  OrderWorld world;
  ProductDocument& work = world.Book(3);
  const QString name = QStringLiteral("00000000000000000000000000000000_ONE.JPG");
  SaveJpeg(world.ImageFile(name), QSize(800, 600), QColor(30, 160, 90));
  for (int i = 0; i < 3; ++i) world.PhotoPage(work, i, QRect(20, 20, 200, 150), world.StoredImage(name));
  world.host.SetStatusTag(QStringLiteral("t274"));
  const QString path = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding");
  ASSERT_EQ(work.CreateUploadFile(path), QString());

  const PackageBlocks blocks = ReadPackage(world.program.File("My Albums/wedding/Upload/wedding"));
  EXPECT_EQ(blocks.sign, "PTBK");
  EXPECT_EQ(QString::fromUtf8(blocks.head[0]), work.CreateSaveXml());
  EXPECT_EQ(JpegSize(blocks.head[1]), QSize(140, 140));
  EXPECT_EQ(JpegSize(blocks.head[2]), QSize(208, 108));  // 600 x 300 is twice as wide: 200 x 100, framed
  EXPECT_EQ(blocks.entries, 3);
  EXPECT_EQ(JpegSize(blocks.thumbnails[0]), QSize(960, 720));  // the cover's back and front views
  EXPECT_EQ(JpegSize(blocks.thumbnails[2]), QSize(300, 300));  // the halves of a spread
  EXPECT_EQ(JpegSize(blocks.thumbnails[5]), QSize(300, 300));
  EXPECT_EQ(blocks.prints.size(), 3u);
  EXPECT_TRUE(blocks.prints[2].startsWith("IMAGEENLAYERS"));
  EXPECT_EQ(world.host.Status(), QStringLiteral("t274100%"));

  QByteArray read;
  ASSERT_TRUE(work.ReadBLOBUploadFile(path, QStringLiteral("THUMB"), read));
  EXPECT_EQ(read, blocks.head[1]);
  ASSERT_TRUE(work.ReadBLOBUploadFile(path, QStringLiteral("xml"), read));
  EXPECT_EQ(read, blocks.head[0]);
  EXPECT_FALSE(work.ReadBLOBUploadFile(path, QStringLiteral("PRE"), read));

  // The order summary: sign, the package's digest, its description and its cover, to the cart.
  work.ShowOrderInfo(path);
  const QByteArray& body = world.windows.order_body;
  EXPECT_EQ(world.windows.order_address, QStringLiteral("http://127.0.0.1:8082/cartd.aspx?id=WD%2012%2F34"));
  ASSERT_GT(body.size(), 48);
  EXPECT_EQ(body.left(4), "PTBK");
  EXPECT_EQ(Int32At(body, 4), 32);
  EXPECT_EQ(QString::fromLatin1(body.mid(8, 32)),
            TestDigest(world.program.File("My Albums/wedding/Upload/wedding")));
  const std::int32_t lx = Int32At(body, 40);
  EXPECT_EQ(body.mid(44, lx), blocks.head[0]);
  EXPECT_EQ(Int32At(body, 44 + lx), blocks.head[1].size());
  EXPECT_EQ(body.size(), 48 + lx + blocks.head[1].size());
  EXPECT_TRUE(world.host.messages.isEmpty());

  // No summary goes with a false digest or a cut package: the user is told instead.
  world.windows.order_body.clear();
  work.ShowOrderInfo(path + QStringLiteral(".gone"));  // the digest of a missing file is blanks
  QFile cut(world.program.File("My Albums/wedding/Upload/wedding"));
  ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
  ASSERT_TRUE(cut.resize(60));
  cut.close();
  work.ShowOrderInfo(path);  // the cover block is cut off
  EXPECT_TRUE(world.windows.order_body.isEmpty());
  EXPECT_EQ(world.host.messages, QStringList(2, NumberedText(483)));
}

TEST(UploadPackage, TheHalvesOfAnOddSpreadShareNoColumn) {
  struct Case {
    int width, left, right;
  };
  for (const Case c : {Case{303, 152, 151}, Case{301, 150, 151}, Case{302, 151, 151}}) {
    SCOPED_TRACE(c.width);
    OrderWorld world;
    ProductDocument& work = world.Book(2);
    for (int i = 0; i < 2; ++i) {
      world.state.CurrentPageIndex = i;
      world.surface.Reset();
      world.surface.NewPicture(0, i == 0 ? 600 : c.width, i == 0 ? 300 : 100);
      world.surface.Fill(0, QColor(240, 235, 225));
      ASSERT_OK(work.SavePage(i));
    }
    const QString path = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding");
    ASSERT_EQ(work.CreateUploadFile(path), QString());
    const PackageBlocks blocks = ReadPackage(world.program.File("My Albums/wedding/Upload/wedding"));
    ASSERT_EQ(blocks.thumbnails.size(), 4u);
    EXPECT_EQ(JpegSize(blocks.thumbnails[2]), QSize(c.left, 100));
    EXPECT_EQ(JpegSize(blocks.thumbnails[3]), QSize(c.right, 100));
  }
}

TEST(UploadPackage, ACoverThatCannotBeDrawnFailsThePackageInsteadOfLeavingItsCoverOut) {
  OrderWorld world;
  ProductDocument& work = world.Book(3);
  for (int i = 0; i < 3; ++i) world.PhotoPage(work, i, QRect(20, 20, 200, 150), QString());
  // The cover's page picture spoiled; its values and layers are whole.
  const QString cover_file = world.program.File("My Albums/wedding/page/0.pag");
  const Result<QByteArray> layers = WriteLayerStream(world.surface);
  ASSERT_OK(layers);
  Result<QByteArray> spoiled =
      BuildPageFile(work.PageSign(), CreatePageXml(work.Pages()[0]), "no picture", *layers);
  ASSERT_OK(spoiled);
  QFile file(cover_file);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*spoiled);
  file.close();

  const QString path = world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding");
  const QString failure = work.CreateUploadFile(path);
  EXPECT_TRUE(failure.startsWith(NumberedText(153))) << failure;
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/wedding/Upload/wedding")));
}

TEST(PrintBlocks, APhotoOfAnotherTypeThanItsNameIsNamedInThePagesProblem) {
  OrderWorld world;
  PrintableBook& work = world.Book(1);
  const QString name = QStringLiteral("00000000000000000000000000000000_PNG.JPG");
  SaveJpeg(world.ImageFile(name), QSize(400, 300), Qt::red);
  world.PhotoPage(work, 0, QRect(0, 0, 200, 150), world.StoredImage(name));
  QImage(QSize(40, 30), QImage::Format_RGB32).save(world.ImageFile(name), "PNG");
  SafeFileWriter package(world.program.File("package"));
  QString error;
  EXPECT_FALSE(work.RenderEntry(package, 0, error));
  EXPECT_EQ(error, NumberedText(145) + QLatin1Char(' ') + name);
  QFile::remove(world.state.CurrentWorkFolder + QStringLiteral("/page/0.pag"));
  EXPECT_FALSE(work.RenderEntry(package, 0, error));
  EXPECT_EQ(error, NumberedText(143));
}

// The print blocks compose on all cores but land in page order, each as the page alone gives it.
TEST(UploadPackage, PrintBlocksLandInPageOrderEachAsThePageAloneGivesIt) {
  OrderWorld world;
  PrintableBook& work = world.Book(6);
  // Photos of different sizes, so that the pages take different times and come out of order.
  const QSize photos[] = {{1800, 1200}, {3000, 2000}, {400, 300}, {2400, 1800}, {1000, 700}, {2000, 3000}};
  for (int i = 0; i < 6; ++i) {
    const QString name = QStringLiteral("00000000000000000000000000000000_O%1.JPG").arg(i);
    SaveJpeg(world.ImageFile(name), photos[i], QColor::fromHsv(i * 60, 160, 200));
    world.PhotoPage(work, i, QRect(10, 10, 300, 200), world.StoredImage(name));
  }
  world.host.SetStatusTag(QStringLiteral("t274"));
  ASSERT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            QString());
  const PackageBlocks blocks = ReadPackage(world.program.File("My Albums/wedding/Upload/wedding"));
  EXPECT_EQ(world.host.Status(), QStringLiteral("t274100%"));

  SafeFileWriter alone(world.program.File("alone.bin"));
  for (int i = 0; i < 6; ++i) {
    QString error;
    ASSERT_TRUE(work.RenderEntry(alone, i, error)) << error;
  }
  ASSERT_OK(alone.Commit());
  QFile file(world.program.File("alone.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(blocks.prints.size(), 6u);
  qsizetype at = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::int32_t length = Int32At(bytes, at);
    EXPECT_TRUE(blocks.prints[std::size_t(i)] == bytes.mid(at + 4, length));
    at += 4 + length;
  }
}

// A page that cannot be printed stops the package at its turn: the pages before it are not noted,
// and a later page's problem, found while the pages compose ahead, is not noted either.
TEST(PrintBlocks, TheFirstPageThatFailsIsTheOneNoted) {
  OrderWorld world;
  PrintableBook& work = world.Book(5);
  for (int i = 0; i < 5; ++i) {
    const QString name = QStringLiteral("00000000000000000000000000000000_F%1.JPG").arg(i);
    SaveJpeg(world.ImageFile(name), QSize(1600, 1200), QColor::fromHsv(i * 70, 160, 200));
    world.PhotoPage(work, i, QRect(10, 10, 300, 200), world.StoredImage(name));
  }
  QFile::remove(world.ImageFile(QStringLiteral("00000000000000000000000000000000_F2.JPG")));
  QFile::remove(world.ImageFile(QStringLiteral("00000000000000000000000000000000_F4.JPG")));
  EXPECT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            NumberedText(153));
  EXPECT_EQ(*work.PagesResult(2), NumberedText(144));
  for (const int other : {0, 1, 3, 4}) EXPECT_EQ(*work.PagesResult(other), QString()) << other;
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/wedding/Upload/wedding")));
}

// A cancel while the pages compose leaves no package, no half-written file and no progress after it.
TEST(UploadPackage, ACancelWhilePagesComposeLeavesNoPackage) {
  OrderWorld world;
  PrintableBook& work = world.Book(8);
  for (int i = 0; i < 8; ++i) {
    const QString name = QStringLiteral("00000000000000000000000000000000_C%1.JPG").arg(i);
    SaveJpeg(world.ImageFile(name), QSize(2400, 1600), QColor::fromHsv(i * 40, 160, 200));
    world.PhotoPage(work, i, QRect(10, 10, 300, 200), world.StoredImage(name));
  }
  double progress_at_cancel = -1;
  world.host.on_events = [&] {
    // The first print block is written: the user presses cancel.
    if (progress_at_cancel < 0 && world.host.Progress() > 20) {
      progress_at_cancel = world.host.Progress();
      world.state.CancelLoading = true;
    }
  };
  EXPECT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            NumberedText(153));
  EXPECT_EQ(progress_at_cancel, 30);
  EXPECT_EQ(world.host.Progress(), progress_at_cancel);
  EXPECT_EQ(QDir(world.program.File("My Albums/wedding/Upload")).entryList(QDir::Files | QDir::Hidden),
            QStringList());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(*work.PagesResult(i), QString()) << i;
}

// A page's print block is composed away from the window's thread, which meanwhile keeps letting the
// progress window's events run (its repaints, its cancel button), not just once a page and a layer.
TEST(UploadPackage, WhileAPageComposesThePagesWindowKeepsItsEvents) {
  OrderWorld world;
  world.state.PreviewScale = 10;  // the print is the photo's own size: decoded and encoded whole
  PrintableBook& work = world.Book(1);
  QImage noise(3000, 2000, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
    for (int x = 0; x < noise.width(); ++x)
      row[x] = qRgb((x * 7 + y * 13) % 251, (x * y) % 241, (x ^ y) % 239);
  }
  const QString name = QStringLiteral("00000000000000000000000000000000_N.JPG");
  QDir().mkpath(QFileInfo(world.ImageFile(name)).absolutePath());
  ASSERT_TRUE(noise.save(world.ImageFile(name), "JPG", 95));
  world.PhotoPage(work, 0, QRect(0, 0, 300, 200), world.StoredImage(name));
  int events_while_printing = 0;
  world.host.on_events = [&] {
    if (world.host.Progress() >= 20 && world.host.Progress() < 100) ++events_while_printing;
  };
  ASSERT_EQ(work.CreateUploadFile(world.state.CurrentWorkFolder + QStringLiteral("\\Upload\\wedding")),
            QString());
  EXPECT_GT(events_while_printing, 3);
}
