// The message boxes and questions of the shell's windows, behind one small interface so that a test
// can answer them. MessageBoxPrompts shows them as the program's message boxes, modal over their
// owner, with the program's name as the title unless one is given.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class ShellPrompts {
 public:
  virtual ~ShellPrompts() = default;
  // The answer is the button pressed; closing the box gives the escape button (No or Cancel).
  virtual QMessageBox::StandardButton Ask(const QString& text, const QString& title,
                                          QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) = 0;
  virtual void Tell(const QString& text, const QString& title, QMessageBox::Icon icon) = 0;
};

// The program's name, the title of a message box given none of its own.
inline const QString kProgramTitle = QStringLiteral("Velloran");

class MessageBoxPrompts : public ShellPrompts {
 public:
  explicit MessageBoxPrompts(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  QMessageBox::StandardButton Ask(const QString& text, const QString& title,
                                  QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) override;
  void Tell(const QString& text, const QString& title, QMessageBox::Icon icon) override;

 private:
  QPointer<QWidget> owner_;
};
