/*
 * Mirrors the engine list into the widget's model and keeps the two in step. Each change the list
 * reports goes to Follow, which applies it and then puts the view's selection back to the list's.
 * Pictures loaded in the background come back through the model's signals into two hashes keyed by
 * file name, which CopyEntry consults whenever an entry is copied again. Two flags stop echoes:
 * selecting_ is set while a selection is being passed on in either direction, applying_ while a
 * change is being copied.
 */
#include "ui/panel/thumb_list_binding.h"

#include "engine/core/colours.h"
#include "engine/document/page_file.h"
#include "engine/document/strip_pictures.h"
#include "platform/paths.h"

#include <QStringList>

namespace {
constexpr std::size_t kBandLine = 2;
}  // namespace

ThumbListBinding::ThumbListBinding(ThumbList& list, ThumbnailListModel& model, ThumbnailListView* view,
                                   QObject* parent)
    : QObject(parent), list_(list), model_(model), view_(view) {
  list_.SetListener([this](const ThumbListChange& change) { Follow(change); });
  connect(&model_, &ThumbnailListModel::PictureLoaded, this, [this](int index) {
    constexpr int kKept = 4000;
    // The hash is emptied whole at 4000 pictures, before the insert, so it never holds more; a
    // dropped picture is loaded again when its entry is next copied.
    if (loaded_.size() >= kKept) loaded_.clear();
    loaded_.insert(model_.FileName(index), model_.Picture(index));
    emit FilePictureShown(index, model_.FileName(index), model_.Picture(index));
  });
  connect(&model_, &ThumbnailListModel::LoadFinished, this, [this](int index, bool loaded) {
    // A load that ends without a picture and without a problem is not remembered, so the next copy
    // of the entry asks for it again.
    if (!loaded && model_.Problem(index) != PictureProblem::kNone)
      failed_.insert(model_.FileName(index), model_.Problem(index));
  });
  if (view_) {
    connect(view_, &ThumbnailListView::EntrySelected, this, [this](int index) {
      if (selecting_ || applying_) return;
      selecting_ = true;
      // Should the list report this selection back while Select runs, Follow finds selecting_ set
      // and leaves the view alone.
      list_.Select(index);
      selecting_ = false;
    });
  }
  Reload();
}

// The list's listener captures this object, so it is taken off here; the list must outlive the
// binding.
ThumbListBinding::~ThumbListBinding() { list_.SetListener(nullptr); }

void ThumbListBinding::Reload() {
  model_.Clear();
  for (int i = 0; i < list_.Count(); ++i) {
    model_.Append();
    CopyEntry(i);
  }
  if (view_) {
    selecting_ = true;
    view_->SetSelectedIndex(list_.Selected());
    selecting_ = false;
    view_->Refresh();
  }
  emit Reloaded();
}

// Tries the entry's own picture, then the page file's thumbnail, then the kept picture, and only
// then a background load. The row must already exist in the model.
void ThumbListBinding::CopyEntry(int index) {
  const ThumbItem& item = list_.Item(index);
  QImage picture = item.picture;
  if (picture.isNull() && !item.page_file.isEmpty()) {
    // Read on the spot at each copy and not kept; if it fails the entry stays without a picture,
    // as the file load below is only for entries without a page file.
    if (const Result<QByteArray> jpeg =
            ReadPageBlock(ResolvePath(item.page_file), item.page_sign, PageBlock::Thumb);
        jpeg)
      picture = StripThumbnailOfJpeg(*jpeg, model_.ThumbnailSize() * model_.DevicePixelRatio());
  }
  model_.SetFileName(index, item.file_name);
  const bool from_file = picture.isNull() && item.page_file.isEmpty();
  if (from_file) picture = loaded_.value(item.file_name);
  // The end iterator stands for "no failure known", also for entries that do not depend on a
  // loaded file.
  const auto failed = from_file ? failed_.constFind(item.file_name) : failed_.constEnd();
  if (!picture.isNull()) {
    model_.SetPicture(index, picture);
    if (from_file) emit FilePictureShown(index, item.file_name, picture);
  } else if (failed == failed_.constEnd() && !item.file_name.isEmpty() && item.page_file.isEmpty() &&
             item.problem != PictureProblem::kMissing) {  // nothing of a missing photo is to be read
    model_.LoadFile(index, item.file_name);
  }
  // The document's own problem outranks a remembered load failure.
  model_.SetProblem(index, item.problem != PictureProblem::kNone ? item.problem
                           : failed != failed_.constEnd()        ? *failed
                                                                 : PictureProblem::kNone);
  // The name line's colour is its band: the list's current colour marks the entry (the current page,
  // a used photo); the text itself keeps the list's caption colour.
  for (int line = 0; line < ThumbList::kCaptionLines; ++line) {
    const ThumbCaption& c = item.captions[std::size_t(line)];
    const bool band = line == kBandLine;
    model_.SetCaptionFont(index, line, band ? QString() : c.colour_text, c.size, c.font_name, c.style);
    model_.SetCaptionText(index, line, c.text);
  }
  model_.SetMarked(index,
                   item.captions[kBandLine].colour_text == ColorToRgbText(list_.CurrentCaptionColour()));
}

void ThumbListBinding::Follow(const ThumbListChange& change) {
  // The former value is put back at the end, so a nested call does not clear the flag for the
  // outer one.
  const bool was_applying = applying_;
  applying_ = true;
  Apply(change);
  // The view's selection stays the list's, whatever the change did to the view's rows.
  if (view_ && !selecting_ && view_->SelectedIndex() != list_.Selected()) {
    selecting_ = true;
    view_->SetSelectedIndex(list_.Selected());
    selecting_ = false;
  }
  applying_ = was_applying;
}

void ThumbListBinding::Apply(const ThumbListChange& change) {
  switch (change.kind) {
    case ThumbListChange::Reset:
      Reload();
      return;
    case ThumbListChange::Inserted:
      // Nothing is copied when the model refuses the row.
      if (model_.Insert(change.index) != ThumbnailListModel::kNone) CopyEntry(change.index);
      return;
    case ThumbListChange::Removed:
      model_.Remove(change.index);
      return;
    case ThumbListChange::Changed:
      if (change.index >= 0 && change.index < model_.Count()) CopyEntry(change.index);
      return;
    case ThumbListChange::Selected:
      if (view_ && !selecting_) {
        selecting_ = true;
        view_->SetSelectedIndex(change.index);
        view_->ShowSelected();
        selecting_ = false;
      }
      return;
  }
}
