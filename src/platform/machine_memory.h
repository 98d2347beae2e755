// What the machine holds in memory, as the operating system tells it.
#pragma once

#include <cstdint>

// The machine's physical memory in bytes; 0 when the system does not tell.
std::int64_t PhysicalMemoryBytes();
