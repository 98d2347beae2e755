#include "imaging/jpeg_codec.h"

#include "imaging/picture_file.h"

#include <QByteArray>

#include <libexif/exif-data.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the call.
// Warnings are counted; a stream cut short is a failure for us, since libjpeg would fill the rest grey.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) manager->truncated = true;
}

void InitErrors(ErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = OnError;
  manager.base.emit_message = OnMessage;
  manager.message[0] = 0;
  manager.truncated = false;
}

constexpr unsigned kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kMaxMarkerLength = 0xFFFF;

// Reads the orientation tag and the date taken from an APP1 marker holding Exif data.
void ReadExif(const jpeg_saved_marker_ptr markers, JpegHeader& header) {
  static const char kExifId[] = "Exif\0";  // six bytes with the terminating zero
  for (jpeg_saved_marker_ptr marker = markers; marker; marker = marker->next) {
    if (marker->marker != kExifMarker || marker->data_length < 6) continue;
    if (std::memcmp(marker->data, kExifId, 6) != 0) continue;
    ExifData* data = exif_data_new_from_data(marker->data, marker->data_length);
    if (!data) continue;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION)) {
      if (entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
        const int value = exif_get_short(entry->data, order);
        if (value >= 1 && value <= 8) header.orientation = value;
      }
    }
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL)) {
      if (entry->format == EXIF_FORMAT_ASCII && entry->size > 0) {
        const auto* text = reinterpret_cast<const char*>(entry->data);
        header.date_time_original = QString::fromLatin1(text, qstrnlen(text, entry->size));
      }
    }
    exif_data_unref(data);
    return;
  }
}

bool LooksLikeJpeg(const QByteArray& bytes) {
  return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

}  // namespace

JpegSettings JpegForQualityFactor(int quality_factor) {
  const int f = std::clamp(quality_factor, 0, 99);
  constexpr int kFullChromaUpTo = 5;
  return JpegSettings{100 - f, f <= kFullChromaUpTo, 0};
}

JpegSettings JpegForQuality(int quality) { return JpegSettings{std::clamp(quality, 1, 100), false, 0}; }

int JpegScaledLength(int length, int scale_denominator) {
  return (length + scale_denominator - 1) / scale_denominator;
}

Result<JpegHeader> ReadJpegHeader(const QByteArray& bytes) {
  if (!LooksLikeJpeg(bytes)) return Fail(QStringLiteral("not a JPEG picture"));
  JpegHeader header;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = &errors.base;
  InitErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("damaged JPEG header: %1").arg(QString::fromLatin1(errors.message)));
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
  jpeg_save_markers(&info, kExifMarker, kMaxMarkerLength);
  jpeg_read_header(&info, TRUE);
  header.width = int(info.image_width);
  header.height = int(info.image_height);
  header.components = info.num_components;
  ReadExif(info.marker_list, header);
  jpeg_destroy_decompress(&info);
  return header;
}

Result<QImage> DecodeJpeg(const QByteArray& bytes, int scale_denominator, bool fast) {
  if (!LooksLikeJpeg(bytes)) return Fail(QStringLiteral("not a JPEG picture"));
  if (scale_denominator != 1 && scale_denominator != 2 && scale_denominator != 4 && scale_denominator != 8)
    return Fail(QStringLiteral("JPEG scale must be 1, 2, 4 or 8"));
  QImage picture;
  QString failure;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = &errors.base;
  InitErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("damaged JPEG picture: %1").arg(QString::fromLatin1(errors.message)));
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 ||
      std::int64_t(info.image_width) * info.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("JPEG picture of %1 x %2 pixels is larger than the limit")
                    .arg(info.image_width)
                    .arg(info.image_height));
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;  // BGRX in memory is Qt's RGB32 on little-endian
  info.scale_num = 1;
  info.scale_denom = unsigned(scale_denominator);
  if (fast) {
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
  }
  jpeg_start_decompress(&info);
  picture = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
  if (picture.isNull()) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("not enough memory for the JPEG picture"));
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.scanLine(int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) {
      // Four bytes per pixel arrive as C, M, Y, K (stored inverted, as the common writers store them).
      uchar* p = row;
      for (unsigned x = 0; x < info.output_width; ++x, p += 4) {
        const int c = p[0], m = p[1], y = p[2], k = p[3];
        const uchar r = uchar(c * k / 255), g = uchar(m * k / 255), b = uchar(y * k / 255);
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 0xFF;
      }
    }
    if (errors.truncated) break;
  }
  if (errors.truncated) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("the JPEG picture is cut short"));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (errors.truncated) return Fail(QStringLiteral("the JPEG picture is cut short"));
  return picture;
}

Result<QByteArray> EncodeJpeg(const QImage& source, const JpegSettings& settings) {
  if (source.isNull()) return Fail(QStringLiteral("no picture to encode"));
  const QImage picture = source.convertToFormat(QImage::Format_RGB32);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = &errors.base;
  InitErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return Fail(QStringLiteral("JPEG encoding failed: %1").arg(QString::fromLatin1(errors.message)));
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width());
  info.image_height = JDIMENSION(picture.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(settings.quality, 1, 100), TRUE);
  const int sampling = settings.full_chroma ? 1 : 2;
  info.comp_info[0].h_samp_factor = sampling;
  info.comp_info[0].v_samp_factor = sampling;
  if (settings.density_dpi > 0) {
    constexpr UINT8 kDotsPerInch = 1;
    info.density_unit = kDotsPerInch;
    info.X_density = UINT16(std::min(settings.density_dpi, 65535));
    info.Y_density = info.X_density;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uchar*>(picture.constScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return bytes;
}
