// Small pictures made byte by byte for the loader's tests: BMP, GIF, ICO and PNG containers around
// pixel data that a test chooses, so that each trap of a reader can be shown in a few pixels.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

QByteArray Bmp32(int width, int height, const QByteArray& bgra_bottom_up);

struct GifImage {
  int left = 0, top = 0, width = 1, height = 1;
  QByteArray indices;          // one byte a pixel, rows top first
  int transparent_index = -1;  // -1: a graphic control extension without transparency
  bool control_extension = true;
};
// A GIF with a global table of colours (red, green, blue each), the screen size given, and the
// images in order.
QByteArray Gif(const char* signature, int screen_width, int screen_height, const QByteArray& palette,
               const QList<GifImage>& images);

struct IconEntry {
  int width = 16, height = 16, bit_count = 32;
  QByteArray data;  // the entry's bytes (a bitmap header and bits, or a PNG)
};
QByteArray Icon(int type, const QList<IconEntry>& entries);
// A bitmap entry at 32 bits a pixel (bgra, bottom row first) or 4 bits a pixel (indices, bottom
// row first, with a 16-colour palette) with an AND mask (1 = transparent, bottom row first).
QByteArray IconBitmap32(int width, int height, const QByteArray& bgra_bottom_up);
QByteArray IconBitmap4(int width, int height, const QByteArray& palette_bgr0, const QByteArray& indices,
                       const QByteArray& mask_bits);

// PNG pieces.
QByteArray PngChunk(const char* type, const QByteArray& data, bool good_crc = true);
QByteArray PngHeader(std::uint32_t width, std::uint32_t height, int depth, int colour_type,
                     int interlace = 0);
// A whole PNG: signature, IHDR, the extra chunks before IDAT, IDAT with the compressed raw bytes
// (filter bytes included), IEND.
QByteArray Png(std::uint32_t width, std::uint32_t height, int depth, int colour_type, const QByteArray& raw,
               const QByteArray& extra_chunks = {}, int interlace = 0);
QByteArray ZlibCompress(const QByteArray& raw, int level = 9);
