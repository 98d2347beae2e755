// The page strip's remove button clicked with the mouse on each book: the class's own removal runs,
// so the note book's button changes nothing and the album refuses its title spread.
#include "document_world.h"
#include "engine/variants/book/book_products.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_windows.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

namespace {

class NoPanelWindows : public PanelWindows {
 public:
  void ShowInformation(const QString& text, const QString&) override { shown.append(text); }
  bool AskYesNo(const QString& text, const QString&) override {
    shown.append(text);
    return false;
  }
  void ShowPreview() override {}
  void ImportPhotos() override {}
  void DeletePhotos(const QStringList&) override {}
  void MoreResources(int) override {}
  void OpenTemplateBrowser() override {}
  QStringList shown;
};

}  // namespace

TEST(PageStripRemove, TheButtonRunsEachBooksOwnRemoval) {
  struct Case {
    const char* code;
    int entry;
    int entries_after;
    QStringList said;
  };
  const Case cases[] = {
      {"300000", 3, 6, {}},                    // the note book removes nothing
      {"200000", 1, 6, {NumberedText(166)}},   // the title spread stays
      {"3700000", 0, 6, {NumberedText(165)}},  // the cover stays
      {"200000", 3, 5, {}},                    // asked, and removed
      {"3200000", 1, 6, {NumberedText(166)}},  // the mini album keeps entry 1 too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " entry " << c.entry);
    DocumentWorld world;
    RegisterBookProducts(world.factory);
    ScratchFolder folder;
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.code)));
    ProductDocument& work = *world.state.CurrentWork;
    work.name = QStringLiteral("book");
    world.state.CurrentWorkFolder = folder.Path();
    int n = 1;
    while (work.EntriesForPageCount(n).value_or(0) != 6) ++n;
    LayOutBook(world, work, n);
    work.RefreshAlbumNames();
    world.state.CurrentPageIndex = c.entry;
    world.lists.page_strip.Select(c.entry);

    NoPanelWindows windows;
    PageStripBox box(world.state, world.lists.page_strip, windows);
    box.resize(900, 160);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QToolButton* remove = box.RemovePage();
    ASSERT_TRUE(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    EXPECT_EQ(work.PagesCount(), c.entries_after);
    EXPECT_EQ(world.host.messages, c.said);
    EXPECT_EQ(world.host.questions.size(), c.entries_after < 6 ? 1 : 0);
  }
}
