// ClassPhotobook: the photo book ("2400000"), the reference class of the product family. Every page
// entry is one spread edited as a single side; entry 0 is the cover (back on the left, front on the
// right). It adds to the shared members its captions, its page check, its tray labels, its guides and
// its cover mock-up.
#pragma once

#include "engine/core/language_texts.h"
#include "engine/document/book_numbering.h"
#include "engine/document/product_document.h"

class ClassPhotobook : public ProductDocument {
 public:
  explicit ClassPhotobook(DocumentServices& services) : ProductDocument(services) {}

  ProductClass Class() const override { return ProductClass::Photobook; }

  // The strip's captions by the book's numbering (the note book's are its entries' names), the current
  // entry's in the strip's highlight colour.
  void RefreshAlbumNames() override;
  // The problems of the page on the surface; a book whose halves are edited on their own tests both.
  QString CheckPage() override;
  // Brings the tray in step with the used-photo lists of every half the book edits. A call made while
  // one runs (from input handled between its photos) is not nested: the running one goes round once
  // more when it is done.
  void ImageUsedCount() override;
  // The set's templates in a panel list, captioned by the book's numbering; the photo book also takes
  // the set's caption as the work's NewCaption.
  void OpenTemplateByUwID(std::int16_t index, const QString& uwid) override;
  void ShowMargin(bool visible) override;
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                 std::int32_t quality) override;

 protected:
  // How the book numbers its entries (book_numbering.h).
  virtual BookNumbering Numbering() const { return BookNumbering::Photobook; }

  // The language texts of the page check's notes, and whether each note after the first stands behind
  // a comma (the magazine's texts bring their own).
  struct PageCheckTexts {
    int empty_frame, missing_photo, missing_text, empty_half;
    bool comma_before_notes;
  };
  static constexpr PageCheckTexts kPageCheckTexts{Texts::kEmptyPhotoFrame, Texts::kPhotoFileMissing,
                                                  Texts::kTextPictureMissing, Texts::kEmptyPage, true};
  QString CheckPageWith(const PageCheckTexts& texts) const;
  // The tray's label of one half (side) of an entry that uses a photo, by the book's numbering.
  virtual QString TrayPageLabelOf(int entry, int side) const;
  // The tray's caption line 1 of a used photo from the labels joined by commas and 50 blanks: the
  // photo book puts the blanks before the labels, the other books after them.
  virtual QString TrayPagesCaption(const QString& labels) const;
  // OpenTemplateByUwID, into a list emptied first or not.
  void OpenTemplateSet(std::int16_t index, const QString& uwid, bool clear_list);

 private:
  // One pass of ImageUsedCount; false when events run during it opened another work.
  bool CountUsedPhotos();
  bool counting_used_ = false;  // ImageUsedCount is running
  bool count_again_ = false;    // and was asked for again meanwhile
};
