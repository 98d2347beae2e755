// The screen saver's settings "ZarerOvivu" in the user's registry store: the movie to play, the
// player's background and quality, whether the pointer stays visible and whether the movie appended
// to the program's own file is played. The main program's screen-saver export writes the same values.
#pragma once

#include "platform/registry_store.h"
#include "platform/result.h"

#include <QString>

#include <cstdint>
#include <optional>

inline constexpr char kSaverFileGroup[] = "ZarerOvivu\\File";
inline constexpr char kSaverOptionGroup[] = "ZarerOvivu\\Option";
inline constexpr char kSaverAnim[] = "Anim";
inline constexpr char kSaverBackColor[] = "BackColor";
inline constexpr char kSaverQuality[] = "Quality";
inline constexpr char kSaverShowCursor[] = "ShowCursor";
inline constexpr char kSaverEmbeddedMovie[] = "EmbededSwf";  // the stored name, one d

struct SaverSettings {
  QString anim;                  // full path of the movie when the embedded one is not used
  std::int32_t back_colour = 0;  // handed to the player as it is
  QString quality = QStringLiteral("High");
  bool show_cursor = false;
  bool embedded_movie = true;
};

// "True"/"False" in any letter case, or a decimal number (0 false, any other true); nothing else.
std::optional<bool> ReadSaverBool(const QString& text);
// A decimal 32-bit integer, blanks around it allowed.
std::optional<std::int32_t> ReadSaverColour(const QString& text);

// Each value read with its default when it is missing or cannot be read as its type.
SaverSettings ReadSaverSettings(const RegistryStore& store);

// The writes of the settings window, each value on its own so that one that fails does not stop the
// others; booleans go in as "1" and "0".
[[nodiscard]] Result<void> WriteSaverAnim(RegistryStore& store, const QString& path);
[[nodiscard]] Result<void> WriteSaverOptions(RegistryStore& store, std::int32_t back_colour, bool show_cursor,
                                             bool embedded_movie, const QString& quality);
