/*
 * Checks the login from the typed name and password to the remembered settings, and the addresses
 * of the shop's pages. Values are trimmed and encoded into a query, ValidateLogin sends it through
 * a FileDownloader, and the answer decides whether AppState keeps the user. Remembered logins are
 * split: the name and the check box go to an INI file, the password to a secret store. The address
 * tests work on text alone and need no shop; only ValidateLoginTest starts one.
 */
#include "engine/online/login.h"
#include "engine/online/login_settings.h"
#include "engine/online/shop_page_addresses.h"

#include "engine/core/app_state.h"
#include "engine/core/ini_file.h"
#include "engine/online/file_downloader.h"
#include "platform/safe_file.h"
#include "platform/secret_store.h"

#include "shop_fixture.h"
#include "test_support.h"

#include <QFile>
#include <QUrlQuery>

namespace {

// Only "&", "=" and "%" are encoded, as they would split a pair or look like a code. So "a&p=b"
// becomes "a%26p%3Db", while a blank, "+", "#", "?" and "/" stay. Empty input still yields both
// keys.
TEST(LoginQuery, EncodesOnlyWhatWouldChangeItsShape) {
  struct Case {
    QString user, password, query;
  };
  const Case cases[] = {
      {QStringLiteral("demo"), QStringLiteral("velloran"), QStringLiteral("u=demo&p=velloran")},
      // Trimmed for the query; a blank inside stays.
      {QStringLiteral("  mary lee "), QStringLiteral(" pw "), QStringLiteral("u=mary lee&p=pw")},
      {QStringLiteral("a&p=b"), QStringLiteral("100%=x"), QStringLiteral("u=a%26p%3Db&p=100%25%3Dx")},
      // Chinese letters and the other signs pass as they stand (the scrambler leaves the letters).
      {QStringLiteral("王小明"), QStringLiteral("+#?/"), QStringLiteral("u=王小明&p=+#?/")},
      {QString(), QString(), QStringLiteral("u=&p=")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginQuery(c.user, c.password), c.query) << c.user.toStdString();
    // The round trip is compared with the trimmed password, since the outer blanks are not part of
    // what is sent.
    EXPECT_EQ(DecodeLoginValue(EncodeLoginValue(c.password.trimmed())), c.password.trimmed());
  }
  // "%25" decodes once: an encoded code is not decoded again; other "%" sequences stay.
  EXPECT_EQ(DecodeLoginValue(QStringLiteral("%2526%3d%41%")), QStringLiteral("%26=%41%"));
}

// The whole answer is compared without trimming, so even a line break after "true" refuses the
// login. A server page that adds one would lock everybody out.
TEST(LoginAnswer, OnlyTrueInAnyCaseWithNothingAround) {
  for (const char* yes : {"true", "TRUE", "True"})
    EXPECT_TRUE(IsLoginAccepted(QString::fromLatin1(yes))) << yes;
  for (const char* no : {"true\n", " true", "false", "", "1", "truer"})
    EXPECT_FALSE(IsLoginAccepted(QString::fromLatin1(no))) << no;
}

class ValidateLoginTest : public ShopFixture {
 protected:
  // The accounts must be in the options before StartShop, and the address is read from the started
  // shop. The second account holds "&", "=", "%", a blank and a Chinese letter, so it can log in
  // only if encoding and decoding match on both sides.
  void SetUp() override {
    DemoShopOptions options;
    options.accounts = {{QStringLiteral("demo"), QStringLiteral("velloran")},
                        {QStringLiteral("陳 a&b"), QStringLiteral("p=1%")}};
    StartShop(options);
    state_.Build.ServiceAddress = shop_->Address();
  }
  AppState state_;
  FileDownloader downloader_;
};

TEST_F(ValidateLoginTest, TheShopDecidesAndTheNameIsKeptAsTyped) {
  // The query carries the trimmed values, which is why the shop accepts them with blanks around,
  // while CurrentUserID keeps the blanks.
  EXPECT_TRUE(ValidateLogin(state_, downloader_, QStringLiteral(" demo "), QStringLiteral("velloran ")));
  EXPECT_EQ(state_.CurrentUserID, QStringLiteral(" demo ")) << "untrimmed, as typed";
  EXPECT_FALSE(ValidateLogin(state_, downloader_, QStringLiteral("demo"), QStringLiteral("wrong")));
  EXPECT_EQ(state_.CurrentUserID, QString()) << "a refused login clears the user";
  // Values with the query's own signs and Chinese letters arrive whole.
  EXPECT_TRUE(ValidateLogin(state_, downloader_, QStringLiteral("陳 a&b"), QStringLiteral("p=1%")));
  // Nearly the same characters with the border between name and password moved. Proper encoding
  // keeps the two values apart, so this matches no account.
  EXPECT_FALSE(ValidateLogin(state_, downloader_, QStringLiteral("陳 a"), QStringLiteral("b&p=p=1%")));

  // The build's key must be the shop's.
  state_.Build.ScramblerKey = QStringLiteral("NotTheShopsKey");
  EXPECT_FALSE(ValidateLogin(state_, downloader_, QStringLiteral("demo"), QStringLiteral("velloran")));

  // No shop: the request fails, and so does the login.
  state_.Build.ScramblerKey.clear();
  shop_->Stop();
  // The refusals above already left the name empty. Putting a name in first shows that a failed
  // request clears it too.
  state_.CurrentUserID = QStringLiteral("someone");
  EXPECT_FALSE(ValidateLogin(state_, downloader_, QStringLiteral("demo"), QStringLiteral("velloran")));
  EXPECT_EQ(state_.CurrentUserID, QString());
}

class LoginSettingsTest : public ::testing::Test {
 protected:
  QString Ini() const { return scratch_.File(QStringLiteral("Login.ini")); }
  // Reads the raw bytes instead of single INI values, so a password is found under whatever key it
  // might be written. A file that cannot be opened gives an empty array.
  QByteArray IniBytes() const {
    QFile file(Ini());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  ScratchFolder scratch_;
  MemorySecretStore secrets_;
};

TEST_F(LoginSettingsTest, ThePasswordGoesToTheStoreOnlyWithTheBox) {
  // First use: nothing.
  LoadedLoginSettings loaded = LoadLoginSettings(Ini(), secrets_);
  EXPECT_EQ(loaded.settings.user_name, QString());
  EXPECT_FALSE(loaded.settings.save_password);

  EXPECT_FALSE(SaveLoginSettings(Ini(), secrets_, {QStringLiteral(" mary "), QStringLiteral("s3cret!"), true})
                   .store_unavailable);
  EXPECT_FALSE(IniBytes().contains("s3cret")) << IniBytes().toStdString();
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("SavePassword"), Ini()),
            QStringLiteral("1"));
  // The password is saved under the key of " mary ", yet the load below, which gets "mary" back
  // from the INI file, still finds it. LoginSecretKey therefore has to give the same key with and
  // without the outer blanks.
  EXPECT_EQ(secrets_.Secrets().value(LoginSecretKey(QStringLiteral(" mary "))), QStringLiteral("s3cret!"));
  loaded = LoadLoginSettings(Ini(), secrets_);
  EXPECT_EQ(loaded.settings.user_name, QStringLiteral("mary"))
      << "an INI value comes back without its outer blanks";
  EXPECT_EQ(loaded.settings.password, QStringLiteral("s3cret!"));
  EXPECT_TRUE(loaded.settings.save_password);

