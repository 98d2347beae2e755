// The themes of the album, the magazine, the mini album and the note book, two of each. They are laid
// as the photo book's are, from the shop's backgrounds, adornments, borders and masks, on a grid of
// twelve columns and twelve rows fitted to each product's page (shop_products.h). The album, the
// magazine and the note book take a template per page, the cover's back and front among them; the
// mini album takes one per opening, both its pages on one template.
#include "drawing.h"
#include "theme_layers.h"
#include "themes.h"

#include <QLatin1String>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

namespace {

// The pixels of a line of type of `points`, with the leading of the CJK faces and the rows of clear
// pixels that a text layer keeps round its glyphs.
int LineHeight(const TextStyle& style) { return int(std::ceil(style.points * kPhotoBookDpi / 72.0 * 1.55)); }
// Lines are counted without wrapping, and the constant 40 is added once per block, not once per
// line: at a line height of 70, one line takes 110 and two take 180.
int TextHeight(const TextStyle& style, int lines) { return lines * LineHeight(style) + 40; }

// Takes the style by value, so the caller's style, often a reference into the spread's own, keeps
// its alignment for the next text.
TextStyle Aligned(TextStyle style, Qt::Alignment alignment) {
  style.alignment = alignment;
  return style;
}

// What a variant theme lays its pages with besides its type.
struct BookLook {
  // Already at the product's size: the theme functions pass it through ScaledStyle before it is
  // stored here. The fields are filled by position in those functions, so a new field belongs at
  // the end, or each of the lists has to change with it.
  ThemeStyle style;
  const char* paper;                   // the inner pages
  const char* paper_alt;               // a second paper, for pages of text and for the endpaper
  const char* cover_paper;             // the cover
  const char* crest;                   // a small ornament: the back cover and the text pages
  const char* divider;                 // a line under titles
  // Null makes FramedFront lay a plain photo and also narrows the gap between the photo and the
  // title.
  const char* cover_border = nullptr;  // the shop border round the cover's photo, or none
  // Read by TitlePage alone. When set, the mask takes the place of the frame or shape that the
  // style would give that photo.
  const char* shape = nullptr;         // a mask that the feature photos take, or none
};

// A look's type at the product's size.
ThemeStyle ScaledStyle(ThemeStyle style, double scale) {
  // The list holds pointers into the local copy, so the loop changes the style that is returned
  // and leaves the argument alone. Type stops shrinking at 7.5 points: a 12 point caption at a
  // scale of 0.5 would be 6 and becomes 7.5, while a 40 point title becomes 20.
  for (TextStyle* text : {&style.cover_title, &style.title, &style.body, &style.caption})
    text->points = std::max(7.5, text->points * scale);
  return style;
}

// One page of a template: the grid of the product's page and which page of the template it is.
struct PageAt {
  // A reference to the grid inside BookPages, so a PageAt must not outlive the book that made it.
  const PageGrid& grid;
  // 0 for the products with a template per page; kLeftPage or kRightPage in an opening of the mini
  // album.
  int index = 0;

  // Column and row come first, then the spans, counted from 0 on the twelve by twelve grid: (0,
  // 10, 12, 2) is the last two rows at full width. The result is in the template's coordinates, so
  // the same numbers work on either page of an opening.
  QRect Cell(int column, int row, int columns, int rows) const {
    return grid.Cell(index, column, row, columns, rows);
  }
  QRect Whole() const { return grid.Page(index); }
  // A square page is not landscape, so the mini album's pages take the stacked arrangements of the
  // portrait products.
  bool Landscape() const { return grid.page.width() > grid.page.height(); }
  int Centre() const { return Whole().center().x(); }
};

// The theme's pages, each a template of the product's template size.
class BookPages {
 public:
  // Keeps references to the shelf, the product and the look, so all three must live as long as the
  // book. The theme functions therefore declare the look as a named local ahead of the book and do
  // not pass a temporary.
  BookPages(MaterialShelf& shelf, const ShopProduct& product, const BookLook& look, QString prefix)
      : shelf_(shelf),
        product_(product),
        look_(look),
        prefix_(std::move(prefix)),
        grid_{product.page, product.grid_margin, product.grid_gutter} {}

  // The id becomes prefix-name, for example yongheng-front. Assemble builds the theme's entries by
  // the same rule, so the names given here and those in the item tables have to agree letter for
  // letter.
  Spread New(const char* name) const {
    return Spread(shelf_, look_.style, prefix_ + QLatin1Char('-') + QLatin1String(name),
                  product_.TemplateSize());
  }
  PageAt At(int index) const { return PageAt{grid_, index}; }
  const BookLook& Look() const { return look_; }
  const ShopProduct& Product() const { return product_; }
  MaterialShelf& Shelf() const { return shelf_; }

  // The faces of the cover: the back on the left page, the front on the right, each within the edge
  // and clear of the fold.
  QRect BackFace(PageAt at) const {
    // The fold lies at the right of the back cover, so the wider allowance comes off that side.
    // With a page 2400 wide, an edge of 100 and a fold of 150, the face runs from 100 for a width
    // of 2150. The top is measured from 0, which relies on the page starting at the top of the
    // template.
    const QRect page = at.Whole();
    return QRect(page.x() + product_.cover_edge, product_.cover_edge,
                 page.width() - product_.cover_edge - product_.cover_fold,
                 page.height() - 2 * product_.cover_edge);
  }
  QRect FrontFace(PageAt at) const {
    // The mirror of BackFace: the fold is at the left, so the same 2400 wide page gives a face
    // that starts at 150 and is again 2150 wide. Adding the page's x moves it onto the right half
    // when both covers share one template.
    const QRect page = at.Whole();
    return QRect(page.x() + product_.cover_fold, product_.cover_edge,
                 page.width() - product_.cover_edge - product_.cover_fold,
                 page.height() - 2 * product_.cover_edge);
  }

