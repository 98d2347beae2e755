// The page grid: thin green lines every 20 page pixels over the page on the surface, as vector objects
// named "VLine" and "HLine", laid or taken away whole.
#pragma once

class PageSurface;

// The spacing of the lines, in page pixels, from the page's top-left corner.
inline constexpr int kGridSpacing = 20;

// Removes every grid line and, with show, lays a new grid over the page picture (object 0). Other
// vector objects stay. Repainting is held meanwhile and resumed at the end.
void ShowGrid(PageSurface& surface, bool show);
