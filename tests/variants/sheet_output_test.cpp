// What a finished sheet work gives the shop: its upload package in the sheets' layout (the cover
// boxed, one picture per sheet, the calendars' in their mock-ups), read back by the program and walked
// by the demo shop, the progress it shows, the order summary posted to the cart addressed with the
// machine identifier, and the failures that stop it.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_products.h"

#include "demoshop/package_check.h"
#include "document_world.h"
#include "engine/document/upload_package.h"
#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"
#include "platform/block_container.h"
#include "shop_on_loopback.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace ModuleLayer;

namespace {

QImage Jpeg(const QByteArray& bytes) { return QImage::fromData(bytes, "JPG"); }

const QString kPhotoName = QStringLiteral("00000000000000000000000000000000_P.JPG");

// A sheet work in its folder under a program folder with the digest library and the five calendar
// mock-ups (each of a size of its own, so that a picture tells which one it is).
struct SheetOrderWorld : DocumentWorld {
  SheetOrderWorld(const char* code, ProductClass made) {
    RegisterSheetProducts(factory);
    state.AppFolder = program.Path();
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
    state.CurrentWorkFolder = program.File("My Albums/month");
    state.PreviewScale = 2.5;
    state.Build.OrderPageAddress = QStringLiteral("http://127.0.0.1:8082");
    state.MachineHddID = QStringLiteral("WD 12/34");
    if (made == ProductClass::PhotoPrint) {
      EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
      work = dynamic_cast<SheetDocument*>(state.CurrentWork.get());
    } else {
      owned = factory.Make(made, services);
      work = dynamic_cast<SheetDocument*>(owned.get());
    }
    work->name = QStringLiteral("month");
    work->ProType = QString::fromLatin1(code);
    work->Shape = 0;
    work->resolution = 254;
    for (const auto& [name, size] :
         {std::pair{"c0.abt", QSize(600, 500)}, std::pair{"c1.abt", QSize(500, 600)},
          std::pair{"c2_0.abt", QSize(400, 560)}, std::pair{"c2_1.abt", QSize(420, 580)},
          std::pair{"c3.abt", QSize(440, 600)}}) {
      PageSurface mockup;
      mockup.NewPicture(0, size.width(), size.height());
      mockup.Fill(0, QColor(160, 140, 120));
      const int place = mockup.AddObject();
      mockup.SetPicture(place, BlankPicture(300, 200));
      mockup.SetRect(place, QRect(50, 60, 300, 200));
      mockup.SetText(place, QStringLiteral("PICTURE"));
      const Result<QByteArray> stream = WriteLayerStream(mockup);
      EXPECT_OK(stream);
      program.Put(QStringLiteral("Data/Thumb/") + QLatin1String(name), stream.value_or(QByteArray()));
    }
  }

  // `sheets` sheets of 450 x 300, each with a photo of the work's image folder.
  void LayOut(int sheets) {
    work->SetalbumWidth(450);
    work->SetalbumHeight(300);
    work->pageWidth = 450;
    work->pageHeight = 300;
    ASSERT_OK(work->SetPagesCount(sheets));
    QImage photo(1500, 1000, QImage::Format_RGB32);
    photo.fill(QColor(90, 160, 110));
    QDir().mkpath(state.CurrentWorkFolder + QStringLiteral("/image"));
    ASSERT_TRUE(photo.save(state.CurrentWorkFolder + QStringLiteral("/image/") + kPhotoName, "JPG", 90));
    for (int i = 0; i < sheets; ++i) {
      work->SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      lists.page_strip.Append();
      state.CurrentPageIndex = i;
      surface.Reset();
      surface.NewPicture(0, 450, 300);
      surface.Fill(0, QColor::fromHsv(40 * i, 120, 230));
      const QRect shown(50, 50, 301, 200);
      const int n = templates.AddLayer(kLayerPhoto, shown, 0);
      PutPhoto(*this, n, state.CurrentWorkFolder + QStringLiteral("\\image\\") + kPhotoName);
      surface.SetRect(3 * n - 2, shown);
      ASSERT_OK(work->SavePage(i));
    }
  }
  QString PackagePath() const { return state.CurrentWorkFolder + QStringLiteral("\\Upload\\month"); }
  QString PackageFile() const { return program.File("My Albums/month/Upload/month"); }

