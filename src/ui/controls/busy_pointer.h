// The hourglass pointer for the length of a scope: a save, a rendering, a list on its way.
#pragma once

#include <QCursor>
#include <QGuiApplication>

class BusyPointer {
 public:
  BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};
