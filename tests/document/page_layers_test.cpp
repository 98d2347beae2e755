// The members that work on the layers of the page being edited: checks, used photos, swapping,
// clearing, and the page files' layers.
#include "document_world.h"
#include "engine/document/page_file.h"
#include "imaging/layer_stream.h"

#include <gtest/gtest.h>

using namespace ModuleLayer;

namespace {

// A four-page blank book in its own folder. The order of the members matters: work is initialised
// from world and folder, so both must be declared before it.
struct Page {
  DocumentWorld world;
  ScratchFolder folder;
  ProductDocument& work = OpenBlankBook(world, folder.Path(), 4);
  // Puts a real picture file into the work's image folder. A test that needs a photo to be missing
  // leaves this call out or removes the file afterwards.
  QString Photo(const char* name, QSize size = QSize(80, 60)) {
    return PutPicture(folder.File(QStringLiteral("image/%1").arg(QLatin1String(name))), size);
  }
  // Returns the number of the new layer, which the tests pass on to PutPhoto and GetLayerInfo.
  int Frame(QRect place, int side = 0) { return world.templates.AddLayer(kLayerPhoto, place, side); }
  // The same file as Photo makes, but written with backslashes, the form in which the layers and
  // the tray are given their names here.
  QString ImagePath(const char* name) {
    return folder.Path() + QStringLiteral("\\image\\") + QLatin1String(name);
  }
};

}  // namespace

TEST(PageChecks, TheResultNamesEachProblemOfThePage) {
  Page page;
  // Most of these texts bring their own comma in front and t147 does not. A result can therefore
  // begin with a comma, as here, and t147 followed by t148 reads t147,t148.
  EXPECT_EQ(page.work.CheckPage(), QStringLiteral(",t149"));
  EXPECT_TRUE(page.work.CheckPageIsEmpty(0));
  const int empty = page.Frame(QRect(10, 10, 100, 80));
  EXPECT_EQ(page.work.CheckPage(), QStringLiteral("t147"));
  page.Photo("A_ONE.JPG");
  PutPhoto(page.world, empty, page.ImagePath("A_ONE.JPG"));
  // An empty result means that the page has no problem.
  EXPECT_EQ(page.work.CheckPage(), QString());
  QFile::remove(page.folder.File("image/A_ONE.JPG"));
  EXPECT_EQ(page.work.CheckPage(), QStringLiteral(",t144"));
  const int text = page.world.templates.AddLayer(kLayerText, QRect(200, 10, 100, 30), 0);
  LayerInfo info = GetLayerInfo(page.world.surface, text);
  info.picture_source = QStringLiteral("FILE=0123456789ABCDEF0123456789ABCDEF.PNG");
  ASSERT_OK(SetLayerInfo(page.world.surface, text, info));
  // The missing photo is still reported, and the text layer's problem is added behind it, so one
  // check collects the problems of several layers.
  EXPECT_EQ(page.work.CheckPage(), QStringLiteral(",t144,t148"));
  EXPECT_FALSE(page.work.CheckPageIsEmpty(0));
  // The surface holds layers of entry 0 at this point, yet entry 1 is still reported as empty: the
  // answer depends on the entry asked for.
  EXPECT_TRUE(page.work.CheckPageIsEmpty(1));
}