 private:
  MaterialShelf& shelf_;
  const ShopProduct& product_;
  const BookLook& look_;
  QString prefix_;
  PageGrid grid_;
};

// ---- what a page holds ----

void Photos(Spread& spread, PageAt at, std::initializer_list<std::array<int, 4>> cells) {
  // Each array is column, row, columns, rows, in the order that PageAt::Cell takes them. The
  // photos are added in the order listed.
  for (const std::array<int, 4>& cell : cells) spread.Photo(at.Cell(cell[0], cell[1], cell[2], cell[3]));
}

// Stays inside the grid's margin, unlike FullBleed. Its signature is what Page and Opening expect,
// so it is passed to them by name without a lambda, as are the other functions that take just a
// spread and a page.
void OnePhoto(Spread& spread, PageAt at) { Photos(spread, at, {{0, 0, 12, 12}}); }

// The empty place is given outright so that the theme's frame or rounded corners are not applied
// to a photo that runs to the page's edges.
void FullBleed(Spread& spread, PageAt at) { spread.Photo(at.Whole(), PhotoPlace{}); }

// The photo takes ten rows and the caption the last two, where it is centred vertically. The
// alignment given replaces the one in the theme's caption style, so a caption can lean to the left
// or the right by page.
void PhotoWithCaption(Spread& spread, PageAt at, const QString& caption, Qt::Alignment alignment) {
  const QRect photo = at.Cell(0, 0, 12, 10);
  spread.Photo(photo);
  const QRect below = at.Cell(0, 10, 12, 2);
  spread.Text(caption, Aligned(spread.Style().caption, alignment), below, Qt::AlignVCenter);
}

// The page is cut across its longer side, so a landscape page gets two upright halves and a
// portrait or square page two halves one above the other.
void TwoPhotos(Spread& spread, PageAt at) {
  if (at.Landscape())
    Photos(spread, at, {{0, 0, 6, 12}, {6, 0, 6, 12}});
  else
    Photos(spread, at, {{0, 0, 12, 6}, {0, 6, 12, 6}});
}

// One large photo and two small ones that share the remaining strip: 8 and 4 columns side by side
// on a landscape page, 7 and 5 rows on the others. The spans add up to twelve in both directions,
// so a change to one cell needs a matching change in its neighbours.
void ThreePhotos(Spread& spread, PageAt at) {
  if (at.Landscape())
    Photos(spread, at, {{0, 0, 8, 12}, {8, 0, 4, 6}, {8, 6, 4, 6}});
  else
    Photos(spread, at, {{0, 0, 12, 7}, {0, 7, 6, 5}, {6, 7, 6, 5}});
}

// Needs no case for the page's shape, since quarters of the grid suit a landscape and a portrait
// page alike.
void FourPhotos(Spread& spread, PageAt at) {
  Photos(spread, at, {{0, 0, 6, 6}, {6, 0, 6, 6}, {0, 6, 6, 6}, {6, 6, 6, 6}});
}

// A title, a line beneath it and a few lines of text, centred in `box`.
void TextBlock(Spread& spread, const BookLook& look, const QRect& box, const QString& title,
               const QString& body, Qt::Alignment alignment) {
  // The caller's alignment overrides the theme's for both texts. A magazine title that is left
  // aligned in its style is thus centred when TitlePage or WordsPage asks for that.
  const TextStyle title_style = Aligned(spread.Style().title, alignment);
  const TextStyle body_style = Aligned(spread.Style().body, alignment);
  const int title_height = TextHeight(title_style, 1);
  // The lines are counted from the breaks written in the text: a body with one break is two lines,
  // and one without a break is one. Wrapped lines are not counted, so each written line has to fit
  // the width of the box.
  const int body_height = TextHeight(body_style, int(body.count(QLatin1Char('\n'))) + 1);
  constexpr int kRule = 40, kGap = 30;
  // The height of the whole stack, which is then centred. With a title of 150 and a body of 200 it
  // is 150 + 30 + 40 + 30 + 200 = 450, and in a box 1000 high it starts 275 down. A stack taller
  // than the box gives a negative offset and runs over equally at the top and the bottom.
  const int height = title_height + kGap + kRule + kGap + body_height;
  int y = box.y() + (box.height() - height) / 2;
  // The title sits on the bottom of its strip and the body at the top of its own, so both stay
  // close to the rule whatever clear space their boxes hold.
  spread.Text(title, title_style, QRect(box.x(), y, box.width(), title_height), Qt::AlignBottom);
  y += title_height + kGap;
  // The rule is at most 420 pixels wide, and no wider than the box when that is narrower.
  const int rule_width = std::min(box.width(), 420);
  // The centre of the rule, chosen so that its end meets the aligned edge of the text. In a box
  // from 100 that is 1000 wide, a left aligned rule 420 wide has its centre at 310 and spans 100
  // to 520. Any other alignment puts it in the middle.
  const double rule_x = alignment.testFlag(Qt::AlignLeft)    ? box.x() + rule_width / 2.0
                        : alignment.testFlag(Qt::AlignRight) ? box.right() - rule_width / 2.0
                                                             : box.center().x();
  spread.Adornment(look.divider, Around(QPointF(rule_x, y + kRule / 2.0), rule_width, kRule));
  y += kRule + kGap;
  spread.Text(body, body_style, QRect(box.x(), y, box.width(), body_height), Qt::AlignTop);
}

// A page of words alone: the theme's ornament over a title and a few lines.
void WordsPage(Spread& spread, PageAt at, const BookLook& look, const QString& title, const QString& body) {
  // Gives only the horizontal centre for the ornament; its height on the page comes from the
  // fourth row.
  const QRect column = at.Cell(1, 0, 10, 12);
  // Two and a half rows high, multiplied before the integer division so that the half is not lost:
  // a row of 95 gives 237, where dividing first would give 190.
  const int crest = at.grid.RowHeight() * 5 / 2;
  spread.Adornment(look.crest, Around(QPointF(column.center().x(), at.Cell(0, 3, 12, 1).center().y()),
                                      crest * 2.2, crest));
  // The block is centred in the six rows from the fifth on, so a longer body grows upward toward
  // the ornament as well as downward.
  TextBlock(spread, look, at.Cell(1, 4, 10, 6), title, body, Qt::AlignHCenter);
}

// The title page: a photo and the book's first words beside or beneath it.
void TitlePage(Spread& spread, PageAt at, const BookLook& look, const QString& title, const QString& body) {
  // Photo and words split the page seven to five, side by side on a landscape page and one above
  // the other otherwise. The two choices of cells below must keep to the same split, or the words
  // run into the photo.
  const QRect photo = at.Landscape() ? at.Cell(0, 0, 7, 12) : at.Cell(0, 0, 12, 7);
  // A look with a mask has the photo cut to that shape; the others lay it as an ordinary photo of
  // the theme.
  if (look.shape)
    spread.Shaped(photo, look.shape);
  else
    spread.Photo(photo);
  const QRect words = at.Landscape() ? at.Cell(7, 1, 5, 10) : at.Cell(0, 7, 12, 5);
  TextBlock(spread, look, words, title, body, Qt::AlignHCenter);
}

// The front cover: the cover's photo in its look, the title and a line beneath it, centred on the face.
void FramedFront(Spread& spread, const BookPages& book, PageAt at, const QString& title,
                 const QString& subtitle) {
  // The sizes are worked out from the words upward: first the height the words need, then the
  // photo that fits in the rest, then the two placed as one block. Title and subtitle are allowed
  // one line each, so neither should hold a line break.
  const BookLook& look = book.Look();
  const QRect face = book.FrontFace(at);
  const TextStyle& title_style = spread.Style().cover_title;
  const TextStyle& body_style = spread.Style().body;
  const int title_height = TextHeight(title_style, 1);
  const int subtitle_height = TextHeight(body_style, 1);
  constexpr int kRule = 40;
  // A shop border reaches beyond its opening, so the words stand further off.
  const int gap = face.height() * (look.cover_border ? 7 : 4) / 100;
  const int words = gap + title_height + gap / 2 + kRule + gap / 2 + subtitle_height;
  // The photo takes what the words leave, up to nine tenths of the face's width.
  const int room = face.height() * 88 / 100 - words;
  // The starting size is four fifths of the face's width by all the height left over. The branches
  // below only reduce it.
  QSize photo(face.width() * 80 / 100, room);
  QRect opening;
  if (look.cover_border) {
    // The border's proportions are needed before it is laid, because Bordered is given a width and
    // no height, while the words must be placed below the finished photo.
    Result<FrameArt> art = book.Shelf().Frame(QLatin1String(look.cover_border));
    if (art) {
      const double ratio = double(art->opening.height()) / art->opening.width();
      // Fits the opening into the width and the height at once. With a ratio of 1.25, a room of
      // 1000 and a width of 1700, the width falls to 800 and the height becomes 1000.
      photo.setWidth(std::min(photo.width(), int(room / ratio)));
      photo.setHeight(int(photo.width() * ratio));
    }
  } else {
    // Without a border the photo may be at most a quarter taller than it is wide: at a width of
    // 800 the height stops at 1000 even if more room is left.
    photo.setHeight(std::min(photo.height(), photo.width() * 5 / 4));
  }
  // The value `words` already includes the gap under the photo, so the photo, the gap and the text
  // are centred as a single block.
  const int top = face.y() + (face.height() - photo.height() - words) / 2;
  const QPoint at_photo(face.center().x() - photo.width() / 2, top);
  if (look.cover_border) {
    opening = spread.Bordered(look.cover_border, at_photo, photo.width());
  } else {
    opening = QRect(at_photo, photo);
    spread.Photo(opening);
  }
  // From here y walks down in the same steps that were summed in `words`. A change to one of these
  // distances has to be made in that sum too, or the block is no longer centred.
  int y = top + photo.height() + gap;
  // The title rests on the bottom of its strip and the subtitle hangs from the top of its own,
  // which keeps both close to the divider.
  spread.Text(title, title_style, QRect(face.x(), y, face.width(), title_height), Qt::AlignBottom);
  y += title_height + gap / 2;
  spread.Adornment(look.divider,
                   Around(QPointF(face.center().x(), y + kRule / 2.0), face.width() * 0.4, kRule));
  y += kRule + gap / 2;
  spread.Text(subtitle, body_style, QRect(face.x(), y, face.width(), subtitle_height), Qt::AlignTop);
}

// The back cover: the theme's ornament and one quiet line.
void QuietBack(Spread& spread, const BookPages& book, PageAt at, const QString& line) {
  // The ornament is sized from the face's width, 28 percent of it, with a height six tenths of
  // that, and it is centred on the face and not on the page, so the fold's allowance does not push
  // it off balance.
  const QRect face = book.BackFace(at);
  const double crest = face.width() * 0.28;
  spread.Adornment(book.Look().crest, Around(face.center(), crest, crest * 0.6));
  const TextStyle& style = spread.Style().caption;
  // The line stands a tenth of the face's height above the face's bottom: with the bottom at 1700,
  // a face 1600 high and a text height of 100, its box starts at 1440.
  const int height = TextHeight(style, 1);
  spread.Text(line, Aligned(style, Qt::AlignHCenter),
              QRect(face.x(), face.bottom() - height - face.height() / 10, face.width(), height),
              Qt::AlignBottom);
}

// Writing lines across a part of a page, one per row of the grid's rows from `row` to the last.
void WritingLines(Spread& spread, PageAt at, const BookLook& look, int row, int count) {
  // Everything from `row` to the end of the grid. The spacing comes from dividing this area by
  // `count`, so the number of lines need not equal the number of rows.
  const QRect area = at.Cell(0, row, 12, 12 - row);
  const double step = double(area.height()) / count;
  for (int line = 1; line <= count; ++line) {
    // Each line lies three quarters of the way down its own strip, which leaves writing room above
    // the first and a little space under the last. An area 900 high with 6 lines has strips of
    // 150, with lines at 112.5, 262.5 and so on to 862.5.
    const double y = area.y() + step * line - step * 0.25;
    // The theme's divider drawn the full width of the grid, in a box 80 high with the line's
    // position at its middle.
    spread.Adornment(look.divider, QRectF(area.x(), y - 40, area.width(), 80));
  }
}

// The note book's diary page: a heading, and lines to write on beneath a photo or none.
void DiaryPage(Spread& spread, PageAt at, const BookLook& look, const QString& heading, bool photo) {
  // The heading is left aligned whatever the theme's title style says, so that it starts where the
  // writing lines do.
  const TextStyle title_style = Aligned(spread.Style().title, Qt::AlignLeft);
  const int height = TextHeight(title_style, 1);
  // Leaves the first two rows to the heading. With a photo, the photo takes rows 0 to 5, the
  // heading begins in row 6 and the lines follow from row 7.
  int first_line_row = 2;
  if (photo) {
    spread.Photo(at.Cell(0, 0, 12, 6));
    // The row gives the position and the width, but the height comes from the type, so a heading
    // taller than a single row is still given its full height.
    spread.Text(
        heading, title_style,
        QRect(at.Cell(0, 6, 12, 1).x(), at.Cell(0, 6, 12, 1).y(), at.Cell(0, 6, 12, 1).width(), height),
        Qt::AlignTop);
    first_line_row = 7;
  } else {
    spread.Text(heading, title_style,
                QRect(at.Cell(0, 0, 12, 1).topLeft(), QSize(at.Cell(0, 0, 12, 1).width(), height)),
                Qt::AlignTop);
  }
  // Six lines over the last five rows, or eleven over the last ten, which keeps the spacing of the
  // two kinds of diary page close to each other.
  WritingLines(spread, at, look, first_line_row, photo ? 6 : 11);
}

// ---- a theme from its pages ----

// One item of a theme's template list: its template's name and, for the note book, its caption.
struct Item {
  // The name of a template as it was given to Page or Opening, without the theme's prefix. The
  // same name may appear several times in a list.
  const char* name;
  const char* caption = "";
};

// Pages are the distinct templates and items the order in which the product uses them, so the two
// lists differ in length: the album has 12 templates for 16 items. The theme is passed by value
// and filled in here.
Result<ThemeDesign> Assemble(ThemeDesign theme, const QString& prefix, std::vector<Result<PageDesign>> pages,
                             std::span<const Item> items) {
  for (Result<PageDesign>& page : pages) {
    // The first page that failed ends the whole theme, and the theme's caption is put before its
    // message so that the error tells which theme it came from.
    if (!page) return Fail(QStringLiteral("theme %1: %2").arg(theme.caption, page.error()));
    theme.templates.push_back(std::move(*page));
  }
  for (const Item& item : items) {
    // An entry refers to its template by id, so a repeated item points to the same template and
    // does not add another. The captions are appended in step, which keeps both lists at the same
    // index.
    theme.entries.append(prefix + QLatin1Char('-') + QLatin1String(item.name));
    theme.entry_names.append(QString::fromUtf8(item.caption));
  }
  // The product fixes how many items a theme must list. Adding or removing an item in a table
  // below without a matching change in the product makes the theme fail here.
  if (theme.entries.size() != theme.product->Items())
    return Fail(QStringLiteral("theme %1 lists %2 items, its product takes %3")
                    .arg(theme.caption)
                    .arg(theme.entries.size())
                    .arg(theme.product->Items()));
  return theme;
}

// A one-page template of the album, the magazine or the note book.
template <typename Lay>
Result<PageDesign> Page(const BookPages& book, const char* name, const char* paper, Lay lay) {
  // The paper goes in before `lay` adds its photos and words. `lay` returns nothing, so a failure
  // on the way reaches the caller through the Result that Done returns. It runs before this
  // function ends, which is why the lambdas below may capture their surroundings by reference.
  Spread spread = book.New(name);
  spread.Background(paper);
  lay(spread, book.At(0));
  return spread.Done();
}

// ---- the album: 「永恆」 and 「花語」 ----

ThemeStyle EternalStyle() {
  // The sizes are those before scaling; the theme function fits them to the product with
  // ScaledStyle.
  const DesignPalette& p = kClassicPalette;
  ThemeStyle style;
  const QString serif = QLatin1String(kTitleSerifFamily);
  style.cover_title = TextStyle{serif, 40, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{serif, 28, p.ink, Qt::AlignHCenter, false};
  style.body = TextStyle{serif, 13, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{serif, 11.5, p.ink_soft, Qt::AlignLeft, false};
  // The place function is kept in the style and called later with each photo's rectangle. It names
  // the palette directly and captures nothing, so it does not depend on any local of this
  // function.
  style.place = [](const QRect& rect) {
    return HairlineFrame(rect, 14, 2.5, Colour(kClassicPalette.accent, 210));
  };
  return style;
}

// Handwriting for titles and captions, with the serif kept for the longer body text. Photos get a
// mat card frame built for the rectangle they are laid in.
ThemeStyle FloralStyle() {
  const DesignPalette& p = kRosePalette;
  ThemeStyle style;
  const QString serif = QLatin1String(kTitleSerifFamily);
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 44, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 28, p.ink, Qt::AlignHCenter, false};
  style.body = TextStyle{serif, 12, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignLeft, false};
  style.place = [](const QRect& rect) { return PrintFrame(rect, 26, kMatCard); };
  return style;
}

// The album's pages in both themes' order: the cover, the endpaper and title page, six inner spreads.
std::vector<Result<PageDesign>> AlbumPages(const BookPages& book, const QString& title,
                                           const QString& subtitle, const QString& first_words,
                                           const std::array<QString, 4>& captions) {
  // The four captions have fixed uses: 0 and 1 go under the photos of the left and right caption
  // pages, 2 is the title of the page of words and 3 its body. The order of the pushes is not the
  // order in the book; that comes from kAlbumItems.
  const BookLook& look = book.Look();
  std::vector<Result<PageDesign>> pages;
  pages.push_back(Page(book, "back", look.cover_paper, [&](Spread& s, PageAt at) {
    QuietBack(s, book, at, QString::fromUtf8("願這一天，永遠被記得"));
  }));
  pages.push_back(Page(book, "front", look.cover_paper,
                       [&](Spread& s, PageAt at) { FramedFront(s, book, at, title, subtitle); }));
  // A page of bare paper: the empty function adds nothing over the background, but the template
  // must exist because the item list names it.
  pages.push_back(Page(book, "endpaper", look.paper_alt, [](Spread&, PageAt) {}));
  pages.push_back(Page(book, "title", look.paper, [&](Spread& s, PageAt at) {
    TitlePage(s, at, look, QString::fromUtf8("我們的故事"), first_words);
  }));
  pages.push_back(Page(book, "one", look.paper, OnePhoto));
  pages.push_back(Page(book, "one-caption-left", look.paper,
                       [&](Spread& s, PageAt at) { PhotoWithCaption(s, at, captions[0], Qt::AlignLeft); }));
  pages.push_back(Page(book, "one-caption-right", look.paper,
                       [&](Spread& s, PageAt at) { PhotoWithCaption(s, at, captions[1], Qt::AlignRight); }));
  pages.push_back(Page(book, "two", look.paper, TwoPhotos));
  pages.push_back(Page(book, "three", look.paper, ThreePhotos));
  pages.push_back(Page(book, "four", look.paper, FourPhotos));
  pages.push_back(Page(book, "full", look.paper, FullBleed));
  pages.push_back(Page(book, "words", look.paper_alt,
                       [&](Spread& s, PageAt at) { WordsPage(s, at, look, captions[2], captions[3]); }));
  return pages;
}

// Sixteen items, read in pairs as the left and right page of a spread. That is why
// one-caption-left stands at an even index and one-caption-right at an odd one: moving an item by
// one place would turn its caption to the wrong side.
constexpr Item kAlbumItems[]{
    {"back"},
    {"front"},
    {"endpaper"},
    {"title"},
    {"full"},
    {"words"},
    {"one-caption-left"},
    {"two"},
    {"three"},
    {"one"},
    {"two"},
    {"one-caption-right"},
    {"four"},
    {"three"},
    {"one"},
    {"full"},
};

// The look is the only part of the design that differs from the other album theme besides the
// words, the palette and the style. The look and the book end with this function; the returned
// theme holds the finished pages and pointers to constants that outlast it.
Result<ThemeDesign> EternalTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(EternalStyle(), kAlbumProduct.text_scale),
                "bg-paper-01-ivory",
                "bg-paper-02-linen",
                "bg-paper-02-linen",
                "ac-leaf-05-crest",
                "ac-line-03-diamond",
                "bd-leaf-01-oval",
                nullptr};
  const QString prefix = QStringLiteral("yongheng");
  const BookPages book(shelf, kAlbumProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kAlbumProduct;
  theme.uwid = QStringLiteral("20001");
  theme.caption = QString::fromUtf8("永恆");
  theme.proid = QLatin1String(kAlbumProductId);
  theme.palette = &kClassicPalette;
  theme.first_scene = 1;
  return Assemble(
      theme, prefix,
      AlbumPages(book, QString::fromUtf8("永 恆"), QString::fromUtf8("執子之手　與子偕老"),
                 QString::fromUtf8("從相遇的那一天起，\n每一步都有你。"),
                 {QString::fromUtf8("那天的陽光正好。"), QString::fromUtf8("你轉身微笑的瞬間。"),
                  QString::fromUtf8("誓言"), QString::fromUtf8("往後的日子，\n我們一起慢慢走。")}),
      kAlbumItems);
}

// The one theme here whose look has a mask, so the photo on its title page is cut to an arch,
// while the cover's photo takes the border with sprays.
Result<ThemeDesign> FloralTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(FloralStyle(), kAlbumProduct.text_scale),
                "bg-paper-04-blush",
                "bg-gradient-01-dawn",
                "bg-pattern-03-leafshade",
                "ac-leaf-03-laurel",
                "ac-line-01-double",
                "bd-leaf-02-sprays",
                "mk-geo-04-arch"};
  const QString prefix = QStringLiteral("huayu");
  const BookPages book(shelf, kAlbumProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kAlbumProduct;
  theme.uwid = QStringLiteral("20002");
  theme.caption = QString::fromUtf8("花語");
  theme.proid = QLatin1String(kAlbumProductId);
  theme.palette = &kRosePalette;
  theme.first_scene = 4;
  return Assemble(
      theme, prefix,
      AlbumPages(book, QString::fromUtf8("花 語"), QString::fromUtf8("春日婚禮．花與你"),
                 QString::fromUtf8("花開的季節，\n我們說好了永遠。"),
                 {QString::fromUtf8("捧花與微風。"), QString::fromUtf8("最美的你。"),
                  QString::fromUtf8("花與約定"), QString::fromUtf8("把每一朵花，\n都留在今天。")}),
      kAlbumItems);
}

