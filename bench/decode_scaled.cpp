// The bench's decode command: a JPEG decoded at a quarter of its size by the imaging library's own
// decoding loop, written to standard output as PPM, as its peer writes it. It stands alone, without
// Qt, so that, like the peer, the process does nothing but decode.
#include "imaging/jpeg_decoder.h"
#include "imaging/picture_file_limits.h"

#include <cstdio>
#include <vector>

namespace {

struct Rows {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

std::uint8_t* Allocate(void* context, int width, int height, std::ptrdiff_t* stride) {
  auto* rows = static_cast<Rows*>(context);
  rows->width = width;
  rows->height = height;
  rows->pixels.resize(size_t(width) * size_t(height) * 4);
  *stride = std::ptrdiff_t(width) * 4;
  return rows->pixels.data();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kQuarter = 4;
  if (argc != 2) {
    std::fprintf(stderr, "usage: velloran_bench_decode PHOTO.jpg\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) return 1;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(file);
  Rows rows;
  char message[256] = {};
  if (DecodeJpegRows(bytes.data(), bytes.size(), kQuarter, false, kMaxPicturePixels, Allocate, &rows,
                     message) != JpegDecodeStatus::kOk) {
    std::fprintf(stderr, "cannot decode %s %s\n", argv[1], message);
    return 1;
  }
  std::printf("P6\n%d %d\n255\n", rows.width, rows.height);
  std::vector<std::uint8_t> line(size_t(rows.width) * 3);
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* in = rows.pixels.data() + size_t(y) * size_t(rows.width) * 4;
    for (int x = 0; x < rows.width; ++x) {
      line[size_t(x) * 3] = in[x * 4 + 2];
      line[size_t(x) * 3 + 1] = in[x * 4 + 1];
      line[size_t(x) * 3 + 2] = in[x * 4];
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
