/*
 * Copies a work's folder into a new staging folder, checks the copy against what was recorded
 * while copying, and renames it into place. The copy leaves out the work file, yet the check
 * demands one, so it has to be written into the folder between the two. The WorkCopy record links
 * them: the sizes noted during the walk are what the check compares with the disk. Staging names
 * are made and recognised by the same prefix and digit count, so that left-over folders can be
 * found again.
 */
#include "engine/output/work_copy.h"

#include "engine/core/utf8_text.h"
#include "engine/document/document_xml.h"
#include "engine/document/work_file.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kStagingDigits = 8;
constexpr int kStagingAttempts = 16;
constexpr int kHexBase = 16;

// State shared by the whole recursion. `step` is only a reference to the caller's function, so a
// Walk must not outlive the CopyWorkFolder call that made it.
struct Walk {
  QString root;  // the work folder's real path
  QString own_work_file;
  const std::function<void()>& step;
  WorkCopy copy;
};

// Whether relative (a folder of the work, "" for its top) is one that the writer writes into; in any
// letter case, as the path resolver finds it.
bool IsWrittenFolder(const QString& relative) {
  // The whole relative path is compared: "IMAGE" matches "image", but "image/old" does not.
  const QStringList folders = WrittenWorkFolders();
  return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
    return folder.compare(relative, Qt::CaseInsensitive) == 0;
  });
}

// Copies the folder that `relative` names below the work (its real path `real`) into `to`, which is
// there. `chain` holds the real folders on the way down, so that a link back up is not followed for
// ever.
Result<void> CopyInto(Walk& walk, const QString& real, const QString& relative, const QString& to,
                      QStringList chain) {
  // The chain is passed by value, so it holds only the folders above this one. Two links side by
  // side to the same folder are both copied; a link in "page" back to the work's top is not.
  chain.append(real);
  const bool written = IsWrittenFolder(relative);
  const QStringList names =
      QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    const QString named = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
    // Only the top folder's own work file is passed over; a file of that name deeper down is
    // copied like the others. Were it recorded in `files`, CheckWorkCopy would report it as gone,
    // because it takes the work file out of its list first.
    if (relative.isEmpty() && name == walk.own_work_file) continue;
    // Dropped without an entry in left_out, and only where the writer works; elsewhere a file with
    // such a name is copied.
    if (written && IsSafeWriterTempName(name)) continue;
    const Result<QString> source = ReadablePathInFolder(walk.root, real + QLatin1Char('/') + name);
    const QFileInfo info(source.value_or(QString()));
    // An entry that cannot be resolved, is gone, leads back up the chain or is neither file nor
    // folder is noted and passed over, without failing the copy. `!source` stands first because
    // *source may not be read after a failure.
    if (!source || !info.exists() || chain.contains(*source) || !(info.isFile() || info.isDir())) {
      walk.copy.left_out.append(named);
      continue;
    }
    const QString target = to + QLatin1Char('/') + name;
    if (info.isDir()) {
      // Made below `to` alone: where `to` went away, the copy fails rather than make it again.
      if (!QDir(to).mkdir(name)) return Fail(QStringLiteral("cannot make the folder %1").arg(target));
      if (Result<void> copied = CopyInto(walk, *source, named, target, chain); !copied) return copied;
      continue;
    }
    // Taken from the source before copying, so a file that grows or shrinks in the meantime shows
    // up as a size mismatch in CheckWorkCopy.
    const qint64 size = info.size();
    if (Result<void> copied = CopyFileSafely(*source, target); !copied) return copied;
    walk.copy.files[named] = size;
    // Runs once for each file copied, not for folders or entries left out; an empty function is
    // allowed.
    if (walk.step) walk.step();
  }
  return Ok();
}

}  // namespace

bool IsStagingFolderName(const QString& name) {
  // The prefix and the lower-case hex digits that MakeStagingFolder writes, and nothing else.
  static const QRegularExpression pattern(
      QStringLiteral("^%1[0-9a-f]{%2}$")
          .arg(QRegularExpression::escape(QLatin1String(kStagingFolderPrefix)))
          .arg(kStagingDigits));
  return pattern.match(name).hasMatch();
}

// The empty string stands for the work's top folder. CopyInto drops the writer's temporary files
// in exactly these folders, so a change here also changes what a copy holds.
QStringList WrittenWorkFolders() {
  return {QString(), QStringLiteral("page"), QStringLiteral("image"), QStringLiteral("Upload")};
}

QString WorksFolder(const QString& app_folder) {
  return ResolveBelow(app_folder, QLatin1String(kWorksFolderName));
}

void RemoveLeftStagingFolders(const QString& works_folder) {
  const QDir works(works_folder);
  // The wildcard is only a first cut: it accepts any ending and ignores letter case, so the exact
  // pattern below decides what may be removed.
  const QStringList names =
      works.entryList({QLatin1String(kStagingFolderPrefix) + QLatin1Char('*')},
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (!IsStagingFolderName(name)) continue;
    // One that a running save-as holds is still being filled; a file or a link of the name is not one.
    const Result<FolderRemoval> removed = RemoveFolderUnlessHeld(works.filePath(name));
    // A failure is only logged, and the remaining folders still get their turn.
    if (!removed)
      qWarning("a save-as left %s, which cannot be removed: %s", qUtf8Printable(works.filePath(name)),
               qUtf8Printable(removed.error()));
  }
}

