#include "engine/core/crc_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <climits>

namespace {

QByteArray Raw(const char* bytes, qsizetype size) { return QByteArray(bytes, size); }

}  // namespace

// The variant is pinned by the check values of the two CRCs: a change of polynomial, initial value,
// final XOR or bit order changes them.
TEST(CrcVariant, CheckValuesOfTheShopsCrcs) {
  EXPECT_EQ(ShopCrc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(ShopCrc32("a"), 0xE8B7BE43u);  // a one-byte array
  EXPECT_EQ(ShopCrc32(""), 0u);
  EXPECT_EQ(ShopCrc32("6789", ShopCrc32("12345")), 0xCBF43926u);
  EXPECT_EQ(ShopCrc16("123456789"), 0xBB3Du);
  EXPECT_EQ(ShopCrc16("6789", ShopCrc16("12345")), 0xBB3Du);
}

// Inputs whose CRC is the value wanted were solved for beforehand; the answer is upper-case hex
// without leading zeros, the top bit set giving all eight digits.
TEST(AP_CRC, AnswersTheValueAsUpperCaseHexWithoutLeadingZeros) {
  struct Case {
    QByteArray bytes;
    const char* answer;
  };
  const Case cases[] = {
      {QByteArray(), "0"},
      {Raw("\x4e\x64\x5a\xb7", 4), "1F"},
      {Raw("\xcc\x47\xe1\x3c", 4), "ABCD"},
      {Raw("\xff\xff\xff\xff", 4), "FFFFFFFF"},
      {Raw("\x4e\x85\xec\x36", 4), "80000000"},
      {QByteArray("123456789"), "CBF43926"},
  };
  for (const Case& c : cases) {
    AP_CRC crc;
    EXPECT_EQ(crc.ComputeCRC32_ByteArray(c.bytes, kShopCrcMethod), QString::fromLatin1(c.answer)) << c.answer;
  }
  AP_CRC crc16;
  EXPECT_EQ(crc16.ComputeCRC16_ByteArray(QByteArray(), kShopCrcMethod), "0");
  EXPECT_EQ(crc16.ComputeCRC16_ByteArray(Raw("\xef\xda", 2), kShopCrcMethod), "ABCD");
  EXPECT_EQ(crc16.ComputeCRC16_ByteArray(Raw("\xfd\x3f", 2), kShopCrcMethod), "8000");
}

TEST(AP_CRC, AnUnknownMethodOrAnUnreadableFileAnswersError) {
  ScratchFolder folder;
  const QString file = folder.Put("digits.txt", "123456789");
  AP_CRC crc;
  QString text = QStringLiteral("123456789");
  for (std::int32_t method : {0, 1, 3, -1}) {
    EXPECT_EQ(crc.ComputeCRC32_ByteArray("123456789", method), "Error");
    EXPECT_EQ(crc.ComputeCRC32_File(file, method), "Error");
    EXPECT_EQ(crc.ComputeCRC32_String(text, method), "Error");
    EXPECT_EQ(crc.ComputeCRC16_ByteArray("123456789", method), "Error");
    EXPECT_EQ(crc.ComputeCRC16_File(file, method), "Error");
    EXPECT_EQ(crc.ComputeCRC16_String(text, method), "Error");
  }
  for (const QString& missing : {folder.File("none.txt"), folder.Path(), QString()}) {
    EXPECT_EQ(crc.ComputeCRC32_File(missing, kShopCrcMethod), "Error") << missing;
    EXPECT_EQ(crc.ComputeCRC16_File(missing, kShopCrcMethod), "Error") << missing;
  }
}

TEST(AP_CRC, FilesAndTextsGiveTheCrcOfTheirBytes) {
  ScratchFolder folder;
  // More than one read chunk, so that the file's CRC is carried over reads.
  QByteArray big(200000, 'x');
  big.append("end");
  const QString file = folder.Put("Data/Big.bin", big);
  AP_CRC crc;
  EXPECT_EQ(crc.ComputeCRC32_File(file, kShopCrcMethod), crc.ComputeCRC32_ByteArray(big, kShopCrcMethod));
  EXPECT_EQ(crc.ComputeCRC16_File(file, kShopCrcMethod), crc.ComputeCRC16_ByteArray(big, kShopCrcMethod));
  // A stored path in another letter case and with backslashes finds the file.
  EXPECT_EQ(crc.ComputeCRC32_File(folder.Path() + "\\DATA\\big.bin", kShopCrcMethod),
            crc.ComputeCRC32_ByteArray(big, kShopCrcMethod));

  QString text = QStringLiteral("123456789");
  EXPECT_EQ(crc.ComputeCRC32_String(text, kShopCrcMethod), "CBF43926");
  EXPECT_EQ(crc.ComputeCRC16_String(text, kShopCrcMethod), "BB3D");
  // Texts are taken as UTF-8; the 32-bit member hands back what those bytes read as.
  QString chinese = QStringLiteral("相簿");
  EXPECT_EQ(crc.ComputeCRC32_String(chinese, kShopCrcMethod),
            crc.ComputeCRC32_ByteArray(QStringLiteral("相簿").toUtf8(), kShopCrcMethod));
  EXPECT_EQ(chinese, QStringLiteral("相簿"));
  QString lone_surrogate = QString(QChar(0xD800)) + QStringLiteral("a");
  (void)crc.ComputeCRC32_String(lone_surrogate, kShopCrcMethod);
  EXPECT_EQ(lone_surrogate, QStringLiteral("?a"));
}

TEST(CrcAnswerToInt32, ReadsOnlyHexDigitsBackAsA32BitPattern) {
  struct Case {
    const char* answer;
    bool converts;
    std::int32_t pattern;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"1F", true, 31},
      {"ABCD", true, 43981},
      {"abcd", true, 43981},
      {"FFFFFFFF", true, -1},
      {"80000000", true, INT_MIN},
      {"CBF43926", true, std::int32_t(0xCBF43926u)},
      {"Error", false, 0},  // a reading that stopped at the first non-digit would give E = 14
      {"E", true, 14},
      {"", false, 0},
      {"100000000", false, 0},  // nine digits
      {"-1", false, 0},
      {"+1F", false, 0},
      {" 1F", false, 0},
      {"0x1F", false, 0},
      {"&H1F", false, 0},
  };
  for (const Case& c : cases) {
    const Result<std::int32_t> pattern = CrcAnswerToInt32(QString::fromLatin1(c.answer));
    ASSERT_EQ(pattern.has_value(), c.converts) << c.answer;
    if (c.converts) {
      EXPECT_EQ(*pattern, c.pattern) << c.answer;
    }
  }
}
