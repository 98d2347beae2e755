/*
 * Shows a script's message or question in a modal box and returns once the user has answered.
 */
#include "ui/online/script_dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

void ScriptWindowDialogs::ShowMessage(const QString& text, const QString& title, Icon icon) {
  if (icon == Icon::Warning) {
    QMessageBox::warning(parent_, title, text);
  } else {
    QMessageBox::information(parent_, title, text);
  }
}

QString ScriptWindowDialogs::AskText(const QString& prompt, const QString& title,
                                     const QString& default_text) {
  bool confirmed = false;
  const QString text =
      QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, default_text, &confirmed);
  // Cancel gives a null string, which isEmpty alone cannot tell from a confirmed empty field.
  return confirmed ? text : QString();
}
