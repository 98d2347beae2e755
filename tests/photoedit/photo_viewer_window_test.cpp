// The photo viewer's window under Xvfb, filled from a list of real photos (the corpus's turned
// photos, a large JPEG made here, a small one with a date taken, a PNG named .jpg) and driven with
// the mouse and the keys: walking the strip, choosing in the chooser double, zooming by the buttons,
// the wheel and a double-click, dragging, the strip's arrows and wheel, and closing.
#include "ui/photoedit/frm_photo_view.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "platform/rounding.h"
#include "screen_shots.h"
#include "test_support.h"
#include "ui/controls/abutton.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/photoedit/photo_view_area.h"
#include "ui/photoedit/photo_viewer_chooser.h"
#include "ui/photoedit/viewer_icon.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace PhotoViewRules;

// The chooser as the viewer sees it: a choice of paths and the selected entries of its list.
class ChooserDouble : public PhotoViewerChooser {
 public:
  int AddPhoto(const QString& path) override {
    added.append(path);
    chosen.insert(path.toUpper());
    return SelectImageCount();
  }
  int DeletePhoto(const QString& path) override {
    deleted.append(path);
    chosen.remove(path.toUpper());
    return SelectImageCount();
  }
  bool IsEntrySelected(int index) const override { return selected.contains(index); }
  void SelectEntry(int index) override { selected.insert(index); }
  void DeselectEntry(int index) override { selected.remove(index); }
  int SelectImageCount() const override { return int(chosen.size()); }

  QSet<QString> chosen;
  QSet<int> selected;
  QStringList added, deleted;
};

QString Fixture(const char* name) {
  return QStringLiteral(VELLORAN_PHOTOEDIT_FIXTURES "/") + QString::fromLatin1(name);
}

// A photo larger than the view in both directions, with detail to see where a drag took it.
QString MakeLargePhoto(const ScratchFolder& scratch) {
  QImage picture(4200, 2800, QImage::Format_RGB32);
  QPainter p(&picture);
  QLinearGradient sky(0, 0, 0, 2800);
  sky.setColorAt(0, QColor(0x6C, 0x9F, 0xC8));
  sky.setColorAt(1, QColor(0xE8, 0xC8, 0x90));
  p.fillRect(picture.rect(), sky);
  p.setPen(QPen(QColor(255, 255, 255, 120), 6));
  for (int x = 0; x < 4200; x += 300) p.drawLine(x, 0, x, 2800);
  for (int y = 0; y < 2800; y += 300) p.drawLine(0, y, 4200, y);
  p.setBrush(QColor(0x2E, 0x5E, 0x3A));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(2100, 2900), 2600, 900);
  p.end();
  const QString path = scratch.File(QStringLiteral("large-4200x2800.jpg"));
  EXPECT_TRUE(picture.save(path, "JPEG", 85));
  return path;
}

void SendKey(QWidget* target, QEvent::Type type, int key, bool repeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
  QApplication::sendEvent(target, &event);
}

// What the screen shows of the viewer once it has drawn what the last step changed.
void Shot(QWidget& viewer, const char* name) {
  QTest::qWait(150);  // the repaint reaching the screen; for the picture only
  SaveScreenShot(viewer, QString::fromLatin1(name));
}

void TapKey(QWidget* target, int key) {
  SendKey(target, QEvent::KeyPress, key);
  SendKey(target, QEvent::KeyRelease, key);
}

