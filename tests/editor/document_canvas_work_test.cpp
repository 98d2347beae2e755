// The canvas's view of a real photo book: what it reads of it and what it asks of it.
#include "ui/editor/document_canvas_work.h"

#include "document_world.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentCanvasWork, ReadsAndCallsThePhotoBook) {
  DocumentWorld world;
  ScratchFolder folder;
  ProductDocument& book = OpenBlankBook(world, folder.Path(), 2);
  book.ProID = QStringLiteral("39");
  DocumentCanvasWork work(book);
  EXPECT_FALSE(work.EditDoublePage());
  EXPECT_FALSE(work.HasTitlePage());
  EXPECT_EQ(work.GetalbumWidth(), book.GetalbumWidth());
  EXPECT_EQ(work.GetalbumHeight(), 300);
  EXPECT_EQ(work.PageWidth(), book.pageWidth);
  EXPECT_EQ(work.Resolution(), 254);
  EXPECT_EQ(work.ProID(), QStringLiteral("39"));
  EXPECT_EQ(work.TempLateSignNew(), book.TempLateSignNew());
  work.SetPageTemplateId(1, 0, QStringLiteral("LEFT"));
  work.SetPageTemplateId(1, 1, QStringLiteral("RIGHT"));
  EXPECT_EQ(book.PageTemplateID0(1), QStringLiteral("LEFT"));
  EXPECT_EQ(book.PageTemplateID1(1), QStringLiteral("RIGHT"));
  // The page on the surface goes into its page file, and an unreadable page file is said so.
  EXPECT_OK(work.SavePage(0));
  EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("page/0.pag"))).isFile());
  EXPECT_FALSE(work.LoadPagefromFile(folder.Put(QStringLiteral("bad.pag"), "not a page"), false));
}

}  // namespace
