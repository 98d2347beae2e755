// The guides of the album, the magazine, the note book and the mini album over the page being edited,
// and the highlight of the half being edited: the worked sizes of each class, the labels of empty
// halves, what a second call finds again, and what the surface keeps of them.
#include "engine/document/page_guides.h"
#include "engine/variants/book/book_pictures.h"
#include "engine/variants/book/book_products.h"
#include "platform/rounding.h"

#include "document_world.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace ModuleLayer;

namespace {

constexpr char kAlbum[] = "200000";
constexpr char kMagazine[] = "3700000";
constexpr char kNoteBook[] = "300000";
constexpr char kMiniAlbum[] = "3200000";

// A book of the product code with an open spread of 900 x 450 at 300 dpi and scale 4, its halves 450
// wide (the mini album's page the whole 900), on entry `index` of 4.
struct Book {
  explicit Book(const char* code, int index = 2, int width = 900) {
    RegisterBookProducts(world.factory);
    EXPECT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
    work = world.state.CurrentWork.get();
    const bool spreads = work->EditDoublePage();
    work->resolution = 300;
    work->SetalbumWidth(width);
    work->SetalbumHeight(450);
    work->pageWidth = spreads ? int(RoundHalfEven(width / 2.0)) : width;
    work->pageHeight = 450;
    EXPECT_OK(work->SetPagesCount(8));
    world.state.PreviewScale = 4;
    world.state.PageGuideMargin = 0.25f;
    world.state.CurrentPageIndex = index;
    world.surface.Reset();
    world.surface.NewPicture(0, width, 450);
  }
  PageSurface& surface() { return world.surface; }
  QString Property(const char* name, const char* property) {
    return surface().VectorProperty(surface().FindVector(QString::fromLatin1(name)),
                                    QString::fromLatin1(property));
  }
  QRect Place(const char* name) {
    const auto n = [&](const char* p) { return Property(name, p).toInt(); };
    return QRect(n("LEFT"), n("TOP"), n("WIDTH"), n("HEIGHT"));
  }
  bool Shown(const char* name) {
    return surface().FindVector(QString::fromLatin1(name)) != PageSurface::kNone &&
           Property(name, "VISIBLE") == QLatin1String("1");
  }
  int Count(const char* name) {
    int count = 0;
    for (const VectorObject& v : surface().Vectors())
      for (const auto& [key, value] : v.properties)
        if (key == QLatin1String("NAME") && value == QLatin1String(name)) ++count;
    return count;
  }
  // The place of a guide among the vector objects, the lowest 0.
  int StackPlace(const char* name) {
    const int id = surface().FindVector(QString::fromLatin1(name));
    const auto& all = surface().Vectors();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].id == id) return int(i);
    return -1;
  }
  void Layer(int side) {
    world.templates.AddLayer(kLayerPhoto, QRect(side == 0 ? 40 : 500, 40, 100, 100), side);
  }

  DocumentWorld world;
  ProductDocument* work = nullptr;
};

}  // namespace

