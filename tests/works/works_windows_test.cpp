// The works list, the work settings and the save-as dialog under a real display, driven by mouse and
// keys, around the real work tasks.
#include "works_world.h"

#include "engine/core/ini_file.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"
#include "engine/output/task_codes.h"
#include "engine/variants/book/book_products.h"
#include "engine/variants/sheet/sheet_products.h"
#include "screen_shots.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/works/frm_album_name.h"
#include "ui/works/frm_load_works.h"
#include "ui/works/frm_save_as_work.h"
#include "ui/works/work_opening.h"

#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Types a text as key presses that carry it (Chinese included).
void TypeText(QWidget* widget, const QString& text) {
  // The text goes out one UTF-16 unit at a time, a press without a release. The Chinese characters
  // typed in these tests fit in one unit each; a character that needs two would arrive split over
  // two events.
  for (const QChar c : text) {
    // Key code 0 names no key, so the widget can only go by the text the event carries.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    // sendEvent delivers before it returns and leaves the event with the caller, so an event on
    // the stack is enough and the characters arrive in order.
    QApplication::sendEvent(widget, &press);
  }
}

// Clicks the middle of a widget that a user could reach: hidden or disabled ones fail here by
// object name, not later as a click without effect. The ASSERT lines leave only this helper, so
// the test itself runs on after such a failure.
void Click(QWidget* widget) {
  ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Clicks the list entry of the index.
void ClickEntry(ThumbnailListView* list, int index, bool twice = false) {
  // visualRect answers in the coordinates of the viewport, which is why the mouse events below go
  // to the viewport and not to the list widget.
  const QRect rect = list->visualRect(list->model()->index(index, 0));
  ASSERT_TRUE(rect.isValid());
  if (twice) {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  } else {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
}

// Shows an empty works window first; a test saves its works afterwards and calls LoadWorkList
// itself. The window may delete itself once a work is opened, so it is held by a QPointer: the
// destructor then deletes null, which does nothing. If it is still there, it goes before the base
// class's state and shell, which it was built on.
struct ListWorld : WorksWorld {
  ListWorld() {
    window = new frmLoadWorks(state, shell);
    window->resize(1280, 800);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  ~ListWorld() { delete window.data(); }
  QPointer<frmLoadWorks> window;
};

}  // namespace

TEST(WorksList, ShowsEveryWorkAndOpensTheChosenOneInTheEditor) {
  ListWorld world;
  world.SaveWork(QStringLiteral("Summer"), 3);
  world.SaveWork(QStringLiteral("Winter"), 2);
  world.window->ShowFormType(1);
  world.window->LoadWorkList();
  EXPECT_TRUE(world.window->BackButton()->isVisible());
  EXPECT_FALSE(world.window->CancelButton()->isVisible());
  ASSERT_EQ(world.window->Works().size(), 2u);
  EXPECT_EQ(world.window->ListWorks()->ListModel()->Count(), 2);

  // The order of the listed works is not taken for granted, so the row is looked up by name. The
  // index in Works() is also the row in the list.
  int winter = world.window->Works()[0].name == QStringLiteral("Winter") ? 0 : 1;
  ClickEntry(world.window->ListWorks(), winter);
  EXPECT_TRUE(world.window->Text1().endsWith(QStringLiteral("Winter/Winter.wrk")));
  world.window->ListWorks()->setFocus();
  QTest::keyClick(world.window->ListWorks(), Qt::Key_Return);
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("OPENALBUM")});
  // The shell double runs a task inside StartTask, so both calls are already recorded when the key
  // click returns. Each entry holds the product type and the unload flag: first no type with 1,
  // then the opened work's type with 0.
  EXPECT_EQ(world.shell.calls,
            (QStringList{QStringLiteral("editor '' 1"), QStringLiteral("editor '2400000' 0")}));
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("Winter"));
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 2);
  (void)QTest::qWaitFor([&] { return world.window.isNull(); }, 5000);  // it is deleted later; checked below
  EXPECT_TRUE(world.window.isNull());  // an opened work leaves the list behind
}

