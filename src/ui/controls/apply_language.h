// Gives a window and its controls their interface texts from the text numbers stored in them.
//
// The number is the widget's (or action's) dynamic property "languageTag" (kLanguageTagProperty),
// text or integer; a value that is not a whole number in the 16-bit range ("", "skipresize")
// leaves that control as it is. Tabs keep their numbers in their tab data (QTabBar::tabData), column
// headers in the header data role kLanguageTagRole. A menu action takes its text only for a number
// above 0. Every push button of the window ends visible, whatever its property holds or without one;
// the controls of another window (a dialog parented to it) and the parts of Qt's own composite widgets
// are left as they are.
#pragma once

#include <QString>

#include <functional>

class QWidget;
struct AppState;

inline constexpr const char* kLanguageTagProperty = "languageTag";
inline constexpr int kLanguageTagRole = 0x0100 + 0x4C54;  // Qt::UserRole + a fixed offset

// The text of a number; LanguageText of the program's state in the program.
using LanguageTextLookup = std::function<QString(int)>;

void ApplyLanguage(QWidget* window, const LanguageTextLookup& text);
void ApplyLanguage(QWidget* window, const AppState& state);
