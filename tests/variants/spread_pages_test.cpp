// The page model of the book variants beside the photo book: how a page count sizes the list, the
// half-width pages, the work description and the opening of each book, the templates of the halves,
// and removing and swapping spreads.
#include "engine/variants/book/book_products.h"

#include "engine/core/language_texts.h"
#include "engine/variants/book/class_album.h"
#include "platform/paths.h"

#include "document_world.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ModuleLayer;

namespace {

// The book products are registered before a work can be made, because Make finds the class by its
// code in this factory. Make returns the document that state.CurrentWork holds, so after another
// Make in the same world an earlier reference must not be used.
struct BookWorld : DocumentWorld {
  BookWorld() { RegisterBookProducts(factory); }
  ProductDocument& Make(const char* code) {
    // EXPECT and not ASSERT, since a fatal assertion can only return from a void function.
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
    return *state.CurrentWork;
  }
};

// The page count that makes `entries` entries in the work's class.
int CountFor(const ProductDocument& work, int entries) {
  // Tries counts from 1 upward and skips the refused ones, so the smallest fitting count is
  // returned: 11 entries come from 21 in the album but from 22 in the note book, where 21 gives
  // only 10. The loop has no upper end, so `entries` must be a number the class can reach.
  for (int n = 1;; ++n) {
    const Result<int> made = work.EntriesForPageCount(n);
    if (made && *made == entries) return n;
  }
}

// A new book of the product in folder: album 600 x 300, `entries` entries "page\i.pag", each saved
// with a page of its own and named in the page strip, and its work file "book.wrk".
ProductDocument& SaveBook(BookWorld& world, const char* code, const QString& folder, int entries) {
  ProductDocument& work = world.Make(code);
  world.state.CurrentWorkFolder = folder;
  work.name = QStringLiteral("book");
  work.ProType = QString::fromLatin1(code);
  work.RealWidth = 600;
  work.RealHeight = 300;
  work.resolution = 254;
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  // The entries must exist before the loop below can give them file names and captions.
  EXPECT_OK(work.SetPagesCount(CountFor(work, entries)));
  for (int i = 0; i < entries; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    work.SetPagesName(i, QStringLiteral("spread %1").arg(i));
    // SavePage writes what is on the surface to the entry's file, so the name is set and the page
    // put there first.
    PutPageOnSurface(world.surface, 600, 300, i);
    EXPECT_OK(work.SavePage(i));
    world.lists.page_strip.Append();
  }
  // Comes after the loop, when the strip has an item for every entry; the removal test reads its
  // captions from there.
  work.RefreshAlbumNames();
  EXPECT_OK(work.SaveAlbum(folder + QStringLiteral("/book.wrk")));
  return work;
}

// Opens a work file into a new document of the product, as the opening task does.
ProductDocument& OpenBook(BookWorld& world, const char* code, const QString& path) {
  ProductDocument& work = world.Make(code);
  // The document is newly made, so whatever a test sees afterwards was read from disk and not left
  // over from the work that was saved.
  EXPECT_OK(work.LoadAlbum(path));
  return work;
}

// The names as the entries store them, in entry order and with a backslash; the tests look for the
// same files on disk with a forward slash.
QStringList FileNames(const ProductDocument& work) {
  QStringList names;
  for (const PageEntry& page : work.Pages()) names.append(page.PagesFilename);
  return names;
}

// The tests compare these codes by address, as in c.code == kMinialbum. That works because each
// constant is a single array, so a table must use the constants themselves: a literal with the
// same digits may have another address.
constexpr char kPhotobook[] = "2400000";
constexpr char kAlbum[] = "200000";
constexpr char kMagazine[] = "3700000";
constexpr char kMinialbum[] = "3200000";
constexpr char kNoteBook[] = "300000";

}  // namespace

// ---- page model ----

