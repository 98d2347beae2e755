/*
 * Gets a product's theme list from the service and falls back to the cached file. LoadThemeList
 * drives the rest: it builds the address, downloads the answer and hands it to ReadThemeList,
 * which also parses the cached text, so both sources yield the same structure and differ only in
 * the online flag. Failures travel up as text, each level wrapping the one below into its own
 * sentence.
 */
#include "engine/templates/theme_list.h"

#include "engine/core/app_state.h"
#include "engine/online/file_downloader.h"
#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <string>

namespace {

constexpr char kThemePath[] = "ArrayOfTemplate/Template";

// Encoding each value before it joins the query keeps its own separators from splitting it: "A&B"
// goes in as "A%26B".
QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The nodes are handles into the document's memory. Moving the unique_ptr leaves the document
// where it is, so they stay valid for as long as the list keeps it.
ThemeList ListOf(std::unique_ptr<pugi::xml_document> document, bool online) {
  ThemeList list;
  for (const pugi::xpath_node& node : document->select_nodes(kThemePath)) list.themes.push_back(node.node());
  list.document = std::move(document);
  list.online = online;
  return list;
}

}  // namespace

QString ThemeListAddress(const QString& service_address, const QString& product_type,
                         const QString& product_id, const QString& edition_id) {
  QUrl address(service_address + QStringLiteral("/serachFlash.ashx"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("prot"), Encoded(product_type));
  query.addQueryItem(QStringLiteral("Proid"), Encoded(product_id));
  query.addQueryItem(QStringLiteral("ps"), QStringLiteral("10000"));
  query.addQueryItem(QStringLiteral("pi"), QStringLiteral("1"));
  query.addQueryItem(QStringLiteral("SN"), Encoded(edition_id));
  address.setQuery(query);
  return address.toString(QUrl::FullyEncoded);
}

QString ThemeText(pugi::xml_node theme, const char* name) {
  // The leading dot keeps the search below this theme; a bare "//" would start at the document's
  // root and find the first theme's element each time. The name becomes part of the XPath
  // expression, so it must be a plain element name.
  const pugi::xml_node child = theme.select_node((std::string(".//") + name).c_str()).node();
  return QString::fromUtf8(child.text().get());
}

Result<ThemeList> ReadThemeList(const QByteArray& xml, bool online) {
  if (xml.isEmpty()) return Fail(QStringLiteral("no answer"));
  auto document = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed = document->load_buffer(xml.constData(), size_t(xml.size()));
  if (!parsed)
    return Fail(QStringLiteral("not XML (%1 at byte %2)")
                    .arg(QString::fromUtf8(parsed.description()))
                    .arg(qint64(parsed.offset)));
  return ListOf(std::move(document), online);
}

Result<ThemeList> ReadCachedThemeList(const AppState& state, const QString& product_type) {
  // The type becomes part of a file path below, so it has to be checked before the path is built.
  if (!IsPlainFileName(product_type))
    return Fail(QStringLiteral("the product type %1 names no cached list").arg(product_type));
  const QString path = ResolveIn(state.AppFolder, QStringLiteral("data\\flash\\data\\xmlcache\\") +
                                                      product_type + QStringLiteral(".xml"));
  const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kTextFile);
  if (!bytes) return Fail(QStringLiteral("no cached list at %1 (%2)").arg(path, bytes.error()));
  Result<ThemeList> list = ReadThemeList(*bytes, false);
  if (!list) return Fail(QStringLiteral("the cached list %1 is %2").arg(path, list.error()));
  return list;
}

Result<ThemeList> LoadThemeList(FileDownloader& downloader, const AppState& state,
                                const QString& product_type, const QString& product_id) {
  const QString address =
      ThemeListAddress(state.Build.ServiceAddress, product_type, product_id, state.Build.EditionID);
  // The download control is shared, so a request still running on it is ended before this one
  // starts.
  downloader.Cancel();
  const QByteArray answer = downloader.GetUrl(address, true).toUtf8();
  // Only an empty or unparsable answer leads to the cache. Well-formed XML without a matching
  // element counts as read and returns an empty list.
  Result<ThemeList> online = ReadThemeList(answer, true);
  if (online) return online;
  Result<ThemeList> cached = ReadCachedThemeList(state, product_type);
  if (cached) return cached;
  return Fail(QStringLiteral("no theme list of %1: the service gave %2; %3")
                  .arg(product_type, online.error(), cached.error()));
}
