// The page editor and its lower panel driven as a user drives them, with mouse and keys, on a photo
// book made from the demo shop's theme: the theme's template set comes from the shop on loopback, the
// design materials lie in the program folder's Data tree as the download jobs leave them, and the work
// is built with its photos in the tray. A photo goes from the tray into a frame and is moved, resized,
// turned and zoomed; a layout and a background go onto the page; a page is added and moved in the
// strip; the work is saved and opened again in new windows with every page as it was. A screenshot of
// each step goes to build/screens/editor/. The shop, the program folder, the theme, the book and the
// photos come from the shared book world (tests/support/book_world.h).
#include "book_world.h"
#include "budget_blocker.h"
#include "canvas_doubles.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/document/page_file.h"
#include "engine/layers/layer_addressing.h"
#include "engine/output/task_codes.h"
#include "engine/variants/book/book_products.h"
#include "imaging/decode_budget.h"
#include "imaging/layer_stream.h"
#include "imaging/photo_sorting.h"
#include "imaging/picture_file.h"
#include "made_photos.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "screen_shots.h"
#include "ui/arrange/check_album_window.h"
#include "ui/controls/font_list.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/document_canvas_work.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "ui/editor/tool_actions.h"
#include "ui/panel/canvas_panel_relay.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"
#include "ui/shell/drag_thumb.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDirIterator>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace ModuleLayer;

namespace {

constexpr int kWatchMs = 20;  // how often a test looks for a window while it waits

constexpr int kPhotos = 6;

class PanelWindowsDouble : public PanelWindows {
 public:
  void ShowInformation(const QString& text, const QString&) override { messages.append(text); }
  bool AskYesNo(const QString& text, const QString&) override {
    messages.append(text);
    return true;
  }
  void ShowPreview() override { ++previews; }
  void ImportPhotos() override { ++imports; }
  void DeletePhotos(const QStringList& files) override { deleted += files; }
  void MoreResources(int tab) override { more.append(tab); }
  void OpenTemplateBrowser() override { ++browsers; }
  QStringList messages, deleted;
  QList<int> more;
  int previews = 0, imports = 0, browsers = 0;
};

// What the document asks of the editor's windows: the panel's ShowPage; the rest is the shell's.
class EditorDocumentWindows : public DocumentWindows {
 public:
  void ShowPage(bool save_current_page) override {
    if (panel) panel->ShowPage(save_current_page);
  }
  void SetBusyPointer(bool) override {}
  void ShowOrderPage(const QString&, const QByteArray&) override {}
  frmPicture* panel = nullptr;
};

// The editor as the main window holds it: the page editor above its lower panel, with the open work.
struct Editor {
  explicit Editor(const QString& program) {
    LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    state.AppFolder = program;
    state.AppToolTip = &tips;
    state.MouseWheel = &wheel;
    state.DragThumb = &drag_thumb;
    RegisterDocumentProducts(factory);
    window.setObjectName(QStringLiteral("EditorWindow"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    view = new frmView(state, surface, relay, dialogs, &window);
    panel = new frmPicture(state, surface, *view, lists, panel_windows, &window);
    relay.SetTarget(panel);
    document_windows.panel = panel;
    layout->addWidget(view, 1);
    layout->addWidget(panel);
    window.resize(1280, 900);
    services = std::make_unique<DocumentServices>(
        DocumentServices{state, surface, lists, document_windows, host, *view, *panel, nullptr});
    tasks = std::make_unique<WorkTasks>(*services, task_windows);
  }
  ~Editor() {
    if (state.CurrentWork) state.CurrentWork.reset();
  }
  ProductDocument& MakePhotobook() { return MakeProduct(QStringLiteral("2400000")); }
  ProductDocument& MakeProduct(const QString& pro_type) {
    EXPECT_TRUE(CreateProductByType(*services, factory, pro_type));
    canvas_work = std::make_unique<DocumentCanvasWork>(*state.CurrentWork);
    view->SetWork(canvas_work.get());
    return *state.CurrentWork;
  }
  void Show(const QString& pro_type) {
    view->InitAppearanceByProType(pro_type);
    panel->InitAppearanceByProType(pro_type);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->FitView();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->PicPreview()->PendingDamage().isEmpty(); }, 5000));  // drawn
  }

  AppState state;
  TooltipWindow tips;
  MouseWheelRouter wheel;
  frmDragthumb drag_thumb{state};
  PageSurface surface;
  EditorLists lists;
  CanvasPanelRelay relay;
  FakeCanvasDialogs dialogs;
  PanelWindowsDouble panel_windows;
  EditorDocumentWindows document_windows;
  RecordingHost host;
  QWidget window;
  frmView* view = nullptr;
  frmPicture* panel = nullptr;
  ProductFactory factory;
  std::unique_ptr<DocumentCanvasWork> canvas_work;
  TaskWindowsDouble task_windows;
  WindowDouble task_window;
  std::unique_ptr<DocumentServices> services;
  std::unique_ptr<WorkTasks> tasks;
};

// The panel's top row at its present width: the buttons show their texts unclipped (or their icons
// alone), nothing overlaps, and the strip shows its thumbnails whole.
void ExpectTopRowFits(frmPicture& panel, const QString& where) {
  std::vector<QWidget*> row;
  for (int i = 0; i < kTabCount; ++i)
    if (panel.TabButton(i)->isVisible()) row.push_back(panel.TabButton(i));
  row.push_back(panel.StripBox());
  row.push_back(panel.CommandMode());
  row.push_back(panel.CommandNext());
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_LE(row[i]->geometry().right(), panel.width() - 1) << where.toStdString();
    for (std::size_t j = i + 1; j < row.size(); ++j)
      EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
          << where.toStdString() << ": " << row[i]->objectName().toStdString() << " and "
          << row[j]->objectName().toStdString();
  }
  PageStripBox& box = *panel.StripBox();
  std::vector<QToolButton*> buttons = {box.AddPage(),     box.RemovePage(),    box.ScrollLeft(),
                                       box.ScrollRight(), panel.CommandMode(), panel.CommandNext()};
  for (QToolButton* b : buttons) {
    if (!b->isVisible()) continue;
    const int needed =
        b->toolButtonStyle() == Qt::ToolButtonIconOnly ? b->iconSize().width() + 4 : b->sizeHint().width();
    EXPECT_GE(b->width(), needed) << where.toStdString() << ": " << b->objectName().toStdString();
    EXPECT_GE(b->height(), 32) << where.toStdString();
  }
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      if (buttons[i]->isVisible() && buttons[j]->isVisible()) {
        EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry())) << where.toStdString();
      }
  ThumbnailListView* strip = box.Strip();
  EXPECT_FALSE(strip->geometry().intersects(box.ScrollLeft()->geometry())) << where.toStdString();
  EXPECT_FALSE(strip->geometry().intersects(box.ScrollRight()->geometry())) << where.toStdString();
  EXPECT_GE(strip->ListModel()->ThumbnailSize().height(), 40) << where.toStdString();
  int whole = 0;
  for (int i = 0; i < strip->ListModel()->Count(); ++i) {
    const QRect cell = strip->visualRect(strip->ListModel()->index(i, 0));
    if (cell.left() < 0 || cell.right() >= strip->viewport()->width()) continue;
    EXPECT_GE(cell.top(), 0) << where.toStdString();
    EXPECT_LE(cell.bottom(), strip->viewport()->height() - 1) << where.toStdString();
    ++whole;
  }
  EXPECT_GE(whole, 2) << where.toStdString();
}

QPoint EntryCentre(ThumbnailListView* list, int index) {
  return list->visualRect(list->model()->index(index, 0)).center();
}

// Presses on an entry of a list and moves the pointer by `by`: the list starts its drag.
void PressAndPull(ThumbnailListView* list, int index, QPoint by) {
  const QPoint from = EntryCentre(list, index);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(list->viewport()->mapToGlobal(from + by)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from + by);
}

// A double click on a list entry as the window system reports it: a click, a press, the double click.
void DoubleClick(ThumbnailListView* list, int index) {
  QWidget* viewport = list->viewport();
  const QPoint entry = EntryCentre(list, index);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, entry);
  QTest::mousePress(viewport, Qt::LeftButton, {}, entry);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(entry), QPointF(viewport->mapToGlobal(entry)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &twice);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, entry);
}

std::vector<int> PhotoLayers(const PageSurface& surface, int side, bool empty) {
  std::vector<int> found;
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    if (info.kind == kLayerPhoto && info.side == side && info.picture_source.trimmed().isEmpty() == empty)
      found.push_back(n);
  }
  return found;
}

QRect MaskOf(const PageSurface& surface, int n) {
  const LayerInfo i = GetLayerInfo(surface, n);
  return QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height);
}

// The pointer moved over a list with no button held, as the window system reports it.
void PointerOver(ThumbnailListView* list, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
}

// A turn of the wheel over a list: a mouse's notches come as 120 a notch, a touchpad's as less.
void TurnWheel(ThumbnailListView* list, int delta) {
  const QPoint middle = list->viewport()->rect().center();
  QWheelEvent wheel(QPointF(middle), QPointF(list->viewport()->mapToGlobal(middle)), QPoint(),
                    QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list->viewport(), &wheel);
}

// From three cells in: a message of a notch or more is one step whatever its size (back for a turn
// away from the user), three touchpad deltas of 40 gather to one, and a delta of 0 steps forward.
struct WheelTurn {
  int delta;
  int cells;  // the scroll position after it
};
constexpr WheelTurn kWheelTurns[] = {{120, 2}, {360, 1}, {40, 1}, {40, 1}, {40, 0}, {0, 1}, {-360, 2}};

void ExpectOneCellAStep(ThumbnailListView* list, int cell) {
  QScrollBar* bar = list->horizontalScrollBar();
  ASSERT_GE(bar->maximum(), 3 * cell) << list->objectName().toStdString();
  bar->setValue(3 * cell);
  for (const WheelTurn& turn : kWheelTurns) {
    TurnWheel(list, turn.delta);
    EXPECT_EQ(bar->value(), turn.cells * cell) << list->objectName().toStdString() << " " << turn.delta;
  }
}

// What the drag thumbnail showed while the pointer rested during a drag.
struct ThumbSeen {
  bool shown = false;
  QRect geometry;  // of the window, with the pointer resting at `pointer`
  QPoint pointer;
  QImage screen;  // what the screen showed there
};

