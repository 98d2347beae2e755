// The bench's decode command: a JPEG decoded at a quarter of its size by the imaging library's own
// decoding loop, written to standard output as PPM, as its peer writes it. It stands alone, without
// Qt, so that, like the peer, the process does nothing but decode.
#include "imaging/jpeg_decoder.h"
#include "imaging/picture_file_limits.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The decoded rows, left uninitialised: the decoder writes every byte.
struct Rows {
  int width = 0, height = 0;
  std::unique_ptr<std::uint8_t[]> pixels;
};

std::uint8_t* Allocate(void* context, int width, int height, std::ptrdiff_t* stride) {
  auto* rows = static_cast<Rows*>(context);
  rows->width = width;
  rows->height = height;
  rows->pixels.reset(new (std::nothrow) std::uint8_t[size_t(width) * size_t(height) * 4]);
  *stride = std::ptrdiff_t(width) * 4;
  return rows->pixels.get();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kQuarter = 4;
  if (argc != 2) {
    std::fprintf(stderr, "usage: velloran_bench_decode PHOTO.jpg\n");
    return 2;
  }
  // The photo is mapped, not copied: the decoder reads it straight from the page cache.
  const int fd = open(argv[1], O_RDONLY);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0 || status.st_size <= 0) return 1;
  const size_t size = size_t(status.st_size);
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return 1;
  Rows rows;
  char message[256] = {};
  const JpegDecodeStatus decoded = DecodeJpegRows(static_cast<const std::uint8_t*>(mapped), size, kQuarter,
                                                  false, kMaxPicturePixels, Allocate, &rows, message);
  munmap(mapped, size);
  if (decoded != JpegDecodeStatus::kOk) {
    std::fprintf(stderr, "cannot decode %s %s\n", argv[1], message);
    return 1;
  }
  std::printf("P6\n%d %d\n255\n", rows.width, rows.height);
  std::vector<std::uint8_t> line(size_t(rows.width) * 3);
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* in = rows.pixels.get() + size_t(y) * size_t(rows.width) * 4;
    for (int x = 0; x < rows.width; ++x) {
      line[size_t(x) * 3] = in[x * 4 + 2];
      line[size_t(x) * 3 + 1] = in[x * 4 + 1];
      line[size_t(x) * 3 + 2] = in[x * 4];
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
