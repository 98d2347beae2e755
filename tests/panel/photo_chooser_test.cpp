/*
 * Drives the photo chooser with mouse and key events and checks what it shows and what it passes
 * on. The fixture builds the chooser on one AppState and two fakes that record calls. Most tests
 * save painted photos to a scratch folder, list it, click entries or pick a sort, and read names,
 * captions and counts back from the model. List waits for the thumbnails first. Tests about
 * loading call SelectFolder directly instead, and some hold the decode budget in AppState with a
 * BudgetBlocker, so that loads stand still at a known point until the hold is given back.
 */
#include "ui/panel/photo_chooser.h"

#include "budget_blocker.h"
#include "engine/core/app_state.h"
#include "imaging/decode_budget.h"
#include "imaging/picture_file.h"
#include "screen_shots.h"
#include "test_support.h"
#include "ui/controls/abutton.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/panel/photo_chooser_steps.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Records the window changes the chooser asks for, in order. product_type is what the chooser
// reads back, and a test changes it to send the wizard's way back to another page.
struct FakeServices : WindowServices {
  QStringList calls;
  QString product_type = "2400000";
  // The flag goes into the text as a number, so a call with show false reads "modal:0".
  void ShowModalForm(bool show, QWidget*, bool) override { calls << QString("modal:%1").arg(show); }
  void ShowPhotoPrintList() override { calls << "prints"; }
  void ShowProductHome() override { calls << "home"; }
  void CloseCurrentWork() override { calls << "close"; }
  void ShowEditorForProduct(const QString&, bool) override { calls << "editor"; }
  QString CurrentProductType() const override { return product_type; }
};

// Records the wizard steps in order, and the last photo task with its paths. An empty information
// means that no notice was shown, and task_paths keeps its old value when nothing runs.
struct FakeSteps : PhotoChooserSteps {
  QStringList calls;
  QString task;
  QStringList task_paths;
  ChooserWork work{"2400000", "24", "精裝相冊"};
  QString information;
  void ShowWorkSettings() override { calls << "settings"; }
  void ShowThemePage() override { calls << "themes"; }
  void ShowProductCategoryPage() override { calls << "category"; }
  void RestoreMainCaption() override { calls << "caption"; }
  void RunPhotoTask(const QString& code, const QStringList& paths) override {
    task = code;
    task_paths = paths;
  }
  ChooserWork CurrentWork() const override { return work; }
  void ShowInformation(const QString& text, const QString&) override { information = text; }
};

// A photo of a colour with a soft light band, so that it reads as a picture and not a flat swatch.
QImage Photo(QColor colour, QSize size = {480, 320}) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, colour.lighter(130));
  gradient.setColorAt(1, colour.darker(130));
  painter.fillRect(picture.rect(), gradient);
  painter.setBrush(colour.lighter(160));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(size.width() / 3, size.height() / 3), size.height() / 5, size.height() / 5);
  // A highlight and a shadow, as photos have: every channel spans its range, so that the automatic
  // levels before the colour analysis leave the hues as they are.
  painter.fillRect(QRect(0, 0, size.width(), size.height() / 25), Qt::white);
  // At 480 x 320 both bands are 320 / 25 = 12 pixels high, in whole numbers.
  painter.fillRect(QRect(0, size.height() - size.height() / 25, size.width(), size.height() / 25), Qt::black);
  return picture;
}

// The ending of the name picks the format: .png writes a PNG, anything else a JPEG. The returned
// full path is the form in which the tests compare the chosen photos.
QString SavePhoto(const ScratchFolder& folder, const QString& name, QColor colour, QSize size = {480, 320}) {
  const QString path = folder.File(name);
  // Saving an image creates no folder, so names such as "a/1.jpg" need theirs made first.
  QDir().mkpath(QFileInfo(path).path());
  Photo(colour, size).save(path, name.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "JPEG");
  return path;
}

