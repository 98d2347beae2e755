// The CRC service: CRC values of byte arrays, files and texts as the hexadecimal answers that the
// design-file tests compare with the values that the shop stamps into its files. The variant lives in
// one function each (ShopCrc32, ShopCrc16), so that it can be changed in one place.
#pragma once

#include "platform/result.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The method number that every caller passes: the CRC-32 with which the shop stamps its files.
inline constexpr std::int32_t kShopCrcMethod = 2;

// The answer of every member when the CRC cannot be computed (an unknown method, an unreadable file).
inline constexpr char kCrcErrorAnswer[] = "Error";

// The CRC-32 of the shop's files: zlib's crc32, the IEEE 802.3 polynomial in reflected form,
// initial value and final XOR FFFFFFFF ("123456789" gives CBF43926). `crc` continues a value over
// further bytes; 0 starts one.
std::uint32_t ShopCrc32(QByteArrayView bytes, std::uint32_t crc = 0);

// The 16-bit CRC of the same service: polynomial 8005 in reflected form, initial value 0, no final
// XOR ("123456789" gives BB3D). `crc` continues a value over further bytes.
std::uint16_t ShopCrc16(QByteArrayView bytes, std::uint16_t crc = 0);

// A fresh object for each use. Every member takes its input and a method number; only
// kShopCrcMethod is known, any other answers kCrcErrorAnswer. A value is answered as upper-case
// hexadecimal digits without leading zeros ("0", "1F", "ABCD", "FFFFFFFF").
class AP_CRC {
 public:
  QString ComputeCRC16_ByteArray(QByteArrayView bytes, std::int32_t method);
  QString ComputeCRC16_File(const QString& file_name, std::int32_t method);
  QString ComputeCRC16_String(const QString& text, std::int32_t method);
  QString ComputeCRC32_ByteArray(QByteArrayView bytes, std::int32_t method);
  QString ComputeCRC32_File(const QString& file_name, std::int32_t method);
  // Takes the text as UTF-8, the program's code page, and gives the caller back the text that those
  // bytes read as (a lone surrogate, which UTF-8 cannot hold, comes back as "?").
  QString ComputeCRC32_String(QString& text, std::int32_t method);

 private:
  std::uint16_t crc16_ = 0;  // the last 16-bit value computed
  std::uint32_t crc32_ = 0;  // the last 32-bit value computed
};

// Reads an answer back as the 32-bit pattern stored in the files ("FFFFFFFF" is -1). Only one to
// eight hexadecimal digits convert, so kCrcErrorAnswer fails (a reading that stopped at the first
// character that is not a digit would take its "E" for 14).
Result<std::int32_t> CrcAnswerToInt32(const QString& answer);
