// Watches a window of another program through a connection of our own to the X server: its size (a
// configure event) and its end (a destroy event). Sollenwick plays inside such a window and follows it.
#pragma once

#include "platform/result.h"

#include <QObject>
#include <QSize>

#include <cstdint>
#include <memory>

class QSocketNotifier;

class WindowWatch : public QObject {
  Q_OBJECT

 public:
  // Watches window, or the root window of the default screen when window is 0. Fails when the X
  // server cannot be reached or the window does not exist.
  [[nodiscard]] static Result<std::unique_ptr<WindowWatch>> Open(std::uint32_t window);
  ~WindowWatch() override;

  std::uint32_t Window() const { return window_; }
  QSize Size() const { return size_; }

 signals:
  void Resized(QSize size);
  // The window was destroyed, or the connection to the X server was lost.
  void Gone();

 private:
  WindowWatch() = default;
  void ReadEvents();

  struct Connection;
  std::unique_ptr<Connection> connection_;
  QSocketNotifier* notifier_ = nullptr;
  std::uint32_t window_ = 0;
  QSize size_;
  bool gone_ = false;
};
