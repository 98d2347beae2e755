/*
 * Runs work tasks by their codes against files in scratch folders, with doubles in place of the
 * windows, and checks the disk as well as what the windows were told. Data goes in through the
 * state and the inputs, and comes back as a follow-up, as recorded calls and as files. One world
 * often serves several runs, so a test clears the messages or remembers a counter between them.
 * Links, named pipes and an inotify watch show which files a task may touch, which ties these
 * tests to Linux.
 */
#include "engine/core/language_texts.h"
#include "task_world.h"

#include "engine/document/editor_lists.h"
#include "imaging/picture_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A photo book whose upload members are stand-ins, for the upload task's own steps.
class UploadingBook : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  Result<void> WriteUploadPackage(const QString& fname) override {
    package = fname;
    // An empty upload_result means success; any other text becomes the reason of the failure. The
    // package name is recorded in both cases.
    if (upload_result.isEmpty()) return Ok();
    return Fail(upload_result);
  }
  void ShowOrderInfo(const QString& filepath) override { order_shown = filepath; }
  bool CheckAllPages() override { return pages_fine; }

  QString upload_result, package, order_shown;
  bool pages_fine = true;
};

// The bytes and the permissions of every file of a folder.
struct FolderFiles {
  explicit FolderFiles(const QString& folder) {
    // Sorting by name gives two snapshots the same order, so they can be compared entry by entry.
    // Subfolders are not looked into.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
      files.append({name, FileBytes(folder + QLatin1Char('/') + name),
                    int(QFile::permissions(folder + QLatin1Char('/') + name))});
  }
  bool operator==(const FolderFiles&) const = default;
  struct File {
    QString name;
    QByteArray bytes;
    int permissions;
    // The comparison of the whole snapshot compares the lists, and a list can be compared only if
    // its elements can.
    bool operator==(const File&) const = default;
  };
  QList<File> files;
};

}  // namespace

TEST(TaskCodes, CaptionsComeFromTheTableByExactCode) {
  DocumentWorld world;
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("OPENALBUM")), NumberedText(189));
  // Codes are matched with their letter case: "OPENALBUM" has caption 189, while "openalbum" is
  // unknown and falls back to 113.
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("openalbum")), NumberedText(113));
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("SaveAsNewWork")), NumberedText(355));
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("SAVETEMPLATE")),
            QStringLiteral("Save Template to My Favourite"));
  // A code without a caption of its own gets the same fallback 113 as an unknown one.
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("FILLBYSTORYBOARD")), NumberedText(113));
  EXPECT_EQ(TaskCaption(world.state, QStringLiteral("ROTATEPHOTO")), NumberedText(190));
  // A caption does not imply steps: ROTATEPHOTO has caption 190 and still does nothing by itself.
  EXPECT_FALSE(TaskHasSteps(QStringLiteral("ROTATEPHOTO")));
  EXPECT_FALSE(TaskHasSteps(QStringLiteral("CREATEALBUMAUTO")));
  EXPECT_TRUE(TaskHasSteps(QStringLiteral("DeleteAllPhoto")));
}

