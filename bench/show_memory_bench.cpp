// Allocation, lookup and freeing of show objects in the 4 MB show heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"

namespace {

struct Key {
  std::uint32_t kind, parent, number, size;
};

// 10,000 objects of mixed kinds, as a show holds them: scenes, chase steps
// under their chases, libraries in three rows, groups, effects, snaps, cues.
std::vector<Key> MixedShow() {
  std::vector<Key> keys;
  std::mt19937 rng(2024);
  auto size = [&]() -> std::uint32_t { return 40 + static_cast<std::uint32_t>(rng() % 260); };
  for (std::uint32_t n = 1; n <= 2000; ++n) keys.push_back({CObjectDirectory::kScene, 0, n, size()});
  for (std::uint32_t c = 1; c <= 72; ++c)
    for (std::uint32_t s = 1; s <= 40; ++s) keys.push_back({CObjectDirectory::kChaseStep, c, PagedNumber(c, s), size()});
  for (std::uint32_t row = 1; row <= 3; ++row)
    for (std::uint32_t n = 1; n <= 60; ++n) keys.push_back({CObjectDirectory::kLibrary, 0, PagedNumber(row, n), size()});
  for (std::uint32_t n = 1; n <= 108; ++n) keys.push_back({CObjectDirectory::kGroup, 0, n, size()});
  for (std::uint32_t n = 1; n <= 72; ++n) keys.push_back({CObjectDirectory::kEffect, 0, n, size()});
  for (std::uint32_t n = 1; n <= 72; ++n) keys.push_back({CObjectDirectory::kChase, 0, n, size()});
  for (std::uint32_t n = 1; keys.size() < 10000; ++n)
    keys.push_back({CObjectDirectory::kSnap, 0, PagedNumber(n / 100 + 1, (n % 100) * 10), size()});
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

struct ShowMemory {
  ShowMemory()
      : arena(new std::uint8_t[CHandleHeap::kShowArenaSize]),
        heap(arena.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir(heap) {}
  std::unique_ptr<std::uint8_t[]> arena;
  CHandleHeap heap;
  CObjectDirectory dir;
};

// The show heap has 4096 handles, so 10,000 objects go through in rounds
// of 2,500: each round allocates and indexes them, finds every one, and
// deletes and frees them again.
void BM_AllocateFindFree(benchmark::State& state) {
  const std::vector<Key> keys = MixedShow();
  ShowMemory m;
  std::vector<ObjectHandle> handles(keys.size());
  std::int64_t finds = 0;
  for (auto _ : state) {
    for (std::size_t base = 0; base < keys.size(); base += 2500) {
      const std::size_t end = std::min(keys.size(), base + 2500);
      for (std::size_t i = base; i < end; ++i) {
        m.dir.AllocRecord(handles[i], keys[i].size);
        if (m.dir.Insert(handles[i], keys[i].kind, keys[i].parent, keys[i].number) != msg::Done)
          return state.SkipWithError("insert failed");
      }
      for (std::size_t i = base; i < end; ++i)
        benchmark::DoNotOptimize(m.dir.FindObject(keys[i].kind, keys[i].parent, keys[i].number));
      finds += static_cast<std::int64_t>(end - base);
      for (std::size_t i = base; i < end; ++i) {
        if (m.dir.Delete(handles[i]) != msg::Done || m.dir.FreeRecord(handles[i]) != msg::Done)
          return state.SkipWithError("delete failed");
      }
    }
  }
  state.counters["objects"] = benchmark::Counter(static_cast<double>(finds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllocateFindFree)->Unit(benchmark::kMillisecond);

// A load files objects in number order: 3,900 scenes into an empty show
// heap, one after the other, as a show of that many scenes loads.
void BM_InsertInNumberOrder(benchmark::State& state) {
  ShowMemory m;
  for (auto _ : state) {
    if (m.dir.Clear() != msg::Done) return state.SkipWithError("clear failed");
    for (std::uint32_t n = 1; n <= 3900; ++n) {
      ObjectHandle h;
      m.dir.AllocRecord(h, 64);
      if (m.dir.Insert(h, CObjectDirectory::kScene, 0, n) != msg::Done) return state.SkipWithError("insert failed");
    }
  }
  state.counters["objects"] = benchmark::Counter(3900.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertInNumberOrder)->Unit(benchmark::kMillisecond);

// Lookups alone in a full show heap: the per-find time.
void BM_Find(benchmark::State& state) {
  std::vector<Key> keys = MixedShow();
  keys.resize(3500);
  ShowMemory m;
  for (const Key& k : keys) {
    ObjectHandle h;
    m.dir.AllocRecord(h, k.size);
    if (m.dir.Insert(h, k.kind, k.parent, k.number) != msg::Done) return state.SkipWithError("insert failed");
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const Key& k = keys[i];
    benchmark::DoNotOptimize(m.dir.FindObject(k.kind, k.parent, k.number));
    if (++i == keys.size()) i = 0;
  }
  state.counters["ns_per_find"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Find);

}  // namespace
