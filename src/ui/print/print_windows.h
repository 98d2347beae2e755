// What the print windows ask of the windows around them. The shell implements these; the tests put
// doubles there.
#pragma once

#include <QString>

class QWidget;
class TaskStarter;
class WindowServices;

// The print list (frmPhotoPrint): the preview, the crop dialog, the photo chooser, the home page and
// the message boxes.
class PrintListShell {
 public:
  virtual ~PrintListShell() = default;
  // The print preview over the list (the work has just been saved).
  virtual void ShowPrintPreview() = 0;
  // The crop dialog on one item, modal.
  virtual void EditPrintItem(int index) = 0;
  // The photo chooser in its photo-print mode; its confirmation appends to the list.
  virtual void AddPrintPhotos() = 0;
  // The product home page, once the order has been saved and dropped.
  virtual void ShowProductHome() = 0;
  virtual bool AskYesNo(const QString& text) = 0;
  virtual void ShowInformation(const QString& text) = 0;
};

// The print preview (frmPhotoPrintPreview): the way back to the print list, the login before the
// upload, the upload task, and the print list's total as its price list shows it.
class PrintPreviewHost {
 public:
  virtual ~PrintPreviewHost() = default;
  // Back: Windows().ShowPhotoPrintList() embeds the print list again.
  virtual WindowServices& Windows() = 0;
  // The upload task "UPLOADALBUM" runs through Tasks().StartTask in the progress window.
  virtual TaskStarter& Tasks() = 0;
  // Shows the login modally over owner and returns when it has closed; AppState::CurrentUserID then
  // names the user of an accepted login (the shell answers with ShellNavigator::ShowLogin).
  virtual void ShowLogin(QWidget* owner) = 0;
  // The total row's price text of the print list's price list ("12.35"), as shown there.
  virtual QString PrintListTotalText() = 0;
};
