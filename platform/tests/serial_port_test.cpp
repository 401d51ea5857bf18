#include "platform/serial_port.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace kelvo {
namespace {

// The master side of a pseudo-terminal pair, kept open for the whole test as
// the program at the other end of a serial cable keeps it.
class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) device_ = ::ptsname(master_);
  }
  ~PtyPair() {
    if (master_ >= 0) ::close(master_);
  }
  const std::string& Device() const { return device_; }

 private:
  int master_ = -1;
  std::string device_;
};

// Whether the device still carries an exclusive mark (an open by anyone but
// a privileged user would be refused); true when it cannot be opened at all.
bool MarkedExclusive(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  int exclusive = 0;
  const bool asked = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0;
  ::close(fd);
  return !asked || exclusive != 0;
}

// A console quits (the port closed) or is killed (the port never closed by
// the program): either way the next start opens the device, and no mark of
// the old open stays on it. While a port holds the device, a second open is
// refused.
TEST(SerialPort, TheDeviceIsFreeAfterAQuitAndAfterAKill) {
  PtyPair pty;
  ASSERT_FALSE(pty.Device().empty());
  {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Device(), 115200));
    SerialPort second;
    std::string why;
    EXPECT_FALSE(second.Open(pty.Device(), 115200, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(MarkedExclusive(pty.Device())) << "after a close";

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string device = pty.Device();
  EXPECT_EXIT(
      {
        SerialPort port;
        if (port.Open(device, 115200)) std::raise(SIGKILL);
        std::exit(1);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_FALSE(MarkedExclusive(pty.Device())) << "after a kill";
  SerialPort next;
  std::string why;
  EXPECT_TRUE(next.Open(pty.Device(), 115200, &why)) << why;
}

}  // namespace
}  // namespace kelvo
