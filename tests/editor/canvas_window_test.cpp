// The page editor window driven as a user drives it, with mouse, wheel, keys and drops, on a spread of
// the photo book built in the test through the layer model and the template system: a background from
// the demo shop's materials, two photos in windows, an empty photo frame, a text and an adornment.
// Screenshots of each step go to build/screens/editor/.
#include "canvas_doubles.h"
#include "engine/core/language.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "screen_shots.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/surface_view.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "ui/editor/tool_actions.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QString Material(const char* kind, const char* extension, int nth = 0) {
  QDirIterator it(QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS "/materials/") + QLatin1String(kind),
                  {QStringLiteral("*.") + QLatin1String(extension)}, QDir::Files,
                  QDirIterator::Subdirectories);
  QStringList found;
  while (it.hasNext()) found << it.next();
  found.sort();
  return found.value(nth);
}

// A photo for the work: the corpus's own when there is one, else a drawn landscape.
void PutPhoto(const ScratchFolder& folder, const QString& name, const char* corpus_name, QSize drawn) {
  const QString target = folder.File(QStringLiteral("image/") + name);
  QDir().mkpath(folder.File(QStringLiteral("image")));
  if (!CorpusFolder().isEmpty() &&
      QFile::copy(CorpusFolder() + QStringLiteral("/exif-orientation/") + QLatin1String(corpus_name), target))
    return;
  QImage photo(drawn, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient sky(0, 0, 0, drawn.height());
  sky.setColorAt(0, QColor(120, 170, 210));
  sky.setColorAt(1, QColor(230, 200, 150));
  p.fillRect(photo.rect(), sky);
  p.setBrush(QColor(70, 110, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(-drawn.width() / 4, drawn.height() * 2 / 3, drawn.width() * 3 / 2, drawn.height()));
  p.end();
  ASSERT_TRUE(photo.save(target, "JPG"));
}

class CanvasWindow : public testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppToolTip = &tips;
    PutPhoto(folder, QStringLiteral("L1.JPG"), "Landscape_1.jpg", QSize(1800, 1200));
    PutPhoto(folder, QStringLiteral("P1.JPG"), "Portrait_1.jpg", QSize(1200, 1800));
    PutPhoto(folder, QStringLiteral("L2.JPG"), "Landscape_3.jpg", QSize(1800, 1200));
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
    ASSERT_TRUE(Drawn());
  }
  void TearDown() override { view.reset(); }
  // Lets events run until the view has drawn every change it was told of.
  bool Drawn() const {
    return WaitFor([this] { return view->PicPreview()->PendingDamage().isEmpty(); });
  }

  int NewGroup(std::int32_t kind) {
    auto made = ModuleTemplate::CreateLayerGroup(surface, kind);
    EXPECT_TRUE(made.has_value());
    return made ? made->layer : 0;
  }
  // A photo window at `mask` on its side, holding the photo when one is named.
  int PhotoWindow(QRect mask, int side, const QString& photo) {
    const int n = NewGroup(kLayerPhoto);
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
    if (photo.isEmpty()) {
      ModuleLayer::ClearLayerPhoto(layers(), n, info, false, false);
    } else {
      EXPECT_OK(ModuleLayer::PutListPhotoInLayer(layers(), n, info,
                                                 folder.File(QStringLiteral("image/") + photo), false));
    }
    return n;
  }
  LayerContext& layers() { return view->Context().layers; }

  void BuildSpread() {
    QImage page(1200, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    surface.SetPicture(0, page);
    for (int side : {0, 1}) {
      const int bg = NewGroup(kLayerBackground);
      LayerInfo info = ModuleLayer::GetLayerInfo(surface, bg);
      info.kind = kLayerBackground;
      info.side = side;
      info.transparency = 255;
      ModuleLayer::ResetLayerMask(layers(), bg, info);
      EXPECT_OK(ModuleLayer::SetLayerPicture(layers(), bg, Material("background", "mrs", side), info, false));
      EXPECT_OK(ModuleLayer::SetLayerInfo(surface, bg, info));
    }
    landscape = PhotoWindow(QRect(60, 60, 240, 200), 0, QStringLiteral("L1.JPG"));
    portrait = PhotoWindow(QRect(400, 90, 150, 220), 0, QStringLiteral("P1.JPG"));
    empty = PhotoWindow(QRect(700, 70, 420, 260), 1, QString());
    adorn = NewGroup(kLayerDroppedAdornment);
    LayerInfo a = ModuleLayer::GetLayerInfo(surface, adorn);
    a.kind = kLayerDroppedAdornment;
    a.side = 0;
    a.transparency = 255;
    const int picture = ModuleLayer::GetLayerObjectIndexes(adorn)->picture;
    surface.SetRect(picture, QRect(420, 300, 160, 80));
    a.picture_left = 420, a.picture_top = 300, a.picture_width = 160, a.picture_height = 80;
    ModuleLayer::ResetLayerMask(layers(), adorn, a);
    EXPECT_OK(ModuleLayer::SetLayerPicture(layers(), adorn, Material("accessorize", "mrs"), a, false));
    EXPECT_OK(ModuleLayer::SetLayerInfo(surface, adorn, a));
    // The margin guide, as the work draws it: a band 4 pixels wide along the page's edges.
    const int margin = surface.AddVector();
    for (auto [k, v] : {std::pair{"KIND", "2"},
                        {"PENCOLOR", "200,200,200"},
                        {"LEFT", "0"},
                        {"TOP", "0"},
                        {"WIDTH", "1200"},
                        {"HEIGHT", "400"},
                        {"TRANSPARENCY", "120"},
                        {"PENSTYLE", "0"},
                        {"BRUSHSTYLE", "1"},
                        {"PENWIDTH", "4"},
                        {"NAME", "Margin"}})
      surface.SetVectorProperty(margin, QString::fromLatin1(k), QString::fromLatin1(v));
    state.CurrentLayerIndex = 0;
    ModuleLayer::SelectLayer(layers(), 0, false);
  }

  // The control point of a page point.
  QPoint At(QPointF page) const { return surface.SurfaceToControl(page).toPoint(); }
  QWidget* Viewport() const { return view->PicPreview()->viewport(); }
  LayerInfo Info(int n) const { return ModuleLayer::GetLayerInfo(surface, n); }
  QRect Mask(int n) const {
    const LayerInfo i = Info(n);
    return QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height);
  }
  QRect Picture(int n) const {
    const LayerInfo i = Info(n);
    return QRect(i.picture_left, i.picture_top, i.picture_width, i.picture_height);
  }
  void Drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(widget, Qt::LeftButton, keys, from);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(widget, from + (to - from) * i / kSteps, 5);
    QTest::mouseRelease(widget, Qt::LeftButton, keys, to);
    EXPECT_TRUE(Drawn());
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons;
    QMouseEvent event(type, QPointF(at), QPointF(Viewport()->mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(Viewport(), &event);
  }
  void Wheel(QPoint at, int delta, Qt::KeyboardModifiers keys = {}) {
    QWheelEvent wheel(QPointF(at), QPointF(Viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
  }
  // A drag of the canvas's data moved over the page and dropped at a point.
  Qt::DropAction DropAt(const CanvasDragItem& item, QPoint at, bool drop = true) {
    QMimeData data;
    data.setData(QString::fromLatin1(kCanvasDragMimeType), EncodeDragItem(item));
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    if (!move.isAccepted()) return Qt::IgnoreAction;
    if (drop) {
      QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Viewport(), &dropped);
    }
    return move.dropAction();
  }

  ScratchFolder folder;
  AppState state;
  TooltipWindow tips;
  PageSurface surface;
  FakeCanvasPanel panel;
  FakeCanvasDialogs dialogs;
  FakeCanvasWork work;
  std::unique_ptr<frmView> view;
  int landscape = 0, portrait = 0, empty = 0, adorn = 0;
};

TEST_F(CanvasWindow, FormLayoutAndAppearanceByProduct) {
  EXPECT_TRUE(view->PageLeft()->isVisible());
  EXPECT_TRUE(view->PageRight()->isVisible());
  EXPECT_TRUE(view->HintBlinking());
  // The page sits fitted on the desk: 95 per cent of the fit.
  const double fit = std::min(view->PicPreview()->width() / 1200.0, view->PicPreview()->height() / 400.0);
  EXPECT_NEAR(surface.Zoom(), 95 * fit, 1e-9);
  // The right button 97 twips from the edge, the left one 100.
  EXPECT_EQ(view->PageRight()->x(), int(std::nearbyint((view->width() * 15 - 510 - 100 + 3) / 15.0)));
  EXPECT_EQ(view->PageLeft()->x(), 7);
  SaveScreen(*view, QStringLiteral("01-spread"));
  view->InitAppearanceByProType(QStringLiteral("300000"));
  EXPECT_FALSE(view->PageLeft()->isVisible());
  EXPECT_TRUE(view->HintBlinking());
  view->InitAppearanceByProType(QStringLiteral("100000"));
  EXPECT_FALSE(view->HintBlinking());
  // The page buttons step through the strip and stop at its ends.
  view->InitAppearanceByProType(QStringLiteral("2400000"));
  panel.strip_count = 3;
  state.CurrentPageIndex = 0;
  QTest::mouseClick(view->PageLeft(), Qt::LeftButton);
  EXPECT_TRUE(panel.calls.empty());
  QTest::mouseClick(view->PageRight(), Qt::LeftButton);
  EXPECT_EQ(panel.calls, std::vector<QString>{QStringLiteral("ShowPage 1 1")});
}

TEST_F(CanvasWindow, APressSelectsThePhotoAndShowsItsToolBox) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  EXPECT_EQ(state.CurrentLayerIndex, landscape);
  EXPECT_TRUE(view->Tool(CanvasTool::Picture)->isVisible());
  EXPECT_TRUE(view->Tool(CanvasTool::Drag)->isVisible());
  EXPECT_FALSE(view->ResizeHandle(0)->isVisible());  // no frame outside expert mode
  // The tool box sits above the photo's window, inside the view.
  const QRect box = view->Tool(CanvasTool::Picture)->geometry();
  EXPECT_LE(box.bottom(), At(QPointF(60, 60)).y());
  EXPECT_GE(box.left(), 0);
  EXPECT_EQ(view->ZoomSlider(CanvasTool::Picture)->Max(), 1750);
  SaveScreen(*view, QStringLiteral("02-photo-selected"));
  // Empty page area: nothing selected, the tool box goes.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(620, 380)));
  EXPECT_EQ(state.CurrentLayerIndex, 0);
  EXPECT_FALSE(view->Tool(CanvasTool::Picture)->isVisible());
  // The right side of the spread becomes active with a press on it.
  EXPECT_TRUE(work.Called(QStringLiteral("ShowActivePage 1 1")));
}

TEST_F(CanvasWindow, DraggingMovesThePhotoInItsWindowAndWithCtrlTheLayer) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  const QRect window = Mask(landscape);
  const QRect before = Picture(landscape);
  Drag(Viewport(), At(QPointF(200, 150)), At(QPointF(160, 150)));
  EXPECT_LT(Picture(landscape).left(), before.left());
  EXPECT_EQ(Mask(landscape), window);
  EXPECT_TRUE(Picture(landscape).contains(window));
  SaveScreen(*view, QStringLiteral("03-photo-moved-in-window"));
  // With Ctrl held the whole layer moves (synthetic moves say which keys are held only when sent).
  const QPoint from = At(QPointF(200, 150)), to = At(QPointF(230, 170));
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::ControlModifier);
  for (int i = 1; i <= 8; ++i)
    Send(QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton, Qt::ControlModifier);
  Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_NEAR(Mask(landscape).left(), window.left() + 30, 1);
  EXPECT_NEAR(Mask(landscape).top(), window.top() + 20, 1);
  SaveScreen(*view, QStringLiteral("04-layer-moved"));
}

