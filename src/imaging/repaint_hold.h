// RepaintHold: a page surface's repainting held for a scope, so that a run of changes is told to the
// view once, however the scope ends.
#pragma once

#include "imaging/page_surface.h"

// Holds a surface's repainting for as long as it lives: the changes made meanwhile are told once.
class RepaintHold {
 public:
  explicit RepaintHold(PageSurface& surface) : surface_(surface) { surface_.SuspendRepaint(); }
  ~RepaintHold() { surface_.ResumeRepaint(); }
  RepaintHold(const RepaintHold&) = delete;
  RepaintHold& operator=(const RepaintHold&) = delete;

 private:
  PageSurface& surface_;
};
