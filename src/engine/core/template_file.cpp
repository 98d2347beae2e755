/*
 * Reads versions, headers and blocks of template and layout files, and starts the CRC test of a
 * stored template. The functions ending in "From" work on an open device and check the signature
 * before they read, except where the template version is asked for without that check. The
 * path-based functions run them through ReadDesignFile or ReadDesignFileInto and reduce a failure
 * to false or -1. Both file kinds share the section helpers and differ there only in the signature
 * check and the offset of the first block.
 */
#include "engine/core/template_file.h"
#include "engine/core/path_texts.h"

#include "engine/core/design_file.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace ModuleTemplate {

namespace {

// Field offsets in the file (docs/formats.md).
constexpr qint64 kHeaderOffset = 8;
// Each size reaches just past the last field read: a template's record ends at 8 + 60 = 68, after
// the Long at 64, and a layout's at 8 + 68 = 76, after the Long at 72.
constexpr qint64 kTemplateHeaderSize = 60;
constexpr qint64 kLayoutHeaderSize = 68;
// Identifier and version stand at the same offsets in both file kinds; from offset 44 on the
// fields differ, so a layout must not be read with the template offsets.
constexpr qint64 kAtId = 8;
constexpr qint64 kAtVersion = 40;
constexpr qint64 kAtAlbumSize = 44;
constexpr qint64 kAtWidth = 48;
constexpr qint64 kAtHeight = 52;
constexpr qint64 kAtUnnamed56 = 56;
constexpr qint64 kAtTemplateLayerCount = 60;
constexpr qint64 kAtProductPageCount = 64;
constexpr qint64 kAtShapeCode = 44;
constexpr qint64 kAtLayoutUnnamed = 48;
constexpr qint64 kAtLayoutLayerCount = 68;
constexpr qint64 kAtPhotoPlaceCount = 72;
// The blocks do not follow the header record directly: eight bytes lie between the record's end at
// 68 and this offset, as they do between 76 and 84 in a layout.
constexpr qint64 kTemplateFirstBlock = 76;
constexpr qint64 kLayoutFirstBlock = 84;
constexpr qint64 kSignatureSize = 4;
constexpr int kLayerBlock = 1;

// A name's position in this list is its block number in the file, so the order must not change,
// and kLayerBlock must stay the position of "LYR".
const QStringList& BlockNames() {
  static const QStringList names{QStringLiteral("PRE"), QStringLiteral("LYR")};
  return names;
}

// An empty sign is refused before the file is looked at. This also covers the photo prints, whose
// template_sign in the product tables is empty.
Result<void> CheckTemplateSign(QIODevice& file, const QString& template_sign) {
  if (template_sign.isEmpty()) return Fail(QStringLiteral("no open work names the template signature"));
  // Accepted without reading the file, so a file of another kind passes here and can only fail at
  // a later read.
  if (template_sign == QLatin1String(kAnyTemplateSign)) return Ok();
  const QByteArray sign = template_sign.toUtf8();
  // The length is measured in UTF-8 bytes, and a sign of any other length than four is refused
  // without comparing it with the file.
  if (sign.size() != kSignatureSize || !HasSignature(file, sign)) {
    return Fail(QStringLiteral("not a template of the signature %1").arg(template_sign));
  }
  return Ok();
}

Result<void> CheckLayoutSign(QIODevice& file) {
  if (!HasSignature(file, kLayoutSignature)) return Fail(QStringLiteral("not a layout"));
  return Ok();
}

// Turns a block name into its place in the file. An unknown name fails before the file is read,
// and a failure from FindBlock is handed on with its own text.
Result<BlockPlace> FindSection(QIODevice& file, qint64 first_block, const QString& block_name) {
  const int index = DesignBlockIndex(BlockNames(), block_name, Qt::CaseInsensitive);
  if (index < 0) return Fail(QStringLiteral("no block %1").arg(block_name));
  Result<BlockPlace> place = FindBlock(file, first_block, index);
  // An empty block counts as a failure, so callers never receive a successful result without
  // content.
  if (place && place->length == 0) return Fail(QStringLiteral("the block is empty"));
  return place;
}

// Gives the block as an array, with the layer stream's signature put in place for "LYR" only; a
// "PRE" block is returned as stored.
Result<QByteArray> ReadSectionBytes(QIODevice& file, qint64 first_block, const QString& block_name) {
  const Result<BlockPlace> place = FindSection(file, first_block, block_name);
  if (!place) return Fail(place.error());
  Result<QByteArray> bytes = ReadBlock(file, *place);
  if (!bytes) return bytes;
  // sizeof counts the terminating zero, so 14 - 1 gives the 13 characters that are written.
  const qsizetype signature_size = qsizetype(sizeof kLayerStreamSignature) - 1;
  if (DesignBlockIndex(BlockNames(), block_name, Qt::CaseInsensitive) == kLayerBlock &&
      bytes->size() > signature_size) {
    // Thirteen bytes replace thirteen bytes, so the block keeps its size and what follows stays at
    // its offset. A block of 13 bytes or fewer is left as it is, since it would hold nothing after
    // the signature.
    bytes->replace(0, signature_size, kLayerStreamSignature);
  }
  return bytes;
}

// The block is looked up before the writer is created, so a wrong name or an empty block fails
// without involving the target.
Result<void> CopySection(QIODevice& file, qint64 first_block, const QString& block_name,
                         const QString& target) {
  const Result<BlockPlace> place = FindSection(file, first_block, block_name);
  if (!place) return Fail(place.error());
  SafeFileWriter writer(ResolvePath(target));
  // Commit is reached only after the whole block has been copied; a failed copy returns without
  // it.
  if (Result<void> copied = CopyBlock(file, *place, kBlockCopyChunk, writer); !copied) return copied;
  return writer.Commit();
}

}  // namespace

