// SheetDocument: what the products whose pages are independent sheets share. Every page entry is one
// sheet, edited on side 0 and kept in its own page file; sheets are named from their template set and
// are neither moved nor swapped. The four classes below add only what makes each differ; whatever
// they do not change is the photo book's.
#pragma once

#include "engine/document/class_photobook.h"

#include <optional>

class SheetDocument : public ClassPhotobook {
 public:
  explicit SheetDocument(DocumentServices& services) : ClassPhotobook(services) {}

  // ---- work file ----
  // A sheet work keeps the stored AlbumType.
  Result<std::int32_t> AlbumTypeOnOpening(const Result<std::int32_t>& stored) const override;
  // The sheets' work description names the build's edition ("LicenseID").
  bool WritesLicenseId() const override { return true; }
  // The cover picture: the first sheet's picture in view 1 (the 140-pixel box).
  QByteArray WorkFileCover() override;

  // ---- page list ----
  // Only the multi-page products add and remove sheets: here nothing happens and nothing is shown.
  Result<void> AddBlankPage() override;
  void RemovePage(int index) override;
  // No sheet product moves or swaps its sheets.
  void MovePage(int src_index, int dst_index) override;
  void SwapPage() override;
  // The tray names the sheets that use a photo by their names, and puts the 50 blanks after them.
  QString TrayPageLabelOf(int entry, int side) const override;
  QString TrayPagesCaption(const QString& labels) const override;

  // ---- page names and page templates ----
  // The strip's captions: each entry's stored name, the current entry's in the marking colour; an
  // item without an entry keeps its caption.
  void RefreshAlbumNames() override;
  // The set's caption as NewCaption, then for the first items of the template index, one for each
  // entry, the item's template ("tpid") as the entry's side-0 template and its name ("tpname") as the
  // entry's name; side 1 gets none. An index that cannot be read, lacks "ProTemplate/info" (where the
  // class takes the caption) or lists no item changes nothing. A tpid that is no plain file name is
  // kept as no template.
  void SetPageByTemplate(const QString& xmlfile) override;

 protected:
  // The set's caption becomes NewCaption, and an index without its "info" element is refused.
  virtual bool TakesSetCaption() const { return true; }
  // SetPageByTemplate's reading: the template id of the last item used, or nothing when the index
  // changed nothing.
  std::optional<QString> TakeTemplateIndex(const QString& xmlfile);

 public:
  // ---- new work and template sets ----
  // Makes the pages of a new work as every product does, each sheet from its own template; the folded
  // cards ("1300000") of the multi-page products keep their page guide 0.1 cm from the edge.
  Result<void> CreateNewWorkByTemplate(const QString& savepath, bool use_template, bool auto_fill) override;
  // The templates of the set uwid in panel list `index`, each captioned with its own name, the list
  // emptied first. The single page and the desk calendar then select the first entry; the wall
  // calendar lists nothing.
  void OpenTemplateByUwID(std::int16_t index, const QString& uwid) override;
  // The same, into a list emptied first only when clear_list is true (the desk calendar's always is).
  void OpenTemplateByUwID(std::int16_t index, const QString& uwid, bool clear_list);
  // The work's template list: every set downloaded for the work's product in name order (the
  // multi-page products then select the last template of the work's own set uwid, else the first),
  // the desk calendar's own set only, the wall calendar's nothing. NewCaption stays the caption of
  // the work's own set, whatever other sets are listed after it.
  void OpenTemplateList(const QString& uwid) override;

  // ---- preview strip and gallery ----
  // The preview window's row (EditorLists::preview.viewer): an entry per sheet, its picture a JPEG in
  // the preview folder of the user's own temporary folder (made anew) and its caption the sheet's
  // name; the folded card ("1300000", "37") shows its first two pages as one entry. False when the
  // folder or a picture cannot be written (the entries made so far stay); a sheet whose picture
  // cannot be made keeps its entry, without a picture.
  bool MakesOwnPreviewRow() const override { return true; }
  bool CreateThumbImageArray() override;
  // The same pictures and a gallery description of them (root "category") written to fname; false,
  // with nothing written, when a step fails.
  bool CreateFlashXml(const QString& fname) override;
  // A gallery description of the given pictures, each with the title of its place, written to fname
  // as the names come; false, with nothing written, when there are fewer titles than pictures.
  using ClassPhotobook::CreateFlashXmlByfiles;
  bool CreateFlashXmlByfiles(const QString& fname, const QStringList& filenames, const QStringList& titles);
  // The sheets have no page-flip movie: nothing is written, and the answer is false.
  bool CreateFlashXmltopath(const QString& fname, const QString& path, bool black_back = false) override;

 protected:
  // The picture of preview entry i as JPEG bytes, empty when it cannot be made: the sheet's own
  // picture at the finest quality, unboxed (CreateThumb of its page file; the wall calendar's in the
  // mock-up of its index). folded_pair asks for the folded card's first two pages as one picture,
  // which only the multi-page products draw.
  virtual QByteArray PreviewEntryPicture(int i, bool folded_pair);

 private:
  // The pictures of the row and the gallery, one per entry in order, each handed to made with its
  // path ("/" separators) and its page; the busy caption follows them.
  Result<void> WritePreviewPictures(const std::function<void(const QString& path, int page)>& made);
  // The folded card's rule: its first entry shows pages 0 and 1.
  bool ShowsFoldedPair() const;

 public:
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

  // ---- work file ----
  // The work file's cover is CreateThumb2 in the 140-pixel box.
  QByteArray WorkFileCover() override;
  // A card ("1300000") opens with a page guide of 0.1 cm.
  void SetGuideMarginsOnOpening() override;

  // ---- page list ----
  // A blank white sheet before the current one (appended when none is current), saved and shown.
  Result<void> AddBlankPage() override;
  // The sheet put before the current one: the lower panel shows its templates, and for the products
  // of SheetProTypes the template selected there is applied to it.
  void PrepareInsertedPage(int index) override;
  // Asks, then removes a sheet and its page file and saves the work file; refuses the first sheet
  // outside SheetProTypes (text 165), a list at Minpage (text 167) and an entry that is not there.
  void RemovePage(int index) override;

  // ---- page names and page templates ----
  // For the products of SheetProTypes the sheets are named by the sheet naming rule first.
  void RefreshAlbumNames() override;
  // Then, for SheetProTypes, every sheet is named by the rule, and where the rule shares one
  // template, every sheet takes the template of the last item used.
  void SetPageByTemplate(const QString& xmlfile) override;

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

 protected:
  // The folded card's first preview entry is CreateThumb2 unboxed.
  QByteArray PreviewEntryPicture(int i, bool folded_pair) override;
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

  // ---- page names and page templates ----
  // The stored names, each caption in the strip's caption font.
  void RefreshAlbumNames() override;

  // ---- calendar ----
};

// ClassWallCalendar: the wall calendar ("800000"), a sheet per month hanging on a wall.
class ClassWallCalendar : public SheetDocument {
 public:
  explicit ClassWallCalendar(DocumentServices& services) : SheetDocument(services) {}
  ProductClass Class() const override { return ProductClass::WallCalendar; }

  // ---- page names and page templates ----
  // The wall calendar has no caption of its template set: it takes none, and needs no "info".
  bool TakesSetCaption() const override { return false; }

  // ---- calendar ----
};
