#include "platform/block_container.h"

#include "platform/safe_file.h"

#include <QIODevice>
#include <QtEndian>

#include <limits>

namespace {

constexpr qint64 kLengthSize = 4;

QString Describe(qint64 offset, qint64 count, qint64 size) {
  return QStringLiteral("%1 bytes at offset %2 run past the end of %3 bytes")
      .arg(count)
      .arg(offset)
      .arg(size);
}

}  // namespace

bool HasSignature(QIODevice& device, QByteArrayView signature) {
  const Result<QByteArray> head = ReadBytesAt(device, 0, signature.size());
  return head.has_value() && QByteArrayView(*head) == signature;
}

Result<std::int32_t> ReadInt32At(QIODevice& device, qint64 offset) {
  Result<QByteArray> bytes = ReadBytesAt(device, offset, kLengthSize);
  if (!bytes) return Fail(bytes.error());
  return Int32At(*bytes, 0);
}

Result<QByteArray> ReadBytesAt(QIODevice& device, qint64 offset, qint64 count) {
  const qint64 size = device.size();
  // Written so that no sum can overflow, whatever the offset and count.
  if (offset < 0 || count < 0 || offset > size || count > size - offset)
    return Fail(Describe(offset, count, size));
  if (!device.seek(offset))
    return Fail(QStringLiteral("cannot go to offset %1: %2").arg(offset).arg(device.errorString()));
  QByteArray bytes = device.read(count);
  if (bytes.size() != count) {
    return Fail(QStringLiteral("read %1 of %2 bytes at offset %3").arg(bytes.size()).arg(count).arg(offset));
  }
  return bytes;
}

Result<BlockPlace> FindBlock(QIODevice& device, qint64 first_offset, int index) {
  if (index < 0) return Fail(QStringLiteral("no block %1").arg(index));
  const qint64 size = device.size();
  qint64 at = first_offset;
  for (int i = 0;; ++i) {
    const Result<std::int32_t> length = ReadInt32At(device, at);
    if (!length) return Fail(QStringLiteral("length of block %1: %2").arg(i).arg(length.error()));
    if (*length < 0) return Fail(QStringLiteral("block %1 has the negative length %2").arg(i).arg(*length));
    const BlockPlace place{at + kLengthSize, *length};
    if (place.length > size - place.start) {
      return Fail(QStringLiteral("block %1: %2").arg(i).arg(Describe(place.start, place.length, size)));
    }
    if (i == index) return place;
    at = place.start + place.length;
  }
}

Result<QByteArray> ReadBlock(QIODevice& device, const BlockPlace& place) {
  return ReadBytesAt(device, place.start, place.length);
}

Result<void> CopyBlock(QIODevice& device, const BlockPlace& place, qint64 chunk_size,
                       SafeFileWriter& target) {
  if (chunk_size <= 0) return Fail(QStringLiteral("a copy needs a buffer"));
  const qint64 whole_chunks = place.length / chunk_size;
  const qint64 rest = place.length % chunk_size;
  qint64 at = place.start;
  for (qint64 i = 0; i < whole_chunks; ++i) {
    Result<QByteArray> chunk = ReadBytesAt(device, at, chunk_size);
    if (!chunk) return Fail(chunk.error());
    target.Write(*chunk);
    at += chunk_size;
  }
  if (rest != 0) {
    Result<QByteArray> chunk = ReadBytesAt(device, at, rest);
    if (!chunk) return Fail(chunk.error());
    target.Write(*chunk);
  }
  return Ok();
}

std::int32_t Int32At(QByteArrayView bytes, qsizetype offset) {
  Q_ASSERT(offset >= 0 && offset + kLengthSize <= bytes.size());
  return qFromLittleEndian<qint32>(bytes.data() + offset);
}

BlockContainerWriter::BlockContainerWriter(QByteArray head) : bytes_(std::move(head)) {}

void BlockContainerWriter::AddBlock(QByteArrayView bytes) {
  if (!failure_.isEmpty()) return;
  if (bytes.size() > std::numeric_limits<std::int32_t>::max()) {
    failure_ = QStringLiteral("a block of %1 bytes does not fit a 32-bit length").arg(bytes.size());
    return;
  }
  PutInt32At(bytes_, bytes_.size(), static_cast<std::int32_t>(bytes.size()));
  bytes_.append(bytes);
}

Result<QByteArray> BlockContainerWriter::Finish() const {
  if (!failure_.isEmpty()) return Fail(failure_);
  return bytes_;
}

void PutInt32At(QByteArray& bytes, qsizetype offset, std::int32_t value) {
  if (bytes.size() < offset + kLengthSize) bytes.resize(offset + kLengthSize, '\0');
  qToLittleEndian<qint32>(value, bytes.data() + offset);
}

QByteArray Int32Bytes(std::int32_t value) {
  QByteArray bytes;
  PutInt32At(bytes, 0, value);
  return bytes;
}

void WriteBlock(SafeFileWriter& target, QByteArrayView block) {
  target.Write(Int32Bytes(std::int32_t(block.size())));
  target.Write(block);
}