// With checkSignature false, template_sign is ignored and the Long at offset 40 is returned
// whatever the file begins with.
Result<std::int32_t> ReadTemplateVersionFrom(QIODevice& file, bool checkSignature,
                                             const QString& template_sign) {
  if (checkSignature) {
    if (Result<void> sign = CheckTemplateSign(file, template_sign); !sign) return Fail(sign.error());
  }
  return ReadInt32At(file, kAtVersion);
}

Result<TemplateHeader> ReadTemplateHeaderFrom(QIODevice& file, const QString& template_sign) {
  if (Result<void> sign = CheckTemplateSign(file, template_sign); !sign) return Fail(sign.error());
  // The record is fetched in one read, so a file that ends before offset 68 fails as a whole and
  // no partly filled header is returned.
  const Result<HeaderRecord> record = ReadHeaderRecord(file, kHeaderOffset, kTemplateHeaderSize);
  if (!record) return Fail(record.error());
  TemplateHeader header;
  header.TemplateId = record->Text(kAtId, kDesignIdWidth);
  header.Version = record->Int32(kAtVersion);
  header.AlbumSize = record->Int32(kAtAlbumSize);
  header.Width = record->Int32(kAtWidth);
  header.Height = record->Int32(kAtHeight);
  header.Unnamed56 = record->Int32(kAtUnnamed56);
  header.LayerCount = record->Int32(kAtTemplateLayerCount);
  header.ProductPageCount = record->Int32(kAtProductPageCount);
  return header;
}

Result<QByteArray> ReadTemplateSectionFrom(QIODevice& file, const QString& block_name,
                                           const QString& template_sign) {
  if (Result<void> sign = CheckTemplateSign(file, template_sign); !sign) return Fail(sign.error());
  return ReadSectionBytes(file, kTemplateFirstBlock, block_name);
}

Result<void> CopyTemplateSectionFrom(QIODevice& file, const QString& block_name, const QString& template_sign,
                                     const QString& target_path) {
  if (Result<void> sign = CheckTemplateSign(file, template_sign); !sign) return sign;
  return CopySection(file, kTemplateFirstBlock, block_name, target_path);
}

Result<std::int32_t> ReadLayoutVersionFrom(QIODevice& file) {
  if (Result<void> sign = CheckLayoutSign(file); !sign) return Fail(sign.error());
  return ReadInt32At(file, kAtVersion);
}

// Returns the header whatever its version, so a caller that uses this reader directly has to
// compare Version with kDesignVersion itself.
Result<LayoutHeader> ReadLayoutHeaderFrom(QIODevice& file) {
  if (Result<void> sign = CheckLayoutSign(file); !sign) return Fail(sign.error());
  const Result<HeaderRecord> record = ReadHeaderRecord(file, kHeaderOffset, kLayoutHeaderSize);
  if (!record) return Fail(record.error());
  LayoutHeader header;
  header.LayoutId = record->Text(kAtId, kDesignIdWidth);
  header.Version = record->Int32(kAtVersion);
  header.ShapeCode = record->Int32(kAtShapeCode);
  // The five values come from offsets 48, 52, 56, 60 and 64; the next Long, at 68, is the layer
  // count.
  for (std::size_t i = 0; i < header.Unnamed48.size(); ++i) {
    header.Unnamed48[i] = record->Int32(kAtLayoutUnnamed + 4 * qint64(i));
  }
  header.LayerCount = record->Int32(kAtLayoutLayerCount);
  header.PhotoPlaceCount = record->Int32(kAtPhotoPlaceCount);
  return header;
}

