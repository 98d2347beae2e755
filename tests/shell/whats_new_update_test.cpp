// CheckWhatNewsUpdate against a small web service on loopback whose answer each case sets, and
// against the demo shop.
#include "demoshop/demo_shop.h"
#include "engine/online/file_downloader.h"
#include "test_support.h"
#include "ui/shell/whats_new.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

namespace {

// Answers GET requests by path (the query left out) with fixed bodies, counting the requests.
class TinyService : public QObject {
 public:
  // Listening without a port number lets the system pick a free one, so Address() has to be asked
  // after construction. One newConnection signal may stand for several waiting connections, hence
  // the loop until nextPendingConnection() gives null. Answers are written from signal handlers,
  // so they come only while this thread's event loop turns.
  TinyService() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  std::map<QByteArray, QByteArray> bodies;
  std::map<QByteArray, int> requests;

 private:
  void Answer(QTcpSocket* socket) {
    const QByteArray request = socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    QByteArray path = request.split(' ').value(1);
    // The query is dropped so that bodies and requests are keyed by the bare path: "/news.rtf?t=1"
    // counts as "/news.rtf".
    path = path.left(path.indexOf('?') >= 0 ? path.indexOf('?') : path.size());
    ++requests[path];
    // A path without a body still gets status 200, with length 0; the last case but one relies on
    // this to play a service that says nothing.
    const QByteArray body = bodies.count(path) ? bodies[path] : QByteArray();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Qt closes the socket after the pending bytes are written, and the disconnected signal then
    // deletes it.
    socket->disconnectFromHost();
  }
  QTcpServer server_;
};

QByteArray Md5(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

class WhatsNewUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    state.AppFolder = app.Path();
    state.Build.ServiceAddress = service.Address();
    // The digest library is looked for in the program folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"),
                            app.File(QStringLiteral("libVeskor.so"))));
    news = app.File(QStringLiteral("WhatsNew.rtf"));
  }
  // Sets the service's answer to the version query. The digest goes in as given, so a case can
  // announce an empty, wrong or upper-case one.
  void Announce(const QByteArray& md5, const QByteArray& address) {
    service.bodies["/WhatNews.ashx"] =
        "<root><version>V1</version><masterupdate>0</masterupdate><downloadurl>" + address +
        "</downloadurl><md5>" + md5 + "</md5></root>";
  }
  QByteArray NewsAddress() const { return service.Address().toUtf8() + "/news.rtf"; }

  AppState state;
  ProgramScratchFolder app;
  // Declared before the downloader, so it is destroyed after it.
  TinyService service;
  FileDownloader downloader;
  // Path of the news file in the program folder; no file is there until a case puts one or a
  // download is kept.
  QString news;
  const QByteArray fresh = "{\\rtf1 fresh news\\par}";
};

TEST_F(WhatsNewUpdateTest, DownloadsWhatDiffersAndLeavesWhatIsCurrent) {
  service.bodies["/news.rtf"] = fresh;
  Announce(Md5(fresh).toUpper(), NewsAddress());  // the digest's case does not matter
  app.Put(QStringLiteral("WhatsNew.rtf"), "{\\rtf1 old\\par}");
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_EQ(FileBytes(news), fresh);
  EXPECT_EQ(service.requests["/news.rtf"], 1);
  CheckWhatNewsUpdate(state, downloader);  // current now: not fetched again
  EXPECT_EQ(service.requests["/news.rtf"], 1);
}

// The news differs from the file and could be fetched, so the count of 0 shows that the missing
// digest alone stops the download.
TEST_F(WhatsNewUpdateTest, AnAnswerWithoutDigestKeepsTheFile) {
  service.bodies["/news.rtf"] = fresh;
  Announce("", NewsAddress());
  app.Put(QStringLiteral("WhatsNew.rtf"), "{\\rtf1 kept\\par}");
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_EQ(FileBytes(news), QByteArray("{\\rtf1 kept\\par}"));
  EXPECT_EQ(service.requests["/news.rtf"], 0);
}

