/*
 * Drives the program's windows through a whole order and compares what the demo shop received with
 * what the editor showed. The steps run in sequence on one fixture: each finds the page now shown,
 * keeps it in a member for the next step, and waits for a visible result before going on.
 * Meanwhile a timer answers the boxes that come up and collects their texts, which failure
 * messages print. Page layers are read as lines of text when the work is saved, and those lines
 * are the reference for both the reopened work and the print blocks of the package. Fatal
 * assertions leave only the function they stand in, so steps that build on another wrap it in
 * ASSERT_NO_FATAL_FAILURE or check its result.
 */
#include "program_journey.h"

#include "demoshop/order_summary.h"
#include "demoshop/package_check.h"
#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/online/program_messages.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/order_page_window.h"
#include "ui/online/web_page_view.h"
#include "ui/output/preview_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_tab.h"
#include "ui/shell/category_page.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_program.h"
#include "ui/templates/template_view.h"
#include "ui/works/frm_album_name.h"
#include "ui/works/frm_load_works.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <thread>

namespace {

// LayersOf counts this kind as text too when it is asked for kLayerText.
constexpr int kTitleTextKind = 5;

// A layer as the print block and the page file both keep it: its kind, side and angle.
QStringList LayerKinds(const PageSurface& surface) {
  QStringList kinds;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    // Must give the same three words in the same order as KindsOfPageLines, since CheckOrder
    // compares the two lists directly.
    kinds << QStringLiteral("%1 %2 %3").arg(info.kind).arg(info.side).arg(info.angle);
  }
  return kinds;
}

QStringList KindsOfPageLines(const QStringList& lines) {
  QStringList kinds;
  for (const QString& line : lines) {
    const QStringList parts = line.split(QLatin1Char(' '));
    // The angle is taken from the end because a picture's name may hold spaces and shift the words
    // between: "1 2 my photo.jpg 10,20 300x200 90" becomes "1 2 90".
    kinds << parts.value(0) + QLatin1Char(' ') + parts.value(1) + QLatin1Char(' ') +
                 parts.value(parts.size() - 1);
  }
  return kinds;
}

}  // namespace

// The numbers found count from 1, as GetLayerInfo takes them, and keep the layers' order.
std::vector<int> LayersOf(const PageSurface& surface, int kind, bool empty_photo) {
  std::vector<int> found;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    if (info.kind != kind && !(kind == kLayerText && info.kind == kTitleTextKind)) continue;
    // A source of blanks alone counts as an empty frame. For kinds other than photos `empty_photo`
    // has no effect.
    if (kind == kLayerPhoto && info.picture_source.trimmed().isEmpty() != empty_photo) continue;
    found.push_back(n);
  }
  return found;
}

QStringList PageLayers(const PageSurface& surface) {
  QStringList layers;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    // KindsOfPageLines relies on this layout: kind and side are the first two words and the angle
    // is the last.
    layers << QStringLiteral("%1 %2 %3 %4,%5 %6x%7 %8")
                  .arg(info.kind)
                  .arg(info.side)
                  .arg(info.picture_source.trimmed())
                  .arg(info.mask_left)
                  .arg(info.mask_top)
                  .arg(info.mask_width)
                  .arg(info.mask_height)
                  .arg(info.angle);
  }
  return layers;
}

void SendFromAnotherProgram(const QString& window, const ProgramMessage& message) {
  bool sent = false;
  std::thread sender([&] {
    // The receiver's answer is not what the journey checks: it checks what the program does.
    (void)SendProgramMessage(window, message, 5000);
    sent = true;
  });
  // Joining at once would block this thread, on which the receiver has to answer. The wait is
  // longer than the 5000 given to the send, and the join then keeps the references the thread
  // captured valid until it ends.
  WaitFor([&] { return sent; }, 8000);
  sender.join();
}

ProgramJourney::ProgramJourney(const QString& folder, const PhotoRoll& roll) : shots(folder), roll_(roll) {}