TEST(SpreadPages, APageCountMakesEachBooksEntriesHalvesToEven) {
  // The album and the magazine make (n + 1) / 2 entries, the note book n / 2 and the mini album n.
  // A half goes to the even neighbour: 6 pages give 3.5 and so 4 album entries, 8 give 4.5 and
  // also 4. Counts too small for one entry still give one, except in the note book, which refuses
  // them.
  struct Case {
    int n, album, note_book, mini;  // 0: refused
  };
  const Case cases[] = {{-3, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1},     {2, 2, 1, 2},
                        {3, 2, 2, 3},  {4, 2, 2, 4}, {5, 3, 2, 5},     {6, 4, 3, 6},
                        {7, 4, 4, 7},  {8, 4, 4, 8}, {21, 11, 10, 21}, {22, 12, 11, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    BookWorld world;
    for (const auto& [code, entries] : {std::pair{kAlbum, c.album}, std::pair{kMagazine, c.album},
                                        std::pair{kNoteBook, c.note_book}, std::pair{kMinialbum, c.mini}}) {
      SCOPED_TRACE(code);
      ProductDocument& work = world.Make(code);
      const Result<void> sized = work.SetPagesCount(c.n);
      EXPECT_EQ(sized.has_value(), entries > 0);
      // A refused count leaves a new work without entries, so the 0 in the table serves for this
      // check too.
      EXPECT_EQ(work.PagesCount(), entries);
    }
  }
}

TEST(SpreadPages, TheNoteBooksRefusalLeavesTheListAsItWas) {
  BookWorld world;
  ProductDocument& work = world.Make(kNoteBook);
  // 12 pages make 6 entries, each marked below with its own index so that a lost or moved entry
  // shows. A count of 1 would be half an entry, which rounds to 0 and is refused.
  ASSERT_OK(work.SetPagesCount(12));
  for (int i = 0; i < 6; ++i) work.SetPageTemplateID0(i, QString::number(i));
  const std::vector<PageEntry> before = work.Pages();
  EXPECT_FALSE(work.SetPagesCount(1).has_value());
  EXPECT_FALSE(work.SetPagesCount(-5).has_value());
  EXPECT_EQ(work.Pages(), before);
  // Growing keeps the entries there; shrinking drops the tail.
  ASSERT_OK(work.SetPagesCount(16));
  // 16 / 2 = 8: entries 0 to 5 keep their marks, 6 and 7 are new and have no template.
  EXPECT_EQ(work.PagesCount(), 8);
  EXPECT_EQ(work.PageTemplateID0(5), QStringLiteral("5"));
  EXPECT_TRUE(work.PageTemplateID0(6).isEmpty());
  ASSERT_OK(work.SetPagesCount(6));
  EXPECT_EQ(work.PagesCount(), 3);
  EXPECT_EQ(work.PageTemplateID0(2), QStringLiteral("2"));
}

TEST(SpreadPages, ASpreadsPageIsHalfTheAlbumWidthAndTheMiniAlbumsTheWhole) {
  BookWorld world;
  // The two odd widths together pin the rounding to even: 1001 / 2 = 500.5 goes down to 500, while
  // 1003 / 2 = 501.5 goes up to 502. Cutting off the half or always rounding it up would fail one
  // of them.
  for (const auto& [code, width, page] :
       {std::tuple{kAlbum, 1001, 500}, std::tuple{kAlbum, 1003, 502}, std::tuple{kMagazine, 1001, 500},
        std::tuple{kNoteBook, 600, 300}, std::tuple{kMinialbum, 1001, 1001},
        std::tuple{kPhotobook, 1001, 1001}}) {
    SCOPED_TRACE(code);
    ProductDocument& work = world.Make(code);
    work.SetalbumWidth(width);
    EXPECT_EQ(work.GetalbumWidth(), width);
    EXPECT_EQ(work.pageWidth, page);
  }
}

// ---- work description and opening ----

TEST(SpreadPages, EachBookDescribesAndOpensItsWorkWithItsOwnValues) {
  struct Case {
    const char* code;
    const char* page_flag;
    int album_type;  // after opening a work that stores 3
  };
  for (const Case& c : {Case{kAlbum, "ABP", 0}, Case{kMagazine, "MAP", 0}, Case{kNoteBook, "NBP", 3},
                        Case{kMinialbum, "MNP", 1}}) {
    SCOPED_TRACE(c.code);
    BookWorld world;
    ScratchFolder folder;
    ProductDocument& work = SaveBook(world, c.code, folder.Path(), 11);
    work.AlbumType = 3;
    work.ProID = QStringLiteral("1114");
    // SaveBook has already written the file, but before these two values were set; without this
    // second save the opening below would not meet the stored 3.
    ASSERT_OK(work.SaveAlbum(folder.File("book.wrk")));
    const QString description = work.CreateSaveXml();
    EXPECT_TRUE(description.contains(QStringLiteral("<PageCount>11</PageCount>")));
    // The description holds both the 11 entries and 2 x 11 - 1 = 21, and does so for every book
    // here, even the mini album, whose entries are not spreads.
    EXPECT_TRUE(description.contains(QStringLiteral("<PageCount>21</PageCount>")));
    EXPECT_TRUE(
        description.contains(QStringLiteral("<PageFlag>%1</PageFlag>").arg(QLatin1String(c.page_flag))));
    EXPECT_TRUE(description.contains(QStringLiteral("<AlbumWidth>600</AlbumWidth>")));

    // Set between saving and opening, so the check below shows that opening a work leaves the
    // margin in the shared state alone.
    world.state.CoverGuideMargin = 2.5f;
    ProductDocument& opened = OpenBook(world, c.code, folder.File("book.wrk"));
    // The note book alone keeps the stored 3; the album and the magazine put 0 in its place and
    // the mini album 1.
    EXPECT_EQ(opened.AlbumType, c.album_type);
    EXPECT_EQ(opened.PagesCount(), 11);
    EXPECT_EQ(opened.GetalbumWidth(), 600);
    EXPECT_EQ(opened.pageWidth, c.code == kMinialbum ? 600 : 300);
    EXPECT_EQ(world.state.CoverGuideMargin, 2.5f);
    EXPECT_TRUE(opened.DamagedPages().isEmpty());
  }
}

// Every book refuses the work file of every other, and its own open work stays as it was.
TEST(SpreadPages, EachBookRefusesAnotherBooksWorkAndKeepsItsOwn) {
  const char* codes[] = {kPhotobook, kAlbum, kMagazine, kMinialbum, kNoteBook};
  BookWorld world;
  ScratchFolder folder;
  std::map<QString, QString> works;
  for (const char* code : codes) {
    const QString own = folder.File(QString::fromLatin1(code));
    QDir().mkpath(own);
    SaveBook(world, code, own, 3);
    works[QString::fromLatin1(code)] = own + QStringLiteral("/book.wrk");
  }
  for (const char* code : codes) {
    // Each SaveBook above appended 3 items to the one strip they share, so it is emptied before a
    // work is opened.
    world.lists.page_strip.Clear();
    ProductDocument& work = OpenBook(world, code, works[QString::fromLatin1(code)]);
    // This name exists only in memory. A refusal that had already dropped the pages, or that
    // restored them from the work's own file, would lose it and fail the comparison of the pages.
    work.SetPagesName(2, QStringLiteral("changed, not saved"));
    const std::vector<PageEntry> pages = work.Pages();
    const QString folder_before = world.state.CurrentWorkFolder;
    const int strip_before = world.lists.page_strip.Count();
    const int current_before = world.state.CurrentPageIndex;
    for (const char* other : codes) {
      // Both pointers come from the same constants, so equal addresses mean the same book.
      if (other == code) continue;
      SCOPED_TRACE(testing::Message() << code << " opening " << other);
      EXPECT_FALSE(work.LoadAlbum(works[QString::fromLatin1(other)]).has_value());
      EXPECT_EQ(work.Pages(), pages);
      EXPECT_EQ(work.ProType, QString::fromLatin1(code));
      EXPECT_EQ(world.state.CurrentWorkFolder, folder_before);
      EXPECT_EQ(world.lists.page_strip.Count(), strip_before);
      EXPECT_EQ(world.state.CurrentPageIndex, current_before);
    }
  }
}

// A page file that cannot be read keeps its spread and every spread after it, through a save too.
TEST(SpreadPages, ADamagedPageFileNeverDropsTheSpreadsAfterIt) {
  for (const char* code : {kAlbum, kMagazine, kNoteBook, kMinialbum}) {
    SCOPED_TRACE(code);
    BookWorld world;
    ScratchFolder folder;
    SaveBook(world, code, folder.Path(), 5);
    // Overwrites the middle page of five, which leaves two good spreads behind it that could be
    // lost.
    folder.Put("page/2.pag", "ABPX not a page");
    ProductDocument& opened = OpenBook(world, code, folder.File("book.wrk"));
    EXPECT_EQ(opened.PagesCount(), 5);
    EXPECT_EQ(opened.DamagedPages(), QList<int>{2});
    // One message for the whole opening, while the index of the unreadable page stays in
    // DamagedPages.
    EXPECT_EQ(world.host.messages.size(), 1);
    EXPECT_EQ(*opened.PagesName(4), QStringLiteral("spread 4"));
    // Saving is the step that would make a shortened list permanent, so the work is written with
    // its damaged page and opened once more.
    ASSERT_OK(opened.SaveAlbum(folder.File("book.wrk")));
    ProductDocument& again = OpenBook(world, code, folder.File("book.wrk"));
    EXPECT_EQ(again.PagesCount(), 5);
    EXPECT_EQ(*again.PagesName(3), QStringLiteral("spread 3"));
  }
}

// ---- template application ----

TEST(SpreadPages, TheIndexsItemsGoHalfByHalfOrOpeningByOpening) {
  ScratchFolder folder;
  // Builds an index of numbered items, except that item 3 has a path in place of a plain id. The
  // expected tables show a blank wherever that item lands.
  const auto index = [&](int items) {
    QString xml = QStringLiteral("<ProTemplate><info caption=\"Set\"/><templates>");
    for (int i = 0; i < items; ++i)
      xml += QStringLiteral("<TpItem tpid=\"%1\"/>")
                 .arg(i == 3 ? QStringLiteral("..\\evil") : QString::number(i));
    xml += QStringLiteral("</templates></ProTemplate>");
    return folder.Put(QStringLiteral("index%1").arg(items), xml.toUtf8());
  };
  struct Case {
    const char* code;
    int entries, items;
    const char* left;   // PageTemplateID0 of every entry, "-" for empty, "k" for kept
    const char* right;  // PageTemplateID1
  };
  // In the album and the note book item 2i goes to the left half of entry i and item 2i + 1 to the
  // right. With 7 items, item 6 fills the left of entry 3 and its right half keeps "k"; with 12,
  // items 8 to 11 find no entry. The mini album gives item i to entry i and clears its right id,
  // and entries beyond the items keep both.
  const Case cases[] = {
      {kAlbum, 4, 7, "0 2 4 6", "1 - 5 k"},
      {kAlbum, 4, 12, "0 2 4 6", "1 - 5 7"},
      {kNoteBook, 2, 3, "0 2", "1 k"},
      {kMinialbum, 5, 3, "0 1 2 k k", "- - - k k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.items);
    BookWorld world;
    ProductDocument& work = world.Make(c.code);
    ASSERT_OK(work.SetPagesCount(CountFor(work, c.entries)));
    for (int i = 0; i < c.entries; ++i) {
      // Filling both halves beforehand lets the result tell a half that was cleared from one that
      // was never touched.
      work.SetPageTemplateID0(i, QStringLiteral("k"));
      work.SetPageTemplateID1(i, QStringLiteral("k"));
    }
    work.SetPageByTemplate(index(c.items));
    QStringList left, right;
    for (int i = 0; i < c.entries; ++i) {
      left.append(work.PageTemplateID0(i).isEmpty() ? QStringLiteral("-") : work.PageTemplateID0(i));
      right.append(work.PageTemplateID1(i).isEmpty() ? QStringLiteral("-") : work.PageTemplateID1(i));
    }
    EXPECT_EQ(left.join(QLatin1Char(' ')), QString::fromLatin1(c.left));
    EXPECT_EQ(right.join(QLatin1Char(' ')), QString::fromLatin1(c.right));
    // The index's own caption, "Set", is not taken over as NewCaption.
    EXPECT_TRUE(work.NewCaption.isEmpty());
  }
}

TEST(SpreadPages, ANewSpreadGetsATemplateOnEachHalfAndTheCoverMarginStays) {
  BookWorld world;
  ScratchFolder works;
  ProgramScratchFolder program;
  // The templates are looked up below this folder, in Data/template, so the ids set below must
  // match the paths entered in designs.
  world.state.AppFolder = program.Path();
  world.state.CurrentWorkFolder = works.Path();
  world.state.CoverGuideMargin = 2.5f;
  ProductDocument& work = world.Make(kAlbum);
  work.ProID = QStringLiteral("1114");
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  ASSERT_OK(work.SetPagesCount(3));  // 2 spreads
  QStringList expected;
  for (int i = 0; i < 2; ++i) {
    for (int side = 0; side < 2; ++side) {
      const QString id = QStringLiteral("T%1%2").arg(i).arg(side);
      const QString path = program.File("Data/template/") + id + QStringLiteral(".tpt");
      // The photo starts at x = 20 for the left half and at 320 for the right one, so each design
      // lies wholly on its own half of the 600 wide album.
      world.templates.designs[path] = {{kLayerPhoto, QRect(20 + 300 * side, 20, 200, 200)}};
      world.templates.template_ids[path] = id;
      // The order matters: spread by spread, left before right, T00, T01, T10, T11.
      expected.append(path);
      side == 0 ? work.SetPageTemplateID0(i, id) : work.SetPageTemplateID1(i, id);
    }
  }
  ASSERT_OK(work.CreateNewWorkByTemplate(works.Path(), true, false));
  EXPECT_EQ(world.templates.applied, expected);
  EXPECT_EQ(FileNames(work), (QStringList{QStringLiteral("page\\0.pag"), QStringLiteral("page\\1.pag")}));
  EXPECT_TRUE(QFileInfo::exists(works.File("page/1.pag")));
  EXPECT_EQ(world.state.CoverGuideMargin, 2.5f);
  // The last spread is on the surface with a layer on each half.
  ASSERT_OK(work.LoadPage(1));
  ASSERT_EQ(GetLayerCount(world.surface), 2);
  // The sides are 0 and 1, so a sum of 1 means one layer on each half in either order; two layers
  // on the same half would give 0 or 2.
  EXPECT_EQ(GetLayerInfo(world.surface, 1).side + GetLayerInfo(world.surface, 2).side, 1);
}

// ---- removing and swapping ----

TEST(SpreadPages, EachBookRefusesItsOwnRemovalsAndAsksInItsOwnWords) {
  struct Case {
    const char* code;
    int entries, minpage, index;
    const char* said;  // the message, "ask" for the question, "" for nothing
  };
  // The album compares its entries with (Minpage + 1) / 2, the magazine and the mini album with
  // Minpage itself, so the magazine refuses 10 entries at 10 and asks at 11. The rows with index 0
  // or 1 have enough entries, so their message comes from the position alone. The note book
  // neither asks nor says anything.
  const Case cases[] = {
      {kAlbum, 11, 20, 5, "ask"},   // 11 > 10.5
      {kAlbum, 10, 20, 5, "t167"},  // 10 <= 10.5
      {kAlbum, 11, 21, 5, "t167"},  // 11 <= 11
      {kAlbum, 11, 20, 0, "t165"},    {kAlbum, 11, 20, 1, "t166"},   {kMagazine, 11, 10, 5, "ask"},
      {kMagazine, 10, 10, 5, "t167"}, {kMagazine, 11, 0, 1, "t166"}, {kMinialbum, 5, 4, 2, "ask"},
      {kMinialbum, 5, 0, 1, "t166"},  {kNoteBook, 11, 0, 5, ""},     {kNoteBook, 11, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.entries << " " << c.index);
    BookWorld world;
    ScratchFolder folder;
    ProductDocument& work = SaveBook(world, c.code, folder.Path(), c.entries);
    work.Minpage = c.minpage;
    // With the question answered no, every row must end with its pages and its page file
    // untouched, whichever way the removal was stopped.
    world.host.answer_yes = false;
    const std::vector<PageEntry> before = work.Pages();
    work.RemovePage(c.index);
    // Messages and questions are put in one list, so a message shown beside the question, or a
    // second message, fails the comparison too.
    const QStringList said = world.host.messages + world.host.questions;
    if (QLatin1String(c.said) == QLatin1String("ask")) {
      // Text 168, the entry's caption, and " ?" in the album, "?" in the others.
      const QString caption = world.lists.page_strip.CaptionText(c.index, kNameCaption);
      EXPECT_EQ(said, QStringList{QStringLiteral("t168") + caption +
                                  (c.code == kAlbum ? QStringLiteral(" ?") : QStringLiteral("?"))});
    } else {
      EXPECT_EQ(said.join(QLatin1Char('/')), QString::fromLatin1(c.said));
    }
    EXPECT_EQ(work.Pages(), before);
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("page/%1.pag").arg(c.index))));
  }
}

