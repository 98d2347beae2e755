#include "ui/arrange/storyboard_plan.h"

#include <gtest/gtest.h>

namespace {

StoryboardPhoto Photo(const char* path) { return {QString::fromUtf8(path), 300, 200}; }

TEST(StoryboardPlan, HasOneSpreadPerPageEntry) {
  Storyboard board;
  FitStoryboard(board, 3);
  ASSERT_TRUE(PlacePhoto(board, 2, kRightSide, 0, Photo("/w/image/a.jpg")));
  FitStoryboard(board, 4);
  EXPECT_EQ(board.spreads.size(), 4u);
  EXPECT_EQ(board.spreads[2].right.size(), 1u);  // growing keeps the plan
  InsertSpread(board, 2);                        // a page added before entry 2
  EXPECT_EQ(board.spreads[3].right.size(), 1u);
  EXPECT_TRUE(board.spreads[2].right.empty());
  EraseSpread(board, 3);
  EraseSpread(board, 9);  // no such spread: nothing
  EXPECT_EQ(board.spreads.size(), 4u);
  EXPECT_TRUE(PlacedPhotoKeys(board).isEmpty());
  FitStoryboard(board, -1);
  EXPECT_TRUE(board.spreads.empty());
}

TEST(StoryboardPlan, PlacesAndTakesPhotosWithinTheSides) {
  Storyboard board;
  FitStoryboard(board, 2);
  EXPECT_TRUE(PlacePhoto(board, 1, kLeftSide, 5, Photo("/w/b.jpg")));  // past the end: appended
  EXPECT_TRUE(PlacePhoto(board, 1, kLeftSide, 0, Photo("/w/a.jpg")));
  EXPECT_TRUE(PlacePhoto(board, 1, kLeftSide, -3, Photo("/w/Ç.jpg")));  // before the start: first
  EXPECT_FALSE(PlacePhoto(board, 2, kLeftSide, 0, Photo("/w/x.jpg")));  // no such entry
  EXPECT_FALSE(PlacePhoto(board, 0, 2, 0, Photo("/w/x.jpg")));          // no such side
  EXPECT_EQ(SideTag(board.spreads[1].left), QStringLiteral("*/W/Ç.JPG**/W/A.JPG**/W/B.JPG*"));
  EXPECT_EQ(board.spreads[1].left[0].path, QStringLiteral("/w/Ç.jpg"));  // the path stays as written
  EXPECT_EQ(StoryboardRatioList(board.spreads[1].left), QStringLiteral("*1.5**1.5**1.5*"));
  EXPECT_TRUE(PlacedPhotoKeys(board).contains(QStringLiteral("/W/A.JPG")));
  EXPECT_FALSE(TakePhoto(board, 1, kLeftSide, 3));
  EXPECT_TRUE(TakePhoto(board, 1, kLeftSide, 1));
  EXPECT_EQ(SideTag(board.spreads[1].left), QStringLiteral("*/W/Ç.JPG**/W/B.JPG*"));
}

TEST(StoryboardPlan, TheTitleSideTakesNoPhotos) {
  EXPECT_FALSE(SideTakesPhotos(true, 1, kLeftSide));
  EXPECT_TRUE(SideTakesPhotos(true, 1, kRightSide));
  EXPECT_TRUE(SideTakesPhotos(true, 2, kLeftSide));
  EXPECT_TRUE(SideTakesPhotos(false, 1, kLeftSide));

  Storyboard board;
  FitStoryboard(board, 3);
  EXPECT_EQ(SideForNewPhoto(board, true, 1), kRightSide);
  EXPECT_EQ(SideForNewPhoto(board, false, 1), kLeftSide);
  ASSERT_TRUE(PlacePhoto(board, 2, kLeftSide, 0, Photo("/w/a.jpg")));
  EXPECT_EQ(SideForNewPhoto(board, true, 2), kRightSide);  // the side with fewer
  ASSERT_TRUE(PlacePhoto(board, 2, kRightSide, 0, Photo("/w/b.jpg")));
  EXPECT_EQ(SideForNewPhoto(board, true, 2), kLeftSide);  // a tie goes left
  EXPECT_EQ(SideForNewPhoto(board, true, 7), -1);
}

TEST(StoryboardPlan, RemovingAPage) {
  struct Case {
    int entry, pages, minpage, refusal;
  };
  const Case cases[] = {
      {0, 10, 2, 165}, {1, 10, 2, 166}, {3, 4, 4, 216}, {3, 4, 5, 216}, {3, 5, 4, 0}, {2, 3, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemovePageRefusal(c.entry, c.pages, c.minpage), c.refusal) << c.entry << " " << c.pages;
}

}  // namespace
