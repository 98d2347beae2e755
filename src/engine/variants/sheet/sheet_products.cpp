/*
 * Gives the factory one maker for each of four sheet product classes; no document is built until a
 * maker runs.
 */
#include "engine/variants/sheet/sheet_products.h"

#include "engine/document/product_factory.h"
#include "engine/variants/sheet/sheet_document.h"

namespace {

template <typename Sheet>
void Offer(ProductFactory& factory, ProductClass product_class) {
  // The maker captures nothing, so it stays valid after this call returns; each run makes a new
  // document.
  factory.Register(product_class,
                   [](DocumentServices& services) { return std::make_shared<Sheet>(services); });
}

}  // namespace

void RegisterSheetProducts(ProductFactory& factory) {
  Offer<ClassMultiPage>(factory, ProductClass::MultiPage);
  Offer<ClassSinglePage>(factory, ProductClass::SinglePage);
  Offer<ClassDeskCalendar>(factory, ProductClass::DeskCalendar);
  Offer<ClassWallCalendar>(factory, ProductClass::WallCalendar);
}
