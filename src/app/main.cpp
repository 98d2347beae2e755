// The photo-product designer: Main lets one copy run (a second start brings the first to the front),
// makes the program-wide state, shows the splash window whose start-up routine brings up the main
// window, and runs the event loop until the quit ends it.
#include "engine/core/app_state.h"
#include "engine/core/build_settings.h"
#include "engine/core/init_application.h"
#include "engine/core/language.h"
#include "engine/online/program_messages.h"
#include "imaging/page_surface.h"
#include "platform/safe_file.h"
#include "platform/single_instance.h"
#include "ui/controls/skin.h"
#include "ui/controls/tooltip_window.h"
#include "ui/online/web_page_view.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_splash.h"
#include "ui/shell/home_page.h"
#include "ui/shell/shell_navigator.h"
#include "ui/shell/shell_startup_services.h"
#include "ui/shell/startup_routine.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

namespace {

// The lock file, in the user's temporary folder, that lets one copy of the program run.
constexpr QLatin1String kInstanceLockName{"Velloran"};
constexpr int kActivateAnswerMs = 2000;

// Qt's own dialog texts (buttons of message boxes, file dialogs) in Traditional Chinese.
void LoadQtTranslations(QApplication& app, QTranslator& translator) {
  if (translator.load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&translator);
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  SingleInstanceLock instance(kInstanceLockName);
  const Result<bool> first = instance.TryAcquire();
  if (first.has_value() && !*first) {
    // The copy that runs is brought to the front; this one ends with no window and no message.
    QCoreApplication messenger(argc, argv);
    (void)SendProgramMessage(QString::fromUtf16(kMainMessageWindow),
                             ProgramMessage{kCopyDataMessage, kCopyDataActivate, {}}, kActivateAnswerMs);
    return 0;
  }
  if (!first) qWarning("%s", qPrintable(first.error()));  // no lock to be had: run all the same

  PrepareWebPages();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QTranslator qt_texts;
  LoadQtTranslations(app, qt_texts);
  ApplySkin(app);

  AppState state;
  InitApplication(state, QCoreApplication::applicationDirPath());
  LoadBuildSettings(state);
  // Without the file every text stays empty and windows keep their own captions.
  LoadLanguageFile(state, state.AppFolder + QStringLiteral("/Language.txt"));
  TooltipWindow tooltip;
  state.AppToolTip = &tooltip;

  PageSurface surface;
  ShellNavigator windows(state, surface);
  MessageBoxPrompts prompts;
  frmmain main(state, windows, prompts, surface);
  prompts.SetOwner(&main);
  main.SetCategoryLookup([&state](const QString& product_type, const QString& product_id) {
    return GetProductCategoryName(state, product_type, product_id);
  });
  windows.SetMainWindow(&main);
  ShellStartupServices services(state, main, windows);
  windows.SetSharedDownloader(&services.Downloader());

  frmSplash splash(state);
  StartupRoutine startup(state, splash, main, windows, prompts, services);
  StartupEnd end = StartupEnd::Ended;
  splash.SetStartup([&] { end = startup.Run(); });
  splash.exec();
  if (end != StartupEnd::MainWindowShown) return 1;
  // A quit asked for while the start-up ran has ended the work already.
  if (main.Ended()) return 0;
  return app.exec();
}
