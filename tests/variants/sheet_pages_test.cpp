// The sheet products' documents: SheetProTypes, the work file of each class (its description, its
// opening, a crafted or damaged work), the page list (which class adds and removes sheets, and how),
// the sheet naming rule and the names and templates a template index gives.
#include "engine/core/colours.h"
#include "engine/core/language_texts.h"
#include "engine/document/work_file.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_page_names.h"
#include "engine/variants/sheet/sheet_product_types.h"
#include "engine/variants/sheet/sheet_products.h"
#include "platform/paths.h"

#include "document_world.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Runs the sheet document classes against a test world of in-memory strip, tray, surface and host,
// with real files in scratch folders. Most tests build a work with SaveSheets, sometimes change a
// page file or the description on disk, then open it with OpenSheets and compare entries, strip
// items, messages and the files left behind. Saving and reopening mostly use two worlds, so a
// value seen after opening has come from the disk and not from state left in memory. The later
// tests leave the disk aside where they can and check the naming rule, the strip captions and what
// a template index writes into the entries.
constexpr char kFramelessPainting[] = "400000";
constexpr char kMug[] = "2500000";
constexpr char kWeddingPaper[] = "3800000";
constexpr char kCard[] = "1300000";
constexpr char kPlayingCards[] = "900000";
constexpr char kDeskCalendar[] = "700000";
constexpr char kWallCalendar[] = "800000";

// A world whose factory knows the sheet products, which must be registered before Make can create
// one by its code. The edition id set here comes back as LicenseID in the description and as
// MyLicenseID in an opened work.
struct SheetWorld : DocumentWorld {
  SheetWorld() {
    RegisterSheetProducts(factory);
    state.Build.EditionID = QStringLiteral("ED-1");
  }
  // Creates the product through the same call as the program and then writes ProType by hand,
  // because later checks such as IsSheetProType(work.ProType) read it. The reference is to the
  // object CurrentWork holds, so after another Make or OpenSheets in the same world it has to be
  // taken again from CurrentWork.
  ProductDocument& Make(const char* code) {
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
    state.CurrentWork->ProType = QString::fromLatin1(code);
    return *state.CurrentWork;
  }
};

// A new work of the product in folder: album 400 x 300, `sheets` entries "page\i.pag" named "sheet i",
// each saved with a page of its own and shown in the strip, and its work file "card.wrk".
ProductDocument& SaveSheets(SheetWorld& world, const char* code, const QString& folder, int sheets) {
  ProductDocument& work = world.Make(code);
  // Page file names in the entries are relative, so the folder has to be set before the first
  // SavePage: entry 0, "page\0.pag", ends up as page/0.pag under it.
  world.state.CurrentWorkFolder = folder;
  work.name = QStringLiteral("card");
  // A value with no exact float form: the description has to give it back as 21.6, without the
  // extra digits a widened float would show.
  work.RealWidth = 21.6f;
  work.RealHeight = 300;
  work.resolution = 300;
  work.AlbumType = 3;
  work.SetalbumWidth(400);
  work.SetalbumHeight(300);
  // The entries must exist before the setters below can address them by index.
  EXPECT_OK(work.SetPagesCount(sheets));
  for (int i = 0; i < sheets; ++i) {
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    work.SetPagesName(i, QStringLiteral("sheet %1").arg(i));
    work.SetPageTemplateID0(i, QStringLiteral("T%1").arg(i));
    // SavePage writes what is on the surface, so each sheet's page is put there first. The last
    // argument differs from sheet to sheet.
    PutPageOnSurface(world.surface, 400, 300, i);
    EXPECT_OK(work.SavePage(i));
    // The strip keeps one item for each entry; the tests compare its count with the number of
    // sheets after adding and removing.
    world.lists.page_strip.Append();
  }
  // Saved last, so that the description lists the finished entries and the first sheet's page file
  // is there for the cover.
  EXPECT_OK(work.SaveAlbum(folder + QStringLiteral("/card.wrk")));
  return work;
}

// Opens a work file into a new document of the product, as the opening task does.
Result<void> OpenSheets(SheetWorld& world, const char* code, const QString& path) {
  // Put back to the start value, so a margin read after opening is not one left by an earlier work
  // in this world.
  world.state.PageGuideMargin = kStartPageGuideMargin;
  // A world that saved a work with SaveSheets still has that work's strip items. Without this, the
  // counts after reopening in the same world could include them.
  world.lists.page_strip.Clear();
  return world.Make(code).LoadAlbum(path);
}

// The page file names in sheet order, as stored in the entries with their backslashes, not as
// paths on disk.
QStringList FileNames(const ProductDocument& work) {
  QStringList names;
  for (const PageEntry& page : work.Pages()) names.append(page.PagesFilename);
  return names;
}

// The stored sheet names in order. These come from the entries; the strip's captions are compared
// with them separately.
QStringList Names(const ProductDocument& work) {
  QStringList names;
  for (const PageEntry& page : work.Pages()) names.append(page.PagesName);
  return names;
}

// Rewrites the description of a work file through edit.
void EditDescription(const QString& path, const QString& sign, const std::function<void(QString&)>& edit) {
  // The file is taken apart and built again with the same sign and cover, so it remains a
  // well-formed work file in which just the description differs. A failed ASSERT leaves this
  // helper but not the calling test, which goes on and then fails on its own checks.
  Result<WorkFileParts> parts = ReadWorkFile(path, sign);
  ASSERT_OK(parts);
  QString text = QString::fromUtf8(parts->description);
  edit(text);
  Result<QByteArray> bytes = BuildWorkFile(sign, parts->cover, text.toUtf8());
  ASSERT_OK(bytes);
  QFile file(path);
  // Truncated, because an edited description can be shorter than the old one and the old tail must
  // not stay behind the new bytes.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(*bytes);
}

