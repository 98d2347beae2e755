// The mouse and key state as the picture controls report it to the editing code, and the lookup of
// an item in a drop-down list.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdint>

// Mouse buttons and held keys as the picture controls report them to the editing code.
inline constexpr std::int32_t kMouseButtonNone = 0;
inline constexpr std::int32_t kMouseButtonLeft = 1;
inline constexpr std::int32_t kMouseButtonRight = 2;
inline constexpr std::int32_t kMouseButtonMiddle = 4;
inline constexpr std::int32_t kKeyMaskShift = 1;
inline constexpr std::int32_t kKeyMaskCtrl = 2;
inline constexpr std::int32_t kKeyMaskAlt = 4;

// The button and key mask of a mouse event: the button is kMouseButtonLeft when the left one is
// held, else Right, else Middle, else None; the mask adds Shift, Ctrl and Alt.
void ParseMouseKeyText(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, std::int32_t& button,
                       std::int32_t& key_mask);

// The position of the first item equal to text, compared in upper case; -1 when there is none.
[[nodiscard]] std::int16_t FindComboItem(const QStringList& items, const QString& text);
