/*
 * Moves a show's files between a folder and a zip archive with minizip. Packing reads each named
 * regular file whole and deflates it into a temporary archive, which is synced and then renamed
 * over the target. Reading walks every entry and refuses the whole archive when any entry's name,
 * kind, size, running total or checksum fails; otherwise it returns the entries in memory.
 * Unpacking reads first and checks free space, so a refused archive or a full disk stops it before
 * any file is written.
 */
#include "show_data/show_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/paths.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// The zip "version made by" field keeps the host system in its upper byte; 3 is Unix, whose
// entries carry a Unix file mode.
constexpr std::uint32_t kUnixHost = 3;
// The show's text packs about 19:1 at level 2 and 25:1 at the default level
// 6, which costs two and a half times the instructions; the fast levels 1 to
// 3 all cost about the same on it, and 2 packs better than 1.
constexpr int kDeflateLevel = 2;
// Bit 0 of the zip general purpose flags marks an encrypted entry.
constexpr std::uint32_t kEncryptedFlag = 1;
// Each unpacked file is reckoned to take at least one block of this size.
constexpr std::uint64_t kDiskBlock = 4096;

bool ReadFile(const fs::path& p, std::string& out) {
  // Uses the same per-entry cap as ReadArchive; any status other than Ok counts as failure.
  return kelvo::ReadRegularFile(p, kMaxArchiveEntryBytes, out) == kelvo::ReadFileStatus::Ok;
}

const char* AllowedSpelling(const char* name, std::span<const char* const> allowed) {
  // Returns the allowed list's own pointer, so a name read in any case comes back in the list's
  // spelling; null and empty list entries never match.
  for (const char* a : allowed)
    if (a != nullptr && a[0] != '\0' && ::strcasecmp(a, name) == 0) return a;
  return nullptr;
}

bool IsLink(const unz_file_info64& info) {
  // For a Unix host the upper 16 bits of the external attributes hold the file mode.
  const std::uint32_t mode = static_cast<std::uint32_t>(info.external_fa >> 16);
  return (info.version >> 8) == kUnixHost && (mode & S_IFMT) == S_IFLNK;
}

// The entry's date and time: now, on the local clock.
tm_zip ZipTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  tm_zip t{};
  t.tm_sec = static_cast<unsigned>(local.tm_sec);
  t.tm_min = static_cast<unsigned>(local.tm_min);
  t.tm_hour = static_cast<unsigned>(local.tm_hour);
  t.tm_mday = static_cast<unsigned>(local.tm_mday);
  // The month stays counted from 0 as in std::tm, and the year is made a full year.
  t.tm_mon = static_cast<unsigned>(local.tm_mon);
  t.tm_year = static_cast<unsigned>(local.tm_year + 1900);
  return t;
}

bool AddEntry(zipFile zf, const char* name, const std::string& data) {
  zip_fileinfo zi{};
  zi.tmz_date = ZipTimeNow();
  if (zipOpenNewFileInZip64(zf, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            kDeflateLevel, 0) != ZIP_OK)
    return false;
  // Empty data writes nothing but still leaves an empty entry; the entry is closed even after a
  // failed write, and both results must succeed.
  bool ok = data.empty() ||
            zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
  ok = zipCloseFileInZip(zf) == ZIP_OK && ok;
  return ok;
}

// Reads the current entry whole, refusing more bytes than it declared.
bool ReadCurrent(unzFile uf, std::uint64_t declared, std::string& out) {
  if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
  // The buffer is sized to the declared size up front; an entry that gives fewer bytes fails the
  // read.
  out.assign(declared, '\0');
  std::uint64_t got = 0;
  char extra;
  bool ok = true;
  while (got < declared) {
    // Reads in pieces of at most 1 MiB so the length fits unzReadCurrentFile's unsigned count.
    const unsigned want = static_cast<unsigned>(std::min<std::uint64_t>(declared - got, 1u << 20));
    const int n = unzReadCurrentFile(uf, out.data() + got, want);
    if (n <= 0) {
      ok = false;
      break;
    }
    got += static_cast<std::uint64_t>(n);
  }
  // After the declared bytes, one more read must report the end of the entry.
  if (ok && unzReadCurrentFile(uf, &extra, 1) != 0) ok = false;  // longer than it said
  // Closing checks the CRC of a wholly read entry.
  const int closed = unzCloseCurrentFile(uf);
  return ok && closed == UNZ_OK;
}

}  // namespace

