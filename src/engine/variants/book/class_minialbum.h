// ClassMinialbum: the mini album ("3200000"), whose entries are openings edited as one surface (pages 2e and
// 2e + 1), with a fold down the middle.
#pragma once

#include "engine/document/class_photobook.h"

class ClassMinialbum : public ClassPhotobook {
 public:
  explicit ClassMinialbum(DocumentServices& services) : ClassPhotobook(services) {}

  ProductClass Class() const override { return ProductClass::Minialbum; }

  // ---- output ----
  // The album mock-up (book_output.h).
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                 std::int32_t quality) override;

  // ---- page model and work file ----

  // ---- template application ----
  // Item i of the index goes to entry i (its one template); the set's caption is not taken.
  void SetPageByTemplate(const QString& xmlfile) override;

  // ---- page checks ----

  // ---- used photos and captions ----
  // Openings numbered 2e and 2e + 1; the tray labels the left-half lists only.
  BookNumbering Numbering() const override { return BookNumbering::Openings; }

  // ---- removing and swapping ----
  // Entries 0 and 1 are never removed, nor one of a list at Minpage openings or fewer.
  void RemovePage(int index) override;

  // ---- templates of a work identifier ----

  // ---- guides ----
  // The margin frame along the opening's edges (0.8 cm on the cover, PageGuideMargin elsewhere), the
  // thin centre line down the fold and the label over an empty opening. No half is highlighted: the
  // opening is edited as one surface (ProductDocument::ShowActivePage does nothing).
  void ShowMargin(bool visible) override;
};