// A drag with the real pointer, as the user makes it (xdotool on the test's X server): pressed at
// `from`, moved in steps to `to` with a rest half-way, released there. While it lasts the drag
// thumbnail is watched; at the rest it is recorded and the screen around it is saved as `shot`.
ThumbSeen DragWithTheMouse(const frmDragthumb& thumb, QPoint from, QPoint to, const QString& shot) {
  const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
  QStringList steps = QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + at(from);
  steps << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousedown")
        << QStringLiteral("1");
  const QPoint middle = (from + to) / 2;
  for (int i = 1; i <= 12; ++i) {
    const QPoint p = i <= 6 ? from + (middle - from) * i / 6 : middle + (to - middle) * (i - 6) / 6;
    steps << QStringLiteral("mousemove") << QStringLiteral("--sync") << at(p) << QStringLiteral("sleep")
          << (i == 6 ? QStringLiteral("0.6") : QStringLiteral("0.05"));
  }
  steps << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup")
        << QStringLiteral("1");
  ThumbSeen seen;
  QPoint last(-1, -1);
  QTimer watch;
  watch.setInterval(40);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QPoint pointer = QCursor::pos();
    // Resting half-way: the window has caught up with the pointer.
    if (thumb.isVisible() && pointer == last && pointer == middle && !seen.shown) {
      QScreen* screen = QGuiApplication::primaryScreen();
      const QRect window = thumb.frameGeometry();
      seen = {true, window, pointer,
              screen->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage()};
      QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
      const QRect around = QRect(pointer - QPoint(300, 220), QSize(600, 300));
      screen->grabWindow(0, around.x(), around.y(), around.width(), around.height())
          .save(QStringLiteral(VELLORAN_SCREENS_DIR "/") + shot + QStringLiteral(".png"));
    }
    last = pointer;
  });
  watch.start();
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), steps);
  EXPECT_TRUE(xdotool.waitForStarted()) << "xdotool is one of the packages the tests need";
  EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
  // The release has reached the program once the thumbnail has gone with the drag.
  EXPECT_TRUE(WaitFor([&] { return !thumb.isVisible(); }));
  return seen;
}

// The thumbnail stood centred over the resting pointer, its bottom edge at it, showing the picture
// in its colours (when one is given at the size shown), and is gone now.
void ExpectThumbFollowedAndWent(const frmDragthumb& thumb, const ThumbSeen& seen, QSize picture,
                                const QImage& shown = QImage()) {
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.geometry.size(), picture + QSize(2 * kDragThumbBorderPx, 2 * kDragThumbBorderPx));
  if (!shown.isNull() && !seen.screen.isNull()) {
    const QPoint middle(shown.width() / 2, shown.height() / 2);
    const QColor want = shown.pixelColor(middle);
    const QColor got = seen.screen.pixelColor(middle + QPoint(kDragThumbBorderPx, kDragThumbBorderPx));
    EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                  std::abs(want.blue() - got.blue()),
              24)
        << want.name().toStdString() << " shown as " << got.name().toStdString();
  }
  EXPECT_EQ(seen.geometry.bottom() + 1, seen.pointer.y());
  EXPECT_LE(std::abs(seen.geometry.center().x() - seen.pointer.x()), 1);
  EXPECT_FALSE(thumb.isVisible());
  EXPECT_FALSE(thumb.Following());
}

}  // namespace

class Journey : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(shop.Start());
    program.LinkWorkPieces();
    program.PutMaterials();
    ASSERT_OK(program.FetchTheme(shop));
    PhotoRoll roll;
    roll.count = kPhotos;
    roll.name = QStringLiteral("旅行 %1.jpg");
    chosen = DrawPhotos(photos.Path(), roll);
  }

  // A new photo book on the theme, its photos imported and its frames left empty.
  ProductDocument& NewWork(Editor& editor) {
    ProductDocument& work = editor.MakePhotobook();
    LayOutOnTheme(work, editor.state, ThemeChoice{}, QStringLiteral("海邊的週末"));
    BuildOnTheme(*editor.tasks, editor.state, editor.task_window, chosen, false);
    EXPECT_TRUE(editor.task_window.messages.isEmpty()) << editor.task_window.messages.join(QLatin1Char('\n'));
    return work;
  }

  ShopOnLoopback shop;
  ProgramFolder program;
  ScratchFolder photos;
  QStringList chosen;
};

TEST_F(Journey, APhotoBookIsEditedSavedAndOpenedAgainPageForPage) {
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  AppState& state = editor.state;
  frmPicture& panel = *editor.panel;
  frmView& view = *editor.view;
  PageSurface& surface = editor.surface;
  QWidget* viewport = view.PicPreview()->viewport();
  const auto at = [&](QPointF page) { return surface.SurfaceToControl(page).toPoint(); };
  ASSERT_EQ(work.PagesCount(), 11);
  ASSERT_EQ(editor.lists.tray.visible.Count(), kPhotos);
  EXPECT_EQ(panel.CurrentTab(), kTabPhotos);
  EXPECT_TRUE(panel.StripBox()->isVisible());
  EXPECT_TRUE(panel.StripBox()->AddPage()->isVisible());
  SaveScreen(editor.window, QStringLiteral("journey-01-work-opened"));

  // The strip: a click on the third entry makes it the current page, the only one marked.
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  ASSERT_EQ(state.CurrentPageIndex, 2);
  EXPECT_EQ(state.CurrentPageSide, 0);
  for (int i = 0; i < strip->ListModel()->Count(); ++i)
    EXPECT_EQ(strip->ListModel()->Entry(i)->marked, i == 2) << i;
  SaveScreen(editor.window, QStringLiteral("journey-02-page-shown"));

  // A photo dragged from the tray into an empty frame: the tray marks it and counts it.
  std::vector<int> empty = PhotoLayers(surface, 0, true);
  ASSERT_FALSE(empty.empty());
  const int frame = empty.front();
  PhotoTab& photos = *panel.Photos();
  int tray_drag = -1;
  photos.start_drag = [&](int index) { tray_drag = index; };
  PressAndPull(photos.Tray(), 1, QPoint(2, 2));
  EXPECT_EQ(tray_drag, -1);  // not yet a drag
  PressAndPull(photos.Tray(), 1, QPoint(3, 0));
  ASSERT_EQ(tray_drag, 1);
  const QString photo = editor.lists.tray.visible.FileName(1);
  const QPoint frame_centre = at(MaskOf(surface, frame).center());
  ASSERT_TRUE(DropOn(viewport, PhotoTab::DragData(1, photo), frame_centre));
  const QString photo_source = QStringLiteral("FILE=") + photo.section(QLatin1Char('\\'), -1);
  EXPECT_EQ(GetLayerInfo(surface, frame).picture_source.trimmed().compare(photo_source, Qt::CaseInsensitive),
            0)
      << GetLayerInfo(surface, frame).picture_source;
  EXPECT_TRUE(photos.Tray()->ListModel()->Entry(1)->marked);
  EXPECT_TRUE(photos.PictureCount()->text().contains(QStringLiteral("1/%1").arg(kPhotos)))
      << photos.PictureCount()->text();
  SaveScreen(editor.window, QStringLiteral("journey-03-photo-in-frame"));

  // In expert mode the frame moves with the pointer, and grows by its corner handle.
  QTest::mouseClick(panel.CommandMode(), Qt::LeftButton);
  ASSERT_TRUE(panel.ExpertMode());
  QTest::mouseClick(viewport, Qt::LeftButton, {}, frame_centre);
  ASSERT_EQ(state.CurrentLayerIndex, frame);
  const QRect placed = MaskOf(surface, frame);
  QTest::mousePress(viewport, Qt::LeftButton, {}, frame_centre);
  for (int i = 1; i <= 8; ++i) QTest::mouseMove(viewport, frame_centre + QPoint(-30, 20) * i / 8, 5);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, frame_centre + QPoint(-30, 20));
  const QRect moved = MaskOf(surface, frame);
  EXPECT_LT(moved.left(), placed.left());
  EXPECT_GT(moved.top(), placed.top());
  EXPECT_EQ(moved.size(), placed.size());
  SaveScreen(editor.window, QStringLiteral("journey-04-frame-moved"));
  QWidget* corner = view.ResizeHandle(4);
  ASSERT_TRUE(corner->isVisible());
  const QPoint grab = corner->rect().center();
  const QPoint from = corner->mapTo(viewport, grab);
  QTest::mousePress(corner, Qt::LeftButton, {}, grab);
  for (int i = 1; i <= 6; ++i)
    QTest::mouseMove(corner, corner->mapFrom(viewport, from + QPoint(30, 20) * i / 6), 5);
  QTest::mouseRelease(corner, Qt::LeftButton, {}, corner->mapFrom(viewport, from + QPoint(30, 20)));
  const QRect resized = MaskOf(surface, frame);
  EXPECT_GT(resized.width(), moved.width());
  EXPECT_EQ(resized.topLeft(), moved.topLeft());
  SaveScreen(editor.window, QStringLiteral("journey-05-frame-resized"));

  // The photo turned and zoomed by its tool box.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at(resized.center()));
  ASSERT_EQ(state.CurrentLayerIndex, frame);
  QTest::mouseClick(view.ToolButton(kToolRotatePhoto), Qt::LeftButton);
  EXPECT_EQ(GetLayerInfo(surface, frame).angle, -90);
  SaveScreen(editor.window, QStringLiteral("journey-06-photo-turned"));
  const int width_before_zoom = GetLayerInfo(surface, frame).picture_width;
  QTest::mouseClick(view.ToolButton(kToolZoomInPhoto), Qt::LeftButton);
  EXPECT_GT(GetLayerInfo(surface, frame).picture_width, width_before_zoom);
  SaveScreen(editor.window, QStringLiteral("journey-07-photo-zoomed"));

  // The keyboard: an arrow nudges the selected photo, Ctrl with plus and minus zooms the view, Space
  // with a drag pans it, Esc ends a colour pick, Delete removes a layer.
  QWidget* keys = view.PicPreview();
  const int left_before = GetLayerInfo(surface, frame).picture_left;
  QTest::keyClick(keys, Qt::Key_Left);
  EXPECT_LT(GetLayerInfo(surface, frame).picture_left, left_before);
  const QRect final_window = MaskOf(surface, frame);  // in expert mode the arrow moves the whole layer
  const double fitted = surface.Zoom();
  QTest::keyClick(keys, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(surface.Zoom(), fitted);
  const double zoomed = surface.Zoom();
  QTest::keyClick(keys, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(surface.Zoom(), zoomed);
  surface.SetZoom(300);
  const QPoint scroll = surface.Scroll();
  QTest::keyPress(keys, Qt::Key_Space);
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(400, 300));
  for (int i = 1; i <= 6; ++i) QTest::mouseMove(viewport, QPoint(400 - 10 * i, 300), 5);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(340, 300));
  QTest::keyRelease(keys, Qt::Key_Space);
  EXPECT_EQ(surface.Scroll(), scroll + QPoint(60, 0));
  SaveScreen(editor.window, QStringLiteral("journey-08-view-zoomed-and-panned"));
  view.FitView();
  QTest::mouseClick(panel.TabButton(kTabBackgrounds), Qt::LeftButton);
  ResourceTab& backgrounds = *panel.Resources(kTabBackgrounds);
  QTest::mouseClick(backgrounds.Button(QStringLiteral("CommandLB27")), Qt::LeftButton);
  EXPECT_EQ(view.State().process, LayerProcess::Picker1);
  QTest::keyClick(keys, Qt::Key_Escape);
  EXPECT_EQ(view.State().process, LayerProcess::Idle);
  const int layers_before = GetLayerCount(surface);
  QTest::mouseClick(panel.TabButton(kTabBorders), Qt::LeftButton);
  QTest::mouseClick(panel.Resources(kTabBorders)->Button(QStringLiteral("CommandButton21")), Qt::LeftButton);
  ASSERT_EQ(GetLayerCount(surface), layers_before + 1);
  QTest::keyClick(keys, Qt::Key_Delete);
  EXPECT_EQ(GetLayerCount(surface), layers_before);

  // Another page: the edited one is saved on the way. A layout dropped on it lays its photo windows
  // out anew; a background dropped on it replaces the page's own.
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 4));
  ASSERT_EQ(state.CurrentPageIndex, 4);
  QTest::mouseClick(panel.TabButton(kTabLayouts), Qt::LeftButton);
  ASSERT_EQ(panel.CurrentTab(), kTabLayouts);
  ResourceTab& layouts = *panel.Resources(kTabLayouts);
  ThumbnailListView* layout_list = layouts.List();
  ASSERT_GT(layout_list->ListModel()->Count(), 0);
  int resource_drag = -1;
  layouts.start_drag = [&](int list, int index) { resource_drag = list * 100 + index; };
  PressAndPull(layout_list, 0, QPoint(12, 0));
  EXPECT_EQ(resource_drag, kTabLayouts * 100);
  SaveScreen(editor.window, QStringLiteral("journey-09-layouts-tab"));
  const QPointF page_centre(work.GetalbumWidth() / 2.0, work.GetalbumHeight() / 2.0);
  std::vector<QRect> windows_before;
  for (int n : PhotoLayers(surface, 0, true)) windows_before.push_back(MaskOf(surface, n));
  ASSERT_TRUE(DropOn(viewport, ResourceTab::DragData(kTabLayouts, 0, layout_list->ListModel()->FileName(0)),
                     at(page_centre)));
  std::vector<QRect> windows_after;
  for (int n : PhotoLayers(surface, 0, true)) windows_after.push_back(MaskOf(surface, n));
  EXPECT_FALSE(windows_after.empty());
  EXPECT_NE(windows_after, windows_before);
  SaveScreen(editor.window, QStringLiteral("journey-10-layout-dropped"));
  QTest::mouseClick(panel.TabButton(kTabBackgrounds), Qt::LeftButton);
  ThumbnailListView* background_list = backgrounds.List();
  ASSERT_GT(background_list->ListModel()->Count(), 1);
  const QString background = background_list->ListModel()->FileName(1);
  ASSERT_TRUE(DropOn(viewport, ResourceTab::DragData(kTabBackgrounds, 1, background),
                     at(QPointF(20, work.GetalbumHeight() - 20.0))));
  bool background_set = false;
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    if (info.kind == kLayerBackground)
      background_set =
          info.picture_source.trimmed() == QStringLiteral("ID=") + QFileInfo(background).completeBaseName();
  }
  EXPECT_TRUE(background_set);
  SaveScreen(editor.window, QStringLiteral("journey-11-background-dropped"));

  // A page added before the current one, then dragged in the strip to stand before the ninth entry.
  const QString laid_out_page = *work.PagesFilename(4);
  QTest::mouseClick(panel.StripBox()->AddPage(), Qt::LeftButton);
  ASSERT_EQ(work.PagesCount(), 12) << editor.panel_windows.messages.join(QLatin1Char('|'));
  ASSERT_EQ(state.CurrentPageIndex, 4);
  const QString added_page = *work.PagesFilename(4);
  EXPECT_EQ(*work.PagesFilename(5), laid_out_page);
  EXPECT_EQ(GetLayerCount(surface), 0);  // the blank page is shown
  SaveScreen(editor.window, QStringLiteral("journey-12-page-added"));
  int strip_drag = -1;
  panel.StripBox()->start_drag = [&](int index) { strip_drag = index; };
  PressAndPull(strip, 4, QPoint(10, 0));
  EXPECT_EQ(strip_drag, -1);
  PressAndPull(strip, 4, QPoint(11, 0));
  ASSERT_EQ(strip_drag, 4);
  ASSERT_TRUE(DropOn(strip->viewport(), PageStripBox::DragData(4, QString()), EntryCentre(strip, 8)));
  EXPECT_EQ(*work.PagesFilename(7), added_page);
  EXPECT_EQ(*work.PagesFilename(4), laid_out_page);
  EXPECT_EQ(state.CurrentPageIndex, 7);
  EXPECT_EQ(editor.lists.page_strip.Selected(), 7);
  SaveScreen(editor.window, QStringLiteral("journey-13-page-moved"));

  // Saved by the preview button; every page file as it stands now.
  QTest::mouseClick(panel.CommandNext(), Qt::LeftButton);
  EXPECT_EQ(editor.panel_windows.previews, 1);
  ASSERT_TRUE(editor.panel_windows.messages.isEmpty())
      << editor.panel_windows.messages.join(QLatin1Char('\n'));
  const std::vector<PageEntry> saved_pages = work.Pages();
  const QString work_file = state.CurrentWorkFolder + QLatin1Char('\\') + work.name + QStringLiteral(".wrk");

  // Opened again in new windows: the same pages in the same order, each with its layers as saved.
  Editor again(program.Path());
  again.MakePhotobook();
  TaskInputs inputs;
  inputs.AlbumPath = work_file;
  again.state.ProgressTask = QString::fromLatin1(kTaskOpenAlbum);
  again.tasks->Run(again.state.ProgressTask, inputs, again.task_window);
  ASSERT_TRUE(again.state.CurrentWork);
  ProductDocument& reopened = *again.state.CurrentWork;
  again.Show(QStringLiteral("2400000"));
  ASSERT_EQ(reopened.Pages(), saved_pages);
  for (int i = 0; i < reopened.PagesCount(); ++i) {
    SCOPED_TRACE(i);
    again.lists.page_strip.Select(i);
    again.panel->ShowPage(true);
    ASSERT_EQ(again.state.CurrentPageIndex, i);
    QByteArray stored;
    ASSERT_TRUE(
        reopened.ReadBLOBPage(again.state.CurrentWorkFolder + QLatin1Char('\\') + *reopened.PagesFilename(i),
                              QStringLiteral("LYR"), stored));
    PageSurface saved;
    ASSERT_OK(ReadLayerStream(stored, saved));
    ASSERT_EQ(again.surface.ObjectCount(), saved.ObjectCount());
    for (int object = 1; object < saved.ObjectCount(); ++object) {
      EXPECT_EQ(again.surface.Rect(object), saved.Rect(object)) << object;
      if (object % 3 == 1) {
        EXPECT_EQ(again.surface.Text(object), saved.Text(object)) << object;  // the records
      }
    }
  }
  // The edited page holds the photo where it was left, turned; the tray marks it.
  again.lists.page_strip.Select(2);
  again.panel->ShowPage(true);
  bool found = false;
  for (int n = 1; n <= GetLayerCount(again.surface); ++n) {
    const LayerInfo info = GetLayerInfo(again.surface, n);
    if (info.picture_source.trimmed().compare(photo_source, Qt::CaseInsensitive) != 0) continue;
    found = true;
    EXPECT_EQ(QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height), final_window);
    EXPECT_EQ(info.angle, -90);
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(again.panel->Photos()->PictureCount()->text().contains(QStringLiteral("1/%1").arg(kPhotos)));
  QTest::qWait(50);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(again.window, QStringLiteral("journey-14-opened-again"));
}

