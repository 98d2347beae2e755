/*
 * Runs PNG streams built from chosen raw bytes through PngReader and compares pixels, then drives
 * Inflater and its table builder directly. Own decodes with a fresh reader, without the platform
 * decoder unless a test passes other options. LoadStream returning true means that the stream was
 * claimed as a PNG, not that it was decoded; a failed decode leaves the bitmap's handle at 0, so
 * the handle is checked as well. With zlib switched on, Inflater is still the fallback when zlib
 * refuses, and LastDecoder tells which of them produced the picture.
 */
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/inflate.h"
#include "engine/imageload/png_reader.h"
#include "picture_bytes.h"
#include "test_support.h"

#include <zlib.h>

namespace {
// The first option is the platform decoder, the second zlib; with both off, Inflater does the work
// alone.
constexpr PngReader::Options kOwn{false, true};
constexpr PngReader::Options kOwnInflater{false, false};

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}

// Decodes with our own path; the result and the bitmap.
struct Decoded {
  bool png = false;
  AlphaBitmap bitmap;
};
Decoded Own(const QByteArray& png, PngReader::Options options = kOwn) {
  Decoded d;
  d.png = PngReader(options).LoadStream(png, d.bitmap);
  return d;
}

std::vector<std::uint8_t> ToVector(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

// The last byte belongs to the Adler-32 checksum, so the deflate data stays valid and the final
// check is what fails. The stream must not be empty.
QByteArray WithWrongTrailer(QByteArray zlib_stream) {
  zlib_stream[zlib_stream.size() - 1] = char(zlib_stream[zlib_stream.size() - 1] ^ 1);
  return zlib_stream;
}
}  // namespace

TEST(PngReader, ReconstructsPixelsByTheReadersRules) {
  struct Case {
    const char* name;
    int depth, colour_type;
    QByteArray raw;  // one row, its filter byte first
    int width;
    QByteArray extra;
    QRgb expected;  // premultiplied, of pixel (0, 0)
  };
  // With alpha 128, the samples 200, 100 and 50 become 200 * 128 / 255 = 100, 50 and 25, fractions
  // dropped. Grey widens to the full range, so 4-bit 9 is 9 * 17 = 153 and 2-bit 2 is 2 * 85 =
  // 170. A tRNS key is compared before the sample is reduced: 0x1234 and the key 0x1212 share a
  // high byte, yet the pixel stays opaque. Palette index 4 lies past the three tRNS entries and
  // keeps alpha 255. Filter 7 is outside PNG's range of 0 to 4.
  const Case cases[] = {
      {"RGBA premultiplied", 8, 6, Bytes({0, 200, 100, 50, 128}), 1, {}, qRgba(100, 50, 25, 128)},
      {"RGBA alpha 0", 8, 6, Bytes({0, 200, 100, 50, 0}), 1, {}, 0},
      {"16-bit sample to its high byte",
       16,
       2,
       Bytes({0, 0x12, 0xAB, 0, 1, 0xFF, 0xFF}),
       1,
       {},
       qRgba(0x12, 0, 0xFF, 255)},
      {"4-bit grey 9", 4, 0, Bytes({0, 0x90}), 1, {}, qRgba(153, 153, 153, 255)},
      {"2-bit grey 2", 2, 0, Bytes({0, 0x80}), 1, {}, qRgba(170, 170, 170, 255)},
      {"1-bit grey key 1 makes white transparent", 1, 0, Bytes({0, 0x80}), 1, PngChunk("tRNS", Bytes({0, 1})),
       0},
      {"4-bit grey key 5", 4, 0, Bytes({0, 0x50}), 1, PngChunk("tRNS", Bytes({0, 5})), 0},
      {"16-bit grey key compares the whole sample", 16, 0, Bytes({0, 0x12, 0x34}), 1,
       PngChunk("tRNS", Bytes({0x12, 0x12})), qRgba(0x12, 0x12, 0x12, 255)},
      {"16-bit colour key equal in every bit", 16, 2, Bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), 1,
       PngChunk("tRNS", Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})), 0},
      {"16-bit colour key differing in low bytes only", 16, 2, Bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}),
       1, PngChunk("tRNS", Bytes({0x12, 0x35, 0x56, 0x78, 0x9A, 0xBC})), qRgba(0x12, 0x56, 0x9A, 255)},
      {"palette with 3 tRNS entries", 8, 3, Bytes({0, 4}), 1,
       PngChunk("PLTE", QByteArray(15, char(90))) + PngChunk("tRNS", Bytes({0, 0, 0})),
       qRgba(90, 90, 90, 255)},
      {"bad tRNS CRC drops only the transparency", 8, 2, Bytes({0, 1, 2, 3}), 1,
       PngChunk("tRNS", Bytes({0, 1, 0, 2, 0, 3}), false), qRgba(1, 2, 3, 255)},
      {"filter 7 keeps the stored bytes", 8, 2, Bytes({7, 9, 8, 7}), 1, {}, qRgba(9, 8, 7, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Own(Png(std::uint32_t(c.width), 1, c.depth, c.colour_type, c.raw, c.extra));
    EXPECT_TRUE(d.png);
    ASSERT_NE(d.bitmap.handle(), 0);
    EXPECT_EQ(d.bitmap.Image().pixel(0, 0), c.expected);
  }
}

