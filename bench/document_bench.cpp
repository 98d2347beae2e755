// The product document's bench commands, each a whole process:
//   make-work FOLDER PHOTO PAGES   a photo book of PAGES spreads, two photo frames each, filled with
//                                  four copies of PHOTO (a 24 MP JPEG), saved as FOLDER/book.wrk
//   pack FOLDER                    opens the work and writes its upload package
//   pack-floor FOLDER              what the package cannot do without: each photo decoded at the scale
//                                  its print needs, brought to its print size and encoded as JPEG 90,
//                                  the pages spread over all cores (one page per core at a time)
//   open FOLDER                    opens the work to its first page shown
//   open-floor FOLDER              decodes the pictures of the first page's file
//   make-movie FOLDER OUT          the work's page-flip movie as the e-album export makes it:
//                                  OUT/Photo/pagedata.xml and its pictures
#include "engine/core/app_state.h"
#include "engine/core/numbers.h"
#include "engine/core/task_host.h"
#include "engine/document/class_photobook.h"
#include "engine/document/editor_lists.h"
#include "engine/document/page_file.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_picture.h"
#include "engine/templates/layer_groups.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"

#include "quiet_layers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>

using namespace ModuleLayer;

namespace {

constexpr int kAlbumWidth = 900, kAlbumHeight = 450;
constexpr float kRealWidth = 6000, kRealHeight = 3000;  // print pixels of the spread
constexpr int kPhotoCopies = 4;

// The lower panel's ShowPage: the selected entry becomes the page on the surface.
class Windows : public DocumentWindows {
 public:
  explicit Windows(AppState& state, EditorLists& lists) : state_(state), lists_(lists) {}
  void ShowPage(bool) override {
    const int selected = lists_.page_strip.Selected();
    if (selected < 0 || !state_.CurrentWork) return;
    state_.CurrentPageIndex = selected;
    (void)state_.CurrentWork->LoadPage(selected);
  }
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}

 private:
  AppState& state_;
  EditorLists& lists_;
};

struct Bench {
  explicit Bench(const QString& folder) {
    state.AppFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../app");
    state.CurrentWorkFolder = folder;
    state.PreviewScale = std::max(kRealWidth / (2.0 * 450), kRealHeight / 450.0);
    state.CurrentWork = std::make_shared<ClassPhotobook>(services);
  }
  ProductDocument& Work() { return *state.CurrentWork; }

  AppState state;
  PageSurface surface;
  EditorLists lists;
  Windows windows{state, lists};
  NullTaskHost host;
  QuietCanvas canvas;
  QuietPanel panel;
  DocumentServices services{state, surface, lists, windows, host, canvas, panel, nullptr};
};

int MakeWork(const QString& folder, const QString& photo, int pages) {
  Bench bench(folder);
  QDir().mkpath(folder + QStringLiteral("/image"));
  for (int k = 0; k < kPhotoCopies; ++k) {
    const QString copy = folder + QStringLiteral("/image/P%1.JPG").arg(k);
    QFile::remove(copy);
    if (!QFile::copy(photo, copy)) return 1;
  }
  ProductDocument& work = bench.Work();
  work.name = QStringLiteral("book");
  work.ProType = QStringLiteral("2400000");
  work.resolution = 254;
  work.Shape = 1;
  work.RealWidth = kRealWidth;
  work.RealHeight = kRealHeight;
  work.SetalbumWidth(kAlbumWidth);
  work.SetalbumHeight(kAlbumHeight);
  // A photo book takes every count from 1 on.
  SkipFailedStep(work.SetPagesCount(pages), "the bench book's page count");
  LayerContext context{bench.surface, bench.state, bench.canvas, bench.panel, nullptr};
  for (int i = 0; i < pages; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    bench.surface.Reset();
    bench.surface.NewPicture(0, kAlbumWidth, kAlbumHeight);
    bench.surface.Fill(0, QStringLiteral("246,242,234"));
    for (int side = 0; side < 2; ++side) {
      const QRect frame(side * 450 + 40, 50, 370, 350);
      const int n = ModuleTemplate::CreateLayerGroup(bench.surface, kLayerPhoto)->layer;
      LayerInfo info;
      info.kind = kLayerPhoto;
      info.transparency = 255;
      info.has_mask = kYes;
      info.mask_left = frame.left();
      info.mask_top = frame.top();
      info.mask_width = frame.width();
      info.mask_height = frame.height();
      bench.surface.SetPicture(3 * n - 1, BlankPicture(frame.width(), frame.height()));
      bench.surface.SetRect(3 * n - 1, frame);
      const QString path = folder + QStringLiteral("\\image\\P%1.JPG").arg((2 * i + side) % kPhotoCopies);
      if (!SetLayerPicture(context, n, path, info, false) || !SetLayerInfo(bench.surface, n, info)) return 1;
    }
    if (!work.SavePage(i)) return 1;
  }
  return work.SaveAlbum(folder + QStringLiteral("/book.wrk")) ? 0 : 1;
}

