// Frame files (".frm"): the decorative frames of the resource store, each a preview, the frame
// picture, its transparency and the mask of its opening, as the shop's service supplies them. The
// routines read their header and blocks and test their CRC; the program never writes them.
// Byte layout: docs/formats.md, "Frame file".
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace ModuleFrameFile {

inline constexpr char kFrameSignature[] = "VNRM";
inline constexpr qint64 kFrameCrcStart = 72;  // FrameId and FrameMaskId are not covered

// The header record, the 104 bytes from offset 4; sizes are in pixels of the frame picture. Nothing
// checks them: OpeningWidth and OpeningHeight may be 0 or negative, and whoever scales by them
// guards against that.
struct FrameHeader {
  std::int32_t Crc = 0;  // CRC-32 of the bytes from offset 72 to the end
  QString FrameId;       // 32 characters as read; "ID=" + FrameId is a layer's frame source
  QString FrameMaskId;   // the mask that belongs to the frame; "ID=" + FrameMaskId is its mask source
  std::int32_t ListNumber = 0;
  std::int32_t Unnamed76 = 0;  // the Longs at offsets 76 and 80, which nothing reads
  std::int32_t Unnamed80 = 0;
  std::int32_t MarginLeft = 0;  // frame picture left of the opening
  std::int32_t MarginTop = 0;
  std::int32_t OpeningWidth = 0;
  std::int32_t OpeningHeight = 0;
  std::int32_t MarginRight = 0;
  std::int32_t MarginBottom = 0;
};

// Block "PRE" (the preview, a JPEG picture), "IMAGE" (the frame picture, JPEG), "ALPHA" (the frame
// picture's opacity: a picture of the frame picture's size whose grey level is the opacity, 255
// opaque and 0 clear; the shop writes it as an 8-bit greyscale PNG so that the opening's edge stays
// sharp, and a reader takes any picture format that decodes, JPEG included) or "MASK" (the mask of
// the opening, JPEG, white where the photo shows). The name is compared exactly. False, with `bytes`
// untouched, for a missing file, a signature other than "VNRM", another name, an empty block, or a
// length that is negative or runs past the end of the file.
bool ReadFrameSection(const QString& path, const QString& block_name, QByteArray& bytes);

// Fills `header` when the signature is "VNRM" and the record is there; false with `header` untouched.
bool ReadFrameHeader(const QString& path, FrameHeader& header);

// The CRC test: true for a path that is empty but for blanks, or when the CRC matches; false
// otherwise. Only a CRC mismatch deletes the file (read-only ones too): a wrong signature, a file of
// 72 bytes or fewer, a read error or a CRC service that answers "Error" keeps it.
bool VerifyFrameFile(const QString& path);

// The readers over a file already open, or bytes in a buffer; ReadDesignFile (design_file.h) runs
// them on a stored path.
Result<QByteArray> ReadFrameSectionFrom(QIODevice& file, const QString& block_name);
Result<FrameHeader> ReadFrameHeaderFrom(QIODevice& file);

}  // namespace ModuleFrameFile
