// The pictures of a finished book outside the editor: the preview row and the page-flip movie.
#include "movie_world.h"

#include "engine/document/page_flip.h"
#include "engine/output/preview_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <pugixml.hpp>

// Drives the page-flip movie export over small books written to disk and reads back what it leaves
// there. A test builds a MovieWorld, has its work write the page pictures and their XML
// description, then takes the page list from the description with PageFiles and decodes the listed
// pictures with Jpeg. Runs that must fail are judged by the return value and by whether a
// description appeared. The table of page sizes and the making of the preview folder are tested
// directly, without a book.
TEST(PageFlipMovie, FrontEverySpreadsHalvesThenBackIntoPhoto) {
  MovieWorld world;
  ProductDocument& work = world.Book(3);
  const QString folder = world.state.CurrentWorkFolder + QStringLiteral("\\eAlbum");
  const QString photo = world.state.CurrentWorkFolder + QStringLiteral("/eAlbum/Photo");
  QDir().mkpath(photo);
  // A stale picture from an imagined earlier run; its absence after the export shows that the
  // folder was really emptied.
  PutPicture(photo + QStringLiteral("/old.jpg"), QSize(4, 4));
  const QString description = folder + QStringLiteral("\\Photo\\pagedata.xml");

  // The description lies inside the pictures folder, which the run makes anew before writing it.
  ASSERT_TRUE(work.CreateFlashXmltopath(description, folder, false));
  EXPECT_EQ(world.host.Progress(), 100);

  const QStringList pages = PageFiles(photo + QStringLiteral("/pagedata.xml"));
  // Three entries make six pictures: the cover gives its front and its back, and each of the two
  // spreads gives a left and a right half, so 1 + 2 * 2 + 1 = 6.
  ASSERT_EQ(pages.size(), 6);
  for (const QString& page : pages) {
    // Names are written relative to the eAlbum folder, so the exported folder can be moved as a
    // whole. The lambda below puts that folder back in front to open them.
    EXPECT_TRUE(page.startsWith(QLatin1String("Photo/tp")) && page.endsWith(QLatin1String(".tmp")))
        << page.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(photo + QStringLiteral("/old.jpg")));
  const auto picture = [&](int k) { return Jpeg(world.state.CurrentWorkFolder + "/eAlbum/" + pages[k]); };
  // Front view (amber) first, back view (blue) last; spread 1's left half darker than its right.
  const QColor first = picture(0).pixelColor(picture(0).width() / 2, picture(0).height() / 2);
  const QColor last = picture(5).pixelColor(picture(5).width() / 2, picture(5).height() / 2);
  // JPEG does not keep exact colours, so the channels are compared with each other and not with
  // fixed values.
  EXPECT_GT(first.red(), first.blue());
  EXPECT_GT(last.blue(), last.red());
  // Pictures 1 and 2 are the left and right halves of spread 1.
  EXPECT_EQ(picture(1).size(), QSize(300, 300));
  EXPECT_LT(picture(1).pixelColor(150, 150).value(), picture(2).pixelColor(150, 150).value());
  // The six pictures and pagedata.xml itself; a leftover of any kind would raise the count.
  EXPECT_EQ(QDir(photo).entryList(QDir::Files).size(), 7);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(QFile::encodeName(photo + "/pagedata.xml").constData()));
  pugi::xml_node settings = document.child("PageflipDataSet").child("Settings");
  // The order of the attributes is part of what is checked, so the first and the last are asked
  // for by name.
  EXPECT_STREQ(settings.first_attribute().name(), "PageWidth");
  EXPECT_STREQ(settings.attribute("PageWidth").value(), "450");
  EXPECT_STREQ(settings.attribute("PageHeight").value(), "450");  // 300 x 300 pages
  EXPECT_STREQ(settings.last_attribute().name(), "MinPagesBeforeFlip");
  EXPECT_STREQ(settings.attribute("BackgroundColour").value(), "0XFFFFFF");

  // A damaged spread ends the run: the description of the earlier run is not replaced.
  QFile damaged(world.state.CurrentWorkFolder + QStringLiteral("/page/2.pag"));
  // Opening a QFile with WriteOnly alone truncates it, so nothing of the valid page remains behind
  // the garbage. It is closed before the run so that the bytes are on disk.
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("PBP garbage");
  damaged.close();
  EXPECT_FALSE(work.CreateFlashXmltopath(folder + "\\pagedata.xml", folder, false));
  // This path lies beside the Photo folder and has held no description before, so a file here
  // could come from the failed run alone.
  EXPECT_FALSE(QFileInfo::exists(world.state.CurrentWorkFolder + "/eAlbum/pagedata.xml"));
}

