/*
 * Checks the main window's rules for button visibility, button positions, caption, editor layout
 * and template paths on plain values, without making a window. The toolbar cases form a chain:
 * each result is handed to the next call, because an unknown product code keeps part of the
 * visibility it was given.
 */
#include "ui/shell/main_window_rules.h"
#include "test_support.h"

#include <QDateTime>

namespace {

// Turns the flags into ascending button numbers, so a failed comparison prints which buttons
// differ.
std::vector<int> Shown(const ToolVisibility& visible) {
  std::vector<int> shown;
  for (int i = 0; i < kToolButtonCount; ++i)
    if (visible[std::size_t(i)]) shown.push_back(i);
  return shown;
}

// Starting with every button shown proves that the ones missing from a result were hidden by the
// rule itself.
ToolVisibility AllShown() {
  ToolVisibility all;
  all.fill(true);
  return all;
}

}  // namespace

TEST(ToolbarVisibility, FollowsTheTableByExactCode) {
  const ToolVisibility loaded = ToolbarVisibility(QString(), AllShown());
  EXPECT_EQ(Shown(loaded), (std::vector<int>{0, 1, 2, 3, 5}));
  const ToolVisibility album = ToolbarVisibility(QStringLiteral("200000"), loaded);
  EXPECT_EQ(Shown(album), (std::vector<int>{0, 1, 2, 3, 5, 6, 8, 9, 12, 13}));
  const ToolVisibility book = ToolbarVisibility(QStringLiteral("2400000"), album);
  EXPECT_EQ(Shown(book), (std::vector<int>{0, 1, 2, 3, 5, 6, 9, 12, 13}));
  // An unknown code, or one with a blank, leaves 6 to 13 as they were; 4 is hidden again.
  ToolVisibility with_price = book;
  // Switched on by hand, so the next check shows that even an unknown code hides it.
  with_price[kToolPrice] = true;
  EXPECT_EQ(Shown(ToolbarVisibility(QStringLiteral("100000"), with_price)), Shown(book));
  EXPECT_EQ(Shown(ToolbarVisibility(QStringLiteral("2400000 "), album)), Shown(album));
}

TEST(ToolButtonLefts, VisibleButtonsStandTwoPixelsApart) {
  const ToolVisibility loaded = ToolbarVisibility(QString(), AllShown());
  const auto lefts = ToolButtonLefts(loaded);
  // Buttons start at 6 and follow every 66 pixels, 64 for the button and 2 for the gap. Button 4
  // is hidden and takes no room, so button 5 stands at 6 + 4 * 66 = 270.
  EXPECT_EQ(lefts[0], 6);
  EXPECT_EQ(lefts[1], 72);
  EXPECT_EQ(lefts[2], 138);
  EXPECT_EQ(lefts[3], 204);
  EXPECT_EQ(lefts[5], 270);
  EXPECT_FALSE(lefts[4].has_value());
  const auto album = ToolButtonLefts(ToolbarVisibility(QStringLiteral("200000"), loaded));
  EXPECT_EQ(album[6], 336);
  EXPECT_EQ(album[8], 402);
}

TEST(BuildMainCaption, JoinsTheTextsAndSkipsAnEmptyCategory) {
  MainCaptionParts parts{QStringLiteral("Velloran"),
                         QStringLiteral("產品："),
                         QStringLiteral("　分類："),
                         QStringLiteral("　主題："),
                         QStringLiteral("　作品："),
                         QStringLiteral("相片書"),
                         QString(),
                         QStringLiteral("靜好"),
                         QStringLiteral("Trip")};
  // Five spaces follow the program's name. An empty category drops its label too, not just its
  // text.
  EXPECT_EQ(BuildMainCaption(parts), QStringLiteral("Velloran     產品：相片書　主題：靜好　作品：Trip"));
  parts.category = QStringLiteral("方形");
  EXPECT_EQ(BuildMainCaption(parts),
            QStringLiteral("Velloran     產品：相片書　分類：方形　主題：靜好　作品：Trip"));
}

TEST(LayoutEditorArea, PanelAtTheFootCanvasAboveIt) {
  const EditorAreaLayout layout = LayoutEditorArea(QSize(1000, 700), 200);
  // A margin of 3 on the sides and at the foot: the width is 1000 - 2 * 3 = 994 and the top 700 -
  // 200 - 3 = 497. The canvas starts at 4, which leaves it 497 - 4 = 493.
  EXPECT_EQ(layout.panel, QRect(3, 497, 994, 200));
  EXPECT_EQ(layout.canvas, QRect(3, 4, 994, 493));
  // QRect::bottom() is the last row inside the rectangle, hence the 1.
  EXPECT_EQ(layout.canvas.bottom() + 1, layout.panel.top());
  // A container lower than the panel gives the canvas no height rather than a negative one.
  EXPECT_EQ(LayoutEditorArea(QSize(100, 50), 200).canvas.height(), 0);
}

// The page index counts from 0 and the file name from 1, so index 2 gives "3_"; the time follows
// as year to second, each part padded with zeros.
TEST(OwnTemplatePath, OneFolderPerWorkPageNumberFromOne) {
  const QDateTime when(QDate(2016, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(
      OwnTemplatePath(QStringLiteral("/app"), QStringLiteral("2400000"), QStringLiteral("Trip"), 2, when),
      QStringLiteral("/app/Data/MyTemplate/2400000/Trip/3_20160305140709.pag"));
}
