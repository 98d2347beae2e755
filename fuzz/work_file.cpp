// Opens the bytes as a work file of each book: its parts, and the whole opening with its work
// description and the page files it names (none of which exist beside it).
#include "engine/document/work_file.h"
#include "engine/core/product_tables.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/document/product_factory.h"
#include "engine/variants/book/book_products.h"
#include "imaging/page_surface.h"
#include "quiet_document.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/work.wrk");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  // Only a crash counts here, so every answer is dropped.
  QByteArray part;
  (void)ReadWorkPart(path, QStringLiteral("THUMB"), part);
  (void)ReadWorkPart(path, QStringLiteral("XML"), part);
  (void)ReadWorkFile(path, QStringLiteral("PTBK"));
  AppState state;
  PageSurface surface;
  EditorLists lists;
  Quiet quiet;
  NullTaskHost host;
  DocumentServices services{state, surface, lists, quiet, host, quiet, quiet, &quiet};
  ProductFactory factory;
  RegisterDocumentProducts(factory);
  RegisterBookProducts(factory);
  for (const ProductClass book : {ProductClass::Photobook, ProductClass::Album, ProductClass::Magazine,
                                  ProductClass::Minialbum, ProductClass::NoteBook}) {
    const std::shared_ptr<ProductDocument> work = factory.Make(book, services);
    (void)work->LoadAlbum(path);
    (void)work->CreateSaveXml();
  }
  return 0;
}
