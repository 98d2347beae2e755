// The lower panel's rules without a window: the panel row and the strip's fit, the tab rows, what each
// product offers, the strip's drag and drop rules, adding a page, the tray's keys and its trim.
#include "ui/panel/panel_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QStringList>

TEST(PanelLayout, TheRowAtAThousandPixels) {
  // Eight tabs of 54 from x = 5 end at 437; the strip box starts 10 further on and ends 10 before the
  // right group, whose buttons take the widths of their texts.
  PanelRowInput in;
  in.client_width = 1000;
  in.client_height = kPanelHeight;
  in.last_tab_right = 5 + 8 * 54;
  in.next_width = 70;
  in.mode_width = 100;
  in.add_width = 80;
  in.remove_width = 80;
  in.strip_cell_width = 96;
  PanelGeometry g = LayOutPanel(in);
  EXPECT_EQ(g.next, QRect(920, 18, 70, 32));
  EXPECT_EQ(g.mode, QRect(812, 18, 100, 32));
  EXPECT_EQ(g.album, QRect(447, kRowTop, 355, kAlbumContainerHeight));
  EXPECT_EQ(g.container, QRect(1, kContainerTop, 998, kPanelHeight - kContainerTop - 2));
  // With their texts the page buttons would leave room for one thumbnail: they show their icons.
  EXPECT_FALSE(g.page_button_texts);
  EXPECT_EQ(g.add, QRect(8, 14, 32, 32));
  EXPECT_EQ(g.remove, QRect(44, 14, 32, 32));
  EXPECT_EQ(g.left.left(), 84);
  EXPECT_EQ(g.right.left(), 355 - 8 - 24);
  // Whole cells only, centred between the scroll buttons, and never taller than the box.
  EXPECT_EQ(g.strip.width(), 2 * (96 + kStripSpacing) + kStripSpacing);
  EXPECT_GE(g.strip.left(), g.left.right() + 1);
  EXPECT_LE(g.strip.right(), g.right.left() - 1);
  EXPECT_LE(g.strip.bottom(), kAlbumContainerHeight - 1);
  EXPECT_EQ(kStripThumbHeight + 2 * kStripCellPadding + 2 * kStripSpacing, g.strip.height());
  // Wide enough, the texts stay; without page buttons the scroll button comes first; without tabs the
  // strip box starts at 0.
  in.client_width = 1600;
  EXPECT_TRUE(LayOutPanel(in).page_button_texts);
  EXPECT_EQ(LayOutPanel(in).remove.left(), 8 + 80 + 4);
  in.page_buttons = false;
  EXPECT_EQ(LayOutPanel(in).left.left(), 8);
  in.last_tab_right.reset();
  EXPECT_EQ(LayOutPanel(in).album.left(), 0);
}

TEST(PanelLayout, StripFitTakesWholeCellsAndPagesKeepTheirShape) {
  struct Case {
    int width, cell, columns, fitted;
  } cases[] = {{212, 100, 2, 212}, {211, 100, 1, 108}, {103, 100, 0, 103}, {0, 100, 0, 0}};
  for (const Case& c : cases) {
    const StripFit fit = FitStripColumns(c.width, c.cell, 4);
    EXPECT_EQ(fit.columns, c.columns) << c.width;
    EXPECT_EQ(fit.width, c.fitted) << c.width;
  }
  EXPECT_EQ(StripThumbSizeForPage(QSizeF(4000, 2000)), QSize(2 * kStripThumbHeight, kStripThumbHeight));
  EXPECT_EQ(StripThumbSizeForPage(QSizeF(100, 1000)).width(), kStripThumbHeight / 2);  // at the narrowest
  EXPECT_EQ(StripThumbSizeForPage(QSizeF()), kStripThumbSize);
}

TEST(FontPreviews, ProgressIsTheShareOfOfferedFontsRead) {
  EXPECT_EQ(FontProgressPercent(1, 3), 33);
  EXPECT_EQ(FontProgressPercent(2, 3), 67);
  EXPECT_EQ(FontProgressPercent(3, 3), 100);
  EXPECT_EQ(FontProgressPercent(1, 8), 12);  // 12.5, halves to even
  EXPECT_EQ(FontProgressPercent(0, 0), 100);
}

