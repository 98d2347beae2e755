#include "demo_shop.h"

#include "order_summary.h"
#include "package_check.h"
#include "shop_catalogue.h"
#include "shop_faults.h"
#include "shop_pages.h"

#include "engine/core/json.h"
#include "engine/online/login.h"
#include "engine/online/module_security.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kXml = "text/xml; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kBinary = "application/octet-stream";
constexpr const char* kProductId = "KVRNVELLORAN";  // the id that the version and news queries send

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ToStd(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
QByteArray BodyOf(const httplib::Request& request) {
  return QByteArray(request.body.data(), static_cast<qsizetype>(request.body.size()));
}
QString Param(const httplib::Request& request, const char* key) {
  return FromStd(request.get_param_value(key));
}

QByteArray ReadWholeFile(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Md5Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The answer of the version and news services: root/version, masterupdate, downloadurl, md5. The
// programs read it as ANSI text, so it goes without a declaration that would name an encoding.
QByteArray VersionAnswer(const QString& version, const QString& url, const QString& md5) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("root");
  root.append_child("version").text().set(version.toStdString().c_str());
  root.append_child("masterupdate").text().set("0");
  root.append_child("downloadurl").text().set(url.toStdString().c_str());
  root.append_child("md5").text().set(md5.toStdString().c_str());
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
  return QByteArray::fromStdString(out.str());
}

// The machine identifier that a cart or the order query is addressed with: decoded, blanks at
// either end dropped (the browser may send the inner ones as "%20").
QString MachineId(const httplib::Request& request) { return Param(request, "id").trimmed(); }

}  // namespace

struct DemoShop::State {
  explicit State(DemoShopOptions options_in)
      : options(std::move(options_in)), catalogue(options.designs_folder) {}

  // One listening port: the service's, or the order pages'. Both serve every address.
  struct Listener {
    httplib::Server server;
    std::thread thread;
    int port = 0;
  };

  DemoShopOptions options;
  ShopCatalogue catalogue;
  Listener service;
  Listener order_pages;
  std::atomic<bool> stopping{false};

  std::mutex mutex;  // guards what follows
  QList<ReceivedOrder> orders;
  int next_order = 1;
  int next_upload = 1;
  int installer_downloads = 0;
  QFile request_log;

  QString AddressOf(const Listener& listener) const {
    return QStringLiteral("http://%1:%2").arg(options.host).arg(listener.port);
  }
  QString Address() const { return AddressOf(service); }
  QString CartFolder() const { return options.data_folder + QStringLiteral("/carts"); }

  void LogRequest(const httplib::Request& request) {
    const std::lock_guard<std::mutex> lock(mutex);
    const QByteArray line = QByteArray::fromStdString(request.method + ' ' + request.target + '\n');
    request_log.write(line);
    request_log.flush();
  }

