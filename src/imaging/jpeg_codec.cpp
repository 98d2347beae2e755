/*
 * Turns JPEG bytes into a header or a picture, and a picture into JPEG bytes or a file, giving
 * failures back as results with a readable message. Header reading and encoding drive libjpeg
 * directly: each sets up an error manager and a jump point first, because a fatal libjpeg error
 * comes back by a jump and not by a return value. Decoding hands the bytes to DecodeJpegRows,
 * which writes rows straight into a QImage made on demand, and its status is then put into words.
 * Nothing is kept between calls.
 */
#include "imaging/jpeg_codec.h"

#include "imaging/decode_budget.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/jpeg_errors.h"
#include "imaging/picture_file_limits.h"
#include "platform/safe_file.h"

#include <QByteArray>

#include <libexif/exif-data.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kMaxMarkerLength = 0xFFFF;

// Reads the orientation tag and the date taken from an APP1 marker holding Exif data.
void ReadExif(const jpeg_saved_marker_ptr markers, JpegHeader& header) {
  static const char kExifId[] = "Exif\0";  // six bytes with the terminating zero
  for (jpeg_saved_marker_ptr marker = markers; marker; marker = marker->next) {
    // The length is tested before the comparison below, which reads six bytes.
    if (marker->marker != kExifMarker || marker->data_length < 6) continue;
    if (std::memcmp(marker->data, kExifId, 6) != 0) continue;
    ExifData* data = exif_data_new_from_data(marker->data, marker->data_length);
    // Data that cannot be loaded does not end the search: a later marker may still hold usable
    // Exif.
    if (!data) continue;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION)) {
      // The tag's stated type and size come from the file, so both are checked before two bytes
      // are read as a short in the file's own byte order.
      if (entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
        const int value = exif_get_short(entry->data, order);
        // A value outside 1..8 leaves the orientation at 0, the same as no tag.
        if (value >= 1 && value <= 8) header.orientation = value;
      }
    }
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL)) {
      if (entry->format == EXIF_FORMAT_ASCII && entry->size > 0) {
        const auto* text = reinterpret_cast<const char*>(entry->data);
        // The text may lack its terminating zero, so the length stops at the first zero or at the
        // entry's size. The QString is a copy and outlives the Exif data released below.
        header.date_time_original = QString::fromLatin1(text, qstrnlen(text, entry->size));
      }
    }
    exif_data_unref(data);
    // The first Exif marker that loads settles the matter, even if it holds neither tag.
    return;
  }
}

bool LooksLikeJpeg(const QByteArray& bytes) {
  return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

}  // namespace

JpegSettings JpegForQualityFactor(int quality_factor) {
  // The upper bound of 99 keeps the quality at 1 or more: a factor of 120 becomes 99 and gives
  // quality 1.
  const int f = std::clamp(quality_factor, 0, 99);
  constexpr int kFullChromaUpTo = 5;
  return JpegSettings{100 - f, f <= kFullChromaUpTo, 0};
}

JpegSettings JpegForQuality(int quality) { return JpegSettings{std::clamp(quality, 1, 100), false, 0}; }

// Division rounded up, for positive denominators: 1001 at 1/8 is (1001 + 7) / 8 = 126, where plain
// division would give 125.
int JpegScaledLength(int length, int scale_denominator) {
  return (length + scale_denominator - 1) / scale_denominator;
}

Result<JpegHeader> ReadJpegHeader(const QByteArray& bytes) {
  if (!LooksLikeJpeg(bytes)) return Fail(QStringLiteral("not a JPEG picture"));
  JpegHeader header;
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  info.err = &errors.base;
  InitJpegErrors(errors);
  // A fatal libjpeg error in the calls below lands here with its text in errors.message, so the
  // decompressor is released on this path too.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return Fail(QStringLiteral("damaged JPEG header: %1").arg(QString::fromLatin1(errors.message)));
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
  // Must come before the header is read: libjpeg drops application markers it was not asked to
  // keep, and the marker list would be empty.
  jpeg_save_markers(&info, kExifMarker, kMaxMarkerLength);
  jpeg_read_header(&info, TRUE);
  header.width = int(info.image_width);
  header.height = int(info.image_height);
  header.components = info.num_components;
  // The marker list lives in the decompressor's memory, so it is read before the destroy call.
  ReadExif(info.marker_list, header);
  jpeg_destroy_decompress(&info);
  return header;
}