  // The box cleared: the name stays, the password leaves the store.
  (void)SaveLoginSettings(Ini(), secrets_, {QStringLiteral(" mary "), QStringLiteral("s3cret!"), false});
  EXPECT_TRUE(secrets_.Secrets().isEmpty());
  loaded = LoadLoginSettings(Ini(), secrets_);
  EXPECT_EQ(loaded.settings.user_name, QStringLiteral("mary"));
  EXPECT_EQ(loaded.settings.password, QString());
  EXPECT_FALSE(loaded.settings.save_password);

  // Another name: the previous name's password does not stay behind.
  (void)SaveLoginSettings(Ini(), secrets_, {QStringLiteral("ann"), QStringLiteral("one"), true});
  (void)SaveLoginSettings(Ini(), secrets_, {QStringLiteral("bob"), QStringLiteral("two"), true});
  // The second save is given only the new name, so it has to find ann's entry from what was saved
  // before. Otherwise each change of user would leave one more password in the store.
  EXPECT_EQ(secrets_.Secrets().keys(), QStringList{LoginSecretKey(QStringLiteral("bob"))});
}

TEST_F(LoginSettingsTest, AnOldPasswordLineIsEmptiedAndAMissingStoreIsTold) {
  // A settings file that still holds a readable password. Loading must ignore that line, and the
  // next save must remove its text from the file.
  ASSERT_OK(WriteFileSafely(Ini(), "[SETTING]\r\nUserName=mary\r\nPassword=plain-old\r\nSavePassword=1\r\n"));
  const LoadedLoginSettings old = LoadLoginSettings(Ini(), secrets_);
  EXPECT_EQ(old.settings.password, QString()) << "a password of the file is never read";
  (void)SaveLoginSettings(Ini(), secrets_, {QStringLiteral("mary"), QStringLiteral("new"), true});
  EXPECT_FALSE(IniBytes().contains("plain-old")) << IniBytes().toStdString();

  secrets_.SetUnavailable(true);
  EXPECT_TRUE(SaveLoginSettings(Ini(), secrets_, {QStringLiteral("mary"), QStringLiteral("new"), true})
                  .store_unavailable);
  EXPECT_TRUE(LoadLoginSettings(Ini(), secrets_).store_unavailable);
  // The store is still unavailable here. The flag reports a password that could not be kept, not
  // the state of the store, so saving without the box gives no warning.
  EXPECT_FALSE(SaveLoginSettings(Ini(), secrets_, {QStringLiteral("mary"), QStringLiteral("new"), false})
                   .store_unavailable)
      << "nothing was to be kept";
}

