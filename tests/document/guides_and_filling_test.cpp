// The guides over the page, the strip picture, and the automatic filling of frames and pages.
#include "document_world.h"
#include "drawn_photos.h"
#include "engine/core/language_texts.h"
#include "engine/core/template_file.h"
#include "engine/document/used_photos.h"
#include "made_photos.h"

#include "platform/safe_file.h"

#include <QBuffer>

#include <algorithm>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace ModuleLayer;

namespace {

QRect GuideRect(const PageSurface& surface, const char* name) {
  const int id = surface.FindVector(QString::fromLatin1(name));
  if (id == PageSurface::kNone) return {};
  const auto number = [&](const char* property) {
    return surface.VectorProperty(id, QString::fromLatin1(property)).toInt();
  };
  return QRect(number("LEFT"), number("TOP"), number("WIDTH"), number("HEIGHT"));
}

bool GuideVisible(const PageSurface& surface, const char* name) {
  const int id = surface.FindVector(QString::fromLatin1(name));
  return id != PageSurface::kNone &&
         surface.VectorProperty(id, QStringLiteral("VISIBLE")) == QLatin1String("1");
}

struct Book {
  DocumentWorld world;
  ScratchFolder folder;
  ProductDocument& work = OpenBlankBook(world, folder.Path(), 3);
  QString TrayPhoto(const QString& name, QSize size) {
    const QString path = folder.Path() + QStringLiteral("\\image\\") + name;
    PutPicture(folder.File(QStringLiteral("image/") + name), size);
    PhotoTray& tray = world.lists.tray;
    ThumbItem item;
    item.file_name = path;
    item.picture_size = size;
    tray.all.SetItem(tray.all.Append(), item);
    tray.visible.SetItem(tray.visible.Append(), item);
    return path;
  }
  int Frame(QRect place, int side = 0) { return world.templates.AddLayer(kLayerPhoto, place, side); }
  // Every page of the book saved with `frames` empty photo frames side by side.
  void SaveFramedPages(int frames) {
    for (int i = 0; i < 3; ++i) {
      world.surface.Reset();
      world.surface.NewPicture(0, 600, 300);
      for (int f = 0; f < frames; ++f) Frame(QRect(10 + 190 * f, 10, 100, 80));
      ASSERT_OK(work.SavePage(i));
    }
  }
};

// A layout file of the demo's kind with a given number of photo places.
QByteArray LayoutWithPlaces(int places) {
  QByteArray bytes(92, '\0');
  bytes.replace(0, 4, "LOUT");
  const auto put = [&](int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
  };
  put(40, ModuleTemplate::kDesignVersion);
  put(72, places);
  put(84, 0);
  put(88, 0);
  return bytes;
}

}  // namespace

