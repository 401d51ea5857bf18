// ShowData.zip: the show's files packed under their plain names. Packing
// takes the files of a folder in a fixed order; unpacking is strict, since
// an archive may come from anywhere: only the names a show is made of,
// nothing that is a link, a folder or encrypted, every entry within its
// size cap and its checksum right. A refused archive writes nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/kelvo_types.h"

namespace kelvo {

struct ArchiveEntry {
  std::string name;
  std::string data;
};

// Caps of an archive read back: per entry and for all entries together.
constexpr std::uint64_t kMaxArchiveEntryBytes = 64ull << 20;
constexpr std::uint64_t kMaxArchiveBytes = 256ull << 20;
constexpr std::uint32_t kMaxArchiveEntries = 64;

// Packs the named files of `folder` that exist, in the order given, into
// `archive` (written to a temporary name and renamed). 92 when a file cannot
// be read or the archive cannot be written.
MessageCode PackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        std::span<const char* const> names);

// Reads every entry of an archive into memory. Names are matched without
// regard to case against `allowed` and come back in its spelling. 92 for a
// name not allowed or given twice, a link, a folder, an encrypted entry, an
// entry beyond its cap, a checksum error or a damaged archive.
MessageCode ReadArchive(const std::filesystem::path& archive, std::span<const char* const> allowed,
                        std::vector<ArchiveEntry>& out);

// ReadArchive, then each entry written into `folder`. 92, and nothing
// written, when the archive is refused or the disk has no room for the
// entries; 92 when an entry cannot be written. `why` then says which.
MessageCode UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                          std::span<const char* const> allowed, std::string* why = nullptr);

}  // namespace kelvo
