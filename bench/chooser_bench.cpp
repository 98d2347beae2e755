// The photo lists' side of the benchmark, one task per run:
//   make-folder FOLDER COUNT WIDTH HEIGHT [progressive]
//                                           COUNT test photos (JPEG quality 90) of WIDTH x HEIGHT,
//                                           written in several scans when asked
//   make-mixed FOLDER COUNT WIDTH HEIGHT PNG_WIDTH PNG_HEIGHT
//                                           COUNT progressive photos of WIDTH x HEIGHT, COUNT more cut
//                                           to 85 per cent of their bytes (their end marker gone), and
//                                           COUNT 16-bit PNGs of PNG_WIDTH x PNG_HEIGHT
//   chooser FOLDER [one-decoder]            the chooser at 1920 x 1080 lists FOLDER and runs until
//                                           every thumbnail is shown or marked; with one decoder
//                                           thread when asked, in place of one per core
//   make-close FOLDER COUNT WIDTH HEIGHT BIG_WIDTH BIG_HEIGHT
//                                           COUNT progressive photos of WIDTH x HEIGHT and one more of
//                                           BIG_WIDTH x BIG_HEIGHT, which the chooser lists first
//   make-cut FOLDER COUNT WIDTH HEIGHT QUALITY PERCENT
//                                           COUNT progressive photos at QUALITY, cut to PERCENT of
//                                           their bytes (their end marker gone)
//   make-tiff16 FOLDER WIDTH HEIGHT         two 16-bit RGB and two 16-bit RGBA TIFFs of WIDTH x HEIGHT
//   tray FOLDER [one-decoder]               the editor's photo tab takes FOLDER's photos into its tray
//                                           and its full list and runs until both show every
//                                           thumbnail; with one decoder for both lists when asked
//   close FOLDER MS                         the chooser lists FOLDER and is destroyed MS milliseconds
//                                           later; reports the time its destructor takes
//   decode-eighth FILE                      reports the time of one decode of FILE at 1/8 scale
#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/editor/frm_view.h"
#include "ui/panel/canvas_panel_relay.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_chooser_steps.h"
#include "ui/panel/photo_tab.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: chooser_bench make-folder FOLDER COUNT WIDTH HEIGHT [progressive] | make-mixed FOLDER "
               "COUNT WIDTH HEIGHT PNG_WIDTH PNG_HEIGHT | make-close FOLDER COUNT WIDTH HEIGHT BIG_WIDTH "
               "BIG_HEIGHT | make-cut FOLDER COUNT WIDTH HEIGHT QUALITY PERCENT | make-tiff16 FOLDER WIDTH "
               "HEIGHT | chooser FOLDER [one-decoder] | tray FOLDER [one-decoder] | close FOLDER MS | "
               "decode-eighth FILE\n");
  return 2;
}

// A photo-like scene per index: a sky and ground of its own hues, a sun and some hills.
QImage Scene(int index, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const int hue = (index * 37) % 360;
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor::fromHsv(hue, 120, 240));
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 160));
  painter.fillRect(picture.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 250));
  painter.drawEllipse(QPointF(width * 0.7, height * 0.3), height * 0.12, height * 0.12);
  for (int hill = 0; hill < 4; ++hill) {
    painter.setBrush(QColor::fromHsv((hue + 90 + hill * 15) % 360, 140, 60 + hill * 40));
    painter.drawEllipse(QPointF(width * (0.2 + 0.25 * hill), height * (1.0 + 0.05 * hill)), width * 0.4,
                        height * (0.45 - 0.05 * hill));
  }
  painter.end();
  // Grain, as a camera's sensor leaves it: files of a photo's size rather than of a drawing's.
  std::uint32_t seed = 2166136261u ^ std::uint32_t(index);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 27) - 16;
      const QRgb p = row[x];
      row[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                    std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  return picture;
}

