#include "engine/output/movie_exports.h"

#include "engine/core/file_md5.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/document/document_texts.h"
#include "engine/document/product_document.h"
#include "engine/output/play_list.h"
#include "engine/output/screen_saver_list.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/registry_store.h"
#include "platform/safe_file.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kPhotoFolder[] = "\\Photo";
constexpr char kDescriptionFile[] = "\\Photo\\pagedata.xml";
constexpr char kScreenSaverFolder[] = "\\data\\ScreenSaver";
constexpr char kMusicSuffix[] = ".mp3";
constexpr QChar kMusicSeparator = QChar(0);
// The largest program file the exports copy: Sollenwick and the player are a few MiB.
constexpr qint64 kMaxProgramBytes = 512LL * 1024 * 1024;
constexpr qint64 kMaxSettingsBytes = kMaxScreenSaverSettings;
constexpr int kFileManagerTimeoutMs = 3000;
// The link to Sollenwick in the user's data folder, for a program whose own path the list cannot
// hold.
constexpr char kScreenSaverLinkName[] = "velloran-sollenwick";

constexpr QFileDevice::Permissions kProgramPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::ExeOther;

// The screen saver's settings: application "ZarerOvivu", a group per section.
constexpr char kSettingsFileGroup[] = "ZarerOvivu\\File";
constexpr char kSettingsOptionGroup[] = "ZarerOvivu\\Option";

Result<QByteArray> ReadWhole(const QString& path, qint64 limit) { return ReadRegularFile(path, limit); }

// A program file copied whole: written beside the target, given its run bit, then renamed over it,
// so that a reader never sees a cut or a not yet runnable program.
Result<void> CopyProgram(const QString& source, const QString& target) {
  const Result<QByteArray> bytes = ReadWhole(source, kMaxProgramBytes);
  if (!bytes) return Fail(bytes.error());
  const QString part = target + QStringLiteral(".part");
  if (Result<void> written = WriteFileSafely(part, *bytes); !written) return written;
  if (!QFile::setPermissions(part, kProgramPermissions) ||
      std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
    QFile::remove(part);
    return Fail(QStringLiteral("cannot put the program %1 in place").arg(target));
  }
  return Ok();
}

// True when both files hold the same bytes by size and digest; a digest that cannot be had counts
// as a difference.
bool SameProgram(const QString& app_folder, const QString& a, const QString& b) {
  const QFileInfo first(a), second(b);
  if (!first.isFile() || !second.isFile() || first.size() != second.size()) return false;
  const Result<QString> da = GetFileMd5(app_folder, a), db = GetFileMd5(app_folder, b);
  if (!da || !db) return false;
  return *da == *db && !da->trimmed().isEmpty() && !da->startsWith(QLatin1String("ERROR"));
}

// A program of the program folder as the program's own path: the folder as it is (a '\\' in its
// name stays), the part below it found as stored paths are.
QString InAppFolder(const QString& app_folder, const QString& path) {
  if (path.size() > app_folder.size() && path.startsWith(app_folder) &&
      (path[app_folder.size()] == QLatin1Char('\\') || path[app_folder.size()] == QLatin1Char('/')))
    return ResolveBelow(app_folder, path.mid(app_folder.size() + 1));
  return ResolvePath(path);
}

// The path that the screen-saver list names for the program: its own where the screen saver takes
// it as written, else a link to it under the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), made beside its place and renamed there so that the list never names a missing
// program. Fails when that path is no plain one either, or the link cannot be made.
Result<QString> ListedProgramPath(const QString& program) {
  if (IsPlainCommandPath(program)) return program;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString link = data + QLatin1Char('/') + QLatin1String(kScreenSaverLinkName);
  if (!IsPlainCommandPath(link)) return Fail(QStringLiteral("the data folder %1 is no plain path").arg(data));
  const QFileInfo there(link);
  if (there.exists() && !there.isSymLink())
    return Fail(QStringLiteral("%1 is there and is no link").arg(link));
  if (!QDir().mkpath(data)) return Fail(QStringLiteral("cannot make the folder %1").arg(data));
  const QByteArray native = QFile::encodeName(link);
  const QByteArray part = native + ".part";
  (void)::unlink(part.constData());  // a part left by an earlier export goes; none is no failure
  if (::symlink(QFile::encodeName(program).constData(), part.constData()) != 0 ||
      std::rename(part.constData(), native.constData()) != 0) {
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    (void)::unlink(part.constData());  // what a failed step left; the failure is told below
    return Fail(QStringLiteral("cannot make the link %1: %2").arg(link, why));
  }
  return link;
}

