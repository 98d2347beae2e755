// The hand-over to an installer: the running programs of this user from the program folder are asked
// to quit through their message windows (QuitRequest), waited for, and ended only if they do not end
// by themselves; then the installer starts. Programs are found in /proc by the file they run: only
// this user's processes whose program lies in the program folder count.
#pragma once

#include "platform/result.h"

#include <QList>
#include <QString>

#include <sys/types.h>

struct RunningProgram {
  pid_t pid = 0;
  QString program;  // the path of the file the process runs
};

// This user's processes that run a program of the folder.
QList<RunningProgram> ProgramsOfThisUserIn(const QString& app_folder);

// Whether such a process runs whose program's name, upper-cased, occurs within name upper-cased
// (so a name equal to the program's file name matches).
bool IsProcessRunning(const QString& app_folder, const QString& name);

// Waits until no such process runs, at most timeout_ms, keeping events running.
bool WaitForProgramToEnd(const QString& app_folder, const QString& name, int timeout_ms);

// Ends the processes that IsProcessRunning finds: SIGTERM, and SIGKILL for those still there after
// grace_ms.
void KillProcessByName(const QString& app_folder, const QString& name, int grace_ms);

struct HandOverTimes {
  int answer_ms = 5000;             // for a message window to take the quit request
  int uploader_end_ms = 10000;      // for the uploader to end after it
  int main_program_end_ms = 60000;  // for the main program to save the work and end
  int kill_grace_ms = 3000;         // between SIGTERM and SIGKILL
};

// The programs of the hand-over, by the names of their files in the program folder.
inline constexpr char16_t kMainProgramName[] = u"Velloran";
inline constexpr char16_t kUploaderProgramName[] = u"Uploader";

// Whether the installer is there as a directory search finds it (hidden files do not count).
bool InstallerIsPresent(const QString& installer_path);

// Asks the uploader, then the main program, to quit through their message windows, waits for both,
// then ends the main program and the uploader if they still run.
void EndRunningPrograms(const QString& app_folder, const HandOverTimes& times);

// Makes the installer executable, checks its digest once more (the file may have been replaced since
// it was accepted, and the hand-over waits long for the programs), and starts it with no arguments
// and no shell. Fails, starting nothing, when the run bit cannot be set or the digest differs; also
// when the start itself fails.
[[nodiscard]] Result<void> StartInstaller(const QString& app_folder, const QString& installer_path,
                                          const QString& digest);
