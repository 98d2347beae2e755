// The note book journey: the program's own windows driven with mouse and key events against the demo
// shop on loopback. The note book made on home tile 2 ("幸福日記") from a theme of the shop; its
// guides, the wire binding on the fold and the highlight of the half being edited, clicked half by
// half; a photo dragged into a frame; no swap button; a spread added with a layout on one half; the
// remove button, which changes nothing in a note book; a photo taken away and the check list run from
// the preview, a click on its row opening the spread; the added spread then filled half by half;
// saved, opened again page for page, previewed and ordered. It leaves build/journeys/notebook/ as the
// photo book's journey does.
#include "book_journey.h"
#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "ui/panel/frm_picture.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWorkName[] = "我們的日記";

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 30;
  roll.name = QStringLiteral("photo-%1.jpg");
  roll.digits = 3;
  roll.portrait_every = 5;
  roll.hue_step = 31;
  return roll;
}

BookProduct NoteBook() {
  BookProduct note_book;
  note_book.pro_type = QStringLiteral("300000");
  note_book.sign = "NTBK";
  note_book.cart_path = QStringLiteral("/cartd.aspx?id=");
  note_book.tile = 2;
  note_book.removable = false;
  note_book.swappable = false;
  note_book.fold_kind = QStringLiteral("5");  // the binding
  note_book.at_minimum = [](int, int) { return true; };
  return note_book;
}

class NoteBookJourney : public BookJourney {
 protected:
  NoteBookJourney() : BookJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll(), NoteBook()) {}
};

}  // namespace

TEST_F(NoteBookJourney, ANoteBookIsMadeEditedSpreadBySpreadCheckedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ProductDocument& work = *State().CurrentWork;
  ASSERT_GE(work.PagesCount(), 5);
  ASSERT_NO_FATAL_FAILURE(LookAtTheGuides());

  // ---- a photo dragged from the tray into a frame; no swap button ----
  DroppedPhoto dropped;
  ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(2, dropped));
  Shot(QStringLiteral("photo-in-frame"), true);
  ASSERT_NO_FATAL_FAILURE(SwapTheHalves());

  // ---- a spread added with a layout on one half; the remove button changes nothing, on the cover,
  // the title spread or the added spread ----
  ASSERT_NO_FATAL_FAILURE(AddABlankEntryWithALayout());
  const int spreads = work.PagesCount();
  ASSERT_NO_FATAL_FAILURE(RemoveTheCoverAndTheTitleSpread());
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  QStringList texts;
  ASSERT_NO_FATAL_FAILURE(RemoveShownEntry(texts));
  EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
  EXPECT_EQ(work.PagesCount(), spreads);
  EXPECT_EQ(State().CurrentPageIndex, 2);

  // ---- the check list; then the added spread filled: photos in the layout's frames, a layout with
  // photos on its other half ----
  ASSERT_NO_FATAL_FAILURE(CheckTheWorkWithProblems(4));
  ASSERT_NO_FATAL_FAILURE(OpenEntry(2));
  ASSERT_NO_FATAL_FAILURE(FillEmptyFrames());
  ASSERT_NO_FATAL_FAILURE(DropLayoutOn(1));
  ASSERT_NO_FATAL_FAILURE(FillEmptyFrames());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("added-spread-filled"), true);

  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
