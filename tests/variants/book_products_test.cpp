#include "engine/variants/book/book_products.h"

#include "engine/variants/book/class_album.h"
#include "engine/variants/book/class_magazine.h"
#include "engine/variants/book/class_minialbum.h"
#include "engine/variants/book/class_note_book.h"

#include "document_world.h"

#include <gtest/gtest.h>

TEST(BookProducts, EachCodeMakesItsOwnClassWithItsSigns) {
  DocumentWorld world;
  RegisterBookProducts(world.factory);
  struct Case {
    const char* code;
    ProductClass product_class;
    const char* sign;
    const char* page_sign;
    bool spreads;
  };
  for (const Case& c : {Case{"200000", ProductClass::Album, "ALBM", "ABP", true},
                        Case{"3700000", ProductClass::Magazine, "MAGZ", "MAP", true},
                        Case{"3200000", ProductClass::Minialbum, "MNAB", "MNP", false},
                        Case{"300000", ProductClass::NoteBook, "NTBK", "NBP", true}}) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.code)));
    const ProductDocument& work = *world.state.CurrentWork;
    EXPECT_EQ(work.Class(), c.product_class);
    EXPECT_EQ(work.ClassSign(), QString::fromLatin1(c.sign));
    EXPECT_EQ(work.PageSign(), QString::fromLatin1(c.page_sign));
    EXPECT_EQ(work.HasTitlePage(), c.spreads);
    EXPECT_EQ(work.EditDoublePage(), c.spreads);
    EXPECT_EQ(dynamic_cast<const SpreadBook*>(&work) != nullptr, c.spreads);
  }
}
