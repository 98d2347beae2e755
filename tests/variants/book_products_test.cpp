/*
 * Checks that four product codes each create the right book class, and that two embedded PNG
 * pictures decode to the expected shapes. The first test registers the classes once, then creates
 * each product through the shared world and reads its traits from the current work. The second
 * samples single pixels, so moving a drawn edge can fail it even when the sizes still match.
 */
#include "engine/variants/book/book_products.h"

#include "engine/variants/book/book_pictures.h"

#include "engine/variants/book/class_album.h"
#include "engine/variants/book/class_magazine.h"
#include "engine/variants/book/class_minialbum.h"
#include "engine/variants/book/class_note_book.h"

#include "document_world.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(BookProducts, EachCodeMakesItsOwnClassWithItsSigns) {
  DocumentWorld world;
  RegisterBookProducts(world.factory);
  struct Case {
    const char* code;
    ProductClass product_class;
    const char* sign;
    const char* page_sign;
    // One flag drives three checks: title page, double-page editing and descent from SpreadBook
    // must agree.
    bool spreads;
  };
  for (const Case& c : {Case{"200000", ProductClass::Album, "ALBM", "ABP", true},
                        Case{"3700000", ProductClass::Magazine, "MAGZ", "MAP", true},
                        Case{"3200000", ProductClass::Minialbum, "MNAB", "MNP", false},
                        Case{"300000", ProductClass::NoteBook, "NTBK", "NBP", true}}) {
    SCOPED_TRACE(c.code);
    // Stops the test on failure, since the next line dereferences the current work.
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

TEST(BookPictures, TheHighlightAndTheBindingHaveTheirSizesAndLeaveThePageShowingThrough) {
  QImage highlight;
  ASSERT_TRUE(highlight.loadFromData(SpreadHighlightPicture(), "PNG"));
  EXPECT_EQ(highlight.size(), QSize(kSpreadHighlightWidth, kSpreadHighlightHeight));
  ASSERT_TRUE(highlight.hasAlphaChannel());
  const int middle = kSpreadHighlightHeight / 2;
  EXPECT_EQ(qAlpha(highlight.pixel(kSpreadHighlightWidth - 3, middle)), 255);  // the outer bar
  EXPECT_EQ(highlight.pixel(kSpreadHighlightWidth - 3, middle) & 0xffffff, qRgb(51, 153, 0) & 0xffffff);
  EXPECT_EQ(qAlpha(highlight.pixel(200, middle)), 0);  // inside the frame
  EXPECT_EQ(qAlpha(highlight.pixel(2, middle)), 0);    // no bar on the fold's side
  EXPECT_EQ(qAlpha(highlight.pixel(30, 3)), 0);        // the top bar before it fades in
  // Column 204 lies about midway between the clear sample at 30 and the opaque one at 380, so an
  // even fade gives roughly 127; the bounds leave room for rounding.
  const int half_way = qAlpha(highlight.pixel(204, 3));
  EXPECT_GT(half_way, 80);
  EXPECT_LT(half_way, 180);
  EXPECT_EQ(qAlpha(highlight.pixel(380, 3)), 255);
  EXPECT_LT(qAlpha(highlight.pixel(kSpreadHighlightWidth - 1, 0)), 128);  // the corner is rounded off

  QImage binding;
  ASSERT_TRUE(binding.loadFromData(NoteBookBindingPicture(), "PNG"));
  EXPECT_EQ(binding.size(), QSize(kNoteBookBindingWidth, kNoteBookBindingHeight));
  EXPECT_EQ(qAlpha(binding.pixel(0, kNoteBookBindingHeight / 2 + 3)), 0);
  int holes = 0;
  for (int y = 0; y < binding.height(); ++y) {
    // Row 0 has nothing above it; 0 counts as transparent, so a hole touching the top edge is
    // still counted.
    const QRgb above = y > 0 ? binding.pixel(5, y - 1) : 0;
    // The alpha test matters because a fully transparent pixel can also have a red of 0.
    const bool dark = qAlpha(binding.pixel(5, y)) > 200 && qRed(binding.pixel(5, y)) < 90;
    const bool was_dark = qAlpha(above) > 200 && qRed(above) < 90;
    // Counts only the first row of each dark run: dark rows 10 to 14 add one, at row 10.
    if (dark && !was_dark) ++holes;
  }
  EXPECT_EQ(holes, 17);
}