Result<QByteArray> ReadLayoutSectionFrom(QIODevice& file, const QString& block_name) {
  if (Result<void> sign = CheckLayoutSign(file); !sign) return Fail(sign.error());
  return ReadSectionBytes(file, kLayoutFirstBlock, block_name);
}

// The copied block keeps the first bytes it has in the file; only ReadLayoutSectionFrom puts
// kLayerStreamSignature there.
Result<void> CopyLayoutSectionFrom(QIODevice& file, const QString& block_name, const QString& target_path) {
  if (Result<void> sign = CheckLayoutSign(file); !sign) return sign;
  return CopySection(file, kLayoutFirstBlock, block_name, target_path);
}

// The arguments after the reader are passed on to it behind the opened file. Since -1 stands for
// every failure, a caller cannot tell a missing file from a refused signature.
std::int32_t GetTemplateVersion(const QString& path, bool checkSignature, const QString& template_sign) {
  return ReadDesignFile(path, ReadTemplateVersionFrom, checkSignature, template_sign).value_or(-1);
}

// Success says nothing about the version, unlike ReadLayoutHeader, so the caller must test
// header.Version before it relies on the format.
bool ReadTemplateHeader(const QString& path, TemplateHeader& header, const QString& template_sign) {
  return ReadDesignFileInto(path, header,
                            [&](QIODevice& file) { return ReadTemplateHeaderFrom(file, template_sign); });
}

bool ReadTemplateSection(const QString& path, const QString& block_name, QByteArray& bytes,
                         const QString& template_sign, const QString& target_path) {
  // The target path alone chooses the form. A caller that needs the layer signature in place has
  // to leave it empty, because the copying form does not set it.
  if (!target_path.isEmpty())
    return ReadDesignFile(path, CopyTemplateSectionFrom, block_name, template_sign, target_path).has_value();
  return ReadDesignFileInto(
      path, bytes, [&](QIODevice& file) { return ReadTemplateSectionFrom(file, block_name, template_sign); });
}

bool VerifyTemplateFile(const QString& app_folder, const QString& template_id) {
  // Without an identifier there is no file to test. Trimming serves this question only; the path
  // below is built from the identifier as given, blanks included.
  if (TrimBlanks(template_id).isEmpty()) return true;
  // The identifier comes from the service: as a path segment it must name a file in the store and
  // nothing beside it, since a mismatch deletes what it names.
  if (!IsPlainFileName(template_id)) return false;
  // The identifier "AB12", for example, leads to Data\template\AB12.tpt under the program folder.
  const QString path =
      ResolveIn(app_folder, QStringLiteral("Data\\template\\") + template_id + QStringLiteral(".tpt"));
  return VerifyDesignFile(path, {}, kTemplateCrcStart);
}

// The signature is tested on each call; there is no switch to leave it out as in
// GetTemplateVersion.
std::int32_t GetLayoutVersion(const QString& path) {
  return ReadDesignFile(path, ReadLayoutVersionFrom).value_or(-1);
}

// The order of the two tests matters: Version is looked at only after a successful read, so a
// value the caller left in `header` cannot decide the answer. A layout of version 5 fills `header`
// and still answers false.
bool ReadLayoutHeader(const QString& path, LayoutHeader& header) {
  return ReadDesignFileInto(path, header, ReadLayoutHeaderFrom) && header.Version == kDesignVersion;
}

// Either `bytes` or the target file receives the block, never both; with a target path, `bytes` is
// not touched even on success.
bool ReadLayoutSection(const QString& path, const QString& block_name, QByteArray& bytes,
                       const QString& target_path) {
  if (!target_path.isEmpty())
    return ReadDesignFile(path, CopyLayoutSectionFrom, block_name, target_path).has_value();
  return ReadDesignFileInto(path, bytes,
                            [&](QIODevice& file) { return ReadLayoutSectionFrom(file, block_name); });
}

}  // namespace ModuleTemplate
