// ClassNoteBook: the note book ("300000"), a wire-bound book of two-page spreads whose pages are never
// removed.
#pragma once

#include "engine/variants/book/spread_book.h"

class ClassNoteBook : public SpreadBook {
 public:
  explicit ClassNoteBook(DocumentServices& services) : SpreadBook(services) {}

  ProductClass Class() const override { return ProductClass::NoteBook; }

  // ---- output ----
  // The spread with its binding on the fold; thumbtype 0 at its own size, else fitted into 140 x 140.
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t thumbtype, bool black_background,
                                 std::int32_t quality) override;
  UploadLayout PackageLayout() const override { return UploadLayout::NoteBook; }

  // ---- page model and work file ----

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----

  // ---- removing and swapping ----

  // ---- templates of a work identifier ----

  // ---- guides ----
};
