// The product home and category pages, driven with the mouse: the product buttons and their layout,
// the categories of a category file as tabs with their stepping pictures, the wedding chooser, and
// the next button's ways on to the theme browser or the photo chooser.
#include "theme_world.h"

#include "engine/document/product_factory.h"
#include "engine/variants/book/book_products.h"
#include "platform/paths.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/shell/category_page.h"
#include "ui/shell/home_page.h"
#include "ui/shell/product_page_steps.h"
#include "ui/templates/template_view.h"

#include <QDirIterator>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class PageStepsDouble : public ProductPageSteps {
 public:
  PageStepsDouble(ThemeWorld& world) : world_(world) {}
  frmProductType& ProductCategoryPage() override {
    if (!category_) category_ = std::make_unique<frmProductType>(world_.world.state, world_.services, *this);
    return *category_;
  }
  frmTemplateView& TemplateView() override {
    if (!view_) view_ = std::make_unique<frmTemplateView>(world_.world.state, world_.services, world_.steps);
    return *view_;
  }
  bool CreateProductByType(const QString& code) override {
    calls << QStringLiteral("create ") + code;
    return ::CreateProductByType(world_.world.services, world_.world.factory, code);
  }
  void ShowPhotoChooser() override { calls << QStringLiteral("photo chooser"); }
  void ShowWorksList() override { calls << QStringLiteral("works list"); }
  void ShowOrderQuery(const QString& address) override { calls << QStringLiteral("order query ") + address; }
  void OpenExternalAddress(const QString& address) override { calls << QStringLiteral("open ") + address; }

  QStringList calls;
  std::unique_ptr<frmProductType> category_;
  std::unique_ptr<frmTemplateView> view_;

 private:
  ThemeWorld& world_;
};

// Answers the wedding chooser when it comes up, with a format's button or by closing it.
class WeddingAnswerer {
 public:
  explicit WeddingAnswerer(int button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      auto* chooser = qobject_cast<frmWedding*>(QApplication::activeModalWidget());
      if (!chooser) return;
      ++shown;
      caption = chooser->windowTitle();
      QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
      chooser->grab().save(QStringLiteral(VELLORAN_SCREENS_DIR "/wedding-chooser.png"));
      if (button < 0)
        chooser->reject();
      else
        QTest::mouseClick(chooser->ProductBT(button), Qt::LeftButton);
    });
    timer_.start(50);
  }
  int shown = 0;
  QString caption;

 private:
  QTimer timer_;
};

class ProductPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyTree(QStringLiteral(VELLORAN_APP_DIR "/Data/flash"),
             state().AppFolder + QStringLiteral("/Data/flash"));
    state().Build.OrderPageAddress = world_.shop->OrderPagesAddress();
    state().Build.RemoteHelpAddress = QStringLiteral("https://help.example.com/remote");
    state().MachineHddID = QStringLiteral("WD-1 2/3");
  }
  AppState& state() { return world_.world.state; }
  QString Put(const QString& name, const QByteArray& xml) { return world_.scratch.Put(name, xml); }

  ThemeWorld world_;
  PageStepsDouble steps_{world_};
};

TEST(ProductButtonLayout, SevenToARowCentredAndShrunkOnlyWhenShort) {
  // 1000 px at 15 twips a pixel: the first column starts at (1000 - 7 x 142) / 2 = 3 px.
  EXPECT_EQ(ProductButtonRect(0, {1000, 800}), QRect(3, 132, 137, 137));
  EXPECT_EQ(ProductButtonRect(6, {1000, 800}), QRect(3 + 6 * 142, 132, 137, 137));
  EXPECT_EQ(ProductButtonRect(21, {1000, 800}), QRect(3, 132 + 3 * 142, 137, 137));
  EXPECT_EQ(ProductButtonRect(25, {1000, 800}), QRect(3 + 4 * 142, 132 + 3 * 142, 137, 137));
  // A page too short for four rows keeps every button on it.
  const QSize short_page(1000, 600);
  EXPECT_LE(ProductButtonRect(25, short_page).bottom(), short_page.height());
  EXPECT_GE(ProductButtonRect(0, short_page).left(), 0);
  EXPECT_LE(ProductButtonRect(6, short_page).right(), short_page.width());
}