TEST(MarginGuides, InnerSpreadsAtTwoZoomsAndTheCoverSpine) {
  Book book;
  PageSurface& surface = book.world.surface;
  book.world.state.CurrentPageIndex = 1;
  book.work.ShowMargin(true);
  // 0.25 cm at 254 dpi and scale 5: 10 pixels, halved to 5, the pen 5 at zoom 100.
  EXPECT_EQ(GuideRect(surface, "Margin"), QRect(2, 2, 596, 296));
  EXPECT_EQ(surface.VectorProperty(surface.FindVector(QStringLiteral("Margin")), QStringLiteral("PENWIDTH")),
            QStringLiteral("5"));
  EXPECT_EQ(GuideRect(surface, "MarginCenter"), QRect(299, 0, 2, 300));
  EXPECT_TRUE(GuideVisible(surface, "PageInfo"));  // an empty page
  EXPECT_EQ(surface.VectorProperty(surface.FindVector(QStringLiteral("PageInfo")), QStringLiteral("TEXT")),
            QStringLiteral("t169"));

  surface.SetZoom(200);
  book.work.ShowMargin(true);
  // pen 10; left = nearest(100 / 200 x 5 - 1) = 2 (1.5 to even); width nearest(600 - 5 + 1) + 1.
  EXPECT_EQ(GuideRect(surface, "Margin"), QRect(2, 2, 597, 297));
  EXPECT_EQ(surface.VectorCount(), 3);  // found again, not added again

  book.Frame(QRect(10, 10, 50, 50));
  book.work.ShowMargin(true);
  EXPECT_FALSE(GuideVisible(surface, "PageInfo"));
  book.work.ShowMargin(false);
  EXPECT_FALSE(GuideVisible(surface, "Margin"));

  // The cover of 21 entries at 300 dpi and scale 4: a spine of nearest(57.28) = 57 pixels.
  Book cover;
  EXPECT_OK(cover.work.SetPagesCount(21));
  cover.work.resolution = 300;
  cover.world.state.PreviewScale = 4;
  cover.world.state.CurrentPageIndex = 0;
  cover.work.ShowMargin(true);
  // The pen: nearest(2.5 x 2 x 300 / 2.54 / 4) = 148, halved 74; y = 72; the hinge nearest(38.39) = 38;
  // x1 = nearest((600 - 57) / 2 - 38) = 234 (233.5 to even), x2 = 234 + 38 + 57.
  EXPECT_EQ(GuideRect(cover.world.surface, "MarginLeft"), QRect(234, 72, 38, 157));
  EXPECT_EQ(GuideRect(cover.world.surface, "MarginRight"), QRect(329, 72, 38, 157));
  EXPECT_EQ(GuideRect(cover.world.surface, "MarginCenter"), QRect());

  Book plain;
  plain.work.ProID = QStringLiteral("65");
  plain.world.state.CurrentPageIndex = 0;
  plain.work.ShowMargin(true);
  EXPECT_EQ(plain.world.surface.FindVector(QStringLiteral("Margin")), PageSurface::kNone);
  EXPECT_EQ(plain.world.surface.FindVector(QStringLiteral("MarginLeft")), PageSurface::kNone);
  EXPECT_TRUE(GuideVisible(plain.world.surface, "PageInfo"));
}

TEST(PagePreview, TheStripThumbnailFollowsTheLongerOrTheEqualSide) {
  Book book;
  book.world.lists.page_strip.SetThumbnailSize(QSize(120, 90));
  book.work.UpdatePreview(0);
  EXPECT_EQ(book.world.lists.page_strip.Picture(0).size(), QSize(180, 90));
  book.world.surface.NewPicture(0, 300, 300);
  book.work.UpdatePreview(1);
  EXPECT_EQ(book.world.lists.page_strip.Picture(1).size(), QSize(90, 90));
  book.world.surface.NewPicture(0, 200, 400);
  book.work.UpdatePreview(2);
  EXPECT_EQ(book.world.lists.page_strip.Picture(2).size(), QSize(120, 240));
  book.work.UpdatePreview(7);  // no such entry: nothing
  EXPECT_EQ(book.world.lists.page_strip.Count(), 3);
}

