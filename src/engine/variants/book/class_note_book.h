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
  // The note book keeps the stored AlbumType.
  Result<std::int32_t> AlbumTypeOnOpening(const Result<std::int32_t>& stored) const override;

  // ---- template application ----

  // ---- page checks ----

  // ---- used photos and captions ----
  // The strip shows the entries' names, the template list the templates' own names.
  BookNumbering Numbering() const override { return BookNumbering::NamedSpreads; }

  // ---- removing and swapping ----
  // A note book's pages are never removed: nothing happens, nothing is shown.
  void RemovePage(int index) override;

  // ---- templates of a work identifier ----
  using ClassPhotobook::OpenTemplateByUwID;
  // A set into panel list `index`, the list emptied first only with clear_list.
  void OpenTemplateByUwID(std::int16_t index, const QString& uwid, bool clear_list);
  // Every downloaded set of the work's ProID, one after the other in the template-set list; the
  // identifier given is not used.
  void OpenTemplateList(const QString& uwid) override;

  // ---- guides ----
  // The margin frame (PageGuideMargin on every spread, the cover too), the wire binding standing on the
  // fold, set up once when it is made and left as it stands afterwards, and the labels of the halves.
  void ShowMargin(bool visible) override;
};
