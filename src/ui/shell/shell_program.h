// One run of the program's windows: the program-wide state read from the program folder, the page
// surface, the navigator with every window, the main window with its prompts and start-up services,
// and the splash window whose start-up routine brings the main window up. The program's main() makes
// one; the journey tests make one per start of the program.
#pragma once

#include "engine/core/app_state.h"
#include "imaging/page_surface.h"
#include "ui/controls/tooltip_window.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/shell_navigator.h"
#include "ui/shell/shell_prompts.h"
#include "ui/shell/shell_startup_services.h"

#include <QString>

class ShellProgram {
 public:
  // Reads the build settings and the language file of the program folder.
  explicit ShellProgram(const QString& program_folder);
  ~ShellProgram();

  // The splash window and the start-up routine; true when the main window is shown and the program
  // is to run its event loop (false: the start-up ended the program, or a quit asked for meanwhile
  // has ended it already).
  bool Start();

  AppState& State() { return state_; }
  frmmain& Main() { return main_; }
  ShellNavigator& Navigator() { return navigator_; }
  ShellStartupServices& Services() { return services_; }

 private:
  AppState state_;
  TooltipWindow tooltip_;
  PageSurface surface_;
  ShellNavigator navigator_;
  MessageBoxPrompts prompts_;
  frmmain main_;
  ShellStartupServices services_;
};
