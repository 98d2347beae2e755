#include "ui/shell/shell_program.h"

#include "engine/core/build_settings.h"
#include "engine/core/init_application.h"
#include "engine/core/language.h"
#include "ui/shell/frm_splash.h"
#include "ui/shell/home_page.h"
#include "ui/shell/startup_routine.h"

namespace {

// The program's one tooltip as the start sets it up: at once, gone after 300 ticks, a white balloon
// with black Arial text and a shadow.
void SetUpAppToolTip(TooltipWindow& tooltip) {
  tooltip.DelayTime = 0;
  tooltip.KillTime = 300;
  tooltip.BackColor = 0xFFFFFF;
  tooltip.TextColor = 0;
  tooltip.GradientColorStart = 0xFFFFFF;
  tooltip.GradientColorEnd = SystemColourValue(kSysDesktop);
  tooltip.BackStyleValue = TooltipWindow::kSolid;
  tooltip.Font.setFamily(QStringLiteral("Arial"));
  tooltip.Shadow = true;
  tooltip.ToolTipStyle = TooltipWindow::kBalloon;
}

AppState& Prepared(AppState& state, const QString& program_folder, TooltipWindow& tooltip) {
  InitApplication(state, program_folder);
  SetUpAppToolTip(tooltip);
  LoadBuildSettings(state);
  // Without the file every text stays empty and windows keep their own captions.
  LoadLanguageFile(state, state.AppFolder + QStringLiteral("/Language.txt"));
  state.AppToolTip = &tooltip;
  return state;
}

}  // namespace

ShellProgram::ShellProgram(const QString& program_folder)
    : navigator_(Prepared(state_, program_folder, tooltip_), surface_),
      main_(state_, navigator_, prompts_, surface_),
      services_(state_, main_, navigator_) {
  prompts_.SetOwner(&main_);
  main_.SetCategoryLookup([this](const QString& product_type, const QString& product_id) {
    return GetProductCategoryName(state_, product_type, product_id);
  });
  navigator_.SetMainWindow(&main_);
  navigator_.SetSharedDownloader(&services_.Downloader());
}

ShellProgram::~ShellProgram() { state_.AppToolTip = nullptr; }

bool ShellProgram::Start() {
  frmSplash splash(state_);
  StartupRoutine startup(state_, splash, main_, navigator_, prompts_, services_);
  StartupEnd end = StartupEnd::Ended;
  splash.SetStartup([&] { end = startup.Run(); });
  splash.exec();
  return end == StartupEnd::MainWindowShown && !main_.Ended();
}
