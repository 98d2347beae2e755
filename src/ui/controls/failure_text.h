// What a window shows when a call fails: a text of the language file, chosen by the window for the
// kind of failure, while the call's own reason (in English, for the developer) goes to the log.
#pragma once

#include "engine/core/app_state.h"

#include <QString>

// Text `text` of the language file for a failure of `what` (a few words for the log); `reason` is
// logged with it. Where the language file lacks the text, the reason stands in.
QString FailureText(const AppState& state, int text, const char* what, const QString& reason);