// Removes a folder with what it holds; a link in its place goes alone, its target kept.
void RemoveFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (info.isSymLink()) {
    SkipFailedStep(QFile::remove(folder), "removing the e-album's music link");
  } else if (info.isDir()) {
    SkipFailedStep(QDir(folder).removeRecursively(), "removing the e-album's music folder");
  }
}

QString MusicCopy(const QString& music_folder, int k) {
  return music_folder + QLatin1Char('/') + QString::number(k) + QLatin1String(kMusicSuffix);
}

bool CopyMusic(const QString& source, const QString& target) {
  if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) QFile::remove(target);
  const Result<void> copied = CopyFileSafely(source, target);
  SkipFailedStep(copied, "copy a song into the e-album");
  return bool(copied);
}

// The music copies and their play list; with no music, the music folder of an earlier export goes.
void WriteMusic(MovieExportHost& host, const QString& ealbum, const QString& music_path) {
  const QString music_folder = ResolveBelow(ealbum, QLatin1String(MovieExports::kMusicFolder));
  if (music_path.isEmpty()) {
    RemoveFolder(music_folder);
    return;
  }
  if (!CreateFolderTree(music_folder)) {
    LogSkippedStep("the e-album's music", QStringLiteral("cannot make %1").arg(music_folder));
    return;
  }
  QStringList parts = music_path.split(kMusicSeparator);
  const QString play_list = music_folder + QLatin1Char('/') + QLatin1String(MovieExports::kPlayListFile);
  if (QFileInfo::exists(play_list)) QFile::remove(play_list);
  QList<int> songs;
  if (parts.size() < 2) {
    if (CopyMusic(music_path, MusicCopy(music_folder, 1)))
      songs.append(1);
    else
      LogSkippedStep("the e-album's music", QStringLiteral("cannot copy %1").arg(music_path));
  } else {
    const QString folder = TrimTrailingBackslash(parts[0]);
    const int n = int(parts.size()) - 1;
    for (int k = 1; k <= n; ++k) {
      host.ProcessEvents();
      if (host.CancelRequested()) break;
      const QString& name = parts[k];
      const QString source = folder + QLatin1Char('/') + name;
      if (IsPlainFileName(name) && CopyMusic(source, MusicCopy(music_folder, k)))
        songs.append(k);
      else
        LogSkippedStep("the e-album's music", QStringLiteral("cannot copy %1").arg(source));
      host.SetProgress(double(k) / n * 100);
    }
  }
  SkipFailedStep(WriteFileSafely(play_list, PlayListText(songs)), "the e-album's play list");
}

QString MessageTitle(const AppState& state) { return LanguageText(state, Texts::kMessageTitle); }

}  // namespace

void DesktopExportHost::ShowMessage(const QString& text) {
  task_.ShowMessage(text, MessageTitle(state_), MessageIcon::Information);
}

bool DesktopExportHost::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

QString DesktopExportHost::FindProgram(const QString& name) const {
  return QStandardPaths::findExecutable(name);
}