TEST(AutoSelection, FramesTakeFreePhotosByShapeAndTheFillStopsAtTheFirstFrameWithout) {
  Book book;
  book.world.state.FillFramesByOrientation = true;
  const QString wide = book.TrayPhoto(QStringLiteral("W_WIDE.JPG"), QSize(80, 40));
  const QString tall = book.TrayPhoto(QStringLiteral("W_TALL.JPG"), QSize(40, 80));
  const int text = book.world.templates.AddLayer(kLayerText, QRect(0, 0, 100, 30), 0);  // an empty text hint
  book.Frame(QRect(0, 40, 60, 120));                                                    // portrait
  book.Frame(QRect(100, 40, 120, 60));                                                  // landscape
  book.Frame(QRect(240, 40, 60, 60));  // no photo is left for it
  book.work.AutoSelectPhoto();
  const PageSurface& surface = book.world.surface;
  EXPECT_EQ(GetLayerInfo(surface, text).has_picture, kNo);
  EXPECT_EQ(GetLayerInfo(surface, 2).picture_source, QStringLiteral("FILE=W_TALL.JPG"));
  EXPECT_EQ(GetLayerInfo(surface, 3).picture_source, QStringLiteral("FILE=W_WIDE.JPG"));
  EXPECT_EQ(GetLayerInfo(surface, 4).has_picture, kNo);
  EXPECT_EQ(book.work.PageUsedFile0(0), QStringLiteral("*W_TALL.JPG**W_WIDE.JPG*"));
  EXPECT_EQ(book.work.SelectPhoto(0, 0), -1);
  EXPECT_EQ(GetLayerInfo(surface, 2).auto_colour_on_put, kYes);
  EXPECT_TRUE(book.work.IsImageUsed(wide) && book.work.IsImageUsed(tall));
}

TEST(AutoSelection, WithoutTheOrientationSettingFramesTakePhotosInTrayOrder) {
  Book book;
  book.TrayPhoto(QStringLiteral("O_WIDE.JPG"), QSize(80, 40));
  book.TrayPhoto(QStringLiteral("O_SQUARE.JPG"), QSize(100, 95));  // 100 x 95 is landscape, not square
  EXPECT_EQ(book.work.SelectPhoto(60, 120), 0);
  book.world.state.FillFramesByOrientation = true;
  EXPECT_EQ(book.work.SelectPhoto(400, 410), 0);  // square frame, no square photo: the first free one
  EXPECT_EQ(book.work.SelectPhoto(400, 300), 0);
  book.work.SetPageUsedFile1(2, QStringLiteral("*O_WIDE.JPG*"));
  EXPECT_EQ(book.work.SelectPhoto(400, 300), 1);
  EXPECT_EQ(book.work.SelectPhoto(0, 0), 1);
}

TEST(AutoFilling, TheWholeBookIsFilledPageByPageUntilTheTrayHasNoFreePhoto) {
  Book book;
  // Three saved pages of two frames each.
  ASSERT_NO_FATAL_FAILURE(book.SaveFramedPages(2));
  book.work.SetPagesResult(1, QStringLiteral("OK"));  // passed over
  ASSERT_OK(book.work.SavePage(1));
  book.work.SetPagesResult(1, QStringLiteral("OK"));
  for (int k = 0; k < 3; ++k) book.TrayPhoto(QStringLiteral("F_%1.JPG").arg(k), QSize(80, 60));
  book.world.state.CurrentPageIndex = -1;
  book.work.FillAlbum();
  EXPECT_EQ(book.work.PageUsedFile0(0), QStringLiteral("*F_0.JPG**F_1.JPG*"));
  EXPECT_TRUE(book.work.PageUsedFile0(1).isEmpty());
  EXPECT_EQ(book.work.PageUsedFile0(2), QStringLiteral("*F_2.JPG*"));
  EXPECT_EQ(book.world.state.CurrentPageIndex, 0);  // entry 0 is shown at the end

  book.work.DeleteAllPhoto();
  EXPECT_TRUE(book.work.PageUsedFile0(0).isEmpty());
  EXPECT_TRUE(book.work.PageUsedFile0(2).isEmpty());
}