  ProgramScratchFolder program;
  std::shared_ptr<ProductDocument> owned;
  SheetDocument* work = nullptr;
};

// Posts a body to an address of the shop, as the order page's browser does.
httplib::Result PostTo(const QString& address, const QByteArray& body) {
  const QUrl url(address);
  httplib::Client client(url.host().toStdString(), url.port());
  const QString target = url.path(QUrl::FullyEncoded) +
                         (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
  return client.Post(target.toStdString(), body.toStdString(), "application/octet-stream");
}

struct SheetCase {
  const char* code;
  const char* pro_id;
  ProductClass made;  // PhotoPrint: the class that the code selects
  const char* sign;
  QSize sheets[3];  // the pictures of block 6
};

const SheetCase kSheets[] = {
    {"4300000", "80", ProductClass::PhotoPrint, "MTPG", {{450, 300}, {450, 300}, {450, 300}}},
    {"1300000", "37", ProductClass::PhotoPrint, "MTPG", {{450, 300}, {450, 300}, {450, 300}}},
    {"1400000", "1", ProductClass::SinglePage, "SNPG", {{450, 300}, {450, 300}, {450, 300}}},
    {"700000", "1", ProductClass::PhotoPrint, "CLDR", {{600, 500}, {600, 500}, {600, 500}}},
    // The wall's months alternate between its two mock-ups.
    {"800000", "1", ProductClass::PhotoPrint, "WCDR", {{400, 560}, {420, 580}, {400, 560}}},
};

}  // namespace

TEST(SheetOrders, EachPackageReadsBackAndItsSummaryGoesToTheCart) {
  ShopOnLoopback shop;
  ASSERT_OK(shop.Start());
  for (const SheetCase& c : kSheets) {
    SCOPED_TRACE(c.code);
    SheetOrderWorld world(c.code, c.made);
    world.work->ProID = QString::fromLatin1(c.pro_id);
    world.state.Build.OrderPageAddress = shop.OrderPagesAddress();
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
    SheetDocument& work = *world.work;
    std::vector<double> progress_seen;
    world.host.on_events = [&] { progress_seen.push_back(world.host.Progress()); };
    world.host.SetStatusTag(QStringLiteral("t274"));
    // An older package of the same name is replaced, not appended to.
    ASSERT_FALSE(world.program.Put(QStringLiteral("My Albums/month/Upload/month"), "old").isEmpty());
    ASSERT_EQ(work.CreateUploadFile(world.PackagePath()), QString());

    const QByteArray bytes = FileBytes(world.PackageFile());
    const Result<ReceivedPackage> package = CheckUploadPackage(bytes);
    ASSERT_OK(package);
    EXPECT_TRUE(package->walked);
    EXPECT_EQ(package->sign, QByteArray(c.sign));
    EXPECT_EQ(QString::fromUtf8(package->description), work.CreateSaveXml());
    EXPECT_EQ(Jpeg(package->cover).size(), QSize(140, 140));
    EXPECT_EQ(Jpeg(package->preview).size(), QSize(158, 108));  // 150 x 100, framed in white and grey
    EXPECT_EQ(package->entries, 3);
    ASSERT_EQ(package->thumbnails.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Jpeg(package->thumbnails[std::size_t(i)]).size(), c.sheets[i]) << i;
    ASSERT_EQ(package->prints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      PageSurface printed;
      ASSERT_OK(ReadLayerStream(package->prints[std::size_t(i)], printed));
      EXPECT_EQ(printed.Picture(1).size(), QSize(752, 500)) << i;  // 301 x 200 at scale 2.5, to even
    }
    // The bar runs to 20 in thirds, then on to 100 in thirds of 80, its fractions kept; the caption
    // rounds it.
    for (const double bar : {20.0 / 3, 40.0 / 3, 20.0, 20 + 80.0 / 3, 20 + 160.0 / 3}) {
      EXPECT_TRUE(std::any_of(progress_seen.begin(), progress_seen.end(), [bar](double seen) {
        return std::abs(seen - bar) < 1e-9;
      })) << bar;
    }
    EXPECT_EQ(world.host.Progress(), 100);
    EXPECT_EQ(world.host.Status(), QStringLiteral("t274100%"));

    QByteArray read;
    ASSERT_TRUE(work.ReadBLOBUploadFile(world.PackagePath(), QStringLiteral("THUMB"), read));
    EXPECT_EQ(read, package->cover);

    // The summary goes to the cart addressed with the machine identifier, and the shop takes it and
    // the package.
    work.ShowOrderInfo(world.PackagePath());
    EXPECT_TRUE(world.host.messages.isEmpty()) << world.host.messages.join(QLatin1Char('\n'));
    EXPECT_EQ(world.windows.order_address,
              shop.OrderPagesAddress() + QStringLiteral("/cartd.aspx?id=WD%2012%2F34"));
    const QByteArray& body = world.windows.order_body;
    ASSERT_GT(body.size(), 48);
    EXPECT_EQ(body.left(8), QByteArray(c.sign) + QByteArray("\x20\0\0\0", 4));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(QString::fromLatin1(body.mid(8, 32)))
                    .hasMatch());
    const int carts_before = shop.CartCount();
    const httplib::Result answer = PostTo(world.windows.order_address, body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    ASSERT_EQ(shop.CartCount(), carts_before + 1);
    const QString cart = QStringLiteral("carts/%1").arg(carts_before + 1, 4, 10, QLatin1Char('0'));
    EXPECT_FALSE(QFileInfo::exists(shop.Received(cart + QStringLiteral(".refused"))));
    const httplib::Result uploaded =
        PostTo(shop.Address() + QStringLiteral("/Upload_ASHX/UploadPackage.ashx?user=&name=month"), bytes);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->body, "OK");
  }
}

