// Save-as ended by a kill at any step of its copy: the works list shows the old work alone, or both
// whole; what a kill left behind (an unfinished copy, the writer's temporary files) is removed, never
// listed, never copied. Another start's clean-up while a save-as runs takes nothing from it, and no
// clean-up takes what the customer made.
#include "engine/document/document_texts.h"
#include "engine/output/work_copy.h"
#include "platform/safe_file.h"
#include "works_world.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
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

// A progress window that, at each step the task reports, runs another start's clean-up of the works
// folder; and at the `remove_at`-th step that finds a staging folder, removes every staging folder as
// a program that holds no lock would.
class InterruptingWindow : public WindowDouble {
 public:
  InterruptingWindow(const QString& works, int remove_at) : works_(works), remove_at_(remove_at) {}
  void SetProgress(double percent) override {
    WindowDouble::SetProgress(percent);
    RemoveLeftStagingFolders(works_);
    const QStringList staging =
        QDir(works_).entryList({QStringLiteral(".saving-*")}, QDir::Dirs | QDir::Hidden);
    if (staging.isEmpty() || ++staging_steps_ != remove_at_) return;
    for (const QString& name : staging)
      EXPECT_TRUE(QDir(works_ + QLatin1Char('/') + name).removeRecursively());
    removed = true;
  }
  bool removed = false;

 private:
  QString works_;
  int remove_at_, staging_steps_ = 0;
};

// What a remover that ignores the hold does to the staging folder at the `act_at`-th step that finds
// one: takes one file away, takes every file away and leaves the folders, or cuts one file short.
enum class Thinning { OneFile, EveryFile, CutFile };

class ThinningWindow : public WindowDouble {
 public:
  ThinningWindow(const QString& works, Thinning how, int act_at)
      : works_(works), how_(how), act_at_(act_at) {}
  void SetProgress(double percent) override {
    WindowDouble::SetProgress(percent);
    const QStringList staging =
        QDir(works_).entryList({QStringLiteral(".saving-*")}, QDir::Dirs | QDir::Hidden);
    if (staging.isEmpty() || ++staging_steps_ != act_at_) return;
    QStringList files;
    QDirIterator walk(works_ + QLatin1Char('/') + staging.first(), QDir::Files | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) files.append(walk.next());
    files.sort();
    if (files.isEmpty()) return;
    if (how_ == Thinning::EveryFile) {
      for (const QString& file : files) EXPECT_TRUE(QFile::remove(file)) << file;
    } else if (how_ == Thinning::OneFile) {
      EXPECT_TRUE(QFile::remove(files.back())) << files.back();
    } else {
      QFile cut(files.back());
      EXPECT_TRUE(cut.resize(cut.size() / 2)) << files.back();
    }
    acted = true;
  }
  bool acted = false;

 private:
  QString works_;
  Thinning how_;
  int act_at_, staging_steps_ = 0;
};

// What a work whose copy is checked holds, but for its own work file and the writer's left-overs.
std::map<QString, QByteArray> OwnFilesOf(const QString& folder, const QString& work_file) {
  std::map<QString, QByteArray> files = FilesBelow(folder);
  files.erase(work_file);
  std::erase_if(files,
                [](const auto& file) { return IsSafeWriterTempName(QFileInfo(file.first).fileName()); });
  return files;
}

// The work "book" of three pages saved with three photos of its own; its work file.
QString SaveBookOfThreePhotos(WorksWorld& world) {
  const QString work_file = world.SaveWork(QStringLiteral("book"), 3);
  const QString folder = QFileInfo(work_file).absolutePath();
  for (const char* name : {"image/0000_leaf.jpg", "image/1111_tree.png", "image/2222_sky.jpg"})
    PutPicture(folder + QLatin1Char('/') + QString::fromLatin1(name), QSize(40, 30));
  return work_file;
}

