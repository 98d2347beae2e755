#include "engine/core/disk_identity.h"

#include "engine/core/ansi_text.h"
#include "engine/core/paths.h"

#include <QStringList>

#include <iterator>
#include <utility>

namespace {

constexpr std::uint8_t kLastDrive = 3;

struct IdentifyField {
  int first_byte;
  int length;
  DiskText system_text;
};

const IdentifyField* FieldOf(int data_type) {
  static constexpr IdentifyField kFields[] = {
      {54, 40, DiskText::Model},    // kModelNumberData
      {20, 20, DiskText::Serial},   // kSerialNumberData
      {46, 8, DiskText::Firmware},  // kFirmwareRevisionData
  };
  if (data_type < 0 || data_type >= static_cast<int>(std::size(kFields))) return nullptr;
  return &kFields[data_type];
}

Failure DiskFailure(DiskIdentityError error) { return Fail(DiskIdentityErrorText(error)); }

}  // namespace

QString DiskIdentityErrorText(DiskIdentityError error) {
  QString description;
  switch (error) {
    case DiskIdentityError::IllegalDriveNumber:
      description = QStringLiteral("Illegal Drive Number");
      break;
    case DiskIdentityError::IllegalDataType:
      description = QStringLiteral("Illegal HD Data type");
      break;
    case DiskIdentityError::IllegalPlatform:
      description = QStringLiteral("Illegal platform (only Linux)");
      break;
    case DiskIdentityError::CannotOpenDisk:
      description = QStringLiteral("Error on opening the disk");
      break;
  }
  return QStringLiteral("%1 %2").arg(static_cast<int>(error)).arg(description);
}

Result<QString> DecodeIdentifyText(QByteArrayView block, int data_type) {
  const IdentifyField* field = FieldOf(data_type);
  if (field == nullptr) return DiskFailure(DiskIdentityError::IllegalDataType);
  auto byte_at = [&block](int index) -> unsigned char {
    return index < block.size() ? static_cast<unsigned char>(block[index]) : 0;
  };
  QByteArray text;
  for (int i = field->first_byte + 1; i <= field->first_byte + field->length - 1; i += 2) {
    if (byte_at(i) == 0) break;
    text += static_cast<char>(byte_at(i));
    if (byte_at(i - 1) == 0) break;
    text += static_cast<char>(byte_at(i - 1));
  }
  return TrimBlanks(DecodeAnsiText(text));
}

DiskIdentity::DiskIdentity(BlockDeviceRoots roots) : roots_(std::move(roots)), platform_(KernelName()) {}

Result<QString> DiskIdentity::GetModelNumber() const { return ReadIdentifyText(kModelNumberData); }
Result<QString> DiskIdentity::GetSerialNumber() const { return ReadIdentifyText(kSerialNumberData); }
Result<QString> DiskIdentity::GetFirmwareRevision() const { return ReadIdentifyText(kFirmwareRevisionData); }

Result<void> DiskIdentity::SetCurrentDrive(std::uint8_t drive) {
  if (drive > kLastDrive) return DiskFailure(DiskIdentityError::IllegalDriveNumber);
  current_drive_ = drive;
  return Ok();
}

Result<QString> DiskIdentity::ReadIdentifyText(int data_type) const {
  const IdentifyField* field = FieldOf(data_type);
  if (field == nullptr) return DiskFailure(DiskIdentityError::IllegalDataType);
  if (platform_ != QLatin1String("Linux")) return DiskFailure(DiskIdentityError::IllegalPlatform);
  const QStringList disks = PhysicalDisks(roots_);
  if (current_drive_ >= disks.size()) return DiskFailure(DiskIdentityError::CannotOpenDisk);
  const QString& disk = disks[current_drive_];

  const QString from_system = TrimBlanks(DiskTextFromSystem(disk, field->system_text, roots_));
  if (!from_system.isEmpty()) return from_system;
  // Most users may not open the device; a disk that cannot be asked answers the empty text.
  const Result<QByteArray> block = ReadIdentifyBlock(disk, roots_);
  if (!block) return QString();
  return DecodeIdentifyText(*block, data_type);
}
