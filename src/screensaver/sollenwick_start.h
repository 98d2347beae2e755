// The start of Sollenwick: reads its request, opens the window for it and runs until that window,
// a host's window or a termination signal ends it. Answers the program's exit code.
#pragma once

#include <QStringList>

class QApplication;

int RunSollenwick(QApplication& application, const QStringList& arguments,
                  const QString& xscreensaver_window);
