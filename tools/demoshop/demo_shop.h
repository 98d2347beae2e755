// The demo shop: a real HTTP server on loopback that answers every request that Velloran, its
// updater and the uploader make of the shop's web service, from a design folder of its own. It
// listens on two ports, the service address's and the order pages' (cart, order query, prices), and
// answers every address on both, as the programs reach the two through addresses of their own. It keeps
// what it receives in its data folder: a line per request in requests.log ("METHOD /path?query"),
// each cart body whole (carts/NNNN.bin) and each uploaded package (uploads/).
#pragma once

#include "platform/result.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

struct DemoShopOptions {
  QString designs_folder;  // themes, materials and news (docs/formats.md, "Demo shop design folder")
  QString data_folder;     // what the shop receives
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;              // the service's port; 0 takes a free port
  int order_pages_port = 0;  // the order pages' port; 0 takes a free port

  // The update that the version service offers: the newest release and its installer.
  QString release = QStringLiteral("V2.2.0.3");
  QString installer_file;           // empty: no installer is offered
  QString announced_md5;            // when set, the version answer names this in place of the real digest
  qint64 installer_cut_after = -1;  // the first download of the installer breaks off after these bytes

  // The news that the news service announces: when set, its answer names this digest in place of
  // the news file's; a news download breaks off after news_cut_after bytes (-1: never).
  QString announced_news_md5;
  qint64 news_cut_after = -1;

  QList<QPair<QString, QString>> accounts = {{QStringLiteral("demo"), QStringLiteral("velloran")}};
  QString scrambler_key;  // the key that the login query is scrambled with; empty: the delivered one

  bool faults = false;  // serve the /fault/ addresses that make a server misbehave on purpose

  // A slow line: every answer waits this long before it starts.
  int answer_delay_ms = 0;
  qint64 theme_list_cut_after = -1;  // every theme list breaks off after these bytes
};

class DemoShop {
 public:
  explicit DemoShop(DemoShopOptions options);
  ~DemoShop();
  DemoShop(const DemoShop&) = delete;
  DemoShop& operator=(const DemoShop&) = delete;

  // Binds both ports and serves on threads of its own until Stop or destruction.
  [[nodiscard]] Result<void> Start();
  void Stop();

  int Port() const;
  int OrderPagesPort() const;
  // "http://host:port", the service address that Velloran.ini names.
  QString Address() const;
  // "http://host:port", the order pages' address that Velloran.ini names.
  QString OrderPagesAddress() const;
  const DemoShopOptions& Options() const;
  // The file name that the version answer gives the installer: its digest and ".run".
  QString InstallerName() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
