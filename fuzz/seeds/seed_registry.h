// Seed writers of the fuzz targets: each target's seeds are made by the
// project's own writers, so they follow every change of a format.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kelvo_types.h"

namespace kelvo::fuzz {

class SeedSink {
 public:
  explicit SeedSink(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void Add(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path folder_;
};

using SeedWriter = void (*)(const SeedSink&);

// One step of building a seed. A failed step would leave a seed weaker than
// its name says, so the seed program stops and names the step.
inline void MustBuild(MessageCode r, const char* step) {
  if (!msg::IsFailure(r)) return;
  std::fprintf(stderr, "kelvo_fuzz_seeds: %s failed (message %u)\n", step, static_cast<unsigned>(r.value));
  std::exit(1);
}
std::vector<std::pair<const char*, SeedWriter>>& SeedWriters();

struct SeedRegistration {
  SeedRegistration(const char* target, SeedWriter writer) {
    SeedWriters().emplace_back(target, writer);
  }
};

}  // namespace kelvo::fuzz

// Defines the seed writer of a target: KELVO_FUZZ_SEEDS(fuzz_x) { seeds.Add(...); }
#define KELVO_FUZZ_SEEDS(target)                                                        \
  static void target##_seeds(const ::kelvo::fuzz::SeedSink& seeds);                    \
  static const ::kelvo::fuzz::SeedRegistration target##_registration(#target,           \
                                                                     target##_seeds);   \
  static void target##_seeds(const ::kelvo::fuzz::SeedSink& seeds)
