#include "engine/document/upload_package.h"

#include "engine/core/block_container.h"
#include "platform/paths.h"

#include <QFile>

namespace {

constexpr qint64 kPackageFirstBlock = 4;
constexpr int kPackageDescriptionBlock = 0;
constexpr int kPackageCoverBlock = 1;

}  // namespace

bool ReadPackageHeadBlock(const QString& path, const QString& sign, const QString& read_type,
                          QByteArray& bytes) {
  const QString name = read_type.toUpper();
  int index = -1;
  if (name == QLatin1String("XML")) index = kPackageDescriptionBlock;
  if (name == QLatin1String("THUMB")) index = kPackageCoverBlock;
  if (index < 0) return false;
  QFile file(ResolvePath(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !HasSignature(file, sign.toLatin1()))
    return false;
  const Result<BlockPlace> place = FindBlock(file, kPackageFirstBlock, index);
  if (!place || place->length == 0) return false;
  Result<QByteArray> block = ReadBlock(file, *place);
  if (!block) return false;
  bytes = std::move(*block);
  return true;
}
