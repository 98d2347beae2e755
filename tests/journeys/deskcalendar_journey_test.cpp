// The desk calendar journey: the program's own windows driven with mouse and key events against the demo shop
// on loopback. A desk calendar (product type "700000") made on home tile 3 ("桌曆") from a theme of
// the shop; photos dragged onto its sheets; the strip's add and remove actions (which the panel does
// not offer a calendar) changing nothing; the margin band and its warning under the pointer; saved,
// opened again after a new start, previewed with each sheet standing on a desk in its mock-up, uploaded and
// ordered, the package the shop received checked against the work. It leaves build/journeys/deskcalendar/
// as the photo book's journey does.
#include "sheet_journey.h"

#include <gtest/gtest.h>

namespace {

class DeskCalendarJourney : public CalendarJourney {
 protected:
  DeskCalendarJourney() : CalendarJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), "700000", "CLDR", 3) {}
};

}  // namespace

TEST_F(DeskCalendarJourney, ACalendarIsMadeItsMonthsEditedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeEditSaveAndOrder(QStringLiteral("全家的二〇二七")));
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