// Gives each test a shown chooser with an empty choice. Tests may replace it through MakeChooser,
// and the state and the fakes carry over to the next one.
class PhotoChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    state_.LanguageTexts = QStringList();  // the built-in captions
    MakeChooser();
  }
  // The new chooser is built before the assignment destroys the old one, so both exist for a
  // moment on the same state and fakes.
  void MakeChooser(QSize size = {1280, 800}) {
    chooser_ = std::make_unique<frmSelectPhoto>(state_, services_, steps_);
    chooser_->resize(size);
    chooser_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser_.get()));
  }
  ThumbnailListModel& Model() { return *chooser_->PictureModel(); }
  // Returns once no entry is loading, or fails after 20 seconds. The assertion leaves only this
  // helper, so the test continues after a timeout.
  void List(const QString& folder) {
    chooser_->SelectFolder(folder);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (int i = 0; i < Model().Count(); ++i)
            if (Model().Loading(i)) return false;
          return true;
        },
        20000));
    // Handles what the last loads have queued before the test reads the window.
    QApplication::processEvents();
  }
  // index is a row in the order now shown: after a sort the same index can be another photo. The
  // cell's place is asked for at each click for the same reason.
  void ClickEntry(int index, Qt::KeyboardModifiers modifiers = {}) {
    const QRect cell = chooser_->PictureList()->visualRect(Model().index(index));
    QTest::mouseClick(chooser_->PictureList()->viewport(), Qt::LeftButton, modifiers, cell.center());
  }
  // File names in row order, without folders: this is how the tests see the result of a sort or a
  // move.
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < Model().Count(); ++i) names << QFileInfo(Model().FileName(i)).fileName();
    return names;
  }
  // Walks to the entry with the arrow keys, as a user would, so the entries between become current
  // on the way. At most one of the loops runs, and neither does when the entry is already shown.
  void ChooseSort(int index) {
    QComboBox* combo = chooser_->Combo1();
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
  }
  void Shoot(const QString& name) {
    QApplication::processEvents();
    SaveScreen(*chooser_, name);
  }

  // The chooser is declared last and therefore destroyed first, while the state and the fakes it
  // was given still exist.
  AppState state_;
  FakeServices services_;
  FakeSteps steps_;
  std::unique_ptr<frmSelectPhoto> chooser_;
};

TEST_F(PhotoChooserTest, ClickedPhotosAreHandedOnInTheOrderChosenWithTheirCaseKept) {
  ScratchFolder folder;
  const QString red = SavePhoto(folder, "Trip/Red Door.JPG", Qt::red);
  const QString blue = SavePhoto(folder, "Trip/blue*sky|2.jpg", Qt::blue);
  const QString green = SavePhoto(folder, "Trip/Green.jpeg", Qt::darkGreen);
  SavePhoto(folder, "Trip/png-with-jpeg-extension.jpg.png", Qt::gray);
  // SavePhoto goes by the ending, so the file is written as .png and then renamed: PNG content
  // under a .jpg name.
  QFile::rename(folder.File("Trip/png-with-jpeg-extension.jpg.png"),
                folder.File("Trip/png-with-jpeg-extension.jpg"));
  List(folder.File("Trip"));
  // The order ignores case: by character code "Green" and "Red" would come before "blue". The
  // renamed PNG is left out, though the folder line counts it as the fourth file.
  ASSERT_EQ(Names(), (QStringList{"blue*sky|2.jpg", "Green.jpeg", "Red Door.JPG"}));
  EXPECT_TRUE(chooser_->LabelInfo(0)->text().contains("4"));  // every file by its pattern counts
  // Red, blue and green are chosen in that order, then green is taken out. What remains is red,
  // blue, which is not the order of the list, so the check below can tell the two apart.
  ClickEntry(2);
  ClickEntry(0);
  ClickEntry(1);
  ClickEntry(1);  // a second click takes it out again
  EXPECT_EQ(chooser_->LabelInfo2()->text(), "2");
  // The folder line follows once the count's highlight has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser_->LabelInfo(0)->text().contains("已選擇 2"); }, 20000));
  // Next hands the paths to the state and opens the settings, and the chooser hides.
  QTest::mouseClick(chooser_->Command(1), Qt::LeftButton);
  EXPECT_EQ(state_.NewWorkPhotoList, (QStringList{red, blue}));
  EXPECT_EQ(steps_.calls, QStringList{"settings"});
  EXPECT_FALSE(chooser_->isVisible());
  EXPECT_TRUE(steps_.information.isEmpty());  // a photo book has no bleed notice
  Q_UNUSED(green);
}

