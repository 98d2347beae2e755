/*
 * Fills a test's program folder from the build and the demo shop, then lays a photo book out on
 * one of the shop's themes and runs the task that builds it. The order matters: FetchTheme stores
 * the template set below the program folder, LayOutOnTheme reads the pages from there, and
 * BuildOnTheme works on the laid-out document. The AppState handed through these steps carries the
 * program folder, the preview scale and the current work's folder from one to the next.
 */
#include "book_world.h"

#include "engine/core/numbers.h"
#include "engine/online/download_jobs.h"
#include "engine/online/file_downloader.h"
#include "engine/output/work_copy.h"
#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kBuild = QStringLiteral(VELLORAN_APP_DIR);

// A download job's window that says nothing and is never cancelled; what it is told is kept.
class QuietView : public DownloadJobView {
 public:
  void SetStatus(const QString&) override {}
  void SetItemCounter(const QString&) override {}
  void SetFileProgress(int) override {}
  void SetOverallProgress(int) override {}
  bool CancelRequested() const override { return false; }
  // FetchTheme joins these texts into its failure, so a job that stops tells its reason in the
  // test's output.
  void ShowInformation(const QString& text) override { said.append(text); }
  QStringList said;
};

}  // namespace

// Data is made as a real folder and only Thumb inside it is a link, so materials and themes can be
// stored beside it without landing in the build. QFile::link refuses a name that exists, so a
// second call on the same folder fails its expectations.
void ProgramFolder::LinkWorkPieces() {
  EXPECT_TRUE(QFile::link(kBuild + QStringLiteral("/libVeskor.so"), File(QStringLiteral("libVeskor.so"))));
  QDir().mkpath(File(QStringLiteral("Data")));
  EXPECT_TRUE(QFile::link(kBuild + QStringLiteral("/Data/Thumb"), File(QStringLiteral("Data/Thumb"))));
}

void ProgramFolder::PutUploader(const ShopOnLoopback& shop) {
  EXPECT_TRUE(QFile::copy(kBuild + QStringLiteral("/Uploader"), File(QStringLiteral("Uploader"))));
  folder_.Put(QStringLiteral("Velloran.ini"),
              QStringLiteral("[Build]\r\nServiceAddress=%1\r\n").arg(shop.Address()).toUtf8());
}

// Each pair maps a folder of the shop's materials to its place in the Data tree. With the
// defaults, layout/2400000/a/b.xml lands in Data/Layout/2400000/58/a/b.xml. Borders, masks and
// accessories go to places that all products share.
void ProgramFolder::PutMaterials(const QString& product_type, const QString& product_id) {
  const QString product = product_type + QLatin1Char('/') + product_id;
  const std::pair<QString, QString> kinds[] = {
      {QStringLiteral("background"), QStringLiteral("Data/Background/") + product},
      {QStringLiteral("accessorize"), QStringLiteral("Data/Resource/CommonRes")},
      {QStringLiteral("border"), QStringLiteral("Data/Border")},
      {QStringLiteral("mask"), QStringLiteral("Data/Mask")},
      {QStringLiteral("layout/") + product_type, QStringLiteral("Data/Layout/") + product}};
  for (const auto& [kind, target] : kinds) {
    const QString from = QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS "/materials/") + kind;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (file.endsWith(QLatin1String(".jpg"))) continue;  // the shop's own previews
      // The path below the category folder is kept, so files of the same name in different
      // subfolders stay apart.
      const QString to = File(target + QLatin1Char('/') + QDir(from).relativeFilePath(file));
      QDir().mkpath(QFileInfo(to).path());
      // QFile::copy leaves an existing file alone, so a call for a second product keeps the shared
      // materials already there.
      QFile::copy(file, to);
    }
  }
}

void ProgramFolder::CopyBuild(const ShopOnLoopback& shop) {
  CopyTree(kBuild + QStringLiteral("/Data"), File(QStringLiteral("Data")));
  QFile::copy(kBuild + QStringLiteral("/Language.txt"), File(QStringLiteral("Language.txt")));
  for (const char* name : {"Uploader", "Kalvenstor", "libVeskor.so", "libDunmorelle.so"})
    EXPECT_TRUE(QFile::copy(kBuild + QLatin1Char('/') + QLatin1String(name), File(QLatin1String(name))))
        << name;
  QFile ini(kBuild + QStringLiteral("/Velloran.ini"));
  // ASSERT_TRUE leaves only this function; the caller goes on, with no Velloran.ini written here.
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  QString settings = QString::fromUtf8(ini.readAll());
  // The two addresses are matched as literal text, so the build's settings must hold exactly these
  // for the shop's to take their place.
  settings.replace(QStringLiteral("http://127.0.0.1:8081"), shop.Address());
  settings.replace(QStringLiteral("http://127.0.0.1:8082"), shop.OrderPagesAddress());
  folder_.Put(QStringLiteral("Velloran.ini"), settings.toUtf8());
}

