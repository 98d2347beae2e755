// The rules of the editor's lower panel, free of widgets: its geometry (the panel row, the page strip's
// column fit, the placement of each tab's row of controls), which tabs and page buttons a product
// offers, when a press in the strip or the tray becomes a drag, where a page may be dropped, whether a
// page may be added, the photo tray's sort keys and its thumbnail trim.
#pragma once

#include "engine/core/product_tables.h"  // IsSheetProType
#include "engine/document/thumb_list.h"

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The tabs of the panel, by the index of their button and their container.
enum PanelTab : int {
  kTabPhotos = 0,
  kTabTemplates = 1,
  kTabLayouts = 2,
  kTabBackgrounds = 3,
  kTabAdornments = 4,
  kTabBorders = 5,
  kTabMasks = 6,
  kTabText = 7,
};
inline constexpr int kTabCount = 8;

// The panel's design sizes in pixels. The top row holds the tab buttons, the page-strip box and the
// two buttons at the right; the tab containers fill the rest below it.
inline constexpr int kRowTop = 4;
inline constexpr int kAlbumContainerHeight = 60;
inline constexpr int kContainerTop = 66;
inline constexpr int kPanelHeight = kContainerTop + 134;
inline constexpr QSize kTabButtonSize{54, kContainerTop - kRowTop};
inline constexpr int kToolButtonHeight = 32;
inline constexpr QSize kScrollButtonSize{24, kToolButtonHeight};
inline constexpr int kStripSpacing = 4;
inline constexpr int kStripCellPadding = 2;
inline constexpr int kListTop = 32;
// The strip's pictures fill its height; their width follows the shape of the work's pages.
inline constexpr int kStripThumbHeight =
    kAlbumContainerHeight - 2 - 2 * kStripSpacing - 2 * kStripCellPadding;
inline constexpr QSize kStripThumbSize{kStripThumbHeight * 3 / 2, kStripThumbHeight};
// The strip's thumbnail box for pages of the given size (a spread is as wide as both its pages).
QSize StripThumbSizeForPage(QSizeF page);

// ---- the panel row (Form_Resize) ----
struct StripFit {
  int columns = 0;  // whole cells that fit
  int width = 0;    // the strip's width once fitted
};
// Fits whole cells of width `cell`, `spacing` apart and from either end, into `width`; with none the
// strip keeps the whole width.
StripFit FitStripColumns(int width, int cell, int spacing);

// What the row is laid out with: the widths the buttons' texts need and the strip's cell.
struct PanelRowInput {
  int client_width = 0, client_height = 0;
  std::optional<double> last_tab_right;  // right edge of the last visible tab button; nullopt: none
  bool page_buttons = true;              // both Addpage and Subpage are shown
  int next_width = 0, mode_width = 0;    // CommandNext and CommandMode with their texts
  int add_width = 0, remove_width = 0;   // Addpage and Subpage with their texts
  int strip_cell_width = 0;              // a strip thumbnail with its padding
};

struct PanelGeometry {
  QRect next, mode;               // CommandNext, CommandMode
  QRect container;                // each tab container
  QRect album;                    // AlbumContainer
  QRect add, remove;              // Addpage, Subpage inside the strip box
  bool page_button_texts = true;  // false: the page buttons show their icons alone
  QRect left, right;              // CommandLeft, CommandRight inside the strip box
  QRect strip;                    // ImageviewAlbum inside the strip box, fitted
  int strip_spacing = kStripSpacing;
};
// The panel laid out at a client width. The page buttons keep their texts while the strip still shows
// kStripColumnsWanted thumbnails beside them, and show their icons alone otherwise.
inline constexpr int kStripColumnsWanted = 3;
PanelGeometry LayOutPanel(const PanelRowInput& in);

// The tab buttons side by side from (5, kRowTop): the left of each offered tab, nullopt for a hidden one.
// Tab 0 is always shown.
std::array<std::optional<int>, kTabCount> PlaceTabButtons(const std::array<bool, kTabCount>& offered,
                                                          int button_width);

// ---- a tab container's row of controls (ImageViewContainer_Resize) ----
// How a control of a row is placed: from the left edge, after or before another control of the row, or
// from the right edge; its top a fixed number or another control's top plus an offset.
struct RowControl {
  enum class Left { Fixed, After, Before, FromRight, SameAs } left = Left::Fixed;
  int left_value = 4;  // Fixed: the left; After/Before: the gap; FromRight: the distance from Wc
  int left_of = -1;    // After, Before, SameAs: the row index of the other control
  int top_of = -1;     // -1: top_value is the top; else the other control's top plus top_value
  int top_value = 4;
  QSize size;
};
// Places the controls in their order; a reference to a later or missing control places at 0.
std::vector<QRect> PlaceRow(const std::vector<RowControl>& row, int container_width);
// A control's width in its row: its design width, or what its text needs when that is more.
int RowControlWidth(int design_width, int needed_width);

// The standard list of containers 0 to 6 and its square thumbnails.
QRect StandardListRect(QSize container);
int SquareThumbSide(int list_height, int vertical_spacing);
// The text tab's list centres its one row: max(0, client height - thumbnail height) / 2, halves even.
int TextListVerticalSpacing(int client_height, int thumb_height);

// The per cent that reading the font previews reports after the k-th of count offered fonts.
int FontProgressPercent(int k, int count);

// ---- what a product offers ----
enum class PageButtons { Shown, Hidden, Unchanged };
struct ProductAppearance {
  std::array<bool, kTabCount> tabs{};
  bool strip = false;
  PageButtons page_buttons = PageButtons::Unchanged;
};
ProductAppearance AppearanceOfProduct(const QString& pro_type, const QString& pro_id);

// ---- the page strip ----
// Entries before this one can neither be dragged nor take a drop.
int FirstMovableEntry(const QString& pro_type);
// A drop of entry source on target moves it; on itself, on the entry after it or before the first
// movable entry (a point on no entry too) nothing happens.
bool PageDropMoves(int source, int target, int first_movable);
// A press becomes a drag: the strip once the pointer moved more than 10 px, the tray at 3 px or more.
bool StripDragStarts(QPoint press, QPoint now);
bool TrayDragStarts(QPoint press, QPoint now);

enum class AddPageAnswer { Add, RefuseCover, RefuseLimit };
AddPageAnswer DecideAddPage(const QString& pro_type, int pages, int max_pages, int current_page);
// The message of a refusal, from the language texts.
QString AddPageRefusalText(const QString& pro_type, AddPageAnswer answer, const QStringList& texts);

// ---- the photo tray ----
enum TraySort : int { kSortName = 0, kSortDate = 1, kSortHue = 2, kSortSimilarity = 3 };
// The date key: the EXIF "YYYY:MM:DD HH:MM:SS" text when it reads as a date, else the file's date;
// always "yyyy:MM:dd:HH:mm:ss", and a fixed low key when neither is known.
QString PhotoDateKey(const QString& exif_date_time, const QDateTime& file_date);
QString PhotoDateKeyOfFile(const QString& path);
// Sorts a list by the text of a caption line (a stable text comparison).
void SortThumbList(ThumbList& list, int line, bool ascending);

// The crop of a stored thumbnail f x g of a photo d x e whose shape differs by 4 px or more; nullopt
// when it is left alone (also when a size is not positive or the thumbnail is too narrow).
std::optional<QRect> ThumbTrimRect(int f, int g, int d, int e);
