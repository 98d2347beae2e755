// The photo book journey: the program's own windows, made as the program makes them, driven with mouse
// and key events against the demo shop on loopback. Start, home page, the photo book category, the theme
// browser and its preview, the photo chooser, the work settings, the editor (a photo dragged into a
// frame and turned, a text added), save, quit; a second start, the work opened from the works list with
// every page as it was, the preview, the upload through the uploader stand-in, the order page's back and
// home buttons, and the updater's request to quit. It leaves build/journeys/photobook/ with work/,
// order.bin, requests.log and a picture of each screen; the pictures at a scale factor of 2 come from a
// second pass of this program on a screen of its own.
#include "demoshop/order_summary.h"
#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "program_journey.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/tool_actions.h"
#include "ui/online/material_browser.h"
#include "ui/online/order_page_window.h"
#include "ui/output/preview_window.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/panel_rules.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"
#include "ui/shell/category_page.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_program.h"
#include "ui/templates/template_view.h"
#include "ui/text/frm_text_edit.h"
#include "ui/text/rich_text_box.h"
#include "ui/works/frm_album_name.h"
#include "ui/works/frm_load_works.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kPhotoCount = 30;
constexpr int kPhotoBookTile = 0;
constexpr char kWorkName[] = "我們的婚禮";
constexpr char kAddedText[] = "一起走過的日子";

// A camera's roll: IMG_0001.JPG on, every fourth photo upright.
PhotoRoll Roll() {
  PhotoRoll roll;
  roll.count = kPhotoCount;
  roll.name = QStringLiteral("IMG_%1.JPG");
  roll.digits = 4;
  roll.portrait_every = 4;
  roll.hue_step = 67;
  return roll;
}

class PhotobookJourney : public ProgramJourney {
 protected:
  PhotobookJourney() : ProgramJourney(QStringLiteral(VELLORAN_JOURNEY_DIR), Roll()) {}

  // The text editor gets a text and is confirmed.
  bool AnswerWindow(QWidget* top) override {
    auto* editor = qobject_cast<frmTextEdit*>(top);
    if (!editor) return false;
    QWidget* box = editor->PlainBox()->isVisible() ? static_cast<QWidget*>(editor->PlainBox())
                                                   : static_cast<QWidget*>(editor->TitleBox());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, QString::fromUtf8(kAddedText));
    Shot(QStringLiteral("text-editor"));
    QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
    ++texts_edited;
    return true;
  }

  int texts_edited = 0;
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

  // ---- the photo book's category page, the theme browser with the shop's themes and their
  // thumbnails, and a theme's preview ----
  ASSERT_NO_FATAL_FAILURE(OpenCategory(kPhotoBookTile));
  ASSERT_NO_FATAL_FAILURE(OpenThemeBrowser());
  Click(themes->Command(1));
  ASSERT_TRUE(WaitFor([&] { return themes->PreviewShown(); }, 30000));
  Shot(QStringLiteral("theme-preview"), true);
  Click(ButtonByText(themes, QStringLiteral("返回")));
  ASSERT_TRUE(WaitFor([&] { return themes->Command(2)->isVisible(); }));

  // ---- the photo chooser: a folder of photos, its thumbnails as they decode, sorted by hue and by
  // similarity, all chosen ----
  ASSERT_NO_FATAL_FAILURE(OpenPhotoChooser());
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
  ASSERT_NO_FATAL_FAILURE(ChooseEveryPhoto());

  // ---- the work settings, then the work made from the theme with the chosen photos ----
  ASSERT_NO_FATAL_FAILURE(MakeWork(QString::fromUtf8(kWorkName)));
  ProductDocument& work = *State().CurrentWork;

  // ---- the editor: a photo dragged from the tray into a frame and turned, a text added ----
  DroppedPhoto dropped;
  ASSERT_NO_FATAL_FAILURE(DragPhotoIntoFrame(1, dropped));
  frmPicture& panel = *Panel();
  frmView& view = *Main().View();
  PageSurface& surface = Surface();
  QWidget* viewport = view.PicPreview()->viewport();
  const int frame = dropped.layer;
  const QString photo = dropped.photo;
  const QRect mask = dropped.mask;
  QTest::mouseClick(viewport, Qt::LeftButton, {}, dropped.at);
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
  Shot(QStringLiteral("text-added"), true);

  // ---- saved, every page read as it is, and the program quit ----
  QList<QStringList> pages_before;
  ASSERT_NO_FATAL_FAILURE(SaveWork(pages_before));
  EXPECT_TRUE(pages_before[1].join('\n').contains(photo.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive));
  // Every page has its photos and the pictures of its texts in the work's folder.
  EXPECT_TRUE(work.CheckAllPages());
  QuitProgram();

  // ---- the second start: no news today; the work opened from the works list, page for page ----
  ASSERT_NO_FATAL_FAILURE(ReopenFromWorksList(pages_before));
  EXPECT_EQ(whats_new_shown, 1);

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
    return (materials = ShownPage<frmMoreResource>()) && materials->PictureListModel()->Count() > 0 &&
           materials->PictureListModel()->PendingLoads() == 0;
  }));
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

  // ---- what the shop received: the cart's summary of this work's package, and the package ----
  ASSERT_NO_FATAL_FAILURE(CheckOrder({"PTBK", QStringLiteral("/cartd.aspx?id="), pages_before}));

  // ---- the updater's request to quit: the program saves and ends; the uploader ends too ----
  ASSERT_NO_FATAL_FAILURE(EndOnQuitRequest());
  LeaveResults(WorkFolder(), cart_file);
}

int main(int argc, char** argv) { return JourneyMain(argc, argv); }