TEST_F(PhotoChooserTest, TheChoiceSpansFoldersAndAChosenSortClearsOnlyTheListedPhotos) {
  ScratchFolder folder;
  SavePhoto(folder, "a/1.jpg", Qt::red);
  SavePhoto(folder, "a/2.jpg", Qt::yellow);
  const QString b1 = SavePhoto(folder, "b/1.jpg", Qt::blue);
  List(folder.File("a"));
  ClickEntry(0);
  ClickEntry(1);
  List(folder.File("b"));
  ClickEntry(0);
  // Two photos from folder a and one from b. The folder line below counts only those of the listed
  // folder, hence 1.
  EXPECT_EQ(chooser_->SelectImageCount, 3);
  EXPECT_TRUE(chooser_->LabelInfo(0)->text().contains("已選擇 1"));
  List(folder.File("a"));
  // The photos chosen before show as chosen again.
  EXPECT_EQ(chooser_->PictureList()->selectionModel()->selectedIndexes().size(), 2);
  // The sort drops the two chosen photos of the listed folder a and keeps the one from b: 3 - 2 =
  // 1.
  ChooseSort(frmSelectPhoto::kSortByDate);
  EXPECT_EQ(chooser_->SelectImageCount, 1);
  EXPECT_EQ(chooser_->Selection().Paths(), QStringList{b1});
  EXPECT_EQ(chooser_->LabelInfo2()->text(), "1");
  // A folder listed while a sort is shown comes up by name.
  List(folder.File("b"));
  List(folder.File("a"));
  EXPECT_EQ(Names(), (QStringList{"1.jpg", "2.jpg"}));
}