// The worked sizes: the frame's pen and place at three zooms on an inner entry and on the cover, and
// the guide down the middle, which keeps its size whatever the zoom.
TEST(BookGuides, TheMarginFrameAndTheMiddleGuideOfEachClassAtEachZoom) {
  struct Case {
    const char* code;
    int index;
    double zoom;
    int pen;
    QRect frame;
    QRect middle;  // the fold band, the binding or the centre line
  };
  const QRect band(420, 0, 60, 450), binding(436, 0, 28, 450), line(449, 0, 2, 450);
  const Case cases[] = {
      {kAlbum, 2, 100, 8, {4, 4, 893, 443}, band},
      {kAlbum, 0, 100, 24, {12, 12, 877, 427}, band},
      {kAlbum, 2, 200, 16, {3, 3, 894, 444}, band},
      {kAlbum, 2, 50, 4, {2, 2, 897, 447}, band},
      {kAlbum, 0, 200, 48, {11, 11, 878, 428}, band},
      {kMagazine, 2, 100, 8, {4, 4, 893, 443}, band},
      {kMagazine, 0, 100, 24, {12, 12, 877, 427}, band},
      {kMagazine, 1, 200, 16, {3, 3, 894, 444}, band},
      // The note book has no guide width of its own on the cover.
      {kNoteBook, 2, 100, 8, {4, 4, 893, 443}, binding},
      {kNoteBook, 0, 100, 8, {4, 4, 893, 443}, binding},
      {kNoteBook, 2, 200, 16, {3, 3, 894, 444}, binding},
      {kNoteBook, 2, 50, 4, {2, 2, 897, 447}, binding},
      {kMiniAlbum, 2, 100, 8, {4, 4, 893, 443}, line},
      {kMiniAlbum, 0, 100, 24, {12, 12, 877, 427}, line},
      {kMiniAlbum, 0, 200, 48, {11, 11, 878, 428}, line},
      {kMiniAlbum, 2, 200, 16, {3, 3, 894, 444}, line},
      {kMiniAlbum, 1, 50, 4, {2, 2, 897, 447}, line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 entry %2 zoom %3")
                     .arg(QLatin1String(c.code))
                     .arg(c.index)
                     .arg(c.zoom)
                     .toStdString());
    Book book(c.code, c.index);
    book.surface().SetZoom(c.zoom);
    book.work->ShowMargin(true);
    EXPECT_EQ(book.Property("Margin", "PENWIDTH").toInt(), c.pen);
    EXPECT_EQ(book.Place("Margin"), c.frame);
    EXPECT_EQ(book.Property("Margin", "BRUSHSTYLE"), QStringLiteral("1"));  // a frame, not filled
    EXPECT_TRUE(book.Shown("Margin"));
    EXPECT_EQ(book.Place("MarginCenter"), c.middle);
    EXPECT_TRUE(book.Shown("MarginCenter"));
  }
}

TEST(BookGuides, AnOddMiniAlbumPutsItsCentreLineOnAHalfPixelWrittenWithAPointInAnyLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Book book(kMiniAlbum, 2, 901);
  book.work->ShowMargin(true);
  QLocale::setDefault(before);
  EXPECT_EQ(book.Property("MarginCenter", "LEFT"), QStringLiteral("449.5"));
  EXPECT_EQ(book.Property("MarginCenter", "WIDTH"), QStringLiteral("2"));
  // The note book's binding on an odd half of 451: its left edge at 451 - 14.
  Book note(kNoteBook, 2);
  note.work->pageWidth = 451;
  note.work->ShowMargin(true);
  EXPECT_EQ(note.Property("MarginCenter", "LEFT"), QStringLiteral("437"));
  EXPECT_EQ(PageGuides::NumberText(-3), QStringLiteral("-3"));
  EXPECT_EQ(PageGuides::NumberText(436.5), QStringLiteral("436.5"));
}

// Each half's label: over an empty half text 169, over the title spread's left half always text 171;
// a half that holds a layer has none. The mini album has one label over the whole page and no title
// spread.
TEST(BookGuides, TheLabelsOfEmptyHalvesAndOfTheTitleSpread) {
  for (const char* code : {kAlbum, kMagazine, kNoteBook}) {
    SCOPED_TRACE(code);
    Book title(code, 1);
    title.work->ShowMargin(true);
    EXPECT_TRUE(title.Shown("PageInfo0"));
    EXPECT_EQ(title.Property("PageInfo0", "TEXT"), QStringLiteral("t171"));
    EXPECT_EQ(title.Place("PageInfo0"), QRect(0, 0, 450, 450));
    EXPECT_TRUE(title.Shown("PageInfo1"));
    EXPECT_EQ(title.Property("PageInfo1", "TEXT"), QStringLiteral("t169"));
    EXPECT_EQ(title.Place("PageInfo1"), QRect(450, 0, 450, 450));
    EXPECT_EQ(title.Property("PageInfo1", "KIND"), QStringLiteral("6"));
    title.Layer(1);
    title.Layer(0);  // a layer on the left half of the title spread leaves its label
    title.work->ShowMargin(true);
    EXPECT_TRUE(title.Shown("PageInfo0"));
    EXPECT_FALSE(title.Shown("PageInfo1"));

    Book cover(code, 0);
    cover.work->ShowMargin(true);
    EXPECT_EQ(cover.Property("PageInfo0", "TEXT"), QStringLiteral("t169"));
    EXPECT_TRUE(cover.Shown("PageInfo0"));
    EXPECT_TRUE(cover.Shown("PageInfo1"));
    cover.Layer(0);
    cover.work->ShowMargin(true);
    EXPECT_FALSE(cover.Shown("PageInfo0"));
    EXPECT_TRUE(cover.Shown("PageInfo1"));
    cover.Layer(1);
    cover.work->ShowMargin(true);
    EXPECT_FALSE(cover.Shown("PageInfo0"));
    EXPECT_FALSE(cover.Shown("PageInfo1"));
    EXPECT_EQ(cover.surface().FindVector(QStringLiteral("PageInfo")), PageSurface::kNone);
  }
  for (const int index : {0, 1, 3}) {
    Book mini(kMiniAlbum, index);
    mini.work->ShowMargin(true);
    EXPECT_TRUE(mini.Shown("PageInfo"));
    EXPECT_EQ(mini.Property("PageInfo", "TEXT"), QStringLiteral("t169"));
    EXPECT_EQ(mini.Place("PageInfo"), QRect(0, 0, 900, 450));
    mini.Layer(0);
    mini.work->ShowMargin(true);
    EXPECT_FALSE(mini.Shown("PageInfo"));
    EXPECT_EQ(mini.surface().FindVector(QStringLiteral("PageInfo0")), PageSurface::kNone);
  }
}

