// The two themes' spreads and the layouts. Every photo place lies on the page grid of
// page_design.h; titles and captions sit on its rows; the cover keeps its face clear of the wrap
// round the boards and of the spine.
#include "themes.h"

#include "drawing.h"
#include "theme_layers.h"

#include "engine/layers/layer_info.h"

#include <functional>
#include <utility>

namespace {

// The cover spread: the back cover on the left, the front on the right. Its outer 2.5 cm wrap round
// the boards, and the spine with its hinges takes about 2.1 cm either side of the middle, so each
// face is what lies within those.
constexpr int kCoverWrap = 250;
constexpr int kCoverSpineSide = 210;
// With the photo book's 2000 px pages this runs from x 2210 to 3750 and from y 250 to 1750: the
// spine's half is taken off at the left, where the front cover meets the fold, and the wrap off
// the other three sides.
const QRect kFrontFace(kPhotoBookPage.width() + kCoverSpineSide, kCoverWrap,
                       kPhotoBookPage.width() - kCoverSpineSide - kCoverWrap,
                       kPhotoBookPage.height() - 2 * kCoverWrap);
// The mirror image of the front face: the wrap is at the left and the spine at the right, so it
// runs from x 250 to 1790.
const QRect kBackFace(kCoverWrap, kCoverWrap, kPhotoBookPage.width() - kCoverSpineSide - kCoverWrap,
                      kPhotoBookPage.height() - 2 * kCoverWrap);

// The line beneath a photo that its caption takes.
constexpr int kCaptionGap = 50;
// The box is as wide as its photo, so a caption's alignment is against the photo's own edges. The
// default height takes one line; a caption of two lines asks for more.
QRect CaptionBox(const QRect& photo, int height = 90) {
  // QRect's bottom() is the last row inside the rectangle, so the edge beneath the photo is one
  // further: a photo at y 100 that is 500 high has bottom() 599, and its caption starts at 650.
  return QRect(photo.x(), photo.bottom() + 1 + kCaptionGap, photo.width(), height);
}

// A title with a line or two beneath it, centred on a page.
void TitleBlock(Spread& spread, int page, int top, const QString& title, const QString& body,
                Qt::Alignment alignment) {
  // The style is shared by all of the theme's spreads, so the alignment is set on copies.
  const ThemeStyle& style = spread.Style();
  TextStyle title_style = style.title, body_style = style.body;
  title_style.alignment = body_style.alignment = alignment;
  // Ten columns from column 1 leave one free on either side. Only the column's x and width count
  // here; the heights come from `top`.
  const QRect column = GridRect(page, 1, 0, 10, 12);
  // The title sits on the bottom of its 200 px box and the body hangs from the top of a box 50 px
  // lower, so the space between them stays the same whatever the title's type size. The whole
  // block takes 510 px from `top`.
  spread.Text(title, title_style, QRect(column.x(), top, column.width(), 200), Qt::AlignBottom);
  spread.Text(body, body_style, QRect(column.x(), top + 250, column.width(), 260), Qt::AlignTop);
}

// ---- 「靜好」 ----

ThemeStyle ClassicStyle() {
  const DesignPalette& p = kClassicPalette;
  ThemeStyle style;
  const QString serif = QLatin1String(kTitleSerifFamily);
  style.cover_title = TextStyle{serif, 40, p.ink, Qt::AlignHCenter, false};
  style.title = TextStyle{serif, 26, p.ink, Qt::AlignHCenter, false};
  style.body = TextStyle{serif, 12, p.ink_soft, Qt::AlignHCenter, false};
  style.caption = TextStyle{serif, 10.5, p.ink_soft, Qt::AlignLeft, false};
  // A fine gold line a little outside each photo, as a print mounted in an album.
  style.place = [](const QRect& rect) {
    // This runs when a spread asks for a photo place, after ClassicStyle has returned, so it names
    // the palette itself and not the local `p`.
    return HairlineFrame(rect, 14, 2.5, Colour(kClassicPalette.accent, 210));
  };
  return style;
}

// Each block lays one template and adds its result, failed or not; MakeTheme looks for failures
// later. The ids given here are what the theme's entry list refers to, so renaming one means
// changing that list too. Done() moves the design out of its Spread, so it comes last and once.
std::vector<Result<PageDesign>> ClassicSpreads(MaterialShelf& shelf, const ThemeStyle& style) {
  std::vector<Result<PageDesign>> spreads;
  // The captions of this theme differ only in the side that they lean to, so each gets a copy of
  // the style with its own alignment.
  const auto caption = [&](Qt::Alignment alignment) {
    TextStyle text = style.caption;
    text.alignment = alignment;
    return text;
  };
  {
    Spread cover(shelf, style, QStringLiteral("jinghao-cover"));
    cover.Background("bg-paper-02-linen");
    // The cover's text and ornaments are centred on the visible face and not on the page, whose
    // middle is at x 3000: the face's is at 2979, since the wrap takes more than the spine does.
    const int centre = kFrontFace.center().x();
    constexpr int kWindow = 600;
    // Only the width is given; the height follows the proportions of the border's opening. Another
    // border here may therefore end at a different height, while the title below stays at its
    // fixed place.
    cover.Bordered("bd-leaf-01-oval", QPoint(centre - kWindow / 2, 400), kWindow);
    cover.Text(QString::fromUtf8("靜 好"), style.cover_title,
               QRect(kFrontFace.x(), 1290, kFrontFace.width(), 190), Qt::AlignBottom);
    // The divider is 40 px high, so it takes y 1500 to 1540, between the title's box, which ends
    // at 1490, and the body's, which starts at 1560. The last box ends at 1650, inside the face's
    // lower edge at 1750.
    cover.Adornment("ac-line-03-diamond", Around(QPointF(centre, 1520), 460, 40));
    cover.Text(QString::fromUtf8("歲月靜好　現世安穩"), style.body,
               QRect(kFrontFace.x(), 1560, kFrontFace.width(), 90), Qt::AlignTop);
    cover.Adornment("ac-leaf-05-crest", Around(kBackFace.center(), 300, 160));
    spreads.push_back(cover.Done());
  }
  {
    Spread title(shelf, style, QStringLiteral("jinghao-title"));
    title.Background("bg-paper-01-ivory");
    // Centred on the left page with its lower edge at y 800, just where the title block begins.
    title.Adornment("ac-leaf-05-crest", Around(QPointF(1000, 730), 340, 140));
    TitleBlock(title, kLeftPage, 800, QString::fromUtf8("那年春天"),
               QString::fromUtf8("我們在人群裡認出彼此，\n從此，日子有了光。"), Qt::AlignHCenter);
    title.Photo(GridRect(kRightPage, 2, 0, 8, 12));
    spreads.push_back(title.Done());
  }
  {
    Spread full(shelf, style, QStringLiteral("jinghao-full"));
    full.Background("bg-paper-01-ivory");
    // An explicit empty place instead of the theme's look: the photo fills the page to its edges,
    // so a gold line outside it would fall off the page and across the fold.
    full.Photo(PageRect(kLeftPage), PhotoPlace{});
    full.Adornment("ac-leaf-05-crest", Around(QPointF(3000, 980), 280, 120));
    spreads.push_back(full.Done());
  }
  {
    Spread pair(shelf, style, QStringLiteral("jinghao-pair"));
    pair.Background("bg-paper-01-ivory");
    pair.Photo(GridRect(kLeftPage, 0, 0, 12, 12));
    pair.Photo(GridRect(kRightPage, 0, 0, 12, 12));
    spreads.push_back(pair.Done());
  }
  {
    Spread pair(shelf, style, QStringLiteral("jinghao-pair-caption"));
    pair.Background("bg-gradient-01-dawn");
    // The photos stand a row down, so that each with its caption sits in the middle of its page.
    const QRect left = GridRect(kLeftPage, 0, 1, 12, 9), right = GridRect(kRightPage, 0, 1, 12, 9);
    pair.Photo(left);
    pair.Text(QString::fromUtf8("午後，窗邊的光。"), caption(Qt::AlignLeft), CaptionBox(left), Qt::AlignTop);
    pair.Photo(right);
    // The left caption starts at its photo's left edge and this one ends at its photo's right
    // edge, so the two mirror each other about the fold.
    pair.Text(QString::fromUtf8("你笑起來的樣子。"), caption(Qt::AlignRight), CaptionBox(right),
              Qt::AlignTop);
    spreads.push_back(pair.Done());
  }
  {
    Spread trio(shelf, style, QStringLiteral("jinghao-trio"));
    trio.Background("bg-paper-01-ivory");
    trio.Photo(GridRect(kLeftPage, 0, 0, 12, 12));
    trio.Photo(GridRect(kRightPage, 0, 0, 12, 6));
    trio.Photo(GridRect(kRightPage, 0, 6, 12, 6));
    spreads.push_back(trio.Done());
  }
  {
    Spread trio(shelf, style, QStringLiteral("jinghao-trio-caption"));
    trio.Background("bg-paper-02-linen");
    // A row down, so that the photos with the caption and the divider beneath them sit in the middle.
    const QRect wide = GridRect(kLeftPage, 0, 1, 12, 9);
    trio.Photo(wide);
    trio.Text(QString::fromUtf8("那些平凡的日子，\n都值得被好好記得。"), caption(Qt::AlignLeft),
              CaptionBox(wide, 200), Qt::AlignTop);
    // Both portraits take the same rows as the wide photo, so the three bottom edges are level and
    // the divider can be placed from `wide`.
    trio.Photo(GridRect(kRightPage, 0, 1, 6, 9));
    trio.Photo(GridRect(kRightPage, 6, 1, 6, 9));
    // The centre lies 20 px below the top of the caption's box, which sets the divider beside the
    // caption's first line on the opposite page.
    trio.Adornment("ac-line-03-diamond",
                   Around(QPointF(3000, wide.bottom() + 1 + kCaptionGap + 20), 420, 36));
    spreads.push_back(trio.Done());
  }
  {
    Spread quad(shelf, style, QStringLiteral("jinghao-quad"));
    quad.Background("bg-paper-01-ivory");
    quad.Photo(GridRect(kLeftPage, 0, 0, 12, 12));
    quad.Photo(GridRect(kRightPage, 0, 0, 12, 6));
    quad.Photo(GridRect(kRightPage, 0, 6, 6, 6));
    quad.Photo(GridRect(kRightPage, 6, 6, 6, 6));
    spreads.push_back(quad.Done());
  }
  {
    Spread quad(shelf, style, QStringLiteral("jinghao-quad-title"));
    quad.Background("bg-gradient-04-champagne");
    quad.Adornment("ac-leaf-03-laurel", Around(QPointF(1000, 640), 230, 170));
    // The laurel above ends at y 725, so the block starts at 760 and not at the title spread's
    // 800.
    TitleBlock(quad, kLeftPage, 760, QString::fromUtf8("相伴"),
               QString::fromUtf8("一起看過的風景，\n都是我們的故事。"), Qt::AlignHCenter);
    quad.Photo(GridRect(kRightPage, 0, 0, 6, 6));
    quad.Photo(GridRect(kRightPage, 6, 0, 6, 6));
    quad.Photo(GridRect(kRightPage, 0, 6, 6, 6));
    quad.Photo(GridRect(kRightPage, 6, 6, 6, 6));
    spreads.push_back(quad.Done());
  }
  return spreads;
}

// ---- 「出走」 ----

constexpr double kFreshCorner = 36;
// The white border of a fresh theme's photo print.
constexpr int kPrintBorder = 34;

ThemeStyle FreshStyle() {
  const DesignPalette& p = kFreshPalette;
  ThemeStyle style;
  const QString hand = QLatin1String(kTitleHandFamily);
  style.cover_title = TextStyle{hand, 48, p.ink, Qt::AlignLeft, false};
  style.title = TextStyle{hand, 32, p.ink, Qt::AlignLeft, false};
  style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignLeft, false};
  style.caption = TextStyle{hand, 12, p.ink_soft, Qt::AlignHCenter, false};
  // Photos with softly rounded corners.
  style.place = [](const QRect& rect) {
    // The shape is made at the size of each place, so the corner radius stays 36 px on small and
    // large photos alike. The other members stay empty: these photos have no frame.
    return PhotoPlace{RoundedShape(rect.size(), kFreshCorner), {}, {}, {}, {}};
  };
  return style;
}

