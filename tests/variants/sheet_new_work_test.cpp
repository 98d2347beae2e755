// The sheet products' new works and template lists: pages made from their templates (the folded
// card's narrower guide, blank pages told), and what each class lists and selects.
#include "engine/core/template_file.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_products.h"

#include "document_world.h"
#include "template_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A template index of the resource store: its caption, its product identifier and its templates.
QByteArray SetIndex(const QString& caption, const QString& proid, const QStringList& ids) {
  QString items;
  for (const QString& id : ids) items += QStringLiteral("<TpItem tpid=\"%1\" tpname=\"name %1\"/>").arg(id);
  return QStringLiteral(
             "<ProTemplate><info caption=\"%1\"/><templates>%2</templates>"
             "<userWork><Template><a><proid>%3</proid></a></Template></userWork></ProTemplate>")
      .arg(caption, items, proid)
      .toUtf8();
}

struct SheetWorld : DocumentWorld {
  SheetWorld() {
    RegisterSheetProducts(factory);
    state.AppFolder = program.Path();
  }
  ProductDocument& Make(const char* code, const char* proid = "1") {
    EXPECT_TRUE(CreateProductByType(services, factory, QString::fromLatin1(code)));
    ProductDocument& work = *state.CurrentWork;
    work.ProType = QString::fromLatin1(code);
    work.ProID = QString::fromLatin1(proid);
    return work;
  }
  ScratchFolder works;
  ProgramScratchFolder program;
};

}  // namespace

// Every sheet is made from its own template and numbered from 0; a template that is named but cannot
// be applied leaves a white page, and those pages are told once.
TEST(SheetNewWork, SheetsAreMadeFromTheirTemplatesAndBlankOnesAreTold) {
  SheetWorld world;
  ProductDocument& work = world.Make("4300000");
  world.state.CurrentWorkFolder = world.works.File("card");
  work.SetalbumWidth(400);
  work.SetalbumHeight(300);
  ASSERT_OK(work.SetPagesCount(4));
  const QString front = world.program.File("Data/template/FRONT.tpt");
  world.templates.designs[front] = {{kLayerPhoto, QRect(20, 20, 200, 200)}};
  world.templates.template_ids[front] = QStringLiteral("FRONT");
  work.SetPageTemplateID0(0, QStringLiteral("FRONT"));
  work.SetPageTemplateID0(1, QStringLiteral("GONE"));          // no such template
  work.SetPageTemplateID0(2, QStringLiteral("..\\..\\evil"));  // a path, never applied
  work.SetPageTemplateID0(3, QStringLiteral("FRONT"));

  ASSERT_OK(work.CreateNewWorkByTemplate(world.state.CurrentWorkFolder, true, false));
  EXPECT_FLOAT_EQ(world.state.PageGuideMargin, kStartPageGuideMargin);
  ASSERT_EQ(world.lists.page_strip.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*work.PagesFilename(i), QStringLiteral("page\\%1.pag").arg(i));
    EXPECT_TRUE(QFileInfo::exists(world.works.File(QStringLiteral("card/page/%1.pag").arg(i))));
  }
  EXPECT_EQ(world.templates.applied.size(), 3);  // the path was never handed on
  EXPECT_EQ(world.host.messages,
            QStringList{NumberedText(Texts::kPagesLeftWithoutTemplate) + QStringLiteral("2")});
  EXPECT_EQ(world.state.CurrentPageIndex, 0);
}

