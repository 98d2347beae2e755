/*
 * Saves, opens and re-saves work files in scratch folders and checks what reaches the disk and
 * what comes back from it. A work file is either made by a writer world through MakeSavedWork or
 * put together by hand from Description and PutWork. It is then opened in another DocumentWorld,
 * so the values checked there come from the files and not from memory. The later tests break the
 * input or the disk: descriptions that cannot be read, cut or missing page files, page names that
 * point elsewhere, and a file size limit that stops a save halfway.
 */
#include "engine/document/work_file.h"
#include "document_world.h"
#include "engine/core/language_texts.h"
#include "engine/core/utf8_text.h"
#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

namespace {

// A work file of the photo book with a description written by hand.
QString PutWork(const ScratchFolder& folder, const QString& relative, const QString& description) {
  // The built file is dereferenced unchecked, so the description must be one that BuildWorkFile
  // accepts. The cover is just the three bytes "jpg": opening such a work does not depend on a
  // cover that decodes.
  return folder.Put(relative, *BuildWorkFile(QStringLiteral("PTBK"), "jpg", StringToUtf8(description)));
}

// The page count is left out on purpose of the fixed part: a caller passes it in extra, along with
// whatever else its case needs. Both arguments go in with one arg call, so a percent sign inside
// extra is not taken for a place marker.
QString Description(const QString& extra, const QString& page_files) {
  return QStringLiteral(
             "<AlbumInfo><AlbumWidth>120</AlbumWidth><AlbumHeight>60</AlbumHeight>"
             "<AlbumRealWidth>600</AlbumRealWidth><AlbumRealHeight>400</AlbumRealHeight><AlbumName>book</"
             "AlbumName>"
             "<ProType>2400000</ProType>%1%2</AlbumInfo>")
      .arg(extra, page_files);
}

// Opens a work in a fresh photo book of the world.
Result<void> Open(DocumentWorld& world, const QString& path) {
  // The work goes before the new one is made, so a world that is opened twice does not carry the
  // first work into the second opening.
  world.state.CurrentWork.reset();
  return world.MakePhotobook().LoadAlbum(path);
}

}  // namespace

// The expected strings span neighbouring elements, so they pin the order of the elements as well
// as their values.
TEST(WorkFile, TheDescriptionListsEveryValueInItsOrderWithBothPageCounts) {
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  world.state.CurrentUserID = QStringLiteral("ann");
  world.state.MachineHddID = QStringLiteral("SN1");
  work.SetalbumWidth(900);
  work.SetalbumHeight(450);
  work.RealWidth = 21.6f;
  work.RealHeight = 30;
  work.name = QStringLiteral("婚禮");
  work.ProType = QStringLiteral("2400000");
  work.AlbumSourceID = 77;
  EXPECT_OK(work.SetPagesCount(3));
  for (int i = 0; i < 3; ++i) work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
  const QString xml = work.CreateSaveXml();
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<AlbumInfo><UserID>ann</UserID><AlbumWidth>900</AlbumWidth>")));
  // The float 21.6f has to come out as 21.6, not with the digits it gains when widened to double,
  // and the round 30 without a decimal point.
  EXPECT_TRUE(xml.contains(
      QStringLiteral("<AlbumRealWidth>21.6</AlbumRealWidth><AlbumRealHeight>30</AlbumRealHeight>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<AlbumName>婚禮</AlbumName><PageCount>3</PageCount>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<ALbumSourceID>77</ALbumSourceID><PageFlag>PBP</PageFlag>")));
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<productName>t199</productName><Height>450</Height><Width>900</Width>")));
  // A second PageCount, apart from the one after AlbumName: for the same three pages the first
  // reads 3 and this one 2.
  EXPECT_TRUE(xml.contains(QStringLiteral(
      "<PageCount>2</PageCount><SoftwareID>2</SoftwareID><HddID>SN1</HddID><WorkVer>2</WorkVer>")));
  // The index in the element name counts from zero, so the last of three pages is TempLateINDEX2.
  EXPECT_TRUE(xml.endsWith(QStringLiteral(
      "<TempLateINDEX2><PagefileName>page\\2.pag</PagefileName></TempLateINDEX2></TempLates></AlbumInfo>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<?xml")));
  EXPECT_FALSE(xml.contains(QStringLiteral("LicenseID")));
}

