// The journeys of the sheet products (the folded card, the desk and the wall calendar): the steps of
// BookJourney, and what the sheets differ in: photos placed sheet by sheet; the page strip's add and
// remove buttons, which the panel does not offer these products, their actions tried all the same (a
// card's sheet put before the one shown and taken out again, its first sheet kept; a calendar's list
// left as it is); the margin band with its warning under the pointer; and the preview with the
// folded card's first entry or the calendars' mock-ups.
#pragma once

#include "book_journey.h"

#include <QImage>

class PageStripBox;

// What the preview of a sheet work shows.
enum class SheetPreview {
  FoldedCard,  // the card's first two sheets as one entry, then a sheet per entry
  Mockups,     // every sheet in its calendar mock-up of Data/Thumb
};

class SheetJourney : public BookJourney {
 protected:
  SheetJourney(const QString& folder, const PhotoRoll& roll, BookProduct product, SheetPreview preview);

  // A photo of the tray dragged into the first filled frame of each of the first `sheets` sheets.
  void PlacePhotos(int sheets);
  // The card's: the strip's add button (not offered) pressed on sheet 1, a blank sheet put before it
  // and shown; the remove button on it, asked first, and the list as it was; the remove button on
  // the first sheet refused with text 165.
  void AddAndRemoveASheet();
  // The calendars': the strip's add and remove buttons (not offered) pressed: the list stays as it
  // was, and nothing is said.
  void AddAndRemoveChangeNothing();
  // The band along the sheet's edges shown on sheet 0, and the pointer resting on it: the margin
  // warning comes up beside it.
  void MarginBandAndWarning();

  // The margin band, the card's centre line, and the empty-sheet label exactly on an empty sheet.
  void CheckGuides() override;
  // The preview's row: an entry per sheet (the folded card: its first two as one), each picture the
  // sheet's own or its mock-up, left in the journey's folder to look at.
  void LookAtThePreview(frmflash& preview) override;

 private:
  // The page strip, whose add and remove buttons the panel does not show for these products.
  PageStripBox* StripWithoutPageButtons();
  // The base of the calendar mock-up that sheet `index` stands in.
  QImage MockupOf(int index);

  SheetPreview preview_kind_;
};

// A calendar's journey: the calendar of type pro_type (its work file signed `sign`) made on home tile
// `tile` from a theme of the shop with a roll of photos enough for every month; photos dragged onto its
// first months; the strip's add and remove actions changing nothing; the margin warning; saved, opened
// again, previewed in its mock-ups and ordered.
class CalendarJourney : public SheetJourney {
 protected:
  CalendarJourney(const QString& folder, const char* pro_type, const char* sign, int tile);
  void MakeEditSaveAndOrder(const QString& name);
};
