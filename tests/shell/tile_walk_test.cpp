// The walk of one home tile (shell_tile_tests --tile=TYPE, one ctest per product type): the tile
// whose category file is of that type opens its category page, and each product of the page, in
// turn, reaches the theme browser with the shop's themes listed; a work of the product is made from
// the first theme with the photos of a roll, shown in the editor with every page in the strip,
// saved, and opened again from the works list page for page after a new start of the program. The
// program's own windows are driven with mouse and key events against the demo shop on loopback, on
// a screen of the test's own, and the screens are left in build/screens/tiles/TYPE/.
#include "program_journey.h"

#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/shell/category_page.h"
#include "ui/shell/home_page.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <cstring>

namespace {

QString& TileType() {
  static QString type;
  return type;
}

PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = 8;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.hue_step = 67;
  return roll;
}

class TileWalk : public ProgramJourney {
 protected:
  TileWalk() : ProgramJourney(QStringLiteral(VELLORAN_TILES_DIR "/") + TileType(), Roll()) {}

  // The home tile whose category file is of the walk's product type; -1 when none is.
  int TileOfType() {
    auto* home = ShownPage<frmProductMain>();
    if (!home) return -1;
    for (int tile = 0; tile < kProductButtonCount; ++tile) {
      const Result<CategoryFileContent> content = ReadCategoryFile(home->CategoryFile(tile));
      if (content && content->protype == TileType()) return tile;
    }
    return -1;
  }

  // Product `index` of the category page: its tab clicked, a work of it made from the first theme,
  // saved, and opened again after a new start.
  void MakeSaveAndReopen(int tile, int index, const QString& product_id) {
    ASSERT_NO_FATAL_FAILURE(OpenCategory(tile));
    ASSERT_LT(index, category->TabCount());
    // The selected tab is the one button that does not take a click.
    if (category->SelectedTab() != index) Click(category->CommandTab(index));
    ASSERT_EQ(category->SelectedTab(), index);
    ASSERT_NO_FATAL_FAILURE(OpenThemeBrowser());
    ASSERT_NO_FATAL_FAILURE(OpenPhotoChooser());
    ASSERT_NO_FATAL_FAILURE(ChooseEveryPhoto());
    ASSERT_NO_FATAL_FAILURE(MakeWork(QStringLiteral("試做 %1-%2").arg(TileType(), product_id)));
    ProductDocument& work = *State().CurrentWork;
    EXPECT_EQ(work.ProType, TileType());
    EXPECT_EQ(work.ProID, product_id);
    // Every page of the work has its cell in the strip.
    EXPECT_EQ(Panel()->StripBox()->Strip()->model()->rowCount(), work.PagesCount());

    QList<QStringList> pages;
    ASSERT_NO_FATAL_FAILURE(SaveWork(pages));
    ASSERT_EQ(pages.size(), work.PagesCount());
    ASSERT_NO_FATAL_FAILURE(QuitProgram());
    ASSERT_NO_FATAL_FAILURE(ReopenFromWorksList(pages));
    EXPECT_EQ(State().CurrentWork->ProType, TileType());
    EXPECT_EQ(State().CurrentWork->ProID, product_id);
    ASSERT_NO_FATAL_FAILURE(QuitProgram());
  }
};

TEST_F(TileWalk, EveryProductOfTheTileMakesAWorkThatIsSavedAndOpenedAgain) {
  ASSERT_FALSE(TileType().isEmpty()) << "no --tile=TYPE given";
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const int tile = TileOfType();
  ASSERT_GE(tile, 0) << "no home tile offers product type " << TileType().toStdString();
  ASSERT_NO_FATAL_FAILURE(OpenCategory(tile));
  QStringList products;
  for (int index = 0; index < category->TabCount(); ++index) products << category->TabProductId(index);
  ASSERT_FALSE(products.isEmpty());
  ASSERT_NO_FATAL_FAILURE(QuitProgram());

  for (int index = 0; index < products.size(); ++index) {
    SCOPED_TRACE(QStringLiteral("product %1 of %2").arg(products[index], TileType()).toStdString());
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(MakeSaveAndReopen(tile, index, products[index]));
  }
}

int WalkMain(int argc, char** argv) { return JourneyMain(argc, argv, false); }

}  // namespace

int main(int argc, char** argv) {
  constexpr char kTileOption[] = "--tile=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kTileOption, std::strlen(kTileOption)) == 0)
      TileType() = QString::fromUtf8(argv[i] + std::strlen(kTileOption));
  return RunOnDisplayOfItsOwn(argc, argv, WalkMain);
}