// The numbered default name, counted from 1: the sheet at index i is expected to be Default(i +
// 1), so the first one reads "t381 1 t382".
QString Default(int k) { return QStringLiteral("t381 %1 t382").arg(k); }

}  // namespace

// ---- the products ----

TEST(SheetPages, SheetProTypesAreSeventeenCodesComparedExactly) {
  int members = 0;
  // Walks the codes 100000, 200000 and so on up to 6000000 and checks each against the product
  // table: a multi-page product belongs to the set unless it is the card, the mug or the wedding
  // paper. For n = 13 the code is the card's, so the answer must be false.
  for (int n = 1; n <= 60; ++n) {
    const QString code = QString::number(n * 100000);
    const bool multi_page =
        FindProductRow(code) && FindProductRow(code)->product_class == ProductClass::MultiPage;
    const bool outside =
        code == QLatin1String(kCard) || code == QLatin1String(kMug) || code == QLatin1String(kWeddingPaper);
    SCOPED_TRACE(code);
    EXPECT_EQ(IsSheetProType(code), multi_page && !outside);
    members += IsSheetProType(code) ? 1 : 0;
  }
  // The loop compares two sources that could change together; the fixed count notices a product
  // that joins or leaves the set in both.
  EXPECT_EQ(members, 17);
  // Neither trimming nor comparing as numbers is allowed: "0400000" has the same value as "400000"
  // and still has to be refused, and so does the empty text.
  for (const char* near_miss : {"400000 ", " 400000", "0400000", "4000000", ""})
    EXPECT_FALSE(IsSheetProType(QString::fromLatin1(near_miss))) << near_miss;
}

TEST(SheetPages, EachCodeNamesItsProductAndABlankCodeChangesNothing) {
  SheetWorld world;
  for (const auto& [code, name] : {std::pair{kDeskCalendar, "t345"}, std::pair{kWallCalendar, "掛曆"},
                                   std::pair{kMug, "t477"}, std::pair{kCard, "t469"}}) {
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
    EXPECT_EQ(world.state.CurrentWork->ProductName, QString::fromUtf8(name)) << code;
  }
  // The plain address is kept so that the last check sees whether the very same object is still
  // current, not merely an equal one.
  const ProductDocument* before = world.state.CurrentWork.get();
  // A blank after or before the code makes it an unknown code. Creation must then fail before
  // CurrentWork is touched, or the user's open work would be lost.
  EXPECT_FALSE(CreateProductByType(world.services, world.factory, QStringLiteral("700000 ")));
  EXPECT_FALSE(CreateProductByType(world.services, world.factory, QStringLiteral(" 800000")));
  EXPECT_EQ(world.state.CurrentWork.get(), before);
}

// ---- work file ----