TEST(WorksList, AWorkOpenedOverAnotherLetsTheOpenOneGoFirst) {
  ListWorld world;
  world.SaveWork(QStringLiteral("Summer"), 3);
  // SaveWork ends by resetting CurrentWork, so the open work has to be made after the save.
  world.MakePhotobook().name = QStringLiteral("Summer");  // open in the editor
  world.window->LoadWorkList();
  ClickEntry(world.window->ListWorks(), 0);
  Click(world.window->OpenButton());
  // The page canvas is let go of the open work before its document is replaced.
  EXPECT_EQ(world.shell.calls, (QStringList{QStringLiteral("close"), QStringLiteral("editor '' 1"),
                                            QStringLiteral("editor '2400000' 0")}));
  ASSERT_TRUE(world.state.CurrentWork);
  // The double's CloseCurrentWork drops the document, so the three pages counted here belong to
  // the one read from disk and not to the photo book made above.
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 3);
}

TEST(WorksList, AnOlderWorkIsListedWithText468AndNeverOpened) {
  ListWorld world;
  world.SaveOlderWork(QStringLiteral("Grandma"), QStringLiteral("Grandma.alb"));
  world.window->ShowFormType(0);
  world.window->LoadWorkList();
  ASSERT_EQ(world.window->Works().size(), 1u);
  EXPECT_EQ(world.window->ListWorks()->ListModel()->CaptionText(0, 1), NumberedText(468));
  ClickEntry(world.window->ListWorks(), 0);
  EXPECT_FALSE(world.window->OpenButton()->isEnabled());
  // A double click does not pass through the disabled Open button, so this way in has to refuse
  // the work too. The list of exactly one message also shows that the single clicks before it said
  // nothing.
  ClickEntry(world.window->ListWorks(), 0, true);
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(468)});
  EXPECT_TRUE(world.shell.tasks.isEmpty());
  EXPECT_TRUE(world.shell.calls.isEmpty());
  EXPECT_FALSE(world.state.CurrentWork);
}

TEST(WorksList, DeletingAsksFirstAndKeepsTheOpenWork) {
  ListWorld world;
  const QString kept = world.SaveWork(QStringLiteral("Keep"), 2);
  world.SaveWork(QStringLiteral("Gone"), 2);
  // "Keep" is the open work.
  world.MakePhotobook();
  // This folder is what ties the open document to the listed work: the document made above is not
  // given the name "Keep" here.
  world.state.CurrentWorkFolder = world.program.File("My Albums/Keep");
  world.window->LoadWorkList();
  // Rows are looked up again before each click. A missing name gives -1, which is no row of the
  // list.
  const auto index_of = [&](const QString& name) {
    for (std::size_t i = 0; i < world.window->Works().size(); ++i)
      if (world.window->Works()[i].name == name) return int(i);
    return -1;
  };
  ClickEntry(world.window->ListWorks(), index_of(QStringLiteral("Keep")));
  Click(world.window->DeleteButton());
  // The open work is refused with a message and no question. The check of the questions further
  // down confirms it, since it finds only the one asked about "Gone".
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(334)});
  EXPECT_TRUE(QFileInfo::exists(kept));

  world.shell.answer_yes = false;
  ClickEntry(world.window->ListWorks(), index_of(QStringLiteral("Gone")));
  Click(world.window->DeleteButton());
  EXPECT_EQ(world.shell.questions, QStringList{NumberedText(333) + QStringLiteral("Gone")});
  EXPECT_TRUE(QFileInfo::exists(world.program.File("My Albums/Gone")));

  // No new click on the entry: after the answer no, "Gone" is still the chosen work, and the
  // Delete key takes the same way as the button. With yes the folder goes and the list is read
  // again, leaving one entry.
  world.shell.answer_yes = true;
  world.window->ListWorks()->setFocus();
  QTest::keyClick(world.window->ListWorks(), Qt::Key_Delete);
  EXPECT_FALSE(QFileInfo::exists(world.program.File("My Albums/Gone")));
  ASSERT_EQ(world.window->Works().size(), 1u);
  EXPECT_EQ(world.window->Works()[0].name, QStringLiteral("Keep"));
}

