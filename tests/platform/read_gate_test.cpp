// The gate's answers: what it reads, what it refuses and why, without waiting on what is no regular
// file.
#include "platform/read_gate.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Each row asks both ReadRegularFile and RegularFileSize about the same path. They must give the
// same reason for a refusal, except past the limit: the size call takes no limit and still
// answers.
TEST(ReadGate, ReadsRegularFilesWithinTheirLimitAndTellsWhyOthersAreRefused) {
  ScratchFolder scratch;
  // Ten bytes, so the limit of 10 just fits and the limit of 9 is one too few: a file as long as
  // its limit is still read.
  const QString file = scratch.Put(QStringLiteral("file.txt"), "0123456789");
  ASSERT_TRUE(QFile::link(file, scratch.File(QStringLiteral("link.txt"))));
  // Nothing writes into this pipe, so a plain blocking open for reading would wait for a writer
  // that does not come.
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(scratch.File(QStringLiteral("pipe"))));
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("pipe")), scratch.File(QStringLiteral("p.jpg"))));
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("gone")), scratch.File(QStringLiteral("dangling"))));
  ASSERT_TRUE(QDir().mkpath(scratch.File(QStringLiteral("folder"))));
  const struct {
    const char* what;
    QString path;
    std::int64_t limit;
    LinkRule links;
    ReadRefusal refusal;
  } cases[] = {
      {"a file", file, 10, LinkRule::kFollow, ReadRefusal::kNone},
      {"a link followed", scratch.File(QStringLiteral("link.txt")), 10, LinkRule::kFollow,
       ReadRefusal::kNone},
      {"a link refused", scratch.File(QStringLiteral("link.txt")), 10, LinkRule::kRefuse,
       ReadRefusal::kLinkRefused},
      {"past the limit", file, 9, LinkRule::kFollow, ReadRefusal::kTooLarge},
      {"a named pipe", scratch.File(QStringLiteral("pipe")), 10, LinkRule::kFollow, ReadRefusal::kNotRegular},
      {"a link to a pipe", scratch.File(QStringLiteral("p.jpg")), 10, LinkRule::kFollow,
       ReadRefusal::kNotRegular},
      {"a device", QStringLiteral("/dev/zero"), 10, LinkRule::kFollow, ReadRefusal::kNotRegular},
      {"a folder", scratch.File(QStringLiteral("folder")), 10, LinkRule::kFollow, ReadRefusal::kNotRegular},
      {"nothing", scratch.File(QStringLiteral("missing")), 10, LinkRule::kFollow, ReadRefusal::kNotThere},
      {"a link to nothing", scratch.File(QStringLiteral("dangling")), 10, LinkRule::kFollow,
       ReadRefusal::kNotThere},
  };
  // A link row is judged by what the link leads to, unless the rule is kRefuse, which turns away
  // even a link to a good file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each read runs in a child of its own, so that a read that waits fails the test instead of holding it.
    EXPECT_TRUE(StepEndsWithin(2000, [&] {
      // No row expects kUnreadable, so the read has to set the reason itself, on success too,
      // where it must become kNone.
      ReadRefusal refusal = ReadRefusal::kUnreadable;
      const Result<QByteArray> bytes = ReadRegularFile(c.path, c.limit, c.links, &refusal);
      ReadRefusal size_refusal = ReadRefusal::kUnreadable;
      const Result<std::int64_t> size = RegularFileSize(c.path, c.links, &size_refusal);
      if (refusal != c.refusal) return false;
      if (c.refusal == ReadRefusal::kNone) return bytes && *bytes == "0123456789" && size && *size == 10;
      // With limit 9 the read gives no bytes, yet the size of the same file is told without a
      // refusal.
      if (c.refusal == ReadRefusal::kTooLarge) return !bytes && size && size_refusal == ReadRefusal::kNone;
      return !bytes && !size && size_refusal == c.refusal;
    }));
  }
  const Result<QByteArray> head = ReadRegularFileHead(file, 4);
  ASSERT_OK(head);
  EXPECT_EQ(*head, "0123");
  // Asking for more than the file holds is no failure: 40 bytes wanted, ten given. A failure would
  // become an empty array here and not match.
  EXPECT_EQ(ReadRegularFileHead(file, 40).value_or(QByteArray()), "0123456789");
}

// The system's own files tell no size and are read whole all the same, within the limit.
TEST(ReadGate, AFileThatTellsNoSizeIsReadUpToTheLimit) {
  const Result<QByteArray> status = ReadRegularFile(QStringLiteral("/proc/self/status"), 1 << 20);
  ASSERT_OK(status);
  EXPECT_TRUE(status->contains("Pid:"));
  ReadRefusal refusal = ReadRefusal::kNone;
  // The file reports size 0, so a check of the size beforehand would let it pass; the limit of 8
  // has to hold against the bytes really read.
  EXPECT_FALSE(ReadRegularFile(QStringLiteral("/proc/self/status"), 8, LinkRule::kFollow, &refusal));
  EXPECT_EQ(refusal, ReadRefusal::kTooLarge);
}

TEST(ReadGate, BuiltInResourcesAreNeverFilesOnTheDisk) {
  ScratchFolder scratch;
  const QString file = scratch.Put(QStringLiteral("file.txt"), "x");
  // The file exists and could be read, so the refusal comes from its path being no resource path;
  // the second path has the resource form but names nothing.
  EXPECT_FALSE(ReadBuiltInResource(file));
  EXPECT_FALSE(ReadBuiltInResource(QStringLiteral(":/no/such/resource")));
}

}  // namespace