// ---- the magazine: 「城市週末」 and 「旅人誌」 ----

ThemeStyle CityStyle() {
  // Photos take an empty place, neither framed nor rounded, which is what FullBleed passes too.
  const DesignPalette& p = kCityPalette;
  ThemeStyle style;
  const QString sans = QLatin1String(kTitleSansFamily);
  // White and large because MastheadFront sets it over a photo; on a pale cover paper, as
  // FramedFront would use it, it would hardly show.
  style.cover_title = TextStyle{sans, 92, 0xFFFFFF, Qt::AlignLeft, true};
  style.title = TextStyle{sans, 32, p.ink, Qt::AlignLeft, true};
  style.body = TextStyle{sans, 12, p.ink_soft, Qt::AlignLeft, false};
  style.caption = TextStyle{sans, 10, p.ink_soft, Qt::AlignLeft, false};
  style.place = [](const QRect&) { return PhotoPlace{}; };
  return style;
}

ThemeStyle TravellerStyle() {
  const DesignPalette& p = kFreshPalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 54, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 30, p.ink, Qt::AlignLeft, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignLeft, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignLeft, false};
  // The shape is made anew from each photo's size, so the corner value stays 30 for a small photo
  // and a large one and is not stretched with it.
  style.place = [](const QRect& rect) { return PhotoPlace{RoundedShape(rect.size(), 30), {}, {}, {}, {}}; };
  return style;
}

