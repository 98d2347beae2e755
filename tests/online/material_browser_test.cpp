/*
 * Drives the online material window against a demo shop and checks what it lists, what it stores
 * on disk and what it hands back to the editor. Open sets up the window as the editor does and
 * asks the shop; the subjects are there when that call returns, while the previews come in later
 * and have to be waited for. The panel and the services only record their calls, and the tests
 * compare those records, order included. A window that returns to the editor deletes itself, so a
 * test must release its unique_ptr and wait for the deletion before the fixture goes.
 */
#include "ui/online/material_browser.h"

#include "ui/controls/thumbnail_list.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/download_dialog.h"
#include "ui/online/material_panel.h"

#include "engine/core/app_state.h"
#include "engine/document/product_document.h"
#include "engine/online/file_downloader.h"

#include "designs/design_folder.h"
#include "document_world.h"
#include "recording_services.h"
#include "screen_shots.h"
#include "shop_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Writes one line for each call, the name first and then the arguments, so a test can compare
// calls, arguments and order in one go. SetNowSetCbo9(false) becomes "NowSetCbo9 0".
class RecordingPanel : public MaterialPanel {
 public:
  void FnReadBackgroundList(const QString& c) override { calls << QStringLiteral("background ") + c; }
  void FnReadBorderList(const QString& c) override { calls << QStringLiteral("border ") + c; }
  void FnReadMaskList(const QString& c) override { calls << QStringLiteral("mask ") + c; }
  void FnReadLayoutList(const QString& c) override { calls << QStringLiteral("layout ") + c; }
  void FnReadResourceList_2(const QString& s) override { calls << QStringLiteral("source ") + s; }
  void FnReadResourceList(const QString& c, int n) override {
    calls << QStringLiteral("resource %1 %2").arg(c).arg(n);
  }
  void SetNowSetCbo9(bool value) override { calls << QStringLiteral("NowSetCbo9 %1").arg(value); }
  QStringList calls;
};

// Answers the next message box that comes up with the button.
void AnswerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr) {
  // A message box blocks the code that shows it, so this has to be called before the click that
  // brings the box up. The timer then fires inside the box's own event loop.
  QTimer::singleShot(50, [button, text] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      // Read before the click, which closes the box. The string has to live until then.
      if (text) *text = box->text();
      QTest::mouseClick(box->button(button), Qt::LeftButton);
      // One call answers one box; a second question needs a second call.
      return;
    }
    // Starts another 50 ms timer, and goes on doing so until a box is visible.
    AnswerNextMessageBox(button, text);  // not up yet
  });
}

class MaterialBrowserTest : public ShopFixture {
 protected:
  // The material files are made once for the whole suite and only read afterwards; each test
  // writes its own copy of them to disk.
  static void SetUpTestSuite() {
    Result<std::vector<DesignFile>> files = MaterialFiles();
    ASSERT_OK(files);
    materials_ = new std::vector<DesignFile>(std::move(*files));
  }
  static void TearDownTestSuite() {
    delete materials_;
    materials_ = nullptr;
  }

