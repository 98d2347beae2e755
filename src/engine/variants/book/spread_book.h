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
  // The album's and the magazine's guides: the margin frame along the spread's outer edges (0.8 cm on
  // the cover spread, PageGuideMargin elsewhere), the fold band one centimetre either side of the fold,
  // and a label over each empty half; the title spread's left half, no page, always has its own.
  void ShowMargin(bool visible) override;
  // Frames the half being edited (page 0 the left, any other the right) and hides the other's frame;
  // with visible false hides both. The note book's too.
  void ShowActivePage(bool visible, int page) override;

 protected:
  // The margin frame of the whole spread for a guide of guide_cm centimetres, at the surface's zoom.
  void PlaceSpreadFrame(double guide_cm);
  // "PageInfo0" and then "PageInfo1", each shown over its empty half or hidden.
  void ShowHalfLabels();
};
