/*
 * Counts the bytes and decodes now running under one mutex, and makes Take wait on one condition
 * variable until a request fits, nothing runs or its stop is called. The Hold that Take returns
 * gives the bytes back when destroyed, which wakes the waiters. Enter hands out a Tenure for a
 * worker, and the budget's destructor waits for tenures, not for holds, so a worker's hold has to
 * go before its tenure does.
 */
#include "imaging/decode_budget.h"

#include "platform/machine_memory.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBudgetShareOfMemory = 4;  // a quarter of the machine's memory

}  // namespace

// Emptying the source leaves a single owner, so the bytes are given back once.
DecodeBudget::Hold::Hold(Hold&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

DecodeBudget::Hold& DecodeBudget::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // The hold's own bytes go back first; simply overwritten, they would stay counted in held_ for
    // good.
    Give();
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

DecodeBudget::Hold::~Hold() { Give(); }

void DecodeBudget::Hold::Give() {
  if (budget_) budget_->Give(bytes_);
  budget_ = nullptr;
  bytes_ = 0;
}

DecodeBudget::Tenure::Tenure(Tenure&& other) noexcept : budget_(std::exchange(other.budget_, nullptr)) {}

DecodeBudget::Tenure& DecodeBudget::Tenure::operator=(Tenure&& other) noexcept {
  if (this != &other) {
    Leave();
    budget_ = std::exchange(other.budget_, nullptr);
  }
  return *this;
}

DecodeBudget::Tenure::~Tenure() { Leave(); }

void DecodeBudget::Tenure::Leave() {
  if (!budget_) return;
  // Woken under the lock: once the last tenure is given back the budget may go at once.
  const std::lock_guard<std::mutex> lock(budget_->mutex_);
  --budget_->tenures_;
  budget_->given_.notify_all();
  budget_ = nullptr;
}

DecodeBudget::DecodeBudget() : DecodeBudget(DecodeBudgetFor(PhysicalMemoryBytes())) {}

DecodeBudget::DecodeBudget(std::int64_t limit_bytes) : limit_(std::max<std::int64_t>(1, limit_bytes)) {}

DecodeBudget::~DecodeBudget() {
  std::unique_lock<std::mutex> lock(mutex_);
  given_.wait(lock, [this] { return tenures_ == 0; });
}

DecodeBudget::Tenure DecodeBudget::Enter() {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++tenures_;
  return Tenure(this);
}

// With a null stop the other Take cannot return nullopt, so there is a value to dereference.
DecodeBudget::Hold DecodeBudget::Take(std::int64_t bytes) { return *Take(bytes, nullptr); }

std::optional<DecodeBudget::Hold> DecodeBudget::Take(std::int64_t bytes, const DecodeStop* stop) {
  bytes = std::max<std::int64_t>(0, bytes);
  std::unique_lock<std::mutex> lock(mutex_);
  const auto stopped = [stop] { return stop && stop->Called(); };
  ++waiting_;
  // One decode always runs: a decode larger than the whole budget waits only for the others to end.
  given_.wait(lock, [&] { return stopped() || running_ == 0 || held_ + bytes <= limit_; });
  --waiting_;
  // Tested again because the wait also ends when there is room: a stop wins if both hold, and no
  // bytes have been counted yet that would need giving back.
  if (stopped()) return std::nullopt;
  held_ += bytes;
  ++running_;
  ++begun_;
  peak_held_ = std::max(peak_held_, held_);
  peak_running_ = std::max(peak_running_, running_);
  return Hold(this, bytes);
}

void DecodeBudget::CallOff(DecodeStop& stop) {
  {
    // Called under the lock, so that a decode about to wait sees it or is woken by it.
    const std::lock_guard<std::mutex> lock(mutex_);
    stop.called_ = true;
  }
  given_.notify_all();
}

void DecodeBudget::Give(std::int64_t bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    held_ -= bytes;
    --running_;
  }
  // Wakes all waiters, since the freed bytes may let several small decodes start, and a single
  // wake could go to one that still does not fit.
  given_.notify_all();
}

std::int64_t DecodeBudget::Limit() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return limit_;
}

void DecodeBudget::SetLimit(std::int64_t limit_bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A lower limit takes nothing from running decodes; later ones wait until the sum fits or
    // nothing runs.
    limit_ = std::max<std::int64_t>(1, limit_bytes);
  }
  given_.notify_all();
}

std::int64_t DecodeBudget::Held() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

std::int64_t DecodeBudget::PeakHeld() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return peak_held_;
}

int DecodeBudget::PeakRunning() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return peak_running_;
}

std::int64_t DecodeBudget::Begun() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return begun_;
}

int DecodeBudget::Waiting() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return waiting_;
}

std::int64_t DecodeBudgetFor(std::int64_t physical_bytes) {
  if (physical_bytes <= 0) return kMaxDecodeBudgetBytes;
  // 4 GiB of memory gives 1 GiB; from 4.5 GiB up the cap of 1.125 GiB applies.
  return std::min(kMaxDecodeBudgetBytes, physical_bytes / kBudgetShareOfMemory);
}
