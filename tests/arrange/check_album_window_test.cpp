#include "ui/arrange/check_album_window.h"

#include "arrange_world.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A work of six entries, of which 2 and 4 have problems and 5 names a photo that is gone.
struct CheckListTest : ::testing::Test {
  void SetUp() override {
    ProductDocument& work = *arrange.world.state.CurrentWork;
    work.SetPagesResult(2, QStringLiteral(" 空頁面 "));
    work.SetPagesResult(4, QStringLiteral("有空白圖框,照片檔案遺失,"));  // the magazine's notes
    work.SetPageUsedFile0(5, QStringLiteral("*gone.jpg*"));
    ASSERT_FALSE(work.CheckAllPages());
  }
  ArrangeWorld arrange{6};
};

TEST_F(CheckListTest, ShowsARowPerPageWithAProblemInStripes) {
  frmCheckAlbum window(arrange.world.state, arrange.world.lists, arrange.world.windows);
  window.resize(560, 360);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTreeWidget* list = window.ListView1();
  EXPECT_EQ(list->headerItem()->text(0), arrange.Text(329));
  EXPECT_EQ(list->headerItem()->text(1), arrange.Text(330));
  ASSERT_EQ(list->topLevelItemCount(), 3);
  const ThumbList& strip = arrange.world.lists.page_strip;
  const int entries[] = {2, 4, 5};
  for (int row = 0; row < 3; ++row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    EXPECT_EQ(item->text(0), strip.CaptionText(entries[row], kNameCaption));
    EXPECT_EQ(item->data(0, frmCheckAlbum::kTagRole).toInt(), entries[row]);
  }
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("空頁面"));  // without its blanks
  // A note that stands alone shows without the comma that joins it to others, the last note of
  // several without the comma it brings.
  EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("照片檔案遺失"));
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("有空白圖框,照片檔案遺失"));
  EXPECT_NE(list->topLevelItem(0)->background(0).color(), list->topLevelItem(1)->background(0).color());
  EXPECT_EQ(list->topLevelItem(0)->background(1).color(), list->topLevelItem(2)->background(1).color());
  SaveScreen(window, QStringLiteral("check-list"));
}

TEST_F(CheckListTest, AClickOnARowOpensItsPage) {
  frmCheckAlbum window(arrange.world.state, arrange.world.lists, arrange.world.windows);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTreeWidget* list = window.ListView1();
  const auto click = [&](int row) {
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  };
  click(1);
  EXPECT_EQ(arrange.world.lists.page_strip.Selected(), 4);
  EXPECT_EQ(arrange.world.state.CurrentPageIndex, 4);
  EXPECT_EQ(arrange.world.windows.show_page_calls, 1);
  click(1);  // the page already shown: nothing more
  EXPECT_EQ(arrange.world.windows.show_page_calls, 1);
  click(0);
  EXPECT_EQ(arrange.world.state.CurrentPageIndex, 2);
  EXPECT_EQ(arrange.world.windows.show_page_calls, 2);
}

TEST_F(CheckListTest, AWorkWithoutProblemsGivesNoRows) {
  ProductDocument& work = *arrange.world.state.CurrentWork;
  for (int i = 0; i < work.PagesCount(); ++i) {
    work.SetPagesResult(i, QString());
    work.SetPageUsedFile0(i, QString());
  }
  ASSERT_TRUE(work.CheckAllPages());
  frmCheckAlbum window(arrange.world.state, arrange.world.lists, arrange.world.windows);
  EXPECT_EQ(window.ListView1()->topLevelItemCount(), 0);
  window.SetColor();  // nothing to stripe
}

}  // namespace
