// A pseudo-terminal pair for tests of the serial links: the link opens the
// slave side as its device and the test reads and writes the master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tests/patience.h"

namespace kelvo::test {

class Pty {
 public:
  using Bytes = std::vector<std::uint8_t>;

  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
      slave_ = ::ptsname(master_);
  }
  ~Pty() {
    if (master_ >= 0) ::close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  const std::string& Device() const { return slave_; }
  bool Write(const Bytes& b) { return ::write(master_, b.data(), b.size()) == static_cast<ssize_t>(b.size()); }
  // Whether nothing the console wrote is waiting to be read.
  bool Silent() {
    pollfd p{master_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }
  // Reads exactly n bytes the console wrote, or fewer once the test's
  // patience runs out.
  Bytes Read(std::size_t n) {
    Bytes out;
    while (out.size() < n) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(kelvo::testing::kPatienceMs)) <= 0) break;
      std::uint8_t buf[64];
      const ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
      if (r <= 0) break;
      out.insert(out.end(), buf, buf + r);
    }
    return out;
  }

 private:
  int master_ = -1;
  std::string slave_;
};

}  // namespace kelvo::test
