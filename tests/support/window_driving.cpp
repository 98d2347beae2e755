#include "window_driving.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <memory>

bool WaitFor(const std::function<bool()>& condition, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeout_ms) return false;
    QTest::qWait(20);  // the poll's step, in which events run
  }
  return true;
}

void Click(QWidget* widget) {
  ASSERT_TRUE(widget);
  ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  QTest::qWait(50);  // lets what the click posts run (queued slots, a repaint); later states are waited for
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
  QTest::qWait(20);  // lets what the typing posts run (queued slots, a repaint); later states are waited for
}

QAbstractButton* ButtonByText(QWidget* root, const QString& text) {
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text().remove(QLatin1Char('&')).trimmed() == text) return button;
  return nullptr;
}

bool DropOn(QWidget* target, QMimeData* data, QPoint at) {
  std::unique_ptr<QMimeData> owned(data);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QTest::qWait(50);  // lets what the drop posts run (queued slots, a repaint); later states are waited for
  return true;
}

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(QMessageBox&)> on_box) {
  QObject::connect(&timer_, &QTimer::timeout, [this, on_box] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (on_box) on_box(*box);
      texts << box->text();
      box->accept();
    }
  });
  timer_.start(50);
}
