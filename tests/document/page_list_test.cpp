/*
 * Checks the operations on a work's page list: setting its length, moving, removing and adding
 * entries, and naming them. The work's entries, the items of the page strip, the current index and
 * the page files on disk describe the same pages, so after an operation the tests look at several
 * of them together. An operation that changed one and forgot another would leave the editor
 * showing or saving the wrong page.
 */
#include "document_world.h"
#include "engine/core/language_texts.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// The template ids serve as name tags for the entries, so the joined list shows where each entry
// went.
QStringList TemplateOrder(const ProductDocument& work) {
  QStringList order;
  for (const PageEntry& page : work.Pages()) order.append(page.PageTemplateID0);
  return order;
}

}  // namespace

TEST(PageList, WritingTheCountKeepsEntriesAndNeverLeavesTheListEmpty) {
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  EXPECT_OK(work.SetPagesCount(0));
  EXPECT_EQ(work.PagesCount(), 1);
  EXPECT_OK(work.SetPagesCount(-3));
  EXPECT_EQ(work.PagesCount(), 1);
  EXPECT_OK(work.SetPagesCount(8));
  for (int i = 0; i < 8; ++i) work.SetPagesName(i, QString::number(i));
  // Shortening cuts entries off at the end: 0 to 4 keep their names and 5 no longer exists.
  EXPECT_OK(work.SetPagesCount(5));
  ASSERT_EQ(work.PagesCount(), 5);
  EXPECT_EQ(*work.PagesName(4), QStringLiteral("4"));
  EXPECT_FALSE(work.PagesName(5).has_value());
  EXPECT_FALSE(work.PagesFilename(-1).has_value());
  // An index outside the list gives a failure from the name getters, but a plain empty text from
  // this one.
  EXPECT_EQ(work.PageTemplateID0(9), QString());
  work.SetPageUsedFile0(9, QStringLiteral("*X*"));  // ignored
  EXPECT_EQ(work.PagesCount(), 5);
}

TEST(PageList, MovesPutTheEntryBeforeTheTargetOfTheOldOrder) {
  struct Case {
    int src, dst;
    const char* order;
    int current_before, current_after;
  };
  // The target counts in the old order. Moving 2 to 5 puts the entry before old entry 5, and since
  // its own place closes up it ends at index 4. Moving 2 to 3 puts it where it already is.
  const Case cases[] = {
      {5, 2, "0 1 5 2 3 4 6 7", 5, 2},
      {2, 5, "0 1 3 4 2 5 6 7", 3, 2},
      {5, 2, "0 1 5 2 3 4 6 7", 3, 4},
      {2, 3, "0 1 2 3 4 5 6 7", 2, 2},  // no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.src << " to " << c.dst);
    DocumentWorld world;
    ProductDocument& work = world.MakePhotobook();
    EXPECT_OK(work.SetPagesCount(8));
    for (int i = 0; i < 8; ++i) {
      work.SetPageTemplateID0(i, QString::number(i));
      world.lists.page_strip.Append();
    }
    world.state.CurrentPageIndex = c.current_before;
    work.MovePage(c.src, c.dst);
    EXPECT_EQ(TemplateOrder(work).join(QLatin1Char(' ')), QString::fromLatin1(c.order));
    // The current index follows its entry, not its place: with entry 3 current, moving 2 to 5
    // makes it 2, and moving 5 to 2 makes it 4.
    EXPECT_EQ(world.state.CurrentPageIndex, c.current_after);
    EXPECT_EQ(world.lists.page_strip.Count(), 8);
  }
}

TEST(PageList, CaptionsNameTheCoverAndThePagePairs) {
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  for (int i = 0; i < 4; ++i) world.lists.page_strip.Append();
  world.lists.page_strip.SetCaptionColours(0x0000FF, 0x808080);
  // The current entry is drawn in the first colour and the others in the second, as the colour
  // checks on entries 1 and 2 show.
  world.state.CurrentPageIndex = 1;
  work.RefreshAlbumNames();
  const ThumbList& strip = world.lists.page_strip;
  EXPECT_EQ(strip.CaptionText(0, kNameCaption), QStringLiteral("t162 | t163"));
  EXPECT_EQ(strip.CaptionText(1, kNameCaption), QStringLiteral("1 | 2"));
  EXPECT_EQ(strip.CaptionText(3, kNameCaption), QStringLiteral("5 | 6"));
  EXPECT_EQ(strip.Item(0).captions[kNameCaption].size, 13);
  EXPECT_EQ(strip.Item(1).captions[kNameCaption].colour_text, QStringLiteral("255,0,0"));
  EXPECT_EQ(strip.Item(2).captions[kNameCaption].colour_text, QStringLiteral("128,128,128"));
}

