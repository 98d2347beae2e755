// The theme browser against the demo shop: the online list with its thumbnails and filter, the
// cached list when the service is away, Next and OK through the download of the theme's set, and
// the theme's preview pages.
#include "theme_world.h"

#include "engine/core/language_texts.h"
#include "platform/paths.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/online/busy_indicator.h"
#include "ui/templates/template_view.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kWatchMs = 20;  // how often a test looks at the window while it waits

const QString kPhotoBook = QStringLiteral("2400000");
const QString kSquareBook = QStringLiteral("58");

class TemplateViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.world.MakePhotobook();
    view_ = std::make_unique<frmTemplateView>(world_.world.state, world_.services, world_.steps);
    view_->resize(1400, 860);
    view_->ShowFormType(frmTemplateView::kWizardMode);
    view_->show();
  }
  void Load(const QString& product_id = kSquareBook) {
    view_->LoadTemplateList(kPhotoBook, product_id, false);
  }
  ThumbnailListModel& Items() const { return *view_->ImageView()->ListModel(); }
  bool ThumbnailsLoaded() const {
    for (int i = 0; i < Items().Count(); ++i)
      if (Items().Picture(i).isNull()) return false;
    return true;
  }
  QString IndexFile(const QString& uwid) const {
    return world_.world.state.AppFolder + QStringLiteral("/Data/index/2400000/") + uwid;
  }

  ThemeWorld world_;
  std::unique_ptr<frmTemplateView> view_;
};