std::vector<Result<PageDesign>> FreshSpreads(MaterialShelf& shelf, const ThemeStyle& style) {
  std::vector<Result<PageDesign>> spreads;
  // Turns a grid cell into a photo place with its white border. The place is drawn in by the
  // border's width on each side, so that the border and not the photo meets the cell's edges: a
  // cell 1260 by 960 holds a photo of 1192 by 892.
  const auto print = [](const QRect& cell) {
    const QRect place = cell.adjusted(kPrintBorder, kPrintBorder, -kPrintBorder, -kPrintBorder);
    return std::pair{place, PrintFrame(place, kPrintBorder, kInstantCard)};
  };
  {
    Spread cover(shelf, style, QStringLiteral("chuzou-cover"));
    cover.Background("bg-gradient-02-seamist");
    // The print stands 140 px in from either side of the front face, from x 2350 to 3610. The
    // texts and the wave below start at this same left edge.
    const QRect photo(kFrontFace.x() + 140, 330, kFrontFace.width() - 280, 960);
    const auto [place, frame] = print(photo);
    cover.Photo(place, frame);
    cover.Text(QString::fromUtf8("出走"), style.cover_title, QRect(photo.x(), 1340, 800, 230),
               Qt::AlignBottom);
    TextStyle subtitle = style.body;
    cover.Text(QString::fromUtf8("一起去看海．旅行手記"), subtitle, QRect(photo.x(), 1590, photo.width(), 90),
               Qt::AlignTop);
    cover.Adornment("ac-line-04-wave", QRectF(photo.x(), 1680, 360, 50));
    cover.Adornment("ac-dot-01-confetti", Around(kBackFace.center(), 420, 300));
    spreads.push_back(cover.Done());
  }
  {
    Spread title(shelf, style, QStringLiteral("chuzou-title"));
    title.Background("bg-pattern-02-grid");
    title.Adornment("ac-dot-01-confetti", QRectF(960, 470, 480, 340));
    // The same column as TitleBlock uses, laid by hand because a dotted line goes between the
    // title, which ends at y 900, and the body, which starts at 990.
    const QRect column = GridRect(kLeftPage, 1, 0, 10, 12);
    title.Text(QString::fromUtf8("出發吧"), style.title, QRect(column.x(), 700, column.width(), 200),
               Qt::AlignBottom);
    title.Adornment("ac-line-02-dotted", QRectF(column.x(), 930, 620, 24));
    title.Text(QString::fromUtf8("背上行囊，\n去看看世界的樣子。"), style.body,
               QRect(column.x(), 990, column.width(), 260), Qt::AlignTop);
    // An opening 1000 px wide from x 2500 is centred on the right page. Should the border fail,
    // the answer is an empty rectangle and the caption is laid against that; Done() still reports
    // the border's failure, since the first one is kept.
    const QRect opening = title.Bordered("bd-line-03-instant", QPoint(2500, 400), 1000);
    title.Text(QString::fromUtf8("出發的早晨"), style.caption,
               QRect(opening.x(), opening.bottom() + 40, opening.width(), 180));
    spreads.push_back(title.Done());
  }
  {
    Spread panorama(shelf, style, QStringLiteral("chuzou-panorama"));
    panorama.Background("bg-paper-05-mist");
    // One photo place across both pages and the fold. It keeps the page margin at the sides, and
    // 420 px above and below its height of 1160.
    panorama.Photo(QRect(kGridMargin, 420, kPhotoBookSpread.width() - 2 * kGridMargin, 1160));
    spreads.push_back(panorama.Done());
  }
  {
    Spread pair(shelf, style, QStringLiteral("chuzou-pair"));
    pair.Background("bg-paper-06-sand");
    pair.Photo(GridRect(kLeftPage, 0, 2, 12, 8));
    pair.Photo(GridRect(kRightPage, 2, 0, 8, 12));
    spreads.push_back(pair.Done());
  }
  {
    Spread pair(shelf, style, QStringLiteral("chuzou-pair-caption"));
    pair.Background("bg-pattern-02-grid");
    // The openings are 900 px wide and centred on their pages, at x 1000 and 3000. The right one
    // hangs 140 px lower, and each caption is placed from its own opening, so it moves along when
    // a print is moved.
    const QRect left = pair.Bordered("bd-line-03-instant", QPoint(550, 380), 900);
    pair.Text(QString::fromUtf8("清晨的港口"), style.caption,
              QRect(left.x(), left.bottom() + 30, left.width(), 170));
    const QRect right = pair.Bordered("bd-line-03-instant", QPoint(2550, 520), 900);
    pair.Text(QString::fromUtf8("山上的風"), style.caption,
              QRect(right.x(), right.bottom() + 30, right.width(), 170));
    spreads.push_back(pair.Done());
  }
  {
    Spread trio(shelf, style, QStringLiteral("chuzou-trio"));
    trio.Background("bg-paper-05-mist");
    trio.Photo(GridRect(kLeftPage, 0, 0, 12, 6));
    trio.Photo(GridRect(kLeftPage, 0, 6, 12, 6));
    trio.Photo(GridRect(kRightPage, 2, 0, 8, 12));
    spreads.push_back(trio.Done());
  }
  {
    Spread trio(shelf, style, QStringLiteral("chuzou-trio-caption"));
    trio.Background("bg-gradient-03-sage");
    trio.Photo(GridRect(kLeftPage, 0, 0, 12, 8));
    TextStyle caption = style.body;
    // The photo takes rows 0 to 7 and the text starts at row 9, so row 8 keeps them apart.
    trio.Text(QString::fromUtf8("走過的每一步，\n都算數。"), caption, GridRect(kLeftPage, 0, 9, 9, 3),
              Qt::AlignTop);
    trio.Adornment("ac-leaf-02-eucalyptus", QRectF(GridRect(kLeftPage, 8, 9, 4, 3)));
    trio.Photo(GridRect(kRightPage, 0, 0, 12, 6));
    trio.Photo(GridRect(kRightPage, 0, 6, 12, 6));
    spreads.push_back(trio.Done());
  }
  {
    Spread quad(shelf, style, QStringLiteral("chuzou-quad"));
    quad.Background("bg-paper-06-sand");
    quad.Photo(GridRect(kLeftPage, 0, 0, 12, 12));
    quad.Photo(GridRect(kRightPage, 0, 0, 6, 6));
    quad.Photo(GridRect(kRightPage, 6, 0, 6, 6));
    quad.Photo(GridRect(kRightPage, 0, 6, 12, 6));
    spreads.push_back(quad.Done());
  }
  {
    Spread quad(shelf, style, QStringLiteral("chuzou-quad-title"));
    quad.Background("bg-pattern-02-grid");
    quad.Adornment("ac-dot-01-confetti", QRectF(960, 470, 480, 340));
    const QRect column = GridRect(kLeftPage, 1, 0, 10, 12);
    quad.Text(QString::fromUtf8("在路上"), style.title, QRect(column.x(), 700, column.width(), 200),
              Qt::AlignBottom);
    quad.Adornment("ac-line-02-dotted", QRectF(column.x(), 930, 620, 24));
    quad.Text(QString::fromUtf8("迷路也沒關係，\n風景都在這裡。"), style.body,
              QRect(column.x(), 990, column.width(), 260), Qt::AlignTop);
    for (int row = 0; row < 2; ++row)
      for (int column_at = 0; column_at < 2; ++column_at) {
        // Cells of six columns by six rows, taken row by row: (0, 0), (6, 0), (0, 6), (6, 6).
        const auto [place, frame] = print(GridRect(kRightPage, column_at * 6, row * 6, 6, 6));
        quad.Photo(place, frame);
      }
    spreads.push_back(quad.Done());
  }
  return spreads;
}

