// The preview window under a real display: its pictures for a book, the placeholder of a page that
// cannot be read, and the upload button's three ways.
#include "screen_shots.h"
#include "task_world.h"
#include "window_driving.h"

#include "engine/core/language.h"
#include "engine/output/preview_pictures.h"
#include "engine/variants/book/book_products.h"
#include "engine/variants/sheet/sheet_products.h"
#include "imaging/jpeg_codec.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/online/busy_indicator.h"
#include "ui/output/preview_window.h"
#include "ui/output/progress_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the preview window on works saved to a scratch folder and checks the pictures, captions
// and buttons it shows. A world object creates and saves the work, a shell double takes the
// window's requests and records them, and the tests compare those records with what the window
// displays. Some tests skip the window and call the functions that make the row or the single
// still picture directly. The work must be saved before the window opens, since the pictures come
// from its page files.
class CheckedBook : public ClassPhotobook {
 public:
  using ClassPhotobook::ClassPhotobook;
  bool CheckAllPages() override { return pages_fine; }
  // Set to false by a test to send the upload button down the way of a book whose pages are not in
  // order.
  bool pages_fine = true;
};

// Plays the shell, its window services and its task starter in one object, so that requests made
// through each of them land in the same lists. Nothing is carried out: a test sets the answers
// beforehand and reads the order of the requests afterwards.
class PreviewShellDouble : public PreviewShell, public WindowServices, public TaskStarter {
 public:
  WindowServices& Windows() override { return *this; }
  TaskStarter& Tasks() override { return *this; }
  void ShowCheckList() override { calls.append(QStringLiteral("check list")); }
  void UnloadCheckList() override { calls.append(QStringLiteral("no check list")); }
  bool IsOnline() override { return online; }
  void ShowMessage(const QString& text, const QString& title, MessageIcon) override {
    // The title comes first, then a space and the text; the icon is dropped. Expected messages
    // have to be put together the same way.
    messages.append(title + QLatin1Char(' ') + text);
  }
  void ShowModalForm(bool show, QWidget*, bool unload) override {
    // The flags print as 1 or 0, show before unload, so showing without unloading is recorded as
    // \"modal 1 0\".
    calls.append(QStringLiteral("modal %1 %2").arg(show).arg(unload));
  }
  void ShowPhotoPrintList() override {}
  void ShowProductHome() override {}
  void CloseCurrentWork() override {}
  void ShowEditorForProduct(const QString&, bool) override {}
  QString CurrentProductType() const override { return {}; }
  // Records the task's code and the music path at the moment of the start, and reports success
  // without running anything. Both lists grow together, so equal positions belong to the same
  // start.
  bool StartTask(const QString& code, TaskInputs& inputs, const QString&) override {
    tasks.append(code);
    music.append(inputs.MusicPath);
    return true;
  }
  MusicAnswer AskForMusic(const QString& text) override {
    questions.append(text);
    return music_answer;
  }
  // Shares the questions list with AskForMusic, which makes the order of question and dialog
  // visible. An empty answer stands for a cancelled dialog.
  QStringList ChooseMusic(const QString& title) override {
    questions.append(title);
    return music_files;
  }

  // Null unless a test lends its world's lists; the sheet products' test does so.
  EditorLists* PreviewLists() override { return lists; }

  QStringList calls, messages, tasks, music, questions;
  MusicAnswer music_answer = MusicAnswer::Cancel;
  QStringList music_files;
  bool online = true;
  EditorLists* lists = nullptr;
};

