/*
 * Shares one descriptor between threads that use it and a thread that closes it. Users bracket
 * their use with Enter and Leave, which count them under the mutex. Close sets closing_ so new
 * Enter calls get -1, writes to an eventfd that every WaitReadable also polls, waits until the
 * user count drops to zero, and only then closes both descriptors.
 */
#include "platform/wakeable_fd.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kelvo {

bool WakeableFd::Adopt(int fd) {
  // The eventfd is made before the lock is taken; on any failure both it and the adopted
  // descriptor are closed.
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::lock_guard lock(m_);
  if (wake < 0 || fd_ >= 0) {
    ::close(fd);
    if (wake >= 0) ::close(wake);
    return false;
  }
  fd_ = fd;
  wake_fd_ = wake;
  closing_ = false;
  return true;
}

bool WakeableFd::IsOpen() const {
  std::lock_guard lock(m_);
  return fd_ >= 0 && !closing_;
}

int WakeableFd::Enter() {
  std::lock_guard lock(m_);
  if (fd_ < 0 || closing_) return -1;
  ++users_;
  return fd_;
}

void WakeableFd::Leave() {
  std::lock_guard lock(m_);
  // The last user to leave wakes a Close that is waiting.
  if (--users_ == 0) idle_.notify_all();
}

WakeableFd::Wait WakeableFd::WaitReadable(int timeout_ms) {
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const int r = ::poll(fds, 2, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Wait::Error;
    // The wake descriptor is checked first, so a Close wins even when data is ready too. Nobody
    // reads the eventfd, so it stays readable and wakes every waiter.
    if (fds[1].revents != 0) return Wait::Closed;
    return r == 0 ? Wait::Timeout : Wait::Ready;
  }
}

void WakeableFd::Close() {
  std::unique_lock lock(m_);
  // A second Close while one is already in progress returns at once.
  if (fd_ < 0 || closing_) return;
  closing_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t w = ::write(wake_fd_, &one, sizeof one);
  // Waits with the mutex released, so users can still call Leave.
  idle_.wait(lock, [this] { return users_ == 0; });
  ::close(fd_);
  ::close(wake_fd_);
  fd_ = -1;
  wake_fd_ = -1;
  // Cleared so the object can Adopt a new descriptor.
  closing_ = false;
}

}  // namespace kelvo