// Joins the laid spreads and the order of their use into a theme. The first failed spread fails
// the whole theme, with the caption in the message. An entry may name a template more than once.
// Ids are not compared with the templates here; an entry without a template fails later, when the
// theme's page pictures are drawn.
Result<ThemeDesign> MakeTheme(ThemeDesign theme, std::vector<Result<PageDesign>> spreads,
                              const std::vector<const char*>& entries) {
  for (Result<PageDesign>& spread : spreads) {
    if (!spread) return Fail(QStringLiteral("theme %1: %2").arg(theme.caption, spread.error()));
    theme.templates.push_back(std::move(*spread));
  }
  for (const char* entry : entries) theme.entries.append(QLatin1String(entry));
  return theme;
}

}  // namespace

// Files the materials by id without drawing them; Picture and Frame draw one when it is first
// asked for.
MaterialShelf::MaterialShelf() {
  for (Material& material : AllMaterials()) {
    // The id is copied first, because the material that holds it is moved from in the next
    // statement.
    const QString id = material.id;
    materials_.emplace(id, std::move(material));
  }
}

// Draws a material at its first use and answers the kept picture after that, so a paper that
// several spreads lie on is drawn once for each shelf. The look-up takes no lock, so a shelf must
// not be used by two threads at once.
Result<QImage> MaterialShelf::Picture(const QString& id) {
  if (auto drawn = pictures_.find(id); drawn != pictures_.end()) return drawn->second;
  const auto material = materials_.find(id);
  // A border has an id on the shelf too, but no picture to draw, so asking for one here fails just
  // as an unknown id does.
  if (material == materials_.end() || !material->second.draw_picture)
    return Fail(QStringLiteral("no background or adornment %1").arg(id));
  // The answer is a copy of the kept image; QImage shares its pixels until one of the copies is
  // changed.
  return pictures_.emplace(id, material->second.draw_picture()).first->second;
}

