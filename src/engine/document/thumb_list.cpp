/*
 * Keeps the entries, the selected index and the caption colours of a thumbnail list and tells the
 * listener of changes. The state is updated before Notify runs, so a listener that reads the list
 * back sees the new entries and selection. Entry setters reach their entry through Mutable, whose
 * null for an index outside the list turns the write into no change and no notice.
 */
#include "engine/document/thumb_list.h"

int ThumbList::Append() {
  items_.emplace_back();
  Notify({ThumbListChange::Inserted, Count() - 1});
  return Count() - 1;
}

int ThumbList::Insert(int at) {
  if (at < 0 || at > Count()) return kNone;
  items_.insert(items_.begin() + at, ThumbItem{});
  // The selection stays on the same entry: with 3 selected, an insertion at 3 moves it to 4, while
  // one at 4 leaves it.
  if (selected_ >= at) ++selected_;
  Notify({ThumbListChange::Inserted, at});
  return at;
}

bool ThumbList::Remove(int at) {
  if (!Has(at)) return false;
  items_.erase(items_.begin() + at);
  // Removing the selected entry leaves nothing selected rather than its neighbour. No separate
  // Selected notice follows, so a listener has to read Selected() again after Removed.
  if (selected_ == at)
    selected_ = kNone;
  else if (selected_ > at)
    --selected_;
  Notify({ThumbListChange::Removed, at});
  return true;
}

void ThumbList::Clear() {
  items_.clear();
  selected_ = kNone;
  Notify({ThumbListChange::Reset, kNone});
}

const ThumbItem& ThumbList::Item(int index) const {
  // One shared empty entry lets the method return a reference for a bad index too. A reference to
  // a real entry is valid only until entries are added or removed.
  static const ThumbItem kEmpty;
  return Has(index) ? items_[std::size_t(index)] : kEmpty;
}

void ThumbList::SetItem(int index, ThumbItem item) {
  if (ThumbItem* entry = Mutable(index)) {
    *entry = std::move(item);
    Notify({ThumbListChange::Changed, index});
  }
}

void ThumbList::SetPicture(int index, const QImage& picture) {
  if (ThumbItem* entry = Mutable(index)) {
    entry->picture = picture;
    entry->page_file.clear();
    // A null picture clears the thumbnail but keeps the size known so far.
    if (!picture.isNull()) entry->picture_size = picture.size();
    Notify({ThumbListChange::Changed, index});
  }
}

void ThumbList::SetPicturePageFile(int index, const QString& page_file, const QString& page_sign) {
  if (ThumbItem* entry = Mutable(index)) {
    // A null picture is what makes the view turn to the page file, so the old thumbnail must go;
    // picture_size stays.
    entry->picture = QImage();
    entry->page_file = page_file;
    entry->page_sign = page_sign;
    Notify({ThumbListChange::Changed, index});
  }
}

void ThumbList::SetFileName(int index, const QString& file_name) {
  if (ThumbItem* entry = Mutable(index)) {
    entry->file_name = file_name;
    Notify({ThumbListChange::Changed, index});
  }
}

void ThumbList::SetProblem(int index, PictureProblem problem) {
  // An unchanged problem sends no notice, so repeated checks of the same photo do not cause
  // redrawing.
  if (ThumbItem* entry = Mutable(index); entry && entry->problem != problem) {
    entry->problem = problem;
    Notify({ThumbListChange::Changed, index});
  }
}

QString ThumbList::CaptionText(int index, int line) const {
  if (line < 0 || line >= kCaptionLines) return {};
  return Item(index).captions[std::size_t(line)].text;
}

void ThumbList::SetCaptionText(int index, int line, const QString& text) {
  ThumbItem* entry = Mutable(index);
  if (!entry || line < 0 || line >= kCaptionLines) return;
  entry->captions[std::size_t(line)].text = text;
  Notify({ThumbListChange::Changed, index});
}

void ThumbList::SetCaptionColour(int index, int line, const QString& colour_text) {
  ThumbItem* entry = Mutable(index);
  if (!entry || line < 0 || line >= kCaptionLines) return;
  entry->captions[std::size_t(line)].colour_text = colour_text;
  Notify({ThumbListChange::Changed, index});
}

void ThumbList::SetCaptionFont(int index, int line, const QString& colour_text, int size,
                               const QString& font_name, const QString& style) {
  ThumbItem* entry = Mutable(index);
  if (!entry || line < 0 || line >= kCaptionLines) return;
  ThumbCaption& caption = entry->captions[std::size_t(line)];
  caption.colour_text = colour_text;
  caption.size = size;
  caption.font_name = font_name;
  caption.style = style;
  Notify({ThumbListChange::Changed, index});
}

void ThumbList::Select(int index) {
  // An index outside the list is stored as kNone, and the notice is sent even when the selection
  // stays the same.
  selected_ = Has(index) ? index : kNone;
  Notify({ThumbListChange::Selected, selected_});
}

void ThumbList::SetCaptionColours(std::int32_t current, std::int32_t other) {
  current_colour_ = current;
  other_colour_ = other;
  // The colours concern the whole list, hence a Reset without an index.
  Notify({ThumbListChange::Reset, kNone});
}
