// SpreadBook: what the three books whose page entries are two-page spreads share, the album, the
// magazine and the note book. Entry 0 is the cover spread (the back cover on the left, the front
// cover on the right), entry 1 the title spread, whose left half is no page, and entry e carries the
// printed pages 2e - 1 and 2e. Each half is edited on its own (side 0 left, side 1 right).
// Whatever the book variants do not change is the photo book's.
#pragma once

#include "engine/document/class_photobook.h"

class SpreadBook : public ClassPhotobook {
 public:
  explicit SpreadBook(DocumentServices& services) : ClassPhotobook(services) {}

  // ---- page model and work file ----
  // pageWidth is half the spread, nearest, halves to even (1001 gives 500).
  void SetalbumWidth(std::int32_t width) override;
  // The album and the magazine open with AlbumType 0, whatever is stored.
  Result<std::int32_t> AlbumTypeOnOpening(const Result<std::int32_t>& stored) const override;

  // ---- template application ----
  // Item i of the index goes to entry i / 2: even items to the left half, odd ones to the right; it
  // stops at the first item whose entry is not there. The set's caption is not taken.
  void SetPageByTemplate(const QString& xmlfile) override;

  // ---- page checks ----

  // ---- used photos and captions ----
  // Two halves to a spread, entry 1 the title spread.
  BookNumbering Numbering() const override { return BookNumbering::TitledSpreads; }

  // ---- removing and swapping ----

  // ---- templates of a work identifier ----

  // ---- guides ----
};
