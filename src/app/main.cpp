// The photo-product designer: Main lets one copy run, makes the program-wide state and starts the
// program.
#include "engine/core/app_state.h"
#include "engine/core/build_settings.h"
#include "engine/core/init_application.h"
#include "engine/core/language.h"
#include "platform/safe_file.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QtGlobal>

namespace {

// The lock file, in the user's temporary folder, that lets one copy of the program run.
constexpr QLatin1String kInstanceLockName{"Velloran"};

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  // Asked before Qt starts: a second start ends at once, with no window and no message.
  SingleInstanceLock instance(kInstanceLockName);
  const Result<bool> first = instance.TryAcquire();
  if (first.has_value() && !*first) return 0;
  if (!first) qWarning("%s", qPrintable(first.error()));  // no lock to be had: run all the same

  QApplication app(argc, argv);
  AppState state;
  InitApplication(state, QCoreApplication::applicationDirPath());
  LoadBuildSettings(state);
  // Without the file every text stays empty and windows keep their own captions.
  LoadLanguageFile(state, state.AppFolder + QStringLiteral("/Language.txt"));
  // The splash window and its start-up routine come next; until they exist the program ends here.
  return 0;
}