TEST(PageList, RemovingRefusesTheCoverAndTheMinimumAndAsksFirst) {
  ScratchFolder folder;
  DocumentWorld world;
  MakeSavedWork(world, folder.Path(), 4);
  ProductDocument& work = *world.state.CurrentWork;
  for (int i = 0; i < 4; ++i) world.lists.page_strip.Append();
  work.RefreshAlbumNames();

  work.RemovePage(0);
  EXPECT_EQ(world.host.messages, QStringList{NumberedText(Texts::kCoverNotRemovable)});
  // With this minimum the work of four entries can lose none. The refusal is a message, and no
  // question is asked.
  work.Minpage = 3;
  work.RemovePage(2);
  EXPECT_EQ(world.host.messages.last(), NumberedText(Texts::kAtFewestPages));
  EXPECT_EQ(work.PagesCount(), 4);

  work.Minpage = 0;
  // Answering no must leave the list as it was. The question names the pages of entry 2, which are
  // 3 | 4.
  world.host.answer_yes = false;
  work.RemovePage(2);
  EXPECT_EQ(world.host.questions, QStringList{QStringLiteral("t168") + QStringLiteral("3 | 4 ?")});
  EXPECT_EQ(work.PagesCount(), 4);

  world.host.answer_yes = true;
  world.state.CurrentPageIndex = 3;
  work.RemovePage(3);  // the last entry, current
  EXPECT_EQ(work.PagesCount(), 3);
  EXPECT_FALSE(QFileInfo::exists(folder.File("page/3.pag")));
  EXPECT_TRUE(QFileInfo::exists(folder.File("page/2.pag")));
  // Index 3 is gone with its entry, so the current index falls back to the new last one.
  EXPECT_EQ(world.state.CurrentPageIndex, 2);
  EXPECT_EQ(world.lists.page_strip.Count(), 3);
}

TEST(PageList, ABlankPageTakesTheFirstFreeNumberAndGoesBeforeTheCurrentEntryEmpty) {
  ScratchFolder folder;
  DocumentWorld world;
  MakeSavedWork(world, folder.Path(), 5);  // page\0.pag .. page\4.pag
  ProductDocument& work = *world.state.CurrentWork;
  for (int i = 0; i < 5; ++i) world.lists.page_strip.Append();
  QFile::remove(folder.File("page/2.pag"));
  // Now neither a file nor an entry uses the number 2.
  work.SetPagesFilename(2, QStringLiteral("page\\9.pag"));  // entry 2 now names another file
  work.SetPagesResult(3, QStringLiteral("t147"));
  world.state.CurrentPageIndex = 3;

  ASSERT_OK(work.AddBlankPage());
  ASSERT_EQ(work.PagesCount(), 6);
  const PageEntry& blank = work.Pages()[3];
  EXPECT_EQ(blank.PagesFilename, QStringLiteral("page\\2.pag"));  // 1 exists, 2 is free; never 0
  EXPECT_TRUE(blank.PageTemplateID0.isEmpty());
  // The new entry stands where one with t147 stood and must not take over its result.
  EXPECT_EQ(blank.PagesResult, QStringLiteral(",t149"));  // its own check: an empty page
  EXPECT_EQ(work.Pages()[4].PageTemplateID0, QStringLiteral("TEMPLATE3"));
  EXPECT_TRUE(QFileInfo::exists(folder.File("page/2.pag")));
  EXPECT_EQ(world.lists.page_strip.Selected(), 3);
  EXPECT_EQ(world.state.CurrentPageIndex, 3);
  // The old last entry is now index 5, and its caption has moved on to 2 * 5 - 1 and 2 * 5.
  EXPECT_EQ(world.lists.page_strip.CaptionText(5, kNameCaption), QStringLiteral("9 | 10"));
}
