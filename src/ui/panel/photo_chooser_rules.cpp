/*
 * Works out the photo chooser's decisions apart from its window. SelectionList alone keeps data,
 * in two lists that run in step; the other functions answer from their arguments and the files on
 * disk. A folder's files pass from name pattern to extension type to first bytes, and what fails a
 * check is left out without an error. For the thumbnails, ThumbnailSliderRange gives the limits,
 * ColumnsForValue turns a slider value into columns and ThumbnailSide turns columns into pixels,
 * all for one list width and spacing.
 */
#include "ui/panel/photo_chooser_rules.h"

#include "imaging/picture_file.h"
#include "platform/read_gate.h"
#include "platform/rounding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kListSuffix[] = "::0";  // the list's mark of a file's first picture
constexpr int kSniffBytes = 26;        // what the type checks read: a BMP's takes 26 bytes
constexpr int kColumnWidth = 100;
constexpr int kListInset = 20;
constexpr int kTrimThreshold = 6;
constexpr int kDragDistance = 3;
constexpr int kListMinimumBase = 300;

}  // namespace

QString SelectionList::KeyOf(const QString& path) {
  QString key = path;
  if (key.endsWith(QLatin1String(kListSuffix))) key.chop(int(qstrlen(kListSuffix)));
  return key.toUpper();
}

bool SelectionList::Add(const QString& path) {
  const QString key = KeyOf(path);
  if (key.isEmpty() || keys_.contains(key)) return false;
  QString kept = path;
  if (kept.endsWith(QLatin1String(kListSuffix))) kept.chop(int(qstrlen(kListSuffix)));
  // Both lists grow together: the key at an index belongs to the path at the same index, and
  // Remove relies on it.
  keys_ << key;
  paths_ << kept;
  return true;
}

bool SelectionList::Remove(const QString& path) {
  const qsizetype at = keys_.indexOf(KeyOf(path));
  if (at < 0) return false;
  keys_.removeAt(at);
  paths_.removeAt(at);
  return true;
}

bool SelectionList::Contains(const QString& path) const { return keys_.contains(KeyOf(path)); }

QString SelectionList::StarText() const {
  QString text;
  for (const QString& key : keys_) text += QLatin1Char('*') + key + QLatin1Char('*');
  return text;
}

QStringList PhotoNamePatterns() {
  return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"),
          QStringLiteral("*.tif"), QStringLiteral("*.gif"),  QStringLiteral("*.bmp"),
          QStringLiteral("*.png")};
}

FolderListing ListFolderPhotos(const QString& folder) {
  FolderListing listing;
  QDir dir(folder);
  const QStringList names =
      dir.entryList(PhotoNamePatterns(), QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  // Counted before the type checks, so it can exceed the number of photos listed.
  listing.files_by_pattern = int(names.size());
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    const int type = PictureTypeOfExtension(name);
    if (type == kFileTypeUnknown) continue;
    // Only the first bytes, through the gate: a folder of a thousand photos lists at once, and a
    // named pipe (or a link to one) among them is passed over without a wait.
    const Result<QByteArray> head = ReadRegularFileHead(path, kSniffBytes);
    if (!head || SniffPictureType(*head) != type) continue;
    listing.photos << path;
  }
  return listing;
}

bool HasPhotoExtension(const QString& path) { return PictureTypeOfExtension(path) != kFileTypeUnknown; }

QString ReadPhotoDateTaken(const QString& path) {
  const Result<PictureInfo> info = ReadPictureFileInfo(path);
  return info ? info->date_time_original : QString();
}

QString PhotoDateKey(const QString& date_time_original, const QString& path) {
  static const QRegularExpression kDate(QStringLiteral("^\\s*(\\d{4})[:\\-/.](\\d{1,2})[:\\-/.](\\d{1,2})"));
  const QRegularExpressionMatch m = kDate.match(date_time_original);
  // The zero padding makes text order date order: "2024-5-7" becomes "2024:05:07". A year 0000
  // counts as no date and falls through to the file's own dates.
  if (m.hasMatch() && m.captured(1) != QLatin1String("0000"))
    return QStringLiteral("%1:%2:%3")
        .arg(m.captured(1))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3).toInt(), 2, 10, QLatin1Char('0'));
  const QFileInfo info(path);
  QDateTime made = info.birthTime();
  if (!made.isValid()) made = info.metadataChangeTime();
  if (!made.isValid()) made = info.lastModified();
  return made.isValid() ? made.toString(QStringLiteral("yyyy:MM:dd")) : QString();
}

