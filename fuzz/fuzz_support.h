// Helpers shared by the fuzz targets: cutting one input into the several
// files a loader reads, and a scratch folder that lives as long as the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::fuzz {

// Parts of an input separated by NUL bytes (the CSV files never hold one):
// always `count` parts, the missing ones empty, the rest joined to the last.
std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count);
// The parts joined the way SplitParts cuts them (the seed writers).
std::string JoinParts(const std::vector<std::string>& parts);

// Datagrams (or chunks of a stream) of an input: each a 16-bit little-endian
// length and its bytes; a last one that is cut short keeps what is there.
std::vector<std::string_view> SplitDatagrams(const std::uint8_t* data, std::size_t size);
// The datagrams laid out the way SplitDatagrams reads them (the seed writers).
std::string JoinDatagrams(const std::vector<std::string>& datagrams);
template <typename Bytes>
std::string AsText(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A folder of this process below the temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder(const char* name);
// The same folder emptied, for a target that lays out a fresh tree each input.
const std::filesystem::path& EmptyScratchFolder(const char* name);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// A world of the run's own for targets that read settings: the caller's
// KELVO_* and XDG_* variables are dropped and the XDG folders point below
// `folder`.
void IsolateSettings(const std::filesystem::path& folder);

// Called when a property every input must keep is broken: the fuzzer keeps
// the input as a crash.
[[noreturn]] void Broken(const char* what);

}  // namespace kelvo::fuzz
