// PNG pictures into the premultiplied bitmap, and out of it. Reading tries Qt's decoder first and
// then our own path: the chunk walk with CRC checks, the image data inflated by zlib's uncompress or,
// when that fails, by our Inflater, and the scanlines unfiltered and (for Adam7) de-interlaced here.
// The result of a load says whether the data is PNG; whether a picture came of it shows in the
// bitmap.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

class AlphaBitmap;

class PngReader {
 public:
  struct Options {
    bool platform_decoder = true;  // try Qt's decoder first
    bool zlib = true;              // inflate with zlib first; false goes straight to our Inflater
  };
  enum class Decoder { None, Platform, Zlib, Inflater };

  PngReader() = default;
  explicit PngReader(Options options) : options_(options) {}

  bool LoadFile(const QString& file_name, AlphaBitmap& dib_class);
  bool LoadStream(QByteArrayView in_stream, AlphaBitmap& host);
  // Writes the bitmap as PNG to file_name, or into out_stream when the name is empty.
  bool SaveTo(const QString& file_name, QByteArray* out_stream, const AlphaBitmap& host) const;
  // The bitmap as PNG bytes.
  Result<QByteArray> PngBytes(const AlphaBitmap& host) const;
  Result<void> WritePng(const QString& file_name, QByteArray* out_stream, const AlphaBitmap& host) const;

  // Which decoder produced the last picture.
  Decoder LastDecoder() const { return last_decoder_; }

  // The byte count of the filtered scanlines for a header; 0 on overflow or an empty image.
  static std::int64_t RawDataSize(std::int32_t width, std::int32_t height, int bit_depth, int colour_type,
                                  bool interlaced);

 private:
  bool LoadWithPlatform(QByteArrayView in);
  bool ParsePNG(QByteArrayView in);
  int ReadHeaderChunk(QByteArrayView data);
  int ReadPaletteChunk(QByteArrayView data);
  void ReadTransparencyChunk(QByteArrayView data);
  bool DecodeImageData(const QByteArray& image_data);
  void BuildDefaultPalette();
  bool ReconstructNonInterlaced(std::uint8_t* raw, std::int64_t size);
  bool ReconstructInterlaced(const std::uint8_t* raw, std::int64_t size);
  bool ConvertPassToBitmap(const std::uint8_t* rows, std::int64_t size, int pass, std::int64_t row_count,
                           std::int64_t stride);

  Options options_;
  Decoder last_decoder_ = Decoder::None;
  AlphaBitmap* host_ = nullptr;
  bool have_header_ = false;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int bit_depth_ = 0;
  int colour_type_ = 0;
  int interlace_ = 0;
  std::vector<std::uint8_t> palette_;       // red, green, blue per entry
  std::vector<std::uint8_t> transparency_;  // tRNS as stored; for palettes extended to 256 entries
  std::int64_t transparent_key_ = -1;       // grey level or red<<32|green<<16|blue; -1 for none
  std::int64_t raw_size_ = 0;
};
