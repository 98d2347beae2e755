/*
 * Looks at the program folder and at one settings file, and never at the clock: the day to compare
 * with is handed in by the caller. The folder check works in two passes, tests first and creation
 * second, while the setting is read over its defaults.
 */
#include "ui/shell/startup_rules.h"

#include "engine/core/ini_file.h"
#include "engine/core/paths.h"
#include "engine/core/settings_keys.h"
#include "platform/paths.h"

#include <QFileInfo>

Result<void> CheckInstallation(const QString& app_folder) {
  for (int i = 0; i < kRequiredInstallationItems.size(); ++i) {
    const QFileInfo item(ResolveIn(app_folder, kRequiredInstallationItems[i]));
    // The first two are program files, the others folders.
    const bool present = i < 2 ? item.isFile() : item.isDir();
    if (!present) return Fail(QStringLiteral("missing %1").arg(kRequiredInstallationItems[i]));
  }
  for (const QString& folder : kWorkingFolders) {
    const QString path = ResolveIn(app_folder, QStringLiteral("Data/") + folder);
    if (!QFileInfo(path).isDir()) CreateFolderTree(path);
  }
  return Ok();
}

WhatsNewSetting ReadWhatsNewSetting(const QString& app_folder) {
  WhatsNewSetting setting;
  const QString ini = ResolveIn(app_folder, SettingsKeys::kShowMessageIni);
  const QString section = SettingsKeys::kSettingSection;
  if (!IniSectionExists(section, ini)) return setting;
  bool number = false;
  // The conversion reports through number, so an empty value or "1x" leaves hide false.
  const int hide = ReadIniValue(section, SettingsKeys::kHideMsg, ini).toInt(&number);
  if (number) setting.hide = hide != 0;
  const QDate date =
      QDate::fromString(ReadIniValue(section, SettingsKeys::kHideDate, ini), QStringLiteral("yyyy/M/d"));
  if (date.isValid()) setting.hide_date = date;
  return setting;
}

bool OfferWhatsNew(const WhatsNewSetting& setting, const QDate& today) {
  // Hidden on 8 May, daysTo gives 0 on 8 May and 1 on 9 May, when the window is offered again.
  return !setting.hide || setting.hide_date.daysTo(today) >= 1;
}
