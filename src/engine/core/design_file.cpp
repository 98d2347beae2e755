#include "engine/core/design_file.h"
#include "engine/core/path_texts.h"

#include "engine/core/ansi_text.h"
#include "engine/core/crc_service.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFileInfo>
#include <QIODevice>

Result<void> OpenDesignFile(QFile& file, const QString& path) {
  if (path.isEmpty()) return Fail(QStringLiteral("no file named"));
  ReadRefusal refusal = ReadRefusal::kNone;
  if (Result<void> opened = OpenRegularFile(file, ResolvePath(path), LinkRule::kFollow, &refusal); !opened) {
    if (refusal == ReadRefusal::kNotThere) return Fail(QStringLiteral("%1: no such file").arg(path));
    return Fail(QStringLiteral("%1: %2").arg(path, opened.error()));
  }
  if (file.size() > ReadLimits::kDesignFile) {
    file.close();
    return Fail(QStringLiteral("%1 is larger than a design file is read").arg(path));
  }
  return Ok();
}

int DesignBlockIndex(const QStringList& names, const QString& name, Qt::CaseSensitivity sensitivity) {
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].compare(name, sensitivity) == 0) return i;
  }
  return -1;
}

Result<QByteArray> ReadDesignBlock(QIODevice& file, qint64 first_offset, int index) {
  if (index < 0) return Fail(QStringLiteral("no such block"));
  const Result<BlockPlace> place = FindBlock(file, first_offset, index);
  if (!place) return Fail(place.error());
  if (place->length == 0) return Fail(QStringLiteral("the block is empty"));
  return ReadBlock(file, *place);
}

HeaderRecord::HeaderRecord(QByteArray bytes, qint64 file_offset)
    : bytes_(std::move(bytes)), file_offset_(file_offset) {}

std::int32_t HeaderRecord::Int32(qint64 file_offset) const {
  return Int32At(bytes_, file_offset - file_offset_);
}

QString HeaderRecord::Text(qint64 file_offset, qint64 width) const {
  Q_ASSERT(file_offset >= file_offset_ && file_offset - file_offset_ + width <= bytes_.size());
  return DecodeAnsiText(QByteArrayView(bytes_).sliced(file_offset - file_offset_, width));
}

Result<HeaderRecord> ReadHeaderRecord(QIODevice& file, qint64 offset, qint64 size) {
  Result<QByteArray> bytes = ReadBytesAt(file, offset, size);
  if (!bytes) return Fail(QStringLiteral("header record: %1").arg(bytes.error()));
  return HeaderRecord(std::move(*bytes), offset);
}

Result<CrcCheck> CheckDesignCrc(QIODevice& file, qint64 crc_start) {
  const qint64 size = file.size();
  if (size <= crc_start) {
    return Fail(QStringLiteral("%1 bytes hold nothing from offset %2 to test").arg(size).arg(crc_start));
  }
  const Result<std::int32_t> stored = ReadInt32At(file, kDesignCrcOffset);
  if (!stored) return Fail(stored.error());
  const Result<QByteArray> covered = ReadBytesAt(file, crc_start, size - crc_start);
  if (!covered) return Fail(covered.error());
  AP_CRC crc;
  const Result<std::int32_t> computed =
      CrcAnswerToInt32(crc.ComputeCRC32_ByteArray(*covered, kShopCrcMethod));
  if (!computed) return Fail(computed.error());
  return *computed == *stored ? CrcCheck::Match : CrcCheck::Mismatch;
}

bool VerifyDesignFile(const QString& path, QByteArrayView signature, qint64 crc_start) {
  if (TrimBlanks(path).isEmpty()) return true;
  QFile file;
  if (!OpenDesignFile(file, path)) return false;
  if (!signature.isEmpty() && !HasSignature(file, signature)) return false;
  const Result<CrcCheck> check = CheckDesignCrc(file, crc_start);
  file.close();
  if (!check) return false;
  if (*check == CrcCheck::Match) return true;
  // Removing a name needs only the folder's permission, so a read-only file goes as well.
  QFile::remove(ResolvePath(path));
  return false;
}

Result<void> StampDesignFile(QByteArray& file_bytes, qint64 crc_start) {
  if (file_bytes.size() <= crc_start) {
    return Fail(QStringLiteral("%1 bytes hold nothing from offset %2 to stamp")
                    .arg(file_bytes.size())
                    .arg(crc_start));
  }
  const std::uint32_t crc = ShopCrc32(QByteArrayView(file_bytes).sliced(crc_start));
  PutInt32At(file_bytes, kDesignCrcOffset, static_cast<std::int32_t>(crc));
  return Ok();
}