void Wheel(QWidget* target, QPoint at, int delta) {
  QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

void MoveWith(QWidget* target, QPoint to, Qt::MouseButtons buttons) {
  QMouseEvent event(QEvent::MouseMove, QPointF(to), QPointF(target->mapToGlobal(to)), Qt::NoButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void MoveWithLeft(QWidget* target, QPoint to) { MoveWith(target, to, Qt::LeftButton); }

class PhotoViewerWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (CorpusFolder().isEmpty()) GTEST_SKIP() << "VELLORAN_CORPUS is not set";
    LoadLanguageFile(state_, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state_.MouseWheel = &router_;
    const QString corpus = CorpusFolder() + QStringLiteral("/exif-orientation/");
    photos_ = {corpus + QStringLiteral("Landscape_0.jpg"),
               corpus + QStringLiteral("Landscape_6.jpg"),
               corpus + QStringLiteral("Portrait_3.jpg"),
               MakeLargePhoto(scratch_),
               Fixture("exif-date-taken.jpg"),
               corpus + QStringLiteral("Portrait_8.jpg")};
    // A PNG named .jpg: its parameters tell another type than its name.
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(QColor(0xB0, 0x60, 0x60));
    png.save(scratch_.File(QStringLiteral("png-with-jpeg-extension.jpg")), "PNG");
    photos_.append(scratch_.File(QStringLiteral("png-with-jpeg-extension.jpg")));
  }

  void TearDown() override {
    if (viewer_) delete viewer_.data();
  }

  // The chooser's list with the photos, repeated `rounds` times, loaded as the chooser loads it.
  void FillSource(int rounds = 1, const QStringList& more = {}) {
    for (int round = 0; round < rounds; ++round)
      for (const QString& photo : photos_ + more) {
        const int i = source_.Append();
        source_.LoadFile(i, photo);
        source_.SetCaptionText(i, 1, QStringLiteral("sort key"));
      }
    ASSERT_TRUE(WaitFor([this] { return source_.PendingLoads() == 0; }));
  }

  void OpenViewer(int process_function = frmPhotoView::kSelectionMode) {
    viewer_ = new frmPhotoView(state_, &chooser_);
    viewer_->ProcessFunction = process_function;
    viewer_->CopyImageThumbs(source_);
    viewer_->ShowIndex = 0;
    viewer_->ShowMaximised();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer_));
    ASSERT_TRUE(WaitFor([this] { return viewer_->ShownFile() == photos_[0]; }));
    viewer_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_));
  }

  QWidget* KeyTarget() const { return viewer_->ImageEnXView(); }
  PhotoViewArea* View() const { return viewer_->ImageEnXView(); }
  int Selected() const { return viewer_->ImageView()->SelectedIndex(); }
  void ClickEntry(int index) {
    const QRect cell = viewer_->ImageView()->visualRect(viewer_->StripModel()->index(index));
    QTest::mouseClick(viewer_->ImageView()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void ClickTool(int index) { Click(viewer_->ToolButton(index)); }
  // The info line: the name, the upright size and a date.
  static bool InfoLineIs(const QString& line, const QString& name, QSize size) {
    const QRegularExpression pattern(QStringLiteral("^檔名：") + QRegularExpression::escape(name) +
                                     QStringLiteral("　尺寸：%1X%2　拍攝日期：\\d{4}:\\d{2}:\\d{2}$")
                                         .arg(size.width())
                                         .arg(size.height()));
    return pattern.match(line).hasMatch();
  }

  AppState state_;
  MouseWheelRouter router_;
  ChooserDouble chooser_;
  ScratchFolder scratch_;
  QStringList photos_;
  ThumbnailListModel source_{state_.DecodeMemory};
  QPointer<frmPhotoView> viewer_;
};

TEST_F(PhotoViewerWindow, KeysAndTheStripWalkThePhotos) {
  FillSource();
  OpenViewer();
  // The first photo, fitted, with its info line and the chooser's count.
  EXPECT_TRUE(View()->FitMode());
  EXPECT_TRUE(InfoLineIs(viewer_->LabelName()->text(), QStringLiteral("Landscape_0.jpg"), QSize(1800, 1200)))
      << viewer_->LabelName()->text();
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 0 張"));
  EXPECT_TRUE(viewer_->ImageDeSelect()->isVisible());
  EXPECT_FALSE(viewer_->ImageSelect()->isVisible());
  EXPECT_EQ(viewer_->StripModel()->Count(), photos_.size());
  EXPECT_TRUE(viewer_->StripModel()->CaptionText(0, 1).isEmpty());  // the sort keys are not copied
  Shot(*viewer_, "viewer-fit");

  // Left at the first photo changes nothing.
  TapKey(KeyTarget(), Qt::Key_Left);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);

  // Key-down moves the selection, key-up shows the photo.
  SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Right);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);
  SendKey(KeyTarget(), QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_EQ(viewer_->ShownFile(), photos_[1]);
  // Orientation 6: the stored 1200 x 1800 shows as 1800 X 1200.
  EXPECT_TRUE(InfoLineIs(viewer_->LabelName()->text(), QStringLiteral("Landscape_6.jpg"), QSize(1800, 1200)))
      << viewer_->LabelName()->text();
  EXPECT_GT(View()->Picture().width(), View()->Picture().height());  // turned upright

  // A held key repeats: the selection runs on, the photo follows on the release.
  SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Right);
  SendKey(KeyTarget(), QEvent::KeyRelease, Qt::Key_Right, true);
  SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Right, true);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(viewer_->ShownFile(), photos_[1]);
  SendKey(KeyTarget(), QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_EQ(viewer_->ShownFile(), photos_[3]);

  // The small photo's date taken comes from its Exif data.
  ClickEntry(4);
  EXPECT_EQ(viewer_->ShownFile(), photos_[4]);
  EXPECT_EQ(viewer_->LabelName()->text(),
            QStringLiteral("檔名：exif-date-taken.jpg　尺寸：24X16　拍攝日期：2019:05:04"));

  // The PNG named .jpg is not shown: the photo and its line before stay.
  ClickEntry(6);
  EXPECT_EQ(Selected(), 6);
  EXPECT_EQ(viewer_->ShownFile(), photos_[4]);
  EXPECT_TRUE(viewer_->LabelName()->text().contains(QStringLiteral("exif-date-taken.jpg")));
  EXPECT_TRUE(View()->HasPicture());

  // Next at the last entry changes nothing; previous walks back and shows.
  ClickTool(kNext);
  EXPECT_EQ(Selected(), 6);
  ClickTool(kPrevious);
  EXPECT_EQ(Selected(), 5);
  EXPECT_EQ(viewer_->ShownFile(), photos_[5]);
  TapKey(KeyTarget(), Qt::Key_Right);
  EXPECT_EQ(Selected(), 6);
  TapKey(KeyTarget(), Qt::Key_Right);
  EXPECT_EQ(Selected(), 6);

  // The window at 1920 x 1080 and at 1024 x 768, a long name shortened to fit.
  const QString long_name = scratch_.Put(
      QStringLiteral(
          "a-very-long-name-of-a-photo-taken-on-the-first-day-of-the-summer-holiday-at-the-lake.jpg"),
      FileBytes(photos_[2]));
  viewer_->StripModel()->SetFileName(5, long_name);
  ClickEntry(5);
  EXPECT_EQ(viewer_->ShownFile(), long_name);
  SaveWindowShots(*viewer_, QStringLiteral("viewer-window"), 150);
  EXPECT_FALSE(viewer_->LabelName()->toolTip().isEmpty());  // shortened at 1024: the whole line as its tip
  EXPECT_TRUE(viewer_->LabelName()->text().contains(QFileInfo(long_name).fileName()));
  viewer_->ShowMaximised();
  ASSERT_TRUE(WaitFor([&] { return viewer_->geometry() == viewer_->screen()->geometry(); }));

  // Back to the first with the strip and previous at the first.
  ClickEntry(0);
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);
  ClickTool(kPrevious);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);
}