// A work whose folder went away after the list was read cannot be deleted: the message is the
// language file's, the technical reason stays in the log.
TEST(WorksList, AFailedDeletionSaysSoInTheLanguageFilesWords) {
  ListWorld world;
  world.SaveWork(QStringLiteral("Gone"), 2);
  world.window->LoadWorkList();
  ASSERT_EQ(world.window->Works().size(), 1u);
  // The folder is removed after LoadWorkList, so the list still shows an entry with nothing behind
  // it. Reading the list again here would lose the case. The double answers yes by default, so the
  // deletion is really tried.
  ASSERT_TRUE(QDir(world.program.File("My Albums/Gone")).removeRecursively());
  ClickEntry(world.window->ListWorks(), 0);
  Click(world.window->DeleteButton());
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(341) + NumberedText(543)});
}

TEST(WorksList, EmptyFolderSaysSoAndCancelGoesBack) {
  ListWorld world;
  world.window->ShowFormType(0);
  world.window->LoadWorkList();
  EXPECT_TRUE(world.window->EmptyNotice()->isVisible());
  EXPECT_FALSE(world.window->OpenButton()->isEnabled());
  // Click demands a visible button, so this also shows that form type 0 offers Cancel, which form
  // type 1 hides.
  Click(world.window->CancelButton());
  EXPECT_EQ(world.shell.calls, QStringList{QStringLiteral("home")});  // no work open: the home page
}

