// The world a book is made in, for the journeys and the window tests that need the shop: beside the demo
// shop on loopback (shop_on_loopback.h), a program folder, the shop's theme fetched into it, and a photo
// book made from that theme, laid out as the theme set-up and the work-settings step leave it and built by
// the create-by-template task with the photos filled in or left in the tray. Its engine share,
// ThemeBookWorld, is the task world (tests/output/task_world.h, over the document world of
// tests/document/document_world.h) pointed at that program folder and shop.
#pragma once

#include "drawn_photos.h"
#include "shop_on_loopback.h"
#include "task_world.h"
#include "test_support.h"

#include <QString>

// One of the shop's themes and the product it makes, as the theme browser hands them on; by default
// the photo book on 「靜好」.
struct ThemeChoice {
  QString pro_type = QStringLiteral("2400000");
  QString pro_id = QStringLiteral("58");
  QString theme = QStringLiteral("24001");
  float width = 4000, height = 2000;  // a spread of the theme, in its pixels
  int resolution = 254;
  int shape = 1;
  int pages = 11;  // the theme's page count
  int min_pages = 11, max_pages = 31;
};

// A program folder of the test's own, filled with what the test needs of the build's (build/app).
class ProgramFolder {
 public:
  QString Path() const { return folder_.Path(); }
  QString File(const QString& relative) const { return folder_.File(relative); }

  // What making, saving and packing a work needs, linked: the digest library and the cover
  // templates (Data/Thumb).
  void LinkWorkPieces();
  // The uploader, with a Velloran.ini beside it that names the shop's service.
  void PutUploader(const ShopOnLoopback& shop);
  // The shop's design materials in the Data tree, category by category, as the download jobs store
  // them: the backgrounds and the layouts of a product (the shop keeps each product's layouts apart)
  // below Data/Background and Data/Layout in <product type>/<product id>, where the lower panel lists
  // them for a work of that product.
  void PutMaterials(const QString& product_type = QStringLiteral("2400000"),
                    const QString& product_id = QStringLiteral("58"));
  // The whole program folder as the build leaves it, copied (each program reads the settings beside
  // its own file), with the shop's two addresses in Velloran.ini.
  void CopyBuild(const ShopOnLoopback& shop);
  // The theme's template set, fetched from the shop by the download job as the theme set-up does.
  [[nodiscard]] Result<void> FetchTheme(const ShopOnLoopback& shop, const ThemeChoice& theme = {});

 private:
  ProgramScratchFolder folder_;
};

// A new work laid out on the theme as the theme set-up and the work-settings step leave it: its
// product, size, page count and limits, the theme's pages from the template set in the program
// folder (state.AppFolder), and its folder there under "My Albums".
void LayOutOnTheme(ProductDocument& work, AppState& state, const ThemeChoice& theme, const QString& name);
// The create-by-template task on the laid-out work, with the photos imported and filled into its
// frames or only put in the tray; what it says goes to the window.
void BuildOnTheme(WorkTasks& tasks, AppState& state, TaskWindow& window, const QStringList& photos,
                  bool fill);

// The task world on the program folder and the shop: a machine and a user of its own, and the
// template library itself in place of the template double.
struct ThemeBookWorld : TaskWorld {
  ThemeBookWorld(const ProgramFolder& program_folder, const ShopOnLoopback& shop);
  // A new photo book in CurrentWork, laid out on the theme.
  ProductDocument& MakeBook(const QString& name, const ThemeChoice& theme = {});
};