// Writes `write` for each index 0..count-1, scenes of many megapixels a few at a time, so that making
// them does not crowd the machine's memory.
bool WriteEach(int count, std::int64_t pixels_each, const std::function<bool(int)>& write) {
  QList<int> indexes;
  for (int i = 0; i < count; ++i) indexes << i;
  constexpr std::int64_t kPixelsAtOnce = 256'000'000;
  QThreadPool pool;
  pool.setMaxThreadCount(int(std::clamp<std::int64_t>(kPixelsAtOnce / std::max<std::int64_t>(1, pixels_each),
                                                      1, QThread::idealThreadCount())));
  const QList<bool> written = QtConcurrent::blockingMapped(&pool, indexes, write);
  return !written.contains(false);
}

QString PhotoPath(const QString& folder, const char* prefix, int i, const char* suffix) {
  return QDir(folder).filePath(QStringLiteral("%1_%2.%3")
                                   .arg(QLatin1String(prefix))
                                   .arg(i, 4, 10, QLatin1Char('0'))
                                   .arg(QLatin1String(suffix)));
}

bool WriteJpeg(const QString& path, const QImage& scene, bool progressive, int quality = 90) {
  QImageWriter writer(path, "jpeg");
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  return writer.write(scene);
}

int MakeFolder(const QString& folder, int count, int width, int height, bool progressive) {
  if (!QDir().mkpath(folder)) return 1;
  const bool written = WriteEach(count, std::int64_t(width) * height, [&](int i) {
    return WriteJpeg(PhotoPath(folder, "IMG", i, "jpg"), Scene(i, width, height), progressive);
  });
  return written ? 0 : 1;
}

// Whole progressive photos, the same cut short as a broken-off copy leaves them, and 16-bit PNGs.
int MakeMixed(const QString& folder, int count, QSize photo, QSize png) {
  if (!QDir().mkpath(folder)) return 1;
  constexpr int kKeptPercent = 85;
  const bool photos = WriteEach(2 * count, std::int64_t(photo.width()) * photo.height(), [&](int i) {
    const bool cut = i >= count;
    const QString path = PhotoPath(folder, cut ? "CUT" : "IMG", i, "jpg");
    if (!WriteJpeg(path, Scene(i, photo.width(), photo.height()), true)) return false;
    if (!cut) return true;
    QFile file(path);
    return file.resize(file.size() * kKeptPercent / 100);
  });
  const bool pngs = WriteEach(count, std::int64_t(png.width()) * png.height() * 2, [&](int i) {
    QImageWriter writer(PhotoPath(folder, "DEEP", i, "png"), "png");
    return writer.write(
        Scene(2 * count + i, png.width(), png.height()).convertToFormat(QImage::Format_RGBX64));
  });
  return photos && pngs ? 0 : 1;
}

// Progressive photos, and one larger still that sorts before them, so that the chooser begins with it.
int MakeClose(const QString& folder, int count, QSize photo, QSize big) {
  if (!QDir().mkpath(folder)) return 1;
  const bool photos = WriteEach(count, std::int64_t(photo.width()) * photo.height(), [&](int i) {
    return WriteJpeg(PhotoPath(folder, "IMG", i, "jpg"), Scene(i, photo.width(), photo.height()), true);
  });
  return photos &&
                 WriteJpeg(PhotoPath(folder, "BIG", 0, "jpg"), Scene(count, big.width(), big.height()), true)
             ? 0
             : 1;
}

// Progressive photos of grain at a high quality (files of some 70 MB at 12000 x 9000), cut short.
int MakeCut(const QString& folder, int count, QSize photo, int quality, int kept_percent) {
  if (!QDir().mkpath(folder)) return 1;
  const bool photos = WriteEach(count, std::int64_t(photo.width()) * photo.height(), [&](int i) {
    const QString path = PhotoPath(folder, "CUT", i, "jpg");
    if (!WriteJpeg(path, Scene(i, photo.width(), photo.height()), true, quality)) return false;
    QFile file(path);
    return file.resize(file.size() * kept_percent / 100);
  });
  return photos ? 0 : 1;
}

