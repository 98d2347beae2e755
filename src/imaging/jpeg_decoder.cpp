#include "imaging/jpeg_decoder.h"

#include "imaging/jpeg_errors.h"
#include "imaging/picture_file_limits.h"

#include <cstring>

JpegDecodeStatus DecodeJpegRows(const std::uint8_t* data, std::size_t size, int scale_denominator, bool fast,
                                std::int64_t max_pixels, JpegRowAllocator allocate, void* context,
                                char* message) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return JpegDecodeStatus::kNotJpeg;
  if (scale_denominator != 1 && scale_denominator != 2 && scale_denominator != 4 && scale_denominator != 8)
    return JpegDecodeStatus::kBadScale;
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  info.err = &errors.base;
  InitJpegErrors(errors);
  if (setjmp(errors.jump)) {
    if (message) std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    jpeg_destroy_decompress(&info);
    return JpegDecodeStatus::kDamaged;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = long(kMaxJpegWorkBytes);
  jpeg_mem_src(&info, data, (unsigned long)size);
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;  // BGRX in memory is Qt's RGB32 on little-endian
  info.scale_num = 1;
  info.scale_denom = unsigned(scale_denominator);
  if (fast) {
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
  }
  jpeg_calc_output_dimensions(&info);
  if (info.image_width == 0 || info.image_height == 0 ||
      std::int64_t(info.output_width) * info.output_height > max_pixels) {
    jpeg_destroy_decompress(&info);
    return JpegDecodeStatus::kTooLarge;
  }
  jpeg_start_decompress(&info);
  std::ptrdiff_t stride = 0;
  std::uint8_t* rows = allocate(context, int(info.output_width), int(info.output_height), &stride);
  if (!rows) {
    jpeg_destroy_decompress(&info);
    return JpegDecodeStatus::kNoMemory;
  }
  while (info.output_scanline < info.output_height && !errors.truncated) {
    JSAMPROW row = rows + stride * std::ptrdiff_t(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) {
      // Four bytes per pixel arrive as C, M, Y, K (stored inverted, as the common writers store them).
      std::uint8_t* p = row;
      for (unsigned x = 0; x < info.output_width; ++x, p += 4) {
        const int c = p[0], m = p[1], y = p[2], k = p[3];
        p[0] = std::uint8_t(y * k / 255);
        p[1] = std::uint8_t(m * k / 255);
        p[2] = std::uint8_t(c * k / 255);
        p[3] = 0xFF;
      }
    }
  }
  if (!errors.truncated) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return errors.truncated ? JpegDecodeStatus::kTruncated : JpegDecodeStatus::kOk;
}
