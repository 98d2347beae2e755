// The colour dialog as a user drives it, with the mouse and keys over a real page surface: sliders
// dragged, the split line moved, the view zoomed and panned, settings applied, copied and pasted,
// restored; the questions of OK and of a change of photo; the pending flags of a newly placed photo;
// a stop in the busy window; a photo that cannot be read; and the dialog's pictures.
#include "colour_dialog_bench.h"
#include "imaging/imaging_ops.h"
#include "screen_shots.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/output/image_process_window.h"
#include "ui/photoedit/colour_split_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

using namespace ColourDialog;

namespace {

// Answers the next question of the dialog with the button, keeping its text.
class Answerer : public QObject {
 public:
  QStringList asked;
  void Next(QMessageBox::StandardButton answer) {
    answers_.push_back(answer);
    Arm();
  }
  int Pending() const { return int(answers_.size()); }

 private:
  void Arm() {
    QTimer::singleShot(20, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QLatin1String("ColourQuestion")) {
        if (!answers_.empty()) Arm();
        return;
      }
      asked << box->text();
      QAbstractButton* button = box->button(answers_.front());
      answers_.erase(answers_.begin());
      if (!button) {
        ADD_FAILURE() << "the question has no such button: " << box->text();
        box->reject();
        return;
      }
      button->click();
    });
  }
  std::vector<QMessageBox::StandardButton> answers_;
};

void Click(QWidget* widget, QPoint at) {
  QTest::mouseMove(widget, at);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
void Click(QWidget* widget) { Click(widget, widget->rect().center()); }

void Drag(QWidget* widget, QPoint from, QPoint to) {
  QTest::mouseMove(widget, from);
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  const int steps = 6;
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(widget, from + (to - from) * i / steps);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Drags a slider's thumb along its rail by dx pixels.
void DragSlider(RailSlider* slider, int dx) {
  const QPoint thumb = slider->ThumbPosition().toPoint() + QPoint(7, 7);
  Drag(slider, thumb, thumb + QPoint(dx, 0));
}

void Wheel(QWidget* widget, QPoint at, int delta) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

void ClickThumbnail(frmEditPhotoColor& dialog, int index) {
  ThumbnailListView* strip = dialog.Strip();
  const QRect item = strip->visualRect(strip->model()->index(index, 0));
  Click(strip->viewport(), item.center());
}

// Runs steps once the dialog is open and exec'ing; the dialog must be closed by them.
void WhileOpen(frmEditPhotoColor& dialog, std::function<void()> steps) {
  QTimer::singleShot(0, &dialog, [&dialog, steps] {
    if (!QTest::qWaitForWindowExposed(&dialog)) ADD_FAILURE() << "the dialog did not open";
    steps();
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog.reject();
    }
  });
  dialog.exec();
}

}  // namespace

class ColourDialogWindow : public testing::Test {
 protected:
  ColourDialogBench page;
  Answerer answer;
  int a = 0, b = 0;

  void TwoPhotos() {
    page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"), 30);
    page.PutPhoto(QStringLiteral("b.jpg"), QStringLiteral("exif-orientation/Portrait_1.jpg"), 200);
    a = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(450, 300), QRect(40, 60, 450, 300));
    b = page.AddPhotoLayer(QStringLiteral("b.jpg"), QSize(300, 450), QRect(700, 60, 300, 450));
  }
};

