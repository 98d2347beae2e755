#include "ui/works/work_shell.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

void WorkShell::ShowMessage(const QString& text, MessageIcon icon) {
  QMessageBox box(BoxIcon(icon), MessageTitle(), text, QMessageBox::Ok, MainWindow());
  box.exec();
}

bool WorkShell::AskYesNo(const QString& text, MessageIcon icon) {
  QMessageBox box(BoxIcon(icon), MessageTitle(), text, QMessageBox::Yes | QMessageBox::No, MainWindow());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
