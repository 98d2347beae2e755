/*
 * Assembles BMP, GIF, ICO and PNG streams by appending fields in file order. BMP, GIF and ICO
 * numbers go through U16 and U32, low byte first; PNG numbers go through U32Big, high byte first.
 * Sizes and indices are written as given, without a check against the data, which lets a test make
 * a header that disagrees with its contents. Png combines PngHeader, PngChunk and ZlibCompress,
 * while the IconBitmap functions make the data that Icon places behind its directory.
 */
#include "picture_bytes.h"

#include <QtEndian>

#include <zlib.h>

namespace {
void U16(QByteArray& out, int v) {
  out.append(char(v & 0xFF));
  out.append(char((v >> 8) & 0xFF));
}
void U32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}
void U32Big(QByteArray& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
}

// LZW without compression: every index goes out as its own code, the code size following the
// table that the decoder builds; a clear code starts each run so the table never fills.
QByteArray LzwLiteral(const QByteArray& indices, int min_code_size) {
  QByteArray out;
  std::uint32_t bits = 0;
  int count = 0;
  // Codes are packed from the lowest bit up. At most 7 bits wait from the previous call, so even a
  // 12-bit code fits in the 32.
  auto put = [&](int code, int size) {
    bits |= std::uint32_t(code) << count;
    count += size;
    while (count >= 8) {
      out.append(char(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  const int clear = 1 << min_code_size;
  int size = min_code_size + 1;
  int next = clear + 2;
  bool first = true;
  for (int i = 0; i < indices.size(); ++i) {
    // The clear code still goes out at the old size; the codes after it start again at
    // min_code_size + 1 bits.
    if (i % 64 == 0) {
      put(clear, size);
      size = min_code_size + 1;
      next = clear + 2;
      first = true;
    }
    put(std::uint8_t(indices[i]), size);
    // The decoder adds no table entry for the first code after a clear, having no code before it.
    // With a minimum size of 4, next starts at 18 and reaches 32 after the fifteenth index, so the
    // sixteenth is written in 6 bits; growing one code earlier or later would put the decoder out
    // of step.
    if (!first) {
      ++next;
      if (next == (1 << size) && size < 12) ++size;
    }
    first = false;
  }
  put(clear + 1, size);
  if (count > 0) out.append(char(bits & 0xFF));
  return out;
}
}  // namespace

QByteArray Bmp32(int width, int height, const QByteArray& pixels) {
  QByteArray out("BM");
  U32(out, 54 + pixels.size());
  U32(out, 0);
  U32(out, 54);
  U32(out, 40);
  U32(out, std::uint32_t(width));
  U32(out, std::uint32_t(height));
  U16(out, 1);
  U16(out, 32);
  U32(out, 0);
  U32(out, pixels.size());
  for (int i = 0; i < 4; ++i) U32(out, 0);
  return out + pixels;
}

QByteArray Gif(const char* signature, int screen_width, int screen_height, const QByteArray& palette,
               const QList<GifImage>& images) {
  QByteArray out(signature);
  U16(out, screen_width);
  U16(out, screen_height);
  // The table holds 2 << table_bits colours: 48 palette bytes give 3, hence 16 colours and the
  // flag byte 0x83. A palette between two sizes is padded with zeros below.
  int table_bits = 0;
  while ((2 << table_bits) * 3 < palette.size()) ++table_bits;
  out.append(char(palette.isEmpty() ? 0 : 0x80 | table_bits));
  out.append('\0');
  out.append('\0');
  QByteArray table = palette;
  table.resize(palette.isEmpty() ? 0 : (2 << table_bits) * 3, '\0');
  out += table;
  for (const GifImage& image : images) {
    if (image.control_extension) {
      out += QByteArray("\x21\xF9\x04", 3);
      out.append(char(image.transparent_index >= 0 ? 1 : 0));
      U16(out, 0);
      out.append(char(image.transparent_index >= 0 ? image.transparent_index : 0));
      out.append('\0');
    }
    out.append(',');
    U16(out, image.left);
    U16(out, image.top);
    U16(out, image.width);
    U16(out, image.height);
    out.append('\0');
    const int min_code_size = std::max(2, table_bits + 1);
    out.append(char(min_code_size));
    const QByteArray data = LzwLiteral(image.indices, min_code_size);
    // A sub-block's length is one byte, so the data is cut at 255; a zero length ends the chain.
    for (qsizetype at = 0; at < data.size(); at += 255) {
      const QByteArray block = data.mid(at, 255);
      out.append(char(block.size()));
      out += block;
    }
    out.append('\0');
  }
  out.append(';');
  return out;
}

QByteArray Icon(int type, const QList<IconEntry>& entries) {
  QByteArray out;
  U16(out, 0);
  U16(out, type);
  U16(out, int(entries.size()));
  // Data starts after the 6-byte header and 16 bytes an entry, so at 22 for one entry. The last
  // loop must keep the order of this one, or the offsets point at the wrong data.
  std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
  for (const IconEntry& e : entries) {
    out.append(char(e.width & 0xFF));
    out.append(char(e.height & 0xFF));
    out.append('\0');
    out.append('\0');
    U16(out, 1);
    U16(out, e.bit_count);
    U32(out, std::uint32_t(e.data.size()));
    U32(out, offset);
    offset += std::uint32_t(e.data.size());
  }
  for (const IconEntry& e : entries) out += e.data;
  return out;
}

static QByteArray InfoHeader(int width, int height, int bits) {
  QByteArray out;
  U32(out, 40);
  U32(out, std::uint32_t(width));
  // An icon's header height covers the colour rows and the mask rows, hence twice the picture's.
  U32(out, std::uint32_t(height * 2));
  U16(out, 1);
  U16(out, bits);
  for (int i = 0; i < 6; ++i) U32(out, 0);
  return out;
}

QByteArray IconBitmap32(int width, int height, const QByteArray& bgra) {
  const int mask_row = ((width + 31) / 32) * 4;
  return InfoHeader(width, height, 32) + bgra + QByteArray(mask_row * height, '\0');
}

QByteArray IconBitmap4(int width, int height, const QByteArray& palette, const QByteArray& indices,
                       const QByteArray& mask_bits) {
  QByteArray out = InfoHeader(width, height, 4) + palette;
  // Fixing the palette at 16 entries of four bytes puts the pixel rows at offset 104, whatever
  // length was passed.
  out.resize(40 + 64, '\0');
  const int row = ((4 * width + 31) / 32) * 4;
  for (int y = 0; y < height; ++y) {
    QByteArray line(row, '\0');
    for (int x = 0; x < width; ++x)
      line[x / 2] = char(line[x / 2] | (indices[y * width + x] << (x % 2 ? 0 : 4)));
    out += line;
  }
  const int mask_row = ((width + 31) / 32) * 4;
  for (int y = 0; y < height; ++y) {
    QByteArray line(mask_row, '\0');
    for (int x = 0; x < width; ++x)
      if (mask_bits[y * width + x]) line[x / 8] = char(line[x / 8] | (0x80 >> (x % 8)));
    out += line;
  }
  return out;
}

QByteArray PngChunk(const char* type, const QByteArray& data, bool good_crc) {
  QByteArray out;
  U32Big(out, std::uint32_t(data.size()));
  const QByteArray body = QByteArray(type, 4) + data;
  out += body;
  // The CRC covers type and data, not the length. Flipping bits with a non-zero constant makes it
  // wrong for certain.
  std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  if (!good_crc) crc ^= 0x5A5A5A5A;
  U32Big(out, crc);
  return out;
}

QByteArray PngHeader(std::uint32_t width, std::uint32_t height, int depth, int colour_type, int interlace) {
  QByteArray data;
  U32Big(data, width);
  U32Big(data, height);
  data.append(char(depth));
  data.append(char(colour_type));
  data.append('\0');
  data.append('\0');
  data.append(char(interlace));
  return PngChunk("IHDR", data);
}

QByteArray ZlibCompress(const QByteArray& raw, int level) {
  // The size goes in as the room available and comes back as the bytes written, to which the array
  // is then cut.
  uLongf size = compressBound(uLong(raw.size()));
  QByteArray out(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), level);
  out.resize(qsizetype(size));
  return out;
}

QByteArray Png(std::uint32_t width, std::uint32_t height, int depth, int colour_type, const QByteArray& raw,
               const QByteArray& extra_chunks, int interlace) {
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngHeader(width, height, depth, colour_type, interlace) +
         extra_chunks + PngChunk("IDAT", ZlibCompress(raw)) + PngChunk("IEND", {});
}
