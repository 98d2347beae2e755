// The shop's theme list of one product, as the theme browser shows it: the query sent to the shop's
// service, its answer read as XML, and the product's cached list (written by each theme download)
// when the service gives no answer that reads. Nothing here touches a widget; the browser lays the
// list out.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

struct AppState;
class FileDownloader;

// A theme list read whole: its document, the "ArrayOfTemplate/Template" elements in document order,
// and where it came from.
struct ThemeList {
  std::unique_ptr<pugi::xml_document> document;  // owns the elements below
  std::vector<pugi::xml_node> themes;
  bool online = false;  // from the service; false for the cached list
};

// The theme-list query: "/serachFlash.ashx?prot=TYPE&Proid=ID&ps=10000&pi=1&SN=EDITION" on the
// service address, each value percent-encoded.
QString ThemeListAddress(const QString& service_address, const QString& product_type,
                         const QString& product_id, const QString& edition_id);

// The text of an element's first descendant of that name; "" when there is none.
QString ThemeText(pugi::xml_node theme, const char* name);

// A theme list from its XML text. Fails for an empty or unreadable text.
Result<ThemeList> ReadThemeList(const QByteArray& xml, bool online);

// The product's cached list, AppFolder\data\flash\data\xmlcache\TYPE.xml. Fails when there is none,
// when it does not read, or when the type is not a plain name.
Result<ThemeList> ReadCachedThemeList(const AppState& state, const QString& product_type);

// Asks the shop's service for the product's themes through the shared download control (ending its
// running request first), and reads the cached list when the answer is missing or does not read.
// Fails, naming both reasons, when neither yields a list. The request waits in a local event loop.
Result<ThemeList> LoadThemeList(FileDownloader& downloader, const AppState& state,
                                const QString& product_type, const QString& product_id);
