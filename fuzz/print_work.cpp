// Opens the bytes as a print order's work file: its reader, and the whole opening into the print list
// (photos named by it are looked for in an image folder beside it, which holds none).
#include "engine/document/editor_lists.h"
#include "engine/document/product_factory.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"
#include "imaging/page_surface.h"
#include "quiet_document.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/prints.wrk");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  // Only a crash counts here, so every answer is dropped.
  (void)ReadPrintWork(path);
  (void)ParsePrintOrder(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  AppState state;
  PageSurface surface;
  EditorLists lists;
  Quiet quiet;
  NullTaskHost host;
  DocumentServices services{state, surface, lists, quiet, host, quiet, quiet, &quiet};
  ProductFactory factory;
  RegisterPrintProducts(factory);
  const std::shared_ptr<ProductDocument> work = factory.Make(ProductClass::PhotoPrint, services);
  (void)work->LoadAlbum(path);
  (void)work->CreateSaveXml();
  return 0;
}
