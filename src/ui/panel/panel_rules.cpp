/*
 * Holds the panel's arithmetic and decisions apart from its widgets: callers pass sizes, codes and
 * positions and apply the rectangles or answers that come back. LayOutPanel leans on
 * FitStripColumns to size the strip and to choose between text and icon buttons. The drag rules
 * work as a chain, with StripDragStarts and FirstMovableEntry deciding whether a drag begins and
 * PageDropMoves whether its drop counts. Two functions reach further: PhotoDateKeyOfFile reads the
 * picture file, and SortThumbList rewrites the list it is given.
 */
#include "ui/panel/panel_rules.h"

#include "engine/core/language_texts.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

int Whole(double value) { return int(RoundHalfEven(value)); }

constexpr char kPhotoBook[] = "2400000";
constexpr char kNoDateKey[] = "0000:00:00:00:00:00";
// Fixed-width fields from year down to second make plain text order the same as time order, so the
// keys can be sorted as captions.
constexpr char kDateKeyFormat[] = "yyyy:MM:dd:HH:mm:ss";

}  // namespace

QSize StripThumbSizeForPage(QSizeF page) {
  constexpr double kNarrowest = 0.5, kWidest = 2.5;
  // Written as negated comparisons so that a NaN size falls back to the default as well as zero
  // and negative ones.
  if (!(page.width() > 0) || !(page.height() > 0)) return kStripThumbSize;
  // The height is fixed and the width follows the page shape: a 30 by 20 page gives 1.5 times the
  // height, while a 400 by 100 page is held at 2.5 instead of 4.
  const double shape = std::clamp(page.width() / page.height(), kNarrowest, kWidest);
  return QSize(Whole(kStripThumbHeight * shape), kStripThumbHeight);
}

// Counts whole cells with spacing before, between and after them. For a width of 500, cells of 70
// and a spacing of 10 it gives (500 - 10) / 80 = 6 columns and a used width of 6 * 80 + 10 = 490.
// When not even one cell fits, the full width is handed back with zero columns.
StripFit FitStripColumns(int width, int cell, int spacing) {
  if (width <= 0) return {0, 0};
  if (cell + spacing <= 0) return {0, width};
  const int columns = std::max(0, (width - spacing) / (cell + spacing));
  return {columns, columns == 0 ? width : columns * (cell + spacing) + spacing};
}

// Works from the right edge inwards: next, then mode, then the album box in whatever is left after
// the last tab. The buttons and the strip are placed relative to the album box, not to the panel.
PanelGeometry LayOutPanel(const PanelRowInput& in) {
  constexpr int kEdge = 10, kGap = 8, kInner = 8, kPair = 4;
  PanelGeometry g;
  const int button_top = kRowTop + (kAlbumContainerHeight - kToolButtonHeight) / 2;
  g.next = QRect(in.client_width - kEdge - in.next_width, button_top, in.next_width, kToolButtonHeight);
  g.mode = QRect(g.next.left() - kGap - in.mode_width, button_top, in.mode_width, kToolButtonHeight);
  g.container = QRect(1, kContainerTop, std::max(0, in.client_width - 2),
                      std::max(0, in.client_height - kContainerTop - 2));
  const int x = in.last_tab_right ? Whole(*in.last_tab_right + kEdge) : 0;
  g.album = QRect(x, kRowTop, std::max(0, g.mode.left() - x - kEdge), kAlbumContainerHeight);
  const int top = (kAlbumContainerHeight - kToolButtonHeight) / 2;
  // Can run twice, so it sets every value that depends on the choice of texts or icons; the second
  // run then replaces the first completely.
  const auto place = [&](bool texts) {
    g.page_button_texts = texts;
    int left = kInner;
    if (in.page_buttons) {
      const int add = texts ? in.add_width : kToolButtonHeight;
      const int remove = texts ? in.remove_width : kToolButtonHeight;
      g.add = QRect(left, top, add, kToolButtonHeight);
      // QRect::right() is the last pixel inside the rectangle, hence the + 1. An add button at 8
      // that is 90 wide has right() 97, so this one starts at 97 + 1 + 4 = 102.
      g.remove = QRect(g.add.right() + 1 + kPair, top, remove, kToolButtonHeight);
      left = g.remove.right() + 1 + kGap;
    }
    g.left = QRect(QPoint(left, top), kScrollButtonSize);
    g.right = QRect(QPoint(g.album.width() - kInner - kScrollButtonSize.width(), top), kScrollButtonSize);
    const int room_left = g.left.right() + 1 + kPair;
    const int room = std::max(0, g.right.left() - kPair - room_left);
    const StripFit fit = FitStripColumns(room, in.strip_cell_width, kStripSpacing);
    // Whole columns seldom fill the room, so the remainder is split: a room of 500 with 490 used
    // shifts the strip by 5.
    g.strip = QRect(room_left + (room - fit.width) / 2, 1, fit.width, kAlbumContainerHeight - 2);
    return fit.columns;
  };
  // Texts are given up only when they cost the strip its wanted columns. Without page buttons a
  // second run would gain no room.
  if (place(true) < kStripColumnsWanted && in.page_buttons) place(false);
  return g;
}

