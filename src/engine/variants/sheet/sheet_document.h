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