TEST_F(PhotoChooserTest, CtrlAChoosesEveryPhotoWhereverTheFocusIs) {
  ScratchFolder folder;
  for (int i = 0; i < 4; ++i) SavePhoto(folder, QString("p%1.jpg").arg(i), QColor::fromHsv(i * 80, 200, 200));
  List(folder.Path());
  chooser_->FolderTreeview1()->setFocus();
  // With Shift added the keys must choose nothing. The event goes to the folder tree, so the plain
  // shortcut below has to work without the list having the focus.
  QTest::keyClick(chooser_->FolderTreeview1(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(chooser_->SelectImageCount, 0);
  QTest::keyClick(chooser_->FolderTreeview1(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(chooser_->SelectImageCount, 4);
  EXPECT_EQ(chooser_->PictureList()->selectionModel()->selectedIndexes().size(), 4);
  // Select none by its link.
  QLabel* none = chooser_->LabelSelectNothing();
  // A link in a label answers only where its text lies, so the click is aimed at the middle.
  QTest::mouseClick(none, Qt::LeftButton, {}, QPoint(none->width() / 2, none->height() / 2));
  EXPECT_EQ(chooser_->SelectImageCount, 0);
  EXPECT_EQ(chooser_->LabelInfo2()->text(), "0");
}

TEST_F(PhotoChooserTest, ColourSortsGatherPhotosOfAlikeHues) {
  ScratchFolder folder;
  const struct {
    const char* name;
    QColor colour;
  } photos[] = {
      {"01.jpg", QColor(200, 40, 30)},  {"02.jpg", QColor(40, 90, 200)},  {"03.jpg", QColor(40, 160, 60)},
      {"04.jpg", QColor(210, 60, 40)},  {"05.jpg", QColor(30, 80, 180)},  {"06.jpg", QColor(50, 170, 70)},
      {"07.jpg", QColor(190, 30, 40)},  {"08.jpg", QColor(230, 200, 40)}, {"09.jpg", QColor(60, 100, 210)},
      {"10.jpg", QColor(220, 190, 50)}, {"11.jpg", QColor(60, 150, 50)},  {"12.jpg", QColor(200, 50, 50)}};
  for (const auto& p : photos) SavePhoto(folder, p.name, p.colour);
  List(folder.Path());
  ChooseSort(frmSelectPhoto::kSortByHue);
  const QStringList by_hue = Names();
  // The reds (01, 04, 07, 12) stand together, and so do the blues.
  auto together = [](const QStringList& names, QStringList group) {
    // The names stand together when their sorted rows have no gap: four names at rows 2 to 5 give
    // 5 - 2 = 3 = 4 - 1. A name that is not listed has row -1 and fails the first condition.
    QList<int> at;
    for (const QString& g : group) at << int(names.indexOf(g));
    std::sort(at.begin(), at.end());
    return at.first() >= 0 && at.last() - at.first() == group.size() - 1;
  };
  EXPECT_TRUE(together(by_hue, {"01.jpg", "04.jpg", "07.jpg", "12.jpg"})) << by_hue.join(' ').toStdString();
  EXPECT_TRUE(together(by_hue, {"02.jpg", "05.jpg", "09.jpg"})) << by_hue.join(' ').toStdString();
  // Caption 0 holds the key of a colour sort as text, and the rows must not descend by it.
  for (int i = 0; i + 1 < Model().Count(); ++i)
    EXPECT_LE(Model().CaptionText(i, 0), Model().CaptionText(i + 1, 0));
  Shoot("chooser-hue-1280");
  ChooseSort(frmSelectPhoto::kSortBySimilarity);
  const QStringList alike = Names();
  // The greens, and below them the yellows: groups the hue check above did not look at.
  EXPECT_TRUE(together(alike, {"03.jpg", "06.jpg", "11.jpg"})) << alike.join(' ').toStdString();
  EXPECT_TRUE(together(alike, {"08.jpg", "10.jpg"})) << alike.join(' ').toStdString();
  EXPECT_EQ(Model().CaptionText(0, 0).size(), 8);  // "0000_100" and the like
  Shoot("chooser-similarity-1280");
  // Going back to the name order shows that a colour sort does not stick.
  ChooseSort(frmSelectPhoto::kSortByName);
  EXPECT_EQ(Names().first(), "01.jpg");
}

// A colour sort chosen while the list loads waits for the list's last thumbnail and decodes no photo
// of its own; one chosen before the list is left is not applied at all.
TEST_F(PhotoChooserTest, AColourSortChosenWhileTheListLoadsIsAppliedOnceItsLastThumbnailHasCome) {
  ScratchFolder folder;
  const struct {
    const char* name;
    QColor colour;
  } photos[] = {{"01.jpg", QColor(200, 40, 30)}, {"02.jpg", QColor(40, 90, 200)},
                {"03.jpg", QColor(40, 160, 60)}, {"04.jpg", QColor(210, 60, 40)},
                {"05.jpg", QColor(30, 80, 180)}, {"06.jpg", QColor(50, 170, 70)},
                {"07.jpg", QColor(190, 30, 40)}, {"08.jpg", QColor(60, 100, 210)}};
  for (const auto& p : photos) {
    SavePhoto(folder, QString("a/") + p.name, p.colour);
    SavePhoto(folder, QString("b/") + p.name, p.colour);
  }
  SavePhoto(folder, "c/x.jpg", Qt::red);
  SavePhoto(folder, "c/y.jpg", Qt::red);
  constexpr int kPhotos = int(std::size(photos));
  DecodeBudget& budget = state_.DecodeMemory;
  budget.SetLimit(1);  // one decode at a time, none beside the test's hold
  // True once some entry has a sort key in caption 0, which is how the test sees that a colour
  // sort has been applied.
  const auto keyed = [&] {
    for (int i = 0; i < Model().Count(); ++i)
      if (!Model().CaptionText(i, 0).isEmpty()) return true;
    return false;
  };
  std::int64_t before = 0;
  {
    BudgetBlocker blocker(budget);  // the list's loads wait for room until it gives its hold back
    // The hold must stand before Begun is read and the folder is listed. Otherwise a load could
    // slip in first, or the hold itself could count in the difference taken later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 1; }, 10000));
    before = budget.Begun();
    chooser_->SelectFolder(folder.File("a"));
    // The entries are there although none has decoded, so a sort can already be chosen.
    ASSERT_EQ(Model().Count(), kPhotos);
    ChooseSort(frmSelectPhoto::kSortBySimilarity);
    EXPECT_FALSE(keyed());  // nothing has loaded yet, and the window waited for nothing
    EXPECT_EQ(Names().first(), "01.jpg");
  }
  ASSERT_TRUE(QTest::qWaitFor(keyed, 20000));
  // The first key may appear only after the last load, so nothing can be pending at this moment.
  EXPECT_EQ(Model().PendingLoads(), 0);
  // Eight photos, eight decodes: the sort takes its colours from the loaded thumbnails. A sort
  // that read the files again would raise the count above before + 8.
  EXPECT_EQ(budget.Begun(), before + kPhotos);  // each photo decoded once
  for (int i = 0; i < Model().Count(); ++i) {
    EXPECT_FALSE(Model().Picture(i).isNull()) << i;
    EXPECT_EQ(Model().CaptionText(i, 0).size(), 8) << i;  // "0000_100" and the like
  }
  const QStringList alike = Names();
  // The same test for rows without a gap as in the colour sort test, here on the names taken once
  // above.
  const auto together = [&](QStringList group) {
    QList<int> at;
    for (const QString& g : group) at << int(alike.indexOf(g));
    std::sort(at.begin(), at.end());
    return at.first() >= 0 && at.last() - at.first() == group.size() - 1;
  };
  EXPECT_TRUE(together({"01.jpg", "04.jpg", "07.jpg"})) << alike.join(' ').toStdString();
  EXPECT_TRUE(together({"02.jpg", "05.jpg", "08.jpg"})) << alike.join(' ').toStdString();

  // Chosen again while another folder loads, and that folder left before its last thumbnail came.
  ChooseSort(frmSelectPhoto::kSortByName);
  {
    BudgetBlocker blocker(budget);
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 1; }, 10000));
    // All three calls happen while the hold keeps the loads waiting, so folder b is left with its
    // sort chosen but not yet applied.
    chooser_->SelectFolder(folder.File("b"));
    ChooseSort(frmSelectPhoto::kSortBySimilarity);
    chooser_->SelectFolder(folder.File("c"));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return Model().PendingLoads() == 0 && budget.Held() == 0; }, 20000));
  // Lets a sort that was still queued run now, so that it would show in the checks below.
  QApplication::processEvents();
  EXPECT_EQ(Names(), (QStringList{"x.jpg", "y.jpg"}));
  // The sort chosen for b must not pass over to c: no photo there has a key.
  EXPECT_FALSE(keyed());
}

