#include "ui/works/work_shell.h"

#include "ui/controls/message_icon.h"

#include <QMessageBox>

void WorkShell::ShowMessage(const QString& text, MessageIcon icon) {
  QMessageBox box(MessageBoxIcon(icon), MessageTitle(), text, QMessageBox::Ok, MainWindow());
  box.exec();
}

bool WorkShell::AskYesNo(const QString& text, MessageIcon icon) {
  QMessageBox box(MessageBoxIcon(icon), MessageTitle(), text, QMessageBox::Yes | QMessageBox::No,
                  MainWindow());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