TEST(SheetPages, EachClassDescribesItsWorkAndOpensItWithItsOwnValues) {
  // One row for each class under test: the flag its description carries and the guide margin its
  // opening leaves. The card shares the flag MPG with the frameless painting but ends with a
  // margin of 0.1 instead of 0.25.
  struct Case {
    const char* code;
    const char* page_flag;
    float guide;  // PageGuideMargin after opening
  };
  for (const Case& c : {Case{kFramelessPainting, "MPG", 0.25f}, Case{kCard, "MPG", 0.1f},
                        Case{kDeskCalendar, "CLD", 0.25f}, Case{kWallCalendar, "WCD", 0.25f}}) {
    SCOPED_TRACE(c.code);
    SheetWorld world;
    ScratchFolder folder;
    // Set before the work is described, because the description takes HddID from the state at the
    // time it is built.
    world.state.MachineHddID = QStringLiteral("SN1");
    ProductDocument& work = SaveSheets(world, c.code, folder.Path(), 4);
    const QString description = work.CreateSaveXml();
    EXPECT_TRUE(description.contains(QStringLiteral("<ALbumSourceID>0</ALbumSourceID><PageFlag>%1</PageFlag>")
                                         .arg(QLatin1String(c.page_flag))));
    // Both page counts are the number of sheets; the edition follows the software id.
    EXPECT_EQ(description.count(QStringLiteral("<PageCount>4</PageCount>")), 2);
    // LicenseID and HddID come from the state of the world that saves: "ED-1" from the SheetWorld
    // constructor and "SN1" from this test.
    EXPECT_TRUE(description.contains(
        QStringLiteral("<SoftwareID>2</SoftwareID><LicenseID>ED-1</LicenseID><HddID>SN1</HddID>")));
    EXPECT_TRUE(description.contains(QStringLiteral("<AlbumRealWidth>21.6</AlbumRealWidth>")));

    // A second world has no trace of the saved work, so the size, type, names and strip items
    // checked below must have come through the file.
    SheetWorld reader;
    ASSERT_OK(OpenSheets(reader, c.code, folder.File("card.wrk")));
    const ProductDocument& opened = *reader.state.CurrentWork;
    EXPECT_EQ(opened.AlbumType, 3);
    EXPECT_EQ(opened.MyLicenseID, QStringLiteral("ED-1"));
    // The template resolution is looked up from the product code on opening; SaveSheets sets just
    // `resolution`, not this field.
    EXPECT_EQ(opened.resolutionTpt, GetProductDpi(QString::fromLatin1(c.code)));
    EXPECT_FLOAT_EQ(opened.RealWidth, 21.6f);
    EXPECT_DOUBLE_EQ(reader.state.PreviewScale, 300.0 / 450);
    EXPECT_FLOAT_EQ(reader.state.PageGuideMargin, c.guide);
    EXPECT_EQ(opened.PagesCount(), 4);
    EXPECT_EQ(reader.state.CurrentPageIndex, 0);
    // Every strip item, the last one too, shows its sheet's name.
    ASSERT_EQ(reader.lists.page_strip.Count(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(reader.lists.page_strip.CaptionText(i, kNameCaption), *opened.PagesName(i));
    EXPECT_TRUE(reader.host.messages.isEmpty());
  }
}

// The class follows the work's product type: a work file of another sheet class opens as nothing.
TEST(SheetPages, AWorkFileOfAnotherSheetClassOpensNoSheets) {
  SheetWorld world;
  ScratchFolder folder;
  SaveSheets(world, kDeskCalendar, folder.Path(), 3);
  SheetWorld reader;
  // The failure comes back as a Result without a value. The calendar made for the attempt stays
  // current, but it has no page list and the strip gets no items, so nothing half opened is left
  // to edit.
  EXPECT_FALSE(OpenSheets(reader, kWallCalendar, folder.File("card.wrk")).has_value());
  EXPECT_FALSE(reader.state.CurrentWork->HasPageList());
  EXPECT_EQ(reader.lists.page_strip.Count(), 0);
}

// A work whose cover cannot be drawn keeps its description: it is saved without the picture.
TEST(SheetPages, AWorkWhoseFirstSheetIsGoneIsSavedWholeAndOpensWithEverySheet) {
  SheetWorld world;
  ScratchFolder folder;
  ProductDocument& work = SaveSheets(world, kFramelessPainting, folder.Path(), 3);
  // The first sheet's page is what the cover is drawn from. With its file gone the second
  // SaveAlbum has no picture to make, yet it must still succeed.
  ASSERT_TRUE(QFile::remove(folder.File("page/0.pag")));
  ASSERT_OK(work.SaveAlbum(folder.File("card.wrk")));
  const Result<WorkFileParts> parts = ReadWorkFile(folder.File("card.wrk"), QStringLiteral("MTPG"));
  ASSERT_OK(parts);
  EXPECT_TRUE(parts->cover.isEmpty());
  // The entry of the last of three sheets has index 2; finding it shows that the description was
  // written to its end although the cover is empty.
  EXPECT_TRUE(parts->description.contains("<TempLateINDEX2><PagefileName>page\\2.pag</PagefileName>"));

  SheetWorld reader;
  ASSERT_OK(OpenSheets(reader, kFramelessPainting, folder.File("card.wrk")));
  EXPECT_EQ(reader.state.CurrentWork->PagesCount(), 3);
  // The sheet without a file keeps its place and is reported by its index, so the other two keep
  // theirs.
  EXPECT_EQ(reader.state.CurrentWork->DamagedPages(), QList<int>{0});
}

// A damaged sheet keeps its entry and every sheet after it, through a save too.
TEST(SheetPages, ADamagedSheetNeverDropsTheSheetsAfterIt) {
  SheetWorld world;
  ScratchFolder folder;
  SaveSheets(world, kCard, folder.Path(), 4);
  // Replaces the saved page of sheet 1 with bytes that do not read as a page; its entry in the
  // work file stays as it was.
  folder.Put("page/1.pag", "MPGX not a page");
  SheetWorld reader;
  ASSERT_OK(OpenSheets(reader, kCard, folder.File("card.wrk")));
  ProductDocument& opened = *reader.state.CurrentWork;
  EXPECT_EQ(opened.PagesCount(), 4);
  EXPECT_EQ(opened.DamagedPages(), QList<int>{1});
  // One message for the one damaged sheet; the opening itself still counts as a success.
  EXPECT_EQ(reader.host.messages.size(), 1);
  // Saved from the opened work, which has a damaged entry in it. A save that skipped that entry
  // would shift sheets 2 and 3 down in the third world's reading.
  ASSERT_OK(opened.SaveAlbum(folder.File("card.wrk")));
  SheetWorld again;
  ASSERT_OK(OpenSheets(again, kCard, folder.File("card.wrk")));
  // mid(2) leaves out sheets 0 and 1, so the check is about the sheets that follow the damaged
  // one.
  EXPECT_EQ(Names(*again.state.CurrentWork).mid(2),
            (QStringList{QStringLiteral("sheet 2"), QStringLiteral("sheet 3")}));
}

// The names a work file gives its pages and itself cannot reach outside the work's folder: not when
// the work opens, nor when it is saved, nor when a sheet is removed.
TEST(SheetPages, ACraftedWorkFileReachesNothingOutsideItsFolder) {
  ScratchFolder root;
  // The work sits two levels down, so that names which climb out would land on real files within
  // the scratch folder: from works/card, "..\victim.pag" is works/victim.pag, and "..\..\evil"
  // with ".wrk" added is evil.wrk at the root.
  const QString folder = root.File("works/card");
  QDir().mkpath(folder);
  const QString victim = root.Put("works/victim.pag", "keep me");
  const QString other = root.Put("other.pag", "keep me");
  const QString named = root.Put("evil.wrk", "keep me too");
  SheetWorld world;
  SaveSheets(world, kFramelessPainting, folder, 3);
  // The description is changed after a normal save, so everything but these three names is what
  // the program itself writes.
  EditDescription(folder + QStringLiteral("/card.wrk"), QStringLiteral("MTPG"), [](QString& text) {
    text.replace(QStringLiteral("<AlbumName>card</AlbumName>"),
                 QStringLiteral("<AlbumName>..\\..\\evil</AlbumName>"));
    text.replace(QStringLiteral("page\\1.pag"), QStringLiteral("..\\victim.pag"));
    text.replace(QStringLiteral("page\\2.pag"), QStringLiteral("/etc/../../other.pag"));
  });

  SheetWorld reader;
  ASSERT_OK(OpenSheets(reader, kFramelessPainting, folder + QStringLiteral("/card.wrk")));
  ProductDocument& opened = *reader.state.CurrentWork;
  // The album name in the description is not taken over: the work is still called card, which
  // matters because the save below builds its path from this name.
  EXPECT_EQ(opened.name, QStringLiteral("card"));
  // Just the last part of each name is kept and placed under page\, so "..\victim.pag" becomes
  // "page\victim.pag" inside the work's own folder.
  EXPECT_EQ(FileNames(opened), (QStringList{QStringLiteral("page\\0.pag"), QStringLiteral("page\\victim.pag"),
                                            QStringLiteral("page\\other.pag")}));
  // Sheet 2 is made current before sheet 1 is removed, so the removal concerns a sheet that is not
  // on the surface, and its file name is the one that pointed at the victim.
  reader.lists.page_strip.Select(2);
  reader.windows.ShowPage(true);
  opened.RemovePage(1);
  // Joined from folder and name as the program's own save would be. With the crafted name this
  // path would climb out to evil.wrk.
  ASSERT_OK(opened.SaveAlbum(reader.state.CurrentWorkFolder + QLatin1Char('\\') + opened.name +
                             QStringLiteral(".wrk")));
  // The contents are compared, not just the presence of the files, since an overwritten file would
  // still exist.
  for (const auto& [path, bytes] :
       {std::pair{victim, "keep me"}, std::pair{other, "keep me"}, std::pair{named, "keep me too"}}) {
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << path;
    EXPECT_EQ(kept.readAll(), QByteArray(bytes)) << path;
  }
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/card.wrk")));
}

// Two entries never share one page file: a later one that names an earlier one's file (in any letter
// case, or under case folding where lower case alone tells the names apart) opens as a damaged blank
// sheet with a file of its own, and saving or removing it leaves the earlier sheet's file as it was.
TEST(SheetPages, ASheetNamingAnEarlierSheetsPageFileGetsAFileOfItsOwn) {
  struct Case {
    const char16_t* earlier;  // the name of sheet 1's file, as saved
    const char16_t* later;    // what entry 3 names in its place
  };
  // The first row differs in letter case and has folders in front; its last part, 1.PAG, is what
  // collides with page\1.pag. In the other rows lower-casing leaves two different letters, such as
  // σ and the final ς, while case folding makes them one.
  const Case cases[] = {
      {u"1.pag", u"x\\Page\\1.PAG"},
      {u"σ.pag", u"page\\ς.pag"},
      {u"s.pag", u"page\\ſ.pag"},
      {u"µ.pag", u"page\\μ.pag"},
  };
  for (const Case& c : cases) {
    const QString earlier = QStringLiteral("page\\") + QString::fromUtf16(c.earlier);
    SCOPED_TRACE(earlier + QStringLiteral(" / ") + QString::fromUtf16(c.later));
    ScratchFolder folder;
    SheetWorld world;
    SaveSheets(world, kFramelessPainting, folder.Path(), 4);
    // Under a new name sheet 1 needs a page file of its own, so the saved one is copied. In the
    // first row the name is unchanged and the file is already there.
    if (earlier != QLatin1String("page\\1.pag")) {
      ASSERT_TRUE(QFile::copy(folder.File("page/1.pag"), ResolveIn(folder.Path(), earlier)));
    }
    EditDescription(folder.File("card.wrk"), QStringLiteral("MTPG"), [&](QString& text) {
      text.replace(QStringLiteral("page\\1.pag"), earlier);
      text.replace(QStringLiteral("page\\3.pag"), QString::fromUtf16(c.later));
    });
    // Taken before the work is opened, so that opening, saving sheet 3 and removing it are all
    // covered by the comparison at the end.
    const QByteArray sheet_1 = FileBytes(ResolveIn(folder.Path(), earlier));

    SheetWorld reader;
    ASSERT_OK(OpenSheets(reader, kFramelessPainting, folder.File("card.wrk")));
    ProductDocument& work = *reader.state.CurrentWork;
    // The files 0 to 3 are still in the page folder, even page\3.pag, which no entry names any
    // longer. The first free number is therefore 4.
    EXPECT_EQ(FileNames(work), (QStringList{QStringLiteral("page\\0.pag"), earlier,
                                            QStringLiteral("page\\2.pag"), QStringLiteral("page\\4.pag")}));
    EXPECT_TRUE(work.DamagedPages() == QList<int>{3});
    reader.lists.page_strip.Select(3);
    reader.windows.ShowPage(true);
    EXPECT_EQ(reader.surface.ObjectCount(), 1);  // blank
    // Gives the blank sheet some content and saves it, so that page/4.pag gets written and the
    // removal has a file of its own to delete.
    PutPageOnSurface(reader.surface, 400, 300, 9);
    ASSERT_OK(work.SavePage(3));
    work.RemovePage(3);
    EXPECT_EQ(work.PagesCount(), 3);
    EXPECT_FALSE(QFileInfo::exists(folder.File("page/4.pag")));
    // Had entry 3 kept the shared name, SavePage would have overwritten this file and RemovePage
    // would have deleted it.
    EXPECT_TRUE(FileBytes(ResolveIn(folder.Path(), earlier)) == sheet_1);
  }
}

// ---- page list ----

TEST(SheetPages, OnlyTheMultiPageProductsRemoveSheetsAndEachRefusesInItsOwnWords) {
  // Each case starts from four sheets. `minpage` is the fewest the work may keep, and `said` tells
  // which single text the user is shown, if any.
  struct Case {
    const char* code;
    int minpage, index;
    const char* said;  // the message, "ask" for the question, "" for nothing
  };
  // The limits are tested at their edges: with a minimum of 3 and four sheets one may go, so the
  // question comes; with a minimum of 4 it is refused with t167. The card, mug and wedding paper
  // refuse their first sheet with t165, though the card asks about sheet 2. Index 4 is one past
  // the end and, like -1, says nothing; neither do the calendars.
  const Case cases[] = {
      {kFramelessPainting, 0, 0, "ask"},
      {kPlayingCards, 3, 3, "ask"},
      {kCard, 0, 0, "t165"},
      {kMug, 0, 0, "t165"},
      {kWeddingPaper, 0, 0, "t165"},
      {kCard, 0, 2, "ask"},
      {kFramelessPainting, 4, 2, "t167"},
      {kFramelessPainting, 0, 4, ""},
      {kFramelessPainting, 0, -1, ""},
      {kDeskCalendar, 0, 2, ""},
      {kWallCalendar, 0, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.minpage << " " << c.index);
    SheetWorld world;
    ScratchFolder folder;
    ProductDocument& work = SaveSheets(world, c.code, folder.Path(), 4);
    // The question quotes the sheet's name, so the names are brought to their final form first:
    // the frameless painting's become the numbered defaults, the card's stay "sheet 0" and so on.
    work.RefreshAlbumNames();
    work.Minpage = c.minpage;
    // The user answers no, so cases that ask must leave the work as untouched as those that
    // refuse, and one set of checks below serves both.
    world.host.answer_yes = false;
    const std::vector<PageEntry> before = work.Pages();
    work.RemovePage(c.index);
    // Both lists are joined so that an extra message beside a question, or a question beside a
    // refusal, also fails the comparison.
    const QStringList said = world.host.messages + world.host.questions;
    if (QLatin1String(c.said) == QLatin1String("ask")) {
      // For the card's sheet 2 this is "t168 sheet 2?".
      EXPECT_EQ(said, QStringList{QStringLiteral("t168 ") + *work.PagesName(c.index) + QStringLiteral("?")});
      EXPECT_EQ(world.host.titles, QStringList{QStringLiteral("t164")});
    } else {
      EXPECT_EQ(said.join(QLatin1Char('/')), QString::fromLatin1(c.said));
    }
    // Entries, strip and files are checked together, because a removal changes all three and a
    // refused one may change none.
    EXPECT_EQ(work.Pages(), before);
    EXPECT_EQ(world.lists.page_strip.Count(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("page/%1.pag").arg(i))));
  }
}

// A removal is on disk at once: the program closed without saving opens the work without the sheet
// and with every sheet after it.
TEST(SheetPages, ARemovedSheetStaysRemovedWithoutASave) {
  SheetWorld world;
  ScratchFolder folder;
  SaveSheets(world, kCard, folder.Path(), 5);
  // Opened again in the same world, which replaces the work SaveSheets made; that is why the
  // reference is taken after this line.
  ASSERT_OK(OpenSheets(world, kCard, folder.File("card.wrk")));
  ProductDocument& work = *world.state.CurrentWork;
  // The sheet to be removed is also the current one, so the removal has to choose what is current
  // next.
  world.lists.page_strip.Select(2);
  world.windows.ShowPage(true);
  work.RemovePage(2);
  EXPECT_EQ(work.PagesCount(), 4);
  // The index stays at 2 and now means the sheet that was number 3, which moved into the gap.
  EXPECT_EQ(world.state.CurrentPageIndex, 2);
  EXPECT_FALSE(QFileInfo::exists(folder.File("page/2.pag")));

  // There is no SaveAlbum between the removal and this world, so the work file it reads is the one
  // RemovePage wrote.
  SheetWorld later;
  ASSERT_OK(OpenSheets(later, kCard, folder.File("card.wrk")));
  const ProductDocument& reopened = *later.state.CurrentWork;
  EXPECT_TRUE(reopened.DamagedPages().isEmpty());
  EXPECT_EQ(FileNames(reopened).join(QLatin1Char(' ')),
            QStringLiteral("page\\0.pag page\\1.pag page\\3.pag page\\4.pag"));
  // The card does not renumber its sheets, so the last one is still "sheet 4" although it is now
  // the fourth of four.
  EXPECT_EQ(Names(reopened).last(), QStringLiteral("sheet 4"));
}

TEST(SheetPages, ASheetPutBeforeTheCurrentOneStartsBlankAndTakesTheSelectedTemplate) {
  struct Case {
    const char* code;
    int current;     // -1: no sheet is current
    bool templated;  // the panel's selected template is applied
    int panel_switches;
  };
  for (const Case& c : {Case{kFramelessPainting, 2, true, 1}, Case{kCard, 2, false, 1},
                        Case{kFramelessPainting, -1, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.current);
    SheetWorld world;
    ScratchFolder folder, program;
    ProductDocument& work = SaveSheets(world, c.code, folder.Path(), 5);
    // The page folder holds the files 0, 2, 3 and 4 and no entry names page\1.pag: 1 is free.
    ASSERT_TRUE(QFile::remove(folder.File("page/1.pag")));
    // Together with the removed file this frees number 1 twice over: it is neither in the page
    // folder nor named by an entry. Entry 1 now names a file that does not exist.
    work.SetPagesFilename(1, QStringLiteral("page\\9.pag"));
    const QString tpt = program.Put("Data/template/BLUE.tpt", "a template");
    // The template file holds no real design, so the world is told what its path stands for: one
    // photo layer and the id BLUE.
    world.templates.designs[tpt] = {{kLayerPhoto, QRect(20, 20, 200, 150)}};
    world.templates.template_ids[tpt] = QStringLiteral("BLUE");
    ThumbList& templates = world.lists.resource_lists[std::size_t(kTemplateSetList)];
    templates.SetFileName(templates.Append(), tpt);
    // The new sheet takes whatever template is selected in this list, so one must be selected even
    // for the card, which has to ignore it.
    templates.Select(0);
    world.lists.page_strip.Select(c.current);
    // The index is cleared and then set by ShowPage from the strip's selection, so the strip and
    // the state agree before the sheet is added. With nothing selected it stays -1.
    world.state.CurrentPageIndex = -1;
    world.windows.ShowPage(false);
    ASSERT_EQ(world.state.CurrentPageIndex, c.current);

    ASSERT_OK(work.AddBlankPage());
    // The new sheet takes the place of the current one and pushes it back: with sheet 2 current it
    // lands at index 2. With no current sheet it goes behind the five others, at index 5.
    const int at = c.current < 0 ? 5 : c.current;
    EXPECT_EQ(work.PagesCount(), 6);
    EXPECT_EQ(world.state.CurrentPageIndex, at);
    EXPECT_EQ(world.windows.templates_panel_calls, c.panel_switches);
    const PageEntry& added = work.Pages()[std::size_t(at)];
    EXPECT_EQ(added.PagesFilename, QStringLiteral("page\\1.pag"));
    EXPECT_TRUE(QFileInfo::exists(folder.File("page/1.pag")));
    EXPECT_EQ(added.PageTemplateID0, c.templated ? QStringLiteral("BLUE") : QString());
    EXPECT_TRUE(added.PageTemplateID1.isEmpty());
    if (c.current >= 0) {
      // The sheet that was current moved from index 2 to 3 and took its own template id along, so
      // the new entry was inserted and not written over it.
      EXPECT_EQ(work.Pages()[3].PageTemplateID0, QStringLiteral("T2"));
    }
    EXPECT_EQ(world.lists.page_strip.Count(), 6);
    // The sheets of SheetProTypes are named anew by their places; the card's keep their names.
    if (IsSheetProType(work.ProType)) {
      // There are now six sheets and the numbering counts from 1, so the last name ends up with
      // the number 6.
      EXPECT_EQ(Names(work).last(), Default(6));
    } else {
      EXPECT_EQ(Names(work)[3], QStringLiteral("sheet 2"));
      EXPECT_TRUE(added.PagesName.isEmpty());  // not the name of the sheet it was put before
    }
    EXPECT_EQ(world.lists.page_strip.CaptionText(at, kNameCaption), added.PagesName);
  }
}

TEST(SheetPages, TheCalendarsAndTheSinglePageNeitherAddNorRemoveSheetsAndNoSheetMoves) {
  for (const char* code : {kDeskCalendar, kWallCalendar, "single page", kCard}) {
    SCOPED_TRACE(code);
    SheetWorld world;
    ScratchFolder folder;
    // The single page has no code here, so it is made directly from its class; this is also why
    // the work is filled in by hand below instead of through SaveSheets.
    ProductDocument& work =
        QLatin1String(code) == QLatin1String("single page")
            ? *(world.state.CurrentWork = world.factory.Make(ProductClass::SinglePage, world.services))
            : world.Make(code);
    world.state.CurrentWorkFolder = folder.Path();
    work.name = QStringLiteral("card");
    work.SetalbumWidth(400);
    work.SetalbumHeight(300);
    ASSERT_OK(work.SetPagesCount(3));
    for (int i = 0; i < 3; ++i) {
      work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      PutPageOnSurface(world.surface, 400, 300, i);
      ASSERT_OK(work.SavePage(i));
      world.lists.page_strip.Append();
    }
    world.state.CurrentPageIndex = 1;
    const std::vector<PageEntry> before = work.Pages();
    const bool card = QLatin1String(code) == QLatin1String(kCard);
    // The card does add and remove sheets, so it takes part just for the moving and swapping
    // below, which must leave its order alone too.
    if (!card) {
      ASSERT_OK(work.AddBlankPage());
      work.RemovePage(1);
    }
    work.MovePage(2, 0);
    work.SwapPage();
    EXPECT_EQ(work.Pages(), before);
    EXPECT_EQ(world.lists.page_strip.Count(), 3);
    EXPECT_TRUE(QFileInfo::exists(folder.File("page/1.pag")));
    // With the files 0 to 2 in the folder, 3 is the number an added sheet would have taken, so
    // this file would betray an addition even if the entries looked the same.
    EXPECT_FALSE(QFileInfo::exists(folder.File("page/3.pag")));
    EXPECT_TRUE(world.host.messages.isEmpty() && world.host.questions.isEmpty());
    EXPECT_EQ(world.windows.templates_panel_calls, 0);
  }
}

TEST(SheetPages, ARemovalWhoseWorkFileCannotBeSavedSaysSoAndKeepsTheSheetsFile) {
  SheetWorld world;
  ScratchFolder folder;
  SaveSheets(world, kFramelessPainting, folder.Path(), 4);
  ASSERT_OK(OpenSheets(world, kFramelessPainting, folder.File("card.wrk")));
  // A folder where the work file should be: the work file cannot be written.
  ASSERT_TRUE(QFile::remove(folder.File("card.wrk")));
  // A folder cannot be opened for writing as a file, which makes the save fail on any platform
  // without changing permissions.
  ASSERT_TRUE(QDir().mkpath(folder.File("card.wrk")));
  world.state.CurrentWork->RemovePage(2);
  EXPECT_EQ(world.host.messages, QStringList{NumberedText(Texts::kCouldNotSave)});
  // The page file may go only once a work file without the sheet has been written. Otherwise a
  // work file on disk could still name a page that is gone and open with a damaged sheet.
  EXPECT_TRUE(QFileInfo::exists(folder.File("page/2.pag")));
  EXPECT_FALSE(world.state.CurrentWork->SaveAlbum(folder.File("card.wrk")).has_value());
}

TEST(SheetPages, TheTrayNamesTheSheetsThatUseAPhotoFromTheirFirstSide) {
  SheetWorld world;
  ProductDocument& work = world.Make(kCard);
  ASSERT_OK(work.SetPagesCount(3));
  const QStringList names{QStringLiteral("正面"), QStringLiteral("內頁"), QStringLiteral("背面")};
  for (int i = 0; i < 3; ++i) work.SetPagesName(i, names[i]);
  // Used photos are listed as upper-case file names, each between asterisks, so two photos give
  // "*A**B*". The tray's paths below are lower case with folders, so the match is on the file name
  // without regard to case.
  work.SetPageUsedFile0(0, QStringLiteral("*SEA.JPG*"));
  work.SetPageUsedFile0(2, QStringLiteral("*HILL.JPG**SEA.JPG*"));
  work.SetPageUsedFile1(1, QStringLiteral("*FIELD.JPG*"));  // side 1 is never a sheet's
  PhotoTray& tray = world.lists.tray;
  for (const char* photo : {"C:\\photos\\sea.jpg", "C:\\photos\\field.jpg", "C:\\photos\\hill.jpg"})
    tray.all.SetFileName(tray.all.Append(), QString::fromLatin1(photo));
  // Fills the visible list from `all` and writes each photo's caption, which is why the count and
  // the captions are read after it.
  work.ImageUsedCount();
  ASSERT_EQ(tray.visible.Count(), 3);
  const QString tail(50, QLatin1Char(' '));
  // The sea photo is on sheets 0 and 2, so both names appear, joined by a comma in sheet order. A
  // caption that is not empty is followed by 50 blanks; an unused photo's caption has none.
  EXPECT_EQ(tray.visible.CaptionText(0, kPagesCaption), QStringLiteral("正面,背面") + tail);
  EXPECT_TRUE(tray.visible.CaptionText(1, kPagesCaption).isEmpty());
  EXPECT_EQ(tray.visible.CaptionText(2, kPagesCaption), QStringLiteral("背面") + tail);
  // The caption ends in 2/3: two of the three photos, sea and hill, are on some sheet.
  EXPECT_EQ(tray.count_caption, QStringLiteral("t1562/3"));
}

// ---- page names and page templates ----

TEST(SheetPages, TheNamingRuleTakesTheFirstRowThatMatches) {
  struct Case {
    const char* type;
    const char* id;
    const char* names;  // sheets 0 to 4, "d" for the numbered default
    bool shared;
  };
  // Neighbouring ids of one type are paired to show where a row ends: for type 1500000, id 57
  // names the first sheet apart from the others, while 58 and 59 give all sheets one name. The
  // last two rows fall through to the numbered default.
  const Case cases[] = {
      {"1500000", "57", "t460 t461 t461 t461 t461", false},
      {"1500000", "58", "t460 t460 t460 t460 t460", true},
      {"1500000", "59", "t460 t460 t460 t460 t460", true},
      {"3900000", "66", "t460 t461 t472 d d", false},
      {"3900000", "67", "d d d d d", true},
      {"900000", "71", "t460 t461 d d d", false},
      {"900000", "1102", "d d d d d", true},
      {"4300000", "81", "t460 t461 d d d", false},
      {"4300000", "80", "d d d d d", true},
      {"4600000", "1108", "t460 t461 t461 t461 t461", false},
      {"4600000", "1109", "t460 t460 t460 t460 t460", true},
      {"1200000", "1112", "d d d d d", true},
      {"400000", "037", "d d d d d", true},
  };
  SheetWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
    QStringList names;
    for (int k = 0; k < 5; ++k) {
      const QString name = SheetName(world.state, QString::fromLatin1(c.type), QString::fromLatin1(c.id), k);
      // The sheet index k counts from 0 and the default's number from 1. Writing "d" for it also
      // removes its blanks, so the five names can be joined and compared as one text.
      names.append(name == QStringLiteral("t381 %1 t382").arg(k + 1) ? QStringLiteral("d") : name);
    }
    EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromLatin1(c.names));
    // In these rows the sheets share a template just where all five are named the same way, either
    // by one text or all by the default.
    EXPECT_EQ(SheetsShareTemplate(QString::fromLatin1(c.type), QString::fromLatin1(c.id)), c.shared);
  }
  // The wedding invitation's first sheet is its cover's halves, without blanks; the others its inner
  // spread, without their numbers.
  const QString type = QStringLiteral("1200000"), id = QStringLiteral("1113");
  EXPECT_EQ(SheetName(world.state, type, id, 0), QStringLiteral("t162|t163"));
  EXPECT_EQ(SheetName(world.state, type, id, 1), QStringLiteral("t493 1 | t493 2"));
  // A sheet far past the second one gets the same text as index 1, so the inner name does not
  // depend on the place.
  EXPECT_EQ(SheetName(world.state, type, id, 7), QStringLiteral("t493 1 | t493 2"));
  EXPECT_FALSE(SheetsShareTemplate(type, id));
}