Result<QImage> DecodeJpeg(const QByteArray& bytes, int scale_denominator, bool fast, JpegDecodeStatus* status,
                          const DecodeStop* stop) {
  QImage picture;
  char message[JMSG_LENGTH_MAX] = {};
  // Captures nothing, so that it converts to a plain function pointer; the picture comes in
  // through context. The decoder asks for it once the output size is known and within the limit,
  // and a null return becomes kNoMemory.
  auto allocate = [](void* context, int width, int height, std::ptrdiff_t* stride) -> std::uint8_t* {
    auto* image = static_cast<QImage*>(context);
    *image = QImage(width, height, QImage::Format_RGB32);
    if (image->isNull()) return nullptr;
    *stride = image->bytesPerLine();
    return image->bits();
  };
  const JpegDecodeStatus decoded = DecodeJpegRows(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()), scale_denominator, fast,
      kMaxPicturePixels, allocate, &picture, message, stop ? &stop->Flag() : nullptr);
  if (status) *status = decoded;
  switch (decoded) {
    case JpegDecodeStatus::kOk:
      return picture;
    case JpegDecodeStatus::kNotJpeg:
      return Fail(QStringLiteral("not a JPEG picture"));
    case JpegDecodeStatus::kBadScale:
      return Fail(QStringLiteral("JPEG scale must be 1, 2, 4 or 8"));
    case JpegDecodeStatus::kTooLarge:
      // The decoder fills the message only when it leaves through a libjpeg error; its own check
      // of the output size leaves it empty, which tells the two cases apart.
      if (message[0])  // libjpeg's working memory, at any scale
        return Fail(QStringLiteral("the JPEG picture is larger than the limit: %1")
                        .arg(QString::fromLatin1(message)));
      return Fail(QStringLiteral("the JPEG picture at 1/%1 is larger than the limit").arg(scale_denominator));
    case JpegDecodeStatus::kNoMemory:
      return Fail(QStringLiteral("not enough memory for the JPEG picture"));
    case JpegDecodeStatus::kTruncated:
      return Fail(QStringLiteral("the JPEG picture is cut short"));
    case JpegDecodeStatus::kStopped:
      return Fail(QStringLiteral("the decode was stopped"));
    case JpegDecodeStatus::kDamaged:
      break;
  }
  return Fail(QStringLiteral("damaged JPEG picture: %1").arg(QString::fromLatin1(message)));
}

Result<QByteArray> EncodeJpeg(const QImage& source, const JpegSettings& settings) {
  if (source.isNull()) return Fail(QStringLiteral("no picture to encode"));
  const QImage picture = source.convertToFormat(QImage::Format_RGB32);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_compress_struct info;
  JpegErrorManager errors;
  info.err = &errors.base;
  InitJpegErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return Fail(QStringLiteral("JPEG encoding failed: %1").arg(QString::fromLatin1(errors.message)));
  }
  jpeg_create_compress(&info);
  // With a null buffer libjpeg allocates the output itself with malloc, hence std::free and not
  // delete.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width());
  info.image_height = JDIMENSION(picture.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on the input colour space set above, and they reset quality, sampling and
  // density, so the settings are applied after this call.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(settings.quality, 1, 100), TRUE);
  // Only the first component, luma, is changed; chroma stays at the default 1x1. Luma at 2x2 then
  // gives 4:2:0, and at 1x1 gives 4:4:4.
  const int sampling = settings.full_chroma ? 1 : 2;
  info.comp_info[0].h_samp_factor = sampling;
  info.comp_info[0].v_samp_factor = sampling;
  if (settings.density_dpi > 0) {
    constexpr UINT8 kDotsPerInch = 1;
    info.density_unit = kDotsPerInch;
    // The JPEG density field has 16 bits, so 70000 is written as 65535 and does not wrap round.
    info.X_density = UINT16(std::min(settings.density_dpi, 65535));
    info.Y_density = info.X_density;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, though compression only reads the row.
    JSAMPROW row = const_cast<uchar*>(picture.constScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the last data and sets the final buffer and size, so the bytes can be copied only
  // after it.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return bytes;
}

Result<void> WriteJpegFile(const QString& path, const QImage& picture, const JpegSettings& settings) {
  // Encoding is completed in memory first, so a failure there leaves an existing file at the path
  // untouched.
  Result<QByteArray> bytes = EncodeJpeg(picture, settings);
  if (!bytes) return Fail(bytes.error());
  return WriteFileSafely(path, *bytes);
}