TEST_F(PhotoViewerWindow, SpaceAndTheIconsChooseInTheChooser) {
  FillSource();
  chooser_.selected.insert(2);  // the chooser has entry 2 chosen already
  chooser_.chosen.insert(photos_[2].toUpper());
  OpenViewer();
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 1 張"));

  // Space chooses the photo shown, and again takes it out.
  TapKey(KeyTarget(), Qt::Key_Space);
  EXPECT_TRUE(chooser_.IsEntrySelected(0));
  EXPECT_EQ(chooser_.added, QStringList{photos_[0]});
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 2 張"));
  EXPECT_TRUE(viewer_->ImageSelect()->isVisible());
  EXPECT_FALSE(viewer_->ImageDeSelect()->isVisible());
  Shot(*viewer_, "viewer-chosen");
  TapKey(KeyTarget(), Qt::Key_Space);
  EXPECT_FALSE(chooser_.IsEntrySelected(0));
  EXPECT_EQ(chooser_.deleted, QStringList{photos_[0]});
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 1 張"));
  EXPECT_TRUE(viewer_->ImageDeSelect()->isVisible());

  // A photo that the chooser has chosen shows the check; a click on it takes it out.
  ClickEntry(2);
  EXPECT_TRUE(viewer_->ImageSelect()->isVisible());
  EXPECT_FALSE(viewer_->ImageDeSelect()->isVisible());
  Click(viewer_->ImageSelect());
  EXPECT_FALSE(chooser_.IsEntrySelected(2));
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 0 張"));
  Click(viewer_->ImageDeSelect());
  EXPECT_TRUE(chooser_.IsEntrySelected(2));
  EXPECT_EQ(viewer_->LabelInfo()->text(), QStringLiteral("已選擇 1 張"));

  // Esc closes on its release: the viewer hides and goes.
  bool closed = false;
  QObject::connect(viewer_, &frmPhotoView::Closed, [&closed] { closed = true; });
  SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(viewer_->isVisible());
  SendKey(KeyTarget(), QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(WaitFor([this] { return viewer_.isNull(); }));
}

TEST_F(PhotoViewerWindow, PlainViewingOnlyTurnsTheIcons) {
  FillSource();
  // An entry whose picture the list had not drawn yet gets it in the strip from its file.
  const int pending = source_.Append();
  source_.SetFileName(pending, photos_[2]);
  OpenViewer(1);
  EXPECT_TRUE(WaitFor([this, pending] { return !viewer_->StripModel()->Picture(pending).isNull(); }));
  EXPECT_EQ(viewer_->StripModel()->FileName(pending), photos_[2]);
  EXPECT_TRUE(viewer_->LabelInfo()->text().isEmpty());
  TapKey(KeyTarget(), Qt::Key_Space);
  EXPECT_TRUE(viewer_->ImageSelect()->isVisible());
  EXPECT_TRUE(chooser_.added.isEmpty());
  EXPECT_TRUE(chooser_.selected.isEmpty());
  // The exit icon closes.
  Click(viewer_->ImageExit());
  EXPECT_TRUE(WaitFor([this] { return viewer_.isNull(); }));
}

TEST_F(PhotoViewerWindow, PhotoCutShortLeavesNoOtherPhotoUnderItsName) {
  // Its header reads (so its line is shown), its pixels do not.
  const QString cut = scratch_.Put(QStringLiteral("cut-after-header.jpg"), FileBytes(photos_[0]).left(40000));
  FillSource(1, {cut});
  OpenViewer();
  const int index = int(photos_.size());
  ClickEntry(index);
  EXPECT_TRUE(
      InfoLineIs(viewer_->LabelName()->text(), QStringLiteral("cut-after-header.jpg"), QSize(1800, 1200)))
      << viewer_->LabelName()->text();
  EXPECT_FALSE(View()->HasPicture());
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);  // the tag stays: a later click tries again
  ClickEntry(1);
  EXPECT_TRUE(View()->HasPicture());
  EXPECT_EQ(viewer_->ShownFile(), photos_[1]);
}

