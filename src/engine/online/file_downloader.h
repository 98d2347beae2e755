// FileDownloader, the HTTP download control through which every window of the main program talks
// to the shop's web service: fetch an address as text (GetUrl), post a body and fetch the answer
// (PostUrl), or download an address into a file (DownloadFile). Each request blocks its caller and
// keeps events running while it waits; it reports its course through four signals. A control runs
// one request at a time and refuses a second one started from a pause of the first.
//
// A download goes to a temporary file beside the destination and replaces the destination only
// when it is complete, so a failed download leaves a good file where it was. A text answer is
// capped at kMaxTextAnswer bytes. A request that was cancelled gives the empty text or false and
// raises neither an error nor DowloadComplete.
#pragma once

#include "engine/online/request_steps.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class HttpTransfer;
class QNetworkAccessManager;
class QNetworkRequest;

class FileDownloader : public QObject {
  Q_OBJECT

 public:
  // AccessType: how the proxy is found (request_steps.h).
  static constexpr int kAccessSystem = kProxyAccessSystem;
  static constexpr int kAccessDirect = kProxyAccessDirect;
  // Protocol is kept for the hosts that store it; the scheme of each address decides.
  static constexpr int kProtocolDefault = 1;
  static constexpr int kDefaultRequestTimeout = 60;  // seconds
  static constexpr std::int64_t kMaxTextAnswer = 32 << 20;
  static constexpr std::int64_t kChunkSize = 1024;

  explicit FileDownloader(QObject* parent = nullptr);
  ~FileDownloader() override;

  // Stops the running request at its next check. On an idle control the flag stays set until the
  // next request clears it; nothing else happens.
  void Cancel();
  [[nodiscard]] bool DownloadFile(const QString& strURL, const QString& strDestination);
  [[nodiscard]] QString GetUrl(const QString& strURL, bool UTF8 = false);
  // PostData is sent as it stands (callers that post text pass its UTF-8 bytes).
  [[nodiscard]] QString PostUrl(const QString& strURL, const QByteArray& PostData, bool UTF8 = false);

  int AccessType() const { return access_type_; }
  void SetAccessType(int value);
  int Protocol() const { return protocol_; }
  void SetProtocol(int value);
  // Seconds without any data after which a request ends; 0 waits for ever.
  int RequestTimeout() const { return request_timeout_; }
  void SetRequestTimeout(int seconds);

  // The stored settings under "AccessType", "Protocol" and "RequestTimeout": a missing key reads
  // as its default, and a value equal to its default is left out when storing.
  void ReadProperties(const QVariantMap& properties);
  QVariantMap WriteProperties() const;

  bool IsBusy() const { return busy_; }

 signals:
  void DownloadErrors(const QString& strError);
  void DownloadEvents(const QString& strEvent);
  void DowloadComplete();
  void DownloadProgress(qint16 intPercent, const QString& lngBytesReceived, const QString& lngFileLength,
                        const QString& SngSpeed);
  // A stored setting was written through the control.
  void PropertyChanged(const QString& key);

 private:
  enum class Sink { Text, File };
  struct Request;
  QString RunTextRequest(const QString& url, const QByteArray& verb, const QByteArray& body, bool utf8);
  bool RunRequest(Request& request);
  QNetworkRequest MakeRequest(const QString& url, const QByteArray& verb) const;
  void ApplyAccessType();

  QNetworkAccessManager* manager_;
  HttpTransfer* current_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool cancel_ = false;
  bool busy_ = false;
  int access_type_ = kAccessSystem;
  int protocol_ = kProtocolDefault;
  int request_timeout_ = kDefaultRequestTimeout;
};
