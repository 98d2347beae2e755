/*
 * Checks how the command line and the host's window variable together become a start request,
 * without starting a program. Tables of cases go through ReadStartCommand: one of accepted
 * commands with their mode, window and root flag, one of commands that must give an error. The
 * reading of the old preview form, with its number at the end, is checked by itself.
 */
#include "screensaver/start_command.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The refused cases use only the arguments and the variable; their other fields are fillers that
// no check reads.
struct StartCase {
  QStringList arguments;
  QString xscreensaver_window;
  RunMode mode;
  std::uint32_t window;
  // True only when -root comes without a window: with 0x2a in the variable the window is 42 and
  // this is false.
  bool root;
};

TEST(StartCommand, CommandLinesGiveTheirModes) {
  // An id in the arguments wins over the variable, so 7 beats 0x2a. The variable in turn wins over
  // /s, which then plays in window 99.
  const StartCase cases[] = {
      {{"/c"}, "", RunMode::Settings, 0, false},
      {{"/C:1234"}, "", RunMode::Settings, 0, false},
      {{}, "", RunMode::Settings, 0, false},
      {{"  /s  "}, "", RunMode::FullScreen, 0, false},
      {{"/SAVER"}, "", RunMode::FullScreen, 0, false},
      {{"/p", "1234"}, "", RunMode::Preview, 1234, false},
      {{"/P:123456"}, "", RunMode::Preview, 123456, false},
      {{"/x"}, "", RunMode::Settings, 0, false},
      // A host's window: by argument in either spelling and base, else by the variable.
      {{"-window-id", "0x1a00007"}, "", RunMode::ForeignWindow, 0x1a00007, false},
      {{"--window-id", "42"}, "", RunMode::ForeignWindow, 42, false},
      {{"--window-id=0X2B"}, "", RunMode::ForeignWindow, 0x2b, false},
      {{"-root"}, "", RunMode::ForeignWindow, 0, true},
      {{"-root"}, "0x2a", RunMode::ForeignWindow, 42, false},
      {{"-window-id", "7", "-root"}, "0x2a", RunMode::ForeignWindow, 7, false},
      {{"/s"}, "99", RunMode::ForeignWindow, 99, false},
      // Asked for its settings, the program leaves the host's variable alone.
      {{"/c"}, "0x2a", RunMode::Settings, 0, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char('|')) + " env " + c.xscreensaver_window);
    Result<StartRequest> request = ReadStartCommand(c.arguments, c.xscreensaver_window);
    ASSERT_OK(request);
    EXPECT_EQ(request->mode, c.mode);
    EXPECT_EQ(request->window, c.window);
    EXPECT_EQ(request->root, c.root);
  }
}

TEST(StartCommand, UnreadableWindowsAreRefused) {
  // Zero is refused as a window, and 0x100000000 is one more than 32 bits hold. An unreadable
  // variable is an error too, not treated as unset.
  const StartCase cases[] = {
      {{"-window-id"}, "", RunMode::Settings, 0, false},
      {{"-window-id", "zz"}, "", RunMode::Settings, 0, false},
      {{"-window-id", "0x"}, "", RunMode::Settings, 0, false},
      {{"-window-id", "0"}, "", RunMode::Settings, 0, false},
      {{"-window-id", "-5"}, "", RunMode::Settings, 0, false},
      {{"--window-id", "0x100000000"}, "", RunMode::Settings, 0, false},
      {{"-root"}, "window", RunMode::Settings, 0, false},
      {{"/p"}, "", RunMode::Settings, 0, false},
      {{"/p", "99999999999"}, "", RunMode::Settings, 0, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char('|')) + " env " + c.xscreensaver_window);
    EXPECT_FALSE(ReadStartCommand(c.arguments, c.xscreensaver_window).has_value());
  }
}

TEST(StartCommand, PreviewParentIsTheTrailingDigits) {
  EXPECT_EQ(GetPreviewParent("/P 123456"), 123456u);
  EXPECT_EQ(GetPreviewParent(" /p:77 "), 77u);
  // Only the unbroken digits at the end count, so the 12 before the x is dropped.
  EXPECT_EQ(GetPreviewParent("/P12x34"), 34u);
  EXPECT_EQ(GetPreviewParent("/P 4294967295"), 4294967295u);
  // One above the largest 32-bit number gives no value instead of wrapping round to 0.
  EXPECT_EQ(GetPreviewParent("/P 4294967296"), std::nullopt);
  EXPECT_EQ(GetPreviewParent("/P"), std::nullopt);
}

}  // namespace
