// The X server's windows as another program sees them, for the tests that run Sollenwick as a
// process: children of a window, top-level windows by name, whether one is on the screen, and whether
// another client captured the input.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

std::vector<std::uint32_t> ChildWindows(std::uint32_t window);
// The first top-level window whose name is name and that is on the screen; 0 when none.
std::uint32_t ShownWindowNamed(const QString& name);
bool IsShown(std::uint32_t window);
QSize WindowSize(std::uint32_t window);
// True while another client holds both the pointer and the keyboard (a full-screen saver that
// captured the input).
bool InputCapturedElsewhere();
