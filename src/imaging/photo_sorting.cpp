#include "imaging/photo_sorting.h"

#include "imaging/imaging_ops.h"
#include "platform/rounding.h"

#include <QtConcurrent>

#include <algorithm>

namespace {

// The clips of the automatic levels before the analysis, in hundredths of a per cent.
constexpr int kLevelClip = 15;
constexpr int kHuePlane = 0;
// A pair joins one group from a rounded score of 91 (of 100) upwards.
constexpr double kGroupThreshold = 90;
constexpr float kLeaderScore = 100;
constexpr int kKeyDigits = 4;
constexpr int kScoreDigits = 3;
constexpr int kHueOrderDigits = 3;

// The shares of a hue plane's pixels in the bands; the empty signature for a plane without pixels.
ColorSignature SignatureOfHuePlane(const QImage& hue) {
  ColorSignature signature;
  const std::int32_t pixels = std::int32_t(RoundHalfEven(float(hue.width()) * float(hue.height())));
  if (pixels <= 0) return signature;
  const std::array<std::int64_t, 256> counts = Histogram(hue, 0);
  for (int level = 0; level < int(counts.size()); ++level) {
    float& share = signature.BandShare[size_t(HueBandOfLevel(level))];
    share = float(double(share) + double(counts[size_t(level)]) / double(pixels));
  }
  signature.HueOrder = HueOrderOfShares(signature.BandShare);
  return signature;
}

QString Padded(std::int64_t number, int digits) {
  return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

// Thumbnails of the list in its order after the presort, one signature each.
std::vector<ColorSignature> AnalyseList(PhotoSortList& list, std::int32_t presort_line) {
  list.SortByCaption(presort_line);
  QList<QImage> pictures;
  for (int i = 0; i < list.Count(); ++i) pictures << list.Thumbnail(i);
  // Each thumbnail is analysed on its own: all cores share the work.
  const QList<ColorSignature> signatures = QtConcurrent::blockingMapped(pictures, GetColorSignature);
  return std::vector<ColorSignature>(signatures.begin(), signatures.end());
}

}  // namespace

int HueBandOfLevel(int level) {
  constexpr int kBandEnds[] = {20, 36, 46, 112, 138, 196, 224};  // the last level of bands 0..6
  if (level < 0 || level > 255) return 0;
  for (int band = 0; band < kHueBands; ++band)
    if (level <= kBandEnds[band]) return band;
  return 0;  // 225..255 close the circle in band 0
}

QString HueOrderOfShares(const std::array<float, kHueBands>& shares) {
  std::array<float, kHueBands> s = shares;
  std::array<int, kHueBands> order{};
  for (int k = 0; k < kHueBands; ++k) order[size_t(k)] = k;
  for (size_t i = 0; i < size_t(kHueBands); ++i)
    for (size_t j = i + 1; j < size_t(kHueBands); ++j)
      if (s[i] < s[j]) {
        std::swap(s[i], s[j]);
        std::swap(order[i], order[j]);
      }
  QString text;
  for (const int band : order) text += QString::number(band);
  return text;
}

ColorSignature GetColorSignature(const QImage& picture) {
  if (picture.isNull() || picture.width() < 1 || picture.height() < 1) return {};
  QImage levelled = picture.convertToFormat(QImage::Format_RGB32);
  AutoColourLevels(levelled, kLevelClip, kLevelClip);
  const std::array<QImage, 3> planes = SplitPlanes(levelled, kPlanesHsv);
  return SignatureOfHuePlane(planes[kHuePlane]);
}

std::int32_t CompareColorSignatures(const ColorSignature& a, const ColorSignature& b) {
  float distance = 0;
  for (size_t k = 0; k < size_t(kHueBands); ++k) {
    const double difference = double(a.BandShare[k]) - double(b.BandShare[k]);
    distance = float(double(distance) + difference * difference);
  }
  return std::int32_t(RoundHalfEven((1.0 - double(distance)) * 10000.0));
}

QStringList HueSortKeys(const std::vector<ColorSignature>& signatures) {
  QStringList keys;
  for (const ColorSignature& s : signatures) keys << s.HueOrder;
  return keys;
}

QStringList SimilaritySortKeys(const std::vector<ColorSignature>& signatures) {
  const int n = int(signatures.size());
  std::vector<float> best(size_t(n), 0.0f);
  std::vector<int> leader(size_t(n), -1);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double s =
          double(RoundHalfEven(CompareColorSignatures(signatures[size_t(i)], signatures[size_t(j)]) / 100.0));
      if (double(best[size_t(j)]) < s && s > kGroupThreshold) {
        if (double(best[size_t(i)]) < s) {
          leader[size_t(i)] = i;
          best[size_t(i)] = kLeaderScore;
        }
        leader[size_t(j)] = leader[size_t(i)];
        best[size_t(j)] = float(s);
      }
    }
  }
  // Keys compare as texts: leader numbers take as many digits as the longest list index needs, so
  // that a list of more than 10000 photos still keeps its groups in leader order and the photos in
  // no group after them.
  const int leader_digits = std::max(kKeyDigits, int(QString::number(std::max(0, n - 1)).size()));
  const QString no_group = QString(leader_digits, QLatin1Char('9')) + QLatin1Char('_');
  QStringList keys;
  for (int i = 0; i < n; ++i) {
    if (leader[size_t(i)] < 0) {
      const QString& order = signatures[size_t(i)].HueOrder;
      keys << (order.isEmpty() ? no_group : no_group + Padded(order.toLongLong(), kHueOrderDigits));
    } else {
      keys << Padded(leader[size_t(i)], leader_digits) + QLatin1Char('_') +
                  Padded(RoundHalfEven(best[size_t(i)]), kScoreDigits);
    }
  }
  return keys;
}

namespace ModuleComparePhoto {

void SortPhotosByHue(PhotoSortList& list, std::int32_t PresortLine) {
  if (list.Count() == 0) return;
  list.SetBusy(true);
  const QStringList keys = HueSortKeys(AnalyseList(list, PresortLine));
  for (int i = 0; i < keys.size() && i < list.Count(); ++i) list.SetSortKey(i, keys[i]);
  list.SetBusy(false);
}

void SortPhotosBySimilarity(PhotoSortList& list, std::int32_t PresortLine) {
  if (list.Count() == 0) return;
  list.SetBusy(true);
  const QStringList keys = SimilaritySortKeys(AnalyseList(list, PresortLine));
  for (int i = 0; i < keys.size() && i < list.Count(); ++i) list.SetSortKey(i, keys[i]);
  list.SetBusy(false);
}

}  // namespace ModuleComparePhoto
