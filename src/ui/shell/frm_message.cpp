#include "ui/shell/frm_message.h"

#include "engine/core/ansi_text.h"
#include "engine/core/app_state.h"
#include "engine/online/download_jobs.h"
#include "engine/output/work_tasks.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString ReadCopyDataText(const QByteArray& data) {
  QByteArray buffer = data.left(kCopyDataBufferBytes - 1);
  const qsizetype zero = buffer.indexOf('\0');
  if (zero >= 0) buffer.truncate(zero);
  return DecodeAnsiText(buffer).mid(kCopyDataPrefixLength);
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

frmMessage::frmMessage(MessageActions& actions, const AppState& state, QObject* parent)
    : QObject(parent), actions_(actions), state_(state) {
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
      // The one rule for a work file that another program may have opened.
      if (IsWorkOfWorksFolder(state_, text))
        actions_.OpenWork(QFileInfo(ResolvePath(text)).canonicalFilePath());
      else
        actions_.RefuseWork(text);
      break;
    }
    case kCopyDataOpenTemplate: {
      actions_.BringToFront();
      const QString text = ReadCopyDataText(message.data);
      if (text.isEmpty() || actions_.Busy()) break;
      const Result<QString> address = AcceptedDownloadAddress(text, state_.Build.ServiceAddress);
      if (address) actions_.OpenDownload(*address);
      break;
    }
    default:
      break;
  }
  return 0;
}
