/*
 * Drives the step from a single-shot timer that is armed again after each step returns, so a slow
 * step delays the next instead of piling up.
 */
#include "ui/editor/zoom_repeat.h"

ZoomRepeat::ZoomRepeat(std::function<void()> step, std::function<bool()> held, QObject* parent)
    : QObject(parent), step_(std::move(step)), held_(std::move(held)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
  connect(&timer_, &QTimer::timeout, this, &ZoomRepeat::Tick);
}

void ZoomRepeat::Start() {
  Stop();
  running_ = true;
  step_();
  // The step itself may have called Stop.
  if (running_) timer_.start(kFirstDelayMs);
}

void ZoomRepeat::Stop() {
  running_ = false;
  timer_.stop();
}

void ZoomRepeat::Tick() {
  if (!running_) return;
  if (!held_()) return Stop();
  step_();
  if (running_) timer_.start(kIntervalMs);
}
