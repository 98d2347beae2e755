#include "screensaver/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <ctime>

namespace {

// The time that the event loop has to end the program after a signal; past it the program ends at
// once, whatever it is doing (a call that does not return to the loop, a wait in the system).
constexpr long kGraceNanoseconds = 750L * 1000 * 1000;

// The one pair of the process: the handler writes a byte, the event loop reads it.
int signal_pipe[2] = {-1, -1};
// The timer that ends the program when the grace has passed; armed by the first signal.
timer_t grace_timer{};
bool grace_timer_made = false;

void OnSignal(int) {
  const char byte = 1;
  // A full pipe already holds a pending end.
  (void)!::write(signal_pipe[1], &byte, 1);
  if (grace_timer_made) {
    itimerspec grace{};
    grace.it_value.tv_nsec = kGraceNanoseconds;
    // Armed once: a second signal does not put the end off.
    itimerspec left{};
    if (::timer_gettime(grace_timer, &left) == 0 && left.it_value.tv_sec == 0 && left.it_value.tv_nsec == 0)
      (void)::timer_settime(grace_timer, 0, &grace, nullptr);
  }
}

void OnGraceOver(int) { ::_exit(0); }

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
  struct sigaction over = {};
  over.sa_handler = OnGraceOver;
  sigemptyset(&over.sa_mask);
  ::sigaction(SIGALRM, &over, nullptr);
  if (!grace_timer_made) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    grace_timer_made = ::timer_create(CLOCK_MONOTONIC, &event, &grace_timer) == 0;
  }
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
  // The end came through the loop in time: the timer is taken off, and with it the forced end.
  if (grace_timer_made) {
    const itimerspec off{};
    (void)::timer_settime(grace_timer, 0, &off, nullptr);
  }
  ::sigaction(SIGALRM, &action, nullptr);
}