TEST_F(CanvasWindow, DraggingRepaintsOnlyWhatChanged) {
  PageCanvasView* canvas = view->PicPreview();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  ASSERT_TRUE(Drawn());
  const QPoint from = At(QPointF(200, 150));
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
  ASSERT_TRUE(canvas->ObjectDragging());
  // The first repaint draws the press's new selection too; every step after it only the photo.
  QTest::mouseMove(Viewport(), from + QPoint(-3, 0), 5);
  ASSERT_TRUE(Drawn());
  QTest::mouseMove(Viewport(), from + QPoint(-6, 0), 5);
  ASSERT_TRUE(Drawn());
  const QRect painted = canvas->LastDamage().boundingRect();
  // The photo's own rectangle, before and after, with a small margin: not the page, not the view.
  const QRect photo =
      QRect(At(Picture(landscape).topLeft()), At(Picture(landscape).bottomRight() + QPoint(1, 1)));
  EXPECT_FALSE(painted.isEmpty());
  EXPECT_TRUE(photo.adjusted(-12, -6, 12, 6).contains(painted))
      << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
  EXPECT_LT(painted.width() * painted.height(), Viewport()->width() * Viewport()->height() / 8);
  // The view drawn from its pictures is the view drawn whole.
  const QImage during = Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  canvas->EndObjectDrag();
  const QImage whole = Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(during.size(), whole.size());
  int worst = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      const QRgb a = during.pixel(x, y), b = whole.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 2);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, from + QPoint(-6, 0));
}