TEST(WorkTasks, OpeningAWorkFillsTheTrayTheTemplateBoxAndTheCaption) {
  TaskWorld world;
  ScratchFolder folder;
  const QString path = MakeSavedWork(world, folder.Path(), 3);
  // Set after the work was saved, and yet it is the caption the template box shows at the end, so
  // opening keeps it on the current work.
  world.state.CurrentWork->NewCaption = QStringLiteral("Garden");
  QImage photo(16, 12, QImage::Format_RGB32);
  photo.fill(Qt::green);
  QDir().mkpath(folder.File("image"));
  ASSERT_TRUE(photo.save(folder.File("image/00000000000000000000000000000000_leaf.jpg")));
  world.program.Put("ShowMessage.ini", "[SETTING]\r\nForceDisabledAutoColor=1\r\n");
  // The pages in memory are emptied, so the 3 pages counted after the run must have come from the
  // work file.
  world.state.CurrentWork->ClearAlbum();
  // Any value other than 2.5 would do; it shows that opening sets the margin anew.
  world.state.CoverGuideMargin = 9;

  world.inputs.AlbumPath = path;
  world.Run(kTaskOpenAlbum);
  EXPECT_EQ(world.window.statuses.first(), NumberedText(269));
  EXPECT_FLOAT_EQ(world.state.CoverGuideMargin, 2.5f);
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 3);
  // Both automatic corrections are off because of the ForceDisabledAutoColor entry in the settings
  // file written above.
  EXPECT_FALSE(world.lists.tray.auto_colour);
  EXPECT_FALSE(world.lists.tray.auto_skin_tone);
  EXPECT_EQ(world.lists.tray.visible.Count(), 1);
  EXPECT_EQ(world.lists.tray.count_caption, QStringLiteral("t1560/1"));
  EXPECT_EQ(world.task_windows.resource_lists, (QList<int>{0, 1, 2}));
  EXPECT_EQ(world.task_windows.template_box, QStringLiteral("Garden 0"));
  EXPECT_EQ(world.task_windows.captions, 1);
  EXPECT_EQ(world.window.closed, 1);
  // Progress reports of loading belong to the opening alone and must be off again when it is over.
  EXPECT_FALSE(world.state.ReportLoadProgress);
}

TEST(WorkTasks, AWorkThatDoesNotOpenIsDroppedAndTheWorksListComesBack) {
  TaskWorld world;
  ScratchFolder folder;
  // A current work has to exist first, so that its absence after the run shows that the failed
  // opening dropped it.
  world.MakePhotobook();
  world.inputs.AlbumPath = folder.Put("broken.wrk", "PTBK\x05\x00\x00\x00");
  world.Run(kTaskOpenAlbum);
  EXPECT_FALSE(world.state.CurrentWork);
  EXPECT_EQ(world.window.messages, QStringList{NumberedText(160)});
  EXPECT_EQ(world.task_windows.works_list, 1);
  // The failure ends the task before the editor's lists are filled.
  EXPECT_TRUE(world.task_windows.resource_lists.isEmpty());
}

TEST(WorkTasks, TheUploadStartsTheUploaderWithOneArgumentAndShowsTheOrder) {
  TaskWorld world;
  auto book = std::make_shared<UploadingBook>(world.services);
  world.state.CurrentWork = book;
  world.state.CurrentWorkFolder = world.program.File("My Albums/my book");
  book->name = QStringLiteral("my book");
  world.state.CurrentUserID = QString();

  world.Run(kTaskUploadAlbum);  // no uploader in the program folder
  EXPECT_EQ(world.window.messages, QStringList{NumberedText(175)});
  EXPECT_TRUE(world.task_windows.started.isEmpty());

  // The task looks for the file before starting it. Its content does not matter, since the double
  // starts nothing.
  world.program.Put("Uploader", "#!/bin/sh\n");
  world.window.messages.clear();
  world.Run(kTaskUploadAlbum);
  EXPECT_EQ(world.window.tag, NumberedText(274));
  ASSERT_EQ(world.task_windows.started.size(), 1);
  // The double writes program and arguments with a space between them, so the entry is the
  // uploader, one space, and the package path with a star at its end.
  EXPECT_EQ(world.task_windows.started[0], world.program.File("Uploader") + QStringLiteral(" ") +
                                               world.program.File("My Albums/my book/Upload/my book") +
                                               QStringLiteral("*"));
  // The order is shown from the very path the package was written to.
  EXPECT_EQ(book->order_shown, book->package);
  EXPECT_TRUE(world.window.messages.isEmpty());
}