// A saved photo book with a window that can be opened on it. The defaults of the members below are
// in place before the constructor's body runs, so the work is saved with 4 pages; changing the
// member later does not alter the saved work.
struct PreviewWorld : TaskWorld {
  PreviewWorld() {
    // Registered before MakeSavedWork creates the work, because the static_cast below relies on
    // the work being a CheckedBook.
    factory.Register(ProductClass::Photobook,
                     [](DocumentServices& services) { return std::make_shared<CheckedBook>(services); });
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), program.File("Data"));
    state.TempFolder = program.File("temp");
    state.PreviewScale = 2.5;
    QDir().mkpath(program.File("My Albums/book"));
    MakeSavedWork(*this, program.File("My Albums/book"), pages);
    book = static_cast<CheckedBook*>(state.CurrentWork.get());
  }
  frmflash* Open() {
    window = OpenPreviewWindow(state, shell);
    if (window) {
      // The window is resized and shown, and its exposure awaited, before a test looks at it:
      // isVisible() on a child is false while its window is hidden.
      window->resize(1280, 800);
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }
  // The window works on the state and the shell, so it has to go before they do; a destructor's
  // body runs before the members and the base are destroyed. If the window has already deleted
  // itself the pointer is null, and deleting null does nothing.
  ~PreviewWorld() { delete window.data(); }

  int pages = 4;
  CheckedBook* book = nullptr;
  PreviewShellDouble shell;
  // Turns null when the window is deleted, which is how the tests notice that it has closed
  // itself.
  QPointer<frmflash> window;
};

// Gives an empty size for a file that does not decode. EXPECT is used because the ASSERT macros
// return without a value and do not compile in a function that returns one.
QSize JpegSize(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const Result<QImage> picture = DecodeJpeg(file.readAll());
  return picture ? picture->size() : QSize();
}

}  // namespace

