#include "updater/updater_language.h"

#include "engine/core/numbers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace {

// A tag that is a whole 16-bit number, as the kinds with their own rule read it.
std::optional<int> TagNumber(const QWidget* widget) {
  const QVariant tag = widget->property(kUpdaterLanguageTag);
  if (!tag.isValid()) return std::nullopt;
  bool ok = false;
  const int number = tag.toString().trimmed().toInt(&ok);
  if (!ok || number < INT16_MIN || number > INT16_MAX) return std::nullopt;
  return number;
}

// The leading number of a text, as the other kinds read their tag and their tooltip: 0 without one.
int LeadingNumber(const QString& text) { return static_cast<int>(RoundHalfEven(ValLeadingNumber(text))); }

void SetCaption(QWidget* widget, const QString& caption) {
  if (widget->metaObject()->indexOfProperty("Caption") >= 0) {
    widget->setProperty("Caption", caption);  // the busy indicator
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(caption);
  } else if (widget->metaObject()->indexOfProperty("text") >= 0) {
    widget->setProperty("text", caption);
  }
}

void Keep(QWidget* widget, const QString& caption) {
  if (!caption.isEmpty()) SetCaption(widget, caption);
}

}  // namespace

void ApplyUpdaterLanguage(QWidget* window, const std::function<QString(int)>& text) {
  if (!window) return;
  // The window's title takes its text even when that is empty.
  if (const auto number = TagNumber(window)) window->setWindowTitle(text(*number));

  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const QByteArray kind = widget->metaObject()->className();
    if (kind == "QLabel" || kind == "QCheckBox" || kind == "QRadioButton" || kind == "QGroupBox") {
      if (const auto number = TagNumber(widget)) Keep(widget, text(*number));
    } else if (kind == "QPushButton") {
      // A button hidden in the design is shown by this rule, with a text or without one (a tag that
      // is no number fails only the step that sets the text); the window hides it again if it must.
      widget->hide();
      if (const auto number = TagNumber(widget)) Keep(widget, text(*number));
      widget->show();
      widget->update();
    } else if (kind == "SkinLabel" || kind == "AButton" || kind == "Dunmorelle" || kind == "UserControl1") {
      if (const auto number = TagNumber(widget)) {
        const QString caption = text(*number);
        SetCaption(widget, caption.isEmpty() ? widget->toolTip() : caption);
      }
    } else if (kind == "QComboBox") {
      continue;
    } else {
      const int tag = LeadingNumber(widget->property(kUpdaterLanguageTag).toString());
      if (tag > 0) Keep(widget, text(tag));
      const int tip = LeadingNumber(widget->toolTip());
      if (tip > 0) Keep(widget, text(tip));
    }
  }
}