TEST_F(PhotoViewerWindow, ZoomWheelDoubleClickAndDrag) {
  FillSource();
  OpenViewer();
  ClickEntry(3);  // the large photo
  ASSERT_EQ(viewer_->ShownFile(), photos_[3]);
  // Decoded at the JPEG scale its proportion to the view asks for.
  const qreal ratio = View()->devicePixelRatioF();
  const QSize view_px(int(View()->width() * ratio + 0.5), int(View()->height() * ratio + 0.5));
  const int scale = *JpegScaleForView(3, 4200, 2800, view_px.width(), view_px.height());
  EXPECT_EQ(View()->Picture().width(), 4200 / (scale == 1 ? 1 : scale == 2 ? 2 : scale == 3 ? 4 : 8));
  if (ratio == 1) {
    EXPECT_EQ(scale, 2);  // 4200 over a view under 2100 wide
  }
  const double fitted = View()->Zoom();
  EXPECT_TRUE(View()->FitMode());
  EXPECT_LT(fitted, 100);
  EXPECT_TRUE(viewer_->ToolButton(kActualSize)->isVisible());
  for (int i : {kZoomIn, kZoomOut, kFitToWindow}) EXPECT_FALSE(viewer_->ToolButton(i)->isVisible()) << i;
  const int info_right_fitted = viewer_->LabelInfo()->geometry().right();

  // In fit mode the wheel does nothing.
  const QPoint centre = View()->rect().center();
  Wheel(View(), centre, 120);
  EXPECT_DOUBLE_EQ(View()->Zoom(), fitted);

  // A double-click shows the actual size about the pointer: the picture point under it stays.
  const QPoint at = centre + QPoint(-200, 120);
  const QPointF point_before = (QPointF(at) - View()->Origin()) / (View()->Zoom() / 100);
  QTest::mouseDClick(View(), Qt::LeftButton, {}, at);
  ASSERT_FALSE(View()->FitMode());
  EXPECT_DOUBLE_EQ(View()->Zoom(), 100);
  const QPointF point_after = QPointF(at) - View()->Origin();
  EXPECT_NEAR(point_after.x(), point_before.x(), 1.0);
  EXPECT_NEAR(point_after.y(), point_before.y(), 1.0);
  for (int i : {kZoomIn, kZoomOut, kFitToWindow}) EXPECT_TRUE(viewer_->ToolButton(i)->isVisible()) << i;
  EXPECT_FALSE(viewer_->ToolButton(kActualSize)->isVisible());
  EXPECT_LT(viewer_->LabelInfo()->geometry().right(), viewer_->ToolButton(kZoomIn)->geometry().left());
  EXPECT_LT(viewer_->LabelInfo()->geometry().right(), info_right_fitted);
  Shot(*viewer_, "viewer-actual-size");

  // The zoom buttons step by 10, the wheel by delta / 20.
  ClickTool(kZoomIn);
  EXPECT_DOUBLE_EQ(View()->Zoom(), 110);
  ClickTool(kZoomOut);
  ClickTool(kZoomOut);
  EXPECT_DOUBLE_EQ(View()->Zoom(), 90);
  Wheel(View(), centre, 120);
  EXPECT_DOUBLE_EQ(View()->Zoom(), 96);
  for (int i = 0; i < 12; ++i) ClickTool(kZoomIn);
  EXPECT_DOUBLE_EQ(View()->Zoom(), 200);
  Wheel(View(), centre, -100000);  // down to the minimum, 80 % of the fitting zoom
  const double minimum = MinimumZoom(QSizeF(View()->size()), View()->PictureSize());
  EXPECT_DOUBLE_EQ(View()->Zoom(), double(RoundHalfEven(minimum)));
  ClickTool(kZoomOut);
  EXPECT_DOUBLE_EQ(View()->Zoom(), double(RoundHalfEven(minimum)));

  // Dragging moves the picture with the pointer.
  ClickTool(kFitToWindow);
  EXPECT_TRUE(View()->FitMode());
  ClickTool(kActualSize);  // about the view's centre, which leaves room to drag every way
  ASSERT_DOUBLE_EQ(View()->Zoom(), 100);
  const QPointF origin = View()->Origin();
  QTest::mousePress(View(), Qt::LeftButton, {}, centre);
  MoveWithLeft(View(), centre + QPoint(-30, 20));
  MoveWithLeft(View(), centre + QPoint(-60, 45));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, centre + QPoint(-60, 45));
  EXPECT_NEAR(View()->Origin().x(), origin.x() - 60, 0.5);
  EXPECT_NEAR(View()->Origin().y(), origin.y() + 45, 0.5);
  Shot(*viewer_, "viewer-dragged");
  // A drag past the edge stops at the edge.
  QTest::mousePress(View(), Qt::LeftButton, {}, centre);
  MoveWithLeft(View(), centre + QPoint(5000, 5000));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, centre + QPoint(5000, 5000));
  EXPECT_EQ(View()->Origin(), QPointF(0, 0));

  // Another double-click fits it again.
  QTest::mouseDClick(View(), Qt::LeftButton, {}, centre);
  EXPECT_TRUE(View()->FitMode());
  EXPECT_DOUBLE_EQ(View()->Zoom(), fitted);
  EXPECT_TRUE(viewer_->ToolButton(kActualSize)->isVisible());
  // Showing another photo fits it.
  QTest::mouseDClick(View(), Qt::LeftButton, {}, centre);
  ASSERT_FALSE(View()->FitMode());
  ClickTool(kNext);
  EXPECT_TRUE(View()->FitMode());
}

