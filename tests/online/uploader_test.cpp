/*
 * Tests the uploader's argument and address functions directly, then the built program as a
 * separate process. The fixture copies the program into a scratch folder, writes the settings file
 * beside it and points the message windows at a scratch runtime folder; a test then sets the
 * arguments and starts it. One run must deliver a package to the demo shop unchanged and end by
 * itself, the other must end when a quit request reaches it in the middle of an upload.
 */
#include "uploader/uploader_window.h"

#include "engine/online/program_messages.h"

#include "shop_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QtEndian>

// A star may also occur in a folder's name, so only the last one parts package and user:
// "/w/a*b/Upload/x*u" gives "/w/a*b/Upload/x" and "u". Without a star the whole argument is the
// package and the user is empty.
TEST(UploaderArgument, SplitsAtTheLastStar) {
  struct Case {
    const char* argument;
    const char* package;
    const char* user;
  };
  for (const Case& c :
       {Case{"/w/A/Upload/A*mary", "/w/A/Upload/A", "mary"},
        Case{"/w/a*b/Upload/x*u", "/w/a*b/Upload/x", "u"}, Case{"/w/A/Upload/A*", "/w/A/Upload/A", ""},
        Case{"/w/A/Upload/A", "/w/A/Upload/A", ""}}) {
    const UploaderArgument split = SplitUploaderArgument(QString::fromUtf8(c.argument));
    EXPECT_EQ(split.package, QString::fromUtf8(c.package)) << c.argument;
    EXPECT_EQ(split.user, QString::fromUtf8(c.user)) << c.argument;
  }
  // Both values are percent-encoded as UTF-8. The & of "A&B" has to become %26, or the server
  // would read the B as a field of its own.
  EXPECT_EQ(UploadAddress(QStringLiteral("http://h:1"), QStringLiteral("王 小明"), QStringLiteral("A&B")),
            QStringLiteral(
                "http://h:1/Upload_ASHX/UploadPackage.ashx?user=%E7%8E%8B%20%E5%B0%8F%E6%98%8E&name=A%26B"));
}

// The real program, from a program folder of its own whose Velloran.ini names the test's shop.
class UploaderProgramTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    const QString folder = ProgramFolderIn(scratch_);
    QDir().mkpath(folder);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Uploader"), folder + QStringLiteral("/Uploader")));
    scratch_.Put(ProgramFolderName() + QStringLiteral("/Velloran.ini"),
                 QStringLiteral("[Build]\r\nServiceAddress=%1\r\n").arg(shop_->Address()).toUtf8());
    saved_runtime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", scratch_.File(QStringLiteral("run")).toUtf8());
    QDir().mkpath(scratch_.File(QStringLiteral("run")));
    // Taken after the runtime folder was changed, so the child process inherits the new one. Taken
    // earlier, the uploader and the test would look for the message window in different folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    uploader_.setProcessEnvironment(environment);
    uploader_.setProgram(folder + QStringLiteral("/Uploader"));
  }
  void TearDown() override {
    // A test that failed halfway may leave the program running; it is ended here so that it does
    // not outlive the test.
    if (uploader_.state() != QProcess::NotRunning) {
      uploader_.kill();
      uploader_.waitForFinished();
    }
    qputenv("XDG_RUNTIME_DIR", saved_runtime_);
  }
  QProcess uploader_;
  QByteArray saved_runtime_;
};

// A package that the shop takes: a photo book of one entry whose print block is 50,000 bytes long.
QByteArray SmallPackage() {
  // Puts the length of a part in front of it, as four bytes with the lowest first.
  const auto block = [](const QByteArray& bytes) {
    QByteArray length(4, '\0');
    qToLittleEndian(qint32(bytes.size()), length.data());
    return length + bytes;
  };
  // The length is given because the bytes are not meant as text: 4 for the opening, 4 for the
  // letters and 2 for the end make 10.
  const QByteArray jpeg("\xFF\xD8\xFF\xE0jpeg\xFF\xD9", 10);
  // The number of entries, which agrees with the PageCount of 1 in the XML.
  QByteArray one(4, '\0');
  qToLittleEndian(qint32(1), one.data());
  return "PTBK" + block("<AlbumInfo><PageCount>1</PageCount></AlbumInfo>") + block(jpeg) + block(jpeg) + one +
         block(jpeg) + block(jpeg) + block("IMAGEENLAYERS" + QByteArray(50000, 'p'));
}

TEST_F(UploaderProgramTest, SendsThePackageAndClosesWhenDone) {
  const QByteArray package = SmallPackage();
  const QString path = scratch_.Put(QStringLiteral("works/旅行/Upload/旅行"), package);
  uploader_.setArguments({path + QStringLiteral("*mary")});
  uploader_.start();
  ASSERT_TRUE(uploader_.waitForStarted());
  EXPECT_TRUE(uploader_.waitForFinished(20000));
  EXPECT_EQ(uploader_.exitCode(), 0);
  EXPECT_TRUE(FileBytes(scratch_.File(QStringLiteral("shop/uploads/0001-旅行"))) == package);
  EXPECT_TRUE(FileBytes(scratch_.File(QStringLiteral("shop/requests.log")))
                  .contains("POST /Upload_ASHX/UploadPackage.ashx?user=mary&name=%E6%97%85%E8%A1%8C\n"));
}

TEST_F(UploaderProgramTest, EndsOnTheQuitRequest) {
  // A service that takes the upload and never answers: the request arrives while the uploader waits.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
  // Replaces the settings that SetUp wrote, and has to happen before the program starts, so that
  // it uploads to the mute server and not to the shop.
  scratch_.Put(
      ProgramFolderName() + QStringLiteral("/Velloran.ini"),
      QStringLiteral("[Build]\r\nServiceAddress=http://127.0.0.1:%1\r\n").arg(mute.serverPort()).toUtf8());
  const QString path = scratch_.Put(QStringLiteral("works/A/Upload/A"), "PTBK");
  uploader_.setArguments({path + QStringLiteral("*")});
  uploader_.start();
  ASSERT_TRUE(uploader_.waitForStarted());
  // Starts as a failure and takes the result of each attempt. The program's message window appears
  // only some time after the process has started, so the request is repeated until one is
  // answered.
  Result<std::uint32_t> answer = Fail(QString());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        answer = SendProgramMessage(QString::fromUtf16(kUploaderMessageWindow),
                                    {kQuitRequestMessage, kQuitRequestCode, {}}, 1000);
        return answer.has_value();
      },
      10000));
  // The mute server never ends the upload, so it is the quit request that brings the program to
  // its end, and with exit code 0.
  EXPECT_TRUE(uploader_.waitForFinished(5000));
  EXPECT_EQ(uploader_.exitCode(), 0);
}
