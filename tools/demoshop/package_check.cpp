#include "package_check.h"

#include <pugixml.hpp>

#include <QtEndian>

#include <array>

namespace {

constexpr qsizetype kSignLength = 4;
constexpr qint32 kMostEntries = 32768;
constexpr char kLayerStreamSignature[] = "IMAGEENLAYERS";

// The signs whose packages the shop walks whole, by layout: two pictures per entry (the halves of a
// spread), or one (the note book's spread, a sheet or a calendar's month).
constexpr std::array<const char*, 4> kSpreadLayoutSigns{"PTBK", "ALBM", "MAGZ", "MNAB"};
constexpr std::array<const char*, 5> kOnePictureLayoutSigns{"NTBK", "MTPG", "SNPG", "CLDR", "WCDR"};

// The signs each cart address takes.
constexpr std::array<const char*, 8> kMachineIdCartSigns{"PTBK", "ALBM", "NTBK", "MTPG",
                                                         "SNPG", "CLDR", "WCDR", "PRNT"};
constexpr std::array<const char*, 2> kAddToCartSigns{"MAGZ", "MNAB"};

template <std::size_t N>
bool IsAmong(const QByteArray& sign, const std::array<const char*, N>& signs) {
  for (const char* known : signs) {
    if (sign == known) return true;
  }
  return false;
}

class Walker {
 public:
  explicit Walker(const QByteArray& bytes) : bytes_(bytes) {}

  Result<qint32> Number(const QString& what) {
    if (bytes_.size() - at_ < 4) return Fail(QStringLiteral("the package ends before %1").arg(what));
    const qint32 value = qFromLittleEndian<qint32>(bytes_.constData() + at_);
    at_ += 4;
    return value;
  }
  Result<QByteArray> Block(const QString& what) {
    const Result<qint32> length = Number(QStringLiteral("the length of ") + what);
    if (!length) return Fail(length.error());
    if (*length < 0 || *length > bytes_.size() - at_)
      return Fail(
          QStringLiteral("%1 claims %2 bytes, %3 are there").arg(what).arg(*length).arg(bytes_.size() - at_));
    QByteArray block = bytes_.mid(at_, *length);
    at_ += *length;
    return block;
  }
  Result<QByteArray> Jpeg(const QString& what) {
    Result<QByteArray> block = Block(what);
    if (!block) return block;
    // A JPEG starts with its start-of-image marker and ends with its end-of-image marker.
    if (block->size() < 4 || !block->startsWith("\xFF\xD8") || !block->endsWith("\xFF\xD9"))
      return Fail(QStringLiteral("%1 is no JPEG picture").arg(what));
    return block;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  qsizetype Left() const { return bytes_.size() - at_; }

 private:
  const QByteArray& bytes_;
  qsizetype at_ = kSignLength;
};

}  // namespace

Result<ReceivedPackage> CheckUploadPackage(const QByteArray& bytes) {
  if (bytes.size() < kSignLength) return Fail(QStringLiteral("the package is shorter than its sign"));
  ReceivedPackage package;
  package.sign = bytes.left(kSignLength);
  Walker walker(bytes);
  Result<QByteArray> description = walker.Block(QStringLiteral("the work description"));
  if (!description) return Fail(description.error());
  pugi::xml_document document;
  if (!document.load_buffer(description->constData(), static_cast<size_t>(description->size())) ||
      QLatin1String(document.document_element().name()) != QLatin1String("AlbumInfo")) {
    // Only the walked products' descriptions are known to the shop; others pass with their head.
    if (IsAmong(package.sign, kSpreadLayoutSigns) || IsAmong(package.sign, kOnePictureLayoutSigns))
      return Fail(QStringLiteral("the work description is no \"AlbumInfo\" document"));
  }
  package.description = *description;
  Result<QByteArray> cover = walker.Jpeg(QStringLiteral("the cover picture"));
  if (!cover) return Fail(cover.error());
  package.cover = *cover;

  const bool spreads = IsAmong(package.sign, kSpreadLayoutSigns);
  if (!spreads && !IsAmong(package.sign, kOnePictureLayoutSigns)) return package;
  Result<QByteArray> preview = walker.Jpeg(QStringLiteral("the preview picture"));
  if (!preview) return Fail(preview.error());
  package.preview = *preview;
  const Result<qint32> entries = walker.Number(QStringLiteral("the entry count"));
  if (!entries) return Fail(entries.error());
  if (*entries < 1 || *entries > kMostEntries)
    return Fail(QStringLiteral("the package counts %1 page entries").arg(*entries));
  package.entries = *entries;
  const int per_entry = spreads ? 2 : 1;
  for (qint32 i = 0; i < *entries; ++i) {
    for (int k = 0; k < per_entry; ++k) {
      Result<QByteArray> thumbnail =
          walker.Jpeg(QStringLiteral("thumbnail %1 of entry %2").arg(k + 1).arg(i));
      if (!thumbnail) return Fail(thumbnail.error());
      package.thumbnails.push_back(std::move(*thumbnail));
    }
  }
  for (qint32 i = 0; i < *entries; ++i) {
    Result<QByteArray> print = walker.Block(QStringLiteral("the print block of entry %1").arg(i));
    if (!print) return Fail(print.error());
    if (!print->startsWith(kLayerStreamSignature))
      return Fail(QStringLiteral("the print block of entry %1 is no layer stream").arg(i));
    package.prints.push_back(std::move(*print));
  }
  if (!walker.AtEnd()) return Fail(QStringLiteral("%1 bytes follow the last print block").arg(walker.Left()));
  package.walked = true;
  return package;
}

Result<void> CheckCartSign(CartAddressKind address, const QByteArray& sign) {
  const bool belongs = address == CartAddressKind::WithMachineId ? IsAmong(sign, kMachineIdCartSigns)
                                                                 : IsAmong(sign, kAddToCartSigns);
  if (belongs) return Ok();
  return Fail(QStringLiteral("an order of \"%1\" does not go to this cart")
                  .arg(QString::fromLatin1(sign.toPercentEncoding())));
}