std::array<std::optional<int>, kTabCount> PlaceTabButtons(const std::array<bool, kTabCount>& offered,
                                                          int button_width) {
  std::array<std::optional<int>, kTabCount> lefts{};
  int next = 5;
  for (int i = 0; i < kTabCount; ++i) {
    // The first tab is placed whatever offered says. A tab not offered keeps an empty value and
    // takes no room: with a width of 100 and only tabs 0 and 2, the lefts are 5, none and 105.
    if (i != 0 && !offered[std::size_t(i)]) continue;
    lefts[std::size_t(i)] = next;
    next += button_width;
  }
  return lefts;
}

std::vector<QRect> PlaceRow(const std::vector<RowControl>& row, int wc) {
  std::vector<QRect> placed(row.size());
  const auto other = [&](int index, std::size_t self) -> QRect {
    // A control may refer only to one placed before it. A reference to itself, to a later one or
    // to a negative index yields an empty rectangle at 0, 0, so the control is then placed as if
    // from the origin.
    return index >= 0 && std::size_t(index) < self ? placed[std::size_t(index)] : QRect();
  };
  for (std::size_t i = 0; i < row.size(); ++i) {
    const RowControl& c = row[i];
    int left = 0;
    switch (c.left) {
      case RowControl::Left::Fixed:
        left = c.left_value;
        break;
      case RowControl::Left::After: {
        const QRect o = other(c.left_of, i);
        left = o.left() + o.width() + c.left_value;
        break;
      }
      case RowControl::Left::Before:
        left = other(c.left_of, i).left() - c.left_value - c.size.width();
        break;
      case RowControl::Left::FromRight:
        // With wc 800, a distance of 10 and a width of 90 the control starts at 700.
        left = wc - c.left_value - c.size.width();
        break;
      case RowControl::Left::SameAs:
        left = other(c.left_of, i).left();
        break;
    }
    const int top = c.top_of < 0 ? c.top_value : other(c.top_of, i).top() + c.top_value;
    placed[i] = QRect(QPoint(left, top), c.size);
  }
  return placed;
}

int RowControlWidth(int design_width, int needed_width) { return std::max(design_width, needed_width); }

QRect StandardListRect(QSize container) {
  return QRect(0, kListTop, container.width(), std::max(0, container.height() - kListTop));
}

// Leaves the spacing both above and below: a height of 120 with a spacing of 10 gives a side of
// 100.
int SquareThumbSide(int list_height, int vertical_spacing) {
  return std::max(0, Whole(double(list_height) - 2.0 * vertical_spacing));
}

