// ClassAlbum: the album ("200000"), a book of two-page spreads with a title spread.
#pragma once

#include "engine/variants/book/spread_book.h"

class ClassAlbum : public SpreadBook {
 public:
  explicit ClassAlbum(DocumentServices& services) : SpreadBook(services) {}

  ProductClass Class() const override { return ProductClass::Album; }

  // ---- page model and work file ----

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----

  // ---- removing and swapping ----

  // ---- templates of a work identifier ----

  // ---- guides ----
};
