/*
 * Checks the rules for stored works against real folders on disk, then two small lookups that need
 * no disk at all. The disk tests each build their own WorksWorld, lay out entries under its My
 * Albums folder, and pass the program folder to the function under test. Listing, name checking
 * and deletion all look at that same folder, so what counts as a work, a taken name or a deletable
 * entry is decided by what lies there.
 */
#include "works_world.h"

#include <gtest/gtest.h>

#include <QFileInfo>

TEST(StoredWorks, EveryWorkIsListedWithItsDescriptionAndCoverTheOlderOnesMarked) {
  WorksWorld world;
  const QString first = world.SaveWork(QStringLiteral("spring"), 3);
  const QString older_by_sign = world.SaveOlderWork(QStringLiteral("grandma"), QStringLiteral("grandma.wrk"));
  const QString older_by_extension = world.SaveOlderWork(QStringLiteral("trip"), QStringLiteral("trip.alb"));
  // A folder with no work file in it is not a work: it would make the count below 4 instead of 3.
  QDir().mkpath(world.program.File("My Albums/empty folder"));
  // The last changed comes first.
  QFile touched(first);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  // The three saves can fall within the same moment, so the time is pushed 60 seconds ahead to
  // make spring surely the newest. Qt sets a file time only on an open file.
  touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  touched.close();

  const std::vector<StoredWork> works = ListStoredWorks(world.state.AppFolder);
  ASSERT_EQ(works.size(), 3u);
  EXPECT_EQ(works[0].name, QStringLiteral("spring"));
  EXPECT_EQ(works[0].product_type, QStringLiteral("2400000"));
  EXPECT_FALSE(works[0].older_format);
  EXPECT_FALSE(works[0].cover.isEmpty());
  EXPECT_FALSE(QImage::fromData(works[0].cover).isNull());
  QStringList older;
  for (std::size_t i = 1; i < works.size(); ++i) {
    EXPECT_TRUE(works[i].older_format);
    EXPECT_TRUE(works[i].cover.isEmpty());
    older.append(works[i].work_file);
  }
  // Only the first place is fixed by the test; the two older works may come in either order, so
  // both lists are sorted before they are compared.
  older.sort();
  QStringList expected{older_by_sign, older_by_extension};
  expected.sort();
  EXPECT_EQ(older, expected);
}

TEST(StoredWorks, AWorkFileLinkedOutsideItsFolderIsListedByTheFolderAndNotRead) {
  WorksWorld world;
  const QString spring = world.SaveWork(QStringLiteral("spring"), 1);
  ScratchFolder outside;
  const QString moved = outside.File(QStringLiteral("spring.wrk"));
  ASSERT_TRUE(QFile::rename(spring, moved));
  ASSERT_TRUE(QDir(world.program.File("My Albums/spring")).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(world.program.File("My Albums/autumn")));
  // The folder and the link are called autumn while the file behind the link was saved as spring,
  // so the name listed shows which of the two was used.
  ASSERT_TRUE(QFile::link(moved, world.program.File("My Albums/autumn/autumn.wrk")));

  const std::vector<StoredWork> works = ListStoredWorks(world.state.AppFolder);
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(works[0].name, QStringLiteral("autumn"));
  // The linked file is a real saved work, so an empty product type and cover mean its contents
  // were not taken.
  EXPECT_TRUE(works[0].product_type.isEmpty());
  EXPECT_TRUE(works[0].cover.isEmpty());
}

TEST(StoredWorks, NoWorksFolderListsNothing) {
  WorksWorld world;
  EXPECT_TRUE(ListStoredWorks(world.state.AppFolder).empty());
}

TEST(NewWorkName, EmptyUnfitAndTakenNamesAreToldApart) {
  WorksWorld world;
  // The folder holds no work file, yet its name is taken: a name clashes with any such folder, not
  // just with a listed work.
  QDir().mkpath(world.program.File("My Albums/Wedding"));
  const struct {
    QString name;
    WorkNameCheck check;
    int text;
  } cases[] = {
      {QString(), WorkNameCheck::Empty, 213},
      {QStringLiteral("   "), WorkNameCheck::Empty, 213},
      {QStringLiteral("../outside"), WorkNameCheck::NotAFileName, 336},
      {QStringLiteral("a/b"), WorkNameCheck::NotAFileName, 336},
      {QStringLiteral("what?"), WorkNameCheck::NotAFileName, 336},
      {QStringLiteral(" lead"), WorkNameCheck::NotAFileName, 336},
      {QStringLiteral("Wedding"), WorkNameCheck::Exists, 4},
      {QStringLiteral("wedding"), WorkNameCheck::Exists, 4},  // the resolver ignores letter case
      {QStringLiteral("婚禮 2026"), WorkNameCheck::Ok, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckNewWorkName(world.state.AppFolder, c.name), c.check) << c.name.toStdString();
    EXPECT_EQ(WorkNameCheckText(c.check), c.text);
  }
}

TEST(DeleteWork, OnlyAPlainFolderOfTheWorksFolderGoes) {
  WorksWorld world;
  world.SaveWork(QStringLiteral("old"), 2);
  const QString outside = world.program.File("keep/me.txt");
  QDir().mkpath(QFileInfo(outside).path());
  // Opening for writing creates the empty file, and the temporary closes it at once.
  QFile(outside).open(QIODevice::WriteOnly);
  EXPECT_FALSE(DeleteStoredWork(world.state.AppFolder, QStringLiteral("..")));
  // This folder does exist, so the refusal comes from the path leading out of the works folder,
  // unlike the plain missing name below.
  EXPECT_FALSE(DeleteStoredWork(world.state.AppFolder, QStringLiteral("../keep")));
  EXPECT_FALSE(DeleteStoredWork(world.state.AppFolder, QStringLiteral("missing")));
  // A link in the works folder is removed, not followed.
  ASSERT_TRUE(QFile::link(world.program.File("keep"), world.program.File("My Albums/link")));
  EXPECT_OK(DeleteStoredWork(world.state.AppFolder, QStringLiteral("link")));
  EXPECT_TRUE(QFileInfo::exists(outside));
  EXPECT_OK(DeleteStoredWork(world.state.AppFolder, QStringLiteral("old")));
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/old")));
  EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST(PageCounts, TheRangeOrTheDefaultAlone) {
  // Both ends are included, and the default 4 plays no part when the range is usable.
  EXPECT_EQ(PageCountChoices(3, 6, 4), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(PageCountChoices(0, 0, 21), (std::vector<int>{21}));
  // A range that runs backwards (8 to 2) falls to the default, and a default of 0 is raised to 1,
  // so the list is never left empty here.
  EXPECT_EQ(PageCountChoices(8, 2, 0), (std::vector<int>{1}));
}

TEST(BookClasses, TheFourSpreadBooksSizeTheirOwnPageLists) {
  for (const char* code : {"200000", "3700000", "3200000", "300000"})
    EXPECT_TRUE(SizesItsOwnPageList(QLatin1String(code)));
  // 2400000 is also the product type that the listing test reads back from a saved work.
  for (const char* code : {"2400000", "700000", "4100000", "100000", ""})
    EXPECT_FALSE(SizesItsOwnPageList(QLatin1String(code)));
}