TEST(PanelLayout, RowsPlaceAfterBeforeAndFromTheRightEdge) {
  using L = RowControl::Left;
  const std::vector<RowControl> row = {
      {L::Fixed, 4, -1, -1, 4, {85, 22}},     {L::After, 4, 0, 0, 0, {85, 22}},
      {L::FromRight, 4, -1, -1, 5, {95, 22}}, {L::Before, 6, 2, -1, 9, {51, 19}},
      {L::After, 2, 1, 1, -2, {132, 17}},
  };
  const std::vector<QRect> placed = PlaceRow(row, 998);
  EXPECT_EQ(placed[1], QRect(93, 4, 85, 22));
  EXPECT_EQ(placed[2], QRect(899, 5, 95, 22));
  EXPECT_EQ(placed[3], QRect(842, 9, 51, 19));
  EXPECT_EQ(placed[4], QRect(180, 2, 132, 17));
  // The text tab's row of previews: 30.5 goes down to 30, 31.5 up to 32, and nothing below 60.
  EXPECT_EQ(TextListVerticalSpacing(121, 60), 30);
  EXPECT_EQ(TextListVerticalSpacing(123, 60), 32);
  EXPECT_EQ(TextListVerticalSpacing(50, 60), 0);
}

TEST(ProductAppearance, TabsStripAndPageButtonsByCodeAndCategory) {
  struct Case {
    const char* type;
    const char* id;
    const char* tabs;  // the offered tabs, 0..7
    bool strip;
    PageButtons buttons;
  } cases[] = {
      {"300000", "", "0134567", false, PageButtons::Hidden},
      {"1500000", "59", "01234567", true, PageButtons::Shown},
      {"1500000", "60", "01234567", true, PageButtons::Hidden},
      {"2400000", "1113", "01234567", true, PageButtons::Hidden},
      {"2400000", "", "01234567", true, PageButtons::Shown},
      {"4400000", "", "014567", true, PageButtons::Shown},
      {"900000", "70", "0124567", true, PageButtons::Shown},
      {"100000", "", "07", false, PageButtons::Unchanged},
      {"", "", "07", false, PageButtons::Unchanged},
  };
  for (const Case& c : cases) {
    const ProductAppearance a = AppearanceOfProduct(QLatin1String(c.type), QLatin1String(c.id));
    QString tabs;
    for (int i = 0; i < kTabCount; ++i)
      if (a.tabs[std::size_t(i)]) tabs += QString::number(i);
    EXPECT_EQ(tabs, QLatin1String(c.tabs)) << c.type << " " << c.id;
    EXPECT_EQ(a.strip, c.strip) << c.type;
    EXPECT_EQ(a.page_buttons, c.buttons) << c.type << " " << c.id;
  }
  // The note book's tabs stand side by side with no gap where the layouts were.
  const auto lefts = PlaceTabButtons(AppearanceOfProduct(QStringLiteral("300000"), {}).tabs, 54);
  EXPECT_EQ(lefts[kTabTemplates], 59);
  EXPECT_FALSE(lefts[kTabLayouts].has_value());
  EXPECT_EQ(lefts[kTabBackgrounds], 113);
}

