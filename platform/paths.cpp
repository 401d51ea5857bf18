/*
 * Maps Windows-style relative names onto a case-sensitive folder tree, and reads and writes files
 * with care. SplitName feeds IsContainedName, JoinWindowsName and FindCaseInsensitive, so all
 * three see the same parts. WriteFileAtomic writes a uniquely named temporary file beside the
 * target, flushes it through Sync, renames it over the target and then flushes the folder; an
 * UnsyncedWrites on the same thread skips both flushes. Sync and FreeDiskBytes go through
 * atomically stored calls that tests may replace. ReadRegularFile returns a status that
 * UnreadFileReason turns into text.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// Splits on either separator, dropping empty and "." parts.
std::vector<std::string> SplitName(std::string_view name) {
  // Example: a\.\\b/ gives {"a", "b"}: separators end a part, and empty and "." parts are dropped;
  // ".." is kept so that callers can refuse it.
  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    cur.clear();
  };
  for (char c : name) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      cur.push_back(c);
    }
  }
  flush();
  return parts;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A to Z are folded (adding 32 gives the lower-case letter); every other byte
    // compares as it is.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    // write may take only part of the bytes, so the loop goes on from where it stopped; EINTR
    // retries the same write.
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Numbers each temporary name within this process, so two writes to the same target at once do not
// pick the same file.
std::atomic<unsigned> g_temp_counter{0};
std::atomic<SyncCall> g_sync_call{nullptr};
std::atomic<FreeDiskCall> g_free_disk_call{nullptr};
// Per thread, so an UnsyncedWrites on one thread never skips the flushes of another.
thread_local bool t_unsynced = false;

int Sync(int fd) {
  const SyncCall call = g_sync_call.load();
  return call != nullptr ? call(fd) : ::fsync(fd);
}

}  // namespace

bool IsContainedName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return false;
  // Only the second byte is checked, so any name of the form x:... is refused.
  if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
  for (const auto& part : SplitName(name)) {
    if (part == "..") return false;
  }
  return true;
}

fs::path JoinWindowsName(const fs::path& folder, std::string_view name) {
  if (!IsContainedName(name)) return {};
  fs::path result = folder;
  for (const auto& part : SplitName(name)) result /= part;
  return result;
}

std::optional<fs::path> FindCaseInsensitive(const fs::path& folder,
                                            std::string_view relative_name) {
  if (!IsContainedName(relative_name)) return std::nullopt;
  fs::path cur = folder;
  std::error_code ec;
  for (const auto& part : SplitName(relative_name)) {
    fs::path exact = cur / part;
    // symlink_status counts a dangling link as the exact match without following it; the exists
    // check after the loop then follows it and refuses it.
    if (fs::exists(fs::symlink_status(exact, ec))) {
      cur = std::move(exact);
      continue;
    }
    std::optional<std::string> best;
    for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
      std::string entry = it->path().filename().string();
      // Of "Save" and "SAVE", "SAVE" is taken, since 'A' (65) sorts before 'a' (97).
      if (EqualsIgnoreCase(entry, part) && (!best || entry < *best)) best = std::move(entry);
    }
    if (!best) return std::nullopt;
    cur /= *best;
  }
  if (!fs::exists(cur, ec)) return std::nullopt;
  return cur;
}

bool WriteFileAtomic(const fs::path& target, const void* data, std::size_t n, unsigned mode) {
  // A target that names no file, such as one ending in a separator, has nothing to replace.
  if (target.filename().empty()) return false;
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  char suffix[48];
  // For example, target cfg.ini in process 4321 with counter 7 gives cfg.ini.tmp4321.7.
  std::snprintf(suffix, sizeof suffix, ".tmp%ld.%u", static_cast<long>(::getpid()),
                g_temp_counter.fetch_add(1));
  fs::path temp = target;
  temp += suffix;

  // O_EXCL fails on an existing file of that name instead of writing into it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        static_cast<mode_t>(mode));
  if (fd < 0) return false;
  // The bytes are flushed before the rename, so the target name never comes to stand for contents
  // not yet on disk.
  bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), n) && (t_unsynced || Sync(fd) == 0);
  // close runs even after a failed write, so the descriptor is released; a close error also fails
  // the write.
  ok = (::close(fd) == 0) && ok;
  // The temporary file lies in the target's folder, so the rename stays on one file system and
  // replaces the target in one step.
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself survive a power cut.
  if (!t_unsynced) SyncPath(dir);
  return true;
}

bool SyncPath(const fs::path& path) {
  // A read-only open works on folders too, which lets WriteFileAtomic flush a folder's entries
  // after the rename.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = Sync(fd) == 0;
  ::close(fd);
  return ok;
}

// Keeps the flag it finds, so a nested guard gives back the outer guard's state when it ends.
UnsyncedWrites::UnsyncedWrites() : before_(t_unsynced) { t_unsynced = true; }
UnsyncedWrites::~UnsyncedWrites() { t_unsynced = before_; }

void SetSyncCallForTest(SyncCall call) { g_sync_call.store(call); }

std::optional<std::uint64_t> FreeDiskBytes(const fs::path& path) {
  if (const FreeDiskCall call = g_free_disk_call.load()) return call(path);
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
  // f_bavail counts the blocks that unprivileged writers may still use, each f_frsize bytes.
  return std::uint64_t{st.f_bavail} * st.f_frsize;
}

void SetFreeDiskCallForTest(FreeDiskCall call) { g_free_disk_call.store(call); }

ReadFileStatus ReadRegularFile(const fs::path& path, std::size_t maxBytes, std::string& out, int* error) {
  // Cleared first, so any early return leaves out empty.
  out.clear();
  auto failed = [error](int e) {
    if (error != nullptr) *error = e;
    return ReadFileStatus::Failed;
  };
  if (error != nullptr) *error = 0;
  struct stat st {};
  // lstat describes a link itself, not what it points to, so a link is reported as NotRegular.
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? ReadFileStatus::Missing : failed(errno);
  if (!S_ISREG(st.st_mode)) return ReadFileStatus::NotRegular;
  // Non-blocking, not through a link, and checked again once open: the name
  // may have been replaced by a FIFO or a link in between.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    // O_NOFOLLOW makes a link in the last part fail with ELOOP, which is reported like the lstat
    // check.
    if (errno == ELOOP) return ReadFileStatus::NotRegular;
    return errno == ENOENT ? ReadFileStatus::Missing : failed(errno);
  }
  ReadFileStatus status = ReadFileStatus::Ok;
  if (fstat(fd, &st) != 0)
    status = failed(errno);
  else if (!S_ISREG(st.st_mode))
    status = ReadFileStatus::NotRegular;
  else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    status = ReadFileStatus::TooLarge;
  char chunk[4096];
  while (status == ReadFileStatus::Ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // EINTR retries the read; any other error ends the loop through the status.
      if (errno != EINTR) status = failed(errno);
      continue;
    }
    // Checked for each chunk, so out never holds more than maxBytes.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes)
      status = ReadFileStatus::TooLarge;  // it grew while being read
    else
      out.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  // Every status but Ok leaves out empty, even after a partial read.
  if (status != ReadFileStatus::Ok) out.clear();
  return status;
}

std::string UnreadFileReason(const fs::path& path, ReadFileStatus status, int error) {
  switch (status) {
    case ReadFileStatus::Ok:
      return "was read";
    case ReadFileStatus::Missing:
      return "is missing";
    case ReadFileStatus::NotRegular: {
      struct stat st {};
      // The path is examined again here, so the answer describes the name as it is now.
      return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? "is a symbolic link, which is not followed"
                                                                  : "is no plain file";
    }
    case ReadFileStatus::TooLarge:
      return "is too large";
    case ReadFileStatus::Failed:
      break;
  }
  // Failed and any value outside the enumeration end here.
  return "cannot be read: " + (error != 0 ? std::string(std::strerror(error)) : std::string("the read failed"));
}

}  // namespace kelvo
