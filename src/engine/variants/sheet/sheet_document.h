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
  // picture at the finest quality, unboxed (CreateThumb of its page file). folded_pair asks for the
  // folded card's first two pages as one picture; until a class draws that, the first page stands
  // for them.
  virtual QByteArray PreviewEntryPicture(int i, bool folded_pair);

 private:
  // The pictures of the row and the gallery, one per entry in order, each handed to made with its
  // path ("/" separators) and its page; the busy caption follows them.
  Result<void> WritePreviewPictures(const std::function<void(const QString& path, int page)>& made);
  // The folded card's rule: its first entry shows pages 0 and 1.
  bool ShowsFoldedPair() const;

 public:
  // ---- margin guides ----

  // ---- thumbnails and calendar mock-ups ----

  // ---- upload package and cart ----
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
