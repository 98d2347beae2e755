// The print list's side of the benchmark, one task per run:
//   make-order FOLDER COUNT WIDTH HEIGHT [progressive]
//                                          a print order of COUNT photos of WIDTH x HEIGHT (JPEG
//                                          quality 90, progressive when asked) in FOLDER/image, every
//                                          fourth one turned by its
//                                          orientation tag (6, 8 and 3 in turn), each with automatic
//                                          colour and light off and no stored crop, saved as
//                                          FOLDER/prints.wrk
//   list FOLDER SIDE [SHOT]                opens FOLDER/prints.wrk into the print list window at
//                                          1920 x 1080 and runs until every thumbnail and the price
//                                          list are shown; fails unless the thumbnails are SIDE wide;
//                                          a picture of the window goes to SHOT (PNG) when given
//   stall FOLDER                           opens FOLDER/prints.wrk into the print list window at
//                                          1920 x 1080 and runs until every thumbnail is shown, a timer
//                                          on the UI thread ticking all the while; prints
//                                          "seconds: S", the longest the UI thread did not answer
//                                          (from before the window is made to the last thumbnail)
#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/task_host.h"
#include "engine/document/document_services.h"
#include "engine/document/editor_lists.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_info.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "ui/controls/skin.h"
#include "ui/print/frm_photo_print.h"
#include "ui/print/print_windows.h"

#include "quiet_layers.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QListWidget>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kScenes = 8;  // distinct drawn photos; the order's photos are copies of them
constexpr int kWindowWidth = 1920, kWindowHeight = 1080;
constexpr std::int64_t kHugeScenePixels = 50'000'000;

int Usage() {
  std::fprintf(
      stderr,
      "usage: print_list_bench make-order FOLDER COUNT WIDTH HEIGHT [progressive] | list FOLDER SIDE | "
      "stall FOLDER\n");
  return 2;
}

int Failed(const QString& why) {
  std::fprintf(stderr, "print_list_bench: %s\n", qPrintable(why));
  return 1;
}

// A photo-like scene per index: a sky and ground of its own hues, a sun, hills and a scatter of small
// shapes, with a sensor's grain so that the file has a photo's size rather than a drawing's.
QImage Scene(int index, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const int hue = (index * 47) % 360;
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor::fromHsv(hue, 110, 240));
  sky.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 70, 150));
  painter.fillRect(picture.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 250));
  painter.drawEllipse(QPointF(width * (0.2 + 0.07 * index), height * 0.25), height * 0.1, height * 0.1);
  for (int hill = 0; hill < 4; ++hill) {
    painter.setBrush(QColor::fromHsv((hue + 90 + hill * 15) % 360, 140, 60 + hill * 40));
    painter.drawEllipse(QPointF(width * (0.15 + 0.25 * hill), height * (1.0 + 0.05 * hill)), width * 0.4,
                        height * (0.45 - 0.05 * hill));
  }
  for (int i = 0; i < 600; ++i) {
    painter.setBrush(QColor::fromHsv((hue + i * 7) % 360, 150, 120 + i % 120));
    painter.drawRect(QRectF(width * (((i * 37 + index * 11) % 1000) / 1000.0),
                            height * (0.5 + ((i * 53) % 500) / 1000.0), width * 0.004 * (1 + i % 5),
                            height * 0.004 * (1 + i % 4)));
  }
  painter.end();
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

// The JPEG with an APP1 "Exif" segment after its start that holds one IFD entry: the orientation.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation) {
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  tiff += QByteArray("\x01\x00", 2);                          // one entry
  tiff += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00", 8);  // tag 0x0112, SHORT, one value
  tiff += char(orientation);
  tiff += QByteArray("\0\0\0", 3);    // the value padded to four bytes
  tiff += QByteArray("\0\0\0\0", 4);  // no next IFD
  const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
  const int length = int(app1.size()) + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += app1;
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// What a print order document needs around it when no window of the editor is there.
class NoWindows : public DocumentWindows {
 public:
  void ShowPage(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}
};

struct NoShell : PrintListShell {
  void ShowPrintPreview() override {}
  void EditPrintItem(int) override {}
  void AddPrintPhotos() override {}
  void ShowProductHome() override {}
  bool AskYesNo(const QString&) override { return false; }
  void ShowInformation(const QString&) override {}
};

struct Order {
  explicit Order(const QString& folder) {
    state.AppFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../app");
    state.CurrentWorkFolder = folder;
    LoadLanguageFile(state,
                     QStringLiteral(VELLORAN_LANGUAGE_FILE));  // the window's texts, as the program has them
    state.CurrentWork = std::make_shared<ClassPhotoPrint>(services);
  }
  ClassPhotoPrint& Work() { return static_cast<ClassPhotoPrint&>(*state.CurrentWork); }
  QString WorkFile() const { return state.CurrentWorkFolder + QStringLiteral("/prints.wrk"); }

  AppState state;
  PageSurface surface;
  EditorLists lists;
  NoWindows windows;
  NullTaskHost host;
  QuietCanvas canvas;
  QuietPanel panel;
  DocumentServices services{state, surface, lists, windows, host, canvas, panel, nullptr};
};

// The scene as a JPEG of quality 90, progressive when asked; empty when it does not encode.
QByteArray Encoded(const QImage& scene, bool progressive) {
  if (!progressive) return EncodeJpeg(scene, JpegForQuality(90)).value_or(QByteArray());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(true);
  return buffer.open(QIODevice::WriteOnly) && writer.write(scene) ? bytes : QByteArray();
}