TEST_F(ColourDialogWindow, SlidersSplitZoomPanApplyCopyPasteRestore) {
  TwoPhotos();
  frmEditPhotoColor& d = page.Open(a);
  ColourSplitView* view = d.View();
  ASSERT_EQ(d.StripCount(), 2);
  EXPECT_EQ(d.StripLayer(0), a);
  EXPECT_EQ(d.StripLayer(1), b);
  EXPECT_TRUE(d.NoPendingChanges());
  page.zoom_picture.tag = page.bench.state.CurrentWorkFolder + QStringLiteral("\\image\\a.jpg");
  page.zoom_picture.picture = SolidPicture(10, 10, Qt::red);
  const LayerInfo b_before = page.LayerRecord(b);

  WhileOpen(d, [&] {
    // The line stands in the middle, the result right of it.
    EXPECT_TRUE(view->CenterLineShown());
    EXPECT_EQ(view->LineLeft(), CentredLineLeft(view->width()));

    DragSlider(d.Slider(kBrightnessSlider), 40);
    const int brightness = int(d.Slider(kBrightnessSlider)->Value());
    EXPECT_GT(brightness, 0);
    EXPECT_EQ(d.ValueLabel(kBrightnessSlider)->text(), ValueLabelText(brightness, 50));
    EXPECT_FALSE(d.NoPendingChanges());
    EXPECT_NE(view->Result(), view->Original());
    DragSlider(d.Slider(kCyanRedSlider), -30);
    EXPECT_LT(d.Slider(kCyanRedSlider)->Value(), 0);

    // The split line dragged by its grip, and past the right edge.
    Drag(view, view->GripRect().center(), QPoint(200, 300));
    EXPECT_EQ(view->LineLeft(), 200);
    EXPECT_EQ(view->SplitColumn(), SplitColumn(200, view->PictureOrigin().x(), view->Zoom() / 100, 600));
    Drag(view, view->KnobRect().center(), QPoint(view->width() + 40, 300));
    EXPECT_EQ(view->LineLeft(), view->width() - 1);
    EXPECT_GE(view->SplitColumn(), view->PictureSize().width() - 1);  // the line covers the last column
    Click(view, view->LeftIconRect().center());
    EXPECT_EQ(view->LineLeft(), 0);
    EXPECT_EQ(view->SplitColumn(), 0);
    Drag(view, view->GripRect().center(), QPoint(350, 300));

    // Zoom by the wheel, then by the slider. The slider shows the zoom in tens; a wheel zoom that
    // changes its value is followed by the slider's own zoom to that ten.
    const double fit = view->Fit();
    EXPECT_DOUBLE_EQ(view->Zoom(), fit);
    Wheel(view, QPoint(350, 200), 120);
    EXPECT_EQ(d.ZoomSlider()->Value(), ZoomSliderValue(fit + 10));
    EXPECT_DOUBLE_EQ(view->Zoom(), std::clamp(10.0 * ZoomSliderValue(fit + 10), fit, double(kMostZoom)));
    // Still lower than the view, the picture stays centred from top to bottom.
    EXPECT_DOUBLE_EQ(view->PictureOrigin().y(), (view->height() - 400 * view->Zoom() / 100) / 2);
    for (int i = 0; i < 30; ++i) Wheel(view, QPoint(350, 200), -120);
    EXPECT_DOUBLE_EQ(view->Zoom(), fit);
    DragSlider(d.ZoomSlider(), 400);
    EXPECT_EQ(d.ZoomSlider()->Value(), kZoomSliderMaximum);
    EXPECT_DOUBLE_EQ(view->Zoom(), kMostZoom);
    Click(d.ZoomButton(true));
    EXPECT_DOUBLE_EQ(view->Zoom(), kMostZoom);
    Click(d.ZoomButton(false));
    EXPECT_DOUBLE_EQ(view->Zoom(), kMostZoom - 10);

    // Panning keeps the line on the screen and moves the split to the column under it.
    const QPointF origin = view->PictureOrigin();
    const int line = view->LineLeft();
    const int column = view->SplitColumn();
    Drag(view, QPoint(550, 400), QPoint(450, 350));
    EXPECT_DOUBLE_EQ(view->PictureOrigin().x(), origin.x() - 100);
    EXPECT_DOUBLE_EQ(view->PictureOrigin().y(), origin.y() - 50);
    EXPECT_EQ(view->LineLeft(), line);
    EXPECT_GT(view->SplitColumn(), column);

    // Copy, then another photo: the pending change is applied first (Yes) through the busy window.
    Click(d.Button(QStringLiteral("CopyBt")));
    answer.Next(QMessageBox::Yes);
    ClickThumbnail(d, 1);
    EXPECT_EQ(answer.asked.value(0), LanguageText(page.bench.state, 394));
    EXPECT_EQ(page.LayerRecord(a).brightness, brightness);
    EXPECT_NE(std::find(page.bench.work.calls.begin(), page.bench.work.calls.end(),
                        QStringLiteral("UpdatePreview 0")),
              page.bench.work.calls.end());
    EXPECT_TRUE(page.zoom_picture.picture.isNull())
        << "the zoom's copy of the photo still has the old colours";
    EXPECT_EQ(d.CurrentLayerIndex, b);
    EXPECT_EQ(d.Slider(kBrightnessSlider)->Value(), 0);
    EXPECT_TRUE(d.NoPendingChanges());

    // Paste carries the settings over; restore (393, OK) clears them again; paste once more.
    Click(d.Button(QStringLiteral("PasteBt")));
    EXPECT_EQ(d.Slider(kBrightnessSlider)->Value(), brightness);
    EXPECT_FALSE(d.NoPendingChanges());
    answer.Next(QMessageBox::Ok);
    Click(d.Button(QStringLiteral("ResetBt")));
    EXPECT_EQ(answer.asked.value(1), LanguageText(page.bench.state, 393));
    EXPECT_EQ(d.Slider(kBrightnessSlider)->Value(), 0);
    EXPECT_EQ(d.View()->Result(), d.View()->Original());
    EXPECT_EQ(page.LayerRecord(b), b_before) << "restoring changes the page only when applied";
    Click(d.Button(QStringLiteral("PasteBt")));

    // OK with pending changes: Cancel keeps the dialog, Yes applies and closes.
    answer.Next(QMessageBox::Cancel);
    Click(d.Button(QStringLiteral("Command1")));
    EXPECT_TRUE(d.isVisible());
    answer.Next(QMessageBox::Yes);
    Click(d.Button(QStringLiteral("Command1")));
  });
  EXPECT_EQ(answer.Pending(), 0);
  const LayerInfo ra = page.LayerRecord(a), rb = page.LayerRecord(b);
  EXPECT_EQ(rb.brightness, ra.brightness);
  EXPECT_EQ(rb.balance_cyan_red, ra.balance_cyan_red);
  EXPECT_LT(rb.balance_cyan_red, 0);
  EXPECT_EQ(rb.picture_source, QStringLiteral("FILE=b.jpg"));
  EXPECT_EQ(page.LayerPicture(b).size(), QSize(300, 450));
  EXPECT_EQ(rb.auto_colour_on_put, kNo);
  EXPECT_EQ(rb.auto_skin_tone, kNo);
}

