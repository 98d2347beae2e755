// The machine's disk identifier: the model, serial number and firmware revision of a disk, as its
// ATA identify data holds them. Drive 0 is the disk that holds "/", drives 1 to 3 the machine's
// other disks by name. Start-up keeps the serial number of drive 0 as the machine identifier that
// goes with orders; it may be empty.
#pragma once

#include "platform/disk_serial.h"
#include "platform/result.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The errors of the class; the failure text of each is DiskIdentityErrorText.
enum class DiskIdentityError {
  IllegalDriveNumber = 10000,  // a drive above 3
  IllegalDataType = 10001,     // a data type other than the three below
  IllegalPlatform = 10002,     // a system that is not Linux
  CannotOpenDisk = 10003,      // no disk for the drive
};

// The number and description, "10000 Illegal Drive Number".
QString DiskIdentityErrorText(DiskIdentityError error);

// The data type numbers of the identify texts.
enum IdentifyDataType : int {
  kModelNumberData = 0,       // 40 bytes from byte 54
  kSerialNumberData = 1,      // 20 bytes from byte 20
  kFirmwareRevisionData = 2,  // 8 bytes from byte 46
};

// The text of a data type in a 512-byte ATA IDENTIFY DEVICE block: two characters to a 16-bit word,
// the first in the word's high byte (the second byte of the pair), up to the first zero byte, read
// as ANSI text (ansi_text.h; drives write ASCII), with the blanks around it removed. Bytes past the end of a
// short block count as zero. Error 10001 for an unknown data type.
[[nodiscard]] Result<QString> DecodeIdentifyText(QByteArrayView block, int data_type);

class DiskIdentity {
 public:
  explicit DiskIdentity(BlockDeviceRoots roots = {});

  // Each answers its text trimmed: from udev or sysfs when they have it, else from the disk's
  // identify block when the device can be read, else the empty text. Error 10003 when the drive
  // names no disk of this machine.
  [[nodiscard]] Result<QString> GetModelNumber() const;
  [[nodiscard]] Result<QString> GetSerialNumber() const;
  [[nodiscard]] Result<QString> GetFirmwareRevision() const;

  std::uint8_t CurrentDrive() const { return current_drive_; }
  // Error 10000 for a drive above 3, which leaves the drive as it was.
  [[nodiscard]] Result<void> SetCurrentDrive(std::uint8_t drive);

  // The running kernel's name, asked at creation: "Linux", or "Unk" when it cannot be asked.
  const QString& Platform() const { return platform_; }

 private:
  [[nodiscard]] Result<QString> ReadIdentifyText(int data_type) const;

  BlockDeviceRoots roots_;
  std::uint8_t current_drive_ = 0;
  QString platform_;
};