namespace {

// The settings page for a new photo book of 11 to 31 pages, with 21 preset and two photos chosen.
// The document must be there before the window is set up for its product type. As in ListWorld,
// the window goes before the state and shell it uses.
struct SettingsWorld : WorksWorld {
  SettingsWorld() {
    ProductDocument& work = MakePhotobook();
    work.ProType = QStringLiteral("2400000");
    work.Minpage = 11;
    work.Maxpage = 31;
    work.AlbumSourceID = 7001;
    state.NewWorkPhotoList = QStringList{QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/B.JPG")};
    window = new frmAlbumName(state, shell);
    window->SetDefaultPage(21);
    window->InitAppearanceByProType(QStringLiteral("2400000"));
    window->resize(1280, 800);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    // From here the double only notes a task's code and inputs. What a test then finds in the
    // document was put there by the window and not by the creation task.
    shell.run_tasks = false;
  }
  ~SettingsWorld() { delete window.data(); }
  QPointer<frmAlbumName> window;
};

}  // namespace

TEST(WorkSettings, NamesAreCheckedBeforeAnythingChanges) {
  SettingsWorld world;
  // A folder of that name is all it takes for the name to count as used; there is no work file in
  // it.
  QDir().mkpath(world.program.File("My Albums/Taken"));
  const struct {
    QString typed;
    int text;
  } cases[] = {{QString(), 213}, {QStringLiteral("a/b"), 336}, {QStringLiteral("Taken"), 4}};
  for (const auto& c : cases) {
    // keyClicks adds to what the field holds, so the name of the round before must be cleared
    // first.
    world.window->Text6()->clear();
    QTest::keyClicks(world.window->Text6(), c.typed);
    Click(world.window->CreateButton());
    ASSERT_FALSE(world.shell.messages.isEmpty());
    // takeLast removes the message, so the check for emptiness in the next round cannot pass on an
    // old one.
    EXPECT_EQ(world.shell.messages.takeLast(), NumberedText(c.text));
  }
  EXPECT_TRUE(world.shell.tasks.isEmpty());
  EXPECT_TRUE(world.shell.calls.isEmpty());
  EXPECT_TRUE(world.state.CurrentWorkFolder.isEmpty());
}

TEST(WorkSettings, CreatingNamesTheWorkSetsItsPagesAndRunsTheCreationTask) {
  SettingsWorld world;
  // One entry for each page count from Minpage to Maxpage: 31 - 11 + 1 = 21 entries. That the
  // preset page count below is also 21 is a coincidence; it comes from SetDefaultPage.
  EXPECT_EQ(world.window->Combo1()->count(), 21);
  EXPECT_EQ(world.window->Combo1()->currentText(), QStringLiteral("21"));
  EXPECT_TRUE(world.window->Check1()->isChecked());
  // The 2 between the two texts is the number of photos in NewWorkPhotoList.
  EXPECT_TRUE(world.window->LabelInfo()->text().endsWith(NumberedText(356) + QStringLiteral("2") +
                                                         NumberedText(358)));

  TypeText(world.window->Text6(), QStringLiteral("我們的婚禮"));
  world.window->Combo1()->setCurrentIndex(world.window->Combo1()->findText(QStringLiteral("25")));
  // The box starts checked, as tested above, so one click clears it. FillFramesByOrientation is
  // expected to be false for that reason.
  Click(world.window->Check1());  // off
  Click(world.window->Check3());  // colour optimisation off for good
  world.window->Combo4()->setCurrentIndex(2);
  EXPECT_EQ(world.window->SortOrder(), 2);
  Click(world.window->CreateButton());

  EXPECT_TRUE(world.shell.messages.isEmpty()) << world.shell.messages.join(',').toStdString();
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("CREATEALBUMBYTEMPLATE")});
  EXPECT_EQ(world.shell.task_inputs.ChosenPhotos,
            (QStringList{QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/B.JPG")}));
  EXPECT_TRUE(world.shell.task_inputs.AutoFill);
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("我們的婚禮"));
  // The creation task was only noted and not run, so the window itself must have set the 25 pages
  // before handing the work over.
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 25);
  EXPECT_EQ(world.state.CurrentWorkFolder, world.state.AppFolder + QStringLiteral("/My Albums/我們的婚禮"));
  EXPECT_FALSE(world.state.FillFramesByOrientation);
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("ForceDisabledAutoColor"),
                         world.state.AppFolder + QStringLiteral("\\ShowMessage.ini")),
            QStringLiteral("1"));
  EXPECT_EQ(world.shell.calls,
            (QStringList{QStringLiteral("editor '' 1"), QStringLiteral("editor '2400000' 0")}));
}

// The settings file cannot be written (a folder stands in its place): the step says so in the language
// file's words and goes on with the new work.
TEST(WorkSettings, ASettingThatCannotBeWrittenIsToldInTheLanguageFilesWords) {
  SettingsWorld world;
  // A folder at the path of the settings file makes the write fail whatever rights the test runs
  // with, which taking away write permission would not do for a privileged user.
  ASSERT_TRUE(QDir().mkpath(world.program.File("ShowMessage.ini")));
  TypeText(world.window->Text6(), QStringLiteral("Trip"));
  Click(world.window->CreateButton());
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(542)});
  // The failed setting is told but does not stop the step: the creation task is still started.
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("CREATEALBUMBYTEMPLATE")});
}