// The panel on its own: what each product offers, tab switching and colour picking, the tray's boxes
// and sort, the strip's scroll buttons, and the current page kept whole when saving or loading fails.
class PanelWindow : public Journey {};

// The tray stops both of its lists before it destroys either: a decode that one list has begun, once
// it ends, frees no room for the other list's waiting load, which never begins.
TEST_F(PanelWindow, TheTrayStopsBothOfItsListsBeforeEitherGoes) {
  Editor editor(program.Path());
  // A large progressive photo: libjpeg decodes all of it for the smallest thumbnail, so that the
  // decode is under way while the tray goes.
  QByteArray bytes;
  {
    QImage picture(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, QColor(200, 80, 40));
    gradient.setColorAt(1, QColor(30, 90, 200));
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(picture));
  }
  const Result<PictureInfo> info = ReadPictureInfo(bytes);
  ASSERT_TRUE(info);
  // Room for one of the two decodes at a time.
  DecodeBudget& budget = editor.state.DecodeMemory;
  budget.SetLimit(EstimateDecodeBytes(bytes, bytes.size(), *info, 8, false) * 3 / 2);
  const QString first = photos.File(QStringLiteral("tray-first.jpg"));
  const QString second = photos.File(QStringLiteral("tray-second.jpg"));
  for (const QString& path : {first, second}) ASSERT_OK(WriteFileSafely(path, bytes));
  PhotoTray tray;
  const std::int64_t before = budget.Begun();
  auto tab = std::make_unique<PhotoTab>(editor.state, tray, *editor.view, editor.panel_windows);
  // The shown list's photo first, so that the full list's waits: the shown list goes first.
  tray.visible.SetFileName(tray.visible.Append(), first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() == before + 1; }, 20000));
  tray.all.SetFileName(tray.all.Append(), second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Begun() == before + 1 && budget.Waiting() == 1; }, 20000))
      << budget.Begun() - before << " begun, " << budget.Waiting() << " waiting, " << budget.Held()
      << " held of " << budget.Limit();
  tab.reset();
  const std::int64_t at_stop = budget.Begun();
  EXPECT_EQ(at_stop, before + 1);  // the waiting load did not begin while the tray went
  ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 0 && budget.Waiting() == 0; }, 20000));
  EXPECT_EQ(budget.Begun(), at_stop);
}

// A colour sort of the tray chosen while its full list loads runs once the last picture has come, on
// the pictures that the list loaded: it decodes no photo of its own, and the window waits for none.
TEST_F(PanelWindow, AColourSortOfTheTrayChosenWhileItsPhotosLoadWaitsForTheirPictures) {
  Editor editor(program.Path());
  DecodeBudget& budget = editor.state.DecodeMemory;
  budget.SetLimit(1);  // one decode at a time, none beside the test's hold
  constexpr int kFiles = 4;
  PhotoTray tray;
  PhotoTab tab(editor.state, tray, *editor.view, editor.panel_windows);
  const auto keyed = [&] {
    for (int i = 0; i < tray.all.Count(); ++i)
      if (tray.all.CaptionText(i, 0).isEmpty()) return false;
    return tray.all.Count() == kFiles;
  };
  std::int64_t before = 0;
  {
    BudgetBlocker blocker(budget);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 1; }, 10000));
    before = budget.Begun();
    for (int i = 0; i < kFiles; ++i)
      tray.all.SetFileName(tray.all.Append(), DrawPhoto(photos.File(QStringLiteral("sorted-%1.jpg").arg(i)),
                                                        QSize(600, 400), 90 * i));
    tab.SetSortOrder(kSortSimilarity);
    EXPECT_FALSE(keyed());  // nothing has loaded yet
    EXPECT_EQ(budget.Begun(), before);
  }
  ASSERT_TRUE(QTest::qWaitFor(keyed, 20000));
  EXPECT_EQ(tab.FullListModel()->PendingLoads(), 0);
  EXPECT_EQ(budget.Begun(), before + kFiles);  // the full list's loads alone, each photo once
  for (int i = 0; i < tray.all.Count(); ++i) EXPECT_FALSE(tray.all.Picture(i).isNull()) << i;
}

