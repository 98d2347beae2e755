/*
 * Reads the header record and the named blocks of a mask file and has its CRC tested. The two
 * routines over an open device check the signature first and then read at fixed offsets; the path
 * versions hand them to ReadDesignFileInto as callbacks, so both ways in share one decoding.
 */
#include "engine/core/mask_file.h"

#include "engine/core/design_file.h"
#include "platform/block_container.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace ModuleMaskFile {

namespace {

// Field offsets in the file (docs/formats.md).
constexpr qint64 kHeaderOffset = 4;
constexpr qint64 kHeaderSize = 48;
// The kAt offsets count from the start of the file, not of the record, so the first field stands
// at kHeaderOffset itself.
constexpr qint64 kAtCrc = 4;
constexpr qint64 kAtMaskId = 8;
constexpr qint64 kAtListNumber = 40;
constexpr qint64 kAtMaskWidth = 44;
constexpr qint64 kAtMaskHeight = 48;
// The blocks follow the record directly: 4 + 48 = 52.
constexpr qint64 kFirstBlock = 52;

// A name's position in this list is the block's index in the file ("PRE" 0, "MASK" 1), so the
// order here must stay that of the format.
const QStringList& BlockNames() {
  static const QStringList names{QStringLiteral("PRE"), QStringLiteral("MASK")};
  return names;
}

Result<void> CheckSignature(QIODevice& file) {
  if (!HasSignature(file, kMaskSignature)) return Fail(QStringLiteral("not a mask file"));
  return Ok();
}

}  // namespace

Result<QByteArray> ReadMaskSectionFrom(QIODevice& file, const QString& block_name) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  return ReadDesignBlock(file, kFirstBlock, DesignBlockIndex(BlockNames(), block_name, Qt::CaseSensitive));
}

Result<MaskHeader> ReadMaskHeaderFrom(QIODevice& file) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  const Result<HeaderRecord> record = ReadHeaderRecord(file, kHeaderOffset, kHeaderSize);
  if (!record) return Fail(record.error());
  MaskHeader header;
  header.Crc = record->Int32(kAtCrc);
  header.MaskId = record->Text(kAtMaskId, kDesignIdWidth);
  header.ListNumber = record->Int32(kAtListNumber);
  header.MaskWidth = record->Int32(kAtMaskWidth);
  header.MaskHeight = record->Int32(kAtMaskHeight);
  return header;
}

bool ReadMaskSection(const QString& path, const QString& block_name, QByteArray& bytes) {
  return ReadDesignFileInto(path, bytes,
                            [&](QIODevice& file) { return ReadMaskSectionFrom(file, block_name); });
}

bool ReadMaskHeader(const QString& path, MaskHeader& header) {
  return ReadDesignFileInto(path, header, [](QIODevice& file) { return ReadMaskHeaderFrom(file); });
}

bool VerifyMaskFile(const QString& path) { return VerifyDesignFile(path, kMaskSignature, kMaskCrcStart); }

}  // namespace ModuleMaskFile
