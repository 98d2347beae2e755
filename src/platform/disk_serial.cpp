#include "platform/disk_serial.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr int kIdentifyBlockSize = 512;
// Partitions on mapped devices on RAID on ... : more steps than this is a loop in a broken tree.
constexpr int kMaxDeviceSteps = 16;
// A sysfs attribute or udev entry larger than this is not one that we read.
constexpr qint64 kMaxAttributeSize = 64 * 1024;

QByteArray ReadSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(kMaxAttributeSize);
}

QString SysfsText(const QString& path) { return QString::fromLatin1(ReadSmallFile(path)).trimmed(); }

// The "major:minor" of a disk, as its sysfs folder tells it.
QString DeviceNumberOf(const QString& disk, const BlockDeviceRoots& roots) {
  return SysfsText(roots.sys + QStringLiteral("/block/") + disk + QStringLiteral("/dev"));
}

QString UdevText(const QString& disk, DiskText which, const BlockDeviceRoots& roots) {
  const QString number = DeviceNumberOf(disk, roots);
  if (number.isEmpty()) return {};
  const QByteArray entry = ReadSmallFile(roots.udev_data + QStringLiteral("/b") + number);
  if (entry.isEmpty()) return {};
  QByteArray value;
  switch (which) {
    case DiskText::Serial:
      value = UdevProperty(entry, "ID_SERIAL_SHORT");
      break;
    case DiskText::Model:
      value = UdevUnescape(UdevProperty(entry, "ID_MODEL_ENC"));
      if (value.trimmed().isEmpty()) value = UdevProperty(entry, "ID_MODEL");
      break;
    case DiskText::Firmware:
      value = UdevProperty(entry, "ID_REVISION");
      break;
  }
  return QString::fromUtf8(value).trimmed();
}

QString SysfsDiskText(const QString& disk, DiskText which, const BlockDeviceRoots& roots) {
  const QString folder = roots.sys + QStringLiteral("/block/") + disk;
  QStringList candidates;
  switch (which) {
    case DiskText::Serial:  // NVMe and some SCSI disks keep it on the device, virtio disks on the disk
      candidates = {QStringLiteral("/device/serial"), QStringLiteral("/serial")};
      break;
    case DiskText::Model:
      candidates = {QStringLiteral("/device/model")};
      break;
    case DiskText::Firmware:
      candidates = {QStringLiteral("/device/firmware_rev"), QStringLiteral("/device/rev")};
      break;
  }
  for (const QString& candidate : candidates) {
    const QString text = SysfsText(folder + candidate);
    if (!text.isEmpty()) return text;
  }
  return {};
}

// The mounted device of the file system at path, for file systems whose own device number names no
// block device (btrfs, for one): the source field of that mount in mountinfo.
Result<dev_t> MountedDeviceOf(const QString& path, const BlockDeviceRoots& roots) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  const QList<QByteArray> lines = ReadSmallFile(roots.mountinfo).split('\n');
  QByteArray source;
  for (const QByteArray& line : lines) {
    // id parent major:minor root mount-point options [optional fields] - type source super-options
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    if (fields.size() < 5 || dash < 0 || dash + 2 >= fields.size()) continue;
    if (QString::fromUtf8(fields[4]) == canonical) source = fields[dash + 2];  // the last mount wins
  }
  struct stat info {};
  if (source.isEmpty() || ::stat(source.constData(), &info) != 0 || !S_ISBLK(info.st_mode)) {
    return Fail(QStringLiteral("no block device holds %1").arg(path));
  }
  return info.st_rdev;
}

}  // namespace

QByteArray UdevProperty(QByteArrayView entry, QByteArrayView key) {
  const QByteArray prefix = QByteArrayLiteral("E:") + key.toByteArray() + '=';
  qsizetype start = 0;
  while (start < entry.size()) {
    qsizetype end = entry.indexOf('\n', start);
    if (end < 0) end = entry.size();
    const QByteArrayView line = entry.sliced(start, end - start);
    if (line.startsWith(prefix)) return line.sliced(prefix.size()).toByteArray();
    start = end + 1;
  }
  return {};
}

