// The installed fonts as the program offers them: every screen font in the reverse of the system's
// order, the ones that pass the exclusion rule, and a small JPEG preview of each offered font in the
// program folder's "data\fonts\", made once per font. Called by the start-up routine; the font
// picker lists from the result.
#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>

struct AppState;

// True for a font that is not offered: vertical faces ("@"), some families by name prefix, and a
// fixed list of exact names (letter case counts).
bool IsExcludedFont(const QString& name);

struct FontLists {
  QStringList screen;    // every font, the system's order reversed
  QStringList filtered;  // the offered fonts, in the same order
};
FontLists BuildFontLists(const QStringList& system_fonts);

inline constexpr int kFontPreviewWidth = 180;
inline constexpr int kFontPreviewHeight = 60;
inline constexpr int kFontPreviewQuality = 80;
inline constexpr const char* kFontPreviewSample = "Velloran";

// The preview file of a font: folder + "/" + name + ".jpg".
QString FontPreviewPath(const QString& folder, const QString& font_name);
// Makes the preview unless the file exists. A name that cannot be a file name gets none.
Result<void> MakeFontPreview(const QString& folder, const QString& font_name);

// Fills state.ScreenFontNames and state.FilteredFontNames from the installed fonts and makes the
// missing previews; progress gets the share done in per cent after every font. A font whose preview
// cannot be made goes without one; only a preview folder that cannot be made is a failure.
Result<void> InitFontArray(AppState& state, const std::function<void(int)>& progress = {});
// The same over a given list of fonts in the system's order.
Result<void> InitFontArray(AppState& state, const QStringList& system_fonts,
                           const std::function<void(int)>& progress = {});
