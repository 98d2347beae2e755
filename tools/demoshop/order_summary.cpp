/*
 * Splits a posted order into sign, digest, description and cover in one pass from front to back.
 * ReadOrderSummary() owns the offset and ReadBlock() moves it past each length and its bytes, so
 * the calls must keep the order of the blocks in the body. The first failure ends the reading and
 * its message goes to the caller.
 */
#include "order_summary.h"

#include <QtEndian>

namespace {

constexpr qsizetype kSignLength = 4;
constexpr qint32 kDigestLength = 32;

// Reads a 32-bit little-endian length at offset and checks that that many bytes follow it.
Result<QByteArray> ReadBlock(const QByteArray& body, qsizetype& offset, const char* what) {
  if (body.size() - offset < 4)
    return Fail(QStringLiteral("the order ends before the length of the %1").arg(what));
  const qint32 length = qFromLittleEndian<qint32>(body.constData() + offset);
  offset += 4;
  // Comparing with the bytes left avoids a sum that could overflow: with 10 left, 10 passes and 11
  // fails. A length of 0 gives an empty block.
  if (length < 0 || length > body.size() - offset)
    return Fail(QStringLiteral("the %1 claims %2 bytes, %3 are there")
                    .arg(what)
                    .arg(length)
                    .arg(body.size() - offset));
  QByteArray block = body.mid(offset, length);
  offset += length;
  return block;
}

}  // namespace

Result<OrderSummary> ReadOrderSummary(const QByteArray& body) {
  if (body.size() < kSignLength) return Fail(QStringLiteral("the order is shorter than its sign"));
  OrderSummary order;
  order.sign = body.left(kSignLength);
  qsizetype offset = kSignLength;
  auto digest = ReadBlock(body, offset, "digest");
  if (!digest) return Fail(digest.error());
  if (digest->size() != kDigestLength)
    return Fail(QStringLiteral("the digest holds %1 characters, not 32").arg(digest->size()));
  order.digest = *digest;
  auto description = ReadBlock(body, offset, "work description");
  if (!description) return Fail(description.error());
  order.description = *description;
  auto cover = ReadBlock(body, offset, "cover picture");
  if (!cover) return Fail(cover.error());
  order.cover = *cover;
  if (offset != body.size())
    return Fail(QStringLiteral("%1 bytes follow the cover picture").arg(body.size() - offset));
  return order;
}
