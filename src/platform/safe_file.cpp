#include "platform/safe_file.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

QString ErrnoText(const char* what, const QString& path) {
  return QStringLiteral("%1 %2: %3")
      .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // The rename has happened; a folder that cannot be synced is no failure of the save.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SafeFileWriter::SafeFileWriter(QString path) : path_(std::move(path)) { Open(); }

SafeFileWriter::~SafeFileWriter() {
  if (!committed_) Discard();
}

void SafeFileWriter::Open() {
  const QFileInfo target(path_);
  mode_t mode = 0666;  // narrowed by the umask
  struct stat existing {};
  const bool replaces = ::stat(QFile::encodeName(path_).constData(), &existing) == 0;
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temp_path_ =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() +
        QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    fd_ = ::open(QFile::encodeName(temp_path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    failure_ = ErrnoText("cannot create a temporary file for", path_);
    temp_path_.clear();
    return;
  }
  if (replaces) ::fchmod(fd_, existing.st_mode & 07777);
}

void SafeFileWriter::Write(QByteArrayView bytes) {
  if (!failure_.isEmpty() || fd_ < 0) return;
  const char* data = bytes.data();
  qsizetype left = bytes.size();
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
  if (failure_.isEmpty() && ::fsync(fd_) != 0) failure_ = ErrnoText("cannot sync", path_);
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && failure_.isEmpty()) failure_ = ErrnoText("cannot close", path_);
    fd_ = -1;
  }
  if (failure_.isEmpty() &&
      ::rename(QFile::encodeName(temp_path_).constData(), QFile::encodeName(path_).constData()) != 0) {
    failure_ = ErrnoText("cannot replace", path_);
  }
  if (!failure_.isEmpty()) {
    Discard();
    committed_ = true;
    return Fail(failure_);
  }
  committed_ = true;
  SyncFolderOf(path_);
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

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
