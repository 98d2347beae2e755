/*
 * Checks FileDownloader from a caller's side: what each request returns, which signals it raises
 * and what it leaves on disk. Most requests go to /fault/ paths of the fixture's shop, whose query
 * sets the length, delay, cut or stall. Recorder collects the signals, and FaultBody rebuilds the
 * expected bytes for comparison. Requests return their result directly, yet timers and slots still
 * run while they wait, and the cancel, nested-request and deletion tests depend on that. Recorded
 * lists grow across requests within a test unless they are cleared, so their expected values
 * follow the order of the calls.
 */
#include "engine/online/file_downloader.h"
#include "engine/online/transfer_texts.h"

#include "demoshop/shop_faults.h"
#include "shop_fixture.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>

namespace {

// Each byte depends on its absolute position through FaultBodyByte, so FaultBody(0, 1000) is also
// the start of FaultBody(0, 2500). Bytes that are missing, shifted or repeated can therefore show
// up in a comparison. A length of zero skips the loop and gives an empty array.
QByteArray FaultBody(std::size_t offset, std::size_t length) {
  QByteArray bytes(static_cast<qsizetype>(length), '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[static_cast<qsizetype>(i)] = FaultBodyByte(offset + i);
  return bytes;
}

// What a control reported, one line per signal.
struct Recorder {
  // The lambdas capture this, so a Recorder has to stay at its address for as long as the control
  // can raise signals. A copied or moved Recorder would not receive anything, since the
  // connections still point to the first one.
  explicit Recorder(FileDownloader& control) {
    QObject::connect(&control, &FileDownloader::DownloadErrors,
                     [this](const QString& text) { errors << text; });
    QObject::connect(&control, &FileDownloader::DownloadEvents,
                     [this](const QString& text) { events << text; });
    QObject::connect(&control, &FileDownloader::DowloadComplete, [this] { ++completes; });
    QObject::connect(
        &control, &FileDownloader::DownloadProgress,
        [this](qint16 percent, const QString& received, const QString& length, const QString& speed) {
          // The two-string arg() fills %2 and %3 in one pass, giving lines such as "50 1.00KB
          // 2.00KB". Speed depends on timing and goes to its own list, which keeps these lines
          // exactly comparable.
          progress << QStringLiteral("%1 %2 %3").arg(percent).arg(received, length);
          speeds << speed;
        });
  }
  QStringList errors;
  QStringList events;
  QStringList progress;
  QStringList speeds;
  int completes = 0;
};

class FileDownloaderTest : public ShopFixture {
 protected:
  // Must be declared before record_, because members are built in declaration order and record_
  // connects to this control in its initializer.
  FileDownloader control_;
  Recorder record_{control_};
};

}  // namespace

TEST(TransferTexts, AmountsSpeedsAndPercentages) {
  // A kilobyte is 1024 bytes here: 1536 / 1024 is 1.50, and 2500 / 1024 is 2.441, shown as 2.44.
  EXPECT_EQ(KilobyteText(1536), QStringLiteral("1.50KB"));
  EXPECT_EQ(KilobyteText(0), QStringLiteral("0.00KB"));
  EXPECT_EQ(KilobyteText(2500), QStringLiteral("2.44KB"));
  // The second argument is in milliseconds: 51200 bytes in 500 ms make 102400 bytes a second,
  // which is 100.00KB.
  EXPECT_EQ(SpeedText(51200, 500), QStringLiteral("100.00KB"));
  ProgressPercent known;
  EXPECT_EQ(known.Next(1, 8), 12) << "12.5 rounds to the even 12";
  EXPECT_EQ(known.Next(3, 8), 38) << "37.5 rounds to the even 38";
  // Needs an object of its own, because without a length the percentage is a count of calls kept
  // inside the object. The byte amount plays no part: the first call passes 0 and still gives 1.
  // The 100th call gives 100, the 101st falls back to 0 and the 102nd gives 1 again.
  ProgressPercent unknown;
  std::vector<int> seen;
  for (int i = 0; i < 102; ++i) seen.push_back(unknown.Next(i, 0));
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[99], 100);
  EXPECT_EQ(seen[100], 0);
  EXPECT_EQ(seen[101], 1);
}

