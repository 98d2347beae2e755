#include "ui/print/print_count_field.h"

#include <algorithm>

namespace {

int DigitCount(std::int64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

int PrintCountField::DigitLimit() const {
  if (max_length_ <= 0) return kUnlimitedDigits;
  return std::min<int>(max_length_, kMostDigits);
}

std::int32_t PrintCountField::HighestCount() const {
  std::int32_t highest = 1;
  for (int i = 0; i < DigitLimit(); ++i) highest *= 10;
  return highest - 1;
}

void PrintCountField::SetValue(const QString& text) {
  if (max_length_ > 0 && text.size() > max_length_) {
    Guard(text.left(max_length_));
  } else {
    Guard(text);
  }
}

void PrintCountField::SetText(const QString& text) { Guard(text); }

void PrintCountField::SetRecordCount(std::int32_t count) {
  if (count != 0) {
    SetValue(QString::number(count));
    return;
  }
  text_ = QStringLiteral("0");
  count_ = 0;
  caret_ = 0;
}

void PrintCountField::SetCaret(int position) { caret_ = std::clamp(position, 0, int(text_.size())); }

void PrintCountField::Guard(const QString& text) {
  // The count is the number the text begins with (leading blanks skipped); what follows the digits
  // is dropped, so that the caret only ever stands among digits.
  int start = 0;
  while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
  int end = start;
  while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9')) ++end;
  const QString digits = text.mid(start, end - start);
  const std::int32_t highest = HighestCount();
  std::int64_t value = 0;
  for (QChar c : digits) value = std::min<std::int64_t>(value * 10 + (c.unicode() - '0'), highest + 1);
  if (value <= 0) {
    text_ = QStringLiteral("1");
    count_ = 1;
    caret_ = 0;
    return;
  }
  if (value > highest) {
    text_ = QString::number(highest);
    count_ = highest;
  } else {
    text_ = digits;
    count_ = std::int32_t(value);
  }
  SetCaret(caret_);
}

bool PrintCountField::PlusAllowed() const {
  const std::int64_t next = std::int64_t(count_) + 1;
  if (next > HighestCount()) return false;
  // With a MaxLength the buttons stop one digit short of it (999 for 4), while typing reaches it.
  return max_length_ <= 0 || DigitCount(next) < max_length_;
}

bool PrintCountField::Plus() {
  if (!PlusAllowed()) return false;
  Guard(QString::number(count_ + 1));
  return true;
}

void PrintCountField::Minus() {
  if (count_ > 1) Guard(QString::number(count_ - 1));
}

PrintCountField::KeyOutcome PrintCountField::ApplyKey(int key_code) {
  const int n = int(text_.size());
  switch (key_code) {
    case InfoBoxKey::kBackspace:
      if (caret_ > 0) {
        const int at = caret_ - 1;
        caret_ = at;
        Guard(QString(text_).remove(at, 1));
      }
      return KeyOutcome::kHandled;
    case InfoBoxKey::kDelete:
      if (caret_ < n) Guard(QString(text_).remove(caret_, 1));
      return KeyOutcome::kHandled;
    case InfoBoxKey::kHome:
      caret_ = 0;
      return KeyOutcome::kHandled;
    case InfoBoxKey::kEnd:
      caret_ = n;
      return KeyOutcome::kHandled;
    case InfoBoxKey::kLeft:
      if (caret_ > 0) --caret_;
      return KeyOutcome::kHandled;
    case InfoBoxKey::kRight:
      if (caret_ < n) ++caret_;
      return KeyOutcome::kHandled;
    case InfoBoxKey::kUp:
      return Plus() ? KeyOutcome::kHandled : KeyOutcome::kIgnored;
    case InfoBoxKey::kDown:
      Minus();
      return KeyOutcome::kHandled;
    default:
      break;
  }
  if (key_code < InfoBoxKey::kDigit0 || key_code > InfoBoxKey::kDigit9) return KeyOutcome::kIgnored;
  if (count_ == 0) {
    // A record's 0 is no digit to type beside: the digit takes its place wherever the caret stands,
    // as 3 typed before it would otherwise order 30. A 0 typed over it leaves no count, so 1.
    caret_ = 1;
    Guard(QString(QChar(key_code)));
    return KeyOutcome::kHandled;
  }
  const bool zero = key_code == InfoBoxKey::kDigit0;
  if (n >= DigitLimit() || (zero && caret_ == 0)) return KeyOutcome::kIgnored;
  const int at = caret_;
  caret_ = at + 1;
  Guard(QString(text_).insert(at, QChar(key_code)));
  return KeyOutcome::kHandled;
}

int CaretForPress(const QString& digits, int x, const std::function<int(const QString&)>& width) {
  for (int i = 1; i <= digits.size(); ++i) {
    const int through = width(digits.left(i));
    if (through > x) {
      const int before = width(digits.left(i - 1));
      const int digit = through - before;
      // x < before + digit / 2, kept in whole numbers
      return 2 * x < 2 * before + digit ? i - 1 : i;
    }
  }
  return int(digits.size());
}
