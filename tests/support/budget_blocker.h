// A hold on a decode budget taken by a thread of the test's own, given back when the test says (or
// after a long while): the decodes of the lists under test wait for room meanwhile, and a list whose
// going or stop waited for its loads would wait for that.
#pragma once

#include "imaging/decode_budget.h"

#include <chrono>
#include <future>
#include <thread>

class BudgetBlocker {
 public:
  explicit BudgetBlocker(DecodeBudget& budget)
      : thread_([this, &budget] {
          const DecodeBudget::Hold hold = budget.Take(1);
          (void)give_back_.get_future().wait_for(std::chrono::seconds(10));  // given back either way
        }) {}
  BudgetBlocker(const BudgetBlocker&) = delete;
  BudgetBlocker& operator=(const BudgetBlocker&) = delete;
  ~BudgetBlocker() {
    Release();
    thread_.join();
  }
  void Release() {
    if (!released_) give_back_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> give_back_;
  bool released_ = false;
  std::thread thread_;
};
