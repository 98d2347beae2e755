#include "engine/document/editor_lists.h"

#include "engine/core/numbers.h"

QString StoryboardRatioList(const std::vector<StoryboardPhoto>& photos) {
  QString text;
  for (const StoryboardPhoto& photo : photos) {
    const double ratio = photo.height > 0 ? double(photo.width) / photo.height : 0;
    // Two decimals, halves to even like every rounding of the program; 'g' drops trailing zeros.
    const double hundredths = RoundHalfEven(ratio * 100) / 100.0;
    text += QLatin1Char('*') + QString::number(hundredths, 'g', 15) + QLatin1Char('*');
  }
  return text;
}
