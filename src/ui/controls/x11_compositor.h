// Whether the X11 screen has a compositing manager, which translucent windows need: without one
// their alpha is ignored and they show black.
#pragma once

// True when a compositing manager owns the screen's _NET_WM_CM_Sn selection, and on platforms other
// than xcb.
bool CompositingManagerRunning();