TEST_F(ProductPagesTest, CategoryNamesComeFromTheCatalogueTheLastMatchWinning) {
  const QString folder = world_.scratch.File(QStringLiteral("names"));
  world_.scratch.Put(QStringLiteral("names/Data/flash/Products.xml"),
                     "<products><product ptid=\"7\" url=\"data/xml/a.xml\"/>"
                     "<product ptid=\"7\" url=\"data/xml/b.xml\"/></products>");
  world_.scratch.Put(QStringLiteral("names/Data/flash/data/xml/a.xml"),
                     "<products><productCategory proid=\"1\" name=\"A\"/></products>");
  world_.scratch.Put(QStringLiteral("names/Data/flash/data/xml/b.xml"),
                     "<products><productCategory proid=\"1\" name=\"B1\"/><productCategory proid=\"1\" "
                     "name=\"B2\"/></products>");
  AppState names;
  names.AppFolder = folder;
  EXPECT_EQ(GetProductCategoryName(names, QStringLiteral("7"), QStringLiteral("1")), QStringLiteral("B2"));
  EXPECT_EQ(GetProductCategoryName(names, QStringLiteral("7"), QStringLiteral("2")), QString());
  EXPECT_EQ(GetProductCategoryName(names, QStringLiteral("8"), QStringLiteral("1")), QString());
  // The shipped catalogue names the photo book's square category.
  EXPECT_EQ(GetProductCategoryName(state(), QStringLiteral("2400000"), QStringLiteral("58")),
            QStringLiteral("方形 20×20 公分"));
}

TEST_F(ProductPagesTest, HomePageOpensTheCategoryPageAndItsTools) {
  state().EditionSiteUrl = world_.shop->Address() + QStringLiteral("/site/VL/");
  frmProductMain home(state(), world_.services, steps_);
  home.resize(1920, 1000);
  home.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
  EXPECT_EQ(home.ProductButton(0)->text(), QStringLiteral("相片書"));
  EXPECT_EQ(home.Command4()->text(), QStringLiteral("開啟作品"));
  EXPECT_FALSE(home.Command4()->geometry().intersects(home.Command1()->geometry()));
  EXPECT_LE(home.Command2()->geometry().right(), home.width());
  SaveScreen(home, QStringLiteral("home-1920"));
  home.resize(1024, 680);
  EXPECT_LE(home.ProductButton(25)->geometry().bottom(), home.height());
  SaveScreen(home, QStringLiteral("home-1024"));
  // The visit is counted with one plain request to the edition site.
  EXPECT_TRUE(WaitUntil(
      [&] { return world_.Requests().contains(QStringLiteral("GET /site/VL/Velloran_Analytics.htm")); }));

  QTest::mouseClick(home.ProductButton(0), Qt::LeftButton);
  EXPECT_TRUE(home.isHidden());
  ASSERT_TRUE(steps_.category_);
  EXPECT_EQ(world_.services.calls, QStringList{QStringLiteral("1 frmProductType 0")});
  EXPECT_EQ(steps_.category_->ProductType(), QStringLiteral("2400000"));
  ASSERT_EQ(steps_.category_->TabCount(), 2);
  EXPECT_EQ(steps_.category_->CommandTab(0)->text(), QStringLiteral("方形 20×20 公分"));

  home.show();
  QTest::mouseClick(home.Command1(), Qt::LeftButton);
  QTest::mouseClick(home.Command2(), Qt::LeftButton);
  home.show();
  QTest::mouseClick(home.Command4(), Qt::LeftButton);
  EXPECT_EQ(steps_.calls, (QStringList{QStringLiteral("order query ") + world_.shop->OrderPagesAddress() +
                                           QStringLiteral("/order/OrderInfo.aspx?id=WD-1%202%2F3"),
                                       QStringLiteral("open https://help.example.com/remote"),
                                       QStringLiteral("works list")}));
}

