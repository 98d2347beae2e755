// Design files laid by hand from their byte tables (docs/formats.md), so that the readers are tested
// against the layouts themselves and not only against a writer of our own. Each stamped fixture
// carries a CRC that was computed apart from the program (CRC-32, IEEE, over the stated range) and
// is written here as a number.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Lays bytes at the offsets of a byte table; gaps stay zero.
class ByteLayout {
 public:
  ByteLayout& Put(qsizetype offset, QByteArrayView bytes) {
    if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes_[offset + i] = bytes[i];
    return *this;
  }
  // A signed 32-bit number, least significant byte first.
  ByteLayout& Long(qsizetype offset, std::uint32_t value) {
    const char le[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                        char((value >> 24) & 0xFF)};
    return Put(offset, QByteArrayView(le, 4));
  }
  QByteArray Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// The Long at an offset, read by hand.
inline std::uint32_t LongAt(const QByteArray& bytes, qsizetype offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[offset + i]);
  return value;
}

// Resource container: Lp = 3, Li = 5, La = 5; 81 bytes.
inline constexpr std::uint32_t kResourceFixtureCrc = 0x8AC8B455;  // CRC-32 of bytes 56 to 80
inline constexpr char kResourceFixtureId[] = "R3C0URCE1D0123456789ABCDEF012345";
inline QByteArray ResourceFixture() {
  return ByteLayout()
      .Put(0, "VNES")
      .Long(4, kResourceFixtureCrc)
      .Put(8, kResourceFixtureId)
      .Long(40, 1)    // size mode
      .Long(48, 640)  // width
      .Long(52, 480)  // height
      .Long(56, 3)    // Lp
      .Put(60, "pre")
      .Long(63, 5)  // Li at 60 + Lp
      .Put(67, "image")
      .Long(72, 5)  // La at 64 + Lp + Li
      .Put(76, "alpha")
      .Bytes();
}

// Template: signature "TPLT", L1 = 4, L2 = 20; 108 bytes.
inline constexpr std::uint32_t kTemplateFixtureCrc = 0xB75C3DAF;  // CRC-32 of bytes 44 to 107
inline constexpr char kTemplateFixtureId[] = "T3MPLATE1D0123456789ABCDEF012345";
inline QByteArray TemplateFixture() {
  return ByteLayout()
      .Put(0, "TPLT")
      .Long(4, kTemplateFixtureCrc)
      .Put(8, kTemplateFixtureId)
      .Long(40, 6)     // Version
      .Long(44, 3)     // AlbumSize
      .Long(48, 2400)  // Width
      .Long(52, 1800)  // Height
      .Long(60, 2)     // LayerCount
      .Long(64, 20)    // ProductPageCount
      .Long(76, 4)     // L1
      .Put(80, "prev")
      .Long(84, 20)  // L2 at 80 + L1
      .Put(88, "PAGEMARKERXYZ0123456")
      .Bytes();
}

// Layout: L1 = 4, L2 = 14; 110 bytes; no CRC.
inline QByteArray LayoutFixture() {
  return ByteLayout()
      .Put(0, "LOUT")
      .Put(8, QByteArray(32, 'L'))
      .Long(40, 6)  // Version
      .Long(44, 1)  // ShapeCode
      .Long(48, 11)
      .Long(52, 12)
      .Long(56, 13)
      .Long(60, 14)
      .Long(64, 15)
      .Long(68, 3)  // LayerCount
      .Long(72, 2)  // PhotoPlaceCount
      .Long(84, 4)  // L1
      .Put(88, "prev")
      .Long(92, 14)  // L2 at 88 + L1
      .Put(96, "PAGEMARKERXYZ!")
      .Bytes();
}

// Frame: L1 = 3, L2 = 5, L3 = 5, L4 = 4; 141 bytes.
inline constexpr std::uint32_t kFrameFixtureCrc = 0x38285303;  // CRC-32 of bytes 72 to 140
inline constexpr char kFrameFixtureId[] = "FRAME1D0123456789ABCDEF01234567 ";
inline constexpr char kFrameFixtureMaskId[] = "FRAMEMASK1D0123456789ABCDEF0123 ";
inline QByteArray FrameFixture() {
  return ByteLayout()
      .Put(0, "VNRM")
      .Long(4, kFrameFixtureCrc)
      .Put(8, kFrameFixtureId)
      .Put(40, kFrameFixtureMaskId)
      .Long(72, 7)    // ListNumber
      .Long(84, 10)   // MarginLeft
      .Long(88, 12)   // MarginTop
      .Long(92, 300)  // OpeningWidth
      .Long(96, 200)  // OpeningHeight
      .Long(100, 14)  // MarginRight
      .Long(104, 16)  // MarginBottom
      .Long(108, 3)   // L1
      .Put(112, "pre")
      .Long(115, 5)  // L2 at 112 + L1
      .Put(119, "image")
      .Long(124, 5)  // L3 at 116 + L1 + L2
      .Put(128, "alpha")
      .Long(133, 4)  // L4 at 120 + L1 + L2 + L3
      .Put(137, "mask")
      .Bytes();
}

// Mask: L1 = 3, L2 = 4; 67 bytes.
inline constexpr std::uint32_t kMaskFixtureCrc = 0x54A8F2E8;  // CRC-32 of bytes 36 to 66
inline constexpr char kMaskFixtureId[] = "MASK1D0123456789ABCDEF012345678 ";
inline QByteArray MaskFixture() {
  return ByteLayout()
      .Put(0, "VNMK")
      .Long(4, kMaskFixtureCrc)
      .Put(8, kMaskFixtureId)
      .Long(40, 3)    // ListNumber
      .Long(44, 500)  // MaskWidth
      .Long(48, 400)  // MaskHeight
      .Long(52, 3)    // L1
      .Put(56, "pre")
      .Long(59, 4)  // L2 at 56 + L1
      .Put(63, "mask")
      .Bytes();
}

// CRC-32 of the one byte "a".
inline constexpr std::uint32_t kCrcOfA = 0xE8B7BE43;

// The bytes before crc_start followed by the one byte "a", stamped with its CRC.
inline QByteArray OneCoveredByte(const QByteArray& bytes, qsizetype crc_start) {
  return ByteLayout().Put(0, bytes.first(crc_start)).Long(4, kCrcOfA).Put(crc_start, "a").Bytes();
}

// The bytes with every bit of one byte inverted.
inline QByteArray Flipped(QByteArray bytes, qsizetype offset) {
  bytes[offset] = char(~bytes[offset]);
  return bytes;
}