int MakeOrder(const QString& folder, int count, int width, int height, bool progressive) {
  if (count < 1 || width < 16 || height < 16) return Usage();
  const QString images = folder + QStringLiteral("/image");
  QDir(images).removeRecursively();
  if (!QDir().mkpath(images)) return Failed(QStringLiteral("cannot make %1").arg(images));
  QList<int> scenes;
  for (int i = 0; i < std::min(kScenes, count); ++i) scenes << i;
  const auto encode = [&](int i) { return Encoded(Scene(i, width, height), progressive); };
  // Scenes of some 100 megapixels are drawn one at a time, so that making them holds one picture.
  const bool huge = std::int64_t(width) * height > kHugeScenePixels;
  QList<QByteArray> jpegs;
  if (huge) {
    for (const int i : scenes) jpegs << encode(i);
  } else {
    jpegs = QtConcurrent::blockingMapped(scenes, encode);
  }
  if (std::any_of(jpegs.begin(), jpegs.end(), [](const QByteArray& j) { return j.isEmpty(); }))
    return Failed(QStringLiteral("a scene did not encode"));

  Order order(folder);
  ClassPhotoPrint& work = order.Work();
  work.name = QStringLiteral("prints");
  work.resolution = 300;
  constexpr std::array<int, 3> kTurns{6, 8, 3};
  for (int i = 0; i < count; ++i) {
    const int orientation = i % 4 == 3 ? kTurns[std::size_t((i / 4) % 3)] : 1;
    const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex();
    const QString file = QString::fromLatin1(digest) + QLatin1Char('_') + name;
    QFile out(images + QLatin1Char('/') + file);
    const QByteArray bytes = WithOrientation(jpegs[i % jpegs.size()], orientation);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      return Failed(QStringLiteral("cannot write %1").arg(out.fileName()));
    const QString photo = folder + QStringLiteral("\\image\\") + file;
    work.PictureList().Append(PrintItem{photo, ModulePhotoPrint::NewPrintInfoXml(0, false, false), QString(),
                                        PrintPhotoDisplayName(photo)});
  }
  if (Result<void> saved = work.SaveAlbum(order.WorkFile()); !saved) return Failed(saved.error());
  return 0;
}

int RunList(const QString& folder, int side, const QString& shot) {
  Order order(folder);
  if (Result<void> opened = order.Work().LoadAlbum(order.WorkFile()); !opened) return Failed(opened.error());
  const int count = order.Work().PictureList().Count();
  if (count == 0) return Failed(QStringLiteral("the order has no photos"));
  NoShell shell;
  frmPhotoPrint window(order.state, shell);
  window.resize(kWindowWidth, kWindowHeight);
  window.show();
  const auto shown = [&] {
    if (window.PriceText(6, 2) != QString::number(count)) return false;
    for (int i = 0; i < count; ++i)
      if (window.ThumbnailOf(i).isNull()) return false;
    return window.ThumbnailSide() > 0;
  };
  QElapsedTimer waited;
  waited.start();
  while (!shown()) {
    if (waited.elapsed() > 120000) return Failed(QStringLiteral("the thumbnails did not all come"));
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  // The last thumbnails and the prices on the screen too.
  window.PictureList()->viewport()->repaint();
  window.PriceList()->viewport()->repaint();
  if (window.ThumbnailSide() != side)
    return Failed(QStringLiteral("the thumbnails are %1 wide, not %2").arg(window.ThumbnailSide()).arg(side));
  if (!shot.isEmpty() && !window.grab().save(shot))
    return Failed(QStringLiteral("cannot write %1").arg(shot));
  return 0;
}

// The longest time the UI thread did not answer while the window opened and its thumbnails came: the
// largest gap between the ticks of a timer that fires whenever the event loop turns, the first gap
// measured from before the window is made, the last up to the moment the last thumbnail is shown.
int RunStall(const QString& folder) {
  Order order(folder);
  if (Result<void> opened = order.Work().LoadAlbum(order.WorkFile()); !opened) return Failed(opened.error());
  const int count = order.Work().PictureList().Count();
  if (count == 0) return Failed(QStringLiteral("the order has no photos"));
  NoShell shell;
  QElapsedTimer clock;
  clock.start();
  qint64 last_tick = 0;
  qint64 longest = 0;
  const auto tick = [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last_tick);
    last_tick = now;
  };
  QTimer answer;
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, tick);
  answer.start();
  frmPhotoPrint window(order.state, shell);
  window.resize(kWindowWidth, kWindowHeight);
  window.show();
  window.RefreshListView();  // what the shell does when it shows the list
  const auto shown = [&] {
    for (int i = 0; i < count; ++i)
      if (window.ThumbnailOf(i).isNull()) return false;
    return true;
  };
  while (!shown()) {
    if (clock.elapsed() > 300000) return Failed(QStringLiteral("the thumbnails did not all come"));
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  // The last thumbnail on the screen too.
  window.PictureList()->viewport()->repaint();
  tick();
  std::printf("seconds: %.6f\n", double(longest) / 1e9);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
  const QString task = arg(1);
  if (task == QLatin1String("make-order") && (argc == 6 || argc == 7)) {
    const bool progressive = argc == 7 && arg(6) == QLatin1String("progressive");
    if (argc == 7 && !progressive) return Usage();
    return MakeOrder(arg(2), arg(3).toInt(), arg(4).toInt(), arg(5).toInt(), progressive);
  }
  if (task == QLatin1String("stall") && argc == 3) {
    ApplySkin(application);
    return RunStall(arg(2));
  }
  if (task == QLatin1String("list") && (argc == 4 || argc == 5)) {
    ApplySkin(application);
    return RunList(arg(2), arg(3).toInt(), argc == 5 ? arg(4) : QString());
  }
  return Usage();
}