TEST(SheetPages, TheStripShowsTheStoredNamesAndMarksOnlyTheCurrentSheet) {
  for (const char* code : {kCard, kDeskCalendar, kWallCalendar, kFramelessPainting}) {
    SCOPED_TRACE(code);
    SheetWorld world;
    ProductDocument& work = world.Make(code);
    ASSERT_OK(work.SetPagesCount(3));
    for (int i = 0; i < 3; ++i) work.SetPagesName(i, QStringLiteral("stored %1").arg(i));
    ThumbList& strip = world.lists.page_strip;
    for (int i = 0; i < 4; ++i) strip.Append();  // one item more than there are entries
    // The extra item has no entry behind it, so a refresh must stop at the last entry and leave
    // this caption as it is.
    strip.SetCaptionText(3, kNameCaption, QStringLiteral("its own"));
    world.state.CurrentPageIndex = 1;
    work.RefreshAlbumNames();
    const bool renamed = IsSheetProType(work.ProType);
    for (int i = 0; i < 3; ++i) {
      // For the products in SheetProTypes the refresh rewrites the stored names too, not just the
      // captions; for the others the stored names are what the strip shows.
      EXPECT_EQ(*work.PagesName(i), renamed ? Default(i + 1) : QStringLiteral("stored %1").arg(i));
      EXPECT_EQ(strip.CaptionText(i, kNameCaption), *work.PagesName(i));
      // Item 1 is current and gets one colour, its neighbours the other, so a highlight left on a
      // second sheet would be noticed.
      EXPECT_EQ(strip.Item(i).captions[kNameCaption].colour_text,
                ColorToRgbText(i == 1 ? strip.CurrentCaptionColour() : strip.OtherCaptionColour()));
    }
    EXPECT_EQ(strip.CaptionText(3, kNameCaption), QStringLiteral("its own"));
    // The desk calendar gives every caption the strip's font.
    EXPECT_EQ(strip.Item(2).captions[kNameCaption].font_name,
              code == kDeskCalendar ? QStringLiteral("Arial") : QString());
  }
}

