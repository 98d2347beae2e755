// The album journey: the program's own windows driven with mouse and key events against the demo shop
// on loopback. The album made on home tile 1 ("婚紗相本") from a theme of the shop, with a roll that
// holds beside its drawn photos one cut short and the corpus's EXIF-turned ones: the one marked in the
// chooser and left out by the import, every frame filled from the others; its guides and the
// highlight of the half being edited, clicked half by half; a photo dragged into a frame; a spread's
// halves swapped and swapped back (the title spread keeps its halves); a spread added with an empty frame;
// removals refused on the cover and the title spread; a photo taken away and the check list run from the
// preview, a click on its row opening the spread; the problems mended, a spread removed and the
// removals refused at the minimum; saved, opened again page for page, previewed and ordered. It leaves
// build/journeys/album/ as the photo book's journey does.
#include "book_journey.h"
#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWorkName[] = "海邊的婚禮";

// Thirty photos that can be read: with the corpus, twelve drawn ones and its eighteen turned ones, so
// that the fill puts turned photos into frames too.
PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = CorpusFolder().isEmpty() ? 30 : 12;
  roll.name = QStringLiteral("DSC%1.JPG");
  roll.digits = 5;
  roll.portrait_every = 3;
  roll.hue_step = 41;
  return roll;
}

BookProduct Album() {
  BookProduct album;
  album.pro_type = QStringLiteral("200000");
  album.sign = "ALBM";
  album.cart_path = QStringLiteral("/cartd.aspx?id=");
  album.tile = 1;
  album.fold_kind = QStringLiteral("2");
  album.odd_photos = true;
  // At most half the minimum page count and a half, the division exact.
  album.at_minimum = [](int entries, int minpage) { return entries <= (minpage + 1) / 2.0; };
  return album;
}

class AlbumJourney : public BookJourney {
 protected:
  AlbumJourney() : BookJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll(), Album()) {}
};

}  // namespace

TEST_F(AlbumJourney, AnAlbumIsMadeEditedSpreadBySpreadCheckedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ASSERT_GE(State().CurrentWork->PagesCount(), 5);
  ASSERT_NO_FATAL_FAILURE(LookAtTheGuides());

  // ---- a photo dragged from the tray into a frame; the halves of a spread swapped ----
  DroppedPhoto dropped;
  ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(2, dropped));
  Shot(QStringLiteral("photo-in-frame"), true);
  ASSERT_NO_FATAL_FAILURE(SwapTheHalves());

  // ---- a spread added with an empty frame on one half; the cover and the title spread kept ----
  ASSERT_NO_FATAL_FAILURE(AddASpreadWithAnEmptyFrame());
  ASSERT_NO_FATAL_FAILURE(RemoveTheCoverAndTheTitleSpread());

  // ---- the check list, then the spreads removed down to the minimum ----
  ASSERT_NO_FATAL_FAILURE(CheckTheWorkWithProblems(2, 2, 4));
  ASSERT_NO_FATAL_FAILURE(RemoveDownToTheMinimum());

  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
