// A descriptor that threads read and write while another thread may close
// it. Close() wakes a thread blocked in WaitReadable and waits until no
// thread uses the descriptor before it releases it, so a number the system
// hands out again is never read by a late call.
#pragma once

#include <condition_variable>
#include <mutex>

namespace kelvo {

class WakeableFd {
 public:
  enum class Wait { Ready, Timeout, Closed, Error };

  WakeableFd() = default;
  ~WakeableFd() { Close(); }
  WakeableFd(const WakeableFd&) = delete;
  WakeableFd& operator=(const WakeableFd&) = delete;

  // Takes `fd`; false (and `fd` closed) when one is already held or no wake
  // descriptor can be made.
  bool Adopt(int fd);
  bool IsOpen() const;
  // Marks the descriptor in use and gives it; -1 when closed or closing.
  int Enter();
  void Leave();
  // Between Enter and Leave: waits up to timeout_ms (< 0 without limit)
  // until the descriptor is readable or Close() wakes the wait.
  Wait WaitReadable(int timeout_ms);
  void Close();

 private:
  mutable std::mutex m_;
  std::condition_variable idle_;
  int fd_ = -1;
  int wake_fd_ = -1;
  bool closing_ = false;
  int users_ = 0;
};

}  // namespace kelvo