// Found again, never added twice; hiding hides the frame and the middle guide and leaves the labels;
// a surface without a page gets nothing.
TEST(BookGuides, CallsFindTheirGuidesAgainAndHidingLeavesTheLabels) {
  for (const char* code : {kAlbum, kMagazine, kNoteBook, kMiniAlbum}) {
    SCOPED_TRACE(code);
    Book book(code, 1);
    book.Layer(1);
    const int layer_vectors = book.surface().VectorCount();
    for (int call = 0; call < 3; ++call) {
      book.surface().SetZoom(50 + 75 * call);
      book.work->ShowMargin(true);
    }
    const bool spreads = book.work->EditDoublePage();
    for (const char* name : {"Margin", "MarginCenter"}) EXPECT_EQ(book.Count(name), 1) << name;
    for (const char* name : {"PageInfo0", "PageInfo1"}) EXPECT_EQ(book.Count(name), spreads ? 1 : 0) << name;
    EXPECT_EQ(book.Count("PageInfo"), spreads ? 0 : 1);
    EXPECT_EQ(book.surface().VectorCount(), layer_vectors + (spreads ? 4 : 3));
    const bool left_label = book.Shown(spreads ? "PageInfo0" : "PageInfo");
    book.work->ShowMargin(false);
    EXPECT_FALSE(book.Shown("Margin"));
    EXPECT_FALSE(book.Shown("MarginCenter"));
    EXPECT_EQ(book.Shown(spreads ? "PageInfo0" : "PageInfo"), left_label);
    if (code != kNoteBook) {  // the note book sets its binding up only when it makes it
      book.work->ShowMargin(true);
      EXPECT_TRUE(book.Shown("Margin"));
      EXPECT_TRUE(book.Shown("MarginCenter"));
    }

    Book blank(code);
    blank.surface().Reset();
    blank.work->ShowMargin(true);
    blank.work->ShowMargin(false);
    EXPECT_EQ(blank.surface().VectorCount(), 0);
  }
}

// The guides lie beneath the layers' own boxes and marks; the highlights and the binding over them.
TEST(BookGuides, GuidesGoBeneathTheLayersMarksAndTheHighlightAndTheBindingAboveThem) {
  for (const char* code : {kAlbum, kNoteBook}) {
    SCOPED_TRACE(code);
    Book book(code, 2);
    book.work->ShowMargin(true);
    book.work->ShowActivePage(true, 1);
    const int mark = book.surface().AddVector();
    book.surface().SetVectorProperty(mark, QStringLiteral("NAME"), QStringLiteral("WARNING_1"));
    book.work->ShowMargin(true);
    book.work->ShowActivePage(true, 1);
    const int mark_place = book.StackPlace("WARNING_1");
    for (const char* name : {"Margin", "PageInfo0", "PageInfo1"})
      EXPECT_LT(book.StackPlace(name), mark_place) << name;
    EXPECT_EQ(book.StackPlace("PageRight"), book.surface().VectorCount() - 1);
    if (code == kNoteBook)
      EXPECT_GT(book.StackPlace("MarginCenter"), book.StackPlace("PageInfo1"));
    else
      EXPECT_LT(book.StackPlace("MarginCenter"), mark_place);
  }
}

