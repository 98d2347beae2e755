// Save-as ended by a kill at any step of its copy: the works list shows the old work alone, or both
// whole; what a kill left behind (an unfinished copy, the writer's temporary files) is removed, never
// listed, never copied.
#include "engine/output/work_copy.h"
#include "platform/safe_file.h"
#include "works_world.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>

#include <map>

namespace {

// Every file below a folder, hidden ones too, by its path relative to it, with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    files[QDir(folder).relativeFilePath(path)] = FileBytes(path);
  }
  return files;
}

// A progress window that keeps, at each step the task reports, what a kill at that moment would
// leave on disk: a copy of the program's works folder, as a program folder of its own.
class KillingWindow : public WindowDouble {
 public:
  KillingWindow(const QString& works, const QString& kept) : works_(works), kept_(kept) {}
  void SetProgress(double percent) override {
    WindowDouble::SetProgress(percent);
    const QString program = kept_ + QStringLiteral("/%1").arg(programs.size());
    CopyTree(works_, program + QStringLiteral("/My Albums"));
    programs.append(program);
  }
  QStringList programs;

 private:
  QString works_, kept_;
};

}  // namespace

TEST(SaveAs, AKillAtAnyStepLeavesTheOldWorkAloneOrBothWholeAndLeftOversGo) {
  WorksWorld world;
  const QString work_file = world.SaveWork(QStringLiteral("book"), 3);
  const QString folder = QFileInfo(work_file).absolutePath();
  for (const char* name : {"image/0000_leaf.jpg", "image/1111_tree.png", "image/2222_sky.jpg"})
    PutPicture(folder + QLatin1Char('/') + QString::fromLatin1(name), QSize(40, 30));
  // What earlier kills left: temporary files of the writer's, and another save-as's unfinished copy.
  const QString left_tmp = world.program.Put("My Albums/book/.book.wrk.0badf00d.tmp", "cut");
  const QString left_page_tmp = world.program.Put("My Albums/book/page/.1.pag.12345678.tmp", "cut");
  const QString kept_name = world.program.Put("My Albums/book/notes.tmp", "the customer's own");
  world.program.Put("My Albums/.saving-0badf00d/book two/page/1.pag", "half");

  world.MakePhotobook();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_FALSE(QFileInfo::exists(left_tmp));
  EXPECT_FALSE(QFileInfo::exists(left_page_tmp));
  EXPECT_TRUE(QFileInfo::exists(kept_name));
  // A write broken off after the opening leaves one more, which the copy does not take.
  world.program.Put("My Albums/book/image/.2222_sky.jpg.deadbeef.tmp", "cut");

  ScratchFolder kept;
  KillingWindow window(world.program.File("My Albums"), kept.Path());
  world.inputs.NewWorkName = QStringLiteral("book two");
  ASSERT_TRUE(world.tasks.Run(QString::fromLatin1(kTaskSaveAsNewWork), world.inputs, window).has_value());
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/.saving-0badf00d")));
  // Each photo and page file is a step of its own.
  ASSERT_GE(window.programs.size(), 8);

  std::map<QString, QByteArray> whole = FilesBelow(folder);
  whole.erase(QStringLiteral("book.wrk"));
  whole.erase(QStringLiteral("image/.2222_sky.jpg.deadbeef.tmp"));
  int old_alone = 0, both = 0;
  for (const QString& program : window.programs) {
    SCOPED_TRACE(program.toStdString());
    const std::vector<StoredWork> works = ListStoredWorks(program);
    ASSERT_TRUE(works.size() == 1 || works.size() == 2);
    EXPECT_EQ(works[0].folder_name == QStringLiteral("book") ? works[0].name : works[1].name,
              QStringLiteral("book"));
    if (works.size() == 1) {
      ++old_alone;
    } else {
      ++both;
      const StoredWork& copy = works[0].folder_name == QStringLiteral("book two") ? works[0] : works[1];
      ASSERT_EQ(copy.folder_name, QStringLiteral("book two"));
      EXPECT_EQ(copy.name, QStringLiteral("book two"));
      const QString copy_folder = program + QStringLiteral("/My Albums/book two");
      std::map<QString, QByteArray> copied = FilesBelow(copy_folder);
      EXPECT_EQ(copied.erase(QStringLiteral("book two.wrk")), 1u);
      EXPECT_TRUE(copied == whole) << "the copy holds every page and photo of the work, and nothing else";
      DocumentWorld reader;
      ASSERT_OK(reader.MakePhotobook().LoadAlbum(copy_folder + QStringLiteral("/book two.wrk")));
      EXPECT_EQ(reader.state.CurrentWork->PagesCount(), 3);
      EXPECT_TRUE(reader.state.CurrentWork->DamagedPages().isEmpty());
    }
    // The next save-as or start takes away what this kill left; the list stays as it was.
    RemoveLeftStagingFolders(program + QStringLiteral("/My Albums"));
    EXPECT_EQ(QDir(program + QStringLiteral("/My Albums"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              works.size());
  }
  EXPECT_GT(old_alone, 0);
  EXPECT_GT(both, 0);
}
