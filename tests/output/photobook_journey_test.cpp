// The engine half of the photo book's journey, without a window: a theme's template set comes from the
// demo shop through the download job, the work is built from it with the imported photos filled in,
// saved, opened again to the same pages, and ordered: the shop receives the upload package and the
// order summary whole.
#include "demoshop/demo_shop.h"
#include "engine/core/numbers.h"
#include "engine/online/download_jobs.h"
#include "engine/online/file_downloader.h"
#include "imaging/layer_stream.h"
#include "platform/paths.h"
#include "task_world.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

using namespace ModuleLayer;

namespace {

constexpr char kTheme[] = "24001";  // 「靜好」, one of the demo shop's own photo-book themes
constexpr int kPages = 11;          // its default page count
constexpr float kThemeWidth = 4000, kThemeHeight = 2000;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class QuietView : public DownloadJobView {
 public:
  void SetStatus(const QString&) override {}
  void SetItemCounter(const QString&) override {}
  void SetFileProgress(int) override {}
  void SetOverallProgress(int) override {}
  bool CancelRequested() const override { return false; }
  void ShowInformation(const QString& text) override { messages.append(text); }
  QStringList messages;
};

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
  ScratchFolder scratch;
  DemoShopOptions options;
  options.designs_folder = QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS);
  options.data_folder = scratch.File("shop");
  DemoShop shop(options);
  ASSERT_OK(shop.Start());

  // The program folder: the digest library, the cover templates, the uploader and its settings.
  ScratchFolder program;
  QFile::link(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"), program.File("libVeskor.so"));
  QDir().mkpath(program.File("Data"));
  QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data/Thumb"), program.File("Data/Thumb"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Uploader"), program.File("Uploader")));
  program.Put("Velloran.ini",
              QStringLiteral("[Build]\r\nServiceAddress=%1\r\n").arg(shop.Address()).toUtf8());

  // The theme's template set, fetched by the download job as the theme set-up does.
  AppState download_state;
  download_state.AppFolder = program.Path();
  download_state.Build.ServiceAddress = shop.Address();
  download_state.LanguageTexts = QStringList(600, QString());
  FileDownloader downloader;
  QuietView view;
  const DownloadJobOutcome fetched =
      DownLoadTemplate(download_state, downloader, view,
                       {shop.Address() + QStringLiteral("/SfHandler.ashx?m=GetTemplate"),
                        QStringLiteral("{\"uwid\":\"%1\",\"protype\":\"2400000\",\"proid\":\"58\"}")
                            .arg(QLatin1String(kTheme)),
                        QStringLiteral("2400000")});
  ASSERT_EQ(fetched.state, DownloadJobState::Completed) << fetched.failure;

  // A new photo book on that theme, as the theme set-up and the work-settings step prepare it.
  JourneyWindows windows;
  windows.runtime = scratch.File("run");
  QDir().mkpath(windows.runtime);
  TaskWorld world;
  world.state.AppFolder = program.Path();
  world.state.Build.OrderPageAddress = shop.Address();
  world.state.MachineHddID = QStringLiteral("WD-1234");
  world.state.CurrentUserID = QStringLiteral("demo");
  world.services.templates = nullptr;  // the template library itself
  WorkTasks tasks(world.services, windows);
  ProductDocument& work = world.MakePhotobook();
  work.ProType = QStringLiteral("2400000");
  work.ProID = QStringLiteral("58");
  work.AlbumSourceID = QString::fromLatin1(kTheme).toInt();
  work.RealWidth = kThemeWidth;
  work.RealHeight = kThemeHeight;
  work.resolution = 254;
  work.name = QStringLiteral("花園的夏天");
  work.Shape = 1;
  world.state.PreviewScale = std::max(kThemeWidth / (2.0 * 450), kThemeHeight / 450.0);
  work.SetalbumWidth(int(RoundHalfEven(kThemeWidth / world.state.PreviewScale)));
  work.SetalbumHeight(int(RoundHalfEven(kThemeHeight / world.state.PreviewScale)));
  work.SetPagesCount(kPages);
  world.state.CurrentWorkFolder = program.Path() + QStringLiteral("\\My Albums\\") + work.name;
  work.SetPageByTemplate(program.Path() + QStringLiteral("\\Data\\index\\2400000\\") + QLatin1String(kTheme));
  ASSERT_EQ(work.PageTemplateID0(0), QStringLiteral("jinghao-cover"));

  ScratchFolder photos;
  QStringList chosen;
  for (int k = 0; k < 26; ++k) {
    const QSize size = k % 3 == 2 ? QSize(1600, 2400) : QSize(2400, 1600);
    chosen.append(PutPicture(photos.File(QStringLiteral("photo %1.jpg").arg(k)), size,
                             QColor::fromHsv((k * 47) % 360, 120, 210)));
  }
  world.inputs.PhotoPath = chosen.join(QLatin1Char('|'));
  world.inputs.AutoFill = true;
  world.state.ProgressTask = QString::fromLatin1(kTaskCreateByTemplate);
  tasks.Run(world.state.ProgressTask, world.inputs, world.window);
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
    saved_layers.push_back(ReadAll(folder + QStringLiteral("/page/%1.pag").arg(i)));
  const std::vector<PageEntry> saved_pages = work.Pages();

  // Opened again in a fresh program state: the same pages, layers and pictures.
  TaskWorld again;
  again.state.AppFolder = program.Path();
  again.state.Build.OrderPageAddress = shop.Address();
  again.state.MachineHddID = QStringLiteral("WD-1234");
  again.state.CurrentUserID = QStringLiteral("demo");
  again.services.templates = nullptr;
  WorkTasks again_tasks(again.services, windows);
  again.MakePhotobook();
  again.inputs.AlbumPath = folder + QLatin1Char('/') + work.name + QStringLiteral(".wrk");
  again.state.ProgressTask = QString::fromLatin1(kTaskOpenAlbum);
  again_tasks.Run(again.state.ProgressTask, again.inputs, again.window);
  ASSERT_TRUE(again.state.CurrentWork);
  ProductDocument& reopened = *again.state.CurrentWork;
  ASSERT_EQ(reopened.Pages(), saved_pages);
  EXPECT_EQ(again.lists.tray.all.Count(), 26);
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
  EXPECT_EQ(ReadAll(folder + QStringLiteral("/page/0.pag")), saved_layers[0]);  // opening wrote nothing

  // Ordered: the package goes up through the uploader, the summary to the cart.
  again.state.CurrentPageIndex = -1;
  again.state.ProgressTask = QString::fromLatin1(kTaskUploadAlbum);
  again_tasks.Run(again.state.ProgressTask, again.inputs, again.window);
  ASSERT_TRUE(again.window.messages.isEmpty()) << again.window.messages.join(QLatin1Char('\n'));
  // The work's "upload" folder takes the package, whatever letter case the path is written in.
  const QString package_file = ResolvePath(folder + QStringLiteral("/Upload/") + work.name);
  const QByteArray package = ReadAll(package_file);
  ASSERT_TRUE(package.startsWith("PTBK"));
  EXPECT_EQ(ReadAll(scratch.File(QStringLiteral("shop/uploads/0001-") + work.name)), package);
  ASSERT_FALSE(again.windows.order_body.isEmpty());
  EXPECT_EQ(again.windows.order_address, shop.Address() + QStringLiteral("/cartd.aspx?id=WD-1234"));
  Post(again.windows.order_address, again.windows.order_body);
  EXPECT_EQ(ReadAll(scratch.File("shop/carts/0001.bin")), again.windows.order_body);
  EXPECT_EQ(again.windows.order_body.mid(8, 32), TestDigest(package_file).toLatin1());

  // What the journey leaves to look at.
  const QString left = QStringLiteral(VELLORAN_JOURNEY_DIR);
  QDir(left).removeRecursively();
  QDir().mkpath(left);
  QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), folder, left + QStringLiteral("/work")});
  QFile::copy(scratch.File("shop/carts/0001.bin"), left + QStringLiteral("/order.bin"));
  QFile::copy(scratch.File("shop/requests.log"), left + QStringLiteral("/requests.log"));
}
