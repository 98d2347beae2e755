/*
 * Builds order bodies byte by byte and checks that ReadOrderSummary returns their four fields, or
 * no value when a length does not fit the body.
 */
#include "demoshop/order_summary.h"

#include "test_support.h"

#include <QtEndian>

namespace {

QByteArray Long(qint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// The sign, then digest, description and cover, each after its 4-byte little-endian length.
QByteArray Body(const QByteArray& xml, const QByteArray& cover) {
  return "PTBK" + Long(32) + QByteArray(32, 'f') + Long(static_cast<qint32>(xml.size())) + xml +
         Long(static_cast<qint32>(cover.size())) + cover;
}

}  // namespace

TEST(OrderSummary, ReadsTheFourFields) {
  const QByteArray xml(1000, 'x');
  const QByteArray cover(5000, 'c');
  const QByteArray body = Body(xml, cover);
  // 4 + 4 + 32 + 4 + 1000 + 4 + 5000; the cover begins at 1048, behind its own length.
  ASSERT_EQ(body.size(), 6048);
  auto order = ReadOrderSummary(body);
  ASSERT_OK(order);
  EXPECT_EQ(order->sign, QByteArray("PTBK"));
  EXPECT_EQ(order->digest, QByteArray(32, 'f'));
  EXPECT_EQ(order->description, xml);
  EXPECT_EQ(order->cover, cover);
  EXPECT_EQ(body.indexOf(cover), 1048);
}

TEST(OrderSummary, RefusesBodiesWhoseLengthsDoNotHold) {
  const QByteArray good = Body("<AlbumInfo/>", "jpeg");
  struct Case {
    const char* what;
    QByteArray body;
  };
  // The digest of 31 bytes agrees with its length, so only the fixed size of 32 refuses it. The
  // cut body leaves 3 of the 4 cover bytes announced.
  const Case cases[] = {
      {"empty", QByteArray()},
      {"sign only", "PTBK"},
      {"digest length 31", "PTBK" + Long(31) + QByteArray(31, 'f') + Long(0) + Long(0)},
      {"negative description length", "PTBK" + Long(32) + QByteArray(32, 'f') + Long(-1)},
      {"description longer than the body", "PTBK" + Long(32) + QByteArray(32, 'f') + Long(1 << 30) + "abc"},
      {"cut inside the cover", good.chopped(1)},
      {"bytes after the cover", good + "!"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadOrderSummary(c.body).has_value()) << c.what;
}
