// A new work from a template set: the template ids from the set's index, the pages built from their
// templates, and the panel's list of the set's templates.
#include "document_world.h"
#include "engine/core/template_file.h"
#include "template_fixtures.h"

#include <gtest/gtest.h>

using namespace ModuleLayer;

// Three index ids meet four entries, so each outcome has its own entry. Entries 0 and 2 take their
// ids, entry 1 is left with an empty id because its index text holds a path, and entry 3, past the
// end of the index, keeps KEPT.
TEST(NewWork, TemplateIdsComeFromTheIndexAndOnlyPlainIdsAreTaken) {
  DocumentWorld world;
  ScratchFolder folder;
  ProductDocument& work = world.MakePhotobook();
  EXPECT_OK(work.SetPagesCount(4));
  work.SetPageTemplateID0(3, QStringLiteral("KEPT"));
  work.SetPageTemplateID1(0, QStringLiteral("RIGHT"));
  const QString index = folder.Put(
      "index",
      IndexXml({QStringLiteral("T0"), QStringLiteral("..\\..\\evil"), QStringLiteral("T2")}).toUtf8());
  work.SetPageByTemplate(index);
  EXPECT_EQ(work.NewCaption, QStringLiteral("Spring Garden"));
  EXPECT_EQ(work.PageTemplateID0(0), QStringLiteral("T0"));
  EXPECT_EQ(work.PageTemplateID0(1), QString());
  EXPECT_EQ(work.PageTemplateID0(2), QStringLiteral("T2"));
  EXPECT_EQ(work.PageTemplateID0(3), QStringLiteral("KEPT"));
  // The second id of an entry the index covers is emptied too, so the old RIGHT does not stay
  // beside the new T0.
  EXPECT_EQ(work.PageTemplateID1(0), QString());
  // An index file that does not exist leaves the ids of the earlier call in place instead of
  // emptying them.
  work.SetPageByTemplate(folder.File("missing"));
  EXPECT_EQ(work.PageTemplateID0(0), QStringLiteral("T0"));
}

TEST(NewWork, PagesAreBuiltFromTheirTemplatesNumberedFromZeroAndSaved) {
  DocumentWorld world;
  ScratchFolder works;
  ProgramScratchFolder program;
  world.state.AppFolder = program.Path();
  ProductDocument& work = world.MakePhotobook();
  world.state.CurrentWorkFolder = works.File("new");
  world.state.PreviewScale = 2;
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  EXPECT_OK(work.SetPagesCount(3));
  work.ProID = QStringLiteral("1114");
  // Only entries 0 and 1 get an id. Entry 2 stays without one, so the same run also covers a page
  // that has no template.
  work.SetPageTemplateID0(0, QStringLiteral("COVER"));
  work.SetPageTemplateID0(1, QStringLiteral("INNER"));
  const QString cover = program.File("Data/template/COVER.tpt");
  const QString inner = program.File("Data/template/INNER.tpt");
  // The designs are keyed by full path below the program folder, so the work must build exactly
  // this path from AppFolder and the id to get the layers.
  world.templates.designs[cover] = {{kLayerPhoto, QRect(320, 20, 250, 250)}};
  world.templates.designs[inner] = {{kLayerPhoto, QRect(20, 20, 250, 250)},
                                    {kLayerPhoto, QRect(320, 20, 250, 250)}};
  world.templates.template_ids[cover] = QStringLiteral("COVER");
  world.templates.template_ids[inner] = QStringLiteral("INNER");

  ASSERT_OK(work.CreateNewWorkByTemplate(world.state.CurrentWorkFolder, true, false));
  EXPECT_FLOAT_EQ(world.state.CoverGuideMargin, 1.5f);
  for (const char* sub : {"image", "page", "upload"})
    EXPECT_TRUE(QFileInfo(works.File(QStringLiteral("new/") + QLatin1String(sub))).isDir());
  ASSERT_EQ(world.lists.page_strip.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*work.PagesFilename(i), QStringLiteral("page\\%1.pag").arg(i));
    EXPECT_TRUE(QFileInfo::exists(works.File(QStringLiteral("new/page/%1.pag").arg(i))));
    // The strip's name for an entry is the work folder and the bare number, without the page
    // folder or the .pag ending that the entry's own file name has.
    EXPECT_EQ(world.lists.page_strip.FileName(i), works.File("new") + QStringLiteral("\\%1").arg(i));
  }
  // INNER has two empty photo frames, yet t147 stands in the result once: it is given per page,
  // not per frame.
  EXPECT_EQ(*work.PagesResult(1), QStringLiteral("t147"));
  EXPECT_EQ(*work.PagesResult(2), QStringLiteral(",t149"));  // no template: a blank white page
  EXPECT_EQ(world.lists.page_strip.CaptionText(0, kNameCaption), QStringLiteral("t162 | t163"));
  EXPECT_EQ(world.state.CurrentPageIndex, 0);  // entry 0 shown at the end
  // One layer is the COVER design. INNER would give two and the blank last page none, so the count
  // proves that entry 0 was brought back to the surface after the last page was built.
  EXPECT_EQ(GetLayerCount(world.surface), 1);
  // The last value reported is 2 * 100 / 3, about 66.7: the index of the last entry over the
  // count, so the progress does not end at 100.
  EXPECT_DOUBLE_EQ(world.host.Progress(), 200.0 / 3);
}

