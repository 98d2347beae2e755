// ClassNoteBook: the note book ("300000"), a wire-bound book of two-page spreads whose pages are never
// removed.
#pragma once

#include "engine/variants/book/spread_book.h"

class ClassNoteBook : public SpreadBook {
 public:
  explicit ClassNoteBook(DocumentServices& services) : SpreadBook(services) {}

  ProductClass Class() const override { return ProductClass::NoteBook; }

  // ---- page model and work file ----
  // The note book keeps the stored AlbumType.
  Result<std::int32_t> AlbumTypeOnOpening(const Result<std::int32_t>& stored) const override;

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----

  // ---- removing and swapping ----
  // A note book's pages are never removed: nothing happens, nothing is shown.
  void RemovePage(int index) override;

  // ---- templates of a work identifier ----

  // ---- guides ----
};
