/*
 * Copies what the live grids show into a LiveGridSnapshot while the console mutex and the engine
 * are both held. TakeLiveGridSnapshot try-locks both, reads the global flags from the core and
 * show header, and runs a SnapshotReader over the three fixture sets. For each fixture the reader
 * reads device data, the wheel-page order and one LiveParameterState per parameter cell. Each cell
 * is read from four value arrays: output stage live, engine second set, programmer bank A and the
 * load buffer. The blind and exam flags, read first, decide which array gives the level, time and
 * library, so they must be set before ReadSet runs.
 */
#include "pc_shell/live_grid_snapshot.h"

#include <cstring>

#include "composers/live_displays.h"
#include "console/console_state.h"
#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/wheel_bank_pages.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/programmer/programmer.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

namespace {

bool HasTime(std::uint32_t t) { return t != 0 && t != kNoGridTime; }

// A null or empty playback plays nothing. A chase is a chase. Otherwise an assignment number at or
// above kPageSpan means a cue, and kNone32 or a lower number means a scene.
OwnerPlays WhatPlays(const kelvo::CPlayback* p) {
  if (!p || p->Pot.Mode == kelvo::PlaybackKind::kEmpty) return OwnerPlays::kNothing;
  if (p->Pot.Mode == kelvo::PlaybackKind::kChase) return OwnerPlays::kChase;
  const std::uint32_t n = p->Pot.AssignmentNum;
  return n != kNone32 && n >= kPageSpan ? OwnerPlays::kCue : OwnerPlays::kScene;
}

class SnapshotReader {
 public:
  SnapshotReader(CConsoleSystem& system, CConsoleCore& core, LiveGridSnapshot& out)
      : system_(system), core_(core), out_(out), stage_(system.OutputStage()) {}

  // An absent table or a set past SetCount leaves the set empty with slot_count 0. slot_count
  // counts every slot, free ones included, so each fixture keeps its slot number to place it.
  void ReadSet(std::uint32_t set) {
    const kelvo::CFixtureTable* fixtures = system_.Rig().Fixtures();
    if (!fixtures || set >= fixtures->SetCount()) return;
    const kelvo::FixtureSet& slots = fixtures->SetAt(set);
    out_.slot_count[set] = static_cast<std::uint32_t>(slots.slots.size());
    for (std::uint32_t slot = 0; slot < slots.slots.size(); ++slot) {
      const std::uint16_t f = slots.At(slot);
      if (f >= fixtures->Capacity() || fixtures->Record(f).IsFree()) continue;
      out_.sets[set].push_back(ReadFixture(fixtures->Record(f), f, slot));
    }
    // Walks the working selection in its own order and keeps only live fixtures of this set,
    // storing their slot in the set.
    if (const kelvo::CFixtureCellSelection* sel = CProgrammer::Of(core_).WorkingSelection()) {
      const kelvo::CSelectionOrderList& order = sel->Order();
      for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
        if (f >= fixtures->Capacity() || fixtures->Record(f).IsFree()) continue;
        if (fixtures->Record(f).Set == set) out_.selection[set].push_back(fixtures->Record(f).OfstInSet);
      }
    }
  }

 private:
  // The device is read through record.device without a check. Its parameters occupy consecutive
  // cells from StartCell. A fresh CWheelBankPages holding only this device gives page_order,
  // scanned bank, then page, then slot, with empty slots dropped.
  LiveFixtureState ReadFixture(const kelvo::FixtureRecord& record, std::uint16_t f, std::uint32_t slot) {
    LiveFixtureState s;
    s.slot = slot;
    const kelvo::DeviceType& device = *record.device;
    s.device_name.assign(device.FullName, strnlen(device.FullName, sizeof device.FullName));
    const kelvo::CFixtureCellSelection* sel = CProgrammer::Of(core_).WorkingSelection();
    s.selected = sel && sel->IsSelected(f);
    for (std::uint32_t k = 0; k < device.NofPars(); ++k)
      s.parameters.push_back(ReadCell(device.Parameter(k), record.StartCell + k));
    CWheelBankPages pages;
    pages.AddDeviceType(device, record.DeviceIndex);
    for (std::uint32_t bank = 0; bank < CWheelBankPages::kBanks; ++bank)
      for (std::uint32_t page = 0; page < CWheelBankPages::kPages; ++page)
        for (std::uint32_t slot = 0; slot < CWheelBankPages::kSlotsPerPage; ++slot) {
          const std::uint16_t id = pages.Slot(bank, page, slot);
          if (id != CWheelBankPages::kEmpty) s.page_order.push_back(id);
        }
    return s;
  }

