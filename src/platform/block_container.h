// The one reader and writer of block containers, the layout that resource, template, layout, frame,
// mask, work and page files share: a signature and a header record of fixed size, then blocks in a
// fixed order, each a signed 32-bit little-endian length followed by that many bytes. A block is found
// by its place, walking the lengths from the first one; every length is checked against the bytes
// that are really there before anything is read or allocated, so a damaged or hostile file gives a
// failure value, never a zero-padded or huge block.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

class QIODevice;
class SafeFileWriter;

// Where a block's bytes lie in its container.
struct BlockPlace {
  qint64 start = 0;   // offset of the block's first byte, just after its length
  qint64 length = 0;  // never negative, and start + length never passes the end of the container
};

// True when the container begins with exactly these bytes; a container shorter than the signature
// does not begin with it.
bool HasSignature(QIODevice& device, QByteArrayView signature);

// The signed 32-bit little-endian number at an offset; a failure when its four bytes are not all there.
Result<std::int32_t> ReadInt32At(QIODevice& device, qint64 offset);

// Exactly `count` bytes from an offset; a failure, before anything is allocated, when fewer are there.
Result<QByteArray> ReadBytesAt(QIODevice& device, qint64 offset, qint64 count);

// The place of block `index` (0 is the first) of a container whose first length lies at
// `first_offset`. Every length on the way must be 0 or more and fit in the container; an empty
// block is a place of length 0, which the caller may refuse.
Result<BlockPlace> FindBlock(QIODevice& device, qint64 first_offset, int index);

// The bytes of a block found by FindBlock.
Result<QByteArray> ReadBlock(QIODevice& device, const BlockPlace& place);

// Copies a block into a file being written through a buffer of `chunk_size` bytes, so that a large
// block is never held whole in memory: place.length / chunk_size whole chunks, then the rest.
Result<void> CopyBlock(QIODevice& device, const BlockPlace& place, qint64 chunk_size, SafeFileWriter& target);

// The signed 32-bit little-endian number at `offset` of bytes that hold it (the caller has checked
// that offset + 4 <= bytes.size()).
std::int32_t Int32At(QByteArrayView bytes, qsizetype offset);

// Builds a container in memory: the head (signature and header record) as given, then each block as
// its length and its bytes. A file is written from the result with WriteFileSafely.
class BlockContainerWriter {
 public:
  explicit BlockContainerWriter(QByteArray head);

  // Appends a block. A block too long for its 32-bit length is kept as the writer's failure.
  void AddBlock(QByteArrayView bytes);
  // The container, or the first failure.
  [[nodiscard]] Result<QByteArray> Finish() const;

 private:
  QByteArray bytes_;
  QString failure_;
};

// A signed 32-bit little-endian number as its four bytes.
QByteArray Int32Bytes(std::int32_t value);

// Writes one block into a file being written: its 32-bit length, then its bytes.
void WriteBlock(SafeFileWriter& target, QByteArrayView block);

// Puts a signed 32-bit little-endian number at an offset, growing the bytes with zeros when they
// are shorter.
void PutInt32At(QByteArray& bytes, qsizetype offset, std::int32_t value);
