// The photo book journey: the program's own windows, made as the program makes them, driven with mouse
// and key events against the demo shop on loopback. Start, home page, the photo book category, the theme
// browser and its preview, the photo chooser, the work settings, the editor (a photo dragged into a
// frame and turned, a text added), save, quit; a second start, the work opened from the works list with
// every page as it was, the preview, the upload through the uploader stand-in, the order page's back and
// home buttons, and the updater's request to quit. It leaves build/journeys/photobook/ with work/,
// order.bin, requests.log and a picture of each screen; the pictures at a scale factor of 2 come from a
// second pass of this program on a screen of its own.
#include "demoshop/demo_shop.h"
#include "demoshop/order_summary.h"
#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "test_support.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/tool_actions.h"
#include "ui/online/material_browser.h"
#include "ui/online/order_page_window.h"
#include "ui/online/web_page_view.h"
#include "ui/output/preview_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/panel_rules.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"
#include "ui/shell/category_page.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_program.h"
#include "ui/templates/template_view.h"
#include "ui/text/frm_text_edit.h"
#include "ui/text/rich_text_box.h"
#include "ui/works/frm_album_name.h"
#include "ui/works/frm_load_works.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <thread>

namespace {

constexpr int kPhotoCount = 30;
constexpr int kTitleTextKind = 5;
constexpr char kWorkName[] = "我們的婚禮";
constexpr char kAddedText[] = "一起走過的日子";
const QString kOut = QStringLiteral(VELLORAN_JOURNEY_DIR);

// The pass that takes the pictures at a scale factor of 2 (the second program run on a 3840 x 2160
// screen) takes only those; the first takes the rest.
bool DoublePass() { return !qEnvironmentVariableIsEmpty("VELLORAN_JOURNEY_2X"); }

// Waits, letting events run, until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeout_ms) return false;
    QTest::qWait(20);
  }
  return true;
}

void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + path.mid(from.size());
    if (it.fileInfo().isDir())
      QDir().mkpath(target);
    else
      QFile::copy(path, target);
  }
}

// A photo of a quiet scene in a hue of its own, so that sorting by hue has something to sort.
QString DrawPhoto(const QString& path, QSize size, int hue) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 140, 120));
  painter.fillRect(picture.rect(), sky);
  painter.setBrush(QColor::fromHsv((hue + 180) % 360, 60, 245));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(size.width() / 3, size.height() / 3), size.height() / 8, size.height() / 8);
  painter.end();
  picture.save(path, "JPEG", 90);
  return path;
}

// Typed text as the input method hands it over, a character at a time.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
  QTest::qWait(20);
}

QAbstractButton* ButtonByText(QWidget* root, const QString& text) {
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().remove(QLatin1Char('&')).trimmed() == text) return button;
  return nullptr;
}

template <class T>
T* Child(QWidget* root, const QString& name) {
  for (T* child : root->findChildren<T*>(name))
    if (child->isVisible()) return child;
  return nullptr;
}

void Click(QWidget* widget) {
  ASSERT_TRUE(widget);
  ASSERT_TRUE(widget->isVisible()) << widget->objectName();
  ASSERT_TRUE(widget->isEnabled()) << widget->objectName();
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  QTest::qWait(50);
}

// A drag's data arriving at a widget, as the drag's drop delivers it.
bool DropOn(QWidget* target, QMimeData* data, QPoint at) {
  std::unique_ptr<QMimeData> owned(data);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QTest::qWait(50);
  return true;
}

// The layers of the page on the surface as a page file keeps them.
QStringList PageLayers(const PageSurface& surface) {
  QStringList layers;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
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

std::vector<int> LayersOf(const PageSurface& surface, int kind, bool empty_photo) {
  std::vector<int> found;
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, n);
    // Titles (kind 5) are texts too.
    if (info.kind != kind && !(kind == kLayerText && info.kind == kTitleTextKind)) continue;
    if (kind == kLayerPhoto && info.picture_source.trimmed().isEmpty() != empty_photo) continue;
    found.push_back(n);
  }
  return found;
}