// Works as Picture does, with a store of its own, because a border comes as a picture together
// with its opening and the opening's mask.
Result<FrameArt> MaterialShelf::Frame(const QString& id) {
  if (auto drawn = frames_.find(id); drawn != frames_.end()) return drawn->second;
  const auto material = materials_.find(id);
  if (material == materials_.end() || !material->second.draw_frame)
    return Fail(QStringLiteral("no border %1").arg(id));
  return frames_.emplace(id, material->second.draw_frame()).first->second;
}

Result<std::vector<ThemeDesign>> PhotoBookThemes(MaterialShelf& shelf) {
  std::vector<ThemeDesign> themes;
  // Each Spread keeps only a reference to the style, so it has to live until the spreads are laid.
  const ThemeStyle classic_style = ClassicStyle();
  ThemeDesign classic;
  // The theme's folder name, so it must be a plain file name and differ from the other themes' of
  // the same product; ThemeFiles refuses one that is not plain.
  classic.uwid = QStringLiteral("24001");
  classic.caption = QString::fromUtf8("靜好");
  classic.proid = QLatin1String(kSquareBookProductId);
  classic.palette = &kClassicPalette;
  // Entry n starts at sample photo first_scene + 3n, so this theme's sixth entry starts at 15. The
  // other theme begins at 3, which gives the two covers different photos.
  classic.first_scene = 0;
  // Eleven entries, as many as a new photo book gets, made from nine templates: the pair and the
  // full page are used twice. The order matters: entry 0 is split into back and front cover, and
  // entry 1 becomes the theme's large preview.
  Result<ThemeDesign> made =
      MakeTheme(classic, ClassicSpreads(shelf, classic_style),
                {"jinghao-cover", "jinghao-title", "jinghao-pair", "jinghao-trio", "jinghao-full",
                 "jinghao-pair-caption", "jinghao-quad", "jinghao-trio-caption", "jinghao-pair",
                 "jinghao-quad-title", "jinghao-full"});
  if (!made) return Fail(made.error());
  themes.push_back(std::move(*made));

  const ThemeStyle fresh_style = FreshStyle();
  ThemeDesign fresh;
  fresh.uwid = QStringLiteral("24002");
  fresh.caption = QString::fromUtf8("出走");
  fresh.proid = QLatin1String(kSquareBookProductId);
  fresh.palette = &kFreshPalette;
  fresh.first_scene = 3;
  // The earlier result was moved from, and this assignment gives it a new value before it is read
  // again. As above, eleven entries use nine templates, here with the pair and the panorama
  // repeated.
  made = MakeTheme(
      fresh, FreshSpreads(shelf, fresh_style),
      {"chuzou-cover", "chuzou-title", "chuzou-pair", "chuzou-trio", "chuzou-panorama", "chuzou-pair-caption",
       "chuzou-quad", "chuzou-trio-caption", "chuzou-pair", "chuzou-quad-title", "chuzou-panorama"});
  if (!made) return Fail(made.error());
  themes.push_back(std::move(*made));
  return themes;
}