TEST(PngReader, PaethRowUsesTheRowAbove) {
  // Row 0 grey (10, 20); row 1 Paeth of (4, 5): 10 + 4 = 14, then left 14, above 20, upper left 10 -> 20 + 5.
  const Decoded d = Own(Png(2, 2, 8, 0, Bytes({0, 10, 20, 4, 4, 5})));
  // At the second pixel the Paeth estimate is 14 + 20 - 10 = 24, which is 10 from the left, 4 from
  // above and 14 from the upper left, so the value above wins. The left value is the reconstructed
  // 14, not the stored 4.
  ASSERT_NE(d.bitmap.handle(), 0);
  EXPECT_EQ(qRed(d.bitmap.Image().pixel(0, 1)), 14);
  EXPECT_EQ(qRed(d.bitmap.Image().pixel(1, 1)), 25);
}

// The flag does not depend on the pixels: opaque truecolour reports alpha, plain grey does not,
// and grey with a tRNS key does although its sample 1 differs from the key 9.
TEST(PngReader, AlphaFlagByColourType) {
  EXPECT_TRUE(Own(Png(1, 1, 8, 2, Bytes({0, 1, 2, 3}))).bitmap.Alpha());
  EXPECT_FALSE(Own(Png(1, 1, 8, 0, Bytes({0, 1}))).bitmap.Alpha());
  EXPECT_TRUE(Own(Png(1, 1, 8, 0, Bytes({0, 1}), PngChunk("tRNS", Bytes({0, 9})))).bitmap.Alpha());
}

// A pass without columns or rows adds nothing to the raw data, not even a filter byte; each row
// that exists brings its own.
TEST(PngReader, InterlacedEdgeSizes) {
  // 1 x 1: only pass 1 has data.
  Decoded d = Own(Png(1, 1, 8, 2, Bytes({0, 5, 6, 7}), {}, 1));
  ASSERT_NE(d.bitmap.handle(), 0);
  EXPECT_EQ(d.bitmap.Image().pixel(0, 0), qRgba(5, 6, 7, 255));
  // 1 x 3: passes 1, 5 and 7 hold a row each (rows 0, 2, 1); the others have no columns.
  d = Own(Png(1, 3, 8, 0, Bytes({0, 1, 0, 3, 0, 2}), {}, 1));
  ASSERT_NE(d.bitmap.handle(), 0);
  EXPECT_EQ(qRed(d.bitmap.Image().pixel(0, 1)), 2);
  EXPECT_EQ(qRed(d.bitmap.Image().pixel(0, 2)), 3);
  // An unknown filter in an interlaced image leaves the bitmap empty.
  d = Own(Png(1, 1, 8, 2, Bytes({7, 5, 6, 7}), {}, 1));
  // Without interlacing the same filter 7 keeps the stored bytes and gives a picture.
  EXPECT_TRUE(d.png);
  EXPECT_EQ(d.bitmap.handle(), 0);
}

