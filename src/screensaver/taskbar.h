// Keeps a window of ours off the task bar: the window manager is asked, through the window's
// _NET_WM_STATE, to skip it in the task bar and the pager. Called before the window is first shown
// (Qt keeps the states it finds there when it maps the window).
#pragma once

#include "platform/result.h"

#include <cstdint>

[[nodiscard]] Result<void> KeepOffTaskbar(std::uint32_t window);
// Whether the window's _NET_WM_STATE asks to be skipped in the task bar.
[[nodiscard]] Result<bool> IsKeptOffTaskbar(std::uint32_t window);