// A cancel stops the creation: the pages after it are not made, and the caller hears of it, so that
// a work of blank pages is never saved as made.
TEST(NewWork, ACancelStopsTheCreationWithAFailure) {
  DocumentWorld world;
  ScratchFolder works;
  ProgramScratchFolder program;
  world.state.AppFolder = program.Path();
  ProductDocument& work = world.MakePhotobook();
  world.state.CurrentWorkFolder = works.Path();
  work.SetalbumWidth(600);
  work.SetalbumHeight(300);
  EXPECT_OK(work.SetPagesCount(3));
  // Each entry has a template, so the size of the applied list equals the number of pages begun.
  for (int i = 0; i < 3; ++i) work.SetPageTemplateID0(i, QStringLiteral("INNER"));
  const QString inner = program.File("Data/template/INNER.tpt");
  world.templates.designs[inner] = {{kLayerPhoto, QRect(20, 20, 250, 250)}};
  // The cancel comes in through the host's event handling, as a user's click would, and only once
  // the first template has been applied. Set before the call, it would not show that a page
  // already begun is still finished.
  world.host.on_events = [&] {
    if (world.templates.applied.size() == 1) world.state.CancelLoading = true;
  };
  EXPECT_FALSE(work.CreateNewWorkByTemplate(works.Path(), true, false).has_value());
  EXPECT_EQ(world.templates.applied.size(), 1);
  // The page under way at the cancel is still written, and the next one is not started.
  EXPECT_TRUE(QFileInfo::exists(works.File("page/0.pag")));
  EXPECT_FALSE(QFileInfo::exists(works.File("page/1.pag")));
}

// A work without a size or without a page list makes no page, and says so.
TEST(NewWork, AWorkThatMakesNoPagesFails) {
  for (const bool sized : {false, true}) {
    SCOPED_TRACE(sized ? "no pages" : "no size");
    DocumentWorld world;
    ScratchFolder works;
    ProductDocument& work = world.MakePhotobook();
    world.state.CurrentWorkFolder = works.Path();
    // Each round leaves out one of the two needs: the first has three entries but no size, the
    // second a size but no entries. A new world per round keeps the first from helping the second.
    if (sized) {
      work.SetalbumWidth(600);
      work.SetalbumHeight(300);
    } else {
      EXPECT_OK(work.SetPagesCount(3));
    }
    EXPECT_FALSE(work.CreateNewWorkByTemplate(works.Path(), true, false).has_value());
    EXPECT_FALSE(QFileInfo::exists(works.File("page/0.pag")));
  }
}

// An id that gives no row still uses up its place in the index. C is left out for its sign and
// ../E for its path, which leaves three rows from five ids.
TEST(NewWork, TheSetsTemplatesListKeepTheLabelsOfTheirPlaces) {
  DocumentWorld world;
  ProgramScratchFolder program;
  world.state.AppFolder = program.Path();
  ProductDocument& work = world.MakePhotobook();
  work.ProType = QStringLiteral("2400000");
  // One folder, written "Data" here and read as "data": the resolver finds it either way.
  program.Put("Data/index/2400000/77",
              IndexXml({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                        QStringLiteral("../E")})
                  .toUtf8());
  program.Put("Data/template/A.tpt", TemplateFile("TPLT", 6));
  program.Put("Data/template/B.tpt", TemplateFile("TPLT", 6));
  program.Put("Data/template/C.tpt", TemplateFile("NOTE", 6));  // another product's
  program.Put("Data/template/D.tpt", TemplateFile("TPLT", 6));
  // This is where ../E would lead from the template folder. The file exists and has the right
  // sign, so only the check of the id itself can keep it out of the list.
  program.Put("Data/E.tpt", TemplateFile("TPLT", 6));
  world.state.CancelLoading = true;  // an earlier cancel does not stop it
  work.OpenTemplateList(QStringLiteral("77"));
  // Held by reference, so the count after the second call is read from the live list.
  const ThumbList& list = world.lists.resource_lists[kTemplateSetList];
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.CaptionText(0, kNameCaption), QStringLiteral("t154"));
  EXPECT_EQ(list.CaptionText(1, kNameCaption), QStringLiteral("1 | 2"));
  // D is row 2 of the list but place 3 of the index, and the label follows the place: 2 * 3 - 1
  // and 2 * 3 give 5 | 6. Numbered by row it would read 3 | 4.
  EXPECT_EQ(list.CaptionText(2, kNameCaption), QStringLiteral("5 | 6"));
  EXPECT_EQ(list.FileName(1), program.File("Data/template/B.tpt"));
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_FALSE(list.Picture(0).isNull());
  EXPECT_EQ(work.NewCaption, QStringLiteral("Spring Garden"));
  EXPECT_FALSE(world.state.CancelLoading);

  work.OpenTemplateList(QStringLiteral("../77"));  // a set id with a path in it reads nothing
  // The refused call also leaves the rows of set 77 standing; the list is not emptied first.
  EXPECT_EQ(list.Count(), 3);
}
