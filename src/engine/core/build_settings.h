// The build's own settings (edition, the shop's addresses): section [Build] of Velloran.ini in the
// program folder, as delivered with the build.
#pragma once

#include "engine/core/app_state.h"

// Fills state.Build from AppFolder\Velloran.ini and changes nothing else. A missing file or key
// leaves the value empty.
void LoadBuildSettings(AppState& state);
