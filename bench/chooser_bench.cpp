// The photo chooser's side of the benchmark, one task per run:
//   make-folder FOLDER COUNT WIDTH HEIGHT [progressive]
//                                           COUNT test photos (JPEG quality 90) of WIDTH x HEIGHT,
//                                           written in several scans when asked
//   chooser FOLDER [one-decoder]            the chooser at 1920 x 1080 lists FOLDER and runs until
//                                           every thumbnail is shown; with one decoder thread when
//                                           asked, in place of one per core
#include "engine/core/app_state.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_chooser_steps.h"

#include <QApplication>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: chooser_bench make-folder FOLDER COUNT WIDTH HEIGHT [progressive] | chooser FOLDER "
               "[one-decoder]\n");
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

int MakeFolder(const QString& folder, int count, int width, int height, bool progressive) {
  if (!QDir().mkpath(folder)) return 1;
  QList<int> indexes;
  for (int i = 0; i < count; ++i) indexes << i;
  const auto write = [&](int i) {
    QImageWriter writer(QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'))),
                        "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(Scene(i, width, height));
  };
  // Scenes of many megapixels are drawn a few at a time, so that making them does not crowd the
  // machine's memory.
  constexpr std::int64_t kPixelsAtOnce = 256'000'000;
  QThreadPool pool;
  pool.setMaxThreadCount(int(std::clamp<std::int64_t>(kPixelsAtOnce / (std::int64_t(width) * height), 1,
                                                      QThread::idealThreadCount())));
  const QList<bool> written = QtConcurrent::blockingMapped(&pool, indexes, write);
  return written.contains(false) ? 1 : 0;
}

struct NoServices : WindowServices {
  void ShowModalForm(bool, QWidget*, bool) override {}
  void ShowPhotoPrintList() override {}
  void ShowProductHome() override {}
  void CloseCurrentWork() override {}
  void ShowEditorForProduct(const QString&, bool) override {}
  QString CurrentProductType() const override { return QString(); }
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
  for (int i = 0; i < model.Count(); ++i)
    if (model.Picture(i).isNull()) return 1;
  return 0;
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
  if (task == QLatin1String("chooser") && (argc == 3 || argc == 4)) {
    const bool one_decoder = argc == 4 && std::strcmp(argv[3], "one-decoder") == 0;
    if (argc == 4 && !one_decoder) return Usage();
    ApplySkin(application);
    return RunChooser(QString::fromLocal8Bit(argv[2]), one_decoder);
  }
  return Usage();
}
