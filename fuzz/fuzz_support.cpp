/*
 * Cuts one fuzz input into the several files or datagrams a target reads, joins them back for the
 * seed writers, and manages the targets' scratch folders and settings. ScratchFolder caches one
 * temporary folder per name in a function-local static map, whose destructor removes them all at
 * process exit, and EmptyScratchFolder reuses that folder. IsolateSettings rewrites the
 * environment, so it must run before any code that reads settings. Broken aborts, and the fuzzer
 * records that as a crash.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace kelvo::fuzz {

std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count) {
  std::vector<std::string_view> parts;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  // Only count-1 NUL separators are honoured and the last part takes the rest, NULs included: with
  // count 2, the input "a\0b\0c" gives "a" and "b\0c".
  while (parts.size() + 1 < count) {
    const std::size_t end = all.find('\0', at);
    if (end == std::string_view::npos) break;
    parts.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  parts.push_back(at <= size ? all.substr(at) : std::string_view());
  // Pads with empty views when the input held fewer separators.
  parts.resize(count);
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) out.push_back('\0');
    out += parts[i];
  }
  return out;
}

std::vector<std::string_view> SplitDatagrams(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> datagrams;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  // A lone trailing byte cannot hold a length and is dropped. Lengths come low byte first, so
  // bytes 0x05 0x01 give 261. A length past the end keeps only what remains, and the min stops at
  // from passing size.
  while (at + 2 <= size) {
    const std::size_t n = data[at] | std::size_t{data[at + 1]} << 8;
    at += 2;
    datagrams.push_back(all.substr(at, n));
    at += std::min(n, size - at);
  }
  return datagrams;
}

std::string JoinDatagrams(const std::vector<std::string>& datagrams) {
  std::string out;
  for (const std::string& d : datagrams) {
    out.push_back(static_cast<char>(d.size() & 0xFF));
    out.push_back(static_cast<char>(d.size() >> 8 & 0xFF));
    out += d;
  }
  return out;
}

namespace {

struct Folders {
  ~Folders() {
    std::error_code ec;
    for (auto& [name, path] : paths) std::filesystem::remove_all(path, ec);
  }
  std::map<std::string, std::filesystem::path> paths;
};

}  // namespace

const std::filesystem::path& ScratchFolder(const char* name) {
  static Folders folders;
  auto it = folders.paths.find(name);
  if (it != folders.paths.end()) return it->second;
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("kelvo-fuzz-" + std::string(name) + "-XXXXXX"))
          .string();
  if (::mkdtemp(tmpl.data()) == nullptr) Broken("no scratch folder");
  return folders.paths.emplace(name, tmpl).first->second;
}

const std::filesystem::path& EmptyScratchFolder(const char* name) {
  const std::filesystem::path& folder = ScratchFolder(name);
  // Removes the folder's contents but not the folder itself, so the cached path stays valid.
  for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write a scratch file");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void IsolateSettings(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Names are collected first and unset afterwards, since unsetenv changes environ while it is
  // being walked.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name.rfind("KELVO_", 0) == 0 || name.rfind("XDG_", 0) == 0) names.push_back(name);
  }
  for (const std::string& name : names) ::unsetenv(name.c_str());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const std::filesystem::path place = folder / name;
    std::filesystem::create_directories(place);
    ::setenv(name, place.c_str(), 1);
  }
}

void Broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace kelvo::fuzz
