// The theme list without a window, against the demo shop on loopback: the shop's list, an answer that
// breaks off, and the cached list when the shop gives nothing that reads.
#include "engine/templates/theme_list.h"

#include "demoshop/demo_shop.h"
#include "engine/core/app_state.h"
#include "engine/online/file_downloader.h"
#include "test_support.h"

#include <QFile>

#include <memory>

namespace {

const QString kPhotoBook = QStringLiteral("2400000");
const QString kSquareBook = QStringLiteral("58");

// A cached list of one theme, as a theme download leaves it.
const QByteArray kCachedList =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><ArrayOfTemplate><Template><id>24001</id><proid>58</proid>"
    "<Caption>\xe9\x9d\x9c\xe5\xa5\xbd</Caption><Data>{\"uwid\":\"24001\"}</Data></Template></"
    "ArrayOfTemplate>";

class ThemeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.AppFolder = ProgramFolderIn(scratch_);
    state_.Build.EditionID = QStringLiteral("EDITION A&B");
    StartShop({});
  }
  void StartShop(DemoShopOptions options) {
    if (shop_) shop_->Stop();
    options.designs_folder = QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS);
    options.data_folder = scratch_.File(QStringLiteral("shop"));
    shop_ = std::make_unique<DemoShop>(options);
    ASSERT_OK(shop_->Start());
    state_.Build.ServiceAddress = shop_->Address();
  }
  void PutCache() const {
    scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/flash/data/xmlcache/2400000.xml"), kCachedList);
  }
  QStringList Requests() const {
    QFile log(scratch_.File(QStringLiteral("shop/requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  Result<ThemeList> Load() { return LoadThemeList(downloader_, state_, kPhotoBook, kSquareBook); }

  ScratchFolder scratch_;
  AppState state_;
  std::unique_ptr<DemoShop> shop_;
  FileDownloader downloader_;  // goes first, so that no connection keeps the shop from stopping
};

TEST_F(ThemeListTest, TheShopsListIsAskedForOnceAndReadInOrder) {
  PutCache();  // the shop's answer is preferred to the cache
  Result<ThemeList> list = Load();
  ASSERT_OK(list);
  EXPECT_TRUE(list->online);
  ASSERT_EQ(list->themes.size(), 2u);
  EXPECT_EQ(ThemeText(list->themes[0], "Caption"), QStringLiteral("靜好"));
  EXPECT_EQ(ThemeText(list->themes[0], "proid"), kSquareBook);
  EXPECT_TRUE(ThemeText(list->themes[0], "Data").contains(QStringLiteral("uwid")));
  EXPECT_TRUE(ThemeText(list->themes[0], "NoSuchField").isEmpty());
  // One request, its values escaped.
  EXPECT_EQ(Requests(), QStringList{QStringLiteral(
                            "GET /serachFlash.ashx?prot=2400000&Proid=58&ps=10000&pi=1&SN=EDITION%20A%26B")});
}

TEST_F(ThemeListTest, AnAnswerThatBreaksOffFallsBackToTheCache) {
  DemoShopOptions cut;
  cut.theme_list_cut_after = 200;
  StartShop(cut);
  // Without a cache there is no list, and the failure names both reasons.
  Result<ThemeList> none = Load();
  ASSERT_FALSE(none.has_value());
  EXPECT_TRUE(none.error().contains(QStringLiteral("the service gave"))) << none.error();
  EXPECT_TRUE(none.error().contains(QStringLiteral("no cached list"))) << none.error();

  PutCache();
  Result<ThemeList> cached = Load();
  ASSERT_OK(cached);
  EXPECT_FALSE(cached->online);
  ASSERT_EQ(cached->themes.size(), 1u);
  EXPECT_EQ(ThemeText(cached->themes[0], "Caption"), QStringLiteral("靜好"));
}

TEST_F(ThemeListTest, WithTheShopDownTheCacheIsReadAndAnUnreadableCacheFails) {
  shop_->Stop();
  PutCache();
  Result<ThemeList> cached = Load();
  ASSERT_OK(cached);
  EXPECT_FALSE(cached->online);
  EXPECT_EQ(cached->themes.size(), 1u);

  scratch_.Put(ProgramFolderName() + QStringLiteral("/Data/flash/data/xmlcache/2400000.xml"),
               kCachedList.left(60));
  Result<ThemeList> spoiled = Load();
  ASSERT_FALSE(spoiled.has_value());
  EXPECT_TRUE(spoiled.error().contains(QStringLiteral("not XML"))) << spoiled.error();
  // A product type that is no plain name never reaches the folder.
  EXPECT_FALSE(ReadCachedThemeList(state_, QStringLiteral("../2400000")).has_value());
}

}  // namespace
