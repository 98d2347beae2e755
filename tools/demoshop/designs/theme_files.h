// The themes and layouts in the design folder: for each theme its description (theme.xml, with the
// settings that a new work takes from it), thumbnail, large preview, template files and the page
// pictures of its preview, at themes/<product type>/<uwid>/; and each layout at
// materials/layout/<subject>/<id>.lyt with its preview beside it. Layout: docs/formats.md, "Demo shop
// design folder" and "The demo shop's themes".
#pragma once

#include "design_folder.h"
#include "themes.h"

#include "platform/result.h"

#include <QSize>

// The pictures of a theme: the thumbnail (the front cover), the large preview (its first inner
// spread), the page pictures and the templates' previews.
inline constexpr QSize kThemeThumbSize{300, 300};
inline constexpr QSize kThemePreviewSize{1200, 600};
inline constexpr QSize kMiddlePageSize{800, 800};
inline constexpr QSize kTemplatePreviewSize{1000, 500};
// The sample photos in the previews, on their longer side.
inline constexpr int kPreviewPhotoSide = 1200;

// The pages of a theme's new work: a 20-page book, the cover and ten spreads.
inline constexpr int kThemeBookPages = 20;

// The sample photo that the previews put first into a spread of the theme's page list.
int FirstSceneOf(const ThemeDesign& theme, int entry);

// The files of one theme.
[[nodiscard]] Result<std::vector<DesignFile>> ThemeFiles(const ThemeDesign& theme);
// The files of every theme and every layout.
[[nodiscard]] Result<std::vector<DesignFile>> ThemeAndLayoutFiles();
