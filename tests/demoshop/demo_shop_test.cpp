#include "demoshop/demo_shop.h"
#include "demoshop/shop_faults.h"
#include "engine/online/login.h"
#include "engine/online/module_security.h"

#include "test_support.h"

#include <httplib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {

// Writes a length field of a package: four bytes, lowest first, whatever the byte order of the
// host. Long(32) gives 20 00 00 00 in hex.
QByteArray Long(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A shop over a scratch folder: designs/ for what it offers, data/ for what it receives.
class ShopTest : public ::testing::Test {
 protected:
  // The two folders and the faults switch are set here over whatever the caller passed; the other
  // options go through unchanged. The folders are the same on a second call, so a new shop finds
  // the carts of the one before it.
  void StartShop(DemoShopOptions options = {}) {
    options.designs_folder = scratch_.File(QStringLiteral("designs"));
    options.data_folder = scratch_.File(QStringLiteral("data"));
    options.faults = true;
    shop_ = std::make_unique<DemoShop>(options);
    ASSERT_OK(shop_->Start());
    // The client is bound to one port, so it has to be made anew after Start, when the shop's port
    // can be asked for.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", shop_->Port());
  }
  QString Data(const QString& relative) const { return scratch_.File(QStringLiteral("data/") + relative); }
  // Writes the file at once and returns what Put returns; Data above only forms a path and touches
  // nothing.
  QString Design(const QString& relative, const QByteArray& bytes) const {
    return scratch_.Put(QStringLiteral("designs/") + relative, bytes);
  }

  // Declared first so that it is destroyed last: members go in reverse order, so the client and
  // then the shop are gone before the folder they work in.
  ScratchFolder scratch_;
  std::unique_ptr<DemoShop> shop_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace

// The log keeps the target as it was sent: "%20" stays encoded, the query stays on, and an address
// the shop does not know is logged like the others. The whole file is compared, so an extra field
// such as a time would fail here.
TEST_F(ShopTest, LogsEveryRequestAsMethodAndTarget) {
  StartShop();
  client_->Get("/SoftwareConnect.ashx?id=KVRNVELLORAN");
  client_->Post("/cartd.aspx?id=SN%20123", std::string("x"), "application/octet-stream");
  client_->Get("/nothing/here?a=1");
  shop_->Stop();
  EXPECT_EQ(FileBytes(Data(QStringLiteral("requests.log"))),
            QByteArray("GET /SoftwareConnect.ashx?id=KVRNVELLORAN\n"
                       "POST /cartd.aspx?id=SN%20123\n"
                       "GET /nothing/here?a=1\n"));
}

// Both ports lead to one shop with one set of carts and one log, so the same three requests are
// made through each port in turn.
TEST_F(ShopTest, AnswersEveryAddressOnTheServicePortAndOnTheOrderPagesPort) {
  StartShop();
  EXPECT_NE(shop_->OrderPagesPort(), shop_->Port());
  EXPECT_EQ(shop_->OrderPagesAddress(), QStringLiteral("http://127.0.0.1:%1").arg(shop_->OrderPagesPort()));
  // The smallest order that is accepted: tag, a 32-byte block, then an empty description and an
  // empty picture. That makes 4 + 4 + 32 + 4 + 4 = 48 bytes.
  const QByteArray order = "NTBK" + Long(32) + QByteArray(32, 'a') + Long(0) + Long(0);
  httplib::Client pages("127.0.0.1", shop_->OrderPagesPort());
  for (httplib::Client* client : {&pages, client_.get()}) {
    auto cart = client->Post("/cartd.aspx?id=D1", order.toStdString(), "application/octet-stream");
    ASSERT_TRUE(cart);
    EXPECT_EQ(cart->status, 200);
    auto query = client->Get("/order/OrderInfo.aspx?id=D1");
    ASSERT_TRUE(query);
    // Order 000001 comes from the first pass, through the order pages port. The second pass finds
    // it again through the service port.
    EXPECT_NE(query->body.find("000001"), std::string::npos);
    EXPECT_EQ(client->Get("/SoftwareConnect.ashx?id=KVRNVELLORAN")->status, 200);
  }
  // The first pass stores 0001 and the second 0002. With a separate count for each port, both
  // passes would have written 0001.
  EXPECT_TRUE(QFile::exists(Data(QStringLiteral("carts/0002.bin")))) << "one cart, whichever port";
  shop_->Stop();
  // One line from each port in the same file.
  EXPECT_EQ(FileBytes(Data(QStringLiteral("requests.log"))).count("POST /cartd.aspx?id=D1\n"), 2);
}

// One port is taken from the running shop on each pass, first the service port and then the order
// pages port; a clash on either must make Start fail as a whole.
TEST_F(ShopTest, PortThatAnotherShopHoldsIsRefused) {
  StartShop();
  for (const bool order_pages : {false, true}) {
    DemoShopOptions options;
    options.designs_folder = scratch_.File(QStringLiteral("designs"));
    // A data folder of its own, so that the second shop does not share the first one's files and
    // the port is what the two contend for.
    options.data_folder = scratch_.File(QStringLiteral("other"));
    (order_pages ? options.order_pages_port : options.port) =
        order_pages ? shop_->OrderPagesPort() : shop_->Port();
    DemoShop other(options);
    EXPECT_FALSE(other.Start().has_value()) << order_pages;
  }
}

// The installer is offered under the MD5 of its content, so the name changes whenever the file
// does. The test works the name out for itself and then looks for it in the answer and in the
// download address.
TEST_F(ShopTest, VersionAnswerNamesTheInstallerByItsDigest) {
  const QString installer = scratch_.Put(QStringLiteral("setup.run"), "#!/bin/sh\ntouch marker\n");
  DemoShopOptions options;
  options.release = QStringLiteral("V2.2.0.4");
  options.installer_file = installer;
  StartShop(options);
  const QString name =
      QString::fromLatin1(QCryptographicHash::hash(FileBytes(installer), QCryptographicHash::Md5).toHex()) +
      QStringLiteral(".run");
  EXPECT_EQ(shop_->InstallerName(), name);

  auto answer = client_->Get("/SoftwareConnect.ashx?id=KVRNVELLORAN");
  ASSERT_TRUE(answer);
  const QString text = QString::fromStdString(answer->body);
  EXPECT_TRUE(text.startsWith(QStringLiteral("<root>"))) << "read as ANSI text: no declaration";
  EXPECT_TRUE(text.contains(QStringLiteral("<version>V2.2.0.4</version>"))) << text;
  // The md5 element holds the full file name, 32 hex digits and ".run", not the bare digest that
  // the news answer gives.
  EXPECT_TRUE(text.contains(QStringLiteral("<md5>%1</md5>").arg(name))) << text;
  EXPECT_TRUE(
      text.contains(QStringLiteral("<downloadurl>%1/update/%2</downloadurl>").arg(shop_->Address(), name)))
      << text;

  auto whole = client_->Get(("/update/" + name).toStdString());
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(QByteArray::fromStdString(whole->body), FileBytes(installer));
  // A download can be resumed. The first line of the script, "#!/bin/sh" with its line end, is 10
  // bytes, so the range from byte 10 must give exactly "touch marker" and its line end, with
  // status 206 for a partial answer.
  auto tail = client_->Get(("/update/" + name).toStdString(), {{"Range", "bytes=10-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(QByteArray::fromStdString(tail->body), FileBytes(installer).mid(10));
  // A name of the right form but with another digest is not found; the shop does not hand out its
  // installer under just any name.
  EXPECT_EQ(client_->Get("/update/0123456789abcdef0123456789abcdef.run")->status, 404);
  // An unknown program id gets an empty body, not an XML answer without a version.
  EXPECT_TRUE(client_->Get("/SoftwareConnect.ashx?id=OTHER")->body.empty());
}

TEST_F(ShopTest, NewsAnswerNamesTheNewsFileAndItsDigest) {
  StartShop();
  auto answer = client_->Get("/WhatNews.ashx?id=KVRNVELLORAN");
  ASSERT_TRUE(answer);
  const QByteArray text = QByteArray::fromStdString(answer->body);
  EXPECT_TRUE(text.startsWith("<root>")) << text.constData();
  const QByteArray url = shop_->Address().toLatin1() + "/news/WhatsNew.rtf";
  EXPECT_TRUE(text.contains("<downloadurl>" + url + "</downloadurl>")) << text.constData();
  auto news = client_->Get("/news/WhatsNew.rtf");
  ASSERT_TRUE(news);
  // rfind with position 0 can only match at the very start, so this is a prefix test.
  EXPECT_TRUE(news->body.rfind("{\\rtf1", 0) == 0);
  // The digest is taken from the bytes just downloaded, so the test holds whatever the news text
  // says.
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(news->body), QCryptographicHash::Md5).toHex();
  EXPECT_TRUE(text.contains("<md5>" + digest + "</md5>")) << text.constData();
  // Where char is signed, bytes from 0x80 up are negative, so c > 0 lets through 1 to 127 only.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; })) << "ASCII only";
  EXPECT_TRUE(client_->Get("/WhatNews.ashx?id=OTHER")->body.empty());
}

// The cut strikes once: the first download ends after 7000 of 20000 bytes and the next one is
// whole, which lets a client's retry be tried out.
TEST_F(ShopTest, FirstInstallerDownloadBreaksOffWhenAsked) {
  const QString installer = scratch_.Put(QStringLiteral("setup.run"), QByteArray(20000, 'i'));
  DemoShopOptions options;
  options.installer_file = installer;
  options.installer_cut_after = 7000;
  StartShop(options);
  const std::string path = ("/update/" + shop_->InstallerName()).toStdString();
  auto first = client_->Get(path);
  // The client may report the broken transfer as no response or as a short body. Either passes;
  // only a complete body fails.
  EXPECT_FALSE(first && first->body.size() == 20000u);
  auto second = client_->Get(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body.size(), 20000u);
}

TEST_F(ShopTest, KeepsEachCartBodyWholeAndShowsTheOrder) {
  StartShop();
  // The name holds an escaped "<b>", to see that it is escaped again on the page. There are two
  // page counts, and the price below follows from 20: 890 + 20 x 25 = 1,390, where 21 would give
  // 1,415.
  const QByteArray xml =
      "<AlbumInfo><productName>相片書 &lt;b&gt;</productName><ProType>2400000</ProType>"
      "<PageCount>21</PageCount><PageCount>20</PageCount></AlbumInfo>";
  // The length counts bytes, not characters: in UTF-8 the three Chinese characters of the name
  // take nine.
  const QByteArray body =
      "PTBK" + Long(32) + QByteArray(32, 'a') + Long(static_cast<qint32>(xml.size())) + xml + Long(3) + "jpg";
  auto answer = client_->Post("/cartd.aspx?id=DISK%2042", body.toStdString(), "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  const QString page = QString::fromStdString(answer->body);
  EXPECT_TRUE(page.contains(QStringLiteral("<th>商品</th><td>相片書 &lt;b&gt;</td>"))) << page;
  EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(page.contains(QStringLiteral("NT$ 1,390"))) << "890 + 20 pages of 25";
  // The stored file is the request body byte for byte, tag and lengths included.
  EXPECT_EQ(FileBytes(Data(QStringLiteral("carts/0001.bin"))), body);

  // Promises a block of 99 bytes and ends right there, after 8 bytes in all.
  const QByteArray broken = "PTBK" + Long(99);
  auto second =
      client_->Post("/Upload_ASHX/AddProToCart2.ashx?sf=1", broken.toStdString(), "application/octet-stream");
  ASSERT_TRUE(second);
  EXPECT_TRUE(QString::fromStdString(second->body).contains(QStringLiteral("無法讀取")));
  // An unreadable body is stored all the same and uses up a number, so the sender's exact bytes
  // can be looked at later.
  EXPECT_EQ(FileBytes(Data(QStringLiteral("carts/0002.bin"))), broken);

  const QString status = QString::fromStdString(client_->Get("/order/OrderInfo.aspx?id=DISK%2042")->body);
  EXPECT_TRUE(status.contains(QStringLiteral("000001"))) << status;
  // The order page shows the orders of the identifier asked for, so a stranger does not see order
  // 000001.
  const QString other = QString::fromStdString(client_->Get("/order/OrderInfo.aspx?id=SOMEONE")->body);
  EXPECT_FALSE(other.contains(QStringLiteral("000001")));
  // The identifier as the browser may send it, blanks at its ends encoded: the same customer.
  const QString padded =
      QString::fromStdString(client_->Get("/order/OrderInfo.aspx?id=%20DISK%2042%20")->body);
  EXPECT_TRUE(padded.contains(QStringLiteral("000001"))) << padded;
}

// Orders live in the data folder, not just in memory. The second StartShop builds a new shop over
// the same folder, which must list the old order and go on counting from it.
TEST_F(ShopTest, RemembersOrdersOfEarlierRuns) {
  StartShop();
  const QByteArray body = "NTBK" + Long(32) + QByteArray(32, 'a') + Long(0) + Long(0);
  client_->Post("/cartd.aspx?id=D1", body.toStdString(), "application/octet-stream");
  shop_->Stop();
  StartShop();
  EXPECT_TRUE(QString::fromStdString(client_->Get("/order/OrderInfo.aspx?id=D1")->body)
                  .contains(QStringLiteral("000001")));
  client_->Post("/cartd.aspx?id=D1", body.toStdString(), "application/octet-stream");
  // A count begun anew would write 0001 again, over the earlier order, and 0002 would not exist.
  EXPECT_TRUE(QFile::exists(Data(QStringLiteral("carts/0002.bin"))));
}

TEST_F(ShopTest, ServesThemeListsAndMaterialsFromItsDesignFolder) {
  Design(QStringLiteral("themes/2400000/Sea01/theme.xml"),
         "<theme caption=\"山海之間\" albumwidth=\"800\" albumheight=\"600\" albumsize=\"2\" proid=\"58\" "
         "pagecount=\"21\" photocount=\"40\"><data>{\"uwid\":\"Sea01\",\"sort\":2}</data>"
         "<template tpid=\"t1\"/></theme>");
  Design(QStringLiteral("themes/2400000/Sea01/t1.tpt"), "TEMPLATE-1");
  Design(QStringLiteral("materials/border/花邊/b1.frm"), "FRAME");
  Design(QStringLiteral("materials/border/花邊/b1.jpg"), "PREVIEW");
  StartShop();

  const QString list = QString::fromStdString(
      client_->Get("/serachFlash.ashx?prot=2400000&Proid=58&ps=10000&pi=1&SN=X")->body);
  EXPECT_TRUE(list.contains(QStringLiteral("<Caption>山海之間</Caption>"))) << list;
  // The address is relative, without a leading slash, and follows from the theme's folder: no
  // thumb.jpg was laid there, yet it is named.
  EXPECT_TRUE(list.contains(QStringLiteral("<ThumbPic>designs/themes/2400000/Sea01/thumb.jpg</ThumbPic>")))
      << list;
  // The data element goes through word for word, since the receiver reads it as JSON.
  EXPECT_TRUE(list.contains(QStringLiteral("<Data>{\"uwid\":\"Sea01\",\"sort\":2}</Data>"))) << list;
  auto file = client_->Get("/designs/themes/2400000/Sea01/t1.tpt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->body, "TEMPLATE-1");
  EXPECT_EQ(file->get_header_value("Content-Type"), "application/octet-stream");
  // A product type of ".." must not lead out of the themes folder; the answer then holds no
  // template element.
  EXPECT_FALSE(QString::fromStdString(client_->Get("/serachFlash.ashx?prot=..")->body)
                   .contains(QStringLiteral("Template>")));

  const QString subjects = QString::fromStdString(
      client_->Post("/SfHandler.ashx?m=GetBorder", std::string("{}"), "text/plain")->body);
  // The folder under border/ becomes the subject, and the .frm and .jpg of the same base name
  // become one entry, with its file and its preview.
  EXPECT_TRUE(subjects.contains(QStringLiteral("<Subject Name=\"花邊\" Index=\"0\">"))) << subjects;
  EXPECT_TRUE(
      subjects.contains(QStringLiteral("Id=\"b1\" TpUrl=\"designs/materials/border/花邊/b1.frm\" "
                                       "PreviewImg=\"designs/materials/border/花邊/b1.jpg\"")))
      << subjects;
  // The same address as in the list, with the folder name percent-encoded as UTF-8: the shop
  // decodes the path before it looks for the file.
  EXPECT_EQ(client_->Get("/designs/materials/border/%E8%8A%B1%E9%82%8A/b1.frm")->body, "FRAME");
}

// The layout request names the work's product type bare, as the program sends it; the shop lists that
// product's layouts only, and none for a request that names no type.
TEST_F(ShopTest, ListsTheLayoutsOfTheProductTypeThatTheRequestNames) {
  // Layouts have one folder level more than borders, the product type, and that level is what the
  // request picks.
  Design(QStringLiteral("materials/layout/200000/1張/ly-a1.lyt"), "ALBUM LAYOUT");
  Design(QStringLiteral("materials/layout/200000/1張/ly-a1.jpg"), "PREVIEW");
  Design(QStringLiteral("materials/layout/2400000/1張/ly-p1.lyt"), "BOOK LAYOUT");
  Design(QStringLiteral("materials/border/花邊/b1.frm"), "FRAME");
  StartShop();
  // Returns an empty text when there is no response, instead of reading through a null result. An
  // empty text would satisfy the checks that something is absent, so those go together with a
  // check that something is present.
  const auto ask = [&](const char* method, const char* body) {
    auto answer = client_->Post(std::string("/SfHandler.ashx?m=") + method, std::string(body), "text/plain");
    return answer ? QString::fromStdString(answer->body) : QString();
  };
  const QString album = ask("GetLayout", "{\"protype\":200000,\"proid\":201,\"sort\":-1,\"sn\":\"X\"}");
  EXPECT_TRUE(
      album.contains(QStringLiteral("Id=\"ly-a1\" TpUrl=\"designs/materials/layout/200000/1張/ly-a1.lyt\" "
                                    "PreviewImg=\"designs/materials/layout/200000/1張/ly-a1.jpg\"")))
      << album;
  EXPECT_FALSE(album.contains(QStringLiteral("ly-p1"))) << album;
  const QString book = ask("GetLayout", "{\"protype\":2400000,\"proid\":58,\"sort\":-1,\"sn\":\"X\"}");
  EXPECT_TRUE(book.contains(QStringLiteral("Id=\"ly-p1\""))) << book;
  EXPECT_FALSE(book.contains(QStringLiteral("ly-a1"))) << book;
  // A type with no value (which is not valid JSON), no type at all, and a type that would climb
  // out of the folder. The answer to all three is a well-formed list with no subjects.
  for (const char* body :
       {"{\"protype\":,\"proid\":-1,\"sort\":-1,\"sn\":\"X\"}", "{}", "{\"protype\":\"..\",\"proid\":58}"}) {
    const QString none = ask("GetLayout", body);
    EXPECT_TRUE(none.contains(QStringLiteral("SubjectArray"))) << body;
    EXPECT_FALSE(none.contains(QStringLiteral("<Subject "))) << body;
  }
  // The other kinds are every product's, with the request's odd empty type as the program sends it.
  EXPECT_TRUE(ask("GetBorder", "{\"protype\":,\"proid\":-1,\"sort\":-1,\"sn\":\"X\"}")
                  .contains(QStringLiteral("Id=\"b1\"")));
  EXPECT_EQ(client_->Get("/designs/materials/layout/200000/1%E5%BC%B5/ly-a1.lyt")->body, "ALBUM LAYOUT");
}

TEST_F(ShopTest, ServesTemplateSetsAndPreviewPicturesOfAThemeAskedInLowerCase) {
  Design(QStringLiteral("themes/2400000/Sea01/theme.xml"),
         "<theme caption=\"山海之間\" albumwidth=\"800\" albumheight=\"600\" albumsize=\"2\" proid=\"58\" "
         "pagecount=\"21\" photocount=\"40\"><data>{\"uwid\":\"Sea01\",\"sort\":2}</data>"
         "<template tpid=\"t1\" tpname=\"封面\"/><template tpid=\"t2\"/><template tpid=\"../evil\"/>"
         "</theme>");
  Design(QStringLiteral("themes/2400000/Sea01/t1.tpt"), "TEMPLATE-1");
  Design(QStringLiteral("themes/2400000/Sea01/middle/00.jpg"), "JPEG");
  StartShop();

  // The theme request comes lower-cased; the shop finds the theme all the same.
  auto set = client_->Post("/SfHandler.ashx?m=GetTemplate",
                           std::string("{\"uwid\":\"sea01\",\"protype\":\"2400000\"}"), "text/plain");
  ASSERT_TRUE(set);
  const QString answer = QString::fromStdString(set->body);
  // The answer uses the folder's own spelling, "Sea01", not the "sea01" of the request, so the
  // addresses built from it also work where file names are case-sensitive.
  EXPECT_TRUE(answer.contains(QStringLiteral("<userWork id=\"Sea01\">"))) << answer;
  EXPECT_TRUE(answer.contains(
      QStringLiteral("tpid=\"t1\" tpurl=\"designs/themes/2400000/Sea01/t1.tpt\" tpname=\"封面\"")))
      << answer;
  // The list comes from theme.xml, not from the files present: t2.tpt was never written and is
  // still listed. Its missing tpname becomes an empty one.
  EXPECT_TRUE(answer.contains(
      QStringLiteral("tpid=\"t2\" tpurl=\"designs/themes/2400000/Sea01/t2.tpt\" tpname=\"\"")))
      << answer;
  EXPECT_FALSE(answer.contains(QStringLiteral("evil"))) << "a template id that is no plain name is left out";
  EXPECT_EQ(client_->Get("/designs/themes/2400000/Sea01/t1.tpt")->body, "TEMPLATE-1");

  const QString middle = QString::fromStdString(
      client_
          ->Post("/SfHandler.ashx?m=GetMiddlepic",
                 std::string("{\"uwid\":\"sea01\",\"protype\":\"2400000\"}"), "text/plain")
          ->body);
  EXPECT_TRUE(middle.contains(QStringLiteral("<mpurl>designs/themes/2400000/Sea01/middle/00.jpg</mpurl>")))
      << middle;
}

TEST_F(ShopTest, AnswersNoThemeForNamesThatAreNoPlainNames) {
  // A real theme.xml beside the themes folder, so that a path that climbs would find something.
  // With type ".." and uwid "secret", themes/../secret/theme.xml is exactly this file, and a 404
  // shows that the names were turned down, not that the file was lacking.
  Design(QStringLiteral("secret/theme.xml"), "<theme caption=\"secret\"/>");
  StartShop();
  for (const char* body : {R"({"uwid":"..","protype":"2400000"})", R"({"uwid":"secret","protype":".."})",
                           R"({"uwid":"x","protype":"../../secret"})"}) {
    auto answer = client_->Post("/SfHandler.ashx?m=GetTemplate", std::string(body), "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404) << body;
  }
  EXPECT_NE(client_->Get("/designs/../secret/theme.xml")->status, 200);
}

TEST_F(ShopTest, FaultAddressesMisbehaveAsNamed) {
  StartShop();
  EXPECT_EQ(client_->Get("/fault/status/500")->status, 500);
  // Sent in chunks, so there is no total length up front; the client has to put 2500 bytes
  // together from the pieces. One byte inside the body is compared with FaultBodyByte, which gives
  // the expected byte for an offset.
  auto chunked = client_->Get("/fault/chunked?size=2500");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->get_header_value("Transfer-Encoding"), "chunked");
  EXPECT_EQ(chunked->body.size(), 2500u);
  EXPECT_EQ(chunked->body[27], FaultBodyByte(27));
  // Announces 5000 bytes and sends 3000. As with the cut installer, no response and a short body
  // are both accepted.
  auto cut = client_->Get("/fault/cut?length=5000&send=3000");
  EXPECT_FALSE(cut && cut->body.size() == 5000u);
}

TEST_F(ShopTest, LoginChecksTheUnscrambledQuery) {
  StartShop();
  QString key = QString::fromLatin1(ModuleSecurity::kDeliveredScramblerKey);
  // Takes key by reference, so the assignment near the end of the test changes what later calls
  // scramble with.
  const auto login = [&](const QString& query) {
    return client_
        ->Post("/validate.aspx", ModuleSecurity::ScrambleText(key, query).toStdString(), "text/plain")
        ->body;
  };
  EXPECT_EQ(login(QStringLiteral("u=demo&p=velloran")), "true");
  EXPECT_EQ(login(QStringLiteral("u=demo&p=wrong")), "false");
  // Two empty values match no account.
  EXPECT_EQ(login(QStringLiteral("u=&p=")), "false");
  EXPECT_EQ(client_->Post("/validate.aspx", std::string("u=demo&p=velloran"), "text/plain")->body, "false")
      << "an unscrambled query is no login";

  // The values are decoded after unscrambling: "%", "&" and "=" arrive encoded and count as
  // themselves, and a name that carries "&p=" cannot move the password.
  DemoShopOptions odd;
  // Name and password contain the separators themselves. Joined without encoding, this account
  // gives "u=王 a&p=b&p=50%=x&y", and so does the user "王 a" with the password "b&p=50%=x&y". The
  // next three checks use that same text, and only the first, with the right name and encoded
  // values, may log in.
  odd.accounts = {{QStringLiteral("王 a&p=b"), QStringLiteral("50%=x&y")}};
  StartShop(odd);
  EXPECT_EQ(login(LoginQuery(QStringLiteral("王 a&p=b"), QStringLiteral("50%=x&y"))), "true");
  EXPECT_EQ(login(QStringLiteral("u=王 a&p=b&p=50%=x&y")), "false") << "unencoded values";
  EXPECT_EQ(login(LoginQuery(QStringLiteral("王 a"), QStringLiteral("b&p=50%=x&y"))), "false");

  // A build with a key of its own: the shop reads the same setting.
  DemoShopOptions options;
  options.scrambler_key = QStringLiteral("AnotherShopKey");
  StartShop(options);
  // Still scrambled with the delivered key, which this shop no longer uses. The fresh options
  // bring back the demo account, so the next login, with the shop's key, succeeds.
  EXPECT_EQ(login(QStringLiteral("u=demo&p=velloran")), "false");
  key = options.scrambler_key;
  EXPECT_EQ(login(QStringLiteral("u=demo&p=velloran")), "true");
}

TEST_F(ShopTest, ThePricePageShowsACoverPostedAsAJpeg) {
  StartShop();
  const std::string address =
      "/Pro_Price.aspx?protype=2400000&proid=58&pcid=1&sort=2&pagecount=21&Albumtype=1";
  // The two bytes a JPEG begins with, then plain text. The space after D8 also ends the hex
  // escape, which would otherwise take in any hex digits that follow.
  const std::string cover = "\xFF\xD8 not much of a picture";
  const auto jpeg = client_->Post(address, cover, "image/jpeg");
  ASSERT_TRUE(jpeg);
  const QString page = QString::fromStdString(jpeg->body);
  EXPECT_TRUE(page.contains(QStringLiteral("data:image/jpeg;base64,") +
                            QString::fromLatin1(QByteArray::fromStdString(cover).toBase64())));
  // No other parameter in the address has the value 2, so the cell can only come from sort.
  EXPECT_TRUE(page.contains(QStringLiteral("<td>2</td>"))) << "sort carries the shape";
  // The same bytes under a form's content type are not shown as a picture: the declared type
  // decides, not the content.
  const auto form = client_->Post(address, cover, "application/x-www-form-urlencoded");
  ASSERT_TRUE(form);
  EXPECT_FALSE(QString::fromStdString(form->body).contains(QStringLiteral("data:image/jpeg")));
}

// A readable package can still be refused when it comes to the wrong cart. Refusal leaves a
// .refused file beside the stored body, and that marker has to outlast a restart.
TEST_F(ShopTest, RefusesCartsOfProductsSentElsewhereAndPackagesThatDoNotHold) {
  StartShop();
  const QByteArray xml = "<AlbumInfo><ProType>3700000</ProType></AlbumInfo>";
  const QByteArray magazine =
      "MAGZ" + Long(32) + QByteArray(32, 'a') + Long(static_cast<qint32>(xml.size())) + xml + Long(3) + "jpg";
  // The magazine's order belongs in the cart without the machine identifier.
  auto wrong = client_->Post("/cartd.aspx?id=D1", magazine.toStdString(), "application/octet-stream");
  ASSERT_TRUE(wrong);
  EXPECT_TRUE(QString::fromStdString(wrong->body).contains(QStringLiteral("無法讀取")));
  EXPECT_EQ(FileBytes(Data(QStringLiteral("carts/0001.bin"))), magazine);
  EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("carts/0001.refused"))));
  auto right = client_->Post("/Upload_ASHX/AddProToCart2.ashx?sf=1", magazine.toStdString(),
                             "application/octet-stream");
  ASSERT_TRUE(right);
  EXPECT_FALSE(QString::fromStdString(right->body).contains(QStringLiteral("無法讀取")));
  EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("carts/0002.refused"))));
  // The refused order is no order after a restart either, and the numbers go on.
  shop_->Stop();
  StartShop();
  client_->Post("/Upload_ASHX/AddProToCart2.ashx?sf=1", magazine.toStdString(), "application/octet-stream");
  // The refused 0001 and the accepted 0002 both count, so the next body is 0003.
  EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("carts/0003.bin"))));

  // A package cut short is kept, and refused so that the uploader says it failed.
  const QByteArray cut = "ALBM" + Long(40) + "<AlbumInfo/>";
  auto upload = client_->Post("/Upload_ASHX/UploadPackage.ashx?user=&name=trip", cut.toStdString(),
                              "application/octet-stream");
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 422);
  EXPECT_TRUE(upload->body.starts_with("REFUSED"));
  // Uploads have a count of their own: three carts have come in by now, yet this is 0001, followed
  // by the name from the request.
  EXPECT_EQ(FileBytes(Data(QStringLiteral("uploads/0001-trip"))), cut);
}