// Sends a message from another program of the user's (the updater), from a thread of its own so that
// the receiver on this thread can answer it.
void SendFromAnotherProgram(const QString& window, const ProgramMessage& message) {
  bool sent = false;
  std::thread sender([&] {
    (void)SendProgramMessage(window, message, 5000);
    sent = true;
  });
  WaitFor([&] { return sent; }, 8000);
  sender.join();
}

class PhotobookJourney : public testing::Test {
 protected:
  void SetUp() override {
    if (!DoublePass()) {
      QDir(kOut).removeRecursively();
    }
    QDir().mkpath(kOut);
    DemoShopOptions options;
    options.designs_folder = QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS);
    options.data_folder = shop_data.Path();
    shop = std::make_unique<DemoShop>(options);
    ASSERT_OK(shop->Start());

    // The program folder as the build leaves it, with the shop's addresses in its settings.
    const QString app = QStringLiteral(VELLORAN_APP_DIR);
    CopyTree(app + QStringLiteral("/Data"), program.File("Data"));
    QFile::copy(app + QStringLiteral("/Language.txt"), program.File("Language.txt"));
    // Copies, not links: each program reads the settings beside its own file.
    for (const char* name : {"Uploader", "Kalvenstor", "libVeskor.so", "libDunmorelle.so"})
      QFile::copy(app + QLatin1Char('/') + QLatin1String(name), program.File(QLatin1String(name)));
    QFile ini(app + QStringLiteral("/Velloran.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QString settings = QString::fromUtf8(ini.readAll());
    settings.replace(QStringLiteral("http://127.0.0.1:8081"), shop->Address());
    settings.replace(QStringLiteral("http://127.0.0.1:8082"), shop->OrderPagesAddress());
    program.Put(QStringLiteral("Velloran.ini"), settings.toUtf8());

    for (int k = 0; k < kPhotoCount; ++k) {
      const QSize size = k % 4 == 3 ? QSize(1200, 1800) : QSize(1800, 1200);
      DrawPhoto(photos.File(QStringLiteral("IMG_%1.JPG").arg(k + 1, 4, 10, QLatin1Char('0'))), size,
                (k * 67) % 360);
    }
    answerer.setInterval(60);
    QObject::connect(&answerer, &QTimer::timeout, [this] { Answer(); });
    answerer.start();
  }

  void TearDown() override {
    answerer.stop();
    if (shop) shop->Stop();
  }

  // A picture of the whole screen; on the main screens also with the main window at 1024 x 768. In the
  // double pass only the main screens, at their double size.
  void Shot(const QString& name, bool main_screen = false) {
    const QString number = QStringLiteral("%1").arg(++shot_number, 2, 10, QLatin1Char('0'));
    QTest::qWait(150);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (DoublePass()) {
      if (main_screen) screen->grabWindow(0).save(QStringLiteral("%1/%2-%3-2x.png").arg(kOut, number, name));
      return;
    }
    screen->grabWindow(0).save(QStringLiteral("%1/%2-%3.png").arg(kOut, number, name));
    if (!main_screen || !run) return;
    QWidget& main = run->Main();
    const QRect before = main.geometry();
    main.setGeometry(0, 0, 1024, 768);
    QTest::qWait(250);
    screen->grabWindow(0, 0, 0, 1024, 768).save(QStringLiteral("%1/%2-%3-1024.png").arg(kOut, number, name));
    main.setGeometry(before);
    QTest::qWait(200);
  }

  // What a user answers in the boxes that come up: the what's-new window is looked at and hidden for
  // today; the text editor gets a text; a message box is read and confirmed.
  void Answer() {
    if (answering) return;
    answering = true;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      if (top->objectName() == QLatin1String("frmTip")) {
        ++whats_new_shown;
        Shot(QStringLiteral("whats-new"), true);
        if (auto* hide = top->findChild<QCheckBox*>(QStringLiteral("Check1"))) {
          if (!hide->isChecked()) QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(8, hide->height() / 2));
        }
        if (auto* ok = top->findChild<QPushButton*>(QStringLiteral("OKButton")))
          QTest::mouseClick(ok, Qt::LeftButton);
      } else if (auto* editor = qobject_cast<frmTextEdit*>(top)) {
        QWidget* box = editor->PlainBox()->isVisible() ? static_cast<QWidget*>(editor->PlainBox())
                                                       : static_cast<QWidget*>(editor->TitleBox());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        TypeText(box, QString::fromUtf8(kAddedText));
        QTest::qWait(300);
        Shot(QStringLiteral("text-editor"));
        QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
        ++texts_edited;
      } else if (auto* box = qobject_cast<QMessageBox*>(top)) {
        messages << box->text();
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        if (!yes) yes = box->button(QMessageBox::Ok);
        if (!yes && !box->buttons().isEmpty()) yes = box->buttons().first();
        if (yes) QTest::mouseClick(yes, Qt::LeftButton);
      }
    }
    answering = false;
  }

  // One start of the program, as main() makes it; the quit ends it without ending this process.
  void StartProgram() {
    run = std::make_unique<ShellProgram>(program.Path());
    ended = false;
    run->Main().SetExitHandler([this] { ended = true; });
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitFor([this] { return run->Main().isVisible(); }));
    run->Main().setGeometry(QGuiApplication::primaryScreen()->geometry());
    QTest::qWait(300);
  }

  frmmain& Main() { return run->Main(); }
  AppState& State() { return run->State(); }
  QWidget* Shown() {
    const std::vector<QWidget*> forms = Main().EmbeddedForms();
    for (QWidget* form : forms)
      if (form->isVisible()) return form;
    return nullptr;
  }
  template <class T>
  T* ShownPage() {
    return qobject_cast<T*>(Shown());
  }
  frmPicture* Panel() { return Main().findChild<frmPicture*>(); }

  void ReadEveryPage(QList<QStringList>& pages) {
    pages.clear();
    frmPicture* panel = Panel();
    for (int k = 0; k < panel->PageStripCount(); ++k) {
      panel->SelectPageStripEntry(k);
      panel->ShowPage(true);
      QTest::qWait(20);
      pages << PageLayers(run->Navigator().Documents().surface);
    }
    panel->SelectPageStripEntry(0);
    panel->ShowPage(true);
  }

  // The preview from the editor, then the upload: the uploader stand-in sends the package, the order
  // summary goes to the cart and the order page shows it.
  void UploadFromTheEditor(bool take_shots) {
    Click(Panel()->CommandNext());
    frmflash* preview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (preview = ShownPage<frmflash>()) && preview->Made().complete; }));
    if (take_shots) Shot(QStringLiteral("preview"), true);
    const int carts = QDir(shop_data.File("carts")).entryList(QDir::Files).size();
    Click(preview->UploadButton());
    const bool ordered = WaitFor([&] { return ShownPage<frmBrowers>() != nullptr; }, 60000);
    if (!ordered)
      QGuiApplication::primaryScreen()->grabWindow(0).save(kOut + QStringLiteral("/upload-failed.png"));
    ASSERT_TRUE(ordered) << messages.join('\n');
    ASSERT_TRUE(
        WaitFor([&] { return QDir(shop_data.File("carts")).entryList(QDir::Files).size() > carts; }, 60000));
    QTest::qWait(1500);
    if (take_shots) Shot(QStringLiteral("order-page"), true);
  }

  ScratchFolder shop_data, program, photos;
  std::unique_ptr<DemoShop> shop;
  std::unique_ptr<ShellProgram> run;
  QTimer answerer;
  bool answering = false;
  bool ended = false;
  int shot_number = 0;
  int whats_new_shown = 0;
  int texts_edited = 0;
  QStringList messages;
};

}  // namespace

