// The themes and layouts in the design folder: for each theme its description (theme.xml, with the
// settings that a new work takes from it), thumbnail, large preview, template files and the page
// pictures of its preview, at themes/<product type>/<uwid>/; and each layout at
// materials/layout/<product type>/<subject>/<id>.lyt with its preview beside it. Layout: docs/formats.md,
// "Demo shop design folder" and "The demo shop's themes".
#pragma once

#include "design_folder.h"
#include "themes.h"

#include "platform/result.h"

#include <QSize>

// The pictures of a theme, each its subject's proportions on a longer side of: the thumbnail (the
// front cover), the large preview (its first inner spread), the page pictures and the templates'
// previews. The photo book's are 300 x 300, 1200 x 600, 800 x 800 and 1000 x 500.
inline constexpr int kThemeThumbSide = 300;
inline constexpr int kThemePreviewSide = 1200;
inline constexpr int kMiddlePageSide = 800;
inline constexpr int kTemplatePreviewSide = 1000;
// The sample photos in the previews, on their longer side.
inline constexpr int kPreviewPhotoSide = 1200;

// The sample photo that the previews put first into an item of the theme's template list.
int FirstSceneOf(const ThemeDesign& theme, int entry);

// The files of one theme.
[[nodiscard]] Result<std::vector<DesignFile>> ThemeFiles(const ThemeDesign& theme);
// The files of every theme and every layout.
[[nodiscard]] Result<std::vector<DesignFile>> ThemeAndLayoutFiles();
