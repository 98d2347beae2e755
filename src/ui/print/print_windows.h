// What the print list window asks of the windows around it: the preview, the crop dialog, the photo
// chooser, the home page and the message boxes. The shell answers it; tests put a double in its place.
#pragma once

#include <QString>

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