TEST_F(PanelWindow, EachRowControlIsKeptUnderItsJobWithTheNameTheSkinKnows) {
  Editor editor(program.Path());
  frmPicture& panel = *editor.panel;
  const auto of = [&panel](int tab) -> const ResourceRowControls& {
    return panel.Resources(tab)->Controls();
  };
  const struct {
    int tab;
    QWidget* control;
    const char* name;
  } cases[] = {
      {kTabTemplates, of(kTabTemplates).open_templates, "CommandTemplate"},
      {kTabTemplates, of(kTabTemplates).more, "CommandButton2"},
      {kTabTemplates, of(kTabTemplates).own_template_works, "Combo8"},
      {kTabTemplates, of(kTabTemplates).template_sets, "Combo10"},
      {kTabTemplates, of(kTabTemplates).template_list_caption, "SkinLabel1_15"},
      {kTabTemplates, of(kTabTemplates).delete_file, "CommandButton14"},
      {kTabTemplates, of(kTabTemplates).own_templates, "SwitchTemplateCh"},
      {kTabLayouts, of(kTabLayouts).delete_file, "CommandButton15"},
      {kTabLayouts, of(kTabLayouts).categories, "Combo1"},
      {kTabBackgrounds, of(kTabBackgrounds).more, "CommandButton3"},
      {kTabBackgrounds, of(kTabBackgrounds).delete_file, "CommandButton16"},
      {kTabBackgrounds, of(kTabBackgrounds).photo_as_background, "CommandButton8"},
      {kTabBackgrounds, of(kTabBackgrounds).first_pick, "CommandLB27"},
      {kTabBackgrounds, of(kTabBackgrounds).reference_swatch, "Picture1_6"},
      {kTabBackgrounds, of(kTabBackgrounds).page_swatch, "Picture1_1"},
      {kTabBackgrounds, of(kTabBackgrounds).second_pick, "CommandLB28"},
      {kTabBackgrounds, of(kTabBackgrounds).clear_colour_change, "CommandButton7"},
      {kTabBackgrounds, of(kTabBackgrounds).end_colour_pick, "CommandButton10"},
      {kTabBackgrounds, of(kTabBackgrounds).categories, "Combo2"},
      {kTabBackgrounds, of(kTabBackgrounds).background_colour, "ColorPicker1"},
      {kTabAdornments, of(kTabAdornments).more, "CommandButton4"},
      {kTabAdornments, of(kTabAdornments).delete_file, "CommandButton17"},
      {kTabAdornments, of(kTabAdornments).categories, "Combo3"},
      {kTabAdornments, of(kTabAdornments).adornment_source, "Combo9"},
      {kTabAdornments, of(kTabAdornments).transparency, "Slider1_1"},
      {kTabAdornments, of(kTabAdornments).transparency_value, "SkinLabel_Val1"},
      {kTabAdornments, of(kTabAdornments).copy, "CommandButton11"},
      {kTabAdornments, of(kTabAdornments).paste, "CommandButton12"},
      {kTabBorders, of(kTabBorders).more, "CommandButton6"},
      {kTabBorders, of(kTabBorders).delete_file, "CommandButton18"},
      {kTabBorders, of(kTabBorders).add_frame, "CommandButton21"},
      {kTabBorders, of(kTabBorders).transparency, "Slider1_2"},
      {kTabBorders, of(kTabBorders).transparency_value, "SkinLabel_Val2"},
      {kTabBorders, of(kTabBorders).copy, "CommandButton22"},
      {kTabBorders, of(kTabBorders).paste, "CommandButton23"},
      {kTabBorders, of(kTabBorders).categories, "Combo5"},
      {kTabBorders, of(kTabBorders).border_width, "Combo6"},
      {kTabBorders, of(kTabBorders).border_colour, "ColorPicker2"},
      {kTabMasks, of(kTabMasks).more, "CommandButton13"},
      {kTabMasks, of(kTabMasks).delete_file, "CommandButton19"},
      {kTabMasks, of(kTabMasks).add_frame, "CommandButton20"},
      {kTabMasks, of(kTabMasks).categories, "Combo7"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.control, nullptr) << c.name;
    EXPECT_EQ(c.control->objectName(), QLatin1String(c.name));
    EXPECT_EQ(c.control, panel.Resources(c.tab)->Control(QLatin1String(c.name))) << c.name;
  }
  // A tab holds only its own row's controls.
  EXPECT_EQ(of(kTabLayouts).more, nullptr);  // its more button is not offered
  EXPECT_EQ(of(kTabMasks).copy, nullptr);
  EXPECT_EQ(of(kTabText).categories, nullptr);
}

TEST_F(PanelWindow, ProductsTabsAndColourPicking) {
  Editor editor(program.Path());
  NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  frmPicture& panel = *editor.panel;
  for (int i = 0; i < kTabCount; ++i) EXPECT_TRUE(panel.TabButton(i)->isVisible()) << i;
  // The strip box follows the last tab button and ends before the right group.
  EXPECT_EQ(panel.StripBox()->x(), 5 + 8 * 54 + 10);
  EXPECT_EQ(panel.CommandNext()->geometry().right(), panel.width() - 11);
  EXPECT_EQ(panel.StripBox()->geometry().right(), panel.CommandMode()->x() - 11);
  // The note book: no layouts tab and no gap, no strip.
  panel.InitAppearanceByProType(QStringLiteral("300000"));
  EXPECT_FALSE(panel.TabButton(kTabLayouts)->isVisible());
  EXPECT_EQ(panel.TabButton(kTabBackgrounds)->x(), panel.TabButton(kTabTemplates)->x() + 54);
  EXPECT_FALSE(panel.StripBox()->isVisible());
  SaveScreen(panel, QStringLiteral("panel-01-notebook"));
  // An unknown product: photos and text only, the page buttons left as they were.
  panel.InitAppearanceByProType(QStringLiteral("100000"));
  EXPECT_TRUE(panel.TabButton(kTabText)->isVisible());
  EXPECT_FALSE(panel.TabButton(kTabTemplates)->isVisible());
  EXPECT_TRUE(panel.StripBox()->AddPage()->isHidden());  // as the note book left them
  panel.InitAppearanceByProType(QStringLiteral("2400000"));
  EXPECT_EQ(panel.CurrentTab(), kTabPhotos);
  EXPECT_FALSE(panel.TabButton(kTabPhotos)->isEnabled());
  // The current tab is marked in the accent, on a tint of its own.
  {
    const QImage whole = panel.grab().toImage();
    const QPoint inside = panel.TabButton(kTabPhotos)->mapTo(&panel, QPoint(10, 10));
    const QPoint other = panel.TabButton(kTabText)->mapTo(&panel, QPoint(10, 10));
    EXPECT_NE(whole.pixelColor(inside), whole.pixelColor(other));
  }

  // The tabs by click: one container shown, its button the disabled one.
  for (int tab : {kTabTemplates, kTabBorders, kTabMasks, kTabText, kTabAdornments}) {
    QTest::mouseClick(panel.TabButton(tab), Qt::LeftButton);
    EXPECT_EQ(panel.CurrentTab(), tab);
    EXPECT_FALSE(panel.TabButton(tab)->isEnabled());
    SaveScreen(panel, QStringLiteral("panel-02-tab-%1").arg(tab));
  }
  // The text tab shows the previews of the offered fonts, last first.
  ASSERT_OK(
      InitFontArray(editor.state, {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Serif CJK TC"),
                                   QStringLiteral("LXGW WenKai")}));
  std::vector<int> percents;
  const auto record = [&percents](int percent) { percents.push_back(percent); };
  panel.FnReadFonts(false, record);
  EXPECT_TRUE(percents.empty());
  // With the flag every offered font is reported, one without a preview too.
  editor.state.FilteredFontNames.prepend(QStringLiteral("Font Without Preview"));
  panel.FnReadFonts(true, record);
  EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
  editor.state.FilteredFontNames.removeFirst();
  panel.FnReadFonts(false);
  ASSERT_EQ(editor.lists.resource_lists[kFontList].Count(), 3);
  EXPECT_EQ(editor.lists.resource_lists[kFontList].CaptionText(0, kNameCaption),
            QStringLiteral("Noto Sans CJK TC"));
  panel.ShowPanel(kTabText);
  QTest::qWait(30);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(panel, QStringLiteral("panel-02-tab-7-fonts"));
  // The borders and masks tabs list the categories of the program folder, first selected.
  EXPECT_GT(panel.Resources(kTabBorders)->List()->ListModel()->Count(), 0);
  EXPECT_GT(panel.Resources(kTabMasks)->List()->ListModel()->Count(), 0);
  EXPECT_EQ(panel.Resources(kTabBorders)->Combo(QStringLiteral("Combo6"))->itemText(3),
            QStringLiteral("3") + LanguageText(editor.state, 234));
  // A border file deleted from its tab, after the question.
  QTest::mouseClick(panel.TabButton(kTabBorders), Qt::LeftButton);
  ThumbnailListView* borders = panel.Resources(kTabBorders)->List();
  const int border_count = borders->ListModel()->Count();
  const QString border = borders->ListModel()->FileName(0);
  QTest::mouseClick(borders->viewport(), Qt::LeftButton, {}, EntryCentre(borders, 0));
  QTest::mouseClick(panel.Resources(kTabBorders)->Button(QStringLiteral("CommandButton18")), Qt::LeftButton);
  EXPECT_FALSE(QFileInfo::exists(border));
  EXPECT_EQ(borders->ListModel()->Count(), border_count - 1);
  EXPECT_TRUE(editor.panel_windows.messages.last().startsWith(LanguageText(editor.state, 518)));

  // A pick from the backgrounds tab goes on across its own tab and ends on any other.
  QTest::mouseClick(panel.TabButton(kTabBackgrounds), Qt::LeftButton);
  QAbstractButton* first = panel.Resources(kTabBackgrounds)->Button(QStringLiteral("CommandLB27"));
  QAbstractButton* second = panel.Resources(kTabBackgrounds)->Button(QStringLiteral("CommandLB28"));
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(editor.view->State().process, LayerProcess::Picker1);
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(editor.view->State().process, LayerProcess::Picker2);
  EXPECT_FALSE(first->isChecked());
  SaveScreen(panel, QStringLiteral("panel-03-picking"));
  panel.ShowPanel(kTabBackgrounds);
  EXPECT_EQ(editor.view->State().process, LayerProcess::Picker2);
  panel.ShowPanel(kTabCount + 1);  // out of range: every container hidden, the pick ended
  EXPECT_EQ(panel.CurrentTab(), -1);
  EXPECT_EQ(editor.view->State().process, LayerProcess::Idle);
  EXPECT_FALSE(second->isChecked());
  for (int i = 0; i < kTabCount; ++i) EXPECT_TRUE(panel.TabButton(i)->isEnabled()) << i;
  // At each screen size the top row fits; at the smallest every tab still lays its row out.
  for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(1024, 768)}) {
    editor.window.resize(size);
    QTest::qWait(50);  // the layouts that the resize posts
    ExpectTopRowFits(panel, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    SaveScreen(panel, QStringLiteral("panel-08-row-%1").arg(size.width()));
  }
  editor.window.resize(1024, 768);
  QTest::qWait(50);  // the layouts that the resize posts
  for (int tab = 0; tab < kTabCount; ++tab) {
    panel.ShowPanel(tab);
    SaveScreen(panel, QStringLiteral("panel-05-1024-tab-%1").arg(tab));
  }
}