// What the screen shows of a widget, as the display holds it.
QImage ScreenOf(QWidget* widget) {
  const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

TEST_F(CanvasWindow, WhatADragShowsIsWhatAWholeRepaintShows) {
  // The landscape photo moves in its window under the portrait photo, see-through and laid over the
  // window's edge, and the adornment over both; the page is shown at the fitted zoom, so pictures are
  // drawn to odd scales.
  const ModuleLayer::LayerObjectIndexes over = *ModuleLayer::GetLayerObjectIndexes(portrait);
  for (const int object : {over.picture, over.mask})
    surface.SetRect(object, surface.Rect(object).translated(-130, 0));
  surface.SetTransparency(over.picture, 150);
  surface.SetRect(ModuleLayer::GetLayerObjectIndexes(adorn)->picture, QRect(8, 220, 300, 80));
  PageCanvasView* canvas = view->PicPreview();
  const QPoint from = At(QPointF(200, 150));
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, from);
  ASSERT_TRUE(Drawn());
  ASSERT_EQ(state.CurrentLayerIndex, landscape);
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
  ASSERT_TRUE(canvas->ObjectDragging());
  const ModuleLayer::LayerObjectIndexes objects = *ModuleLayer::GetLayerObjectIndexes(landscape);
  int step = 0;
  for (const int steps_before_look : {2, 3, 1}) {
    for (int k = 0; k < steps_before_look; ++k) {
      ++step;
      QTest::mouseMove(Viewport(), from - QPoint(4 * step, 0), 5);
      ASSERT_TRUE(Drawn());
    }
    SCOPED_TRACE(step);
    ASSERT_FALSE(canvas->LastDamage().boundingRect().contains(Viewport()->rect()));  // a part only
    const QImage during = ScreenOf(Viewport());
    // The same page drawn whole by the plain view, then the drag goes on from where it was.
    canvas->EndObjectDrag();
    Viewport()->repaint();
    const QImage whole = ScreenOf(Viewport());
    canvas->BeginObjectDrag(objects.picture, objects.frame);
    EXPECT_EQ(DifferingPixels(during, whole), 0);
  }
  SaveScreenShot(*Viewport(), QStringLiteral("04b-photo-dragged-under-adornment"));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, from - QPoint(4 * step, 0));
}