// A roll with one photo cut short (a real photo's bytes cut in half, its header whole), a JPEG or a
// bitmap (whose decoder would give its missing rows black): the fill leaves it out, marked in the
// tray, fills every frame from the photos that can be read, and names it once.
TEST(AutoFilling, APhotoCutShortIsLeftOutAndEveryFrameIsFilledFromTheReadableOnes) {
  for (const char* type : {"JPG", "BMP"}) {
    SCOPED_TRACE(type);
    Book book;
    ASSERT_NO_FATAL_FAILURE(book.SaveFramedPages(2));
    const QString cut_name = QStringLiteral("C_1.") + QLatin1String(type);
    QString cut;
    for (int k = 0; k < 7; ++k) {
      const QString name = k == 1 ? cut_name : QStringLiteral("C_%1.JPG").arg(k);
      const QString path = book.TrayPhoto(name, QSize(80, 60));
      if (k != 1) continue;
      cut = path;
      const QString file = book.folder.File(QStringLiteral("image/") + name);
      QByteArray whole;
      QBuffer buffer(&whole);
      ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
      ASSERT_TRUE(DrawnScene(QSize(900, 600), 200).save(&buffer, type));
      ASSERT_OK(WriteFileSafely(file, CutInHalf(whole)));
    }
    book.world.state.CurrentPageIndex = -1;
    book.work.FillAlbum();
    EXPECT_EQ(book.work.PageUsedFile0(0), QStringLiteral("*C_0.JPG**C_2.JPG*"));
    EXPECT_EQ(book.work.PageUsedFile0(1), QStringLiteral("*C_3.JPG**C_4.JPG*"));
    EXPECT_EQ(book.work.PageUsedFile0(2), QStringLiteral("*C_5.JPG**C_6.JPG*"));
    EXPECT_FALSE(book.work.IsImageUsed(cut));
    EXPECT_EQ(book.world.lists.tray.visible.Problem(1), PictureProblem::kCutShort);
    EXPECT_EQ(book.world.lists.tray.all.Problem(1), PictureProblem::kCutShort);
    EXPECT_EQ(book.work.SelectPhoto(0, 0), -1);
    EXPECT_EQ(
        book.world.host.messages,
        QStringList{NumberedText(Texts::kPhotosLeftOutOfFill) + QLatin1Char('\n') + cut_name +
                    NumberedText(Texts::kPhotoReasonSeparator) + NumberedText(Texts::kPhotoProblemCutShort)});
  }
}

// A panorama so wide that a tall frame, which it must cover, would make it over the picture limit
// (20000 x 10 covering 200 pixels high: 400000 wide, 1.5 times that prepared), while a frame 20
// pixels high takes it. The frames it cannot take take the next photo, it stays on offer to the
// others, and if no frame of the fill could take it, it is named once with its own reason. A photo
// that some frame could have taken, or that was left because the frames ran out (a frame of no size
// being none), is not named.
namespace {

constexpr char kPanorama[] = "PANO.JPG";

struct LeftOverCase {
  const char* name;
  std::vector<QRect> frames;        // on side 0, in layer order
  std::vector<const char*> photos;  // in order: the panorama, or photos of 80 x 60
  std::vector<const char*> filled;  // each frame's photo, "" for none
  bool named;                       // the panorama is named as taken by no frame
};
const std::vector<LeftOverCase>& LeftOverCases() {
  static const std::vector<LeftOverCase> cases{
      {"a low frame takes it",
       {{0, 0, 120, 200}, {130, 0, 120, 200}, {260, 0, 300, 20}},
       {kPanorama, "P_0.JPG", "P_1.JPG"},
       {"P_0.JPG", "P_1.JPG", kPanorama},
       false},
      {"no frame takes it",
       {{0, 0, 120, 200}, {130, 0, 120, 200}},
       {kPanorama, "P_0.JPG"},
       {"P_0.JPG", ""},
       true},
      {"a low frame that took the photo before it could have",
       {{260, 0, 300, 20}, {0, 30, 120, 200}},
       {"P_0.JPG", kPanorama, "P_1.JPG"},
       {"P_0.JPG", "P_1.JPG"},
       false},
      {"frames of no size, and one frame for five photos",
       {{0, 0, 0, 0}, {10, 10, 0, 0}, {0, 30, 120, 200}},
       {"P_0.JPG", "P_1.JPG", "P_2.JPG", "P_3.JPG", "P_4.JPG"},
       {"", "", "P_0.JPG"},
       false},
      {"only a frame of no size", {{0, 0, 0, 0}}, {"P_0.JPG"}, {""}, false},
  };
  return cases;
}
QSize PhotoSize(const char* photo) {
  return qstrcmp(photo, kPanorama) == 0 ? QSize(20000, 10) : QSize(80, 60);
}
// The photo drawn into the book's image folder; its path.
QString PutCasePhoto(const Book& book, const char* photo) {
  const QString file = book.folder.File(QStringLiteral("image/") + QLatin1String(photo));
  return qstrcmp(photo, kPanorama) == 0 ? DrawPhoto(file, PhotoSize(photo), 120)
                                        : PutPicture(file, PhotoSize(photo));
}
bool Filled(const LeftOverCase& c, const char* photo) {
  return std::any_of(c.filled.begin(), c.filled.end(), [&](const char* f) { return qstrcmp(f, photo) == 0; });
}
QString TooWideMessage() {
  return NumberedText(Texts::kPhotosUnusedByFill) + QStringLiteral("\nPANO.JPG") +
         NumberedText(Texts::kPhotoReasonSeparator) + NumberedText(Texts::kPhotoTooLargeForFrame);
}
void ExpectFilled(const PageSurface& surface, const LeftOverCase& c) {
  for (std::size_t f = 0; f < c.filled.size(); ++f) {
    const LayerInfo info = GetLayerInfo(surface, int(f) + 1);
    if (*c.filled[f] == 0) {
      EXPECT_EQ(info.has_picture, kNo) << f;
    } else {
      EXPECT_EQ(info.picture_source, QStringLiteral("FILE=") + QLatin1String(c.filled[f])) << f;
    }
  }
}

}  // namespace

