/*
 * Runs the disk lookups against a small tree of files and links in a scratch folder instead of the
 * machine's own /sys, udev data and /dev, so the expected names and texts are fixed. FakeSystem
 * builds the tree in its constructor and hands out the roots that the lookups take. The tests
 * follow a device number to its whole disk, list the disks and read their texts. The listing also
 * depends on the real "/", so its test has to call PointRealRootAtVda first.
 */
#include "platform/disk_serial.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A made-up /sys, /run/udev/data and /dev: a SATA disk with a partition under a mapped device, an
// NVMe disk, a virtio disk, and a loop device.
class FakeSystem {
 public:
  FakeSystem() {
    roots_.sys = scratch_.File(QStringLiteral("sys"));
    roots_.udev_data = scratch_.File(QStringLiteral("udev"));
    roots_.dev = scratch_.File(QStringLiteral("dev"));
    roots_.mountinfo = scratch_.File(QStringLiteral("mountinfo"));

    Disk(QStringLiteral("devices/pci0/ata1/block/sda"), QStringLiteral("8:0"));
    Put("devices/pci0/ata1/block/sda/device/model", "WDC WD10EZEX-08W\n");
    // The partition's folder lies inside its disk's folder. Only dev/block links to it, not block,
    // so a listing of block does not show it as a disk.
    Put("devices/pci0/ata1/block/sda/sda2/partition", "2\n");
    Put("devices/pci0/ata1/block/sda/sda2/dev", "8:2\n");
    Link(QStringLiteral("dev/block/8:2"), QStringLiteral("devices/pci0/ata1/block/sda/sda2"));
    // Put works below sys, so the path steps out to the udev folder beside it. ID_SERIAL joins
    // model and serial; the bare serial the tests expect is in ID_SERIAL_SHORT. The firmware text
    // of sda stands nowhere else in the tree.
    Put("../udev/b8:0",
        "S:disk/by-id/"
        "ata-WDC\nE:ID_SERIAL=WDC_WD10EZEX-08W_WD-WCC4N1234567\nE:ID_SERIAL_SHORT=WD-WCC4N1234567\n"
        "E:ID_MODEL=WDC_WD10EZEX-08W\nE:ID_MODEL_ENC=WDC\\x20WD10EZEX-08W\\x20\\x20\\x20\nE:ID_REVISION=01."
        "01A01");

    Disk(QStringLiteral("devices/virtual/block/dm-0"), QStringLiteral("253:0"), false);
    // A mapped device is followed through its slaves: 253:0 leads to dm-0, that to sda2, and the
    // folder above sda2 is sda.
    Link(QStringLiteral("devices/virtual/block/dm-0/slaves/sda2"),
         QStringLiteral("devices/pci0/ata1/block/sda/sda2"));

    // No device folder is made here, because device becomes a link to the controller's folder
    // below, and QFile::link fails where the name is already taken.
    Disk(QStringLiteral("devices/pci0/nvme/nvme0/nvme0n1"), QStringLiteral("259:0"), false);
    // The serial is padded with spaces and ends in a newline; the tests expect it trimmed.
    Put("devices/pci0/nvme/nvme0/serial", "  S4EWNX0R123456     \n");
    Put("devices/pci0/nvme/nvme0/firmware_rev", "2B2QEXM7\n");
    Link(QStringLiteral("devices/pci0/nvme/nvme0/nvme0n1/device"), QStringLiteral("devices/pci0/nvme/nvme0"));

    // This disk's serial lies in its own folder, not under device, and no model is given, so the
    // model is expected to be empty.
    Disk(QStringLiteral("devices/pci0/virtio1/block/vda"), QStringLiteral("254:16"));
    Put("devices/pci0/virtio1/block/vda/serial", "10485966634085258257");

    // Like dm-0 it has no device entry, which keeps both out of the list of physical disks.
    Disk(QStringLiteral("devices/virtual/block/loop0"), QStringLiteral("7:0"), false);
  }

  const BlockDeviceRoots& Roots() const { return roots_; }

  // Makes the fake sda the disk of the block device that holds the real "/".
  bool PointRealRootAtVda() {
    struct stat info {};
    // Major 0 marks a file system without a block device of its own, such as overlay or tmpfs;
    // there is then no number to link, and the caller skips its test.
    if (::stat("/", &info) != 0 || ::major(info.st_dev) == 0) return false;
    Link(QStringLiteral("dev/block/%1:%2").arg(::major(info.st_dev)).arg(::minor(info.st_dev)),
         QStringLiteral("devices/pci0/virtio1/block/vda"));
    return true;
  }

 private:
  void Put(const char* relative, const QByteArray& bytes) {
    scratch_.Put(QStringLiteral("sys/") + QLatin1String(relative), bytes);
  }
  void Link(const QString& relative, const QString& target) {
    const QString path = roots_.sys + QLatin1Char('/') + relative;
    // QFile::link creates no folders, so those above the link must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(QFile::link(roots_.sys + QLatin1Char('/') + target, path)) << path;
  }
  // A whole disk at folder with its device number, listed in /sys/block and /sys/dev/block.
  void Disk(const QString& folder, const QString& number, bool with_device_folder = true) {
    scratch_.Put(QStringLiteral("sys/") + folder + QStringLiteral("/dev"), number.toLatin1() + '\n');
    if (with_device_folder) QDir().mkpath(roots_.sys + QLatin1Char('/') + folder + QStringLiteral("/device"));
    Link(QStringLiteral("block/") + QFileInfo(folder).fileName(), folder);
    Link(QStringLiteral("dev/block/") + number, folder);
  }

