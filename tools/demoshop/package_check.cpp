/*
 * Takes an uploaded package apart and checks it against the layout that its sign calls for.
 * CheckUploadPackage() reads the head, which is the sign, the work description and the cover, and
 * then either hands a print order to WalkPrintOrder(), walks the page entries itself, or stops
 * there for other signs. All reading goes through one Walker, whose position moves forward only,
 * so the order of the calls is the package format. The first failure ends the check with a message
 * that names the part. CheckCartSign() stands apart and looks only at the sign.
 */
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
// The two cart lists share no sign, so an order is taken at one kind of address only. A new
// product needs an entry in one of them, besides its layout list above.
constexpr std::array<const char*, 2> kAddToCartSigns{"MAGZ", "MNAB"};

constexpr char kPrintSign[] = "PRNT";
constexpr qint32 kMostPrints = 100000;
// The paper of each print size in hundredths of a centimetre, which is the print's pixel sides.
constexpr std::array<std::array<int, 2>, 5> kPrintPapers{
    {{1020, 1520}, {1140, 1520}, {1270, 1780}, {1520, 2030}, {2030, 2540}}};

// The frame size and the JFIF resolution (dots per inch; 0 when the header gives none in that unit)
// of a JPEG, read from its markers without decoding it.
struct JpegFrame {
  int width = 0, height = 0, dpi = 0;
};
// Expects bytes that Walker::Jpeg() has passed, since it starts behind the two-byte start marker
// without looking at it. The resolution is found only if its segment comes before the frame
// header, because the function returns there.
Result<JpegFrame> ReadJpegFrame(const QByteArray& jpeg) {
  JpegFrame frame;
  qsizetype at = 2;
  // The cast matters where char is signed: without it a byte of 0xFF would read as -1 and no
  // marker would match.
  const auto byte = [&jpeg](qsizetype i) { return int(std::uint8_t(jpeg[i])); };
  while (at + 4 <= jpeg.size()) {
    if (byte(at) != 0xFF) return Fail(QStringLiteral("the JPEG's markers are damaged"));
    const int marker = byte(at + 1);
    // A marker may be preceded by extra 0xFF bytes. Moving on by one byte keeps the last of them
    // as the marker's first byte, so FF FF C0 is read as FF C0.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // The length counts its own two bytes but not the marker's two. A segment at 2 with length 16
    // therefore ends before 20, where the next marker is expected.
    const int length = (byte(at + 2) << 8) | byte(at + 3);
    if (length < 2 || at + 2 + length > jpeg.size())
      return Fail(QStringLiteral("a JPEG segment runs past its end"));
    const qsizetype body = at + 4;
    // Length 14 guarantees the twelve bytes behind it, of which 7 to 9 are read: the unit, where 1
    // means dots per inch, and the horizontal density. The bytes 01 2C give 300.
    if (marker == 0xE0 && length >= 14 && jpeg.mid(body, 5) == QByteArray("JFIF\0", 5) && byte(body + 7) == 1)
      frame.dpi = (byte(body + 8) << 8) | byte(body + 9);
    // C0 to CF start a frame except for three: C4 holds Huffman tables, C8 is reserved and CC sets
    // arithmetic coding.
    const bool start_of_frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame) {
      // Seven is the length field plus five bytes: the sample precision, then the height, then the
      // width, each of the two sides high byte first.
      if (length < 7) return Fail(QStringLiteral("the JPEG's frame header is cut"));
      frame.height = (byte(body + 1) << 8) | byte(body + 2);
      frame.width = (byte(body + 3) << 8) | byte(body + 4);
      return frame;
    }
    at += 2 + length;
  }
  return Fail(QStringLiteral("the JPEG has no frame header"));
}

// A number of an element or attribute text; false when it is none.
bool ReadNumber(const char* text, int& value) {
  bool ok = false;
  value = QString::fromUtf8(text).trimmed().toInt(&ok);
  return ok;
}