TEST_F(CanvasWindow, ExpertModeResizesByACornerHandle) {
  panel.expert = true;
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  QWidget* corner = view->ResizeHandle(4);
  ASSERT_TRUE(corner->isVisible());
  SaveScreen(*view, QStringLiteral("05-frame-handles"));
  const QRect window = Mask(landscape);
  const QPoint grab = corner->rect().center();
  const QPoint from = corner->mapTo(Viewport(), grab);
  QTest::mousePress(corner, Qt::LeftButton, {}, grab);
  EXPECT_EQ(view->State().process, LayerProcess::ResizeLayer);
  const QPoint to = from + QPoint(60, 40);
  for (int i = 1; i <= 6; ++i)
    QTest::mouseMove(corner, corner->mapFrom(Viewport(), from + (to - from) * i / 6), 5);
  QTest::mouseRelease(corner, Qt::LeftButton, {}, corner->mapFrom(Viewport(), to));
  const QRect resized = Mask(landscape);
  EXPECT_EQ(resized.topLeft(), window.topLeft());
  EXPECT_GT(resized.width(), window.width());
  EXPECT_NEAR(double(resized.width()) / resized.height(), 1.2, 0.02);  // the window's proportions
  EXPECT_TRUE(Picture(landscape).contains(resized));
  EXPECT_EQ(view->State().process, LayerProcess::ResizeLayer);  // until the next press
  SaveScreen(*view, QStringLiteral("06-resized-by-handle"));
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  EXPECT_EQ(view->State().process, LayerProcess::Idle);
}