// The step with the real creation task behind it: the new work is saved in its own folder.
TEST(WorkSettings, TheCreatedWorkIsSavedUnderItsName) {
  SettingsWorld world;
  // The fixture switched tasks off; here the real one has to run, since the test looks for its
  // file on disk.
  world.shell.run_tasks = true;
  // The fixture's photo paths are mere names with no files made for them, so the real task is
  // given none.
  world.state.NewWorkPhotoList.clear();
  world.state.CurrentWork->SetalbumWidth(600);  // as the theme browser sizes it
  world.state.CurrentWork->SetalbumHeight(300);
  // 12 lies within 11 to 31 and differs from the preset 21, so the page count at the end shows
  // that the choice reached the created work.
  world.window->Combo1()->setCurrentIndex(world.window->Combo1()->findText(QStringLiteral("12")));
  QTest::keyClicks(world.window->Text6(), QStringLiteral("Album"));
  Click(world.window->CreateButton());
  EXPECT_TRUE(world.shell.messages.isEmpty()) << world.shell.messages.join(QLatin1Char(',')).toStdString();
  const QString work_file = world.program.File("My Albums/Album/Album.wrk");
  ASSERT_TRUE(QFileInfo(work_file).isFile());
  const std::vector<StoredWork> works = ListStoredWorks(world.state.AppFolder);
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(works[0].name, QStringLiteral("Album"));
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 12);
}

TEST(WorkSettings, ACreationThatMakesNoPagesIsToldAndGoesHome) {
  SettingsWorld world;
  // The fixture set the window up for the photo book, so the type is changed in the document and
  // the window is then set up again for it. Both have to name the same product.
  world.state.CurrentWork->ProType = QStringLiteral("200000");  // sizes its own pages: none set here
  world.window->InitAppearanceByProType(QStringLiteral("200000"));
  EXPECT_FALSE(world.window->Combo1()->isVisible());
  QTest::keyClicks(world.window->Text6(), QStringLiteral("Empty"));
  Click(world.window->CreateButton());
  // The task is only noted, so the document still has no pages when the window looks at it. The
  // editor had already been asked for, which is why the work is closed before the home page comes.
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(160)});
  EXPECT_EQ(world.shell.calls,
            (QStringList{QStringLiteral("editor '' 1"), QStringLiteral("close"), QStringLiteral("home")}));
}

TEST(WorkSettings, APrintOrderCopiesItsPhotosIntoThePrintList) {
  SettingsWorld world;
  world.state.CurrentWork->ProType = QStringLiteral("100000");
  world.window->InitAppearanceByProType(QStringLiteral("100000"));
  EXPECT_FALSE(world.window->Check1()->isVisible());
  QTest::keyClicks(world.window->Text6(), QStringLiteral("Prints"));
  Click(world.window->CreateButton());
  // The print list is shown once the copy task has put the photos into it.
  EXPECT_EQ(world.shell.calls, (QStringList{QStringLiteral("editor '100000' 1"), QStringLiteral("prints")}));
  // Another type selects another task: a print order copies its photos and is not built from a
  // template.
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("COPYPRINTPICTURE")});
  EXPECT_EQ(world.shell.task_inputs.ChosenPhotos,
            (QStringList{QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/B.JPG")}));
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("Prints"));
}

TEST(WorkSettings, PreviousLeadsToThePhotoChooserOnlyWhenTheThemeHasPhotos) {
  SettingsWorld world;
  world.shell.photo_count = 12;
  Click(world.window->PreviousButton());
  // Click needs a visible button, so the window is shown again in case the first press put it
  // away.
  world.window->show();
  world.shell.photo_count = 0;
  Click(world.window->PreviousButton());
  EXPECT_EQ(world.shell.calls, (QStringList{QStringLiteral("chooser"), QStringLiteral("themes")}));
}

TEST(SaveAsWork, RefusesBadNamesAndCopiesTheWorkUnderAGoodOne) {
  WorksWorld world;
  world.SaveWork(QStringLiteral("First"), 2);
  TaskInputs inputs;
  inputs.AlbumPath = world.program.File("My Albums/First/First.wrk");
  world.MakePhotobook();
  // The task runs directly and not through the shell, so it leaves no entry in shell.tasks. The
  // later check can therefore expect the save-as task alone.
  world.tasks.Run(QStringLiteral("OPENALBUM"), inputs, world.window);
  ASSERT_TRUE(world.state.CurrentWork);

  frmSaveAsWork dialog(world.state, world.shell);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The dialog offers the name of the open work. Accepting it unchanged meets the folder that
  // already exists, so the first refusal needs no typing.
  EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("First"));
  Click(dialog.OkButton());
  EXPECT_EQ(world.shell.messages, QStringList{NumberedText(4)});
  dialog.Text1()->clear();
  QTest::keyClicks(dialog.Text1(), QStringLiteral("x:y"));
  Click(dialog.OkButton());
  EXPECT_EQ(world.shell.messages.last(), NumberedText(336));
  dialog.Text1()->clear();
  QTest::keyClicks(dialog.Text1(), QStringLiteral("Second"));
  // Return in the name field must do the same as the OK button.
  QTest::keyClick(dialog.Text1(), Qt::Key_Return);
  EXPECT_EQ(world.shell.tasks, QStringList{QStringLiteral("SaveAsNewWork")});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(QFileInfo(world.program.File("My Albums/Second/Second.wrk")).isFile());
  EXPECT_TRUE(QFileInfo(world.program.File("My Albums/First/First.wrk")).isFile());
}

