// Memory figures of the machine, in bytes, as the status screens show them.
#pragma once

#include <cstdint>

namespace kelvo {

struct MemoryStatus {
  std::uint32_t memory_load;  // percent of physical memory in use
  std::uint32_t total_phys;
  std::uint32_t avail_phys;
  std::uint32_t total_page;
  std::uint32_t avail_page;
  std::uint32_t total_virtual;
  std::uint32_t avail_virtual;
};

// Byte counts above 4 GiB - 1 read as 4 GiB - 1. Each read opens files
// of /proc and makes a system call: read only when the figures are shown.
MemoryStatus ReadMemoryStatus();

// The reads since the program started.
std::uint64_t MemoryStatusReads();

}  // namespace kelvo