// Defined here because the header only forward-declares ShellProgram, and unique_ptr needs the
// complete type to delete it.
ProgramJourney::~ProgramJourney() = default;

void ProgramJourney::SetUp() {
  shots.Clear();
  // The shop has to be up before the program folder is copied, as CopyBuild takes its settings
  // from it. A failure here returns before the timer is started; TearDown still runs.
  ASSERT_OK(shop.Start());
  program.CopyBuild(shop);
  photos = DrawPhotos(photo_folder.Path(), roll_);
  answerer_.setInterval(60);
  QObject::connect(&answerer_, &QTimer::timeout, [this] { Answer(); });
  answerer_.start();
}

void ProgramJourney::TearDown() {
  // The timer stops first, so that no tick looks through windows while they are being destroyed;
  // the program then goes before the shop it talks to. A run that the test has already ended is
  // null here, and resetting it does nothing.
  answerer_.stop();
  run.reset();
  shop.Stop();
}

void ProgramJourney::StartProgram() {
  // The new program is built before the assignment drops the old one, so an earlier run should be
  // ended first, or two exist for a moment.
  run = std::make_unique<ShellProgram>(program.Path());
  // Cleared for each start, or a second run in the same test would seem to have quit already. The
  // handler is set before Start() so that no exit is missed.
  ended = false;
  run->Main().SetExitHandler([this] { ended = true; });
  ASSERT_TRUE(run->Start());
  ASSERT_TRUE(WaitFor([this] { return run->Main().isVisible(); }));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  run->Main().setGeometry(screen);
  ASSERT_TRUE(WaitFor([&] { return run->Main().geometry() == screen; }));
}

void ProgramJourney::QuitProgram() {
  Main().close();
  ASSERT_TRUE(WaitFor([&] { return ended; }));
  run.reset();
}

// These three dereference `run`, so they may be called only between StartProgram and the reset
// that ends the run.
frmmain& ProgramJourney::Main() { return run->Main(); }
AppState& ProgramJourney::State() { return run->State(); }
PageSurface& ProgramJourney::Surface() { return run->Navigator().Documents().surface; }

QWidget* ProgramJourney::Shown() {
  for (QWidget* form : Main().EmbeddedForms())
    if (form->isVisible()) return form;
  return nullptr;
}

frmPicture* ProgramJourney::Panel() { return Main().findChild<frmPicture*>(); }

// False also while there is no panel, so it can be polled before the editor exists.
bool ProgramJourney::EditorThumbnailsLoaded() {
  frmPicture* panel = Panel();
  return panel && panel->Photos()->Tray()->ListModel()->PendingLoads() == 0 &&
         panel->StripBox()->Strip()->ListModel()->PendingLoads() == 0;
}

bool ProgramJourney::OrderPageLoaded() {
  const frmBrowers* order = ShownPage<frmBrowers>();
  return order && order->WaitBrowser()->isHidden();
}

void ProgramJourney::Shot(const QString& step, bool main_screen) {
  // Without a main screen, or after the run is gone, the picture is taken with no main window
  // given.
  shots.Shot(step, main_screen && run ? &run->Main() : nullptr);
}

bool ProgramJourney::AnswerWindow(QWidget*) { return false; }

int ProgramJourney::PhotoCount() const { return roll_.count + int(added_photos.size()); }

