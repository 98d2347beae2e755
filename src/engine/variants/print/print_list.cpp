/*
 * Keeps the order's items in one vector whose positions are the indexes callers use, so an
 * insertion or removal shifts those behind it. Edits do not notify the view; the caller does that
 * through the two forwarding calls.
 */
#include "engine/variants/print/print_list.h"

#include <utility>

int PrintList::Append(PrintItem item) {
  items_.push_back(std::move(item));
  return Count() - 1;
}

// A negative index inserts at the front: -3 acts as 0.
void PrintList::Insert(int index, PrintItem item) {
  if (index < 0) index = 0;
  if (index >= Count()) {
    items_.push_back(std::move(item));
    return;
  }
  items_.insert(items_.begin() + index, std::move(item));
}

void PrintList::Remove(int index) {
  if (Has(index)) items_.erase(items_.begin() + index);
}

void PrintList::SetInfo(int index, const QString& info) {
  if (Has(index)) items_[std::size_t(index)].info = info;
}

void PrintList::SetProblem(int index, PictureProblem problem) {
  if (Has(index)) items_[std::size_t(index)].problem = problem;
}

// Answers indexes, valid only until items are inserted or removed.
std::vector<int> PrintList::OrderedItems() const {
  std::vector<int> ordered;
  for (int i = 0; i < Count(); ++i)
    if (items_[std::size_t(i)].problem == PictureProblem::kNone) ordered.push_back(i);
  return ordered;
}

void PrintList::ShowCropThumb(int index) const {
  if (view_ && Has(index)) view_->ShowCropThumb(index);
}

void PrintList::RefreshListView() const {
  if (view_) view_->RefreshListView();
}
