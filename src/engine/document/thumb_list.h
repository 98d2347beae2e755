// The engine's side of a thumbnail list (the page strip, the photo tray and its full list, the
// template and resource lists, the photo chooser): entries of a picture, a file-name text and three
// caption lines, a selected entry, and the list's settings that the document reads (the two caption
// colours, the thumbnail size). The document changes it; the list widget in the user interface shows
// it and follows its changes through the listener.
#pragma once

#include "imaging/picture_problem.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ThumbCaption {
  QString text;
  QString colour_text;  // "r,g,b"; empty: the list's own colour
  int size = 0;         // points; 0: the list's own
  QString font_name;    // empty: the list's own
  QString style;        // the style text handed over with the font, unchanged
};

struct ThumbItem {
  QImage picture;  // the thumbnail; null when the view makes it from the page file or file_name
  // A page file whose stored page picture (ReadPageBlock, PageBlock::Thumb) the view reads and
  // decodes when it shows the entry, and the file's page sign.
  QString page_file, page_sign;
  QSize picture_size;  // the pixel size of the picture the entry stands for (a photo: upright)
  QString file_name;
  std::array<ThumbCaption, 3> captions;
  // Why the photo the entry stands for cannot be used; the list shows the entry marked.
  PictureProblem problem = PictureProblem::kNone;
};

// What changed, for the widget that shows the list.
struct ThumbListChange {
  enum Kind { Reset, Inserted, Removed, Changed, Selected } kind = Reset;
  int index = -1;
};

class ThumbList {
 public:
  static constexpr int kNone = -1;
  static constexpr int kCaptionLines = 3;

  int Count() const { return int(items_.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  int Append();        // an empty entry at the end; answers its index
  int Insert(int at);  // at 0..Count(); answers the index, or kNone
  bool Remove(int at);
  void Clear();

  // An index outside the list gives an empty entry; writes outside it are ignored.
  const ThumbItem& Item(int index) const;
  void SetItem(int index, ThumbItem item);
  QImage Picture(int index) const { return Item(index).picture; }
  void SetPicture(int index, const QImage& picture);
  // The entry shows the stored picture of a page file, which the view reads when it comes into sight.
  void SetPicturePageFile(int index, const QString& page_file, const QString& page_sign);
  QString FileName(int index) const { return Item(index).file_name; }
  void SetFileName(int index, const QString& file_name);
  PictureProblem Problem(int index) const { return Item(index).problem; }
  void SetProblem(int index, PictureProblem problem);
  QString CaptionText(int index, int line) const;
  void SetCaptionText(int index, int line, const QString& text);
  void SetCaptionColour(int index, int line, const QString& colour_text);
  // Font of a caption line: colour as "r,g,b", size in points, font name and style text.
  void SetCaptionFont(int index, int line, const QString& colour_text, int size, const QString& font_name,
                      const QString& style);

  int Selected() const { return selected_; }
  void Select(int index);  // kNone, or an index outside the list, selects nothing

  // The list's two caption colours (red in the low byte): the current entry's and the others'.
  std::int32_t CurrentCaptionColour() const { return current_colour_; }
  std::int32_t OtherCaptionColour() const { return other_colour_; }
  void SetCaptionColours(std::int32_t current, std::int32_t other);
  QSize ThumbnailSize() const { return thumbnail_size_; }
  void SetThumbnailSize(QSize size) { thumbnail_size_ = size; }

  // Asks the view to draw the list again.
  void Refresh() { Notify({ThumbListChange::Reset, kNone}); }
  void SetListener(std::function<void(const ThumbListChange&)> listener) { listener_ = std::move(listener); }

 private:
  ThumbItem* Mutable(int index) { return Has(index) ? &items_[std::size_t(index)] : nullptr; }
  void Notify(const ThumbListChange& change) {
    if (listener_) listener_(change);
  }

  std::vector<ThumbItem> items_;
  int selected_ = kNone;
  std::int32_t current_colour_ = 0x00FFE279;  // 121, 226, 255
  std::int32_t other_colour_ = 0;
  QSize thumbnail_size_{120, 90};
  std::function<void(const ThumbListChange&)> listener_;
};
