// The steps with which the window tests and the journeys drive the real windows: waiting for a
// window to get somewhere, clicking, typing as an input method does, and a drag's data dropped on a
// widget as the drag's drop delivers it.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMessageBox;
class QMimeData;

// Lets events run until the condition holds; false when the time is up first.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 20000);
// A left click in the middle of a visible, enabled widget (a failed check otherwise).
void Click(QWidget* widget);
// Typed text as the input method hands it over, a character at a time.
void TypeText(QWidget* widget, const QString& text);
// The visible button below root whose text, less its "&" and blanks, is text; null when none.
QAbstractButton* ButtonByText(QWidget* root, const QString& text);
// Enters, moves over and drops on target at `at`; false when the move is refused (nothing dropped).
// Takes the data.
bool DropOn(QWidget* target, QMimeData* data, QPoint at);

// The visible child of root of the type and object name; null when none is visible.
template <class T>
T* Child(QWidget* root, const QString& name) {
  for (T* child : root->findChildren<T*>(name))
    if (child->isVisible()) return child;
  return nullptr;
}

// Confirms every message box that comes up while it lives, keeping their texts; `on_box`, when
// given, sees each box first (a test that keeps a picture of it).
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(std::function<void(QMessageBox&)> on_box = {});
  QStringList texts;

 private:
  QTimer timer_;
};
