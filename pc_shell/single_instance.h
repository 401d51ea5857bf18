// A guard that keeps a second copy of a program from running: the first copy
// holds a lock; a second one is refused. KelvoVGA holds its root folder this
// way for its whole life (RootLocks), so two consoles never write one show.
#pragma once

#include <filesystem>
#include <optional>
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
  // Holds the folder itself (made when missing; no file is left in it):
  // false when another holder has it or it cannot be opened.
  bool TryAcquireFolder(const std::filesystem::path& folder);

 private:
  // Keeps `fd` when its lock is free, else closes it.
  bool Hold(int fd);

  int fd_ = -1;
};

// The folders a console writes its show to: the root, its shows folder and the
// warm image's folder in it. Each is held on its own, so two roots that reach
// one shows folder (a link) are one console's too.
class RootLocks {
 public:
  // None when every folder is held; else the one that another console holds
  // or that cannot be opened.
  std::optional<std::filesystem::path> TryAcquire(const std::filesystem::path& root);

 private:
  SingleInstanceGuard root_;
  SingleInstanceGuard shows_;
  SingleInstanceGuard warm_;
};

// The process-wide guard (made on first use, released at exit).
void EnsureSingleInstance(std::string_view name, std::string_view titlePart);

// Asks the first link window whose caption contains `titlePart` to restore
// itself; false when there is none.
bool BringLinkWindowForward(const std::string& folder, std::string_view titlePart);
