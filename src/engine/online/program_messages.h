// The messages between the programs of one user. A program that takes messages keeps a message
// window: an owner-only local socket named after the window's caption in the user's temporary
// folder. A sender connects, writes one message (the frame of docs/formats.md, "Messages between
// programs") and waits, bounded, for its 32-bit answer. The window answers only peers that run as
// the same user.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// The captions of the message windows.
inline constexpr char16_t kMainMessageWindow[] = u"Velloran Message";
inline constexpr char16_t kUploaderMessageWindow[] = u"Velloran Parrowind Message";

// Messages and their codes (the code travels where a window message carries its first parameter).
inline constexpr std::uint32_t kCopyDataMessage = 74;       // a text for the receiver, by code
inline constexpr std::uint32_t kQuitRequestMessage = 1025;  // with kQuitRequestCode: save and quit
inline constexpr std::uint32_t kQuitRequestCode = 18;
inline constexpr std::uint32_t kCopyDataOpenTemplate = 15;
inline constexpr std::uint32_t kCopyDataActivate = 17;
inline constexpr std::uint32_t kCopyDataOpenWork = 19;
// The most data that one message carries.
inline constexpr std::uint32_t kMaxMessageData = 1024;

struct ProgramMessage {
  std::uint32_t message = 0;
  std::uint32_t code = 0;
  QByteArray data;  // text as UTF-8, at most kMaxMessageData bytes
};

QByteArray EncodeProgramMessage(const ProgramMessage& message);
// The message at the start of the bytes: none while the bytes hold only part of it; a failure for
// bytes that are no message. used receives the length of the message read.
[[nodiscard]] Result<std::optional<ProgramMessage>> DecodeProgramMessage(QByteArrayView bytes,
                                                                         qsizetype& used);

// The socket of the message window with this caption.
[[nodiscard]] Result<QString> MessageWindowPath(const QString& caption);

// One message window of this program.
class MessageWindow : public QObject {
  Q_OBJECT

 public:
  // Answers a message; the value goes back to the sender.
  using Handler = std::function<std::uint32_t(const ProgramMessage&)>;

  explicit MessageWindow(QString caption, QObject* parent = nullptr);
  ~MessageWindow() override;

  // Opens the window. Fails while another running program keeps a window of this caption; the
  // socket of one that died is taken over.
  [[nodiscard]] Result<void> Listen(Handler handler);

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QString caption_;
  Handler handler_;
  QLocalServer* server_ = nullptr;
};

// Sends a message to the window with this caption and waits at most timeout_ms for its answer,
// keeping events running. Fails when there is no such window or no answer comes in time.
[[nodiscard]] Result<std::uint32_t> SendProgramMessage(const QString& caption, const ProgramMessage& message,
                                                       int timeout_ms);
