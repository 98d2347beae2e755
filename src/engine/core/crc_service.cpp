#include "engine/core/crc_service.h"

#include "platform/paths.h"
#include "platform/read_gate.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <optional>

namespace {

constexpr std::uint16_t kCrc16ReflectedPolynomial = 0xA001;  // 8005 with its bits reversed
constexpr qint64 kFileChunk = 1 << 16;
constexpr int kMaxHexDigits = 8;

template <class Crc>
std::optional<Crc> CrcOfFile(const QString& file_name, Crc (*update)(QByteArrayView, Crc)) {
  QFile file;
  if (!OpenRegularFile(file, ResolvePath(file_name))) return std::nullopt;
  Crc crc = 0;
  const qint64 size = file.size();
  qint64 done = 0;
  while (done < size) {
    const QByteArray chunk = file.read(kFileChunk);
    if (chunk.isEmpty()) return std::nullopt;
    crc = update(chunk, crc);
    done += chunk.size();
  }
  return crc;
}

QString Hex(std::uint32_t value) { return QString::number(value, 16).toUpper(); }

QString ErrorAnswer() { return QString::fromLatin1(kCrcErrorAnswer); }

}  // namespace

std::uint32_t ShopCrc32(QByteArrayView bytes, std::uint32_t crc) {
  return static_cast<std::uint32_t>(
      crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

std::uint16_t ShopCrc16(QByteArrayView bytes, std::uint16_t crc) {
  for (char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ kCrc16ReflectedPolynomial)
                      : static_cast<std::uint16_t>(crc >> 1);
    }
  }
  return crc;
}

QString AP_CRC::ComputeCRC16_ByteArray(QByteArrayView bytes, std::int32_t method) {
  if (method != kShopCrcMethod) return ErrorAnswer();
  crc16_ = ShopCrc16(bytes);
  return Hex(crc16_);
}

QString AP_CRC::ComputeCRC16_File(const QString& file_name, std::int32_t method) {
  if (method != kShopCrcMethod) return ErrorAnswer();
  const std::optional<std::uint16_t> crc = CrcOfFile<std::uint16_t>(file_name, &ShopCrc16);
  if (!crc) return ErrorAnswer();
  crc16_ = *crc;
  return Hex(crc16_);
}

QString AP_CRC::ComputeCRC16_String(const QString& text, std::int32_t method) {
  return ComputeCRC16_ByteArray(text.toUtf8(), method);
}

QString AP_CRC::ComputeCRC32_ByteArray(QByteArrayView bytes, std::int32_t method) {
  if (method != kShopCrcMethod) return ErrorAnswer();
  crc32_ = ShopCrc32(bytes);
  return Hex(crc32_);
}

QString AP_CRC::ComputeCRC32_File(const QString& file_name, std::int32_t method) {
  if (method != kShopCrcMethod) return ErrorAnswer();
  const std::optional<std::uint32_t> crc = CrcOfFile<std::uint32_t>(file_name, &ShopCrc32);
  if (!crc) return ErrorAnswer();
  crc32_ = *crc;
  return Hex(crc32_);
}

QString AP_CRC::ComputeCRC32_String(QString& text, std::int32_t method) {
  const QByteArray bytes = text.toUtf8();
  text = QString::fromUtf8(bytes);
  return ComputeCRC32_ByteArray(bytes, method);
}

Result<std::int32_t> CrcAnswerToInt32(const QString& answer) {
  if (answer.isEmpty() || answer.size() > kMaxHexDigits) {
    return Fail(QStringLiteral("the CRC answer \"%1\" is not a value").arg(answer));
  }
  bool ok = false;
  const std::uint32_t pattern = answer.toUInt(&ok, 16);
  // toUInt also takes a sign, blanks and "0x"; a hexadecimal digit is all a CRC answer holds.
  for (QChar c : answer)
    ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
  if (!ok) return Fail(QStringLiteral("the CRC answer \"%1\" is not a value").arg(answer));
  return static_cast<std::int32_t>(pattern);
}
