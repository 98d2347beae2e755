// The print list of a photo-print order: the one place where the order's photos live while it is
// open. Each item is a photo copy in the work's image folder with its print settings (the Info text),
// its sort key and its caption. The photo-print document writes the work file, the order XML and the
// upload file from it and refills it when a work opens; the print list window shows it (a thumbnail
// per item with its caption and a count box, the price list under it) and writes the items back as
// the customer edits them, and is told through PrintListView when the document changed the list.
#pragma once

#include "imaging/picture_problem.h"

#include <QString>

#include <vector>

struct PrintItem {
  QString photo;     // the copy as a stored path: <work>\image\<digest>_<name>
  QString info;      // the Info text, exactly as written (the crop dialog compares it as text)
  QString sort_key;  // what the window sorts by (a date, a name); the document leaves it empty
  QString caption;   // the photo's display name
  // Why the photo cannot be printed, once the list has found it (its thumbnail would not decode): such
  // an item is shown marked and stays out of the price and the order.
  PictureProblem problem = PictureProblem::kNone;
};

// What the window does when the document changes the list: ShowCropThumb(i) for an item just
// appended (the window adds its entry, draws its thumbnail with the crop box or border over it), and
// RefreshListView once the list is complete (the window brings its entries in line with Count() and
// recomputes the price list). Opening an order clears the list, refreshes, appends item by item, and
// refreshes again.
class PrintListView {
 public:
  virtual ~PrintListView() = default;
  virtual void ShowCropThumb(int index) = 0;
  virtual void RefreshListView() = 0;
};

class PrintList {
 public:
  int Count() const { return int(items_.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  // The item at index; the caller checks Has first.
  const PrintItem& Item(int index) const { return items_[std::size_t(index)]; }
  const std::vector<PrintItem>& Items() const { return items_; }

  // Appends an item and answers its index.
  int Append(PrintItem item);
  // Inserts before index (appends for an index past the end).
  void Insert(int index, PrintItem item);
  // Nothing for an index outside the list.
  void Remove(int index);
  void SetInfo(int index, const QString& info);
  void SetProblem(int index, PictureProblem problem);
  // The items the order sends, in the list's order: every item whose photo can be read.
  std::vector<int> OrderedItems() const;
  void Clear() { items_.clear(); }

  // The window that shows the list, or null; the view outlives neither the list nor its window.
  void SetView(PrintListView* view) { view_ = view; }
  void ShowCropThumb(int index) const;
  void RefreshListView() const;

 private:
  std::vector<PrintItem> items_;
  PrintListView* view_ = nullptr;
};
