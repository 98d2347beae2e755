// SheetDocument: what the products whose pages are independent sheets share. Every page entry is one
// sheet, edited on side 0 and kept in its own page file; sheets are named from their template set and
// are neither moved nor swapped. The four classes below add only what makes each differ; whatever
// they do not change is the photo book's.
#pragma once

#include "engine/document/class_photobook.h"

class SheetDocument : public ClassPhotobook {
 public:
  explicit SheetDocument(DocumentServices& services) : ClassPhotobook(services) {}

  // ---- work file ----

  // ---- page list ----

  // ---- page names and page templates ----

  // ---- new work and template sets ----

  // ---- preview strip and gallery ----

  // ---- margin guides ----
  // The margin band along the sheet's edges, the folded card's centre line and the empty-sheet hint
  // (sheet_guides.cpp), by the class's and the product's rule; a product without guides is left as it
  // stands, whatever is asked.
  void ShowMargin(bool visible) override;

  // ---- thumbnails and calendar mock-ups ----
  using ProductDocument::CreateThumb;
  // The picture of the sheet in page file fname as JPEG bytes, or none when it went to the file s_temp
  // or could not be made (logged): the plain sheet, or a calendar's sheet in its mock-up of Data/Thumb,
  // chosen by Shape and, on the wall, by the sheet's index in the page list; a thumbtype other than 0
  // fits it into 140 x 140 on white. quality is the quality factor (2 the best, with full chroma).
  QByteArray CreateThumb(const QString& fname, const QString& s_temp, std::int32_t thumbtype,
                         std::int32_t index, bool black_background, std::int32_t quality);
  // The same picture, with the reason of a failure.
  Result<QByteArray> SheetPicture(const QString& fname, std::int32_t thumbtype, std::int32_t index,
                                  bool black_background, std::int32_t quality);
  // The shared CreateThumb's picture: the sheet as the one at index 0.
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t thumbtype, bool black_background,
                                 std::int32_t quality) override;
  // The sheet's picture before it is boxed and encoded: the page picture of its page file, or a
  // calendar's mock-up with the sheet in its places. A calendar of a shape without a mock-up shows the
  // plain sheet.
  Result<QImage> SheetImage(const QString& fname, std::int32_t index, bool black_background) const;

  // ---- upload package and cart ----
  // One picture per sheet, the preview from the first sheet, the print blocks' bar unrounded; the
  // order summary goes to the cart addressed with the machine identifier (the shared ShowOrderInfo).
  UploadLayout PackageLayout() const override { return UploadLayout::Sheets; }
  // The first sheet (a calendar's in its mock-up) fitted into 140 x 140, of quality factor 20.
  Result<QByteArray> PackageCover(const QString& cover_file) override;
  // Sheet `index` at its own size (a calendar's in its mock-up, the wall's by the index), factor 20.
  Result<QByteArray> PackageEntryPicture(const QString& page_file, int index) override;
};

// ClassMultiPage: cards, invitations, postcards, posters, puzzles, mugs, pillows, mouse pads,
// coasters and the other products of twenty type codes.
class ClassMultiPage : public SheetDocument {
 public:
  explicit ClassMultiPage(DocumentServices& services) : SheetDocument(services) {}
  ProductClass Class() const override { return ProductClass::MultiPage; }

  // ---- page list ----

  // ---- page names and page templates ----

  // ---- margin guides ----

  // ---- thumbnails ----
  // The work's cover picture, always of quality factor 2: for the folded card ("1300000" with "37")
  // its first two sheets as the folded card stands (sheet 0's lower half below, sheet 1's lower half
  // turned over above), fitted into 140 x 140 only for thumbtype 1; for any other product the first
  // sheet's CreateThumb. A folded card of one sheet shows that sheet. None when it went to the file
  // s_temp or could not be made (logged).
  QByteArray CreateThumb2(std::int32_t thumbtype = 0, const QString& s_temp = QString());
  // The same picture, with the reason of a failure.
  Result<QByteArray> CoverPicture(std::int32_t thumbtype);
  // The package's cover is CreateThumb2 of thumbtype 1.
  Result<QByteArray> PackageCover(const QString& cover_file) override;
};

// ClassSinglePage: a work of one sheet; no product code selects it, but its work files open.
class ClassSinglePage : public SheetDocument {
 public:
  explicit ClassSinglePage(DocumentServices& services) : SheetDocument(services) {}
  ProductClass Class() const override { return ProductClass::SinglePage; }
};

// ClassDeskCalendar: the desk calendar ("700000"), a sheet per month standing on a desk.
class ClassDeskCalendar : public SheetDocument {
 public:
  explicit ClassDeskCalendar(DocumentServices& services) : SheetDocument(services) {}
  ProductClass Class() const override { return ProductClass::DeskCalendar; }

  // ---- calendar ----
};

// ClassWallCalendar: the wall calendar ("800000"), a sheet per month hanging on a wall.
class ClassWallCalendar : public SheetDocument {
 public:
  explicit ClassWallCalendar(DocumentServices& services) : SheetDocument(services) {}
  ProductClass Class() const override { return ProductClass::WallCalendar; }

  // ---- calendar ----
};
