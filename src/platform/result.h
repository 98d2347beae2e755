// Failure as a value: a Result<T> holds either a T or the text of what went wrong. It lives in the
// lowest folder so that the platform layer and everything above it speak the same failure type.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

struct Failure {
  QString text;
};

inline Failure Fail(QString text) { return Failure{std::move(text)}; }

[[noreturn]] void ResultAccessFailed(const QString& text);

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & {
    Check();
    return std::get<0>(state_);
  }
  const T& value() const& {
    Check();
    return std::get<0>(state_);
  }
  T&& value() && {
    Check();
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  T value_or(T fallback) const& { return has_value() ? std::get<0>(state_) : std::move(fallback); }

  // The failure's text; empty for a value.
  QString error() const { return has_value() ? QString() : std::get<1>(state_).text; }

 private:
  void Check() const {
    if (!has_value()) ResultAccessFailed(std::get<1>(state_).text);
  }
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool has_value() const { return !failure_.has_value(); }
  explicit operator bool() const { return has_value(); }
  QString error() const { return failure_ ? failure_->text : QString(); }

 private:
  std::optional<Failure> failure_;
};

inline Result<void> Ok() { return {}; }

// A step whose failure the caller passes over on purpose, in plain sight: what was skipped and why go
// to the log, and the caller goes on. `step` names the step, or says why its failure does no harm
// where the code around does not. A failure that loses the customer's work or would report a
// success is handled, never skipped.
void LogSkippedStep(const char* step, const QString& text);
template <class T>
void SkipFailedStep(const Result<T>& result, const char* step) {
  if (!result) LogSkippedStep(step, result.error());
}
// The same for a step that answers only whether it did what was asked.
inline void SkipFailedStep(bool done, const char* step) {
  if (!done) LogSkippedStep(step, QString());
}

// The shape of a member that answers true and fills an out-parameter: the value moves into out on
// success, and out stays as it was on failure.
template <class T>
bool TakeValue(Result<T>&& result, T& out) {
  if (!result) return false;
  out = std::move(*result);
  return true;
}

// The shape of a member that answers true or false: a failure's reason goes to the log under step.
template <class T>
bool Succeeded(const Result<T>& result, const char* step) {
  SkipFailedStep(result, step);
  return result.has_value();
}

// The shape of a member that answers a value and has no room for a failure: the value, or fallback
// with the failure in the log under step.
template <class T>
T ValueOrLogged(Result<T>&& result, T fallback, const char* step) {
  if (result) return std::move(*result);
  LogSkippedStep(step, result.error());
  return fallback;
}
