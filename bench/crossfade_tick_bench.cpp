// One engine tick with 22 pots crossfading on a 2048-cell rig, a quarter of
// the cells under effects, followed by the stage's output pass.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "show_data/effect_value.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"

namespace {

using namespace kelvo;

constexpr std::uint16_t kCells = 2048;

struct Rig {
  Rig()
      : mem(CHandleHeap::kShowArenaSize),
        heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir(heap),
        stage(kCells),
        cells(kCells),
        pairs(kCells),
        fade(kCells),
        attributes(kCells, 0) {
    header.SetDefaults();
    header.SystemFlags.store(0);
    // Every eighth cell an LTP pan, the rest 8-bit dimmers, one address each.
    for (std::uint16_t c = 0; c < kCells; ++c) {
      const bool pan = c % 8 == 7;
      pairs[c] = {c, 0xFFFF};
      cells[c].code = pan ? 7 : pb::kDimmerId;
      attributes[c] = pan ? cell_attr::kLtp : 0;
      fade[c] = {attributes[c], static_cast<std::uint8_t>(pan ? 0 : 3), cells[c].code, 0, 255,
                 std::span<const DmxAddressPair>(&pairs[c], 1)};
    }
    ctx.dir = &dir;
    ctx.header = &header;
    ctx.clock = &clock;
    ctx.stage = &stage;
    ctx.rig = LprRigView{cells, {}, {}};
    ctx.cell_attributes = attributes.data();
    ctx.fade_cells = fade.data();
    ctx.cell_count = kCells;
    PlaybackEngineDeps deps;
    deps.clock = &clock;
    deps.header = &header;
    deps.stage = &stage;
    deps.cell_count = kCells;
    deps.make_playback = [this](const PlaybackSlotSetup& s) -> std::unique_ptr<IEnginePlayback> {
      return std::make_unique<CPlayback>(ctx, s);
    };
    engine = std::make_unique<CPlaybackEngine>(std::move(deps));
    ctx.engine = engine.get();
    engine->Reset();
    engine->SetGrandMaster(255);
    clock.Advance(35);
    engine->Tick();
    // Each pot fades for a long time from one look to another.
    for (std::uint8_t k = 0; k < kPotCount; ++k) {
      AddScene(1 + 2 * k, k, 0);
      AddScene(2 + 2 * k, k + 101, 1000000);
      auto& pot = *static_cast<CPlayback*>(engine->Slot(kFirstPotSlot + k));
      pot.LoadScene(1 + 2 * k, pb::HowRun);
      pot.GoToCue(2 + 2 * k, false);
    }
  }

  void AddScene(std::uint32_t n, std::uint32_t seed, std::uint32_t time) {
    const std::uint32_t room = LprMaxRecordSize(0, kCells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord look(p, room);
    look.Init(0, time);
    look.SetTime(1, time);
    ParamValueArray v(kCells, nullptr);
    for (std::uint16_t c = 0; c < kCells; ++c) {
      v[c].value = static_cast<std::uint16_t>(1 + (c * 7 + seed * 13) % 255);
      if (c % 4 == 0) {  // a quarter of the cells under an effect
        v[c].effect.Prim = static_cast<std::uint8_t>(1 + c % 10);
        v[c].effect.Rate = 120;
        v[c].effect.Size = 8000;
        v[c].effect.Loops = kEffectEndless;
      }
    }
    look.PackCells(v, 9999, nullptr, ctx.rig);
    dir.UnpinRecord(p);
    dir.Insert(h, CObjectDirectory::kScene, 0, n);
  }

  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  ShowHeader header;
  ManualClock clock{1000};
  CDmxOutputStage stage;
  std::vector<LprCellInfo> cells;
  std::vector<DmxAddressPair> pairs;
  std::vector<FadeCellInfo> fade;
  std::vector<std::uint8_t> attributes;
  PlaybackContext ctx;
  std::unique_ptr<CPlaybackEngine> engine;
};

// FNV-1a over both frame halves after each of a fixed run of ticks of a fresh
// rig: equal digests before and after a change to the output path show the
// levels stayed the same byte for byte.
std::uint32_t OutputDigest() {
  Rig rig;
  std::uint32_t h = 2166136261u;
  for (int tick = 0; tick < 300; ++tick) {
    rig.clock.Advance(35);
    rig.engine->Tick();
    for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
      h = (h ^ rig.stage.Mix()[a]) * 16777619u;
      h = (h ^ rig.stage.Output()[a]) * 16777619u;
    }
  }
  return h;
}

void BM_TickOf22CrossfadingPots(benchmark::State& state) {
  char label[32];
  std::snprintf(label, sizeof label, "output digest %08x", OutputDigest());
  state.SetLabel(label);
  Rig rig;
  std::uint32_t fading = 0;
  for (std::uint8_t k = 0; k < kPotCount; ++k)
    fading += static_cast<CPlayback*>(rig.engine->Slot(kFirstPotSlot + k))->StateValue() == pb::Fading;
  if (fading != kPotCount) {
    state.SkipWithError("not every pot is fading");
    return;
  }
  for (auto _ : state) {
    rig.clock.Advance(35);
    rig.engine->Tick();
    benchmark::DoNotOptimize(rig.stage.Output()[0]);
  }
  state.counters["cells"] = kCells;
  state.counters["pots"] = kPotCount;
}
BENCHMARK(BM_TickOf22CrossfadingPots)->Unit(benchmark::kMicrosecond);

}  // namespace