TEST(WorkFile, AWorkOpensToTheSamePagesValuesAndFields) {
  ScratchFolder folder;
  DocumentWorld writer;
  const QString path = MakeSavedWork(writer, folder.Path(), 4);
  // A copy taken before the reader opens the work, to be compared entry by entry with the pages it
  // reads.
  const std::vector<PageEntry> saved = writer.state.CurrentWork->Pages();

  DocumentWorld reader;
  ASSERT_OK(Open(reader, path));
  ProductDocument& work = *reader.state.CurrentWork;
  EXPECT_EQ(work.Pages(), saved);
  EXPECT_EQ(work.name, QStringLiteral("book"));
  EXPECT_EQ(work.GetalbumWidth(), 120);
  EXPECT_EQ(work.pageHeight, 60);
  EXPECT_EQ(work.AlbumType, 1);
  EXPECT_EQ(work.resolutionTpt, 254);                        // none stored: the product's default
  EXPECT_DOUBLE_EQ(reader.state.PreviewScale, 300.0 / 450);  // max(600 / 900, 300 / 450)
  EXPECT_EQ(QDir::cleanPath(reader.state.CurrentWorkFolder), QDir::cleanPath(folder.Path()));
  EXPECT_EQ(reader.lists.page_strip.Count(), 4);
  EXPECT_EQ(reader.lists.page_strip.FileName(2), reader.state.CurrentWorkFolder + QStringLiteral("\\2"));
  // The page picture stays in its page file until the strip shows it.
  EXPECT_EQ(reader.lists.page_strip.Item(3).page_file,
            reader.state.CurrentWorkFolder + QStringLiteral("\\page\\3.pag"));
  EXPECT_EQ(reader.lists.page_strip.Item(3).page_sign, QStringLiteral("PBP"));
  EXPECT_EQ(reader.state.CurrentPageIndex, 0);
  // Opening also puts page 0 on the surface; its values text is held by object 1.
  EXPECT_EQ(reader.surface.Text(1),
            QStringLiteral("<Values><V02>1</V02><V23>0</V23><V49>page 0</V49></Values>"));
  EXPECT_DOUBLE_EQ(reader.host.Progress(), 100);
  EXPECT_TRUE(reader.host.messages.isEmpty());
}

// The album's real size keeps its fraction through opening and the next save, under any locale.
TEST(WorkFile, AFractionalRealSizeOpensAndSavesAsWritten) {
  ScratchFolder folder;
  DocumentWorld writer;
  const QString path = MakeSavedWork(writer, folder.Path(), 1);
  // Halves are exact in binary floating point, so 600.5 and 400.5 must survive as text without any
  // rounding.
  writer.state.CurrentWork->RealWidth = 600.5f;
  writer.state.CurrentWork->RealHeight = 400.5f;
  ASSERT_OK(writer.state.CurrentWork->SaveAlbum(path));

  DocumentWorld reader;
  ASSERT_OK(Open(reader, path));
  EXPECT_FLOAT_EQ(reader.state.CurrentWork->RealWidth, 600.5f);
  EXPECT_FLOAT_EQ(reader.state.CurrentWork->RealHeight, 400.5f);
  // Saved by the reader over the same path, so the description read next comes from the value that
  // was parsed, not from the one the writer set.
  ASSERT_OK(reader.state.CurrentWork->SaveAlbum(path));
  Result<WorkFileParts> parts = ReadWorkFile(path, QStringLiteral("PTBK"));
  ASSERT_OK(parts);
  EXPECT_TRUE(Utf8ToString(parts->description)
                  .value_or(QString())
                  .contains(QStringLiteral("<AlbumRealWidth>600.5</AlbumRealWidth><AlbumRealHeight>400.5</"
                                           "AlbumRealHeight>")));
}

