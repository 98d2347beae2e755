// The page checks, the tray's page lists, the strip's captions and the template lists of the album,
// the magazine, the mini album and the note book, each against the photo book's routine that they
// share: what differs is the book's numbering and whether its halves are edited on their own.
#include "engine/variants/book/book_products.h"
#include "engine/variants/book/class_note_book.h"

#include "document_world.h"
#include "engine/core/language_texts.h"
#include "template_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

using namespace ModuleLayer;

namespace {

constexpr char kAlbum[] = "200000";
constexpr char kMagazine[] = "3700000";
constexpr char kMinialbum[] = "3200000";
constexpr char kNoteBook[] = "300000";

// The page count that makes a book of `entries` entries by its sizing rule.
int PageCountFor(const ProductDocument& work, int entries) {
  switch (work.Constants().page_list_sizing) {
    case PageListSizing::SpreadsWithCover:
      return 2 * entries - 1;
    case PageListSizing::Spreads:
      return 2 * entries;
    case PageListSizing::Entries:
      break;
  }
  return entries;
}

// A blank work of a book variant in a folder of its own: `entries` page entries with their strip
// items, an album of 600 x 300, entry 0 on the surface.
struct Book {
  explicit Book(const char* code, int entries = 6) {
    RegisterBookProducts(world.factory);
    EXPECT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
    ProductDocument& book = work();
    book.ProType = QString::fromLatin1(code);
    book.resolution = 254;
    book.SetalbumWidth(600);
    book.SetalbumHeight(300);
    EXPECT_OK(book.SetPagesCount(PageCountFor(book, entries)));
    EXPECT_EQ(book.PagesCount(), entries);
    for (int i = 0; i < book.PagesCount(); ++i) {
      book.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      world.lists.page_strip.Append();
    }
    world.state.CurrentWorkFolder = folder.Path();
    world.state.PreviewScale = 5;
    world.surface.Reset();
    world.surface.NewPicture(0, 600, 300);
    world.state.CurrentPageIndex = 0;
  }
  ProductDocument& work() { return *world.state.CurrentWork; }
  QString Photo(const QString& name) {
    return PutPicture(folder.File(QStringLiteral("image/") + name), QSize(80, 60));
  }
  QString ImagePath(const QString& name) const { return folder.Path() + QStringLiteral("\\image\\") + name; }
  // A layer of a kind on a side; a photo frame holds the photo of that name when one is given, and
  // its file is taken away again when gone is set.
  void Layer(int kind, int side, const QString& photo = {}, bool gone = false) {
    const int n = world.templates.AddLayer(kind, QRect(side == 1 ? 320 : 20, 20, 100, 80), side);
    if (photo.isEmpty()) return;
    if (kind == kLayerPhoto) {
      Photo(photo);
      PutPhoto(world, n, ImagePath(photo));
    } else {
      LayerInfo info = GetLayerInfo(world.surface, n);
      info.picture_source = QStringLiteral("FILE=") + photo;
      ASSERT_OK(SetLayerInfo(world.surface, n, info));
    }
    if (gone) QFile::remove(folder.File(QStringLiteral("image/") + photo));
  }