// The magazine's front: a photo to the edges with the masthead over its top and a cover line at its foot.
void MastheadFront(Spread& spread, const BookPages& book, PageAt at, const QString& masthead,
                   const QString& issue, const QString& line) {
  // The photo covers the whole page, while the words keep to the face, clear of the trimmed edge
  // and the fold.
  const QRect face = book.FrontFace(at);
  // Laid before the texts, which are meant to lie over it.
  spread.Photo(at.Whole(), PhotoPlace{});
  const TextStyle& masthead_style = spread.Style().cover_title;
  const int masthead_height = TextHeight(masthead_style, 1);
  spread.Text(masthead, masthead_style,
              QRect(face.x() + 60, face.y() + 40, face.width() - 120, masthead_height), Qt::AlignTop);
  // Copies of the theme's styles are changed here and below, so that the white type stays on this
  // cover and the body and titles of the other pages keep their ink.
  TextStyle small = spread.Style().body;
  small.colour = 0xFFFFFF;
  small.bold = true;
  const int small_height = TextHeight(small, 1);
  // Starts exactly where the masthead's box ends. Both are inset by 60 on each side, hence the 120
  // taken from the width.
  spread.Text(issue, small,
              QRect(face.x() + 60, face.y() + 40 + masthead_height, face.width() - 120, small_height),
              Qt::AlignTop);
  TextStyle headline = spread.Style().title;
  headline.colour = 0xFFFFFF;
  // Room for two lines, since the cover line is written with one break in it. A third line would
  // need a larger count here.
  const int headline_height = TextHeight(headline, 2);
  // Measured up from the face's bottom and limited to seven tenths of its width: on a face 2000
  // wide the headline has 1400.
  spread.Text(
      line, headline,
      QRect(face.x() + 60, face.bottom() - 80 - headline_height, face.width() * 7 / 10, headline_height),
      Qt::AlignBottom);
}

