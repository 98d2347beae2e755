/*
 * Builds the addresses of the price and remote-help pages. Both price addresses go through one
 * helper that encodes the values and sets the query, while the help address only has its scheme
 * adjusted. Nothing is sent from here and no state is kept.
 */
#include "engine/online/shop_page_addresses.h"

#include "engine/core/numbers.h"

#include <QUrlQuery>

#include <cmath>
#include <utility>

namespace {

// Encoded in full before QUrlQuery takes it: QUrlQuery alone leaves "+" as it stands, which a
// server reads as a blank.
QString QueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Items keep the order of the list, and the new query replaces one that the address already had. A
// value "a&b=c" goes out as "a%26b%3Dc" and so stays one value.
QUrl WithQuery(const QString& address, const QList<std::pair<QString, QString>>& items) {
  QUrl url(address);
  QUrlQuery query;
  for (const auto& [key, value] : items) query.addQueryItem(key, QueryValue(value));
  url.setQuery(query);
  return url;
}

}  // namespace

QUrl PriceWithCoverAddress(const QString& order_pages_address, const PriceKeys& keys) {
  return WithQuery(order_pages_address + QStringLiteral("/Pro_Price.aspx"),
                   {{QStringLiteral("protype"), keys.protype},
                    {QStringLiteral("proid"), keys.proid},
                    {QStringLiteral("pcid"), keys.pcid},
                    {QStringLiteral("sort"), keys.shape},
                    {QStringLiteral("pagecount"), keys.pagecount},
                    {QStringLiteral("Albumtype"), keys.albumtype}});
}

int PriceSheetCount(const QString& page_count_text) {
  const double pages = ValLeadingNumber(page_count_text);
  // Bounds the number before the cast to int, which is undefined for a value that does not fit;
  // the largest result is 500000.
  if (!std::isfinite(pages) || pages < 0 || pages > 1e6) return 0;
  // Adding one before halving rounds an odd count up: 3 pages give 4 / 2 = 2.
  return static_cast<int>(std::floor((pages + 1) / 2));
}

QUrl PriceByShapeAddress(const QString& order_pages_address, const QString& shape,
                         const QString& page_count_text) {
  return WithQuery(order_pages_address + QStringLiteral("/Pro_Pricenoparam.aspx"),
                   {{QStringLiteral("size"), shape},
                    {QStringLiteral("page"), QString::number(PriceSheetCount(page_count_text))}});
}

QUrl RemoteHelpPageAddress(const QString& help_address, const QString& service_address) {
  QUrl url(help_address);
  // The scheme is only ever raised: an https help address stays so even when the service uses
  // http.
  if (QUrl(service_address).scheme() == QLatin1String("https") && url.scheme() == QLatin1String("http"))
    url.setScheme(QStringLiteral("https"));
  return url;
}
