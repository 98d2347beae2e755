// Mask files (".msk"): the masks of the resource store that give a layer's photo its outline, each a
// preview and the mask picture, as the shop's service supplies them. The routines read their header
// and blocks and test their CRC; the program never writes them. Byte layout: docs/formats.md,
// "Mask file".
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace ModuleMaskFile {

inline constexpr char kMaskSignature[] = "VNMK";
inline constexpr qint64 kMaskCrcStart = 36;  // inside MaskId: its last 4 characters are covered

// The header record, the 48 bytes from offset 4. Nothing checks the sizes: MaskWidth and MaskHeight
// may be 0 or negative, and whoever scales by them guards against that.
struct MaskHeader {
  std::int32_t Crc = 0;  // CRC-32 of the bytes from offset 36 to the end
  QString MaskId;        // 32 characters as read; "ID=" + MaskId is a layer's mask source
  std::int32_t ListNumber = 0;
  std::int32_t MaskWidth = 0;  // pixel size of the mask picture
  std::int32_t MaskHeight = 0;
};

// Block "PRE" (the preview, a JPEG picture) or "MASK" (the mask picture, JPEG, white where the photo
// shows), the name compared exactly. False, with `bytes` untouched, for a missing file, a signature
// other than "VNMK", another name, an empty block, or a length that is negative or runs past the end
// of the file.
bool ReadMaskSection(const QString& path, const QString& block_name, QByteArray& bytes);

// Fills `header` when the signature is "VNMK" and the record is there; false with `header` untouched.
bool ReadMaskHeader(const QString& path, MaskHeader& header);

// The CRC test: true for a path that is empty but for blanks, or when the CRC matches; false
// otherwise. Only a CRC mismatch deletes the file (read-only ones too): a wrong signature, a file of
// 36 bytes or fewer, a read error or a CRC service that answers "Error" keeps it.
bool VerifyMaskFile(const QString& path);

// The readers over a file already open, or bytes in a buffer; ReadDesignFile (design_file.h) runs
// them on a stored path.
Result<QByteArray> ReadMaskSectionFrom(QIODevice& file, const QString& block_name);
Result<MaskHeader> ReadMaskHeaderFrom(QIODevice& file);

}  // namespace ModuleMaskFile
