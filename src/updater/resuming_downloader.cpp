#include "updater/resuming_downloader.h"

#include "engine/core/path_texts.h"
#include "engine/online/answer_text.h"
#include "engine/online/file_downloader.h"
#include "engine/online/http_transfer.h"
#include "engine/online/request_steps.h"
#include "engine/online/transfer_texts.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStorageInfo>

#include <optional>

namespace {

const QString kAccessTypeKey = QStringLiteral("AccessType");
const QString kProtocolKey = QStringLiteral("Protocol");
const char16_t kResumingText[] = u"Resuming download";
const char16_t kNoResumeText[] = u"The server is unable to resume this download.";
constexpr int kRangeNotSatisfiable = 416;

// The first byte of a partial answer: "bytes FIRST-LAST/TOTAL".
std::optional<std::int64_t> RangeStart(const QByteArray& content_range) {
  const QByteArray text = content_range.trimmed();
  if (!text.startsWith("bytes ")) return std::nullopt;
  const qsizetype dash = text.indexOf('-');
  bool ok = false;
  const std::int64_t first = text.mid(6, dash - 6).toLongLong(&ok);
  return ok && dash > 6 ? std::optional<std::int64_t>(first) : std::nullopt;
}

QNetworkRequest MakeRequest(const QString& url) {
  return PlainRequest(url, ResumingFileDownloader::kStallTimeoutSeconds);
}

// The file as a directory search sees it: hidden files are not found.
bool FoundBySearch(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

}  // namespace

ResumingFileDownloader::ResumingFileDownloader(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)) {
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  ApplyAccessType();
}

ResumingFileDownloader::~ResumingFileDownloader() {
  *alive_ = false;
  if (current_) current_->Abort();
}

void ResumingFileDownloader::Cancel() {
  cancel_ = true;
  if (current_) current_->Abort();
}

void ResumingFileDownloader::ApplyAccessType() { ApplyProxyAccess(*manager_, access_type_); }

void ResumingFileDownloader::SetAccessType(int value) {
  access_type_ = value;
  ApplyAccessType();
  emit PropertyChanged(kAccessTypeKey);
}

void ResumingFileDownloader::SetProtocol(int value) {
  protocol_ = value;
  emit PropertyChanged(kProtocolKey);
}

void ResumingFileDownloader::ReadProperties(const QVariantMap& properties) {
  access_type_ = properties.value(kAccessTypeKey, FileDownloader::kAccessSystem).toInt();
  protocol_ = properties.value(kProtocolKey, FileDownloader::kProtocolDefault).toInt();
  ApplyAccessType();
}

QVariantMap ResumingFileDownloader::WriteProperties() const {
  QVariantMap properties;
  if (access_type_ != FileDownloader::kAccessSystem) properties.insert(kAccessTypeKey, access_type_);
  if (protocol_ != FileDownloader::kProtocolDefault) properties.insert(kProtocolKey, protocol_);
  return properties;
}

