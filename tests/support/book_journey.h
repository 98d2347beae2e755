// The journeys of the book products beside the photo book (album, magazine, mini album, note book): the
// steps of ProgramJourney, and what the books differ in, each a step driven through the windows: a
// spread added from the page strip, removals asked for and refused, the halves swapped by the toolbar,
// the guides and the active-half highlight looked at and clicked, and the page check list with its
// rows, reached from the preview's upload button.
#pragma once

#include "program_journey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class frmCheckAlbum;

// What one book product's journey starts from and expects of its windows.
struct BookProduct {
  QString pro_type;
  QByteArray sign;
  QString cart_path;   // the start of the cart request's path
  int tile = 1;        // the home tile it is made from
  QString product_id;  // the category tab it is made from; empty: the tab the page opens on
  // The category file put on that tile's place in the program folder before the first start (an
  // edition of the shop that offers it there), e.g. "Magazine.xml"; empty when the tile offers it.
  QString category_file;
  bool spreads = true;    // edited as two halves with a title spread (not the mini album)
  bool removable = true;  // the remove button removes (not the note book)
  bool swappable = true;  // the toolbar's swap button shows (album and magazine)
  QString fold_kind;      // the kind code of the "MarginCenter" guide: "2" a band, "5" the binding picture
  // Whether a work of `entries` entries is at the product's minimum (removal refused with text 167).
  std::function<bool(int entries, int minpage)> at_minimum;
  // The roll holds, beside its drawn photos, a photo cut short (a real JPEG's bytes cut in half) and
  // the EXIF-turned photos of the corpus (VELLORAN_CORPUS/exif-orientation, when it is set): the
  // chooser marks the one, the import leaves it out and says so once, and every frame is filled from
  // the photos that can be read, the turned ones upright.
  bool odd_photos = false;
};

// A row of the check list window: the page's caption, its problem, and the entry it opens.
struct CheckListRow {
  QString caption, problem;
  int entry = -1;
};

class BookJourney : public ProgramJourney {
 protected:
  BookJourney(const QString& folder, const PhotoRoll& roll, BookProduct product);

  // The program folder, with the product's category file on its tile when it has one.
  void SetUp() override;

  // ---- the journey's ends ----
  // The first start, then the work made on the product's tile from the first of its themes with every
  // photo of the roll; the open work is of the product.
  void MakeWorkOnTheTile(const QString& name);
  // Saved, quit, started again and opened from the works list page for page, then previewed,
  // uploaded and ordered, the shop's package checked against the work; the program ended by the
  // updater's request and the results left.
  void SaveReopenAndOrder();

  // ---- what the books' journeys take in turn ----
  // The guides of the cover, the title spread (the mini album: its first page) and entry 2, and the
  // halves of entry 2 clicked, with a picture of each.
  void LookAtTheGuides();
  // The swap button on the title spread (nothing) and on entry 2, twice; the mini album and the note
  // book have no swap button.
  void SwapTheHalves();
  // A blank entry added before entry 2 by the strip's add button, labelled empty, and an empty frame
  // added on its left half by the photo tab's button.
  void AddASpreadWithAnEmptyFrame();
  // The remove button on the cover and on the title spread: refused with texts 165 and 166 (the note
  // book: nothing happens at all), the page list as it was.
  void RemoveTheCoverAndTheTitleSpread();
  // A photo of entry `missing` taken from the work's folder, then the check list run from the
  // preview: a row for the entry with an empty frame, for the one with an empty half (an empty page),
  // and for the missing photo, whose click opens its entry; then the photo put back.
  void CheckTheWorkWithProblems(int framed, int empty, int missing);
  // The added entries removed (asked first) and the removals gone on from the last entry until the
  // product's minimum refuses the next.
  void RemoveDownToTheMinimum();

  // A language text of the running program.
  QString Text(int number);

  // ---- the odd photos of the roll ----
  // The photo cut short and the corpus's turned photos put beside the drawn roll.
  void AddOddPhotos();
  // The chooser's tile of the photo cut short: marked, its reason in its tip.
  void LookAtTheMarkedPhotoInTheChooser();
  // After the work is made: the import named the photo cut short once with its reason, every frame
  // of every entry holds a photo, and the turned photos lie in the tray upright.
  void CheckTheOddPhotosCameThrough();

  // ---- the guides: named vector objects of the page surface ----
  bool GuideExists(const QString& name);
  bool GuideShown(const QString& name);
  QString GuideProperty(const QString& name, const QString& property);
  // The margin frame and the fold guide shown over the entry on the surface; a label over each empty
  // half (the mini album: over an empty page) and none over a half that holds a layer.
  virtual void CheckGuides();
  // A press on the middle of a half (0 left, 1 right) of the surface: that half is edited, and the
  // spread products frame it with the highlight and take it off the other; the mini album has none.
  void ClickHalf(int side);

  // ---- the page list ----
  // The page strip's add button on the entry shown: a blank entry put before it, and shown (and
  // counted for RemoveDownToTheMinimum).
  void AddSpread();
  // The page strip's remove button on the entry shown; `texts` are the messages it brought up.
  void RemoveShownEntry(QStringList& texts);
  // The toolbar's swap button on the entry shown: every layer of one half moved to the same place on
  // the other, and back by a second press. On the title spread it does nothing.
  void SwapShownSpread();
  // The photo tab's add-frame button: an empty frame on the half being edited.
  void AddEmptyFrame();
  // The toolbar's clear button on the half being edited, confirmed: nothing left on that half.
  void ClearShownHalf();
  // A photo of the tray dropped on an empty half (0 left, 1 right; the mini album's page): a photo
  // layer covers it.
  void PhotoOntoEmptyHalf(int side);
  // A photo from the tray dropped into every empty frame of the entry shown.
  void FillEmptyFrames();

  // ---- the check list ----
  // The preview's upload button on a work with problems: the check list beside the editor in place
  // of the upload, its rows read.
  void CheckListFromThePreview(std::vector<CheckListRow>& rows);
  // A click on a row of the check list: its entry opened.
  void ClickCheckListRow(int row);
  frmCheckAlbum* CheckList();

  // A photo of a frame of the entry shown taken out of the work's image folder, as a user's cleaning
  // would; PutPhotoBack puts it back.
  void TakeAPhotoAway();
  void PutPhotoBack();

  // The layers of the surface as PageLayers has them, with their sides only.
  QList<int> LayerSides();

  BookProduct product;

 private:
  int added_ = 0;        // blank entries added
  QString cut_photo_;    // the photo cut short, in the roll's folder
  bool turned_ = false;  // the corpus's turned photos are in the roll
  QString taken_file_;
  QByteArray taken_bytes_;
};
