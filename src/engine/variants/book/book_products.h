// The book products beside the photo book, offered through the product factory: the album
// ("200000"), the magazine ("3700000"), the mini album ("3200000") and the note book ("300000").
#pragma once

class ProductFactory;

// Registers ClassAlbum, ClassMagazine, ClassMinialbum and ClassNoteBook.
void RegisterBookProducts(ProductFactory& factory);