bool ResumingFileDownloader::DownloadFile(const QString& strURL, const QString& strDestination) {
  if (busy_) {
    emit DownloadErrors(QString::fromUtf16(kBusyText));
    return false;
  }
  const auto alive = alive_;
  const BusyScope busy(busy_, alive);
  cancel_ = false;
  // The destination is a real path (a '\' in the program folder's name is part of a name): its
  // folders are made as written.
  QDir().mkpath(QFileInfo(strDestination).absolutePath());

  const bool resuming = FoundBySearch(strDestination);
  const std::int64_t offset =
      resuming ? qMax<std::int64_t>(0, QFileInfo(strDestination).size() - kResumeOverlap) : 0;
  emit DownloadEvents(QString::fromUtf16(resuming ? kResumingText : kGettingInformationText));
  if (!*alive || cancel_) return false;
  if (auto failure = AddressFailureText(strURL)) {
    emit DownloadErrors(*failure);
    return false;
  }

  QNetworkRequest request = MakeRequest(strURL);
  request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
  HttpTransfer transfer(*manager_, request, "GET", {});
  const CurrentTransferScope current(current_, transfer, alive);

  const HttpTransfer::Wait head = transfer.WaitForHead();
  if (!*alive || cancel_) return false;
  if (head == HttpTransfer::Wait::Ended) {
    emit DownloadErrors(HeadFailureText(transfer, strURL));
    return false;
  }
  const int status = transfer.Status();
  // A whole answer to a resumed request, a part that starts elsewhere, or a range that the file on
  // the server does not reach (what is here is longer than the installer) cannot continue the file;
  // kept, it would be asked for again on every pass and at every start.
  if (((status == 200 || status == kRangeNotSatisfiable) && resuming) ||
      (status == 206 && RangeStart(transfer.Header("Content-Range")) != offset)) {
    QFile::remove(strDestination);
    cancel_ = true;
    emit DownloadErrors(QString::fromUtf16(kNoResumeText));
    return false;
  }
  if (auto failure = StatusFailureText(status, strURL, transfer.StatusLine())) {
    cancel_ = true;
    emit DownloadErrors(*failure);
    return false;
  }

  const std::int64_t announced = AnnouncedLength(transfer);
  // No body at all: nothing was downloaded, whatever the file already holds.
  if (announced == 0 && !transfer.HasHeader("Transfer-Encoding")) return false;
  const QStorageInfo storage(QFileInfo(strDestination).absolutePath());
  if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < announced) {
    emit DownloadErrors(QString::fromUtf16(kFreeSpaceText));
    return false;
  }

  // What the file holds up to the offset stays; the rest comes anew.
  SafeFileWriter file(strDestination);
  if (offset > 0) {
    QFile existing;
    if (const Result<void> opened = OpenRegularFile(existing, strDestination); !opened) {
      cancel_ = true;
      emit DownloadErrors(ReadingFailureText(kFileAccessError, opened.error()));
      return false;
    }
    file.Write(existing.read(offset));
  }
  const std::int64_t expected = status == 206 ? offset + announced : announced;
  std::int64_t count = offset;
  SpeedSampler speed(kFileSampleMs);
  ProgressPercent percent;
  while (true) {
    const QByteArray chunk = transfer.ReadChunk(FileDownloader::kChunkSize);
    if (!*alive) return false;
    file.Write(chunk);
    if (cancel_) break;
    count += chunk.size();
    speed.Add(chunk.size());
    emit DownloadProgress(percent.Next(count, announced > 0 ? expected : 0), KilobyteText(count),
                          KilobyteText(announced > 0 ? expected : 0), speed.Text());
    if (!*alive) return false;
    QCoreApplication::processEvents();
    if (!*alive) return false;
    if (chunk.isEmpty()) break;
  }

  if (cancel_) {
    QFile::remove(strDestination);
    return false;  // the writer's temporary file goes with it
  }
  const bool complete = !transfer.Failed() && (count == expected || announced <= 0);
  // Complete or not, what arrived is kept: an unfinished file is resumed by the next call.
  if (auto committed = file.Commit(); !committed) {
    emit DownloadErrors(ReadingFailureText(kFileAccessError, committed.error()));
    return false;
  }
  if (!complete) {
    emit DownloadErrors(transfer.TimedOut() ? TimeOutText() : QString::fromUtf16(kResetText));
    return false;
  }
  emit DowloadComplete();
  return true;
}

QString ResumingFileDownloader::GetUrl(const QString& strURL) {
  if (busy_) {
    emit DownloadErrors(QString::fromUtf16(kBusyText));
    return {};
  }
  const auto alive = alive_;
  const BusyScope busy(busy_, alive);
  cancel_ = false;
  emit DownloadEvents(QString::fromUtf16(kGettingInformationText));
  if (!*alive || cancel_) return {};
  if (auto failure = AddressFailureText(strURL)) {
    emit DownloadErrors(*failure);
    return {};
  }
  HttpTransfer transfer(*manager_, MakeRequest(strURL), "GET", {});
  const CurrentTransferScope current(current_, transfer, alive);

  const HttpTransfer::Wait head = transfer.WaitForHead();
  if (!*alive || cancel_) return {};
  if (head == HttpTransfer::Wait::Ended) {
    emit DownloadErrors(HeadFailureText(transfer, strURL));
    return {};
  }
  if (auto failure = StatusFailureText(transfer.Status(), strURL, transfer.StatusLine())) {
    cancel_ = true;
    emit DownloadErrors(*failure);
    return {};
  }
  const std::int64_t announced = AnnouncedLength(transfer);
  if (announced == 0 && !transfer.HasHeader("Transfer-Encoding")) {
    emit DowloadComplete();
    return {};
  }
  QByteArray buffer;
  SpeedSampler speed(kTextSampleMs);
  ProgressPercent percent;
  while (!cancel_) {
    const QByteArray chunk = transfer.ReadChunk(FileDownloader::kChunkSize);
    if (!*alive) return {};
    if (cancel_) break;
    if (buffer.size() + chunk.size() > FileDownloader::kMaxTextAnswer) {
      cancel_ = true;
      emit DownloadErrors(ReadingFailureText(kOutOfMemoryError, QStringLiteral("The answer is too large")));
      return {};
    }
    buffer += chunk;
    speed.Add(chunk.size());
    emit DownloadProgress(percent.Next(buffer.size(), announced), KilobyteText(buffer.size()),
                          KilobyteText(announced), speed.Text());
    if (!*alive) return {};
    QCoreApplication::processEvents();
    if (!*alive) return {};
    if (chunk.isEmpty()) break;
  }
  if (cancel_) return {};
  if (transfer.Failed() || (announced > 0 && buffer.size() != announced)) {
    emit DownloadErrors(transfer.TimedOut() ? TimeOutText() : QString::fromUtf16(kResetText));
    return {};
  }
  auto text = DecodeAnswerText(buffer, false);
  if (!text) return {};
  emit DowloadComplete();
  return *text;
}
