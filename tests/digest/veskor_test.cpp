/*
 * Checks the status and text that md5ctl_filename gives for known contents, a non-ASCII name and
 * several kinds of unreadable path. Md5Of makes most of the calls, on files that each test puts
 * into its own ScratchFolder. A failure is expected to give status 1 and the text ERROR. The last
 * test also arms the read fault, which has to be stopped before the file is read again.
 */
#include "digest/veskor.h"

#include "read_fault.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>

namespace {

struct Answer {
  int status;
  std::string text;
};

Answer Md5Of(const QString& path) {
  char text[VESKOR_MD5_RETURN_SIZE];
  // The filler makes an untouched buffer or a missing terminator show up as wrong text, and
  // strnlen keeps the reading inside the buffer.
  std::memset(text, 'X', sizeof text);
  const int status = md5ctl_filename(QFile::encodeName(path).constData(), text);
  return {status, std::string(text, ::strnlen(text, sizeof text))};
}

// A file whose content is not a repetition, larger than one read block of the library.
QByteArray LongPattern(int size) {
  QByteArray bytes(size, '\0');
  // The values run 3, 10, 17 and so on, and start over after 251 bytes. As 251 divides no power of
  // two, neighbouring blocks of such a size differ, and a skipped or swapped one changes the
  // digest.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  return bytes;
}

}  // namespace

TEST(Veskor, GivesTheDigestsOfRfc1321) {
  // The test suite of RFC 1321, then the padding boundaries (55 to 65 bytes) and a file of many
  // read blocks; the last ones as md5sum of coreutils states them.
  const struct {
    QByteArray content;
    const char* md5;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {QByteArray("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"},
      {QByteArray(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {QByteArray(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {QByteArray(63, 'a'), "b06521f39153d618550606be297466d5"},
      {QByteArray(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {QByteArray(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {LongPattern(1048576 + 7), "6aeb8b5d86cd21697970b761aba8470e"},
  };
  ScratchFolder scratch;
  int n = 0;
  for (const auto& c : cases) {
    const QString path = scratch.Put(QStringLiteral("file%1.bin").arg(n++), c.content);
    const Answer answer = Md5Of(path);
    EXPECT_EQ(answer.status, 0) << c.content.size() << " bytes";
    EXPECT_EQ(answer.text, c.md5) << c.content.size() << " bytes";
  }
}

TEST(Veskor, SameFileGivesTheSameTextTwice) {
  ScratchFolder scratch;
  const QString path = scratch.Put(QStringLiteral("photo.jpg"), LongPattern(5000));
  const Answer first = Md5Of(path);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.text.size(), 32u);
  EXPECT_EQ(first.text.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Md5Of(path).text, first.text);
}

TEST(Veskor, ReadsNamesInUtf8) {
  ScratchFolder scratch;
  const QString path = scratch.Put(QStringLiteral("婚禮 相簿.txt"), "abc");
  // This is the digest of "abc", so it matches only if the named file was really opened.
  EXPECT_EQ(Md5Of(path).text, "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Veskor, FileThatCannotBeReadGivesError) {
  ScratchFolder scratch;
  // Putting a file inside makes "folder" a directory, which is one of the failing paths below.
  scratch.Put(QStringLiteral("folder/inside.txt"), "x");
  const QString unreadable = scratch.Put(QStringLiteral("locked.bin"), "secret");
  QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
  // Permission bits do not stop root from reading, so the locked file is left out of the loop in
  // that case.
  const bool root_reads_anyway = QFileInfo(unreadable).isReadable();

  for (const QString& path : {scratch.File(QStringLiteral("missing.bin")),
                              scratch.File(QStringLiteral("folder")), QString(), unreadable}) {
    if (path == unreadable && root_reads_anyway) continue;
    const Answer answer = Md5Of(path);
    EXPECT_EQ(answer.status, 1) << path;
    EXPECT_EQ(answer.text, "ERROR") << path;
  }
  char text[VESKOR_MD5_RETURN_SIZE] = {};
  // Md5Of always passes a name and a buffer, so the null cases call the library directly. A null
  // name still fills the text; a null buffer leaves only the status.
  EXPECT_EQ(md5ctl_filename(nullptr, text), 1);
  EXPECT_STREQ(text, "ERROR");
  EXPECT_EQ(md5ctl_filename("x", nullptr), 1);
}

// A named pipe, or a link to one, or a device gives ERROR at once: the digest never waits on it.
TEST(Veskor, AFileThatIsNoRegularFileGivesErrorAtOnce) {
  ScratchFolder scratch;
  const QString pipe = scratch.File(QStringLiteral("pipe.jpg"));
  // Without the pipe, the path would be a missing file, which gives ERROR as well and would prove
  // nothing.
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(pipe));
  ASSERT_TRUE(QFile::link(pipe, scratch.File(QStringLiteral("p.jpg"))));
  for (const QString& path : {pipe, scratch.File(QStringLiteral("p.jpg")), QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(path.toStdString());
    // Opening a pipe without a writer can block and /dev/zero never ends, hence the time limit
    // around the call.
    EXPECT_TRUE(StepEndsWithin(2000, [&] { return Md5Of(path).text == "ERROR"; }));
  }
}

TEST(Veskor, ReadErrorPartWayIsAFailureNotTheDigestSoFar) {
  ScratchFolder scratch;
  const QString path = scratch.Put(QStringLiteral("installer.bin"), LongPattern(200000));
  // The fault compares against the resolved path of the open descriptor, so a path through a
  // symbolic link would not match.
  FailReadsAfterTheFirst(QFileInfo(path).canonicalFilePath());
  const Answer answer = Md5Of(path);
  // Stopping also disarms the fault, which the last check needs. A count of 0 would mean that no
  // second read went through the replaced read(), leaving the results below without meaning.
  ASSERT_GT(StopReadFaults(), 0) << "the read fault did not reach the library";
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.text, "ERROR");
  EXPECT_EQ(Md5Of(path).status, 0) << "without the fault the same file reads";
}