TEST(TransferTexts, StatusMessages) {
  const QString url = QStringLiteral("http://shop/x");
  // An empty optional means the status is no failure. The lines below dereference the result
  // directly, so each of their statuses has to produce a text.
  EXPECT_FALSE(StatusFailureText(200, url, {}).has_value());
  EXPECT_EQ(*StatusFailureText(204, url, {}), QStringLiteral("Nothing to download!"));
  EXPECT_EQ(*StatusFailureText(401, url, {}), QStringLiteral("Authorization failed!"));
  EXPECT_EQ(*StatusFailureText(404, url, {}), QStringLiteral("The file, \"http://shop/x\" was not found!"));
  EXPECT_EQ(*StatusFailureText(0, url, {}), QStringLiteral("Cannot establish connection."));
  // A status without a message of its own falls back to the general text, and an empty third
  // argument is shown there as <nothing>.
  EXPECT_EQ(*StatusFailureText(503, url, {}),
            QStringLiteral("The server returned the following response:\r\r<nothing>"));
}

TEST_F(FileDownloaderTest, GetUrlReadsTheAnswerInChunksWithItsNotices) {
  const QString text = control_.GetUrl(Url(QStringLiteral("/fault/body?length=2048")));
  // GetUrl gives one character for each byte here, so toLatin1 brings the raw body back for the
  // comparison.
  EXPECT_EQ(text.toLatin1(), FaultBody(0, 2048));
  EXPECT_EQ(record_.events, QStringList{QStringLiteral("Getting file information")});
  // The body arrives in steps of 1024 bytes: 1024 of 2048 is 50 percent, then 2048 of 2048 is 100.
  // The last line repeats the final amounts, as one more notice follows the two chunks.
  EXPECT_EQ(record_.progress,
            (QStringList{QStringLiteral("50 1.00KB 2.00KB"), QStringLiteral("100 2.00KB 2.00KB"),
                         QStringLiteral("100 2.00KB 2.00KB")}));
  EXPECT_EQ(record_.completes, 1);
  EXPECT_TRUE(record_.errors.isEmpty()) << record_.errors.join(QLatin1Char('|'));
}

TEST_F(FileDownloaderTest, SpeedIsSampledAfterHalfASecondForTextAndASecondForFiles) {
  // 1024 bytes every 150 ms: about 6.67 kilobytes a second.
  EXPECT_FALSE(control_.GetUrl(Url(QStringLiteral("/fault/body?length=8192&delay=150"))).isEmpty());
  // 8192 bytes make eight chunks of 1024, and the closing notice is the ninth. The ASSERT also
  // protects first() and last() below, which need a list that is not empty.
  ASSERT_EQ(record_.speeds.size(), 9);
  EXPECT_EQ(record_.speeds.first(), QString()) << "no sample before 500 ms";
  const QRegularExpression figure(QStringLiteral("\\A[0-9]+\\.[0-9]{2}KB\\z"));
  EXPECT_TRUE(figure.match(record_.speeds.last()).hasMatch()) << record_.speeds.last();
  // chopped(2) drops the "KB" so that the rest parses as a number. The limits are wide around the
  // expected 6.67 because a busy machine stretches the delays.
  const double speed = record_.speeds.last().chopped(2).toDouble();
  EXPECT_GT(speed, 0.5);
  EXPECT_LT(speed, 10.0);
  // Notices before the first sample carry an empty speed, so the first string matching ".+" marks
  // when sampling began.
  const int text_samples_at =
      static_cast<int>(record_.speeds.indexOf(QRegularExpression(QStringLiteral(".+"))));

  // Without this the index below would find the text request's sample again. At 150 ms a chunk,
  // waiting 1000 ms instead of 500 moves the first sample about three chunks later.
  record_.speeds.clear();
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=8192&delay=150")),
                                    scratch_.File(QStringLiteral("f"))));
  const int file_samples_at =
      static_cast<int>(record_.speeds.indexOf(QRegularExpression(QStringLiteral(".+"))));
  EXPECT_GT(file_samples_at, text_samples_at) << "a file waits a whole second for its first sample";
}

