// A guard that keeps a second copy of a program from running: the first copy
// holds a named lock; a second one brings the first forward and ends. The
// console program carries it but does not use it.
#pragma once

#include <string>
#include <string_view>

class SingleInstanceGuard {
 public:
  SingleInstanceGuard() = default;
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // Takes the lock `name` in the link folder. When that fails (another copy
  // holds it, or it cannot be made), brings the other copy forward and ends
  // the process with exit code 1.
  void Acquire(std::string_view name, std::string_view titlePart);
  // The lock alone: false when another holder has it or it cannot be made.
  bool TryAcquire(const std::string& folder, std::string_view name);

 private:
  int fd_ = -1;
};

// The process-wide guard (made on first use, released at exit).
void EnsureSingleInstance(std::string_view name, std::string_view titlePart);

// Asks the first link window whose caption contains `titlePart` to restore
// itself; false when there is none.
bool BringLinkWindowForward(const std::string& folder, std::string_view titlePart);