TEST(AutoFilling, APhotoTooLargeForAFrameGoesToAnotherAndTheFrameTakesTheNext) {
  for (const LeftOverCase& c : LeftOverCases()) {
    SCOPED_TRACE(c.name);
    Book book;
    PhotoTray& tray = book.world.lists.tray;
    QStringList paths;
    for (const char* photo : c.photos) {
      PutCasePhoto(book, photo);
      ThumbItem item;
      item.file_name = book.folder.Path() + QStringLiteral("\\image\\") + QLatin1String(photo);
      item.picture_size = PhotoSize(photo);
      tray.all.SetItem(tray.all.Append(), item);
      tray.visible.SetItem(tray.visible.Append(), item);
      paths << item.file_name;
    }
    for (const QRect& frame : c.frames) book.Frame(frame);
    book.work.AutoSelectPhoto();
    ExpectFilled(book.world.surface, c);
    EXPECT_EQ(book.world.host.messages, c.named ? QStringList{TooWideMessage()} : QStringList{});
    for (std::size_t k = 0; k < c.photos.size(); ++k) {
      SCOPED_TRACE(c.photos[k]);
      EXPECT_EQ(tray.visible.Problem(int(k)), PictureProblem::kNone);  // not marked: it can be read
      EXPECT_EQ(book.work.IsImageUsed(paths[qsizetype(k)]), Filled(c, c.photos[k]));
    }
  }
}

TEST(AutoFilling, AStoryboardPhotoTooLargeForAFrameGoesToAnotherAndTheFrameTakesTheNext) {
  for (const LeftOverCase& c : LeftOverCases()) {
    SCOPED_TRACE(c.name);
    Book book;
    book.world.surface.Reset();
    book.world.surface.NewPicture(0, 600, 300);
    for (const QRect& frame : c.frames) book.Frame(frame);
    ASSERT_OK(book.work.SavePage(0));
    Storyboard& board = book.world.lists.storyboard;
    board.spreads.resize(1);
    for (const char* photo : c.photos) {
      const QSize size = PhotoSize(photo);
      board.spreads[0].left.push_back({PutCasePhoto(book, photo), size.width(), size.height()});
    }
    book.work.FillAlbumByStoryBoard();
    book.world.lists.page_strip.Select(0);
    book.world.windows.ShowPage(false);
    ExpectFilled(book.world.surface, c);
    EXPECT_EQ(book.world.host.messages, c.named ? QStringList{TooWideMessage()} : QStringList{});
  }
}

