// The print preview's rules without a window: the order grouped by print size with the captions that
// count prints, each item's count text, the grid of a group and the sort orders.
#pragma once

#include "engine/variants/print/print_info.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

struct AppState;

// One photo of the order as the preview gets it from the print list: its Info text, its display name
// and its thumbnail (or, without one, the photo's path to load it from).
struct PrintPreviewItem {
  QString info;
  QString caption;
  QImage picture;
  QString photo;
};

struct PrintPreviewGroup {
  std::vector<int> items;   // indexes into the preview's items, in list order
  std::int32_t prints = 0;  // the sum of the counts of its items (counts above 0)
  QString caption;          // the size's name and its prints, e.g. for 12 seven-inch prints
};

// One group per size index 0..4. An item whose Info names a size outside 0..4 is in no group; an
// unreadable Info (Count 0, Size 0) stands in the six-inch group and adds nothing to its prints.
std::array<PrintPreviewGroup, kPrintSizeCount> GroupPrintPreview(const AppState& state,
                                                                 const std::vector<PrintPreviewItem>& items);

// An item's own count as the preview writes it under its picture: the count and the unit.
QString PreviewCountText(const AppState& state, const PrintPhotoInfo& info);

// The grid of a group: columns that fit the list's width (at least 1, also for a list narrower than
// one cell), the rows for n items and the list's height with a gap above, between and below the rows.
struct PreviewGrid {
  int columns = 1;
  int rows = 0;
  int height = 0;
};
PreviewGrid PreviewGridFor(int list_width, int cell_width, int cell_height, int gap, int items);

// The sort entries of the preview: by the photo's name, by the count.
enum class PreviewSort { ByName = 0, ByCount = 1 };
// The order in which a group's entries stand after a sort, as indexes into names/counts (stable:
// equal keys keep their order). Names compare as text, counts as numbers.
std::vector<int> PreviewSortOrder(const std::vector<QString>& names, const std::vector<std::int32_t>& counts,
                                  PreviewSort sort);

class PrintList;
// The preview's items of a print list: each photo the order sends (PrintList::OrderedItems, in their
// order) with its Info and caption, its picture to be loaded from the photo (a print list window that
// has its thumbnails drawn passes those instead).
std::vector<PrintPreviewItem> PreviewItemsOf(const PrintList& list);
