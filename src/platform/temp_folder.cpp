/*
 * Finds or makes a private folder for the current user and creates files under random names.
 * UserTempFolder tries the runtime folder first and passes each candidate through
 * MakePrivateFolder. CreateUniqueFile is CreateUniqueOpenFile with the descriptor closed, so both
 * share one naming and retry loop.
 */
#include "platform/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// The folder must be a real folder of this user that nobody else can enter.
Result<void> MakePrivateFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    return Fail(
        QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  struct stat info {};
  // lstat does not follow links, so a link placed under this name fails the folder test even if it
  // leads to a folder of this user.
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    return Fail(QStringLiteral("%1 is not a folder of this user").arg(path));
  }
  // Checks the group and other bits: 0755 & 077 is 055, so the mode is narrowed to 0700.
  if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
    return Fail(QStringLiteral("cannot make %1 private").arg(path));
  }
  return Ok();
}

}  // namespace

Result<QString> UserTempFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
    const QString folder = runtime + QStringLiteral("/velloran");
    // A failure here is not reported; the system's temporary folder is tried instead.
    if (MakePrivateFolder(folder)) return folder;
  }
  const QString folder = QDir::tempPath() + QStringLiteral("/velloran-%1").arg(::getuid());
  if (auto made = MakePrivateFolder(folder); !made) return Fail(made.error());
  return folder;
}

Result<QString> CreateUniqueFile(const QString& folder, const QString& prefix, const QString& suffix) {
  Result<UniqueOpenFile> made = CreateUniqueOpenFile(folder, prefix, suffix);
  if (!made) return Fail(made.error());
  ::close(made->descriptor);
  return made->path;
}

Result<UniqueOpenFile> CreateUniqueOpenFile(const QString& folder, const QString& prefix,
                                            const QString& suffix) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    // The mask keeps 24 bits, written as one to six digits without padding: 0xab gives AB. A name
    // already taken costs one of the 64 attempts.
    const QString path = folder + QLatin1Char('/') + prefix +
                         QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16).toUpper() +
                         suffix;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return UniqueOpenFile{path, fd};
    if (errno != EEXIST) {
      return Fail(QStringLiteral("cannot create a file in %1: %2")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    }
  }
  return Fail(QStringLiteral("no free file name in %1").arg(folder));
}