TEST(PageChecks, TheWholeWorkCheckRecomputesItsNoteAndListsTheProblems) {
  Page page;
  page.work.SetPageUsedFile0(1, QStringLiteral("*GONE.JPG*"));
  // A used list with an empty name between its asterisks names no photo, so entry 2 must not get a
  // row for a missing one.
  page.work.SetPageUsedFile0(2, QStringLiteral("**"));
  page.work.SetPagesResult(3, QStringLiteral("t147"));
  page.work.RefreshAlbumNames();
  const PageCheckList& list = page.world.lists.check_list;
  // Two runs in a row show that the note is worked out anew each time. Added to the earlier one,
  // t142 would stand twice after the second run.
  for (int run = 0; run < 2; ++run) {
    EXPECT_FALSE(page.work.CheckAllPages());
    EXPECT_EQ(*page.work.PagesResult(1), QString());  // the page check's own result stays as it was
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].problem, QStringLiteral("t142"));  // once, however often it runs
  }
  EXPECT_EQ(list.rows[0].caption, QStringLiteral("1 | 2"));
  // The tag is the index of the entry, while the caption counts pages: entry 1 is 2 * 1 - 1 and 2
  // * 1, so 1 | 2.
  EXPECT_EQ(list.rows[0].tag, 1);
  EXPECT_EQ(list.rows[1].problem, QStringLiteral("t147"));
  // With the photo back and the stored result of entry 3 emptied, both causes are gone, and the
  // rows of the earlier runs must go with them.
  page.Photo("GONE.JPG");
  page.work.SetPagesResult(3, QString());
  EXPECT_TRUE(page.work.CheckAllPages());
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(list.loaded);
}

TEST(UsedPhotos, ListsFollowTheLayersAndTheTrayShowsWhereEachPhotoIs) {
  Page page;
  page.Photo("D_A.JPG");
  page.Photo("D_A.B.JPG");
  page.Photo("D_C.JPG");
  PutPhoto(page.world, page.Frame(QRect(0, 0, 100, 100)), page.ImagePath("D_A.B.JPG"));
  PutPhoto(page.world, page.Frame(QRect(0, 120, 100, 100)), page.ImagePath("D_A.B.JPG"));
  page.work.MarkUsedImage();
  // A photo in two frames is listed twice. Each name has an asterisk on both sides, which lets a
  // search tell a whole name from a part of one.
  EXPECT_EQ(page.work.PageUsedFile0(0), QStringLiteral("*D_A.B.JPG**D_A.B.JPG*"));
  EXPECT_TRUE(page.work.PageUsedFile1(0).isEmpty());
  // Entry 3 gets its list without having a layer, so the tray can only learn of this use from the
  // stored lists.
  page.work.SetPageUsedFile0(3, QStringLiteral("*D_A.B.JPG*"));

  PhotoTray& tray = page.world.lists.tray;
  for (const char* name : {"D_A.JPG", "D_A.B.JPG", "D_C.JPG"}) {
    ThumbItem item;
    item.file_name = page.ImagePath(name);
    // Only the full list is filled here; ImageUsedCount makes the visible one from it.
    tray.all.SetItem(tray.all.Append(), item);
  }
  tray.visible.SetCaptionColours(0x0000FF, 0x00FF00);
  page.work.ImageUsedCount();
  ASSERT_EQ(tray.visible.Count(), 3);
  // A.JPG is not used where only A.B.JPG is.
  EXPECT_TRUE(tray.visible.CaptionText(0, kPagesCaption).isEmpty());
  // After 50 blanks come the places: t154 for entry 0, then t155 with 5|6 for entry 3. Entry 0 is
  // named once although the photo is in two of its frames.
  EXPECT_EQ(tray.visible.CaptionText(1, kPagesCaption),
            QString(50, QLatin1Char(' ')) + QStringLiteral("t154,t1555|6"));
  // Colours hold red in the lowest byte, so 0x0000FF reads 255,0,0. The used photo takes the first
  // colour and the unused one the second.
  EXPECT_EQ(tray.visible.Item(1).captions[kNameCaption].colour_text, QStringLiteral("255,0,0"));
  EXPECT_EQ(tray.visible.Item(0).captions[kNameCaption].colour_text, QStringLiteral("0,255,0"));
  // The text t156 followed by 1/3: one of the three photos is used.
  EXPECT_EQ(tray.count_caption, QStringLiteral("t1561/3"));
  EXPECT_EQ(tray.count_tooltip, QStringLiteral("t1571t1583t159"));
  // A bare name in another case is found, and a full path is accepted as well.
  EXPECT_TRUE(page.work.IsImageUsed(QStringLiteral("d_a.b.jpg")));
  EXPECT_FALSE(page.work.IsImageUsed(page.ImagePath("D_A.JPG")));

  tray.hide_used = true;
  page.work.ImageUsedCount();
  ASSERT_EQ(tray.visible.Count(), 2);
  EXPECT_EQ(tray.visible.FileName(1), page.ImagePath("D_C.JPG"));
  // Hiding drops rows from the visible list only, so the used photo returns at its old place when
  // the switch is turned off.
  tray.hide_used = false;
  page.work.ImageUsedCount();
  EXPECT_EQ(tray.visible.Count(), 3);
  EXPECT_EQ(tray.visible.FileName(1), page.ImagePath("D_A.B.JPG"));
}

