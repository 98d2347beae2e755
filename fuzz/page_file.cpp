// Reads the bytes as a photo book's page file: its head as opening a work reads it, each block, and
// the page values and the layer stream they hold.
#include "engine/document/page_file.h"
#include "engine/core/utf8_text.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/0.pag");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  const QString sign = QStringLiteral("PBP");
  (void)ReadPageHead(path, sign);
  (void)PageFileLayersInPlace(path, sign);
  Result<QByteArray> values = ReadPageBlock(path, sign, PageBlock::Values);
  if (values) {
    const Result<QString> text = Utf8ToString(*values);
    if (text) (void)ParsePageXml(*text);
  }
  (void)ReadPageBlock(path, sign, PageBlock::Thumb);
  const Result<QByteArray> layers = ReadPageBlock(path, sign, PageBlock::Layers);
  if (layers) {
    PageSurface surface;
    (void)ReadLayerStream(*layers, surface);
  }
  return 0;
}