// The tray's two caption lines, the photo's name and the pages that use it, lie whole within the tray at
// 1280 and at 1024 wide (and at twice the pixels in the -2x run): no cell of the row reaches past the
// tray's bottom, and one row of photos needs no scroll bar.
TEST_F(PanelWindow, TheTraysCaptionLinesLieWithinTheTray) {
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  PhotoTray& tray = editor.lists.tray;
  ASSERT_EQ(tray.all.Count(), kPhotos);
  const QString used = QFileInfo(ResolvePath(tray.all.FileName(1))).fileName().toUpper();
  work.SetPageUsedFile0(1, QLatin1Char('*') + used + QLatin1Char('*'));
  work.SetPageUsedFile0(3, QLatin1Char('*') + used + QLatin1Char('*'));
  work.ImageUsedCount();
  ASSERT_FALSE(tray.visible.CaptionText(1, kPagesCaption).trimmed().isEmpty());
  ThumbnailListView* view = editor.panel->Photos()->Tray();
  for (const int width : {1280, 1024}) {
    SCOPED_TRACE(width);
    editor.window.resize(width, 900);
    QTest::qWait(80);  // the tray lays its items out again on a timer after the resize
    const QRect inside = view->viewport()->rect();
    for (int i = 0; i < kPhotos; ++i) {
      const QRect cell = view->visualRect(view->ListModel()->index(i, 0));
      EXPECT_TRUE(inside.contains(cell))
          << i << ": " << cell.top() << ".." << cell.bottom() << " in 0.." << inside.bottom();
    }
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    SaveScreen(*editor.panel, QStringLiteral("panel-tray-pages-%1").arg(width));
  }
}

// A photo of the work that cannot be read (its copy cut short, as a broken-off copy leaves it) shows
// in the tray marked, its reason in its tip; the fill of a page leaves it out, names it once, and
// fills the frames from the photos that can be read.
TEST_F(PanelWindow, APhotoCutShortIsMarkedInTheTrayAndTheFillGoesOnWithoutIt) {
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  const QString image = editor.state.CurrentWorkFolder + QStringLiteral("\\image");
  QFile whole(DrawPhoto(photos.File(QStringLiteral("whole.jpg")), QSize(1800, 1200), 300));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cut = QStringLiteral("0123456789abcdef0123456789abcdef_A0001.JPG");
  ASSERT_OK(WriteFileSafely(ResolvePath(image) + QLatin1Char('/') + cut, CutInHalf(whole.readAll())));
  // The tray filled from the work's folder, as opening the work fills it.
  TaskInputs inputs;
  inputs.PhotoPath = image;
  editor.state.ProgressTask = QString::fromLatin1(kTaskOpenFolder);
  (void)editor.tasks->Run(editor.state.ProgressTask, inputs, editor.task_window);  // no follow-up task
  editor.Show(QStringLiteral("2400000"));
  PhotoTab& photos_tab = *editor.panel->Photos();
  ThumbnailListModel& tray = *photos_tab.Tray()->ListModel();
  ASSERT_EQ(tray.Count(), kPhotos + 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tray.PendingLoads() == 0; }, 10000));
  ASSERT_TRUE(tray.FileName(0).endsWith(cut));  // by its name, the first
  EXPECT_EQ(tray.Problem(0), PictureProblem::kCutShort);
  EXPECT_EQ(tray.data(tray.index(0), Qt::ToolTipRole).toString(),
            LanguageText(editor.state, Texts::kPhotoProblemCutShort));
  for (int i = 1; i < tray.Count(); ++i) EXPECT_EQ(tray.Problem(i), PictureProblem::kNone) << i;
  SaveScreen(editor.window, QStringLiteral("tray-photo-cut-short"));

  // The fill of the third entry's empty frames.
  ThumbnailListView* strip = editor.panel->StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  ASSERT_EQ(editor.state.CurrentPageIndex, 2);
  const std::size_t frames =
      PhotoLayers(editor.surface, 0, true).size() + PhotoLayers(editor.surface, 1, true).size();
  ASSERT_GT(frames, 0u);
  ASSERT_LE(frames, std::size_t(kPhotos));
  work.AutoSelectPhoto();
  QApplication::processEvents();
  EXPECT_TRUE(PhotoLayers(editor.surface, 0, true).empty());
  EXPECT_TRUE(PhotoLayers(editor.surface, 1, true).empty());
  EXPECT_FALSE(work.IsImageUsed(cut));
  EXPECT_EQ(editor.lists.tray.visible.Problem(0), PictureProblem::kCutShort);
  // The photos the work has are those that can be read.
  EXPECT_TRUE(photos_tab.PictureCount()->text().contains(QStringLiteral("%1/%2").arg(frames).arg(kPhotos)))
      << photos_tab.PictureCount()->text().toStdString();
  EXPECT_EQ(editor.host.messages, QStringList{LanguageText(editor.state, Texts::kPhotosLeftOutOfFill) +
                                              QStringLiteral("\nA0001.JPG") +
                                              LanguageText(editor.state, Texts::kPhotoReasonSeparator) +
                                              LanguageText(editor.state, Texts::kPhotoProblemCutShort)});
  QTest::qWait(50);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(editor.window, QStringLiteral("tray-photo-cut-short-filled"));
}

TEST_F(PanelWindow, TrayBoxesSortAndTheStripsScrollButtons) {
  Editor editor(program.Path());
  NewWork(editor);
  // The photos that the work's task added reach the full list's pictures in the background, each
  // reported to the panel as drawn, without a sort asking for them.
  const ThumbList& full = editor.lists.tray.all;
  ASSERT_EQ(full.Count(), kPhotos);
  EXPECT_TRUE(QTest::qWaitFor([&full] {
    for (int i = 0; i < full.Count(); ++i)
      if (full.Picture(i).isNull()) return false;
    return true;
  }));
  // Those decodes took their share of the program's memory budget.
  EXPECT_GE(editor.state.DecodeMemory.Begun(), kPhotos);
  editor.Show(QStringLiteral("2400000"));
  frmPicture& panel = *editor.panel;
  PhotoTab& photos = *panel.Photos();
  PhotoTray& tray = editor.lists.tray;
  // A photo put into a frame by double-click while used photos are hidden leaves the tray.
  QTest::mouseClick(photos.HideUsed(), Qt::LeftButton);
  ASSERT_TRUE(tray.hide_used);
  QTest::mouseClick(panel.StripBox()->Strip()->viewport(), Qt::LeftButton, {},
                    EntryCentre(panel.StripBox()->Strip(), 2));
  const std::vector<int> empty = PhotoLayers(editor.surface, 0, true);
  ASSERT_FALSE(empty.empty());
  QTest::mouseClick(
      editor.view->PicPreview()->viewport(), Qt::LeftButton, {},
      editor.surface.SurfaceToControl(MaskOf(editor.surface, empty.front()).center()).toPoint());
  ASSERT_EQ(editor.state.CurrentLayerIndex, empty.front());
  const QString chosen_photo = tray.visible.FileName(0);
  DoubleClick(photos.Tray(), 0);
  EXPECT_EQ(tray.visible.Count(), kPhotos - 1);
  EXPECT_NE(tray.visible.FileName(0), chosen_photo);
  EXPECT_TRUE(photos.PictureCount()->text().contains(QStringLiteral("1/%1").arg(kPhotos)));
  SaveScreen(panel, QStringLiteral("panel-04-hidden-used"));
  QTest::mouseClick(photos.HideUsed(), Qt::LeftButton);
  EXPECT_EQ(tray.visible.Count(), kPhotos);
  EXPECT_TRUE(photos.Tray()->ListModel()->Entry(0)->marked);
  // The photo's layer removed: the tray no longer marks the photo.
  QTest::keyClick(editor.view->PicPreview(), Qt::Key_Delete);
  EXPECT_FALSE(photos.Tray()->ListModel()->Entry(0)->marked);
  EXPECT_TRUE(photos.PictureCount()->text().contains(QStringLiteral("0/%1").arg(kPhotos)));

  // A template double-clicked in the templates tab lays the page out anew.
  QTest::mouseClick(panel.TabButton(kTabTemplates), Qt::LeftButton);
  std::vector<QRect> before;
  for (int n : PhotoLayers(editor.surface, 0, true)) before.push_back(MaskOf(editor.surface, n));
  DoubleClick(panel.Resources(kTabTemplates)->List(), 4);
  std::vector<QRect> after;
  for (int n : PhotoLayers(editor.surface, 0, true)) after.push_back(MaskOf(editor.surface, n));
  EXPECT_NE(after, before);
  SaveScreen(editor.window, QStringLiteral("panel-06-template-applied"));

  // The name order, chosen twice, reverses.
  photos.SetSortOrder(kSortName);
  const QString first_by_name = tray.visible.FileName(0);
  photos.SetSortOrder(kSortName);
  EXPECT_EQ(tray.visible.FileName(kPhotos - 1), first_by_name);
  // The date order keeps each photo's key once made.
  photos.SetSortOrder(kSortDate);
  const QString key = tray.all.CaptionText(0, 1);
  EXPECT_EQ(key.size(), 19);
  photos.SetSortOrder(kSortDate);
  for (int i = 0; i < tray.all.Count(); ++i) EXPECT_EQ(tray.all.CaptionText(i, 1).size(), 19);
  // The colour orders are the program's own sorts, on the photos' pictures: each key is the photo's
  // band order, and the tray follows the keys in the direction of the sort.
  photos.NowSort() = true;
  photos.SetSortOrder(kSortHue);
  std::vector<ColorSignature> signatures;
  for (int i = 0; i < tray.all.Count(); ++i) {
    ASSERT_FALSE(tray.all.Picture(i).isNull()) << i;
    signatures.push_back(GetColorSignature(tray.all.Picture(i)));
  }
  const QStringList hue_keys = HueSortKeys(signatures);
  std::set<QString> distinct;
  for (int i = 0; i < tray.all.Count(); ++i) {
    EXPECT_EQ(tray.all.CaptionText(i, 0), hue_keys[i]) << i;
    if (i > 0) {
      EXPECT_LE(hue_keys[i - 1], hue_keys[i]) << i;
    }
    distinct.insert(hue_keys[i]);
  }
  EXPECT_GT(distinct.size(), 1u);  // the drawn photos differ in hue
  EXPECT_EQ(tray.visible.FileName(0), tray.all.FileName(0));
  // The likeness order runs the other way now (the direction flips after each sort).
  photos.SetSortOrder(kSortSimilarity);
  for (int i = 0; i < tray.all.Count(); ++i) {
    EXPECT_FALSE(tray.all.CaptionText(i, 0).isEmpty()) << i;
    if (i > 0) {
      EXPECT_GE(tray.all.CaptionText(i - 1, 0), tray.all.CaptionText(i, 0)) << i;
    }
  }

  // The scroll buttons: a click scrolls one thumbnail and its spacing; held, they repeat on a timer.
  QScrollBar* bar = panel.StripBox()->Strip()->horizontalScrollBar();
  bar->setValue(0);
  QTest::mouseClick(panel.StripBox()->ScrollRight(), Qt::LeftButton);
  const int step = bar->value();
  EXPECT_EQ(step, panel.StripBox()->CellWidth() + kStripSpacing);
  QTest::mousePress(panel.StripBox()->ScrollRight(), Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return bar->value() >= std::min(bar->maximum(), 3 * step); }));
  QTest::mouseRelease(panel.StripBox()->ScrollRight(), Qt::LeftButton);
  const int held = bar->value();
  QTest::qWait(250);  // a while in which no further step is to come
  EXPECT_EQ(bar->value(), held);
  // (The wheel over the strip: TheWheelScrollsTheListUnderThePointerOneCellAStep.)

  // A page dragged over the strip: the marker stands just left of the entry it would go before, and
  // not over the entry after the dragged one.
  ThumbnailListView* strip = panel.StripBox()->Strip();
  bar->setValue(0);
  ASSERT_EQ(editor.lists.page_strip.Selected(), 2);
  std::unique_ptr<QMimeData> page(PageStripBox::DragData(2, QString()));
  const QPoint over_fifth = EntryCentre(strip, 5);
  QDragEnterEvent enter(over_fifth, Qt::MoveAction, page.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip->viewport(), &enter);
  QDragMoveEvent move(over_fifth, Qt::MoveAction, page.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip->viewport(), &move);
  ASSERT_TRUE(panel.StripBox()->MarkerVisible());
  const QRect fifth = strip->visualRect(strip->model()->index(5, 0));
  EXPECT_LT(panel.StripBox()->MarkerRect().left(), fifth.left() + 4);
  EXPECT_GT(panel.StripBox()->MarkerRect().left(), fifth.left() - 8);
  QDragLeaveEvent leave;
  QApplication::sendEvent(strip->viewport(), &leave);
  EXPECT_FALSE(panel.StripBox()->MarkerVisible());
  QDragMoveEvent after_source(EntryCentre(strip, 3), Qt::MoveAction, page.get(), Qt::LeftButton,
                              Qt::NoModifier);
  QApplication::sendEvent(strip->viewport(), &after_source);
  EXPECT_FALSE(panel.StripBox()->MarkerVisible());
}

