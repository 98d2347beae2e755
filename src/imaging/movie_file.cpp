/*
 * Packs a page-flip description and the pictures it names into one container, and turns a
 * container, a program with one appended or a bare description back into a movie.
 * LoadPageFlipMovie tells the three forms apart by content; both container forms go through
 * ReadMovieFileMovie, which has ReadMovieFile check and split the bytes and then hands
 * MovieOfListing two lookups over the entries. The writer and the reader share the head's offsets
 * and the rule that the description comes first, so a change to either belongs in both.
 */
#include "imaging/movie_file.h"

#include "imaging/picture_file.h"
#include "platform/block_container.h"
#include "platform/read_gate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>

#include <cstring>

namespace {

// The head: the signature, then the version and the number of entries as 32-bit numbers. Each entry
// follows as two blocks, its name in UTF-8 and its bytes; the description is the first entry.
constexpr char kMovieSignature[] = "VLRNMOVF";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kVersionOffset = 8;
constexpr qsizetype kCountOffset = 12;
// 8 bytes of signature and two 4-byte numbers make 16, so the first entry's name block starts at
// byte 16.
constexpr qsizetype kHeadSize = 16;
// The reader takes exactly this version, so raising it makes every container written before
// unreadable unless ReadMovieFile learns both.
constexpr std::int32_t kMovieVersion = 1;
constexpr int kMaxEntryNameBytes = 1024;

// The size is given so that the array's closing zero byte stays out of the comparison.
QByteArrayView Signature() { return QByteArrayView(kMovieSignature, kSignatureSize); }

// The entry of that name: the exact name first, else one that differs only in letter case, as the
// description's names are matched on the disk.
const MovieFileEntry* FindEntry(const std::vector<MovieFileEntry>& entries, const QString& name) {
  // Two passes, so that an exact match later in the list wins over an earlier one that differs in
  // letter case.
  for (const MovieFileEntry& entry : entries)
    if (entry.name == name) return &entry;
  for (const MovieFileEntry& entry : entries)
    if (entry.name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
  return nullptr;
}

}  // namespace

Result<QByteArray> BuildMovieFile(const QString& description_path) {
  const Result<QByteArray> xml = ReadRegularFile(description_path, kMaxDescriptionBytes);
  if (!xml) return Fail(xml.error());
  const Result<PageFlipListing> listing = ParsePageFlipDescription(*xml);
  if (!listing) return Fail(listing.error());
  QDir root = QFileInfo(description_path).absoluteDir();
  // Page names count from the folder above the description's own: /m/xml/pagedata.xml naming
  // pages/1.jpg means /m/pages/1.jpg. LoadPageFlipMovie goes up in the same way.
  if (!root.cdUp()) return Fail(QStringLiteral("the description lies in no folder's folder"));
  QStringList names;
  for (const QString& name : listing->page_files)
    if (!names.contains(name)) names.append(name);
  QByteArray head(kHeadSize, '\0');
  std::memcpy(head.data(), kMovieSignature, kSignatureSize);
  PutInt32At(head, kVersionOffset, kMovieVersion);
  // One more than the pictures, for the description: three distinct names give a count of 4.
  PutInt32At(head, kCountOffset, std::int32_t(names.size() + 1));
  BlockContainerWriter writer(head);
  writer.AddBlock(QByteArrayLiteral("pagedata.xml"));
  writer.AddBlock(*xml);
  std::int64_t total = xml->size();
  for (const QString& name : names) {
    const Result<QString> path = PageFilePath(root.absolutePath(), name);
    if (!path) return Fail(path.error());
    const Result<QByteArray> picture = ReadPictureFileBytes(*path);
    if (!picture) return Fail(picture.error());
    // Only the type is looked at here; the picture is not decoded, so a damaged one can still fail
    // when the movie is read.
    if (SniffPictureType(*picture) == kFileTypeUnknown)
      return Fail(QStringLiteral("the page picture %1 is no picture").arg(name));
    total += picture->size();
    if (total > kMaxMovieFileBytes) return Fail(QStringLiteral("the movie's pictures are too large"));
    writer.AddBlock(name.toUtf8());
    writer.AddBlock(*picture);
  }
  return writer.Finish();
}

Result<std::vector<MovieFileEntry>> ReadMovieFile(QByteArrayView bytes) {
  if (bytes.size() > kMaxMovieFileBytes) return Fail(QStringLiteral("the movie file is too large"));
  if (!IsMovieFile(bytes) || bytes.size() < kHeadSize) return Fail(QStringLiteral("not a movie file"));
  const std::int32_t version = Int32At(bytes, kVersionOffset);
  if (version != kMovieVersion) return Fail(QStringLiteral("a movie file of version %1").arg(version));
  const std::int32_t count = Int32At(bytes, kCountOffset);
  // At least one entry must exist, since ReadMovieFileMovie takes the first without asking; the
  // one above the page limit is the description.
  if (count < 1 || count > kMaxMoviePages + 1)
    return Fail(QStringLiteral("a movie file of %1 entries").arg(count));
  // The blocks are read in place: the buffer only looks at the caller's bytes.
  QByteArray view = QByteArray::fromRawData(bytes.data(), bytes.size());
  QBuffer device(&view);
  if (!device.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read the movie file"));
  std::vector<MovieFileEntry> entries;
  QSet<QString> seen;
  qint64 at = kHeadSize;
  for (std::int32_t i = 0; i < count; ++i) {
    // Each block is looked for where the last one ended, so the entries must follow one another
    // without gaps.
    const Result<BlockPlace> name_place = FindBlock(device, at, 0);
    if (!name_place) return Fail(QStringLiteral("entry %1's name: %2").arg(i).arg(name_place.error()));
    if (name_place->length < 1 || name_place->length > kMaxEntryNameBytes)
      return Fail(QStringLiteral("entry %1's name is %2 bytes long").arg(i).arg(name_place->length));
    const Result<BlockPlace> data_place = FindBlock(device, name_place->start + name_place->length, 0);
    if (!data_place) return Fail(QStringLiteral("entry %1's bytes: %2").arg(i).arg(data_place.error()));
    const QByteArrayView raw_name = bytes.sliced(name_place->start, name_place->length);
    const QString name = QString::fromUtf8(raw_name);
    // Bytes that are not valid UTF-8 decode to replacement characters, which encode back to other
    // bytes, so the round trip shows them.
    if (name.toUtf8() != raw_name) return Fail(QStringLiteral("entry %1's name is no UTF-8 text").arg(i));
    const Result<QString> checked = CheckedPageFile(name);
    // The name must already be in the form CheckedPageFile returns: pages//1.jpg would come back
    // as pages/1.jpg and is refused, as is a name with a backslash.
    if (!checked || *checked != name)
      return Fail(QStringLiteral("entry %1's name %2 is refused").arg(i).arg(name));
    if (i == 0 && name != QLatin1String(kMovieDescriptionName))
      return Fail(QStringLiteral("the movie file does not begin with its description"));
    // Names are compared in lower case because FindEntry falls back to ignoring case, and two such
    // entries would make its answer depend on their order.
    if (seen.contains(name.toLower())) return Fail(QStringLiteral("the movie file holds %1 twice").arg(name));
    seen.insert(name.toLower());
    // The bytes are copied here, so the entries outlive the caller's buffer.
    entries.push_back({name, bytes.sliced(data_place->start, data_place->length).toByteArray()});
    at = data_place->start + data_place->length;
  }
  // Even one extra byte is refused, so an appended container has to be passed without its trailer.
  if (at != bytes.size()) return Fail(QStringLiteral("the movie file goes on after its last entry"));
  return entries;
}

bool IsMovieFile(QByteArrayView head) { return head.startsWith(Signature()); }

Result<PageFlipMovie> ReadMovieFileMovie(QByteArrayView bytes) {
  const Result<std::vector<MovieFileEntry>> entries = ReadMovieFile(bytes);
  if (!entries) return Fail(entries.error());
  const Result<PageFlipListing> listing = ParsePageFlipDescription(entries->front().bytes);
  if (!listing) return Fail(listing.error());
  // An entry is known by its stored name, which FindEntry gives for a name in any letter case.
  const auto locate = [&entries](const QString& name) -> Result<QString> {
    // The description is an entry too, but a page that names it gets the same failure as a missing
    // picture.
    const MovieFileEntry* entry = FindEntry(*entries, name);
    if (!entry || entry == &entries->front())
      return Fail(QStringLiteral("the movie file holds no picture %1").arg(name));
    return entry->name;
  };
  // An exact comparison is enough, since MovieOfListing passes back the stored name that locate
  // returned.
  const auto read = [&entries](const QString& stored) -> Result<QByteArray> {
    for (const MovieFileEntry& entry : *entries)
      if (entry.name == stored) return entry.bytes;
    return Fail(QStringLiteral("the movie file holds no picture %1").arg(stored));
  };
  return MovieOfListing(*listing, {locate, read});
}

QByteArray EmbeddedMovieTrailer(std::int64_t length) {
  QByteArray trailer(kEmbeddedMovieMagic, 8);
  // Lowest byte first, whatever the machine's byte order: a length of 300 is stored as 2C 01 and
  // six zero bytes.
  for (int i = 0; i < 8; ++i) trailer.append(char((std::uint64_t(length) >> (8 * i)) & 0xFF));
  return trailer;
}

Result<std::optional<EmbeddedMoviePlace>> FindEmbeddedMovie(QIODevice& program_file) {
  const qint64 size = program_file.size();
  if (size < kEmbeddedMovieTrailerSize) return std::optional<EmbeddedMoviePlace>();
  const Result<QByteArray> trailer =
      ReadBytesAt(program_file, size - kEmbeddedMovieTrailerSize, kEmbeddedMovieTrailerSize);
  if (!trailer) return Fail(trailer.error());
  // A missing magic is an empty result, not a failure, so the caller can go on to try the file as
  // a description.
  if (!trailer->startsWith(QByteArrayView(kEmbeddedMovieMagic, 8)))
    return std::optional<EmbeddedMoviePlace>();
  std::uint64_t length = 0;
  // Starts at the highest byte, the trailer's last, and shifts down to the lowest.
  for (int i = 7; i >= 0; --i) length = (length << 8) | std::uint8_t(trailer->at(8 + i));
  const std::uint64_t room = std::uint64_t(size - kEmbeddedMovieTrailerSize);
  // Compared unsigned, so a length with its top bit set is too large rather than negative, and the
  // subtraction below cannot wrap. In a file of 1000 bytes the room is 984, and a length of 300
  // starts at 684.
  if (length == 0 || length > room)
    return Fail(QStringLiteral("the appended movie claims %1 bytes of %2").arg(length).arg(room));
  return std::optional<EmbeddedMoviePlace>(EmbeddedMoviePlace{qint64(room - length), qint64(length)});
}

Result<PageFlipMovie> LoadPageFlipMovie(const QString& path) {
  // A named pipe or a device in the movie's place never holds the screen saver.
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path); !opened)
    return Fail(QStringLiteral("cannot open the movie %1: %2").arg(path, opened.error()));
  // Checked before anything is read into memory; for a program the limit covers the whole file,
  // not just its movie.
  if (file.size() > kMaxMovieFileBytes) return Fail(QStringLiteral("the movie %1 is too large").arg(path));
  // Peeking leaves the position at the start, so readAll below still gets the signature.
  const QByteArray head = file.peek(64);
  if (IsMovieFile(head)) {
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) return Fail(QStringLiteral("cannot read the movie %1").arg(path));
    return ReadMovieFileMovie(bytes);
  }
  // A program with a movie appended: the container before its trailer.
  const Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(file);
  if (!place) return Fail(place.error());
  if (place->has_value()) {
    if (!file.seek((*place)->start)) return Fail(QStringLiteral("cannot read the movie %1").arg(path));
    const QByteArray bytes = file.read((*place)->length);
    if (bytes.size() != (*place)->length) return Fail(QStringLiteral("cannot read the movie %1").arg(path));
    return ReadMovieFileMovie(bytes);
  }
  // Whatever is neither container form is taken for a description, under its own size limit.
  if (file.size() > kMaxDescriptionBytes)
    return Fail(QStringLiteral("the description %1 is too large").arg(path));
  // The search for a trailer may have moved the position, and the description must be read from
  // its first byte.
  if (!file.seek(0)) return Fail(QStringLiteral("cannot read the movie %1").arg(path));
  const QByteArray xml = file.readAll();
  if (xml.size() != file.size()) return Fail(QStringLiteral("cannot read the movie %1").arg(path));
  QDir root = QFileInfo(path).absoluteDir();
  if (!root.cdUp()) return Fail(QStringLiteral("the description %1 lies in no folder's folder").arg(path));
  return ReadPageFlipDescription(xml, root.absolutePath());
}