// The storyboard offers a photo only to the frames of its own side: a panorama that no frame of its
// spread can take is named, though a low frame on another spread could have taken it, and though the
// spread before had a frame of the same place and size.
TEST(AutoFilling, AStoryboardPhotoThatNoFrameOfItsSpreadTakesIsNamed) {
  const struct Case {
    const char* name;
    std::vector<std::vector<QRect>> pages;          // each page's frames on side 0
    std::vector<std::vector<const char*>> spreads;  // each spread's photos on its left side
  } cases[] = {
      {"a low frame on the next spread",
       {{{0, 0, 120, 200}, {130, 0, 120, 200}}, {{260, 0, 300, 20}}},
       {{kPanorama, "P_0.JPG"}, {"P_1.JPG"}}},
      {"the same frame on the spread before",
       {{{0, 0, 120, 200}}, {{0, 0, 120, 200}}},
       {{"P_0.JPG"}, {kPanorama}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book book;
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      book.world.surface.Reset();
      book.world.surface.NewPicture(0, 600, 300);
      for (const QRect& frame : c.pages[i]) book.Frame(frame);
      ASSERT_OK(book.work.SavePage(int(i)));
    }
    Storyboard& board = book.world.lists.storyboard;
    board.spreads.resize(c.spreads.size());
    for (std::size_t i = 0; i < c.spreads.size(); ++i) {
      for (const char* photo : c.spreads[i]) {
        const QSize size = PhotoSize(photo);
        board.spreads[i].left.push_back({PutCasePhoto(book, photo), size.width(), size.height()});
      }
    }
    book.world.state.CurrentPageIndex = -1;
    book.work.FillAlbumByStoryBoard();
    EXPECT_EQ(book.world.host.messages, QStringList{TooWideMessage()});
  }
}

// Every fill leaves every page's used marks as the page holds its photos, not only the page shown at
// its end: the storyboard's fill over the pages there are, and the new book made from a storyboard.
TEST(AutoFilling, EveryPageThatAStoryboardFillsMarksItsPhotosUsed) {
  Book book;
  ASSERT_NO_FATAL_FAILURE(book.SaveFramedPages(2));
  Storyboard& board = book.world.lists.storyboard;
  board.spreads.resize(3);
  QStringList photos;
  for (int i = 0; i < 3; ++i) {
    const QString name = QStringLiteral("U_%1.JPG").arg(i);
    photos << PutPicture(book.folder.File(QStringLiteral("image/") + name), QSize(80, 60));
    board.spreads[std::size_t(i)].left.push_back({photos.back(), 80, 60});
  }
  book.world.state.CurrentPageIndex = -1;
  book.work.FillAlbumByStoryBoard();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(UsedListHolds(book.work.PageUsedFile0(i), photos[i])) << book.work.PageUsedFile0(i);
  }

  // A new book from a storyboard: each page made takes a layout of as many frames as its side has
  // photos.
  Book made;
  made.world.state.AppFolder = made.folder.Path();
  made.folder.Put("data/Layout/one.lyt", LayoutWithPlaces(1));
  made.world.templates.designs[made.folder.File(QStringLiteral("data/Layout")) +
                               QStringLiteral("\\one.lyt")] = {{kLayerPhoto, QRect(10, 10, 200, 150)}};
  QStringList sides;
  QStringList ratios;
  QStringList names;
  for (int i = 0; i < 6; ++i) {
    const QString name = QStringLiteral("N_%1.JPG").arg(i);
    names << PutPicture(made.folder.File(QStringLiteral("image/") + name), QSize(80, 60));
    sides << QLatin1Char('*') + names.back() + QLatin1Char('*');
    ratios << QStringLiteral("*1.333*");
  }
  made.world.state.CurrentPageIndex = -1;
  made.work.CreateNewAlbumByStoryBoard(made.folder.Path(), sides, ratios);
  ASSERT_EQ(made.work.PagesCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(UsedListHolds(made.work.PageUsedFile0(i), names[2 * i])) << made.work.PageUsedFile0(i);
    EXPECT_TRUE(UsedListHolds(made.work.PageUsedFile1(i), names[2 * i + 1])) << made.work.PageUsedFile1(i);
  }
}

