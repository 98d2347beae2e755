// The repetition of a tool box's zoom button while it is held: one step at once, the next 800 ms after
// it, then one every 90 ms, each timed from the end of the step before. It runs on a timer, never in a
// loop of its own, and it stops when the button is released, hidden or loses the focus, when the
// window is left, and at any step that finds no mouse button held any more.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ZoomRepeat : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFirstDelayMs = 800;
  static constexpr int kIntervalMs = 90;

  // step runs one zoom step; held answers whether a mouse button is still down.
  ZoomRepeat(std::function<void()> step, std::function<bool()> held, QObject* parent = nullptr);

  void Start();  // one step now, then the timer
  void Stop();
  bool Running() const { return running_; }

 private:
  void Tick();

  std::function<void()> step_;
  std::function<bool()> held_;
  QTimer timer_;
  bool running_ = false;
};
