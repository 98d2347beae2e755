// The page editor window on a work of each book variant, driven with the mouse: the guides the work
// draws over its spread follow the zoom, clicks on a half move the highlight of the half being edited,
// and the title spread's left half takes no drop. Pictures of each class's guides at 100 per cent and
// zoomed in go to build/screens/editor/.
#include "canvas_doubles.h"
#include "document_world.h"
#include "engine/core/language.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "engine/variants/book/book_products.h"
#include "screen_shots.h"
#include "ui/editor/document_canvas_work.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

namespace {

QString Material(const char* kind, int nth) {
  QDirIterator it(QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS "/materials/") + QLatin1String(kind),
                  {QStringLiteral("*.mrs")}, QDir::Files, QDirIterator::Subdirectories);
  QStringList found;
  while (it.hasNext()) found << it.next();
  found.sort();
  return found.value(nth);
}

QString DrawnPhoto(const ScratchFolder& folder) {
  const QString path = folder.File(QStringLiteral("image/SEA.JPG"));
  QDir().mkpath(folder.File(QStringLiteral("image")));
  QImage photo(1500, 1000, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient sky(0, 0, 0, 1000);
  sky.setColorAt(0, QColor(110, 165, 215));
  sky.setColorAt(1, QColor(235, 205, 160));
  p.fillRect(photo.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 105, 150));
  p.drawRect(0, 640, 1500, 360);
  p.setBrush(QColor(250, 225, 120));
  p.drawEllipse(QPoint(1100, 300), 110, 110);
  p.end();
  EXPECT_TRUE(photo.save(path, "JPG"));
  return path;
}

struct Variant {
  const char* code;
  const char* name;  // of the pictures
};
constexpr Variant kAlbum{"200000", "album"};
constexpr Variant kMagazine{"3700000", "magazine"};
constexpr Variant kNoteBook{"300000", "notebook"};
constexpr Variant kMiniAlbum{"3200000", "minialbum"};

class SpreadGuidesWindow : public testing::Test {
 protected:
  // A work of the variant on entry `index`: a spread of 1200 x 400 at 300 dpi and scale 2, its left
  // half (or the mini album's whole page) with a background and a photo, its right half empty.
  void SetUp() override { RegisterBookProducts(world.factory); }

