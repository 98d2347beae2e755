// What a finished album, magazine, mini album or note book gives the shop: its cover mock-up (the
// note book's spreads with their binding), the upload package in its product's layout, read back by
// the program and by the demo shop, and the order summary posted to the product's own cart.
#include "engine/variants/book/book_output.h"
#include "engine/variants/book/book_products.h"

#include "demoshop/package_check.h"
#include "document_world.h"
#include "engine/document/cover_template.h"
#include "engine/document/upload_package.h"
#include "imaging/layer_stream.h"
#include "platform/block_container.h"
#include "shop_on_loopback.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QUrl>

using namespace ModuleLayer;

namespace {

constexpr QRgb kBackColour = qRgb(40, 80, 170);    // the cover spread's left half
constexpr QRgb kFrontColour = qRgb(230, 150, 40);  // and its right half
constexpr QRgb kPageColour = qRgb(250, 225, 70);

QImage Jpeg(const QByteArray& bytes) { return QImage::fromData(bytes, "JPG"); }

bool Near(QColor seen, QRgb wanted, int tolerance = 40) {
  return std::abs(seen.red() - qRed(wanted)) < tolerance &&
         std::abs(seen.green() - qGreen(wanted)) < tolerance &&
         std::abs(seen.blue() - qBlue(wanted)) < tolerance;
}

// A work of a book variant in its folder: the cover spread (back left, front right) and spreads of
// one colour, each with a photo layer of the work's image folder.
struct VariantWorld : DocumentWorld {
  explicit VariantWorld(const char* code) {
    RegisterBookProducts(factory);
    state.AppFolder = program.Path();
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), program.File("Data"));
    state.CurrentWorkFolder = program.File("My Albums/trip");
    state.PreviewScale = 2.5;
    state.Build.OrderPageAddress = QStringLiteral("http://127.0.0.1:8082");
    state.MachineHddID = QStringLiteral("WD 12/34");
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
    work = state.CurrentWork.get();
    work->name = QStringLiteral("trip");
    work->ProType = QString::fromLatin1(code);
    work->Shape = 0;
    work->resolution = 254;
  }

  // entries page entries of a 600 x 300 spread; the note book's pages are half of it.
  void LayOut(int entries) {
    work->SetalbumWidth(600);
    work->SetalbumHeight(300);
    work->pageWidth = work->Class() == ProductClass::Minialbum ? 600 : 300;
    work->pageHeight = 300;
    // Enough pages for the entries in every product's sizing of the list.
    // (The note book refuses a count that leaves it no spread, and takes 2 * entries.)
    const Result<void> sized =
        work->SetPagesCount(work->Class() == ProductClass::Minialbum ? entries : 2 * entries - 1);
    if (!sized || work->PagesCount() != entries) EXPECT_OK(work->SetPagesCount(2 * entries));
    ASSERT_EQ(work->PagesCount(), entries);
    const QString photo_name = QStringLiteral("00000000000000000000000000000000_P.JPG");
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(90, 160, 110));
    QDir().mkpath(state.CurrentWorkFolder + QStringLiteral("/image"));
    ASSERT_TRUE(photo.save(state.CurrentWorkFolder + QStringLiteral("/image/") + photo_name, "JPG", 90));
    for (int i = 0; i < entries; ++i) {
      work->SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      lists.page_strip.Append();
      state.CurrentPageIndex = i;
      surface.Reset();
      surface.NewPicture(0, 600, 300);
      QImage page(600, 300, QImage::Format_RGB32);
      page.fill(i == 0 ? QColor(kBackColour) : QColor(kPageColour));
      if (i == 0) QPainter(&page).fillRect(QRect(300, 0, 300, 300), QColor(kFrontColour));
      surface.SetPicture(0, page);
      // A photo shown 301 x 200 on the right half: printed 752 x 500 (752.5 to even), never enlarged.
      const QRect shown(i == 0 ? 560 : 320, 50, 301, 200);
      const int n = templates.AddLayer(kLayerPhoto, shown, 1);
      PutPhoto(*this, n, state.CurrentWorkFolder + QStringLiteral("\\image\\") + photo_name);
      surface.SetRect(3 * n - 2, shown);
      ASSERT_OK(work->SavePage(i));
    }
  }
  QString PagePath(int i) const { return state.CurrentWorkFolder + QStringLiteral("\\page\\%1.pag").arg(i); }
  QString PackagePath() const { return state.CurrentWorkFolder + QStringLiteral("\\Upload\\trip"); }
  QString PackageFile() const { return program.File("My Albums/trip/Upload/trip"); }

  ProgramScratchFolder program;
  ProductDocument* work = nullptr;
};

