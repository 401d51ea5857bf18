/*
 * Keeps an exclusive flock on an open descriptor, either on a lock file in the link folder or on a
 * folder itself. A guard owns at most one descriptor and holds it until its destructor closes it,
 * which releases the lock. RootLocks chains three such guards. When Acquire cannot take its lock,
 * it looks for the other copy's link socket, asks that window to restore itself and ends the
 * process.
 */
#include "pc_shell/single_instance.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/link/link_dir.h"
#include "platform/link/link_transport.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {
constexpr std::uint32_t kWmSysCommand = 0x112;
constexpr std::uint64_t kScRestore = 0xF120;
}  // namespace

SingleInstanceGuard::~SingleInstanceGuard() {
  if (fd_ >= 0) close(fd_);
}

bool SingleInstanceGuard::TryAcquire(const std::string& folder, std::string_view name) {
  // Already holding, so nothing is reopened and a repeat call succeeds at once.
  if (fd_ >= 0) return true;
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
    return false;
  if (!kelvo::link::PrepareLinkDir(folder, nullptr)) return false;
  const std::string path = folder + "/" + std::string(name) + ".lock";
  // O_NOFOLLOW refuses a symbolic link at the lock path. The file is never removed: the flock on
  // the open descriptor marks the holder, not the file's presence.
  return Hold(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

bool SingleInstanceGuard::TryAcquireFolder(const std::filesystem::path& folder) {
  if (fd_ >= 0) return true;
  std::error_code ec;
  // Errors are ignored here. If the folder could not be made, the open below fails and Hold
  // returns false.
  std::filesystem::create_directories(folder, ec);
  // The lock is on the folder's inode: every spelling of its path, and a
  // link to it, meet the same lock.
  return Hold(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool SingleInstanceGuard::Hold(int fd) {
  if (fd < 0) return false;
  // Non-blocking: a lock held through another open description, even one in this process, fails at
  // once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

std::optional<std::filesystem::path> RootLocks::TryAcquire(const std::filesystem::path& root) {
  // Locks are taken in the order root, shows, warm. On a failure that folder is returned, and the
  // guards already taken stay held. A later call passes them at once, because a holding guard
  // returns true.
  if (!root_.TryAcquireFolder(root)) return root;
  const std::filesystem::path shows = root / "shows";
  if (!shows_.TryAcquireFolder(shows)) return shows;
  // Shows made elsewhere may spell the warm image's folder in another case.
  const std::filesystem::path warm = kelvo::FindCaseInsensitive(shows, "0.bin").value_or(shows / "0.bin");
  if (!warm_.TryAcquireFolder(warm)) return warm;
  return std::nullopt;
}

void SingleInstanceGuard::Acquire(std::string_view name, std::string_view titlePart) {
  const std::string folder = kelvo::LinkFolder().string();
  if (TryAcquire(folder, name)) return;
  BringLinkWindowForward(folder, titlePart);
  std::exit(1);
}

void EnsureSingleInstance(std::string_view name, std::string_view titlePart) {
  // A function-local static, built on the first call. A second call returns at once because the
  // guard already holds its lock.
  static SingleInstanceGuard guard;
  guard.Acquire(name, titlePart);
}

bool BringLinkWindowForward(const std::string& folder, std::string_view titlePart) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // "<class>.<caption>.sock"
    const std::string file = entry.path().filename().string();
    constexpr std::string_view kSuffix = ".sock";
    if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) continue;
    const std::string stem = file.substr(0, file.size() - kSuffix.size());
    // The class ends at the first dot, so a caption may contain dots: "Main.Desk A.1.sock" gives
    // class "Main" and caption "Desk A.1".
    const std::size_t dot = stem.find('.');
    if (dot == std::string::npos) continue;
    const std::string caption = stem.substr(dot + 1);
    if (caption.find(titlePart) == std::string::npos) continue;
    auto window = kelvo::link::FindWindow(folder, stem.substr(0, dot), caption, nullptr, nullptr,
                                          kelvo::link::LinkTimeouts{});
    if (!window) continue;
    // Only the first matching window in directory order is asked. Post's result is returned
    // without trying any other match.
    return window->Channel()->Post(kelvo::link::window_id::System, kWmSysCommand, kScRestore, 0);
  }
  return false;
}
