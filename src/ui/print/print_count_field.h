// The print count of the information box: its digits, the caret among them and the keys that edit
// them, without a widget. The count is at least 1 (but for a stored record's 0, shown as it stands
// until the count is edited, a digit typed then replacing it) and never more than its digit limit
// allows, so that it always fits a 32-bit signed number.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The key codes that SendKey takes (the numbers the print list passes on for its keys).
namespace InfoBoxKey {
inline constexpr int kBackspace = 8;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;
inline constexpr int kDigit9 = 57;
inline constexpr int kKeypad0 = 96;  // the keypad's own codes are other keys: refused
inline constexpr int kNone = 0;      // a key the box has no code for
}  // namespace InfoBoxKey

class PrintCountField {
 public:
  // Without a MaxLength (0 or less) the count has at most four digits (9999 prints of one photo).
  static constexpr int kUnlimitedDigits = 4;
  // The most digits any MaxLength allows: nine digits always fit a 32-bit signed number.
  static constexpr int kMostDigits = 9;

  enum class KeyOutcome {
    kIgnored,  // refused altogether: nothing changes and no event follows
    kHandled,  // the caret blinks again and the count is reported, changed or not
  };

  const QString& Text() const { return text_; }
  int Caret() const { return caret_; }
  std::int32_t Count() const { return count_; }
  std::int16_t MaxLength() const { return max_length_; }
  void SetMaxLength(std::int16_t value) { max_length_ = value; }

  // The digits typing and writing the count may reach.
  int DigitLimit() const;
  // The highest count: 10^DigitLimit - 1.
  std::int32_t HighestCount() const;

  // The host writes the count: cut to MaxLength characters when longer, then guarded.
  void SetValue(const QString& text);
  // The count as loaded from the stored settings: not cut, only guarded.
  void SetText(const QString& text);
  // The count of a print record: a record of no prints shows 0, as it is priced and ordered (not at
  // all); plus makes it 1, a digit typed takes its place (0 making it 1) and the other keys edit it
  // as any count. Any other count is written as SetValue writes it.
  void SetRecordCount(std::int32_t count);
  void SetCaret(int position);

  // Plus and minus as the buttons step: plus answers whether it stepped (at the limit it does not).
  bool Plus();
  void Minus();
  KeyOutcome ApplyKey(int key_code);

 private:
  // Keeps the leading digits, makes a count that is not above 0 into "1" (caret 0), holds the count
  // at HighestCount and the caret within the digits.
  void Guard(const QString& text);
  bool PlusAllowed() const;

  QString text_ = QStringLiteral("1");
  int caret_ = 0;
  std::int32_t count_ = 1;
  std::int16_t max_length_ = 0;
};

// The caret position for a press at x (pixels from the digits' left edge): before the digit that
// holds x when x lies in its left half, after it otherwise, and after the last digit when no digit
// holds x. `width` measures a run of digits in the count's font.
int CaretForPress(const QString& digits, int x, const std::function<int(const QString&)>& width);
