#include "engine/online/module_security.h"

#include <cmath>

namespace ModuleSecurity {
namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = kLastPrintable - kFirstPrintable + 1;  // 95
constexpr int kShiftRange = 96;  // the shift is the integer part of 96 x the number drawn (0..95)

// The generator: a linear congruential sequence modulo 2^32 from a fixed state that the seed
// enters by XOR; each number is the top 24 bits of the state over 2^24, so it lies in [0, 1).
class Generator {
 public:
  explicit Generator(std::int32_t seed) : state_(kInitialState ^ static_cast<std::uint32_t>(seed)) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
  }

 private:
  static constexpr std::uint32_t kInitialState = 0x5EED1E55u;
  std::uint32_t state_;
};

bool IsPrintable(char16_t c) { return c >= kFirstPrintable && c <= kLastPrintable; }

QString Shift(const QString& key, const QString& text, int direction) {
  Generator generator(KeyToSeed(key));
  QString result = text;
  for (QChar& character : result) {
    const char16_t c = character.unicode();
    if (!IsPrintable(c)) continue;
    const int r = static_cast<int>(std::floor(kShiftRange * generator.Next()));
    int code = (c - kFirstPrintable + direction * r) % kPrintableCount;
    if (code < 0) code += kPrintableCount;
    character = QChar(static_cast<char16_t>(code + kFirstPrintable));
  }
  return result;
}

}  // namespace

std::int32_t KeyToSeed(const QString& key) {
  std::uint32_t x = 0;
  int a = 0;
  int b = 0;
  for (const QChar character : key) {
    const std::uint32_t c = character.unicode();
    x ^= (c << a) ^ (c << b);
    a = (a + 7) % 19;
    b = (b + 13) % 23;
  }
  return static_cast<std::int32_t>(x);
}

QString ScrambleText(const QString& key, const QString& text) { return Shift(key, text, 1); }

QString UnscrambleText(const QString& key, const QString& text) { return Shift(key, text, -1); }

}  // namespace ModuleSecurity