// Two TIFFs of 16-bit colour and two of 16-bit colour with alpha.
int MakeTiff16(const QString& folder, QSize size) {
  if (!QDir().mkpath(folder)) return 1;
  constexpr int kEach = 2;
  const bool written = WriteEach(2 * kEach, std::int64_t(size.width()) * size.height() * 2, [&](int i) {
    const bool alpha = i >= kEach;
    QImage scene = Scene(i, size.width(), size.height());
    if (alpha) {
      scene = scene.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < scene.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(scene.scanLine(y));
        const int a = 128 + 127 * y / std::max(1, scene.height() - 1);
        for (int x = 0; x < scene.width(); ++x)
          row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), a);
      }
    }
    QImageWriter writer(PhotoPath(folder, alpha ? "RGBA" : "RGB", i, "tif"), "tiff");
    return writer.write(scene.convertToFormat(alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64));
  });
  return written ? 0 : 1;
}

void ReportSeconds(double seconds) { std::printf("seconds: %.6f\n", seconds); }

struct NoServices : WindowServices {
  void ShowModalForm(bool, QWidget*, bool) override {}
  void ShowPhotoPrintList() override {}
  void ShowProductHome() override {}
  void CloseCurrentWork() override {}
  void ShowEditorForProduct(const QString&, bool) override {}
  QString CurrentProductType() const override { return QString(); }
};

struct NoPanelWindows : PanelWindows {
  void ShowInformation(const QString&, const QString&) override {}
  bool AskYesNo(const QString&, const QString&) override { return false; }
  void ShowPreview() override {}
  void ImportPhotos() override {}
  void DeletePhotos(const QStringList&) override {}
  void MoreResources(int) override {}
  void OpenTemplateBrowser() override {}
};

struct NoDialogs : CanvasDialogs {
  void ShowMessage(const QString&) override {}
  bool AskYesNo(const QString&) override { return false; }
  bool AskYesNoInformation(const QString&) override { return false; }
  void ShowInformation(const QString&) override {}
  void ShowFailure(const QString&) override {}
  QSize TextEditorSize() const override { return {}; }
  void EditText(int, int, QPoint) override {}
  void EditPhotoColour(int) override {}
  void CropPhoto(int) override {}
};

struct NoSteps : PhotoChooserSteps {
  void ShowWorkSettings() override {}
  void ShowThemePage() override {}
  void ShowProductCategoryPage() override {}
  void RestoreMainCaption() override {}
  void RunPhotoTask(const QString&, const QStringList&) override {}
  ChooserWork CurrentWork() const override { return {}; }
  void ShowInformation(const QString&, const QString&) override {}
};

int RunChooser(const QString& folder, bool one_decoder) {
  AppState state;
  NoServices services;
  NoSteps steps;
  frmSelectPhoto chooser(state, services, steps);
  if (one_decoder) chooser.PictureModel()->SetLoadThreads(1);
  chooser.resize(1920, 1080);
  chooser.show();
  ThumbnailListModel& model = *chooser.PictureModel();
  int finished = 0;
  QObject::connect(&model, &ThumbnailListModel::LoadFinished, &chooser, [&] {
    if (++finished != model.Count()) return;
    chooser.PictureList()->viewport()->repaint();  // the last thumbnails on the screen too
    QApplication::quit();
  });
  chooser.SelectFolder(folder);
  if (model.Count() == 0) return 1;
  QApplication::exec();
  // Every photo shown, or marked for why it cannot be used (the ones cut short).
  for (int i = 0; i < model.Count(); ++i)
    if (model.Picture(i).isNull() && model.Problem(i) == PictureProblem::kNone) return 1;
  return 0;
}

// The chooser lists the folder and goes `after_ms` later, while its decodes run; what counts is the time
// its destructor takes.
int RunClose(const QString& folder, int after_ms) {
  AppState state;
  NoServices services;
  NoSteps steps;
  auto chooser = std::make_unique<frmSelectPhoto>(state, services, steps);
  chooser->resize(1920, 1080);
  chooser->show();
  chooser->SelectFolder(folder);
  if (chooser->PictureModel()->Count() == 0) return 1;
  double seconds = -1;
  QTimer::singleShot(after_ms, [&] {
    QElapsedTimer timer;
    timer.start();
    chooser.reset();
    seconds = double(timer.nsecsElapsed()) / 1e9;
    QApplication::quit();
  });
  QApplication::exec();
  if (seconds < 0) return 1;
  ReportSeconds(seconds);
  return 0;
}

