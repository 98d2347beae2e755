/*
 * Maps each MessageIcon to its QMessageBox counterpart; Error becomes Critical, and the final
 * return catches values that match no case.
 */
#include "ui/controls/message_icon.h"

QMessageBox::Icon MessageBoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::Information;
}
