// Writes the seeds of every fuzz target into <folder>/<target>/.
#include <cstdio>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "fuzz/seeds/seed_registry.h"

namespace kelvo::fuzz {

void SeedSink::Add(const std::string& name, std::string_view bytes) const {
  WriteFile(folder_ / name, bytes);
}

// The function-local static is built on first call, so writers added during static initialisation
// find a constructed list whatever the file order.
std::vector<std::pair<const char*, SeedWriter>>& SeedWriters() {
  static std::vector<std::pair<const char*, SeedWriter>> writers;
  return writers;
}

}  // namespace kelvo::fuzz

int main(int argc, char** argv) {
  // With anything but exactly one folder argument, the usage is printed and the exit code is 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const auto& [target, writer] : kelvo::fuzz::SeedWriters()) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / target;
    // The target's folder is cleared first, so seeds from an earlier run that the writer no longer
    // adds are not left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writer(kelvo::fuzz::SeedSink(folder));
  }
  return 0;
}