TEST(PriceAddress, EveryValueStaysInItsOwnKey) {
  // The values are given by position, so the order of the fields in PriceKeys matters. Several
  // hold signs with a meaning in an address: an unencoded "&x=1" would add a key, and "#top" would
  // cut off the rest as a fragment.
  const PriceKeys keys{QStringLiteral("2400000"), QStringLiteral("58&x=1"), QStringLiteral("a+b c"),
                       QStringLiteral("2"),       QStringLiteral("21#top"), QStringLiteral("相片%")};
  const QUrl url = PriceWithCoverAddress(QStringLiteral("http://127.0.0.1:8082"), keys);
  EXPECT_EQ(url.path(), QStringLiteral("/Pro_Price.aspx"));
  EXPECT_TRUE(url.fragment().isEmpty());
  const QUrlQuery query(url);
  QStringList names;
  for (const auto& item : query.queryItems()) names << item.first;
  // Compares the complete list of names, so a stray "x" from "58&x=1" would show up as a seventh
  // entry.
  EXPECT_EQ(names,
            (QStringList{QStringLiteral("protype"), QStringLiteral("proid"), QStringLiteral("pcid"),
                         QStringLiteral("sort"), QStringLiteral("pagecount"), QStringLiteral("Albumtype")}));
  const auto value = [&](const char* key) {
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
  };
  EXPECT_EQ(value("proid"), keys.proid);
  EXPECT_EQ(value("pcid"), keys.pcid) << "a plus is not a blank";
  EXPECT_EQ(value("sort"), QStringLiteral("2")) << "sort carries the shape";
  EXPECT_EQ(value("pagecount"), keys.pagecount);
  EXPECT_EQ(value("Albumtype"), keys.albumtype);
  // Checks the bytes that go out, because QUrlQuery itself does not read "+" as a blank while many
  // servers do. Only "%2B" reaches them as a plus.
  EXPECT_TRUE(url.toEncoded().contains("pcid=a%2Bb%20c")) << url.toEncoded().toStdString();
}

// A sheet has two pages, so 20 pages give 10 and 21 give 11. The number is read from the start of
// the text: " 7 pages" counts as 7 and gives 4. Text without a number and negative counts give 0.
TEST(PriceAddress, ByShapeTakesHalfThePagesRoundedUp) {
  const std::pair<const char*, int> cases[] = {{"20", 10}, {"21", 11}, {"21頁", 11}, {" 7 pages", 4},
                                               {"", 0},    {"頁", 0},  {"-3", 0},    {"1", 1}};
  for (const auto& [text, sheets] : cases)
    EXPECT_EQ(PriceSheetCount(QString::fromUtf8(text)), sheets) << text;
  EXPECT_EQ(PriceByShapeAddress(QStringLiteral("https://shop.example:8082"), QStringLiteral("3"),
                                QStringLiteral("20"))
                .toString(),
            QStringLiteral("https://shop.example:8082/Pro_Pricenoparam.aspx?size=3&page=10"));
}

// The page name is added to the service address, and its scheme and port stay as they are.
TEST(LoginAddress, OnTheServiceAddressAsItStands) {
  EXPECT_EQ(LoginAddress(QStringLiteral("https://shop.example")),
            QStringLiteral("https://shop.example/validate.aspx"));
  EXPECT_EQ(RegistrationAddress(QStringLiteral("http://127.0.0.1:8081")),
            QStringLiteral("http://127.0.0.1:8081/registe.aspx"));
}

// The help page follows the scheme of the service: with an https service an http help address
// changes to https, while its host and path stay the same.
TEST(RemoteHelpAddress, HttpsWhenTheServiceIs) {
  const QString help = QStringLiteral("http://help.example/zhtw/download/windows.aspx");
  EXPECT_EQ(RemoteHelpPageAddress(help, QStringLiteral("http://127.0.0.1:8081")).scheme(),
            QStringLiteral("http"));
  EXPECT_EQ(RemoteHelpPageAddress(help, QStringLiteral("https://shop.example")).toString(),
            QStringLiteral("https://help.example/zhtw/download/windows.aspx"));
}

}  // namespace
