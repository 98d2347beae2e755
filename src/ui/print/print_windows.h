// What the print windows ask of the windows around them. The shell implements these; the tests put
// doubles there.
#pragma once

#include <QString>

class QWidget;
class TaskStarter;
class WindowServices;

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