TEST(PreviewWindow, ShowsTheCoverAndEveryPageWithItsNumber) {
  PreviewWorld world;
  ASSERT_TRUE(world.Open());
  frmflash& window = *world.window;
  // Opening makes a single request to the shell: go modal, without unloading.
  EXPECT_EQ(world.shell.calls, QStringList{QStringLiteral("modal 1 0")});
  EXPECT_FALSE(window.EAlbumButton()->isVisible());
  EXPECT_FALSE(window.ScreenSaverButton()->isVisible());
  EXPECT_FALSE(window.Busy()->isVisible());
  EXPECT_TRUE(window.tptViewer()->isVisible());
  ASSERT_EQ(window.Pictures()->Count(), 4);
  const QStringList captions{QStringLiteral("封面"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3")};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window.Pictures()->CaptionText(i, 2), captions[i]);
  EXPECT_TRUE(window.Made().complete);
  // The cover is the back view and the front view side by side.
  const QSize back =
      QImage::fromData(world.book->CreateThumb(
                           world.state.CurrentWorkFolder + QStringLiteral("\\page\\0.pag"), QString(), 1))
          .size();
  // With an empty back view the comparison below could hold as zero against zero.
  ASSERT_FALSE(back.isEmpty());
  EXPECT_EQ(JpegSize(window.Made().pictures[0].path), QSize(2 * back.width(), back.height()));
  for (const PreviewRowPicture& picture : window.Made().pictures) {
    // A real path: below the temporary folder (whose name may hold a '\\') no stored separator.
    ASSERT_TRUE(picture.path.startsWith(world.state.TempFolder + QLatin1Char('/'))) << picture.path;
    // The temporary folder's part is cut off first, since a backslash there may be a legitimate
    // character of its name.
    EXPECT_FALSE(picture.path.mid(world.state.TempFolder.size()).contains(QLatin1Char('\\')));
    EXPECT_TRUE(QFileInfo(picture.path).fileName().startsWith(QStringLiteral("tp")));
    EXPECT_TRUE(picture.path.endsWith(QStringLiteral(".tmp.jpg")));
  }
}

TEST(PreviewWindow, APageWithoutItsPictureShowsAPlaceholderNotTheOnesBefore) {
  PreviewWorld world;
  // Page 2's file is cut short: its THUMB cannot be read.
  QFile page(world.program.File("My Albums/book/page/2.pag"));
  // ReadWrite keeps the file's content, so after the resize its first ten bytes remain and the
  // file exists but cannot be read as a page. WriteOnly would have emptied it.
  ASSERT_TRUE(page.open(QIODevice::ReadWrite));
  page.resize(10);
  page.close();
  ASSERT_TRUE(world.Open());
  const PreviewRow& made = world.window->Made();
  ASSERT_EQ(made.pictures.size(), 4u);
  EXPECT_FALSE(made.complete);
  EXPECT_FALSE(made.pictures[1].missing);
  EXPECT_TRUE(made.pictures[2].missing);
  EXPECT_FALSE(made.pictures[3].missing);
  QFile one(made.pictures[1].path), two(made.pictures[2].path);
  ASSERT_TRUE(one.open(QIODevice::ReadOnly));
  ASSERT_TRUE(two.open(QIODevice::ReadOnly));
  // Different bytes show that the placeholder is not the picture of page 1 shown a second time.
  EXPECT_NE(one.readAll(), two.readAll());
  // The placeholder takes the size of its neighbour, so the row keeps an even shape.
  EXPECT_EQ(JpegSize(made.pictures[2].path), JpegSize(made.pictures[1].path));
}

TEST(PreviewWindow, ACoverThatCannotBeReadIsMarkedMissingAndEveryEntryReportsItsProgress) {
  PreviewWorld world;
  // A cover without its mock-up still shows plain; a cover page that cannot be read cannot be made.
  QFile cover(world.program.File("My Albums/book/page/0.pag"));
  ASSERT_TRUE(cover.open(QIODevice::ReadWrite));
  cover.resize(10);
  cover.close();
  QStringList busy;
  const Result<PreviewRow> made =
      CreateThumbImageArray(*world.book, world.state, [&](const QString& caption) { busy.append(caption); });
  // An unreadable page does not fail the whole row: the call succeeds, and the entry is marked
  // missing but keeps its caption.
  ASSERT_OK(made);
  ASSERT_EQ(made->pictures.size(), 4u);
  EXPECT_TRUE(made->pictures[0].missing);
  EXPECT_EQ(made->pictures[0].caption, QStringLiteral("封面"));
  EXPECT_FALSE(made->pictures[1].missing);
  EXPECT_FALSE(made->complete);
  // Four captions for four entries in steps of 25%; the cover that could not be made counts
  // towards the progress like the others.
  EXPECT_EQ(busy, (QStringList{QStringLiteral("t15025%"), QStringLiteral("t15050%"),
                               QStringLiteral("t15075%"), QStringLiteral("t150100%")}));
}

TEST(PreviewWindow, BusyCaptionsRunWithTheShareDone) {
  PreviewWorld world;
  QStringList seen;
  for (int i = 0; i < 21; ++i) seen.append(PreviewBusyCaption(world.state, i, 21));
  // The index counts from 0, so entry i has i + 1 parts done, rounded to the nearest percent: 1/21
  // = 4.76 gives 5, 2/21 = 9.52 gives 10, 3/21 = 14.29 gives 14 and 4/21 = 19.05 gives 19. The
  // last entry reaches exactly 100.
  EXPECT_EQ(seen.mid(0, 4), (QStringList{QStringLiteral("t1505%"), QStringLiteral("t15010%"),
                                         QStringLiteral("t15014%"), QStringLiteral("t15019%")}));
  EXPECT_EQ(seen.last(), QStringLiteral("t150100%"));
}

TEST(PreviewWindow, OpeningTwiceLeavesOnlyTheSecondPicturesInTheFolder) {
  PreviewWorld world;
  ASSERT_TRUE(world.Open());
  // The path is copied out now, because the window that holds the row is deleted on the next line.
  const QString first = world.window->Made().pictures[0].path;
  delete world.window.data();
  ASSERT_TRUE(world.Open());
  const QDir folder(world.program.File("temp/Mirkflash"));
  EXPECT_FALSE(QFileInfo::exists(first));
  // Four pictures belong to the second window; had the folder not been made anew, those of the
  // first would be counted too.
  EXPECT_EQ(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 4);
}

TEST(PreviewWindow, UploadChecksThePagesThenTheConnectionThenRunsTheUpload) {
  PreviewWorld world;
  ASSERT_TRUE(world.Open());
  // Drops the modal request recorded while opening, so that the lists hold just what the clicks
  // cause.
  world.shell.calls.clear();
  world.shell.online = false;
  QTest::mouseClick(world.window->UploadButton(), Qt::LeftButton);
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(161) + QLatin1Char(' ') + NumberedText(347)});
  EXPECT_TRUE(world.shell.tasks.isEmpty());
  // Being offline is no reason to leave the preview: after the message the window stays, and the
  // button can be pressed again.
  EXPECT_TRUE(world.window->isVisible());

  world.shell.online = true;
  QTest::mouseClick(world.window->UploadButton(), Qt::LeftButton);
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("UPLOADALBUM")});
  // The list was last cleared before the offline click, so this one entry covers both clicks.
  EXPECT_EQ(world.shell.calls, QStringList{QStringLiteral("no check list")});

  world.book->pages_fine = false;
  world.shell.calls.clear();
  QTest::mouseClick(world.window->UploadButton(), Qt::LeftButton);
  // The window gives up being modal before the check list is shown; the other way round the list
  // would come up while the preview still held the input.
  EXPECT_EQ(world.shell.calls, (QStringList{QStringLiteral("modal 0 0"), QStringLiteral("check list")}));
  // Still the one upload from the click before: pages that fail the check start no task.
  EXPECT_EQ(world.shell.tasks.size(), 1);
  // The window is deleted some time after the click and not within it, so the test has to wait for
  // the pointer to turn null.
  EXPECT_TRUE(WaitFor([&] { return world.window.isNull(); }));
}