int Pack(const QString& folder) {
  Bench bench(folder);
  if (!bench.Work().LoadAlbum(folder + QStringLiteral("/book.wrk"))) return 1;
  return bench.Work().CreateUploadFile(folder + QStringLiteral("\\Upload\\book")).isEmpty() ? 0 : 1;
}

// One page of the floor: its photos decoded at the scale their print needs, brought to their print
// size and encoded as JPEG 90.
bool PackFloorPage(const QString& folder, const QString& page_file, const QString& sign, double scale) {
  const Result<QByteArray> layers =
      ReadPageBlock(folder + QLatin1Char('\\') + page_file, sign, PageBlock::Layers);
  if (!layers) return false;
  PageSurface page;
  if (!ReadLayerStream(*layers, page)) return false;
  for (int n = 1; n <= GetLayerCount(page); ++n) {
    const LayerInfo info = XmlToLayerInfo(page.Text(3 * n - 2));
    const QString path =
        folder + QStringLiteral("/image/") + GetSourceValueOfKind(info.picture_source, SourceKind::File);
    const QSize print(int(RoundHalfEven(page.Width(3 * n - 2) * scale)),
                      int(RoundHalfEven(page.Height(3 * n - 2) * scale)));
    DecodeOptions options;
    options.min_size = print;
    const Result<DecodedPicture> photo = LoadPictureFile(path, options);
    if (!photo) return false;
    if (!EncodeJpeg(ResizePicture(photo->colour, print.width(), print.height()), JpegForQuality(90)))
      return false;
  }
  return true;
}

// The floor spread over all cores: one page per core at a time, each on a thread of its own.
int PackFloor(const QString& folder) {
  Bench bench(folder);
  ProductDocument& work = bench.Work();
  if (!work.LoadAlbum(folder + QStringLiteral("/book.wrk"))) return 1;
  const QString sign = work.PageSign();
  const double scale = bench.state.PreviewScale;
  std::atomic<int> failures{0};
  QThreadPool pool;
  pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
  for (int i = 0; i < work.PagesCount(); ++i) {
    const QString page_file = *work.PagesFilename(i);
    pool.start([&, page_file] {
      if (!PackFloorPage(folder, page_file, sign, scale)) ++failures;
    });
  }
  pool.waitForDone();
  return failures == 0 ? 0 : 1;
}

int Open(const QString& folder) {
  Bench bench(folder);
  return bench.Work().LoadAlbum(folder + QStringLiteral("/book.wrk")) && bench.surface.ObjectCount() > 1 ? 0
                                                                                                         : 1;
}

int MakeMovie(const QString& folder, const QString& out) {
  Bench bench(folder);
  if (!bench.Work().LoadAlbum(folder + QStringLiteral("/book.wrk"))) return 1;
  QDir().mkpath(out);
  return bench.Work().CreateFlashXmltopath(out + QStringLiteral("/Photo/pagedata.xml"), out, false) ? 0 : 1;
}

int OpenFloor(const QString& folder) {
  const Result<QByteArray> layers =
      ReadPageBlock(folder + QStringLiteral("/page/0.pag"), QStringLiteral("PBP"), PageBlock::Layers);
  PageSurface page;
  return layers && ReadLayerStream(*layers, page) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QString command = arguments.value(1);
  const QString folder = arguments.value(2);
  if (command == QLatin1String("make-work") && arguments.size() == 5) {
    return MakeWork(folder, arguments[3], arguments[4].toInt());
  }
  if (command == QLatin1String("pack")) return Pack(folder);
  if (command == QLatin1String("pack-floor")) return PackFloor(folder);
  if (command == QLatin1String("open")) return Open(folder);
  if (command == QLatin1String("open-floor")) return OpenFloor(folder);
  if (command == QLatin1String("make-movie") && arguments.size() == 4) return MakeMovie(folder, arguments[3]);
  QTextStream(stderr)
      << "velloran_bench_document: make-work, pack, pack-floor, open, open-floor or make-movie\n";
  return 2;
}
