// Resource container files (".mrs"): the backgrounds and adornments of the resource store, each a
// preview, the picture and its transparency mask, as the shop's service supplies them. The routines
// read them for the rest of the program and test their CRC; the program never writes them.
// Byte layout: docs/formats.md, "Resource container".
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace ModuleMrsFIle {

inline constexpr char kMrsSignature[] = "VNES";
inline constexpr qint64 kMrsCrcStart = 56;  // the CRC covers the blocks, not the header record
inline constexpr qint64 kMrsHeaderOffset = 4;
inline constexpr qint64 kMrsHeaderSize = 52;
inline constexpr qint64 kMrsFirstBlock = 56;
inline constexpr std::int32_t kMrsSizeFromHeader = 1;  // SizeMode: a drop takes Width and Height

// The header record, the 52 bytes from offset 4.
struct MrsHeader {
  std::int32_t Crc = 0;  // CRC-32 of the bytes from offset 56 to the end
  QString ResourceId;    // the 32 bytes of the identifier as one text, padding included. It comes
                         // from a downloaded file: it passes IsPlainFileName before it joins a path
  std::int32_t SizeMode = 0;
  std::int32_t Reserved = 0;
  std::int32_t Width = 0;  // pixel size of the picture
  std::int32_t Height = 0;
};

// The bytes of part "PRE" (the preview), "IMAGE" (the picture) or "ALPHA" (its grey-level opacity),
// the name compared exactly. False, with `bytes` untouched, for a missing file, a signature other than
// "VNES", another name, an empty part, or a length that is negative or runs past the end of the file.
bool ReadMrsPart(const QString& path, const QString& part_name, QByteArray& bytes);

// Fills the header record; false, with `header` untouched, for a missing file, a wrong signature or a
// file too short for the record.
bool ReadMrsHeader(const QString& path, MrsHeader& header);

// The CRC test: true for a path that is empty but for blanks, or when the CRC matches. False otherwise;
// only a CRC mismatch deletes the file (read-only ones too). A wrong signature, a file of 56 bytes or
// fewer, a read error or a CRC service that answers "Error" keeps it.
bool VerifyMrsFile(const QString& path);

// The readers over a file already open, or bytes in a buffer; ReadDesignFile (design_file.h) runs
// them on a stored path.
Result<QByteArray> ReadMrsPartFrom(QIODevice& file, const QString& part_name);
Result<MrsHeader> ReadMrsHeaderFrom(QIODevice& file);

}  // namespace ModuleMrsFIle
