#include "engine/core/disk_identity.h"

#include "test_support.h"

#include <QDir>

#include <algorithm>

namespace {

// Puts a text into an identify block as a drive sends it: two characters to a word, the first in the
// word's high byte, which is the second byte of the pair.
void PutAtaText(QByteArray& block, int first_byte, const QByteArray& text) {
  for (int i = 0; i < text.size(); ++i) block[first_byte + (i ^ 1)] = text[i];
}

}  // namespace

TEST(DiskIdentity, DecodesTheTextsOfAnIdentifyBlock) {
  QByteArray block(512, '\0');
  std::fill_n(block.begin(), 20, '\x7f');                    // the words before the serial
  PutAtaText(block, 20, "     WD-WCC4N1234567");             // 20 bytes, blanks in front
  PutAtaText(block, 46, "01.01A01");                         // exactly its 8 bytes
  PutAtaText(block, 54, QByteArray("WDC WD10EZEX") + '\0');  // shorter than its 40 bytes
  block[54 + 40] = 'Z';                                      // past the model: never read

  EXPECT_EQ(DecodeIdentifyText(block, kSerialNumberData).value_or(QStringLiteral("?")),
            QStringLiteral("WD-WCC4N1234567"));
  EXPECT_EQ(DecodeIdentifyText(block, kFirmwareRevisionData).value_or(QStringLiteral("?")),
            QStringLiteral("01.01A01"));
  EXPECT_EQ(DecodeIdentifyText(block, kModelNumberData).value_or(QStringLiteral("?")),
            QStringLiteral("WDC WD10EZEX"));
}

TEST(DiskIdentity, TextStopsAtTheFirstZeroByteOfEitherHalfOfAWord) {
  const struct {
    QByteArray text;
    const char* decoded;
  } cases[] = {
      {QByteArray("ABC\0XY", 6), "ABC"},  // the zero stands in the low byte of the second word
      {QByteArray("AB\0CXY", 6), "AB"},   // the zero stands in the high byte
      {QByteArray("\0ABCDE", 6), ""},
      {QByteArray("  A B  "), "A B"},  // blanks inside stay
  };
  for (const auto& c : cases) {
    QByteArray block(512, '\0');
    PutAtaText(block, 46, c.text);
    EXPECT_EQ(DecodeIdentifyText(block, kFirmwareRevisionData).value_or(QStringLiteral("?")),
              QLatin1String(c.decoded));
  }
}

TEST(DiskIdentity, ShortBlockReadsAsZeroAndUnknownTypeIsError10001) {
  QByteArray block(50, '\0');
  PutAtaText(block, 46, "1234");
  EXPECT_EQ(DecodeIdentifyText(block, kFirmwareRevisionData).value_or(QStringLiteral("?")),
            QStringLiteral("1234"));
  EXPECT_EQ(DecodeIdentifyText(QByteArray(), kSerialNumberData).value_or(QStringLiteral("?")), QString());
  for (const int type : {-1, 3}) {
    const Result<QString> text = DecodeIdentifyText(QByteArray(512, 'A'), type);
    EXPECT_EQ(text.error(), DiskIdentityErrorText(DiskIdentityError::IllegalDataType));
  }
  EXPECT_EQ(DiskIdentityErrorText(DiskIdentityError::IllegalDataType),
            QStringLiteral("10001 Illegal HD Data type"));
}

TEST(DiskIdentity, DriveAboveThreeIsError10000AndKeepsTheDrive) {
  DiskIdentity disk;
  EXPECT_EQ(disk.CurrentDrive(), 0);
  EXPECT_EQ(disk.Platform(), QStringLiteral("Linux"));
  ASSERT_OK(disk.SetCurrentDrive(2));
  const Result<void> refused = disk.SetCurrentDrive(4);
  EXPECT_EQ(refused.error(), QStringLiteral("10000 Illegal Drive Number"));
  EXPECT_EQ(disk.CurrentDrive(), 2);
}

TEST(DiskIdentity, DrivesAreTheDisksOfTheSystem) {
  // Two disks whose serials udev and sysfs give; "/" of this machine is on neither, so the drives
  // are the disks by name.
  ScratchFolder scratch;
  BlockDeviceRoots roots;
  roots.sys = scratch.File(QStringLiteral("sys"));
  roots.udev_data = scratch.File(QStringLiteral("udev"));
  roots.dev = scratch.File(QStringLiteral("dev"));
  scratch.Put(QStringLiteral("sys/block/sda/dev"), "8:0\n");
  scratch.Put(QStringLiteral("sys/block/sda/device/model"), "ST2000DM008\n");
  scratch.Put(QStringLiteral("udev/b8:0"), "E:ID_SERIAL_SHORT=ZFL1ABCD\n");
  scratch.Put(QStringLiteral("sys/block/sdb/dev"), "8:16\n");
  QDir().mkpath(scratch.File(QStringLiteral("sys/block/sdb/device")));

  DiskIdentity disk(roots);
  EXPECT_EQ(disk.GetSerialNumber().value_or(QStringLiteral("?")), QStringLiteral("ZFL1ABCD"));
  EXPECT_EQ(disk.GetModelNumber().value_or(QStringLiteral("?")), QStringLiteral("ST2000DM008"));
  EXPECT_EQ(disk.GetFirmwareRevision().value_or(QStringLiteral("?")), QString());
  ASSERT_OK(disk.SetCurrentDrive(1));
  EXPECT_EQ(disk.GetSerialNumber().value_or(QStringLiteral("?")), QString()) << "a disk that tells nothing";
  ASSERT_OK(disk.SetCurrentDrive(2));
  EXPECT_EQ(disk.GetSerialNumber().error(), DiskIdentityErrorText(DiskIdentityError::CannotOpenDisk));
}
