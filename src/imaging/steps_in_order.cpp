#include "imaging/steps_in_order.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// How long the calling thread sleeps waiting for a step before it lets events run again: about one
// frame of the screen, so that the progress window keeps repainting and its cancel button answers.
constexpr std::chrono::milliseconds kWaitSlice(15);

// What the calling thread and the workers share: which steps have ended, and the stop flag.
struct Ledger {
  std::mutex mutex;
  std::condition_variable step_ended;
  std::vector<char> ended;
  std::atomic<bool> stopping{false};
};

void MarkEnded(Ledger& ledger, int step) {
  {
    const std::lock_guard<std::mutex> lock(ledger.mutex);
    ledger.ended[std::size_t(step)] = 1;
  }
  ledger.step_ended.notify_all();
}

}  // namespace

int StepsAtOnce() { return std::max(1, QThread::idealThreadCount()); }

void RunSideBySide(int count, const std::function<void(int index)>& work) {
  InOrderSteps steps;
  steps.prepare = [&work](int index) -> StepWork {
    return [&work, index](const std::atomic<bool>&) { work(index); };
  };
  steps.finish = [](int) { return true; };
  steps.between = [] { return true; };
  const bool finished = RunStepsInOrder(count, steps);
  Q_ASSERT(finished);  // nothing here stops early
  (void)finished;
}

bool RunStepsInOrder(int count, const InOrderSteps& steps, int at_once) {
  if (count <= 0) return true;
  if (at_once <= 0) at_once = StepsAtOnce();
  Ledger ledger;
  ledger.ended.assign(std::size_t(count), 0);
  QThreadPool pool;
  pool.setMaxThreadCount(at_once);

  // Every step that is prepared and not yet finished holds its share of memory, so no more than
  // at_once of them are ever under way.
  int prepared = 0;
  bool ok = true;
  for (int step = 0; step < count && ok; ++step) {
    while (prepared < count && prepared - step < at_once) {
      if (!steps.between()) {
        ok = false;
        break;
      }
      StepWork work = steps.prepare(prepared);
      const int index = prepared++;
      if (!work) {
        MarkEnded(ledger, index);
        continue;
      }
      pool.start([&ledger, index, work = std::move(work)] {
        work(ledger.stopping);
        MarkEnded(ledger, index);
      });
    }
    if (!ok) break;
    std::unique_lock<std::mutex> lock(ledger.mutex);
    while (!ledger.ended[std::size_t(step)]) {
      if (ledger.step_ended.wait_for(lock, kWaitSlice, [&] { return ledger.ended[std::size_t(step)] != 0; }))
        break;
      lock.unlock();
      const bool go_on = steps.between();
      lock.lock();
      if (!go_on) {
        ok = false;
        break;
      }
    }
    lock.unlock();
    // Events run, and a stop is seen, before every step is finished, even one whose work had ended.
    if (ok && !steps.between()) ok = false;
    if (ok && !steps.finish(step)) ok = false;
  }
  // No work outlives the call: what runs is told to stop and is waited for.
  ledger.stopping = true;
  pool.waitForDone();
  return ok;
}