// What a user answers in the boxes that come up: the what's-new window is looked at and hidden for
// today; a message box is read and confirmed; the journey answers its own windows.
void ProgramJourney::Answer() {
  // A click or a picture below may process events, and the timer can then tick again inside this
  // call. That inner tick returns here instead of answering the same box twice.
  if (answering_) return;
  answering_ = true;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    // The journey's own answer comes first, so an override can take over even a message box that
    // would be confirmed below.
    if (AnswerWindow(top)) continue;
    if (top->objectName() == QLatin1String("frmTip")) {
      ++whats_new_shown;
      Shot(QStringLiteral("whats-new"), true);
      if (auto* hide = top->findChild<QCheckBox*>(QStringLiteral("Check1"))) {
        // The click lands 8 pixels from the left edge, at the box itself, since the widget can be
        // wider than its text. A box already checked is left alone, as a click would clear it.
        if (!hide->isChecked()) QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(8, hide->height() / 2));
      }
      if (auto* ok = top->findChild<QPushButton*>(QStringLiteral("OKButton")))
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
      // The text is kept before the click closes the box. Yes is preferred, then Ok, then
      // whichever button comes first, so a question is answered with consent.
      messages << box->text();
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      if (!yes) yes = box->button(QMessageBox::Ok);
      if (!yes && !box->buttons().isEmpty()) yes = box->buttons().first();
      if (yes) QTest::mouseClick(yes, Qt::LeftButton);
    }
  }
  answering_ = false;
}

// When a page does not come up, the list stays shorter than the work. SaveWork and
// ReopenFromWorksList notice that by comparing sizes.
void ProgramJourney::ReadEveryPage(QList<QStringList>& pages) {
  pages.clear();
  frmPicture* panel = Panel();
  for (int k = 0; k < panel->PageStripCount(); ++k) {
    panel->SelectPageStripEntry(k);
    panel->ShowPage(true);
    // The index has to change before the surface is read; otherwise the layers of the page before
    // would be recorded under this entry.
    ASSERT_TRUE(WaitFor([&] { return State().CurrentPageIndex == k; })) << "entry " << k;
    pages << PageLayers(Surface());
  }
  panel->SelectPageStripEntry(0);
  panel->ShowPage(true);
}

// `preview` is an out parameter because gtest's fatal assertions need a function that returns
// void. It is looked up anew at each poll and may be left null on failure, so callers check for a
// fatal failure before they use it.
void ProgramJourney::OpenPreview(frmflash*& preview) {
  Click(Panel()->CommandNext());
  // Ready when its row of pictures is made, or the note book's one still picture is shown.
  ASSERT_TRUE(WaitFor([&] {
    preview = ShownPage<frmflash>();
    return preview && !preview->Busy()->isVisible() &&
           (preview->Made().complete ||
            (preview->ImageEnX1()->isVisible() && preview->ImageEnX1()->pixmap().width() > 0));
  }));
}

void ProgramJourney::UploadFromTheEditor(bool take_shots) {
  frmflash* preview = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenPreview(preview));
  if (take_shots) Shot(QStringLiteral("preview"), true);
  ASSERT_NO_FATAL_FAILURE(LookAtThePreview(*preview));
  // Counted before the click, so a quick order is not missed; comparing with it, not with zero,
  // lets one test order more than once.
  const int carts = shop.CartCount();
  Click(preview->UploadButton());
  // The result is held in a variable so that the screen can be kept as it is before the assertion
  // leaves the function.
  const bool ordered = WaitFor([&] { return ShownPage<frmBrowers>() != nullptr; }, 60000);
  if (!ordered) shots.ScreenAsItIs(QStringLiteral("upload-failed"));
  ASSERT_TRUE(ordered) << messages.join('\n');
  ASSERT_TRUE(WaitFor([&] { return shop.CartCount() > carts; }, 60000));
  ASSERT_TRUE(WaitFor([&] { return OrderPageLoaded(); }, 60000));
  if (take_shots) Shot(QStringLiteral("order-page"), true);
}

void ProgramJourney::LeaveResults(const QString& work_folder, const QString& cart_file) {
  // The second pass would overwrite the first one's results, so it leaves none.
  if (DoublePass()) return;
  const QString out = shots.Folder();
  // QFile::copy does not overwrite, so the file of an earlier run is removed first. The work
  // folder is cleared below for the same reason: no old file may mix with the new ones.
  QFile::remove(out + QStringLiteral("/order.bin"));
  QFile::copy(cart_file, out + QStringLiteral("/order.bin"));
  QFile::remove(out + QStringLiteral("/requests.log"));
  QFile::copy(shop.Received(QStringLiteral("requests.log")), out + QStringLiteral("/requests.log"));
  const QString work = out + QStringLiteral("/work");
  QDir(work).removeRecursively();
  CopyTree(work_folder, work);
}

