// What the product document reads of the layers on a surface: a layer's side.
#pragma once

class PageSurface;

// No layer of the surface lies on the side.
bool SideIsEmpty(const PageSurface& surface, int side);