TEST_F(PanelWindow, APageThatCannotBeSavedOrReadIsNeitherLeftNorWrittenOver) {
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  frmPicture& panel = *editor.panel;
  AppState& state = editor.state;
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  ASSERT_EQ(state.CurrentPageIndex, 2);
  // The work's folder cannot take the page: the user stays on it, told why.
  const QString folder = state.CurrentWorkFolder;
  state.CurrentWorkFolder = QStringLiteral("/dev/null/work");
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 3));
  EXPECT_EQ(state.CurrentPageIndex, 2);
  EXPECT_EQ(editor.lists.page_strip.Selected(), 2);
  EXPECT_EQ(editor.panel_windows.messages.size(), 1);
  state.CurrentWorkFolder = folder;
  // A damaged page file is said so and shown blank, and leaving it does not write the blank page.
  const QString damaged = ResolveIn(folder, *work.PagesFilename(4));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a page");
  file.close();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 4));
  ASSERT_EQ(state.CurrentPageIndex, 4);
  EXPECT_EQ(editor.panel_windows.messages.size(), 2);
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 5));
  EXPECT_EQ(state.CurrentPageIndex, 5);
  QFile again(damaged);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(again.readAll() == QByteArray("not a page"));
}

TEST_F(PanelWindow, APageWhoseLayersAreSpoiledIsShownBlankAndLeavingItKeepsItsFile) {
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  frmPicture& panel = *editor.panel;
  AppState& state = editor.state;
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 3));
  ASSERT_EQ(state.CurrentPageIndex, 3);
  ASSERT_GT(editor.surface.ObjectCount(), 1);  // page 3 holds the theme's layers
  // Page 4's layer stream spoiled right after its marker: the file's blocks are whole, its layers not.
  const QString damaged = ResolveIn(state.CurrentWorkFolder, *work.PagesFilename(4));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const qsizetype marker = bytes.indexOf(kPageFileMarker);
  ASSERT_GT(marker, 0);
  bytes[marker + kLayerStreamSignatureLength] = char(0x7f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();

  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 4));
  ASSERT_EQ(state.CurrentPageIndex, 4);
  EXPECT_EQ(editor.surface.ObjectCount(), 1);  // blank, not page 3
  ASSERT_EQ(editor.panel_windows.messages.size(), 1);
  EXPECT_EQ(editor.panel_windows.messages[0],
            LanguageText(state, 516) + LanguageText(state, Texts::kDamagedPageKeptOnSave));
  SaveScreen(editor.window, QStringLiteral("page-shown-blank"));
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 5));
  EXPECT_EQ(state.CurrentPageIndex, 5);
  QFile again(damaged);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(again.readAll() == bytes);
  EXPECT_FALSE(QFileInfo::exists(damaged + QStringLiteral(".damaged")));
}

TEST_F(PanelWindow, BordersByWidthAndTheFrameCopiedToAnotherPhoto) {
  Editor editor(program.Path());
  NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  frmPicture& panel = *editor.panel;
  PageSurface& surface = editor.surface;
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  const std::vector<int> frames = PhotoLayers(surface, 0, true);
  ASSERT_GE(frames.size(), 2u);
  QWidget* viewport = editor.view->PicPreview()->viewport();
  const auto select = [&](int n) {
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      surface.SurfaceToControl(MaskOf(surface, n).center()).toPoint());
    ASSERT_EQ(editor.state.CurrentLayerIndex, n);
  };
  QTest::mouseClick(panel.TabButton(kTabBorders), Qt::LeftButton);
  ResourceTab& borders = *panel.Resources(kTabBorders);
  select(frames[0]);
  // Three steps down the width list: a plain border three wide.
  QComboBox* widths = borders.Combo(QStringLiteral("Combo6"));
  widths->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(widths, Qt::Key_Down);
  EXPECT_EQ(GetLayerInfo(surface, frames[0]).has_frame, kYes);
  EXPECT_EQ(GetLayerInfo(surface, frames[0]).border_width, 3);
  QTest::mouseClick(borders.Controls().copy, Qt::LeftButton);
  ASSERT_NE(panel.FrameCopy(), nullptr);
  select(frames[1]);
  QTest::mouseClick(borders.Controls().paste, Qt::LeftButton);
  EXPECT_EQ(GetLayerInfo(surface, frames[1]).has_frame, kYes);
  EXPECT_EQ(GetLayerInfo(surface, frames[1]).border_width, 3);
  SaveScreen(editor.window, QStringLiteral("panel-07-frame-copied"));
  // While the width list's tag is set, choosing a width leaves the layer alone.
  panel.SetBorderWidthTag(QStringLiteral("busy"));
  QTest::keyClick(widths, Qt::Key_Down);
  EXPECT_EQ(GetLayerInfo(surface, frames[1]).border_width, 3);
  // Another product empties the copy.
  panel.InitAppearanceByProType(QStringLiteral("2400000"));
  EXPECT_EQ(panel.FrameCopy(), nullptr);
}

TEST_F(PanelWindow, TheWheelScrollsTheListUnderThePointerOneCellAStep) {
  Editor editor(program.Path());
  NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  editor.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window));
  frmPicture& panel = *editor.panel;
  // The pointer over the page strip gives it the focus and the wheel.
  ThumbnailListView* strip = panel.StripBox()->Strip();
  PointerOver(strip, EntryCentre(strip, 1));
  EXPECT_EQ(editor.wheel.MouseWheelTarget(), WheelTarget::PageStrip);
  EXPECT_EQ(editor.wheel.Hooked(), strip);
  ExpectOneCellAStep(strip, panel.StripBox()->CellWidth() + kStripSpacing);

  // The font list of the text tab, with enough previews to scroll: the pointer moved from the strip
  // to it takes the wheel over, and it scrolls by one preview and its spacing.
  ASSERT_OK(
      InitFontArray(editor.state, {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Serif CJK TC"),
                                   QStringLiteral("LXGW WenKai")}));
  const QStringList three = editor.state.FilteredFontNames;
  for (int i = 0; i < 4; ++i) editor.state.FilteredFontNames += three;
  panel.FnReadFonts(false);
  QTest::mouseClick(panel.TabButton(kTabText), Qt::LeftButton);
  ThumbnailListView* fonts = panel.Resources(kTabText)->ListAt(kFontList);
  ASSERT_EQ(fonts->ListModel()->Count(), 15);
  QTest::qWait(30);  // the list lays its new items out on a timer
  PointerOver(fonts, EntryCentre(fonts, 0));
  EXPECT_EQ(editor.wheel.MouseWheelTarget(), WheelTarget::ResourceList);
  EXPECT_EQ(editor.wheel.Hooked(), fonts);
  const int preview = fonts->visualRect(fonts->model()->index(1, 0)).left() -
                      fonts->visualRect(fonts->model()->index(0, 0)).left();
  ExpectOneCellAStep(fonts, preview);
  SaveScreen(panel, QStringLiteral("panel-09-fonts-scrolled"));
}

TEST_F(PanelWindow, ATrayPhotoAResourceAndAPagePhotoDraggedShowTheDragThumbnail) {
  Editor editor(program.Path());
  NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  editor.window.move(0, 0);
  editor.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window));
  frmPicture& panel = *editor.panel;
  const frmDragthumb& thumb = editor.drag_thumb;
  const QPoint aside = panel.TabButton(kTabPhotos)->mapToGlobal(QPoint(10, 10));  // takes no drop
  const auto global = [](ThumbnailListView* list, int index) {
    return list->viewport()->mapToGlobal(EntryCentre(list, index));
  };

  // A photo from the tray: its thumbnail at its own size.
  ThumbnailListView* tray = panel.Photos()->Tray();
  const QImage photo = tray->ListModel()->Picture(0);
  ExpectThumbFollowedAndWent(
      thumb, DragWithTheMouse(thumb, global(tray, 0), aside, QStringLiteral("panel-10-drag-tray-photo")),
      photo.deviceIndependentSize().toSize(), photo);

  // A background from its tab.
  QTest::mouseClick(panel.TabButton(kTabBackgrounds), Qt::LeftButton);
  ThumbnailListView* backgrounds = panel.Resources(kTabBackgrounds)->List();
  ASSERT_GT(backgrounds->ListModel()->Count(), 0);
  const QSize background = backgrounds->ListModel()->Picture(0).deviceIndependentSize().toSize();
  ExpectThumbFollowedAndWent(
      thumb,
      DragWithTheMouse(thumb, global(backgrounds, 0), aside, QStringLiteral("panel-10-drag-background")),
      background);

  // The photo of a frame on the page, by its drag handle: scaled to 120 pixels on its longer side.
  QTest::mouseClick(panel.TabButton(kTabPhotos), Qt::LeftButton);
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  const std::vector<int> empty = PhotoLayers(editor.surface, 0, true);
  ASSERT_FALSE(empty.empty());
  QWidget* canvas = editor.view->PicPreview()->viewport();
  const QPoint frame =
      editor.surface.SurfaceToControl(MaskOf(editor.surface, empty.front()).center()).toPoint();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, frame);
  DoubleClick(tray, 0);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, frame);
  QWidget* handle = editor.view->Tool(CanvasTool::Drag);
  ASSERT_TRUE(handle->isVisible());
  const QImage layer_picture = editor.surface.PictureWithAlpha(GetLayerObjectIndexes(empty.front())->picture);
  const QSize scaled = DragThumbPictureSize(layer_picture.size(), true);
  ExpectThumbFollowedAndWent(thumb,
                             DragWithTheMouse(thumb, handle->mapToGlobal(handle->rect().center()), aside,
                                              QStringLiteral("panel-10-drag-page-photo")),
                             scaled);
}

// A failed change in the lower panel reaches the customer as a text of the language file: each row
// forces one failure as a user meets it (a photo gone from its folder, a folder where a page or work
// file has to be written, a frame grown too large for a border, a page surface that cannot take
// another layer) and checks that the one message shown is the text the language file gives for it.
// The language file holds marker texts here, so that any other words would show.
namespace {

struct FailureCase {
  Editor& editor;
  ProductDocument& work;
  frmPicture& panel;
  ThumbnailListView* strip;
  std::vector<int> frames;  // the empty photo frames of side 0 of the page shown

