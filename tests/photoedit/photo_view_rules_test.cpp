// The photo viewer's rules as tables: zoom steps and the wheel, the JPEG scale for the view, the arrow
// steps along the strip, the strip's scroll, the info line and the layout.
#include "ui/photoedit/photo_view_rules.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "imaging/surface_codes.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace PhotoViewRules;

TEST(PhotoViewRules, ZoomStepsStopAtTheirLimits) {
  struct Case {
    double zoom, minimum;
    int zoom_in, zoom_out;
  } const cases[] = {
      {100, 40, 110, 90},    //
      {195, 40, 200, 185},   // zoom in from 195 gives 200
      {200, 40, 200, 190},   // at 200 zoom in changes nothing
      {44.5, 40, 54, 40},    // out below the minimum stops at the minimum, rounded
      {47.5, 37.5, 58, 38},  // halves go to even: 57.5 -> 58, 37.5 -> 38
      {12.5, 0, 22, 2},      // no picture size: no minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(ZoomInStep(c.zoom), c.zoom_in);
    EXPECT_EQ(ZoomOutStep(c.zoom, c.minimum), c.zoom_out);
  }
}

TEST(PhotoViewRules, WheelMovesByDeltaOverTwenty) {
  struct Case {
    double zoom;
    int delta;
    double minimum;
    int expected;
  } const cases[] = {
      {100, 120, 40, 106},  // one standard step raises the zoom by 6
      {100, -120, 40, 94},  //
      {197, 120, 40, 200},  // at most 200
      {42, -120, 40, 40},   // not below the minimum
      {100, 10, 40, 100},   // 100.5 rounds to even
      {100, 30, 40, 102},   // 101.5 rounds to even
      {30, 240, 40.4, 42},  // from below the minimum (a small view) the step still counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " " << c.delta);
    EXPECT_EQ(WheelZoom(c.zoom, c.delta, c.minimum), c.expected);
  }
}

TEST(PhotoViewRules, MinimumIsEightyPercentOfTheFittingZoom) {
  EXPECT_DOUBLE_EQ(MinimumZoom(QSizeF(1000, 500), QSizeF(2000, 2000)), 20);  // height decides
  EXPECT_DOUBLE_EQ(MinimumZoom(QSizeF(1000, 500), QSizeF(500, 100)), 160);   // width decides
  EXPECT_DOUBLE_EQ(MinimumZoom(QSizeF(1000, 500), QSizeF(0, 100)), 0);
  EXPECT_DOUBLE_EQ(MinimumZoom(QSizeF(0, 0), QSizeF(10, 10)), 0);
  // Fit mode shrinks a large photo and shows a small one at its size.
  EXPECT_DOUBLE_EQ(FittedZoom(QSizeF(1000, 500), QSizeF(2000, 2000)), 25);
  EXPECT_DOUBLE_EQ(FittedZoom(QSizeF(1000, 500), QSizeF(200, 100)), 100);
}

TEST(PhotoViewRules, JpegScaleFollowsTheLargerProportion) {
  struct Case {
    int type, width, height, view_w, view_h;
    std::optional<int> scale;
  } const cases[] = {
      {kFileTypeJpeg, 8000, 1000, 1000, 1000, 4},          // eight times wider: an eighth
      {kFileTypeJpeg, 7999, 1000, 1000, 1000, 3},          // just under eight: a quarter
      {kFileTypeJpeg, 1000, 4000, 1000, 1000, 3},          // four times higher
      {kFileTypeJpeg, 2000, 1000, 1000, 1000, 2},          // twice as wide: a half
      {kFileTypeJpeg, 3999, 1000, 1000, 1000, 2},          // two to four times: a half
      {kFileTypeJpeg, 1999, 1999, 1000, 1000, 1},          //
      {kFileTypeJpeg, 0, 1000, 1000, 1000, std::nullopt},  // no width: not shown
      {kFileTypeJpeg, 1000, 0, 1000, 1000, std::nullopt},
      {kFileTypePng, 9000, 9000, 1000, 1000, 1},  // only JPEGs shrink while decoding
      {kFileTypePng, 0, 0, 1000, 1000, 1},
      {kFileTypeJpeg, 8000, 8000, 0, 0, 1},    // a view without a size asks for nothing smaller
      {kFileTypeJpeg, 8000, 100, 0, 1000, 1},  // nor does its missing side
      {kFileTypeJpeg, 8000, 100, 1000, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.view_w << "x" << c.view_h);
    EXPECT_EQ(JpegScaleForView(c.type, c.width, c.height, c.view_w, c.view_h), c.scale);
  }
}

TEST(PhotoViewRules, ArrowStepsStayInsideTheStrip) {
  struct Case {
    int selected, count, step;
    std::optional<int> next;
  } const cases[] = {
      {0, 5, -1, std::nullopt},  // Left at the first changes nothing
      {4, 5, 1, std::nullopt},   // Right at the last changes nothing
      {2, 5, -1, 1},
      {2, 5, 1, 3},
      {9, 5, -1, 3},            // an index beyond the last counts as the last
      {9, 5, 1, std::nullopt},  //
      {-1, 5, 1, 1},            // a negative one (nothing selected) counts as 0
      {-1, 5, -1, std::nullopt},
      {0, 0, 1, std::nullopt},  // an empty strip
      {0, 1, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << " of " << c.count << " by " << c.step);
    EXPECT_EQ(StepEntry(c.selected, c.count, c.step), c.next);
  }
}

