#include "updater/handover.h"

#include "updater/update_check.h"

#include "engine/online/local_wait.h"
#include "engine/online/program_messages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

constexpr int kPollMs = 100;

QList<RunningProgram> Matching(const QString& app_folder, const QString& name) {
  QList<RunningProgram> found;
  for (const RunningProgram& program : ProgramsOfThisUserIn(app_folder)) {
    if (name.toUpper().contains(QFileInfo(program.program).fileName().toUpper())) found << program;
  }
  return found;
}

}  // namespace

QList<RunningProgram> ProgramsOfThisUserIn(const QString& app_folder) {
  QList<RunningProgram> programs;
  const QString folder = QFileInfo(app_folder).canonicalFilePath();
  if (folder.isEmpty()) return programs;
  const uid_t me = ::getuid();
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const pid_t pid = static_cast<pid_t>(entry.toInt(&numeric));
    if (!numeric || pid == ::getpid()) continue;
    struct stat owner {};
    if (::stat(QFile::encodeName(proc.filePath(entry)).constData(), &owner) != 0 || owner.st_uid != me)
      continue;
    const QString program = QFileInfo(proc.filePath(entry) + QStringLiteral("/exe")).symLinkTarget();
    if (program.isEmpty() || QFileInfo(program).absolutePath() != folder) continue;
    programs << RunningProgram{pid, program};
  }
  return programs;
}

bool IsProcessRunning(const QString& app_folder, const QString& name) {
  return !Matching(app_folder, name).isEmpty();
}

bool WaitForProgramToEnd(const QString& app_folder, const QString& name, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  while (IsProcessRunning(app_folder, name)) {
    if (clock.elapsed() >= timeout_ms || !PauseWithEvents(kPollMs)) return false;
  }
  return true;
}

void KillProcessByName(const QString& app_folder, const QString& name, int grace_ms) {
  const QList<RunningProgram> running = Matching(app_folder, name);
  if (running.isEmpty()) return;
  for (const RunningProgram& program : running) ::kill(program.pid, SIGTERM);
  if (WaitForProgramToEnd(app_folder, name, grace_ms)) return;
  for (const RunningProgram& program : Matching(app_folder, name)) ::kill(program.pid, SIGKILL);
  WaitForProgramToEnd(app_folder, name, grace_ms);
}

bool InstallerIsPresent(const QString& installer_path) {
  const QFileInfo installer(installer_path);
  return installer.isFile() && !installer.fileName().startsWith(QLatin1Char('.'));
}

void EndRunningPrograms(const QString& app_folder, const HandOverTimes& times) {
  const ProgramMessage quit{kQuitRequestMessage, kQuitRequestCode, {}};
  // A window that is not there, or does not answer in time, is passed over: the program is ended
  // below if it still runs.
  SkipFailedStep(SendProgramMessage(QString::fromUtf16(kUploaderMessageWindow), quit, times.answer_ms),
                 "asking the uploader to quit");
  SkipFailedStep(SendProgramMessage(QString::fromUtf16(kMainMessageWindow), quit, times.answer_ms),
                 "asking the main program to quit");
  // The main program saves the open work before it ends: it is given the time for it.
  WaitForProgramToEnd(app_folder, QString::fromUtf16(kUploaderProgramName), times.uploader_end_ms);
  WaitForProgramToEnd(app_folder, QString::fromUtf16(kMainProgramName), times.main_program_end_ms);
  KillProcessByName(app_folder, QString::fromUtf16(kMainProgramName), times.kill_grace_ms);
  KillProcessByName(app_folder, QString::fromUtf16(kUploaderProgramName), times.kill_grace_ms);
}

Result<void> StartInstaller(const QString& app_folder, const QString& installer_path, const QString& digest) {
  QFile file(installer_path);
  if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner))
    return Fail(QStringLiteral("the installer %1 cannot be made executable: %2")
                    .arg(installer_path, file.errorString()));
  // The last look at the file before it runs.
  if (Result<void> checked = CheckInstallerDigest(app_folder, installer_path, digest); !checked)
    return checked;
  if (!QProcess::startDetached(installer_path, {}))
    return Fail(QStringLiteral("the installer %1 did not start").arg(installer_path));
  return Ok();
}
