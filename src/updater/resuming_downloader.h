// The update program's download control: the HTTP control of the main program in a variant that
// resumes a download whose destination file is already there, with a range request from 4096 bytes
// before the end of what it holds. It has no post operation; GetUrl reads its answer as ANSI text.
// Like the main control it runs one request at a time and keeps events running while it waits.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class HttpTransfer;
class QNetworkAccessManager;

class ResumingFileDownloader : public QObject {
  Q_OBJECT

 public:
  static constexpr std::int64_t kResumeOverlap = 4096;  // bytes written again when resuming
  // Without data for this long a request ends: a hidden updater that hangs for ever would keep every
  // later start of the program from checking for updates.
  static constexpr int kStallTimeoutSeconds = 120;

  explicit ResumingFileDownloader(QObject* parent = nullptr);
  ~ResumingFileDownloader() override;

  void Cancel();
  // True when the file holds the whole installer as far as the transfer can tell; an answer without
  // a body is no download. A transfer that breaks off keeps what arrived for the next call to
  // resume; a cancelled one deletes the file, and so does an answer that cannot continue it.
  [[nodiscard]] bool DownloadFile(const QString& strURL, const QString& strDestination);
  [[nodiscard]] QString GetUrl(const QString& strURL);

  int AccessType() const { return access_type_; }
  void SetAccessType(int value);
  int Protocol() const { return protocol_; }
  void SetProtocol(int value);
  void ReadProperties(const QVariantMap& properties);
  QVariantMap WriteProperties() const;

 signals:
  void DownloadErrors(const QString& strError);
  void DownloadEvents(const QString& strEvent);
  void DowloadComplete();
  void DownloadProgress(qint16 intPercent, const QString& lngBytesReceived, const QString& lngFileLength,
                        const QString& SngSpeed);
  void PropertyChanged(const QString& key);

 private:
  void ApplyAccessType();

  QNetworkAccessManager* manager_;
  HttpTransfer* current_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool cancel_ = false;
  bool busy_ = false;
  int access_type_ = 0;
  int protocol_ = 1;
};
