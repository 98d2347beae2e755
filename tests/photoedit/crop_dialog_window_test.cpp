// The crop dialog over the real page editor, driven with the mouse and keys, on a spread with four
// photo layers: a landscape in a window of its own shape (the box starts over the whole photo), a
// portrait stored turned by its orientation tag, a photo whose layer has no mask, and one whose file
// is gone. Pictures of each step go to build/screens/photo/.
#include "canvas_doubles.h"
#include "engine/core/language.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/imaging_ops.h"
#include "screen_shots.h"
#include "ui/controls/crop_box_view.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/frm_view.h"
#include "ui/photoedit/crop_dialog_rules.h"
#include "ui/photoedit/frm_crop_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

void PrintTo(const CropBox& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

namespace {

const QString kScreens = QStringLiteral(VELLORAN_SCREENS_DIR);

// A photo for the work: the corpus's own when there is one, else a drawn one of the upright size.
void PutPhoto(const ScratchFolder& folder, const QString& name, const char* corpus_name, QSize drawn) {
  const QString target = folder.File(QStringLiteral("image/") + name);
  QDir().mkpath(folder.File(QStringLiteral("image")));
  if (!CorpusFolder().isEmpty() &&
      QFile::copy(CorpusFolder() + QStringLiteral("/exif-orientation/") + QLatin1String(corpus_name), target))
    return;
  QImage photo(drawn, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient sky(0, 0, drawn.width(), drawn.height());
  sky.setColorAt(0, QColor(120, 170, 210));
  sky.setColorAt(1, QColor(230, 180, 120));
  p.fillRect(photo.rect(), sky);
  p.setBrush(QColor(70, 110, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(drawn.width() / 5, drawn.height() / 3, drawn.width() / 2, drawn.height() / 2));
  p.end();
  ASSERT_TRUE(photo.save(target, "JPG"));
}

// The mean difference per channel of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size() || x.isNull()) return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * x.width() * x.height());
}

// Where a key goes: the control with the focus (the strip, as the dialog opens), else the dialog.
QWidget* Focused(QWidget& window) { return window.focusWidget() ? window.focusWidget() : &window; }

QImage Shrunk(const QImage& picture) {
  return picture.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class CropDialogWindow : public testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppToolTip = &tips;
    PutPhoto(folder, QStringLiteral("L1.JPG"), "Landscape_1.jpg", QSize(1800, 1200));
    PutPhoto(folder, QStringLiteral("P8.JPG"), "Portrait_8.jpg", QSize(1200, 1800));
    PutPhoto(folder, QStringLiteral("L6.JPG"), "Landscape_6.jpg", QSize(1800, 1200));
    PutPhoto(folder, QStringLiteral("GONE.JPG"), "Landscape_3.jpg", QSize(1800, 1200));
    state.CurrentWorkFolder = folder.Path();
    state.PreviewScale = 2.0;
    work.double_page = true;
    view = std::make_unique<frmView>(state, surface, panel, dialogs);
    view->SetWork(&work);
    view->resize(1280, 760);
    view->InitAppearanceByProType(QStringLiteral("2400000"));
    BuildSpread();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->FitView();
  }
  void TearDown() override {
    dialog.reset();
    view.reset();
  }

  LayerContext& layers() { return view->Context().layers; }
  int PhotoWindow(QRect mask, int side, const QString& photo) {
    const int n = ModuleTemplate::CreateLayerGroup(surface, kLayerPhoto)->layer;
    LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    info.kind = kLayerPhoto;
    info.side = side;
    info.transparency = 255;
    info.has_mask = kYes;
    info.mask_left = mask.left(), info.mask_top = mask.top();
    info.mask_width = mask.width(), info.mask_height = mask.height();
    info.backup_mask_width = mask.width(), info.backup_mask_height = mask.height();
    const int m = ModuleLayer::GetLayerObjectIndexes(n)->mask;
    QImage white(mask.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    surface.SetPicture(m, white);
    surface.SetRect(m, mask);
    EXPECT_OK(ModuleLayer::PutListPhotoInLayer(layers(), n, info,
                                               folder.File(QStringLiteral("image/") + photo), false));
    return n;
  }
  void BuildSpread() {
    QImage page(1200, 400, QImage::Format_RGB32);
    page.fill(QColor(0xF3, 0xEE, 0xE4));
    surface.SetPicture(0, page);
    landscape = PhotoWindow(QRect(60, 60, 240, 160), 0, QStringLiteral("L1.JPG"));
    portrait = PhotoWindow(QRect(400, 90, 150, 220), 0, QStringLiteral("P8.JPG"));
    unmasked = PhotoWindow(QRect(700, 70, 300, 200), 1, QStringLiteral("L6.JPG"));
    LayerInfo info = Info(unmasked);
    info.has_mask = 0;
    EXPECT_OK(ModuleLayer::SetLayerInfo(surface, unmasked, info));
    missing = PhotoWindow(QRect(1020, 250, 120, 100), 1, QStringLiteral("GONE.JPG"));
    EXPECT_TRUE(QFile::remove(folder.File(QStringLiteral("image/GONE.JPG"))));
    state.CurrentLayerIndex = 0;
    ModuleLayer::SelectLayer(layers(), 0, false);
  }

  LayerInfo Info(int n) const { return ModuleLayer::GetLayerInfo(surface, n); }
  QRect PictureRect(int n) const { return surface.Rect(ModuleLayer::GetLayerObjectIndexes(n)->picture); }
  QRect MaskRect(int n) const { return surface.Rect(ModuleLayer::GetLayerObjectIndexes(n)->mask); }
  QString PhotoPath(int n) const { return ModuleLayer::WorkPhotoPath(state, Info(n).picture_source); }

  // The dialog as the shell opens it for a layer (shown here rather than run, so that the test drives it).
  frmCropPicture& Open(int layer) {
    dialog = std::make_unique<frmCropPicture>(layers(), view.get());
    dialog->SetImageThumb(layer);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return *dialog;
  }
  CropBoxView& Preview() { return *dialog->Preview(); }
  QPoint At(int x, int y) { return Preview().PictureOrigin() + QPoint(x, y); }
  void Drag(QPoint from, QPoint to) {
    QWidget* w = dialog->Preview();
    QTest::mouseMove(w, from);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(w, from + (to - from) * i / kSteps, 5);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
  }
  // The pointer over the preview with no button held, the screen's own pointer with it (the balloon
  // follows that one).
  void Hover(QPoint at) {
    QWidget* w = dialog->Preview();
    QCursor::setPos(w->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  void ClickThumbnail(int index) {
    ThumbnailListView* strip = dialog->Strip();
    const QRect r = strip->visualRect(strip->model()->index(index, 0));
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, r.center());
  }
  int StripIndexOf(int layer) const {
    const auto& l = dialog->StripLayers();
    return int(std::find(l.begin(), l.end(), layer) - l.begin());
  }

  // After a crop: the record and the surface agree on the picture's place, the box's edges land on
  // the mask's, the picture is made at the layer's scale, and the box's part of the photo is what the
  // mask shows.
  void ExpectCropFillsMask(int n) {
    SCOPED_TRACE(n);
    const LayerInfo info = Info(n);
    const QRect picture = PictureRect(n), mask = MaskRect(n);
    EXPECT_EQ(QRect(info.picture_left, info.picture_top, info.picture_width, info.picture_height), picture);
    const CropBox box = *Preview().Box();
    const QSize shown = Preview().PictureSize();
    const double sx = double(picture.width()) / shown.width(), sy = double(picture.height()) / shown.height();
    EXPECT_NEAR(picture.left() + box.left * sx, mask.left(), 1.0);
    EXPECT_NEAR(picture.left() + (box.left + box.width) * sx, mask.left() + mask.width(), 1.0);
    EXPECT_NEAR(picture.top() + box.top * sy, mask.top(), 1.0);
    EXPECT_NEAR(picture.top() + (box.top + box.height) * sy, mask.top() + mask.height(), 1.0);
    const QImage& stored = surface.Picture(ModuleLayer::GetLayerObjectIndexes(n)->picture);
    EXPECT_EQ(stored.size(),
              QSize(int(std::lrint(1.5 * picture.width())), int(std::lrint(1.5 * picture.height()))));
    const QImage on_page = stored.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .copy(mask.translated(-picture.topLeft()));
    const QImage in_box = Preview().Picture().copy(box.left, box.top, box.width, box.height);
    EXPECT_LT(MeanDifference(Shrunk(on_page), Shrunk(in_box)), 6.0);
  }

  ScratchFolder folder;
  AppState state;
  PageSurface surface;
  TooltipWindow tips;
  FakeCanvasWork work;
  FakeCanvasPanel panel;
  FakeCanvasDialogs dialogs;
  std::unique_ptr<frmView> view;
  std::unique_ptr<frmCropPicture> dialog;
  int landscape = 0, portrait = 0, unmasked = 0, missing = 0;
};

TEST_F(CropDialogWindow, DraggingAHandleAndTheBoxStoresTheCropInTheLayer) {
  // The landscape's window has its shape, so the photo fills it and the box starts over all of it.
  ASSERT_EQ(PictureRect(landscape), MaskRect(landscape));
  frmCropPicture& d = Open(landscape);
  ASSERT_EQ(d.ShownLayer(), landscape);
  EXPECT_EQ(state.CurrentLayerIndex, landscape);  // the page editor follows the dialog
  const QSize shown = Preview().PictureSize();
  EXPECT_EQ(shown, CropDialogRules::PreviewPictureSize(Preview().size(), QSize(1200, 800)));
  EXPECT_EQ(*Preview().Box(), (CropBox{0, 0, shown.width(), shown.height()}));
  SaveWidgetShot(d, kScreens, QStringLiteral("crop-dialog"));
  // The zoom's working copy of this photo, which a crop makes stale.
  layers().zoom_picture->tag = PhotoPath(landscape);
  layers().zoom_picture->picture = QImage(4, 4, QImage::Format_RGB32);

  // The top-left handle drawn in: the bottom-right corner stays and the window's 3:2 is kept.
  Drag(Preview().HandleRect(kCropHandleTopLeft).center(), At(180, 110));
  CropBox box = *Preview().Box();
  EXPECT_EQ(box.left + box.width, shown.width());
  EXPECT_EQ(box.top + box.height, shown.height());
  EXPECT_NEAR(double(box.width) / box.height, 1.5, 0.02);
  EXPECT_LT(box.width, shown.width() - 150);
  ExpectCropFillsMask(landscape);
  EXPECT_TRUE(layers().zoom_picture->picture.isNull());
  EXPECT_EQ(MaskRect(landscape), QRect(60, 60, 240, 160));  // the window itself stays

  // The box dragged up and left: its size stays, and the layer follows once more.
  const CropBox before = box;
  Drag(At(box.left + box.width / 2, box.top + box.height / 2),
       At(box.left + box.width / 2 - 90, box.top + box.height / 2 - 40));
  box = *Preview().Box();
  EXPECT_EQ(box.width, before.width);
  EXPECT_EQ(box.left, before.left - 90);
  EXPECT_EQ(box.top, before.top - 40);
  ExpectCropFillsMask(landscape);
  SaveWidgetShot(d, kScreens, QStringLiteral("crop-dialog-cropped"));
  QTest::qWait(30);  // the page view's queued redraw; for the picture only
  SaveWidgetShot(*view, kScreens, QStringLiteral("crop-page-after"));

  // Shown again, the dialog starts from the crop as stored, to the pixel that rounding down takes.
  d.close();
  Open(landscape);
  const CropBox again = *Preview().Box();
  EXPECT_NEAR(again.left, box.left, 1);
  EXPECT_NEAR(again.top, box.top, 1);
  EXPECT_NEAR(again.width, box.width, 1);
  EXPECT_NEAR(again.height, box.height, 1);
}

TEST_F(CropDialogWindow, AHandleStopsAtTheSmallestBoxWhoseCropTheLayerHolds) {
  // A window as wide as the spread: a small box of it would ask for a layer picture far past the
  // limit, so the handle stops at the smallest box whose picture fits, and that box is stored.
  const int wide = PhotoWindow(QRect(0, 0, 1200, 400), 0, QStringLiteral("L1.JPG"));
  frmCropPicture& d = Open(wide);
  ASSERT_EQ(d.ShownLayer(), wide);
  const QSize shown = Preview().PictureSize();
  const std::optional<QSize> smallest =
      CropDialogRules::SmallestStorableBox(MaskRect(wide), shown, state.LayerPictureScale);
  ASSERT_TRUE(smallest);
  EXPECT_GT(smallest->width(), 3 * kCropBoxMinimum);  // well above the box's own minimum
  // The top-left handle dragged through the box to the picture's far corner.
  const CropBox start = *Preview().Box();
  Drag(Preview().HandleRect(kCropHandleTopLeft).center(), At(shown.width() - 2, shown.height() - 2));
  const CropBox box = *Preview().Box();
  EXPECT_EQ(box.left + box.width, start.left + start.width);
  EXPECT_EQ(box.top + box.height, start.top + start.height);
  EXPECT_GE(box.width, smallest->width());
  EXPECT_GE(box.height, smallest->height());
  EXPECT_LE(box.width, smallest->width() + 1);
  // The crop stored is the box shown: the layer's place is the box's placement, its picture made.
  EXPECT_EQ(PictureRect(wide), *CropDialogRules::CropPlacement(box, MaskRect(wide), shown));
  ExpectCropFillsMask(wide);
  SaveWidgetShot(d, kScreens, QStringLiteral("crop-dialog-smallest"));
  // And a box dragged smaller from there stays as it is.
  Drag(Preview().HandleRect(kCropHandleBottomRight).center(), At(box.left + 2, box.top + 2));
  EXPECT_GE(Preview().Box()->width, smallest->width());
  EXPECT_EQ(PictureRect(wide), *CropDialogRules::CropPlacement(*Preview().Box(), MaskRect(wide), shown));
  // Shown again, the dialog starts from that crop.
  const CropBox stored = *Preview().Box();
  d.close();
  Open(wide);
  const CropBox again = *Preview().Box();
  EXPECT_NEAR(again.left, stored.left, 1);
  EXPECT_NEAR(again.top, stored.top, 1);
  EXPECT_GE(again.width, smallest->width());
  EXPECT_NEAR(again.width, stored.width, 1);
  EXPECT_NEAR(again.height, stored.height, 1);
}

TEST_F(CropDialogWindow, TheWarningAndItsBalloonComeStrictlyAboveTheLimit) {
  // The landscape's 240 page pixels from 1800 photo pixels: at a preview scale of 13.125 that is
  // exactly 1.75 across and down.
  state.PreviewScale = 13.125;
  Open(landscape);
  EXPECT_FALSE(Preview().WarningVisible());
  dialog->close();

  state.PreviewScale = 13.2;  // 1.76
  frmCropPicture& d = Open(landscape);
  ASSERT_TRUE(Preview().WarningVisible());
  const CropBox box = *Preview().Box();
  const QRect icon = Preview().WarningRect();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_NEAR(icon.center().x(), box.left + box.width / 2, 1);
  EXPECT_NEAR(icon.center().y(), box.top + box.height / 2, 1);

  // Over the icon the balloon comes up once; it stays while the pointer rests and goes when it moves.
  Hover(At(icon.left() + 200, icon.top()));
  EXPECT_FALSE(d.BalloonShown());
  const QPoint on_icon = At(icon.center().x(), icon.center().y());
  Hover(on_icon);
  ASSERT_TRUE(d.BalloonShown());
  ASSERT_NE(d.Balloon().TipWidget(), nullptr);
  EXPECT_TRUE(d.Balloon().TipWidget()->isVisible());
  QTest::qWait(100);  // the balloon fades in; for the picture only
  SaveScreenShot(d, kScreens, QStringLiteral("crop-warning-balloon"));
  Hover(on_icon + QPoint(1, 1));
  EXPECT_TRUE(d.BalloonShown());
  Hover(on_icon + QPoint(8, 0));  // still over the icon, but moved
  EXPECT_FALSE(d.BalloonShown());
  EXPECT_EQ(d.Balloon().TipWidget(), nullptr);
  Hover(on_icon + QPoint(6, 2));  // it does not come again until the pointer has left the icon
  EXPECT_FALSE(d.BalloonShown());

  // Back at a scale of 2, a handle drawn in far enough enlarges the photo beyond the limit too.
  d.close();
  state.PreviewScale = 2.0;
  Open(landscape);
  EXPECT_FALSE(Preview().WarningVisible());
  Drag(Preview().HandleRect(kCropHandleBottomRight).center(), At(60, 40));
  EXPECT_TRUE(Preview().WarningVisible());
  EXPECT_TRUE(CropDialogRules::NeedsCropWarning(*Preview().Box(), Preview().Frame(), 2.0, 1800, 1200));
  SaveWidgetShot(*dialog, kScreens, QStringLiteral("crop-warning"));
}

TEST_F(CropDialogWindow, ALayerWithoutMaskShowsItsPhotoWithoutABox) {
  const LayerInfo before = Info(unmasked);
  frmCropPicture& d = Open(unmasked);
  EXPECT_EQ(d.ShownLayer(), unmasked);
  EXPECT_TRUE(Preview().HasPicture());
  EXPECT_FALSE(Preview().Box().has_value());
  SaveWidgetShot(d, kScreens, QStringLiteral("crop-no-mask"));
  Drag(At(100, 100), At(160, 140));
  EXPECT_EQ(Info(unmasked), before);
  // Another layer chosen in the strip shows its box.
  ClickThumbnail(StripIndexOf(landscape));
  EXPECT_EQ(d.ShownLayer(), landscape);
  EXPECT_TRUE(Preview().Box().has_value());
  EXPECT_EQ(state.CurrentLayerIndex, landscape);
}

TEST_F(CropDialogWindow, ALayerWhoseFileIsGoneGetsNoThumbnailAndTheFirstIsShown) {
  frmCropPicture& d = Open(missing);
  EXPECT_EQ(d.StripLayers(), (std::vector<int>{unmasked, portrait, landscape}));  // the top-most first
  EXPECT_EQ(d.Strip()->SelectedIndex(), 0);
  EXPECT_EQ(d.ShownLayer(), unmasked);
  EXPECT_EQ(d.Strip()->ListModel()->FileName(2), PhotoPath(landscape));
  d.close();
  // With no photo file left, the strip is empty and the preview shows nothing.
  for (const char* name : {"L1.JPG", "P8.JPG", "L6.JPG"})
    ASSERT_TRUE(QFile::remove(folder.File(QStringLiteral("image/") + QLatin1String(name))));
  frmCropPicture& empty = Open(landscape);
  EXPECT_EQ(empty.Strip()->ListModel()->Count(), 0);
  EXPECT_EQ(empty.ShownLayer(), 0);
  EXPECT_FALSE(Preview().HasPicture());
}

TEST_F(CropDialogWindow, AFailedPhotoLeavesNoBoxOfThePreviousLayer) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"the layer has no picture",
       [&] {
         LayerInfo info = Info(portrait);
         info.has_picture = 0;
         ASSERT_OK(ModuleLayer::SetLayerInfo(surface, portrait, info));
       }},
      {"the file cannot be read",
       [&] {
         QFile file(folder.File(QStringLiteral("image/P8.JPG")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write("not a photo");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmCropPicture& d = Open(landscape);
    ASSERT_TRUE(Preview().Box().has_value());
    // A smaller box, which a drag could move.
    Drag(Preview().HandleRect(kCropHandleBottomRight).center(), At(300, 200));
    const LayerInfo before = Info(landscape);
    c.spoil();
    ClickThumbnail(StripIndexOf(portrait));
    EXPECT_EQ(d.ShownLayer(), 0);
    EXPECT_FALSE(Preview().HasPicture());
    EXPECT_FALSE(Preview().Box().has_value());
    // A drag where the box was reaches no layer.
    Drag(At(150, 100), At(200, 140));
    EXPECT_EQ(Info(landscape), before);
    // The dialog stays usable: the landscape can be chosen again.
    ClickThumbnail(StripIndexOf(landscape));
    EXPECT_EQ(d.ShownLayer(), landscape);
    d.close();
  }
}

TEST_F(CropDialogWindow, EscEnterAndOkCloseKeepingTheCrop) {
  const std::pair<const char*, std::function<void(frmCropPicture&)>> closes[] = {
      {"Esc", [](frmCropPicture& d) { QTest::keyClick(Focused(d), Qt::Key_Escape); }},
      {"Enter", [](frmCropPicture& d) { QTest::keyClick(Focused(d), Qt::Key_Enter); }},
      {"Return", [](frmCropPicture& d) { QTest::keyClick(Focused(d), Qt::Key_Return); }},
      {"OK", [](frmCropPicture& d) { QTest::mouseClick(d.OkButton(), Qt::LeftButton); }},
  };
  int step = 0;
  for (const auto& [what, close] : closes) {
    SCOPED_TRACE(what);
    frmCropPicture& d = Open(landscape);
    const CropBox box = *Preview().Box();
    Drag(At(box.left + box.width / 2, box.top + box.height / 2),
         At(box.left + box.width / 2 + 10, box.top + 5));
    if (step++ == 0) Drag(Preview().HandleRect(kCropHandleRight).center(), At(box.left + box.width / 2, 100));
    const LayerInfo cropped = Info(landscape);
    close(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Info(landscape), cropped);
    EXPECT_EQ(d.Strip()->ListModel()->Count(), 0);  // unloaded
  }
}

TEST_F(CropDialogWindow, APhotoTurnedByItsTagIsShownUpright) {
  SKIP_WITHOUT_CORPUS();
  frmCropPicture& d = Open(portrait);
  ASSERT_EQ(d.ShownLayer(), portrait);
  const QImage& shown = Preview().Picture();
  EXPECT_GT(shown.height(), shown.width());
  // The same photo stored upright looks the same.
  QImageReader reader(CorpusFolder() + QStringLiteral("/exif-orientation/Portrait_1.jpg"));
  reader.setAutoTransform(true);
  const QImage upright = reader.read();
  ASSERT_FALSE(upright.isNull());
  EXPECT_LT(MeanDifference(Shrunk(shown), Shrunk(upright)), 8.0);
  // Its window is a little wider than the photo: the box is as wide as the picture and less tall.
  const CropBox box = *Preview().Box();
  EXPECT_EQ(box.width, shown.width());
  EXPECT_LT(box.height, shown.height());
  SaveWidgetShot(d, kScreens, QStringLiteral("crop-portrait"));
  Drag(Preview().HandleRect(kCropHandleTop).center(), At(box.left + box.width / 2, 120));
  ExpectCropFillsMask(portrait);
}

}  // namespace
