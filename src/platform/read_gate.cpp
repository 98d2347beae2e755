/*
 * Opens a file without waiting, judges it by its descriptor and reads through that same
 * descriptor, so what was checked is what is read. The head, whole-file and size readers start
 * with OpenRegularFile, which resets the caller's refusal to kNone; a later failure overwrites it.
 * Built-in resources skip the descriptor check and report no refusal.
 */
#include "platform/read_gate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Takes the error as a value, since calls made between the failure and this text may change errno.
QString ErrnoText(const char* what, const QString& path, int error) {
  return QStringLiteral("%1 %2: %3")
      .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)));
}

void Tell(ReadRefusal* refusal, ReadRefusal why) {
  if (refusal) *refusal = why;
}

// ELOOP comes from O_NOFOLLOW meeting a link, but also from links that lead in a circle when links
// are followed. ENXIO is what opening a socket gives.
ReadRefusal RefusalOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadRefusal::kNotThere;
    case ELOOP:
      return ReadRefusal::kLinkRefused;
    case EISDIR:
    case ENXIO:
      return ReadRefusal::kNotRegular;
    default:
      return ReadRefusal::kUnreadable;
  }
}

}  // namespace

Result<void> OpenRegularFile(QFile& file, const QString& path, LinkRule links, ReadRefusal* refusal) {
  Tell(refusal, ReadRefusal::kNone);
  // O_NONBLOCK lets a named pipe without a writer open at once, to be refused by its type below;
  // O_NOCTTY keeps a terminal from becoming the process's controlling one.
  int open_flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // This concerns only the last part of the path: links among the folders above it are still
  // followed.
  if (links == LinkRule::kRefuse) open_flags |= O_NOFOLLOW;
  const int fd = ::open(QFile::encodeName(path).constData(), open_flags);
  if (fd < 0) {
    const int error = errno;
    Tell(refusal, RefusalOfOpenError(error));
    return Fail(ErrnoText("cannot open", path, error));
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    Tell(refusal, ReadRefusal::kNotRegular);
    return Fail(QStringLiteral("%1 is no regular file").arg(path));
  }
  // A regular file's reads never wait; the flag is taken off all the same, for plain reads after.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.setFileName(path);
  // From a successful open on, the QFile owns the descriptor and closes it; until then each
  // failure has to close it here.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Tell(refusal, ReadRefusal::kUnreadable);
    return Fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
  }
  return Ok();
}

Result<QByteArray> ReadRegularFileHead(const QString& path, std::int64_t count, LinkRule links,
                                       ReadRefusal* refusal) {
  QFile file;
  if (Result<void> opened = OpenRegularFile(file, path, links, refusal); !opened) return Fail(opened.error());
  const QByteArray bytes = file.read(count);
  if (file.error() != QFileDevice::NoError) {
    Tell(refusal, ReadRefusal::kUnreadable);
    return Fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  }
  return bytes;
}

Result<QByteArray> ReadRegularFile(const QString& path, std::int64_t limit, LinkRule links,
                                   ReadRefusal* refusal) {
  QFile file;
  if (Result<void> opened = OpenRegularFile(file, path, links, refusal); !opened) return Fail(opened.error());
  const std::int64_t size = file.size();
  if (size > limit) {
    Tell(refusal, ReadRefusal::kTooLarge);
    return Fail(QStringLiteral("%1 holds %2 bytes, more than the %3 read for such a file")
                    .arg(path)
                    .arg(size)
                    .arg(limit));
  }
  // The buffer is of the file's size, not the limit's (a read allocates what it is asked for), and
  // one byte more: a file that grew since its size was read, or one that tells no size (as the
  // system's own files do), is read on a chunk at a time, up to the limit.
  constexpr qint64 kChunk = 64 * 1024;
  // With a size of 10, 11 bytes are asked for: getting 10 ends the read, getting 11 starts the
  // loop. A file that tells size 0 but has content yields 1 byte and goes on the same way.
  QByteArray bytes = file.read(size + 1);
  while (file.error() == QFileDevice::NoError && bytes.size() > size && bytes.size() <= limit) {
    const QByteArray more = file.read(kChunk);
    if (more.isEmpty()) break;
    bytes += more;
  }
  if (file.error() != QFileDevice::NoError) {
    Tell(refusal, ReadRefusal::kUnreadable);
    return Fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  }
  // The last chunk may carry the buffer past the limit, by at most 64 KiB; such a read is refused
  // whole, never cut short.
  if (bytes.size() > limit) {
    Tell(refusal, ReadRefusal::kTooLarge);
    return Fail(QStringLiteral("%1 grew past the %2 bytes read for such a file").arg(path).arg(limit));
  }
  return bytes;
}

Result<QByteArray> ReadBuiltInResource(const QString& name, std::int64_t limit) {
  // Without the prefix, QFile would open a file on the disk, past the checks above.
  if (!name.startsWith(QLatin1String(":/")))
    return Fail(QStringLiteral("%1 names no built-in resource").arg(name));
  QFile resource(name);
  if (!resource.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("no built-in resource %1").arg(name));
  if (resource.size() > limit) return Fail(QStringLiteral("the built-in resource %1 is too large").arg(name));
  return resource.readAll();
}

Result<std::int64_t> RegularFileSize(const QString& path, LinkRule links, ReadRefusal* refusal) {
  QFile file;
  if (Result<void> opened = OpenRegularFile(file, path, links, refusal); !opened) return Fail(opened.error());
  return static_cast<std::int64_t>(file.size());
}