bool DesktopExportHost::ShowFileInFolder(const QString& file) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // A URI as the interface takes it: every byte outside the plain ones percent-encoded.
  call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
  const QDBusMessage reply = bus.call(call, QDBus::Block, kFileManagerTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool DesktopExportHost::OpenFolder(const QString& folder) {
  const QString opener = FindProgram(QStringLiteral("xdg-open"));
  return !opener.isEmpty() && StartProgram(opener, {folder});
}

namespace MovieExports {

void MakeEAlbum(AppState& state, MovieExportHost& host, const QString& music_path) {
  const std::shared_ptr<ProductDocument> work = state.CurrentWork;
  if (!work) return;
  // The work's folder stays as written; the e-album's folder is found below it.
  const QString ealbum = ResolveBelow(state.CurrentWorkFolder, QLatin1String(kEAlbumFolder));
  // The e-album is made in the work folder, and only there once links are resolved: its pictures
  // folder is emptied before it is filled.
  if (const Result<QString> inside =
          RealPathInFolder(state.CurrentWorkFolder, ealbum + QLatin1String(kDescriptionFile));
      !inside) {
    host.ShowMessage(SaveFailedMessage(state, inside.error()));
    host.SetProgress(100);
    return;
  }
  CreateFolderTree(ealbum);
  CreateFolderTree(ealbum + QLatin1String(kPhotoFolder));
  if (!work->CreateFlashXmltopath(ealbum + QLatin1String(kDescriptionFile), ealbum, false)) {
    host.ShowMessage(LanguageText(state, Texts::kNoPageFlipMovie));
    host.SetProgress(100);
    return;
  }
  // The player is named after the work; a name that cannot stand as a file name gets no player.
  QString player;
  const QString player_name = work->name + QLatin1String(kPlayerNameEnding);
  if (IsPlainFileName(work->name) && IsPlainFileName(player_name)) {
    player = ealbum + QLatin1Char('/') + player_name;
    if (!QFileInfo::exists(player) && !QFileInfo(player).isSymLink()) {
      SkipFailedStep(CopyProgram(ResolveBelow(state.AppFolder, QLatin1String(kPlayerProgram)), player),
                     "copying the e-album's player");
    }
  } else {
    LogSkippedStep("copying the e-album's player", QStringLiteral("the work's name is no file name"));
  }
  WriteMusic(host, ealbum, music_path);
  const bool shown = !player.isEmpty() && QFileInfo::exists(player) && host.ShowFileInFolder(player);
  if (!shown) SkipFailedStep(host.OpenFolder(ealbum), "showing the e-album's folder");
  host.ProcessEvents();
  host.SetProgress(100);
}

void MakeScreenSaver(AppState& state, MovieExportHost& host, const QString& program_path) {
  const std::shared_ptr<ProductDocument> work = state.CurrentWork;
  if (!work) return;
  const auto fail = [&](int text, const char* what, const QString& why) {
    host.ShowMessage(LanguageText(state, Texts::kScreenSaverFailed) + QLatin1Char('\n') +
                     FailureText(state, text, what, why));
  };
  // The movie's folder, like the programs, as the program folder's own path gives it: a '\' in that
  // folder's name is part of the name. The settings name the movie by that path.
  const QString folder = InAppFolder(state.AppFolder, state.AppFolder + QLatin1String(kScreenSaverFolder));
  const QString source = InAppFolder(state.AppFolder, state.AppFolder + QLatin1String(kScreenSaverSource));
  const QString program = InAppFolder(state.AppFolder, program_path);
  for (const QString& made :
       {folder, ResolveBelow(folder, QLatin1String(kPhotoFolder)), QFileInfo(program).absolutePath()}) {
    if (!QDir().mkpath(made))
      return fail(Texts::kScreenSaverFolderNotMade, "making the screen saver's folder",
                  QStringLiteral("cannot make the folder %1").arg(made));
  }

  if (!QFileInfo(source).isFile())
    return fail(Texts::kScreenSaverProgramMissing, "finding the screen saver",
                QStringLiteral("there is no screen-saver program %1").arg(source));
  host.ProcessEvents();
  if (!SameProgram(state.AppFolder, source, program)) {
    if (Result<void> copied = CopyProgram(source, program); !copied)
      return fail(Texts::kScreenSaverProgramNotInstalled, "installing the screen saver", copied.error());
  } else if (!(QFile::permissions(program) & QFileDevice::ExeOwner) &&
             !QFile::setPermissions(program, kProgramPermissions)) {
    return fail(Texts::kScreenSaverProgramNotInstalled, "installing the screen saver",
                QStringLiteral("cannot make %1 runnable").arg(program));
  }

  const QString description = ResolveBelow(folder, QLatin1String(kDescriptionFile));
  if (!work->CreateFlashXmlInFolder(description, folder, true)) {
    host.ShowMessage(LanguageText(state, Texts::kNoPageFlipMovie));
    return;
  }

  RegistryStore store;
  const QString group_file = QLatin1String(kSettingsFileGroup),
                group_option = QLatin1String(kSettingsOptionGroup);
  const std::pair<QString, std::pair<const char*, QString>> settings[] = {
      {group_file, {"Anim", description}},
      {group_option, {"BackColor", QStringLiteral("0")}},
      {group_option, {"ShowCursor", QStringLiteral("0")}},
      {group_option, {"EmbededSwf", QStringLiteral("0")}},
      {group_option, {"Quality", QStringLiteral("Best")}},
  };
  for (const auto& [group, value] : settings) {
    if (Result<void> written = store.WriteString(group, QLatin1String(value.first), value.second); !written)
      return fail(Texts::kScreenSaverSettingsNotSaved, "saving the screen saver's settings", written.error());
  }

  // The user's screen-saver list gains Sollenwick's line; without a settings file (the screen
  // saver's settings never opened) nothing is written and the user is told how to go on.
  const QString settings_program = host.FindProgram(QLatin1String(kScreenSaverSettingsProgram));
  const bool host_installed =
      !settings_program.isEmpty() || !host.FindProgram(QLatin1String(kScreenSaverHostProgram)).isEmpty();
  const QString list = QDir::homePath() + QLatin1Char('/') + QLatin1String(kScreenSaverSettingsFile);
  const QFileInfo list_info(list);
  bool listed = false;
  bool unlistable = false;
  if (!list_info.exists()) {
    LogSkippedStep("the screen-saver list", QStringLiteral("there is no %1").arg(list));
  } else if (const Result<QString> command = ListedProgramPath(program); !command) {
    LogSkippedStep("the screen-saver list", command.error());
    unlistable = true;
  } else {
    const QString target = list_info.isSymLink() ? list_info.canonicalFilePath() : list;
    const Result<QByteArray> bytes = ReadWhole(target, kMaxSettingsBytes);
    if (!bytes)
      return fail(Texts::kScreenSaverListNotWritten, "reading the screen-saver list", bytes.error());
    const Result<QByteArray> updated = WithScreenSaverEntry(*bytes, *command);
    if (!updated) {
      LogSkippedStep("the screen-saver list", updated.error());
    } else {
      if (*updated != *bytes) {
        if (Result<void> written = WriteFileSafely(target, *updated); !written)
          return fail(Texts::kScreenSaverListNotWritten, "writing the screen-saver list", written.error());
      }
      listed = true;
    }
  }
  if (unlistable) {
    host.ShowMessage(LanguageText(state, Texts::kScreenSaverNoPlainPath));
  } else if (!host_installed) {
    host.ShowMessage(
        LanguageText(state, listed ? Texts::kNoScreenSaverHostListed : Texts::kNoScreenSaverHost));
  } else if (!listed) {
    host.ShowMessage(LanguageText(state, Texts::kOpenScreenSaverSettingsFirst));
  }
  // The settings program opens where there is one: it is where the list is made.
  if (!settings_program.isEmpty())
    SkipFailedStep(host.StartProgram(settings_program, {}), "starting the screen-saver settings");
  host.ProcessEvents();
  host.SetProgress(100);
}

QString MusicPathOf(const QStringList& files) {
  if (files.size() < 2) return files.value(0);
  QStringList parts{QFileInfo(files.first()).absolutePath()};
  for (const QString& file : files) parts.append(QFileInfo(file).fileName());
  return parts.join(kMusicSeparator);
}

void RunEAlbum(AppState& state, TaskHost& task, const QString& music_path) {
  DesktopExportHost host(state, task);
  MakeEAlbum(state, host, music_path);
}

void RunScreenSaver(AppState& state, TaskHost& task, const QString& program_path) {
  DesktopExportHost host(state, task);
  MakeScreenSaver(state, host, program_path);
}

}  // namespace MovieExports