  void Open(const Variant& variant, int index) {
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(variant.code)));
    work = world.state.CurrentWork.get();
    LoadLanguageFile(world.state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
    world.state.CurrentWorkFolder = folder.Path();
    world.state.PreviewScale = 2;
    work->resolution = 300;
    work->SetalbumWidth(1200);
    work->SetalbumHeight(400);
    work->pageWidth = work->EditDoublePage() ? 600 : 1200;
    work->pageHeight = 400;
    EXPECT_OK(work->SetPagesCount(8));
    world.state.CurrentPageIndex = index;
    canvas_work = std::make_unique<DocumentCanvasWork>(*work);
    view = std::make_unique<frmView>(world.state, world.surface, panel, dialogs);
    view->SetWork(canvas_work.get());
    view->resize(1280, 760);
    view->InitAppearanceByProType(QString::fromLatin1(variant.code));
    BuildPage();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->FitView();
    // As the page strip does when it shows an entry.
    world.state.CurrentPageSide = 0;
    work->ShowMargin(true);
    work->ShowActivePage(true, 0);
    ASSERT_TRUE(Drawn());
  }
  // Lets events run until the view has drawn every change it was told of.
  bool Drawn() const {
    return WaitFor([this] { return view->PicPreview()->PendingDamage().isEmpty(); });
  }

  void BuildPage() {
    PageSurface& surface = world.surface;
    surface.Reset();
    QImage page(1200, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    surface.SetPicture(0, page);
    LayerContext& layers = view->Context().layers;
    auto made = ModuleTemplate::CreateLayerGroup(surface, kLayerBackground);
    ASSERT_TRUE(made.has_value());
    LayerInfo bg = ModuleLayer::GetLayerInfo(surface, made->layer);
    bg.kind = kLayerBackground;
    bg.side = 0;
    bg.transparency = 255;
    ModuleLayer::ResetLayerMask(layers, made->layer, bg);
    EXPECT_OK(ModuleLayer::SetLayerPicture(layers, made->layer, Material("background", 1), bg, false));
    EXPECT_OK(ModuleLayer::SetLayerInfo(surface, made->layer, bg));

    auto frame = ModuleTemplate::CreateLayerGroup(surface, kLayerPhoto);
    ASSERT_TRUE(frame.has_value());
    const int n = frame->layer;
    LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    const QRect mask(80, 70, 420, 260);
    info.kind = kLayerPhoto;
    info.side = 0;
    info.transparency = 255;
    info.has_mask = kYes;
    info.mask_left = mask.left(), info.mask_top = mask.top();
    info.mask_width = mask.width(), info.mask_height = mask.height();
    info.backup_mask_width = mask.width(), info.backup_mask_height = mask.height();
    QImage white(mask.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    const int m = ModuleLayer::GetLayerObjectIndexes(n)->mask;
    surface.SetPicture(m, white);
    surface.SetRect(m, mask);
    EXPECT_OK(ModuleLayer::PutListPhotoInLayer(layers, n, info, DrawnPhoto(folder), false));
    world.state.CurrentLayerIndex = 0;
    ModuleLayer::SelectLayer(layers, 0, false);
  }

  PageSurface& Surface() { return world.surface; }
  QWidget* Viewport() const { return view->PicPreview()->viewport(); }
  QPoint At(QPointF page) const { return world.surface.SurfaceToControl(page).toPoint(); }
  QString Property(const char* name, const char* property) {
    return Surface().VectorProperty(Surface().FindVector(QString::fromLatin1(name)),
                                    QString::fromLatin1(property));
  }
  bool Shown(const char* name) {
    return Surface().FindVector(QString::fromLatin1(name)) != PageSurface::kNone &&
           Property(name, "VISIBLE") == QLatin1String("1");
  }
  void Click(QPointF page) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(page));
    EXPECT_TRUE(Drawn());
  }
  void WheelZoomIn(QPointF page, int notches) {
    for (int i = 0; i < notches; ++i) {
      const QPoint at = At(page);
      QWheelEvent wheel(QPointF(at), QPointF(Viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(Viewport(), &wheel);
    }
    EXPECT_TRUE(Drawn());
  }
  // A drag of a tray photo moved over the page at a point: whether the page takes it there.
  bool TakesTrayPhotoAt(QPointF page) {
    const CanvasDragItem tray{kDragPhotoTray, 0, 0};
    QMimeData data;
    data.setData(QString::fromLatin1(kCanvasDragMimeType), EncodeDragItem(tray));
    const QPoint at = At(page);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QDragLeaveEvent leave;
    QApplication::sendEvent(Viewport(), &leave);
    return move.isAccepted();
  }
  // The pictures of the guides at 100 per cent and zoomed in on the fold.
  void ShootAtTwoZooms(const Variant& variant) {
    Surface().SetZoom(100);
    EXPECT_TRUE(Drawn());
    SaveScreen(*view, QStringLiteral("spread-%1-100").arg(QLatin1String(variant.name)));
    WheelZoomIn(QPointF(600, 200), 6);
    SaveScreen(*view, QStringLiteral("spread-%1-zoomed").arg(QLatin1String(variant.name)));
  }

  ScratchFolder folder;
  DocumentWorld world;
  ProductDocument* work = nullptr;
  FakeCanvasPanel panel;
  FakeCanvasDialogs dialogs;
  std::unique_ptr<DocumentCanvasWork> canvas_work;
  std::unique_ptr<frmView> view;
};

TEST_F(SpreadGuidesWindow, TheAlbumsGuidesFollowTheZoomAndClicksMoveTheHighlight) {
  Open(kAlbum, 2);
  EXPECT_TRUE(Shown("Margin"));
  EXPECT_TRUE(Shown("MarginCenter"));
  EXPECT_FALSE(Shown("PageInfo0"));  // the left half holds layers
  EXPECT_TRUE(Shown("PageInfo1"));
  EXPECT_TRUE(Shown("PageLeft"));
  // 0.25 cm at 300 dpi and scale 2: twice the guide 30 pixels, the pen 16 at zoom 100; the fold band
  // one centimetre, 59 pixels, either side of the fold.
  Surface().SetZoom(100);
  ASSERT_TRUE(Drawn());
  EXPECT_EQ(Property("Margin", "PENWIDTH"), QStringLiteral("16"));
  EXPECT_EQ(Property("Margin", "LEFT"), QStringLiteral("8"));
  EXPECT_EQ(Property("MarginCenter", "LEFT"), QStringLiteral("541"));
  EXPECT_EQ(Property("MarginCenter", "WIDTH"), QStringLiteral("118"));
  // The wheel zooms in: the frame's pen widens with the zoom and its place follows.
  WheelZoomIn(QPointF(600, 200), 4);
  const double zoom = Surface().Zoom();
  ASSERT_GT(zoom, 150);
  const int pen = int(std::nearbyint(zoom / 100 * 16));
  EXPECT_EQ(Property("Margin", "PENWIDTH").toInt(), pen);
  EXPECT_EQ(Property("Margin", "LEFT").toInt(), int(std::nearbyint(100 / zoom * (pen / 2.0) - 1)));
  EXPECT_EQ(Property("MarginCenter", "WIDTH"), QStringLiteral("118"));  // the band keeps its size
  // Scrolling draws the guides again where they were on the page.
  const QString left_before = Property("Margin", "LEFT");
  Surface().SetScroll(Surface().Scroll() + QPoint(120, 40));
  ASSERT_TRUE(Drawn());
  EXPECT_EQ(Property("Margin", "LEFT"), left_before);
  view->FitView();
  ASSERT_TRUE(Drawn());

  // A click on the right half makes it the one being edited, and its highlight takes over.
  Click(QPointF(900, 200));
  EXPECT_EQ(world.state.CurrentPageSide, 1);
  EXPECT_TRUE(Shown("PageRight"));
  EXPECT_FALSE(Shown("PageLeft"));
  EXPECT_EQ(Property("PageRight", "LEFT"), QStringLiteral("600"));
  SaveScreen(*view, QStringLiteral("spread-album-right-half"));
  // Just left of the fold is the left half again.
  Click(QPointF(597, 200));
  EXPECT_EQ(world.state.CurrentPageSide, 0);
  EXPECT_TRUE(Shown("PageLeft"));
  EXPECT_FALSE(Shown("PageRight"));
  EXPECT_EQ(Property("PageLeft", "LEFT"), QStringLiteral("-3"));
  SaveScreen(*view, QStringLiteral("spread-album-left-half"));
  ShootAtTwoZooms(kAlbum);
}

// On the title spread the left half is no page: a click there edits the right half, and a drop there
// is refused while the right half takes it.
TEST_F(SpreadGuidesWindow, TheTitleSpreadsLeftHalfEditsTheRightAndTakesNoDrop) {
  for (const Variant& variant : {kAlbum, kMagazine, kNoteBook}) {
    SCOPED_TRACE(variant.name);
    Open(variant, 1);
    EXPECT_TRUE(Shown("PageInfo0"));
    EXPECT_EQ(Property("PageInfo0", "TEXT"), LanguageText(world.state, 171));
    Click(QPointF(300, 200));
    EXPECT_EQ(world.state.CurrentPageSide, 1);
    EXPECT_TRUE(Shown("PageRight"));
    EXPECT_FALSE(Shown("PageLeft"));
    EXPECT_FALSE(TakesTrayPhotoAt(QPointF(300, 200)));
    EXPECT_EQ(world.state.CurrentPageSide, 1);
    EXPECT_TRUE(TakesTrayPhotoAt(QPointF(900, 200)));  // the empty right half takes the photo
    EXPECT_EQ(world.state.CurrentPageSide, 1);
    SaveScreen(*view, QStringLiteral("title-spread-%1").arg(QLatin1String(variant.name)));
    view.reset();
  }
}

TEST_F(SpreadGuidesWindow, TheMagazineAndTheNoteBookShowTheirGuidesAtTwoZooms) {
  Open(kMagazine, 0);
  // The cover spread's guide is 0.8 cm: twice that 94.49 pixels, 94; the pen 48 at zoom 100.
  Surface().SetZoom(100);
  ASSERT_TRUE(Drawn());
  EXPECT_EQ(Property("Margin", "PENWIDTH"), QStringLiteral("48"));
  ShootAtTwoZooms(kMagazine);
  view.reset();

  Open(kNoteBook, 3);
  EXPECT_EQ(Property("MarginCenter", "KIND"), QStringLiteral("5"));
  EXPECT_EQ(Property("MarginCenter", "LEFT"), QStringLiteral("586"));
  EXPECT_EQ(Property("MarginCenter", "HEIGHT"), QStringLiteral("400"));
  Click(QPointF(1000, 300));
  EXPECT_TRUE(Shown("PageRight"));
  ShootAtTwoZooms(kNoteBook);
  // The binding stays as it was made, whatever the zoom.
  EXPECT_EQ(Property("MarginCenter", "LEFT"), QStringLiteral("586"));
  EXPECT_EQ(Property("MarginCenter", "WIDTH"), QStringLiteral("28"));
}

TEST_F(SpreadGuidesWindow, TheMiniAlbumEditsOneSurfaceWithoutAHighlight) {
  Open(kMiniAlbum, 2);
  EXPECT_TRUE(Shown("Margin"));
  EXPECT_EQ(Property("MarginCenter", "LEFT"), QStringLiteral("599"));
  EXPECT_EQ(Property("MarginCenter", "WIDTH"), QStringLiteral("2"));
  EXPECT_FALSE(Shown("PageInfo"));
  Click(QPointF(1000, 200));
  EXPECT_EQ(world.state.CurrentPageSide, 0);
  EXPECT_EQ(Surface().FindVector(QStringLiteral("PageRight")), PageSurface::kNone);
  EXPECT_EQ(Surface().FindVector(QStringLiteral("PageLeft")), PageSurface::kNone);
  ShootAtTwoZooms(kMiniAlbum);
}

}  // namespace