  // A cell past the end of any array reads a default CellValue, so short arrays give zero values
  // rather than failing.
  LiveParameterState ReadCell(const kelvo::ParameterRecord& param, std::uint32_t cell) {
    LiveParameterState p;
    p.id = param.KelvoId;
    p.bank = param.Bank;
    p.wide = param.Has(kelvo::ParameterRecord::kResolution);
    const kelvo::CellValue none;
    const kelvo::ParamValueArray& live = stage_.SelectedValues();
    const kelvo::ParamValueArray& second = stage_.EngineValues();
    const kelvo::ParamValueArray& programmer = CProgrammer::Of(core_).BankA();
    const kelvo::ParamValueArray& examined = CProgrammer::Of(core_).LoadBuffer();
    const kelvo::CellValue& v = cell < live.Count() ? live[cell] : none;
    const kelvo::CellValue& v2 = cell < second.Count() ? second[cell] : none;
    const kelvo::CellValue& a = cell < programmer.Count() ? programmer[cell] : none;
    const kelvo::CellValue& x = cell < examined.Count() ? examined[cell] : none;
    p.second_has_time = HasTime(v2.TimeIn) || HasTime(v2.DelayIn);
    // Blind shows the programmer's level. Live mode falls back to the address floor when the live
    // level is 0.
    p.level = out_.blind ? a.value : v.value;
    if (!out_.blind && p.level == 0) p.level = FloorLevel(cell, p.wide);
    // The time source, in order: the programmer in blind when it has a time, else the live set
    // when it has a time, else the engine's second set.
    const kelvo::CellValue& timed = out_.blind && HasTime(a.TimeIn) ? a : HasTime(v.TimeIn) ? v : v2;
    p.time = timed.TimeIn;
    p.delay = timed.DelayIn;
    const kelvo::CellOwnerTable& owners = stage_.SelectedOwners();
    // A cell outside the owner table counts as unowned (255). In blind the reported owner is 0,
    // but the playback lookup below still uses the real slot.
    const std::uint8_t slot = cell < owners.Count() ? owners[cell].slot : 255;
    p.owner = out_.blind ? 0 : slot;
    if (slot != 255 && slot != 0) {
      const kelvo::CPlayback* pb = Playback(slot);
      p.owner_plays = WhatPlays(pb);
      kelvo::TimePair left;
      // A running playback's remaining time and delay replace the stored ones.
      if (pb && pb->GetCellRemainingTimes(static_cast<std::uint16_t>(cell), left)) {
        p.time = left.time;
        p.delay = left.delay;
      }
    }
    p.library = out_.blind ? a.library : v.library;
    p.effect = v.effect.Prim != 0 || v2.effect.Prim != 0 || a.effect.Prim != 0;
    // This runs after the remaining-time step, so in exam view the examined look's times win.
    if (out_.exam) ReadExamined(x, p);
    p.selected = CProgrammer::Of(core_).WorkingSelection() && CProgrammer::Of(core_).WorkingSelection()->IsCellSelected(cell);
    // Step names need at least two steps and use the final level, after the floor and exam
    // overrides.
    p.step_name = param.Steps.Count() >= 2 ? ParameterStepName(param, p.level) : std::string();
    return p;
  }