TEST(WorkTasks, AFailedUploadShowsTheCheckListTheReasonOrNothingWhenCancelled) {
  TaskWorld world;
  auto book = std::make_shared<UploadingBook>(world.services);
  world.state.CurrentWork = book;
  book->upload_result = QStringLiteral("t153");
  world.Run(kTaskUploadAlbum);
  // The reason stands between two fixed texts, each on a line of its own: t176, the reason t153,
  // then t177.
  EXPECT_EQ(world.window.messages, QStringList{QStringLiteral("t176\r\nt153\r\nt177")});

  // The upload still fails with t153, but pages that do not pass the check take precedence: the
  // check list appears and the message with the reason does not.
  book->pages_fine = false;
  world.window.messages.clear();
  world.Run(kTaskUploadAlbum);
  EXPECT_EQ(world.task_windows.check_list, 1);
  EXPECT_TRUE(world.window.messages.isEmpty());

  // The user cancelled while the package was being built: the operation saw it and gave up.
  class CancellingBook : public UploadingBook {
   public:
    CancellingBook(DocumentServices& services, AppState& state) : UploadingBook(services), state_(state) {}
    Result<void> WriteUploadPackage(const QString&) override {
      // The flag is raised during the run because every run clears it at its start; raised
      // earlier, it would be lost.
      state_.CancelLoading = true;
      return Fail(QStringLiteral("t153"));
    }
    AppState& state_;
  };
  world.state.CurrentWork = std::make_shared<CancellingBook>(world.services, world.state);
  // The earlier runs have closed the window already, so the count is compared with its value just
  // before this run.
  const int closed = world.window.closed;
  world.Run(kTaskUploadAlbum);
  EXPECT_TRUE(world.window.messages.isEmpty());
  // Still the 1 from the run before: a cancelled upload adds no check list, just as it adds no
  // message.
  EXPECT_EQ(world.task_windows.check_list, 1);
  EXPECT_EQ(world.window.closed, closed);  // left to the cancel
}

TEST(WorkTasks, SavingUnderANewNameCopiesTheWorkAndOpensTheCopyAfterwards) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  MakeSavedWork(world, folder, 2);
  world.inputs.NewWorkName = QStringLiteral("book two");
  const std::optional<TaskFollowUp> follow_up = world.Run(kTaskSaveAsNewWork);
  const QString copy = world.program.File("My Albums/book two");
  EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/book two.wrk")));
  // The work file is renamed in the copy, not doubled; the original keeps its own name.
  EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/book.wrk")));
  EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/page/1.pag")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/book.wrk")));
  // A successful save lets the current work go. The caller opens the copy later with the path in
  // the follow-up.
  EXPECT_FALSE(world.state.CurrentWork);
  ASSERT_TRUE(follow_up.has_value());
  EXPECT_EQ(follow_up->window_caption, NumberedText(355));
  EXPECT_EQ(follow_up->work_path, copy + QStringLiteral("/book two.wrk"));

  // The copy opens as a work of its own.
  world.MakePhotobook();
  // The save left no current work, so a new one was made above for the opening to load into.
  world.inputs.AlbumPath = follow_up->work_path;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("book two"));
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 2);

  // A name whose folder exists already, or one that is no file name, does nothing.
  world.inputs.NewWorkName = QStringLiteral("book");
  EXPECT_FALSE(world.Run(kTaskSaveAsNewWork).has_value());
  // The name becomes a folder under the works folder, so one with path parts in it is refused
  // before it can lead elsewhere.
  world.inputs.NewWorkName = QStringLiteral("../elsewhere");
  EXPECT_FALSE(world.Run(kTaskSaveAsNewWork).has_value());
  // Unlike a successful save, a refused one leaves the current work open.
  EXPECT_TRUE(world.state.CurrentWork);
}