TEST_F(FileDownloaderTest, ChunkedAnswerWithoutLengthCountsThePercentage) {
  const QString path = scratch_.File(QStringLiteral("out.bin"));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/chunked?size=2500")), path));
  EXPECT_EQ(FileBytes(path), FaultBody(0, 2500));
  // 2500 bytes arrive as 1024, 1024 and 452, so the received amounts are 1.00, 2.00 and 2.44KB.
  // The unknown length shows as 0.00KB, and the percentage merely counts the notices, with the
  // closing one as number 4.
  EXPECT_EQ(record_.progress,
            (QStringList{QStringLiteral("1 1.00KB 0.00KB"), QStringLiteral("2 2.00KB 0.00KB"),
                         QStringLiteral("3 2.44KB 0.00KB"), QStringLiteral("4 2.44KB 0.00KB")}));
  EXPECT_EQ(record_.completes, 1);
}

TEST_F(FileDownloaderTest, ErrorStatusesGiveTheirMessagesAndNoCompletion) {
  const QString missing = Url(QStringLiteral("/no/such/file.tpt"));
  EXPECT_EQ(control_.GetUrl(missing), QString());
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/status/500"))), QString());
  EXPECT_FALSE(
      control_.DownloadFile(Url(QStringLiteral("/fault/status/401")), scratch_.File(QStringLiteral("x"))));
  // One entry for each request in the order of the calls. The 404 text quotes the full address as
  // it was passed in, while the 500 text carries the server's status line with its trailing
  // carriage return.
  EXPECT_EQ(
      record_.errors,
      (QStringList{QStringLiteral("The file, \"%1\" was not found!").arg(missing),
                   QStringLiteral(
                       "The server returned the following response:\r\rHTTP/1.1 500 Internal Server Error\r"),
                   QStringLiteral("Authorization failed!")}));
  EXPECT_EQ(record_.completes, 0);
  EXPECT_FALSE(QFile::exists(scratch_.File(QStringLiteral("x"))));
}

TEST_F(FileDownloaderTest, ConnectionCutMidBodyFailsAndKeepsTheGoodFile) {
  // The target exists beforehand, so the test can tell a download that replaces the file only on
  // success from one that writes straight into it: 3000 of the announced 5000 bytes do arrive.
  const QString path = scratch_.Put(QStringLiteral("Data/template/t1.tpt"), "the good template");
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/cut?length=5000&send=3000")), path));
  EXPECT_EQ(FileBytes(path), QByteArray("the good template"));
  // Hidden files are counted too, since a temporary file may carry a hidden name. The one entry is
  // t1.tpt itself.
  EXPECT_EQ(QDir(scratch_.File(QStringLiteral("Data/template"))).entryList(QDir::Files | QDir::Hidden).size(),
            1)
      << "no temporary file stays behind";
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/cut?length=5000&send=3000"))), QString());
  EXPECT_EQ(record_.errors, (QStringList{QString::fromUtf16(kResetText), QString::fromUtf16(kResetText)}));
  EXPECT_EQ(record_.completes, 0);
}

TEST_F(FileDownloaderTest, BodyLongerThanAnnouncedGivesTheAnnouncedBytesOnly) {
  const QString path = scratch_.File(QStringLiteral("out.bin"));
  // The server announces 1000 bytes and sends 3000. The extra 2000 do not turn the request into a
  // failure; they just never reach the file or the text.
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/longer?length=1000&send=3000")), path));
  EXPECT_EQ(FileBytes(path), FaultBody(0, 1000));
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/longer?length=1000&send=3000"))).toLatin1(),
            FaultBody(0, 1000));
}

