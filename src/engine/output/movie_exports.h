// The two exports of a finished work as a page-flip movie: the e-album (a folder beside the work
// with the movie, its player and background music) and the screen saver (Sollenwick installed in the
// program folder, its movie, its settings and its line in the user's screen-saver list). They run
// inside the progress window's task and reach the world around through MovieExportHost.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/task_host.h"

#include <QString>
#include <QStringList>

// What an export asks of the window that runs it and of the desktop.
class MovieExportHost {
 public:
  virtual ~MovieExportHost() = default;
  virtual void SetProgress(double percent) = 0;
  virtual void ProcessEvents() = 0;
  virtual bool CancelRequested() const = 0;
  virtual void ShowMessage(const QString& text) = 0;
  // Starts a program with an argument list, not waiting for it; false when it cannot start.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
  // The full path of an installed program of that name, or "" when there is none.
  virtual QString FindProgram(const QString& name) const = 0;
  // Opens the file's folder in the file manager with the file selected; false when no file manager
  // answers.
  virtual bool ShowFileInFolder(const QString& file) = 0;
  virtual bool OpenFolder(const QString& folder) = 0;
};

// The host of a real run: the task's window (progress, events, messages with text 161 as title),
// AppState::CancelLoading, QProcess, the desktop's file manager over D-Bus.
class DesktopExportHost : public MovieExportHost {
 public:
  DesktopExportHost(AppState& state, TaskHost& task) : state_(state), task_(task) {}
  void SetProgress(double percent) override { task_.SetProgress(percent); }
  void ProcessEvents() override { task_.ProcessEvents(); }
  bool CancelRequested() const override { return state_.CancelLoading; }
  void ShowMessage(const QString& text) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  QString FindProgram(const QString& name) const override;
  bool ShowFileInFolder(const QString& file) override;
  bool OpenFolder(const QString& folder) override;

 private:
  AppState& state_;
  TaskHost& task_;
};

namespace MovieExports {

// Where the player lies in the program folder, and Sollenwick beside the main program.
inline constexpr char kPlayerProgram[] = "\\data\\flash\\Lumaret";
inline constexpr char kScreenSaverSource[] = "\\Sollenwick";
// The e-album's copy of the player is named after the work with this ending, so that no work's name
// meets the album's own folders (Photo, mp3) in any letter case.
inline constexpr char kPlayerNameEnding[] = "-player";
// The e-album folder in the work's folder and its music folder.
inline constexpr char kEAlbumFolder[] = "\\eAlbum";
inline constexpr char kMusicFolder[] = "\\mp3";
inline constexpr char kPlayListFile[] = "mp3player.xml";
// The settings file of the user's screen saver, the program that edits it and the screen saver
// itself; without either program no screen-saver host is installed.
inline constexpr char kScreenSaverSettingsFile[] = ".xscreensaver";
inline constexpr char kScreenSaverSettingsProgram[] = "xscreensaver-settings";
inline constexpr char kScreenSaverHostProgram[] = "xscreensaver";

// The e-album of the open work, with the music chosen (MusicPath: "", one file, or the folder and
// each file name parted by NUL). Steps that fail are skipped, except a movie that cannot be made:
// then nothing further is written and the host says so.
void MakeEAlbum(AppState& state, MovieExportHost& host, const QString& music_path);

// The screen saver for the open work: the program file at program_path (replaced when it differs
// from the program folder's Sollenwick; the program folder's own path kept as it is), its movie, its
// settings in the registry store, its entry in ~/.xscreensaver and the screen-saver settings
// program. The entry names the program by a plain path: its own, else a link to it in the user's
// data folder; where neither is plain the list is left as it is and the customer is told. The first
// step that fails ends the export with a message of the language file. Without a screen-saver host
// the customer is told what to install.
void MakeScreenSaver(AppState& state, MovieExportHost& host, const QString& program_path);

// The music input of the e-album for the files chosen in one open dialog: "" for none, the path
// for one, else their folder and each file name parted by NUL.
QString MusicPathOf(const QStringList& files);

// The same, run in the task's window.
void RunEAlbum(AppState& state, TaskHost& task, const QString& music_path);
void RunScreenSaver(AppState& state, TaskHost& task, const QString& program_path);

}  // namespace MovieExports
