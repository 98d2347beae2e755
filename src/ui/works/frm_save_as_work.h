// frmSaveAsWork, the save-as dialog over the main window: the user types a new name, and the open
// work is copied under it by the progress window's save-as task, which then opens the copy.
#pragma once

#include "ui/controls/cls_shadow.h"

#include <QDialog>

struct AppState;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkShell;

class frmSaveAsWork : public QDialog {
  Q_OBJECT

 public:
  frmSaveAsWork(AppState& state, WorkShell& shell, QWidget* owner = nullptr);
  ~frmSaveAsWork() override;

  // OK: refuses an empty name (text 213), a name that cannot be a file name and one whose work
  // folder exists (text 4); otherwise closes and runs the save-as task.
  void Command1_Click();  // OK

  QLineEdit* Text1() const { return name_; }  // the new name
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  AppState& state_;
  WorkShell& shell_;
  QLabel* label_;
  QLineEdit* name_;
  QPushButton* ok_;
  QPushButton* cancel_;
  clsShadow shadow_;
};