// A chooser that goes, is hidden by a step of the wizard or lists another folder stops the loads of
// the photos it listed and returns at once: none of them begins to decode after; one shown again
// loads what it stopped.
TEST_F(PhotoChooserTest, ItsLoadsStopWhenItGoesIsHiddenByTheWizardOrListsAnotherFolder) {
  ScratchFolder folder;
  constexpr int kPhotos = 6;
  for (int i = 0; i < kPhotos; ++i) SavePhoto(folder, QString("old/%1.jpg").arg(i), QColor(30 * i, 100, 160));
  SavePhoto(folder, "new/a.jpg", Qt::red);
  SavePhoto(folder, "new/b.jpg", Qt::blue);
  constexpr int kNewPhotos = 2;
  DecodeBudget& budget = state_.DecodeMemory;
  budget.SetLimit(1);  // one decode at a time, none beside the test's hold
  // The ways to leave the list: the chooser is destroyed, a wizard button hides it, or it stays
  // open and lists another folder.
  enum class Way { kGoes, kHome, kPrevious, kNext, kOtherFolder };
  for (const Way way : {Way::kGoes, Way::kHome, Way::kPrevious, Way::kNext, Way::kOtherFolder}) {
    SCOPED_TRACE(int(way));
    // The chooser opens the folder chosen last, and the round before left one here. Its loads
    // would upset the counts of this round.
    state_.LastPhotoFolder.clear();
    // A fresh chooser for each round, since the one before may be destroyed or hidden.
    MakeChooser();
    std::int64_t before = 0;
    {
      BudgetBlocker blocker(budget);
      ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Held() == 1; }, 10000));
      before = budget.Begun();
      chooser_->SelectFolder(folder.File("old"));
      ASSERT_EQ(Model().Count(), kPhotos);
      // At least one load is already waiting for room, so the round also covers a load that has to
      // be stopped in the middle of its wait.
      ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() > 0; }, 10000));
      switch (way) {
        case Way::kGoes:
          chooser_.reset();
          break;
        case Way::kHome:
          QTest::mouseClick(chooser_->Command(4), Qt::LeftButton);
          break;
        case Way::kPrevious:
          QTest::mouseClick(chooser_->Command(3), Qt::LeftButton);
          break;
        case Way::kNext:
          QTest::mouseClick(chooser_->Command(1), Qt::LeftButton);
          break;
        case Way::kOtherFolder:
          chooser_->SelectFolder(folder.File("new"));
          break;
      }
      // After kGoes there is no chooser, and Model() would dereference a null pointer.
      if (chooser_) {
        EXPECT_EQ(Model().PendingLoads(), way == Way::kOtherFolder ? kNewPhotos : 0);
      }
      // With another folder listed its own two photos may rightly be waiting, so an empty queue
      // can be asked for only in the other rounds.
      if (way != Way::kOtherFolder) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return budget.Waiting() == 0; }, 10000));
      }
    }  // the hold is given back: only the new folder's photos may take the room
    // Everything that could still decode has ended before the count is read, so a load that was
    // not stopped would be seen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return budget.Held() == 0 && budget.Waiting() == 0 && (!chooser_ || Model().PendingLoads() == 0);
        },
        20000));
    // None of the six old photos may have started: the count grows by 2 for the other folder and
    // by 0 in the other rounds.
    EXPECT_EQ(budget.Begun(), before + (way == Way::kOtherFolder ? kNewPhotos : 0));
    // A destroyed chooser cannot be shown again, and one that lists another folder was never
    // hidden.
    if (way == Way::kGoes || way == Way::kOtherFolder) continue;
    // Shown again by the wizard, it loads what it stopped, each photo once.
    EXPECT_FALSE(chooser_->isVisible());
    chooser_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model().PendingLoads() == 0; }, 20000));
    // All six photos decode now, once each. More would mean that a stopped load had also run.
    EXPECT_EQ(budget.Begun(), before + kPhotos);
    for (int i = 0; i < Model().Count(); ++i) EXPECT_FALSE(Model().Picture(i).isNull()) << i;
  }
}