  void SetUp() override {
    // Comes first, since the scratch folder and the running shop used below belong to the base
    // fixture.
    ShopFixture::SetUp();
    ASSERT_OK(WriteDesignFiles(scratch_.File(QStringLiteral("designs")), *materials_));
    AppState& state = world_.state;
    QFile file(QStringLiteral(VELLORAN_LANGUAGE_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    state.LanguageTexts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    state.LanguageTexts.prepend(QString());
    state.AppFolder = ProgramFolderIn(scratch_);
    state.Build.ServiceAddress = shop_->Address();
    state.Build.EditionID = QStringLiteral("VL-DEMO");
    // Type and ID of this product go into the request bodies and the target folders: adornments
    // for it land below Data/Resource/2400000.
    ProductDocument& work = world_.MakePhotobook();
    work.ProType = QStringLiteral("2400000");
    work.ProID = QStringLiteral("58");
    work.ProductName = QStringLiteral("精裝相片書");
  }

  // The window as the resource tab opens it for a kind.
  std::unique_ptr<frmMoreResource> Open(OnlineMaterialKind kind) {
    const ProductDocument& work = *world_.state.CurrentWork;
    const Result<MaterialBrowserSetup> setup = MaterialSetupFor(kind, world_.state.AppFolder, work.ProType,
                                                                work.ProID, world_.state.Build.EditionID);
    EXPECT_OK(setup);
    auto window = std::make_unique<frmMoreResource>(world_.state, downloader_, services_, panel_);
    // The filter, request name, body and folder all have to be in place before GetOnlineResource,
    // which asks the shop with them.
    window->Combo2Visible(setup->product_filter);
    window->ResType = setup->res_type;
    window->PostData = setup->post_data;
    window->Savepath = setup->save_path;
    window->resize(1024, 700);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Returns when the request is over, so callers can look at the subjects right away, but not
    // yet at the pictures.
    window->GetOnlineResource();
    return window;
  }

  // Caption 2 holds the loading note, so an item is done when it has a picture and that caption is
  // empty. An empty list counts as not done, which keeps a wait from ending before there is
  // anything to show.
  static bool AllPicturesIn(const frmMoreResource& window) {
    const ThumbnailListModel& model = *window.PictureListModel();
    for (int i = 0; i < model.Count(); ++i) {
      if (model.Picture(i).isNull() || !model.CaptionText(i, 2).isEmpty()) return false;
    }
    return model.Count() > 0;
  }

  // Gives one entry for each request, method and address as the shop logged them, or none if there
  // is no log to read.
  QStringList Requests() const {
    QFile log(scratch_.File(QStringLiteral("shop/requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static std::vector<DesignFile>* materials_;
  DocumentWorld world_;
  FileDownloader downloader_;
  RecordingServices services_;
  RecordingPanel panel_;
};
std::vector<DesignFile>* MaterialBrowserTest::materials_ = nullptr;

TEST_F(MaterialBrowserTest, ListsTheShopsSubjectsAndFetchesTheirPreviews) {
  auto window = Open(OnlineMaterialKind::Borders);
  EXPECT_TRUE(Requests().contains(QStringLiteral("POST /SfHandler.ashx?m=GetBorder")));
  QComboBox* subjects = window->Combosubject();
  ASSERT_GE(subjects->count(), 1);
  EXPECT_TRUE(window->dunmorelle()->isHidden());
  EXPECT_TRUE(window->PictureList()->isVisible());
  // Open shows the product filter only when the setup for the kind asks for it, and borders don't.
  EXPECT_FALSE(window->Combo2()->isVisible());
  // Every item shows its loading note until its preview is there, then the note goes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllPicturesIn(*window); }, 10000));
  const ThumbnailListModel& model = *window->PictureListModel();
  EXPECT_TRUE(model.FileName(0).startsWith(shop_->Address() + QStringLiteral("/designs/materials/border/")));
  EXPECT_EQ(model.ThumbnailSize(), QSize(140, 140));
  SaveScreen(*window, QStringLiteral("material-browser-borders"));

  // With a single subject there is nothing to switch to.
  if (subjects->count() > 1) {
    // Copied before the switch, because the same model is filled with the other subject's items.
    const QString first_id = model.CaptionText(0, 0);
    subjects->setCurrentIndex(1);
    ASSERT_GT(model.Count(), 0);
    EXPECT_NE(model.CaptionText(0, 0), first_id);
  }
}

TEST_F(MaterialBrowserTest, ChosenItemsAreDownloadedIntoTheSubjectAndThePanelReadsThemAgain) {
  auto window = Open(OnlineMaterialKind::Masks);
  // Turns null when the window is destroyed, which the unique_ptr would not notice.
  QPointer<frmMoreResource> alive(window.get());
  ThumbnailListView* list = window->PictureList();
  // Two items are needed at least: one to leave out and one to download.
  ASSERT_GT(window->PictureListModel()->Count(), 1);
  list->setFocus();
  // Ctrl with Shift and A chooses nothing; Ctrl and A everything; the first item clicked off again.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(window->SelectedItems().isEmpty());
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(window->SelectedItems().size(), window->PictureListModel()->Count());
  // A plain click takes only this item out of the choice: with 5 items chosen, 4 remain. The
  // position comes from visualRect, which counts in viewport coordinates, so the click goes to the
  // viewport.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(0, 0)).center());
  const QList<int> chosen = window->SelectedItems();
  SaveScreen(*window, QStringLiteral("material-browser-masks-chosen"));
  ASSERT_EQ(chosen.size(), window->PictureListModel()->Count() - 1);
  // The names are noted now, while the window and its model still exist.
  const QString subject = window->Combosubject()->currentText();
  const QString first_chosen = window->PictureListModel()->CaptionText(chosen.first(), 0);
  const QString left_out = window->PictureListModel()->CaptionText(0, 0);

  QString question;
  AnswerNextMessageBox(QMessageBox::Yes, &question);
  // The click covers the download, the question and its answer, so the files and the recorded
  // calls can be checked straight after it.
  QTest::mouseClick(window->Command2(), Qt::LeftButton);
  EXPECT_EQ(question, world_.state.LanguageTexts.value(256));
  const QString folder = world_.state.AppFolder + QStringLiteral("/Data/Mask/") + subject + QLatin1Char('/');
  EXPECT_TRUE(QFile::exists(folder + first_chosen + QStringLiteral(".msk")));
  EXPECT_FALSE(QFile::exists(folder + left_out + QStringLiteral(".msk")));
  // Yes returned to the editor: the mask tab reads its categories with the subject chosen.
  EXPECT_EQ(panel_.calls, (QStringList{QStringLiteral("mask ") + subject, QStringLiteral("NowSetCbo9 0")}));
  EXPECT_EQ(services_.calls, QStringList{QStringLiteral("ShowModalForm 0 none 0")});
  // The deletion is left to the event loop, which qWaitFor keeps running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 20000));
  window.release();  // deleted by its own deleteLater
}

TEST_F(MaterialBrowserTest, AdornmentsFollowTheProductFilter) {
  // Gives the work the name that the filter's second entry carries, so choosing that entry means
  // the work's own product.
  world_.state.CurrentWork->ProductName = world_.state.LanguageTexts.value(345);
  auto window = Open(OnlineMaterialKind::Adornments);
  QComboBox* filter = window->Combo2();
  EXPECT_TRUE(filter->isVisible());
  EXPECT_EQ(filter->itemText(0), world_.state.LanguageTexts.value(360));
  EXPECT_EQ(filter->itemText(1), world_.state.LanguageTexts.value(345));
  // Changing the entry rebuilds the request body and the list before the call returns. The type
  // goes into the body, but proid stays -1 although the work has ID 58.
  filter->setCurrentIndex(1);
  EXPECT_EQ(window->PostData,
            QStringLiteral("{\"protype\":2400000,\"proid\":-1,\"sort\":-1,\"sn\":\"VL-DEMO\"}"));
  // The work's own product gets larger thumbnails than the general material, 200 against 140.
  EXPECT_EQ(window->PictureListModel()->ThumbnailSize(), QSize(200, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllPicturesIn(*window); }, 10000));
  SaveScreen(*window, QStringLiteral("material-browser-adornments"));

  // Stored below the product type's folder while the filter names the work's product...
  window->PictureList()->SetSelectedIndex(0);
  // Used for both downloads: the demo shop lists the same first item with either filter entry, and
  // only the folder differs.
  const QString id = window->PictureListModel()->CaptionText(0, 0);
  const QString subject = window->Combosubject()->currentText();
  AnswerNextMessageBox(QMessageBox::No);
  QTest::mouseClick(window->Command2(), Qt::LeftButton);
  const QString resource = world_.state.AppFolder + QStringLiteral("/Data/Resource/");
  EXPECT_TRUE(QFile::exists(resource + QStringLiteral("2400000/") + subject + QLatin1Char('/') + id +
                            QStringLiteral(".Mrs")));
  EXPECT_TRUE(panel_.calls.isEmpty());  // No stays in the window

  // ...and below "CommonRes" for the material of every product.
  filter->setCurrentIndex(0);
  // Without a product the value after "protype" is left empty, with no quotes and no null.
  EXPECT_EQ(window->PostData, QStringLiteral("{\"protype\":,\"proid\":-1,\"sort\":-1,\"sn\":\"VL-DEMO\"}"));
  EXPECT_EQ(window->PictureListModel()->ThumbnailSize(), QSize(140, 140));
  // Chosen again, since the filter change has listed the items anew.
  window->PictureList()->SetSelectedIndex(0);
  AnswerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(window->Command2(), Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(resource + QStringLiteral("CommonRes/") + subject + QLatin1Char('/') + id +
                            QStringLiteral(".Mrs")));
  // The flag is 1 while the source is set and the resource list read, and goes back to 0 at the
  // end. Only this second download recorded calls, because the first was answered with No.
  EXPECT_EQ(panel_.calls,
            (QStringList{QStringLiteral("NowSetCbo9 1"), QStringLiteral("source ") + filter->itemText(0),
                         QStringLiteral("resource ") + subject + QStringLiteral(" 0"),
                         QStringLiteral("NowSetCbo9 0")}));
  // From here on nothing but the window itself deletes it.
  QPointer<frmMoreResource> alive(window.release());  // it deletes itself
  // The window works with the fixture's panel and services, so it has to be gone before they are.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 20000));
}

TEST_F(MaterialBrowserTest, NothingLeavesTheWindowWhileTheServiceIsAsked) {
  // Built by hand instead of with Open, which would have finished the request before the timer
  // below could be set.
  auto window = std::make_unique<frmMoreResource>(world_.state, downloader_, services_, panel_);
  window->ResType = QStringLiteral("GetBackground");
  window->resize(1024, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  bool tried = false;
  // Fires in the event loop that GetOnlineResource runs while it waits, the only moment when the
  // window is locked.
  QTimer::singleShot(0, [&] {
    // The request is running: Return and Esc do nothing, the busy indicator is up.
    tried = true;
    EXPECT_TRUE(window->dunmorelle()->isVisible());
    EXPECT_FALSE(window->Command5()->isEnabled());
    EXPECT_FALSE(window->Command2()->isEnabled());
    QTest::mouseClick(window->Command5(), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_Escape);
  });
  window->GetOnlineResource();
  // Without this the test would pass even if the timer had never fired during the request.
  EXPECT_TRUE(tried);
  // Neither the return button nor Esc got through to the editor.
  EXPECT_TRUE(services_.calls.isEmpty());
  EXPECT_GT(window->Combosubject()->count(), 0);
  EXPECT_TRUE(window->Command5()->isEnabled());
  // Once the answer is in, Esc returns like the return button.
  window->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(services_.calls, QStringList{QStringLiteral("ShowModalForm 0 none 0")});
  EXPECT_EQ(panel_.calls.first(), QStringLiteral("background ") + window->Combosubject()->currentText());
  QPointer<frmMoreResource> alive(window.release());  // it deletes itself
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 20000));
}

TEST_F(MaterialBrowserTest, AFailedRequestKeepsTheSubjectsItHad) {
  auto window = Open(OnlineMaterialKind::Borders);
  const int held = window->Combosubject()->count();
  ASSERT_GT(held, 0);
  // Changed only after a good answer, so the window holds subjects that a failure could lose.
  window->ResType = QStringLiteral("GetNothing");  // the shop answers 404
  window->GetOnlineResource();
  EXPECT_EQ(window->Combosubject()->count(), held);
  EXPECT_TRUE(window->dunmorelle()->isHidden());
  EXPECT_GT(window->PictureListModel()->Count(), 0);  // the first subject listed again
  // The second way to fail: no connection at all instead of an error answer.
  shop_->Stop();
  window->GetOnlineResource();
  EXPECT_EQ(window->Combosubject()->count(), held);
}

}  // namespace
