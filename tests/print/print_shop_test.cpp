// A print order reaches the demo shop: its order summary goes to the cart addressed with the machine
// identifier and is taken, and the shop walks the upload file and takes it.
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"

#include "document_world.h"
#include "engine/core/product_tables.h"
#include "platform/paths.h"
#include "print_fixtures.h"
#include "shop_on_loopback.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QFile>
#include <QUrl>

using namespace ModulePhotoPrint;

namespace {

httplib::Result PostTo(const QString& address, const QByteArray& body) {
  const QUrl url(address);
  httplib::Client client(url.host().toStdString(), url.port());
  const QString target = url.path(QUrl::FullyEncoded) +
                         (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : QString());
  return client.Post(target.toStdString(), body.toStdString(), "application/octet-stream");
}

}  // namespace

TEST(PrintShop, TheCartTakesTheSummaryAndTheShopThePackage) {
  ShopOnLoopback shop;
  ASSERT_OK(shop.Start());
  DocumentWorld world;
  ProgramScratchFolder program;
  RegisterPrintProducts(world.factory);
  AppState& state = world.state;
  state.AppFolder = program.Path();
  QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
  QDir().mkpath(program.File("Data/Thumb"));
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Data/Thumb/P0.abt"), program.File("Data/Thumb/P0.abt")));
  state.CurrentWorkFolder = program.File("My Albums/prints");
  state.Build.OrderPageAddress = shop.OrderPagesAddress();
  state.MachineHddID = QStringLiteral("WD 12/34");
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(kProductPhotoPrint)));
  auto* work = dynamic_cast<ClassPhotoPrint*>(state.CurrentWork.get());
  ASSERT_NE(work, nullptr);
  work->name = QStringLiteral("prints");
  work->resolution = 300;
  // A landscape print, a portrait kept whole on a white border, and a photo not ordered.
  const struct {
    const char* name;
    QSize size;
    int count, print_size, border;
  } photos[] = {
      {"one.jpg", {900, 600}, 2, 0, 0}, {"two.jpg", {600, 900}, 1, 2, 1}, {"three.jpg", {600, 600}, 0, 1, 0}};
  for (const auto& photo : photos) {
    const QString copy = state.CurrentWorkFolder + QStringLiteral("\\image\\") + QLatin1String(photo.name);
    WriteBytes(ResolvePath(copy), JpegBytes(TwoHalves(photo.size.width(), photo.size.height())));
    PrintPhotoInfo info;
    info.Count = photo.count;
    info.Size = photo.print_size;
    info.EnableBorder = photo.border;
    work->PictureList().Append(PrintItem{copy, BuildPrintInfoXml(info), {}, PrintPhotoDisplayName(copy)});
  }
  const QString package = state.CurrentWorkFolder + QStringLiteral("\\Upload\\prints");
  ASSERT_EQ(work->CreateUploadFile(package), QString());

  work->ShowOrderInfo(package);
  EXPECT_TRUE(world.host.messages.isEmpty()) << world.host.messages.join(QLatin1Char('\n'));
  EXPECT_EQ(world.windows.order_address,
            shop.OrderPagesAddress() + QStringLiteral("/cartd.aspx?id=WD%2012%2F34"));
  const int carts_before = shop.CartCount();
  const httplib::Result answer = PostTo(world.windows.order_address, world.windows.order_body);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  ASSERT_EQ(shop.CartCount(), carts_before + 1);
  const QString cart = QStringLiteral("carts/%1").arg(carts_before + 1, 4, 10, QLatin1Char('0'));
  EXPECT_FALSE(QFileInfo::exists(shop.Received(cart + QStringLiteral(".refused"))));

  const httplib::Result uploaded =
      PostTo(shop.Address() + QStringLiteral("/Upload_ASHX/UploadPackage.ashx?user=&name=prints"),
             FileBytes(ResolvePath(package)));
  ASSERT_TRUE(uploaded);
  EXPECT_EQ(uploaded->body, "OK");
}