void ProgramJourney::OpenCategory(int tile) {
  auto* home = ShownPage<frmProductMain>();
  ASSERT_TRUE(home);
  Click(home->ProductButton(tile));
  // ShownPage casts the form now visible, so null means that the click led to another page or to
  // none. The later steps check their pages in the same way.
  category = ShownPage<frmProductType>();
  ASSERT_TRUE(category);
  ASSERT_GT(category->TabCount(), 0) << "no category on tile " << tile;
  ASSERT_TRUE(WaitFor([&] { return !category->ShownPicture().isEmpty(); }));
  Shot(QStringLiteral("category"), true);
}

void ProgramJourney::OpenThemeBrowser() {
  Click(Child<QPushButton>(category, QStringLiteral("Command2")));
  themes = ShownPage<frmTemplateView>();
  ASSERT_TRUE(themes);
  ASSERT_TRUE(WaitFor([&] { return themes->ThemeCount() > 0; }));
  ASSERT_TRUE(State().CurrentWork);
  // The thumbnails and the preview come over the shop's connection, hence the longer limit.
  ASSERT_TRUE(WaitFor(
      [&] { return themes->ImageView()->ListModel()->PendingLoads() == 0 && themes->PreviewShown(); }, 60000))
      << "the themes' thumbnails or the first theme's preview did not arrive from the shop";
  Shot(QStringLiteral("themes"), true);
}

void ProgramJourney::OpenPhotoChooser() {
  Click(themes->Command(2));
  chooser = ShownPage<frmSelectPhoto>();
  ASSERT_TRUE(chooser);
  chooser->SelectFolder(photo_folder.Path());
  // The count must match exactly: a photo that is missing from the list, or a stray picture in the
  // folder, makes this wait fail.
  ASSERT_TRUE(
      WaitFor([&] { return chooser->PictureModel()->Count() == PhotoCount() && chooser->ListReady(); }));
  Shot(QStringLiteral("chooser"), true);
}

void ProgramJourney::ChooseEveryPhoto() {
  QWidget* list = chooser->findChild<ThumbnailListView*>();
  ASSERT_TRUE(list);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  // The next button becomes enabled once photos are chosen, which shows that the key press took
  // effect.
  ASSERT_TRUE(WaitFor([&] { return chooser->Command(1)->isEnabled(); }));
}

void ProgramJourney::MakeWork(const QString& name) {
  Click(chooser->Command(1));
  settings = ShownPage<frmAlbumName>();
  ASSERT_TRUE(settings);
  // Checked on the settings page, before the work is made, so a wrong choice of photos shows up
  // apart from errors in making the work.
  EXPECT_EQ(State().NewWorkPhotoList.size(), PhotoCount());
  for (const QString& path : State().NewWorkPhotoList) EXPECT_TRUE(QFileInfo::exists(path)) << path;
  QLineEdit* field = Child<QLineEdit>(settings, QStringLiteral("Text6"));
  ASSERT_TRUE(field);
  QTest::mouseClick(field, Qt::LeftButton);
  TypeText(field, name);
  Shot(QStringLiteral("work-settings"), true);
  Click(Child<QPushButton>(settings, QStringLiteral("Command1")));
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown() && Panel() && Panel()->isVisible(); }, 60000))
      << messages.join('\n');
  ASSERT_TRUE(State().CurrentWork);
  // WorkFolder, SaveWork, OpenFromWorksList and CheckOrder all find the work by this name, so they
  // can be used only from here on.
  work_name = name;
  EXPECT_EQ(State().CurrentWork->name, name);
  ASSERT_GE(State().CurrentWork->PagesCount(), 1);
  ASSERT_TRUE(WaitFor([&] { return EditorThumbnailsLoaded(); }, 60000));
  Shot(QStringLiteral("editor"), true);
}