TEST_F(ColourDialogWindow, AtTheMostZoomAPreviewPixelIsAtMostAScreenPixelAndAPanShowsTheNewPartCorrected) {
  // A layer picture far larger than the view shows it even at the most zoom.
  page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"));
  const QSize layer_picture(3000, 2000);
  a = page.AddPhotoLayer(QStringLiteral("a.jpg"), layer_picture, QRect(40, 60, 450, 300));
  frmEditPhotoColor& d = page.Open(a);
  ColourSplitView* view = d.View();
  WhileOpen(d, [&] {
    DragSlider(d.Slider(kBrightnessSlider), 40);
    DragSlider(d.Slider(kSaturationSlider), -30);
    Click(view, view->LeftIconRect().center());  // the result everywhere
    DragSlider(d.ZoomSlider(), 400);
    ASSERT_DOUBLE_EQ(view->Zoom(), kMostZoom);
    const double z = view->Zoom() / 100, ratio = view->devicePixelRatioF();
    // What the view draws: its part of the picture, over the whole view, each preview pixel at most
    // one pixel of the screen.
    auto check_part = [&](const char* where) {
      const QRectF part = view->Part();
      const QRectF drawn(view->PictureOrigin() + part.topLeft() * z, part.size() * z);
      EXPECT_TRUE(drawn.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QRectF(view->rect()))) << where;
      EXPECT_LE(drawn.width() * ratio / view->Original().width(), 1.0 + 1e-9) << where;
      EXPECT_LE(drawn.height() * ratio / view->Original().height(), 1.0 + 1e-9) << where;
      ASSERT_EQ(view->Result().size(), view->Original().size()) << where;
      EXPECT_NE(view->Result(), view->Original()) << where << ": not corrected";
    };
    check_part("in the middle");
    Drag(view, QPoint(50, 50), QPoint(650, 500));
    Drag(view, QPoint(50, 50), QPoint(650, 500));
    EXPECT_EQ(view->PictureOrigin(), QPointF(0, 0));
    check_part("at the top left");
    // Panned to the far corner, a part that showed nowhere before.
    const QRectF first = view->Part();
    Drag(view, QPoint(650, 500), QPoint(50, 50));
    Drag(view, QPoint(650, 500), QPoint(50, 50));
    EXPECT_DOUBLE_EQ(view->PictureOrigin().x(), view->width() - view->PictureSize().width() * z);
    EXPECT_DOUBLE_EQ(view->PictureOrigin().y(), view->height() - view->PictureSize().height() * z);
    check_part("at the bottom right");
    EXPECT_FALSE(first.intersects(view->Part().adjusted(30, 30, 0, 0)));
    // It shows the corrections as the layer's picture gets them: the same place of the applied
    // picture, brought to the part's pixels, and on the screen.
    SaveScreen(d, QStringLiteral("colour-dialog-most-zoom"));
    const QImage shown = view->Result();
    const QImage screen = view->grab().toImage();
    d.ApplyChange();
    const QImage applied = page.LayerPicture(a);
    const double columns = double(layer_picture.width()) / view->PictureSize().width();
    const double rows = double(layer_picture.height()) / view->PictureSize().height();
    const auto in_layer = [&](const QRectF& r) {
      return QRectF(r.x() * columns, r.y() * rows, r.width() * columns, r.height() * rows);
    };
    const QRectF part = view->Part();
    const Difference held =
        Compare(shown, ResizePicture(CropPicture(applied, in_layer(part)), shown.width(), shown.height()));
    // The screen below the line's controls, at its own pixels.
    const QRect below(0, 40, view->width(), view->height() - 40);
    const QRectF seen((QPointF(below.topLeft()) - view->PictureOrigin()) / z, QSizeF(below.size()) / z);
    const QImage screen_below = screen.copy(
        QRect((QPointF(below.topLeft()) * ratio).toPoint(), (QSizeF(below.size()) * ratio).toSize()));
    const Difference drawn = Compare(
        screen_below,
        ResizePicture(CropPicture(applied, in_layer(seen)), screen_below.width(), screen_below.height()));
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_LE(held.mean[c], 2.0) << "channel " << c;
      EXPECT_LE(drawn.mean[c], 3.0) << "channel " << c;
    }
    Click(d.Button(QStringLiteral("Command1")));
  });
}

