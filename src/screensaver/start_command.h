// What Sollenwick is asked to do, read from its command line and $XSCREENSAVER_WINDOW: show its
// settings, play full screen, play in a preview area (/P N), or play inside a foreign window that a
// screen-saver host names (-window-id, --window-id, $XSCREENSAVER_WINDOW, -root).
#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

enum class RunMode {
  Settings = 1,       // /C, anything unknown, an empty line
  FullScreen = 2,     // /S
  Preview = 3,        // /P N: a child of window N, ended by input or when N goes
  ForeignWindow = 4,  // a host's window: no grab, no instance test, not ended by input
};

struct StartRequest {
  RunMode mode = RunMode::Settings;
  // The preview area or the foreign window; 0 with root set means the root window.
  std::uint32_t window = 0;
  bool root = false;
};

// The mode of a classic command line: its first two characters after trimming and upper-casing.
RunMode ClassicRunMode(const QString& command_line);
// The decimal digits at the end of the trimmed command line; nothing when there are none or when they
// do not fit 32 bits.
std::optional<std::uint32_t> GetPreviewParent(const QString& command_line);
// A window id as decimal or 0x-hex ("0x1a00007", "27262983"); nothing for anything else or for 0.
std::optional<std::uint32_t> ReadWindowId(const QString& text);

// The request of the program's arguments (without the program's name) and the value of
// $XSCREENSAVER_WINDOW (empty when unset). A window id outranks -root; the variable counts only when
// /C is not given. Fails for a -window-id without a readable id and for /P without a window number.
Result<StartRequest> ReadStartCommand(const QStringList& arguments, const QString& xscreensaver_window);
