/*
 * Holds the block container code to its layout: a head, then blocks that each carry a four-byte
 * signed little-endian length before their bytes. The input is laid out by hand and read through
 * an in-memory device, so a mistake shared by reader and writer cannot hide. Reading goes in two
 * steps: FindBlock gives a block's place, and ReadBlock or CopyBlock takes the bytes from it. The
 * writer is checked against the same hand-laid bytes.
 */
#include "platform/block_container.h"

#include "design_fixtures.h"
#include "platform/safe_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <climits>

namespace {

// A container with a 4-byte head "SIGN" and blocks laid by hand from `first` on.
struct Container {
  explicit Container(QByteArray bytes) : bytes_(std::move(bytes)), buffer_(&bytes_) {
    buffer_.open(QIODevice::ReadOnly);
  }
  QIODevice& device() { return buffer_; }

 private:
  // QBuffer keeps a pointer to this array, not a copy, so the array must be declared first: it is
  // built before the buffer and destroyed after it.
  QByteArray bytes_;
  QBuffer buffer_;
};

}  // namespace

TEST(BlockContainer, FindsBlocksByPlaceAndChecksEveryLengthOnTheWay) {
  // Blocks "abc", "" and "hello" from offset 4.
  const QByteArray good =
      ByteLayout().Put(0, "SIGN").Long(4, 3).Put(8, "abc").Long(11, 0).Long(15, 5).Put(19, "hello").Bytes();
  struct Case {
    const char* name;
    QByteArray bytes;
    int index;
    bool found;
    qint64 start;
    qint64 length;
  };
  // The good layout has 24 bytes: lengths at 4, 11 and 15, block bytes from 8, 15 and 19. Each
  // step moves on by 4 + length, so 4 + 4 + 3 = 11 and 11 + 4 + 0 = 15, and the empty block starts
  // where the next length field stands.
  const Case cases[] = {
      {"first block", good, 0, true, 8, 3},
      {"empty block in the middle", good, 1, true, 15, 0},
      {"walks over the empty block", good, 2, true, 19, 5},
      {"no fourth block", good, 3, false, 0, 0},
      {"negative index", good, -1, false, 0, 0},
      {"negative length", ByteLayout().Put(0, "SIGN").Long(4, 0xFFFFFFFF).Put(8, "abc").Bytes(), 0, false, 0,
       0},
      {"length one past the end", ByteLayout().Put(0, "SIGN").Long(4, 4).Put(8, "abc").Bytes(), 0, false, 0,
       0},
      {"largest length", ByteLayout().Put(0, "SIGN").Long(4, INT_MAX).Put(8, "abc").Bytes(), 0, false, 0, 0},
      {"a bad length before the block asked for",
       ByteLayout().Put(0, "SIGN").Long(4, 0x80000000).Long(8, 1).Put(12, "x").Bytes(), 1, false, 0, 0},
      {"cut length field", ByteLayout().Put(0, "SIGN").Put(4, "\x03\x00").Bytes(), 0, false, 0, 0},
      {"length field missing", QByteArray("SIGN"), 0, false, 0, 0},
      {"block that ends exactly at the end", ByteLayout().Put(0, "SIGN").Long(4, 1).Put(8, "z").Bytes(), 0,
       true, 8, 1},
  };
  for (const Case& c : cases) {
    Container container(c.bytes);
    // A bad length on the way must end the search even when a later block is asked for, since the
    // later place is derived from it.
    const Result<BlockPlace> place = FindBlock(container.device(), 4, c.index);
    ASSERT_EQ(place.has_value(), c.found) << c.name << ": " << place.error();
    if (!c.found) continue;
    EXPECT_EQ(place->start, c.start) << c.name;
    EXPECT_EQ(place->length, c.length) << c.name;
  }
  Container container(good);
  const Result<BlockPlace> last = FindBlock(container.device(), 4, 2);
  ASSERT_OK(last);
  const Result<QByteArray> bytes = ReadBlock(container.device(), *last);
  ASSERT_OK(bytes);
  EXPECT_EQ(*bytes, "hello");
}

