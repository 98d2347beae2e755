#include "engine/online/local_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// What QEventLoop::exec answers when the thread's loops have been told to end for good.
constexpr int kLoopsEnded = -1;

}  // namespace

bool RunLocalLoop(QEventLoop& loop) { return loop.exec() != kLoopsEnded; }

bool PauseWithEvents(int milliseconds) {
  if (milliseconds <= 0) return true;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  return RunLocalLoop(loop);
}