// An article's opening page: a large headline over a photo and a standfirst.
void ArticleOpening(Spread& spread, PageAt at, const QString& kicker, const QString& headline,
                    const QString& standfirst) {
  // A copy, so the accent colour and the bold weight stay with this one line and do not reach the
  // captions elsewhere.
  TextStyle kicker_style = spread.Style().caption;
  kicker_style.colour = kCityPalette.accent;
  kicker_style.bold = true;
  const QRect top = at.Cell(0, 0, 12, 1);
  spread.Text(kicker, kicker_style, QRect(top.x(), top.y(), top.width(), TextHeight(kicker_style, 1)),
              Qt::AlignTop);
  const TextStyle& title = spread.Style().title;
  const int title_height = TextHeight(title, 2);
  const QRect head = at.Cell(0, 1, 12, 2);
  // The headline gets the taller of its two grid rows and the height its type needs. With rows
  // giving 300 and the type needing 380 it takes 380 and spills into the fourth row, which is left
  // empty for that before the photo starts in the fifth.
  spread.Text(headline, title, QRect(head.x(), head.y(), head.width(), std::max(head.height(), title_height)),
              Qt::AlignTop);
  const QRect photo = at.Cell(0, 4, 12, 6);
  spread.Photo(photo);
  const QRect foot = at.Cell(0, 10, 12, 2);
  spread.Text(standfirst, spread.Style().body, foot, Qt::AlignVCenter);
}

