// The colour dialog over the real page editor of a photo book: what it applies reaches the page that
// the editor shows, and the zoom's copy of the photo goes.
#include "canvas_doubles.h"
#include "document_world.h"
#include "drawn_photos.h"
#include "engine/core/language.h"
#include "engine/layers/picture_loading.h"
#include "engine/templates/layer_groups.h"
#include "imaging/imaging_ops.h"
#include "layer_fixtures.h"
#include "screen_shots.h"
#include "ui/controls/rail_slider.h"
#include "ui/editor/document_canvas_work.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/photoedit/colour_split_view.h"
#include "ui/photoedit/frm_edit_photo_color.h"
#include "ui/photoedit/photo_dialog_windows.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

namespace {

class NoTaskWindows : public PhotoDialogWindows {
 public:
  // Opens nothing and returns false; the test below calls the dialog's methods directly and never
  // starts a progress task itself.
  bool RunProgressTask(QWidget*) override { return false; }
};

// The average brightness of a rectangle of a picture.
double Brightness(const QImage& picture, const QRect& area) {
  // Samples every second pixel in both directions, so a 10 by 10 area gives 25 samples, and
  // averages the three channels to a value from 0 to 255. The area must lie inside the picture,
  // since QImage::pixel needs valid coordinates. An empty area gives 0 instead of a division by
  // zero.
  double sum = 0;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      const QRgb p = picture.pixel(x, y);
      sum += qRed(p) + qGreen(p) + qBlue(p);
      ++count;
    }
  return count ? sum / (3.0 * count) : 0;
}

}  // namespace

// Grabs the same part of the page view before and after ApplyChange and compares its brightness,
// so a new picture that reached the layer but not the screen would fail.
TEST(ColourDialogOnTheEditor, AppliedColoursReachThePageTheEditorShows) {
  ScratchFolder folder;
  DocumentWorld world;
  LoadLanguageFile(world.state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  FakeCanvasPanel panel;
  FakeCanvasDialogs dialogs;
  ProductDocument& book = OpenBlankBook(world, folder.Path(), 2);
  world.state.PreviewScale = 2.5;
  world.state.CurrentPageSide = 1;  // the photo's side
  DocumentCanvasWork canvas_work(book);
  frmView view(world.state, world.surface, panel, dialogs);
  view.SetWork(&canvas_work);
  view.resize(1280, 760);
  view.InitAppearanceByProType(QStringLiteral("2400000"));
  // Two sides of 300 by 300 lie next to each other: side 0 starts at x 0, side 1 at x 300.
  world.surface.NewPicture(0, 600, 300);
  world.surface.Fill(0, QColor(0xFB, 0xF8, 0xF2));
  for (int side : {0, 1}) {  // a paper background on each side
    const int bg = ModuleTemplate::CreateLayerGroup(world.surface, kLayerBackground)->layer;
    LayerInfo paper = ModuleLayer::GetLayerInfo(world.surface, bg);
    paper.kind = kLayerBackground;
    paper.side = side;
    paper.transparency = 255;
    const int object = ModuleLayer::GetLayerObjectIndexes(bg)->picture;
    world.surface.SetPicture(object, SolidPicture(300, 300, QColor(0xF3, 0xEE, 0xE4)));
    world.surface.SetRect(object, QRect(300 * side, 0, 300, 300));
    paper.picture_left = 300 * side, paper.picture_width = 300, paper.picture_height = 300;
    ASSERT_OK(ModuleLayer::SetLayerInfo(world.surface, bg, paper));
  }

  // A photo layer on the front side, showing a drawn photo from the work's image folder.
  const QString photo = DrawPhoto(folder.File(QStringLiteral("image/sea.jpg")), QSize(1500, 1000), 200);
  const int layer = ModuleTemplate::CreateLayerGroup(world.surface, kLayerPhoto)->layer;
  LayerInfo info = ModuleLayer::GetLayerInfo(world.surface, layer);
  info.kind = kLayerPhoto;
  info.side = 1;
  info.transparency = 255;
  info.has_picture = kYes;
  info.picture_source = QStringLiteral("FILE=sea.jpg");
  // Within side 1, which spans x 300 to 599: the photo covers x 330 to 569. Its 240 by 160 has the
  // 3:2 shape of the 1500 by 1000 file, so scaling doesn't distort it.
  const QRect place(330, 40, 240, 160);
  info.picture_left = place.left(), info.picture_top = place.top();
  info.picture_width = place.width(), info.picture_height = place.height();
  const int picture = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  const Result<ModuleLayer::LayerPhoto> read = ModuleLayer::ReadLayerPhoto(world.state, photo);
  ASSERT_OK(read);
  world.surface.SetPicture(picture, ResizePicture(read->colour, 240, 160));
  world.surface.SetRect(picture, place);
  ASSERT_OK(ModuleLayer::SetLayerInfo(world.surface, layer, info));

  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.FitView();
  ASSERT_TRUE(WaitFor([&] { return view.PicPreview()->PendingDamage().isEmpty(); }));  // drawn
  QWidget* page_view = view.PicPreview()->viewport();
  // Taken 20 surface units inside the photo, from (350, 60) to (549, 179), so that the paper
  // around it doesn't enter the average. The mapping depends on the view's zoom, so it comes after
  // FitView.
  const QRect shown = QRectF(world.surface.SurfaceToControl(place.topLeft() + QPoint(20, 20)),
                             world.surface.SurfaceToControl(place.bottomRight() - QPoint(20, 20)))
                          .toRect();
  const double before = Brightness(page_view->grab().toImage(), shown);

  LayerContext& layers = view.Context().layers;
  WorkImage zoom_copy;
  // Names the same photo as the layer's source; the picture starts out filled so that the null
  // check at the end proves it was cleared.
  zoom_copy.tag = world.state.CurrentWorkFolder + QStringLiteral("\\image\\sea.jpg");
  zoom_copy.picture = ResizePicture(read->colour, 300, 200);
  layers.zoom_picture = &zoom_copy;
  NoTaskWindows windows;
  // Declared after its parent view and so destroyed first; otherwise the view would try to delete
  // an object on the stack.
  frmEditPhotoColor dialog(layers, windows, &view);
  dialog.CurrentLayerIndex = layer;
  dialog.SetImageThumb(layer);
  ASSERT_TRUE(dialog.PhotoLoaded());
  dialog.Slider(ColourDialog::kBrightnessSlider)->SetValue(40);
  dialog.ApplyChange();
  // The second grab must wait for the redraw, or it could still hold the old page.
  ASSERT_TRUE(WaitFor([&] { return view.PicPreview()->PendingDamage().isEmpty(); }));  // drawn again

  EXPECT_EQ(ModuleLayer::GetLayerInfo(world.surface, layer).brightness, 40);
  EXPECT_EQ(world.surface.Picture(picture).size(), QSize(240, 160));
  const double after = Brightness(page_view->grab().toImage(), shown);
  // The margin is on the 0 to 255 scale: from 120, the photo must rise above 140.
  EXPECT_GT(after, before + 20) << "the page view still shows the photo as it was";
  EXPECT_TRUE(zoom_copy.picture.isNull());
  // The view outlives zoom_copy, which was declared later, so its context must not keep the
  // pointer.
  layers.zoom_picture = nullptr;
}