TEST(WorkTasks, SavingUnderANewNameTakesThePageBeingEditedAndAFailedSaveKeepsTheWork) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  MakeSavedWork(world, folder, 2);
  const auto page_bytes = [](const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  };
  // Read before the edit, as the bytes the copied page must differ from at the end.
  const QByteArray saved_page = page_bytes(folder + QStringLiteral("/page/1.pag"));
  world.state.CurrentPageIndex = 1;
  PutPageOnSurface(world.surface, 120, 60, 7);  // edited, not yet saved

  // The copy's work file cannot be written (a folder lies in its place).
  QDir().mkpath(folder + QStringLiteral("/book two.wrk/inside"));
  world.inputs.NewWorkName = QStringLiteral("book two");
  EXPECT_FALSE(world.Run(kTaskSaveAsNewWork).has_value());
  // After the failure the work is as before: open, under its old name, with both pages, and with
  // no half-made folder for the copy.
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("book"));
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 2);
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/book two")));
  ASSERT_FALSE(world.window.messages.isEmpty());
  EXPECT_EQ(world.window.messages.last(), NumberedText(Texts::kCouldNotSave));

  // With the obstacle removed the same request succeeds. The new name is still in the inputs from
  // the first attempt.
  QDir(folder + QStringLiteral("/book two.wrk")).removeRecursively();
  ASSERT_TRUE(world.Run(kTaskSaveAsNewWork).has_value());
  const QByteArray copied_page = page_bytes(world.program.File("My Albums/book two/page/1.pag"));
  EXPECT_FALSE(copied_page.isEmpty());
  // Different bytes show that the edit on the surface went into the copy, although it had never
  // been saved to the original.
  EXPECT_NE(copied_page, saved_page);
}

TEST(WorkTasks, SavingUnderANewNameCopiesWhatLinksKeepInsideWholeAndNamesWhatTheyLeadOutside) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  MakeSavedWork(world, folder, 2);
  ScratchFolder outside;
  const QString picture = outside.Put("b.jpg", "a picture outside");
  const QString notes = outside.Put("extras/notes.txt", "notes outside");
  // Read-only files make any change of permissions visible: a copy that made its sources writable
  // through the links would show up in the mode checks below.
  for (const QString& file : {picture, notes}) ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
  const QFileDevice::Permissions mode = QFile::permissions(picture);
  // The image folder is a link to a folder of the work's; of its photos one is a link to a file the
  // work holds, one a link outside. Another folder of the work is a link outside.
  world.program.Put("My Albums/book/photos/a.jpg", "photo a");
  world.program.Put("My Albums/book/kept/c.jpg", "photo c");
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/photos"), folder + QStringLiteral("/image")));
  // The first argument of QFile::link is the target, the second the link. The copy's image/c.jpg
  // is thus reached through two links, image to photos and photos/c.jpg to kept/c.jpg.
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/kept/c.jpg"), folder + QStringLiteral("/photos/c.jpg")));
  ASSERT_TRUE(QFile::link(picture, folder + QStringLiteral("/photos/b.jpg")));
  ASSERT_TRUE(QFile::link(outside.File("extras"), folder + QStringLiteral("/extras")));

  world.inputs.NewWorkName = QStringLiteral("book two");
  ASSERT_TRUE(world.Run(kTaskSaveAsNewWork).has_value());
  const QString copy = world.program.File("My Albums/book two");
  for (const char* name : {"image/a.jpg", "image/c.jpg", "photos/c.jpg", "kept/c.jpg"}) {
    // isFile follows links, so a link to a file would pass it; isSymLink is what proves that the
    // copy holds the content itself.
    const QFileInfo copied(copy + QLatin1Char('/') + QString::fromLatin1(name));
    EXPECT_TRUE(copied.isFile() && !copied.isSymLink()) << name;
  }
  EXPECT_EQ(FileBytes(copy + QStringLiteral("/image/a.jpg")), QByteArray("photo a"));
  EXPECT_EQ(FileBytes(copy + QStringLiteral("/image/c.jpg")), QByteArray("photo c"));
  EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/page/1.pag")));
  for (const char* name : {"image/b.jpg", "photos/b.jpg", "extras"})
    EXPECT_FALSE(QFileInfo::exists(copy + QLatin1Char('/') + QString::fromLatin1(name))) << name;
  ASSERT_FALSE(world.window.messages.isEmpty());
  // One outside picture is named twice because it is reached by two paths, image/b.jpg through the
  // linked folder and photos/b.jpg directly. The linked folder extras is named as a whole, not
  // file by file.
  EXPECT_EQ(world.window.messages.last(),
            NumberedText(Texts::kSaveAsLeftOut) + QStringLiteral("\nextras\nimage/b.jpg\nphotos/b.jpg"));

  EXPECT_EQ(FileBytes(picture), QByteArray("a picture outside"));
  EXPECT_EQ(FileBytes(notes), QByteArray("notes outside"));
  EXPECT_EQ(QFile::permissions(picture), mode);
  EXPECT_EQ(QFile::permissions(notes), mode);
  // Beyond unchanged contents, nothing may have been added or removed out there, hidden files
  // included.
  EXPECT_EQ(QDir(outside.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{QStringLiteral("b.jpg"), QStringLiteral("extras")}));
}