// The reverse sum, centring a thumbnail: 130 high with a thumbnail of 100 leaves 15 above and
// below, and a thumbnail too tall leaves 0.
int TextListVerticalSpacing(int client_height, int thumb_height) {
  return std::max(0, Whole((double(client_height) - thumb_height) / 2.0));
}

// An empty job counts as finished, which also avoids dividing by zero. 1 of 3 gives 33.
int FontProgressPercent(int k, int count) { return count <= 0 ? 100 : Whole(100.0 * k / count); }

// The first group containing the type code decides the tabs, the strip and the page buttons. The
// product id matters in three groups: in two of them the buttons show only for the listed ids, in
// the third they show for all ids but one.
ProductAppearance AppearanceOfProduct(const QString& t, const QString& id) {
  const auto any = [](const QString& v, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return v == QLatin1String(c); });
  };
  ProductAppearance a;
  const auto tabs_but = [&a](std::initializer_list<int> missing) {
    a.tabs.fill(true);
    for (int m : missing) a.tabs[std::size_t(m)] = false;
  };
  const auto shown_unless = [](bool hidden) { return hidden ? PageButtons::Hidden : PageButtons::Shown; };
  if (any(t, {"1500000", "4300000", "3200000", "4600000"})) {
    tabs_but({});
    a.strip = true;
    a.page_buttons = shown_unless(!any(id, {"58", "59", "80", "1107", "1109"}));
  } else if (any(t, {"500000", "1400000", "1100000", "4700000"})) {
    tabs_but({kTabLayouts});
    a.strip = true;
    a.page_buttons = PageButtons::Shown;
  } else if (any(t, {"4400000"})) {
    tabs_but({kTabLayouts, kTabBackgrounds});
    a.strip = true;
    a.page_buttons = PageButtons::Shown;
  } else if (any(t, {"3800000"})) {
    tabs_but({kTabLayouts, kTabBackgrounds});
    a.strip = true;
    a.page_buttons = PageButtons::Hidden;
  } else if (any(t, {"3900000", "900000"})) {
    tabs_but({kTabBackgrounds});
    a.strip = true;
    a.page_buttons = shown_unless(!any(id, {"67", "70", "1102"}));
  } else if (any(t, {"2500000", "1300000", "700000", "800000"})) {
    tabs_but({kTabLayouts});
    a.strip = true;
    a.page_buttons = PageButtons::Hidden;
  } else if (any(t, {"2400000", "4100000", "4200000", "1200000", "400000", "3700000", "200000", "1000000",
                     "3100000", "5200000"})) {
    tabs_but({});
    a.strip = true;
    a.page_buttons = shown_unless(id == QLatin1String("1113"));
  } else if (any(t, {"300000"})) {
    tabs_but({kTabLayouts});
    a.strip = false;
    a.page_buttons = PageButtons::Hidden;
  } else {
    // An unknown type gets just these two tabs set; the strip and page buttons keep the defaults
    // of ProductAppearance.
    a.tabs[kTabPhotos] = a.tabs[kTabText] = true;
  }
  return a;
}

int FirstMovableEntry(const QString& pro_type) { return pro_type == QLatin1String(kPhotoBook) ? 1 : 2; }

// A dropped page goes in front of the target, so dropping it on itself or on the entry after it
// leaves the order unchanged. For source 3 and first movable 2, targets 3 and 4 do nothing, while
// 2 and 5 move the page.
bool PageDropMoves(int source, int target, int first_movable) {
  return target >= first_movable && target != source && target != source + 1;
}

bool StripDragStarts(QPoint press, QPoint now) {
  // Exactly 10 pixels is still a click; 11 along either axis starts the drag. The tray below
  // already starts at 3.
  return std::abs(now.x() - press.x()) > 10 || std::abs(now.y() - press.y()) > 10;
}

bool TrayDragStarts(QPoint press, QPoint now) {
  return std::abs(now.x() - press.x()) >= 3 || std::abs(now.y() - press.y()) >= 3;
}