// Posts a body to an address of the shop, as the order page's browser does.
httplib::Result PostTo(const QString& address, const QByteArray& body) {
  const QUrl url(address);
  httplib::Client client(url.host().toStdString(), url.port());
  const QString target = url.path(QUrl::FullyEncoded) +
                         (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
  return client.Post(target.toStdString(), body.toStdString(), "application/octet-stream");
}

struct VariantCase {
  const char* code;
  const char* sign;
  const char* cart;  // after the order pages' address
  bool note_book;
};

const VariantCase kVariants[] = {
    {"200000", "ALBM", "/cartd.aspx?id=WD%2012%2F34", false},
    {"3700000", "MAGZ", "/Upload_ASHX/AddProToCart2.ashx?sf=1", false},
    {"3200000", "MNAB", "/Upload_ASHX/AddProToCart2.ashx?sf=1", false},
    {"300000", "NTBK", "/cartd.aspx?id=WD%2012%2F34", true},
};

}  // namespace

TEST(VariantOrders, EachPackageReadsBackAndItsSummaryGoesToItsOwnCart) {
  ShopOnLoopback shop;
  ASSERT_OK(shop.Start());
  for (const VariantCase& c : kVariants) {
    SCOPED_TRACE(c.sign);
    VariantWorld world(c.code);
    world.state.Build.OrderPageAddress = shop.OrderPagesAddress();
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
    ProductDocument& work = *world.work;
    std::vector<double> progress_seen;
    world.host.on_events = [&] { progress_seen.push_back(world.host.Progress()); };
    world.host.SetStatusTag(QStringLiteral("t274"));
    ASSERT_EQ(work.CreateUploadFile(world.PackagePath()), QString());

    // The demo shop's check walks it in its product's layout.
    const QByteArray bytes = FileBytes(world.PackageFile());
    const Result<ReceivedPackage> package = CheckUploadPackage(bytes);
    ASSERT_OK(package);
    EXPECT_TRUE(package->walked);
    EXPECT_EQ(package->sign, QByteArray(c.sign));
    EXPECT_EQ(QString::fromUtf8(package->description), work.CreateSaveXml());
    EXPECT_EQ(Jpeg(package->cover).size(), QSize(140, 140));
    EXPECT_EQ(Jpeg(package->preview).size(), QSize(208, 108));  // a spread twice as wide: 200 x 100, framed
    EXPECT_EQ(package->entries, 3);
    ASSERT_EQ(package->thumbnails.size(), c.note_book ? 3u : 6u);
    if (c.note_book) {
      for (const QByteArray& spread : package->thumbnails) EXPECT_EQ(Jpeg(spread).size(), QSize(600, 300));
      // The bar runs to a third and two thirds of 20 unrounded; the caption rounds it.
      EXPECT_NEAR(progress_seen.at(1), 20.0 / 3, 1e-9);
      EXPECT_NEAR(progress_seen.at(2), 40.0 / 3, 1e-9);
    } else {
      EXPECT_EQ(Jpeg(package->thumbnails[0]).size(), QSize(960, 720));  // the cover's back and front views
      EXPECT_EQ(Jpeg(package->thumbnails[2]).size(), QSize(300, 300));  // the halves of a spread
    }
    EXPECT_EQ(world.host.Status(), QStringLiteral("t274100%"));
    ASSERT_EQ(package->prints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      PageSurface printed;
      ASSERT_OK(ReadLayerStream(package->prints[std::size_t(i)], printed));
      EXPECT_EQ(printed.Picture(1).size(), QSize(752, 500)) << i;  // the cover is not enlarged either
    }

    // Its own reader gives the head back; a reader of another sign refuses it.
    QByteArray read;
    ASSERT_TRUE(work.ReadBLOBUploadFile(world.PackagePath(), QStringLiteral("THUMB"), read));
    EXPECT_EQ(read, package->cover);
    ASSERT_TRUE(work.ReadBLOBUploadFile(world.PackagePath(), QStringLiteral("XML"), read));
    EXPECT_EQ(read, package->description);
    EXPECT_FALSE(ReadPackageHeadBlock(world.PackagePath(), QStringLiteral("PTBK"), QStringLiteral("XML")));

    // The order summary goes to the product's cart, and the shop takes it and the package.
    work.ShowOrderInfo(world.PackagePath());
    EXPECT_TRUE(world.host.messages.isEmpty()) << world.host.messages.join(QLatin1Char('\n'));
    EXPECT_EQ(world.windows.order_address, shop.OrderPagesAddress() + QLatin1String(c.cart));
    const QByteArray& body = world.windows.order_body;
    ASSERT_GT(body.size(), 48);
    EXPECT_EQ(body.left(4), QByteArray(c.sign));
    const int carts_before = shop.CartCount();
    const httplib::Result answer = PostTo(world.windows.order_address, body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(QString::fromStdString(answer->body).contains(QStringLiteral("無法讀取")));
    ASSERT_EQ(shop.CartCount(), carts_before + 1);
    const QString cart = QStringLiteral("carts/%1").arg(carts_before + 1, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(FileBytes(shop.Received(cart + QStringLiteral(".bin"))), body);
    EXPECT_FALSE(QFileInfo::exists(shop.Received(cart + QStringLiteral(".refused"))));
    const httplib::Result uploaded =
        PostTo(shop.Address() + QStringLiteral("/Upload_ASHX/UploadPackage.ashx?user=&name=trip"), bytes);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->body, "OK");
  }
}

TEST(VariantOrders, ThePackagesPhotoDecodesShareTheProgramsMemoryBudget) {
  VariantWorld world(kVariants[0].code);
  ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
  // A budget smaller than any photo's decode: the print blocks' decodes run one at a time.
  world.state.DecodeMemory.SetLimit(1);
  ASSERT_EQ(world.work->CreateUploadFile(world.PackagePath()), QString());
  const Result<ReceivedPackage> package = CheckUploadPackage(FileBytes(world.PackageFile()));
  ASSERT_OK(package);
  EXPECT_EQ(package->prints.size(), 3u);
  EXPECT_EQ(world.state.DecodeMemory.PeakRunning(), 1);
  EXPECT_GT(world.state.DecodeMemory.PeakHeld(), 1);
  EXPECT_EQ(world.state.DecodeMemory.Held(), 0);
}

TEST(VariantCovers, TheAlbumMockupRunsTheCoverPastItsPlaceholders) {
  for (const char* code : {"200000", "3700000", "3200000"}) {
    SCOPED_TRACE(code);
    VariantWorld world(code);
    ASSERT_NO_FATAL_FAILURE(world.LayOut(2));
    ProductDocument& work = *world.work;
    const QImage front = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0));
    const QImage back = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 1));
    ASSERT_EQ(front.size(), QSize(960, 720));  // the template's size
    ASSERT_EQ(back.size(), QSize(960, 720));
    EXPECT_EQ(Jpeg(work.CreateThumb(world.PagePath(0), QString(), 2, false, 20)).size(), QSize(140, 140));
    // The template's face shows the front in view 0 and the back in view 1.
    EXPECT_TRUE(Near(front.pixelColor(480, 360), kFrontColour))
        << front.pixelColor(480, 360).name().toStdString();
    EXPECT_TRUE(Near(back.pixelColor(480, 360), kBackColour))
        << back.pixelColor(480, 360).name().toStdString();
    // 0.8 cm at 254 dpi is 80 print pixels, 32 view pixels: the front covers a band that wide outside
    // the template's placeholder.
    PageSurface mockup;
    ASSERT_OK(LoadCoverTemplate(world.state.AppFolder, QStringLiteral("0.abt"), mockup));
    QRect place;
    for (int object = 0; object < mockup.ObjectCount(); ++object) {
      if (IsFrontPlaceholder(mockup.Text(object))) place = mockup.Rect(object);
    }
    ASSERT_FALSE(place.isEmpty());
    const QPoint outside(place.left() - 16, place.center().y());
    EXPECT_TRUE(Near(front.pixelColor(outside), kFrontColour))
        << front.pixelColor(outside).name().toStdString();
    // Black under the template, and a shape without a template: the cover plain on white.
    const QImage black = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0, true));
    EXPECT_LT(black.pixelColor(2, 2).value(), 40);
    work.Shape = 5;
    const QImage plain = Jpeg(work.CreateThumb(world.PagePath(0), QString(), 0));
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(Near(plain.pixelColor(plain.width() / 2, plain.height() / 2), kFrontColour));
    EXPECT_GT(plain.pixelColor(1, 1).lightness(), 240);
    EXPECT_TRUE(work.CreateThumb(world.PagePath(7), QString(), 0).isEmpty());  // no such page file
    if (std::string_view(code) == "200000") {
      QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
      work.Shape = 0;
      front.save(QStringLiteral(VELLORAN_SCREENS_DIR "/album-cover-front.png"));
      back.save(QStringLiteral(VELLORAN_SCREENS_DIR "/album-cover-back.png"));
    }
  }
}