// A save-as of "book" as "book two" that failed: its message, only the old work listed, no copy, and
// the old work still open.
void ExpectFailedWithTheOldWorkKept(const WorksWorld& world, const std::optional<TaskFollowUp>& follow_up,
                                    const QStringList& messages, const std::vector<StoredWork>& listed,
                                    const QString& works) {
  EXPECT_FALSE(follow_up.has_value());
  EXPECT_EQ(messages, QStringList{SaveFailedMessage(world.state, QString())});
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].folder_name, QStringLiteral("book"));
  EXPECT_FALSE(QFileInfo::exists(works + QStringLiteral("/book two")));
  ASSERT_TRUE(world.state.CurrentWork) << "the work stays open";
}

}  // namespace

TEST(SaveAs, AnotherStartsCleanUpAtAnyStepLeavesTheCopyWholeAndARemovedStagingFolderFailsIt) {
  WorksWorld world;
  const QString work_file = SaveBookOfThreePhotos(world);
  const QString folder = QFileInfo(work_file).absolutePath();
  world.MakePhotobook();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  const QString works = world.program.File("My Albums");
  world.inputs.NewWorkName = QStringLiteral("book two");

  // A staging folder taken away at each step in turn (each file, the work file's write, before the
  // rename): the save-as fails and leaves the old work alone. Past the last such step it succeeds.
  for (int remove_at = 1;; ++remove_at) {
    SCOPED_TRACE(remove_at);
    ASSERT_LT(remove_at, 30);
    InterruptingWindow window(works, remove_at);
    const std::optional<TaskFollowUp> follow_up =
        world.tasks.Run(QString::fromLatin1(kTaskSaveAsNewWork), world.inputs, window);
    EXPECT_EQ(QDir(works).entryList({QStringLiteral(".saving-*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
    const std::vector<StoredWork> listed = ListStoredWorks(world.program.Path());
    if (window.removed) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectFailedWithTheOldWorkKept(world, follow_up, window.messages, listed, works));
      continue;
    }
    // The clean-ups at every step passed the held staging folder over: the copy is whole.
    EXPECT_GE(remove_at, 6) << "each file, the work file's write and the rename are steps of their own";
    ASSERT_TRUE(follow_up.has_value());
    ASSERT_EQ(listed.size(), 2u);
    const QString copy_folder = works + QStringLiteral("/book two");
    // The save-as saved the page being edited first: the work's files as they are now.
    EXPECT_TRUE(OwnFilesOf(copy_folder, QStringLiteral("book two.wrk")) ==
                OwnFilesOf(folder, QStringLiteral("book.wrk")));
    DocumentWorld reader;
    ASSERT_OK(reader.MakePhotobook().LoadAlbum(copy_folder + QStringLiteral("/book two.wrk")));
    EXPECT_EQ(reader.state.CurrentWork->PagesCount(), 3);
    EXPECT_TRUE(reader.state.CurrentWork->DamagedPages().isEmpty());
    break;
  }
}

// Files taken from the staging folder, or cut, at any step (after each file, after the work file's
// write): the copy is read back before it is put in place, so the save-as fails with its message,
// the staging folder goes and only the old work is listed, open as it was.
TEST(SaveAs, AStagingFolderThinnedOutAtAnyStepFailsTheSaveAsAndNothingIsListed) {
  WorksWorld world;
  const QString work_file = SaveBookOfThreePhotos(world);
  const QString folder = QFileInfo(work_file).absolutePath();
  world.MakePhotobook();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  const QString works = world.program.File("My Albums");
  world.inputs.NewWorkName = QStringLiteral("book two");

  for (const Thinning how : {Thinning::OneFile, Thinning::EveryFile, Thinning::CutFile}) {
    int acted_steps = 0;
    for (int act_at = 1;; ++act_at) {
      SCOPED_TRACE(testing::Message() << "thinning " << int(how) << " at step " << act_at);
      ASSERT_LT(act_at, 30);
      ThinningWindow window(works, how, act_at);
      const std::optional<TaskFollowUp> follow_up =
          world.tasks.Run(QString::fromLatin1(kTaskSaveAsNewWork), world.inputs, window);
      EXPECT_EQ(QDir(works).entryList({QStringLiteral(".saving-*")}, QDir::AllEntries | QDir::Hidden),
                QStringList());
      const std::vector<StoredWork> listed = ListStoredWorks(world.program.Path());
      if (!window.acted) {
        // Past the last step nothing was taken: the copy is in place. It goes for the next round.
        EXPECT_GE(acted_steps, 6) << "each file and the work file's write are steps of their own";
        ASSERT_TRUE(follow_up.has_value());
        EXPECT_EQ(listed.size(), 2u);
        ASSERT_OK(DeleteStoredWork(world.program.Path(), QStringLiteral("book two")));
        world.MakePhotobook();
        world.Run(kTaskOpenAlbum);
        ASSERT_TRUE(world.state.CurrentWork);
        break;
      }
      ++acted_steps;
      ASSERT_NO_FATAL_FAILURE(
          ExpectFailedWithTheOldWorkKept(world, follow_up, window.messages, listed, works));
      EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("book"));
    }
  }
}

TEST(SaveAs, AKillAtAnyStepLeavesTheOldWorkAloneOrBothWholeAndLeftOversGo) {
  WorksWorld world;
  const QString work_file = SaveBookOfThreePhotos(world);
  const QString folder = QFileInfo(work_file).absolutePath();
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

TEST(SaveAs, TheCustomersEntriesNamedLikeLeftOversStayThroughAnOpenAndASaveAsWhileRealLeftOversGo) {
  WorksWorld world;
  const QString work_file = world.SaveWork(QStringLiteral("book"), 2);
  const QString dotted_work = world.SaveWork(QStringLiteral(".saving-work"), 1);
  const std::map<QString, QByteArray> dotted_files = FilesBelow(QFileInfo(dotted_work).absolutePath());
  const char* own[] = {"My Albums/.saving-my-old-albums/2019/photo.jpg", "My Albums/.saving-notes.txt",
                       "My Albums/.saving-0000cafe", "My Albums/book/my stuff/.draft.docx.0a1b2c3d.tmp"};
  for (const char* name : own) world.program.Put(name, QByteArray("own ") + name);
  const char* opening_removes[] = {
      "My Albums/book/.book.wrk.0badf00d.tmp", "My Albums/book/page/.1.pag.12345678.tmp",
      "My Albums/book/image/.0000_x.jpg.deadbeef.tmp", "My Albums/book/Upload/.book.0a1b2c3d.tmp"};
  for (const char* name : opening_removes) world.program.Put(name, "cut");
  const QString staging = world.program.Put("My Albums/.saving-0badf00d/book two/page/1.pag", "half");
  const auto own_stay = [&] {
    for (const char* name : own)
      EXPECT_EQ(FileBytes(world.program.File(name)), QByteArray("own ") + name) << name;
    EXPECT_TRUE(FilesBelow(QFileInfo(dotted_work).absolutePath()) == dotted_files);
  };

  world.MakePhotobook();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  for (const char* name : opening_removes) EXPECT_FALSE(QFileInfo::exists(world.program.File(name))) << name;
  own_stay();

  world.inputs.NewWorkName = QStringLiteral("book two");
  ASSERT_TRUE(world.Run(kTaskSaveAsNewWork).has_value());
  EXPECT_FALSE(QFileInfo::exists(staging));
  own_stay();
  // The customer's file is the work's own, and its copy holds it.
  EXPECT_EQ(FileBytes(world.program.File("My Albums/book two/my stuff/.draft.docx.0a1b2c3d.tmp")),
            QByteArray("own My Albums/book/my stuff/.draft.docx.0a1b2c3d.tmp"));
  QStringList listed;
  for (const StoredWork& work : ListStoredWorks(world.program.Path())) listed.append(work.folder_name);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{QStringLiteral(".saving-work"), QStringLiteral("book"),
                                 QStringLiteral("book two")}));
  // Listed, it is the customer's to delete too.
  EXPECT_OK(DeleteStoredWork(world.program.Path(), QStringLiteral(".saving-work")));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(dotted_work).absolutePath()));
}