// The folded card's type narrows the page guide, for the multi-page products only.
TEST(SheetNewWork, OnlyTheMultiPageFoldedCardNarrowsThePageGuide) {
  struct Case {
    const char* code;
    bool via_multipage;
    float guide;
  };
  for (const Case& c : {Case{"1300000", true, 0.1f}, Case{"1200000", true, kStartPageGuideMargin},
                        Case{"700000", false, kStartPageGuideMargin}}) {
    SCOPED_TRACE(c.code);
    SheetWorld world;
    ProductDocument& work = world.Make(c.via_multipage ? c.code : "700000");
    world.state.CurrentWorkFolder = world.works.Path();
    work.ProType = QStringLiteral("1300000");  // a calendar with the card's code changes nothing
    if (c.via_multipage) work.ProType = QString::fromLatin1(c.code);
    work.SetalbumWidth(400);
    work.SetalbumHeight(300);
    ASSERT_OK(work.SetPagesCount(2));
    ASSERT_OK(work.CreateNewWorkByTemplate(world.works.Path(), true, false));
    EXPECT_FLOAT_EQ(world.state.PageGuideMargin, c.guide);
    EXPECT_TRUE(world.host.messages.isEmpty());  // sheets without a named template are meant white
  }
}

// A cancel ends the creation with a failure before the next sheet, so the task never saves a work of
// blank sheets as made.
TEST(SheetNewWork, ACancelEndsTheCreationWithAFailure) {
  SheetWorld world;
  ProductDocument& work = world.Make("800000");
  world.state.CurrentWorkFolder = world.works.Path();
  work.SetalbumWidth(400);
  work.SetalbumHeight(300);
  ASSERT_OK(work.SetPagesCount(12));
  world.host.on_events = [&] {
    if (world.lists.page_strip.Count() == 3) world.state.CancelLoading = true;
  };
  EXPECT_FALSE(work.CreateNewWorkByTemplate(world.works.Path(), true, false).has_value());
  EXPECT_TRUE(QFileInfo::exists(world.works.File("page/2.pag")));
  EXPECT_FALSE(QFileInfo::exists(world.works.File("page/3.pag")));
  EXPECT_TRUE(world.host.messages.isEmpty());
}

