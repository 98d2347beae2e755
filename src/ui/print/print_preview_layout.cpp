/*
 * Prepares the print preview's data: PreviewItemsOf copies the print list into items,
 * GroupPrintPreview sorts them into one group per print size, and PreviewGridFor and
 * PreviewSortOrder give the cells' grid and order. Groups and sort orders hold indexes, not
 * copies, so the vector they came from must keep its order while they are in use. The application
 * state is only passed on for texts.
 */
#include "ui/print/print_preview_layout.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/variants/print/print_list.h"
#include "ui/print/print_texts.h"

#include <algorithm>
#include <numeric>

std::array<PrintPreviewGroup, kPrintSizeCount> GroupPrintPreview(const AppState& state,
                                                                 const std::vector<PrintPreviewItem>& items) {
  std::array<PrintPreviewGroup, kPrintSizeCount> groups;
  PrintList list;  // the prints per size by the engine's own rule
  for (int i = 0; i < int(items.size()); ++i) {
    const PrintPhotoInfo info = ModulePhotoPrint::ParsePrintInfo(items[std::size_t(i)].info);
    // The size indexes the array below, so an item of an unknown size is left out of the groups
    // and the totals alike.
    if (!ModulePhotoPrint::IsPrintSize(info.Size)) continue;
    groups[std::size_t(info.Size)].items.push_back(i);
    list.Append(PrintItem{items[std::size_t(i)].photo, items[std::size_t(i)].info, {}, {}});
  }
  const PrintSizeTotals totals = ModulePhotoPrint::SumPrintCountsBySize(list);
  // Runs over every size, so a group without items gets a caption too, with 0 prints.
  for (int k = 0; k < kPrintSizeCount; ++k) {
    PrintPreviewGroup& group = groups[std::size_t(k)];
    group.prints = totals[std::size_t(k)];
    group.caption = PrintSizeName(state, PrintSizeCaption::Group, k) + QStringLiteral(" (") +
                    QString::number(group.prints) + LanguageText(state, Texts::kPrintCountUnit) +
                    QLatin1Char(')');
  }
  return groups;
}

QString PreviewCountText(const AppState& state, const PrintPhotoInfo& info) {
  return QString::number(info.Count) + LanguageText(state, Texts::kPrintCountUnit);
}

PreviewGrid PreviewGridFor(int list_width, int cell_width, int cell_height, int gap, int items) {
  PreviewGrid grid;
  // At least 1, so that the division below holds for empty cells. Example: a list of 600 with
  // cells of 100 x 120 and gap 10 has 590 / 110 = 5 columns; 12 items need 3 rows and a height of
  // 130 x 3 + 10 = 400.
  const int step = std::max(1, cell_width + gap);
  grid.columns = std::max(1, (list_width - gap) / step);
  const int n = std::max(0, items);
  grid.rows = n / grid.columns + (n % grid.columns != 0 ? 1 : 0);
  grid.height = (gap + cell_height) * grid.rows + gap;
  return grid;
}

// Entry k of the result is the index of the item shown at place k: counts 3, 1, 2 give 1, 2, 0.
// Only the vector of the chosen sort is read, and its length sets the result's. The stable sort
// leaves equal items in their given order.
std::vector<int> PreviewSortOrder(const std::vector<QString>& names, const std::vector<std::int32_t>& counts,
                                  PreviewSort sort) {
  const int n = int(sort == PreviewSort::ByName ? names.size() : counts.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  if (sort == PreviewSort::ByName) {
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return names[std::size_t(a)] < names[std::size_t(b)]; });
  } else {
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[std::size_t(a)] < counts[std::size_t(b)]; });
  }
  return order;
}

std::vector<PrintPreviewItem> PreviewItemsOf(const PrintList& list) {
  std::vector<PrintPreviewItem> items;
  items.reserve(list.Items().size());
  // The items follow OrderedItems, so a place in the returned vector need not be the item's index
  // in the list.
  for (const int i : list.OrderedItems()) {
    const PrintItem& item = list.Item(i);
    items.push_back(PrintPreviewItem{item.info, item.caption, {}, item.photo});
  }
  return items;
}
