/*
 * Checks how mouse buttons and modifier keys become a button code and a key mask, and how a text
 * is looked up in a list.
 */
#include "engine/core/input.h"

#include "test_support.h"

TEST(Input, MouseButtonsAndKeys) {
  struct Case {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    std::int32_t button;
    std::int32_t mask;
  };
  // With several buttons held, left wins over right and right over middle. The modifiers add up
  // independently, so the back button gives no button but still the full mask 7.
  const Case cases[] = {
      {Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, kMouseButtonLeft, 3},
      {Qt::RightButton | Qt::MiddleButton, Qt::NoModifier, kMouseButtonRight, 0},
      {Qt::MiddleButton, Qt::AltModifier, kMouseButtonMiddle, kKeyMaskAlt},
      {Qt::NoButton, Qt::NoModifier, kMouseButtonNone, 0},
      {Qt::BackButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, kMouseButtonNone, 7},
  };
  for (const Case& c : cases) {
    std::int32_t button = -1, mask = -1;
    ParseMouseKeyText(c.buttons, c.modifiers, button, mask);
    EXPECT_EQ(button, c.button);
    EXPECT_EQ(mask, c.mask);
  }
}

TEST(Input, ComboItems) {
  // "Arial" and "arial" match alike, so the first index, 0, must win over 2.
  const QStringList fonts = {"Arial", "細明體", "arial", "Noto Sans"};
  EXPECT_EQ(FindComboItem(fonts, QStringLiteral("ARIAL")), 0);
  EXPECT_EQ(FindComboItem(fonts, QStringLiteral("noto sans")), 3);
  EXPECT_EQ(FindComboItem(fonts, QStringLiteral("Times")), -1);
  EXPECT_EQ(FindComboItem(QStringList(), QString()), -1);
}