TEST_F(ColourDialogWindow, NoAtOkTheCloseBoxAndEscapeLeaveThePageAlone) {
  TwoPhotos();
  const LayerInfo before = page.LayerRecord(a);
  const QImage picture = page.LayerPicture(a);
  enum class Way { OkThenNo, CloseBox, Escape };
  for (const Way way : {Way::OkThenNo, Way::CloseBox, Way::Escape}) {
    frmEditPhotoColor& d = page.Open(a);
    WhileOpen(d, [&] {
      DragSlider(d.Slider(kContrastSlider), 50);
      EXPECT_FALSE(d.NoPendingChanges());
      if (way == Way::CloseBox) {
        d.close();  // asks nothing
      } else if (way == Way::Escape) {
        QTest::keyClick(&d, Qt::Key_Escape);  // as the close box
      } else {
        answer.Next(QMessageBox::No);
        Click(d.Button(QStringLiteral("Command1")));
      }
    });
    EXPECT_EQ(page.LayerRecord(a), before);
    EXPECT_EQ(page.LayerPicture(a), picture);
  }
  EXPECT_EQ(answer.asked.size(), 1);
}

TEST_F(ColourDialogWindow, APhotoPlacedWithAutomaticColourOrSkinToneOpensAsItWasPlaced) {
  page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"));
  LayerInfo auto_colour = Record(kLayerPhoto);
  auto_colour.auto_colour_on_put = kYes;
  LayerInfo skin = Record(kLayerPhoto);
  skin.auto_skin_tone = kYes;
  a = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(450, 300), QRect(40, 60, 450, 300), auto_colour);
  b = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(450, 300), QRect(600, 60, 450, 300), skin);

  frmEditPhotoColor& d = page.Open(a);
  EXPECT_TRUE(d.AutoColourBox()->isChecked());
  EXPECT_TRUE(d.NoPendingChanges());
  WhileOpen(d, [&] { Click(d.Button(QStringLiteral("Command1"))); });  // closes without a question
  EXPECT_TRUE(answer.asked.isEmpty());

  frmEditPhotoColor& e = page.Open(b);
  EXPECT_EQ(e.Slider(kWhiteningSlider)->Value(), kSkinToneWhitening);
  EXPECT_EQ(e.ValueLabel(kWhiteningSlider)->text(), QStringLiteral("28%"));
  EXPECT_TRUE(e.NoPendingChanges());
  e.ApplyChange();
  EXPECT_EQ(page.LayerRecord(b).whitening, kSkinToneWhitening);
  EXPECT_EQ(page.LayerRecord(b).auto_skin_tone, kNo);
  e.CurrentLayerIndex = a;
  e.SetImageThumb(a);
  e.ApplyChange();
  EXPECT_EQ(page.LayerRecord(a).auto_colour_dialog, kYes);
  EXPECT_EQ(page.LayerRecord(a).auto_colour_on_put, kNo);
}