Result<HeldFolder> MakeStagingFolder(const QString& works_folder) {
  const QString& works = works_folder;
  if (!QDir().mkpath(works)) return Fail(QStringLiteral("cannot make the folder %1").arg(works));
  // Empty when the path does not exist, hence the test that follows.
  const QString real = QFileInfo(works).canonicalFilePath();
  if (real.isEmpty()) return Fail(QStringLiteral("%1 is no folder").arg(works));
  QString last_failure;
  for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
    // generate() gives 32 bits, which fit eight hex digits; zero padding keeps the length fixed,
    // so 0x1a2b becomes "00001a2b" and IsStagingFolderName recognises it.
    const QString path = real + QLatin1Char('/') + QLatin1String(kStagingFolderPrefix) +
                         QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), kStagingDigits,
                                                  kHexBase, QLatin1Char('0'));
    // A name that is taken, or a folder that another start's clean-up took away before it was held:
    // another name.
    Result<HeldFolder> made = HeldFolder::MakeNew(path);
    if (made) return made;
    last_failure = made.error();
  }
  return Fail(QStringLiteral("no staging folder could be made in %1: %2").arg(real, last_failure));
}

// Both folders must be there already. A failure partway leaves in `to` what was copied until then.
Result<WorkCopy> CopyWorkFolder(const QString& from, const QString& to, const QString& own_work_file,
                                const std::function<void()>& step) {
  const QString root = QFileInfo(from).canonicalFilePath();
  if (root.isEmpty()) return Fail(QStringLiteral("the work folder %1 is not there").arg(from));
  if (!QFileInfo(to).isDir()) return Fail(QStringLiteral("the folder %1 is not there").arg(to));
  Walk walk{root, own_work_file, step, {}};
  if (Result<void> copied = CopyInto(walk, root, QString(), to, {}); !copied) return Fail(copied.error());
  return walk.copy;
}

// Works by elimination: every file found on disk is listed with its size, then the work file and
// each recorded file are struck off, and anything left over is a failure. A file recorded with 500
// bytes but found with 480 fails too.
Result<void> CheckWorkCopy(const QString& folder, const WorkCopy& copied, const QString& work_file,
                           const QString& sign) {
  if (!QFileInfo(folder).isDir()) return Fail(QStringLiteral("the copy's folder %1 went away").arg(folder));
  std::map<QString, qint64> found;
  // Without FollowSymlinks the iterator lists a linked folder but does not enter it.
  QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    const QFileInfo info = walk.fileInfo();
    // Real folders are passed over, so a missing empty folder goes unnoticed; a link to a folder
    // goes on to the refusal below.
    if (info.isDir() && !info.isSymLink()) continue;
    const QString relative = QDir(folder).relativeFilePath(path);
    if (!info.isFile() || info.isSymLink())
      return Fail(QStringLiteral("the copy holds %1, which is no file of its own").arg(relative));
    found[relative] = info.size();
  }
  // The work file has no recorded size, so it is struck off by name here and judged by its content
  // at the end.
  if (found.erase(work_file) == 0)
    return Fail(QStringLiteral("the copy's work file %1 went away").arg(work_file));
  for (const auto& [relative, size] : copied.files) {
    const auto there = found.find(relative);
    if (there == found.end()) return Fail(QStringLiteral("the copy's file %1 went away").arg(relative));
    if (there->second != size)
      return Fail(QStringLiteral("the copy's file %1 holds %2 bytes, not the %3 copied")
                      .arg(relative)
                      .arg(there->second)
                      .arg(size));
    found.erase(there);
  }
  if (!found.empty())
    return Fail(QStringLiteral("the copy holds %1, which was not copied").arg(found.begin()->first));
  // The work file must open with `sign`, decode as UTF-8, parse as XML and have a root element;
  // the first of these to fail ends the check.
  Result<WorkFileParts> parts = ReadWorkFile(folder + QLatin1Char('/') + work_file, sign);
  if (!parts) return Fail(parts.error());
  const Result<QString> text = Utf8ToString(parts->description);
  if (!text) return Fail(text.error());
  pugi::xml_document description;
  if (const Result<void> parsed = LoadXmlText(*text, description); !parsed) return Fail(parsed.error());
  if (!description.document_element())
    return Fail(QStringLiteral("the copy's work file %1 holds no description").arg(work_file));
  return Ok();
}

Result<void> PutStagingFolderInPlace(HeldFolder& staging, const QString& target) {
  if (Result<void> renamed = staging.RenameTo(target); !renamed) return renamed;
  // The parent folder is the one synced, because the new name is an entry there; it comes after
  // the rename, which is what it has to cover.
  SyncFolder(QFileInfo(target).absolutePath());
  return Ok();
}
