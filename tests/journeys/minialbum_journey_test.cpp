// The mini album journey: the program's own windows driven with mouse and key events against the demo
// shop on loopback. The mini album has no home tile in this edition: its category file is put on tile
// 1's place in the program folder, as another edition of the shop would offer it, and the mini album
// made there from a theme of the shop. Its openings are one page each: guides over the whole page and
// the fold, no highlight of a half, no swap button; a photo dragged into a frame; an empty page added
// and an empty frame put on another; removals refused on the cover and on entry 1; a photo taken away
// and the check list run from the preview (an empty page checks as the photo book's does), a click on
// its row opening the page; the problems mended, the added page removed and the removals refused at
// the minimum; saved, opened again page for page, previewed and ordered. It leaves
// build/journeys/minialbum/ as the photo book's journey does.
#include "book_journey.h"
#include "engine/core/app_state.h"
#include "engine/document/product_document.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWorkName[] = "小日子";

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 24;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 2;
  roll.hue_step = 53;
  return roll;
}

BookProduct MiniAlbum() {
  BookProduct mini;
  mini.pro_type = QStringLiteral("3200000");
  mini.sign = "MNAB";
  mini.cart_path = QStringLiteral("/Upload_ASHX/AddProToCart2.ashx?sf=1");
  mini.tile = 1;
  mini.category_file = QStringLiteral("MiniAlbum.xml");
  mini.spreads = false;
  mini.swappable = false;
  mini.fold_kind = QStringLiteral("2");
  mini.at_minimum = [](int entries, int minpage) { return entries <= minpage; };
  return mini;
}

class MiniAlbumJourney : public BookJourney {
 protected:
  MiniAlbumJourney() : BookJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll(), MiniAlbum()) {}
};

}  // namespace

TEST_F(MiniAlbumJourney, AMiniAlbumIsMadeEditedPageByPageCheckedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ASSERT_GE(State().CurrentWork->PagesCount(), 5);
  // Its page is edited as one surface: no half of it is framed, and either click edits side 0.
  ASSERT_NO_FATAL_FAILURE(LookAtTheGuides());

  // ---- a photo dragged from the tray into a frame; no swap button ----
  DroppedPhoto dropped;
  ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(2, dropped));
  Shot(QStringLiteral("photo-in-frame"), true);
  ASSERT_NO_FATAL_FAILURE(SwapTheHalves());

  // ---- an empty page added before entry 2, an empty frame on the next; the cover and entry 1 kept ----
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  ASSERT_NO_FATAL_FAILURE(AddSpread());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("page-added"), true);
  ASSERT_NO_FATAL_FAILURE(OpenEntry(3));
  ASSERT_NO_FATAL_FAILURE(AddEmptyFrame());
  Shot(QStringLiteral("empty-frame-added"), true);
  ASSERT_NO_FATAL_FAILURE(RemoveTheCoverAndTheTitleSpread());

  // ---- the check list; the frame filled, then the added page and more removed down to the
  // minimum ----
  ASSERT_NO_FATAL_FAILURE(CheckTheWorkWithProblems(3, 2, 5));
  ASSERT_NO_FATAL_FAILURE(OpenEntry(3));
  ASSERT_NO_FATAL_FAILURE(FillEmptyFrames());
  ASSERT_NO_FATAL_FAILURE(RemoveDownToTheMinimum());

  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