// A width of 800 with spacing 10 gives 770 / 110 = 7, so the slider runs from 2 to 7. A width of
// 150 gives 120 / 110, rounded to 1, and both ends become 1.
SliderRange ThumbnailSliderRange(int list_width, int spacing) {
  SliderRange range;
  const int m =
      int(RoundHalfEven(double(list_width - kListInset - spacing) / double(spacing + kColumnWidth)));
  // A list too narrow for two columns offers one size; never fewer than one column.
  range.max = std::max(1, m);
  if (range.max < range.min) range.min = range.max;
  return range;
}

// Turns the scale round: in a range of 2 to 7, the value 2 gives 7 columns and the value 7 gives
// 2.
int ColumnsForValue(const SliderRange& range, int value) {
  return std::max(1, range.max + range.min - std::clamp(value, range.min, range.max));
}

// For a width of 800, spacing 10 and 7 columns the side is 770 / 7 - 10 = 100.
int ThumbnailSide(int list_width, int spacing, int columns) {
  const double side = double(list_width - kListInset - spacing) / double(std::max(1, columns)) - spacing;
  return std::max(1, int(RoundHalfEven(side)));
}

bool ThumbnailNeedsReload(QSize t, QSize cell, QSize photo) {
  return t.width() >= 1 && t.width() < cell.width() && t.height() >= 1 && t.height() < cell.height() &&
         (photo.width() >= cell.width() || photo.height() >= cell.height());
}

std::optional<QRect> ThumbnailTrim(QSize t, QSize cell, QSize photo) {
  int w = t.width(), h = t.height(), pw = photo.width(), ph = photo.height();
  if (w < 1 || h < 1 || pw < 1 || ph < 1) return std::nullopt;
  // A thumbnail that is still to be read again at its size is not cut yet.
  if (w + 5 < cell.width() && h + 5 < cell.height() && pw >= cell.width() && ph >= cell.height())
    return std::nullopt;
  // When one of the two is upright and the other lies flat, the photo's sides are swapped, so that
  // the proportions are compared in the thumbnail's orientation.
  if ((double(w) / h - 1) * (double(pw) / ph - 1) < 0) std::swap(pw, ph);
  if (pw < ph) {
    const int f = int(std::floor(double(h) * pw / ph));
    // Only a band inside the picture: a thumbnail narrower than its photo's proportion stays.
    if (w - f >= kTrimThreshold) return QRect((w - f) / 2, 0, f, h);
  } else {
    // A 100 x 100 thumbnail of a 3000 x 2000 photo gets f = 66; 34 rows are spare, so the band
    // starts at row 17.
    const int f = int(std::floor(double(w) * ph / pw));
    if (h - f >= kTrimThreshold) return QRect(0, (h - f) / 2, w, f);
  }
  return std::nullopt;
}

// A drop before the entry itself or before its follower leaves the order as it is: with 5 entries,
// entry 2 stays for targets 2 and 3, and target 5 puts it last.
bool DropMovesEntry(int drag_index, int target, int count) {
  return drag_index >= 0 && drag_index < count && target >= 0 && target <= count && target != drag_index &&
         target != drag_index + 1;
}

bool PressBecomesDrag(int dx, int dy) {
  return std::abs(dx) >= kDragDistance || std::abs(dy) >= kDragDistance;
}

int SplitterTreeWidth(int wanted, int inner_width, int spacing) {
  if (wanted < kTreeSnapWidth) return 0;
  // An inner width of 1000 with spacing 10 leaves the tree at most 680. In a very narrow window
  // the limit is negative, and the tree gets 0.
  const int limit = inner_width - (2 * spacing + kListMinimumBase);
  return std::max(0, std::min(wanted, limit));
}

bool ProductNoticeApplies(const QString& pro_type, const QString& pro_id) {
  static const QStringList kAnyId{"1400000", "1200000", "4400000", "3100000", "400000",  "500000",
                                  "4100000", "4200000", "1000000", "1100000", "4700000", "5200000"};
  static const QStringList kSomeIds{"1500000", "3900000", "900000", "4300000", "4600000"};
  static const QStringList kIds{"58", "59", "67", "70", "1102", "80", "1107", "1109"};
  // The first group of types takes any id but 1113, the second only the ids listed.
  if (kAnyId.contains(pro_type)) return pro_id != QLatin1String("1113");
  return kSomeIds.contains(pro_type) && kIds.contains(pro_id);
}