int DecodeEighth(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  const Result<QByteArray> bytes = ReadPictureFileBytes(path);
  if (!bytes) return 1;
  DecodeOptions options;
  options.scale_denominator = 8;
  if (!DecodePicture(*bytes, options)) return 1;
  ReportSeconds(double(timer.nsecsElapsed()) / 1e9);
  return 0;
}

int RunTray(const QString& folder, bool one_decoder) {
  AppState state;
  PageSurface surface;
  CanvasPanelRelay relay;
  NoDialogs dialogs;
  frmView view(state, surface, relay, dialogs);
  PhotoTray tray;
  NoPanelWindows windows;
  PhotoTab tab(state, tray, view, windows);
  ThumbnailListModel* lists[] = {tab.Tray()->ListModel(), tab.FullListModel()};
  if (one_decoder) {
    // One thread in each list, and the two take turns: a budget that one decode fills lets one run.
    for (ThumbnailListModel* list : lists) list->SetLoadThreads(1);
    state.DecodeMemory.SetLimit(1);
  }
  tab.resize(1920, 200);
  tab.show();
  const QDir photos(folder);
  const QStringList names = photos.entryList(
      {QStringLiteral("*.jpg"), QStringLiteral("*.tif"), QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  if (names.isEmpty()) return 1;
  const auto all_shown = [&] {
    for (ThumbnailListModel* list : lists) {
      if (list->Count() != names.size() || list->PendingLoads() > 0) return false;
      for (int i = 0; i < list->Count(); ++i)
        if (list->Picture(i).isNull()) return false;
    }
    return true;
  };
  for (ThumbnailListModel* list : lists)
    QObject::connect(list, &ThumbnailListModel::LoadFinished, &tab, [&] {
      if (!all_shown()) return;
      tab.Tray()->viewport()->repaint();  // the last thumbnails on the screen too
      QApplication::quit();
    });
  // As the import leaves them: each photo in the full list and in the tray.
  for (const QString& name : names) {
    ThumbItem item;
    item.file_name = photos.filePath(name);
    for (ThumbList* list : {&tray.all, &tray.visible}) list->SetItem(list->Append(), item);
  }
  QApplication::exec();
  return all_shown() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString task = QString::fromLocal8Bit(argv[1]);
  if (task == QLatin1String("make-folder") && (argc == 6 || argc == 7)) {
    const bool progressive = argc == 7 && std::strcmp(argv[6], "progressive") == 0;
    if (argc == 7 && !progressive) return Usage();
    return MakeFolder(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]), progressive);
  }
  if (task == QLatin1String("make-mixed") && argc == 8)
    return MakeMixed(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                     QSize(std::atoi(argv[4]), std::atoi(argv[5])),
                     QSize(std::atoi(argv[6]), std::atoi(argv[7])));
  if (task == QLatin1String("make-close") && argc == 8)
    return MakeClose(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                     QSize(std::atoi(argv[4]), std::atoi(argv[5])),
                     QSize(std::atoi(argv[6]), std::atoi(argv[7])));
  if (task == QLatin1String("make-cut") && argc == 8)
    return MakeCut(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                   QSize(std::atoi(argv[4]), std::atoi(argv[5])), std::atoi(argv[6]), std::atoi(argv[7]));
  if (task == QLatin1String("make-tiff16") && argc == 5)
    return MakeTiff16(QString::fromLocal8Bit(argv[2]), QSize(std::atoi(argv[3]), std::atoi(argv[4])));
  if (task == QLatin1String("decode-eighth") && argc == 3)
    return DecodeEighth(QString::fromLocal8Bit(argv[2]));
  if (task == QLatin1String("close") && argc == 4) {
    ApplySkin(application);
    return RunClose(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
  }
  const bool list_task = task == QLatin1String("chooser") || task == QLatin1String("tray");
  if (list_task && (argc == 3 || argc == 4)) {
    const bool one_decoder = argc == 4 && std::strcmp(argv[3], "one-decoder") == 0;
    if (argc == 4 && !one_decoder) return Usage();
    ApplySkin(application);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    return task == QLatin1String("tray") ? RunTray(folder, one_decoder) : RunChooser(folder, one_decoder);
  }
  return Usage();
}
