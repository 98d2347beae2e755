#include "engine/core/app_state.h"

#include "test_support.h"

TEST(AppState, StartValues) {
  const AppState state;
  EXPECT_EQ(state.ViewBaseWidth, 450);
  EXPECT_EQ(state.ViewBaseHeight, 450);
  EXPECT_FLOAT_EQ(state.LayerPictureScale, 1.5f);
  EXPECT_FLOAT_EQ(state.PageGuideMargin, 0.25f);
  EXPECT_FLOAT_EQ(state.CoverGuideMargin, 2.5f);
  EXPECT_TRUE(state.LanguageTexts.isEmpty());
  EXPECT_FALSE(state.CurrentWork);
}