TEST(SheetPages, ATemplateIndexGivesTheSheetsTheirNamesAndTemplates) {
  ScratchFolder folder;
  // An index of `items` items "A", "B", ... named "name A", ...; item 3's id carries a path.
  const auto index = [&](int items, bool with_info) {
    QString xml = QStringLiteral("<ProTemplate>");
    if (with_info) xml += QStringLiteral("<info caption=\"海風\"/>");
    xml += QStringLiteral("<templates>");
    for (int i = 0; i < items; ++i) {
      const QString id = i == 3 ? QStringLiteral("..\\evil") : QString(QChar(u'A' + i));
      xml += QStringLiteral("<TpItem tpid=\"%1\" tpname=\"name %2\"/>").arg(id, QChar(u'A' + i));
    }
    xml += QStringLiteral("</templates></ProTemplate>");
    // Both arguments go into the file name, so the indexes of different cases do not overwrite
    // each other in the shared folder.
    return folder.Put(QStringLiteral("index%1%2").arg(items).arg(with_info), xml.toUtf8());
  };
  struct Case {
    const char* code;
    const char* pro_id;
    int sheets, items;
    bool with_info;
    const char* ids;    // PageTemplateID0 of every entry, "-" for empty, "k" for kept
    const char* names;  // "k" kept, "d" the numbered default, "n" the item's name, else the text
    bool caption;       // NewCaption is the set's
  };
  // Frameless sheets share one template: with one item all take A, with three items both take B,
  // and the names are the defaults. Elsewhere sheet i takes item i, and sheets beyond the last
  // item keep their ids. The card's fourth id carries a path and becomes empty, though its name is
  // used. Without the info element the frameless painting changes nothing, while the wall calendar
  // still takes ids and names but no caption.
  const Case cases[] = {
      {kFramelessPainting, "1", 6, 1, true, "A A A A A A", "d d d d d d", true},
      {kFramelessPainting, "1", 2, 3, true, "B B", "d d", true},
      {kPlayingCards, "5", 4, 2, true, "A B k k", "t460 t461 d d", true},
      {kCard, "37", 5, 4, true, "A B C - k", "n n n n k", true},
      {kDeskCalendar, "", 3, 2, true, "A B k", "n n k", true},
      {kWallCalendar, "", 3, 2, false, "A B k", "n n k", false},
      {kFramelessPainting, "1", 3, 2, false, "k k k", "k k k", false},
      {kDeskCalendar, "", 3, 0, true, "k k k", "k k k", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.sheets << " " << c.items << " " << c.with_info);
    SheetWorld world;
    ProductDocument& work = world.Make(c.code);
    work.ProID = QString::fromLatin1(c.pro_id);
    ASSERT_OK(work.SetPagesCount(c.sheets));
    for (int i = 0; i < c.sheets; ++i) {
      // Every field starts with a marker, so a value left alone can be told from one that was
      // emptied.
      work.SetPageTemplateID0(i, QStringLiteral("k"));
      work.SetPageTemplateID1(i, QStringLiteral("k1"));
      work.SetPagesName(i, QStringLiteral("k"));
    }
    work.SetPageByTemplate(index(c.items, c.with_info));
    QStringList ids, names;
    for (int i = 0; i < c.sheets; ++i) {
      const QString id = work.PageTemplateID0(i);
      ids.append(id.isEmpty() ? QStringLiteral("-") : id);
      const QString name = *work.PagesName(i);
      // Sheet i is compared with the name of item i, so an "n" also proves that the names were not
      // shifted.
      names.append(name == Default(i + 1)                                   ? QStringLiteral("d")
                   : name == QStringLiteral("name %1").arg(QChar(u'A' + i)) ? QStringLiteral("n")
                                                                            : name);
      // The second side's id is cleared wherever the first side's was written, even when that
      // became empty, and stays where the entry was not touched.
      EXPECT_EQ(work.PageTemplateID1(i), id == QStringLiteral("k") ? QStringLiteral("k1") : QString());
    }
    EXPECT_EQ(ids.join(QLatin1Char(' ')), QString::fromLatin1(c.ids));
    EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromLatin1(c.names));
    EXPECT_EQ(work.NewCaption, c.caption ? QStringLiteral("海風") : QString());
  }
}