// A removal is on disk at once: a program closed without saving opens the work without the spread,
// and with every spread after it.
TEST(SpreadPages, ARemovedSpreadStaysRemovedWithoutASave) {
  // The note book is left out because its RemovePage does nothing, as the table of refusals above
  // shows.
  for (const char* code : {kPhotobook, kAlbum, kMagazine, kMinialbum}) {
    SCOPED_TRACE(code);
    BookWorld world;
    ScratchFolder folder;
    SaveBook(world, code, folder.Path(), 6);
    ProductDocument& work = OpenBook(world, code, folder.File("book.wrk"));
    // The spread to be removed is selected and shown first, as it would be in the window.
    world.lists.page_strip.Select(4);
    world.windows.ShowPage(true);
    work.RemovePage(4);
    EXPECT_EQ(work.PagesCount(), 5);
    // The index stays at 4, which is now the place of the former spread 5.
    EXPECT_EQ(world.state.CurrentPageIndex, 4);
    EXPECT_FALSE(QFileInfo::exists(folder.File("page/4.pag")));
    EXPECT_TRUE(world.host.messages.isEmpty()) << world.host.messages.join(QLatin1Char('/'));

    // The second world shares nothing with the first but the folder, so what it opens can only
    // come from what the removal wrote there.
    BookWorld later;
    later.Make(code);
    ProductDocument& reopened = *later.state.CurrentWork;
    ASSERT_OK(reopened.LoadAlbum(folder.File("book.wrk")));
    EXPECT_EQ(reopened.PagesCount(), 5);
    EXPECT_TRUE(reopened.DamagedPages().isEmpty());
    // The files after the gap are not renamed: entry 4 still names page 5's file and carries its
    // caption.
    EXPECT_EQ(FileNames(reopened).join(QLatin1Char(' ')),
              QStringLiteral("page\\0.pag page\\1.pag page\\2.pag page\\3.pag page\\5.pag"));
    EXPECT_EQ(*reopened.PagesName(4), QStringLiteral("spread 5"));
  }
}