  ScratchFolder scratch_;
  BlockDeviceRoots roots_;
};

}  // namespace

TEST(DiskSerial, DeviceLeadsToItsWholeDisk) {
  FakeSystem system;
  const struct {
    unsigned major, minor;
    const char* disk;
  } cases[] = {
      {8, 0, "sda"}, {8, 2, "sda"}, {253, 0, "sda"}, {259, 0, "nvme0n1"}, {254, 16, "vda"},
  };
  for (const auto& c : cases) {
    const Result<QString> disk = DiskOfDevice(c.major, c.minor, system.Roots());
    ASSERT_OK(disk);
    EXPECT_EQ(*disk, QLatin1String(c.disk)) << c.major << ":" << c.minor;
  }
  // No link for 1:1 exists in the tree, so the lookup has to fail rather than name a disk.
  EXPECT_FALSE(DiskOfDevice(1, 1, system.Roots()).has_value());
}

TEST(DiskSerial, SystemDiskComesFirstThenDisksOnDevicesByName) {
  FakeSystem system;
  if (!system.PointRealRootAtVda()) GTEST_SKIP() << "\"/\" is not on a block device here";
  // By name vda would come last; it leads only because "/" is on it. The other two follow in name
  // order.
  EXPECT_EQ(PhysicalDisks(system.Roots()),
            QStringList({QStringLiteral("vda"), QStringLiteral("nvme0n1"), QStringLiteral("sda")}));
}

TEST(DiskSerial, TextsComeFromUdevElseSysfs) {
  FakeSystem system;
  const struct {
    const char* disk;
    DiskText which;
    const char* text;
  } cases[] = {
      {"sda", DiskText::Serial, "WD-WCC4N1234567"},
      {"sda", DiskText::Model, "WDC WD10EZEX-08W"},
      {"sda", DiskText::Firmware, "01.01A01"},
      {"nvme0n1", DiskText::Serial, "S4EWNX0R123456"},
      {"nvme0n1", DiskText::Firmware, "2B2QEXM7"},
      {"vda", DiskText::Serial, "10485966634085258257"},
      {"vda", DiskText::Model, ""},
      {"..", DiskText::Serial, ""},
      {"sdz", DiskText::Serial, ""},
  };
  // The NVMe and virtio disks have no udev entry, so their texts can come only from sysfs. A name
  // that is no disk, such as "..", gives an empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(DiskTextFromSystem(QLatin1String(c.disk), c.which, system.Roots()), QLatin1String(c.text))
        << c.disk << " " << static_cast<int>(c.which);
  }
}

TEST(DiskSerial, UdevEntriesAreRead) {
  // ID_SERIAL is also the start of ID_SERIAL_SHORT, so a key must match right up to the '='. The
  // last entry has no newline and must still be found.
  const QByteArray entry = "E:ID_SERIAL=long_one\nE:ID_SERIAL_SHORT=short\nE:LAST=end";
  EXPECT_EQ(UdevProperty(entry, "ID_SERIAL"), QByteArray("long_one"));
  EXPECT_EQ(UdevProperty(entry, "ID_SERIAL_SHORT"), QByteArray("short"));
  EXPECT_EQ(UdevProperty(entry, "LAST"), QByteArray("end"));
  EXPECT_EQ(UdevProperty(entry, "ID_MODEL"), QByteArray());
  EXPECT_EQ(UdevProperty("", "ID_MODEL"), QByteArray());

  EXPECT_EQ(UdevUnescape("WDC\\x20WD\\x2fX"), QByteArray("WDC WD/X"));
  // An escape needs two hex digits after \x; a cut or malformed one, or a lone backslash, stays as
  // written.
  EXPECT_EQ(UdevUnescape("end\\x2"), QByteArray("end\\x2"));
  EXPECT_EQ(UdevUnescape("\\xZZ\\"), QByteArray("\\xZZ\\"));
}

TEST(DiskSerial, IdentifyBlockOfSomethingThatIsNoDiskFails) {
  FakeSystem system;
  ScratchFolder dev;
  BlockDeviceRoots roots = system.Roots();
  // Only the dev root is replaced, so sda is still a known disk in the sys tree. Its node is now a
  // regular file, which must fail although it has bytes enough to read.
  roots.dev = dev.Path();
  dev.Put(QStringLiteral("sda"), QByteArray(4096, '\0'));
  EXPECT_FALSE(ReadIdentifyBlock(QStringLiteral("sda"), roots).has_value());
  EXPECT_FALSE(ReadIdentifyBlock(QStringLiteral("sdb"), roots).has_value());
  EXPECT_FALSE(ReadIdentifyBlock(QStringLiteral("../sda"), roots).has_value());
}

TEST(DiskSerial, KernelIsLinux) { EXPECT_EQ(KernelName(), QStringLiteral("Linux")); }
