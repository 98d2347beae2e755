// The sheet products' preview row and gallery: an entry per sheet with its name, the folded card's
// first two pages as one entry, the pictures' folder made anew without following a link, and the
// gallery description over the same or given pictures.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_products.h"

#include "document_world.h"
#include "template_fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A card whose sheets' pictures are known: each call is recorded and answered with a small JPEG,
// or with nothing for the pages listed in without.
class KnownPictures : public ClassMultiPage {
 public:
  using ClassMultiPage::ClassMultiPage;
  QByteArray PreviewEntryPicture(int i, bool folded_pair) override {
    calls.append(QStringLiteral("%1%2").arg(i).arg(folded_pair ? "+" : ""));
    return without.contains(i) ? QByteArray() : SmallJpeg();
  }
  QStringList calls;
  QList<int> without;
};

struct PreviewWorld : DocumentWorld {
  explicit PreviewWorld(const char* type = "4300000", const char* proid = "80", int pages = 4) {
    state.TempFolder = temp.Path();
    state.CurrentWorkFolder = works.Path();
    card = std::make_shared<KnownPictures>(services);
    state.CurrentWork = card;
    card->ProType = QString::fromLatin1(type);
    card->ProID = QString::fromLatin1(proid);
    if (pages > 0) EXPECT_OK(card->SetPagesCount(pages));  // 0: no page list yet
    for (int i = 0; i < pages; ++i) card->SetPagesName(i, QStringLiteral("sheet %1").arg(i));
    lists.preview.busy_listener = [this](const QString& text) { busy.append(text); };
  }
  QStringList Files() const { return QDir(temp.File("Mirkflash")).entryList(QDir::Files | QDir::Hidden); }
  ScratchFolder temp, works;
  std::shared_ptr<KnownPictures> card;
  QStringList busy;
};

}  // namespace

TEST(SheetPreview, EverySheetHasAnEntryWithItsPictureAndName) {
  PreviewWorld world;
  ASSERT_TRUE(world.card->CreateThumbImageArray());
  const ThumbList& viewer = world.lists.preview.viewer;
  ASSERT_EQ(viewer.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QString path = viewer.FileName(i);
    EXPECT_TRUE(path.startsWith(world.temp.File("Mirkflash") + QLatin1Char('/')));
    EXPECT_FALSE(path.contains(QLatin1Char('\\')));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QFile(path).size(), SmallJpeg().size());
    const ThumbCaption& caption = viewer.Item(i).captions[kNameCaption];
    EXPECT_EQ(caption.text, QStringLiteral("sheet %1").arg(i));
    EXPECT_EQ(caption.colour_text, QStringLiteral("0,0,0"));
    EXPECT_EQ(caption.size, 14);
    EXPECT_EQ(caption.font_name, QStringLiteral("Arial"));
  }
  EXPECT_EQ(world.card->calls, (QStringList{"0", "1", "2", "3"}));
  EXPECT_EQ(world.busy, (QStringList{"t15025%", "t15050%", "t15075%", "t150100%"}));
  // One file per picture: no empty name is left beside it.
  EXPECT_EQ(world.Files().size(), 4);
}

// The folded card (type "1300000", product "37") shows pages 0 and 1 as its first entry, captioned
// with page 1's name; any other pair of codes shows every page.
TEST(SheetPreview, OnlyTheFoldedCardJoinsItsFirstTwoPages) {
  struct Case {
    const char* type;
    const char* proid;
    int pages;
    QStringList calls;
    const char* first_caption;
    const char* first_busy;
  };
  for (const Case& c : {Case{"1300000", "37", 2, {"1+"}, "sheet 1", "t150100%"},
                        Case{"1300000", "37", 4, {"1+", "2", "3"}, "sheet 1", "t15050%"},
                        Case{"1300000", "38", 2, {"0", "1"}, "sheet 0", "t15050%"},
                        Case{"4300000", "37", 2, {"0", "1"}, "sheet 0", "t15050%"}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.type), QLatin1String(c.proid)).arg(c.pages));
    PreviewWorld world(c.type, c.proid, c.pages);
    ASSERT_TRUE(world.card->CreateThumbImageArray());
    EXPECT_EQ(world.card->calls, c.calls);
    ASSERT_EQ(world.lists.preview.viewer.Count(), c.calls.size());
    EXPECT_EQ(world.lists.preview.viewer.CaptionText(0, kNameCaption), QString::fromLatin1(c.first_caption));
    EXPECT_EQ(world.busy.value(0), QString::fromLatin1(c.first_busy));
  }
}

