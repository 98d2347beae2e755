#include "engine/online/file_downloader.h"

#include "engine/online/answer_text.h"
#include "engine/online/http_transfer.h"
#include "engine/online/request_steps.h"
#include "engine/online/transfer_texts.h"

#include "platform/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStorageInfo>

#include <optional>

namespace {

constexpr std::int64_t kMaxAnnounced = INT32_MAX;  // the counts of a request are 32-bit

const QString kAccessTypeKey = QStringLiteral("AccessType");
const QString kProtocolKey = QStringLiteral("Protocol");
const QString kRequestTimeoutKey = QStringLiteral("RequestTimeout");

}  // namespace

struct FileDownloader::Request {
  QString url;
  QByteArray verb;
  QByteArray body;
  Sink sink = Sink::Text;
  QString destination;
  QByteArray answer;  // text requests: the body read
};

FileDownloader::FileDownloader(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  ApplyAccessType();
}

FileDownloader::~FileDownloader() {
  // A request may still wait in a pause of which this destruction is part: end its waits, and let
  // it know that the control is gone before it touches the control again.
  *alive_ = false;
  if (current_) current_->Abort();
}

void FileDownloader::Cancel() {
  cancel_ = true;
  if (current_) current_->Abort();
}

void FileDownloader::ApplyAccessType() { ApplyProxyAccess(*manager_, access_type_); }

void FileDownloader::SetAccessType(int value) {
  access_type_ = value;
  ApplyAccessType();
  emit PropertyChanged(kAccessTypeKey);
}

void FileDownloader::SetProtocol(int value) {
  protocol_ = value;
  emit PropertyChanged(kProtocolKey);
}

void FileDownloader::SetRequestTimeout(int seconds) {
  request_timeout_ = qMax(0, seconds);
  emit PropertyChanged(kRequestTimeoutKey);
}

void FileDownloader::ReadProperties(const QVariantMap& properties) {
  access_type_ = properties.value(kAccessTypeKey, kAccessSystem).toInt();
  protocol_ = properties.value(kProtocolKey, kProtocolDefault).toInt();
  request_timeout_ = qMax(0, properties.value(kRequestTimeoutKey, kDefaultRequestTimeout).toInt());
  ApplyAccessType();
}

QVariantMap FileDownloader::WriteProperties() const {
  QVariantMap properties;
  if (access_type_ != kAccessSystem) properties.insert(kAccessTypeKey, access_type_);
  if (protocol_ != kProtocolDefault) properties.insert(kProtocolKey, protocol_);
  if (request_timeout_ != kDefaultRequestTimeout) properties.insert(kRequestTimeoutKey, request_timeout_);
  return properties;
}

QNetworkRequest FileDownloader::MakeRequest(const QString& url, const QByteArray& verb) const {
  QNetworkRequest request = PlainRequest(url, request_timeout_);
  // A posted body goes as it stands; it claims no form coding that a server would parse (nor a
  // form's size limit). A request without a body names no type at all.
  if (verb == "POST")
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
  return request;
}

QString FileDownloader::GetUrl(const QString& strURL, bool UTF8) {
  return RunTextRequest(strURL, "GET", {}, UTF8);
}

QString FileDownloader::PostUrl(const QString& strURL, const QByteArray& PostData, bool UTF8) {
  return RunTextRequest(strURL, "POST", PostData, UTF8);
}

QString FileDownloader::RunTextRequest(const QString& url, const QByteArray& verb, const QByteArray& body,
                                       bool utf8) {
  Request request;
  request.url = url;
  request.verb = verb;
  request.body = body;
  const auto alive = alive_;
  if (!RunRequest(request) || !*alive) return {};
  auto text = DecodeAnswerText(request.answer, utf8);
  if (!text) {
    emit DownloadErrors(ReadingFailureText(kFileAccessError, text.error()));
    return {};
  }
  emit DowloadComplete();
  return *text;
}

bool FileDownloader::DownloadFile(const QString& strURL, const QString& strDestination) {
  Request request;
  request.url = strURL;
  request.verb = "GET";
  request.sink = Sink::File;
  request.destination = strDestination;
  const auto alive = alive_;
  if (!RunRequest(request) || !*alive) return false;
  emit DowloadComplete();
  return true;
}

