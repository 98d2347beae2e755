// The update program's own way of giving its windows their language texts. Each widget keeps the
// number of its text in its "languageTag" property (as the main program's windows do); the rule that
// sets the text depends on the widget's kind. Unlike the main program it also sets the window's
// title when its text is empty, and skin labels fall back on their tooltips.
#pragma once

#include <QLabel>
#include <QString>

#include <functional>

class QWidget;

// A label drawn in the skin's look. Its rule: the text, or its tooltip when the text is empty.
class SkinLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
};

inline constexpr const char* kUpdaterLanguageTag = "languageTag";

void ApplyUpdaterLanguage(QWidget* window, const std::function<QString(int)>& text);