TEST(AutoFilling, APageThatCannotBeSavedStopsTheFillAndIsSaidInTheUsersWords) {
  Book book;
  ASSERT_NO_FATAL_FAILURE(book.SaveFramedPages(1));
  for (int k = 0; k < 3; ++k) book.TrayPhoto(QStringLiteral("G_%1.JPG").arg(k), QSize(80, 60));
  // No page file can be written: the disk is as good as full.
  IgnoreFileSizeSignal();
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  book.world.state.CurrentPageIndex = -1;
  book.work.FillAlbum();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  EXPECT_EQ(book.world.host.messages, QStringList{NumberedText(484)});
  EXPECT_TRUE(book.work.PageUsedFile0(1).isEmpty());
  EXPECT_TRUE(book.work.PageUsedFile0(2).isEmpty());  // the fill stopped at the page it could not save
}

TEST(AutoFilling, TheStoryboardsPhotosGoToTheirSidesAndMissingSpreadsGiveNothing) {
  Book book;
  book.world.surface.Reset();
  book.world.surface.NewPicture(0, 600, 300);
  book.Frame(QRect(0, 0, 300, 400));
  book.Frame(QRect(300, 0, 400, 300));
  ASSERT_OK(book.work.SavePage(0));
  const QString wide = PutPicture(book.folder.File("image/S_WIDE.JPG"), QSize(90, 60));
  const QString tall = PutPicture(book.folder.File("image/S_TALL.JPG"), QSize(60, 80));
  Storyboard& board = book.world.lists.storyboard;
  board.spreads.resize(1);  // fewer spreads than entries
  board.spreads[0].left = {{wide.toUpper(), 150, 100}, {tall.toUpper(), 75, 100}};
  book.work.FillAlbumByStoryBoard();
  const PageSurface& surface = book.world.surface;
  book.world.lists.page_strip.Select(0);
  book.world.windows.ShowPage(false);
  EXPECT_EQ(GetLayerInfo(surface, 1).picture_source,
            QStringLiteral("FILE=S_TALL.JPG"));  // 1.5 and 0.75: shapes match
  EXPECT_EQ(GetLayerInfo(surface, 2).picture_source, QStringLiteral("FILE=S_WIDE.JPG"));
  EXPECT_EQ(StoryboardRatioList(board.spreads[0].left), QStringLiteral("*1.5**0.75*"));
}

TEST(AutoFilling, RandomChoicesComeOnlyFromWhatIsThere) {
  Book book;
  EXPECT_EQ(book.work.GetRandomLayoutByPictureCount(book.folder.File("none"), 2), QString());
  book.folder.Put("layouts/a.lyt", LayoutWithPlaces(2));
  book.folder.Put("layouts/b.lyt", LayoutWithPlaces(3));
  book.folder.Put("layouts/c.txt", LayoutWithPlaces(2));
  for (int run = 0; run < 5; ++run) {
    EXPECT_EQ(book.work.GetRandomLayoutByPictureCount(book.folder.File("layouts"), 2),
              book.folder.File("layouts") + QStringLiteral("\\a.lyt"));
  }
  EXPECT_EQ(book.work.GetRandomLayoutByPictureCount(book.folder.File("layouts"), 7), QString());
}
