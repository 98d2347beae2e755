#include "engine/core/input.h"

#include <algorithm>

void ParseMouseKeyText(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, std::int32_t& button,
                       std::int32_t& key_mask) {
  key_mask = 0;
  if (modifiers & Qt::ShiftModifier) key_mask += kKeyMaskShift;
  if (modifiers & Qt::ControlModifier) key_mask += kKeyMaskCtrl;
  if (modifiers & Qt::AltModifier) key_mask += kKeyMaskAlt;
  if (buttons & Qt::LeftButton) {
    button = kMouseButtonLeft;
  } else if (buttons & Qt::RightButton) {
    button = kMouseButtonRight;
  } else if (buttons & Qt::MiddleButton) {
    button = kMouseButtonMiddle;
  } else {
    button = kMouseButtonNone;
  }
}

std::int16_t FindComboItem(const QStringList& items, const QString& text) {
  const QString wanted = text.toUpper();
  const qsizetype count = std::min<qsizetype>(items.size(), INT16_MAX);
  for (qsizetype i = 0; i < count; ++i) {
    if (items[i].toUpper() == wanted) return static_cast<std::int16_t>(i);
  }
  return -1;
}