// An odd width is split at half the width rounded to the even neighbour: 303 / 2 = 151.5 gives 152
// on the left, 301 / 2 = 150.5 gives 150. The right half takes the rest, 151 both times, so the
// two halves add up to the spread with no column lost or doubled.
TEST(PageFlipMovie, TheHalvesOfAnOddSpreadShareNoColumn) {
  struct Case {
    int width, left, right;
  };
  for (const Case c : {Case{303, 152, 151}, Case{301, 150, 151}, Case{302, 151, 151}}) {
    SCOPED_TRACE(c.width);
    // A fresh world for each width keeps the pages and pictures of one case out of the next.
    MovieWorld world;
    ProductDocument& work = world.Book(2);
    world.state.CurrentPageIndex = 1;
    world.surface.Reset();
    // One picture of exactly the tested width replaces the page's content, and SavePage(1) then
    // writes it as the spread to be cut.
    world.surface.NewPicture(0, c.width, 100);
    world.surface.Fill(0, QColor(90, 120, 60));
    ASSERT_OK(work.SavePage(1));
    const QString folder = world.state.CurrentWorkFolder + QStringLiteral("\\eAlbum");
    ASSERT_TRUE(work.CreateFlashXmltopath(folder + QStringLiteral("\\Photo\\pagedata.xml"), folder, false));
    const QStringList pages =
        PageFiles(world.state.CurrentWorkFolder + QStringLiteral("/eAlbum/Photo/pagedata.xml"));
    // Two entries, the cover and one spread, give four pictures; the halves sit at 1 and 2,
    // between front and back.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(Jpeg(world.state.CurrentWorkFolder + "/eAlbum/" + pages[1]).size(), QSize(c.left, 100));
    EXPECT_EQ(Jpeg(world.state.CurrentWorkFolder + "/eAlbum/" + pages[2]).size(), QSize(c.right, 100));
  }
}

TEST(PageFlipMovie, InTheTemporaryFolderPagesAreFullPathsAndTheBusyCaptionMoves) {
  MovieWorld world;
  ProductDocument& work = world.Book(2);
  QStringList captions;
  world.lists.preview.busy_listener = [&](const QString& text) { captions.append(text); };
  const QString description = world.program.File("movie/sub/pagedata.xml");
  ASSERT_TRUE(work.CreateFlashXml(description));
  // The caption is text 150 followed by the share done, here \"t150\" and then 50% and 100%, one
  // caption for each of the two entries.
  EXPECT_EQ(captions, QStringList({"t15050%", "t150100%"}));
  const QStringList pages = PageFiles(description);
  ASSERT_EQ(pages.size(), 4);
  for (const QString& page : pages) {
    // Unlike the export into a chosen folder, these pictures lie apart from the description, so a
    // relative name would not lead to them.
    EXPECT_TRUE(page.startsWith(world.MirkFolder() + QStringLiteral("/tp"))) << page.toStdString();
    EXPECT_TRUE(page.endsWith(QLatin1String(".tmp.jpg")));
    EXPECT_FALSE(Jpeg(page).isNull());
  }
}

TEST(PageFlipMovie, OverGivenFilesAndWithoutEntries) {
  MovieWorld world;
  ProductDocument& work = world.MakePhotobook();
  QStringList files{QStringLiteral("a\\b.jpg"), QStringLiteral("c.jpg")};
  const QString description = world.program.File("given/pagedata.xml");
  // The pictures already exist here, so the call has just the description to write and none of the
  // work's pages are rendered.
  ASSERT_TRUE(work.CreateFlashXmlByfiles(1800, 660, 0, description, files));
  // The description has the slashed names; the caller's list keeps its own.
  EXPECT_EQ(PageFiles(description), QStringList({"a/b.jpg", "c.jpg"}));
  EXPECT_EQ(files, QStringList({"a\\b.jpg", "c.jpg"}));

  // No entries: the closing page alone, naming nothing.
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  const QString empty = world.program.File("none/pagedata.xml");
  QDir().mkpath(QFileInfo(empty).absolutePath());
  ASSERT_TRUE(work.CreateFlashXmltopath(empty, world.program.File("none"), false));
  // One page element with an empty name, which is different from an empty list.
  EXPECT_EQ(PageFiles(empty), QStringList({QString()}));

  work.SetalbumHeight(0);
  EXPECT_FALSE(work.CreateFlashXmltopath(empty, world.program.File("none"), false));
}

