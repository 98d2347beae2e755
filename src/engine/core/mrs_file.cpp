/*
 * Gives access to the parts and the header record of a resource container, by open device or by
 * path. Reading a part turns its name into an index and lets ReadDesignBlock find that block from
 * kMrsFirstBlock on; reading the header takes the whole record at once and picks the fields out of
 * it. A wrong signature ends either before anything else is read.
 */
#include "engine/core/mrs_file.h"

#include "engine/core/design_file.h"
#include "platform/block_container.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace ModuleMrsFIle {

namespace {

// Field offsets in the file (docs/formats.md).
constexpr qint64 kAtCrc = 4;
constexpr qint64 kAtResourceId = 8;
// The identifier fills bytes 8 to 39, so this field begins at 8 + 32 = 40; the four numbers from
// here on take 4 bytes each and end at 56, where the first block starts.
constexpr qint64 kAtSizeMode = 40;
constexpr qint64 kAtReserved = 44;
constexpr qint64 kAtWidth = 48;
constexpr qint64 kAtHeight = 52;

// Listed in file order, since the position becomes the block index: "ALPHA" gives 2. A new name
// put in front would shift the others to the wrong blocks.
const QStringList& PartNames() {
  static const QStringList names{QStringLiteral("PRE"), QStringLiteral("IMAGE"), QStringLiteral("ALPHA")};
  return names;
}

Result<void> CheckSignature(QIODevice& file) {
  if (!HasSignature(file, kMrsSignature)) return Fail(QStringLiteral("not a resource container"));
  return Ok();
}

}  // namespace

Result<QByteArray> ReadMrsPartFrom(QIODevice& file, const QString& part_name) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  const int index = DesignBlockIndex(PartNames(), part_name, Qt::CaseSensitive);
  return ReadDesignBlock(file, kMrsFirstBlock, index);
}

Result<MrsHeader> ReadMrsHeaderFrom(QIODevice& file) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  const Result<HeaderRecord> record = ReadHeaderRecord(file, kMrsHeaderOffset, kMrsHeaderSize);
  if (!record) return Fail(record.error());
  MrsHeader header;
  header.Crc = record->Int32(kAtCrc);
  header.ResourceId = record->Text(kAtResourceId, kDesignIdWidth);
  header.SizeMode = record->Int32(kAtSizeMode);
  header.Reserved = record->Int32(kAtReserved);
  header.Width = record->Int32(kAtWidth);
  header.Height = record->Int32(kAtHeight);
  return header;
}

bool ReadMrsPart(const QString& path, const QString& part_name, QByteArray& bytes) {
  return ReadDesignFileInto(path, bytes, [&](QIODevice& file) { return ReadMrsPartFrom(file, part_name); });
}

bool ReadMrsHeader(const QString& path, MrsHeader& header) {
  return ReadDesignFileInto(path, header, [](QIODevice& file) { return ReadMrsHeaderFrom(file); });
}

bool VerifyMrsFile(const QString& path) { return VerifyDesignFile(path, kMrsSignature, kMrsCrcStart); }

}  // namespace ModuleMrsFIle