TEST(PngReader, DamagedContainersDecodeNothingButAreClaimed) {
  const QByteArray sig("\x89PNG\r\n\x1a\n", 8);
  const QByteArray idat = PngChunk("IDAT", ZlibCompress(Bytes({0, 1, 2, 3})));
  const QByteArray header = PngHeader(1, 1, 8, 2);
  struct Case {
    const char* name;
    QByteArray png;
    // False where the default options, platform decoder included, are not expected to refuse the
    // stream; the loop then leaves that combination out.
    bool platform_refuses = true;
  };
  // 4000 x 4000 RGBA needs 4000 * 16001 raw bytes, far beyond what deflate, at about 1032 to 1,
  // can hold in a few bytes. A 2 x 2 RGBA picture at 2 bits has rows of 2 bytes, where 8-bit
  // pixels would take 8. Six PLTE bytes are two colours, so index 2 is the first outside. The 0xff
  // bytes come right after the 2-byte zlib header and select the reserved block type.
  const Case cases[] = {
      {"no IEND", sig + header + idat},
      {"IDAT CRC",
       sig + header + PngChunk("IDAT", ZlibCompress(Bytes({0, 1, 2, 3})), false) + PngChunk("IEND", {})},
      {"IHDR CRC", sig + PngChunk("IHDR", header.mid(8, 13), false) + idat + PngChunk("IEND", {})},
      {"no IDAT", sig + header + PngChunk("IEND", {})},
      {"too large for our limit", sig + PngHeader(30000, 30000, 8, 6) + idat + PngChunk("IEND", {})},
      {"more pixels than the data can hold", sig + PngHeader(4000, 4000, 8, 6) + idat + PngChunk("IEND", {})},
      {"palette index past PLTE", Png(1, 1, 8, 3, Bytes({0, 2}), PngChunk("PLTE", QByteArray(6, '\1'))),
       false},
      {"PLTE not a multiple of 3", Png(1, 1, 8, 3, Bytes({0, 0}), PngChunk("PLTE", QByteArray(4, '\1')))},
      {"RGBA at 2 bits, whose pixels reach past their rows", Png(2, 2, 2, 6, QByteArray(6, '\0'))},
      {"palette at 16 bits", Png(1, 1, 16, 3, QByteArray(3, '\0'), PngChunk("PLTE", QByteArray(6, '\1')))},
      {"chunk length with its top bit set", sig + header + QByteArray("\x80\0\0\0IDAT", 8) + idat},
      {"damaged deflate data",
       sig + header + PngChunk("IDAT", ZlibCompress(Bytes({0, 1, 2, 3})).replace(2, 3, "\xff\xff\xff")) +
           PngChunk("IEND", {})},
      {"more image data than asked for, with a wrong trailer",
       sig + PngHeader(3, 2, 8, 0) + PngChunk("IDAT", WithWrongTrailer(ZlibCompress(QByteArray(400, '\0')))) +
           PngChunk("IEND", {}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto options : {kOwn, kOwnInflater, PngReader::Options{}}) {
      if (options.platform_decoder && !c.platform_refuses) continue;
      const Decoded d = Own(c.png, options);
      EXPECT_TRUE(d.png);
      EXPECT_EQ(d.bitmap.handle(), 0);
    }
  }
  AlphaBitmap bitmap;
  EXPECT_FALSE(PngReader(kOwn).LoadStream(QByteArray("\x89PNG\r\n\x1a", 7), bitmap));
}

TEST(PngReader, SplitAndInterleavedImageDataDecodeAlike) {
  QByteArray raw;
  // Each row is filter 1 (Sub) and two RGB pixels. Pieces of 5 bytes cut the zlib stream without
  // regard to its structure, and the tEXt chunks between them must not end the collection of image
  // data.
  for (int y = 0; y < 8; ++y) raw += Bytes({1, y, 2 * y, 3 * y, 9, 9, 9});
  const QByteArray compressed = ZlibCompress(raw);
  QByteArray chunks;
  for (qsizetype at = 0; at < compressed.size(); at += 5) {
    chunks += PngChunk("IDAT", compressed.mid(at, 5));
    chunks += PngChunk("tEXt", "note");
  }
  const QByteArray split =
      QByteArray("\x89PNG\r\n\x1a\n", 8) + PngHeader(2, 8, 8, 2) + chunks + PngChunk("IEND", {});
  const Decoded whole = Own(Png(2, 8, 8, 2, raw));
  const Decoded pieces = Own(split);
  ASSERT_NE(whole.bitmap.handle(), 0);
  EXPECT_EQ(pieces.bitmap.Image(), whole.bitmap.Image());
}

TEST(PngReader, InflaterTakesOverWhenZlibRefuses) {
  // More image data than the header asks for: zlib reports a full buffer; our inflater keeps the
  // expected size, filled by a back-reference, decodes the rest to check the trailer, and counts
  // that as done.
  const QByteArray raw(4 * 100, '\0');
  PngReader reader(kOwn);
  AlphaBitmap bitmap;
  EXPECT_TRUE(reader.LoadStream(Png(3, 2, 8, 0, raw), bitmap));
  ASSERT_NE(bitmap.handle(), 0);
  EXPECT_EQ(reader.LastDecoder(), PngReader::Decoder::Inflater);
  // A 3 x 2 grey picture needs 2 * (1 + 3) = 8 raw bytes. This load on the same reader gives
  // exactly that, so zlib finishes and LastDecoder has to change back.
  EXPECT_TRUE(reader.LoadStream(Png(3, 2, 8, 0, QByteArray(8, '\0')), bitmap));
  EXPECT_EQ(reader.LastDecoder(), PngReader::Decoder::Zlib);
}

TEST(PngReader, WritesAPngOfTheSamePixels) {
  const Decoded d = Own(Png(2, 1, 8, 6, Bytes({0, 200, 100, 50, 128, 1, 2, 3, 255})));
  ASSERT_NE(d.bitmap.handle(), 0);
  QByteArray png;
  ASSERT_TRUE(PngReader().SaveTo({}, &png, d.bitmap));
  const Decoded back = Own(png);
  ASSERT_NE(back.bitmap.handle(), 0);
  // Premultiplying has already rounded the colours at alpha 128, so just the alpha is compared
  // there; the opaque pixel must come back exactly.
  EXPECT_EQ(qAlpha(back.bitmap.Image().pixel(0, 0)), 128);
  EXPECT_EQ(back.bitmap.Image().pixel(1, 0), d.bitmap.Image().pixel(1, 0));
  ScratchFolder folder;
  ASSERT_TRUE(PngReader().SaveTo(folder.File("out.png"), nullptr, d.bitmap));
  AlphaBitmap from_file;
  EXPECT_TRUE(from_file.LoadPicture_File(folder.File("out.png")));
  EXPECT_EQ(from_file.ImageType(), PicPng);
  EXPECT_FALSE(PngReader().SaveTo({}, &png, AlphaBitmap()));
  // A picture without alpha is written opaque, whatever its fourth bytes hold.
  AlphaBitmap opaque;
  ASSERT_TRUE(opaque.LoadPicture_Stream(Bmp32(4, 4, QByteArray(64, '\0').replace(0, 3, "\x10\x20\x30"))));
  ASSERT_FALSE(opaque.Alpha());
  ASSERT_TRUE(PngReader().SaveTo({}, &png, opaque));
  const Decoded written = Own(png);
  ASSERT_NE(written.bitmap.handle(), 0);
  // BMP rows are stored bottom first and blue first, so the first stored pixel lands at (0, 3)
  // with 0x30 as its red.
  EXPECT_EQ(written.bitmap.Image().pixel(0, 3), qRgba(0x30, 0x20, 0x10, 255));
  EXPECT_EQ(qAlpha(written.bitmap.Image().pixel(1, 0)), 255);
}

TEST(Inflater, MatchesZlibOnEveryBlockKind) {
  QByteArray data;
  for (int i = 0; i < 5000; ++i) data.append(char((i * 7) % 251 ^ (i / 97)));
  // Level 0 gives stored blocks; at the other levels Z_FIXED forces the fixed codes and
  // Z_HUFFMAN_ONLY leaves out back-references.
  for (int level : {0, 1, 9}) {
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY}) {
      z_stream stream{};
      deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy);
      QByteArray compressed(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
      stream.next_in = reinterpret_cast<Bytef*>(data.data());
      stream.avail_in = uInt(data.size());
      stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
      stream.avail_out = uInt(compressed.size());
      deflate(&stream, Z_FINISH);
      compressed.resize(qsizetype(stream.total_out));
      deflateEnd(&stream);
      std::vector<std::uint8_t> out(std::size_t(data.size()));
      EXPECT_TRUE(Inflater().Inflate(out, ToVector(compressed), false)) << level << "/" << strategy;
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())), data);
      // A wrong trailer fails, as it does in zlib.
      compressed[compressed.size() - 1] = char(compressed[compressed.size() - 1] ^ 1);
      EXPECT_FALSE(Inflater().Inflate(out, ToVector(compressed), false));
    }
  }
}

