#include "engine/core/build_settings.h"

#include "engine/core/ini_file.h"
#include "engine/core/settings_keys.h"
#include "platform/paths.h"

void LoadBuildSettings(AppState& state) {
  using namespace SettingsKeys;
  const IniDocument settings = LoadIniDocument(ResolveBelow(state.AppFolder, kBuildSettingsIni));
  auto read = [&settings](QLatin1String key) { return settings.Value(kBuildSection, key); };
  state.Build.EditionID = read(kEditionId);
  state.Build.EditionSiteBase = read(kEditionSiteBase);
  state.Build.ServiceAddress = read(kServiceAddress);
  state.Build.OrderPageAddress = read(kOrderPageAddress);
  state.Build.RemoteHelpAddress = read(kRemoteHelpAddress);
  state.Build.ScramblerKey = read(kScramblerKey);
}
