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

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----
  // Two halves to a spread, entry 1 the title spread.
  BookNumbering Numbering() const override { return BookNumbering::TitledSpreads; }

  // ---- removing and swapping ----

  // ---- templates of a work identifier ----

  // ---- guides ----
};