TEST(WorkTasks, OpeningAWorkReadsOnlyWhatLinksKeepInsideItsFolder) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  const QString work_file = MakeSavedWork(world, folder, 4);
  ScratchFolder outside;
  // Page 1 and photo x are links to read-only files outside; page 2 and photo y to files the work
  // holds elsewhere.
  const QString page = outside.File("1.pag");
  ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/page/1.pag"), page));
  const QString picture = PutPicture(outside.File("x.jpg"), QSize(40, 30));
  for (const QString& file : {page, picture}) ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
  // Taken after the files are in place and read-only. The comparison at the end covers names,
  // bytes and permissions.
  const FolderFiles before(outside.Path());
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/image")));
  ASSERT_TRUE(QFile::link(page, folder + QStringLiteral("/page/1.pag")));
  ASSERT_TRUE(QFile::link(picture, folder + QStringLiteral("/image/0000_x.jpg")));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/kept")));
  ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/page/2.pag"), folder + QStringLiteral("/kept/2.pag")));
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("/kept/2.pag"), folder + QStringLiteral("/page/2.pag")));
  PutPicture(folder + QStringLiteral("/kept/y.jpg"), QSize(40, 30));
  ASSERT_TRUE(
      QFile::link(folder + QStringLiteral("/kept/y.jpg"), folder + QStringLiteral("/image/1111_y.jpg")));

  world.state.CurrentWork->ClearAlbum();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  // Page 2 is a link too, but to a file within the work, so page 1 alone counts as damaged. The
  // work opens in spite of it.
  EXPECT_TRUE(world.state.CurrentWork->DamagedPages() == QList<int>{1});
  ASSERT_OK(world.state.CurrentWork->LoadPage(2));
  EXPECT_FALSE(world.state.CurrentWork->LoadPage(1).has_value());
  const ThumbList& tray = world.lists.tray.all;
  ASSERT_EQ(tray.Count(), 2);
  // The photo whose link leads outside keeps its place in the tray and is marked missing; the one
  // linked within the work loads without a problem.
  EXPECT_EQ(tray.Item(0).problem, PictureProblem::kMissing);
  EXPECT_EQ(tray.Item(1).problem, PictureProblem::kNone);

  // A work file that is a link outside its folder is no work of the folder's.
  const QString moved = outside.File("book.wrk");
  ASSERT_TRUE(QFile::rename(work_file, moved));
  // The link keeps the name of the work file, so AlbumPath from the first opening still fits and
  // the refusal is due to where the link leads.
  ASSERT_TRUE(QFile::link(moved, work_file));
  world.window.messages.clear();
  world.Run(kTaskOpenAlbum);
  EXPECT_FALSE(world.state.CurrentWork);
  EXPECT_EQ(world.window.messages, QStringList{NumberedText(Texts::kWorkDamaged)});
  // The moved work file was not there when the snapshot was taken, so it has to go before the two
  // can be equal.
  ASSERT_TRUE(QFile::remove(moved));
  EXPECT_TRUE(FolderFiles(outside.Path()) == before);
}

// Whether anything opened a file while the watch was on.
class OpenWatch {
 public:
  // Non-blocking mode lets SawAnOpen return at once when there is nothing to read. The descriptor
  // is made first because the watch is added to it, an order that follows the declaration of the
  // two members.
  explicit OpenWatch(const QString& path)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        watch_(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN)) {}
  ~OpenWatch() { ::close(fd_); }
  // To be checked before relying on SawAnOpen: if either call failed, no events would arrive and
  // silence would prove nothing.
  bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
  bool SawAnOpen() const {
    alignas(inotify_event) char events[4096];
    // Any bytes read mean at least one open. With no event waiting the read returns -1, which
    // counts as none. Reading uses the events up, so a second call reports just what came after
    // the first.
    return ::read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_, watch_;
};

