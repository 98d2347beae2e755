// The page strip's add and remove buttons clicked with the mouse on the sheet products: the card adds
// a sheet before the current one, removes another and refuses its first; the calendars' buttons
// change no sheet. The strip shows the sheets by their names.
#include "document_world.h"
#include "engine/variants/sheet/sheet_products.h"
#include "screen_shots.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_windows.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

namespace {

// Says yes to each question put to the panel and keeps the text in shown. The card test expects
// shown to stay empty, because the removal asks through world.host instead.
class AnsweringPanelWindows : public PanelWindows {
 public:
  void ShowInformation(const QString& text, const QString&) override { shown.append(text); }
  bool AskYesNo(const QString& text, const QString&) override {
    shown.append(text);
    return true;
  }
  void ShowPreview() override {}
  void ImportPhotos() override {}
  void DeletePhotos(const QStringList&) override {}
  void MoreResources(int) override {}
  void OpenTemplateBrowser() override {}
  QStringList shown;
};

// A work of the product in folder: 4 sheets of 400 x 300 named "正面", "內頁 1", ..., each saved, shown in
// the strip, the second one current.
ProductDocument& LayOutSheets(DocumentWorld& world, const char* code, const QString& folder) {
  EXPECT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
  ProductDocument& work = *world.state.CurrentWork;
  work.ProType = QString::fromLatin1(code);
  work.name = QStringLiteral("card");
  // Above the 4 sheets laid out here, so there is room for the card test's fifth.
  work.Maxpage = 8;
  world.state.CurrentWorkFolder = folder;
  work.SetalbumWidth(400);
  work.SetalbumHeight(300);
  EXPECT_OK(work.SetPagesCount(4));
  for (int i = 0; i < 4; ++i) {
    // The stored name has a backslash, yet the card test finds sheet 0 on disk as page/0.pag under
    // the folder.
    work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    work.SetPagesName(i, i == 0 ? QStringLiteral("正面") : QStringLiteral("內頁 %1").arg(i));
    PutPageOnSurface(world.surface, 400, 300, i);
    EXPECT_OK(work.SavePage(i));
    // One strip entry per sheet, so an index in the strip and an index in the work mean the same
    // sheet.
    world.lists.page_strip.Append();
  }
  EXPECT_OK(work.SaveAlbum(folder + QStringLiteral("/card.wrk")));
  // Entry 1 is current when a test begins. The card test relies on that: its new sheet takes index
  // 1.
  world.lists.page_strip.Select(1);
  world.windows.ShowPage(false);
  work.RefreshAlbumNames();
  return work;
}

// The name captions in strip order. A sheet without a name gives an empty string and keeps its
// place, so a comparison checks positions too.
QStringList Captions(const ThumbList& strip) {
  QStringList captions;
  for (int i = 0; i < strip.Count(); ++i) captions.append(strip.CaptionText(i, kNameCaption));
  return captions;
}

// The assertion returns from this helper alone: with a hidden button the failure is recorded, no
// click is sent and the test goes on.
void Click(QToolButton* button) {
  ASSERT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

}  // namespace

TEST(PageStripSheets, TheCardAddsBeforeTheCurrentSheetRemovesAnotherAndKeepsItsFirst) {
  DocumentWorld world;
  RegisterSheetProducts(world.factory);
  ScratchFolder folder;
  ProductDocument& work = LayOutSheets(world, "1300000", folder.Path());
  AnsweringPanelWindows windows;
  PageStripBox box(world.state, world.lists.page_strip, windows);
  box.resize(1200, 160);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

  // The new sheet takes index 1 and the old sheet 1 moves to 2. The current index stays 1 and so
  // now means the new, still unnamed sheet.
  Click(box.AddPage());
  EXPECT_EQ(work.PagesCount(), 5);
  EXPECT_EQ(world.state.CurrentPageIndex, 1);
  EXPECT_EQ(world.windows.templates_panel_calls, 1);
  EXPECT_EQ(Captions(world.lists.page_strip),
            (QStringList{QStringLiteral("正面"), QString(), QStringLiteral("內頁 1"),
                         QStringLiteral("內頁 2"), QStringLiteral("內頁 3")}));
  // The strip decodes the page pictures off the UI thread.
  EXPECT_TRUE(WaitFor([&] { return box.Strip()->ListModel()->PendingLoads() == 0; }));
  SaveScreen(box, QStringLiteral("sheet-strip-added"));

  // After the insertion the strip reads front, unnamed, 內頁 1, 內頁 2, 內頁 3, so entry 3 is 內頁 2, the
  // name the question must carry.
  world.lists.page_strip.Select(3);
  world.windows.ShowPage(true);
  Click(box.RemovePage());
  EXPECT_EQ(work.PagesCount(), 4);
  EXPECT_TRUE(windows.shown.isEmpty());
  EXPECT_EQ(world.host.questions, QStringList{QStringLiteral("t168 內頁 2?")});

  // The first sheet is refused with a message and no further question: the count stays at 4 and
  // its page file must still be on disk.
  world.lists.page_strip.Select(0);
  world.windows.ShowPage(true);
  Click(box.RemovePage());
  EXPECT_EQ(work.PagesCount(), 4);
  EXPECT_EQ(world.host.messages, QStringList{QStringLiteral("t165")});
  EXPECT_TRUE(QFileInfo::exists(folder.File("page/0.pag")));
  EXPECT_TRUE(WaitFor([&] { return box.Strip()->ListModel()->PendingLoads() == 0; }));
  SaveScreen(box, QStringLiteral("sheet-strip-removed"));
}

TEST(PageStripSheets, TheCalendarsButtonsChangeNoSheet) {
  for (const char* code : {"700000", "800000"}) {
    SCOPED_TRACE(code);
    DocumentWorld world;
    RegisterSheetProducts(world.factory);
    ScratchFolder folder;
    ProductDocument& work = LayOutSheets(world, code, folder.Path());
    // A copy taken before the clicks, so the comparison covers whole entries and their order, not
    // just their number.
    const std::vector<PageEntry> before = work.Pages();
    AnsweringPanelWindows windows;
    PageStripBox box(world.state, world.lists.page_strip, windows);
    box.resize(900, 160);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    Click(box.AddPage());
    Click(box.RemovePage());
    EXPECT_EQ(work.Pages(), before);
    EXPECT_EQ(world.lists.page_strip.Count(), 4);
    EXPECT_EQ(Captions(world.lists.page_strip).first(), QStringLiteral("正面"));
    // The buttons do nothing silently here: neither a refusal nor a question may reach the host.
    EXPECT_TRUE(world.host.messages.isEmpty() && world.host.questions.isEmpty());
  }
}
