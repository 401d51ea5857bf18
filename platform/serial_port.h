// A serial device (termios) as the console's serial units use it: raw 8N1
// at a fixed speed, no flow control, held exclusively. Tests use the slave
// side of a pseudo-terminal pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wakeable_fd.h"

namespace kelvo {

enum class SerialRead { Ok, Timeout, Closed, Error };

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort() { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens an existing character device for reading and writing and locks it
  // against every other open (another port naming the same device fails).
  // False with `why` set when it cannot be had.
  bool Open(const std::string& device, std::uint32_t baud, std::string* why = nullptr);
  bool IsOpen() const { return fd_.IsOpen(); }

  // Waits up to timeout_ms (< 0: without limit) for bytes and reads at most
  // `max` of them into `out`; `got` receives the count.
  SerialRead Read(std::uint8_t* out, std::size_t max, std::size_t& got, int timeout_ms);
  // May be called from any thread: wakes a blocked Read, which answers
  // Closed. The device is left without the exclusive mark of the open.
  void Close();

 private:
  WakeableFd fd_;
};

}  // namespace kelvo
