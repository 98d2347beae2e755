#include "ui/controls/font_list.h"
#include "engine/core/app_state.h"
#include "test_support.h"

#include <QFileInfo>
#include <QImage>

TEST(FontList, ExclusionRule) {
  struct Case {
    const char* name;
    bool excluded;
  };
  const Case cases[] = {
      {"@Noto Sans CJK TC", true},
      {"Kozuka Mincho Pro", true},
      {"KozukaMincho", false},
      {"Adobe Garamond", true},
      {"Myriad Pro Light", true},
      {"Sanskrit  Roman", true},
      {"Sanskrit Roman", false},
      {"標楷體", true},
      {"System", true},
      {"system", false},
      {"Noto Sans CJK TC", false},
      {"Vivaldi", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsExcludedFont(QString::fromUtf8(c.name)), c.excluded) << c.name;
}

TEST(FontList, ListsAreTheSystemOrderReversed) {
  const FontLists lists = BuildFontLists({"A", "@B", "C", "System"});
  EXPECT_EQ(lists.screen, QStringList({"System", "C", "@B", "A"}));
  EXPECT_EQ(lists.filtered, QStringList({"C", "A"}));
}

TEST(FontList, PreviewIsMadeOnce) {
  ProgramScratchFolder folder;
  ASSERT_OK(MakeFontPreview(folder.Path(), "Liberation Sans"));
  const QString path = FontPreviewPath(folder.Path(), "Liberation Sans");
  const QImage preview(path);
  ASSERT_FALSE(preview.isNull());
  EXPECT_EQ(preview.size(), QSize(kFontPreviewWidth, kFontPreviewHeight));
  EXPECT_GT(qRed(preview.pixel(0, 0)), 240);  // white ground
  int dark_top = 0, dark_bottom = 0;
  for (int y = 0; y < kFontPreviewHeight; ++y)
    for (int x = 0; x < kFontPreviewWidth; ++x)
      if (qGray(preview.pixel(x, y)) < 100) ++(y < 30 ? dark_top : dark_bottom);
  EXPECT_GT(dark_top, 20);     // the name above the middle line
  EXPECT_GT(dark_bottom, 20);  // the sample below it
  const QDateTime made = QFileInfo(path).lastModified();
  ASSERT_OK(MakeFontPreview(folder.Path(), "Liberation Sans"));
  EXPECT_EQ(QFileInfo(path).lastModified(), made);
  // A name that cannot be a file name gets no preview, and nothing is written beside the folder.
  ASSERT_OK(MakeFontPreview(folder.Path(), "../Outside"));
  EXPECT_FALSE(QFileInfo::exists(folder.File("../Outside.jpg")));
}

TEST(FontList, InitFontArrayFillsTheState) {
  ProgramScratchFolder folder;
  AppState state;
  state.AppFolder = folder.Path();
  int last = -1;
  ASSERT_OK(InitFontArray(state, [&last](int percent) { last = percent; }));
  EXPECT_EQ(last, 100);
  EXPECT_FALSE(state.ScreenFontNames.isEmpty());
  EXPECT_LE(state.FilteredFontNames.size(), state.ScreenFontNames.size());
  EXPECT_TRUE(QFileInfo::exists(FontPreviewPath(folder.File("data/fonts"), state.FilteredFontNames.first())));
}

TEST(FontList, AFontWhosePreviewFailsLeavesTheOthersTheirs) {
  ProgramScratchFolder folder;
  AppState state;
  state.AppFolder = folder.Path();
  // A name that passes as a file name but leaves no room for the temporary file beside it, and that
  // fits no size: the loop stops at size 1 and the write fails.
  const QString too_long(245, QLatin1Char('x'));
  ASSERT_OK(InitFontArray(state, {"Liberation Sans", too_long, "DejaVu Sans"}));
  EXPECT_EQ(state.ScreenFontNames, QStringList({"DejaVu Sans", too_long, "Liberation Sans"}));
  EXPECT_EQ(state.FilteredFontNames, state.ScreenFontNames);
  const QString fonts = folder.File("data/fonts");
  EXPECT_TRUE(QFileInfo::exists(FontPreviewPath(fonts, "DejaVu Sans")));
  EXPECT_FALSE(QFileInfo::exists(FontPreviewPath(fonts, too_long)));
  EXPECT_TRUE(QFileInfo::exists(FontPreviewPath(fonts, "Liberation Sans")));
}