TEST(PreviewWindow, BackLeavesForTheEditor) {
  PreviewWorld world;
  ASSERT_TRUE(world.Open());
  world.shell.calls.clear();
  QTest::mouseClick(world.window->BackButton(), Qt::LeftButton);
  EXPECT_EQ(world.shell.calls, QStringList{QStringLiteral("modal 0 0")});
  // As with the failed page check, the window's deletion comes after the click has returned.
  EXPECT_TRUE(WaitFor([&] { return world.window.isNull(); }));
}

TEST(PreviewWindow, ScreensWithTheProgramsTexts) {
  PreviewWorld world;
  LoadLanguageFile(world.state, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
  world.pages = 9;
  // The world has already saved its work with 4 pages, so the count is raised on the work itself
  // and the entries are filled in by the loop below.
  EXPECT_OK(world.book->SetPagesCount(9));
  // Starts at 1: entry 0 is the cover, which stays as the world saved it.
  for (int i = 1; i < 9; ++i) {
    world.book->SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
    PutPageOnSurface(world.surface, 900, 450, i);
    ASSERT_OK(world.book->SavePage(i));
  }
  ASSERT_TRUE(world.Open());
  SaveWindowShots(*world.window, QStringLiteral("preview"), 300);  // the thumbnails decode off the UI thread
}

// Each book variant in the window: the album, the magazine and the mini album as the cover and a row of
// spreads, the note book as its first spread with the binding.
TEST(PreviewWindow, ShowsEachBookVariant) {
  struct Case {
    const char* code;
    const char* name;
    bool note_book;
  };
  for (const Case& c : {Case{"200000", "album", false}, Case{"3700000", "magazine", false},
                        Case{"3200000", "minialbum", false}, Case{"300000", "notebook", true}}) {
    SCOPED_TRACE(c.name);
    // The plain TaskWorld is used because the real book classes are registered here, not the
    // CheckedBook of PreviewWorld.
    TaskWorld world;
    RegisterBookProducts(world.factory);
    LoadLanguageFile(world.state, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), world.program.File("Data"));
    world.state.TempFolder = world.program.File("temp");
    world.state.PreviewScale = 2.5;
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.code)));
    ProductDocument& work = *world.state.CurrentWork;
    const QString folder = world.program.File("My Albums/book");
    QDir().mkpath(folder);
    world.state.CurrentWorkFolder = folder;
    work.name = QStringLiteral("book");
    work.ProType = QString::fromLatin1(c.code);
    work.resolution = 254;
    // The album size is that of a whole spread, 900 x 450, made of two pages of 450 x 450 side by
    // side.
    work.SetalbumWidth(900);
    work.SetalbumHeight(450);
    work.pageWidth = 450;
    work.pageHeight = 450;
    EXPECT_OK(work.SetPagesCount(work.Class() == ProductClass::Minialbum ? 5 : 9));
    // The number of entries is read back from the work, since it need not equal the number of
    // pages asked for: the note book below is saved with 6 and has 3 entries.
    const int entries = work.PagesCount();
    for (int i = 0; i < entries; ++i) {
      work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      PutPageOnSurface(world.surface, 900, 450, i);
      ASSERT_OK(work.SavePage(i));
    }
    PreviewShellDouble shell;
    QPointer<frmflash> window = OpenPreviewWindow(world.state, shell);
    ASSERT_TRUE(window);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_FALSE(window->Busy()->isVisible());
    if (c.note_book) {
      EXPECT_FALSE(window->tptViewer()->isVisible());
      // The note book is shown as one still picture in place of the row, so the row is hidden and
      // holds no entries.
      EXPECT_TRUE(window->ImageEnX1()->isVisible());
      ASSERT_FALSE(window->ImageEnX1()->pixmap().isNull());
      EXPECT_EQ(window->Pictures()->Count(), 0);
    } else {
      EXPECT_TRUE(window->tptViewer()->isVisible());
      ASSERT_EQ(window->Pictures()->Count(), entries);
      EXPECT_EQ(window->Pictures()->CaptionText(0, 2), QStringLiteral("封面"));
      EXPECT_EQ(window->Pictures()->CaptionText(1, 2), QStringLiteral("1"));
      EXPECT_TRUE(window->Made().complete);
    }
    SaveWindowShots(*window, QStringLiteral("preview-") + QLatin1String(c.name), 300);
    // QPointer does not own the window. It has to be deleted here, while the world and the shell
    // it uses still exist; both end with this pass of the loop.
    delete window.data();
  }
}