// Reads what follows the cover in a print order and compares it with the order XML. The caller
// must have set package.description and left the walker just behind the cover. W is a template
// parameter, so the body can stand before the definition of Walker. On failure the package may
// already hold some prints.
template <class W>
Result<void> WalkPrintOrder(W& walker, ReceivedPackage& package) {
  pugi::xml_document document;
  if (!document.load_buffer(package.description.constData(),
                            static_cast<size_t>(package.description.size())) ||
      QLatin1String(document.document_element().name()) != QLatin1String("ProInfo"))
    return Fail(QStringLiteral("the order XML is no \"ProInfo\" document"));
  const pugi::xml_node order = document.document_element();
  int resolution = 0;
  // A resolution of at least 1 also means that a print whose header gives no dots per inch, read
  // as 0, cannot match it below.
  if (!ReadNumber(order.child("Resolution").text().get(), resolution) || resolution < 1)
    return Fail(QStringLiteral("the order names no resolution"));
  const Result<qint32> count = walker.Number(QStringLiteral("the item count"));
  if (!count) return Fail(count.error());
  if (*count < 1 || *count > kMostPrints)
    return Fail(QStringLiteral("the order counts %1 items").arg(*count));
  // The position in this list is the item's number, which the Photo elements refer to by
  // Photoindex.
  std::vector<std::array<int, 2>> records;  // count and size of each record
  for (qint32 i = 0; i < *count; ++i) {
    ReceivedPrint received;
    Result<QByteArray> info = walker.Block(QStringLiteral("the Info text of item %1").arg(i));
    if (!info) return Fail(info.error());
    pugi::xml_document info_document;
    if (!info_document.load_buffer(info->constData(), static_cast<size_t>(info->size())) ||
        QLatin1String(info_document.document_element().name()) != QLatin1String("Info"))
      return Fail(QStringLiteral("the Info text of item %1 is no \"Info\" document").arg(i));
    const pugi::xml_node fields = info_document.document_element();
    int prints = 0, size = 0;
    // The size is checked here because it indexes kPrintPapers below, so only 0 to 4 pass. A count
    // of 0 is accepted.
    if (!ReadNumber(fields.child("Count").text().get(), prints) ||
        !ReadNumber(fields.child("Size").text().get(), size) || size < 0 || size >= int(kPrintPapers.size()))
      return Fail(QStringLiteral("the Info text of item %1 names no count or no print size").arg(i));
    Result<QByteArray> print = walker.Jpeg(QStringLiteral("the print of item %1").arg(i));
    if (!print) return Fail(print.error());
    const Result<JpegFrame> frame = ReadJpegFrame(*print);
    if (!frame) return Fail(QStringLiteral("the print of item %1: %2").arg(i).arg(frame.error()));
    const std::array<int, 2>& paper = kPrintPapers[std::size_t(size)];
    // The pixel sides must match exactly, upright or lying: size 0 takes 1020 x 1520 or 1520 x
    // 1020, and 1020 x 1521 fails.
    const bool upright = frame->width == paper[0] && frame->height == paper[1];
    const bool lying = frame->width == paper[1] && frame->height == paper[0];
    if (!upright && !lying)
      return Fail(QStringLiteral("the print of item %1 is %2 x %3, not the paper of size %4")
                      .arg(i)
                      .arg(frame->width)
                      .arg(frame->height)
                      .arg(size));
    if (frame->dpi != resolution)
      return Fail(QStringLiteral("the print of item %1 says %2 dpi, the order %3")
                      .arg(i)
                      .arg(frame->dpi)
                      .arg(resolution));
    Result<QByteArray> small = walker.Jpeg(QStringLiteral("the small picture of item %1").arg(i));
    if (!small) return Fail(small.error());
    received.info = std::move(*info);
    received.print = std::move(*print);
    received.small = std::move(*small);
    received.width = frame->width;
    received.height = frame->height;
    received.dpi = frame->dpi;
    package.photo_prints.push_back(std::move(received));
    records.push_back({prints, size});
  }
  if (!walker.AtEnd()) return Fail(QStringLiteral("%1 bytes follow the last item").arg(walker.Left()));
  std::vector<bool> named(records.size(), false);
  // The elements may come in any order, since each names its item. Every one must repeat the count
  // and size of that item's Info text, and a second element for the same item is refused.
  for (pugi::xml_node photo = order.child("Photo"); photo; photo = photo.next_sibling("Photo")) {
    int index = -1, prints = 0, size = 0;
    if (!ReadNumber(photo.attribute("Photoindex").value(), index) || index < 0 ||
        index >= int(records.size()))
      return Fail(QStringLiteral("a Photo element names no item of the package"));
    if (!ReadNumber(photo.attribute("Count").value(), prints) ||
        !ReadNumber(photo.attribute("sizeType").value(), size) || prints != records[std::size_t(index)][0] ||
        size != records[std::size_t(index)][1])
      return Fail(QStringLiteral("the Photo element of item %1 differs from its Info text").arg(index));
    if (named[std::size_t(index)]) return Fail(QStringLiteral("item %1 is named twice").arg(index));
    named[std::size_t(index)] = true;
  }
  // An item with a count of 0 may be missing from the XML; with a count of 1 or more it must have
  // been named above.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i][0] > 0 && !named[i])
      return Fail(QStringLiteral("item %1 is ordered but not in the order XML").arg(i));
  }
  package.walked = true;
  return Ok();
}

