// ClassAlbum: the album ("200000"), a book of two-page spreads with a title spread.
#pragma once

#include "engine/variants/book/spread_book.h"

class ClassAlbum : public SpreadBook {
 public:
  explicit ClassAlbum(DocumentServices& services) : SpreadBook(services) {}

  ProductClass Class() const override { return ProductClass::Album; }

  // ---- output ----
  // The album mock-up (book_output.h).
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                 std::int32_t quality) override;

  // ---- page model and work file ----

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----

  // ---- removing and swapping ----
  // Entries 0 and 1 are never removed, nor one of a list at (Minpage + 1) / 2 spreads or fewer.
  void RemovePage(int index) override;
  // The frame goes with its photo, and the mask backup and frame offsets follow.
  void SwapPage() override;

  // ---- templates of a work identifier ----

  // ---- guides ----
};
