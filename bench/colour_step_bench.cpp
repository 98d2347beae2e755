// The colour-step-big and colour-step-zoomed bench rows: the colour correction dialog opened on a page
// whose photo layer has a picture of LAYER pixels ("WIDTHxHEIGHT", or "view" for the size of the
// picture the dialog's view shows), its view at ZOOM ("fit", the default, or "most" for 230 per
// cent), then STEPS slider steps, each a new brightness with the view repainted, as a drag of the
// slider gives them. Only the steps are timed: the opening (the photo read, the layer's picture made,
// the dialog loaded, shown and zoomed) is left out, and the time is printed as "seconds: S" on
// standard output for the bench to take.
//   colour_step_bench PHOTO LAYER STEPS [fit|most]
#include "engine/core/app_state.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "ui/controls/rail_slider.h"
#include "ui/photoedit/colour_dialog_rules.h"
#include "ui/photoedit/colour_split_view.h"
#include "ui/photoedit/frm_edit_photo_color.h"
#include "ui/photoedit/photo_dialog_windows.h"

#include "quiet_layers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The windows around the dialog, which the steps never reach.
class QuietWork : public LayerWork {
 public:
  int PageWidth() const override { return 1200; }
  int PageHeight() const override { return 800; }
  QString ProType() const override { return QStringLiteral("2400000"); }
  void UpdatePreview(int) override {}
  void ShowMargin(bool) override {}
  void ShowActivePage(bool, int) override {}
  void MarkUsedImage() override {}
  void ImageUsedCount() override {}
};

class NoTasks : public PhotoDialogWindows {
 public:
  bool RunProgressTask(QWidget*) override { return false; }
};

int Failed(const QString& why) {
  std::fprintf(stderr, "colour_step_bench: %s\n", qPrintable(why));
  return 1;
}

// A photo layer (picture, mask and frame objects, as a page lays them) showing the work's photo.
int AddPhotoLayer(PageSurface& surface, const QString& name, const QImage& picture) {
  const int picture_object = surface.AddObject();
  const int mask = surface.AddObject();
  surface.SetMasksBelow(mask, true);
  surface.SetVisible(mask, false);
  const int frame = surface.AddObject();
  surface.SetVisible(frame, false);
  const int layer = frame / 3;
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.transparency = 255;
  info.has_picture = kYes;
  info.picture_source = QStringLiteral("FILE=") + name;
  const QRect place(100, 50, 600, 400);
  info.picture_left = place.left(), info.picture_top = place.top();
  info.picture_width = place.width(), info.picture_height = place.height();
  if (!ModuleLayer::SetLayerInfo(surface, layer, info)) return 0;
  surface.SetPicture(picture_object, picture);
  surface.SetRect(picture_object, place);
  return layer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: colour_step_bench PHOTO WIDTHxHEIGHT|view STEPS [fit|most]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString photo = QString::fromLocal8Bit(argv[1]);
  const QString layer_size = QString::fromLatin1(argv[2]);
  const int steps = std::atoi(argv[3]);
  if (steps < 1) return Failed(QStringLiteral("no steps"));
  const QString zoom = argc == 5 ? QString::fromLatin1(argv[4]) : QStringLiteral("fit");
  if (zoom != QLatin1String("fit") && zoom != QLatin1String("most"))
    return Failed(QStringLiteral("no such zoom"));

  AppState state;
  QTemporaryDir work;
  if (!work.isValid() || !QDir().mkpath(work.filePath(QStringLiteral("image"))) ||
      !QFile::copy(photo, work.filePath(QStringLiteral("image/photo.jpg"))))
    return Failed(QStringLiteral("cannot make the work folder"));
  state.CurrentWorkFolder = work.path();

  // The layer's picture: the photo as the dialog loads it, brought to the layer's size.
  LayerInfo plain;
  WorkImage loaded;
  if (Result<void> read = ModuleLayer::LoadPictureToImage(state, photo, plain, loaded, false); !read)
    return Failed(read.error());
  QSize size;
  if (layer_size == QLatin1String("view")) {
    const QSize preview = ColourDialog::PreviewSize(loaded.picture.width(), loaded.picture.height());
    size = ColourDialog::PreviewPixelSize(preview, ColourDialog::kViewSize, app.devicePixelRatio(), QSize());
  } else {
    const QStringList sides = layer_size.split(QLatin1Char('x'));
    if (sides.size() == 2) size = QSize(sides[0].toInt(), sides[1].toInt());
  }
  if (size.isEmpty()) return Failed(QStringLiteral("no layer size"));

  PageSurface surface;
  QImage page(1200, 800, QImage::Format_RGB32);
  page.fill(Qt::white);
  surface.SetPicture(0, page);
  const int layer = AddPhotoLayer(surface, QStringLiteral("photo.jpg"),
                                  ResizePicture(loaded.picture, size.width(), size.height(), kFilterSmooth));
  if (layer < 1) return Failed(QStringLiteral("no layer"));
  loaded.Clear();

  QuietCanvas canvas(QSize(1200, 800));
  QuietPanel panel;
  QuietWork open_work;
  LayerContext context{surface, state, canvas, panel, &open_work};
  NoTasks windows;
  frmEditPhotoColor dialog(context, windows, nullptr);
  dialog.CurrentLayerIndex = layer;
  dialog.SetImageThumb(layer);
  if (!dialog.PhotoLoaded()) return Failed(QStringLiteral("the dialog did not load the photo"));
  dialog.show();
  // A few settings already made, so that each step runs more of the chain than the brightness alone.
  dialog.Slider(ColourDialog::kContrastSlider)->SetValue(10);
  dialog.Slider(ColourDialog::kSaturationSlider)->SetValue(10);
  dialog.Slider(ColourDialog::kWhiteningSlider)->SetValue(20);
  if (zoom == QLatin1String("most")) dialog.View()->SetZoom(ColourDialog::kMostZoom);
  QApplication::processEvents();
  std::fprintf(stderr, "layer %d x %d, zoom %.1f, preview %d x %d\n", size.width(), size.height(),
               dialog.View()->Zoom(), dialog.View()->Original().width(), dialog.View()->Original().height());

  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= steps; ++i) {
    dialog.Slider(ColourDialog::kBrightnessSlider)->SetValue(i % 50);
    dialog.View()->repaint();
  }
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  std::printf("seconds: %.6f\n", seconds);
  dialog.close();
  return 0;
}