TEST_F(ColourDialogWindow, AFlipLoadsThePhotoAgainTurnedAndTheLayerTakesIt) {
  TwoPhotos();
  frmEditPhotoColor& d = page.Open(a);
  const QImage before = d.View()->Original();
  WhileOpen(d, [&] {
    Click(d.FlipBox(0));
    EXPECT_EQ(d.WorkInfo().mirror_left_right, kYes);
    EXPECT_FALSE(d.NoPendingChanges());
    const QImage mirrored = d.View()->Original();
    ASSERT_EQ(mirrored.size(), before.size());
    for (const QPoint p : {QPoint(20, 30), QPoint(150, 200), QPoint(400, 350)}) {
      const QRgb x = mirrored.pixel(p), y = before.pixel(before.width() - 1 - p.x(), p.y());
      EXPECT_NEAR(qGreen(x), qGreen(y), 12) << p.x() << "," << p.y();
    }
    answer.Next(QMessageBox::Yes);
    Click(d.Button(QStringLiteral("Command1")));
  });
  EXPECT_EQ(page.LayerRecord(a).mirror_left_right, kYes);
  const QImage layer = page.LayerPicture(a);
  const QImage shown = ResizePicture(before, 450, 300);
  EXPECT_NEAR(qGreen(layer.pixel(20, 20)), qGreen(shown.pixel(449 - 20, 20)), 16);
}

TEST_F(ColourDialogWindow, AStopInTheBusyWindowLeavesTheLayerAsItWas) {
  // A photo layer that fills the spread, with the strongest beauty: a long correction.
  page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"));
  a = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(1200, 600), QRect(0, 0, 1200, 600));
  // The page shows the photo as an earlier correction left it, so that any new picture would show.
  page.bench.surface.SetPicture(page.PictureObject(a),
                                ResizePicture(page.LayerPicture(a).mirrored(true, false), 1200, 600));
  const QImage picture = page.LayerPicture(a);
  const LayerInfo record = page.LayerRecord(a);
  frmEditPhotoColor& d = page.Open(a);
  QString caption;
  bool busy_shown = false;
  WhileOpen(d, [&] {
    d.Slider(kBeautySlider)->SetValue(255);
    // Escape reaches the busy window as soon as it shows, before the correction starts.
    std::function<void()> watch = [&] {
      auto* busy = d.findChild<frmImageProcess*>();
      if (!busy || !busy->isVisible()) {
        QTimer::singleShot(5, &d, watch);
        return;
      }
      busy_shown = true;
      QTest::keyClick(busy, Qt::Key_Escape);
      // The stop takes effect at the first progress report: the last caption the window showed.
      auto* poll = new QTimer(busy);
      QObject::connect(poll, &QTimer::timeout, busy, [&caption, busy] { caption = busy->Caption(); });
      poll->start(0);
    };
    QTimer::singleShot(0, &d, watch);
    answer.Next(QMessageBox::Yes);
    Click(d.Button(QStringLiteral("Command1")));
  });
  EXPECT_TRUE(busy_shown);
  EXPECT_TRUE(caption.startsWith(QStringLiteral("10%"))) << caption;
  EXPECT_EQ(page.LayerPicture(a), picture) << "a stopped correction changed the layer's picture";
  EXPECT_EQ(page.LayerRecord(a), record) << "a stopped correction stored its settings";
}