TEST(Inflater, StoredBlocksAndTheirChecks) {
  const QByteArray payload("hello");
  // The zlib header 78 01, then 01 for a final stored block, LEN 5 low byte first and NLEN, its
  // complement 0xfffa. The length 7 is given because of the zero byte.
  const QByteArray stored = QByteArray("\x78\x01\x01\x05\x00\xfa\xff", 7) + payload;
  const std::uint32_t adler = Adler32({reinterpret_cast<const std::uint8_t*>(payload.data()), 5});
  QByteArray trailer;
  for (int i = 3; i >= 0; --i) trailer.append(char((adler >> (8 * i)) & 0xFF));
  std::vector<std::uint8_t> out(5);
  EXPECT_TRUE(Inflater().Inflate(out, ToVector(stored + trailer), false));
  EXPECT_EQ(out[4], 'o');
  QByteArray bad = stored + trailer;
  bad[5] = 0;  // NLEN no longer the complement of LEN
  EXPECT_FALSE(Inflater().Inflate(out, ToVector(bad), false));
  std::vector<std::uint8_t> small(4);
  EXPECT_FALSE(Inflater().Inflate(small, ToVector(stored + trailer), false));  // does not fit
}

TEST(Inflater, BackReferencesAndTheOutputEnd) {
  // Fixed block: literal 'a', then length 10 at distance 1, end of block.
  // Written with zlib so the bits are right, then checked against what a copy must give.
  const QByteArray data(11, 'a');
  const QByteArray compressed = ZlibCompress(data);
  std::vector<std::uint8_t> out(11);
  ASSERT_TRUE(Inflater().Inflate(out, ToVector(compressed), false));
  EXPECT_EQ(std::count(out.begin(), out.end(), 'a'), 11);
  // Smaller output: the excess comes from the back-reference, and the trailer is still checked.
  std::vector<std::uint8_t> shorter(6);
  // The literal and five bytes of the copy fill the six; the other five are dropped but still
  // count for the checksum.
  EXPECT_TRUE(Inflater().Inflate(shorter, ToVector(compressed), false));
  EXPECT_FALSE(Inflater().Inflate(shorter, ToVector(WithWrongTrailer(compressed)), false));
  // Far more excess than the output is taken as damaged.
  std::vector<std::uint8_t> four(4);
  EXPECT_FALSE(Inflater().Inflate(four, ToVector(ZlibCompress(QByteArray(3 << 20, 'a'))), false));
  // Excess from literals fails.
  const QByteArray literals = ZlibCompress("abcdefghij", 0);
  std::vector<std::uint8_t> tiny(3);
  EXPECT_FALSE(Inflater().Inflate(tiny, ToVector(literals), false));
  // A final block that ends early leaves the rest of the buffer as it was.
  std::vector<std::uint8_t> larger(20, 0);
  EXPECT_TRUE(Inflater().Inflate(larger, ToVector(compressed), false));
  // The true result above does not tell that 11 of the 20 bytes were produced.
  EXPECT_EQ(larger[11], 0);
}