// The note book's binding keeps the picture, place and height it got when it was made, until the
// surface's vector objects go.
TEST(BookGuides, TheNoteBookBindingIsSetUpOnceWithItsPicture) {
  Book book(kNoteBook, 2);
  book.work->ShowMargin(true);
  const int id = book.surface().FindVector(QStringLiteral("MarginCenter"));
  ASSERT_NE(id, PageSurface::kNone);
  const VectorObject* binding = book.surface().Vector(id);
  ASSERT_NE(binding, nullptr);
  QImage expected;
  ASSERT_TRUE(expected.loadFromData(NoteBookBindingPicture(), "PNG"));
  EXPECT_EQ(binding->picture, expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  EXPECT_EQ(book.Property("MarginCenter", "KIND"), QStringLiteral("5"));

  book.work->pageHeight = 600;
  book.work->pageWidth = 500;
  book.surface().SetZoom(300);
  book.work->ShowMargin(true);
  EXPECT_EQ(book.Place("MarginCenter"), QRect(436, 0, 28, 450));
  EXPECT_EQ(book.Place("PageInfo1"), QRect(500, 0, 500, 600));  // the labels follow the page

  book.surface().RemoveAllVectors();
  book.work->ShowMargin(true);
  EXPECT_EQ(book.Place("MarginCenter"), QRect(486, 0, 28, 600));
}

// The highlight: made once per half from the picture (the left one mirrored), over the half and 3
// pixels beyond its outer edges; the other half's hidden; the surface repaints once, after it.
TEST(BookGuides, TheActiveHalfIsHighlightedAndTheOtherHalfsHighlightHidden) {
  for (const char* code : {kAlbum, kMagazine, kNoteBook}) {
    SCOPED_TRACE(code);
    Book book(code, 2);
    int repaints = 0;
    book.surface().SetChangeListener([&] { ++repaints; });
    book.work->ShowActivePage(false, 0);  // neither there: nothing changes
    EXPECT_EQ(book.surface().VectorCount(), 0);

    book.work->ShowActivePage(true, 1);
    book.work->ShowActivePage(true, 7);  // any side but 0 is the right
    EXPECT_EQ(book.Count("PageRight"), 1);
    EXPECT_TRUE(book.Shown("PageRight"));
    EXPECT_EQ(book.Place("PageRight"), QRect(450, -3, 453, 456));
    EXPECT_EQ(book.Property("PageRight", "KIND"), QStringLiteral("5"));
    EXPECT_EQ(book.surface().FindVector(QStringLiteral("PageLeft")), PageSurface::kNone);

    repaints = 0;
    book.work->ShowActivePage(true, 0);
    EXPECT_FALSE(book.surface().RepaintSuspended());
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(book.Shown("PageLeft"));
    EXPECT_FALSE(book.Shown("PageRight"));
    EXPECT_EQ(book.Place("PageLeft"), QRect(-3, -3, 453, 456));
    QImage drawn;
    ASSERT_TRUE(drawn.loadFromData(SpreadHighlightPicture(), "PNG"));
    const auto picture_of = [&](const char* name) {
      return book.surface().Vector(book.surface().FindVector(QString::fromLatin1(name)))->picture;
    };
    drawn = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(picture_of("PageRight"), drawn);
    EXPECT_EQ(picture_of("PageLeft"), drawn.mirrored(true, false));

    book.work->ShowActivePage(false, 1);
    EXPECT_FALSE(book.Shown("PageLeft"));
    EXPECT_FALSE(book.Shown("PageRight"));
    EXPECT_EQ(book.surface().VectorCount(), 2);
  }
  Book mini(kMiniAlbum, 2);
  mini.work->ShowActivePage(true, 1);
  mini.work->ShowActivePage(true, 0);
  EXPECT_EQ(mini.surface().VectorCount(), 0);
}
