/*
 * Checks putting a photo into a layer, reloading it, emptying the layer and filling a background
 * with a colour. PhotoBench supplies a scratch work folder, a page with one masked photo layer and
 * doubles that record the calls made to the canvas and the work. The functions change the caller's
 * record and store it in the surface, so several tests compare the two. Photos are named in the
 * record by file name and looked up in the image folder of the work.
 */
#include "engine/layers/layer_photos.h"

#include "engine/layers/layer_box.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_photos.h"
#include "test_support.h"

#include <QFile>

using namespace ModuleLayer;

namespace {

// A work folder with an image folder, and a page with one photo layer whose mask is (100, 50, 160, 96).
struct PhotoBench : LayerBench {
  // The caller's copy of the record, kept apart from the one stored in the surface; tests edit
  // this copy and pass it in.
  ScratchFolder folder;
  int layer = 0;
  LayerInfo info;
  PhotoBench() {
    state.ViewBaseWidth = state.ViewBaseHeight = 45;
    state.CurrentWorkFolder = folder.Path();
    state.CurrentPageIndex = 3;
    state.CurrentPageSide = 1;
    // Sized to 207 so that index 206, the text for an empty photo layer, exists.
    state.LanguageTexts = QStringList(207, QString());
    state.LanguageTexts[206] = QStringLiteral("drop a photo here");
    MakePage(surface, 600, 400);
    info = Record(kLayerPhoto, 1);
    info.has_mask = kYes;
    info.mask_left = 100, info.mask_top = 50, info.mask_width = 160, info.mask_height = 96;
    info.picture_left = 100, info.picture_top = 50, info.picture_width = 160, info.picture_height = 96;
    layer = AppendLayer(surface, info);
    // The surface objects are set by hand to the same rectangles as the record, because the tests
    // look at both. The mask picture is 16 by 16, which later tells whether it was replaced.
    surface.SetRect(1, QRect(100, 50, 160, 96));
    surface.SetPicture(2, SolidPicture(16, 16, Qt::white));
    surface.SetRect(2, QRect(100, 50, 160, 96));
    // Its rectangle does not matter, but the layer needs a box to receive the hint text.
    SetLayerBoxObject(surface, layer, AddLayerBox(surface, QRect(0, 0, 1, 1)));
  }
  QString Photo(const char* name) {
    return folder.Put(QStringLiteral("image/") + QString::fromLatin1(name),
                      JpegWithOrientation(QuarterPicture(400, 300), 0));
  }
};

TEST(LayerPhotos, ATrayPhotoGoesInAsANewPhoto) {
  PhotoBench bench;
  bench.panel.auto_colour = true;
  bench.panel.auto_skin = false;
  // Leftovers of an earlier photo: putting in a new one must clear them, while the two automatic
  // settings come from the panel.
  bench.info.angle = 30;
  bench.info.cleared_with_angle = 5;
  bench.info.gamma = 40;
  bench.info.mirror_left_right = kYes;
  const QString path = bench.Photo("IMG_7.jpg");
  ASSERT_OK(PutListPhotoInLayer(bench.context, bench.layer, bench.info, path, false));
  EXPECT_EQ(bench.info.auto_colour_on_put, kYes);
  EXPECT_EQ(bench.info.auto_skin_tone, kNo);
  EXPECT_EQ(bench.info.angle, 0);
  EXPECT_EQ(bench.info.cleared_with_angle, 0);
  EXPECT_EQ(bench.info.gamma, 0);
  EXPECT_EQ(bench.info.mirror_left_right, kNo);
  // The name is stored in capitals and without its folder.
  EXPECT_EQ(bench.info.picture_source, QStringLiteral("FILE=IMG_7.JPG"));
  EXPECT_TRUE(GetLayerInfo(bench.surface, bench.layer) == bench.info);  // stored
  EXPECT_EQ(bench.surface.Rect(2), QRect(100, 50, 160, 96));            // the mask is kept
  EXPECT_EQ(bench.state.CurrentLayerIndex, bench.layer);
  EXPECT_TRUE(bench.canvas.tools[CanvasTool::Picture].visible);
  EXPECT_EQ(bench.canvas.layer_box_calls, (std::vector<QString>{"1 1 0"}));
  // The comparison covers the order and the absence of further calls. The 3 is the current page
  // index.
  EXPECT_EQ(bench.work.calls, (std::vector<QString>{"UpdatePreview 3", "ShowMargin 1", "ShowActivePage 1 1",
                                                    "MarkUsedImage", "ImageUsedCount"}));
  EXPECT_FALSE(bench.canvas.busy);
  // Switched on once and off once.
  EXPECT_EQ(bench.canvas.busy_changes, 2);
}

TEST(LayerPhotos, ResettingTheMaskCoversThePageSide) {
  PhotoBench bench;
  // A mask that has a picture would be kept even when a reset is asked for, so the flag is taken
  // away first.
  bench.info.has_mask = kNo;
  ASSERT_OK(PutListPhotoInLayer(bench.context, bench.layer, bench.info, bench.Photo("a.jpg"), true));
  // The surface is itself made 600 wide, so this rectangle is not simply its right half.
  EXPECT_EQ(bench.surface.Rect(2), QRect(600, 0, 600, 400));  // the right side of the spread
  EXPECT_EQ(bench.info.mask_left, 600);
}

TEST(LayerPhotos, AFailedPutLeavesLayerMaskAndRecord) {
  PhotoBench bench;
  // The put must leave the caller's record as it was when the file cannot be decoded, and must not
  // notify the work.
  const LayerInfo before = bench.info;
  const QString broken = bench.folder.Put("image/broken.jpg", QByteArray("not a photo"));
  const Result<void> put = PutListPhotoInLayer(bench.context, bench.layer, bench.info, broken, true);
  EXPECT_FALSE(put.has_value());
  EXPECT_TRUE(bench.info == before);
  EXPECT_EQ(bench.surface.Rect(2), QRect(100, 50, 160, 96));
  EXPECT_EQ(bench.surface.PictureWidth(2), 16);
  EXPECT_TRUE(bench.work.calls.empty());
  EXPECT_FALSE(bench.canvas.busy);  // the pointer comes back however it ends
}

TEST(LayerPhotos, ReloadingAVanishedPhotoEmptiesTheLayer) {
  PhotoBench bench;
  // Already in capitals, so the name stored in the record and the one on disk match letter for
  // letter when the reload looks for it.
  const QString path = bench.Photo("IMG_1.JPG");
  ASSERT_OK(PutListPhotoInLayer(bench.context, bench.layer, bench.info, path, false));
  bench.work.calls.clear();
  // Set after the put, which clears the angle.
  bench.info.angle = 90;
  ASSERT_OK(ReloadLayerPhoto(bench.context, bench.layer, bench.info, true));
  EXPECT_EQ(bench.info.has_picture, kYes);  // the file is there: it is put in again
  EXPECT_EQ(bench.info.photo_width, 300);

  ASSERT_TRUE(QFile::remove(path));
  // A missing file is not an error: the call succeeds and leaves an empty layer.
  ASSERT_OK(ReloadLayerPhoto(bench.context, bench.layer, bench.info, true));
  EXPECT_EQ(bench.info.has_picture, kNo);
  EXPECT_EQ(bench.info.picture_source, QString());
  EXPECT_EQ(bench.info.angle, 90);  // kept with keep_place
  EXPECT_TRUE(GetLayerInfo(bench.surface, bench.layer) == bench.info);
  // The list was cleared before both reloads, so these two calls are all that the pair made; the
  // preview is not updated.
  EXPECT_EQ(bench.work.calls, (std::vector<QString>{"MarkUsedImage", "ImageUsedCount"}));
  const int box = GetLayerBoxObject(bench.surface, bench.layer);
  EXPECT_EQ(bench.surface.VectorProperty(box, QStringLiteral("TEXT")), QStringLiteral("drop a photo here"));
}

TEST(LayerPhotos, ASourceThatNamesNoPlainFileIsNeverRead) {
  PhotoBench bench;
  // The file does exist at the place the source points to, so the empty path below comes from
  // refusing the name and not from a missing file. The reload then treats the photo as gone.
  bench.folder.Put("secret.jpg", JpegWithOrientation(QuarterPicture(40, 40), 0));
  bench.info.picture_source = QStringLiteral("FILE=../secret.jpg");
  bench.info.has_picture = kYes;
  EXPECT_EQ(WorkPhotoPath(bench.state, bench.info.picture_source), QString());
  ASSERT_OK(ReloadLayerPhoto(bench.context, bench.layer, bench.info, false));
  EXPECT_EQ(bench.info.has_picture, kNo);
  // The prefix is recognised in small letters too.
  EXPECT_EQ(WorkPhotoPath(bench.state, QStringLiteral("file=A.JPG")), bench.folder.Path() + "\\image\\A.JPG");
}

TEST(LayerPhotos, TheEmptyPhotoPictureCoversTheMask) {
  PhotoBench bench;
  ClearLayerPhoto(bench.context, bench.layer, bench.info, false, false);
  // The tile is 16 by 16: 160 / 16 = 10 and 96 / 16 = 6.
  EXPECT_EQ(bench.surface.Picture(1).size(), QSize(160, 96));  // the tile ten times across, six down
  EXPECT_EQ(bench.surface.Rect(1), QRect(100, 50, 160, 96));
  EXPECT_EQ(bench.info.picture_width, 160);
  EXPECT_TRUE(bench.work.calls.empty());
  EXPECT_EQ(bench.surface.Picture(1).pixel(0, 0), EmptyPhotoTile().pixel(0, 0));
  // One tile further right and down the same pixel must return, which shows that the tile is
  // repeated and not stretched.
  EXPECT_EQ(bench.surface.Picture(1).pixel(16 + 3, 16 + 5), EmptyPhotoTile().pixel(3, 5));

  bench.info.has_mask = kNo;  // without mask: over the picture rectangle
  bench.info.picture_left = 1, bench.info.picture_top = 2, bench.info.picture_width = 5,
  bench.info.picture_height = 40;
  ShowEmptyPhoto(bench.context, bench.layer, bench.info, false);
  EXPECT_EQ(bench.surface.Rect(1), QRect(1, 2, 5, 40));
  // 5 / 16 would round to 0 and is raised to 1, and 40 / 16 = 2.5 goes to the even 2, giving 32.
  // The object keeps its 5 by 40 rectangle whatever the size of the picture.
  EXPECT_EQ(bench.surface.Picture(1).size(), QSize(16, 32));  // factors 1 (at least) and round(2.5)
}

TEST(LayerPhotos, OnlyABackgroundTakesAColour) {
  PhotoBench bench;
  LayerInfo photo = bench.info;
  photo.fill_colour = 0x0000FF;
  EXPECT_FALSE(SetBackgroundColor(bench.context, bench.layer, photo).has_value());
  EXPECT_TRUE(photo.picture_source == bench.info.picture_source && photo.colour_fill == 0);

  LayerInfo background = Record(kLayerBackground);
  background.fill_colour = 0x3080FF;  // red in the low byte
  background.picture_source = QStringLiteral("ID=OLD");
  const int layer = AppendLayer(bench.surface, background);
  // A copy takes the refused call, so the original can be compared with it and used again below.
  LayerInfo empty_background = background;
  EXPECT_FALSE(SetBackgroundColor(bench.context, layer, empty_background).has_value());  // nothing to fill
  EXPECT_TRUE(empty_background == background);
  // The colour is painted into an existing picture; object 4 is the picture of layer 2.
  bench.surface.SetPicture(4, SolidPicture(30, 20, Qt::white));
  ASSERT_OK(SetBackgroundColor(bench.context, layer, background));
  // 0x3080FF splits from the low byte up into FF = 255 red, 80 = 128 green and 30 = 48 blue.
  EXPECT_EQ(bench.surface.PixelColourText(4, 2, 2), QStringLiteral("255,128,48"));
  EXPECT_EQ(background.has_picture, kYes);
  EXPECT_EQ(background.colour_fill, 1);
  // The colour replaces the former picture, so its source must not remain in the record.
  EXPECT_EQ(background.picture_source, QString());
}

}  // namespace