void ProgramJourney::OpenEntry(int entry) {
  // Returning before the strip is checked lets a work without a visible strip still use the entry
  // it shows.
  if (State().CurrentPageIndex == entry) return;
  ThumbnailListView* strip = Panel()->StripBox()->Strip();
  ASSERT_TRUE(strip->isVisible()) << "no page strip to open entry " << entry << " from";
  ASSERT_LT(entry, strip->model()->rowCount());
  QScrollBar* bar = strip->horizontalScrollBar();
  // A function, not a value, because each scroll moves the cell.
  const auto cell = [&] { return strip->visualRect(strip->model()->index(entry, 0)); };
  // Scrolls until the whole cell is in view. A cell at left -30 needs the left button, one at 520
  // in a view 500 wide the right one. It gives up after 200 clicks, or as soon as a click no
  // longer moves the bar.
  for (int step = 0; step < 200 && !strip->viewport()->rect().contains(cell()); ++step) {
    const int before = bar->value();
    Click(cell().left() < 0 ? Panel()->StripBox()->ScrollLeft() : Panel()->StripBox()->ScrollRight());
    if (bar->value() == before) break;
  }
  // Only the centre is required here, since that is where the click goes; a cell at the end of the
  // strip, or one wider than the view, may never fit whole.
  ASSERT_TRUE(strip->viewport()->rect().contains(cell().center())) << "entry " << entry;
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, cell().center());
  // The page is loaded in the same step that makes it the current one.
  ASSERT_TRUE(WaitFor([&] { return State().CurrentPageIndex == entry; })) << "entry " << entry;
}

void ProgramJourney::DragPhotoIntoFrame(int entry, DroppedPhoto& dropped) {
  ASSERT_NO_FATAL_FAILURE(OpenEntry(entry));
  PageSurface& surface = Surface();
  const std::vector<int> frames = LayersOf(surface, kLayerPhoto, false);
  ASSERT_FALSE(frames.empty()) << "no filled frame on entry " << entry;
  dropped.layer = frames.front();
  const LayerInfo before = ModuleLayer::GetLayerInfo(surface, dropped.layer);
  const ThumbList& tray = run->Navigator().Lists().tray.visible;
  ASSERT_GT(tray.Count(), 1);
  // Looks for the first tray photo whose bare name, the part after the last backslash, is not in
  // the frame's source. The match is on part of the text, so "1.jpg" is also passed over when the
  // frame holds "11.jpg"; that can skip a usable photo but never picks the one already shown.
  int other = 0;
  while (other < tray.Count() &&
         before.picture_source.contains(tray.FileName(other).section(QLatin1Char('\\'), -1),
                                        Qt::CaseInsensitive))
    ++other;
  ASSERT_LT(other, tray.Count());
  dropped.photo = tray.FileName(other);
  dropped.mask = QRect(before.mask_left, before.mask_top, before.mask_width, before.mask_height);
  // The mask is in surface coordinates and the drop needs a point of the view, so its centre is
  // converted.
  dropped.at = surface.SurfaceToControl(QPointF(dropped.mask.center())).toPoint();
  QWidget* viewport = Main().View()->PicPreview()->viewport();
  ASSERT_TRUE(DropOn(viewport, PhotoTab::DragData(other, dropped.photo), dropped.at));
  // Read again under the same layer number: the drop is expected to fill that frame, not to add or
  // reorder layers.
  const LayerInfo after = ModuleLayer::GetLayerInfo(surface, dropped.layer);
  EXPECT_TRUE(
      after.picture_source.contains(dropped.photo.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive))
      << after.picture_source << " " << dropped.photo << " " << before.picture_source << " side "
      << before.side << " at " << dropped.at.x() << "," << dropped.at.y() << " layers "
      << PageLayers(surface).join(QStringLiteral(" | "));
}