TEST_F(ProductPagesTest, TabsFollowTheCategoryFileAndThePicturesStep) {
  const QString three =
      Put(QStringLiteral("three.xml"),
          "<products protype=\"2400000\"><productCategory proid=\"58\" name=\"A\">"
          "<showpicture url=\"data/images/photoBook/square-1.jpg\"/>"
          "<showpicture url=\"data/images/photoBook/missing.jpg\"/>"
          "<showpicture url=\"../../../etc/passwd\"/>"
          "<showpicture url=\"data/images/photoBook/square-2.jpg\"/></productCategory>"
          "<productCategory proid=\"59\" name=\"B\"/><productCategory proid=\"60\" name=\"C\"/>"
          "</products>");
  const QString five =
      Put(QStringLiteral("five.xml"),
          "<products protype=\"2400000\"><productCategory proid=\"1\" name=\"1\"/>"
          "<productCategory proid=\"2\" name=\"2\"/><productCategory proid=\"3\" name=\"3\"/>"
          "<productCategory proid=\"4\" name=\"4\"/><productCategory proid=\"5\" name=\"5\"/>"
          "</products>");
  frmProductType& page = steps_.ProductCategoryPage();
  page.resize(1400, 860);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.InitForm(five);
  EXPECT_EQ(page.TabCount(), 5);
  page.InitForm(three);
  ASSERT_EQ(page.TabCount(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(page.CommandTab(i)->x(), page.CommandTab(0)->x());
    EXPECT_GT(page.CommandTab(i)->y(), page.CommandTab(i - 1)->geometry().bottom());
  }
  EXPECT_EQ(page.SelectedTab(), 0);
  EXPECT_FALSE(page.CommandTab(0)->isEnabled());
  // Only the two pictures that exist below data\flash are in the strip.
  ThumbnailListModel& strip = *page.ImageView()->ListModel();
  ASSERT_EQ(strip.Count(), 2);
  EXPECT_TRUE(page.ShownPicture().endsWith(QStringLiteral("square-1.jpg")));
  EXPECT_TRUE(page.Timer1().isActive());
  // The pictures step every two seconds, the first after the last.
  EXPECT_TRUE(WaitUntil([&] { return page.ShownPicture().endsWith(QStringLiteral("square-2.jpg")); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return page.ShownPicture().endsWith(QStringLiteral("square-1.jpg")); }, 5000));

  // Resting the mouse on a thumbnail shows it and stops the stepping.
  EXPECT_TRUE(WaitUntil([&] { return !strip.Picture(1).isNull(); }));
  const QRect second = page.ImageView()->visualRect(strip.index(1));
  // The move is sent to the strip itself, wherever the window system's pointer stands.
  QWidget* viewport = page.ImageView()->viewport();
  QMouseEvent move(QEvent::MouseMove, QPointF(second.center()),
                   viewport->mapToGlobal(QPointF(second.center())), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_TRUE(WaitUntil([&] { return page.Paused(); }, 2000));
  EXPECT_TRUE(page.ShownPicture().endsWith(QStringLiteral("square-2.jpg")));

  // A category without pictures: empty strip and preview, no stepping.
  QTest::mouseClick(page.CommandTab(1), Qt::LeftButton);
  EXPECT_EQ(page.SelectedTab(), 1);
  EXPECT_EQ(strip.Count(), 0);
  EXPECT_TRUE(page.ShownPicture().isEmpty());
  EXPECT_FALSE(page.Timer1().isActive());
}

TEST_F(ProductPagesTest, WeddingCategoryAsksForTheFormatAndGoesOnWithItsProduct) {
  frmProductType& page = steps_.ProductCategoryPage();
  page.resize(1400, 860);
  page.show();
  page.InitForm(
      ResolveIn(state().AppFolder, QStringLiteral("data\\flash\\data\\xml\\photoBook\\Photobook.xml")));
  ASSERT_EQ(page.TabCount(), 2);
  ThumbnailListModel& strip = *page.ImageView()->ListModel();
  EXPECT_TRUE(WaitUntil([&] { return strip.Count() > 0 && !strip.Picture(strip.Count() - 1).isNull(); }));
  page.resize(1920, 1000);
  SaveScreen(page, QStringLiteral("category-1920"));

  {
    // Closed without a choice: the page stays on the wedding category, and a resize asks nothing.
    WeddingAnswerer close(-1);
    QTest::mouseClick(page.CommandTab(1), Qt::LeftButton);
    EXPECT_EQ(close.shown, 1);
    EXPECT_EQ(close.caption, QStringLiteral("婚紗精裝"));
    EXPECT_EQ(page.SelectedTab(), 1);
    EXPECT_TRUE(page.WeddingProID.isEmpty());
    page.resize(1300, 800);
    QTest::qWait(200);  // a while in which no second window is to show
    EXPECT_EQ(close.shown, 1);
    EXPECT_TRUE(world_.services.calls.isEmpty());
  }
  page.resize(1400, 860);
  QTest::mouseClick(page.CommandTab(0), Qt::LeftButton);
  WeddingAnswerer square(1);
  QTest::mouseClick(page.CommandTab(1), Qt::LeftButton);
  ASSERT_EQ(square.shown, 1);
  EXPECT_EQ(steps_.calls, QStringList{QStringLiteral("create 2400000")});
  ASSERT_TRUE(steps_.view_);
  EXPECT_EQ(steps_.view_->ListProType(), QStringLiteral("2400000"));
  EXPECT_EQ(steps_.view_->ListProID(), QStringLiteral("40"));
  EXPECT_TRUE(steps_.view_->FilterStr.isEmpty());  // taken by the list load
  EXPECT_EQ(world_.services.calls, QStringList{QStringLiteral("1 frmTemplateView 0")});
  // The selection moved off the wedding category.
  EXPECT_EQ(page.SelectedTab(), 0);
  EXPECT_TRUE(page.isHidden());
}

TEST_F(ProductPagesTest, NextGoesToTheThemesOfTheTabOrTheChooserForPrints) {
  frmProductType& page = steps_.ProductCategoryPage();
  page.resize(1024, 680);
  page.show();
  page.InitForm(
      ResolveIn(state().AppFolder, QStringLiteral("data\\flash\\data\\xml\\photoBook\\Photobook.xml")));
  ThumbnailListModel& strip = *page.ImageView()->ListModel();
  EXPECT_TRUE(WaitUntil([&] { return strip.Count() > 0 && !strip.Picture(strip.Count() - 1).isNull(); }));
  SaveScreen(page, QStringLiteral("category-1024"));
  EXPECT_LE(page.Command2()->geometry().right(), page.width());
  EXPECT_FALSE(page.Picture1()->geometry().intersects(page.ImageView()->geometry()));
  QTest::mouseClick(page.Command2(), Qt::LeftButton);
  ASSERT_TRUE(steps_.view_);
  EXPECT_EQ(steps_.view_->ListProID(), QStringLiteral("58"));
  EXPECT_EQ(steps_.view_->ImageView()->ListModel()->Count(), 2);
  EXPECT_TRUE(state().CurrentWork);

  // A product the factory cannot make: the customer is told and the page stays.
  const QString unknown =
      Put(QStringLiteral("unknown.xml"),
          "<products protype=\"999\"><productCategory proid=\"1\" name=\"X\"/></products>");
  page.show();
  page.InitForm(unknown);
  world_.services.calls.clear();
  {
    MessageBoxAnswerer answers;
    QTest::mouseClick(page.Command2(), Qt::LeftButton);
    EXPECT_EQ(answers.texts.size(), 1);
  }
  EXPECT_TRUE(page.isVisible());
  EXPECT_TRUE(world_.services.calls.isEmpty());

  // Photo prints go to the photo chooser without a new work.
  const QString prints =
      Put(QStringLiteral("prints.xml"),
          "<products protype=\"100000\"><productCategory proid=\"1\" name=\"P\"/></products>");
  state().CurrentWork.reset();
  page.InitForm(prints);
  steps_.calls.clear();
  QTest::mouseClick(page.Command2(), Qt::LeftButton);
  EXPECT_EQ(steps_.calls, QStringList{QStringLiteral("photo chooser")});
  EXPECT_FALSE(state().CurrentWork);

  // Back leads home.
  page.show();
  world_.services.calls.clear();
  QTest::mouseClick(page.Command1(), Qt::LeftButton);
  EXPECT_EQ(world_.services.calls, QStringList{QStringLiteral("home")});
  EXPECT_FALSE(page.Timer1().isActive());
}

}  // namespace

// The book variants' categories, as the shipped files offer them: tiles 1 and 2 open the album's and
// the note book's, the magazine's and the mini album's files stand beside them for a shop that puts
// them on a tile; Next lists each category's themes from the demo shop in the theme browser.
TEST_F(ProductPagesTest, TheBookVariantsCategoriesListTheirThemesFromTheShop) {
  struct Case {
    int tile;  // the home page's tile, or -1 for a file that no tile opens in this edition
    const char* file;
    const char* type;
    const char* proid;
    const char* category;
    const char* screen;
  };
  const Case cases[] = {
      {1, "PhotobookWD.xml", "200000", "201", "橫式 24×18 公分", "album"},
      {2, "PhotobookLD.xml", "300000", "301", "線圈筆記本 15×21 公分", "notebook"},
      {-1, "Magazine.xml", "3700000", "371", "直式 21×28 公分", "magazine"},
      {-1, "MiniAlbum.xml", "3200000", "59", "方形 12×12 公分", "minialbum"},
  };
  // The shell offers the four books through the factory.
  RegisterBookProducts(world_.world.factory);
  frmProductMain home(state(), world_.services, steps_);
  home.resize(1920, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The catalogue names the category, for the main caption.
    EXPECT_EQ(GetProductCategoryName(state(), QLatin1String(c.type), QLatin1String(c.proid)),
              QString::fromUtf8(c.category));
    if (c.tile >= 0) {
      home.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
      QTest::mouseClick(home.ProductButton(c.tile), Qt::LeftButton);
      ASSERT_TRUE(steps_.category_);
    } else {
      steps_.ProductCategoryPage().InitForm(ResolveIn(
          state().AppFolder, QStringLiteral("data\\flash\\data\\xml\\photoBook\\") + QLatin1String(c.file)));
    }
    frmProductType& page = *steps_.category_;
    page.resize(1920, 1000);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.ProductType(), QLatin1String(c.type));
    ASSERT_EQ(page.TabCount(), 1);
    EXPECT_EQ(page.CommandTab(0)->text(), QString::fromUtf8(c.category));
    ThumbnailListModel& strip = *page.ImageView()->ListModel();
    EXPECT_TRUE(WaitUntil([&] { return strip.Count() == 3 && !strip.Picture(2).isNull(); }));
    SaveScreen(page, QStringLiteral("category-%1").arg(QLatin1String(c.screen)));

    QTest::mouseClick(page.Command2(), Qt::LeftButton);
    ASSERT_TRUE(steps_.view_);
    frmTemplateView& view = *steps_.view_;
    view.resize(1920, 1000);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ThumbnailListModel& themes = *view.ImageView()->ListModel();
    EXPECT_TRUE(WaitUntil([&] { return themes.Count() == 2 && !themes.Picture(1).isNull(); }, 10000))
        << "the two themes of the category";
    EXPECT_TRUE(WaitUntil([&] { return view.PreviewShown(); }, 10000));
    SaveScreen(view, QStringLiteral("themes-%1").arg(QLatin1String(c.screen)));
    view.hide();
    page.hide();
  }
}
