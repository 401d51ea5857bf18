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

// A folder of this process below the temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder(const char* name);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// Called when a property every input must keep is broken: the fuzzer keeps
// the input as a crash.
[[noreturn]] void Broken(const char* what);

}  // namespace kelvo::fuzz