void ProgramJourney::SaveWork(QList<QStringList>& pages) {
  Click(Main().ToolButton(2));
  // One arg() fills both places: "Trip" gives My Albums/Trip/Trip.wrk. The file is looked for
  // without a wait, so the save has to be finished when the click returns.
  const QString work_file = program.File(QStringLiteral("My Albums/%1/%1.wrk").arg(work_name));
  ASSERT_TRUE(QFileInfo::exists(work_file));
  ReadEveryPage(pages);
  // Also catches a reading that stopped early, as ReadEveryPage is not wrapped here.
  ASSERT_EQ(pages.size(), State().CurrentWork->PagesCount());
}

void ProgramJourney::OpenFromWorksList() {
  auto* home = ShownPage<frmProductMain>();
  ASSERT_TRUE(home);
  Click(home->Command4());
  auto* works = ShownPage<frmLoadWorks>();
  ASSERT_TRUE(works);
  ThumbnailListView* listed = works->ListWorks();
  // The list's rows are taken to follow the order of Works(), so the position of the work found
  // below serves as its row.
  ASSERT_EQ(listed->ListModel()->Count(), int(works->Works().size()));
  const auto named = std::find_if(works->Works().begin(), works->Works().end(),
                                  [&](const StoredWork& work) { return work.name == work_name; });
  ASSERT_NE(named, works->Works().end()) << "no work " << work_name.toStdString() << " in the works list";
  const int row = int(named - works->Works().begin());
  QTest::mouseClick(listed->viewport(), Qt::LeftButton, {},
                    listed->visualRect(listed->model()->index(row, 0)).center());
  Shot(QStringLiteral("works-list"), true);
  Click(Child<QPushButton>(works, QStringLiteral("Command3")));
}

void ProgramJourney::ReopenFromWorksList(const QList<QStringList>& pages) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenFromWorksList());
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown() && Panel() && Panel()->isVisible(); }, 60000))
      << messages.join('\n');
  ASSERT_TRUE(State().CurrentWork);
  QList<QStringList> pages_after;
  ReadEveryPage(pages_after);
  // Equal sizes are asserted first, which keeps pages[k] in range in the loop.
  ASSERT_EQ(pages_after.size(), pages.size());
  for (int k = 0; k < pages_after.size(); ++k) EXPECT_EQ(pages_after[k], pages[k]) << "page " << k;
  Shot(QStringLiteral("work-opened"), true);
}