// What each class lists in its template list and which entry it selects.
TEST(SheetTemplateList, EachClassListsAndSelectsByItsRule) {
  struct Case {
    const char* code;
    const char* proid;
    int count;            // entries listed
    int selected;         // -1: nothing selected
    const char* caption;  // NewCaption afterwards
  };
  // Sets "11" and "22" are the product's, in name order; "33" is another product's ("037").
  for (const Case& c : {Case{"1300000", "37", 4, 1, "Own"}, Case{"1300000", "037", 1, 0, "kept"},
                        Case{"700000", "37", 2, 0, "Own"}, Case{"800000", "37", 0, -1, "kept"}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.code), QLatin1String(c.proid)));
    SheetWorld world;
    const bool calendar = QLatin1String(c.code) != QLatin1String("1300000");
    const char* sign = calendar ? "CDTP" : "TPLT";
    const QString folder = QStringLiteral("Data/index/%1/").arg(QLatin1String(c.code));
    world.program.Put(folder + "11", SetIndex(QStringLiteral("Own"), QStringLiteral("37"),
                                              {QStringLiteral("A"), QStringLiteral("B")}));
    world.program.Put(folder + "22",
                      SetIndex(QStringLiteral("Other"), QStringLiteral("37"),
                               {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    world.program.Put(folder + "33",
                      SetIndex(QStringLiteral("Stranger"), QStringLiteral("037"), {QStringLiteral("F")}));
    world.program.Put(folder + "44.bak",
                      SetIndex(QStringLiteral("Old"), QStringLiteral("37"), {QStringLiteral("A")}));
    for (const char* id : {"A", "B", "C", "D", "F"})
      world.program.Put(QStringLiteral("Data/template/%1.tpt").arg(QLatin1String(id)), TemplateFile(sign, 6));
    world.program.Put("Data/template/E.tpt", TemplateFile(sign, 5));  // an older version is left out
    ProductDocument& work = world.Make(c.code, c.proid);
    work.NewCaption = QStringLiteral("kept");
    ThumbList& list = world.lists.resource_lists[kTemplateSetList];
    list.Append();  // what the list showed before
    list.Select(ThumbList::kNone);
    if (QLatin1String(c.code) == QLatin1String("800000")) {
      work.OpenTemplateList(QStringLiteral("11"));
      EXPECT_EQ(list.Count(), 1);  // the wall calendar's list keeps what it shows
      EXPECT_EQ(work.NewCaption, QStringLiteral("kept"));
      continue;
    }
    work.OpenTemplateList(QStringLiteral("11"));
    EXPECT_EQ(list.Count(), c.count);
    EXPECT_EQ(list.Selected(), c.selected);
    EXPECT_EQ(work.NewCaption, QString::fromLatin1(c.caption));
    EXPECT_FALSE(world.state.CancelLoading);
    if (c.count >= 2) {
      EXPECT_EQ(list.CaptionText(1, kNameCaption), QStringLiteral("name B"));
      EXPECT_EQ(list.FileName(0), world.program.File("Data/template/A.tpt"));
    }
  }
}

// The multi-page products select the last template of the work's own set wherever it stands; with no
// set of its own listed, the first. The single page lists the same and selects the first.
TEST(SheetTemplateList, TheOwnSetsLastTemplateIsSelected) {
  struct Case {
    ProductClass product;
    const char* uwid;
    int selected;
    const char* caption;
  };
  for (const Case& c :
       {Case{ProductClass::MultiPage, "22", 3, "Other"}, Case{ProductClass::MultiPage, "99", 0, "kept"},
        Case{ProductClass::SinglePage, "22", 0, "Other"}}) {
    SCOPED_TRACE(c.uwid);
    SheetWorld world;
    world.program.Put("Data/index/4300000/11",
                      SetIndex(QStringLiteral("Own"), QStringLiteral("80"), {QStringLiteral("A")}));
    world.program.Put("Data/index/4300000/22",
                      SetIndex(QStringLiteral("Other"), QStringLiteral("80"),
                               {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    for (const char* id : {"A", "B", "C", "D"})
      world.program.Put(QStringLiteral("Data/template/%1.tpt").arg(QLatin1String(id)),
                        TemplateFile("XYZW", 6));
    const std::shared_ptr<ProductDocument> work = world.factory.Make(c.product, world.services);
    work->ProType = QStringLiteral("4300000");
    work->ProID = QStringLiteral("80");
    work->NewCaption = QStringLiteral("kept");
    world.state.CancelLoading = true;  // an earlier cancel does not stop it
    work->OpenTemplateList(QString::fromLatin1(c.uwid));
    const ThumbList& list = world.lists.resource_lists[kTemplateSetList];
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Selected(), c.selected);
    EXPECT_EQ(work->NewCaption, QString::fromLatin1(c.caption));
  }
}

// A set id or template id that is a path reaches nothing outside the resource store's folders, and a
// calendar lists only templates of the calendars' sign.
TEST(SheetTemplateList, IdsWithPathsAndOtherSignsListNothing) {
  SheetWorld world;
  world.program.Put("Data/index/700000/11",
                    SetIndex(QStringLiteral("Own"), QStringLiteral("1"),
                             {QStringLiteral("../E"), QStringLiteral("A"), QStringLiteral("B")}));
  world.program.Put("Data/template/A.tpt", TemplateFile("CDTP", 6));
  world.program.Put("Data/template/B.tpt", TemplateFile("TPLT", 6));
  world.program.Put("Data/E.tpt", TemplateFile("CDTP", 6));
  world.program.Put("Data/11", SetIndex(QStringLiteral("Out"), QStringLiteral("1"), {QStringLiteral("A")}));
  ProductDocument& work = world.Make("700000");
  const ThumbList& list = world.lists.resource_lists[kTemplateSetList];
  work.OpenTemplateList(QStringLiteral("11"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FileName(0), world.program.File("Data/template/A.tpt"));
  work.OpenTemplateList(QStringLiteral("..\\..\\11"));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(work.NewCaption, QStringLiteral("Own"));
}