// Both magazine themes share these eleven templates. `city` selects the words and the kind of
// front cover; everything else that differs comes from the look.
std::vector<Result<PageDesign>> MagazinePages(const BookPages& book, bool city) {
  const BookLook& look = book.Look();
  std::vector<Result<PageDesign>> pages;
  pages.push_back(Page(book, "back", look.cover_paper, [&](Spread& s, PageAt at) {
    QuietBack(s, book, at, QString::fromUtf8(city ? "下個週末，再出發" : "路還很長，慢慢走"));
  }));
  // The flag has to agree with the style in the look: the masthead front expects the large white
  // title, the framed front a dark title that reads on paper.
  pages.push_back(Page(book, "front", look.cover_paper, [&](Spread& s, PageAt at) {
    if (city)
      MastheadFront(s, book, at, QString::fromUtf8("週末"), QString::fromUtf8("CITY WEEKEND．第 01 期"),
                    QString::fromUtf8("在城市裡，\n找一個慢下來的角落"));
    else
      FramedFront(s, book, at, QString::fromUtf8("旅人誌"), QString::fromUtf8("島嶼．山海．一路向南"));
  }));
  pages.push_back(Page(book, "endpaper", look.paper_alt, [](Spread&, PageAt) {}));
  // The contents page is a title page with the list of articles as its body, written with its own
  // line breaks so that TextBlock can count them.
  pages.push_back(Page(book, "contents", look.paper, [&](Spread& s, PageAt at) {
    TitlePage(
        s, at, look, QString::fromUtf8(city ? "本期目錄" : "出發之前"),
        QString::fromUtf8(city ? "街角咖啡．老屋書店\n河岸散步．夜晚的光" : "收好行囊，\n把日常留在身後。"));
  }));
  pages.push_back(Page(book, "opening", look.paper, [&](Spread& s, PageAt at) {
    ArticleOpening(s, at, QString::fromUtf8(city ? "封面故事" : "第一站"),
                   QString::fromUtf8(city ? "巷弄裡的\n早晨時光" : "海風吹來的\n那個下午"),
                   QString::fromUtf8(city ? "一杯咖啡的時間，城市剛剛醒來。" : "沿著海岸線，一路走到日落。"));
  }));
  pages.push_back(Page(book, "full", look.paper, FullBleed));
  pages.push_back(Page(book, "one-caption", look.paper, [&](Spread& s, PageAt at) {
    PhotoWithCaption(s, at, QString::fromUtf8(city ? "午後的街角，光影正好。" : "小鎮的路口，風很溫柔。"),
                     Qt::AlignLeft);
  }));
  pages.push_back(Page(book, "two", look.paper, TwoPhotos));
  pages.push_back(Page(book, "three", look.paper, ThreePhotos));
  pages.push_back(Page(book, "four", look.paper, FourPhotos));
  pages.push_back(Page(book, "words", look.paper_alt, [&](Spread& s, PageAt at) {
    WordsPage(s, at, look, QString::fromUtf8(city ? "城市筆記" : "旅途札記"),
              QString::fromUtf8(city ? "走過的每一條街，\n都藏著一個故事。" : "遠方不遠，\n心在路上就好。"));
  }));
  return pages;
}

// Sixteen items from eleven templates. Repeated ones such as opening show the same words in both
// places, because the text belongs to the template and not to the item.
constexpr Item kMagazineItems[]{
    {"back"},        {"front"}, {"endpaper"}, {"contents"},    {"opening"}, {"full"},
    {"one-caption"}, {"two"},   {"three"},    {"words"},       {"four"},    {"full"},
    {"opening"},     {"three"}, {"two"},      {"one-caption"},
};

// Has no border, as its front is the masthead over a full photo, which does not look at one.
Result<ThemeDesign> CityTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(CityStyle(), kMagazineProduct.text_scale),
                "bg-paper-03-warmgrey",
                "bg-paper-05-mist",
                "bg-paper-03-warmgrey",
                "ac-dot-03-ring",
                "ac-line-01-double",
                nullptr,
                nullptr};
  const QString prefix = QStringLiteral("chengshi");
  const BookPages book(shelf, kMagazineProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kMagazineProduct;
  theme.uwid = QStringLiteral("37001");
  theme.caption = QString::fromUtf8("城市週末");
  theme.proid = QLatin1String(kMagazineProductId);
  theme.palette = &kCityPalette;
  theme.first_scene = 2;
  return Assemble(theme, prefix, MagazinePages(book, true), kMagazineItems);
}

// Has a border because its front goes through FramedFront, which sizes the cover's photo by that
// border's opening.
Result<ThemeDesign> TravellerTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(TravellerStyle(), kMagazineProduct.text_scale),
                "bg-paper-06-sand",
                "bg-pattern-02-grid",
                "bg-gradient-02-seamist",
                "ac-dot-01-confetti",
                "ac-line-04-wave",
                "bd-line-03-instant",
                nullptr};
  const QString prefix = QStringLiteral("lvren");
  const BookPages book(shelf, kMagazineProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kMagazineProduct;
  theme.uwid = QStringLiteral("37002");
  theme.caption = QString::fromUtf8("旅人誌");
  theme.proid = QLatin1String(kMagazineProductId);
  theme.palette = &kFreshPalette;
  theme.first_scene = 5;
  return Assemble(theme, prefix, MagazinePages(book, false), kMagazineItems);
}

// ---- the mini album: 「小日子」 and 「寶貝」, an opening per template ----

ThemeStyle LittleDaysStyle() {
  // Titles, body and captions are all centred, to suit the square pages of an opening.
  const DesignPalette& p = kFreshPalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 40, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 26, p.ink, Qt::AlignHCenter, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignHCenter, false};
  style.place = [](const QRect& rect) { return PhotoPlace{RoundedShape(rect.size(), 24), {}, {}, {}, {}}; };
  return style;
}

ThemeStyle BabyStyle() {
  const DesignPalette& p = kRosePalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 42, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 26, p.ink, Qt::AlignHCenter, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignHCenter, false};
  // The frame is built for each photo's own rectangle, the panorama's included, when that is
  // passed in.
  style.place = [](const QRect& rect) { return PrintFrame(rect, 22, kInstantCard); };
  return style;
}