// A sheet whose page file is gone, a photo that is missing, a cancel during the sheets' pictures and a
// package of another product each end in a failure that is said, and leave no package behind.
TEST(SheetOrders, EveryFailureIsToldAndLeavesNoPackage) {
  {
    SheetOrderWorld world("800000", ProductClass::PhotoPrint);
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
    QFile::remove(world.program.File("My Albums/month/page/1.pag"));
    EXPECT_TRUE(world.work->CreateUploadFile(world.PackagePath()).startsWith(NumberedText(153)));
    EXPECT_FALSE(QFileInfo::exists(world.PackageFile()));
  }
  {
    SheetOrderWorld world("4300000", ProductClass::PhotoPrint);
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
    QFile::remove(world.program.File("My Albums/month/image/") + kPhotoName);
    EXPECT_TRUE(world.work->CreateUploadFile(world.PackagePath()).startsWith(NumberedText(153)));
    EXPECT_EQ(world.work->PagesResult(0).value_or(QString()), NumberedText(144));
    EXPECT_FALSE(QFileInfo::exists(world.PackageFile()));
  }
  {
    // The sheets' pictures are all made; the cancel is seen once the print blocks begin.
    SheetOrderWorld world("700000", ProductClass::PhotoPrint);
    ASSERT_NO_FATAL_FAILURE(world.LayOut(3));
    world.host.on_events = [&] { world.state.CancelLoading = true; };
    EXPECT_EQ(world.work->CreateUploadFile(world.PackagePath()), NumberedText(153));
    EXPECT_EQ(world.host.Progress(), 20);
    EXPECT_FALSE(QFileInfo::exists(world.PackageFile()));
  }
  {
    // A sheet's picture that comes out without bytes is a failure, not a block of length 0.
    struct EmptyPictures : ClassMultiPage {
      using ClassMultiPage::ClassMultiPage;
      Result<QByteArray> PackageEntryPicture(const QString&, int) override { return QByteArray(); }
    };
    SheetOrderWorld world("4300000", ProductClass::MultiPage);
    auto empty = std::make_shared<EmptyPictures>(world.services);
    empty->name = world.work->name;
    empty->ProType = world.work->ProType;
    empty->resolution = world.work->resolution;
    world.owned = empty;
    world.work = empty.get();
    ASSERT_NO_FATAL_FAILURE(world.LayOut(2));
    EXPECT_TRUE(world.work->CreateUploadFile(world.PackagePath()).startsWith(NumberedText(153)));
    EXPECT_FALSE(QFileInfo::exists(world.PackageFile()));
  }
  {
    // A package of another sign: nothing is posted, and the user is told that the order was not sent.
    SheetOrderWorld world("700000", ProductClass::PhotoPrint);
    ASSERT_NO_FATAL_FAILURE(world.LayOut(1));
    ASSERT_EQ(world.work->CreateUploadFile(world.PackagePath()), QString());
    QByteArray bytes = FileBytes(world.PackageFile());
    bytes.replace(0, 4, "WCDR");
    world.program.Put(QStringLiteral("My Albums/month/Upload/month"), bytes);
    world.work->ShowOrderInfo(world.PackagePath());
    EXPECT_TRUE(world.windows.order_address.isEmpty());
    EXPECT_EQ(world.host.messages, QStringList{NumberedText(483)});
  }
}
