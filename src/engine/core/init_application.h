// Start-up's first steps, before any window exists: the program folder, the view values, the user's
// temporary folder and the name kept for the temporary icon, the machine identifier, and the
// compatibility value for the uploader in the registry store.
#pragma once

#include "platform/registry_store.h"

#include <QString>

struct AppState;

// The registry key under which compatibility layers are kept per program file.
inline constexpr QLatin1String kCompatLayersKey{
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers"};
// The uploader's file in the program folder and the layer recorded for it (with its leading blank).
inline constexpr QLatin1String kUploaderProgram{"Uploader"};
inline constexpr QLatin1String kUploaderCompatLayer{" WIN2000"};

// Sets AppFolder (program_folder without a trailing separator), the view values, TempFolder,
// TempIconFile and MachineHddID, and records the uploader's compatibility layer. Each step ignores
// its own failure: a value whose step failed keeps its start value (MachineHddID stays empty when
// the disk cannot be asked). Only a name is made for TempIconFile; no file is left behind.
// Main calls it once, in the copy of the program that holds the single-instance lock, so a second
// copy never gets here. AppToolTip is made by the user interface when it comes up.
void InitApplication(AppState& state, const QString& program_folder);

// Records the compatibility layer for the program file at program_path: the layer text under the
// program path in kCompatLayersKey of the user's registry store, at every call.
void SetCompatLayer(const QString& program_path, const QString& layer);

// Writes text as a string value under value_name in key_path below root, creating the key. Every
// root is the user's registry store. A failing write is ignored (and logged).
void WriteRegString(RegistryRoot root, const QString& key_path, const QString& value_name,
                    const QString& text);
