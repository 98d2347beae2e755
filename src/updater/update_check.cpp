#include "updater/update_check.h"

#include "updater/resuming_downloader.h"

#include "engine/core/app_state.h"
#include "engine/core/file_md5.h"
#include "engine/core/path_texts.h"
#include "engine/core/xml_helpers.h"
#include "engine/online/download_jobs.h"
#include "engine/online/local_wait.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

VersionAnswer ReadVersionAnswer(const QString& xml) {
  return {GetXmlTextAt(xml, QStringLiteral("root/version")),
          GetXmlTextAt(xml, QStringLiteral("root/masterupdate")),
          GetXmlTextAt(xml, QStringLiteral("root/downloadurl")),
          GetXmlTextAt(xml, QStringLiteral("root/md5"))};
}

bool ReleaseSortsAfter(const QString& release, const QString& other) {
  return QString::compare(release, other, Qt::CaseSensitive) > 0;
}

QString GetNameBeforeFirstDot(const QString& path) {
  const QString trimmed = TrimTrailingBackslash(ToSlashPath(path.trimmed()));
  const QString last = trimmed.section(QLatin1Char('/'), -1);
  const qsizetype dot = last.indexOf(QLatin1Char('.'));
  return dot < 0 ? last : last.left(dot);
}

bool IsInstallerName(const QString& md5_text) {
  static const QRegularExpression kPattern(QStringLiteral("\\A[0-9A-Fa-f]{32}(\\.[A-Za-z0-9]{1,16})?\\z"));
  return kPattern.match(md5_text).hasMatch();
}

QString UpdateFolderOf(const QString& app_folder) {
  return ResolveIn(app_folder, QString::fromUtf16(kUpdateFolder));
}

Result<void> CheckInstallerDigest(const QString& app_folder, const QString& path, const QString& digest) {
  const Result<QString> found = GetFileMd5(app_folder, path, HiddenFiles::Skip);
  if (!found) return Fail(found.error());
  if (found->left(kDigestLength).toUpper() != digest.toUpper())
    return Fail(QStringLiteral("the installer %1 does not match the digest %2").arg(path, digest));
  return Ok();
}

bool InstallerPasses(const QString& app_folder, const QString& md5_text) {
  if (!IsInstallerName(md5_text)) return false;
  // The name is matched without regard to letter case, as the tidying of the folder does.
  const QString path = ResolveIn(UpdateFolderOf(app_folder), md5_text);
  return CheckInstallerDigest(app_folder, path, GetNameBeforeFirstDot(md5_text)).has_value();
}

void TidyUpdateFolder(const QString& update_folder, const QString& md5_text) {
  const QStringList installers = QDir(update_folder)
                                     .entryList({QLatin1Char('*') + QString::fromUtf16(kInstallerExtension)},
                                                QDir::Files | QDir::CaseSensitive);
  for (const QString& name : installers) {
    if (name.compare(md5_text, Qt::CaseInsensitive) != 0)
      QFile::remove(update_folder + QLatin1Char('/') + name);
  }
}

UpdateCheck::UpdateCheck(const AppState& state, ResumingFileDownloader& downloader)
    : state_(state), downloader_(downloader) {}

void UpdateCheck::SetPasses(int max_passes, int first_pause_ms) {
  max_passes_ = qMax(1, max_passes);
  first_pause_ms_ = qMax(0, first_pause_ms);
}

UpdateCheckEnd UpdateCheck::Run() {
  int pause = first_pause_ms_;
  for (int pass = 1; pass <= max_passes_; ++pass) {
    UpdateCheckEnd end = UpdateCheckEnd::NoAnswer;
    switch (RunPass(end)) {
      case Pass::Ended:
        return end;
      case Pass::Accepted:
        return UpdateCheckEnd::InstallerReady;
      case Pass::Again:
        break;
    }
    if (pass < max_passes_) {
      if (!PauseWithEvents(pause)) break;  // the program is ending
      pause *= 2;
    }
  }
  return UpdateCheckEnd::InstallerRefused;
}

UpdateCheck::Pass UpdateCheck::RunPass(UpdateCheckEnd& end) {
  downloader_.Cancel();
  const QString address = state_.Build.ServiceAddress + QString::fromUtf16(kVersionServicePath) +
                          QString::fromUtf16(kProductIdentifier);
  const QString answer_text = downloader_.GetUrl(address);
  if (answer_text.isEmpty()) {
    end = UpdateCheckEnd::NoAnswer;
    return Pass::Ended;
  }
  const VersionAnswer answer = ReadVersionAnswer(answer_text);
  if (!ReleaseSortsAfter(answer.version, QString::fromUtf16(kOwnRelease))) {
    end = UpdateCheckEnd::UpToDate;
    return Pass::Ended;
  }
  // The md5 text becomes a file name in the update folder and the address is fetched: both are
  // taken only in the forms that can do no more than that.
  if (!IsInstallerName(answer.md5) || !IsServiceAddress(answer.downloadurl, state_.Build.ServiceAddress)) {
    failure_ = QStringLiteral("the version service named the installer %1 at %2")
                   .arg(answer.md5, answer.downloadurl);
    end = UpdateCheckEnd::NoAnswer;
    return Pass::Ended;
  }

  const QString folder = UpdateFolderOf(state_.AppFolder);
  CreateFolderTree(folder);
  TidyUpdateFolder(folder, answer.md5);
  QCoreApplication::processEvents();
  const QString path = ResolveIn(folder, answer.md5);
  if (!InstallerPasses(state_.AppFolder, answer.md5)) {
    downloader_.Cancel();
    if (!downloader_.DownloadFile(answer.downloadurl, path)) {
      failure_ = QStringLiteral("the installer %1 did not arrive whole").arg(answer.md5);
      return Pass::Again;  // what arrived stays, for the next pass to resume
    }
    if (!InstallerPasses(state_.AppFolder, answer.md5)) {
      failure_ = QStringLiteral("the installer %1 does not match its digest").arg(answer.md5);
      QFile::remove(path);
      return Pass::Again;
    }
  }
  installer_path_ = path;
  installer_digest_ = GetNameBeforeFirstDot(answer.md5);
  return Pass::Accepted;
}
