#include "engine/core/build_settings.h"

#include "engine/core/ini_file.h"

void LoadBuildSettings(AppState& state) {
  const IniDocument settings = LoadIniDocument(state.AppFolder + QStringLiteral("\\Velloran.ini"));
  auto read = [&settings](const char* key) {
    return settings.Value(QStringLiteral("Build"), QLatin1String(key));
  };
  state.Build.EditionID = read("EditionID");
  state.Build.EditionSiteBase = read("EditionSiteBase");
  state.Build.ServiceAddress = read("ServiceAddress");
  state.Build.OrderPageAddress = read("OrderPageAddress");
  state.Build.RemoteHelpAddress = read("RemoteHelpAddress");
}
