/*
 * Multiplies the system's page count by its page size, widened to 64 bits first.
 */
#include "platform/machine_memory.h"

#include <unistd.h>

std::int64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return std::int64_t(pages) * page_size;
}