Result<void> ProgramFolder::FetchTheme(const ShopOnLoopback& shop, const ThemeChoice& theme) {
  AppState state;
  state.AppFolder = Path();
  state.Build.ServiceAddress = shop.Address();
  // Blank texts, so that a text number below 600 finds an entry in the list.
  state.LanguageTexts = QStringList(600, QString());
  FileDownloader downloader;
  QuietView view;
  // With the default theme the request's body is
  // {"uwid":"24001","protype":"2400000","proid":"58"}.
  const DownloadJobOutcome fetched =
      DownLoadTemplate(state, downloader, view,
                       {shop.Address() + QStringLiteral("/SfHandler.ashx?m=GetTemplate"),
                        QStringLiteral("{\"uwid\":\"%1\",\"protype\":\"%2\",\"proid\":\"%3\"}")
                            .arg(theme.theme, theme.pro_type, theme.pro_id),
                        theme.pro_type});
  if (fetched.state != DownloadJobState::Completed)
    return Fail(QStringLiteral("the theme's template set did not arrive: %1 %2")
                    .arg(fetched.failure, view.said.join(QLatin1Char(' '))));
  return Ok();
}

// The theme's template set must already be in state.AppFolder, as FetchTheme leaves it, because
// the last step reads the pages from it.
void LayOutOnTheme(ProductDocument& work, AppState& state, const ThemeChoice& theme, const QString& name) {
  work.ProType = theme.pro_type;
  work.ProID = theme.pro_id;
  work.AlbumSourceID = theme.theme.toInt();
  work.RealWidth = theme.width;
  work.RealHeight = theme.height;
  work.resolution = theme.resolution;
  work.name = name;
  work.Shape = theme.shape;
  // A spread of the theme fitted into 900 x 450 on the screen.
  state.PreviewScale = std::max(theme.width / (2.0 * 450), theme.height / 450.0);
  // The larger ratio is the scale, so both sides fit. A 4000 x 2000 spread gives 4.44 for both and
  // becomes 900 x 450; a 3000 x 2000 one gives 3.33 and 4.44, takes 4.44 and becomes 675 x 450.
  work.SetalbumWidth(int(RoundHalfEven(theme.width / state.PreviewScale)));
  work.SetalbumHeight(int(RoundHalfEven(theme.height / state.PreviewScale)));
  // The journeys' themes hold page counts that their products take; a refusal is logged, and the
  // journey then meets a work without the theme's pages.
  SkipFailedStep(work.SetPagesCount(theme.pages), "the theme's page count");
  work.Minpage = theme.min_pages;
  work.Maxpage = theme.max_pages;
  // As the work-settings step leaves them: the work's folder and the theme's index below the program
  // folder, which stays as written.
  state.CurrentWorkFolder = WorksFolder(state.AppFolder) + QLatin1Char('/') + name;
  work.SetPageByTemplate(ResolveBelow(
      state.AppFolder, QStringLiteral("Data\\index\\") + theme.pro_type + QLatin1Char('\\') + theme.theme));
}

void BuildOnTheme(WorkTasks& tasks, AppState& state, TaskWindow& window, const QStringList& photos,
                  bool fill) {
  TaskInputs inputs;
  // The paths travel as one string parted by bars, so no photo's path may contain a bar.
  inputs.PhotoPath = photos.join(QLatin1Char('|'));
  inputs.AutoFill = fill;
  state.ProgressTask = QString::fromLatin1(kTaskCreateByTemplate);
  tasks.Run(state.ProgressTask, inputs, window);
}

ThemeBookWorld::ThemeBookWorld(const ProgramFolder& program_folder, const ShopOnLoopback& shop) {
  state.AppFolder = program_folder.Path();
  state.Build.OrderPageAddress = shop.Address();
  state.MachineHddID = QStringLiteral("WD-1234");
  state.CurrentUserID = QStringLiteral("demo");
  services.templates = nullptr;
}

// Lays out the pages without fetching the theme or importing photos: FetchTheme comes before it
// and BuildOnTheme after. The world's state then holds this book's scale and folder.
ProductDocument& ThemeBookWorld::MakeBook(const QString& name, const ThemeChoice& theme) {
  ProductDocument& work = MakePhotobook();
  LayOutOnTheme(work, state, theme, name);
  return work;
}
