#include "engine/core/frame_file.h"

#include "engine/core/design_file.h"
#include "platform/block_container.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace ModuleFrameFile {

namespace {

// Field offsets in the file (docs/formats.md).
constexpr qint64 kHeaderOffset = 4;
constexpr qint64 kHeaderSize = 104;
constexpr qint64 kAtCrc = 4;
constexpr qint64 kAtFrameId = 8;
constexpr qint64 kAtFrameMaskId = 40;
constexpr qint64 kAtListNumber = 72;
constexpr qint64 kAtUnnamed76 = 76;
constexpr qint64 kAtUnnamed80 = 80;
constexpr qint64 kAtMarginLeft = 84;
constexpr qint64 kAtMarginTop = 88;
constexpr qint64 kAtOpeningWidth = 92;
constexpr qint64 kAtOpeningHeight = 96;
constexpr qint64 kAtMarginRight = 100;
constexpr qint64 kAtMarginBottom = 104;
constexpr qint64 kFirstBlock = 108;

const QStringList& BlockNames() {
  static const QStringList names{QStringLiteral("PRE"), QStringLiteral("IMAGE"), QStringLiteral("ALPHA"),
                                 QStringLiteral("MASK")};
  return names;
}

Result<void> CheckSignature(QIODevice& file) {
  if (!HasSignature(file, kFrameSignature)) return Fail(QStringLiteral("not a frame file"));
  return Ok();
}

}  // namespace

Result<QByteArray> ReadFrameSectionFrom(QIODevice& file, const QString& block_name) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  return ReadDesignBlock(file, kFirstBlock, DesignBlockIndex(BlockNames(), block_name, Qt::CaseSensitive));
}

Result<FrameHeader> ReadFrameHeaderFrom(QIODevice& file) {
  if (Result<void> sign = CheckSignature(file); !sign) return Fail(sign.error());
  const Result<HeaderRecord> record = ReadHeaderRecord(file, kHeaderOffset, kHeaderSize);
  if (!record) return Fail(record.error());
  FrameHeader header;
  header.Crc = record->Int32(kAtCrc);
  header.FrameId = record->Text(kAtFrameId, kDesignIdWidth);
  header.FrameMaskId = record->Text(kAtFrameMaskId, kDesignIdWidth);
  header.ListNumber = record->Int32(kAtListNumber);
  header.Unnamed76 = record->Int32(kAtUnnamed76);
  header.Unnamed80 = record->Int32(kAtUnnamed80);
  header.MarginLeft = record->Int32(kAtMarginLeft);
  header.MarginTop = record->Int32(kAtMarginTop);
  header.OpeningWidth = record->Int32(kAtOpeningWidth);
  header.OpeningHeight = record->Int32(kAtOpeningHeight);
  header.MarginRight = record->Int32(kAtMarginRight);
  header.MarginBottom = record->Int32(kAtMarginBottom);
  return header;
}

bool ReadFrameSection(const QString& path, const QString& block_name, QByteArray& bytes) {
  return ReadDesignFileInto(path, bytes,
                            [&](QIODevice& file) { return ReadFrameSectionFrom(file, block_name); });
}

bool ReadFrameHeader(const QString& path, FrameHeader& header) {
  return ReadDesignFileInto(path, header, [](QIODevice& file) { return ReadFrameHeaderFrom(file); });
}

bool VerifyFrameFile(const QString& path) { return VerifyDesignFile(path, kFrameSignature, kFrameCrcStart); }

}  // namespace ModuleFrameFile