TEST(WorkTasks, AWorksOwnFileThatIsNoRegularFileIsNotWaitedForAndAWorkFileLinkedOutsideIsNeverOpened) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  const QString work_file = MakeSavedWork(world, folder, 3);
  // Page 1 and a photo copy are named pipes that nothing writes into: a read of either would wait.
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/page/1.pag")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/page/1.pag")).constData(), 0600), 0);
  PutPicture(folder + QStringLiteral("/image/1111_y.jpg"), QSize(40, 30));
  const QString pipe_photo = folder + QStringLiteral("/image/0000_x.jpg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe_photo).constData(), 0600), 0);

  world.state.CurrentWork->ClearAlbum();
  world.inputs.AlbumPath = work_file;
  world.Run(kTaskOpenAlbum);
  ASSERT_TRUE(world.state.CurrentWork);
  // The pipe in place of page 1 is treated as a damaged page, so the other pages stay usable.
  EXPECT_TRUE(world.state.CurrentWork->DamagedPages() == QList<int>{1});
  // Damaged pages are reported through the document host, not through the task's window, and in a
  // single message that starts with the general text and goes on in a new line.
  ASSERT_EQ(world.host.messages.size(), 1);
  EXPECT_TRUE(world.host.messages[0].startsWith(NumberedText(Texts::kWorkDamaged) + QLatin1Char('\n')));
  // The photo that is a pipe is no photo of the work's: a reader meets a failure at once.
  const ThumbList& tray = world.lists.tray.all;
  // Unlike a photo whose link leads outside, a pipe does not appear in the tray at all, not even
  // as missing.
  ASSERT_EQ(tray.Count(), 1);
  EXPECT_TRUE(tray.Item(0).file_name.endsWith(QStringLiteral("1111_y.jpg")));
  // The picture readers are called directly as well, since they must give up on a pipe themselves;
  // a blocking read would hang the test here.
  EXPECT_FALSE(ReadPictureFileInfo(pipe_photo).has_value());
  EXPECT_FALSE(LoadPictureFile(pipe_photo, {}).has_value());

  // A work file that is a link to a work file outside: no work of the folder's, and not opened at all.
  ScratchFolder outside;
  const QString moved = outside.File("book.wrk");
  ASSERT_TRUE(QFile::rename(work_file, moved));
  ASSERT_TRUE(QFile::link(moved, work_file));
  // The watch sits on the link's target, set up after the move and before the run, so an open
  // through the link would be seen too.
  const OpenWatch watch(moved);
  ASSERT_TRUE(watch.Watching());
  world.window.messages.clear();
  world.Run(kTaskOpenAlbum);
  EXPECT_FALSE(world.state.CurrentWork);
  EXPECT_EQ(world.window.messages, QStringList{NumberedText(Texts::kWorkDamaged)});
  EXPECT_FALSE(watch.SawAnOpen());
}

