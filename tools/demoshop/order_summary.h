// The order summary that the programs post to the shop's cart: the product sign, the package's
// digest, its work description and its cover picture. The demo shop reads it to show the cart.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

struct OrderSummary {
  QByteArray sign;         // four ASCII letters, e.g. "PTBK"
  QByteArray digest;       // 32 characters: the package's MD5 in lower-case hexadecimal
  QByteArray description;  // the work description XML, UTF-8
  QByteArray cover;        // the cover picture, JPEG
};

// Reads a posted body; every length is checked against the bytes that are there.
[[nodiscard]] Result<OrderSummary> ReadOrderSummary(const QByteArray& body);