AddPageAnswer DecideAddPage(const QString& pro_type, int pages, int max_pages, int current_page) {
  // The limit is tested first, so a full work reports the limit even when its cover is the current
  // page.
  if (pages >= max_pages) return AddPageAnswer::RefuseLimit;
  if (!IsSheetProType(pro_type) && current_page == 0) return AddPageAnswer::RefuseCover;
  return AddPageAnswer::Add;
}

QString AddPageRefusalText(const QString& pro_type, AddPageAnswer answer, const QStringList& texts) {
  switch (answer) {
    case AddPageAnswer::Add:
      return {};
    case AddPageAnswer::RefuseCover:
      return texts.value(Texts::kNoPageOnCover);
    case AddPageAnswer::RefuseLimit:
      return IsSheetProType(pro_type)
                 ? texts.value(Texts::kSheetLimitPrefix) + texts.value(Texts::kAtMostPages)
                 : texts.value(Texts::kAtMostPages);
  }
  return {};
}

// Prefers the date taken, then the file date, then a fixed key for no date. An empty or malformed
// exif text fails to parse and so falls through to the next choice.
QString PhotoDateKey(const QString& exif, const QDateTime& file_date) {
  const QDateTime taken = QDateTime::fromString(exif.trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
  if (taken.isValid()) return taken.toString(QLatin1String(kDateKeyFormat));
  if (file_date.isValid()) return file_date.toString(QLatin1String(kDateKeyFormat));
  return QLatin1String(kNoDateKey);
}

QString PhotoDateKeyOfFile(const QString& path) {
  const QString real = ResolvePath(path);
  QString exif;
  if (const Result<PictureInfo> info = ReadPictureFileInfo(real); info) exif = info->date_time_original;
  const QFileInfo file(real);
  QDateTime date = file.birthTime();
  // Some file systems record no birth time, and the last change then stands in for it.
  if (!date.isValid()) date = file.lastModified();
  return PhotoDateKey(exif, file.exists() ? date : QDateTime());
}

// Sorts a copy and writes it back item by item, with a single refresh at the end. The line must be
// a valid index into the captions, as it is not checked here.
void SortThumbList(ThumbList& list, int line, bool ascending) {
  std::vector<ThumbItem> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
  std::stable_sort(items.begin(), items.end(), [line, ascending](const ThumbItem& a, const ThumbItem& b) {
    // Compares by character code, so "10" comes before "9" and capitals before small letters.
    // Equal captions keep their order in both directions, because descending flips the test
    // instead of reversing the result.
    const int c = QString::compare(a.captions[std::size_t(line)].text, b.captions[std::size_t(line)].text);
    return ascending ? c < 0 : c > 0;
  });
  for (int i = 0; i < int(items.size()); ++i) list.SetItem(i, items[std::size_t(i)]);
  list.Refresh();
}

// Finds the centred part of an f by g picture that has the shape d to e. If one is upright and the
// other lies flat, d and e are swapped first. For 400 by 300 and a shape of 2 to 3, the swap gives
// 3 to 2, the height becomes floor(400 * 2 / 3) = 266, and the 34 spare rows put the top at 17.
std::optional<QRect> ThumbTrimRect(int f, int g, int d, int e) {
  if (f <= 0 || g <= 0 || d <= 0 || e <= 0) return std::nullopt;
  if ((double(f) / g - 1.0) * (double(d) / e - 1.0) < 0) std::swap(d, e);
  if (d < e) {
    const int m = int(std::floor(double(g) * d / e));
    if (f - m < 4) return std::nullopt;  // narrower or nearly right: left alone
    const int x = int(std::floor((f - m) / 2.0));
    return QRect(x, 0, m, g);
  }
  const int m = int(std::floor(double(f) * e / d));
  if (g - m < 4) return std::nullopt;
  const int y = int(std::floor((g - m) / 2.0));
  return QRect(0, y, f, m);
}