QByteArray UdevUnescape(QByteArrayView text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bool ok = false;
      const int value = text.sliced(i + 2, 2).toByteArray().toInt(&ok, 16);
      if (ok) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

Result<QString> DiskOfDevice(unsigned major, unsigned minor, const BlockDeviceRoots& roots) {
  QString folder =
      QFileInfo(roots.sys + QStringLiteral("/dev/block/%1:%2").arg(major).arg(minor)).canonicalFilePath();
  for (int step = 0; step < kMaxDeviceSteps && !folder.isEmpty(); ++step) {
    if (QFileInfo::exists(folder + QStringLiteral("/partition"))) {
      folder = QFileInfo(folder).absolutePath();
      continue;
    }
    const QStringList below = QDir(folder + QStringLiteral("/slaves"))
                                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    if (!below.isEmpty()) {
      folder = QFileInfo(folder + QStringLiteral("/slaves/") + below.first()).canonicalFilePath();
      continue;
    }
    const QString name = QFileInfo(folder).fileName();
    if (IsPlainFileName(name)) return name;
    break;
  }
  return Fail(QStringLiteral("no disk for block device %1:%2").arg(major).arg(minor));
}

Result<QString> DiskHolding(const QString& path, const BlockDeviceRoots& roots) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return Fail(
        QStringLiteral("cannot look at %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  dev_t device = info.st_dev;
  if (::major(device) == 0) {
    const Result<dev_t> mounted = MountedDeviceOf(path, roots);
    if (!mounted) return Fail(mounted.error());
    device = *mounted;
  }
  return DiskOfDevice(::major(device), ::minor(device), roots);
}

QStringList PhysicalDisks(const BlockDeviceRoots& roots) {
  QStringList disks;
  const Result<QString> system = DiskHolding(QStringLiteral("/"), roots);
  if (system) disks.append(*system);
  const QDir block(roots.sys + QStringLiteral("/block"));
  for (const QString& name : block.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
    // Disks on hardware have a device; loop, RAM, mapped and RAID devices have none.
    if (disks.contains(name) || !QFileInfo::exists(block.filePath(name) + QStringLiteral("/device")))
      continue;
    disks.append(name);
  }
  return disks;
}

QString DiskTextFromSystem(const QString& disk, DiskText which, const BlockDeviceRoots& roots) {
  if (!IsPlainFileName(disk)) return {};
  const QString from_udev = UdevText(disk, which, roots);
  return from_udev.isEmpty() ? SysfsDiskText(disk, which, roots) : from_udev;
}

Result<QByteArray> ReadIdentifyBlock(const QString& disk, const BlockDeviceRoots& roots) {
  if (!IsPlainFileName(disk)) return Fail(QStringLiteral("not a disk name: %1").arg(disk));
  const QString path = roots.dev + QLatin1Char('/') + disk;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return Fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  std::array<unsigned char, kIdentifyBlockSize> block{};
  const int asked = ::ioctl(fd, HDIO_GET_IDENTITY, block.data());
  const int error = errno;
  ::close(fd);
  if (asked != 0) {
    return Fail(QStringLiteral("%1 gives no identify data: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(error))));
  }
  // The kernel hands the texts over in reading order; the drive sends them high byte first. Each
  // text word is turned back, so that the block reads as the drive's own.
  struct TextWords {
    int first;
    int count;
  };
  constexpr TextWords kTexts[] = {{10, 10}, {23, 4}, {27, 20}};  // serial, firmware, model
  for (const TextWords& text : kTexts) {
    for (int word = text.first; word < text.first + text.count; ++word) {
      std::swap(block[static_cast<size_t>(2 * word)], block[static_cast<size_t>(2 * word + 1)]);
    }
  }
  return QByteArray(reinterpret_cast<const char*>(block.data()), kIdentifyBlockSize);
}

QString KernelName() {
  struct utsname name {};
  if (::uname(&name) != 0) return QStringLiteral("Unk");
  return QString::fromLatin1(name.sysname);
}
