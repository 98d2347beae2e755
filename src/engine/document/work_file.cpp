/*
 * Recognises, reads and builds work files. Both readers resolve the stored path, pass it through
 * the folder gate and only then open the file. The block numbers used for reading and the order in
 * which BuildWorkFile adds the blocks have to agree, because blocks are found by position alone.
 */
#include "engine/document/work_file.h"

#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kSignLength = 4;
constexpr qint64 kFirstBlock = 4;
constexpr int kCoverBlock = 0;
constexpr int kDescriptionBlock = 1;

}  // namespace

bool FileStartsWithSign(const QString& path, const QString& sign) {
  // Through the reader's own gate: a file that links lead out of its folder is never opened.
  const QString found = ResolvePath(path);
  // The gate is given the file's own folder, so a link may not lead from there to another place.
  const Result<QString> own = ReadablePathInFolder(QFileInfo(found).absolutePath(), found);
  if (!own || !QFileInfo(*own).isFile()) return false;
  QFile file;
  // The file is known to exist at this point, so a failure to open it counts as unreadable and
  // answers true.
  if (!OpenRegularFile(file, *own)) return true;
  const Result<QByteArray> head = ReadBytesAt(file, 0, kSignLength);
  // A failed read answers true only when the file itself reports an error; a failure without one
  // answers false.
  if (!head) return file.error() != QFileDevice::NoError;
  return *head == sign.toLatin1();
}

Result<WorkFileParts> ReadWorkFile(const QString& path, const QString& sign) {
  // A work file that links lead out of its folder is not that work's.
  const QString found = ResolvePath(path);
  const Result<QString> own = ReadablePathInFolder(QFileInfo(found).absolutePath(), found);
  if (!own) return Fail(QStringLiteral("the work file %1: %2").arg(path, own.error()));
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, *own); !opened)
    return Fail(QStringLiteral("the work file %1: %2").arg(path, opened.error()));
  if (!HasSignature(file, sign.toLatin1()))
    return Fail(QStringLiteral("%1 is no work of this product").arg(path));
  const Result<BlockPlace> cover = FindBlock(file, kFirstBlock, kCoverBlock);
  if (!cover) return Fail(QStringLiteral("work file %1: %2").arg(path, cover.error()));
  // Both blocks are located before either is read, so a bad length in the second fails before the
  // cover's bytes are loaded.
  const Result<BlockPlace> description = FindBlock(file, kFirstBlock, kDescriptionBlock);
  if (!description) return Fail(QStringLiteral("work file %1: %2").arg(path, description.error()));
  // An empty cover is accepted, but a work without a description cannot be restored and is
  // refused.
  if (description->length < 1) return Fail(QStringLiteral("work file %1 has no work description").arg(path));
  WorkFileParts parts;
  Result<QByteArray> cover_bytes = ReadBlock(file, *cover);
  if (!cover_bytes) return Fail(cover_bytes.error());
  Result<QByteArray> description_bytes = ReadBlock(file, *description);
  if (!description_bytes) return Fail(description_bytes.error());
  parts.cover = std::move(*cover_bytes);
  parts.description = std::move(*description_bytes);
  return parts;
}

Result<QByteArray> BuildWorkFile(const QString& sign, const QByteArray& cover,
                                 const QByteArray& description) {
  BlockContainerWriter writer(sign.toLatin1());
  // The cover must come first and the description second, matching kCoverBlock and
  // kDescriptionBlock.
  writer.AddBlock(cover);
  writer.AddBlock(description);
  return writer.Finish();
}