// Each window as the user sees it, with the program's own texts, at 1920x1080 and 1024x768.
TEST(WorkScreens, EachWindowWithTheProgramsTexts) {
  WorksWorld world;
  LoadLanguageFile(world.state, QStringLiteral(VELLORAN_APP_DIR "/Language.txt"));
  // Guards the pictures: if the language file was not read, the test stops here instead of saving
  // windows with the wrong texts.
  ASSERT_EQ(LanguageText(world.state, 331), QStringLiteral("我的作品"));
  for (const char* name : {"我們的婚禮", "二〇二六 夏日旅行", "寶寶的第一年"})
    world.SaveWork(QString::fromUtf8(name), 3);
  world.SaveOlderWork(QStringLiteral("舊相冊"), QStringLiteral("舊相冊.alb"));
  {
    frmLoadWorks list(world.state, world.shell);
    list.ShowFormType(1);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.LoadWorkList();
    SaveWindowShots(list, QStringLiteral("works-list"));
  }
  {
    frmLoadWorks list(world.state, world.shell);
    // With the whole works folder gone, the list has nothing to read and shows its empty state.
    QDir(world.program.File("My Albums")).removeRecursively();
    list.ShowFormType(0);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.LoadWorkList();
    SaveWindowShots(list, QStringLiteral("works-list-empty"));
  }
  ProductDocument& work = world.MakePhotobook();
  work.ProType = QStringLiteral("2400000");
  work.Minpage = 11;
  work.Maxpage = 31;
  work.name = QStringLiteral("我們的婚禮");
  work.ProductName = LanguageText(world.state, 199);
  work.NewCaption = QStringLiteral("靜好");
  world.state.NewWorkPhotoList =
      QStringList{QStringLiteral("/p/1.jpg"), QStringLiteral("/p/2.jpg"), QStringLiteral("/p/3.jpg")};
  {
    frmAlbumName settings(world.state, world.shell);
    settings.SetDefaultPage(21);
    settings.InitAppearanceByProType(work.ProType);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    SaveWindowShots(settings, QStringLiteral("work-settings"));
  }
  frmSaveAsWork dialog(world.state, world.shell);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Waiting layout and paint events are handled first, so the picture shows the finished dialog.
  QApplication::processEvents();
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR);
  EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/save-as.png")));
}

