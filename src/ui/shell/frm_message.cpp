#include "ui/shell/frm_message.h"

#include "engine/core/ansi_text.h"
#include "engine/online/download_jobs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString ReadCopyDataText(const QByteArray& data) {
  QByteArray buffer = data.left(kCopyDataBufferBytes - 1);
  const qsizetype zero = buffer.indexOf('\0');
  if (zero >= 0) buffer.truncate(zero);
  return DecodeAnsiText(buffer).mid(kCopyDataPrefixLength);
}

Result<QString> AcceptedWorkFile(const QString& path, const QString& works_folder) {
  const QFileInfo file(path);
  const QString real = file.canonicalFilePath();
  const QString folder = QFileInfo(works_folder).canonicalFilePath();
  if (real.isEmpty() || !file.isFile()) return Fail(QStringLiteral("no work file %1").arg(path));
  if (folder.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
    return Fail(QStringLiteral("%1 is not in the works folder").arg(path));
  if (!real.endsWith(QStringLiteral(".wrk"), Qt::CaseInsensitive))
    return Fail(QStringLiteral("%1 is no work file").arg(path));
  return real;
}

Result<QString> AcceptedDownloadAddress(const QString& address, const QString& service_address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return Fail(QStringLiteral("not a web address: %1").arg(address));
  if (!IsServiceAddress(url.toString(), service_address))
    return Fail(QStringLiteral("not the shop's address: %1").arg(address));
  return url.toString();
}

frmMessage::frmMessage(MessageActions& actions, QString works_folder, QString service_address,
                       QObject* parent)
    : QObject(parent),
      actions_(actions),
      works_folder_(std::move(works_folder)),
      service_address_(std::move(service_address)) {
  setObjectName(QStringLiteral("frmMessage"));
}

frmMessage::~frmMessage() = default;

Result<void> frmMessage::Listen() {
  window_ = std::make_unique<MessageWindow>(QString::fromUtf16(kMainMessageWindow));
  return window_->Listen([this](const ProgramMessage& message) { return Handle(message); });
}

std::uint32_t frmMessage::Handle(const ProgramMessage& message) {
  if (message.message == kQuitRequestMessage) {
    if (message.code == kQuitRequestCode) actions_.RequestQuit();
    return 0;
  }
  if (message.message != kCopyDataMessage) return 0;
  switch (message.code) {
    case kCopyDataActivate:
      actions_.BringToFront();
      break;
    case kCopyDataOpenWork: {
      actions_.BringToFront();
      const QString text = ReadCopyDataText(message.data);
      if (text.isEmpty() || actions_.Busy()) break;
      const Result<QString> work = AcceptedWorkFile(text, works_folder_);
      if (work)
        actions_.OpenWork(*work);
      else
        actions_.RefuseWork(text);
      break;
    }
    case kCopyDataOpenTemplate: {
      actions_.BringToFront();
      const QString text = ReadCopyDataText(message.data);
      if (text.isEmpty() || actions_.Busy()) break;
      const Result<QString> address = AcceptedDownloadAddress(text, service_address_);
      if (address) actions_.OpenDownload(*address);
      break;
    }
    default:
      break;
  }
  return 0;
}