TEST_F(FileDownloaderTest, StalledServerTimesOut) {
  control_.SetRequestTimeout(1);
  // The stall is tried in two phases, since a limit that covers only the wait for the headers
  // would let a stalled body hang.
  for (const char* phase : {"head", "body"}) {
    record_.errors.clear();
    QElapsedTimer clock;
    clock.start();
    const QString path = scratch_.File(QStringLiteral("out.bin"));
    EXPECT_FALSE(control_.DownloadFile(
        Url(QStringLiteral("/fault/stall?seconds=20&phase=%1").arg(QLatin1String(phase))), path));
    // The server stalls for 20 seconds, so returning in under 10 shows that the control's own
    // limit ended the request.
    EXPECT_LT(clock.elapsed(), 10000) << phase;
    EXPECT_EQ(record_.errors, QStringList{QStringLiteral("Error: Time-out occurred.")}) << phase;
    EXPECT_FALSE(QFile::exists(path));
  }
  EXPECT_EQ(record_.completes, 0);
}

TEST_F(FileDownloaderTest, CancelWhileWaitingOrReadingEndsQuietly) {
  // The timer can fire only because GetUrl keeps processing events while it blocks, so Cancel runs
  // inside the call it ends.
  QTimer::singleShot(200, &control_,
                     &FileDownloader::Cancel);  // while the request waits on the stalled server
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/stall?seconds=20"))), QString());

  const QString path = scratch_.Put(QStringLiteral("old.bin"), "old");
  // This connection stays for the rest of the test and serves both requests below. With 10240
  // bytes the chunks report 10 and then 20 percent, so the second one cancels. The chunked answer
  // has no length and its percentage counts notices, so there the twentieth cancels, long before
  // the roughly 98 chunks of 100000 bytes are through.
  QObject::connect(&control_, &FileDownloader::DownloadProgress, &control_, [this](qint16 percent) {
    if (percent >= 20) control_.Cancel();
  });
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=10240&delay=20")), path));
  EXPECT_EQ(FileBytes(path), QByteArray("old"));

  // A text answer without a length that is cancelled gives nothing, not the part read so far.
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/chunked?size=100000"))), QString());
  // A cancelled request reports neither an error nor a completion, so a caller learns of it only
  // from the empty or false result.
  EXPECT_TRUE(record_.errors.isEmpty()) << record_.errors.join(QLatin1Char('|'));
  EXPECT_EQ(record_.completes, 0);
}

TEST_F(FileDownloaderTest, CancelOnAnIdleControlDoesNotStopTheNextRequest) {
  // With no request running there is nothing to cancel, and the call must not leave a mark that
  // the next request would obey.
  control_.Cancel();
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/body?length=10"))).toLatin1(), FaultBody(0, 10));
}

TEST_F(FileDownloaderTest, SecondRequestOnABusyControlIsRefused) {
  QString nested = QStringLiteral("not run");
  bool asked = false;
  QObject::connect(&control_, &FileDownloader::DownloadProgress, &control_, [&] {
    // Set before the nested call so that only the first notice starts one. The 4096 bytes give
    // five notices, and without this guard each of them would add another busy error to the list.
    if (asked) return;
    asked = true;
    nested = control_.GetUrl(Url(QStringLiteral("/fault/body?length=10")));
  });
  const QString first = control_.GetUrl(Url(QStringLiteral("/fault/body?length=4096")));
  EXPECT_EQ(first.toLatin1(), FaultBody(0, 4096));
  EXPECT_EQ(nested, QString());
  EXPECT_EQ(record_.errors, QStringList{QString::fromUtf16(kBusyText)});
  // The refusal must not disturb the outer request, whose body arrives whole and whose completion
  // is the only one counted.
  EXPECT_EQ(record_.completes, 1);
}