TEST_F(CanvasWindow, ToolButtonsTurnZoomAndRepeatOnATimer) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  QTest::mouseClick(view->ToolButton(kToolRotatePhoto), Qt::LeftButton);
  EXPECT_EQ(Info(landscape).angle, -90);
  EXPECT_TRUE(Picture(landscape).contains(Mask(landscape)));
  SaveScreen(*view, QStringLiteral("07-photo-turned"));
  // Held, the zoom-in button steps at once, again after 800 ms and then every 90 ms.
  const int width = Picture(landscape).width();
  QToolButton* in = view->ToolButton(kToolZoomInPhoto);
  QTest::mousePress(in, Qt::LeftButton);
  EXPECT_GT(Picture(landscape).width(), width);
  const int first = Picture(landscape).width();
  EXPECT_TRUE(view->ZoomRepeating());
  EXPECT_TRUE(WaitFor([&] { return Picture(landscape).width() > first + 6; }));
  EXPECT_TRUE(view->ZoomRepeating());
  QTest::mouseRelease(in, Qt::LeftButton);
  EXPECT_FALSE(view->ZoomRepeating());
  const int released = Picture(landscape).width();
  QTest::qWait(300);  // a while in which no further step is to come
  EXPECT_EQ(Picture(landscape).width(), released);
  SaveScreen(*view, QStringLiteral("08-photo-zoomed"));
  // A repeat whose release never comes ends when its tool box goes.
  QTest::mousePress(in, Qt::LeftButton);
  view->ShowTool(CanvasTool::Picture, false);
  EXPECT_FALSE(view->ZoomRepeating());
  QTest::mouseRelease(in, Qt::LeftButton);
}

TEST_F(CanvasWindow, WheelZoomsTheViewAtThePointerAndWithCtrlThePhoto) {
  const double fitted = surface.Zoom();
  const QPoint at = At(QPointF(300, 200));
  Wheel(at, 120);
  EXPECT_EQ(surface.Zoom(), std::nearbyint(fitted + 24));
  EXPECT_NEAR(surface.ControlToSurface(QPointF(at)).x(), 300, 1.5);  // the point under the pointer stays
  for (int i = 0; i < 30; ++i) Wheel(at, 120);
  EXPECT_EQ(surface.Zoom(), 375);
  SaveScreen(*view, QStringLiteral("09-zoomed-in"));
  for (int i = 0; i < 40; ++i) Wheel(at, -120);
  EXPECT_EQ(surface.Zoom(), std::min(double(std::nearbyint(fitted)), 100.0));
  view->FitView();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  const int value = view->ZoomSlider(CanvasTool::Picture)->Value();
  const int width = Picture(landscape).width();
  Wheel(At(QPointF(200, 150)), 120, Qt::ControlModifier);
  EXPECT_EQ(view->ZoomSlider(CanvasTool::Picture)->Value(), value + 24);
  EXPECT_GT(Picture(landscape).width(), width);
}