// The works list over the real progress window: the opening task runs in it, and the list goes once
// the editor shows the work.
TEST(WorksList, OpensThroughTheProgressWindow) {
  WorksWorld world;
  world.SaveWork(QStringLiteral("Autumn"), 3);
  ForwardingTaskHost forwarding;
  ProgressTaskRunner runner{world.state, forwarding, world.tasks, world.task_windows};
  ProgressTaskStarter starter{world.state, runner, nullptr};
  // Tasks() leads to the real starter, so the double's StartTask is passed by and its task list
  // stays empty. That is why the test asks the state which task ran.
  class RealTasksShell : public ShellDouble {
   public:
    RealTasksShell(TaskWorld& world, TaskStarter& starter) : ShellDouble(world), starter_(starter) {}
    TaskStarter& Tasks() override { return starter_; }

   private:
    TaskStarter& starter_;
  } shell(world, starter);
  QPointer<frmLoadWorks> list = new frmLoadWorks(world.state, shell);
  list->resize(1024, 768);
  list->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  list->LoadWorkList();
  ClickEntry(list->ListWorks(), 0);
  Click(list->OpenButton());
  EXPECT_EQ(world.state.ProgressTask, QStringLiteral("OPENALBUM"));
  ASSERT_TRUE(world.state.CurrentWork);
  EXPECT_EQ(world.state.CurrentWork->name, QStringLiteral("Autumn"));
  EXPECT_EQ(world.state.CurrentWork->PagesCount(), 3);
  EXPECT_EQ(shell.calls.last(), QStringLiteral("editor '2400000' 0"));
  EXPECT_FALSE(runner.Running());
  (void)QTest::qWaitFor([&] { return list.isNull(); }, 5000);  // it is deleted later; checked below
  EXPECT_TRUE(list.isNull());
}

// A work file whose sign is one book's and whose description names another book is opened by the
// named book's document, which refuses it: the damaged-work message, and the works list again.
TEST(WorksList, AWorkNamingAnotherBookThanItsSignEndsInTheDamagedMessageAndTheList) {
  // Each pair crosses two products. In the first, the document of 200000 writes the file while the
  // description says 2400000; the second turns the same two round.
  struct Case {
    const char* sign_of;  // the product whose document saves the file
    const char* named;    // the ProType its description holds
  };
  for (const Case& c : {Case{"200000", "2400000"}, Case{"2400000", "200000"}, Case{"300000", "3700000"},
                        Case{"3200000", "300000"}, Case{"700000", "800000"}, Case{"1300000", "700000"},
                        Case{"800000", "4300000"}}) {
    SCOPED_TRACE(testing::Message() << c.sign_of << " named " << c.named);
    WorksWorld world;
    RegisterBookProducts(world.factory);
    RegisterSheetProducts(world.factory);
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(c.sign_of)));
    const QString folder = world.program.File("My Albums/Mixed");
    QDir().mkpath(folder);
    const QString saved = MakeSavedWork(world, folder, 3);
    world.state.CurrentWork->name = QStringLiteral("Mixed");
    // Only the type text changes; the object keeps the class it was created with. Saving it now
    // gives a file whose sign and description disagree.
    world.state.CurrentWork->ProType = QString::fromLatin1(c.named);
    ASSERT_OK(world.state.CurrentWork->SaveAlbum(folder + QStringLiteral("/Mixed.wrk")));
    // Only Mixed.wrk may stay in the folder, so that the list finds exactly one work.
    QFile::remove(saved);
    world.state.CurrentWork.reset();

    ForwardingTaskHost forwarding;
    ProgressTaskRunner runner{world.state, forwarding, world.tasks, world.task_windows};
    ProgressTaskStarter starter{world.state, runner, nullptr};
    class RealTasksShell : public ShellDouble {
     public:
      RealTasksShell(TaskWorld& world, TaskStarter& starter) : ShellDouble(world), starter_(starter) {}
      TaskStarter& Tasks() override { return starter_; }

     private:
      TaskStarter& starter_;
    } shell(world, starter);
    QPointer<frmLoadWorks> list = new frmLoadWorks(world.state, shell);
    list->resize(1024, 768);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    list->LoadWorkList();
    ASSERT_EQ(list->Works().size(), 1u);
    QStringList answers;
    // A modal message box runs its own event loop inside the click on Open, so no line after that
    // click is reached until the box closes. The timer still fires in that loop and must be
    // started before the click.
    QTimer answerer;  // confirms each message box, keeping its text
    QObject::connect(&answerer, &QTimer::timeout, [&answers] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Only the first box is pictured, before its text is noted and it is confirmed.
        if (answers.isEmpty())
          QApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(VELLORAN_SCREENS_DIR) +
                                                            QStringLiteral("/work-of-another-book.png"));
        answers << box->text();
        box->accept();
      }
    });
    answerer.start(50);
    ClickEntry(list->ListWorks(), 0);
    Click(list->OpenButton());
    EXPECT_EQ(answers, QStringList{NumberedText(Texts::kWorkDamaged)});
    EXPECT_EQ(world.task_windows.works_list, 1);
    EXPECT_FALSE(world.state.CurrentWork);
    EXPECT_FALSE(runner.Running());
    EXPECT_NE(shell.calls.last(), QStringLiteral("editor '%1' 0").arg(QLatin1String(c.named)));
    // The file on disk is as it was.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Mixed.wrk")).isFile());
    // The refused work leaves the list window standing, so it is deleted here, before the shell,
    // starter and runner of this round go out of scope.
    delete list.data();
  }
}

