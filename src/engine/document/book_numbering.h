// How the books number their page entries where the user reads them: the page strip's captions, the
// tray's list of the pages that use a photo, and the captions of a template set's list. The photo
// book, the two-page books with a title spread (the album and the magazine), the note book and the
// mini album differ only here, so each is a value of BookNumbering and the members that show the
// numbers are written once.
#pragma once

#include <QString>

struct AppState;

enum class BookNumbering {
  Photobook,      // entry e carries pages 2e - 1 and 2e, edited as one side; entry 0 the cover
  TitledSpreads,  // the album and the magazine: two halves, entry 1 the title spread
  NamedSpreads,   // the note book: two halves, captions are the entries' names, templates their own
  Openings,       // the mini album: entry e carries pages 2e and 2e + 1, edited as one side
};

// The strip caption of entry e: the cover's "back | front", then the numbers of the entry's pages
// ("3 | 4"; the album's and the note book's entry 1 its title-spread text). The note book shows this
// only for an entry without a name of its own.
QString StripCaption(BookNumbering numbering, const AppState& state, int entry);

// The tray's label of the pages of one half (side 0 left, 1 right) of entry e that use a photo: the
// photo book's cover text 154 or text 155 + "2e-1|2e"; the two-page books' texts 162 and 163 on the
// cover, else text 155 + the half's page number; the mini album's text 154 or text 155 + "2e|2e+1".
QString TrayPageLabel(BookNumbering numbering, const AppState& state, int entry, int side);

// The caption of the template at position i of a template set (counted over every item the set lists,
// those left out included); tpname is the item's own name, which the note book shows.
QString TemplateCaption(BookNumbering numbering, const AppState& state, int position, const QString& tpname);
