// The price page and the remote-help page, each in its dialog, against the demo shop on loopback.
#include "ui/online/frm_online_service.h"
#include "ui/online/frm_price.h"

#include "ui/online/busy_indicator.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"
#include "engine/document/product_document.h"

#include "document_world.h"
#include "screen_shots.h"
#include "shop_fixture.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The empty entry put in front makes the first line of the file text 1, so a text's number is its
// index. A failed ASSERT leaves only this function, and the caller goes on without the texts.
void LoadLanguage(AppState& state) {
  QFile file(QStringLiteral(VELLORAN_LANGUAGE_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  state.LanguageTexts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  state.LanguageTexts.prepend(QString());
}

// Runs a script in the loaded page and returns the value of its last expression. The answer comes
// through a callback, so the event loop is kept running until it is there. The browser must have
// loaded something before, as it has no view until then.
QVariant RunScript(WebPageView* browser, const QString& script) {
  QVariant answer;
  bool done = false;
  browser->View()->page()->runJavaScript(script, [&](const QVariant& value) {
    answer = value;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, 10000);
  return answer;
}

class ShopPagesTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    AppState& state = world_.state;
    LoadLanguage(state);
    state.AppFolder = ProgramFolderIn(scratch_);
    // These addresses are known only once the shop runs, so they are filled in after
    // ShopFixture::SetUp and before a test creates its dialog.
    state.Build.ServiceAddress = shop_->Address();
    state.Build.OrderPageAddress = shop_->OrderPagesAddress();
    state.Build.RemoteHelpAddress = shop_->Address() + QStringLiteral("/help");
  }
  // A photo book of three entries whose cover page holds a picture of two colours.
  ProductDocument& OpenWork() {
    ProductDocument& work = OpenBlankBook(world_, scratch_.File(QStringLiteral("work")), 3);
    // The price page test expects these values again in the query: protype=2400000, proid=58,
    // pcid=7 and Albumtype=1, with pagecount=3 from the three entries above.
    work.ProType = QStringLiteral("2400000");
    work.ProID = QStringLiteral("58");
    work.pcid = QStringLiteral("7");
    work.Shape = 2;
    work.AlbumType = 1;
    QImage cover(600, 300, QImage::Format_RGB32);
    cover.fill(QColor(60, 90, 120));
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before the surface receives it.
    QPainter(&cover).fillRect(QRect(300, 0, 300, 300), QColor(220, 170, 90));
    world_.surface.SetPicture(0, cover);
    // The page has to be on disk, because the posted cover is compared with a thumbnail made from
    // the page file.
    EXPECT_OK(work.SavePage(0));
    return work;
  }
  // Returns the logged requests that contain the given text anywhere in their line, in the order
  // of the log, or none if there is no log yet. "/Pro_Price" therefore finds both price pages,
  // while "/Pro_Price.aspx" finds only the one.
  QStringList Requests(const QString& path) const {
    QFile log(scratch_.File(QStringLiteral("shop/requests.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(path);
  }

  DocumentWorld world_;
};

TEST_F(ShopPagesTest, ThePricePageShowsThePostedCoverAndIsAskedForOnce) {
  ProductDocument& work = OpenWork();
  frmPrice dialog(world_.state);
  dialog.Fn = 0;
  QSignalSpy loads(dialog.WebBrowser1(), &WebPageView::LoadFinished);
  bool covered_at_start = false;
  // The cover's state is noted at the moment of the signal, because by the time the wait for the
  // load returns the cover is hidden again.
  QObject::connect(dialog.WebBrowser1(), &WebPageView::NavigationStarted, &dialog, [&] {
    covered_at_start = dialog.WaitBrowser()->isVisible() && dialog.WaitBrowser()->Animate();
  });
  EXPECT_TRUE(dialog.WaitBrowser()->isHidden());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(loads.wait(30000));
  EXPECT_TRUE(loads.first().first().toBool());
  EXPECT_TRUE(covered_at_start) << "the busy cover shows from the navigation's start";
  EXPECT_TRUE(dialog.WaitBrowser()->isHidden()) << "and goes when the page is there";
  EXPECT_FALSE(dialog.WaitBrowser()->Animate());

  // Comparing the whole list checks the method, the query and that there was exactly one request.
  EXPECT_EQ(
      Requests(QStringLiteral("/Pro_Price.aspx")),
      QStringList{QStringLiteral("POST /Pro_Price.aspx?protype=2400000&proid=58&pcid=7&sort=2&pagecount=3&"
                                 "Albumtype=1")});
  // The page shows the cover as posted: the work's cover picture of the price page's kind.
  const QByteArray cover =
      work.CreateThumb(world_.state.CurrentWorkFolder + QStringLiteral("\\page\\0.pag"), QString(), 2);
  ASSERT_FALSE(cover.isEmpty());
  // Without a picture in the page the script gives an empty string, so the comparison below fails
  // with a readable difference instead of a script error.
  const QString source =
      RunScript(dialog.WebBrowser1(), QStringLiteral("document.querySelector('img') ? "
                                                     "document.querySelector('img').src : ''"))
          .toString();
  EXPECT_EQ(source, QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(cover.toBase64()));
  // A browser reports a natural width of 0 for a picture it cannot decode, so this shows that the
  // posted bytes arrived as a working JPEG.
  EXPECT_EQ(
      RunScript(dialog.WebBrowser1(), QStringLiteral("document.querySelector('img').naturalWidth")).toInt(),
      QImage::fromData(cover, "JPG").width());
  QTest::qWait(300);  // the page's repaint reaches the screen; for the picture only
  SaveScreenShot(dialog, QStringLiteral("price-page"));

  // Away to another window and back: the page is not asked for again.
  QWidget other;
  other.resize(300, 200);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::qWait(500);  // a while in which no second load is to start
  // The spy has collected since before the dialog was shown, so a count of 1 covers both the first
  // activation and the return to the dialog.
  EXPECT_EQ(loads.size(), 1);
  EXPECT_EQ(dialog.Requests(), 1);
  EXPECT_EQ(Requests(QStringLiteral("/Pro_Price.aspx")).size(), 1);
}

TEST_F(ShopPagesTest, ThePricePageByShapeAndPageCount) {
  OpenWork();
  frmPrice dialog(world_.state);
  dialog.Fn = 1;
  dialog.PageCountText = QStringLiteral("21頁");
  QSignalSpy loads(dialog.WebBrowser1(), &WebPageView::LoadFinished);
  dialog.show();
  ASSERT_TRUE(loads.wait(30000));
  // Shape 2 goes out as size=2, and the 21 of the page text as page=11, which is 21 halved and
  // rounded up. No cover is posted here; the request is a GET.
  EXPECT_EQ(Requests(QStringLiteral("/Pro_Pricenoparam.aspx")),
            QStringList{QStringLiteral("GET /Pro_Pricenoparam.aspx?size=2&page=11")});
  EXPECT_TRUE(dialog.WaitBrowser()->isHidden());
}

TEST_F(ShopPagesTest, APriceDialogWithoutACoverLeavesTheBrowserAlone) {
  ProductDocument& work = OpenWork();
  // Page 0 now names a file that does not exist, so no cover picture can be made from it. The
  // dialog must still open, but without asking the shop for anything.
  work.SetPagesFilename(0, QStringLiteral("page\\missing.pag"));
  frmPrice dialog(world_.state);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);  // a while in which no request is to go out
  EXPECT_EQ(dialog.Requests(), 0);
  EXPECT_EQ(dialog.WebBrowser1()->View(), nullptr) << "nothing was loaded";
  EXPECT_TRUE(Requests(QStringLiteral("/Pro_Price")).isEmpty());
}

TEST_F(ShopPagesTest, TheRemoteHelpPageShowsOnceItsFirstNavigationIsDone) {
  QWidget owner;
  owner.resize(1200, 800);
  owner.show();
  frmOnlineService dialog(world_.state, &owner);
  // Connected before the dialog is shown, since showing it is what starts the first navigation.
  QSignalSpy loads(dialog.WebBrowser1(), &WebPageView::LoadFinished);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.WebBrowser1()->isHidden()) << "the browser hides until the page is there";
  EXPECT_TRUE(dialog.WaitBrowser()->isVisible());
  EXPECT_TRUE(dialog.WaitBrowser()->Animate());
  SaveScreenShot(dialog, QStringLiteral("remote-help-waiting"));
  ASSERT_TRUE(loads.wait(30000));
  EXPECT_TRUE(dialog.WebBrowser1()->isVisible());
  EXPECT_TRUE(dialog.WaitBrowser()->isHidden());
  EXPECT_FALSE(dialog.WaitBrowser()->Animate());
  EXPECT_EQ(dialog.WebBrowser1()->Url().path(), QStringLiteral("/help"));
  EXPECT_EQ(Requests(QStringLiteral("/help")), QStringList{QStringLiteral("GET /help")});
  EXPECT_EQ(dialog.geometry().center(), owner.geometry().center()) << "centred on its owner";
  const QString text = RunScript(dialog.WebBrowser1(), QStringLiteral("document.body.innerText")).toString();
  EXPECT_TRUE(text.contains(QStringLiteral("線上客服"))) << text.toStdString();
  QTest::qWait(300);  // the page's repaint reaches the screen; for the picture only
  SaveScreenShot(dialog, QStringLiteral("remote-help"));

  // A later page keeps the browser shown, with no cover over it.
  ASSERT_TRUE(QMetaObject::invokeMethod(dialog.WebBrowser1(), [&] {
    dialog.WebBrowser1()->Navigate(QUrl(shop_->Address() + QStringLiteral("/registe.aspx")));
  }));
  // wait() counts only signals that arrive during the call, so the entry left by the first load
  // does not satisfy it.
  ASSERT_TRUE(loads.wait(30000));
  EXPECT_TRUE(dialog.WebBrowser1()->isVisible());
  EXPECT_TRUE(dialog.WaitBrowser()->isHidden());
}

}  // namespace
