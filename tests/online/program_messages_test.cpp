/*
 * Checks the messages that programs send each other, first as bytes and then over local sockets.
 * The frame test encodes and decodes without a socket; the others let a MessageWindow listen under
 * a caption and reach it with SendProgramMessage, which finds it by that caption. The socket's
 * path depends on the runtime folder, so the fixture sets that variable before a test listens or
 * sends.
 */
#include "engine/online/program_messages.h"

#include "test_support.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>

namespace {

// Each test keeps its message windows in a runtime folder of its own.
class ProgramMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", scratch_.Path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved_); }

  ScratchFolder scratch_;
  QByteArray saved_;
};

const QString kCaption = QString::fromUtf16(kUploaderMessageWindow);

}  // namespace

TEST(ProgramMessageFrame, RoundTripAndPartsAndRefusals) {
  const ProgramMessage quit{kQuitRequestMessage, kQuitRequestCode, {}};
  const QByteArray bytes = EncodeProgramMessage(quit);
  // The head is twelve bytes, three numbers of 32 bits with the lowest byte first: message 0x0401,
  // code 0x12 and the length of the data, here 0.
  EXPECT_EQ(bytes, QByteArray::fromHex("01040000"
                                       "12000000"
                                       "00000000"));
  qsizetype used = -1;
  auto whole = DecodeProgramMessage(bytes + "next", used);
  ASSERT_OK(whole);
  ASSERT_TRUE(whole->has_value());
  EXPECT_EQ((*whole)->message, kQuitRequestMessage);
  EXPECT_EQ((*whole)->code, kQuitRequestCode);
  // Only the head is used up; the four bytes of "next" stay for the caller to decode as the
  // following message.
  EXPECT_EQ(used, 12);

  const QByteArray open =
      EncodeProgramMessage({kCopyDataMessage, kCopyDataOpenWork, "prefix/home/u/作品/A.wrk"});
  // A frame that is one byte short is no error: the result is good but empty and nothing is used
  // up, so a reader can keep its bytes and try again when more arrive.
  auto part = DecodeProgramMessage(open.left(open.size() - 1), used);
  ASSERT_OK(part);
  EXPECT_FALSE(part->has_value());
  EXPECT_EQ(used, 0);

  // The length field says 0x0401 = 1025, one more than the 1024 bytes the encoder stops at. It is
  // refused from the head alone, with no data behind it.
  QByteArray too_long = QByteArray::fromHex(
      "4a000000"
      "13000000"
      "01040000");
  EXPECT_FALSE(DecodeProgramMessage(too_long, used).has_value());
  EXPECT_EQ(EncodeProgramMessage({kCopyDataMessage, 15, QByteArray(2000, 'x')}).size(), 12 + 1024);
}

TEST_F(ProgramMessagesTest, AWindowAnswersItsSender) {
  MessageWindow window(kCaption);
  ProgramMessage seen;
  ASSERT_OK(window.Listen([&](const ProgramMessage& message) {
    seen = message;
    return 7u;
  }));
  auto answer = SendProgramMessage(kCaption, {kCopyDataMessage, kCopyDataOpenWork, "123456/w/A.wrk"}, 3000);
  ASSERT_OK(answer);
  EXPECT_EQ(*answer, 7u);
  EXPECT_EQ(seen.code, kCopyDataOpenWork);
  EXPECT_EQ(seen.data, QByteArray("123456/w/A.wrk"));

  // The socket is the owner's alone.
  const QString path = *MessageWindowPath(kCaption);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // The mask 077 covers the permission bits of the group and of everybody else.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(ProgramMessagesTest, OneWindowPerCaptionAndADeadOneIsTakenOver) {
  auto first = std::make_unique<MessageWindow>(kCaption);
  ASSERT_OK(first->Listen({}));
  MessageWindow second(kCaption);
  EXPECT_FALSE(second.Listen({}).has_value());
  first.reset();
  // A socket file left behind as by a program that died.
  QLocalServer stale;
  ASSERT_TRUE(stale.listen(*MessageWindowPath(kCaption)));
  stale.close();
  // Closing the server removes its socket file, so a plain file is put at the same path to stand
  // in the way of the third window.
  QFile(*MessageWindowPath(kCaption)).open(QIODevice::WriteOnly);
  MessageWindow third(kCaption);
  EXPECT_OK(third.Listen({}));
}

TEST_F(ProgramMessagesTest, NoWindowAndNoAnswerFailInTime) {
  EXPECT_FALSE(SendProgramMessage(kCaption, {kQuitRequestMessage, kQuitRequestCode, {}}, 1000).has_value());

  QLocalServer mute;  // takes the message and never answers
  ASSERT_TRUE(mute.listen(*MessageWindowPath(kCaption)));
  QElapsedTimer clock;
  clock.start();
  auto answer = SendProgramMessage(kCaption, {kQuitRequestMessage, kQuitRequestCode, {}}, 500);
  EXPECT_FALSE(answer.has_value());
  // Looser than the 500 ms asked for, so that a slow machine passes, yet tight enough to show that
  // the timeout is kept.
  EXPECT_LT(clock.elapsed(), 3000);
}