TEST(PageStrip, DragsDropsAndAddingFollowTheProductsRules) {
  EXPECT_EQ(FirstMovableEntry(QStringLiteral("2400000")), 1);
  EXPECT_EQ(FirstMovableEntry(QStringLiteral("1500000")), 2);
  EXPECT_TRUE(PageDropMoves(5, 2, 1));
  EXPECT_TRUE(PageDropMoves(2, 6, 1));
  EXPECT_FALSE(PageDropMoves(3, 3, 1));
  EXPECT_FALSE(PageDropMoves(3, 4, 1));
  EXPECT_FALSE(PageDropMoves(3, 0, 1));
  EXPECT_FALSE(PageDropMoves(3, -1, 1));  // behind the last entry
  EXPECT_FALSE(PageDropMoves(3, 1, 2));
  EXPECT_FALSE(StripDragStarts({0, 0}, {10, -10}));
  EXPECT_TRUE(StripDragStarts({0, 0}, {11, 0}));
  EXPECT_FALSE(TrayDragStarts({0, 0}, {2, 2}));
  EXPECT_TRUE(TrayDragStarts({0, 0}, {0, 3}));

  QStringList texts;
  for (int n = 0; n <= 400; ++n) texts << QStringLiteral("t%1").arg(n);
  const QString book = QStringLiteral("2400000"), sheet = QStringLiteral("1500000");
  EXPECT_EQ(DecideAddPage(book, 10, 20, 0), AddPageAnswer::RefuseCover);
  EXPECT_EQ(DecideAddPage(sheet, 10, 20, 0), AddPageAnswer::Add);
  EXPECT_EQ(DecideAddPage(book, 20, 20, 3), AddPageAnswer::RefuseLimit);
  EXPECT_EQ(AddPageRefusalText(book, AddPageAnswer::RefuseCover, texts), QStringLiteral("t196"));
  EXPECT_EQ(AddPageRefusalText(book, AddPageAnswer::RefuseLimit, texts), QStringLiteral("t221"));
  EXPECT_EQ(AddPageRefusalText(sheet, AddPageAnswer::RefuseLimit, texts), QStringLiteral("t385t221"));
  // "1300000" is a multi-page product but no single-sheet one.
  EXPECT_FALSE(IsSheetProType(QStringLiteral("1300000")));
  EXPECT_TRUE(IsSheetProType(QStringLiteral("5200000")));
}

TEST(PhotoTray, DateKeysAreOneFixedFormatSoTheyOrderAsDates) {
  const QDateTime file(QDate(2020, 5, 6), QTime(7, 8, 9));
  EXPECT_EQ(PhotoDateKey(QStringLiteral("2019:12:31 23:59:58"), file), QStringLiteral("2019:12:31:23:59:58"));
  EXPECT_EQ(PhotoDateKey(QStringLiteral("not a date"), file), QStringLiteral("2020:05:06:07:08:09"));
  EXPECT_EQ(PhotoDateKey(QString(), QDateTime()), QStringLiteral("0000:00:00:00:00:00"));
  EXPECT_LT(PhotoDateKey(QString(), QDateTime()), PhotoDateKey(QStringLiteral("1999:01:01 00:00:00"), file));
}

TEST(PhotoTray, SortsByACaptionInBothDirections) {
  ThumbList list;
  for (const char* key : {"b", "c", "a"}) {
    const int at = list.Append();
    list.SetCaptionText(at, 1, QLatin1String(key));
    list.SetFileName(at, QLatin1String(key) + QStringLiteral(".jpg"));
  }
  SortThumbList(list, 1, true);
  EXPECT_EQ(list.FileName(0), QStringLiteral("a.jpg"));
  EXPECT_EQ(list.FileName(2), QStringLiteral("c.jpg"));
  SortThumbList(list, 1, false);
  EXPECT_EQ(list.FileName(0), QStringLiteral("c.jpg"));
}

TEST(PhotoTray, TheTrimCropsOnlyAThumbnailTooLargeForItsPhoto) {
  EXPECT_EQ(ThumbTrimRect(160, 120, 3000, 2000), QRect(0, 7, 160, 106));
  EXPECT_FALSE(ThumbTrimRect(160, 120, 4000, 3000).has_value());
  EXPECT_FALSE(ThumbTrimRect(120, 160, 4000, 3000).has_value());  // turned by its tag, then right
  EXPECT_EQ(ThumbTrimRect(120, 120, 2000, 3000), QRect(20, 0, 80, 120));
  // A thumbnail narrower than expected is left alone rather than cropped outside itself.
  EXPECT_FALSE(ThumbTrimRect(60, 120, 2000, 3000).has_value());
  EXPECT_FALSE(ThumbTrimRect(160, 90, 3000, 2000).has_value());
  EXPECT_FALSE(ThumbTrimRect(0, 120, 3000, 2000).has_value());
}
