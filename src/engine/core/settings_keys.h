// The program's settings files, their sections and their keys, spelled in one place (ini_file.h reads
// and writes them).
#pragma once

#include <QLatin1String>
#include <QString>

namespace SettingsKeys {

// ShowMessage.ini in the program folder: the what's-new window's box and the date it was last closed,
// and the work settings' "automatic colour off for good" ("1" has an effect, "0" none).
inline constexpr QLatin1String kShowMessageIni("ShowMessage.ini");
inline constexpr QLatin1String kSettingSection("SETTING");
inline constexpr QLatin1String kHideMsg("HideMsg");
inline constexpr QLatin1String kHideDate("HideDate");
inline constexpr QLatin1String kForceDisabledAutoColor("ForceDisabledAutoColor");

// Velloran.ini in the program folder: the build's own settings, in section [Build].
inline constexpr QLatin1String kBuildSettingsIni("Velloran.ini");
inline constexpr QLatin1String kBuildSection("Build");
inline constexpr QLatin1String kEditionId("EditionID");
inline constexpr QLatin1String kEditionSiteBase("EditionSiteBase");
inline constexpr QLatin1String kServiceAddress("ServiceAddress");
inline constexpr QLatin1String kOrderPageAddress("OrderPageAddress");
inline constexpr QLatin1String kRemoteHelpAddress("RemoteHelpAddress");
inline constexpr QLatin1String kScramblerKey("ScramblerKey");

}  // namespace SettingsKeys

// The stored path of ShowMessage.ini in the program folder: the folder, a backslash and the name.
inline QString ShowMessageIniPath(const QString& app_folder) {
  return app_folder + QLatin1Char('\\') + SettingsKeys::kShowMessageIni;
}