  QWidget* Canvas() const { return editor.view->PicPreview()->viewport(); }
  void Select(int n) {
    QTest::mouseClick(Canvas(), Qt::LeftButton, {},
                      editor.surface.SurfaceToControl(MaskOf(editor.surface, n).center()).toPoint());
    ASSERT_EQ(editor.state.CurrentLayerIndex, n);
  }
  // A folder, not empty, where a file is written: the rename onto it fails, root or not.
  void Block(const QString& stored_path) {
    const QString path = ResolvePath(stored_path);
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/in the way")));
  }
  QString PageFile(int index) const {
    return editor.state.CurrentWorkFolder + QLatin1Char('\\') + *work.PagesFilename(index);
  }
  QString WorkFile() const {
    return editor.state.CurrentWorkFolder + QLatin1Char('\\') + work.name + QStringLiteral(".wrk");
  }
  void RemoveTrayPhoto(int index) {
    const QString photo = ResolvePath(editor.lists.tray.visible.FileName(index));
    ASSERT_TRUE(QFile::remove(photo)) << photo.toStdString();
  }
  // A frame whose window the record makes larger than any picture may be.
  void GrowPastAnyPicture(int n) {
    LayerInfo info = GetLayerInfo(editor.surface, n);
    info.mask_width = info.mask_height = 20000;
    ASSERT_OK(SetLayerInfo(editor.surface, n, info));
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Tab(int tab) { Click(panel.TabButton(tab)); }
  const ResourceRowControls& Row(int tab) { return panel.Resources(tab)->Controls(); }
  int BackgroundOfSide0() const {
    for (int n = 1; n <= GetLayerCount(editor.surface); ++n) {
      const LayerInfo info = GetLayerInfo(editor.surface, n);
      if (info.kind == kLayerBackground && info.side == 0) return n;
    }
    return 0;
  }
};

struct PanelFailure {
  const char* place;
  std::function<void(FailureCase&)> force;  // sets the failure up
  std::function<void(FailureCase&)> act;    // what the user does
  int text;                                 // the text the customer reads
};

const PanelFailure kPanelFailures[] = {
    {"the tray's double click on a photo that is gone",
     [](FailureCase& c) {
       c.Select(c.frames[0]);
       c.RemoveTrayPhoto(0);
     },
     [](FailureCase& c) { DoubleClick(c.panel.Photos()->Tray(), 0); }, Texts::kPictureNotPlaced},
    {"the tray's photo as background when it is gone",
     [](FailureCase& c) {
       ThumbnailListView* tray = c.panel.Photos()->Tray();
       QTest::mouseClick(tray->viewport(), Qt::LeftButton, {}, EntryCentre(tray, 0));
       c.RemoveTrayPhoto(0);
       c.Tab(kTabBackgrounds);
     },
     [](FailureCase& c) { c.Click(c.Row(kTabBackgrounds).photo_as_background); }, Texts::kPictureNotPlaced},
    {"a border width on a frame too large for one",
     [](FailureCase& c) {
       c.Tab(kTabBorders);
       c.Select(c.frames[0]);
       c.GrowPastAnyPicture(c.frames[0]);
       c.Row(kTabBorders).border_width->setFocus();
     },
     [](FailureCase& c) { QTest::keyClick(c.Row(kTabBorders).border_width, Qt::Key_Down); },
     Texts::kFrameNotApplied},
    {"a frame pasted on a frame too large for it",
     [](FailureCase& c) {
       c.Tab(kTabBorders);
       c.Select(c.frames[0]);
       QComboBox* widths = c.Row(kTabBorders).border_width;
       widths->setFocus();
       for (int i = 0; i < 3; ++i) QTest::keyClick(widths, Qt::Key_Down);
       c.Click(c.Row(kTabBorders).copy);
       ASSERT_NE(c.panel.FrameCopy(), nullptr);
       c.Select(c.frames[1]);
       c.GrowPastAnyPicture(c.frames[1]);
     },
     [](FailureCase& c) { c.Click(c.Row(kTabBorders).paste); }, Texts::kFrameNotApplied},
    {"a background colour on a background that lost its picture",
     [](FailureCase& c) {
       const int n = c.BackgroundOfSide0();
       ASSERT_GT(n, 0);
       c.editor.surface.ClearPicture(GetLayerObjectIndexes(n)->picture);
       c.Tab(kTabBackgrounds);
     },
     [](FailureCase& c) {
       // The colour dialog is answered with its first colour, as soon as it shows.
       QTimer watch;
       watch.setInterval(kWatchMs);
       QObject::connect(&watch, &QTimer::timeout, [&watch] {
         auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
         if (!dialog) return;
         watch.stop();
         dialog->accept();
       });
       watch.start();
       c.Click(c.Row(kTabBackgrounds).background_colour);
     },
     Texts::kOperationNotDone},
    {"an adornment pasted on a page that cannot take another layer",
     [](FailureCase& c) {
       c.Tab(kTabAdornments);
       ThumbnailListView* list = c.panel.Resources(kTabAdornments)->List();
       ASSERT_GT(list->ListModel()->Count(), 0);
       const QPoint middle = c.Canvas()->rect().center();
       ASSERT_TRUE(DropOn(c.Canvas(),
                          ResourceTab::DragData(kTabAdornments, 0, list->ListModel()->FileName(0)), middle));
       ASSERT_EQ(GetLayerInfo(c.editor.surface, c.editor.state.CurrentLayerIndex).kind,
                 kLayerDroppedAdornment);
       c.Click(c.Row(kTabAdornments).copy);
       c.editor.surface.AddObject();  // an object of no layer: the page's objects no longer come in threes
     },
     [](FailureCase& c) { c.Click(c.Row(kTabAdornments).paste); }, Texts::kOperationNotDone},
    {"a page moved in the strip when the work file cannot be written",
     [](FailureCase& c) {
       QTest::mouseClick(c.strip->viewport(), Qt::LeftButton, {}, EntryCentre(c.strip, 4));
       ASSERT_EQ(c.editor.state.CurrentPageIndex, 4);
       c.Block(c.WorkFile());
     },
     [](FailureCase& c) {
       ASSERT_TRUE(
           DropOn(c.strip->viewport(), PageStripBox::DragData(4, QString()), EntryCentre(c.strip, 8)));
     },
     Texts::kCouldNotSave},
    {"a page added when the page shown cannot be written", [](FailureCase& c) { c.Block(c.PageFile(2)); },
     [](FailureCase& c) { c.Click(c.panel.StripBox()->AddPage()); }, Texts::kCouldNotSave},
    {"leaving a page that cannot be written", [](FailureCase& c) { c.Block(c.PageFile(2)); },
     [](FailureCase& c) {
       QTest::mouseClick(c.strip->viewport(), Qt::LeftButton, {}, EntryCentre(c.strip, 3));
     },
     Texts::kPageNotSaved},
    {"the preview when the page shown cannot be written", [](FailureCase& c) { c.Block(c.PageFile(2)); },
     [](FailureCase& c) { c.Click(c.panel.CommandNext()); }, Texts::kPageNotSaved},
    {"the preview when the work file cannot be written", [](FailureCase& c) { c.Block(c.WorkFile()); },
     [](FailureCase& c) { c.Click(c.panel.CommandNext()); }, Texts::kCouldNotSave},
};

}  // namespace

TEST_F(PanelWindow, AFailedChangeSpeaksTheLanguageFilesWords) {
  for (const PanelFailure& row : kPanelFailures) {
    SCOPED_TRACE(row.place);
    QString folder;
    {
      Editor editor(program.Path());
      ProductDocument& work = NewWork(editor);
      editor.Show(QStringLiteral("2400000"));
      folder = ResolvePath(editor.state.CurrentWorkFolder);
      ThumbnailListView* strip = editor.panel->StripBox()->Strip();
      QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
      ASSERT_EQ(editor.state.CurrentPageIndex, 2);
      FailureCase c{editor, work, *editor.panel, strip, PhotoLayers(editor.surface, 0, true)};
      ASSERT_GE(c.frames.size(), 2u);
      for (int n = 1; n < editor.state.LanguageTexts.size(); ++n)
        editor.state.LanguageTexts[n] = QStringLiteral("text %1").arg(n);
      row.force(c);
      if (testing::Test::HasFatalFailure()) return;
      editor.panel_windows.messages.clear();
      row.act(c);
      EXPECT_EQ(editor.panel_windows.messages, QStringList{QStringLiteral("text %1").arg(row.text)});
    }
    // The next row starts from a work of its own.
    ASSERT_TRUE(QDir(folder).removeRecursively());
  }

  // The first row in the program's own words, shown as the program shows the panel's messages.
  Editor editor(program.Path());
  ProductDocument& work = NewWork(editor);
  editor.Show(QStringLiteral("2400000"));
  editor.window.move(0, 0);
  ThumbnailListView* strip = editor.panel->StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 2));
  FailureCase c{editor, work, *editor.panel, strip, PhotoLayers(editor.surface, 0, true)};
  ASSERT_FALSE(c.frames.empty());
  kPanelFailures[0].force(c);
  kPanelFailures[0].act(c);
  const QString said = LanguageText(editor.state, Texts::kPictureNotPlaced);
  ASSERT_FALSE(said.isEmpty());
  ASSERT_EQ(editor.panel_windows.messages, QStringList{said});
  bool shown = false;
  QTimer::singleShot(400, [&] {  // the box up and drawn, for the picture
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text() == said;
    QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, 0, 0, editor.window.frameGeometry().width(), editor.window.frameGeometry().height())
        .save(QStringLiteral(VELLORAN_SCREENS_DIR "/panel-11-photo-not-placed.png"));
    box->accept();
  });
  QMessageBox::information(&editor.window, LanguageText(editor.state, Texts::kMessageTitle), said);
  EXPECT_TRUE(shown);
}

namespace {

// A book variant made on the demo shop's photo-book theme, whose template set is put under the
// variant's product type as well; its photos stay in the tray, so its frames are empty.
ProductDocument& NewVariant(Editor& editor, const ProgramFolder& program, const QStringList& photos,
                            const QString& pro_type) {
  RegisterBookProducts(editor.factory);
  ThemeChoice theme;
  const QString set = ResolvePath(program.Path() + QStringLiteral("\\data\\index\\") + theme.pro_type +
                                  QLatin1Char('\\') + theme.theme);
  theme.pro_type = pro_type;
  const QString copy = program.File(QStringLiteral("Data/index/%1/%2").arg(pro_type, theme.theme));
  QDir().mkpath(QFileInfo(copy).absolutePath());
  EXPECT_TRUE(QFile::copy(set, copy)) << set;
  ProductDocument& work = editor.MakeProduct(pro_type);
  LayOutOnTheme(work, editor.state, theme, QStringLiteral("春日"));
  BuildOnTheme(*editor.tasks, editor.state, editor.task_window, photos, false);
  return work;
}

// The captions the panel's template-set list shows.
QStringList ListCaptions(ThumbnailListView* list) {
  QStringList captions;
  for (int i = 0; i < list->ListModel()->Count(); ++i)
    captions << list->ListModel()->CaptionText(i, kNameCaption);
  return captions;
}

}  // namespace

