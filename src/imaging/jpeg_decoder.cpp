#include "imaging/jpeg_decoder.h"

#include "imaging/jpeg_errors.h"
#include "imaging/picture_file_limits.h"

#include <cstring>

namespace {

const JOCTET kEndMarker[] = {0xFF, JPEG_EOI};

void LeaveSource(j_decompress_ptr) {}

// When the data runs out, an end marker is put back, once without a word: a JPEG whose data is whole
// and whose end marker alone is missing then decodes as the whole file does. Whether its data was
// whole is told after it: a scan that still wants data hits the marker, and data left over before it
// is not the picture's (jpeg_errors.h). Past the marker put back, as past the data of libjpeg's own
// memory source, the file is cut short.
boolean PutBackEndMarker(j_decompress_ptr info) {
  auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
  if (errors->end_put_back) WARNMS(info, JWRN_JPEG_EOF);
  errors->end_put_back = true;
  info->src->next_input_byte = kEndMarker;
  info->src->bytes_in_buffer = sizeof kEndMarker;
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
  jpeg_source_mgr* source = info->src;
  if (count <= 0) return;
  while (count > long(source->bytes_in_buffer)) {
    count -= long(source->bytes_in_buffer);
    source->next_input_byte += source->bytes_in_buffer;
    source->bytes_in_buffer = 0;
    // Never fails: it gives the end marker when the data has run out.
    (void)PutBackEndMarker(info);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= std::size_t(count);
}

void UseMemorySource(jpeg_decompress_struct& info, jpeg_source_mgr& source, const std::uint8_t* data,
                     std::size_t size) {
  source.init_source = LeaveSource;
  source.fill_input_buffer = PutBackEndMarker;
  source.skip_input_data = SkipInput;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = LeaveSource;
  source.next_input_byte = data;
  source.bytes_in_buffer = size;
  info.src = &source;
}

// libjpeg calls its progress monitor between the rows it makes and between the rows of blocks it reads
// of a scan: where the decode's stop has been called, it leaves the decode there.
struct StopMonitor {
  jpeg_progress_mgr base;
  const std::atomic<bool>* stop;
};

void MonitorStop(j_common_ptr info) {
  const auto* monitor = reinterpret_cast<const StopMonitor*>(info->progress);
  if (!monitor->stop->load(std::memory_order_relaxed)) return;
  auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
  errors->stopped = true;
  std::longjmp(errors->jump, 1);
}

// Whether the scans of a JPEG of several scans brought every coefficient of every component: each
// component had a scan, and for a progressive file every coefficient came to its last bit.
bool AllCoefficientsCame(const jpeg_decompress_struct& info, const bool* scanned) {
  for (int c = 0; c < info.num_components; ++c) {
    if (!scanned[c]) return false;
    if (!info.progressive_mode) continue;
    for (int k = 0; k < DCTSIZE2; ++k)
      if (info.coef_bits[c][k] != 0) return false;
  }
  return true;
}

void MarkScannedComponents(const jpeg_decompress_struct& info, bool* scanned) {
  for (int i = 0; i < info.comps_in_scan; ++i) scanned[info.cur_comp_info[i]->component_index] = true;
}

}  // namespace

JpegDecodeStatus DecodeJpegRows(const std::uint8_t* data, std::size_t size, int scale_denominator, bool fast,
                                std::int64_t max_pixels, JpegRowAllocator allocate, void* context,
                                char* message, const std::atomic<bool>* stop) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return JpegDecodeStatus::kNotJpeg;
  if (scale_denominator != 1 && scale_denominator != 2 && scale_denominator != 4 && scale_denominator != 8)
    return JpegDecodeStatus::kBadScale;
  jpeg_decompress_struct info;
  jpeg_source_mgr source;
  JpegErrorManager errors;
  info.err = &errors.base;
  InitJpegErrors(errors);
  StopMonitor monitor{};
  if (setjmp(errors.jump)) {
    if (message) std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    const int code = errors.base.msg_code;
    jpeg_destroy_decompress(&info);
    if (errors.stopped) return JpegDecodeStatus::kStopped;
    if (code == JERR_NO_BACKING_STORE) return JpegDecodeStatus::kTooLarge;  // past the working memory
    if (code == JERR_OUT_OF_MEMORY) return JpegDecodeStatus::kNoMemory;
    return JpegDecodeStatus::kDamaged;
  }
  jpeg_create_decompress(&info);
  if (stop) {
    monitor.base.progress_monitor = MonitorStop;
    monitor.stop = stop;
    info.progress = &monitor.base;
  }
  info.mem->max_memory_to_use = long(kMaxJpegWorkBytes + kJpegBuffersBesideCoefficients);
  UseMemorySource(info, source, data, size);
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
  // A file of several scans is read whole, scan by scan, before its rows are made (libjpeg would read
  // it whole anyway), so that the components its scans bring are known.
  const bool several_scans = jpeg_has_multiple_scans(&info);
  info.buffered_image = several_scans;
  jpeg_start_decompress(&info);
  if (several_scans) {
    bool scanned[MAX_COMPONENTS] = {};
    MarkScannedComponents(info, scanned);  // the first scan, whose header is read
    while (!jpeg_input_complete(&info)) {
      // jpeg_consume_input reads a row of blocks a call and does not ask the monitor itself.
      if (stop) MonitorStop(reinterpret_cast<j_common_ptr>(&info));
      const int reached = jpeg_consume_input(&info);
      if (reached == JPEG_SUSPENDED) break;  // not with data in memory: it ends in an end marker
      if (reached == JPEG_REACHED_SOS) MarkScannedComponents(info, scanned);
    }
    // Whether its end marker came with the file or was put back: a copy cut between scans and ended
    // by a marker of its own (or by zeros and one) ends there as cleanly as a whole file does.
    if (!AllCoefficientsCame(info, scanned)) errors.truncated = true;
    jpeg_start_output(&info, info.input_scan_number);
  }
  std::ptrdiff_t stride = 0;
  std::uint8_t* rows = errors.truncated
                           ? nullptr
                           : allocate(context, int(info.output_width), int(info.output_height), &stride);
  if (!rows && !errors.truncated) {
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
  if (!errors.truncated) {
    if (several_scans) jpeg_finish_output(&info);
    jpeg_finish_decompress(&info);
  }
  // Arithmetic coding reads past its data as a matter of course, so an end marker that had to be put
  // back cannot tell a whole file from one cut short: such a file stays cut short.
  if (errors.end_put_back && info.arith_code) errors.truncated = true;
  jpeg_destroy_decompress(&info);
  if (errors.truncated) return JpegDecodeStatus::kTruncated;
  if (!errors.damaged) return JpegDecodeStatus::kOk;
  if (message) std::snprintf(message, JMSG_LENGTH_MAX, "%s", "a scan's data could not be decoded");
  return JpegDecodeStatus::kDamaged;
}