TEST(PhotoViewRules, StripScrollBringsAnEntryIntoView) {
  StripGeometry strip;
  strip.strip_width = 300.5;
  strip.thumbnail_width = 40;
  strip.gap = 4;
  strip.scroll = 100;

  strip.fully_visible = true;
  strip.entry_x = 150;
  EXPECT_EQ(StripScrollForEntry(strip), std::nullopt);

  strip.fully_visible = false;
  strip.entry_x = 420;  // right of the view: it comes in at the right edge, 420 - 300.5 + 40 rounded
  EXPECT_EQ(StripScrollForEntry(strip), 160);
  strip.entry_x = 60;  // left of the view: one cell before it stays visible
  EXPECT_EQ(StripScrollForEntry(strip), 16);
}

TEST(PhotoViewRules, InfoLineExchangesTheSizeForTurnedPhotos) {
  AppState state;
  LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  PhotoFacts facts;
  facts.file_name = QStringLiteral("IMG_0001.JPG");
  facts.width = 4000;
  facts.height = 3000;
  facts.date = QStringLiteral("2019:05:04");
  const QString upright = QStringLiteral("檔名：IMG_0001.JPG　尺寸：4000X3000　拍攝日期：2019:05:04");
  const QString turned = QStringLiteral("檔名：IMG_0001.JPG　尺寸：3000X4000　拍攝日期：2019:05:04");
  for (int orientation = 0; orientation <= 9; ++orientation) {
    SCOPED_TRACE(orientation);
    facts.orientation = orientation;
    EXPECT_EQ(PhotoInfoLine(state, facts), orientation >= 5 && orientation <= 8 ? turned : upright);
  }
  EXPECT_EQ(SelectionCountLine(state, 12), QStringLiteral("已選擇 12 張"));
}

TEST(PhotoViewRules, LayoutPlacesThePartsAroundTheView) {
  LayoutInput in;
  in.window = QSize(1920, 1080);
  in.strip_height = 52;
  in.panel_height = 40;
  in.arrow = QSize(28, 52);
  in.icon = QSize(44, 44);
  in.tool = QSize(32, 32);
  in.name_height = 20;
  in.info_width = 80;
  const ViewerLayout l = LayOutViewer(in);
  // 50 twips round the view (3.33 px), the frame 30 twips (2 px) outside it.
  EXPECT_EQ(l.view, QRect(3, 3, 1913, 981));
  EXPECT_EQ(l.frame, QRect(1, 1, 1917, 985));
  EXPECT_EQ(l.panel, QRect(3, 988, 1913, 40));
  EXPECT_EQ(l.strip.top(), 1028);
  EXPECT_EQ(l.strip.bottom(), 1079);
  EXPECT_EQ(l.left_arrow.right() + 1, l.strip.left());
  EXPECT_EQ(l.right_arrow.right(), 1916);
  EXPECT_LE(l.strip.right(), l.right_arrow.left());
  // The icons in the view's corners; the tool buttons from the panel's right edge leftwards, 15 twips
  // apart, fit to window in the place of actual size.
  EXPECT_EQ(l.exit_icon.topLeft(), QPoint(1870, 0));
  EXPECT_EQ(l.select_icon.topLeft(), QPoint(0, 938));
  EXPECT_EQ(l.tools[kNext].right() + 1, l.panel.width());
  EXPECT_EQ(l.tools[kFitToWindow], l.tools[kActualSize]);
  for (int i : {kZoomIn, kZoomOut, kActualSize, kPrevious}) {
    const int next = i == kZoomOut ? kActualSize : i == kActualSize ? kPrevious : i + 1;
    EXPECT_EQ(l.tools[next].left() - l.tools[i].right() - 1, 1) << i;
    EXPECT_EQ(l.tools[i].top(), 4);
  }
  // The count line stands left of the buttons that show, never over them.
  EXPECT_LT(l.info_left_fitted + in.info_width, l.tools[kActualSize].left());
  EXPECT_LT(l.info_left_zoomed + in.info_width, l.tools[kZoomIn].left());
  EXPECT_EQ(l.name.width(), 957);  // half the panel, 1913.3 / 2 rounded
}

TEST(PhotoViewRules, PlacementCentresSmallPicturesAndHoldsTheScroll) {
  const QSizeF view(400, 300);
  // At 50 % a 600 x 400 picture is 300 x 200: centred both ways, no scroll.
  ViewPlacement p = PlacePicture(view, QSizeF(600, 400), 50, QPointF(99, 99));
  EXPECT_EQ(p.origin, QPointF(50, 50));
  EXPECT_EQ(p.scroll, QPointF(0, 0));
  // At 100 % it overhangs: the scroll is held between 0 and the overhang.
  p = PlacePicture(view, QSizeF(600, 400), 100, QPointF(500, -20));
  EXPECT_EQ(p.scroll, QPointF(200, 0));
  EXPECT_EQ(p.origin, QPointF(-200, 0));
  // Zooming about a point keeps the picture point under it.
  const QPointF anchor(100, 100);
  const QPointF scroll = ScrollForZoomAbout(view, QSizeF(600, 400), 50, QPointF(), 100, anchor);
  // Under the anchor at 50 %: picture point (100, 100); at 100 % it must stay at (100, 100).
  const ViewPlacement after = PlacePicture(view, QSizeF(600, 400), 100, scroll);
  EXPECT_EQ(after.origin + QPointF(100, 100), anchor);
}