TEST_F(PhotobookJourney, APhotoBookIsMadeSavedOpenedAgainAndOrdered) {
  // ---- the first start: the splash checks the program folder, the what's-new window shows the
  // shop's news, the main window opens on the product home page ----
  StartProgram();
  EXPECT_EQ(whats_new_shown, 1);
  auto* home = ShownPage<frmProductMain>();
  ASSERT_TRUE(home);
  Shot(QStringLiteral("home"), true);

  // ---- the photo book's category page ----
  Click(home->ProductButton(0));
  auto* category = ShownPage<frmProductType>();
  ASSERT_TRUE(category);
  ASSERT_GT(category->TabCount(), 0);
  ASSERT_TRUE(WaitFor([&] { return !category->ShownPicture().isEmpty(); }));
  Shot(QStringLiteral("category"), true);

  // ---- the theme browser with the shop's themes and their thumbnails, and a theme's preview ----
  Click(Child<QPushButton>(category, QStringLiteral("Command2")));
  auto* themes = ShownPage<frmTemplateView>();
  ASSERT_TRUE(themes);
  ASSERT_TRUE(WaitFor([&] { return themes->ThemeCount() > 0; }));
  ASSERT_TRUE(State().CurrentWork);
  QTest::qWait(1500);  // the thumbnails arrive from the shop
  Shot(QStringLiteral("themes"), true);
  Click(themes->Command(1));
  ASSERT_TRUE(WaitFor([&] { return themes->PreviewShown(); }, 30000));
  QTest::qWait(1000);
  Shot(QStringLiteral("theme-preview"), true);
  Click(ButtonByText(themes, QStringLiteral("返回")));
  ASSERT_TRUE(WaitFor([&] { return themes->Command(2)->isVisible(); }));

  // ---- the photo chooser: a folder of photos, its thumbnails as they decode, sorted by hue and by
  // similarity, all chosen ----
  Click(themes->Command(2));
  auto* chooser = ShownPage<frmSelectPhoto>();
  ASSERT_TRUE(chooser);
  chooser->SelectFolder(photos.Path());
  ASSERT_TRUE(
      WaitFor([&] { return chooser->PictureModel()->Count() == kPhotoCount && chooser->ListReady(); }));
  Shot(QStringLiteral("chooser"), true);
  QComboBox* sort = Child<QComboBox>(chooser, QStringLiteral("Combo1"));
  ASSERT_TRUE(sort);
  const auto chooser_names = [&] {
    QStringList names;
    for (int i = 0; i < chooser->PictureModel()->Count(); ++i)
      names.append(chooser->PictureModel()->FileName(i));
    return names;
  };
  const QStringList by_name = chooser_names();
  QStringList by_hue;
  for (int order : {int(frmSelectPhoto::kSortByHue), int(frmSelectPhoto::kSortBySimilarity)}) {
    sort->setFocus();
    while (sort->currentIndex() < order) QTest::keyClick(sort, Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return chooser->ListReady(); }));
    QTest::qWait(200);
    if (order == int(frmSelectPhoto::kSortByHue)) by_hue = chooser_names();
  }
  EXPECT_NE(by_hue, by_name);  // the hue order is not the names'
  QStringList by_likeness = chooser_names();
  EXPECT_EQ(by_likeness.size(), by_name.size());
  by_likeness.sort();
  QStringList names_sorted = by_name;
  names_sorted.sort();
  EXPECT_EQ(by_likeness, names_sorted);  // every photo is still listed once
  Shot(QStringLiteral("chooser-sorted"));
  QWidget* list = chooser->findChild<ThumbnailListView*>();
  ASSERT_TRUE(list);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return chooser->Command(1)->isEnabled(); }));

  // ---- the work settings, then the work made from the theme with the chosen photos ----
  Click(chooser->Command(1));
  auto* settings = ShownPage<frmAlbumName>();
  ASSERT_TRUE(settings);
  EXPECT_EQ(State().NewWorkPhotoList.size(), kPhotoCount);
  for (const QString& path : State().NewWorkPhotoList) EXPECT_TRUE(QFileInfo::exists(path)) << path;
  QLineEdit* name = Child<QLineEdit>(settings, QStringLiteral("Text6"));
  ASSERT_TRUE(name);
  QTest::mouseClick(name, Qt::LeftButton);
  TypeText(name, QString::fromUtf8(kWorkName));
  Shot(QStringLiteral("work-settings"), true);
  Click(Child<QPushButton>(settings, QStringLiteral("Command1")));
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown() && Panel() && Panel()->isVisible(); }, 60000))
      << messages.join('\n');
  ASSERT_TRUE(State().CurrentWork);
  ProductDocument& work = *State().CurrentWork;
  EXPECT_EQ(work.name, QString::fromUtf8(kWorkName));
  ASSERT_GT(work.PagesCount(), 1);
  QTest::qWait(500);
  Shot(QStringLiteral("editor"), true);

  // ---- the editor: a photo dragged from the tray into a frame and turned, a text added ----
  frmPicture& panel = *Panel();
  frmView& view = *Main().View();
  PageSurface& surface = run->Navigator().Documents().surface;
  QWidget* viewport = view.PicPreview()->viewport();
  panel.SelectPageStripEntry(1);
  panel.ShowPage(true);
  QTest::qWait(100);
  std::vector<int> frames = LayersOf(surface, kLayerPhoto, false);
  ASSERT_FALSE(frames.empty());
  const int frame = frames.front();
  const LayerInfo before = ModuleLayer::GetLayerInfo(surface, frame);
  const ThumbList& tray = run->Navigator().Lists().tray.visible;
  ASSERT_GT(tray.Count(), 1);
  int other = 0;
  while (other < tray.Count() &&
         before.picture_source.contains(tray.FileName(other).section(QLatin1Char('\\'), -1),
                                        Qt::CaseInsensitive))
    ++other;
  ASSERT_LT(other, tray.Count());
  const QString photo = tray.FileName(other);
  const QRect mask(before.mask_left, before.mask_top, before.mask_width, before.mask_height);
  const QPoint centre = surface.SurfaceToControl(QPointF(mask.center())).toPoint();
  ASSERT_TRUE(DropOn(viewport, PhotoTab::DragData(other, photo), centre));
  const LayerInfo dropped = ModuleLayer::GetLayerInfo(surface, frame);
  EXPECT_TRUE(dropped.picture_source.contains(photo.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive))
      << dropped.picture_source << " " << photo << " " << before.picture_source << " side " << before.side
      << " mask " << mask.x() << "," << mask.y() << " " << mask.width() << "x" << mask.height() << " at "
      << centre.x() << "," << centre.y() << " layers " << PageLayers(surface).join(QStringLiteral(" | "));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
  ASSERT_EQ(State().CurrentLayerIndex, frame);
  Click(view.ToolButton(kToolRotatePhoto));
  EXPECT_EQ(ModuleLayer::GetLayerInfo(surface, frame).angle, -90);
  Shot(QStringLiteral("photo-in-frame"), true);

  const int texts_before = int(LayersOf(surface, kLayerText, false).size());
  panel.ShowPanel(kTabText);
  ThumbnailListView* fonts = panel.Resources(kTabText)->List();
  ASSERT_TRUE(fonts && fonts->ListModel()->Count() > 0);
  const QPoint free_place =
      surface.SurfaceToControl(QPointF(mask.center().x(), mask.bottom() + 40)).toPoint();
  ASSERT_TRUE(
      DropOn(viewport, ResourceTab::DragData(kFontList, 0, fonts->ListModel()->FileName(0)), free_place));
  ASSERT_TRUE(WaitFor([&] { return int(LayersOf(surface, kLayerText, false).size()) > texts_before; }));
  if (texts_edited == 0) {
    // The new text is opened in the text editor by a double click.
    const int text_layer = LayersOf(surface, kLayerText, false).back();
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface, text_layer);
    const QPoint on_text =
        surface
            .SurfaceToControl(
                QPointF(QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height).center()))
            .toPoint();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, on_text);
    ASSERT_TRUE(WaitFor([&] { return texts_edited > 0; }));
  }
  QTest::qWait(300);
  Shot(QStringLiteral("text-added"), true);

  // ---- saved, every page read as it is, and the program quit ----
  Click(Main().ToolButton(2));
  const QString work_file =
      program.File(QStringLiteral("My Albums/%1/%1.wrk").arg(QString::fromUtf8(kWorkName)));
  ASSERT_TRUE(QFileInfo::exists(work_file));
  QList<QStringList> pages_before;
  ReadEveryPage(pages_before);
  ASSERT_EQ(pages_before.size(), work.PagesCount());
  EXPECT_TRUE(pages_before[1].join('\n').contains(photo.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive));
  // Every page has its photos and the pictures of its texts in the work's folder.
  EXPECT_TRUE(work.CheckAllPages());
  Main().close();
  ASSERT_TRUE(WaitFor([&] { return ended; }));
  run.reset();

  // ---- the second start: no news today; the work opened from the works list, page for page ----
  StartProgram();
  EXPECT_EQ(whats_new_shown, 1);
  home = ShownPage<frmProductMain>();
  ASSERT_TRUE(home);
  Click(home->Command4());
  auto* works = ShownPage<frmLoadWorks>();
  ASSERT_TRUE(works);
  ThumbnailListView* listed = works->ListWorks();
  ASSERT_EQ(listed->ListModel()->Count(), 1);
  QTest::mouseClick(listed->viewport(), Qt::LeftButton, {},
                    listed->visualRect(listed->model()->index(0, 0)).center());
  Shot(QStringLiteral("works-list"), true);
  Click(Child<QPushButton>(works, QStringLiteral("Command3")));
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown() && Panel() && Panel()->isVisible(); }, 60000))
      << messages.join('\n');
  ASSERT_TRUE(State().CurrentWork);
  QList<QStringList> pages_after;
  ReadEveryPage(pages_after);
  ASSERT_EQ(pages_after.size(), pages_before.size());
  for (int k = 0; k < pages_after.size(); ++k) EXPECT_EQ(pages_after[k], pages_before[k]) << "page " << k;
  Shot(QStringLiteral("work-opened"), true);

  // ---- a photo that no page uses taken out of the tray by its delete button ----
  {
    const ThumbList& tray_again = run->Navigator().Lists().tray.visible;
    int unused = 0;
    while (unused < tray_again.Count() && State().CurrentWork->IsImageUsed(tray_again.FileName(unused)))
      ++unused;
    ASSERT_LT(unused, tray_again.Count());
    const QString gone = tray_again.FileName(unused);
    const int count = run->Navigator().Lists().tray.all.Count();
    PhotoTab& photos = *Panel()->Photos();
    QTest::mouseClick(photos.Tray()->viewport(), Qt::LeftButton, {},
                      photos.Tray()->visualRect(photos.Tray()->model()->index(unused, 0)).center());
    Click(photos.Button(1));
    EXPECT_EQ(run->Navigator().Lists().tray.all.Count(), count - 1);
    for (int i = 0; i < tray_again.Count(); ++i) EXPECT_NE(tray_again.FileName(i), gone);
  }

  // ---- the backgrounds tab's more button: the shop's backgrounds, and back to the editor ----
  Panel()->ShowPanel(kTabBackgrounds);
  QAbstractButton* more = nullptr;
  for (const char* name :
       {"CommandButton2", "CommandButton3", "CommandButton4", "CommandButton6", "CommandButton13"})
    if (QAbstractButton* b = Panel()->Resources(kTabBackgrounds)->Button(QLatin1String(name));
        b && b->isVisible())
      more = b;
  ASSERT_TRUE(more);
  Click(more);
  frmMoreResource* materials = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (materials = ShownPage<frmMoreResource>()) && materials->PictureListModel()->Count() > 0;
  }));
  QTest::qWait(800);
  Shot(QStringLiteral("more-backgrounds"), true);
  Click(materials->Command5());
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown(); }));
  Panel()->ShowPanel(kTabPhotos);

  // ---- preview, upload and the order page; its back button leads to the editor, its home button to
  // the home page ----
  UploadFromTheEditor(true);
  frmBrowers* order = ShownPage<frmBrowers>();
  ASSERT_TRUE(order);
  Click(order->BackButton());
  ASSERT_TRUE(WaitFor([&] { return Main().EditorShown(); }));
  EXPECT_TRUE(State().CurrentWork);
  UploadFromTheEditor(false);
  order = ShownPage<frmBrowers>();
  ASSERT_TRUE(order);
  Click(order->HomeButton());
  ASSERT_TRUE(WaitFor([&] { return ShownPage<frmProductMain>() != nullptr; }));
  Shot(QStringLiteral("home-after-order"));

  // ---- what the cart received: the summary of this work's package ----
  QStringList carts = QDir(shop_data.File("carts")).entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(carts.isEmpty());
  QFile cart(shop_data.File(QStringLiteral("carts/") + carts.first()));
  ASSERT_TRUE(cart.open(QIODevice::ReadOnly));
  const QByteArray body = cart.readAll();
  const Result<OrderSummary> summary = ReadOrderSummary(body);
  ASSERT_OK(summary);
  const QString work_folder = program.File(QStringLiteral("My Albums/") + QString::fromUtf8(kWorkName));
  QString package;
  for (QDirIterator it(work_folder + QStringLiteral("/upload"), QDir::Files); it.hasNext();)
    package = it.next();
  ASSERT_FALSE(package.isEmpty());
  QFile packed(package);
  ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
  EXPECT_EQ(summary->digest, QCryptographicHash::hash(packed.readAll(), QCryptographicHash::Md5).toHex());
  EXPECT_TRUE(QString::fromUtf8(summary->description).contains(QString::fromUtf8(kWorkName)));
  EXPECT_TRUE(summary->cover.startsWith("\xFF\xD8"));
  // The uploader stand-in sends the package on its own.
  const bool uploaded = WaitFor(
      [&] {
        return !QDir(shop_data.File("uploads"))
                    .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty();
      },
      30000);
  QFile requests(shop_data.File("requests.log"));
  EXPECT_TRUE(uploaded) << (requests.open(QIODevice::ReadOnly) ? requests.readAll().toStdString()
                                                               : std::string());

  // ---- the updater's request to quit: the program saves and ends; the uploader ends too ----
  SendFromAnotherProgram(QString::fromUtf16(kMainMessageWindow),
                         ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}});
  ASSERT_TRUE(WaitFor([&] { return ended; }));
  SendFromAnotherProgram(QString::fromUtf16(kUploaderMessageWindow),
                         ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}});
  run.reset();

  if (DoublePass()) return;
  QFile::remove(kOut + QStringLiteral("/order.bin"));
  QFile::copy(cart.fileName(), kOut + QStringLiteral("/order.bin"));
  QFile::remove(kOut + QStringLiteral("/requests.log"));
  QFile::copy(shop_data.File("requests.log"), kOut + QStringLiteral("/requests.log"));
  CopyTree(work_folder, kOut + QStringLiteral("/work"));
}

