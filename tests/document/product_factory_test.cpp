/*
 * Checks how a product code turns into the current work. The code is looked up in a table, the
 * factory makes the class registered for that row, and the new object replaces the current work
 * only if both steps succeed.
 */
#include "engine/document/product_factory.h"

#include "document_world.h"

#include <gtest/gtest.h>

// A variant of the photo book that changes nothing but its class, as a later library's class does.
class AlbumDouble : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  // The class value is what ties this object to the album's constants, such as its sign and title
  // page.
  ProductClass Class() const override { return ProductClass::Album; }
};

TEST(ProductFactory, MakesThePhotoBookNamedByItsLanguageText) {
  DocumentWorld world;
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("2400000")));
  ProductDocument& work = *world.state.CurrentWork;
  EXPECT_NE(dynamic_cast<ClassPhotobook*>(&work), nullptr);
  EXPECT_EQ(work.ProductName, NumberedText(199));
  EXPECT_EQ(work.ClassSign(), QStringLiteral("PTBK"));
  EXPECT_EQ(work.PageSign(), QStringLiteral("PBP"));
  EXPECT_EQ(work.TempLateSignNew(), QStringLiteral("TPLT"));
  EXPECT_EQ(work.ProductTempLateSignNew(), QString());
  EXPECT_FALSE(work.HasTitlePage());
  EXPECT_FALSE(work.EditDoublePage());
  // Empty as made: no page list, no sizes.
  EXPECT_FALSE(work.HasPageList());
  EXPECT_EQ(work.GetalbumWidth(), 0);
  EXPECT_TRUE(work.ProType.isEmpty());
}

TEST(ProductFactory, CodesWithoutARowOrWithoutAClassChangeNothing) {
  DocumentWorld world;
  ProductDocument& before = world.MakePhotobook();
  // The first three have no row: the code must match as exact text, so a leading zero or blank is
  // enough to miss. The last has a row, but no class is registered for it here.
  for (const char* code : {"100000", "02400000", " 2400000", "200000"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
    // Comparing addresses shows that the earlier work is still the same object, not an equal new
    // one.
    EXPECT_EQ(world.state.CurrentWork.get(), &before);
  }
}

TEST(ProductFactory, AClassRegisteredLaterIsMadeWithItsTableNameAndConstants) {
  DocumentWorld world;
  world.factory.Register(ProductClass::Album,
                         [](DocumentServices& services) { return std::make_shared<AlbumDouble>(services); });
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("200000")));
  ProductDocument& album = *world.state.CurrentWork;
  EXPECT_EQ(album.ProductName, QStringLiteral("印刷本"));
  EXPECT_EQ(album.ClassSign(), QStringLiteral("ALBM"));
  EXPECT_TRUE(album.HasTitlePage());
  // The album sizes its page list by spreads: 7 pages are 4 entries.
  EXPECT_OK(album.SetPagesCount(7));
  // An odd count rounds up: 7 / 2 gives 4.
  EXPECT_EQ(album.PagesCount(), 4);
}
