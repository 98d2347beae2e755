// The photo chooser's rules, apart from its window: the selection that spans folders, which files of
// a folder are listed, the date key, the thumbnail sizes that the slider offers, when a thumbnail is
// read again or cut to its photo's proportions, the splitter's limits, the folder line and the notice
// that the next step shows for some products.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The chosen photos, across every folder visited, in the order of choosing. A photo is known by its
// full path regardless of letter case and of a trailing "::0"; the paths are kept as given.
class SelectionList {
 public:
  // Appends the photo unless it is chosen already; true when it was added.
  bool Add(const QString& path);
  // Takes the photo out; true when it was chosen.
  bool Remove(const QString& path);
  bool Contains(const QString& path) const;
  void Clear() {
    paths_.clear();
    keys_.clear();
  }
  int Count() const { return int(paths_.size()); }
  const QStringList& Paths() const { return paths_; }
  // The stored form: "*" + the upper-case path + "*" per photo.
  QString StarText() const;
  // The key by which a photo is known.
  static QString KeyOf(const QString& path);

 private:
  QStringList paths_;
  QStringList keys_;
};

// The photos of a folder as the chooser lists them: every file by the pattern (counted in the folder
// line), and those whose content is the picture type their extension names, by name.
struct FolderListing {
  int files_by_pattern = 0;
  QStringList photos;  // full paths, in name order, case kept
};
FolderListing ListFolderPhotos(const QString& folder);
// The name patterns of the seven listed extensions.
QStringList PhotoNamePatterns();

// Whether the file's extension names one of the listed picture types.
bool HasPhotoExtension(const QString& path);
// The date taken that the file's header tells, as it tells it; "" when it tells none.
QString ReadPhotoDateTaken(const QString& path);
// The date key "YYYY:MM:DD" from a header's date-taken text ("2024:05:17 10:11:12" and the like),
// else from the file's creation (or, where the file system keeps none, change) date.
QString PhotoDateKey(const QString& date_time_original, const QString& path);

// The slider's range for a list width in pixels and a spacing s: at most m columns of some 100 pixels.
struct SliderRange {
  int min = 2;
  int max = 2;
};
SliderRange ThumbnailSliderRange(int list_width, int spacing);
// Columns for a slider value (the smallest value gives the most columns), at least 1.
int ColumnsForValue(const SliderRange& range, int value);
// The square cell's side for a number of columns, at least 1.
int ThumbnailSide(int list_width, int spacing, int columns);

// Whether a thumbnail w x h in a cell of tw x th is to be read again from a photo of W x H: it is
// smaller than the cell in both directions although the photo is larger in one.
bool ThumbnailNeedsReload(QSize thumbnail, QSize cell, QSize photo);
// The centred band to which a thumbnail is cut so that it takes the photo's proportions, when it is
// wider (or taller) than that by 6 pixels or more; nullopt when it is to stay as it is.
std::optional<QRect> ThumbnailTrim(QSize thumbnail, QSize cell, QSize photo);

// Whether a drop of the entry drag_index before the entry target changes the order.
bool DropMovesEntry(int drag_index, int target, int count);
// Whether a press moved far enough for a drag (3 pixels in x or in y).
bool PressBecomesDrag(int dx, int dy);

// The tree's width after a drag of the splitter: below the snap width it folds away; it leaves the
// list at least 2 x spacing + 300 pixels.
int SplitterTreeWidth(int wanted, int inner_width, int spacing);
inline constexpr int kTreeSnapWidth = 67;  // 1000 twips

// Whether the next step tells the user of the product's bleed: by product type and product id.
bool ProductNoticeApplies(const QString& pro_type, const QString& pro_id);
