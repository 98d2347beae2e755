// Reads any bytes as a picture: the header alone, why it cannot be used (its segments walked), then the
// pixels, whole and at a reduced scale.
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)ReadPictureInfo(bytes).has_value();
  (void)FindPictureProblem(bytes);
  (void)DecodePicture(bytes).has_value();
  DecodeOptions small;
  small.min_size = QSize(16, 16);
  small.fast = true;
  (void)DecodePicture(bytes, small).has_value();
  return 0;
}
