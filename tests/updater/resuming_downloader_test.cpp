/*
 * Runs ResumingFileDownloader against a demo shop inside the test process and checks how it
 * writes, resumes, refuses and reports a transfer. The fixture starts the shop on a scratch folder
 * and turns the downloader's signals into lists and a counter, which a test reads as soon as
 * DownloadFile returns. An outcome shows in the returned bool, in the bytes left on disk and in
 * the recorded signals. The records add up over the downloads of one test unless it clears them.
 */
#include "updater/resuming_downloader.h"

#include "engine/online/transfer_texts.h"

#include "demoshop/demo_shop.h"
#include "demoshop/shop_faults.h"
#include "test_support.h"

#include <QFile>
#include <QTimer>

#include <memory>

namespace {

// The bytes repeat every 23 places, with letters from 'A' to 'W'. A piece written at the wrong
// offset therefore shows unless it is off by a multiple of 23, and a shift of 4096 is not one
// (4096 = 178 * 23 + 2).
QByteArray Pattern(int length) {
  QByteArray bytes(length, '\0');
  for (int i = 0; i < length; ++i) bytes[i] = static_cast<char>('A' + (i * 7) % 23);
  return bytes;
}

class ResumingDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoShopOptions options;
    options.designs_folder = scratch_.File(QStringLiteral("designs"));
    options.data_folder = scratch_.File(QStringLiteral("shop"));
    options.faults = true;
    shop_ = std::make_unique<DemoShop>(options);
    // Url() reads the address from the shop, so the start comes before any request. A fatal
    // failure in SetUp makes gtest skip the test body.
    ASSERT_OK(shop_->Start());
    scratch_.Put(QStringLiteral("designs/setup.bin"), Pattern(20000));
    QObject::connect(&control_, &ResumingFileDownloader::DownloadErrors,
                     [this](const QString& text) { errors_ << text; });
    QObject::connect(&control_, &ResumingFileDownloader::DownloadEvents,
                     [this](const QString& text) { events_ << text; });
    QObject::connect(&control_, &ResumingFileDownloader::DowloadComplete, [this] { ++completes_; });
    QObject::connect(&control_, &ResumingFileDownloader::DownloadProgress,
                     [this](qint16 percent, const QString& received, const QString& length) {
                       progress_ << QStringLiteral("%1 %2 %3").arg(percent).arg(received, length);
                     });
  }
  QString Url(const QString& path) const { return shop_->Address() + path; }

  ScratchFolder scratch_;
  // Members are destroyed in reverse order: the downloader goes first, then the shop, then the
  // folder the shop serves from.
  std::unique_ptr<DemoShop> shop_;
  ResumingFileDownloader control_;
  QStringList errors_, events_, progress_;
  int completes_ = 0;
};

}  // namespace

TEST_F(ResumingDownloaderTest, FreshDownloadMakesItsFoldersAndAsksFromByteZero) {
  const QString path = scratch_.File(ProgramFolderName() + QStringLiteral("/Data/Update/x.run"));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/designs/setup.bin")), path));
  EXPECT_TRUE(FileBytes(path) == Pattern(20000));
  EXPECT_EQ(events_, QStringList{QStringLiteral("Getting file information")});
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(progress_.last(), QStringLiteral("100 19.53KB 19.53KB"));
}

TEST_F(ResumingDownloaderTest, EveryDownloadAsksForARangeAndTheTextRequestForNone) {
  // The answer of /fault/headers is the request's header lines.
  const QString path = scratch_.File(QStringLiteral("headers.txt"));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/headers")), path));
  const QString sent = QString::fromLatin1(FileBytes(path));
  EXPECT_TRUE(sent.contains(QStringLiteral("range: bytes=0-\n"))) << sent;
  EXPECT_FALSE(sent.contains(QStringLiteral("content-type"))) << sent;
  const QString asked = control_.GetUrl(Url(QStringLiteral("/fault/headers")));
  EXPECT_TRUE(asked.contains(QStringLiteral("accept-encoding: identity\n"))) << asked;
  EXPECT_FALSE(asked.contains(QStringLiteral("range"))) << asked;
}

TEST_F(ResumingDownloaderTest, ResumesFourKilobytesBeforeTheEndOfWhatIsThere) {
  // The first 5904 bytes differ from the server's: they are kept, everything after them comes anew.
  const QByteArray mine = QByteArray(5904, 'm') + QByteArray(4096, 'g');
  const QString path = scratch_.Put(QStringLiteral("x.run"), mine);
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/designs/setup.bin")), path));
  EXPECT_TRUE(FileBytes(path) == QByteArray(5904, 'm') + Pattern(20000).mid(5904));
  EXPECT_EQ(events_, QStringList{QStringLiteral("Resuming download")});
  // The first report comes after 1024 new bytes: 5904 + 1024 = 6928 bytes are 6.77KB, and 6928 of
  // 20000 is 34.64 percent, rounded to 35.
  EXPECT_EQ(progress_.first(), QStringLiteral("35 6.77KB 19.53KB"))
      << "counted from the offset, against the whole";
}