MessageCode PackArchive(const fs::path& archive, const fs::path& folder,
                        std::span<const char* const> names) {
  // The archive is built under a .part name, so a failed pack leaves any existing archive
  // untouched.
  const fs::path temp = archive.string() + ".part";
  zipFile zf = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
  if (zf == nullptr) return msg::Error;
  bool ok = true;
  for (const char* name : names) {
    if (name == nullptr || name[0] == '\0') continue;
    const fs::path file = folder / name;
    std::error_code ec;
    // symlink_status does not follow links, so a link or folder with a listed name is skipped like
    // a missing file.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;  // missing: left out
    std::string data;
    ok = ReadFile(file, data) && AddEntry(zf, name, data);
    if (!ok) break;
  }
  // zipClose runs even after a failed entry so the handle is released; its result joins ok.
  ok = zipClose(zf, nullptr) == ZIP_OK && ok;
  std::error_code ec;
  // The temporary file is synced before the rename so the renamed archive has its data on disk.
  if (ok) ok = SyncPath(temp);
  if (ok) fs::rename(temp, archive, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return msg::Error;
  }
  return msg::Done;
}

MessageCode ReadArchive(const fs::path& archive, std::span<const char* const> allowed,
                        std::vector<ArchiveEntry>& out) {
  out.clear();
  std::error_code ec;
  // A link or other non-regular file is refused before minizip opens it.
  if (!fs::is_regular_file(fs::symlink_status(archive, ec))) return msg::Error;
  unzFile uf = unzOpen64(archive.c_str());
  if (uf == nullptr) return msg::Error;
  unz_global_info64 global{};
  bool ok = unzGetGlobalInfo64(uf, &global) == UNZ_OK && global.number_entry <= kMaxArchiveEntries;
  std::uint64_t total = 0;
  for (int rc = ok ? unzGoToFirstFile(uf) : UNZ_END_OF_LIST_OF_FILE; ok && rc == UNZ_OK;
       rc = unzGoToNextFile(uf)) {
    unz_file_info64 info{};
    char name[64] = {};
    // The buffer leaves room for its terminator; a name of 64 bytes or more, or one with a NUL
    // inside, makes the length checks fail and is refused.
    ok = unzGetCurrentFileInfo64(uf, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK &&
         info.size_filename < sizeof name && std::strlen(name) == info.size_filename;
    const char* spelling = ok ? AllowedSpelling(name, allowed) : nullptr;
    ok = spelling != nullptr && (info.flag & kEncryptedFlag) == 0 && !IsLink(info) &&
         info.uncompressed_size <= kMaxArchiveEntryBytes &&
         (total += info.uncompressed_size) <= kMaxArchiveBytes;
    // spelling comes from the allowed list, so the same name given twice in any case is refused.
    for (const ArchiveEntry& e : out) ok = ok && e.name != spelling;
    if (!ok) break;
    ArchiveEntry entry{spelling, {}};
    ok = ReadCurrent(uf, info.uncompressed_size, entry.data);
    if (ok) out.push_back(std::move(entry));
  }
  ok = unzClose(uf) == UNZ_OK && ok;
  // Any refusal drops every entry already read, so callers get all entries or none.
  if (!ok) out.clear();
  return ok ? msg::Done : msg::Error;
}

MessageCode UnpackArchive(const fs::path& archive, const fs::path& folder,
                          std::span<const char* const> allowed, std::string* why) {
  auto fail = [why](std::string text) {
    if (why != nullptr) *why = std::move(text);
    return msg::Error;
  };
  std::vector<ArchiveEntry> entries;
  if (ReadArchive(archive, allowed, entries) != msg::Done) return fail(archive.string() + " cannot be read");
  // Each file takes at least a block of its own.
  std::uint64_t needed = 0;
  // Example: entries of 100 and 5000 bytes need 100 + 4096 + 5000 + 4096 = 13292 bytes.
  for (const ArchiveEntry& e : entries) needed += e.data.size() + kDiskBlock;
  const std::optional<std::uint64_t> free = FreeDiskBytes(folder);
  // When free space cannot be found, the check is skipped and the writes are tried.
  if (free && *free < needed)
    return fail("the disk is full: unpacking " + archive.string() + " needs " + std::to_string(needed / 1024) +
                " KB in " + folder.string() + ", " + std::to_string(*free / 1024) + " KB are free");
  for (const ArchiveEntry& e : entries) {
    // errno is cleared so the message reports only an error the write itself set; files written
    // before a failed one stay in the folder.
    errno = 0;
    if (!WriteFileAtomic(folder / e.name, e.data.data(), e.data.size()))
      return fail((folder / e.name).string() + ": " + (errno != 0 ? std::strerror(errno) : "cannot be written"));
  }
  return msg::Done;
}

}  // namespace kelvo