TEST_F(PhotoChooserTest, ImportModeRunsTheCopyTaskOverTheChosenPathsAndCancelRunsNothing) {
  ScratchFolder folder;
  const QString a = SavePhoto(folder, "a.jpg", Qt::red);
  const QString b = SavePhoto(folder, "b.jpg", Qt::blue);
  // Importing swaps the buttons: the wizard's next goes and the import button takes its place.
  chooser_->ShowFormType(frmSelectPhoto::kImport);
  EXPECT_FALSE(chooser_->Command(1)->isVisible());
  EXPECT_TRUE(chooser_->Command(2)->isVisible());
  List(folder.Path());
  ClickEntry(1);
  ClickEntry(0);
  // Becomes null when the chooser is deleted, which is how the test learns of it after giving up
  // the pointer.
  QPointer<frmSelectPhoto> alive(chooser_.get());
  QTest::mouseClick(chooser_->Command(2), Qt::LeftButton);
  EXPECT_EQ(steps_.task, "COPYPICTURE");
  // The order of choosing, b before a, and not the order of the list.
  EXPECT_EQ(steps_.task_paths, (QStringList{b, a}));
  EXPECT_EQ(services_.calls, QStringList{"modal:0"});
  // Ownership has to be given up before the wait below runs events again, or the fixture would
  // later delete the chooser a second time.
  chooser_.release();  // it goes by itself
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 20000));

  MakeChooser();
  chooser_->ShowFormType(frmSelectPhoto::kPrints);
  List(folder.Path());
  ClickEntry(0);
  alive = chooser_.get();
  // Escape cancels: the window returns to the print list although a photo is chosen.
  QTest::keyClick(chooser_.get(), Qt::Key_Escape);
  EXPECT_EQ(services_.calls.last(), "prints");
  // These are still the two paths of the import above. A task run over the one photo chosen here
  // would have left 1.
  EXPECT_EQ(steps_.task_paths.size(), 2);  // nothing new ran
  chooser_.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 20000));
}

TEST_F(PhotoChooserTest, TheFolderChosenLastOpensAgainAndTheWizardsWayBack) {
  ScratchFolder folder;
  SavePhoto(folder, "x/a.jpg", Qt::red);
  chooser_->ShowFormType(frmSelectPhoto::kNewWork);
  List(folder.File("x"));
  EXPECT_EQ(state_.LastPhotoFolder, folder.File("x"));
  MakeChooser();
  chooser_->ShowFormType(frmSelectPhoto::kNewWork);
  // No folder is selected in this chooser: the one photo can only come from the folder kept in the
  // state.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Model().Count() == 1; }, 20000)) << Model().Count();
  QTest::mouseClick(chooser_->Command(3), Qt::LeftButton);
  // The main caption is restored before the theme page shows, and the order is part of the check.
  EXPECT_EQ(steps_.calls, (QStringList{"caption", "themes"}));
  // For this product type the same button leads to the category page and not to the themes.
  services_.product_type = "100000";
  // Each step of the wizard hides the chooser, so it is shown again before the next button is
  // clicked.
  chooser_->show();
  QTest::mouseClick(chooser_->Command(3), Qt::LeftButton);
  EXPECT_EQ(steps_.calls.last(), "category");
  chooser_->show();
  QTest::mouseClick(chooser_->Command(4), Qt::LeftButton);
  EXPECT_EQ(services_.calls.last(), "home");
  // Next for a product with a bleed notice.
  steps_.work = {"1400000", "12", "桌曆"};
  chooser_->show();
  // The handler is called directly here. With the work set above it must show the notice, which
  // the photo book of the first test does not get.
  chooser_->Command1_Click();
  EXPECT_FALSE(steps_.information.isEmpty());
}

