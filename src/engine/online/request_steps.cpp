/*
 * Covers the steps around one HTTP exchange, from proxy and request setup to the text of a failure
 * before the answer's head. The two scope classes write into the control's own fields through
 * references, and a shared flag tells them at the end whether those fields still exist. The other
 * functions keep no state, apart from the speed sampler, which gathers byte counts between calls.
 */
#include "engine/online/request_steps.h"

#include "engine/online/http_transfer.h"
#include "engine/online/transfer_texts.h"

#include "engine/core/numbers.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QUrl>

namespace {

class SystemProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return systemProxyForQuery(query);
  }
};

}  // namespace

void ApplyProxyAccess(QNetworkAccessManager& manager, int access_type) {
  if (access_type == kProxyAccessDirect) {
    manager.setProxyFactory(nullptr);
    manager.setProxy(QNetworkProxy::NoProxy);
  } else {
    manager.setProxyFactory(new SystemProxies);  // the manager owns it
  }
}

BusyScope::BusyScope(bool& flag, std::shared_ptr<bool> alive) : flag_(flag), alive_(std::move(alive)) {
  flag_ = true;
}

BusyScope::~BusyScope() {
  // The control may be gone by now and flag_ would then dangle, so alive_ is read first; the
  // shared pointer keeps that bool readable.
  if (*alive_) flag_ = false;
}

CurrentTransferScope::CurrentTransferScope(HttpTransfer*& slot, HttpTransfer& transfer,
                                           std::shared_ptr<bool> alive)
    : slot_(slot), alive_(std::move(alive)) {
  slot_ = &transfer;
}

CurrentTransferScope::~CurrentTransferScope() {
  if (*alive_) slot_ = nullptr;
}

std::optional<QString> AddressFailureText(const QString& url) {
  const QUrl address(url);
  // The host is checked apart from the scheme: "http:" alone has a scheme but nothing to connect
  // to.
  if (address.isValid() && !address.host().isEmpty() &&
      (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https")))
    return std::nullopt;
  return EarlyFailureText(QStringLiteral("The address %1 is no http or https address").arg(url));
}

QNetworkRequest PlainRequest(const QString& url, int timeout_seconds) {
  QNetworkRequest request{QUrl(url)};
  // Setting this header by hand also keeps Qt from asking for gzip and unpacking the body itself.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setTransferTimeout(timeout_seconds * 1000);
  return request;
}

QString TimeOutText() { return EarlyFailureText(QStringLiteral("Time-out")); }

QString HeadFailureText(const HttpTransfer& transfer, const QString& url) {
  if (transfer.TimedOut()) return TimeOutText();
  // Status 0 always has a text, so the optional is never empty here.
  if (transfer.NoConnection()) return *StatusFailureText(0, url, {});
  return EarlyFailureText(transfer.ErrorText());
}

std::int64_t AnnouncedLength(const HttpTransfer& transfer) {
  if (!transfer.HasHeader("Content-Length")) return 0;
  const double value = ValLeadingNumber(QString::fromLatin1(transfer.Header("Content-Length")));
  return value > 0 ? RoundHalfEven(value) : 0;
}

SpeedSampler::SpeedSampler(std::int64_t sample_ms) : sample_ms_(sample_ms) { timer_.start(); }

// A sample is taken only when bytes arrive, and it divides by the time really passed, not by
// sample_ms_. With 500 ms samples, 20480 bytes at 200 ms only add up; 30720 more at 500 ms make
// 51200 and the text "100.00KB". Before the first sample the text is empty.
void SpeedSampler::Add(std::int64_t bytes) {
  since_sample_ += bytes;
  if (timer_.elapsed() < sample_ms_) return;
  text_ = SpeedText(since_sample_, timer_.elapsed());
  since_sample_ = 0;
  timer_.restart();
}
