// Orders photos by colour: each thumbnail is reduced to a colour signature (the shares of its pixels
// in seven hue bands), from which the hue sort writes the bands' rank order as the sort key and the
// similarity sort gathers photos of alike hue distributions into groups. The sorts work on any list
// of thumbnails through PhotoSortList, on the thumbnails that it holds: a list sorts once its own
// loads have ended, so that no photo is decoded for a sort (nor twice) and the sort waits for none; an
// entry without a thumbnail then is a photo that does not load, and has the empty signature. The list
// is then sorted by caption line 0 by its caller.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kHueBands = 7;

struct ColorSignature {
  std::array<float, kHueBands> BandShare{};  // 0..1 each, together 1 within rounding
  QString HueOrder;                          // band digits from the largest share to the smallest
};

// The band of a hue level (0..255, the hue circle in one byte; above 255 counts to band 0).
int HueBandOfLevel(int level);
// The band digits by falling share, as the exchange loop over the seven shares leaves them.
QString HueOrderOfShares(const std::array<float, kHueBands>& shares);
// The signature of a picture after automatic colour levels; a null or empty picture gives the empty
// signature (all shares 0, no hue order).
ColorSignature GetColorSignature(const QImage& picture);
// Similarity of two signatures, -10000 .. 10000; 10000 for equal shares.
std::int32_t CompareColorSignatures(const ColorSignature& a, const ColorSignature& b);

// The keys of the two sorts for signatures in list order.
QStringList HueSortKeys(const std::vector<ColorSignature>& signatures);
QStringList SimilaritySortKeys(const std::vector<ColorSignature>& signatures);

// A thumbnail list as the sorts see it.
class PhotoSortList {
 public:
  virtual ~PhotoSortList() = default;
  virtual int Count() const = 0;
  // Sorts the entries ascending by the text of a caption line.
  virtual void SortByCaption(int line) = 0;
  // The picture the list holds for an entry (null when none is loaded).
  virtual QImage Thumbnail(int index) const = 0;
  // Writes the key into caption line 0 (hidden: size 1 in the list's plain caption colour).
  virtual void SetSortKey(int index, const QString& key) = 0;
  // Suspends painting and shows the busy pointer while a sort runs (false resumes both).
  virtual void SetBusy(bool busy) = 0;
};

namespace ModuleComparePhoto {
void SortPhotosByHue(PhotoSortList& list, std::int32_t PresortLine);
void SortPhotosBySimilarity(PhotoSortList& list, std::int32_t PresortLine);
}  // namespace ModuleComparePhoto
