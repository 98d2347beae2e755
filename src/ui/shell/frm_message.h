// frmMessage, the message window "Velloran Message" through which other programs of the same user
// command the running program: bring it to the front (17), open a work file (19), hand over a
// download address (15), and the updater's request to save and quit (1025 with 18). The socket and
// its same-user check are MessageWindow's (engine/online/program_messages.h); this unit decides what
// each message may do.
#pragma once

#include "engine/online/program_messages.h"
#include "platform/result.h"

#include <QObject>
#include <QString>

#include <memory>

struct AppState;

// The text that a copy-data message carries: its bytes as ANSI text, cut at the first zero byte
// within 1023 bytes, less its first six characters (a prefix that senders fill as they like).
QString ReadCopyDataText(const QByteArray& data);
inline constexpr int kCopyDataPrefixLength = 6;
inline constexpr int kCopyDataBufferBytes = 1024;

// A download address that another program may hand over: http or https on the shop's service.
[[nodiscard]] Result<QString> AcceptedDownloadAddress(const QString& address, const QString& service_address);

// What the messages do in the program; the main window's wiring implements it.
class MessageActions {
 public:
  virtual ~MessageActions() = default;
  virtual void BringToFront() = 0;
  // A task or a wizard step runs, or the new-work pages are on screen: the open work must not be
  // replaced now.
  virtual bool Busy() const = 0;
  // Opens the work file in the editor as the works list opens one, asking first what becomes of the
  // open work.
  virtual void OpenWork(const QString& work_file) = 0;
  virtual void OpenDownload(const QString& address) = 0;
  // Tells the user that a work file was not opened, and why.
  virtual void RefuseWork(const QString& path) = 0;
  // The deferred quit: saves the open work and ends.
  virtual void RequestQuit() = 0;
};

class frmMessage : public QObject {
  Q_OBJECT

 public:
  // The work files that may be opened and the shop's address come from the state's program folder
  // and build settings.
  frmMessage(MessageActions& actions, const AppState& state, QObject* parent = nullptr);
  ~frmMessage() override;

  // Opens the window under its caption; fails while another program keeps it.
  [[nodiscard]] Result<void> Listen();
  // MessageWindowProc: the answer is 0 for every message.
  std::uint32_t Handle(const ProgramMessage& message);

 private:
  MessageActions& actions_;
  const AppState& state_;
  std::unique_ptr<MessageWindow> window_;
};