// A work file may state a real size far below any product's, which makes the view's scale tiny and
// the cover's margins huge: the work still opens and saves, its cover left out rather than drawn at
// gigabytes.
TEST(WorkFile, ARealSizeFarBelowAnyProductsSavesWithoutItsCover) {
  ScratchFolder folder;
  DocumentWorld writer;
  const QString path = MakeSavedWork(writer, folder.Path(), 1);
  Result<WorkFileParts> saved = ReadWorkFile(path, QStringLiteral("PTBK"));
  ASSERT_OK(saved);
  // The same work at its usual size does have a cover, which gives the empty one at the end its
  // meaning.
  EXPECT_FALSE(saved->cover.isEmpty());
  writer.state.CurrentWork->RealWidth = 43.2f;
  writer.state.CurrentWork->RealHeight = 21.6f;
  ASSERT_OK(writer.state.CurrentWork->SaveAlbum(path));

  DocumentWorld reader;
  // The preview scale is worked out on opening: max(43.2 / 900, 21.6 / 450) is 0.048 here, against
  // about 0.67 for the usual 600 by 300. The save that has to drop the cover is therefore the
  // reader's.
  ASSERT_OK(Open(reader, path));
  ASSERT_OK(reader.state.CurrentWork->SaveAlbum(path));
  Result<WorkFileParts> parts = ReadWorkFile(path, QStringLiteral("PTBK"));
  ASSERT_OK(parts);
  EXPECT_TRUE(parts->cover.isEmpty());
  EXPECT_TRUE(
      Utf8ToString(parts->description).value_or(QString()).contains(QStringLiteral("<AlbumRealWidth>43.2<")));
}

TEST(WorkFile, OpeningRulesForGuidesResolutionAndScale) {
  ScratchFolder folder;
  const QString pages = QStringLiteral(
      "<TempLates><TempLateINDEX0><PagefileName>page\\0.pag</PagefileName></TempLateINDEX0></TempLates>");
  DocumentWorld world;
  // A stored resolution of 300 wins over the product's default, while the stored AlbumType 7 does
  // not come through: the work reports 1.
  ASSERT_OK(Open(
      world,
      PutWork(folder, "a.wrk",
              Description(QStringLiteral("<PageCount>1</PageCount><ProID>1114</ProID><ResolutionTpt>300</"
                                         "ResolutionTpt><AlbumType>7</AlbumType>"),
                          pages))));
  EXPECT_FLOAT_EQ(world.state.CoverGuideMargin, 1.5f);
  EXPECT_EQ(world.state.CurrentWork->resolutionTpt, 300);
  EXPECT_EQ(world.state.CurrentWork->AlbumType, 1);
  // The larger ratio decides: 600 / 900 is about 0.67 and 400 / 450 about 0.89.
  EXPECT_DOUBLE_EQ(world.state.PreviewScale, 400.0 / 450);

  // Only the ProID differs in kind from the first work: 1114 gave a guide margin of 1.5, 1115
  // gives 2.5.
  DocumentWorld other;
  ASSERT_OK(Open(other,
                 PutWork(folder, "b.wrk",
                         Description(QStringLiteral("<PageCount>1</PageCount><ProID>1115</ProID>"), pages))));
  EXPECT_FLOAT_EQ(other.state.CoverGuideMargin, 2.5f);
  // The page file is missing: the entry stays, reported once.
  EXPECT_EQ(other.state.CurrentWork->PagesCount(), 1);
  ASSERT_EQ(other.host.messages.size(), 1);
  EXPECT_TRUE(other.host.messages[0].startsWith(NumberedText(Texts::kWorkDamaged)));
}

