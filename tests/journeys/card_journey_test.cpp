// The folded card journey: the program's own windows driven with mouse and key events against the
// demo shop on loopback. A folded card (product type "1300000", product "37") made on home tile 24
// ("卡片") from a theme of the shop; photos dragged onto its sheets; the strip's add and remove actions
// (which the panel does not offer a card) putting a sheet before the one shown and taking it out,
// and refusing the first sheet with text 165; the margin band and its warning under the pointer;
// saved, opened again after a new start, previewed with the card's two first sheets folded into one
// entry, uploaded and ordered, the package the shop received checked against the work. It leaves
// build/journeys/card/ as the photo book's journey does.
#include "sheet_journey.h"

#include "engine/core/app_state.h"
#include "engine/document/product_document.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWorkName[] = "謝卡";

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 10;
  roll.name = QStringLiteral("P10%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 2;
  roll.hue_step = 29;
  return roll;
}

BookProduct FoldedCard() {
  BookProduct card;
  card.pro_type = QStringLiteral("1300000");
  card.sign = "MTPG";
  card.cart_path = QStringLiteral("/cartd.aspx?id=");
  card.tile = 24;
  card.product_id = QStringLiteral("37");
  card.spreads = false;
  card.swappable = false;
  card.fold_kind = QStringLiteral("2");  // the centre line along the fold, a box
  return card;
}

class CardJourney : public SheetJourney {
 protected:
  CardJourney()
      : SheetJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll(), FoldedCard(), SheetPreview::FoldedCard) {}
};

}  // namespace

TEST_F(CardJourney, AFoldedCardIsMadeItsSheetsEditedSavedOpenedAgainAndOrdered) {
  ASSERT_NO_FATAL_FAILURE(MakeWorkOnTheTile(QString::fromUtf8(kWorkName)));
  ASSERT_GE(State().CurrentWork->PagesCount(), 2);
  ASSERT_NO_FATAL_FAILURE(PlacePhotos(2));
  ASSERT_NO_FATAL_FAILURE(AddAndRemoveASheet());
  ASSERT_NO_FATAL_FAILURE(MarginBandAndWarning());
  ASSERT_NO_FATAL_FAILURE(SaveReopenAndOrder());
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
