// Walks every block of a container with a 4-byte head, then reads the first few blocks.
#include "platform/block_container.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {
constexpr qint64 kHead = 4;
constexpr int kBlocksWalked = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  for (int index = 0; index < kBlocksWalked; ++index) {
    const Result<BlockPlace> place = FindBlock(buffer, kHead, index);
    if (!place) break;
    if (!ReadBlock(buffer, *place)) __builtin_trap();  // a place that FindBlock answers is readable
  }
  return 0;
}