TEST(WorkFile, AWorkThatCannotBeReadLeavesNoPagesBehind) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    QString description;
  };
  // Four ways to fail: no page list at all, a count of zero, a count beyond a 32-bit integer, and
  // a root element that is never closed.
  const Case cases[] = {
      {"no page files", Description(QStringLiteral("<PageCount>2</PageCount>"), QString())},
      {"no pages", Description(QStringLiteral("<PageCount>0</PageCount>"), QStringLiteral("<TempLates/>"))},
      {"a number too large",
       Description(QStringLiteral("<PageCount>99999999999</PageCount>"), QStringLiteral("<TempLates/>"))},
      {"no XML", QStringLiteral("<AlbumInfo>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentWorld world;
    ProductDocument& work = world.MakePhotobook();
    // Without these entries HasPageList could be false merely because nothing was ever there; with
    // them the failed load must have cleared the list.
    EXPECT_OK(work.SetPagesCount(3));  // what an earlier work left
    EXPECT_FALSE(work.LoadAlbum(PutWork(folder, QStringLiteral("%1.wrk").arg(QString::fromLatin1(c.name)),
                                        c.description))
                     .has_value());
    EXPECT_FALSE(work.HasPageList());
    EXPECT_EQ(world.lists.page_strip.Count(), 0);
  }
  DocumentWorld world;
  // Four bytes and no more, and not the PTBK sign that a photo book's file is built with.
  EXPECT_FALSE(Open(world, folder.Put("album.wrk", "ALBM")).has_value());
  EXPECT_FALSE(Open(world, folder.File("missing.wrk")).has_value());
}

TEST(WorkFile, ADamagedPageNeverCostsThePagesAfterIt) {
  ScratchFolder folder;
  DocumentWorld writer;
  const QString path = MakeSavedWork(writer, folder.Path(), 10);
  const std::vector<PageEntry> saved = writer.state.CurrentWork->Pages();
  QByteArray page3 = FileBytes(folder.File("page/3.pag"));
  const QByteArray damaged = page3.left(page3.size() / 2);  // cut short, as a failing disk leaves it
  folder.Put("page/3.pag", damaged);
  // Page 3 is cut and page 5 is gone, so both kinds of damage meet in one opening and must share
  // one message.
  QFile::remove(folder.File("page/5.pag"));

  DocumentWorld reader;
  ASSERT_OK(Open(reader, path));
  ProductDocument& work = *reader.state.CurrentWork;
  ASSERT_EQ(work.PagesCount(), 10);
  EXPECT_EQ(work.DamagedPages(), (QList<int>{3, 5}));
  ASSERT_EQ(reader.host.messages.size(), 1);
  // The message names pages by their caption, not their index: index 3 is "5 | 6" and index 5 is
  // "9 | 10", that is 2i - 1 and 2i.
  EXPECT_TRUE(reader.host.messages[0].contains(QStringLiteral("5 | 6 t143")));
  EXPECT_TRUE(reader.host.messages[0].contains(QStringLiteral("9 | 10 t143")));

  // Saved as it is, then opened again: the nine good pages are all there, unchanged.
  ASSERT_OK(work.SaveAlbum(path));
  DocumentWorld again;
  ASSERT_OK(Open(again, path));
  ASSERT_EQ(again.state.CurrentWork->PagesCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.state.CurrentWork->Pages()[std::size_t(i)].PagesFilename,
              saved[std::size_t(i)].PagesFilename);
    // The two damaged entries are held to their file names alone, since their values could not be
    // read; the names must survive so that the entries still point at their files.
    if (i != 3 && i != 5) {
      EXPECT_EQ(again.state.CurrentWork->Pages()[std::size_t(i)], saved[std::size_t(i)]);
    }
  }

  // Showing the damaged page gives a blank page (not the one left before), which is not saved over
  // it; once the page is made anew, its save keeps the damaged bytes aside.
  again.lists.page_strip.Select(3);
  again.windows.ShowPage(true);
  EXPECT_EQ(again.surface.ObjectCount(), 1);
  EXPECT_EQ(again.surface.PageSize(), QSize(120, 60));
  // The save reports success although it leaves the file alone, so a caller cannot tell from the
  // result that nothing was written.
  ASSERT_OK(again.state.CurrentWork->SavePage(3));
  EXPECT_EQ(FileBytes(folder.File("page/3.pag")), damaged);
  // The added layer is what turns the blank page into a changed one; from here on a save writes
  // the file.
  again.templates.AddLayer(kLayerPhoto, QRect(10, 10, 40, 30), 0);
  ASSERT_OK(again.state.CurrentWork->SavePage(3));
  EXPECT_EQ(FileBytes(folder.File("page/3.pag.damaged")), damaged);
  // Saving page 3 anew takes it off the list, while page 5, still without a file, stays on it.
  EXPECT_TRUE(again.state.CurrentWork->DamagedPages() == (QList<int>{5}));
}