// Layouts are bare photo places on the same grid as the themes' spreads, with no background, text
// or frame.
std::vector<LayoutDesign> PhotoBookLayouts() {
  struct Cell {
    int page, column, row, columns, rows;
  };
  // The subject becomes the layout's folder and the id its file name, so both must be plain names.
  // The subjects are Chinese and need UTF-8.
  const auto layout = [](const char* subject, const char* id, std::initializer_list<Cell> cells) {
    LayoutDesign design{QString::fromUtf8(subject), {}};
    design.design.id = QLatin1String(id);
    for (const Cell& cell : cells)
      design.design.layers.push_back(
          PhotoLayer(GridRect(cell.page, cell.column, cell.row, cell.columns, cell.rows)));
    return design;
  };
  constexpr int L = kLeftPage, R = kRightPage;
  // The first number in an id is its count of photos, and the subject groups the layouts by that
  // count; those of five, six and eight share the last group, "five or more". In every cell the
  // start plus the span stays within 12, so no photo leaves the grid.
  std::vector<LayoutDesign> layouts{
      layout("1張", "ly-1-01-right", {{R, 0, 0, 12, 12}}),
      layout("1張", "ly-1-02-portrait", {{R, 2, 0, 8, 12}}),
      layout("2張", "ly-2-01-pair", {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 12}}),
      layout("2張", "ly-2-02-mixed", {{L, 0, 2, 12, 8}, {R, 2, 0, 8, 12}}),
      layout("3張", "ly-3-01-one-two", {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 6}, {R, 0, 6, 12, 6}}),
      layout("3張", "ly-3-02-two-one", {{L, 0, 0, 12, 6}, {L, 0, 6, 12, 6}, {R, 2, 0, 8, 12}}),
      layout("4張", "ly-4-01-one-three",
             {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 6}, {R, 0, 6, 6, 6}, {R, 6, 6, 6, 6}}),
      layout("4張", "ly-4-02-rows", {{L, 0, 0, 12, 6}, {L, 0, 6, 12, 6}, {R, 0, 0, 12, 6}, {R, 0, 6, 12, 6}}),
      layout("4張", "ly-4-03-grid", {{R, 0, 0, 6, 6}, {R, 6, 0, 6, 6}, {R, 0, 6, 6, 6}, {R, 6, 6, 6, 6}}),
      layout("5張以上", "ly-5-01-one-four",
             {{L, 0, 0, 12, 12}, {R, 0, 0, 6, 6}, {R, 6, 0, 6, 6}, {R, 0, 6, 6, 6}, {R, 6, 6, 6, 6}}),
      layout("5張以上", "ly-6-01-rows-grid",
             {{L, 0, 0, 12, 6},
              {L, 0, 6, 12, 6},
              {R, 0, 0, 6, 6},
              {R, 6, 0, 6, 6},
              {R, 0, 6, 6, 6},
              {R, 6, 6, 6, 6}}),
      layout("5張以上", "ly-8-01-grids",
             {{L, 0, 0, 6, 6},
              {L, 6, 0, 6, 6},
              {L, 0, 6, 6, 6},
              {L, 6, 6, 6, 6},
              {R, 0, 0, 6, 6},
              {R, 6, 0, 6, 6},
              {R, 0, 6, 6, 6},
              {R, 6, 6, 6, 6}}),
  };
  return layouts;
}
