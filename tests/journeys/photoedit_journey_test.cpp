// The photo dialogs on a photo book of the demo shop, through the program's own windows: a photo's
// colours corrected in the colour dialog (sliders dragged, the split line dragged, zoomed by the
// wheel and the slider, panned), applied on the way to the next photo, copied and pasted onto it,
// applied to every photo of the page, and a third photo restored; another photo cropped by dragging
// its box and a handle until the low-resolution warning and its balloon show. Then the work saved,
// opened again from the works list and ordered: the print blocks that reach the shop carry the
// corrections and the crop. It leaves build/screens/photo/journey/ with a picture of each step.
#include "demoshop/package_check.h"
#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/photo_corrections.h"
#include "imaging/correction_chain.h"
#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "program_journey.h"
#include "ui/controls/crop_box_view.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/tool_actions.h"
#include "ui/output/image_process_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/photoedit/colour_dialog_rules.h"
#include "ui/photoedit/colour_split_view.h"
#include "ui/photoedit/frm_crop_picture.h"
#include "ui/photoedit/frm_edit_photo_color.h"
#include "ui/shell/frm_main.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kPhotoCount = 24;
constexpr int kPhotoBookTile = 0;
constexpr char kWorkName[] = "婚禮相冊";
constexpr int kBrightnessStep = 40;  // pixels the brightness thumb is dragged

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = kPhotoCount;
  roll.name = QStringLiteral("DSC_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 5;
  roll.hue_step = 41;
  return roll;
}

void Drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QTest::mouseMove(widget, from);
  QTest::mousePress(widget, Qt::LeftButton, keys, from);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::qWait(10);  // a hand's pace between the drag's steps
  }
  QTest::mouseRelease(widget, Qt::LeftButton, keys, to);
}

void DragSlider(RailSlider* slider, int dx) {
  const QPoint thumb = slider->ThumbPosition().toPoint() + QPoint(7, 7);
  Drag(slider, thumb, thumb + QPoint(dx, 0));
}

void Wheel(QWidget* widget, QPoint at, int delta) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

void ClickThumbnail(ThumbnailListView* strip, int index) {
  const QRect item = strip->visualRect(strip->model()->index(index, 0));
  QTest::mouseMove(strip->viewport(), item.center());
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, item.center());
}

// The mean of |a - b| over every channel of two pictures of one size.
double MeanDifference(const QImage& a_in, const QImage& b_in) {
  const QImage a = a_in.convertToFormat(QImage::Format_RGB32);
  const QImage b = b_in.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size() || a.isNull()) return 255;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* p = a.constScanLine(y);
    const uchar* q = b.constScanLine(y);
    for (int x = 0; x < a.width() * 4; ++x)
      if (x % 4 != 3) sum += std::abs(int(p[x]) - int(q[x]));
  }
  return sum / (double(a.width()) * a.height() * 3);
}

double MeanLevel(const QImage& picture_in) {
  const QImage picture = picture_in.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) sum += qRed(p[x]) + qGreen(p[x]) + qBlue(p[x]);
  }
  return sum / (double(picture.width()) * picture.height() * 3);
}

// Counts the busy windows that show, however briefly.
class BusyWindowCounter : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<frmImageProcess*>(watched)) ++shown;
    return false;
  }
};

class PhotoeditJourney : public ProgramJourney {
 protected:
  PhotoeditJourney() : ProgramJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll()) {}

  // The photo dialogs are driven once each time a step is waiting for them; the message boxes they
  // bring up are answered by the fixture (Yes, OK).
  bool AnswerWindow(QWidget* top) override {
    if (auto* colour = qobject_cast<frmEditPhotoColor*>(top)) {
      RunOnce(colour_step, [colour](const std::function<void(frmEditPhotoColor&)>& step) { step(*colour); });
      return true;
    }
    if (auto* crop = qobject_cast<frmCropPicture*>(top)) {
      RunOnce(crop_step, [crop](const std::function<void(frmCropPicture&)>& step) { step(*crop); });
      return true;
    }
    return false;
  }

  template <class Step, class Call>
  void RunOnce(Step& step, Call call) {
    if (!step) return;
    Step taken = std::move(step);
    step = nullptr;
    // Out of the answerer's own turn, so that the boxes the step brings up are answered meanwhile.
    QTimer::singleShot(0, [taken, call] { call(taken); });
  }

  // The middle of a photo layer's frame in the page view.
  QPoint LayerPoint(int layer) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(Surface(), layer);
    const QRect mask(info.mask_left, info.mask_top, info.mask_width, info.mask_height);
    return Surface().SurfaceToControl(QPointF(mask.center())).toPoint();
  }
  // Clicked until it is the selected layer (a click on the half not being edited first makes that
  // half the one edited), each click apart from the last by more than a double click's interval.
  void ClickLayer(int layer) {
    QWidget* viewport = Main().View()->PicPreview()->viewport();
    for (int i = 0; i < 3 && State().CurrentLayerIndex != layer; ++i) {
      QTest::mouseMove(viewport, LayerPoint(layer));
      QTest::mouseClick(viewport, Qt::LeftButton, {}, LayerPoint(layer));
      // A while before the next click, so that it makes no double click.
      QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    ASSERT_EQ(State().CurrentLayerIndex, layer);
  }
  void DoubleClickLayer(int layer) {
    ASSERT_NO_FATAL_FAILURE(ClickLayer(layer));
    QTest::mouseDClick(Main().View()->PicPreview()->viewport(), Qt::LeftButton, {}, LayerPoint(layer));
  }

  // The entry's photo layers whose photo is in the work's folder, found from entry 1 on.
  int EntryWithPhotos(int wanted, std::vector<int>& layers) {
    for (int entry = 1; entry < State().CurrentWork->PagesCount(); ++entry) {
      OpenEntry(entry);
      layers = LayersOf(Surface(), kLayerPhoto, false);
      if (int(layers.size()) >= wanted) return entry;
    }
    return -1;
  }

  std::function<void(frmEditPhotoColor&)> colour_step;
  std::function<void(frmCropPicture&)> crop_step;
};

}  // namespace

