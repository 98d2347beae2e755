// The update program's own way of giving its windows their language texts. Each widget keeps the
// number of its text in its "languageTag" property (as the main program's windows do); the rule that
// sets the text depends on the widget's kind. Unlike the main program it also sets the window's
// title when its text is empty, and skin labels (SkinLabel) fall back on their tooltips.
#pragma once

#include <QString>

#include "ui/controls/apply_language.h"

#include <functional>

class QWidget;

// The tag property of the main program's windows.
inline constexpr const char* kUpdaterLanguageTag = kLanguageTagProperty;

void ApplyUpdaterLanguage(QWidget* window, const std::function<QString(int)>& text);
