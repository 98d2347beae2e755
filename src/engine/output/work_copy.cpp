#include "engine/output/work_copy.h"

#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kStagingDigits = 8;
constexpr int kStagingAttempts = 16;
constexpr int kHexBase = 16;
constexpr mode_t kNewFolderMode = 0777;  // narrowed by the umask

QString ErrnoText(const QString& what) {
  return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

struct Walk {
  QString root;  // the work folder's real path
  QString own_work_file;
  const std::function<void()>& step;
  QStringList left_out;
};

// Copies the folder that `relative` names below the work (its real path `real`) into `to`. `chain`
// holds the real folders on the way down, so that a link back up is not followed for ever.
Result<void> CopyInto(Walk& walk, const QString& real, const QString& relative, const QString& to,
                      QStringList chain) {
  if (!QDir().mkpath(to)) return Fail(QStringLiteral("cannot make the folder %1").arg(to));
  chain.append(real);
  const QStringList names =
      QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    const QString named = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
    if (relative.isEmpty() && name == walk.own_work_file) continue;
    if (IsSafeWriterTempName(name)) continue;
    const Result<QString> source = ReadablePathInFolder(walk.root, real + QLatin1Char('/') + name);
    const QFileInfo info(source.value_or(QString()));
    if (!source || !info.exists() || chain.contains(*source) || !(info.isFile() || info.isDir())) {
      walk.left_out.append(named);
      continue;
    }
    const QString target = to + QLatin1Char('/') + name;
    if (info.isDir()) {
      if (Result<void> copied = CopyInto(walk, *source, named, target, chain); !copied) return copied;
      continue;
    }
    if (Result<void> copied = CopyFileSafely(*source, target); !copied) return copied;
    if (walk.step) walk.step();
  }
  return Ok();
}

}  // namespace

bool IsStagingFolderName(const QString& name) {
  return name.startsWith(QLatin1String(kStagingFolderPrefix)) &&
         name.size() > qsizetype(sizeof(kStagingFolderPrefix) - 1);
}

void RemoveLeftStagingFolders(const QString& works_folder) {
  const QDir works(ResolvePath(works_folder));
  const QStringList names =
      works.entryList({QLatin1String(kStagingFolderPrefix) + QLatin1Char('*')},
                      QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (!IsStagingFolderName(name)) continue;
    const QString path = works.filePath(name);
    // A link is removed as a link: what it leads to is not the works folder's.
    const bool removed = QFileInfo(path).isSymLink() || !QFileInfo(path).isDir()
                             ? QFile::remove(path)
                             : QDir(path).removeRecursively();
    if (!removed) qWarning("a save-as left %s, which cannot be removed", qUtf8Printable(path));
  }
}

Result<QString> MakeStagingFolder(const QString& works_folder) {
  const QString works = ResolvePath(works_folder);
  if (!QDir().mkpath(works)) return Fail(QStringLiteral("cannot make the folder %1").arg(works));
  const QString real = QFileInfo(works).canonicalFilePath();
  if (real.isEmpty()) return Fail(QStringLiteral("%1 is no folder").arg(works));
  for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
    const QString path = real + QLatin1Char('/') + QLatin1String(kStagingFolderPrefix) +
                         QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), kStagingDigits,
                                                  kHexBase, QLatin1Char('0'));
    // mkdir makes the folder only where nothing is: the folder is this save-as's alone.
    if (::mkdir(QFile::encodeName(path).constData(), kNewFolderMode) == 0) return path;
    if (errno != EEXIST) return Fail(ErrnoText(QStringLiteral("cannot make the folder ") + path));
  }
  return Fail(QStringLiteral("no free staging folder in %1").arg(real));
}

Result<QStringList> CopyWorkFolder(const QString& from, const QString& to, const QString& own_work_file,
                                   const std::function<void()>& step) {
  const QString root = QFileInfo(from).canonicalFilePath();
  if (root.isEmpty()) return Fail(QStringLiteral("the work folder %1 is not there").arg(from));
  Walk walk{root, own_work_file, step, {}};
  if (Result<void> copied = CopyInto(walk, root, QString(), to, {}); !copied) return Fail(copied.error());
  return walk.left_out;
}

Result<void> PutStagingFolderInPlace(const QString& staging, const QString& target) {
  const QByteArray from = QFile::encodeName(staging);
  const QByteArray to = QFile::encodeName(target);
  // RENAME_NOREPLACE: a folder made under the name meanwhile is never replaced, not even an empty one.
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
    return Fail(ErrnoText(QStringLiteral("cannot rename %1 to %2").arg(staging, target)));
  SyncFolder(QFileInfo(target).absolutePath());
  return Ok();
}
