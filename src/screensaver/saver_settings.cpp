/*
 * Turns the stored texts of the settings into typed values and back. ReadSaverSettings starts from
 * the defaults in SaverSettings, and a flag or colour that its parser rejects leaves that default
 * standing, so the caller gets a complete set without an error to handle. Writing does report
 * errors, through Result.
 */
#include "screensaver/saver_settings.h"

#include <limits>

std::optional<bool> ReadSaverBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const qlonglong number = t.toLongLong(&ok, 10);
  // So "-1" and "2" are true and "0" is false, while "yes" or an empty text gives nothing and the
  // caller's default applies.
  if (ok) return number != 0;
  return std::nullopt;
}

std::optional<std::int32_t> ReadSaverColour(const QString& text) {
  bool ok = false;
  const qlonglong number = text.trimmed().toLongLong(&ok, 10);
  // Parsing in 64 bits first makes the range test possible: 2147483648 parses, exceeds the 32-bit
  // maximum and gives nothing, where a bare cast would change its value.
  if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(number);
}

SaverSettings ReadSaverSettings(const RegistryStore& store) {
  const QString file_group = QLatin1String(kSaverFileGroup);
  const QString option_group = QLatin1String(kSaverOptionGroup);
  SaverSettings settings;
  settings.anim = store.ReadString(file_group, QLatin1String(kSaverAnim));
  // The text "0" stands in for a missing value, value_or for one that is present but unreadable,
  // such as "red".
  settings.back_colour =
      ReadSaverColour(store.ReadString(option_group, QLatin1String(kSaverBackColor), QStringLiteral("0")))
          .value_or(settings.back_colour);
  // The quality is passed on as stored; it is not compared with the known names here.
  settings.quality = store.ReadString(option_group, QLatin1String(kSaverQuality), settings.quality);
  settings.show_cursor =
      ReadSaverBool(store.ReadString(option_group, QLatin1String(kSaverShowCursor), QStringLiteral("False")))
          .value_or(settings.show_cursor);
  settings.embedded_movie = ReadSaverBool(store.ReadString(option_group, QLatin1String(kSaverEmbeddedMovie),
                                                           QStringLiteral("True")))
                                .value_or(settings.embedded_movie);
  return settings;
}

Result<void> WriteSaverAnim(RegistryStore& store, const QString& path) {
  return store.WriteString(QLatin1String(kSaverFileGroup), QLatin1String(kSaverAnim), path);
}

Result<void> WriteSaverOptions(RegistryStore& store, std::int32_t back_colour, bool show_cursor,
                               bool embedded_movie, const QString& quality) {
  const QString group = QLatin1String(kSaverOptionGroup);
  // ReadSaverBool reads these back through its number branch.
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  // Every value is tried; the first failure is the one reported.
  Result<void> outcome;
  // The write is this call's argument, so it has already run when outcome is looked at; an earlier
  // failure cannot hold back a later write.
  const auto keep_first = [&outcome](Result<void> step) {
    if (outcome && !step) outcome = std::move(step);
  };
  keep_first(store.WriteString(group, QLatin1String(kSaverBackColor), QString::number(back_colour)));
  keep_first(store.WriteString(group, QLatin1String(kSaverShowCursor), flag(show_cursor)));
  keep_first(store.WriteString(group, QLatin1String(kSaverEmbeddedMovie), flag(embedded_movie)));
  keep_first(store.WriteString(group, QLatin1String(kSaverQuality), quality));
  return outcome;
}