TEST_F(TemplateViewTest, ListsTheShopsThemesWithThumbnailsCountsAndFilter) {
  view_->FilterStr = QStringLiteral("出");
  Load();
  ASSERT_TRUE(view_->ListIsOnline());
  // The filter text chose the entry "出走", which leaves one theme; it is used once.
  EXPECT_TRUE(view_->FilterStr.isEmpty());
  EXPECT_TRUE(view_->ComboFilter()->isVisible());
  ASSERT_EQ(view_->ComboFilter()->count(), 3);
  EXPECT_EQ(view_->ComboFilter()->itemText(0), QStringLiteral("全部主題"));
  EXPECT_EQ(view_->ComboFilter()->currentText(), QStringLiteral("出走"));
  ASSERT_EQ(Items().Count(), 1);
  EXPECT_EQ(Items().CaptionText(0, 1), QStringLiteral("出走"));
  EXPECT_EQ(view_->CountLab()->text(), QStringLiteral("Counts：1"));

  // Choosing every theme again shows both, without another request.
  const int requests = int(world_.Requests().size());
  view_->ComboFilter()->setCurrentIndex(0);
  ASSERT_EQ(Items().Count(), 2);
  EXPECT_EQ(view_->CountLab()->text(), QStringLiteral("Counts：2"));
  EXPECT_TRUE(WaitUntil([&] { return ThumbnailsLoaded() && view_->PreviewShown(); }));
  EXPECT_EQ(view_->Label1()->text(), QStringLiteral("主題：靜好") + QString(10, QLatin1Char(' ')) +
                                         QStringLiteral("頁數：19P + 1P封面") +
                                         QString(10, QLatin1Char(' ')) + QStringLiteral("照片數：24"));
  EXPECT_EQ(view_->PhotoCount, 24);
  // The loading line of each item went with its thumbnail.
  EXPECT_TRUE(Items().CaptionText(0, 2).isEmpty());

  // The query is escaped, the edition travels as the SN, and the thumbnails came from the shop.
  const QStringList log = world_.Requests();
  EXPECT_TRUE(log.contains(
      QStringLiteral("GET /serachFlash.ashx?prot=2400000&Proid=58&ps=10000&pi=1&SN=EDITION-ABC")))
      << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(log.filter(QStringLiteral("serachFlash")).size(), 1);
  EXPECT_GE(log.size(), requests + 1);
  EXPECT_FALSE(log.filter(QStringLiteral("/thumb.jpg")).isEmpty());

  // Clicking the second theme shows its name and preview.
  const QRect second = view_->ImageView()->visualRect(Items().index(1));
  QTest::mouseClick(view_->ImageView()->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_TRUE(view_->Label1()->text().startsWith(QStringLiteral("主題：出走")));
  EXPECT_TRUE(WaitUntil([&] { return view_->PreviewShown(); }));
  view_->resize(1920, 1000);
  SaveScreen(*view_, QStringLiteral("theme-browser-1920"));
}

TEST_F(TemplateViewTest, PreviousAndHomeLeadBackWithTheBaseCaption) {
  Load();
  world_.steps.caption = QStringLiteral("changed");
  QTest::mouseClick(view_->Command(4), Qt::LeftButton);
  EXPECT_EQ(world_.steps.calls, QStringList{QStringLiteral("category page")});
  EXPECT_EQ(world_.steps.caption, QStringLiteral("Velloran"));
  EXPECT_TRUE(view_->isHidden());
  view_->show();
  QTest::mouseClick(view_->Command(6), Qt::LeftButton);
  EXPECT_EQ(world_.services.calls, QStringList{QStringLiteral("home")});
  EXPECT_TRUE(view_->isHidden());
}

TEST_F(TemplateViewTest, ThemesOfAnotherCategoryAreNotShown) {
  Load(QStringLiteral("40"));
  EXPECT_TRUE(view_->ListIsOnline());
  EXPECT_EQ(view_->ThemeCount(), 2);  // in the document, but not of this category
  EXPECT_EQ(Items().Count(), 0);
  EXPECT_EQ(view_->CountLab()->text(), QStringLiteral("Counts：0"));
  // Only the entry for every theme: no key comes from another category's themes.
  EXPECT_EQ(view_->ComboFilter()->count(), 1);
}

TEST_F(TemplateViewTest, NextSetsTheWorkUpDownloadsTheSetAndGoesOnToThePhotos) {
  Load();
  ASSERT_GT(Items().Count(), 0);
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(IndexFile(QStringLiteral("24001"))));
  const ProductDocument& work = *world_.world.state.CurrentWork;
  EXPECT_EQ(work.ProType, kPhotoBook);
  EXPECT_EQ(work.ProID, kSquareBook);
  EXPECT_EQ(work.AlbumSourceID, 24001);
  EXPECT_EQ(work.Minpage, 6);
  EXPECT_EQ(work.Maxpage, 31);  // the photo book's own page counts the cover
  EXPECT_EQ(work.Shape, 1);
  EXPECT_EQ(work.RealWidth, 4000.0f);  // the photo book's sizes are not converted
  EXPECT_EQ(work.resolutionTpt, 254);
  EXPECT_DOUBLE_EQ(world_.world.state.PreviewScale, 4000.0 / 900.0);
  EXPECT_EQ(work.GetalbumWidth(), 900);
  EXPECT_EQ(work.GetalbumHeight(), 450);
  EXPECT_EQ(world_.steps.default_page, 11);
  EXPECT_EQ(world_.steps.caption, QStringLiteral("Velloran   　主題：靜好"));
  EXPECT_EQ(world_.steps.calls, QStringList{QStringLiteral("photo chooser 24 1")});
  EXPECT_TRUE(view_->isHidden());
  // The set came whole: every template of the theme, and the request carried the program's keys.
  const QStringList log = world_.Requests();
  EXPECT_FALSE(log.filter(QStringLiteral("POST /SfHandler.ashx?m=GetTemplate")).isEmpty());
  EXPECT_TRUE(
      QFileInfo::exists(world_.world.state.AppFolder + QStringLiteral("/Data/template/jinghao-cover.tpt")));
}

TEST_F(TemplateViewTest, OfflineTheCachedListIsUsedAndNextNeedsTheDownloadedSet) {
  // A first visit online fetches the set, which writes the cache entry and the index file.
  Load();
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(IndexFile(QStringLiteral("24001"))));

  world_.GoOffline();
  view_->show();
  Load();
  EXPECT_FALSE(view_->ListIsOnline());
  ASSERT_EQ(Items().Count(), 1);
  EXPECT_EQ(Items().CaptionText(0, 1), QStringLiteral("靜好"));
  // The cached thumbnail, stored under the theme's own folder, is found.
  EXPECT_TRUE(WaitUntil([&] { return ThumbnailsLoaded() && view_->PreviewShown(); }));

  // Without its index file the set cannot be had offline: the customer is told and the page stays.
  QFile::remove(IndexFile(QStringLiteral("24001")));
  world_.steps.calls.clear();
  MessageBoxAnswerer answers;
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);
  EXPECT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(world_.steps.calls.isEmpty());
  EXPECT_TRUE(view_->isVisible());
}

