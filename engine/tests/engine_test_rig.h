// A show memory, an output stage and an engine whose slots are real
// playbacks, on a rig where cell c drives address c. The engine's tests and
// the crossfade benchmark share it, so they play a show the same way. Plain
// C++, no test macros: the benchmark is no test program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "platform/clock.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"

namespace kelvo {

class EngineTestRig {
 public:
  static constexpr std::uint16_t kPan = 7;

  struct Layout {
    std::uint16_t cells = 0;
    // Which cells are LTP pans; the rest are dimmers.
    std::function<bool(std::uint16_t)> pan;
    bool wide = false;  // cells stored 16-bit in the looks
    // Playbacks that know neither the stage nor the engine, and an engine
    // without the stage: only the playbacks' own state is under test.
    bool bare_playbacks = false;
    std::uint32_t start_ms = 1000;
  };

  explicit EngineTestRig(Layout layout)
      : layout_(std::move(layout)),
        mem(CHandleHeap::kShowArenaSize),
        heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir(heap),
        clock(layout_.start_ms),
        stage(layout_.cells),
        cells(layout_.cells),
        pairs(layout_.cells),
        fade(layout_.cells),
        ltp(layout_.cells),
        attributes(layout_.cells, 0) {
    header.SetDefaults();
    header.SystemFlags.store(0);
    for (std::uint16_t c = 0; c < layout_.cells; ++c) {
      const bool pan = layout_.pan && layout_.pan(c);
      pairs[c] = {c, kNoAddress};
      cells[c].code = pan ? kPan : pb::kDimmerId;
      cells[c].wide = layout_.wide;
      attributes[c] = pan ? cell_attr::kLtp : 0;
      fade[c] = {attributes[c], static_cast<std::uint8_t>(pan ? 0 : 3), cells[c].code, 0, 255,
                 std::span<const DmxAddressPair>(&pairs[c], 1)};
      ltp[c] = {fade[c].attributes, 0, 255, fade[c].pairs};
    }
    stage.SetLtpCells(ltp);
    ctx.dir = &dir;
    ctx.header = &header;
    ctx.panel = &panel;
    ctx.clock = &clock;
    ctx.rig = LprRigView{cells, {}, {}};
    ctx.cell_count = layout_.cells;
    if (!layout_.bare_playbacks) {
      ctx.stage = &stage;
      ctx.cell_attributes = attributes.data();
      ctx.fade_cells = fade.data();
    }
  }

  // Builds the engine with these tick hooks, the grand master at full; its
  // playbacks are made again once it exists, so they have it in their
  // context.
  void MakeEngine(EngineTickHooks hooks = {}) {
    PlaybackEngineDeps deps;
    deps.clock = &clock;
    deps.header = &header;
    deps.panel = &panel;
    if (!layout_.bare_playbacks) deps.stage = &stage;
    deps.cell_count = layout_.cells;
    deps.hooks = std::move(hooks);
    deps.make_playback = [this](const PlaybackSlotSetup& s) -> std::unique_ptr<IEnginePlayback> {
      PlaybackContext c = ctx;
      c.changed_slots = engine ? &engine->ChangedSlots : nullptr;
      if (!layout_.bare_playbacks) c.engine = engine.get();
      return std::make_unique<CPlayback>(c, s);
    };
    engine = std::make_unique<CPlaybackEngine>(std::move(deps));
    // A test fails on the exception, the benchmark stops on it.
    if (engine->Reset() != msg::Done) throw std::runtime_error("the engine does not reset");
    engine->SetGrandMaster(255);
  }

  // A scene of these cell values fading in `time` (1/100 s).
  MessageCode AddScene(std::uint32_t n, const ParamValueArray& values, std::uint32_t time) {
    const std::uint32_t room = LprMaxRecordSize(0, layout_.cells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    if (h == kNoHandle) return msg::OutOfMemory;
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord look(p, room);
    MessageCode rc = look.Init(0, time);
    look.SetTime(1, time);
    if (rc == msg::Done) rc = look.PackCells(values, 9999, nullptr, ctx.rig);
    dir.UnpinRecord(p);
    if (rc != msg::Done) return rc;
    return dir.Insert(h, CObjectDirectory::kScene, 0, n);
  }

  CPlayback& Pot(std::uint32_t slot) { return *static_cast<CPlayback*>(engine->Slot(slot)); }
  void Tick(std::uint32_t ms) {
    clock.Advance(ms);
    engine->Tick();
  }

 private:
  Layout layout_;

 public:
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  ShowHeader header;
  CPanelControlState panel;  // the faders the engine and its playbacks share
  ManualClock clock;
  CDmxOutputStage stage;
  std::vector<LprCellInfo> cells;
  std::vector<DmxAddressPair> pairs;
  std::vector<FadeCellInfo> fade;
  std::vector<LtpCellInfo> ltp;
  std::vector<std::uint8_t> attributes;
  PlaybackContext ctx;
  std::unique_ptr<CPlaybackEngine> engine;
};

}  // namespace kelvo