TEST_F(PhotoChooserTest, TheSliderAndItsButtonsSizeTheThumbnails) {
  ScratchFolder folder;
  // Larger than its cell at both sizes and wider than high, so the width of the cell limits the
  // thumbnail.
  SavePhoto(folder, "a.jpg", Qt::red, {2000, 1500});
  List(folder.Path());
  RailSlider* slider = chooser_->RailSlider1();
  const int before = Model().ThumbnailSize().width();
  // One step up brings the slider to 4, so the thumbnails must grow.
  QTest::mouseClick(chooser_->IconButton(1), Qt::LeftButton);
  EXPECT_EQ(slider->Value(), 4);
  const int larger = Model().ThumbnailSize().width();
  EXPECT_GT(larger, before);
  // The picture is read again for its larger cell: never smaller than the cell while the photo is larger.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Model().Loading(0); }, 10000));
  QApplication::processEvents();
  // Measured in device-independent pixels, because on a dense screen the picture holds more pixels
  // than its cell is wide.
  EXPECT_EQ(Model().Picture(0).deviceIndependentSize().toSize().width(), larger);
  // Two steps down from 4 reach the smallest value, and a third click must leave it there.
  QTest::mouseClick(chooser_->IconButton(0), Qt::LeftButton);
  QTest::mouseClick(chooser_->IconButton(0), Qt::LeftButton);
  EXPECT_EQ(slider->Value(), slider->Min());
  QTest::mouseClick(chooser_->IconButton(0), Qt::LeftButton);
  EXPECT_EQ(slider->Value(), slider->Min());
  EXPECT_GE(Model().ThumbnailSize().width(), 1);
}

TEST_F(PhotoChooserTest, DroppingAThumbnailMovesItBeforeTheOneDroppedOn) {
  ScratchFolder folder;
  for (int i = 0; i < 4; ++i) SavePhoto(folder, QString("%1.jpg").arg(i), Qt::gray);
  List(folder.Path());
  // Chosen before the moves, so that the end of the test can see whether the choice follows its
  // photo.
  ClickEntry(3);
  QWidget* viewport = chooser_->PictureList()->viewport();
  // Sends the viewport a drag of row from held over row onto, and ends it with a move or a drop.
  // The enter event comes first, as in a real drag.
  auto drop = [&](int from, int onto, QEvent::Type type) {
    // The events only point to this data, so it is kept until the lambda returns.
    std::unique_ptr<QMimeData> data(ThumbnailDragData({"PictureList", from, Model().FileName(from)}));
    const QPoint at = chooser_->PictureList()->visualRect(Model().index(onto)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    if (type == QEvent::Drop) {
      QDropEvent event(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
      QApplication::sendEvent(viewport, &event);
    } else {
      QDragMoveEvent event(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
      QApplication::sendEvent(viewport, &event);
    }
  };
  drop(0, 1, QEvent::DragMove);  // on the one after it: no marker, no move
  EXPECT_EQ(chooser_->PictureList()->InsertionMarker(), ThumbnailListModel::kNone);
  drop(0, 3, QEvent::DragMove);
  EXPECT_EQ(chooser_->PictureList()->InsertionMarker(), 3);
  drop(0, 3, QEvent::Drop);
  // Row 0 goes before row 3: 0 1 2 3 becomes 1 2 0 3. The photo lands at row 2, since taking it
  // out moves the others up by one.
  EXPECT_EQ(Names(), (QStringList{"1.jpg", "2.jpg", "0.jpg", "3.jpg"}));
  EXPECT_EQ(chooser_->PictureList()->InsertionMarker(), ThumbnailListModel::kNone);
  // A drop on itself changes nothing.
  drop(1, 1, QEvent::Drop);
  EXPECT_EQ(Names(), (QStringList{"1.jpg", "2.jpg", "0.jpg", "3.jpg"}));
  // The chosen photo stays chosen where it now stands.
  EXPECT_EQ(chooser_->PictureList()->selectionModel()->selectedIndexes().first().row(), 3);
}

TEST_F(PhotoChooserTest, AThousandPhotosListAtOnceAndAllTheirThumbnailsFill) {
  ScratchFolder folder;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Photo(QColor(120, 140, 90), {320, 240}).save(&buffer, "JPEG");
  }
  // Four digits with leading zeros, photo0000 to photo0999, so that the name order is the number
  // order. The files share one encoded picture, which is painted only once.
  for (int i = 0; i < 1000; ++i) folder.Put(QString("photo%1.jpg").arg(i, 4, 10, QChar('0')), bytes);
  chooser_->SelectFolder(folder.Path());
  EXPECT_EQ(Model().Count(), 1000);  // listed before any picture has decoded
  // Waits for the pictures themselves and not just for the end of loading, so a load that failed
  // would be noticed.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < Model().Count(); ++i)
          if (Model().Picture(i).isNull()) return false;
        return true;
      },
      60000));
  Shoot("chooser-1000");
  // Alike photos: one group of a thousand, every photo with its key.
  ChooseSort(frmSelectPhoto::kSortBySimilarity);
  EXPECT_EQ(Model().CaptionText(0, 0), "0000_100");
  EXPECT_EQ(Model().CaptionText(999, 0), "0000_100");
}

