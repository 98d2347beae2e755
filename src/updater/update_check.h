// The update check of Kalvenstor: the version service's answer, the comparison of releases, the
// rule that accepts an installer in the update folder, and the bounded loop that asks the service,
// tidies the update folder, downloads the installer (resuming a broken download) and checks it by
// its digest before the update window offers it.
#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
class ResumingFileDownloader;

// The release of this build; only a newer one leads to an update.
inline constexpr char16_t kOwnRelease[] = u"V2.2.0.3";
inline constexpr char16_t kVersionServicePath[] = u"/SoftwareConnect.ashx?id=";
inline constexpr char16_t kProductIdentifier[] = u"KVRNVELLORAN";
// The update folder below the program folder, and the extension of the installers kept there: a
// self-contained executable that installs the release.
inline constexpr char16_t kUpdateFolder[] = u"Data\\Update";
inline constexpr char16_t kInstallerExtension[] = u".run";
inline constexpr int kDigestLength = 32;

// The version service's answer: root/version, root/masterupdate, root/downloadurl, root/md5; a
// missing element reads as empty.
struct VersionAnswer {
  QString version;
  QString masterupdate;
  QString downloadurl;
  QString md5;  // the installer's file name: its digest in hexadecimal, "." and the extension
};
VersionAnswer ReadVersionAnswer(const QString& xml);

// Whether a release sorts after another: texts compared character by character by their codes, a
// beginning sorting before the longer text ("V2.2.0.10" does not sort after "V2.2.0.3").
bool ReleaseSortsAfter(const QString& release, const QString& other);

// The last part of a path (after "\" or "/", a trailing one dropped) up to its first ".".
QString GetNameBeforeFirstDot(const QString& path);

// Whether the md5 text of an answer may name a file in the update folder: 32 hexadecimal digits,
// optionally "." and an extension of letters and digits.
bool IsInstallerName(const QString& md5_text);

QString UpdateFolderOf(const QString& app_folder);

// The installer file rule over one file: it is there (a hidden file does not count) and the first 32
// characters of its digest equal digest, letter case aside.
[[nodiscard]] Result<void> CheckInstallerDigest(const QString& app_folder, const QString& path,
                                                const QString& digest);

// The installer file rule: the file named by the md5 text lies in the update folder and passes
// CheckInstallerDigest with the md5 text's part before its first ".".
bool InstallerPasses(const QString& app_folder, const QString& md5_text);

// Deletes every installer in the update folder whose name differs from the md5 text (letter case
// aside), from one listing taken before the first deletion.
void TidyUpdateFolder(const QString& update_folder, const QString& md5_text);

// How the loop ends.
enum class UpdateCheckEnd {
  NoAnswer,          // the service gave nothing (or nothing usable): nothing to do
  UpToDate,          // the newest release is not newer than this build's
  InstallerReady,    // the installer passed its check; see UpdateCheck::InstallerPath
  InstallerRefused,  // every pass ended without an installer that passes its check
};

// The update loop. Each pass asks the service afresh; at most max_passes passes run, with a pause
// that grows between them, so a server that keeps a bad file is not asked for ever.
class UpdateCheck {
 public:
  static constexpr int kMaxPasses = 3;
  static constexpr int kFirstPauseMs = 5000;

  UpdateCheck(const AppState& state, ResumingFileDownloader& downloader);

  void SetPasses(int max_passes, int first_pause_ms);

  UpdateCheckEnd Run();
  // The accepted installer, the update folder and the md5 text; empty until one is accepted.
  const QString& InstallerPath() const { return installer_path_; }
  // The digest that the accepted installer has to keep until it is started.
  const QString& InstallerDigest() const { return installer_digest_; }
  // Why the last pass did not accept an installer.
  const QString& Failure() const { return failure_; }

 private:
  enum class Pass { Ended, Accepted, Again };
  Pass RunPass(UpdateCheckEnd& end);

  const AppState& state_;
  ResumingFileDownloader& downloader_;
  int max_passes_ = kMaxPasses;
  int first_pause_ms_ = kFirstPauseMs;
  QString installer_path_;
  QString installer_digest_;
  QString failure_;
};