// The note book's own row has no cover entry: every spread with its number from 1.
TEST(PreviewWindow, TheNoteBooksRowCountsItsSpreadsFromOne) {
  TaskWorld world;
  RegisterBookProducts(world.factory);
  world.state.TempFolder = world.program.File("temp");
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("300000")));
  MakeSavedWork(world, world.program.File("My Albums/book"), 6);
  ProductDocument& work = *world.state.CurrentWork;
  // Two pages share a spread, so 6 pages become 3 entries.
  ASSERT_EQ(work.PagesCount(), 3);
  // The progress callback may be null; the row is then made without reporting.
  const Result<PreviewRow> made = CreateThumbImageArray(work, world.state, nullptr);
  ASSERT_OK(made);
  ASSERT_EQ(made->pictures.size(), 3u);
  EXPECT_TRUE(made->complete);
  for (int i = 0; i < 3; ++i) {
    // With no cover in the row, entry 0 is captioned 1, whereas in the photo book's row the number
    // 1 belongs to entry 1.
    EXPECT_EQ(made->pictures[std::size_t(i)].caption, QString::number(i + 1));
    EXPECT_EQ(JpegSize(made->pictures[std::size_t(i)].path), QSize(120, 60));  // the page picture itself
  }
  QStringList busy;
  const Result<QImage> still =
      CreatePreview(work, world.state, [&](const QString& text) { busy.append(text); });
  ASSERT_OK(still);
  EXPECT_EQ(still->size(), QSize(120, 60));
  // A single still has no share to report, so the caption is the bare text 150, given once and
  // without a percentage.
  EXPECT_EQ(busy, QStringList{NumberedText(150)});
}

