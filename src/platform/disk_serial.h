// What the system tells of its disks without root rights: which disk holds "/", and a disk's serial
// number, model and firmware revision, from udev's database, from sysfs, or from the disk's ATA
// identify block when the device can be opened for reading. No device is ever opened for writing.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Where the kernel and udev publish what they know; tests point these at a tree of their own.
struct BlockDeviceRoots {
  QString sys = QStringLiteral("/sys");
  QString udev_data = QStringLiteral("/run/udev/data");
  QString dev = QStringLiteral("/dev");
  QString mountinfo = QStringLiteral("/proc/self/mountinfo");
};

enum class DiskText { Model, Serial, Firmware };

// The whole disk that holds the file system of path ("/" for the machine's system disk): its
// kernel name, such as "sda" or "nvme0n1". A partition leads to its disk, a mapped or RAID device
// (LVM, encryption) to the first disk below it.
[[nodiscard]] Result<QString> DiskHolding(const QString& path, const BlockDeviceRoots& roots = {});

// The same for a block device number.
[[nodiscard]] Result<QString> DiskOfDevice(unsigned major, unsigned minor,
                                           const BlockDeviceRoots& roots = {});

// The disks in drive order: the disk that holds "/" first, then every other disk that sits on a
// device (no loop, RAM, mapped or RAID devices), by name.
QStringList PhysicalDisks(const BlockDeviceRoots& roots = {});

// The text as udev (ID_SERIAL_SHORT, ID_MODEL_ENC or ID_MODEL, ID_REVISION) or else sysfs gives it,
// trimmed; empty when neither has it.
QString DiskTextFromSystem(const QString& disk, DiskText which, const BlockDeviceRoots& roots = {});

// The 512-byte ATA IDENTIFY DEVICE block of the disk as the drive sends it (texts high byte first),
// asked through HDIO_GET_IDENTITY on the device opened read-only. Fails when the device cannot be
// opened (most users may not) or does not answer (a disk that is not ATA).
[[nodiscard]] Result<QByteArray> ReadIdentifyBlock(const QString& disk, const BlockDeviceRoots& roots = {});

// The value of KEY in a udev database entry (lines "E:KEY=value"); empty when it is not there.
QByteArray UdevProperty(QByteArrayView entry, QByteArrayView key);

// udev's escaped form of a text ("WDC\x20WD10") as plain bytes.
QByteArray UdevUnescape(QByteArrayView text);

// The name of the running kernel ("Linux"), or "Unk" when it cannot be asked.
QString KernelName();