TEST(BlockContainer, ReadsOnlyBytesThatAreThere) {
  Container container(QByteArray("0123456789"));
  struct Case {
    qint64 offset;
    qint64 count;
    bool read;
  };
  // Zero bytes may be read at 10, the very end, but not at 11. Offset 1 plus LLONG_MAX does not
  // fit in qint64, so a bounds check that adds the two would overflow.
  const Case cases[] = {{0, 10, true},  {10, 0, true},         {9, 1, true},
                        {9, 2, false},  {11, 0, false},        {-1, 1, false},
                        {0, -1, false}, {1, LLONG_MAX, false}, {LLONG_MAX, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBytesAt(container.device(), c.offset, c.count).has_value(), c.read)
        << c.offset << " " << c.count;
  }
  // Four bytes from 6 end exactly at the size, 10; from 7 they would need an eleventh byte.
  EXPECT_EQ(ReadInt32At(container.device(), 6).has_value(), true);
  EXPECT_EQ(ReadInt32At(container.device(), 7).has_value(), false);
  EXPECT_TRUE(HasSignature(container.device(), "0123"));
  EXPECT_FALSE(HasSignature(container.device(), "1234"));
  Container short_one(QByteArray("VN"));
  EXPECT_FALSE(HasSignature(short_one.device(), "VNES"));
}

TEST(BlockContainer, NumbersAreSignedLittleEndian) {
  const QByteArray bytes = ByteLayout().Long(0, 0x12345678).Long(4, 0xFFFFFFFE).Bytes();
  EXPECT_EQ(Int32At(bytes, 0), 0x12345678);
  EXPECT_EQ(Int32At(bytes, 4), -2);
  QByteArray out;
  // Writing at 2 into an empty array grows it to six bytes with zeros in the gap; -2 is stored as
  // FE FF FF FF.
  PutInt32At(out, 2, -2);
  EXPECT_EQ(out, QByteArray::fromHex("0000feffffff"));
}

TEST(BlockContainerWriter, WritesTheHeadThenEachBlockAsLengthAndBytes) {
  BlockContainerWriter writer(QByteArray("SIGN"));
  writer.AddBlock("abc");
  // An empty block still takes its four length bytes, so the blocks after it keep their index.
  writer.AddBlock("");
  writer.AddBlock("hello");
  const Result<QByteArray> bytes = writer.Finish();
  ASSERT_OK(bytes);
  EXPECT_EQ(
      *bytes,
      ByteLayout().Put(0, "SIGN").Long(4, 3).Put(8, "abc").Long(11, 0).Long(15, 5).Put(19, "hello").Bytes());
}

TEST(BlockContainer, CopiesABlockInWholeChunksAndTheRest) {
  ScratchFolder folder;
  // With chunks of 32768 bytes these are two whole chunks, two and one byte over, a single byte,
  // and one byte short of a chunk.
  for (qint64 length : {65536, 65537, 1, 32767}) {
    QByteArray block(length, '\0');
    // i * 7 alone repeats every 256 bytes, which would make the chunks alike. Adding i / 256
    // shifts the second chunk's bytes by 128, so a swapped or repeated chunk shows.
    for (qint64 i = 0; i < length; ++i) block[i] = char(i * 7 + i / 256);
    Container container(ByteLayout().Put(0, "SIGN").Long(4, std::uint32_t(length)).Put(8, block).Bytes());
    const QString target = folder.File(QStringLiteral("copy%1.bin").arg(length));
    const Result<BlockPlace> place = FindBlock(container.device(), 4, 0);
    ASSERT_OK(place);
    SafeFileWriter writer(target);
    ASSERT_OK(CopyBlock(container.device(), *place, 32768, writer));
    ASSERT_OK(writer.Commit());
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), block) << length;
  }
}