TEST_F(CanvasWindow, KeysNudgeDeleteZoomPanAndEndAPick) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  QWidget* keys = view->PicPreview();
  const QRect before = Picture(landscape);
  QTest::keyClick(keys, Qt::Key_Left);
  // Three control pixels, in page pixels at the fitted zoom.
  EXPECT_EQ(Picture(landscape).left(), before.left() - int(std::nearbyint(3 / (surface.Zoom() / 100))));
  const double z = surface.Zoom();
  QTest::keyClick(keys, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(surface.Zoom(), std::min(375.0, double(std::nearbyint(z * 1.2))));
  QTest::keyClick(keys, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  QTest::keyClick(keys, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(surface.Zoom(), 100);  // never below 100 from the keyboard
  // Space held: a drag pans the view by the pointer's movement.
  surface.SetZoom(300);
  const QPoint scroll = surface.Scroll();
  QTest::keyPress(keys, Qt::Key_Space);
  EXPECT_TRUE(view->State().SpaceDown);
  Drag(Viewport(), QPoint(400, 300), QPoint(340, 280));
  EXPECT_EQ(surface.Scroll(), scroll + QPoint(60, 20));
  EXPECT_FALSE(view->State().SpaceDown);  // the release ends it, the key still held
  QTest::keyRelease(keys, Qt::Key_Space);
  SaveScreen(*view, QStringLiteral("10-panned"));
  view->FitView();
  // Esc ends a colour pick.
  view->State().process = LayerProcess::Picker2;
  panel.second_pick = true;
  QTest::keyClick(keys, Qt::Key_Escape);
  EXPECT_EQ(view->State().process, LayerProcess::Idle);
  EXPECT_FALSE(panel.second_pick);
  // Delete asks and removes the selected photo layer.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(475, 200)));
  ASSERT_EQ(state.CurrentLayerIndex, portrait);
  const int count = ModuleLayer::GetLayerCount(surface);
  QTest::keyClick(keys, Qt::Key_Delete);
  EXPECT_EQ(ModuleLayer::GetLayerCount(surface), count - 1);
  EXPECT_EQ(state.CurrentLayerIndex, 0);
}

TEST_F(CanvasWindow, CtrlLostToAnotherWindowDoesNotStayHeld) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  QTest::keyPress(view->PicPreview(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(view->State().CtrlDown);
  // The release goes elsewhere; the next drag carries no Ctrl and moves only the photo.
  const QRect window = Mask(landscape);
  Drag(Viewport(), At(QPointF(200, 150)), At(QPointF(170, 150)));
  EXPECT_FALSE(view->State().CtrlDown);
  EXPECT_EQ(Mask(landscape), window);
}

TEST_F(CanvasWindow, DropsPutAPhotoInAFrameAndABackgroundOnTheSide) {
  panel.file_names[FakeCanvasPanel::Key(CanvasDragItem{kDragPhotoTray, 0, 0})] =
      folder.File(QStringLiteral("image/L2.JPG"));
  const CanvasDragItem tray{kDragPhotoTray, 0, 0};
  EXPECT_EQ(DropAt(tray, At(QPointF(650, 380)), false), Qt::IgnoreAction);  // beside every frame
  EXPECT_EQ(DropAt(tray, At(QPointF(900, 200))), Qt::CopyAction);
  EXPECT_EQ(Info(empty).picture_source, QStringLiteral("FILE=L2.JPG"));
  EXPECT_TRUE(Picture(empty).contains(Mask(empty)));
  EXPECT_TRUE(work.Called(QStringLiteral("ImageUsedCount")));
  EXPECT_EQ(state.CurrentPageSide, 1);
  SaveScreen(*view, QStringLiteral("11-photo-dropped-in-frame"));
  // A background on the right side replaces that side's own.
  const CanvasDragItem backgrounds{kDragResourceList, kListBackgrounds, 0};
  const QString bg = Material("background", "mrs", 4);
  panel.captions[FakeCanvasPanel::Key(backgrounds) + QStringLiteral(" 1")] = bg;
  DropAt(backgrounds, At(QPointF(1150, 380)));
  EXPECT_EQ(Info(2).picture_source.trimmed(), QStringLiteral("ID=") + QFileInfo(bg).completeBaseName());
  SaveScreen(*view, QStringLiteral("12-background-dropped"));
  // A layer's photo dragged by its handle onto another frame: the two swap.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(QPointF(200, 150)));
  DropAt(CanvasDragItem{kDragLayerPhoto, 0, 0}, At(QPointF(900, 200)));
  EXPECT_EQ(Info(empty).picture_source, QStringLiteral("FILE=L1.JPG"));
  EXPECT_EQ(Info(landscape).picture_source, QStringLiteral("FILE=L2.JPG"));
  SaveScreen(*view, QStringLiteral("13-photos-swapped"));
}

TEST_F(CanvasWindow, HoverWarnsInTheMarginBandAndOverAPhotoAboveSmallerLayers) {
  // Off the band nothing is armed; on the page's left edge the margin tip is, and the canvas still
  // follows the pointer while the tip watches it.
  QTest::mouseMove(Viewport(), At(QPointF(600, 200)));
  QTest::qWait(20);  // a while in which no tip is to be armed
  EXPECT_FALSE(tips.Alive());
  QTest::mouseMove(Viewport(), At(QPointF(1, 200)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return tips.Alive(); }, 2000));
  QTest::mouseMove(Viewport(), At(QPointF(200, 150)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Viewport()->cursor().shape() == Qt::SizeAllCursor; }, 2000));
  // The tip shows once the pointer rests (the real pointer, which the tip is placed by).
  QCursor::setPos(Viewport()->mapToGlobal(At(QPointF(2, 300))));
  QTest::mouseMove(Viewport(), At(QPointF(2, 300)));
  ASSERT_TRUE(tips.ShowNow());
  QTest::qWait(150);  // the tip fades in; for the picture only
  SaveScreenShot(*view, QStringLiteral("14-margin-tip"));
  tips.KillTip();
}

}  // namespace