// The request sequence of both kinds. True when the request counts as complete (for a file: when
// the file has replaced the destination); the caller raises DowloadComplete. Every failure has
// raised its one message by then, unless the request was cancelled.
bool FileDownloader::RunRequest(Request& request) {
  if (busy_) {
    emit DownloadErrors(QString::fromUtf16(kBusyText));
    return false;
  }
  const auto alive = alive_;
  const BusyScope busy(busy_, alive);
  const bool is_file = request.sink == Sink::File;
  cancel_ = false;
  emit DownloadEvents(QString::fromUtf16(kGettingInformationText));
  if (!*alive || cancel_) return false;

  if (auto failure = AddressFailureText(request.url)) {
    emit DownloadErrors(*failure);
    return false;
  }
  HttpTransfer transfer(*manager_, MakeRequest(request.url, request.verb), request.verb, request.body);
  const CurrentTransferScope current(current_, transfer, alive);

  // Waiting phase and the status of the answer.
  const HttpTransfer::Wait head = transfer.WaitForHead();
  if (!*alive || cancel_) return false;
  if (head == HttpTransfer::Wait::Ended) {
    emit DownloadErrors(HeadFailureText(transfer, request.url));
    return false;
  }
  std::optional<QString> status_failure =
      StatusFailureText(transfer.Status(), request.url, transfer.StatusLine());
  // No request of this control asks for a range, so a partial answer is no answer to it.
  if (transfer.Status() == 206)
    status_failure =
        QStringLiteral("The server returned the following response:\r\r") + transfer.StatusLine();
  if (status_failure) {
    cancel_ = true;
    emit DownloadErrors(*status_failure);
    return false;
  }

  const std::int64_t announced = AnnouncedLength(transfer);
  if (announced > kMaxAnnounced) {
    emit DownloadErrors(
        EarlyFailureText(QStringLiteral("The announced length %1 is too large").arg(announced)));
    return false;
  }
  if (announced == 0 && !transfer.HasHeader("Transfer-Encoding")) return !is_file;

  std::optional<SafeFileWriter> file;
  if (is_file) {
    const QFileInfo destination(request.destination);
    const QString folder = destination.absolutePath();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < announced) {
      emit DownloadErrors(QString::fromUtf16(kFreeSpaceText));
      return false;
    }
    // One folder level is made for the destination; a missing parent is a failure.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
      cancel_ = true;
      emit DownloadErrors(
          ReadingFailureText(kPathNotFoundError, QStringLiteral("Path not found: %1").arg(folder)));
      return false;
    }
    file.emplace(request.destination);
  }

  // Reading phase.
  std::int64_t received = 0;
  SpeedSampler speed(is_file ? kFileSampleMs : kTextSampleMs);
  ProgressPercent percent;
  while (true) {
    if (cancel_) break;
    const QByteArray chunk = transfer.ReadChunk(kChunkSize);
    if (!*alive) return false;
    if (is_file) {
      file->Write(chunk);
    } else if (cancel_) {
      break;
    }
    if (!is_file && received + chunk.size() > kMaxTextAnswer) {
      cancel_ = true;
      transfer.Abort();
      emit DownloadErrors(ReadingFailureText(
          kOutOfMemoryError, QStringLiteral("The answer is larger than %1 bytes").arg(kMaxTextAnswer)));
      return false;
    }
    if (!is_file) request.answer += chunk;
    if (is_file && cancel_) break;
    received += chunk.size();
    speed.Add(chunk.size());
    emit DownloadProgress(percent.Next(received, announced), KilobyteText(received), KilobyteText(announced),
                          speed.Text());
    if (!*alive) return false;
    QCoreApplication::processEvents();
    if (!*alive) return false;
    if (chunk.isEmpty()) break;
  }

  // Closing step.
  if (cancel_) return false;
  if (transfer.Failed() || (announced > 0 && received != announced) ||
      (is_file && announced == 0 && received == 0)) {
    if (transfer.TimedOut()) {
      emit DownloadErrors(TimeOutText());
    } else if (received > 0 || announced > 0 || transfer.Failed()) {
      emit DownloadErrors(QString::fromUtf16(kResetText));
    }
    return false;
  }
  if (is_file) {
    if (auto committed = file->Commit(); !committed) {
      emit DownloadErrors(ReadingFailureText(kFileAccessError, committed.error()));
      return false;
    }
  }
  return true;
}