TEST_F(PanelWindow, AnAlbumsTemplateSetAndCheckListSpeakOfItsSpreads) {
  Editor editor(program.Path());
  ProductDocument& work = NewVariant(editor, program, chosen, QString::fromLatin1(kProductAlbum));
  ASSERT_GE(work.PagesCount(), 5);
  editor.Show(QString::fromLatin1(kProductAlbum));
  editor.window.move(0, 0);
  frmPicture& panel = *editor.panel;
  const AppState& state = editor.state;

  // The template tab lists the set by the album's places: the two cover halves, then page numbers.
  QTest::mouseClick(panel.TabButton(kTabTemplates), Qt::LeftButton);
  ResourceTab& templates = *panel.Resources(kTabTemplates);
  QComboBox* sets = templates.Controls().template_sets;
  ASSERT_GE(sets->count(), 1);
  editor.lists.resource_lists[kTemplateSetList].Clear();
  // The user picks the set again from the box's list.
  QTest::mouseClick(sets, Qt::LeftButton);
  QAbstractItemView* choices = sets->view();
  ASSERT_TRUE(QTest::qWaitFor([choices] { return choices->isVisible(); }));
  QTest::keyClick(choices, Qt::Key_Return);
  ThumbnailListView* list = templates.List();
  ASSERT_GE(list->ListModel()->Count(), 4);
  const QString mark = LanguageText(state, Texts::kPageMark);
  EXPECT_EQ(ListCaptions(list).mid(0, 4),
            (QStringList{LanguageText(state, Texts::kBackCover), LanguageText(state, Texts::kFrontCover),
                         QStringLiteral("1") + mark, QStringLiteral("2") + mark}));
  QTest::qWait(100);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(editor.window, QStringLiteral("variants-01-album-template-set"));

  // The check list names the spreads by their strip captions; a click opens the spread.
  work.SetPageUsedFile1(3, QStringLiteral("*GONE.JPG*"));
  ASSERT_FALSE(work.CheckAllPages());
  frmCheckAlbum check(editor.state, editor.lists, editor.document_windows, &editor.window);
  check.move(editor.window.width() - check.width() - 40, 120);
  check.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&check));
  QTreeWidget* rows = check.ListView1();
  int row_of_3 = -1;
  for (int r = 0; r < rows->topLevelItemCount(); ++r) {
    const int tag = rows->topLevelItem(r)->data(0, frmCheckAlbum::kTagRole).toInt();
    EXPECT_EQ(rows->topLevelItem(r)->text(0), editor.lists.page_strip.CaptionText(tag, kNameCaption));
    if (tag == 3) row_of_3 = r;
  }
  ASSERT_GE(row_of_3, 0);
  EXPECT_EQ(rows->topLevelItem(row_of_3)->text(0), QStringLiteral("5 | 6"));
  EXPECT_TRUE(rows->topLevelItem(row_of_3)->text(1).contains(LanguageText(state, Texts::kPhotoFileMissing)));
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                    rows->visualItemRect(rows->topLevelItem(row_of_3)).center());
  EXPECT_EQ(state.CurrentPageIndex, 3);
  EXPECT_EQ(editor.lists.page_strip.Selected(), 3);
  EXPECT_TRUE(panel.StripBox()->Strip()->ListModel()->Entry(3)->marked);
  EXPECT_FALSE(panel.StripBox()->Strip()->ListModel()->Entry(0)->marked);
  QTest::qWait(100);  // the repaint reaches the screen; for the picture only
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  QGuiApplication::primaryScreen()
      ->grabWindow(0, 0, 0, editor.window.frameGeometry().width(), editor.window.frameGeometry().height())
      .save(QStringLiteral(VELLORAN_SCREENS_DIR "/variants-02-album-check-list.png"));
}

TEST_F(PanelWindow, TheNoteBooksCheckListOpensAPageWhoseNameStaysMarkedAsCurrent) {
  Editor editor(program.Path());
  ProductDocument& work = NewVariant(editor, program, chosen, QString::fromLatin1(kProductNoteBook));
  ASSERT_GE(work.PagesCount(), 4);
  // One page has a name of its own (its page file gives it when the work is opened); the others
  // are shown by their place.
  work.SetPagesName(2, QStringLiteral("海邊的早晨"));
  work.RefreshAlbumNames();
  editor.Show(QString::fromLatin1(kProductNoteBook));
  editor.window.move(0, 0);
  frmPicture& panel = *editor.panel;
  ThumbnailListView* strip = panel.StripBox()->Strip();

  // The check list opens the spread clicked; its caption in the strip is the page's name, marked.
  work.SetPagesResult(2, LanguageText(editor.state, Texts::kEmptyPhotoFrame));
  ASSERT_FALSE(work.CheckAllPages());
  frmCheckAlbum check(editor.state, editor.lists, editor.document_windows, &editor.window);
  check.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&check));
  QTreeWidget* rows = check.ListView1();
  ASSERT_GE(rows->topLevelItemCount(), 1);
  int row_of_2 = -1;
  for (int r = 0; r < rows->topLevelItemCount(); ++r)
    if (rows->topLevelItem(r)->data(0, frmCheckAlbum::kTagRole).toInt() == 2) row_of_2 = r;
  ASSERT_GE(row_of_2, 0);
  EXPECT_EQ(rows->topLevelItem(row_of_2)->text(0), QStringLiteral("海邊的早晨"));
  EXPECT_EQ(rows->topLevelItem(0)->text(0), editor.lists.page_strip.CaptionText(0, kNameCaption));
  EXPECT_FALSE(rows->topLevelItem(0)->text(0).isEmpty());
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                    rows->visualItemRect(rows->topLevelItem(row_of_2)).center());
  ASSERT_EQ(editor.state.CurrentPageIndex, 2);
  QTest::qWait(50);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(check, QStringLiteral("variants-03-note-book-check-list"));
  check.close();

  // The document captions its strip anew, as it does after a page is added: the page names stay, and
  // the current page keeps its mark.
  work.RefreshAlbumNames();
  ThumbnailListModel& model = *strip->ListModel();
  EXPECT_EQ(model.CaptionText(2, kNameCaption), QStringLiteral("海邊的早晨"));
  EXPECT_EQ(model.CaptionText(3, kNameCaption), QStringLiteral("5 | 6"));
  for (int e = 0; e < model.Count(); ++e) EXPECT_EQ(model.Entry(e)->marked, e == 2) << e;
}

// The album made from its own demo theme, with the shop's album layouts installed as the layout tab
// reads them: the tab offers the album's page-shaped layouts, and one dragged onto the right half of
// an inner spread lays its photo windows inside that half and leaves the left half as it was.
class VariantLayouts : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(shop.Start());
    program.LinkWorkPieces();
    program.PutMaterials(QString::fromLatin1(kProductAlbum), QStringLiteral("201"));
    ASSERT_OK(program.FetchTheme(shop, album));
    PhotoRoll roll;
    roll.count = kPhotos;
    roll.name = QStringLiteral("婚禮 %1.jpg");
    chosen = DrawPhotos(photos.Path(), roll);
  }

  ShopOnLoopback shop;
  ProgramFolder program;
  ScratchFolder photos;
  QStringList chosen;
  ThemeChoice album{.pro_type = QString::fromLatin1(kProductAlbum),
                    .pro_id = QStringLiteral("201"),
                    .theme = QStringLiteral("20001"),
                    .width = 4800,
                    .height = 1800,
                    .resolution = 254,
                    .shape = 0,
                    .pages = 15,
                    .min_pages = 14,
                    .max_pages = 40};
};

TEST_F(VariantLayouts, TheAlbumsLayoutTabLaysAnAlbumLayoutOnTheHalfItIsDroppedOn) {
  Editor editor(program.Path());
  RegisterBookProducts(editor.factory);
  ProductDocument& work = editor.MakeProduct(album.pro_type);
  LayOutOnTheme(work, editor.state, album, QStringLiteral("我們的婚禮"));
  BuildOnTheme(*editor.tasks, editor.state, editor.task_window, chosen, false);
  ASSERT_TRUE(editor.task_window.messages.isEmpty()) << editor.task_window.messages.join(QLatin1Char('\n'));
  editor.Show(album.pro_type);
  editor.window.move(0, 0);
  AppState& state = editor.state;
  frmPicture& panel = *editor.panel;
  PageSurface& surface = editor.surface;
  QWidget* viewport = editor.view->PicPreview()->viewport();
  ThumbnailListView* strip = panel.StripBox()->Strip();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, EntryCentre(strip, 3));
  ASSERT_EQ(state.CurrentPageIndex, 3);

  // The tab lists the subjects of the album's layouts, each of them of the album's page: previews of
  // one landscape page, not of a spread.
  QTest::mouseClick(panel.TabButton(kTabLayouts), Qt::LeftButton);
  ResourceTab& layouts = *panel.Resources(kTabLayouts);
  QComboBox* subjects = layouts.Controls().categories;
  ASSERT_NE(subjects, nullptr);
  const int two = subjects->findText(QStringLiteral("2張"));
  ASSERT_GE(two, 0);
  subjects->setCurrentIndex(two);
  ThumbnailListView* list = layouts.List();
  ASSERT_EQ(list->ListModel()->Count(), 2);
  for (int i = 0; i < list->ListModel()->Count(); ++i)
    EXPECT_TRUE(QFileInfo(list->ListModel()->FileName(i)).fileName().startsWith(QStringLiteral("ly-ab-")))
        << list->ListModel()->FileName(i).toStdString();
  QTest::qWait(100);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(editor.window, QStringLiteral("variants-10-album-layouts-tab"));

  // Dropped on the right half: its two photo windows lie inside that half.
  std::vector<QRect> left_before, right_before;
  for (int n : PhotoLayers(surface, 0, true)) left_before.push_back(MaskOf(surface, n));
  for (int n : PhotoLayers(surface, 1, true)) right_before.push_back(MaskOf(surface, n));
  const int half = work.pageWidth;
  const QPointF right_centre(half * 1.5, work.GetalbumHeight() / 2.0);
  // The second of the subject: a portrait photo beside a smaller landscape one.
  ASSERT_TRUE(DropOn(viewport, ResourceTab::DragData(kTabLayouts, 1, list->ListModel()->FileName(1)),
                     surface.SurfaceToControl(right_centre).toPoint()));
  EXPECT_EQ(state.CurrentPageSide, 1);
  const std::vector<int> right = PhotoLayers(surface, 1, true);
  ASSERT_EQ(right.size(), 2u);
  ASSERT_LT(half, work.GetalbumWidth()) << "a page of the spread";
  // A size may be rounded up a view pixel.
  const QRect right_half(half, 0, work.GetalbumWidth() - half + 1, work.GetalbumHeight() + 1);
  std::vector<QRect> right_after;
  for (int n : right) {
    right_after.push_back(MaskOf(surface, n));
    EXPECT_TRUE(right_half.contains(right_after.back())) << n;
  }
  EXPECT_NE(right_after, right_before);
  EXPECT_GT(right_after[0].height(), right_after[0].width()) << "the portrait one";
  EXPECT_GT(right_after[1].width(), right_after[1].height()) << "the landscape one";
  std::vector<QRect> left_after;
  for (int n : PhotoLayers(surface, 0, true)) left_after.push_back(MaskOf(surface, n));
  EXPECT_EQ(left_after, left_before) << "the left half keeps its places";
  QTest::qWait(100);  // the layouts and repaints the last step posted; for the picture only
  SaveScreen(editor.window, QStringLiteral("variants-11-album-layout-dropped"));
}
