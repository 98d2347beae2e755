#include "screensaver/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace {

// The one pair of the process: the handler writes a byte, the event loop reads it.
int signal_pipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  // A full pipe already holds a pending end.
  (void)!::write(signal_pipe[1], &byte, 1);
}

}  // namespace

QuitOnTermination::QuitOnTermination(QObject* parent) : QObject(parent) {
  if (signal_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    (void)!::read(signal_pipe[0], &byte, 1);  // only its arrival counts
    emit Terminated();
    QCoreApplication::exit(0);  // not quit(): that asks every window, the host's too
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);
}

QuitOnTermination::~QuitOnTermination() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);
}
