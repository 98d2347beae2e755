// ClassMagazine: the magazine ("3700000"), a book of two-page spreads with a title spread and its own page
// check.
#pragma once

#include "engine/variants/book/spread_book.h"

class ClassMagazine : public SpreadBook {
 public:
  explicit ClassMagazine(DocumentServices& services) : SpreadBook(services) {}

  ProductClass Class() const override { return ProductClass::Magazine; }

  // ---- output ----
  // The album mock-up (book_output.h).
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                 std::int32_t quality) override;

  // ---- page model and work file ----

  // ---- template application ----

  // ---- page checks ----
  // The album's check with the magazine's own notes, run together without commas.
  QString CheckPage() override;

  // ---- used photos and captions ----

  // ---- removing and swapping ----
  // Entries 0 and 1 are never removed, nor one of a list at Minpage spreads or fewer.
  void RemovePage(int index) override;

  // ---- templates of a work identifier ----

  // ---- guides ----
};
