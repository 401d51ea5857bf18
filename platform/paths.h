// File names as the console spells them (Windows style, any case) on a
// case-sensitive file system, and writes that never leave half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// True when a Windows-style relative name stays inside the folder it is
// joined to: no "..", no drive letter, no NUL. Leading separators are allowed
// (the folder stands for the drive's root).
bool IsContainedName(std::string_view name);

// folder / name with '\' read as '/', empty and "." parts dropped. Gives an
// empty path for a name that would leave the folder (see IsContainedName),
// so that the open that follows fails instead of reaching elsewhere.
std::filesystem::path JoinWindowsName(const std::filesystem::path& folder, std::string_view name);

// Finds an existing file or folder below `folder` whose parts match the
// relative name ignoring ASCII case. An exact match wins; among several
// case-insensitive matches the first in byte order is taken.
std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& folder,
                                                         std::string_view relative_name);

// Writes the bytes to a temporary file beside the target, flushes it to disk
// and renames it into place. On any failure the old file is left as it was,
// the temporary file is removed, and the answer is false. The file gets `mode`
// (less the umask), whatever the old one had.
bool WriteFileAtomic(const std::filesystem::path& target, const void* data, std::size_t n,
                     unsigned mode = 0644);

// Flushes a file, or a folder's entries, to the disk; false when it cannot
// be opened or flushed.
bool SyncPath(const std::filesystem::path& path);

// While one lives, WriteFileAtomic on the same thread leaves its flushes
// out: for scratch files that are packed and deleted a moment later.
class UnsyncedWrites {
 public:
  UnsyncedWrites();
  ~UnsyncedWrites();
  UnsyncedWrites(const UnsyncedWrites&) = delete;
  UnsyncedWrites& operator=(const UnsyncedWrites&) = delete;

 private:
  bool before_;
};

// Every flush goes through this call (fsync unless a test watches the
// flushes); nullptr restores fsync.
using SyncCall = int (*)(int fd);
void SetSyncCallForTest(SyncCall call);

// Bytes that may still be written on the file system holding `path`; none
// when it cannot be asked.
std::optional<std::uint64_t> FreeDiskBytes(const std::filesystem::path& path);
// Every such question goes through this call (statvfs unless a test stands
// in for a full disk); nullptr restores statvfs.
using FreeDiskCall = std::optional<std::uint64_t> (*)(const std::filesystem::path& path);
void SetFreeDiskCallForTest(FreeDiskCall call);

enum class ReadFileStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads a whole regular file of at most `maxBytes` into `out`. Anything else
// is refused unread: a FIFO would block the reader, a device may never end,
// a link may lead out of the folder it lies in. `error`, when given,
// receives the system's error number of a Failed read (0 otherwise).
ReadFileStatus ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                               std::string& out, int* error = nullptr);

// Why a read of `path` answered `status`, to follow the file's name: "is
// missing", "is a symbolic link, which is not followed", "is no plain file",
// "is too large", or "cannot be read: " and the system's reason for `error`.
std::string UnreadFileReason(const std::filesystem::path& path, ReadFileStatus status, int error);

}  // namespace kelvo
