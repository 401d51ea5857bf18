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

  bool Build() {
    RigLprView view(rig);
    CObjectDirectory& dir = show.dir;
    constexpr std::uint32_t kSparse = 24;  // 32 of the 768 cells a look
    for (std::uint32_t n = 1; n <= 200; ++n)
      if (test::AddLook(dir, view, 0, n, n, "Scene", kSparse) == kNoHandle) return false;
    for (std::uint32_t q = 1; q <= 10; ++q) {
      if (test::AddQlist(dir, q, "List") == kNoHandle) return false;
      for (std::uint32_t c = 1; c <= 100; ++c) {
        const std::uint32_t number = cue::Number(q, c, 0);
        if (test::AddLook(dir, view, 0, number, c, nullptr, kSparse) == kNoHandle ||
            test::AddSnap(dir, header, number, nullptr) == kNoHandle)
          return false;
      }
    }
    const std::uint8_t steps[] = {1, 2, 3, 4};
    for (std::uint32_t c = 1; c <= 50; ++c) {
      if (test::AddChase(dir, header, c, steps, "Chase") == kNoHandle) return false;
      for (std::uint32_t s : steps)
        if (test::AddLook(dir, view, 1, PagedNumber(c, s), s, nullptr, kSparse) == kNoHandle) return false;
    }
    return true;
  }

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

void BM_LoadShow(benchmark::State& state) {
  BenchShow& s = Show();
  if (!s.ok) return state.SkipWithError("show does not fit");
  CShowStorage storage(&s.show.dir, s.root, s.root / "floppy");
  if (storage.SaveShow(2, "Bench", s.rig, s.header) != msg::Done) return state.SkipWithError("save failed");
  test::ShowMemory running;
  CShowStorage reader(&running.dir, s.root, s.root / "floppy");
  CRigSetup rig;
  ShowHeader header;
  std::string name;
  for (auto _ : state)
    if (reader.LoadShow({2, load_part::kAll, true}, rig, header, name, {}) != msg::Done)
      return state.SkipWithError("load failed");
  state.counters["objects"] = running.dir.ObjectCount();
}
BENCHMARK(BM_LoadShow)->Unit(benchmark::kMillisecond);

}  // namespace
