// The note book journey: the program's own windows driven with mouse and key events against the demo
// shop on loopback. The note book made on home tile 2 ("幸福日記") from a theme of the shop. Its editor
// shows its first spread, the cover, and offers no page strip, no page buttons, no page turning, no
// layouts and no swap button; its guides, the wire binding on the fold and the highlight of the half
// being edited, clicked half by half; a photo dragged into a frame; one half cleared and an empty frame
// put on the other; a photo taken away and the check list run from the preview; the problems mended;
// saved, opened again page for page, previewed and ordered. It leaves build/journeys/notebook/ as the
// photo book's journey does.
#include "book_journey.h"
#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "ui/editor/frm_view.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_rules.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/main_window_rules.h"

#include <gtest/gtest.h>

#include <QToolButton>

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

TEST_F(NoteBookJourney, ANoteBookIsMadeItsCoverEditedHalfByHalfCheckedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ProductDocument& work = *State().CurrentWork;
  ASSERT_GE(work.PagesCount(), 2);
  ASSERT_EQ(State().CurrentPageIndex, 0);

  // ---- what the note book's editor offers: one spread, no page list to add to or remove from ----
  frmPicture& panel = *Panel();
  EXPECT_FALSE(panel.StripBox()->isVisible());
  EXPECT_FALSE(panel.StripBox()->AddPage()->isVisible());
  EXPECT_FALSE(panel.StripBox()->RemovePage()->isVisible());
  EXPECT_FALSE(Main().View()->PageLeft()->isVisible());
  EXPECT_FALSE(Main().View()->PageRight()->isVisible());
  EXPECT_FALSE(panel.TabButton(kTabLayouts)->isVisible());
  EXPECT_TRUE(panel.TabButton(kTabTemplates)->isVisible());
  ASSERT_NO_FATAL_FAILURE(SwapTheHalves());  // no swap button

  // ---- the guides, the binding and the highlight, half by half ----
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  ASSERT_NO_FATAL_FAILURE(ClickHalf(0));
  Shot(QStringLiteral("left-half"), true);
  ASSERT_NO_FATAL_FAILURE(ClickHalf(1));
  Shot(QStringLiteral("right-half"), true);

  // ---- a photo dragged from the tray into a frame ----
  DroppedPhoto dropped;
  ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(0, dropped));
  Shot(QStringLiteral("photo-in-frame"), true);

  // ---- the left half cleared, an empty frame on the right one ----
  ASSERT_NO_FATAL_FAILURE(ClickHalf(0));
  ASSERT_NO_FATAL_FAILURE(ClearShownHalf());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  ASSERT_NO_FATAL_FAILURE(ClickHalf(1));
  ASSERT_NO_FATAL_FAILURE(AddEmptyFrame());
  Shot(QStringLiteral("half-cleared-frame-added"), true);

  // ---- the check list; then a photo on the cleared half and photos in the empty frames ----
  ASSERT_NO_FATAL_FAILURE(CheckTheWorkWithProblems(0, 0, 0));
  ASSERT_NO_FATAL_FAILURE(PhotoOntoEmptyHalf(0));
  ASSERT_NO_FATAL_FAILURE(FillEmptyFrames());
  ASSERT_NO_FATAL_FAILURE(CheckGuides());
  Shot(QStringLiteral("cover-mended"), true);

  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
