// Steps spread over the cores and taken back in order: their work runs at once on other threads, at
// most as many as allowed, they are prepared and finished on the calling thread in step order, and no
// work outlives the call, however it stops.
#include "imaging/steps_in_order.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the steps' work reports, shared with the test's thread.
struct Observed {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0, most_running = 0, started = 0, ended = 0;
  bool saw_stop = false;
  std::vector<std::thread::id> work_threads;

  void Start() {
    const std::lock_guard<std::mutex> lock(mutex);
    ++started;
    most_running = std::max(most_running, ++running);
    work_threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  void End() {
    const std::lock_guard<std::mutex> lock(mutex);
    --running;
    ++ended;
    changed.notify_all();
  }
  // Waits until `started` reaches n; false after a long time (the works do not run at once).
  bool WaitForStarted(int n) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, 10s, [&] { return started >= n; });
  }
};

}  // namespace

TEST(StepsInOrder, WorkRunsAtOnceOnOtherThreadsAndStepsFinishInOrder) {
  constexpr int kSteps = 9, kAtOnce = 3;
  Observed seen;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<int> results(kSteps, -1), prepared, finished;
  int most_under_way = 0;
  bool off_caller = true, all_met = true;
  InOrderSteps steps;
  steps.between = [&] {
    off_caller = off_caller && std::this_thread::get_id() == caller;
    return true;
  };
  steps.prepare = [&](int i) -> StepWork {
    off_caller = off_caller && std::this_thread::get_id() == caller;
    prepared.push_back(i);
    most_under_way = std::max(most_under_way, int(prepared.size() - finished.size()));
    if (i == 4) return {};  // a step with nothing to do on another core
    return [&, i](const std::atomic<bool>&) {
      seen.Start();
      // The first steps' works wait for each other, so they must run at once, and the first of them
      // ends last; the later ones end in a shuffled order.
      if (i < kAtOnce && !seen.WaitForStarted(kAtOnce)) all_met = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(i < kAtOnce ? 5 * (kAtOnce - i) : (i * 7) % 4));
      results[std::size_t(i)] = i * i;
      seen.End();
    };
  };
  steps.finish = [&](int i) {
    off_caller = off_caller && std::this_thread::get_id() == caller;
    finished.push_back(i);
    return i == 4 || results[std::size_t(i)] == i * i;
  };
  EXPECT_TRUE(RunStepsInOrder(kSteps, steps, kAtOnce));

  EXPECT_TRUE(all_met) << "the works did not run at once";
  EXPECT_TRUE(off_caller) << "a step was prepared or finished away from the calling thread";
  EXPECT_EQ(prepared, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(finished, prepared);
  EXPECT_LE(most_under_way, kAtOnce);
  EXPECT_EQ(seen.most_running, kAtOnce);
  EXPECT_EQ(seen.ended, kSteps - 1);
  for (const std::thread::id id : seen.work_threads) EXPECT_NE(id, caller);
}

TEST(StepsInOrder, AStopLeavesNoWorkRunningAndPreparesNothingMore) {
  // A stop between steps (a cancel) and a finish that fails (a page that cannot be printed).
  for (const bool by_cancel : {true, false}) {
    SCOPED_TRACE(by_cancel ? "cancel" : "failed step");
    Observed seen;
    int prepared = 0, finished = 0, prepared_at_stop = -1;
    bool cancel = false;
    InOrderSteps steps;
    steps.between = [&] { return !cancel; };
    steps.prepare = [&](int i) -> StepWork {
      ++prepared;
      return [&, i](const std::atomic<bool>& stopping) {
        seen.Start();
        // The first two steps' work is short; the rest is long work that only a stop ends early.
        for (int k = 0; k < (i < 2 ? 0 : 20000) && !stopping; ++k) std::this_thread::sleep_for(1ms);
        if (stopping) {
          const std::lock_guard<std::mutex> lock(seen.mutex);
          seen.saw_stop = true;
        }
        seen.End();
      };
    };
    steps.finish = [&](int) {
      ++finished;
      if (finished == 2) {
        prepared_at_stop = prepared;
        if (by_cancel) cancel = true;
        return by_cancel;
      }
      return true;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunStepsInOrder(20, steps, 4));
    const auto took = std::chrono::steady_clock::now() - start;

    const std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ(seen.running, 0) << "work still runs after the call returned";
    EXPECT_EQ(seen.ended, seen.started);
    EXPECT_TRUE(seen.saw_stop);
    EXPECT_LT(took, 10s);  // the stop reached the long works: they did not run their 20 s
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(prepared, prepared_at_stop);
    EXPECT_LE(prepared, 2 + 4);
  }
}

TEST(StepsInOrder, OneAtATimeRunsEachStepBeforeTheNextIsPrepared) {
  std::vector<std::string> order;
  std::mutex mutex;
  InOrderSteps steps;
  steps.between = [] { return true; };
  steps.prepare = [&](int i) -> StepWork {
    order.push_back("prepare " + std::to_string(i));
    return [&, i](const std::atomic<bool>&) {
      const std::lock_guard<std::mutex> lock(mutex);
      order.push_back("work " + std::to_string(i));
    };
  };
  steps.finish = [&](int i) {
    order.push_back("finish " + std::to_string(i));
    return true;
  };
  EXPECT_TRUE(RunStepsInOrder(2, steps, 1));
  EXPECT_EQ(order,
            (std::vector<std::string>{"prepare 0", "work 0", "finish 0", "prepare 1", "work 1", "finish 1"}));
  EXPECT_TRUE(RunStepsInOrder(0, steps, 1));
}
