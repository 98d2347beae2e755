// What the shop's design files (resource containers, templates, layouts, frames and masks) share
// beyond the block container: opening the file that a stored path names, finding a block by its
// name, and the CRC-32 stamp at offset 4 with the test that deletes a damaged file.
#pragma once

#include "platform/block_container.h"
#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

class QIODevice;

// The stamp: the CRC-32 (ShopCrc32) of the bytes from a fixed start, one per kind, to the end of the
// file, kept at offset 4.
inline constexpr qint64 kDesignCrcOffset = 4;

// Opens the file that a stored path names (backslashes and any letter case) for reading; a failure
// when there is no such file.
Result<void> OpenDesignFile(QFile& file, const QString& path);

// Opens the file that a stored path names and runs a reader over the open file on it, with the
// reader's further arguments: the reader's Result, or the failure to open. The same serves every
// block-container file that is read by path (work files too).
template <typename Read, typename... Args>
auto ReadDesignFile(const QString& path, Read&& read, Args&&... args)
    -> std::invoke_result_t<Read, QIODevice&, Args...> {
  QFile file;
  if (Result<void> opened = OpenDesignFile(file, path); !opened) return Fail(opened.error());
  return std::invoke(std::forward<Read>(read), static_cast<QIODevice&>(file), std::forward<Args>(args)...);
}

// The readers' Boolean calling form, kept for the members that answer true and hand their value out:
// out takes the value only when the file opens and the read succeeds.
template <typename T, typename Read>
bool ReadDesignFileInto(const QString& path, T& out, Read read) {
  return TakeValue(ReadDesignFile(path, std::move(read)), out);
}

// The index of a block name among the kind's names in file order; -1 for a name of none of them.
int DesignBlockIndex(const QStringList& names, const QString& name, Qt::CaseSensitivity sensitivity);

// The bytes of a non-empty block found by its index (the first length lying at `first_offset`).
Result<QByteArray> ReadDesignBlock(QIODevice& file, qint64 first_offset, int index);

// A header record read whole, its fields addressed by their offsets in the file, which are the
// offsets that docs/formats.md gives.
class HeaderRecord {
 public:
  HeaderRecord(QByteArray bytes, qint64 file_offset);
  // The fields must lie inside the record.
  std::int32_t Int32(qint64 file_offset) const;
  // A text field: all its bytes, padding included, as an ANSI text (DecodeAnsiText).
  QString Text(qint64 file_offset, qint64 width) const;

 private:
  QByteArray bytes_;
  qint64 file_offset_;
};

// The `size` bytes of a header record at `offset`; a failure when the file is too short for them.
Result<HeaderRecord> ReadHeaderRecord(QIODevice& file, qint64 offset, qint64 size);

// Every text field of the design files is this wide.
inline constexpr qint64 kDesignIdWidth = 32;

enum class CrcCheck { Match, Mismatch };

// Compares the stamp with the CRC-32 of the bytes from `crc_start` to the end, computed through the
// CRC service. A failure when that cannot tell: the file holds no byte from `crc_start` on, or a read
// fails, or the service answers kCrcErrorAnswer.
Result<CrcCheck> CheckDesignCrc(QIODevice& file, qint64 crc_start);

// The CRC test of a design file: true for a path that is empty but for blanks, or for a file whose
// stamp matches. Every other case answers false, and only a mismatch deletes the file (read-only
// ones too): a missing file, a wrong signature (when `signature` is not empty), a file too short to
// test or an unreadable one stays where it is.
bool VerifyDesignFile(const QString& path, QByteArrayView signature, qint64 crc_start);

// Writes the stamp into a design file held in memory (as the demo shop makes them); a failure when
// the bytes end at or before `crc_start`, since the test refuses such a file.
Result<void> StampDesignFile(QByteArray& file_bytes, qint64 crc_start);