TEST_F(PhotoChooserTest, ItsDecodesRunSideBySideWithinTheProgramsMemoryBudget) {
  // Progressive photos: libjpeg keeps every coefficient of one, whatever the thumbnail's scale.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(Photo(QColor(70, 130, 180), {1600, 1200})));
  }
  const Result<PictureInfo> info = ReadPictureInfo(bytes);
  ASSERT_TRUE(info);
  // Room for two decodes at the smallest scale and not for three at any.
  const std::int64_t one = EstimateDecodeBytes(bytes, bytes.size(), *info, 8, false);
  // Two and a half times the smallest need: two decodes take 2 parts and fit, a third would need
  // 3.
  state_.DecodeMemory.SetLimit(one * 5 / 2);
  ScratchFolder folder;
  constexpr int kPhotos = 12;
  for (int i = 0; i < kPhotos; ++i) folder.Put(QString("photo%1.jpg").arg(i), bytes);
  List(folder.Path());
  // Waiting for room must not lose a photo: all twelve have their picture in the end.
  for (int i = 0; i < kPhotos; ++i) EXPECT_FALSE(Model().Picture(i).isNull()) << i;
  EXPECT_GE(state_.DecodeMemory.PeakRunning(), 1);  // the chooser's decodes hold from the budget
  // A larger peak would mean that decodes ran without taking their share of the budget.
  EXPECT_LE(state_.DecodeMemory.PeakRunning(), 2);
  EXPECT_LE(state_.DecodeMemory.PeakHeld(), state_.DecodeMemory.Limit());
  // Each hold has been given back, or later decodes would find less room.
  EXPECT_EQ(state_.DecodeMemory.Held(), 0);
}

TEST_F(PhotoChooserTest, ScreensAtBothSizes) {
  ScratchFolder folder;
  const QColor colours[] = {QColor(196, 80, 60),   QColor(70, 120, 180), QColor(90, 150, 90),
                            QColor(220, 180, 90),  QColor(150, 90, 160), QColor(60, 160, 170),
                            QColor(200, 120, 140), QColor(120, 120, 110)};
  // The brightness factor runs from 90 to 119, where less than 100 darkens, so photos of one base
  // colour differ a little. Each fifth photo is upright, to show both shapes in the pictures.
  for (int i = 0; i < 24; ++i)
    SavePhoto(folder, QString("IMG_%1.jpg").arg(1040 + i), colours[i % 8].lighter(90 + (i * 7) % 30),
              i % 5 == 0 ? QSize(320, 480) : QSize(480, 320));
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    chooser_->resize(size);
    List(folder.Path());
    ClickEntry(1);
    ClickEntry(4);
    ChooseSort(frmSelectPhoto::kSortByHue);
    // A chosen sort clears the choice among the listed photos, so one is clicked again to have a
    // chosen photo in the picture.
    ClickEntry(0);
    Shoot(QString("chooser-hue-%1").arg(size.width()));
    ChooseSort(frmSelectPhoto::kSortBySimilarity);
    ClickEntry(2);
    Shoot(QString("chooser-similarity-%1").arg(size.width()));
    // Back to the name order, so that the second size starts like the first.
    ChooseSort(frmSelectPhoto::kSortByName);
  }
}

// Camera photos with every orientation tag: each thumbnail stands upright in its photo's proportions.
TEST_F(PhotoChooserTest, CorpusPhotosStandUpright) {
  const QString corpus = qEnvironmentVariable("VELLORAN_CORPUS");
  // The photos lie outside the scratch folders, so without the variable or the folder the test is
  // skipped and does not fail.
  if (corpus.isEmpty()) GTEST_SKIP() << "VELLORAN_CORPUS is not set";
  const QString folder = corpus + "/exif-orientation";
  if (!QFileInfo(folder).isDir()) GTEST_SKIP() << "no exif-orientation photos";
  chooser_->resize(1920, 1080);
  List(folder);
  // Guards the loop below, which would check nothing on an empty list.
  ASSERT_EQ(Model().Count(), 18);
  for (int i = 0; i < Model().Count(); ++i) {
    const QSize size = Model().Picture(i).size();
    const bool portrait = Names()[i].startsWith("Portrait");
    // The name tells how the photo should stand. A thumbnail drawn without its orientation tag
    // applied would have its sides swapped and fail here.
    EXPECT_EQ(size.height() > size.width(), portrait) << Names()[i].toStdString();
  }
  ChooseSort(frmSelectPhoto::kSortByHue);
  Shoot("chooser-corpus-1920");
}

}  // namespace