int main(int argc, char** argv) {
  // The message windows and the registry of this run in folders of its own.
  ScratchFolder runtime, config;
  QFile::setPermissions(runtime.Path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.Path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config.Path().toUtf8());
  PrepareWebPages();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ApplySkin(app);
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (result != 0 || DoublePass()) return result;

  // The second pass: the same journey on a screen of 3840 x 2160 at a scale factor of 2.
  QProcess xvfb;
  xvfb.start(
      QStringLiteral("Xvfb"),
      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
       QStringLiteral("3840x2160x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!xvfb.waitForReadyRead(10000)) {
    std::fprintf(stderr, "Xvfb did not start for the pictures at a scale factor of 2\n");
    return 1;
  }
  const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
  QProcess pass;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  environment.insert(QStringLiteral("VELLORAN_JOURNEY_2X"), QStringLiteral("1"));
  pass.setProcessEnvironment(environment);
  pass.setProcessChannelMode(QProcess::ForwardedChannels);
  pass.start(QCoreApplication::applicationFilePath(), {});
  const bool finished = pass.waitForFinished(600000);
  xvfb.terminate();
  xvfb.waitForFinished(5000);
  if (!finished || pass.exitCode() != 0) {
    std::fprintf(stderr, "the pass at a scale factor of 2 failed\n");
    return 1;
  }
  return 0;
}