TEST(VariantCovers, TheNoteBookStandsItsBindingOnTheFold) {
  VariantWorld world("300000");
  ASSERT_NO_FATAL_FAILURE(world.LayOut(2));
  ProductDocument& work = *world.work;
  const QImage spread = Jpeg(work.CreateThumb(world.PagePath(1), QString(), 0));
  ASSERT_EQ(spread.size(), QSize(600, 300));
  // The spine rod down the fold, the page elsewhere; the binding is as tall as the page.
  for (const int y : {5, 150, 294}) {
    const QColor fold = spread.pixelColor(300, y);
    EXPECT_LT(fold.hsvSaturation(), 60) << y;
    EXPECT_LT(fold.value(), 200) << y;
    EXPECT_TRUE(Near(spread.pixelColor(200, y), kPageColour)) << y;
    EXPECT_TRUE(Near(spread.pixelColor(317, y), kPageColour)) << y;  // the photo begins at 320
  }
  // Any other view: the spread fitted into 140 x 140 on white.
  for (const int view : {1, 2}) {
    const QImage small = Jpeg(work.CreateThumb(world.PagePath(1), QString(), view, false, 20));
    ASSERT_EQ(small.size(), QSize(140, 140));
    EXPECT_GT(small.pixelColor(70, 10).lightness(), 240);  // 140 x 70, centred
    EXPECT_GT(small.pixelColor(70, 130).lightness(), 240);
    EXPECT_TRUE(Near(small.pixelColor(30, 70), kPageColour));
  }
  EXPECT_TRUE(work.CreateThumb(world.PagePath(7), QString(), 0).isEmpty());
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  spread.save(QStringLiteral(VELLORAN_SCREENS_DIR "/notebook-spread.png"));
}

// A cover template in the program's data that is a named pipe is no template: the cover lies plain
// on white, and the save that makes it does not wait on the pipe.
TEST(VariantCovers, ACoverTemplateThatIsANamedPipeLeavesTheCoverPlain) {
  VariantWorld world("200000");
  ASSERT_NO_FATAL_FAILURE(world.LayOut(2));
  ASSERT_TRUE(QFile::remove(world.program.File("Data")));
  const QString pipe = world.program.File("Data/Thumb/0.abt");
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(pipe));
  PageSurface mockup;
  EXPECT_TRUE(
      StepEndsWithin(5000, [&] { return !LoadCoverTemplate(world.state.AppFolder, "0.abt", mockup); }));
  EXPECT_TRUE(StepEndsWithin(20000, [&] {
    const QImage plain = Jpeg(world.work->CreateThumb(world.PagePath(0), QString(), 0));
    return !plain.isNull() && plain.pixelColor(1, 1).lightness() > 240;
  }));
}