TEST_F(PhotoViewerWindow, StripScrollsByArrowsWheelAndSelection) {
  FillSource(40);
  OpenViewer();
  QScrollBar* bar = viewer_->ImageView()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const QRect first = viewer_->ImageView()->visualRect(viewer_->StripModel()->index(0));
  const int cell = first.width() + viewer_->ImageView()->spacing();

  // The wheel over the strip scrolls it by one cell a step once the pointer has come over it.
  MoveWith(viewer_->ImageView()->viewport(), QPoint(40, 20), Qt::NoButton);
  EXPECT_EQ(router_.Hooked(), viewer_->ImageView());
  EXPECT_EQ(router_.MouseWheelTarget(), WheelTarget::PhotoViewer);
  Wheel(viewer_->ImageView()->viewport(), QPoint(40, 20), -120);
  EXPECT_EQ(bar->value(), cell);
  Wheel(viewer_->ImageView()->viewport(), QPoint(40, 20), 120);
  EXPECT_EQ(bar->value(), 0);

  // An arrow scrolls at once, then repeats while it is held, and stops when let go.
  AButton* right = viewer_->CommandRight();
  QTest::mousePress(right, Qt::LeftButton, {}, right->rect().center());
  EXPECT_EQ(bar->value(), cell);
  EXPECT_TRUE(WaitFor([&] { return bar->value() >= 4 * cell; }, 10000));
  QTest::mouseRelease(right, Qt::LeftButton, {}, right->rect().center());
  const int held = bar->value();
  QTest::qWait(400);  // a while in which no further step is to come
  EXPECT_EQ(bar->value(), held);
  AButton* left = viewer_->CommandLeft();
  QTest::mousePress(left, Qt::LeftButton, {}, left->rect().center());
  QTest::mouseRelease(left, Qt::LeftButton, {}, left->rect().center());
  EXPECT_EQ(bar->value(), held - cell);

  // Walking with the keys keeps the selected entry in view.
  bar->setValue(0);
  const int count = viewer_->StripModel()->Count();
  for (int i = 0; i < count + 3; ++i) SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Right, i > 0);
  EXPECT_EQ(Selected(), count - 1);
  const QRect last = viewer_->ImageView()->visualRect(viewer_->StripModel()->index(count - 1));
  EXPECT_TRUE(viewer_->ImageView()->viewport()->rect().contains(last));
  SendKey(KeyTarget(), QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_EQ(viewer_->ShownFile(), photos_[0]);  // the last entry is the PNG named .jpg: nothing new
  Shot(*viewer_, "viewer-strip-end");
  for (int i = 0; i < count; ++i) SendKey(KeyTarget(), QEvent::KeyPress, Qt::Key_Left, i > 0);
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(viewer_->ImageView()->viewport()->rect().contains(first));
}

// The whole window test once more on a screen of its own at a scale factor of 2, for its -2x
// pictures and its geometry at twice the pixels.
TEST(PhotoViewerTwiceThePixels, AllCasesPassAgain) {
  // Inside that pass this case has nothing to do (and reports no skip, which would mark the run
  // around it skipped).
  if (DoublePass()) return;
  if (CorpusFolder().isEmpty()) GTEST_SKIP() << "VELLORAN_CORPUS is not set";
  EXPECT_EQ(RunDoublePass(), 0);
}

}  // namespace