template <typename Left, typename Right>
Result<PageDesign> Opening(const BookPages& book, const char* name, const char* paper, Left left,
                           Right right) {
  // One spread and one paper serve both pages. The two functions draw on the same spread and are
  // told apart only by the page index they receive, so a function such as OnePhoto can be used on
  // either side.
  Spread spread = book.New(name);
  spread.Background(paper);
  left(spread, book.At(kLeftPage));
  right(spread, book.At(kRightPage));
  return spread.Done();
}

// Of the four words, 0 and 1 are the title and body facing the first photo, and 2 and 3 the
// captions under the left and right photo of the caption opening. The subtitle is used twice on
// the cover, under the title and as the line on the back.
std::vector<Result<PageDesign>> MiniAlbumOpenings(const BookPages& book, const QString& title,
                                                  const QString& subtitle,
                                                  const std::array<QString, 4>& words) {
  const BookLook& look = book.Look();
  std::vector<Result<PageDesign>> openings;
  openings.push_back(Opening(
      book, "cover", look.cover_paper, [&](Spread& s, PageAt at) { QuietBack(s, book, at, subtitle); },
      [&](Spread& s, PageAt at) { FramedFront(s, book, at, title, subtitle); }));
  openings.push_back(Opening(
      book, "title", look.paper, [&](Spread& s, PageAt at) { WordsPage(s, at, look, words[0], words[1]); },
      OnePhoto));
  openings.push_back(Opening(book, "pair", look.paper, OnePhoto, OnePhoto));
  // On a square page TwoPhotos stacks its photos, so a full photo on the left faces two wide ones
  // on the right.
  openings.push_back(Opening(book, "one-two", look.paper, OnePhoto, TwoPhotos));
  openings.push_back(Opening(
      book, "caption", look.paper_alt,
      [&](Spread& s, PageAt at) { PhotoWithCaption(s, at, words[2], Qt::AlignHCenter); },
      [&](Spread& s, PageAt at) { PhotoWithCaption(s, at, words[3], Qt::AlignHCenter); }));
  openings.push_back(Opening(book, "grid", look.paper, FourPhotos, OnePhoto));
  // Both sides are left empty because each function is handed a single page and could not place a
  // photo over two. The photo is added once the design is finished.
  openings.push_back(Opening(
      book, "panorama", look.paper, [](Spread&, PageAt) {}, [](Spread&, PageAt) {}));
  // The panorama runs across both pages of its opening.
  if (openings.back()) {
    const PageGrid grid{book.Product().page, book.Product().grid_margin, book.Product().grid_gutter};
    const QRect left = grid.Cell(kLeftPage, 0, 2, 12, 8), right = grid.Cell(kRightPage, 0, 2, 12, 8);
    // The smallest rectangle round both cells, so it also fills the margins on either side of the
    // fold. With pages 1200 wide and margins of 100, the cells run 100 to 1100 and 1300 to 2300,
    // and the panorama 100 to 2300.
    const QRect panorama = left.united(right);
    // The spread is already closed, so the layer goes straight into the design. The place is asked
    // for the joined rectangle, so the theme's frame or rounded corners surround the whole
    // panorama and not each half.
    openings.back()->layers.push_back(PhotoLayer(panorama, look.style.place(panorama)));
  }
  return openings;
}

// Each item is a whole opening here, so eight of them make sixteen pages. The pair opening is used
// twice, the other six once.
constexpr Item kMiniAlbumItems[]{
    {"cover"}, {"title"}, {"pair"}, {"one-two"}, {"caption"}, {"grid"}, {"panorama"}, {"pair"},
};

// Without a border the cover has a plain photo, held to the five to four limit of FramedFront and
// given the style's rounded corners.
Result<ThemeDesign> LittleDaysTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(LittleDaysStyle(), kMiniAlbumProduct.text_scale),
                "bg-paper-05-mist",
                "bg-gradient-03-sage",
                "bg-gradient-02-seamist",
                "ac-dot-01-confetti",
                "ac-line-02-dotted",
                nullptr,
                nullptr};
  const QString prefix = QStringLiteral("xiaorizi");
  const BookPages book(shelf, kMiniAlbumProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kMiniAlbumProduct;
  theme.uwid = QStringLiteral("32001");
  theme.caption = QString::fromUtf8("小日子");
  theme.proid = QLatin1String(kMiniAlbumProductId);
  theme.palette = &kFreshPalette;
  theme.first_scene = 3;
  return Assemble(
      theme, prefix,
      MiniAlbumOpenings(book, QString::fromUtf8("小日子"), QString::fromUtf8("平凡的日常．小小的幸福"),
                        {QString::fromUtf8("日常"), QString::fromUtf8("把喜歡的日子，\n收進口袋裡。"),
                         QString::fromUtf8("早餐與陽光"), QString::fromUtf8("散步的午後")}),
      kMiniAlbumItems);
}

// The white mat border goes round the cover's photo, while the photos inside take the instant card
// frame of the style.
Result<ThemeDesign> BabyTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(BabyStyle(), kMiniAlbumProduct.text_scale),
                "bg-paper-04-blush",
                "bg-pattern-01-dots",
                "bg-gradient-01-dawn",
                "ac-leaf-01-olive",
                "ac-line-03-diamond",
                "bd-line-01-whitemat",
                nullptr};
  const QString prefix = QStringLiteral("baobei");
  const BookPages book(shelf, kMiniAlbumProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kMiniAlbumProduct;
  theme.uwid = QStringLiteral("32002");
  theme.caption = QString::fromUtf8("寶貝");
  theme.proid = QLatin1String(kMiniAlbumProductId);
  theme.palette = &kRosePalette;
  theme.first_scene = 6;
  return Assemble(theme, prefix,
                  MiniAlbumOpenings(book, QString::fromUtf8("寶 貝"), QString::fromUtf8("你來了，世界就亮了"),
                                    {QString::fromUtf8("第一次"),
                                     QString::fromUtf8("第一次笑，第一次走，\n每一次都值得記得。"),
                                     QString::fromUtf8("午睡時光"), QString::fromUtf8("小手與大手")}),
                  kMiniAlbumItems);
}

// ---- the note book: 「幸福日記」 and 「旅人手帳」 ----

ThemeStyle DiaryStyle() {
  // The title is small for a title because it serves as the heading over the writing lines of each
  // diary page. The body stays centred for the cover and the first page.
  const DesignPalette& p = kClassicPalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 44, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 22, p.ink, Qt::AlignLeft, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignLeft, false};
  style.place = [](const QRect& rect) { return PrintFrame(rect, 24, kMatCard); };
  return style;
}

