// The page model of the book variants: the half-width pages of the spreads, the AlbumType a work
// opens with, the template of each half, and which entries may be removed.
#include "engine/core/numbers.h"
#include "engine/variants/book/class_album.h"
#include "engine/variants/book/class_magazine.h"
#include "engine/variants/book/class_minialbum.h"
#include "engine/variants/book/class_note_book.h"
#include "engine/variants/book/spread_book.h"

// ---- page model and work file ----

void SpreadBook::SetalbumWidth(std::int32_t width) {
  album_width_ = width;
  pageWidth = std::int32_t(RoundHalfEven(double(width) / 2.0));
}

Result<std::int32_t> SpreadBook::AlbumTypeOnOpening(const Result<std::int32_t>&) const { return 0; }

Result<std::int32_t> ClassNoteBook::AlbumTypeOnOpening(const Result<std::int32_t>& stored) const {
  if (!stored) return Fail(stored.error());
  return *stored;
}

// ---- template application ----

void SpreadBook::SetPageByTemplate(const QString& xmlfile) {
  const Result<TemplateIndexItems> items = ReadTemplateIndexItems(xmlfile);
  if (!items) {
    LogSkippedStep("the template set's page templates", items.error());
    return;
  }
  for (int i = 0; i < items->ids.size(); ++i) {
    const int entry = i / 2;
    if (!HasPage(entry)) break;
    if (i % 2 == 0) {
      SetPageTemplateID0(entry, items->ids[i]);
    } else {
      SetPageTemplateID1(entry, items->ids[i]);
    }
  }
}

void ClassMinialbum::SetPageByTemplate(const QString& xmlfile) {
  const Result<TemplateIndexItems> items = ReadTemplateIndexItems(xmlfile);
  if (!items) {
    LogSkippedStep("the template set's page templates", items.error());
    return;
  }
  for (int i = 0; i < items->ids.size() && HasPage(i); ++i) {
    SetPageTemplateID0(i, items->ids[i]);
    SetPageTemplateID1(i, QString());
  }
}

// ---- removing and swapping ----

// The album counts its minimum in pages, two to a spread and the cover's one: the quotient keeps its
// half (11 spreads are not above 21 pages' 11).
void ClassAlbum::RemovePage(int index) {
  RemoveBookEntry(index, (double(Minpage) + 1) / 2, QStringLiteral(" ?"));
}

void ClassAlbum::SwapPage() { SwapSides(true); }

void ClassMagazine::RemovePage(int index) { RemoveBookEntry(index, Minpage, QStringLiteral("?")); }

void ClassMinialbum::RemovePage(int index) { RemoveBookEntry(index, Minpage, QStringLiteral("?")); }

void ClassNoteBook::RemovePage(int) {}