// The sheet products make their row themselves: an entry per sheet under its name, and the folded
// card's first two pages as one entry.
TEST(PreviewWindow, ShowsEachSheetProductByItsSheetsNames) {
  struct Case {
    const char* code;
    const char* proid;
    const char* name;
    // Each work has 3 sheets. The card alone shows 2 entries, because its first two pages are
    // joined into one.
    int entries;
  };
  for (const Case& c : {Case{"4300000", "80", "mousepad", 3}, Case{"1300000", "37", "card", 2},
                        Case{"700000", "1", "deskcalendar", 3}, Case{"800000", "1", "wallcalendar", 3}}) {
    SCOPED_TRACE(c.name);
    TaskWorld world;
    RegisterSheetProducts(world.factory);
    LoadLanguageFile(world.state, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
    QFile::link(QStringLiteral(VELLORAN_APP_DIR "/Data"), world.program.File("Data"));
    world.state.TempFolder = world.program.File("temp");
    world.state.PreviewScale = 2.5;
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.code)));
    ProductDocument& work = *world.state.CurrentWork;
    const QString folder = world.program.File("My Albums/sheet");
    QDir().mkpath(folder);
    world.state.CurrentWorkFolder = folder;
    work.name = QStringLiteral("sheet");
    work.ProType = QString::fromLatin1(c.code);
    work.ProID = QString::fromLatin1(c.proid);
    work.resolution = 254;
    work.SetalbumWidth(600);
    work.SetalbumHeight(400);
    EXPECT_OK(work.SetPagesCount(3));
    for (int i = 0; i < 3; ++i) {
      work.SetPagesFilename(i, QStringLiteral("page\\%1.pag").arg(i));
      // These names become the captions, so they are set on the work before the window is opened.
      work.SetPagesName(i, QStringLiteral("第 %1 張").arg(i + 1));
      PutPageOnSurface(world.surface, 600, 400, i);
      ASSERT_OK(work.SavePage(i));
    }
    PreviewShellDouble shell;
    // The sheet products make their row through the editor's lists, so the shell has to lend the
    // world's own; the books above manage with null.
    shell.lists = &world.lists;
    QPointer<frmflash> window = OpenPreviewWindow(world.state, shell);
    ASSERT_TRUE(window);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_FALSE(window->Busy()->isVisible());
    EXPECT_TRUE(window->tptViewer()->isVisible());
    ASSERT_EQ(window->Pictures()->Count(), c.entries);
    // The offset of the first caption: 3 - 3 = 0 starts at the first sheet's name. For the card 3
    // - 2 = 1, so its joined entry carries the name of the second page and the next one that of
    // the third.
    const int first = 3 - c.entries;
    for (int i = 0; i < c.entries; ++i)
      EXPECT_EQ(window->Pictures()->CaptionText(i, 2), QStringLiteral("第 %1 張").arg(first + i + 1));
    EXPECT_EQ(int(window->Made().pictures.size()), c.entries);
    // The listener hung on the shared lists while the row was made must be taken off again, since
    // the lists outlive the window.
    EXPECT_FALSE(world.lists.preview.busy_listener);
    SaveWindowShots(*window, QStringLiteral("preview-") + QLatin1String(c.name), 300);
    delete window.data();
  }
}

// The hidden e-album and screen-saver buttons still set their tasks' inputs: the music is asked
// for, and chosen in a dialog only after a Yes.
TEST(PreviewWindow, TheHiddenExportButtonsStartTheirTasks) {
  PreviewWorld world;
  // A separate shell and a window on the stack: the world supplies just the state here, and its
  // own window is not opened.
  PreviewShellDouble shell;
  frmflash window(world.state, shell);
  window.InitAppearanceByProType(QStringLiteral("2400000"));
  EXPECT_FALSE(window.EAlbumButton()->isVisible() || window.ScreenSaverButton()->isVisible());

  // click() triggers a button from code even when it is not on screen, where a simulated mouse
  // click needs a visible one. The double's preset answer is Cancel, which starts nothing.
  window.EAlbumButton()->click();  // Cancel
  EXPECT_TRUE(shell.tasks.isEmpty());
  EXPECT_EQ(shell.questions, QStringList{NumberedText(281)});
  shell.music_answer = PreviewShell::MusicAnswer::No;
  // No starts the task with an empty music path and without opening the dialog.
  window.EAlbumButton()->click();
  shell.music_answer = PreviewShell::MusicAnswer::Yes;
  shell.music_files = QStringList{"/music/a.mp3", "/music/b c.mp3"};
  window.EAlbumButton()->click();
  // A cancelled dialog after a Yes does not cancel the export; the task starts without music.
  shell.music_files.clear();  // the dialog cancelled
  window.EAlbumButton()->click();
  window.ScreenSaverButton()->click();
  // Five clicks give four tasks: the first was cancelled, the next three made the e-album with No,
  // with two files and with the dialog cancelled, and the last made the screen saver.
  EXPECT_EQ(shell.tasks, QStringList({"MAKEEALBUM", "MAKEEALBUM", "MAKEEALBUM", "MAKESCR"}));
  // Several files travel as one string: the folder once, then each bare file name, separated by
  // null characters. A name with a space such as \"b c.mp3\" therefore stays in one piece.
  EXPECT_EQ(shell.music,
            QStringList({"", QStringLiteral("/music") + QChar(0) + "a.mp3" + QChar(0) + "b c.mp3", "", ""}));
  // Positions 0 and 1 hold the question from the Cancel and the No click. The first Yes click adds
  // positions 2 and 3, the question and then the dialog's title.
  EXPECT_EQ(shell.questions.mid(2, 2), QStringList({NumberedText(281), NumberedText(279)}));
}