  // The examined look's level, library and effect, and the time the time
  // selection picks from it (any of 0x26 the fade time, any of 0x18 the delay).
  void ReadExamined(const kelvo::CellValue& x, LiveParameterState& p) {
    p.level = x.value;
    p.library = x.library;
    p.effect = p.effect || x.effect.Prim != 0;
    const std::uint32_t bits = CLiveDisplays::Of(core_).TimeDisplayBits();
    p.time = (bits & 0x26) ? x.TimeIn : kNoGridTime;
    p.delay = (bits & 0x18) ? x.DelayIn : kNoGridTime;
    p.exam_has_time = HasTime(p.time) || HasTime(p.delay);
  }

  // The level an unlit cell falls back to: the floor of its first address.
  // A floor of 1 is a dimmer's lowest value, which the output gives as 0:
  // the channel is at 0 and its cell stays empty.
  std::uint16_t FloorLevel(std::uint32_t cell, bool wide) {
    // Example: a floor of 40 on a wide parameter returns 40<<8 = 10240, which LiveLevelText shows
    // as 40*100/255 = 15.
    const kelvo::CCellTable* cells = system_.Rig().Cells();
    if (!cells || cell >= cells->Count() || cells->Cell(cell).pairs.empty()) return 0;
    const std::uint16_t address = cells->Cell(cell).pairs.front().coarse;
    if (address >= kelvo::kDmxAddressCount) return 0;
    const std::uint16_t floor = stage_.FloorLevels()[address];
    if (floor <= 1) return 0;
    return wide ? static_cast<std::uint16_t>(floor << 8) : floor;
  }

  // Without entry points there is no playback, so WhatPlays reports nothing and no remaining times
  // are read.
  const kelvo::CPlayback* Playback(std::uint8_t slot) {
    kelvo::CEngineEntryPoints* ep = system_.EntryPoints();
    return ep ? ep->Playback(slot) : nullptr;
  }

  CConsoleSystem& system_;
  CConsoleCore& core_;
  LiveGridSnapshot& out_;
  kelvo::CDmxOutputStage& stage_;
};

}  // namespace

// Example: steps ending at 10, 100 and 255 with value 50 stop at index 1. A value of 300 stops at
// the last step, because the loop never passes it. The name is read at most to its field size.
std::string ParameterStepName(const kelvo::ParameterRecord& param, std::uint16_t value) {
  const std::uint8_t steps = param.Steps.Count();
  if (steps == 0) return {};
  std::uint32_t i = 0;
  while (i + 1 < steps && param.Steps[i].MaxValue < value) ++i;
  const kelvo::StepRecord& s = param.Steps[i];
  return std::string(s.Name, strnlen(s.Name, sizeof s.Name));
}

LiveGridSnapshot TakeLiveGridSnapshot(CConsoleSystem& system) {
  LiveGridSnapshot out;
  CConsoleCore& core = system.Core();
  // The console first, then the engine, as the command layer takes them;
  // neither is waited for.
  if (!core.Mutex.TryLock()) return out;
  // If the engine is busy, the console mutex is released before returning an untaken snapshot.
  if (!system.Engine().TryEnter()) {
    core.Mutex.Unlock();
    return out;
  }
  const kelvo::ShowHeader& header = system.Header();
  out.taken = true;
  out.blind = core.Flags.BlindFlag != 0;
  out.exam = core.Prompt.Exam != 0;
  out.time_rows = header.Display.parameter_time != 0;
  out.jump[0] = header.Display.jump_channels != 0;
  out.jump[1] = header.Display.jump_spots != 0;
  out.jump[2] = header.Display.jump_extra != 0;
  out.shift = core.ShiftHeld();
  out.alternate_highlight = CProgrammer::Of(core).Highlighted();
  out.current_set = core.Selections.FixtureSet;
  // Both panel and timer values are atomics, read once here.
  out.panel_size_code = system.PanelState().PageSizeMode.load();
  out.time_stretch = system.EngineBlock().Timer.RefreshDivider.load();
  SnapshotReader reader(system, core, out);
  // The three sets match the three-element arrays of the snapshot.
  for (std::uint32_t set = 0; set < 3; ++set) reader.ReadSet(set);
  // Released in the reverse order of taking.
  system.Engine().Leave();
  core.Mutex.Unlock();
  return out;
}