// A work whose product type selects no class is refused before anything changes: the open work stays
// open and is not saved over.
TEST(WorksList, AWorkOfAProductWithoutAClassLeavesTheOpenWorkAsItWas) {
  WorksWorld world;
  RegisterSheetProducts(world.factory);
  // An unknown type, a known one with a space at its end, and an empty one. The second shows that
  // types are compared as they stand: trimmed, it would be 400000, which has a class.
  for (const char* type : {"9900000", "400000 ", ""}) {
    SCOPED_TRACE(type);
    const QString folder = world.program.File("My Albums/Unknown");
    QDir().mkpath(folder);
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("400000")));
    const QString saved = MakeSavedWork(world, folder, 2);
    world.state.CurrentWork->ProType = QString::fromLatin1(type);
    ASSERT_OK(world.state.CurrentWork->SaveAlbum(saved));
    ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("700000")));
    // The address is kept to show that the very same document is still open, not an equal one made
    // anew.
    const ProductDocument* open = world.state.CurrentWork.get();
    // One world serves all three rounds, so the records are emptied before each opening. The task
    // list is not, and must stay empty throughout.
    world.shell.messages.clear();
    world.shell.calls.clear();
    EXPECT_FALSE(OpenStoredWork(world.state, world.shell, saved));
    EXPECT_EQ(world.state.CurrentWork.get(), open);
    EXPECT_TRUE(world.shell.tasks.isEmpty());
    EXPECT_FALSE(world.shell.calls.contains(QStringLiteral("close")));
    EXPECT_EQ(world.shell.messages.size(), 1);
  }
}

// A stored print order, whose work file describes itself in "ProInfo", opens through its own task
// into the print list.
TEST(WorksList, AStoredPrintOrderOpensIntoThePrintList) {
  WorksWorld world;
  RegisterPrintProducts(world.factory);
  const QString folder = world.program.File("My Albums/Prints");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QStringLiteral("100000")));
  world.state.CurrentWork->name = QStringLiteral("Prints");
  ASSERT_OK(world.state.CurrentWork->SaveAlbum(folder + QStringLiteral("/Prints.wrk")));
  // With no work open, the document found at the end can only come from the opening.
  world.state.CurrentWork.reset();
  world.shell.calls.clear();
  EXPECT_TRUE(OpenStoredWork(world.state, world.shell, folder + QStringLiteral("/Prints.wrk")));
  EXPECT_TRUE(world.shell.messages.isEmpty()) << world.shell.messages.join('\n').toStdString();
  EXPECT_EQ(world.shell.tasks, QStringList{QString::fromLatin1(kTaskOpenPhotoPrint)});
  EXPECT_TRUE(world.shell.calls.contains(QStringLiteral("prints")));
  // The cast looks at the class of the object itself, so a document of another class that merely
  // carried the print type would fail here.
  EXPECT_TRUE(dynamic_cast<ClassPhotoPrint*>(world.state.CurrentWork.get()));
}