TEST(WorkTasks, AnotherProgramMayOpenOnlyAWorkOfTheWorksFolder) {
  TaskWorld world;
  const QString folder = world.program.File("My Albums/book");
  QDir().mkpath(folder);
  MakeSavedWork(world, folder, 1);
  ScratchFolder outside;
  outside.Put("evil/evil.wrk", "PTBK");
  // The link lies in the works folder and looks like a work's folder from there; its target is
  // what makes the path below it unacceptable.
  QFile::link(outside.File("evil"), world.program.File("My Albums/linked"));
  world.program.Put("My Albums/loose.wrk", "PTBK");
  world.program.Put("My Albums/book/notes.txt", "x");
  struct Case {
    QString path;
    bool allowed;
  };
  // The refused paths each break one part of the rule: a work file, present, exactly one folder
  // below the works folder after links and dots are resolved. The two entries made with Put create
  // their files while the table is built, so they are refused for their place and not for being
  // absent.
  const Case cases[] = {
      {folder + QStringLiteral("/book.wrk"), true},
      {world.program.Path() + QStringLiteral("\\my albums\\BOOK\\book.wrk"), true},  // any letter case
      {folder + QStringLiteral("/../../My Albums/book/book.wrk"), true},
      {outside.File("evil/evil.wrk"), false},
      {world.program.File("My Albums/linked/evil.wrk"), false},  // a link that leads out
      {world.program.File("My Albums/loose.wrk"), false},        // not in a work's folder
      {world.program.File("My Albums/book/notes.txt"), false},
      {world.program.File("My Albums/book/gone.wrk"), false},
      {world.program.Put("My Albums/book/old/book.wrk", "PTBK"), false},  // two levels down
      {world.program.Put("My Albums Copy/book/book.wrk", "PTBK"), false},
      {folder, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWorkOfWorksFolder(world.state, c.path), c.allowed) << c.path.toStdString();
}

TEST(WorkTasks, TasksCallTheirWindowsAndCodesWithoutStepsStayIdle) {
  TaskWorld world;
  world.MakePhotobook();
  world.Run(kTaskColourPages);
  EXPECT_EQ(world.task_windows.coloured, 1);
  world.Run(kTaskMakeScreenSaver);
  // The path goes to the window with backslashes in its last part, just as the task joins it.
  EXPECT_EQ(world.task_windows.screen_saver,
            world.program.Path() + QStringLiteral("\\data\\ScreenSaver\\Velloran.scr"));
  world.inputs.MusicPath = QStringLiteral("/music/a.mp3");
  world.Run(kTaskMakeEAlbum);
  EXPECT_EQ(world.task_windows.ealbums, 1);
  EXPECT_EQ(world.task_windows.ealbum_music, QStringLiteral("/music/a.mp3"));
  world.Run(kTaskOpenFolder2);
  EXPECT_EQ(world.window.statuses.last(), NumberedText(268));
  const int closed = world.window.closed;
  // Raised before the run to show that Run itself clears it, even for a code that has no steps.
  world.state.CancelLoading = true;
  world.Run(kTaskRotatePhoto);
  // An idle code does not close the window when it returns; the window stays until the user
  // cancels.
  EXPECT_EQ(world.window.closed, closed);
  EXPECT_FALSE(world.state.CancelLoading);  // every run starts uncancelled
}

// A creation that makes no pages, or that the user cancels, leaves nothing behind: no work file, no
// folder, no open work, and one message that says which it was.
TEST(WorkTasks, ACreationThatFailsOrIsCancelledSavesNothingAndSaysSoOnce) {
  // Each pass builds its own world, so messages and counts of the first cannot reach the second.
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "no size");
    TaskWorld world;
    ProductDocument& work = world.MakePhotobook();
    const QString folder = world.program.File("My Albums/Trip");
    world.state.CurrentWorkFolder = folder;
    work.name = QStringLiteral("Trip");
    // The cancelled pass is given a size, 600 by 300, so that its failure comes from the cancel.
    // The other pass leaves the size out, and that is what makes the creation fail.
    if (cancelled) {
      work.SetalbumWidth(600);
      work.SetalbumHeight(300);
      // The cancel comes from the host's event hook, in the middle of the creation. Set before
      // Run, the flag would be cleared at the start.
      world.host.on_events = [&] { world.state.CancelLoading = true; };
    }
    ASSERT_OK(work.SetPagesCount(3));
    world.Run(kTaskCreateByTemplate);
    EXPECT_FALSE(world.state.CurrentWork);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Comparing the whole list checks the wording and the number at once: one message, and the one
    // that fits the cause.
    EXPECT_EQ(world.window.messages,
              QStringList{NumberedText(cancelled ? Texts::kWorkCreationCancelled : Texts::kWorkNotCreated)});
    EXPECT_GE(world.window.closed, 1);
  }
}