TEST_F(TemplateViewTest, NeitherServiceNorCacheLeavesAnEmptyListWithoutFilter) {
  world_.GoOffline();
  Load();
  EXPECT_EQ(Items().Count(), 0);
  EXPECT_TRUE(view_->CountLab()->text().endsWith(QLatin1Char('0')));
  EXPECT_FALSE(view_->ComboFilter()->isVisible());
  EXPECT_FALSE(view_->BusyIndicator()->isVisible());
  MessageBoxAnswerer answers;
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);  // nothing selected: nothing happens
  EXPECT_TRUE(answers.texts.isEmpty());
}

TEST_F(TemplateViewTest, OkGivesTheOpenWorkTheThemesTemplates) {
  ProductDocument& work = *world_.world.state.CurrentWork;
  work.ProType = kPhotoBook;
  work.ProID = kSquareBook;
  view_->ShowFormType(frmTemplateView::kDialogMode);
  EXPECT_TRUE(view_->Command(3)->isVisible());
  EXPECT_FALSE(view_->Command(2)->isVisible());
  Load();
  // In the dialog a double click on a theme is OK.
  ASSERT_GT(Items().Count(), 0);
  const QRect first = view_->ImageView()->visualRect(Items().index(0));
  QTest::mouseClick(view_->ImageView()->viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(view_->ImageView()->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_TRUE(QFileInfo::exists(IndexFile(QStringLiteral("24001"))));
  EXPECT_EQ(world_.steps.calls, QStringList{QStringLiteral("combo 靜好 24001")});
  EXPECT_EQ(world_.services.calls, QStringList{QStringLiteral("0 - 0")});
  EXPECT_EQ(Items().Count(), 0);
  EXPECT_FALSE(world_.world.state.FillingTemplateCombo);
}

TEST_F(TemplateViewTest, PreviewShowsTheCoverSpreadAndTheInsideSpreads) {
  Load();
  ASSERT_GT(Items().Count(), 0);
  QTest::mouseClick(view_->Command(1), Qt::LeftButton);
  ASSERT_TRUE(view_->tptViewer()->isVisible());
  EXPECT_TRUE(view_->HideTpt()->isVisible());
  ThumbnailListModel& pages = *view_->tptViewer()->ListModel();
  // 22 pictures: the cover (21 | 0), then (1 | 2) to (19 | 20).
  ASSERT_EQ(pages.Count(), 11);
  EXPECT_TRUE(WaitUntil([&] { return !pages.Picture(0).isNull(); }));
  QImageReader cover(pages.FileName(0));
  QImageReader front(
      ResolvePath(world_.world.state.AppFolder + QStringLiteral("/data/flash/data/cache/24001/00.jpg")));
  ASSERT_TRUE(front.canRead());
  EXPECT_EQ(cover.size(), QSize(front.size().width() * 2, front.size().height()));
  view_->resize(1920, 1000);
  EXPECT_TRUE(WaitUntil([&] { return !pages.Picture(1).isNull(); }));
  SaveScreen(*view_, QStringLiteral("theme-preview-1920"));
  view_->resize(1024, 680);
  SaveScreen(*view_, QStringLiteral("theme-preview-1024"));

  // A second preview of the theme fetches no picture again.
  const int fetched = int(world_.Requests().filter(QStringLiteral("/middle/")).size());
  QTest::mouseClick(view_->HideTpt(), Qt::LeftButton);
  EXPECT_FALSE(view_->tptViewer()->isVisible());
  QTest::mouseClick(view_->Command(1), Qt::LeftButton);
  EXPECT_EQ(pages.Count(), 11);
  EXPECT_EQ(world_.Requests().filter(QStringLiteral("/middle/")).size(), fetched);
  QTest::keyClick(view_.get(), Qt::Key_Escape);
  EXPECT_FALSE(view_->tptViewer()->isVisible());
}

TEST_F(TemplateViewTest, OfflinePreviewShowsTheTemplatesPreviewBlocks) {
  Load();
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);  // downloads the set
  world_.GoOffline();
  view_->show();
  Load();
  ASSERT_EQ(Items().Count(), 1);
  QTest::mouseClick(view_->Command(1), Qt::LeftButton);
  ASSERT_TRUE(view_->tptViewer()->isVisible());
  ThumbnailListModel& pages = *view_->tptViewer()->ListModel();
  EXPECT_GT(pages.Count(), 1);
  EXPECT_TRUE(WaitUntil([&] { return !pages.Picture(0).isNull(); }));
}

TEST_F(TemplateViewTest, LaysOutWithoutOverlapAtTheSmallestWindow) {
  Load();
  view_->resize(1024, 680);
  EXPECT_TRUE(WaitUntil([&] { return ThumbnailsLoaded() && view_->PreviewShown(); }));
  const QRect list = view_->ImageView()->geometry();
  const QRect preview = view_->PreviewPicture()->parentWidget()->geometry();
  EXPECT_FALSE(list.intersects(preview));
  const QRect previous = view_->Command(4)->geometry();
  const QRect next = view_->Command(2)->geometry();
  const QRect show = view_->Command(1)->geometry();
  EXPECT_FALSE(previous.intersects(show));
  EXPECT_FALSE(show.intersects(next));
  EXPECT_LE(next.right(), view_->width());
  SaveScreen(*view_, QStringLiteral("theme-browser-1024"));
}

TEST(TemplateViewCancel, CancelWhileTheListIsOnItsWayLetsThePageGoUntouched) {
  ThemeWorld world;
  world.SlowShop(4000);
  world.world.MakePhotobook();
  // Cancel unloads the page, so it is held as the shell holds it.
  const QPointer<frmTemplateView> view = new frmTemplateView(world.world.state, world.services, world.steps);
  view->resize(1400, 860);
  view->ShowFormType(frmTemplateView::kDialogMode);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.data()));
  bool clicked = false;
  QTimer watch;  // clicks Cancel once the busy indicator says the list is on its way
  watch.setInterval(kWatchMs);
  QObject::connect(&watch, &QTimer::timeout, view.data(), [&] {
    if (!view->BusyIndicator()->isVisible()) return;
    watch.stop();
    clicked = true;
    QTest::mouseClick(view->Command(5), Qt::LeftButton);
  });
  watch.start();
  view->LoadTemplateList(kPhotoBook, kSquareBook, true);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
  EXPECT_EQ(world.services.calls, QStringList{QStringLiteral("0 - 0")});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The list's request was ended, and nothing else was asked of the shop for the page that went.
  EXPECT_FALSE(world.steps.downloader.IsBusy());
  EXPECT_EQ(world.Requests().filter(QStringLiteral("thumb.jpg")).size(), 0);
}