// Without the cover's page file the movie would open on empty pages: it fails, and no description
// is written.
TEST(PageFlipMovie, AMissingCoverPageFileFailsWithoutADescription) {
  MovieWorld world;
  ProductDocument& work = world.Book(2);
  ASSERT_TRUE(QFile::remove(world.state.CurrentWorkFolder + QStringLiteral("/page/0.pag")));
  const QString folder = world.state.CurrentWorkFolder + QStringLiteral("\\eAlbum");
  EXPECT_FALSE(work.CreateFlashXmltopath(folder + QStringLiteral("\\Photo\\pagedata.xml"), folder, false));
  EXPECT_FALSE(
      QFileInfo::exists(world.state.CurrentWorkFolder + QStringLiteral("/eAlbum/Photo/pagedata.xml")));
  // The run into the temporary folder is a separate entry point and has to refuse the same book.
  EXPECT_FALSE(work.CreateFlashXml(world.program.File("movie/pagedata.xml")));
  EXPECT_FALSE(QFileInfo::exists(world.program.File("movie/pagedata.xml")));
}

TEST(PageFlipMovie, PageSizeByClassAndShape) {
  struct Case {
    ProductClass product;
    MoviePictures pictures;
    int width, height, shape;
    // Without a value the call is expected to succeed and report that this shape has no movie page
    // size, which is not the same as failing.
    std::optional<QSize> size;
  };
  const Case cases[] = {
      // 900 / 660 in single precision lies a little above, so 450 / r falls below 330.
      {ProductClass::Photobook, MoviePictures::Made, 1800, 660, 0, QSize(450, 329)},
      {ProductClass::Photobook, MoviePictures::Made, 1800, 660, 1, QSize(450, 450)},
      {ProductClass::Photobook, MoviePictures::Made, 600, 400, 3, QSize(337, 450)},
      {ProductClass::Photobook, MoviePictures::Made, 600, 400, 12, std::nullopt},
      {ProductClass::Photobook, MoviePictures::GivenFiles, 1000, 400, 9, QSize(500, 400)},
      {ProductClass::Photobook, MoviePictures::GivenFiles, 1000, 400, 11, std::nullopt},
      {ProductClass::Album, MoviePictures::Made, 1000, 400, 0, QSize(450, 331)},
      {ProductClass::Magazine, MoviePictures::Made, 1000, 400, 2, QSize(331, 450)},
      {ProductClass::Minialbum, MoviePictures::Made, 1000, 400, 3, std::nullopt},
      {ProductClass::Album, MoviePictures::GivenFiles, 1000, 400, 2, QSize(367, 293)},
  };
  for (const Case& c : cases) {
    const Result<std::optional<QSize>> size =
        MoviePageSize(c.product, c.pictures, c.width, c.height, c.shape);
    // Two layers are checked in turn: first that the call succeeded, then that the optional inside
    // holds the expected size or is empty as expected.
    ASSERT_TRUE(size) << c.shape;
    EXPECT_EQ(*size, c.size) << c.width << "x" << c.height << " shape " << c.shape;
  }
  // A zero height fails even for shape 1, whose page came out as a plain 450 x 450 above. A zero
  // width fails for shape 0, whose height depends on the proportions, but passes for shape 1.
  EXPECT_FALSE(MoviePageSize(ProductClass::Photobook, MoviePictures::Made, 600, 0, 1));
  EXPECT_FALSE(MoviePageSize(ProductClass::Photobook, MoviePictures::Made, 0, 300, 0));
  EXPECT_TRUE(MoviePageSize(ProductClass::Photobook, MoviePictures::Made, 0, 300, 1));
}

// The preview's folder is made anew in the user's temporary folder; a link planted in its place is
// removed, and what it points at is left alone.
TEST(PreviewFolder, APlantedLinkIsRemovedAndItsTargetKept) {
  AppState state;
  ScratchFolder temp, elsewhere;
  state.TempFolder = temp.Path();
  // A file behind the link: clearing the folder by following the link would delete it.
  const QString kept = elsewhere.Put("precious.txt", "keep me");
  ASSERT_TRUE(QFile::link(elsewhere.Path(), temp.File("Mirkflash")));
  const Result<QString> folder = RecreatePreviewFolder(state);
  ASSERT_OK(folder);
  EXPECT_TRUE(QFileInfo::exists(kept));
  // isDir() follows links and would also hold for the planted link, so the link itself has to be
  // ruled out first.
  EXPECT_FALSE(QFileInfo(*folder).isSymLink());
  EXPECT_TRUE(QFileInfo(*folder).isDir());
}