TEST_F(ResumingDownloaderTest, ShortFileIsFetchedAgainFromItsFirstByte) {
  // 3000 bytes are fewer than the 4096 to step back, so the offset is 0 and none of the 'm' bytes
  // may remain.
  const QString path = scratch_.Put(QStringLiteral("x.run"), QByteArray(3000, 'm'));
  ASSERT_TRUE(control_.DownloadFile(Url(QStringLiteral("/designs/setup.bin")), path));
  EXPECT_TRUE(FileBytes(path) == Pattern(20000));
}

TEST_F(ResumingDownloaderTest, AnswerThatCannotContinueThePartDeletesIt) {
  // The whole file again (200), a range that the file does not reach (416, the part here being longer
  // than the file), or a part that starts elsewhere than asked (206 from byte 100).
  struct Case {
    const char* address;
    bool then_from_the_start;  // the next download, from byte 0, gets the file
  };
  for (const Case& c : {Case{"/fault/norange?length=20000", true}, Case{"/designs/setup.bin", true},
                        Case{"/fault/partial?length=20000", false}}) {
    errors_.clear();
    // The byte asked for is 30000 - 4096 = 25904, beyond the 20000 bytes of setup.bin, hence the
    // 416 in the second case.
    const QString path = scratch_.Put(QStringLiteral("x.run"), QByteArray(30000, 'm'));
    EXPECT_FALSE(control_.DownloadFile(Url(QLatin1String(c.address)), path)) << c.address;
    EXPECT_FALSE(QFile::exists(path)) << c.address;
    EXPECT_EQ(errors_, QStringList{QStringLiteral("The server is unable to resume this download.")})
        << c.address;
    // The part is gone, so this request starts at byte 0. The whole file is a fitting answer to
    // that, while a part that starts at byte 100 is refused again.
    EXPECT_EQ(control_.DownloadFile(Url(QLatin1String(c.address)), path), c.then_from_the_start) << c.address;
    EXPECT_EQ(FileBytes(path).size(), c.then_from_the_start ? 20000 : 0) << c.address;
  }
}

TEST_F(ResumingDownloaderTest, BrokenTransferKeepsWhatArrivedAndACancelledOneDeletesIt) {
  const QString path = scratch_.File(QStringLiteral("x.run"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/cut?length=5000&send=3000")), path));
  EXPECT_EQ(FileBytes(path).size(), 3000);
  EXPECT_EQ(errors_, QStringList{QString::fromUtf16(kResetText)});

  // Connected only now, because the cut transfer above reaches 3000 of 5000 bytes, 60 percent, and
  // would have been cancelled as well. Cancel() is called from inside the signal, before
  // DownloadFile has returned.
  QObject::connect(&control_, &ResumingFileDownloader::DownloadProgress, &control_, [this](qint16 percent) {
    if (percent >= 50) control_.Cancel();
  });
  const QString cancelled = scratch_.File(QStringLiteral("y.run"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/body?length=10240&delay=10")), cancelled));
  EXPECT_FALSE(QFile::exists(cancelled));
}

TEST_F(ResumingDownloaderTest, FailureStatusIsNoSuccess) {
  const QString path = scratch_.File(QStringLiteral("x.run"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/update/none.run")), path));
  EXPECT_EQ(
      errors_,
      QStringList{
          QStringLiteral("The file, \"%1\" was not found!").arg(Url(QStringLiteral("/update/none.run")))});
  EXPECT_EQ(completes_, 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ResumingDownloaderTest, AnswersWithoutALength) {
  const QString path = scratch_.File(QStringLiteral("x.run"));
  EXPECT_TRUE(control_.DownloadFile(Url(QStringLiteral("/fault/chunked?size=2500")), path));
  // With no length known, the first number counts the reports instead of giving a percentage. The
  // 2500 bytes show up as 1024, 2048 and 2500 (2.44KB), and a last report repeats the final
  // amount.
  EXPECT_EQ(progress_, (QStringList{QStringLiteral("1 1.00KB 0.00KB"), QStringLiteral("2 2.00KB 0.00KB"),
                                    QStringLiteral("3 2.44KB 0.00KB"), QStringLiteral("4 2.44KB 0.00KB")}));
  EXPECT_EQ(completes_, 1);
  // No length and no chunks: nothing came, which is no success.
  const QString empty = scratch_.File(QStringLiteral("empty.run"));
  EXPECT_FALSE(control_.DownloadFile(Url(QStringLiteral("/fault/empty")), empty));
  EXPECT_FALSE(QFile::exists(empty));
  EXPECT_EQ(completes_, 1);
}

TEST_F(ResumingDownloaderTest, GetUrlReadsAnsiText) {
  scratch_.Put(QStringLiteral("designs/answer.xml"),
               QStringLiteral("<root><version>V2.2.0.4 版</version></root>").toUtf8());
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/designs/answer.xml"))),
            QStringLiteral("<root><version>V2.2.0.4 版</version></root>"));
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/status/500"))), QString());
  // A text cut short is dropped whole: unlike DownloadFile, GetUrl leaves its caller nothing of
  // the 3000 bytes that came.
  EXPECT_EQ(control_.GetUrl(Url(QStringLiteral("/fault/cut?length=5000&send=3000"))), QString());
}
