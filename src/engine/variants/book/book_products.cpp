#include "engine/variants/book/book_products.h"

#include "engine/document/product_factory.h"
#include "engine/variants/book/class_album.h"
#include "engine/variants/book/class_magazine.h"
#include "engine/variants/book/class_minialbum.h"
#include "engine/variants/book/class_note_book.h"

namespace {

template <typename Book>
void Offer(ProductFactory& factory, ProductClass product_class) {
  factory.Register(product_class,
                   [](DocumentServices& services) { return std::make_shared<Book>(services); });
}

}  // namespace

void RegisterBookProducts(ProductFactory& factory) {
  Offer<ClassAlbum>(factory, ProductClass::Album);
  Offer<ClassMagazine>(factory, ProductClass::Magazine);
  Offer<ClassMinialbum>(factory, ProductClass::Minialbum);
  Offer<ClassNoteBook>(factory, ProductClass::NoteBook);
}
