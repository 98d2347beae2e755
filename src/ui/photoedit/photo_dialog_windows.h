// What the photo dialogs (colour correction, crop, viewer) ask of the windows around them beyond the
// layer model's context: the progress window that runs the colour dialog's whole-page task, and the
// photo chooser that the viewer's selection mode works with. The shell implements them; tests put
// doubles in their place.
#pragma once

#include <QString>

class QWidget;

class PhotoDialogWindows {
 public:
  virtual ~PhotoDialogWindows() = default;
  // Runs the task that AppState::ProgressTask names in the progress window, shown modally over owner;
  // returns once the task has ended; false when it could not start (another task is running).
  virtual bool RunProgressTask(QWidget* owner) = 0;
};
