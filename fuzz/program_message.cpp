// A message that another program wrote to a message window.
#include "engine/online/program_messages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  qsizetype used = 0;
  // A window reads message after message from what it buffered.
  while (!bytes.isEmpty()) {
    auto message = DecodeProgramMessage(bytes, used);
    if (!message || !message->has_value() || used <= 0) break;
    bytes = bytes.sliced(used);
  }
  return 0;
}
