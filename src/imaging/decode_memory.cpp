#include "imaging/decode_memory.h"

#include <algorithm>

namespace {

constexpr int kMaxComponents = 4;
constexpr std::int64_t kBlockBytes = 64 * 2;  // a JBLOCK: 64 coefficients of two bytes
constexpr int kBlockSize = 8;

std::int64_t DivideRoundingUp(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }
std::int64_t RoundUp(std::int64_t a, std::int64_t b) { return DivideRoundingUp(a, b) * b; }

bool IsStartOfFrame(int marker) {
  // SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
bool IsProgressive(int marker) {
  return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

}  // namespace

JpegDecodeLayout ReadJpegDecodeLayout(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return {};
  int width = 0, height = 0, components = 0;
  bool progressive = false, have_frame = false;
  int h_sampling[kMaxComponents] = {}, v_sampling[kMaxComponents] = {};
  qsizetype i = 2;
  while (i + 4 <= size) {
    // Stray bytes between segments are passed over to the next marker, as libjpeg passes them (with a
    // warning), and so are the fill bytes before it; a 0xFF followed by 0 is no marker.
    while (i < size && data[i] != 0xFF) ++i;
    while (i < size && data[i] == 0xFF) ++i;
    if (i + 3 > size) return {};
    const int marker = data[i++];
    if (marker == 0 || marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9) return {};
    const qsizetype length = qsizetype(data[i]) << 8 | data[i + 1];
    if (length < 2 || i + length > size) return {};
    const unsigned char* segment = data + i + 2;
    const qsizetype body = length - 2;
    if (IsStartOfFrame(marker)) {
      if (body < 6) return {};
      height = segment[1] << 8 | segment[2];
      width = segment[3] << 8 | segment[4];
      components = segment[5];
      if (components < 1 || components > kMaxComponents || body < 6 + 3 * components) return {};
      for (int c = 0; c < components; ++c) {
        h_sampling[c] = segment[6 + 3 * c + 1] >> 4;
        v_sampling[c] = segment[6 + 3 * c + 1] & 0x0F;
        if (h_sampling[c] < 1 || h_sampling[c] > 4 || v_sampling[c] < 1 || v_sampling[c] > 4) return {};
      }
      progressive = IsProgressive(marker);
      have_frame = true;
    } else if (marker == 0xDA) {
      if (!have_frame || body < 1 || width == 0 || height == 0) return {};
      const int in_scan = segment[0];
      JpegDecodeLayout layout;
      layout.width = width;
      layout.height = height;
      layout.keeps_coefficients = progressive || in_scan < components;
      if (layout.keeps_coefficients) {
        const int h_max = *std::max_element(h_sampling, h_sampling + components);
        const int v_max = *std::max_element(v_sampling, v_sampling + components);
        for (int c = 0; c < components; ++c) {
          // As libjpeg sizes a component: its blocks across and down, padded to its sampling factors.
          const std::int64_t across =
              DivideRoundingUp(std::int64_t(width) * h_sampling[c], h_max * kBlockSize);
          const std::int64_t down =
              DivideRoundingUp(std::int64_t(height) * v_sampling[c], v_max * kBlockSize);
          layout.coefficient_bytes +=
              RoundUp(across, h_sampling[c]) * RoundUp(down, v_sampling[c]) * kBlockBytes;
        }
      }
      return layout;
    }
    i += length;
  }
  return {};
}
