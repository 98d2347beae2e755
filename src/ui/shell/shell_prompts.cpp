#include "ui/shell/shell_prompts.h"

namespace {

QMessageBox::StandardButton Show(QWidget* owner, const QString& text, const QString& title,
                                 QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
  QMessageBox box(icon, title.isEmpty() ? kProgramTitle : title, text, buttons, owner);
  box.setObjectName(QStringLiteral("ShellMessageBox"));
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QMessageBox::StandardButton MessageBoxPrompts::Ask(const QString& text, const QString& title,
                                                   QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
  return Show(owner_, text, title, buttons, icon);
}

void MessageBoxPrompts::Tell(const QString& text, const QString& title, QMessageBox::Icon icon) {
  Show(owner_, text, title, QMessageBox::Ok, icon);
}