TEST_F(TemplateViewTest, AThemeWhoseSettingsCannotMakeAWorkIsRefusedInTheCustomersWordsAndChangesNothing) {
  // A cached list whose one theme asks for more pages than a work can have.
  world_.GoOffline();
  world_.scratch.Put(
      ProgramFolderName() + QStringLiteral("/Data/flash/data/xmlcache/2400000.xml"),
      QStringLiteral("<ArrayOfTemplate><Template><proid>58</proid><Caption>壞</Caption>"
                     "<PhotoCount>4</PhotoCount><Data>{\"uwid\":\"24009\",\"pcid\":\"58\","
                     "\"sort\":1,\"minpage\":6,\"maxpage\":30,\"defaultpage\":99999,"
                     "\"prowidth\":4000,\"proheight\":2000}</Data></Template></ArrayOfTemplate>")
          .toUtf8());
  Load();
  ASSERT_EQ(Items().Count(), 1);
  ProductDocument& work = *world_.world.state.CurrentWork;
  work.ProID = QStringLiteral("before");
  work.pcid = QStringLiteral("before");
  work.Minpage = 3;
  work.Maxpage = 77;
  const double scale = world_.world.state.PreviewScale;

  MessageBoxAnswerer answers;
  QTest::mouseClick(view_->Command(2), Qt::LeftButton);
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_EQ(answers.texts[0], LanguageText(world_.world.state, Texts::kThemeSetupRefused));
  EXPECT_FALSE(answers.texts[0].isEmpty());
  EXPECT_EQ(work.ProID, QStringLiteral("before"));
  EXPECT_EQ(work.pcid, QStringLiteral("before"));
  EXPECT_EQ(work.Minpage, 3);
  EXPECT_EQ(work.Maxpage, 77);
  EXPECT_EQ(world_.world.state.PreviewScale, scale);
  EXPECT_EQ(world_.steps.default_page, -1);
  EXPECT_TRUE(world_.steps.calls.isEmpty());
  EXPECT_TRUE(view_->isVisible());
}

}  // namespace
