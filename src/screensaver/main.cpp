/*
 * Hands the arguments, without the program's own name, and the host's window variable to
 * RunSollenwick, whose answer becomes the exit code.
 */
#include "screensaver/sollenwick_start.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  return RunSollenwick(application, arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
}