TEST_F(ColourDialogWindow, APhotoThatCannotBeReadGetsNothingOfAnother) {
  page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"), 30);
  page.PutBytes(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not a photo", 18));
  page.PutPhoto(QStringLiteral("c.jpg"), QStringLiteral("exif-orientation/Landscape_3.jpg"), 120);
  a = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(450, 300), QRect(40, 60, 450, 300));
  b = page.AddPhotoLayer(QStringLiteral("broken.jpg"), QSize(300, 200), QRect(600, 60, 300, 200));
  const int c = page.AddPhotoLayer(QStringLiteral("c.jpg"), QSize(300, 200), QRect(600, 300, 300, 200));
  const LayerInfo broken_record = page.LayerRecord(b);
  const QImage broken_picture = page.LayerPicture(b);

  frmEditPhotoColor& d = page.Open(a);
  ASSERT_EQ(d.StripCount(), 3);
  WhileOpen(d, [&] {
    d.Slider(kBrightnessSlider)->SetValue(30);
    answer.Next(QMessageBox::No);
    ClickThumbnail(d, 1);
    EXPECT_EQ(d.CurrentLayerIndex, b);
    EXPECT_FALSE(d.PhotoLoaded());
    EXPECT_FALSE(d.View()->HasPhoto());
    EXPECT_FALSE(d.Button(QStringLiteral("PasteBt"))->isEnabled());
    d.ApplyChange();
    EXPECT_EQ(page.LayerRecord(b), broken_record);
    // Back to the first photo; its settings go to the whole page.
    ClickThumbnail(d, 0);
    d.Slider(kBrightnessSlider)->SetValue(30);
    answer.Next(QMessageBox::Ok);
    Click(d.Button(QStringLiteral("CopyToPagesBt")));
    EXPECT_EQ(answer.asked.value(1), LanguageText(page.bench.state, 430));
    EXPECT_EQ(page.windows.runs, 1);
    EXPECT_EQ(page.bench.state.ProgressTask, QStringLiteral("COLOR_PAGESCOLOR"));
    EXPECT_EQ(d.SelectedThumbIndex(), 0);
    EXPECT_EQ(d.CurrentLayerIndex, a);
    Click(d.Button(QStringLiteral("Command1")));
  });
  EXPECT_EQ(page.LayerRecord(a).brightness, 30);
  EXPECT_EQ(page.LayerRecord(c).brightness, 30);
  EXPECT_EQ(page.LayerRecord(b), broken_record);
  EXPECT_EQ(page.LayerPicture(b), broken_picture);
  EXPECT_DOUBLE_EQ(page.windows.host.Progress(), 100.0);
  EXPECT_EQ(page.windows.host.Status(), LanguageText(page.bench.state, 427));
}

TEST_F(ColourDialogWindow, APhotoWhoseFileIsGoneHasNoThumbnailAndTheFirstIsShown) {
  page.PutPhoto(QStringLiteral("a.jpg"), QStringLiteral("exif-orientation/Landscape_1.jpg"));
  const int gone = page.AddPhotoLayer(QStringLiteral("gone.jpg"), QSize(300, 200), QRect(40, 60, 300, 200));
  LayerInfo named_badly = Record(kLayerPhoto);
  const int outside =
      page.AddPhotoLayer(QStringLiteral("..\\a.jpg"), QSize(300, 200), QRect(40, 300, 300, 200), named_badly);
  a = page.AddPhotoLayer(QStringLiteral("a.jpg"), QSize(450, 300), QRect(600, 60, 450, 300));
  frmEditPhotoColor& d = page.Open(gone);
  EXPECT_EQ(d.StripCount(), 1);
  EXPECT_EQ(d.StripLayer(0), a);
  EXPECT_EQ(d.CurrentLayerIndex, a);
  EXPECT_TRUE(d.PhotoLoaded());
  (void)outside;  // a name that leaves the image folder is never listed
}

TEST_F(ColourDialogWindow, Screens) {
  TwoPhotos();
  frmEditPhotoColor& d = page.Open(a);
  WhileOpen(d, [&] {
    d.Slider(kBrightnessSlider)->SetValue(12);
    d.Slider(kWhiteningSlider)->SetValue(20);
    d.Slider(kYellowBlueSlider)->SetValue(-25);
    QTest::qWait(100);  // the sliders' repaints; for the picture only
    SaveScreen(d, QStringLiteral("colour-dialog"));
    for (int notch = 0; notch < 12; ++notch) Wheel(d.View(), QPoint(300, 250), 120);
    EXPECT_DOUBLE_EQ(d.View()->Zoom(), kMostZoom);
    QTest::qWait(50);  // the zoomed view's repaint; for the picture only
    SaveScreen(d, QStringLiteral("colour-dialog-zoomed"));
    d.close();
  });
}