  void LoadOrders() {
    const QDir folder(CartFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name)) {
      const int number = QFileInfo(name).completeBaseName().toInt();
      next_order = qMax(next_order, number + 1);
      if (folder.exists(QStringLiteral("%1.refused").arg(name.left(4)))) continue;
      auto summary = ReadOrderSummary(ReadWholeFile(folder.filePath(name)));
      if (number <= 0 || !summary) continue;
      ReceivedOrder order;
      order.number = number;
      order.summary = *summary;
      order.machine_id =
          QString::fromUtf8(ReadWholeFile(folder.filePath(QStringLiteral("%1.id").arg(name.left(4)))))
              .trimmed();
      order.received_at =
          QFileInfo(folder.filePath(name)).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
      orders << order;
      next_order = qMax(next_order, number + 1);
    }
  }

  // Keeps the body whole, then answers with the cart page of the order it holds. An order that cannot
  // be read, or whose product does not go to this cart, is kept beside a note of why
  // (carts/NNNN.refused) and is no order.
  void ReceiveCart(const httplib::Request& request, httplib::Response& response, CartAddressKind address,
                   const QString& machine_id) {
    const QByteArray body = BodyOf(request);
    int number = 0;
    QString stem;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      number = next_order++;
      stem = CartFolder() + QStringLiteral("/%1").arg(number, 4, 10, QLatin1Char('0'));
      if (!WriteFileSafely(stem + QStringLiteral(".bin"), body) ||
          !WriteFileSafely(stem + QStringLiteral(".id"), machine_id.toUtf8())) {
        response.status = 500;
        response.set_content(ToStd(CartFailurePage(QStringLiteral("the cart could not be stored"))), kHtml);
        return;
      }
    }
    auto summary = ReadOrderSummary(body);
    Result<void> belongs =
        summary ? CheckCartSign(address, summary->sign) : Result<void>(Fail(summary.error()));
    if (!belongs) {
      // The note lets the next run pass the refused order over; without it the order would be read and
      // offered again, which the page below already says it is not, so a failed note changes nothing now.
      (void)WriteFileSafely(stem + QStringLiteral(".refused"), belongs.error().toUtf8());
      response.set_content(ToStd(CartFailurePage(belongs.error())), kHtml);
      return;
    }
    ReceivedOrder order;
    order.number = number;
    order.machine_id = machine_id;
    order.received_at = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    order.summary = *summary;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      orders << order;
    }
    response.set_content(ToStd(CartPage(order)), kHtml);
  }

  void ServeInstaller(const httplib::Request& request, httplib::Response& response) {
    const QString name = FromStd(request.matches[1].str());
    const QByteArray installer = ReadWholeFile(options.installer_file);
    if (options.installer_file.isEmpty() || installer.isEmpty() ||
        name != Md5Hex(installer) + QStringLiteral(".run")) {
      response.status = 404;
      return;
    }
    bool cut = false;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      cut = options.installer_cut_after >= 0 && installer_downloads == 0;
      ++installer_downloads;
    }
    if (!cut) {
      response.set_content(ToStd(installer), kBinary);
      return;
    }
    // The first download breaks off.
    SendCut(response, installer, options.installer_cut_after, kBinary);
  }

  // An answer that breaks off: the whole length is announced, the first keep bytes are sent.
  static void SendCut(httplib::Response& response, const QByteArray& body, qint64 keep, const char* type) {
    response.set_content_provider(
        static_cast<size_t>(body.size()), type, [body, keep](size_t offset, size_t, httplib::DataSink& sink) {
          const qint64 end = qMin<qint64>(keep, body.size());
          if (static_cast<qint64>(offset) < end)
            sink.write(body.constData() + offset, static_cast<size_t>(end) - offset);
          return false;
        });
  }

  void AddRoutes(httplib::Server& server) {
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      LogRequest(request);
      // A slow line, in small steps so that a stopping shop ends the wait.
      const auto answer_at =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(options.answer_delay_ms);
      while (std::chrono::steady_clock::now() < answer_at && !stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_mount_point("/" + ShopCatalogue::FilePrefix().chopped(1).toStdString(),
                           options.designs_folder.toStdString());
    // Design files are binary, whatever the library would guess from names it does not know.
    for (const char* extension : {"tpt", "mrs", "frm", "msk", "lyt"})
      server.set_file_extension_and_mimetype_mapping(extension, kBinary);

    server.Get("/SoftwareConnect.ashx", [this](const httplib::Request& request, httplib::Response& response) {
      if (request.get_param_value("id") != kProductId) {
        response.set_content("", kXml);
        return;
      }
      QString name;
      QString url;
      const QByteArray installer = ReadWholeFile(options.installer_file);
      if (!installer.isEmpty()) {
        name = Md5Hex(installer) + QStringLiteral(".run");
        url = Address() + QStringLiteral("/update/") + name;
      }
      if (!options.announced_md5.isEmpty()) name = options.announced_md5;
      response.set_content(ToStd(VersionAnswer(options.release, url, name)), kXml);
    });
    server.Get(R"(/update/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
      ServeInstaller(request, response);
    });

    server.Get("/WhatNews.ashx", [this](const httplib::Request& request, httplib::Response& response) {
      if (request.get_param_value("id") != kProductId) {
        response.set_content("", kXml);
        return;
      }
      const QString md5 = options.announced_news_md5.isEmpty() ? Md5Hex(News()) : options.announced_news_md5;
      response.set_content(
          ToStd(VersionAnswer(options.release, Address() + QStringLiteral("/news/WhatsNew.rtf"), md5)), kXml);
    });
    server.Get("/news/WhatsNew.rtf", [this](const httplib::Request&, httplib::Response& response) {
      const QByteArray news = News();
      if (options.news_cut_after < 0) {
        response.set_content(ToStd(news), "application/rtf");
        return;
      }
      SendCut(response, news, options.news_cut_after, "application/rtf");
    });

    server.Get("/serachFlash.ashx", [this](const httplib::Request& request, httplib::Response& response) {
      const QByteArray list = catalogue.ThemeList(Param(request, "prot"));
      if (options.theme_list_cut_after < 0) {
        response.set_content(ToStd(list), kXml);
        return;
      }
      // The list breaks off: the whole length is announced, part of it is sent.
      const qint64 keep = qMin<qint64>(options.theme_list_cut_after, list.size());
      response.set_content_provider(static_cast<size_t>(list.size()), kXml,
                                    [list, keep](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (static_cast<qint64>(offset) < keep)
                                        sink.write(list.constData() + offset,
                                                   static_cast<size_t>(keep) - offset);
                                      return false;
                                    });
    });
    server.Post("/SfHandler.ashx", [this](const httplib::Request& request, httplib::Response& response) {
      const QString method = Param(request, "m");
      Result<QByteArray> answer = Fail(QString());
      if (method == QLatin1String("GetTemplate") || method == QLatin1String("GetMiddlepic")) {
        // The theme request: a JSON object that names the product type and the theme.
        const ParsedJson parsed = JsonParse(QString::fromUtf8(BodyOf(request)));
        const QString protype = parsed.Root().Member(QStringLiteral("protype")).ToText();
        const QString uwid = parsed.Root().Member(QStringLiteral("uwid")).ToText();
        answer = method == QLatin1String("GetTemplate") ? catalogue.TemplateSet(protype, uwid)
                                                        : catalogue.MiddlePictures(protype, uwid);
      } else {
        // The material request names the work's product type, bare: layouts are listed by it.
        const ParsedJson parsed = JsonParse(QString::fromUtf8(BodyOf(request)));
        answer = catalogue.Subjects(method, parsed.Root().Member(QStringLiteral("protype")).ToText());
      }
      if (!answer) {
        response.status = 404;
        return;
      }
      response.set_content(ToStd(*answer), kXml);
    });

    server.Post("/validate.aspx", [this](const httplib::Request& request, httplib::Response& response) {
      response.set_content(CheckLogin(QString::fromUtf8(BodyOf(request))) ? "true" : "false", kText);
    });
    server.Get("/registe.aspx", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ToStd(RegistrationPage()), kHtml);
    });

    server.Post("/cartd.aspx", [this](const httplib::Request& request, httplib::Response& response) {
      ReceiveCart(request, response, CartAddressKind::WithMachineId, MachineId(request));
    });
    server.Post("/Upload_ASHX/AddProToCart2.ashx",
                [this](const httplib::Request& request, httplib::Response& response) {
                  ReceiveCart(request, response, CartAddressKind::AddToCart, QString());
                });
    server.Get("/order/OrderInfo.aspx", [this](const httplib::Request& request, httplib::Response& response) {
      QList<ReceivedOrder> copy;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        copy = orders;
      }
      response.set_content(ToStd(OrderStatusPage(MachineId(request), copy)), kHtml);
    });

    // The cover picture is the body, named as a JPEG; a body of any other type is no picture.
    server.Post("/Pro_Price.aspx", [](const httplib::Request& request, httplib::Response& response) {
      const bool jpeg = request.get_header_value("Content-Type") == "image/jpeg";
      response.set_content(
          ToStd(PricePage(Param(request, "protype"), Param(request, "sort"),
                          Param(request, "pagecount").toInt(), jpeg ? BodyOf(request) : QByteArray())),
          kHtml);
    });
    server.Get("/Pro_Pricenoparam.aspx", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(
          ToStd(PricePage(QString(), Param(request, "size"), Param(request, "page").toInt() * 2, {})), kHtml);
    });

    server.Post("/Upload_ASHX/UploadPackage.ashx", [this](const httplib::Request& request,
                                                          httplib::Response& response) {
      QString name = Param(request, "name");
      if (!IsPlainFileName(name)) name = QStringLiteral("package");
      const std::lock_guard<std::mutex> lock(mutex);
      const QString path =
          options.data_folder +
          QStringLiteral("/uploads/%1-%2").arg(next_upload++, 4, 10, QLatin1Char('0')).arg(name);
      const QByteArray package = BodyOf(request);
      if (!WriteFileSafely(path, package)) {
        response.status = 500;
        response.set_content("FAILED", kText);
        return;
      }
      // A package that does not hold together is kept and refused; the note of why is for whoever
      // looks at it, and the refusal stands without it.
      if (const Result<ReceivedPackage> checked = CheckUploadPackage(package); !checked) {
        (void)WriteFileSafely(path + QStringLiteral(".refused"), checked.error().toUtf8());
        response.status = 422;
        response.set_content(ToStd((QStringLiteral("REFUSED ") + checked.error()).toUtf8()), kText);
        return;
      }
      response.set_content("OK", kText);
    });

    server.Get("/help", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ToStd(RemoteHelpPage()), kHtml);
    });
    server.Get(R"(/site/.*)", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ToStd(BlankPage()), kHtml);
    });

    if (options.faults) AddFaultRoutes(server, stopping);
  }

  // The login query, unscrambled, then each value decoded: "u=" + user + "&p=" + password, each
  // trimmed by the program and with "%", "&" and "=" percent-encoded.
  bool CheckLogin(const QString& scrambled) const {
    const QString key = options.scrambler_key.isEmpty()
                            ? QString::fromLatin1(ModuleSecurity::kDeliveredScramblerKey)
                            : options.scrambler_key;
    const QString query = ModuleSecurity::UnscrambleText(key, scrambled);
    const qsizetype split = query.indexOf(QStringLiteral("&p="));
    if (!query.startsWith(QStringLiteral("u=")) || split < 0) return false;
    const QString user = DecodeLoginValue(query.mid(2, split - 2));
    const QString password = DecodeLoginValue(query.mid(split + 3));
    for (const auto& [name, secret] : options.accounts) {
      if (name == user && secret == password) return true;
    }
    return false;
  }

  QByteArray News() const {
    const QByteArray own = ReadWholeFile(options.designs_folder + QStringLiteral("/news/WhatsNew.rtf"));
    return own.isEmpty() ? NewsDocument() : own;
  }
};

