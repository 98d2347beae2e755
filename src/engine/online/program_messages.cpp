#include "engine/online/program_messages.h"

#include "engine/online/local_wait.h"

#include "platform/temp_folder.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qsizetype kHeaderLength = 12;  // message, code, length: three 32-bit little-endian values
constexpr qsizetype kAnswerLength = 4;
constexpr int kConnectTimeoutMs = 2000;

void AppendUint32(QByteArray& bytes, std::uint32_t value) {
  char raw[4];
  qToLittleEndian(value, raw);
  bytes.append(raw, 4);
}

// Whether the peer of a connected local socket runs as this user.
bool PeerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::getuid();
}

}  // namespace

QByteArray EncodeProgramMessage(const ProgramMessage& message) {
  QByteArray bytes;
  const QByteArray data = message.data.left(kMaxMessageData);
  AppendUint32(bytes, message.message);
  AppendUint32(bytes, message.code);
  AppendUint32(bytes, static_cast<std::uint32_t>(data.size()));
  bytes += data;
  return bytes;
}

Result<std::optional<ProgramMessage>> DecodeProgramMessage(QByteArrayView bytes, qsizetype& used) {
  used = 0;
  if (bytes.size() < kHeaderLength) return std::optional<ProgramMessage>();
  ProgramMessage message;
  message.message = qFromLittleEndian<std::uint32_t>(bytes.data());
  message.code = qFromLittleEndian<std::uint32_t>(bytes.data() + 4);
  const std::uint32_t length = qFromLittleEndian<std::uint32_t>(bytes.data() + 8);
  if (length > kMaxMessageData)
    return Fail(QStringLiteral("a message of %1 bytes is longer than 1024").arg(length));
  if (bytes.size() - kHeaderLength < static_cast<qsizetype>(length)) return std::optional<ProgramMessage>();
  message.data = bytes.sliced(kHeaderLength, length).toByteArray();
  used = kHeaderLength + static_cast<qsizetype>(length);
  return std::optional<ProgramMessage>(std::move(message));
}

Result<QString> MessageWindowPath(const QString& caption) {
  const Result<QString> folder = UserTempFolder();
  if (!folder) return Fail(folder.error());
  return *folder + QLatin1Char('/') + caption;
}

MessageWindow::MessageWindow(QString caption, QObject* parent)
    : QObject(parent), caption_(std::move(caption)) {}

MessageWindow::~MessageWindow() = default;  // QLocalServer removes its socket when it closes

Result<void> MessageWindow::Listen(Handler handler) {
  const Result<QString> path = MessageWindowPath(caption_);
  if (!path) return Fail(path.error());
  {
    QLocalSocket probe;
    probe.connectToServer(*path);
    if (probe.waitForConnected(200))
      return Fail(QStringLiteral("another program keeps the window %1").arg(caption_));
  }
  QLocalServer::removeServer(*path);
  handler_ = std::move(handler);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(*path))
    return Fail(QStringLiteral("cannot open %1: %2").arg(*path, server_->errorString()));
  connect(server_, &QLocalServer::newConnection, this, &MessageWindow::Accept);
  return Ok();
}

void MessageWindow::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void MessageWindow::Read(QLocalSocket* socket) {
  const QByteArray buffered = socket->peek(kHeaderLength + kMaxMessageData);
  qsizetype used = 0;
  auto decoded = DecodeProgramMessage(buffered, used);
  if (!decoded) {
    socket->abort();
    return;
  }
  if (!decoded->has_value()) return;  // the rest of the message is still on its way
  socket->read(used);
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  // The handler may run a modal window before it answers; the sender may be gone by then.
  const QPointer<QLocalSocket> guard(socket);
  const std::uint32_t answer = handler_ ? handler_(**decoded) : 0;
  if (!guard) return;
  QByteArray reply;
  AppendUint32(reply, answer);
  socket->write(reply);
  socket->disconnectFromServer();
}

Result<std::uint32_t> SendProgramMessage(const QString& caption, const ProgramMessage& message,
                                         int timeout_ms) {
  const Result<QString> path = MessageWindowPath(caption);
  if (!path) return Fail(path.error());
  QLocalSocket socket;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);

  socket.connectToServer(*path);
  timer.start(qMin(timeout_ms, kConnectTimeoutMs));
  while (socket.state() == QLocalSocket::ConnectingState && timer.isActive()) {
    if (!RunLocalLoop(loop)) return Fail(QStringLiteral("the program is ending"));
  }
  if (socket.state() != QLocalSocket::ConnectedState)
    return Fail(QStringLiteral("no window %1").arg(caption));

  socket.write(EncodeProgramMessage(message));
  timer.start(timeout_ms);
  while (socket.bytesAvailable() < kAnswerLength && socket.state() == QLocalSocket::ConnectedState &&
         timer.isActive())
    loop.exec();
  if (socket.bytesAvailable() < kAnswerLength)
    return Fail(QStringLiteral("the window %1 gave no answer within %2 ms").arg(caption).arg(timeout_ms));
  const QByteArray answer = socket.read(kAnswerLength);
  return qFromLittleEndian<std::uint32_t>(answer.constData());
}
