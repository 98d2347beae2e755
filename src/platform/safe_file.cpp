/*
 * Replaces files by way of a temporary sibling and checks that paths stay inside a given folder.
 * SafeFileWriter opens its temporary file in the constructor, takes bytes in Write and swaps the
 * file in with Commit; the first error stays in failure_ and turns what follows into cleanup. The
 * folder functions rest on RealPathInFolder, which resolves the links of the parent path before
 * comparing it with the folder's real path. RemoveLeftTempFiles recognises leftovers by the name
 * pattern that Open produces.
 */
#include "platform/safe_file.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// Reads errno, so call it straight after the failing call. One arg call fills all three places, so
// a path holding %3 is not expanded again.
QString ErrnoText(const char* what, const QString& path) {
  return QStringLiteral("%1 %2: %3")
      .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

constexpr qint64 kCopyChunk = 1 << 20;

}  // namespace

void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // The rename has happened; a folder that cannot be synced is no failure of the save.
  ::fsync(fd);
  ::close(fd);
}

SafeFileWriter::SafeFileWriter(QString path) : path_(std::move(path)) { Open(); }

SafeFileWriter::~SafeFileWriter() {
  // Covers a writer dropped without Commit, as when CopyFileSafely returns on a failed read: the
  // target stays untouched.
  if (!committed_) Discard();
}

void SafeFileWriter::Open() {
  const QFileInfo target(path_);
  mode_t mode = 0666;  // narrowed by the umask
  // Only a real file's mode is kept: a link in the target's place is replaced, and what it leads to
  // lends the new file nothing.
  struct stat existing {};
  const bool replaces =
      ::lstat(QFile::encodeName(path_).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
  // O_EXCL refuses a name already taken, even by a link, so a new one is drawn; other errors end
  // the loop at once.
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    // In the target's own folder, because rename cannot cross file systems. Padding to eight
    // digits fits IsSafeWriterTempName: 0xab for notes.txt gives .notes.txt.000000ab.tmp.
    temp_path_ =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() +
        QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    fd_ = ::open(QFile::encodeName(temp_path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    failure_ = ErrnoText("cannot create a temporary file for", path_);
    // Nothing was created, and after EEXIST the last name is someone else's file, which Discard
    // must not unlink.
    temp_path_.clear();
    return;
  }
  // open applies the umask, fchmod does not: without this an existing 0664 file would become 0644
  // under umask 022.
  if (replaces) ::fchmod(fd_, existing.st_mode & 07777);
}

void SafeFileWriter::Write(QByteArrayView bytes) {
  if (!failure_.isEmpty() || fd_ < 0) return;
  const char* data = bytes.data();
  qsizetype left = bytes.size();
  // write may take less than it is offered: if 600 of 1000 bytes are taken, the next round offers
  // the remaining 400.
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      failure_ = ErrnoText("cannot write", path_);
      return;
    }
    if (written == 0) {
      failure_ = QStringLiteral("cannot write %1: nothing was written").arg(path_);
      return;
    }
    data += written;
    left -= written;
  }
}

Result<void> SafeFileWriter::Commit() {
  // Must come before the rename, or a power cut could leave the target's name on content that
  // never reached the disk.
  if (failure_.isEmpty() && ::fsync(fd_) != 0) failure_ = ErrnoText("cannot sync", path_);
  if (fd_ >= 0) {
    // Some file systems report a failed write only here. fd_ is cleared whatever close answers,
    // since Linux releases the number even on an error.
    if (::close(fd_) != 0 && failure_.isEmpty()) failure_ = ErrnoText("cannot close", path_);
    fd_ = -1;
  }
  if (failure_.isEmpty() &&
      ::rename(QFile::encodeName(temp_path_).constData(), QFile::encodeName(path_).constData()) != 0) {
    failure_ = ErrnoText("cannot replace", path_);
  }
  if (!failure_.isEmpty()) {
    Discard();
    // Set on failure too: it marks the writer as settled, with nothing left for the destructor to
    // discard.
    committed_ = true;
    return Fail(failure_);
  }
  committed_ = true;
  SyncFolder(QFileInfo(path_).absolutePath());
  return Ok();
}

void SafeFileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.isEmpty()) ::unlink(QFile::encodeName(temp_path_).constData());
  temp_path_.clear();
}

Result<void> WriteFileSafely(const QString& path, QByteArrayView bytes) {
  SafeFileWriter writer(path);
  writer.Write(bytes);
  return writer.Commit();
}

Result<void> CopyFileSafely(const QString& from, const QString& to) {
  QFile in;
  if (const Result<void> opened = OpenRegularFile(in, from); !opened)
    return Fail(QStringLiteral("cannot read %1: %2").arg(from, opened.error()));
  SafeFileWriter writer(to);
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kCopyChunk);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
      return Fail(QStringLiteral("cannot read %1: %2").arg(from, in.errorString()));
    writer.Write(chunk);
  }
  return writer.Commit();
}

namespace {

// Dots are removed as text, before links are looked at: /work/a/../b becomes /work/b even when a
// is a link.
QString AbsoluteCleanPath(const QString& path) {
  return QDir::cleanPath(QFileInfo(ResolvePath(path)).absoluteFilePath());
}

// The real path of a folder that need not exist yet: the deepest folder on the way that exists with
// its links resolved, and the names below it as written.
Result<QString> RealFolderPath(const QString& absolute) {
  // Climbs until something exists. If /work links to /data/work and holds nothing, /work/a/b
  // collects a and b and gives /data/work/a/b.
  QString existing = absolute;
  QStringList missing;
  for (;;) {
    const QFileInfo info(existing);
    if (info.exists()) break;
    // exists() follows links, so a dangling link looks missing; without this test its name would
    // be passed on unresolved.
    if (info.isSymLink()) return Fail(QStringLiteral("%1 is a link that leads nowhere").arg(existing));
    const QString up = info.absolutePath();
    if (up == existing) return Fail(QStringLiteral("nothing of %1 is there").arg(absolute));
    missing.prepend(info.fileName());
    existing = up;
  }
  const QFileInfo found(existing);
  const QString real = found.canonicalFilePath();
  if (real.isEmpty() || !found.isDir()) return Fail(QStringLiteral("%1 is no folder").arg(existing));
  if (missing.isEmpty()) return real;
  return (real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/')) + missing.join(QLatin1Char('/'));
}

}  // namespace

Result<QString> RealPathInFolder(const QString& folder, const QString& path) {
  const QString target = AbsoluteCleanPath(path);
  const QFileInfo target_info(target);
  const QString name = target_info.fileName();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return Fail(QStringLiteral("%1 names no file").arg(path));
  const Result<QString> real_folder = RealFolderPath(AbsoluteCleanPath(folder));
  if (!real_folder) return Fail(real_folder.error());
  const Result<QString> real_parent = RealFolderPath(target_info.absolutePath());
  if (!real_parent) return Fail(real_parent.error());
  // The closing slash keeps siblings apart: /data/workshop does not start with /data/work/. The
  // root already ends in one.
  const QString prefix =
      real_folder->endsWith(QLatin1Char('/')) ? *real_folder : *real_folder + QLatin1Char('/');
  if (*real_parent != *real_folder && !real_parent->startsWith(prefix)) {
    return Fail(
        QStringLiteral("%1 leads outside its folder %2, to %3").arg(path, *real_folder, *real_parent));
  }
  return (real_parent->endsWith(QLatin1Char('/')) ? *real_parent : *real_parent + QLatin1Char('/')) + name;
}

Result<QString> ReadablePathInFolder(const QString& folder, const QString& path) {
  const Result<QString> place = RealPathInFolder(folder, path);
  if (!place) return Fail(place.error());
  const QFileInfo info(*place);
  if (!info.isSymLink()) return place;
  const QString target = info.canonicalFilePath();
  if (target.isEmpty()) return Fail(QStringLiteral("%1 is a link that leads nowhere").arg(*place));
  return RealPathInFolder(folder, target);
}

Result<QString> PathToReadFrom(const QString& folder, const QString& path) {
  if (folder.isEmpty()) return ResolvePath(path);
  const QString absolute = AbsoluteCleanPath(path);
  const QString own = AbsoluteCleanPath(folder);
  const QString prefix = own.endsWith(QLatin1Char('/')) ? own : own + QLatin1Char('/');
  // Compares text only: with folder /work, /work/a goes through the link check, while /other/a and
  // /work itself go to ResolvePath.
  if (!absolute.startsWith(prefix)) return ResolvePath(path);
  return ReadablePathInFolder(folder, path);
}

Result<void> WriteFileInFolder(const QString& folder, const QString& path, QByteArrayView bytes) {
  const Result<QString> real = RealPathInFolder(folder, path);
  if (!real) return Fail(real.error());
  const QFileInfo own(ResolvePath(folder));
  const QString real_folder = own.canonicalFilePath();
  // RealPathInFolder also accepts a folder that does not exist yet, so its presence is tested
  // here.
  if (real_folder.isEmpty() || !own.isDir())
    return Fail(QStringLiteral("the folder %1 is not there").arg(folder));
  // Only the folders between folder and the file are made, one at a time below one that is there.
  const QString parent = QFileInfo(*real).absolutePath();
  QString made = real_folder;
  // parent begins with real_folder: cutting the 10 characters of /data/work from /data/work/a/b
  // leaves /a/b, hence a and b.
  const QStringList below = parent.mid(real_folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& name : below) {
    const QString next = made + QLatin1Char('/') + name;
    if (!QFileInfo(next).isDir() && !QDir(made).mkdir(name))
      return Fail(QStringLiteral("cannot make the folder %1").arg(next));
    made = next;
  }
  return WriteFileSafely(*real, bytes);
}

Result<void> RemoveFileInFolder(const QString& folder, const QString& path) {
  const Result<QString> real = RealPathInFolder(folder, path);
  if (!real) return Fail(real.error());
  const QFileInfo info(*real);
  // Tested before exists(), which follows links and would take a dangling link for nothing there.
  if (info.isSymLink()) {
    if (::unlink(QFile::encodeName(*real).constData()) != 0)
      return Fail(ErrnoText("cannot remove the link", *real));
    return Ok();
  }
  if (!info.exists()) return Ok();
  if (!info.isFile()) return Fail(QStringLiteral("%1 is no file").arg(*real));
  // Removing a name takes a writable folder, not a writable file.
  if (::unlink(QFile::encodeName(*real).constData()) != 0) return Fail(ErrnoText("cannot remove", *real));
  return Ok();
}

bool IsSafeWriterTempName(const QString& file_name) {
  static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  return pattern.match(file_name).hasMatch();
}

// The name does not tell a writer still at work from a dead one, so no write may be under way in
// these folders: its Commit would find nothing to rename.
void RemoveLeftTempFiles(const QString& folder, const QStringList& subfolders) {
  const QString root = ResolvePath(folder);
  for (const QString& subfolder : subfolders) {
    const QString named = subfolder.isEmpty() ? root : ResolveIn(root, subfolder);
    // A folder that links lead out of the work is not the work's: nothing in it is touched.
    const Result<QString> own =
        subfolder.isEmpty() ? Result<QString>(root) : ReadablePathInFolder(root, named);
    if (!own || !QFileInfo(*own).isDir()) continue;
    // Hidden is needed because the names begin with a dot. The wildcard only narrows the list;
    // IsSafeWriterTempName decides.
    const QStringList names =
        QDir(*own).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
      if (!IsSafeWriterTempName(name)) continue;
      const QString path = *own + QLatin1Char('/') + name;
      if (::unlink(QFile::encodeName(path).constData()) != 0)
        qWarning("a temporary file left by an earlier write stays: %s",
                 qUtf8Printable(ErrnoText("cannot remove", path)));
    }
  }
}

// The setting holds for the whole process; write then fails with EFBIG, which Write keeps in
// failure_.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
