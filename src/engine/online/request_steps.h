// The steps that both download controls (the main program's and the updater's) take around one
// HTTP exchange: the proxy choice, the busy mark and the running transfer of a control, the address
// check, the plain request, the message when no answer came, the announced length, and the speed
// samples of the progress notices.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class HttpTransfer;
class QNetworkAccessManager;
class QNetworkRequest;

// Speed samples are taken this often while a text answer or a file is read.
inline constexpr std::int64_t kTextSampleMs = 500;
inline constexpr std::int64_t kFileSampleMs = 1000;

// AccessType, how a control finds its proxy: 0 takes the system's settings, 1 connects directly;
// other values are taken as 0.
inline constexpr int kProxyAccessSystem = 0;
inline constexpr int kProxyAccessDirect = 1;

// kProxyAccessDirect connects directly; any other value asks the system's Internet settings for the
// proxy of every request.
void ApplyProxyAccess(QNetworkAccessManager& manager, int access_type);

// Marks a control busy for the scope and clears the mark when the scope ends, unless the control was
// destroyed meanwhile (alive is false then).
class BusyScope {
 public:
  BusyScope(bool& flag, std::shared_ptr<bool> alive);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
  std::shared_ptr<bool> alive_;
};

// Makes a transfer the control's running one (which Cancel aborts) for the scope, and forgets it
// when the scope ends, unless the control was destroyed meanwhile.
class CurrentTransferScope {
 public:
  CurrentTransferScope(HttpTransfer*& slot, HttpTransfer& transfer, std::shared_ptr<bool> alive);
  ~CurrentTransferScope();
  CurrentTransferScope(const CurrentTransferScope&) = delete;
  CurrentTransferScope& operator=(const CurrentTransferScope&) = delete;

 private:
  HttpTransfer*& slot_;
  std::shared_ptr<bool> alive_;
};

// The message for an address that is no http or https address with a host; none for a web address.
std::optional<QString> AddressFailureText(const QString& url);

// A request that takes the body as it comes (so that its length is the one announced) and ends
// after timeout_seconds without data (0 waits for ever).
QNetworkRequest PlainRequest(const QString& url, int timeout_seconds);

// The message for a request that ended before its answer's head: a time-out, no connection, or
// another failure of the network.
QString HeadFailureText(const HttpTransfer& transfer, const QString& url);

// "Error: Time-out occurred."
QString TimeOutText();

// The announced length: the leading number of Content-Length, rounded; 0 without one.
std::int64_t AnnouncedLength(const HttpTransfer& transfer);

// The speed of the progress notices: the bytes read since the last sample, as a speed text once a
// sample's time has passed; the text stays until the next sample.
class SpeedSampler {
 public:
  explicit SpeedSampler(std::int64_t sample_ms);
  void Add(std::int64_t bytes);
  const QString& Text() const { return text_; }

 private:
  std::int64_t sample_ms_;
  std::int64_t since_sample_ = 0;
  QElapsedTimer timer_;
  QString text_;
};
