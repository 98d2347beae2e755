// The memory that picture decodes running side by side share. Each decode takes its working memory, as
// its headers tell it, before it starts and gives it back when it ends, however it ends; a decode
// waits while the sum would pass the budget, and one always runs, however large it is alone. One
// budget serves every place that decodes on worker threads; a decode on the UI thread never takes
// from it, so the UI thread never waits on it. A decode gives up when its owner calls its stop (a list
// that goes, is cleared or turns to other photos): one still waiting at once, one that has begun
// between its rows, failing as stopped; what a stopped decode answers is for its caller to drop.
#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

class DecodeBudget;

// What an owner of decodes calls to let them give up, those waiting for room and those begun
// (DecodeBudget::CallOff, or Call where no budget is shared); once called, it stays called, and the owner
// takes a new one for the decodes it asks for next.
class DecodeStop {
 public:
  bool Called() const { return called_.load(); }
  // Calls the stop without waking a budget's waiters: for decodes that take no budget.
  void Call() { called_ = true; }
  // What the decoders' row loops watch.
  const std::atomic<bool>& Flag() const { return called_; }

 private:
  friend class DecodeBudget;
  std::atomic<bool> called_{false};
};

class DecodeBudget {
 public:
  // What a decode holds while it runs; given back when destroyed. An empty hold holds nothing.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

   private:
    friend class DecodeBudget;
    Hold(DecodeBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes) {}
    void Give();
    DecodeBudget* budget_ = nullptr;
    std::int64_t bytes_ = 0;
  };

  // What a worker holds for as long as it may take from the budget: a load that outlives the list
  // that asked for it (a list goes without waiting for its decodes) keeps the budget from going
  // before it ends. An empty tenure holds nothing.
  class Tenure {
   public:
    Tenure() = default;
    Tenure(Tenure&& other) noexcept;
    Tenure& operator=(Tenure&& other) noexcept;
    Tenure(const Tenure&) = delete;
    Tenure& operator=(const Tenure&) = delete;
    ~Tenure();

   private:
    friend class DecodeBudget;
    explicit Tenure(DecodeBudget* budget) : budget_(budget) {}
    void Leave();
    DecodeBudget* budget_ = nullptr;
  };

  // A budget of a quarter of the machine's physical memory, at most kMaxDecodeBudgetBytes.
  DecodeBudget();
  explicit DecodeBudget(std::int64_t limit_bytes);
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;
  // Waits for every tenure to be given back: by then their owners have called their stops, so that
  // what remains is a stopped decode coming off its rows.
  ~DecodeBudget();

  // A tenure for a worker that is about to be started; taken by the owner, on any thread.
  Tenure Enter();

  // Waits until the bytes fit beside what the running decodes hold, or until none runs, then holds
  // them. Called on a worker thread only.
  Hold Take(std::int64_t bytes);
  // The same, giving up (nullopt) when the stop is called before the bytes are held; a null stop
  // never gives up.
  std::optional<Hold> Take(std::int64_t bytes, const DecodeStop* stop);
  // Calls the stop: the decodes waiting under it give up now, those that come to wait later at once, and
  // those begun under it at their next row.
  void CallOff(DecodeStop& stop);

  std::int64_t Limit() const;
  // Sets another limit (a test's small budget); waiting decodes that now fit start.
  void SetLimit(std::int64_t limit_bytes);
  std::int64_t Held() const;
  // The most ever held at once, and the most decodes that ever held at once.
  std::int64_t PeakHeld() const;
  int PeakRunning() const;
  // How many decodes have begun (been given their bytes), and how many wait for room now.
  std::int64_t Begun() const;
  int Waiting() const;

 private:
  void Give(std::int64_t bytes);

  std::int64_t limit_;
  mutable std::mutex mutex_;
  std::condition_variable given_;
  std::int64_t held_ = 0;
  int running_ = 0;
  int waiting_ = 0;
  std::int64_t begun_ = 0;
  int tenures_ = 0;
  std::int64_t peak_held_ = 0;
  int peak_running_ = 0;
};

// 1.125 GiB holds three decodes of the largest progressive photos that reach us (12000 x 9000, some 350
// MiB each with their file) and not four, so that a folder of them takes at most three times the memory
// of one decode while it fills about three times as fast; and with the program's own memory beside it
// (some hundred MiB), a folder of any photos, smaller decodes filling the room that three large ones
// leave, takes no more than about three times that of one large decode either.
inline constexpr std::int64_t kMaxDecodeBudgetBytes = 1152LL * 1024 * 1024;

// The budget for a machine of that much physical memory: a quarter of it, at most
// kMaxDecodeBudgetBytes (all of that when the machine does not tell its memory).
std::int64_t DecodeBudgetFor(std::int64_t physical_bytes);