TEST_F(PhotoeditJourney, PhotosAreCorrectedAndCroppedAndPrintSo) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenCategory(kPhotoBookTile));
  ASSERT_NO_FATAL_FAILURE(OpenThemeBrowser());
  ASSERT_NO_FATAL_FAILURE(OpenPhotoChooser());
  ASSERT_NO_FATAL_FAILURE(ChooseEveryPhoto());
  ASSERT_NO_FATAL_FAILURE(MakeWork(QString::fromUtf8(kWorkName)));

  // ---- a spread with at least three photos ----
  std::vector<int> photos;
  const int entry = EntryWithPhotos(3, photos);
  ASSERT_GE(entry, 1) << "no spread of the theme holds three photos";
  PageSurface& surface = Surface();
  const int first = photos[0], second = photos[1], third = photos[2];
  const int cropped = photos.size() > 3 ? photos[3] : photos[2];
  Shot(QStringLiteral("spread"), true);

  // ---- the colour dialog on the first photo ----
  int brightness = 0, contrast = 0;
  bool colour_done = false;
  colour_step = [&](frmEditPhotoColor& d) {
    colour_done = true;
    ASSERT_TRUE(WaitFor([&] { return d.isVisible() && d.PhotoLoaded(); }));
    EXPECT_TRUE(WaitFor([&] { return d.NoPendingChanges(); }));
    EXPECT_EQ(d.StripLayer(d.SelectedThumbIndex()), first);
    Shot(QStringLiteral("colour-opened"));

    // The sliders dragged: brighter, more contrast.
    DragSlider(d.Slider(ColourDialog::kBrightnessSlider), kBrightnessStep);
    DragSlider(d.Slider(ColourDialog::kContrastSlider), 25);
    brightness = d.Slider(ColourDialog::kBrightnessSlider)->Value();
    contrast = d.Slider(ColourDialog::kContrastSlider)->Value();
    EXPECT_GT(brightness, 0);
    EXPECT_GT(contrast, 0);
    EXPECT_FALSE(d.NoPendingChanges());

    // The split line dragged to the left: more of the result shows.
    ColourSplitView* view = d.View();
    ASSERT_TRUE(view->CenterLineShown());
    const int split_before = view->SplitColumn();
    const QPoint grip = view->GripRect().center();
    Drag(view, grip, grip - QPoint(view->width() / 5, 0));
    EXPECT_LT(view->SplitColumn(), split_before);

    // Zoomed by the wheel about the mouse, then by the slider, then panned.
    const double fit = view->Fit();
    Wheel(view, view->rect().center(), 120);
    EXPECT_GT(view->Zoom(), fit);
    DragSlider(d.ZoomSlider(), 60);
    const double zoomed = view->Zoom();
    EXPECT_GT(zoomed, fit);
    const QPointF origin = view->PictureOrigin();
    const QPoint on_picture = view->rect().center() + QPoint(0, view->height() / 4);
    Drag(view, on_picture, on_picture + QPoint(-80, -60));
    EXPECT_NE(view->PictureOrigin(), origin);
    Shot(QStringLiteral("colour-corrected"));

    // Copied, then the second photo chosen: the question about the changes answered Yes applies them
    // to the first photo behind the busy window.
    QTest::mouseClick(d.Button(QStringLiteral("CopyBt")), Qt::LeftButton);
    ThumbnailListView* strip = d.Strip();
    int second_thumb = -1;
    for (int i = 0; i < d.StripCount(); ++i)
      if (d.StripLayer(i) == second) second_thumb = i;
    ASSERT_GE(second_thumb, 0);
    ClickThumbnail(strip, second_thumb);
    ASSERT_TRUE(WaitFor([&] { return d.StripLayer(d.SelectedThumbIndex()) == second && d.PhotoLoaded(); }));
    const LayerInfo applied = ModuleLayer::GetLayerInfo(surface, first);
    EXPECT_EQ(applied.brightness, brightness);
    EXPECT_EQ(applied.contrast, contrast);

    // Pasted on the second photo.
    QTest::mouseClick(d.Button(QStringLiteral("PasteBt")), Qt::LeftButton);
    EXPECT_EQ(d.Slider(ColourDialog::kBrightnessSlider)->Value(), brightness);
    Shot(QStringLiteral("colour-pasted"));

    // Applied to the whole page through the progress window.
    QTest::mouseClick(d.Button(QStringLiteral("CopyToPagesBt")), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return d.StripLayer(d.SelectedThumbIndex()) == second && d.PhotoLoaded(); }));
    for (int layer : photos) {
      const LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
      EXPECT_EQ(info.brightness, brightness) << "layer " << layer;
    }

    // The third photo restored to its uncorrected look, and applied as the dialog closes.
    int third_thumb = -1;
    for (int i = 0; i < d.StripCount(); ++i)
      if (d.StripLayer(i) == third) third_thumb = i;
    ASSERT_GE(third_thumb, 0);
    ClickThumbnail(strip, third_thumb);
    ASSERT_TRUE(WaitFor([&] { return d.StripLayer(d.SelectedThumbIndex()) == third && d.PhotoLoaded(); }));
    EXPECT_EQ(d.Slider(ColourDialog::kBrightnessSlider)->Value(), brightness);
    QTest::mouseClick(d.Button(QStringLiteral("ResetBt")), Qt::LeftButton);
    EXPECT_EQ(d.Slider(ColourDialog::kBrightnessSlider)->Value(), 0);
    Shot(QStringLiteral("colour-restored"));
    QTest::mouseClick(d.Button(QStringLiteral("Command1")), Qt::LeftButton);
  };
  BusyWindowCounter busy_windows;
  qApp->installEventFilter(&busy_windows);
  ASSERT_NO_FATAL_FAILURE(DoubleClickLayer(first));
  ASSERT_TRUE(colour_done);
  ASSERT_TRUE(WaitFor([&] { return !QApplication::activeModalWidget(); }));
  qApp->removeEventFilter(&busy_windows);
  EXPECT_GE(busy_windows.shown, 1);  // the apply on the way to the second photo, and at OK
  EXPECT_EQ(ModuleLayer::GetLayerInfo(surface, first).brightness, brightness);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(surface, second).brightness, brightness);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(surface, third).brightness, 0);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(surface, third).contrast, 0);
  Shot(QStringLiteral("page-corrected"), true);

  // ---- the crop dialog on another photo: the box's handle dragged in until the warning shows ----
  QRect crop_box;
  bool warned = false, balloon = false;
  bool crop_done = false;
  crop_step = [&](frmCropPicture& d) {
    crop_done = true;
    ASSERT_TRUE(WaitFor([&] { return d.isVisible() && d.ShownLayer() == cropped; }));
    CropBoxView* preview = d.Preview();
    ASSERT_TRUE(preview->Box());
    Shot(QStringLiteral("crop-opened"));
    // The bottom-right handle dragged towards the top-left until the box is small enough to warn.
    for (int round = 0; round < 8 && !preview->WarningVisible(); ++round) {
      const QPoint handle = preview->HandleRect(kCropHandleBottomRight).center();
      const QRect box =
          preview->HandleRect(kCropHandleTopLeft).united(preview->HandleRect(kCropHandleBottomRight));
      Drag(preview, handle, handle - QPoint(box.width() / 4, box.height() / 4));
    }
    warned = preview->WarningVisible();
    // The box dragged by its middle.
    const QPoint middle = (preview->HandleRect(kCropHandleTopLeft).center() +
                           preview->HandleRect(kCropHandleBottomRight).center()) /
                          2;
    Drag(preview, middle + QPoint(5, 5), middle + QPoint(60, 40));
    crop_box =
        QRect(preview->Box()->left, preview->Box()->top, preview->Box()->width, preview->Box()->height);
    if (preview->WarningVisible()) {
      // Over the warning icon: its balloon.
      const QRect icon = preview->WarningRect().translated(preview->PictureOrigin());
      // The screen's own pointer with it: the balloon follows that one.
      for (const QPoint at : {icon.center() + QPoint(0, icon.height()), icon.center()}) {
        QCursor::setPos(preview->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(preview->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        QTest::qWait(20);  // a rest between the pointer's moves, as a hand makes them
      }
      balloon = WaitFor([&] { return d.BalloonShown(); }, 3000);
      QTest::qWait(300);  // the balloon fades in; for the picture only
      Shot(QStringLiteral("crop-warning"));
    }
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  };
  ASSERT_NO_FATAL_FAILURE(ClickLayer(cropped));
  const LayerInfo before_crop = ModuleLayer::GetLayerInfo(surface, cropped);
  QTest::mouseClick(Main().View()->ToolButton(kToolCropPhoto), Qt::LeftButton);
  ASSERT_TRUE(crop_done);
  ASSERT_TRUE(WaitFor([&] { return !QApplication::activeModalWidget(); }));
  EXPECT_TRUE(warned);
  EXPECT_TRUE(balloon);
  const LayerInfo after_crop = ModuleLayer::GetLayerInfo(surface, cropped);
  const QRect crop_rect(after_crop.picture_left, after_crop.picture_top, after_crop.picture_width,
                        after_crop.picture_height);
  EXPECT_NE(crop_rect, QRect(before_crop.picture_left, before_crop.picture_top, before_crop.picture_width,
                             before_crop.picture_height));
  EXPECT_GT(crop_rect.width(), after_crop.mask_width);  // the box's part of the photo fills the mask
  EXPECT_EQ(surface.Rect(3 * cropped - 2), crop_rect);
  Shot(QStringLiteral("page-cropped"), true);

  // ---- saved, opened again from the works list with every page as it was ----
  QList<QStringList> pages;
  ASSERT_NO_FATAL_FAILURE(SaveWork(pages));
  QuitProgram();
  ASSERT_NO_FATAL_FAILURE(ReopenFromWorksList(pages));
  ASSERT_NO_FATAL_FAILURE(OpenEntry(entry));
  EXPECT_EQ(ModuleLayer::GetLayerInfo(Surface(), first).brightness, brightness);
  EXPECT_EQ(ModuleLayer::GetLayerInfo(Surface(), cropped).picture_width, crop_rect.width());

  // ---- ordered: the print blocks carry the corrections and the crop ----
  ASSERT_NO_FATAL_FAILURE(UploadFromTheEditor(false));
  ASSERT_NO_FATAL_FAILURE(CheckOrder({"PTBK", QStringLiteral("/cartd.aspx?id="), pages}));
  QString package;
  for (QDirIterator it(WorkFolder() + QStringLiteral("/upload"), QDir::Files); it.hasNext();)
    package = it.next();
  ASSERT_FALSE(package.isEmpty());
  const Result<ReceivedPackage> blocks = CheckUploadPackage(FileBytes(package));
  ASSERT_OK(blocks);
  ASSERT_GT(int(blocks->prints.size()), entry);
  PageSurface printed;
  ASSERT_OK(ReadLayerStream(blocks->prints[std::size_t(entry)], printed));
  const auto photo_of = [&](int layer) {
    const LayerInfo info = XmlToLayerInfo(printed.Text(3 * layer - 2));
    return ResolvePath(ModuleLayer::WorkPhotoPath(State(), info.picture_source));
  };
  const auto uncorrected = [&](int layer) {
    const QImage print = printed.Picture(3 * layer - 2);
    const Result<DecodedPicture> photo = LoadPictureFile(photo_of(layer));
    EXPECT_TRUE(photo.has_value()) << photo_of(layer).toStdString();
    return photo ? ResizePicture(photo->colour, print.width(), print.height()) : QImage();
  };
  {
    SCOPED_TRACE("the corrected photo");
    const QImage print = printed.Picture(3 * first - 2);
    const QImage plain = uncorrected(first);
    Cruve curve;
    const QImage expected =
        ApplyPhotoCorrections(plain, ModuleLayer::CorrectionsOf(XmlToLayerInfo(printed.Text(3 * first - 2))),
                              curve)
            .picture;
    EXPECT_GT(MeanLevel(print), MeanLevel(plain) + 5);
    EXPECT_LE(MeanDifference(print, expected), 3.0);
  }
  {
    SCOPED_TRACE("the restored photo");
    EXPECT_LE(MeanDifference(printed.Picture(3 * third - 2), uncorrected(third)), 3.0);
  }
  {
    SCOPED_TRACE("the cropped photo");
    EXPECT_EQ(printed.Rect(3 * cropped - 2), crop_rect);
  }
  Shot(QStringLiteral("order-page"), true);
  ASSERT_NO_FATAL_FAILURE(EndOnQuitRequest());
  LeaveResults(WorkFolder(), cart_file);
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
