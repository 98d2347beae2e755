#include "platform/held_folder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr mode_t kNewFolderMode = 0777;  // narrowed by the umask

QString ErrnoText(const char* what, const QString& path) {
  return QStringLiteral("%1 %2: %3")
      .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

// The real folder at path (a link there is not followed), opened to be held; -1 with errno set.
int OpenRealFolder(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether path names the folder that fd has open.
bool NamesFolderOf(const QString& path, int fd) {
  struct stat named {};
  struct stat held {};
  return ::lstat(QFile::encodeName(path).constData(), &named) == 0 && ::fstat(fd, &held) == 0 &&
         S_ISDIR(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Holds the folder that fd has open unless another holds it.
bool TryHold(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

HeldFolder::~HeldFolder() { Release(); }

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void HeldFolder::Release() {
  // Closing the descriptor lets go of the lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Result<HeldFolder> HeldFolder::MakeNew(const QString& path) {
  // mkdir makes the folder only where nothing is: the folder is this holder's alone.
  if (::mkdir(QFile::encodeName(path).constData(), kNewFolderMode) != 0)
    return Fail(ErrnoText("cannot make the folder", path));
  const int fd = OpenRealFolder(path);
  if (fd < 0) return Fail(ErrnoText("cannot hold the folder", path));
  HeldFolder held(path, fd);
  // A clean-up may have found the empty folder before it was held: it holds it now, or has removed it.
  if (!TryHold(fd) || !held.IsInPlace())
    return Fail(QStringLiteral("the folder %1 was taken away as it was made").arg(path));
  return held;
}

bool HeldFolder::IsInPlace() const { return fd_ >= 0 && NamesFolderOf(path_, fd_); }

Result<void> HeldFolder::RenameTo(const QString& target) {
  if (!IsInPlace()) return Fail(QStringLiteral("the folder %1 went away").arg(path_));
  if (::renameat2(AT_FDCWD, QFile::encodeName(path_).constData(), AT_FDCWD,
                  QFile::encodeName(target).constData(), RENAME_NOREPLACE) != 0)
    return Fail(ErrnoText("cannot rename", path_ + QStringLiteral(" to ") + target));
  path_ = target;
  return Ok();
}

Result<void> HeldFolder::Remove() {
  Result<void> removed = Ok();
  if (IsInPlace() && !QDir(path_).removeRecursively())
    removed = Fail(QStringLiteral("cannot remove everything in %1").arg(path_));
  Release();
  return removed;
}

Result<FolderRemoval> RemoveFolderUnlessHeld(const QString& path) {
  const int fd = OpenRealFolder(path);
  if (fd < 0) {
    // A file, a link or nothing at all: not a folder of anyone's making here.
    if (errno == ENOTDIR || errno == ELOOP || errno == ENOENT) return FolderRemoval::NoFolder;
    return Fail(ErrnoText("cannot open the folder", path));
  }
  HeldFolder held(path, fd);
  if (!TryHold(fd)) {
    if (errno == EWOULDBLOCK) return FolderRemoval::HeldByAnother;
    return Fail(ErrnoText("cannot hold the folder", path));
  }
  // Held only once its holder let go: by then it may have been renamed away, its name free again.
  if (!held.IsInPlace()) return FolderRemoval::NoFolder;
  if (Result<void> removed = held.Remove(); !removed) return Fail(removed.error());
  return FolderRemoval::Removed;
}
