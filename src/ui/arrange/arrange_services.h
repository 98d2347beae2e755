// What the page-arrangement windows ask of the program around them besides the main window's
// services: running a long work task in the progress window. The shell implements it.
#pragma once

#include <QString>

class ArrangeServices {
 public:
  virtual ~ArrangeServices() = default;
  // Sets ProgressTask to the task code and shows the progress window modally until the task is over.
  virtual void RunWorkTask(const QString& task) = 0;
};