// A sheet without a picture keeps its entry, with no file to show; a work without sheets gives an
// empty row. The folder is made anew each time.
TEST(SheetPreview, ASheetWithoutAPictureKeepsItsEntry) {
  PreviewWorld world;
  world.card->without = {2};
  world.temp.Put("Mirkflash/old.jpg", SmallJpeg());
  ASSERT_TRUE(world.card->CreateThumbImageArray());
  const ThumbList& viewer = world.lists.preview.viewer;
  ASSERT_EQ(viewer.Count(), 4);
  EXPECT_FALSE(QFileInfo::exists(viewer.FileName(2)));
  EXPECT_EQ(viewer.CaptionText(2, kNameCaption), QStringLiteral("sheet 2"));
  EXPECT_EQ(world.Files().size(), 3);

  PreviewWorld empty("4300000", "80", 0);
  EXPECT_TRUE(empty.card->CreateThumbImageArray());
  EXPECT_EQ(empty.lists.preview.viewer.Count(), 0);
  EXPECT_TRUE(QFileInfo(empty.temp.File("Mirkflash")).isDir());
}

// A link planted where the pictures' folder goes is removed, and what it points at is left alone.
TEST(SheetPreview, APlantedLinkIsRemovedAndItsTargetKept) {
  PreviewWorld world;
  ScratchFolder elsewhere;
  const QString kept = elsewhere.Put("precious.txt", "keep me");
  ASSERT_TRUE(QFile::link(elsewhere.Path(), world.temp.File("Mirkflash")));
  ASSERT_TRUE(world.card->CreateThumbImageArray());
  EXPECT_TRUE(QFileInfo::exists(kept));
  const QFileInfo folder(world.temp.File("Mirkflash"));
  EXPECT_FALSE(folder.isSymLink());
  EXPECT_TRUE(folder.isDir());
  EXPECT_EQ(world.Files().size(), 4);
}

TEST(SheetGallery, TheGalleryListsTheSheetsPicturesWithTheirNames) {
  PreviewWorld world("4300000", "80", 2);
  ASSERT_TRUE(world.card->CreateThumbImageArray());
  const QString shown = world.lists.preview.viewer.FileName(0);
  const QString xml = world.works.File("gallery/flash.xml");
  ASSERT_TRUE(world.card->CreateFlashXml(xml));
  // The gallery's own pictures replace those the viewer showed.
  EXPECT_FALSE(QFileInfo::exists(shown));
  const QStringList files = world.Files();
  ASSERT_EQ(files.size(), 2);
  QFile file(xml);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("<category><menu title=\"\"><img sImgRoute=\"")));
  EXPECT_EQ(text.count(QStringLiteral("<img ")), 2);
  const QString first = world.temp.File("Mirkflash") + QLatin1Char('/');
  EXPECT_TRUE(text.contains(QStringLiteral("dImgRoute=\"%1").arg(first)));
  EXPECT_TRUE(text.contains(QStringLiteral("comment=\"sheet 1\"/></menu></category>")));
  EXPECT_FALSE(text.contains(QLatin1Char('\\')));

  PreviewWorld empty("4300000", "80", 0);
  ASSERT_TRUE(empty.card->CreateFlashXml(empty.works.File("empty.xml")));
  QFile empty_file(empty.works.File("empty.xml"));
  ASSERT_TRUE(empty_file.open(QIODevice::ReadOnly));
  EXPECT_EQ(empty_file.readAll(), QByteArray("<category><menu title=\"\"/></category>"));
}

// Given pictures are listed as they come, each with the title of its place; fewer titles than
// pictures write nothing. The sheets have no page-flip movie.
TEST(SheetGallery, GivenPicturesNeedATitleEachAndThereIsNoMovie) {
  PreviewWorld world;
  const QString xml = world.works.File("given.xml");
  EXPECT_FALSE(world.card->CreateFlashXmlByfiles(xml, {QStringLiteral("a\\1.jpg"), QStringLiteral("b/2.jpg")},
                                                 {QStringLiteral("one")}));
  EXPECT_FALSE(QFileInfo::exists(xml));
  ASSERT_TRUE(world.card->CreateFlashXmlByfiles(xml, {QStringLiteral("a\\1.jpg"), QStringLiteral("b/2.jpg")},
                                                {QStringLiteral("one"), QStringLiteral("two")}));
  QFile file(xml);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromUtf8(file.readAll()),
      QStringLiteral("<category><menu title=\"\"><img sImgRoute=\"a\\1.jpg\" dImgRoute=\"a\\1.jpg\" "
                     "comment=\"one\"/><img sImgRoute=\"b/2.jpg\" dImgRoute=\"b/2.jpg\" comment=\"two\"/>"
                     "</menu></category>"));

  const QString movie = world.works.File("movie/flash.xml");
  EXPECT_FALSE(world.card->CreateFlashXmltopath(movie, world.works.File("movie")));
  EXPECT_FALSE(QFileInfo::exists(world.works.File("movie")));
}
