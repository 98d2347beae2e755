// The wall calendar journey: the program's own windows driven with mouse and key events against the demo shop
// on loopback. A wall calendar (product type "800000") made on home tile 4 ("年曆") from a theme of
// the shop; photos dragged onto its sheets; the strip's add and remove actions (which the panel does
// not offer a calendar) changing nothing; the margin band and its warning under the pointer; saved,
// opened again after a new start, previewed with each sheet hanging on a wall in its mock-up, uploaded and
// ordered, the package the shop received checked against the work. It leaves build/journeys/wallcalendar/
// as the photo book's journey does.
#include "sheet_journey.h"

#include <gtest/gtest.h>

namespace {

class WallCalendarJourney : public CalendarJourney {
 protected:
  WallCalendarJourney() : CalendarJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), "800000", "WCDR", 4) {}
};

}  // namespace

TEST_F(WallCalendarJourney, ACalendarIsMadeItsMonthsEditedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeEditSaveAndOrder(QStringLiteral("山海年曆")));
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