TEST(PageSides, SwappingMovesEveryObjectOfALayerAndClearingASideForgetsIt) {
  Page page;
  page.work.SetalbumWidth(600);
  page.work.pageWidth = 300;
  const int left = page.Frame(QRect(20, 20, 100, 80), 0);
  const int right = page.Frame(QRect(320, 20, 100, 80), 1);
  // The object 3 * left belongs to the layer but is not its photo. It starts 5 to the left of it,
  // which shows below whether it moves by the same distance.
  page.world.surface.SetRect(3 * left, QRect(15, 15, 110, 90));  // a frame around the left photo
  page.work.SwapPage();
  const LayerInfo moved = GetLayerInfo(page.world.surface, left);
  EXPECT_EQ(moved.side, 1);
  // The shift is one pageWidth: the photo goes from 20 to 320 and the frame from 15 to 315, so the
  // gap of 5 between them stays.
  EXPECT_EQ(moved.mask_left, 320);
  EXPECT_EQ(moved.frame_left, 315);
  EXPECT_EQ(page.world.surface.Left(3 * left), 315);
  EXPECT_EQ(GetLayerInfo(page.world.surface, right).side, 0);

  page.work.SetPageTemplateID1(0, QStringLiteral("T"));
  page.work.SetPageUsedFile1(0, QStringLiteral("*X*"));
  // After the swap side 1 holds the layer that began on the left. That one goes, and the remaining
  // layer, now on side 0, is number 1.
  page.work.ClearPage(0, 1);
  EXPECT_EQ(GetLayerCount(page.world.surface), 1);
  EXPECT_EQ(GetLayerInfo(page.world.surface, 1).side, 0);
  EXPECT_TRUE(page.work.PageTemplateID1(0).isEmpty());
  EXPECT_TRUE(page.work.PageUsedFile1(0).isEmpty());
}

TEST(PageFiles, LoadingEmptiesFramesWhosePhotoIsGoneAndKeepsTheOtherLayers) {
  Page page;
  page.Photo("P_KEEP.JPG");
  page.Photo("P_GONE.JPG");
  PutPhoto(page.world, page.Frame(QRect(0, 0, 100, 100)), page.ImagePath("P_KEEP.JPG"));
  PutPhoto(page.world, page.Frame(QRect(120, 0, 100, 100)), page.ImagePath("P_GONE.JPG"));
  const int text = page.world.templates.AddLayer(kLayerText, QRect(240, 0, 100, 30), 0);
  LayerInfo info = GetLayerInfo(page.world.surface, text);
  info.picture_source = QStringLiteral("FILE=0123456789ABCDEF0123456789ABCDEF.PNG");
  ASSERT_OK(SetLayerInfo(page.world.surface, text, info));
  ASSERT_OK(page.work.SavePage(0));
  QFile::remove(page.folder.File("image/P_GONE.JPG"));

  // Emptied first, so that what is checked below can only come from the page file.
  page.world.surface.Reset();
  ASSERT_OK(page.work.LoadPage(0));
  const PageSurface& surface = page.world.surface;
  ASSERT_EQ(GetLayerCount(surface), 3);
  EXPECT_EQ(GetLayerInfo(surface, 1).has_picture, kYes);
  // The layer and its frame stay and only the picture is taken out, which is why the result below
  // has t147 for an empty frame and not t144 for a missing photo.
  EXPECT_EQ(GetLayerInfo(surface, 2).has_picture, kNo);
  EXPECT_EQ(GetLayerInfo(surface, 3).kind, kLayerText);  // kept: its picture is in the page
  EXPECT_EQ(*page.work.PagesResult(0), QStringLiteral("t147,t148"));
  // The list is made anew at the load: the lost photo is gone from it, and the picture named by
  // the text layer is in it.
  EXPECT_EQ(page.work.PageUsedFile0(0), QStringLiteral("*P_KEEP.JPG**0123456789ABCDEF0123456789ABCDEF.PNG*"));
}

