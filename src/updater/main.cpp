// Kalvenstor, the update program that Velloran starts at every start.
#include "updater/update_program.h"

#include "engine/core/app_state.h"
#include "engine/core/build_settings.h"
#include "engine/core/language.h"
#include "engine/core/path_texts.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "ui/controls/skin.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  ApplySkin(app);  // the program ends when the update is done, not before
  SingleInstanceLock lock(QStringLiteral("Kalvenstor"));
  const Result<bool> first = lock.TryAcquire();
  if (first.has_value() && !*first) return kExitDone;  // another copy runs

  AppState state;
  state.AppFolder = TrimTrailingBackslash(QCoreApplication::applicationDirPath());
  LoadLanguageFile(state, ResolveBelow(state.AppFolder, QStringLiteral("Language.txt")));
  LoadBuildSettings(state);

  UpdaterProgram program(state, [](int status) { QCoreApplication::exit(status); });
  QTimer::singleShot(0, &program, &UpdaterProgram::Start);
  return app.exec();
}