ThemeStyle JournalStyle() {
  const DesignPalette& p = kKraftPalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 44, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{hand, 22, p.ink, Qt::AlignLeft, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignLeft, false};
  // The same rounded corners as in the other handwritten themes, made from each photo's size, here
  // with a smaller corner value.
  style.place = [](const QRect& rect) { return PhotoPlace{RoundedShape(rect.size(), 20), {}, {}, {}, {}}; };
  return style;
}

// The words are used out of order: 3 is the line on the back cover, 0 and 1 the title and body of
// the first page, and 2 the heading of the photo diary page.
std::vector<Result<PageDesign>> NoteBookPages(const BookPages& book, const QString& title,
                                              const QString& subtitle, const std::array<QString, 4>& words) {
  const BookLook& look = book.Look();
  std::vector<Result<PageDesign>> pages;
  pages.push_back(
      Page(book, "back", look.cover_paper, [&](Spread& s, PageAt at) { QuietBack(s, book, at, words[3]); }));
  pages.push_back(Page(book, "front", look.cover_paper,
                       [&](Spread& s, PageAt at) { FramedFront(s, book, at, title, subtitle); }));
  pages.push_back(Page(book, "inside", look.paper_alt, [](Spread&, PageAt) {}));
  pages.push_back(Page(book, "first", look.paper,
                       [&](Spread& s, PageAt at) { WordsPage(s, at, look, words[0], words[1]); }));
  pages.push_back(Page(book, "photo-diary", look.paper,
                       [&](Spread& s, PageAt at) { DiaryPage(s, at, look, words[2], true); }));
  // The heading is a date with wide spaces where the figures belong, to be filled in by hand, and
  // it is the same in both note book themes.
  pages.push_back(Page(book, "diary", look.paper, [&](Spread& s, PageAt at) {
    DiaryPage(s, at, look, QString::fromUtf8("　年　月　日"), false);
  }));
  pages.push_back(Page(book, "photo", look.paper, [&](Spread& s, PageAt at) {
    PhotoWithCaption(s, at, QString::fromUtf8("今天的風景"), Qt::AlignLeft);
  }));
  pages.push_back(Page(book, "two", look.paper, TwoPhotos));
  return pages;
}

// Sixteen items from eight templates, with the caption that each shows for the note book. An item
// repeated here repeats its caption as well; the diary page appears five times.
constexpr Item kNoteBookItems[]{
    {"back", "封底"},    {"front", "封面"},           {"inside", "封面內頁"},
    {"first", "扉頁"},   {"photo-diary", "相片日記"}, {"diary", "日記頁"},
    {"photo", "相片頁"}, {"diary", "日記頁"},         {"two", "雙相片頁"},
    {"diary", "日記頁"}, {"photo-diary", "相片日記"}, {"diary", "日記頁"},
    {"photo", "相片頁"}, {"diary", "日記頁"},         {"photo-diary", "相片日記"},
    {"two", "雙相片頁"},
};

// The cover takes another paper than the inner pages, and the champagne gradient serves the inside
// of the cover.
Result<ThemeDesign> HappyDiaryTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(DiaryStyle(), kNoteBookProduct.text_scale),
                "bg-paper-01-ivory",
                "bg-gradient-04-champagne",
                "bg-paper-04-blush",
                "ac-leaf-02-eucalyptus",
                "ac-line-02-dotted",
                nullptr,
                nullptr};
  const QString prefix = QStringLiteral("xingfu");
  const BookPages book(shelf, kNoteBookProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kNoteBookProduct;
  theme.uwid = QStringLiteral("30001");
  theme.caption = QString::fromUtf8("幸福日記");
  theme.proid = QLatin1String(kNoteBookProductId);
  theme.palette = &kClassicPalette;
  theme.first_scene = 0;
  return Assemble(
      theme, prefix,
      NoteBookPages(book, QString::fromUtf8("幸福日記"), QString::fromUtf8("寫給每一個好日子"),
                    {QString::fromUtf8("這一年"), QString::fromUtf8("把每天的小幸福，\n一頁一頁寫下來。"),
                     QString::fromUtf8("今天，很好"), QString::fromUtf8("日子慢慢過，幸福慢慢寫")}),
      kNoteBookItems);
}

// Differs from the other diary theme in its look, its palette and its words; the templates and the
// item list are shared, so a change to either reaches both.
Result<ThemeDesign> JournalTheme(MaterialShelf& shelf) {
  BookLook look{ScaledStyle(JournalStyle(), kNoteBookProduct.text_scale),
                "bg-paper-06-sand",
                "bg-pattern-02-grid",
                "bg-gradient-02-seamist",
                "ac-dot-02-trail",
                "ac-line-02-dotted",
                nullptr,
                nullptr};
  const QString prefix = QStringLiteral("shouzhang");
  const BookPages book(shelf, kNoteBookProduct, look, prefix);
  ThemeDesign theme;
  theme.product = &kNoteBookProduct;
  theme.uwid = QStringLiteral("30002");
  theme.caption = QString::fromUtf8("旅人手帳");
  theme.proid = QLatin1String(kNoteBookProductId);
  theme.palette = &kKraftPalette;
  theme.first_scene = 4;
  return Assemble(
      theme, prefix,
      NoteBookPages(book, QString::fromUtf8("旅人手帳"), QString::fromUtf8("走過的路，都寫在這裡"),
                    {QString::fromUtf8("出發"), QString::fromUtf8("車票、地圖與風景，\n都收進這本手帳。"),
                     QString::fromUtf8("今日行程"), QString::fromUtf8("下一站，會是哪裡？")}),
      kNoteBookItems);
}

}  // namespace

// The order of the list is the order of the themes in the result. The makers all have one
// signature, so a further theme needs only its name added here.
Result<std::vector<ThemeDesign>> BookVariantThemes(MaterialShelf& shelf) {
  std::vector<ThemeDesign> themes;
  for (const auto make : {EternalTheme, FloralTheme, CityTheme, TravellerTheme, LittleDaysTheme, BabyTheme,
                          HappyDiaryTheme, JournalTheme}) {
    Result<ThemeDesign> theme = make(shelf);
    // All or nothing: the first theme that fails ends the run, the themes already made are dropped
    // and the later ones are not tried. The message is passed on unchanged, since Assemble has
    // already put the theme's caption in it.
    if (!theme) return Fail(theme.error());
    themes.push_back(std::move(*theme));
  }
  return themes;
}
