/*
 * Reads one of the first two blocks of a package, chosen by name. The name gives a block number,
 * the sign is checked, and the block is located from offset 4 on before its bytes are read.
 */
#include "engine/document/upload_package.h"

#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>

namespace {

constexpr qint64 kPackageFirstBlock = 4;
constexpr int kPackageDescriptionBlock = 0;
constexpr int kPackageCoverBlock = 1;

}  // namespace

Result<QByteArray> ReadPackageHeadBlock(const QString& path, const QString& sign, const QString& read_type) {
  const QString name = read_type.toUpper();
  int index = -1;
  // Names are compared in upper case, so "thumb" selects the cover as "THUMB" does.
  if (name == QLatin1String("XML")) index = kPackageDescriptionBlock;
  if (name == QLatin1String("THUMB")) index = kPackageCoverBlock;
  // An unknown name fails before the file is opened.
  if (index < 0) return Fail(QStringLiteral("an upload package has no head block \"%1\"").arg(read_type));
  QFile file;
  if (Result<void> opened = OpenRegularFile(file, ResolvePath(path)); !opened)
    return Fail(QStringLiteral("cannot open the package %1: %2").arg(path, opened.error()));
  if (file.size() == 0 || !HasSignature(file, sign.toLatin1()))
    return Fail(QStringLiteral("%1 is no package of this product").arg(path));
  const Result<BlockPlace> place = FindBlock(file, kPackageFirstBlock, index);
  if (!place) return Fail(QStringLiteral("package %1: %2").arg(path, place.error()));
  // An empty block is a failure here, so a successful result has content.
  if (place->length == 0) return Fail(QStringLiteral("package %1: the block is empty").arg(path));
  Result<QByteArray> block = ReadBlock(file, *place);
  if (!block) return Fail(QStringLiteral("package %1: %2").arg(path, block.error()));
  return block;
}
