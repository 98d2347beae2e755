// The "Data" text of a theme in the shop's theme list: the theme browser builds its request from it
// and reads the work's settings back from that request.
#include "ui/templates/theme_rules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString request =
      ThemeRequest(text, QStringLiteral("2400000"), QStringLiteral("58"), QStringLiteral("EDITION"), true);
  (void)ReadThemeSettings(request);
  (void)ReadThemeSettings(text);
  (void)ThemePhotoCount(text);
  return 0;
}
