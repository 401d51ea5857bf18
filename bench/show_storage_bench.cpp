// Saving and loading a whole show: 200 scenes, 1000 cues (a look and a snap
// each, in ten Qlists) and 50 chases of four steps on a rig of 512 fixtures
// (384 dimmers, 128 movers). Each load reads into a second show memory and
// hands it to the running one, as the console does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/show_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;

struct BenchShow {
  BenchShow() {
    std::string tmpl = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
    root = ::mkdtemp(tmpl.data());
    ok = test::PatchRig(rig, 384, 128) && Build();
  }
  ~BenchShow() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  bool Build() { return test::AddLargeShow(show.dir, rig, header); }

  fs::path root;
  CRigSetup live;
  CRigSetup rig{live, true};
  ShowHeader header;
  test::ShowMemory show;
  bool ok = false;
};

BenchShow& Show() {
  static BenchShow s;
  return s;
}

void BM_SaveShow(benchmark::State& state) {
  BenchShow& s = Show();
  if (!s.ok) return state.SkipWithError("show does not fit");
  CShowStorage storage(&s.show.dir, s.root, s.root / "floppy");
  for (auto _ : state)
    if (storage.SaveShow(1, "Bench", s.rig, s.header) != msg::Done) return state.SkipWithError("save failed");
  state.counters["objects"] = s.show.dir.ObjectCount();
}
BENCHMARK(BM_SaveShow)->Unit(benchmark::kMillisecond);

// Saves the show of `dir` as show n and loads it whole, once an iteration.
// "per_object" is the load's time over the objects it loads: a load that
// costs in proportion to its show keeps it flat from one size to the next.
void SaveAndLoad(benchmark::State& state, CObjectDirectory& dir, BenchShow& s, std::uint32_t n) {
  CShowStorage storage(&dir, s.root, s.root / "floppy");
  if (storage.SaveShow(n, "Bench", s.rig, s.header) != msg::Done) return state.SkipWithError("save failed");
  test::ShowMemory running;
  CShowStorage reader(&running.dir, s.root, s.root / "floppy");
  CRigSetup rig;
  ShowHeader header;
  std::string name;
  for (auto _ : state)
    if (reader.LoadShow({n, load_part::kAll, true}, rig, header, name, {}) != msg::Done)
      return state.SkipWithError("load failed");
  const auto objects = static_cast<double>(running.dir.ObjectCount());
  state.counters["objects"] = objects;
  state.counters["per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadShow(benchmark::State& state) {
  BenchShow& s = Show();
  if (!s.ok) return state.SkipWithError("show does not fit");
  SaveAndLoad(state, s.show.dir, s, 2);
}
BENCHMARK(BM_LoadShow)->Unit(benchmark::kMillisecond);

// A save writes the objects in the directory's hash order, so numbers that
// wrap the hash come back out of number order: each mix at 1, 4 and 16
// times its base size. The 16 times run's per_object against the 4 times
// run's shows how the load grows with the show. Scenes: 180 a unit. Cues: a Qlist of 40 cues (a
// look and a snap each) a unit. Mixed: 60 scenes, a Qlist of 15 cues and
// four chases of five steps a unit.
enum class Mix { kScenes, kCues, kMixed };

bool BuildMix(test::ShowMemory& show, const CRigSetup& rig, const ShowHeader& header, Mix mix,
              std::uint32_t scale) {
  RigLprView view(rig);
  CObjectDirectory& dir = show.dir;
  constexpr std::uint32_t kSparse = 24;
  auto scenes = [&](std::uint32_t count) {
    for (std::uint32_t n = 1; n <= count; ++n)
      if (test::AddLook(dir, view, 0, n, n, nullptr, kSparse) == kNoHandle) return false;
    return true;
  };
  auto cues = [&](std::uint32_t qlists, std::uint32_t each) {
    for (std::uint32_t q = 1; q <= qlists; ++q) {
      if (test::AddQlist(dir, q, "List") == kNoHandle) return false;
      for (std::uint32_t c = 1; c <= each; ++c) {
        const std::uint32_t number = cue::Number(q, c, 0);
        if (test::AddLook(dir, view, 0, number, c, nullptr, kSparse) == kNoHandle ||
            test::AddSnap(dir, header, number, nullptr) == kNoHandle)
          return false;
      }
    }
    return true;
  };
  auto chases = [&](std::uint32_t count) {
    const std::uint8_t steps[] = {1, 2, 3, 4, 5};
    for (std::uint32_t c = 1; c <= count; ++c) {
      if (test::AddChase(dir, header, c, steps, nullptr) == kNoHandle) return false;
      for (std::uint32_t s : steps)
        if (test::AddLook(dir, view, 1, PagedNumber(c, s), s, nullptr, kSparse) == kNoHandle) return false;
    }
    return true;
  };
  switch (mix) {
    case Mix::kScenes: return scenes(180 * scale);
    case Mix::kCues: return cues(scale, 40);
    case Mix::kMixed: return scenes(60 * scale) && cues(scale, 15) && chases(4 * scale);
  }
  return false;
}

void BM_LoadOutOfOrder(benchmark::State& state) {
  const auto mix = static_cast<Mix>(state.range(0));
  const auto scale = static_cast<std::uint32_t>(state.range(1));
  BenchShow& s = Show();
  test::ShowMemory show;
  if (!BuildMix(show, s.rig, s.header, mix, scale)) return state.SkipWithError("show does not fit");
  SaveAndLoad(state, show.dir, s, 10 + static_cast<std::uint32_t>(state.range(0)) * 20 + scale);
}
BENCHMARK(BM_LoadOutOfOrder)
    ->ArgNames({"mix", "scale"})
    ->ArgsProduct({{0, 1, 2}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
