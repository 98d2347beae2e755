/*
 * Registers the sheet products once, makes a work from each product code through the services, and
 * checks the class and signs of the document left in state.CurrentWork. Two codes share the
 * multi-page class, so its signs are checked for both. The single page is made straight from the
 * factory and judged by its class sign.
 */
#include "engine/variants/sheet/sheet_products.h"

#include "engine/variants/sheet/sheet_document.h"

#include "document_world.h"

#include <gtest/gtest.h>

TEST(SheetProducts, EachCodeMakesItsOwnClassWithItsSigns) {
  DocumentWorld world;
  RegisterSheetProducts(world.factory);
  struct Case {
    const char* code;
    ProductClass product_class;
    const char* sign;
    const char* page_sign;
    const char* template_sign;
  };
  for (const Case& c : {Case{"1300000", ProductClass::MultiPage, "MTPG", "MPG", "XXXX"},
                        Case{"4300000", ProductClass::MultiPage, "MTPG", "MPG", "XXXX"},
                        Case{"700000", ProductClass::DeskCalendar, "CLDR", "CLD", "CDTP"},
                        Case{"800000", ProductClass::WallCalendar, "WCDR", "WCD", "CDTP"}}) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.code)));
    // Each pass makes a new current work, so this reference is good only until the next code is
    // made.
    const ProductDocument& work = *world.state.CurrentWork;
    EXPECT_EQ(work.Class(), c.product_class);
    // Class() only reports a value; the cast proves the object really is a sheet document.
    EXPECT_NE(dynamic_cast<const SheetDocument*>(&work), nullptr);
    EXPECT_EQ(work.ClassSign(), QString::fromLatin1(c.sign));
    EXPECT_EQ(work.PageSign(), QString::fromLatin1(c.page_sign));
    EXPECT_EQ(work.TempLateSignNew(), QString::fromLatin1(c.template_sign));
    EXPECT_FALSE(work.HasTitlePage());
    EXPECT_FALSE(work.EditDoublePage());
  }
  // No code selects the single page, but the factory makes it for a work file that names it.
  DocumentServices& services = world.services;
  const std::shared_ptr<ProductDocument> single = world.factory.Make(ProductClass::SinglePage, services);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->ClassSign(), QStringLiteral("SNPG"));
}
