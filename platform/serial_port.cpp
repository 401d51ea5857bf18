#include "platform/serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvo {

namespace {
bool SpeedOf(std::uint32_t baud, speed_t& speed) {
  switch (baud) {
    case 9600: speed = B9600; return true;
    case 19200: speed = B19200; return true;
    case 38400: speed = B38400; return true;
    case 57600: speed = B57600; return true;
    case 115200: speed = B115200; return true;
    default: return false;
  }
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The slave side of a pseudo-terminal (the Unix 98 majors, and the old BSD
// one). Its terminal outlives the console as long as the program at the other
// end keeps it open, and with it any exclusive mark the console set.
bool IsPseudoTerminal(const struct stat& st) {
  const unsigned m = major(st.st_rdev);
  return (m >= 136 && m <= 143) || m == 3;
}
}  // namespace

bool SerialPort::Open(const std::string& device, std::uint32_t baud, std::string* why) {
  speed_t speed;
  if (!SpeedOf(baud, speed)) return Fail(why, "unsupported speed " + std::to_string(baud));
  // Non-blocking: a modem line that waits for carrier must not hold the open.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(why, std::strerror(errno));
  const auto refuse = [fd, why](const char* text) {
    ::close(fd);
    return Fail(why, text);
  };
  struct stat st {};
  termios tio {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return refuse("not a character device");
  // The lock holds even against root, which TIOCEXCL does not, and goes with
  // the console when it ends in any way.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse("in use by another port or program");
  // TIOCEXCL keeps out programs that take no lock. It stays with the
  // terminal: Close takes it off again, but a console killed cannot, and a
  // pseudo-terminal's terminal lives on with the program at its other end,
  // which would refuse the next start. There the lock alone holds the port.
  if (!IsPseudoTerminal(st)) ::ioctl(fd, TIOCEXCL);
  if (::tcgetattr(fd, &tio) != 0) return refuse("not a terminal device");
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS | CSIZE);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) return refuse("cannot set the line to 8N1");
  if (!fd_.Adopt(fd)) return Fail(why, "already open");
  return true;
}

void SerialPort::Close() {
  // The exclusive mark stays with the terminal, not with this open.
  if (const int fd = fd_.Enter(); fd >= 0) {
    ::ioctl(fd, TIOCNXCL);
    fd_.Leave();
  }
  fd_.Close();
}

SerialRead SerialPort::Read(std::uint8_t* out, std::size_t max, std::size_t& got,
                            int timeout_ms) {
  got = 0;
  const int fd = fd_.Enter();
  if (fd < 0) return SerialRead::Closed;
  SerialRead result = SerialRead::Error;
  for (;;) {
    const WakeableFd::Wait w = fd_.WaitReadable(timeout_ms);
    if (w != WakeableFd::Wait::Ready) {
      result = w == WakeableFd::Wait::Closed    ? SerialRead::Closed
               : w == WakeableFd::Wait::Timeout ? SerialRead::Timeout
                                                : SerialRead::Error;
      break;
    }
    const ssize_t n = ::read(fd, out, max);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // 0 or an error: the other end went away (a pty whose master closed).
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      result = SerialRead::Ok;
    }
    break;
  }
  fd_.Leave();
  return result;
}

}  // namespace kelvo
