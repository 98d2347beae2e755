// The wall calendar journey: the program's own windows driven with mouse and key events against the demo shop
// on loopback. A wall calendar (product type "800000") made on home tile 4 ("年曆") from a theme of
// the shop; photos dragged onto its sheets; the strip's add and remove actions (which the panel does
// not offer a calendar) changing nothing; the margin band and its warning under the pointer; saved,
// opened again after a new start, previewed with each sheet hanging on a wall in its mock-up, uploaded and
// ordered, the package the shop received checked against the work. It leaves build/journeys/wallcalendar/
// as the photo book's journey does.
#include "sheet_journey.h"

#include "engine/core/app_state.h"
#include "engine/document/product_document.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWorkName[] = "山海年曆";

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 26;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 4;
  roll.hue_step = 37;
  return roll;
}

BookProduct WallCalendar() {
  BookProduct calendar;
  calendar.pro_type = QStringLiteral("800000");
  calendar.sign = "WCDR";
  calendar.cart_path = QStringLiteral("/cartd.aspx?id=");
  calendar.tile = 4;
  calendar.spreads = false;
  calendar.removable = false;
  calendar.swappable = false;
  return calendar;
}

class WallCalendarJourney : public SheetJourney {
 protected:
  WallCalendarJourney()
      : SheetJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll(), WallCalendar(), SheetPreview::Mockups) {}
};

}  // namespace

TEST_F(WallCalendarJourney, ACalendarIsMadeItsMonthsEditedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ASSERT_EQ(State().CurrentWork->PagesCount(), 13);
  ASSERT_NO_FATAL_FAILURE(PlacePhotos(3));
  ASSERT_NO_FATAL_FAILURE(AddAndRemoveChangeNothing());
  ASSERT_NO_FATAL_FAILURE(MarginBandAndWarning());
  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
