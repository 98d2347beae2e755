/*
 * Drives a frmBrowers window against the demo shop's pages and checks its buttons, its busy
 * indicator and where a navigation ends up. SetUp gives each test a new window, built on an
 * AppState and a RecordingServices that writes calls down instead of acting on them. LoadPage
 * navigates and waits for the end of the load; PageText then reads the text of the loaded page, so
 * it belongs after LoadPage. Clicks are judged by the recorded calls, in their order. A QPointer
 * holds the window because the window can delete itself after a click.
 */
#include "ui/online/order_page_window.h"

#include "ui/controls/window_services.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/web_page_view.h"

#include "engine/core/app_state.h"

#include "screen_shots.h"
#include "shop_fixture.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtEndian>

namespace {

// Gives the four bytes of a number, lowest first, whatever the byte order of the machine: 32
// becomes 20 00 00 00.
QByteArray Long(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// The order summary that an upload posts: sign, digest, work description, cover picture. Its cover
// is busy enough that the body is well above the 8 KB that a server allows a form's body, so that a
// browser that named it a form would show here.
QByteArray OrderSummary() {
  const QByteArray xml =
      QStringLiteral(
          "<AlbumInfo><UserID>mary</UserID><AlbumName>我們的旅行</AlbumName><ProType>2400000</ProType>"
          "<productName>精裝相片書</productName><PageCount>21</PageCount><PageCount>20</PageCount></"
          "AlbumInfo>")
          .toUtf8();
  QImage cover(240, 180, QImage::Format_RGB32);
  // Each remainder bounds its channel, so no colour value wraps round: red runs from 217 - 39 =
  // 178 to 217, green from 200 - 49 = 151 to 200, blue from 169 - 59 = 110 to 169.
  for (int y = 0; y < cover.height(); ++y) {
    for (int x = 0; x < cover.width(); ++x)
      cover.setPixel(x, y, qRgb(0xD9 - (x * 37 + y * 11) % 40, 0xC8 - (x * y) % 50, 0xA9 - (x ^ y) % 60));
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  cover.save(&buffer, "JPG", 90);
  // Each part after the four opening letters has its length in front. The 32 must stay equal to
  // the length of the digest literal. The other two lengths count bytes, not characters, which is
  // why the XML is turned into UTF-8 before its size is taken: a Chinese character there takes
  // three bytes.
  return "PTBK" + Long(32) + QByteArray("0123456789abcdef0123456789abcdef") +
         Long(static_cast<qint32>(xml.size())) + xml + Long(static_cast<qint32>(jpeg.size())) + jpeg;
}

// Turns each window request into one line of text, with flags as 0 or 1, so that a test compares
// the whole sequence at once: ShowModalForm(false, nullptr, false) becomes "ShowModalForm 0 none
// 0". Asking for the product type leaves no line.
class RecordingServices : public WindowServices {
 public:
  void ShowModalForm(bool show, QWidget* form, bool unload) override {
    calls << QStringLiteral("ShowModalForm %1 %2 %3")
                 .arg(show)
                 .arg(form ? QStringLiteral("form") : QStringLiteral("none"))
                 .arg(unload);
  }
  void ShowPhotoPrintList() override { calls << QStringLiteral("ShowPhotoPrintList"); }
  void ShowProductHome() override { calls << QStringLiteral("ShowProductHome"); }
  void CloseCurrentWork() override { calls << QStringLiteral("CloseCurrentWork"); }
  void ShowEditorForProduct(const QString& type, bool unload) override {
    calls << QStringLiteral("ShowEditorForProduct '%1' %2").arg(type).arg(unload);
  }
  QString CurrentProductType() const override { return product_type; }

  QStringList calls;
  // Decides where the back button leads: with the photo print type it asks for the print list,
  // with this default it asks for ShowModalForm. Set it before the click.
  QString product_type = QStringLiteral("2400000");
};

// Opens every address that the system browser is asked to open here instead.
class SystemBrowser : public QObject {
  Q_OBJECT

 public:
  SystemBrowser() {
    // Qt finds the handler by its name at run time, so Open has to stay a slot and the string has
    // to match it.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
  }
  // The handlers are registered for the whole process and point at this object, so they must go
  // before it does; later tests would otherwise open addresses through a destroyed object.
  ~SystemBrowser() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

class OrderPageTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    window_ = new frmBrowers(state_, services_);
    window_->resize(1280, 800);
  }
  // If the window has already unloaded itself the QPointer is null, and deleting null does
  // nothing. Otherwise the window goes here, before the state and services it was built on.
  void TearDown() override { delete window_.data(); }
  bool LoadPage(const QUrl& url, const QByteArray& body = {}, bool post = false) {
    // The spy is connected before the navigation starts, so that even a load that ends at once is
    // seen. The result is true only if the signal came within 30 seconds and its first argument
    // reports success.
    QSignalSpy loaded(window_->WebBrowser1(), &WebPageView::LoadFinished);
    window_->WebBrowser1()->Navigate(url, body, post);
    return loaded.wait(30000) && loaded.first().first().toBool();
  }
  QString PageText() {
    QString text;
    bool done = false;
    // The text comes back later through the callback, so the wait below has to keep the event loop
    // running until done is set.
    window_->WebBrowser1()->View()->page()->toPlainText([&](const QString& plain) {
      text = plain;
      done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    return text;
  }

  AppState state_;
  RecordingServices services_;
  QPointer<frmBrowers> window_;
};

}  // namespace

TEST_F(OrderPageTest, ShowsTheCartPageOfThePostedOrder) {
  window_->LabelInfo(4)->setText(QStringLiteral("訂購作品"));
  window_->ShowFormType(frmBrowers::kOrderPage);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  EXPECT_TRUE(window_->WaitBrowser()->isVisible()) << "the indicator covers the browser at first";
  EXPECT_TRUE(window_->WaitBrowser()->Animate());

  const QByteArray body = OrderSummary();
  // Twice the 8 KB form limit, so that the test cannot pass merely because the body was small
  // enough for a form.
  ASSERT_GT(body.size(), 16 * 1024);
  ASSERT_TRUE(LoadPage(QUrl(OrderUrl(QStringLiteral("/cartd.aspx?id=DISK%2042"))), body, true));
  // The comparison stands inside EXPECT_TRUE so that a mismatch does not print the whole binary
  // body.
  EXPECT_TRUE(FileBytes(scratch_.File(QStringLiteral("shop/carts/0001.bin"))) == body)
      << "the body arrives unchanged";
  EXPECT_TRUE(window_->WaitBrowser()->isHidden());
  EXPECT_FALSE(window_->WaitBrowser()->Animate());
  const QString text = PageText();
  EXPECT_TRUE(text.contains(QStringLiteral("我們的旅行"))) << text;
  EXPECT_TRUE(text.contains(QStringLiteral("NT$ 1,390"))) << text;
  EXPECT_TRUE(window_->BackButton()->isVisible());
  EXPECT_TRUE(window_->HomeButton()->isVisible());
  EXPECT_FALSE(window_->CloseButton()->isVisible());
  QTest::qWait(500);  // the page's repaint reaches the screen; for the picture only
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  window_->screen()
      ->grabWindow(window_->winId())
      .save(QStringLiteral(VELLORAN_SCREENS_DIR "/order-page.png"));

  // The indicator stays away from later pages.
  ASSERT_TRUE(LoadPage(QUrl(OrderUrl(QStringLiteral("/order/OrderInfo.aspx?id=DISK%2042")))));
  EXPECT_TRUE(window_->WaitBrowser()->isHidden());
}

// Goes through three windows, since a click may unload the one it was made in: back with a book as
// the current product, back with photo prints, then home. The recorded calls are cleared between
// them, so each comparison sees one click only.
TEST_F(OrderPageTest, BackAndHomeGoThroughTheWindowServices) {
  window_->ShowFormType(frmBrowers::kOrderPage);
  window_->show();
  QTest::mouseClick(window_->BackButton(), Qt::LeftButton);
  EXPECT_EQ(services_.calls, QStringList{QStringLiteral("ShowModalForm 0 none 0")});
  // The deletion happens only once events run again, so it is waited for and not checked straight
  // after the click.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_.isNull(); }, 5000)) << "the window unloads itself";

  services_.calls.clear();
  services_.product_type = QString::fromUtf16(frmBrowers::kPhotoPrintType);
  window_ = new frmBrowers(state_, services_);
  window_->ShowFormType(frmBrowers::kOrderPage);
  window_->show();
  QTest::mouseClick(window_->BackButton(), Qt::LeftButton);
  EXPECT_EQ(services_.calls, QStringList{QStringLiteral("ShowPhotoPrintList")});
  // Carries out deletions that are still queued, before window_ is given the next window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  services_.calls.clear();
  window_ = new frmBrowers(state_, services_);
  window_->ShowFormType(frmBrowers::kOrderPage);
  window_->show();
  QTest::mouseClick(window_->HomeButton(), Qt::LeftButton);
  // The order is part of the check: the current work is closed first, then the editor gets an
  // empty product type with the unload flag set, and the product home comes last.
  EXPECT_EQ(services_.calls,
            (QStringList{QStringLiteral("CloseCurrentWork"), QStringLiteral("ShowEditorForProduct '' 1"),
                         QStringLiteral("ShowProductHome")}));
}

TEST_F(OrderPageTest, OrderQueryShowsOnlyTheCloseButton) {
  window_->ShowFormType(frmBrowers::kOrderQuery);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  EXPECT_FALSE(window_->BackButton()->isVisible());
  EXPECT_FALSE(window_->HomeButton()->isVisible());
  EXPECT_TRUE(window_->CloseButton()->isVisible());
  // QRect::right() is the last column inside the button, one less than its left edge plus its
  // width. With a window 1280 wide and a gap of 12 it is 1280 - 1 - 12 = 1267.
  EXPECT_EQ(window_->CloseButton()->geometry().right(), window_->width() - 1 - 12);
  QTest::mouseClick(window_->CloseButton(), Qt::LeftButton);
  EXPECT_EQ(services_.calls, QStringList{QStringLiteral("ShowProductHome")});
}

TEST_F(OrderPageTest, ContentStaysInItsViewAndNewWindowsGoToTheSystemBrowser) {
  window_->show();
  ASSERT_TRUE(LoadPage(QUrl(Url(QStringLiteral("/help")))));
  QWebEnginePage* page = window_->WebBrowser1()->View()->page();
  page->runJavaScript(QStringLiteral("location.href = 'file:///etc/hostname';"));
  QTest::qWait(1500);  // a while in which the refused navigation is not to happen
  EXPECT_EQ(window_->WebBrowser1()->Url().scheme(), QStringLiteral("http"));
  // The address alone does not prove that the page stayed, so its text is checked as well.
  EXPECT_TRUE(PageText().contains(QStringLiteral("線上客服")));

  // Created only now and local to this test, so the system browser is replaced just for the
  // window.open below.
  SystemBrowser browser;
  const QString outside = Url(QStringLiteral("/registe.aspx"));
  page->runJavaScript(QStringLiteral("window.open('%1');").arg(outside));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 10000));
  // value(0) gives an empty address when nothing was opened, so a failed wait above ends in a
  // failed comparison and not in an access outside the list.
  EXPECT_EQ(browser.opened.value(0), QUrl(outside));
  EXPECT_EQ(window_->WebBrowser1()->Url().path(), QStringLiteral("/help"));
}

#include "order_page_window_test.moc"
#include "test_support.h"
