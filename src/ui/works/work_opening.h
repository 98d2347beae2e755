// Opening a stored work (the works list's open command, also used by the save-as task's follow-up and
// by another program's request to open a work): the open work is closed, the work's document is made
// for its product type and filled by the progress window's opening task; then the editor shows it. A
// work of the older format, one without a readable description and one whose product this build
// cannot make are refused with a message and change nothing.
#pragma once

#include <QString>

struct AppState;
class WorkShell;

// The task code that opens a work of the product type.
QString OpenTaskFor(const QString& product_type);

// True when the work is open in the editor afterwards. caption: the progress window's, when not the
// task's own.
bool OpenStoredWork(AppState& state, WorkShell& shell, const QString& work_file, const QString& caption = {});
