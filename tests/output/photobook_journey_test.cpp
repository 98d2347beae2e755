// The engine half of the photo book's journey, without a window: a theme's template set comes from the
// demo shop through the download job, the work is built from it with the imported photos filled in,
// saved, opened again to the same pages, and ordered: the shop receives the upload package and the
// order summary whole.
#include "book_world.h"
#include "imaging/layer_stream.h"
#include "platform/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

using namespace ModuleLayer;

namespace {

constexpr int kPages = 11;  // the theme's default page count
constexpr int kPhotos = 26;

// The windows of the journey: the uploader really runs, and the order page's browser posts the summary.
class JourneyWindows : public TaskWindowsDouble {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    TaskWindowsDouble::StartProgram(program, arguments);
    QProcess uploader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    uploader.setProcessEnvironment(environment);
    uploader.start(program, arguments);
    return uploader.waitForFinished(60000) && uploader.exitCode() == 0;
  }
  QString runtime;
};

QByteArray Post(const QString& address, const QByteArray& body) {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(address)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
  QNetworkReply* reply = network.post(request, body);
  QEventLoop wait;
  QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
  wait.exec();
  const QByteArray answer = reply->readAll();
  reply->deleteLater();
  return answer;
}

}  // namespace

TEST(PhotobookJourney, ThemeDownloadedBuiltFilledSavedReopenedAndOrdered) {
  ShopOnLoopback shop;
  ASSERT_OK(shop.Start());

  // The program folder: the digest library, the cover templates, the uploader and its settings, and
  // the theme's template set, fetched by the download job as the theme set-up does.
  ProgramFolder program;
  program.LinkWorkPieces();
  program.PutUploader(shop);
  ASSERT_OK(program.FetchTheme(shop));

  // A new photo book on that theme, built with the chosen photos filled in.
  ScratchFolder scratch;
  JourneyWindows windows;
  windows.runtime = scratch.File("run");
  QDir().mkpath(windows.runtime);
  ThemeBookWorld world(program, shop);
  WorkTasks tasks(world.services, windows);
  ProductDocument& work = world.MakeBook(QStringLiteral("花園的夏天"));
  ASSERT_EQ(work.PageTemplateID0(0), QStringLiteral("jinghao-cover"));
  PhotoRoll roll;
  roll.count = kPhotos;
  roll.landscape = QSize(2400, 1600);
  roll.hue_step = 47;
  ScratchFolder photo_folder;
  const QStringList chosen = DrawPhotos(photo_folder.Path(), roll);
  BuildOnTheme(tasks, world.state, world.window, chosen, true);
  ASSERT_TRUE(world.window.messages.isEmpty()) << world.window.messages.join(QLatin1Char('\n'));

  const QString folder = program.File(QStringLiteral("My Albums/") + work.name);
  for (const QString& photo : chosen) {
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/image/") + TestDigest(photo) + QLatin1Char('_') +
                                  QFileInfo(photo).fileName()));
  }
  ASSERT_EQ(work.PagesCount(), kPages);
  for (int i = 0; i < kPages; ++i) {
    EXPECT_EQ(*work.PagesResult(i), QString()) << i;  // every frame filled, nothing missing
    EXPECT_TRUE(work.PageUsedFile0(i).contains(QLatin1Char('*')) || i == 1) << i;
  }
  EXPECT_EQ(work.PageTemplateID0(0).trimmed(), QStringLiteral("jinghao-cover"));
  std::vector<QByteArray> saved_layers;
  for (int i = 0; i < kPages; ++i)
    saved_layers.push_back(FileBytes(folder + QStringLiteral("/page/%1.pag").arg(i)));
  const std::vector<PageEntry> saved_pages = work.Pages();

  // Opened again in a fresh program state: the same pages, layers and pictures.
  ThemeBookWorld again(program, shop);
  WorkTasks again_tasks(again.services, windows);
  again.MakePhotobook();
  again.inputs.AlbumPath = folder + QLatin1Char('/') + work.name + QStringLiteral(".wrk");
  again.state.ProgressTask = QString::fromLatin1(kTaskOpenAlbum);
  again_tasks.Run(again.state.ProgressTask, again.inputs, again.window);
  ASSERT_TRUE(again.state.CurrentWork);
  ProductDocument& reopened = *again.state.CurrentWork;
  ASSERT_EQ(reopened.Pages(), saved_pages);
  EXPECT_EQ(again.lists.tray.all.Count(), kPhotos);
  for (int i = 0; i < kPages; ++i) {
    SCOPED_TRACE(i);
    ASSERT_OK(reopened.LoadPage(i));
    QByteArray stored;
    ASSERT_TRUE(reopened.ReadBLOBPage(again.state.CurrentWorkFolder + QStringLiteral("\\page\\%1.pag").arg(i),
                                      QStringLiteral("LYR"), stored));
    PageSurface saved;
    ASSERT_OK(ReadLayerStream(stored, saved));
    ASSERT_EQ(again.surface.ObjectCount(), saved.ObjectCount());
    for (int object = 0; object < saved.ObjectCount(); ++object) {
      EXPECT_EQ(again.surface.Rect(object), saved.Rect(object)) << object;
      EXPECT_TRUE(again.surface.Picture(object) == saved.Picture(object)) << object;
      if (object % 3 == 1) {
        EXPECT_EQ(again.surface.Text(object), saved.Text(object)) << object;  // the records
      }
    }
  }
  EXPECT_EQ(FileBytes(folder + QStringLiteral("/page/0.pag")), saved_layers[0]);  // opening wrote nothing

  // Ordered: the package goes up through the uploader, the summary to the cart.
  again.state.CurrentPageIndex = -1;
  again.state.ProgressTask = QString::fromLatin1(kTaskUploadAlbum);
  again_tasks.Run(again.state.ProgressTask, again.inputs, again.window);
  ASSERT_TRUE(again.window.messages.isEmpty()) << again.window.messages.join(QLatin1Char('\n'));
  // The work's "upload" folder takes the package, whatever letter case the path is written in.
  const QString package_file = ResolvePath(folder + QStringLiteral("/Upload/") + work.name);
  const QByteArray package = FileBytes(package_file);
  ASSERT_TRUE(package.startsWith("PTBK"));
  EXPECT_EQ(FileBytes(shop.Received(QStringLiteral("uploads/0001-") + work.name)), package);
  ASSERT_FALSE(again.windows.order_body.isEmpty());
  EXPECT_EQ(again.windows.order_address, shop.Address() + QStringLiteral("/cartd.aspx?id=WD-1234"));
  Post(again.windows.order_address, again.windows.order_body);
  EXPECT_EQ(FileBytes(shop.Received(QStringLiteral("carts/0001.bin"))), again.windows.order_body);
  EXPECT_EQ(again.windows.order_body.mid(8, 32), TestDigest(package_file).toLatin1());

  // What the journey leaves to look at.
  const QString left = QStringLiteral(VELLORAN_JOURNEY_DIR);
  QDir(left).removeRecursively();
  QDir().mkpath(left);
  CopyTree(folder, left + QStringLiteral("/work"));
  QFile::copy(shop.Received(QStringLiteral("carts/0001.bin")), left + QStringLiteral("/order.bin"));
  QFile::copy(shop.Received(QStringLiteral("requests.log")), left + QStringLiteral("/requests.log"));
}