TEST(PageFiles, APageTemplateTakesTheLowestPhotosIntoItsFramesAndIsSavedWithoutThem) {
  Page page;
  for (const char* name : {"T_1.JPG", "T_2.JPG", "T_3.JPG"}) page.Photo(name);
  PutPhoto(page.world, page.Frame(QRect(0, 0, 100, 100)), page.ImagePath("T_1.JPG"));
  PutPhoto(page.world, page.Frame(QRect(120, 0, 100, 100)), page.ImagePath("T_2.JPG"));
  PutPhoto(page.world, page.Frame(QRect(240, 0, 100, 100)), page.ImagePath("T_3.JPG"));
  const QByteArray before = *WriteLayerStream(page.world.surface);

  // Saved as a page template: the work's own page keeps its photos, the template has none, and the
  // surface is left alone.
  const QString mine = page.folder.File("mine.pag");
  // One call writes two files, the template at the given path and the work's own page/0.pag, and
  // they differ in whether the photos are in them.
  ASSERT_OK(page.work.SavePageToFile(0, mine, false, true));
  EXPECT_EQ(*WriteLayerStream(page.world.surface), before);
  PageSurface stored;
  ASSERT_OK(ReadLayerStream(*ReadPageBlock(mine, QStringLiteral("PBP"), PageBlock::Layers), stored));
  EXPECT_EQ(GetLayerInfo(stored, 2).has_picture, kNo);
  PageSurface own;
  ASSERT_OK(ReadLayerStream(
      *ReadPageBlock(page.folder.File("page/0.pag"), QStringLiteral("PBP"), PageBlock::Layers), own));
  EXPECT_EQ(GetLayerInfo(own, 2).has_picture, kYes);

  // A template with two empty frames applied over the three photos: the two lowest go in, in order.
  DocumentWorld other;
  // A second world serves only to make the layer stream of the template, so the three photos on
  // the first surface stay untouched until the template is applied.
  other.surface.NewPicture(0, 600, 300);
  other.templates.AddLayer(kLayerPhoto, QRect(10, 10, 50, 50), 0);
  other.templates.AddLayer(kLayerPhoto, QRect(100, 10, 50, 50), 0);
  page.folder.Put("two.pag", *BuildPageFile(QStringLiteral("PBP"), CreatePageXml(PageEntry{}), "j",
                                            *WriteLayerStream(other.surface)));
  page.work.LoadPagefromFile(page.folder.File("two.pag"), false);
  // The template's two frames replace the three old layers. T_1 and T_2 come from layers 1 and 2
  // and fill them in that order; T_3 finds no frame and drops out.
  ASSERT_EQ(GetLayerCount(page.world.surface), 2);
  EXPECT_EQ(GetLayerInfo(page.world.surface, 1).picture_source, QStringLiteral("FILE=T_1.JPG"));
  EXPECT_EQ(GetLayerInfo(page.world.surface, 2).picture_source, QStringLiteral("FILE=T_2.JPG"));
}
