#include "ui/shell/startup_routine.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/output/work_copy.h"
#include "platform/paths.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_splash.h"
#include "ui/shell/shell_prompts.h"
#include "ui/shell/shell_windows.h"
#include "ui/shell/startup_rules.h"
#include "ui/works/work_rules.h"

#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

namespace {

// Lets events run for a while without a busy wait; the splash repaints meanwhile.
void Pause(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

StartupRoutine::StartupRoutine(AppState& state, frmSplash& splash, frmmain& main, ShellWindows& windows,
                               ShellPrompts& prompts, StartupServices& services)
    : state_(state),
      splash_(splash),
      main_(main),
      windows_(windows),
      prompts_(prompts),
      services_(services) {}

void StartupRoutine::Status(int text) { splash_.SetStatus(LanguageText(state_, text)); }

void StartupRoutine::Percent(int percent) { splash_.ShowPrograss(percent); }

StartupEnd StartupRoutine::EndPath() {
  state_.ShowSplashProgress = false;
  main_.NoAskQuit = true;
  splash_.hide();
  return StartupEnd::Ended;
}

StartupEnd StartupRoutine::Run() {
  state_.ShowSplashProgress = true;
  Status(Texts::kStarting);
  if (!CheckInstallation(state_.AppFolder)) {
    // The splash stays on top of every window: it goes before the message shows.
    splash_.hide();
    prompts_.Tell(LanguageText(state_, Texts::kProgramIncomplete), LanguageText(state_, Texts::kMessageTitle),
                  QMessageBox::Information);
    state_.ShowSplashProgress = false;
    return StartupEnd::Ended;
  }
  // A save-as ended by a kill left its unfinished copy in a staging folder, which no one will finish.
  RemoveLeftStagingFolders(WorksFolder(state_.AppFolder));
  state_.EditionSiteUrl = state_.Build.EditionSiteBase + state_.Build.EditionID + QLatin1Char('/');
  main_.SetTitleTag(kProgramTitle);

  Status(Texts::kLoadingMain);
  Percent(15);
  Percent(30);
  services_.LoadHelperWindows();
  Percent(45);
  windows_.LowerPanel();  // made here, loaded without being shown
  Percent(60);
  main_.LoadPageEditor();
  Percent(75);
  Percent(90);
  Percent(100);
  windows_.ProductHome();  // made here, shown once the start is over

  Status(Texts::kReadingBorders);
  Percent(0);
  windows_.LowerPanel().ReadBorderList();
  Status(Texts::kReadingMasks);
  Percent(0);
  windows_.LowerPanel().ReadMaskList();
  Status(Texts::kBuildingFonts);
  Percent(0);
  const Result<void> fonts = services_.BuildFontList([this](int percent) { Percent(percent); });
  if (!fonts) {
    splash_.hide();
    prompts_.Tell(fonts.error(), QString(), QMessageBox::NoIcon);
    return EndPath();
  }
  Status(Texts::kLoadingFontPreviews);
  Percent(0);
  windows_.LowerPanel().ReadFonts([this](int percent) { Percent(percent); });
  Percent(50);
  Status(Texts::kLoadingTextEditor);
  Percent(100);
  windows_.LoadTextEditor();
  Status(Texts::kCheckingUpdates);
  Percent(0);

  const QString updater = ResolveIn(state_.AppFolder, QString::fromUtf16(kUpdaterProgram));
  if (!QFileInfo(updater).isFile()) {
    splash_.hide();
    prompts_.Tell(LanguageText(state_, Texts::kProgramIncomplete), LanguageText(state_, Texts::kMessageTitle),
                  QMessageBox::Information);
    return EndPath();
  }
  Percent(50);
  services_.StartUpdater(updater);
  Percent(80);
  services_.UpdateWhatsNew();
  Percent(100);
  splash_.repaint();

  Status(Texts::kStarted);
  splash_.repaint();
  Pause(last_status_ms_);
  splash_.hide();

  main_.PlaceEditorWindows();
  // The screen's working area first: where no window manager maximizes, the window still fills it.
  if (const QScreen* screen = main_.screen()) main_.setGeometry(screen->availableGeometry());
  main_.showMaximized();
  main_.ShowModalForm(true, windows_.ProductHome(), false);

  if (OfferWhatsNew(ReadWhatsNewSetting(state_.AppFolder), QDate::currentDate()))
    services_.ShowWhatsNew(&main_);

  state_.ShowSplashProgress = false;
  splash_.accept();
  return StartupEnd::MainWindowShown;
}