TEST(SpreadPages, ARemovalWhoseWorkFileCannotBeSavedSaysSoAndKeepsThePageFile) {
  BookWorld world;
  ScratchFolder folder;
  SaveBook(world, kAlbum, folder.Path(), 4);
  ProductDocument& work = OpenBook(world, kAlbum, folder.File("book.wrk"));
  // A folder where the work file should be: the work file cannot be written.
  ASSERT_TRUE(QFile::remove(folder.File("book.wrk")));
  // A folder of that name stops the writing without any change of file permissions. It can only be
  // put there after the work has been opened, since the work file has to go first.
  ASSERT_TRUE(QDir().mkpath(folder.File("book.wrk")));
  work.RemovePage(2);
  EXPECT_EQ(world.host.messages, QStringList{NumberedText(Texts::kCouldNotSave)});
  // The page file may be deleted only after the work file has been saved without it; otherwise a
  // work file still on disk could name a page that is gone.
  EXPECT_TRUE(QFileInfo::exists(folder.File("page/2.pag")));
}

TEST(SpreadPages, TheAlbumsSwapTakesTheFrameAlongAndTwoSwapsRestoreTheSpread) {
  for (const char* code : {kAlbum, kMagazine}) {
    SCOPED_TRACE(code);
    BookWorld world;
    ProductDocument& work = world.Make(code);
    work.SetalbumWidth(600);
    work.SetalbumHeight(300);
    ASSERT_OK(work.SetPagesCount(3));
    world.lists.page_strip.Append();
    world.lists.page_strip.Append();
    world.state.CurrentPageIndex = 0;
    // The picture is as wide as the album, so a half is 300 pixels and that is how far a swap
    // moves a layer.
    world.surface.NewPicture(0, 600, 300);
    // Layer n owns three objects on the surface: its picture at 3n - 2, its mask at 3n - 1 and its
    // frame at 3n. Object 0 is the page itself.
    const int photo = world.templates.AddLayer(kLayerPhoto, QRect(20, 20, 100, 80), 0);
    // The frame stands 5 pixels outside the mask on every side, from 15 where the mask starts at
    // 20; that 5 is the true offset, which the 99 set below contradicts.
    world.surface.SetRect(3 * photo, QRect(15, 15, 110, 90));  // its frame
    const int text = world.templates.AddLayer(kLayerText, QRect(320, 40, 200, 30), 1);
    LayerInfo stale = GetLayerInfo(world.surface, photo);
    stale.frame_offset_x = 99;  // an offset left behind by an earlier edit
    ASSERT_OK(SetLayerInfo(world.surface, photo, stale));
    const QRect rects[] = {world.surface.Rect(3 * photo - 2), world.surface.Rect(3 * photo - 1),
                           world.surface.Rect(3 * photo), world.surface.Rect(3 * text - 1)};

    work.SwapPage();
    const LayerInfo moved = GetLayerInfo(world.surface, photo);
    EXPECT_EQ(moved.side, 1);
    // The left half's layer moves right by 300, the mask from 20 to 320 and the frame from 15 to
    // 315, while the tops stay as they were.
    EXPECT_EQ(moved.mask_left, 320);
    EXPECT_EQ(moved.frame_left, 315);
    EXPECT_EQ(moved.frame_top, 15);
    EXPECT_EQ(world.surface.Left(3 * photo), 315);
    EXPECT_EQ(moved.picture_left, rects[0].left() + 300);
    // The album brings the frame offsets up to date; the shared swap leaves them.
    EXPECT_EQ(moved.frame_offset_x, code == kAlbum ? 5 : 99);
    EXPECT_EQ(GetLayerInfo(world.surface, text).side, 0);
    // The text goes the other way, 320 - 300 = 20.
    EXPECT_EQ(world.surface.Left(3 * text - 1), 20);

    work.SwapPage();
    EXPECT_EQ(GetLayerInfo(world.surface, photo).side, 0);
    EXPECT_EQ(GetLayerInfo(world.surface, text).side, 1);
    // The rectangles were noted before the first swap, so this also catches a drift that both
    // swaps add up.
    EXPECT_EQ(world.surface.Rect(3 * photo - 2), rects[0]);
    EXPECT_EQ(world.surface.Rect(3 * photo - 1), rects[1]);
    EXPECT_EQ(world.surface.Rect(3 * photo), rects[2]);
    EXPECT_EQ(world.surface.Rect(3 * text - 1), rects[3]);
  }
}