  ScratchFolder folder;
  DocumentWorld world;
};

enum Fill { kNothing, kEmptyFrame, kTextOnly, kBackgroundOnly, kPhotoGone, kFramedPhoto };

void FillSide(Book& book, int side, Fill fill, const QString& tag) {
  switch (fill) {
    case kNothing:
      break;
    case kEmptyFrame:
      book.Layer(kLayerPhoto, side);
      break;
    case kTextOnly:
      book.Layer(kLayerText, side);
      break;
    case kBackgroundOnly:
      book.Layer(kLayerBackground, side);
      break;
    case kPhotoGone:
      book.Layer(kLayerPhoto, side, QStringLiteral("GONE_%1.JPG").arg(tag), true);
      break;
    case kFramedPhoto:
      book.Layer(kLayerPhoto, side, QStringLiteral("HERE_%1.JPG").arg(tag));
      break;
  }
}

TEST(BookChecks, EachBookNotesTheProblemsOfTheHalvesItEdits) {
  struct Case {
    const char* code;
    int entry;
    Fill left, right;
    const char* expected;
  };
  const Case cases[] = {
      {kAlbum, 3, kEmptyFrame, kTextOnly, "t147"},
      {kAlbum, 3, kFramedPhoto, kNothing, ",t149"},
      {kMagazine, 3, kFramedPhoto, kNothing, "t558"},
      {kNoteBook, 3, kNothing, kFramedPhoto, ",t149"},
      // The title spread's left half is no page; the cover's halves are both tested.
      {kAlbum, 1, kNothing, kTextOnly, ""},
      {kAlbum, 2, kNothing, kTextOnly, ",t149"},
      {kAlbum, 0, kFramedPhoto, kNothing, ",t149"},
      {kMagazine, 1, kNothing, kTextOnly, ""},
      {kAlbum, 4, kEmptyFrame, kPhotoGone, "t147,t144"},
      {kMagazine, 4, kEmptyFrame, kPhotoGone, "t173t202"},
      {kMagazine, 4, kPhotoGone, kEmptyFrame, "t173t202"},
      {kAlbum, 4, kBackgroundOnly, kBackgroundOnly, ""},
      {kMagazine, 2, kEmptyFrame, kNothing, "t173t558"},
      // The mini album checks as the photo book does: one side, text 149 when it holds nothing.
      {kMinialbum, 2, kFramedPhoto, kNothing, ""},
      {kMinialbum, 1, kNothing, kNothing, ",t149"},
      {kMinialbum, 2, kNothing, kFramedPhoto, ",t149"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " entry " << c.entry << " " << c.left << "/" << c.right);
    Book book(c.code);
    book.world.state.CurrentPageIndex = c.entry;
    FillSide(book, 0, c.left, QStringLiteral("L"));
    FillSide(book, 1, c.right, QStringLiteral("R"));
    EXPECT_EQ(book.work().CheckPage(), QString::fromUtf8(c.expected));
  }
}

TEST(BookChecks, AMissingTextPictureIsNotedAndATextWithoutOneIsNot) {
  for (const auto& [code, expected] : {std::pair{kAlbum, ",t148"}, std::pair{kMagazine, "t203"}}) {
    SCOPED_TRACE(code);
    Book book(code);
    book.world.state.CurrentPageIndex = 3;
    book.Layer(kLayerText, 0, QStringLiteral("0123456789ABCDEF0123456789ABCDEF.PNG"));
    book.Layer(kLayerText, 1);
    EXPECT_EQ(book.work().CheckPage(), QString::fromLatin1(expected));
  }
}

TEST(BookChecks, TheWholeWorkCheckTestsTheListsOfEveryHalfItEdits) {
  struct Case {
    const char* code;
    const char* entry_2;  // entry 2's problem in the check list
    int rows;
  };
  for (const Case& c : {Case{kAlbum, "t142t142", 3}, Case{kNoteBook, "t142t142", 3},
                        Case{kMagazine, "t142t142", 3}, Case{kMinialbum, "t142", 3}}) {
    SCOPED_TRACE(c.code);
    Book book(c.code);
    ProductDocument& work = book.work();
    work.RefreshAlbumNames();
    book.Photo(QStringLiteral("HERE.JPG"));
    // Two photos gone from the left half count once; the right half's list counts on its own.
    work.SetPageUsedFile0(2, QStringLiteral("*GONE1.JPG**GONE2.JPG*"));
    work.SetPageUsedFile1(2, QStringLiteral("*HERE.JPG**GONE3.JPG*"));
    work.SetPageUsedFile1(4, QStringLiteral("* *HERE.JPG*"));
    work.SetPagesResult(3, QStringLiteral(",t149"));
    work.SetPageUsedFile0(5, QStringLiteral("GONE4.JPG"));  // no "*": names no photo
    work.SetPagesResult(5, QStringLiteral("t147"));
    const std::vector<PageCheckRow>& rows = book.world.lists.check_list.rows;
    for (int run = 0; run < 2; ++run) {
      EXPECT_FALSE(work.CheckAllPages());
      ASSERT_EQ(int(rows.size()), c.rows);
      EXPECT_EQ(rows[0].problem, QString::fromLatin1(c.entry_2));  // however often it runs
      EXPECT_EQ(*work.PagesResult(2), QString());  // the page check's own result stays as it was
    }
    EXPECT_EQ(*work.PagesResult(4), QString());
    EXPECT_FALSE(book.world.windows.Busy());
    EXPECT_EQ(rows[0].tag, 2);
    EXPECT_EQ(rows[0].caption, book.world.lists.page_strip.CaptionText(2, kNameCaption));
    EXPECT_EQ(rows[1].problem, QStringLiteral(",t149"));
    EXPECT_EQ(rows[2].tag, 5);
  }
}

// In the language file's words, whose notes carry their own commas: the whole-work check leaves the
// page check's result as it was and joins its note to it only in the check list's row.
TEST(BookChecks, TheWholeWorkChecksNoteJoinsThePageChecksResultOnlyInTheRow) {
  struct Case {
    const char* what;
    const char* code;
    bool gone_when_checked;  // the photo was gone when the page was last checked
    bool gone_now;           // and when the whole work is checked
    const char* result;      // the page check's result
    const char* row;
  };
  const Case cases[] = {
      {"a magazine page whose photo is gone", kMagazine, true, true, "有空白圖框,照片檔案遺失,",
       "有空白圖框,照片檔案遺失,"},
      {"a magazine page whose photo went after its check", kMagazine, false, true, "有空白圖框,",
       "有空白圖框,照片檔案遺失"},
      {"an album page whose photo is gone", kAlbum, true, true, "有空白圖框,照片檔案遺失",
       "有空白圖框,照片檔案遺失"},
      {"an album page whose photo came back after its check", kAlbum, true, false, "有空白圖框,照片檔案遺失",
       "有空白圖框,照片檔案遺失"},
      {"an album page whose photo went after its check", kAlbum, false, true, "有空白圖框",
       "有空白圖框,照片檔案遺失"},
  };
  const std::pair<int, const char*> words[] = {
      {Texts::kPhotoMissingInCheck, ",照片檔案遺失"},   {Texts::kPhotoFileMissing, "照片檔案遺失"},
      {Texts::kEmptyPhotoFrame, "有空白圖框"},          {Texts::kEmptyPhotoFrameComma, "有空白圖框,"},
      {Texts::kPhotoFileMissingComma, "照片檔案遺失,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Book book(c.code);
    for (const auto& [number, text] : words) book.world.state.LanguageTexts[number] = QString::fromUtf8(text);
    ProductDocument& work = book.work();
    book.world.state.CurrentPageIndex = 3;
    book.Layer(kLayerPhoto, 0);
    book.Layer(kLayerPhoto, 1, QStringLiteral("P.JPG"), c.gone_when_checked);
    work.MarkUsedImage();
    work.SetPagesResult(3, work.CheckPage());
    ASSERT_EQ(*work.PagesResult(3), QString::fromUtf8(c.result));
    if (c.gone_now)
      QFile::remove(book.folder.File(QStringLiteral("image/P.JPG")));
    else
      book.Photo(QStringLiteral("P.JPG"));
    for (int run = 0; run < 2; ++run) {
      EXPECT_FALSE(work.CheckAllPages());
      EXPECT_EQ(*work.PagesResult(3), QString::fromUtf8(c.result));
      const std::vector<PageCheckRow>& rows = book.world.lists.check_list.rows;
      const auto row =
          std::find_if(rows.begin(), rows.end(), [](const PageCheckRow& each) { return each.tag == 3; });
      ASSERT_NE(row, rows.end());
      EXPECT_EQ(row->problem, QString::fromUtf8(c.row));
    }
  }
}

TEST(BookChecks, AnEntryTheStripDoesNotShowFailsTheCheckWithoutARow) {
  Book book(kAlbum, 3);
  book.work().SetPagesResult(2, QStringLiteral("t147"));
  book.world.lists.page_strip.Remove(2);
  EXPECT_FALSE(book.work().CheckAllPages());
  EXPECT_TRUE(book.world.lists.check_list.rows.empty());
}

// The tray's full list of photos A, B and C of the work's image folder.
void PutTray(Book& book) {
  for (const char* name : {"P_A.JPG", "P_B.JPG", "P_C.JPG"}) {
    ThumbItem item;
    item.file_name = book.Photo(QString::fromLatin1(name));
    book.world.lists.tray.all.SetItem(book.world.lists.tray.all.Append(), item);
  }
}

TEST(BookUsedPhotos, EachBookLabelsTheHalvesThatUseAPhoto) {
  struct Case {
    const char* code;
    const char* a;  // the page list of photo A
  };
  // A is on the right half of the cover, on the left half of entry 2 (twice) and on the right of 4.
  for (const Case& c : {Case{kAlbum, "t163,t1553,t1558"}, Case{kMagazine, "t163,t1553,t1558"},
                        Case{kNoteBook, "t163,t1553,t1558"}, Case{kMinialbum, "t1554|5"}}) {
    SCOPED_TRACE(c.code);
    Book book(c.code);
    PutTray(book);
    ProductDocument& work = book.work();
    work.SetPageUsedFile1(0, QStringLiteral("*P_A.JPG*"));
    work.SetPageUsedFile0(2, QStringLiteral("*P_A.JPG**P_A.JPG*"));
    work.SetPageUsedFile1(4, QStringLiteral("*P_A.JPG**P_C.JPG*"));
    PhotoTray& tray = book.world.lists.tray;
    work.ImageUsedCount();
    ASSERT_EQ(tray.visible.Count(), 3);
    // The labels, then 50 blanks.
    EXPECT_EQ(tray.visible.CaptionText(0, kPagesCaption), QLatin1String(c.a) + QString(50, QLatin1Char(' ')));
    EXPECT_TRUE(tray.visible.CaptionText(1, kPagesCaption).isEmpty());
    // The mini album reads the left lists only, so there C is not used.
    const bool openings = QLatin1String(c.code) == QLatin1String(kMinialbum);
    EXPECT_EQ(tray.visible.CaptionText(2, kPagesCaption).isEmpty(), openings);
    EXPECT_EQ(tray.count_caption, openings ? QStringLiteral("t1561/3") : QStringLiteral("t1562/3"));
    EXPECT_FALSE(book.world.windows.Busy());

    tray.hide_used = true;
    work.ImageUsedCount();
    EXPECT_EQ(tray.visible.Count(), openings ? 2 : 1);
    EXPECT_EQ(tray.visible.FileName(0), book.folder.File(QStringLiteral("image/P_B.JPG")));
  }
}

TEST(BookUsedPhotos, AnUpdateAskedForDuringOneRunsOnceMoreAfterItInsteadOfInsideIt) {
  Book book(kAlbum);
  PutTray(book);
  ProductDocument& work = book.work();
  PhotoTray& tray = book.world.lists.tray;
  int asked = 0;
  bool busy_meanwhile = false;
  QString caption_when_asked;
  book.world.host.on_events = [&] {
    busy_meanwhile = busy_meanwhile || book.world.windows.Busy();
    if (asked++ != 1) return;
    // The user puts C on a page while the tray is being brought up to date.
    work.SetPageUsedFile1(3, QStringLiteral("*P_C.JPG*"));
    work.ImageUsedCount();
    caption_when_asked = tray.count_caption;
  };
  work.ImageUsedCount();
  EXPECT_TRUE(caption_when_asked.isEmpty());  // nothing ran inside the running update
  EXPECT_EQ(asked, 6);                        // two passes over three photos
  EXPECT_EQ(tray.count_caption, QStringLiteral("t1561/3"));
  EXPECT_EQ(tray.visible.CaptionText(2, kPagesCaption),
            QStringLiteral("t1556") + QString(50, QLatin1Char(' ')));
  EXPECT_TRUE(busy_meanwhile);
  EXPECT_FALSE(book.world.windows.Busy());
}

TEST(BookUsedPhotos, AWorkClosedDuringTheUpdateEndsItAndLeavesTheTrayToTheNextWork) {
  Book book(kMagazine);
  PutTray(book);
  book.work().SetPageUsedFile0(2, QStringLiteral("*P_A.JPG*"));
  std::weak_ptr<ProductDocument> closed = book.world.state.CurrentWork;
  bool alive_after_close = false;
  book.world.host.on_events = [&] {
    if (book.world.state.CurrentWork.get() != closed.lock().get()) return;
    book.world.state.CurrentWork.reset();  // the work is closed from the window
    alive_after_close = !closed.expired();
  };
  // Called as the windows call it, through CurrentWork, which holds the only reference.
  ProductDocument* work = book.world.state.CurrentWork.get();
  work->ImageUsedCount();
  EXPECT_TRUE(alive_after_close);
  EXPECT_TRUE(closed.expired());
  EXPECT_EQ(book.world.lists.tray.visible.Count(), 0);
  EXPECT_TRUE(book.world.lists.tray.count_caption.isEmpty());
  EXPECT_FALSE(book.world.windows.Busy());
}

TEST(BookStrip, EachBookCaptionsItsEntriesAndHighlightsTheCurrentOne) {
  struct Case {
    const char* code;
    std::vector<const char*> captions;
  };
  const Case cases[] = {
      {kAlbum, {"t162 | t163", "t172", "3 | 4", "5 | 6", "7 | 8"}},
      {kMagazine, {"t162 | t163", "t172", "3 | 4", "5 | 6", "7 | 8"}},
      {kMinialbum, {"t162 | t163", "2 | 3", "4 | 5", "6 | 7", "8 | 9"}},
      // The note book shows its pages' names, and the place of a page without one.
      {kNoteBook, {"front", "page 1", "3 | 4", "page 3", "page 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Book book(c.code, 5);
    ProductDocument& work = book.work();
    ThumbList& strip = book.world.lists.page_strip;
    strip.SetCaptionColours(0x00FFE279, 0x00404040);
    for (int e = 0; e < 5; ++e)
      work.SetPagesName(e, e == 0   ? QStringLiteral("front")
                           : e == 2 ? QString()
                                    : QStringLiteral("page %1").arg(e));
    strip.Append();  // an item without a page entry
    strip.SetCaptionText(5, kNameCaption, QStringLiteral("kept"));
    book.world.state.CurrentPageIndex = 3;
    work.RefreshAlbumNames();
    for (int e = 0; e < 5; ++e) {
      EXPECT_EQ(strip.CaptionText(e, kNameCaption), QString::fromUtf8(c.captions[std::size_t(e)])) << e;
      EXPECT_EQ(strip.Item(e).captions[kNameCaption].colour_text,
                e == 3 ? QStringLiteral("121,226,255") : QStringLiteral("64,64,64"))
          << e;
    }
    if (QLatin1String(c.code) == QLatin1String(kNoteBook)) {
      EXPECT_EQ(strip.CaptionText(5, kNameCaption), QStringLiteral("kept"));
    }
  }
}

// A template index of a set for a product identifier, its items (tpid, tpname; a null name is none).
QString SetIndex(const char* proid, const std::vector<std::pair<const char*, const char*>>& items) {
  QString xml = QStringLiteral(
                    "<ProTemplate><info caption=\"Set\"/><userWork><Template><a><proid>%1</proid></a>"
                    "</Template></userWork><templates>")
                    .arg(QLatin1String(proid));
  for (const auto& [id, name] : items) {
    xml += name ? QStringLiteral("<TpItem tpid=\"%1\" tpname=\"%2\"/>")
                      .arg(QLatin1String(id), QString::fromUtf8(name))
                : QStringLiteral("<TpItem tpid=\"%1\"/>").arg(QLatin1String(id));
  }
  return xml + QStringLiteral("</templates></ProTemplate>");
}

struct TemplateCase {
  const char* code;
  const char* sign;
};

// Five templates A to E of which B is missing and D of the other signature.
void PutSet(const ScratchFolder& program, const TemplateCase& c) {
  program.Put(
      QStringLiteral("Data/index/%1/77").arg(QLatin1String(c.code)),
      SetIndex("", {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"../E", "e"}, {"F", "f"}}).toUtf8());
  const char* other = QByteArray(c.sign) == "NOTE" ? "TPLT" : "NOTE";
  for (const char* id : {"A", "C", "F"})
    program.Put(QStringLiteral("Data/template/%1.tpt").arg(id), TemplateFile(c.sign, 6));
  program.Put(QStringLiteral("Data/template/D.tpt"), TemplateFile(other, 6));
  program.Put(QStringLiteral("Data/E.tpt"), TemplateFile(c.sign, 6));
}

TEST(BookTemplates, EachBookCaptionsTheTemplatesOfASetByTheirPlaceInIt) {
  struct Case {
    TemplateCase set;
    std::vector<const char*> captions;  // of A, C and F, at places 0, 2 and 5
  };
  const Case cases[] = {
      {{kAlbum, "TPLT"}, {"t162", "1t155", "4t155"}},
      {{kMagazine, "TPLT"}, {"t162", "1t155", "4t155"}},
      {{kMinialbum, "TPLT"}, {"t154", "4 | 5", "10 | 11"}},
      {{kNoteBook, "NOTE"}, {"a", "c", "f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.code);
    Book book(c.set.code);
    ProgramScratchFolder program;
    book.world.state.AppFolder = program.Path();
    PutSet(program, c.set);
    ProductDocument& work = book.work();
    work.NewCaption = QStringLiteral("theme");
    ThumbList& list = book.world.lists.resource_lists[kTemplateSetList];
    list.SetItem(list.Append(), ThumbItem{});  // what the list showed before
    work.OpenTemplateByUwID(kTemplateSetList, QStringLiteral("77"));
    // A missing template and one of another product get no entry, not the preview before them.
    ASSERT_EQ(list.Count(), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(list.CaptionText(k, kNameCaption), QString::fromUtf8(c.captions[std::size_t(k)])) << k;
      EXPECT_FALSE(list.Picture(k).isNull());
    }
    EXPECT_EQ(list.FileName(1), program.File("Data/template/C.tpt"));
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(work.NewCaption, QStringLiteral("theme"));  // the variants keep their theme's caption
  }
}

TEST(BookTemplates, TheFirstTwoPlacesOfAnAlbumSetAreTheCoverHalves) {
  Book book(kMagazine);
  ProgramScratchFolder program;
  book.world.state.AppFolder = program.Path();
  program.Put(QStringLiteral("Data/index/3700000/9"),
              SetIndex("", {{"A", ""}, {"B", ""}, {"C", ""}}).toUtf8());
  for (const char* id : {"A", "B", "C"})
    program.Put(QStringLiteral("Data/template/%1.tpt").arg(id), TemplateFile("TPLT", 6));
  book.world.state.CancelLoading = true;  // an earlier cancel does not stop it
  book.work().OpenTemplateList(QStringLiteral("9"));
  const ThumbList& list = book.world.lists.resource_lists[kTemplateSetList];
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CaptionText(0, kNameCaption), QStringLiteral("t162"));
  EXPECT_EQ(list.CaptionText(1, kNameCaption), QStringLiteral("t163"));
  EXPECT_EQ(list.CaptionText(2, kNameCaption), QStringLiteral("1t155"));
  EXPECT_FALSE(book.world.state.CancelLoading);
}

TEST(BookTemplates, TheNoteBookListsEverySetOfItsProductOneAfterTheOther) {
  Book book(kNoteBook);
  ProgramScratchFolder program;
  book.world.state.AppFolder = program.Path();
  ProductDocument& work = book.work();
  work.ProID = QStringLiteral("N7");
  program.Put(QStringLiteral("Data/index/300000/20"),
              SetIndex("N7", {{"N1", "封面"}, {"N2", nullptr}}).toUtf8());
  program.Put(QStringLiteral("Data/index/300000/30"), SetIndex("n7", {{"X1", "other"}}).toUtf8());
  program.Put(QStringLiteral("Data/index/300000/40"), SetIndex("N7", {{"N3", "內頁"}}).toUtf8());
  program.Put(QStringLiteral("Data/index/300000/41.xml"), SetIndex("N7", {{"N4", "skipped"}}).toUtf8());
  program.Put(QStringLiteral("Data/index/300000/50"), QByteArray("<ProTemplate>"));  // not XML
  for (const char* id : {"N1", "N2", "N3", "N4", "X1"})
    program.Put(QStringLiteral("Data/template/%1.tpt").arg(id), TemplateFile("NOTE", 6));
  ThumbList& list = book.world.lists.resource_lists[kTemplateSetList];
  list.SetItem(list.Append(), ThumbItem{});
  book.world.state.CancelLoading = true;
  work.OpenTemplateList(QStringLiteral("20"));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CaptionText(0, kNameCaption), QStringLiteral("封面"));
  EXPECT_EQ(list.CaptionText(1, kNameCaption), QString());  // an item without its own name
  EXPECT_EQ(list.CaptionText(2, kNameCaption), QStringLiteral("內頁"));
  EXPECT_FALSE(book.world.state.CancelLoading);

  // A set opened by itself into a list that is not emptied follows what the list holds.
  auto& note_book = dynamic_cast<ClassNoteBook&>(work);
  note_book.OpenTemplateByUwID(kTemplateSetList, QStringLiteral("40"), false);
  EXPECT_EQ(list.Count(), 4);
  note_book.OpenTemplateByUwID(kTemplateSetList, QStringLiteral("40"), true);
  EXPECT_EQ(list.Count(), 1);

  // Without an index folder for its product the list keeps what it shows.
  work.ProType = QStringLiteral("300001");
  work.OpenTemplateList(QString());
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