DemoShop::DemoShop(DemoShopOptions options) : state_(std::make_unique<State>(std::move(options))) {}

DemoShop::~DemoShop() { Stop(); }

Result<void> DemoShop::Start() {
  State& state = *state_;
  for (const QString& folder : {state.options.designs_folder, state.options.data_folder, state.CartFolder(),
                                state.options.data_folder + QStringLiteral("/uploads")}) {
    if (!QDir().mkpath(folder)) return Fail(QStringLiteral("cannot create %1").arg(folder));
  }
  state.request_log.setFileName(state.options.data_folder + QStringLiteral("/requests.log"));
  if (!state.request_log.open(QIODevice::WriteOnly | QIODevice::Append))
    return Fail(QStringLiteral("cannot open %1").arg(state.request_log.fileName()));
  state.LoadOrders();

  const std::string host = state.options.host.toStdString();
  const std::pair<State::Listener*, int> listeners[] = {{&state.service, state.options.port},
                                                        {&state.order_pages, state.options.order_pages_port}};
  for (const auto& [listener, port] : listeners) {
    state.AddRoutes(listener->server);
    // A port that another server holds is refused, so that a caller can take another one; the
    // library's own choice (SO_REUSEPORT) would share it and answer half the requests from the
    // other server.
    listener->server.set_socket_options([](socket_t sock) {
      const int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (port == 0) {
      listener->port = listener->server.bind_to_any_port(host);
    } else if (listener->server.bind_to_port(host, port)) {
      listener->port = port;
    }
    if (listener->port <= 0) {
      Stop();
      return Fail(QStringLiteral("cannot listen on %1:%2").arg(state.options.host).arg(port));
    }
  }
  for (const auto& [listener, port] : listeners)
    listener->thread = std::thread([listener = listener] { listener->server.listen_after_bind(); });
  // A server that is stopped before its thread runs would not notice: wait (a moment at most) until
  // both run.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (const auto& [listener, port] : listeners) {
    while (!listener->server.is_running() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Ok();
}

void DemoShop::Stop() {
  State& state = *state_;
  state.stopping = true;
  for (State::Listener* listener : {&state.service, &state.order_pages}) {
    listener->server.stop();
    if (listener->thread.joinable()) listener->thread.join();
  }
}

int DemoShop::Port() const { return state_->service.port; }
int DemoShop::OrderPagesPort() const { return state_->order_pages.port; }
QString DemoShop::Address() const { return state_->Address(); }
QString DemoShop::OrderPagesAddress() const { return state_->AddressOf(state_->order_pages); }
const DemoShopOptions& DemoShop::Options() const { return state_->options; }

QString DemoShop::InstallerName() const {
  const QByteArray installer = ReadWholeFile(state_->options.installer_file);
  return installer.isEmpty() ? QString() : Md5Hex(installer) + QStringLiteral(".run");
}