TEST_F(WhatsNewUpdateTest, ADigestThatNeverMatchesIsTriedTwiceAndLeavesNoFile) {
  service.bodies["/news.rtf"] = fresh;
  // 32 hex digits, the length of a real MD5 digest, but not that of the body served, so each
  // download is turned down.
  Announce(QByteArray(32, 'a'), NewsAddress());
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_EQ(service.requests["/news.rtf"], kWhatsNewAttempts);
  EXPECT_FALSE(QFile::exists(news));
}

TEST_F(WhatsNewUpdateTest, AFileLargerThanTheWindowShowsIsNotKept) {
  // 5 << 20 is 5,242,880 filler bytes, 5,242,888 with the RTF around them. The announced digest is
  // the right one, which leaves the size as the reason for refusal.
  const QByteArray huge = QByteArray("{\\rtf1 ") + QByteArray(5 << 20, 'x') + "}";
  service.bodies["/news.rtf"] = huge;
  Announce(Md5(huge), NewsAddress());
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_FALSE(QFile::exists(news));
}

TEST_F(WhatsNewUpdateTest, AnAddressOffTheServiceIsNotFollowed) {
  // The digest is that of good news, so it is the foreign host that has to stop the download.
  Announce(Md5(fresh), "http://203.0.113.9/news.rtf");
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_FALSE(QFile::exists(news));
  service.bodies.erase("/WhatNews.ashx");  // no answer: nothing changes
  app.Put(QStringLiteral("WhatsNew.rtf"), fresh);
  CheckWhatNewsUpdate(state, downloader);
  EXPECT_EQ(FileBytes(news), fresh);
}

// The demo shop's news: a download that breaks off, or that does not match the announced digest,
// leaves the news file there byte for byte; one that arrives whole and matches replaces it.
TEST(WhatsNewFromTheShop, OnlyANewsFileThatArrivedWholeAndMatchesReplacesTheOldOne) {
  // downloads is the number of requests for the news the shop must have logged: a broken transfer
  // is not tried again, a wrong digest uses up the attempts. A cut_after of -1 sends the news
  // whole.
  struct Case {
    const char* what;
    QString announced_md5;
    qint64 cut_after;
    int downloads;
    bool replaced;
  };
  const Case cases[] = {
      {"cut", {}, 40, 1, false},
      {"wrong digest", QString(32, QLatin1Char('a')), -1, kWhatsNewAttempts, false},
      {"whole and matching", {}, -1, 1, true},
  };
  const QByteArray old_news = "{\\rtf1 the news of last month\\par}";
  // Folders, shop and downloader are new for each case, so the request log counts one case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder shop_folder;
    ProgramScratchFolder app;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/libVeskor.so"),
                            app.File(QStringLiteral("libVeskor.so"))));
    const QString news = app.Put(QStringLiteral("WhatsNew.rtf"), old_news);
    DemoShopOptions options;
    options.designs_folder = shop_folder.File(QStringLiteral("designs"));
    options.data_folder = shop_folder.File(QStringLiteral("data"));
    options.announced_news_md5 = c.announced_md5;
    options.news_cut_after = c.cut_after;
    // 52 bytes, so the cut at 40 falls inside the text.
    const QByteArray shop_news = "{\\rtf1 this month's news, long enough to be cut\\par}";
    shop_folder.Put(QStringLiteral("designs/news/WhatsNew.rtf"), shop_news);
    DemoShop shop(options);
    ASSERT_OK(shop.Start());
    AppState state;
    state.AppFolder = app.Path();
    state.Build.ServiceAddress = shop.Address();
    FileDownloader downloader;

    CheckWhatNewsUpdate(state, downloader);
    EXPECT_EQ(FileBytes(news), c.replaced ? shop_news : old_news);
    // Neither a refused nor an accepted download may leave its temporary file beside the news.
    EXPECT_FALSE(QFile::exists(news + QStringLiteral(".download")));
    EXPECT_EQ(
        FileBytes(shop_folder.File(QStringLiteral("data/requests.log"))).count("GET /news/WhatsNew.rtf"),
        c.downloads);
  }
}

}  // namespace