template <std::size_t N>
bool IsAmong(const QByteArray& sign, const std::array<const char*, N>& signs) {
  for (const char* known : signs) {
    if (sign == known) return true;
  }
  return false;
}

// A read position over the package's bytes, which it refers to and does not copy, so they must
// outlive it. The position never passes the end, as each step is checked against the bytes left
// first. After a failed Block() it may already stand behind the length, so callers stop at the
// first failure.
class Walker {
 public:
  explicit Walker(const QByteArray& bytes) : bytes_(bytes) {}

  // The value is returned as it stands, negative ones included; its range is for the caller to
  // check.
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
  // Starting behind the sign requires at least four bytes, which CheckUploadPackage() makes sure
  // of before it builds the walker.
  qsizetype at_ = kSignLength;
};

}  // namespace

// The walked flag is set only once every byte has been accounted for. For a sign outside the known
// layouts the result holds just the head, and what follows the cover is not looked at.
Result<ReceivedPackage> CheckUploadPackage(const QByteArray& bytes) {
  if (bytes.size() < kSignLength) return Fail(QStringLiteral("the package is shorter than its sign"));
  ReceivedPackage package;
  package.sign = bytes.left(kSignLength);
  Walker walker(bytes);
  Result<QByteArray> description = walker.Block(QStringLiteral("the work description"));
  if (!description) return Fail(description.error());
  pugi::xml_document document;
  // A print order also enters this branch, because its root is "ProInfo". It passes the inner
  // test, as its sign is in neither layout list, and WalkPrintOrder() checks its XML later.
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

  if (package.sign == kPrintSign) {
    if (Result<void> walked = WalkPrintOrder(walker, package); !walked) return Fail(walked.error());
    return package;
  }
  const bool spreads = IsAmong(package.sign, kSpreadLayoutSigns);
  if (!spreads && !IsAmong(package.sign, kOnePictureLayoutSigns)) return package;
  Result<QByteArray> preview = walker.Jpeg(QStringLiteral("the preview picture"));
  if (!preview) return Fail(preview.error());
  package.preview = *preview;
  const Result<qint32> entries = walker.Number(QStringLiteral("the entry count"));
  if (!entries) return Fail(entries.error());
  // The count is checked before it drives the loops, so 0, a negative number and more than 32768
  // are refused.
  if (*entries < 1 || *entries > kMostEntries)
    return Fail(QStringLiteral("the package counts %1 page entries").arg(*entries));
  package.entries = *entries;
  const int per_entry = spreads ? 2 : 1;
  // The thumbnails of all entries come before the first print block, so the two loops cannot be
  // merged. A spread package of 3 entries has 6 thumbnails, those of entry 2 at positions 4 and 5,
  // and then 3 print blocks.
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
    // Only the start of the block is compared; the layers behind the signature are not read.
    if (!print->startsWith(kLayerStreamSignature))
      return Fail(QStringLiteral("the print block of entry %1 is no layer stream").arg(i));
    package.prints.push_back(std::move(*print));
  }
  if (!walker.AtEnd()) return Fail(QStringLiteral("%1 bytes follow the last print block").arg(walker.Left()));
  package.walked = true;
  return package;
}

Result<void> CheckCartSign(CartAddressKind address, const QByteArray& sign) {
  // Any address kind other than WithMachineId is held against the second list.
  const bool belongs = address == CartAddressKind::WithMachineId ? IsAmong(sign, kMachineIdCartSigns)
                                                                 : IsAmong(sign, kAddToCartSigns);
  if (belongs) return Ok();
  // The sign comes from the upload and may hold any bytes; percent encoding keeps the message
  // readable, a byte FF showing as %FF.
  return Fail(QStringLiteral("an order of \"%1\" does not go to this cart")
                  .arg(QString::fromLatin1(sign.toPercentEncoding())));
}
