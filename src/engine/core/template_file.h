// Template files (".tpt") and layout files (".lyt"): the page designs that the shop's service
// supplies, each a preview and the layer stream from which a page side's layers are built. The
// routines read their versions, headers and blocks and test a template's CRC; the program never
// writes them. Byte layouts: docs/formats.md, "Template file" and "Layout file".
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class QIODevice;

namespace ModuleTemplate {

inline constexpr qint64 kTemplateCrcStart = 44;  // TemplateId and Version are not covered
inline constexpr char kLayoutSignature[] = "LOUT";
// A product whose template signature is this accepts a template of any signature.
inline constexpr char kAnyTemplateSign[] = "XXXX";
// The only format version that the apply operations accept.
inline constexpr std::int32_t kDesignVersion = 6;
// Bytes 0 to 12 of every "LYR" block handed out as an array are set to this, the layer stream's
// signature (page files keep a product marker there instead).
inline constexpr char kLayerStreamSignature[] = "IMAGEENLAYERS";
// A block copied into a file passes through a buffer of this size.
inline constexpr qint64 kBlockCopyChunk = 32768;

// The header record of a template, the 60 bytes from offset 8.
struct TemplateHeader {
  QString TemplateId;  // 32 characters as read; stored as the side's template identifier
  std::int32_t Version = 0;
  std::int32_t AlbumSize = 0;
  std::int32_t Width = 0;  // only compared with Height: the page shape of the template
  std::int32_t Height = 0;
  std::int32_t Unnamed56 = 0;   // the Long at offset 56, which nothing reads
  std::int32_t LayerCount = 0;  // 0 or less: the apply operation counts the layers of the stream
  std::int32_t ProductPageCount = 0;
};

// The header record of a layout, the 68 bytes from offset 8.
struct LayoutHeader {
  QString LayoutId;
  std::int32_t Version = 0;
  std::int32_t ShapeCode = 0;  // the first character of its decimal text: 0 portrait, 1 landscape, 2 square
  std::array<std::int32_t, 5> Unnamed48{};  // the Longs at offsets 48 to 64, which nothing reads
  std::int32_t LayerCount = 0;
  std::int32_t PhotoPlaceCount = 0;
};

// In every template routine `template_sign` is the open work's TempLateSignNew, empty when no work is
// open. A template's signature (its first four bytes) is accepted when it equals that sign exactly,
// or that sign is kAnyTemplateSign; with no work open, none is.

// The Long at offset 40; -1 for a missing file, a file too short, or (with checkSignature) a signature
// that is not accepted.
std::int32_t GetTemplateVersion(const QString& path, bool checkSignature, const QString& template_sign = {});

// Fills `header` and answers true when the signature is accepted and the record is there; false with
// `header` untouched otherwise. The version is not checked here.
bool ReadTemplateHeader(const QString& path, TemplateHeader& header, const QString& template_sign);

// Block "PRE" (the preview picture) or "LYR" (the layer stream), the name in any letter case. Without
// a target path the block goes into `bytes`, a "LYR" block of more than 13 bytes with its first 13
// set to kLayerStreamSignature. With a target path the block is copied into that file unchanged
// through a kBlockCopyChunk buffer, and `bytes` stays untouched. False, with nothing handed out, for
// a missing file, a signature not accepted, another name, an empty block, a length that is negative
// or runs past the end of the file, or a target that cannot be written.
bool ReadTemplateSection(const QString& path, const QString& block_name, QByteArray& bytes,
                         const QString& template_sign, const QString& target_path = {});

// The CRC test of the stored template with this identifier, AppFolder\Data\template\<id>.tpt: true
// for an identifier that is empty but for blanks, or when the CRC matches; otherwise false. The
// signature is not looked at. Only a CRC mismatch deletes the file (read-only ones too); an
// identifier that is not a plain file name answers false and touches nothing, and a missing file, one
// of 44 bytes or fewer, or a CRC service that answers "Error" keeps it.
bool VerifyTemplateFile(const QString& app_folder, const QString& template_id);

// The Long at offset 40 when the signature is "LOUT"; -1 otherwise and for a missing or short file.
std::int32_t GetLayoutVersion(const QString& path);

// True when the signature is "LOUT" and the header's Version is kDesignVersion. With the signature
// "LOUT" and the whole record there, `header` is filled even when the version is another.
bool ReadLayoutHeader(const QString& path, LayoutHeader& header);

// As ReadTemplateSection, with the layout's offsets and the signature "LOUT".
bool ReadLayoutSection(const QString& path, const QString& block_name, QByteArray& bytes,
                       const QString& target_path = {});

// The readers over a file already open, or bytes in a buffer; ReadDesignFile (design_file.h) runs
// them on a stored path. A section is the array form.
Result<std::int32_t> ReadTemplateVersionFrom(QIODevice& file, bool checkSignature,
                                             const QString& template_sign);
Result<TemplateHeader> ReadTemplateHeaderFrom(QIODevice& file, const QString& template_sign);
Result<QByteArray> ReadTemplateSectionFrom(QIODevice& file, const QString& block_name,
                                           const QString& template_sign);
// The section copied unchanged into the file at target_path (a stored path), written safely.
Result<void> CopyTemplateSectionFrom(QIODevice& file, const QString& block_name, const QString& template_sign,
                                     const QString& target_path);
Result<std::int32_t> ReadLayoutVersionFrom(QIODevice& file);
// The record whatever its version; ReadLayoutHeader adds the version test.
Result<LayoutHeader> ReadLayoutHeaderFrom(QIODevice& file);
Result<QByteArray> ReadLayoutSectionFrom(QIODevice& file, const QString& block_name);
Result<void> CopyLayoutSectionFrom(QIODevice& file, const QString& block_name, const QString& target_path);

}  // namespace ModuleTemplate
