// The one mapping from a message's icon to the icon of a message box. A value outside the four
// (a code read from elsewhere) shows the information icon, the icon of most of the program's messages.
#pragma once

#include "engine/core/task_host.h"

#include <QMessageBox>

QMessageBox::Icon MessageBoxIcon(MessageIcon icon);