TEST(WorkFile, PageFileNamesFromAWorkStayInsideItsPageFolder) {
  ScratchFolder folder;
  // This file lies where the second entry's path leads when followed from the work's page folder.
  folder.Put("outside.pag", "keep me");
  folder.Put("work/page/moved.pag", "x");
  const QString pages = QStringLiteral(
      "<TempLates>"
      "<TempLateINDEX0><PagefileName> C:\\Old place\\My Albums\\book\\page\\moved.pag "
      "</PagefileName></TempLateINDEX0>"
      "<TempLateINDEX1><PagefileName>..\\..\\outside.pag</PagefileName></TempLateINDEX1>"
      "<TempLateINDEX2><PagefileName>page\\..</PagefileName></TempLateINDEX2>"
      "<TempLateINDEX3><PagefileName>\\page\\3.pag</PagefileName></TempLateINDEX3>"
      "</TempLates>");
  DocumentWorld world;
  ASSERT_OK(Open(world, PutWork(folder, "work/book.wrk",
                                Description(QStringLiteral("<PageCount>4</PageCount>"), pages))));
  ProductDocument& work = *world.state.CurrentWork;
  ASSERT_EQ(work.PagesCount(), 4);
  // Of a stored path just the last part is kept, blanks around it trimmed, and put under page\. So
  // the absolute path becomes page\moved.pag, and ..\..\outside.pag becomes page\outside.pag.
  EXPECT_EQ(*work.PagesFilename(0), QStringLiteral("page\\moved.pag"));
  EXPECT_EQ(*work.PagesFilename(1), QStringLiteral("page\\outside.pag"));
  EXPECT_EQ(*work.PagesFilename(2), QStringLiteral("page\\1.pag"));  // no usable name: a free one
  EXPECT_EQ(*work.PagesFilename(3), QStringLiteral("page\\3.pag"));

  for (int i = 0; i < 4; ++i) world.lists.page_strip.Append();
  PutPageOnSurface(world.surface, 120, 60, 1);
  // Saving and then removing entry 1 tries both operations that touch its file; either would
  // change the outer outside.pag if the stored path were followed.
  ASSERT_OK(work.SavePage(1));
  world.state.CurrentPageIndex = 1;
  work.RemovePage(1);
  EXPECT_EQ(FileBytes(folder.File("outside.pag")), "keep me");
  EXPECT_FALSE(QFileInfo::exists(folder.File("work/page/outside.pag")));
}

TEST(WorkFile, AFailedSaveReportsAndKeepsTheLastGoodWork) {
  ScratchFolder folder;
  DocumentWorld world;
  const QString path = MakeSavedWork(world, folder.Path(), 3);
  const QByteArray good = FileBytes(path);
  ProductDocument& work = *world.state.CurrentWork;
  work.name = QStringLiteral("a much longer name so that the new file is longer than before");

  // Must come before the limit is set: a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the
  // process by default. With the signal ignored the write fails with an error instead.
  IgnoreFileSizeSignal();
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // Below half of the smaller file: the work file carries its cover mock-up, the page file its page.
  const qsizetype page_size = FileBytes(folder.File("page/1.pag")).size();
  // Half of the smaller file stops both saves partway: files of 8000 and 6000 bytes, say, give a
  // limit of 3000. Lowering just the soft limit lets the old one be restored without privileges.
  small.rlim_cur = rlim_t(std::min(good.size(), page_size) / 2);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The results are kept and checked after the limit is back, because a failing ASSERT returns at
  // once and would leave the limit on for the tests that follow.
  const Result<void> saved = work.SaveAlbum(path);
  const Result<void> page_saved = work.SavePage(1);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);

  EXPECT_FALSE(saved.has_value());
  EXPECT_FALSE(page_saved.has_value());
  EXPECT_EQ(FileBytes(path), good);
  DocumentWorld reader;
  ASSERT_OK(Open(reader, path));
  EXPECT_TRUE(reader.state.CurrentWork->DamagedPages().isEmpty());
  // Three pages, three files. Hidden files are listed too, so a leftover temporary with a leading
  // dot would be counted.
  EXPECT_EQ(QDir(folder.File("page")).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary left
}