TEST_F(FileDownloaderTest, EmptyAnswer) {
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/empty"))), QString());
  // An empty string is also what a failed GetUrl returns, so the completion signal is what marks
  // this answer as a success. A file download treats the same answer as a failure: it returns
  // false, creates no file and leaves the count at 1.
  EXPECT_EQ(record_.completes, 1);
  const QString path = scratch_.File(QStringLiteral("out.bin"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/empty")), path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(record_.completes, 1);
}

TEST_F(FileDownloaderTest, TextAnswerIsCapped) {
  // One byte above the cap is the smallest body that has to be refused. The caller gets an empty
  // string rather than a shortened text.
  const std::int64_t over = FileDownloader::kMaxTextAnswer + 1;
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/body?length=%1").arg(over))), QString());
  ASSERT_EQ(record_.errors.size(), 1);
  EXPECT_TRUE(record_.errors[0].startsWith(QStringLiteral("Cannot write file to disk.\r\rError 7: ")))
      << record_.errors[0];
  EXPECT_EQ(record_.completes, 0);
}

TEST_F(FileDownloaderTest, PartialAnswerThatNobodyAskedForIsRefused) {
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/partial"))), QString());
  EXPECT_EQ(record_.errors,
            QStringList{QStringLiteral(
                "The server returned the following response:\r\rHTTP/1.1 206 Partial Content\r")});
}

TEST_F(FileDownloaderTest, DownloadReplacesTheFileAndMakesOneFolderLevel) {
  // The old file is longer than the new body on purpose: overwriting in place without truncation
  // would leave 4900 old bytes behind the first 100.
  const QString existing = scratch_.Put(QStringLiteral("a/long.bin"), QByteArray(5000, 'x'));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=100")), existing));
  EXPECT_EQ(FileBytes(existing), FaultBody(0, 100));

  // Folder "a" exists from the step above, so only "new" has to be made. For "b/c" both levels are
  // missing, and that download fails with error 76.
  const QString in_new_folder = scratch_.File(QStringLiteral("a/new/file.bin"));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=100")), in_new_folder));
  EXPECT_EQ(FileBytes(in_new_folder), FaultBody(0, 100));

  const QString two_levels = scratch_.File(QStringLiteral("b/c/file.bin"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=100")), two_levels));
  ASSERT_EQ(record_.errors.size(), 1);
  EXPECT_TRUE(record_.errors[0].startsWith(QStringLiteral("Cannot write file to disk.\r\rError 76: ")))
      << record_.errors[0];
}

TEST_F(FileDownloaderTest, NoConnectionAndRefusedAddresses) {
  // Listening lets the system pick an unused port, and closing it again leaves a port number where
  // a connection is very likely to be refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  EXPECT_EQ(control_.GetUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), QString());
  EXPECT_FALSE(
      control_.DownloadFile(QStringLiteral("file:///etc/passwd"), scratch_.File(QStringLiteral("p"))));
  ASSERT_EQ(record_.errors.size(), 2);
  EXPECT_EQ(record_.errors[0], QStringLiteral("Cannot establish connection."));
  EXPECT_TRUE(record_.errors[1].startsWith(QStringLiteral("Error: "))) << record_.errors[1];
  EXPECT_EQ(record_.completes, 0);
  EXPECT_FALSE(QFile::exists(scratch_.File(QStringLiteral("p"))));
}

TEST_F(FileDownloaderTest, PostSendsTheBodyAsItStandsAndDecodesUtf8) {
  const QByteArray body = QStringLiteral("{\"caption\":\"山海之間\"}").toUtf8();
  // The last argument asks for UTF-8 decoding. The Chinese caption takes several bytes a
  // character, so decoding byte by byte would not give the same text back.
  EXPECT_EQ(control_.PostUrl(Url(QStringLiteral("/fault/echo")), body, true), QString::fromUtf8(body));
}

TEST_F(FileDownloaderTest, RequestsCarryNoHeadersOfTheirOwnButThePostedBodysType) {
  // The answer of /fault/headers is the request's header lines.
  const QString got = control_.GetUrl(Url(QStringLiteral("/fault/headers")));
  EXPECT_TRUE(got.contains(QStringLiteral("accept-encoding: identity\n"))) << got;
  EXPECT_FALSE(got.contains(QStringLiteral("content-type"))) << got;
  EXPECT_FALSE(got.contains(QStringLiteral("range"))) << got;
  // The body {"a":1} is seven bytes long, which is the content-length expected below. Its type is
  // the general octet-stream although the bytes are JSON, as the control does not look into them.
  const QString posted = control_.PostUrl(Url(QStringLiteral("/fault/headers")), "{\"a\":1}");
  EXPECT_TRUE(posted.contains(QStringLiteral("content-type: application/octet-stream\n"))) << posted;
  EXPECT_TRUE(posted.contains(QStringLiteral("content-length: 7\n"))) << posted;
}

TEST_F(FileDownloaderTest, ControlDestroyedDuringItsRequest) {
  // A window that closes itself while its request waits: the control goes inside the wait.
  auto* waiting = new FileDownloader;
  QPointer<FileDownloader> watch(waiting);
  // The eight chunks at 50 ms take about 400 ms, so the deletion at 100 ms falls in the middle of
  // the request. DownloadFile must notice that its object is gone and return false without using
  // its members.
  QTimer::singleShot(100, waiting, &QObject::deleteLater);
  EXPECT_FALSE(waiting->DownloadFile(Url(QStringLiteral("/fault/body?length=8192&delay=50")),
                                     scratch_.File(QStringLiteral("gone.bin"))));
  EXPECT_TRUE(watch.isNull());

  // A host that deletes the control from one of its notices.
  auto* notifying = new FileDownloader;
  // Here the control dies inside its own signal, so GetUrl has to check that it still exists after
  // raising a notice, before it touches any member.
  QObject::connect(notifying, &FileDownloader::DownloadProgress, notifying,
                   [notifying] { delete notifying; });
  EXPECT_EQ(notifying->GetUrl(Url(QStringLiteral("/fault/body?length=4096"))), QString());
  EXPECT_FALSE(QFile::exists(scratch_.File(QStringLiteral("gone.bin"))));
}

TEST(FileDownloaderSettings, StoredWithDefaultsLeftOut) {
  FileDownloader control;
  // Properties at their default are left out, so an untouched control stores an empty map.
  EXPECT_TRUE(control.WriteProperties().isEmpty());
  EXPECT_EQ(control.RequestTimeout(), 60);
  QStringList changed;
  QObject::connect(&control, &FileDownloader::PropertyChanged, [&](const QString& key) { changed << key; });
  control.SetRequestTimeout(120);
  control.SetAccessType(FileDownloader::kAccessDirect);
  EXPECT_EQ(changed, (QStringList{QStringLiteral("RequestTimeout"), QStringLiteral("AccessType")}));
  const QVariantMap stored = control.WriteProperties();
  EXPECT_EQ(stored.value(QStringLiteral("RequestTimeout")).toInt(), 120);
  EXPECT_FALSE(stored.contains(QStringLiteral("Protocol")));
  // A fresh control takes the two stored values and keeps its default for Protocol, which has no
  // entry in the map. A changed default would therefore also alter what older stored maps mean.
  FileDownloader other;
  other.ReadProperties(stored);
  EXPECT_EQ(other.RequestTimeout(), 120);
  EXPECT_EQ(other.AccessType(), FileDownloader::kAccessDirect);
  EXPECT_EQ(other.Protocol(), FileDownloader::kProtocolDefault);
}