void ProgramJourney::CheckOrder(const OrderExpected& expected) {
  // The cart request went to the product's own address.
  const QStringList requests =
      QString::fromUtf8(FileBytes(shop.Received(QStringLiteral("requests.log")))).split(QLatin1Char('\n'));
  // Only the start of the line is compared, so whatever follows the expected path, such as an id,
  // is free.
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const QString& line) {
    return line.startsWith(QStringLiteral("POST ") + expected.cart_path);
  })) << requests.join('\n').toStdString();

  // Its body: the summary of this work's package.
  const QStringList carts = QDir(shop.Received(QStringLiteral("carts"))).entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(carts.isEmpty());
  // Of several carts, the first by file name is the one checked and kept for LeaveResults.
  cart_file = shop.Received(QStringLiteral("carts/") + carts.first());
  const Result<OrderSummary> summary = ReadOrderSummary(FileBytes(cart_file));
  ASSERT_OK(summary);
  EXPECT_EQ(summary->sign, expected.sign);
  QString package;
  // The upload folder is expected to hold a single package; the loop keeps the last file it meets.
  for (QDirIterator it(WorkFolder() + QStringLiteral("/upload"), QDir::Files); it.hasNext();)
    package = it.next();
  ASSERT_FALSE(package.isEmpty());
  const QByteArray packed = FileBytes(package);
  // toHex() writes lower-case digits, so the summary must hold the MD5 as 32 lower-case hex
  // characters.
  EXPECT_EQ(summary->digest, QCryptographicHash::hash(packed, QCryptographicHash::Md5).toHex());
  EXPECT_TRUE(QString::fromUtf8(summary->description).contains(work_name));
  // FF D8 are the two bytes that begin a JPEG.
  EXPECT_TRUE(summary->cover.startsWith("\xFF\xD8"));

  // The package, walked in its product's layout as the shop walks it: the product's sign, the
  // description and cover that the summary has, and one print block per page entry with the layers of
  // the saved page.
  const Result<ReceivedPackage> blocks = CheckUploadPackage(packed);
  ASSERT_OK(blocks);
  ASSERT_TRUE(blocks->walked);
  EXPECT_EQ(blocks->sign, expected.sign);
  EXPECT_EQ(blocks->description, summary->description);
  EXPECT_EQ(blocks->cover, summary->cover);
  // Both counts are asserted before the loop, which indexes the pages and the print blocks by the
  // same k.
  ASSERT_EQ(blocks->entries, expected.pages.size());
  ASSERT_EQ(blocks->prints.size(), std::size_t(blocks->entries));
  for (int k = 0; k < blocks->entries; ++k) {
    SCOPED_TRACE(k);
    PageSurface printed;
    ASSERT_OK(ReadLayerStream(blocks->prints[std::size_t(k)], printed));
    EXPECT_EQ(LayerKinds(printed), KindsOfPageLines(expected.pages[k]));
  }

  // The uploader stand-in sends that package on its own.
  QString uploaded;
  const bool arrived = WaitFor(
      [&] {
        const QStringList names =
            QDir(shop.Received(QStringLiteral("uploads"))).entryList(QDir::Files, QDir::Name);
        if (names.isEmpty()) return false;
        uploaded = shop.Received(QStringLiteral("uploads/") + names.last());
        // The upload may still be running, so a file counts as arrived only at full size. Its
        // bytes are compared after the wait.
        return FileBytes(uploaded).size() == packed.size();
      },
      30000);
  EXPECT_TRUE(arrived) << requests.join('\n').toStdString();
  if (arrived) {
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both packages on a mismatch.
    EXPECT_TRUE(FileBytes(uploaded) == packed);
  }
}

void ProgramJourney::EndOnQuitRequest() {
  SendFromAnotherProgram(QString::fromUtf16(kMainMessageWindow),
                         ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}});
  // The run is kept until its exit handler has been called, as the program answers the request on
  // this thread. Only then is the uploader asked.
  ASSERT_TRUE(WaitFor([&] { return ended; }));
  SendFromAnotherProgram(QString::fromUtf16(kUploaderMessageWindow),
                         ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}});
  run.reset();
}

QString ProgramJourney::WorkFolder() const { return program.File(QStringLiteral("My Albums/") + work_name); }

int JourneyMain(int argc, char** argv, bool double_pass) {
  // Declared before the application, so both folders outlive it and are removed last.
  ScratchFolder runtime, config;
  // A runtime directory must belong to its user alone (mode 0700), or Qt complains about it.
  QFile::setPermissions(runtime.Path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Set before the application is made, so that everything it starts sees these folders and not
  // the user's own.
  qputenv("XDG_RUNTIME_DIR", runtime.Path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config.Path().toUtf8());
  PrepareWebPages();
  QApplication app(argc, argv);
  // Otherwise closing the main window could end the application while a test still has to start
  // the program again.
  QApplication::setQuitOnLastWindowClosed(false);
  ApplySkin(app);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Inside the second pass DoublePass() is true, which stops it from starting another one. A
  // failed first pass returns its own result and is not repeated.
  if (result != 0 || !double_pass || DoublePass()) return result;
  return RunDoublePass();
}