TEST(Inflater, OnlyCompleteCodesBuild) {
  // BuildHuffmanTable returns 0 on success and takes the highest index, not the count: 2 for three
  // lengths. A code is complete when the sum of 2^-length is 1: {1, 2, 2} gives 1/2 + 1/4 + 1/4, a
  // single length 1 gives 1/2, and three of length 1 give 3/2. A length of 0 marks an unused
  // symbol.
  Inflater::Table table;
  const std::uint8_t single[2] = {1, 0};
  EXPECT_NE(Inflater::BuildHuffmanTable(table, single, 1), 0);  // incomplete: one code of length 1
  const std::uint8_t over[3] = {1, 1, 1};
  EXPECT_NE(Inflater::BuildHuffmanTable(table, over, 2), 0);
  const std::uint8_t none[3] = {0, 0, 0};
  EXPECT_NE(Inflater::BuildHuffmanTable(table, none, 2), 0);
  const std::uint8_t good[3] = {1, 2, 2};
  EXPECT_EQ(Inflater::BuildHuffmanTable(table, good, 2), 0);
  EXPECT_EQ(table.shortest, 1);
  EXPECT_EQ(table.longest, 2);
}

TEST(PngReader, OneReaderUsedTwiceForgetsThePreviousPicture) {
  // Palette, transparency and alpha flag have to be reset on each load; a leftover tRNS could make
  // the grey picture report alpha.
  PngReader reader(kOwn);
  AlphaBitmap bitmap;
  // A palette picture with transparency, then a grey one: nothing of the first carries over.
  reader.LoadStream(
      Png(1, 1, 8, 3, Bytes({0, 0}), PngChunk("PLTE", Bytes({9, 9, 9})) + PngChunk("tRNS", Bytes({0}))),
      bitmap);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), 0u);
  reader.LoadStream(Png(1, 1, 8, 0, Bytes({0, 200})), bitmap);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), qRgba(200, 200, 200, 255));
  EXPECT_FALSE(bitmap.Alpha());
}
