#include "ui/controls/apply_language.h"

#include "engine/core/language.h"
#include "ui/controls/abutton.h"
#include "ui/controls/skin.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <limits>
#include <optional>

namespace {
// The controls that take a caption and, when their text is empty, show their tooltip as caption:
// the picture button, the busy indicator and the skin label.
constexpr const char* kCaptionKinds[] = {"AButton", "Dunmorelle", "SkinLabel"};
constexpr const char* kCaptionProperty = "Caption";

std::optional<int> TextNumber(const QVariant& tag) {
  if (!tag.isValid()) return std::nullopt;
  bool ok = false;
  const int number = tag.toString().trimmed().toInt(&ok);
  if (!ok || number < std::numeric_limits<std::int16_t>::min() ||
      number > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return number;
}

std::optional<int> TagOf(const QObject* object) { return TextNumber(object->property(kLanguageTagProperty)); }

bool IsCaptionKind(const QObject* object) {
  for (const char* kind : kCaptionKinds)
    if (object->inherits(kind)) return true;
  return false;
}

void ApplyToHeaders(QAbstractItemView* view, const LanguageTextLookup& text) {
  QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  for (int section = 0; section < model->columnCount(); ++section) {
    const auto number = TextNumber(model->headerData(section, Qt::Horizontal, kLanguageTagRole));
    if (!number) continue;
    const QString value = text(*number);
    if (!value.isEmpty()) model->setHeaderData(section, Qt::Horizontal, value, Qt::DisplayRole);
  }
}

// A control of the window itself: not one of another window parented to it (a dialog) and not a part
// of one of Qt's own composite widgets (a button box, the inner buttons of Qt's dialogs), which show
// and hide their parts themselves.
bool OwnControl(const QWidget* widget, const QWidget* window) {
  if (widget->window() != window->window()) return false;
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QDialogButtonBox*>(w))
      return false;
  }
  return true;
}

void ApplyToWidget(QWidget* widget, const QWidget* window, const LanguageTextLookup& text) {
  if (IsCaptionKind(widget)) {
    const auto number = TagOf(widget);
    if (!number) return;
    const QString value = text(*number);
    widget->setProperty(kCaptionProperty, value.isEmpty() ? widget->toolTip() : value);
    return;
  }
  if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      const auto number = TextNumber(tabs->tabData(i));
      if (!number) continue;
      const QString value = text(*number);
      if (!value.isEmpty()) tabs->setTabText(i, value);
    }
    return;
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
    ApplyToHeaders(view, text);
    return;
  }
  if (qobject_cast<QComboBox*>(widget)) return;
  if (auto* tool = qobject_cast<QToolButton*>(widget)) {
    // A tool bar button: first its tooltip, then its caption; an empty text makes the caption the
    // tooltip and keeps the caption.
    QAction* action = tool->defaultAction();
    auto number = TagOf(tool);
    if (!number && action) number = TagOf(action);
    if (!number) return;
    const QString value = text(*number);
    if (action) {
      action->setToolTip(value.isEmpty() ? action->text() : value);
      if (!value.isEmpty()) action->setText(value);
    } else {
      tool->setToolTip(value.isEmpty() ? tool->text() : value);
      if (!value.isEmpty()) tool->setText(value);
    }
    return;
  }
  if (auto* push = qobject_cast<QPushButton*>(widget)) {
    // Hidden, given its text and shown again, whatever its tag holds or without one: every push
    // button of the window ends visible. One of another window or inside Qt's own widgets is
    // touched only when it carries a number property.
    if (!OwnControl(push, window) && !push->property(kLanguageTagProperty).isValid()) return;
    push->hide();
    if (const auto number = TagOf(push)) {
      const QString value = text(*number);
      if (!value.isEmpty()) push->setText(value);
    }
    push->show();
    push->update();
    return;
  }
  const auto number = TagOf(widget);
  if (!number) return;
  const QString value = text(*number);
  if (value.isEmpty()) return;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(value);
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->setText(value);
  } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    radio->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(value);
  }
}

}  // namespace

void ApplyLanguage(QWidget* window, const LanguageTextLookup& text) {
  if (window == nullptr || !text) return;
  if (const auto number = TagOf(window)) window->setWindowTitle(text(*number));  // even when empty
  for (QWidget* widget : window->findChildren<QWidget*>()) ApplyToWidget(widget, window, text);
  // Menu commands keep their numbers on their actions.
  for (QAction* action : window->findChildren<QAction*>()) {
    const auto number = TagOf(action);
    if (!number || *number <= 0) continue;
    bool on_tool_button = false;
    for (QObject* user : action->associatedObjects())
      if (qobject_cast<QToolButton*>(user)) on_tool_button = true;
    if (on_tool_button) continue;
    const QString value = text(*number);
    if (!value.isEmpty()) action->setText(value);
  }
}

void ApplyLanguage(QWidget* window, const AppState& state) {
  ApplyLanguage(window, [&state](int number) { return LanguageText(state, number); });
}
