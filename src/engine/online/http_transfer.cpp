#include "engine/online/http_transfer.h"

#include "engine/online/local_wait.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

// Errors that come with a complete answer whose status says what went wrong; the status table of
// the controls speaks for those.
bool IsStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::ProtocolInvalidOperationError &&
          error <= QNetworkReply::UnknownServerError) ||
         error == QNetworkReply::ProxyAuthenticationRequiredError;
}

}  // namespace

QString HttpStatusLine(int status, const QByteArray& reason, bool http2) {
  return QStringLiteral("%1 %2 %3\r")
      .arg(http2 ? QStringLiteral("HTTP/2") : QStringLiteral("HTTP/1.1"))
      .arg(status)
      .arg(QString::fromLatin1(reason));
}

HttpTransfer::HttpTransfer(QNetworkAccessManager& manager, const QNetworkRequest& request,
                           const QByteArray& verb, const QByteArray& body)
    : reply_(verb == "POST" ? manager.post(request, body) : manager.get(request)) {}

HttpTransfer::~HttpTransfer() {
  if (reply_) {
    reply_->abort();
    reply_->deleteLater();
  }
}

void HttpTransfer::WaitForSignal() {
  if (!reply_ || reply_->isFinished()) return;
  QEventLoop loop;
  QObject::connect(reply_.data(), &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
  QObject::connect(reply_.data(), &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
  QObject::connect(reply_.data(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply_.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  if (!RunLocalLoop(loop)) Abort();  // the application is ending: the answer would never come
}

HttpTransfer::Wait HttpTransfer::WaitForHead() {
  while (reply_ && !aborted_) {
    if (Status() > 0) return Wait::Ready;
    if (reply_->isFinished()) break;
    WaitForSignal();
  }
  return Status() > 0 && !aborted_ ? Wait::Ready : Wait::Ended;
}

int HttpTransfer::Status() const {
  return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString HttpTransfer::StatusLine() const {
  if (!reply_) return {};
  return HttpStatusLine(Status(), reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(),
                        reply_->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
}

bool HttpTransfer::HasHeader(const QByteArray& name) const { return reply_ && reply_->hasRawHeader(name); }

QByteArray HttpTransfer::Header(const QByteArray& name) const {
  return reply_ ? reply_->rawHeader(name) : QByteArray();
}

QByteArray HttpTransfer::ReadChunk(qint64 max_bytes) {
  // A chunk is full unless the body ends within it, so that the notices follow the body's length
  // and not the way the network happened to cut it.
  while (reply_ && !aborted_) {
    if (reply_->bytesAvailable() >= max_bytes || (reply_->isFinished() && reply_->bytesAvailable() > 0))
      return reply_->read(max_bytes);
    if (reply_->isFinished()) break;
    WaitForSignal();
  }
  return {};
}

bool HttpTransfer::Failed() const {
  if (aborted_ || !reply_) return true;
  const QNetworkReply::NetworkError error = reply_->error();
  return error != QNetworkReply::NoError && !IsStatusError(error);
}

bool HttpTransfer::TimedOut() const {
  // A transfer time-out aborts the reply like a cancel; only an abort of our own sets aborted_.
  return reply_ && !aborted_ && reply_->error() == QNetworkReply::OperationCanceledError;
}

bool HttpTransfer::NoConnection() const {
  if (!reply_ || aborted_ || Status() > 0) return false;
  switch (reply_->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
      return true;
    default:
      return false;
  }
}

QString HttpTransfer::ErrorText() const {
  if (!reply_) return QStringLiteral("The request was dropped");
  return reply_->errorString();
}

void HttpTransfer::Abort() {
  aborted_ = true;
  if (reply_) reply_->abort();
}
