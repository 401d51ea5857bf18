#include "platform/memory_status.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <limits>

namespace kelvo {

namespace {
std::atomic<std::uint64_t> g_reads{0};

std::uint32_t Clamp32(unsigned long long v) {
  constexpr unsigned long long kMax = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v > kMax ? kMax : v);
}
}  // namespace

std::uint64_t MemoryStatusReads() { return g_reads.load(); }

MemoryStatus ReadMemoryStatus() {
  g_reads.fetch_add(1);
  MemoryStatus s{};
  struct sysinfo si {};
  if (sysinfo(&si) != 0) return s;
  const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
  const unsigned long long total = si.totalram * unit;
  unsigned long long avail = (si.freeram + si.bufferram) * unit;
  // The kernel's own estimate counts the page cache it can give back.
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
        avail = kib * 1024;
        break;
      }
    }
    std::fclose(f);
  }
  if (avail > total) avail = total;
  const unsigned long long swap_total = si.totalswap * unit;
  const unsigned long long swap_free = si.freeswap * unit;
  s.memory_load = total ? static_cast<std::uint32_t>((total - avail) * 100 / total) : 0;
  s.total_phys = Clamp32(total);
  s.avail_phys = Clamp32(avail);
  // The page file counts physical memory plus swap.
  s.total_page = Clamp32(total + swap_total);
  s.avail_page = Clamp32(avail + swap_free);
  // Address space: the limit set for the process (else what a 64-bit
  // process can map) less what it has mapped already.
  unsigned long long space = 1ull << 47;
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) space = lim.rlim_cur;
  unsigned long long mapped = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    unsigned long long pages = 0;
    if (std::fscanf(f, "%llu", &pages) == 1) {
      mapped = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    }
    std::fclose(f);
  }
  s.total_virtual = Clamp32(space);
  s.avail_virtual = Clamp32(mapped < space ? space - mapped : 0);
  return s;
}

}  // namespace kelvo
