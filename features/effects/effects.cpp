// The effects editor (screen 49): a wave, rate, phase, size, direction,
// loop count and grouping put on the selected cells of the programmer.
// The editor shows the effect of the first selected cell and applies every
// change to all selected cells, in selection order, from both ends of the
// selection, or at random; the grouping spread shares the fixtures out
// over the wave.
#include "features/effects/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "controller/engine_busy_guard.h"
#include "engine/input_event.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "platform/random.h"
#include "show_data/effect_waves.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

namespace {
// Phases are 24-bit: every offset sum below is masked, so it wraps, e.g. 0xFFFFF0 + 0x20 gives
// 0x10.
constexpr std::uint32_t kPhaseMask = 0xFFFFFF;
// Sizes are bounded to -32767..32767 in 16-bit units; narrow cells store the 16-bit size divided
// by 256.
constexpr std::int32_t kMaxSize = 32767;
// A rate step that starts at or above this magnitude does not raise it, and scaled rates are
// clamped to ±1000.
constexpr std::int32_t kMaxRate = 1000;
// Delta is stored as int8, so 255 and 254 are held as -1 and -2; CycleEffectDelta steps -2, -1, 0
// and back to -2.
constexpr std::uint8_t kDeltaUp = 0;
constexpr std::uint8_t kDeltaCentre = 255;
constexpr std::uint8_t kDeltaDown = 254;
// Compared with the object type on the path's current level: when they match, UpdateEffectDisplay
// also accepts waves without the generic flag.
constexpr std::uint32_t kEffectDisplayType = 6;

// Single bits, so one constant serves both as the field held in state_.Field or switched on and as
// a bit in the mask that CopyEffectFields takes.
enum Field : std::uint8_t {
  kWave = 1,
  kRate = 2,
  kPhase = 4,
  kSize = 8,
  kDelta = 16,
  kGrouping = 32,
  kParameterWheel = 64,
  kLoops = 128,
};

// Returns -1, 0 or 1.
int Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// value packs "on" in bits 16 to 23 and the total in the low byte. Total is at least 1 and on
// never exceeds it. Example: 0x30006 gives total 6, on 3 and mult 3.
void SetGrouping(std::uint8_t& on, std::uint8_t& total, std::uint8_t& mult, std::uint32_t value) {
  total = std::max<std::uint8_t>(1, static_cast<std::uint8_t>(value & 0xFF));
  const auto wanted = static_cast<std::uint8_t>(value >> 16);
  on = wanted <= total ? wanted : total;
  mult = EffectGroupDivisor(on, total);
}

// A 16-bit size stepped by value x 256: a step against the sign flag does
// not leave 0, and a result of the other sign stops at 0.
std::int32_t StepSize(std::int32_t size, std::int32_t value, bool positive_sign) {
  // Examples with a positive sign flag: size 0 and value -1 gives step -256, against the flag, so
  // the size stays 0; size 512 and value -3 gives -256, which has the other sign, so the result is
  // 0; size 0 and value 1 gives 256.
  std::int32_t step = value * 256;
  if (!positive_sign) step = -step;
  if (size == 0 && Sign(step) != (positive_sign ? 1 : -1)) return 0;
  const std::int32_t next = std::clamp(size + step, -kMaxSize, kMaxSize);
  return Sign(next) != 0 && Sign(size) != 0 && Sign(next) != Sign(size) ? 0 : next;
}

// 255 stands apart from the counts 1 to 99. From 255 an up step gives 1 and anything else keeps
// 255. Only the sign of value counts: a step below 1 gives 255 and a step above 99 stops at 99.
std::uint8_t NextLoops(std::uint8_t loops, std::int32_t value) {
  if (loops == 255) return value > 0 ? 1 : 255;
  const std::int32_t next = loops + Sign(value);
  if (next < 1) return 255;
  return static_cast<std::uint8_t>(std::min(next, 99));
}
}  // namespace

// Finds the largest common divisor of at least 2 by searching down from on. Example: on 4, total 6
// tries 4 and 3, then returns 2. When on is 0 or 1, the loop does not run and the result is 1.
std::uint8_t EffectGroupDivisor(std::uint8_t on, std::uint8_t total) {
  for (std::uint32_t k = on; k >= 2; --k) {
    if (on % k == 0 && total % k == 0) return static_cast<std::uint8_t>(k);
  }
  return 1;
}

// Steps the magnitude by d and keeps the sign. Example: r = 15, d = -20 gives -5, which crosses
// zero, so 10 is returned. A zero rate stays 0, because any result differs in sign from s = 0 and
// 10 * 0 is returned.
std::int16_t AdjustEffectRate(std::int16_t r, std::int32_t d) {
  const int s = Sign(r);
  const std::int32_t magnitude = std::abs(static_cast<std::int32_t>(r));
  // At or above the cap, upward steps are dropped; below 11, downward steps are dropped.
  if (magnitude >= kMaxRate && d > 0) d = 0;
  if (magnitude < 11 && d < 0) d = 0;
  const std::int32_t next = s != 0 ? (magnitude + d) * s : magnitude + d;
  if (Sign(next) != s) return static_cast<std::int16_t>(10 * s);
  return static_cast<std::int16_t>(next);
}

// Copies only the fields whose bit is in mask. The grouping bit moves On, Total and Mult together,
// so Mult still matches them.
void CopyEffectFields(kelvo::CellEffect& to, const kelvo::CellEffect& from, std::uint32_t mask) {
  if (mask & kWave) to.Prim = from.Prim;
  if (mask & kSize) to.Size = from.Size;
  if (mask & kRate) to.Rate = from.Rate;
  if (mask & kPhase) to.Offset = from.Offset;
  if (mask & kDelta) to.Delta = from.Delta;
  if (mask & kLoops) to.Loops = from.Loops;
  if (mask & kGrouping) {
    to.On = from.On;
    to.Total = from.Total;
    to.Mult = from.Mult;
  }
}

// ---- The cells ----

template <typename Visit>
void CEffectsEditor::ForEachSelectedCell(Visit&& visit) {
  // Visits each selected cell of each fixture in selection order, with that fixture's position in
  // the order. index grows on skipped fixtures too, because the for-increment runs on continue.
  // Does nothing without a selection or a rig.
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || core_.Services.Rig == nullptr) return;
  const kelvo::CSelectionOrderList& order = selection->Order();
  std::uint32_t index = 0;
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f), ++index) {
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    if (r == nullptr || r->device == nullptr) continue;
    for (std::uint32_t p = 0; p < r->device->NofPars(); ++p) {
      const auto cell = static_cast<std::uint16_t>(r->StartCell + p);
      if (selection->IsCellSelected(cell)) visit(cell, index);
    }
  }
}

// Returns fixture ids in selection order, or an empty list when there is no working selection.
std::vector<std::uint16_t> CEffectsEditor::SelectedEffectFixtures() const {
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  return selection != nullptr ? selection->Order().Ids() : std::vector<std::uint16_t>{};
}

bool CEffectsEditor::HasSelectedCells() const {
  return CProgrammer::Of(core_).WorkingSelection() != nullptr && CProgrammer::Of(core_).WorkingSelection()->HasSelectedCells();
}

// Replaces the cell selection with those cells of the selected fixtures whose active-bank effect
// has a non-zero wave.
void CEffectsEditor::SelectCellsWithEffects() {
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || core_.Services.Rig == nullptr) return;
  selection->ClearCells();
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  for (std::uint16_t f : SelectedEffectFixtures()) {
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    if (r == nullptr || r->device == nullptr) continue;
    for (std::uint32_t p = 0; p < r->device->NofPars(); ++p) {
      const std::uint32_t cell = r->StartCell + p;
      // A patched fixture's own cell always has its place in the selection.
      if (cell < bank.Count() && bank[cell].effect.Prim != 0) static_cast<void>(selection->SelectCell(cell));
    }
  }
}

// Used for a cell with no wave. By default, the effect goes up when the cell's value is below half
// the 16-bit range and down otherwise: a narrow value of 200 becomes 51400, which goes down. X and
// Y get half size and centre. Stepped parameters get a small size going up.
void CEffectsEditor::DefaultCellEffect(std::uint16_t cell, kelvo::CellValue& v) {
  kelvo::CellEffect& e = v.effect;
  e = kelvo::CellEffect{};
  e.Rate = 100;
  e.Size = kMaxSize;
  e.Loops = 255;
  const bool wide = core_.Services.RigCells.CellIsWide(cell);
  const std::uint32_t value16 = wide ? v.value : v.value * 257u;
  e.Delta = static_cast<std::int8_t>(value16 < 32767 ? kDeltaUp : kDeltaDown);
  const std::uint16_t id = core_.Services.RigCells.CellParameterId(cell);
  if (id == kelvo::kCodeX || id == kelvo::kCodeY) {
    e.Size = 16383;
    e.Delta = static_cast<std::int8_t>(kDeltaCentre);
  } else if (CellStepCount(cell) >= 2) {
    e.Size = 1638;
    e.Delta = kDeltaUp;
  }
  // Narrow cells hold the size in 8-bit units, e.g. 32767 is stored as 127.
  if (!wide) e.Size = static_cast<std::int16_t>(e.Size >> 8);
}

// Loads one cell's effect into the editor state. Narrow sizes are multiplied by 257 and clamped,
// so the display uses 16-bit units for every cell, e.g. 127 shows as 32639.
void CEffectsEditor::TakeDisplayFields(std::uint16_t cell, const kelvo::CellValue& v) {
  EffectsEditorState& fx = state_;
  fx.Wave = v.effect.Prim;
  fx.Rate = v.effect.Rate;
  fx.Phase = v.effect.Offset;
  fx.Size = static_cast<std::int16_t>(core_.Services.RigCells.CellIsWide(cell) ? v.effect.Size
                                                       : std::clamp(v.effect.Size * 257, -kMaxSize, kMaxSize));
  fx.Delta = static_cast<std::uint8_t>(v.effect.Delta);
  fx.Loops = v.effect.Loops;
  fx.On = v.effect.On;
  fx.Total = v.effect.Total;
  fx.Mult = v.effect.Mult;
  fx.Position = v.effect_position;
  fx.LoopsLeft = v.loops_left;
}

// Resets the editor state. When no cell is chosen, it picks the cells that already carry effects.
// It then gives any wave-less selected cell the default effect and records each cell's starting
// rate. The first cell supplies the display and current parameter, and a different parameter on a
// later cell marks MultipleParameters.
MessageCode CEffectsEditor::EnterEffectsEditor() {
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || selection->Count() == 0) return msg::NoSelection;
  EffectsEditorState& fx = state_;
  fx = EffectsEditorState{};
  // Indexed by cell number; mode-1 rate changes scale from these rates.
  fx.StartRates.assign(core_.Services.CellCount, 0);
  CProgrammer::Of(core_).SetCurrentParameter(kelvo::kNoParameter);
  if (!selection->HasSelectedCells()) SelectCellsWithEffects();

  kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  bool first = true;
  ForEachSelectedCell([&](std::uint16_t cell, std::uint32_t) {
    if (cell >= bank.Count()) return;
    kelvo::CellValue& v = bank[cell];
    if (v.effect.Prim == 0) DefaultCellEffect(cell, v);
    fx.StartRates[cell] = v.effect.Rate;
    const std::uint16_t id = core_.Services.RigCells.CellParameterId(cell);
    if (first) {
      TakeDisplayFields(cell, v);
      CProgrammer::Of(core_).SetCurrentParameter(id);
      first = false;
    } else if (id != CProgrammer::Of(core_).CurrentParameter()) {
      fx.MultipleParameters = true;
    }
  });
  // StartingRate is the base of the rate factor. RememberedRate is what a zero rate value restores
  // when the editor is not frozen.
  fx.StartingRate = fx.Rate;
  fx.RememberedRate = 100;
  fx.RateSign = fx.Rate >= 0;
  fx.SizeSign = fx.Size >= 0;
  fx.Active = true;
  if (!fx.MultipleParameters) CProgrammer::Of(core_).SetWheelParameter(CProgrammer::Of(core_).CurrentParameter());
  // Example: rate 100 gives a period of 600, and rate 0 gives 6000.
  fx.GroupCount = std::max<std::uint32_t>(1, selection->Count());
  fx.Period = fx.Rate != 0 ? 60000u / static_cast<std::uint32_t>(std::abs(fx.Rate)) : 6000u;
  return msg::Done;
}

// Rate changes use this phase so the wave keeps its position; it is 0 when the editor slot is
// empty.
std::uint32_t CEffectsEditor::EditorPhaseClock() const {
  const kelvo::CPlayback* editor = core_.PlaybackInSlot(kelvo::kEditorSlot);
  return editor != nullptr ? editor->EffectPhase() : 0;
}

// Applies one field change to the cells in [first, end) that are selected and have a parameter. It
// writes bank B when bank_b is set, otherwise the active bank.
void CEffectsEditor::SetEffectField(std::uint16_t first, std::uint16_t end, double factor, std::uint32_t phase_clock,
                                    std::uint32_t index, std::uint8_t field, std::int32_t value, std::uint8_t mode,
                                    bool bank_b) {
  kelvo::ParamValueArray& bank = bank_b ? CProgrammer::Of(core_).BankB() : CProgrammer::Of(core_).ActiveBank();
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  const kelvo::EffectWave* waves = kelvo::EffectWaveTable();
  for (std::uint32_t cell = first; cell < end && cell < bank.Count(); ++cell) {
    if (selection == nullptr || !selection->IsCellSelected(cell) ||
        core_.Services.RigCells.CellParameterId(static_cast<std::uint16_t>(cell)) == kelvo::kNoParameter)
      continue;
    kelvo::CellValue& v = bank[cell];
    kelvo::CellEffect& e = v.effect;
    const std::uint8_t old_prim = e.Prim;
    const std::uint8_t old_loops = e.Loops;
    switch (field) {
      case kWave:
        e.Prim = static_cast<std::uint8_t>(value);
        // A wave may carry its own direction; kKeepDelta leaves the cell's delta alone.
        if (waves[e.Prim].delta_default != kelvo::wave::kKeepDelta)
          e.Delta = static_cast<std::int8_t>(waves[e.Prim].delta_default);
        break;
      case kRate: {
        const std::int16_t old_rate = e.Rate;
        // Mode 3 negates the rate. Mode 1 scales the cell's starting rate by factor: start 100 and
        // factor 1.5 give 150. A zero start takes the factor's sign. Any other mode stops the
        // rate.
        if (mode == 3) {
          e.Rate = static_cast<std::int16_t>(-e.Rate);
        } else if (mode == 1) {
          std::int32_t start = cell < state_.StartRates.size() ? state_.StartRates[cell] : e.Rate;
          if (start == 0) start = factor > 0 ? 1 : (factor < 0 ? -1 : 0);
          e.Rate = static_cast<std::int16_t>(
              std::clamp(static_cast<std::int32_t>(std::trunc(start * factor)), -kMaxRate, kMaxRate));
        } else {
          e.Rate = 0;
        }
        // The wave keeps its place on stage while its speed changes.
        if (!bank_b)
          e.Offset = static_cast<std::uint32_t>((e.Rate - old_rate) * static_cast<std::int64_t>(phase_clock) + e.Offset) &
                     kPhaseMask;
        break;
      }
      // Mode 0 sets the offset, mode 1 adds value, and mode 2 adds value times the fixture index
      // to fan the fixtures out. Example: 0x100000 at index 3 adds 0x300000. Other modes leave the
      // offset alone.
      case kPhase: {
        const std::uint32_t v32 = static_cast<std::uint32_t>(value);
        if (mode == 0) e.Offset = v32 & kPhaseMask;
        else if (mode == 1) e.Offset = (e.Offset + v32) & kPhaseMask;
        else if (mode == 2) e.Offset = (e.Offset + v32 * index) & kPhaseMask;
        break;
      }
      case kSize: {
        const bool wide = core_.Services.RigCells.CellIsWide(static_cast<std::uint16_t>(cell));
        // Narrow sizes go to 16-bit units, are stepped, then return divided by 256. A non-zero
        // result that would truncate to 0 keeps its sign as ±1, e.g. 257 - 256 = 1 is stored as 1.
        std::int32_t size16 = wide ? e.Size : std::clamp(e.Size * 257, -kMaxSize, kMaxSize);
        size16 = mode == 3 ? -size16 : StepSize(size16, value, state_.SizeSign);
        std::int32_t stored = wide ? size16 : size16 / 256;
        if (!wide && stored == 0 && size16 != 0) stored = Sign(size16);
        e.Size = static_cast<std::int16_t>(stored);
        break;
      }
      case kDelta: e.Delta = static_cast<std::int8_t>(value); break;
      case kLoops: e.Loops = static_cast<std::uint8_t>(value); break;
      case kGrouping: SetGrouping(e.On, e.Total, e.Mult, static_cast<std::uint32_t>(value)); break;
      default: break;
    }
    // A new wave or loop count restarts the effect: the position is set to all ones and loops_left
    // is refilled.
    if (e.Prim != old_prim || e.Loops != old_loops) {
      v.effect_position = 0xFFFFFFFFu;
      v.loops_left = e.Loops;
    }
  }
}

// Updates and checks the displayed fields before any cell is touched. factor returns the rate
// scale and cell_value the value the cells receive. Only the wave case can fail.
MessageCode CEffectsEditor::UpdateEffectDisplay(std::uint8_t field, std::int32_t value, std::uint8_t mode,
                                              double& factor, std::int32_t& cell_value) {
  EffectsEditorState& fx = state_;
  cell_value = value;
  switch (field) {
    case kWave: {
      // Set before the checks, so the displayed rate becomes 100 even when the wave is refused.
      fx.Rate = 100;
      const kelvo::EffectWave* waves = kelvo::EffectWaveTable();
      if (value < 0 || value >= static_cast<std::int32_t>(kelvo::wave::kCount) || waves[value].name[0] == '\0')
        return msg::RecordNotFound;
      // A current level of 9 or more reads level 0's type.
      const bool editing_effect = core_.Path.ObjectTypes[core_.Path.CurrentLevel < 9 ? core_.Path.CurrentLevel : 0] == kEffectDisplayType;
      if ((waves[value].flags & kelvo::wave::kGeneric) == 0 && !fx.More && !editing_effect)
        return msg::RecordNotFound;
      fx.Wave = static_cast<std::uint8_t>(value);
      return msg::Done;
    }
    case kRate:
      if (mode == 3) {
        fx.Rate = static_cast<std::int16_t>(-fx.Rate);
      } else if (value != 0) {
        // The value is applied with its sign reversed. Each non-zero step is remembered. A zero
        // value gives 10 while frozen and otherwise the remembered rate.
        fx.Rate = AdjustEffectRate(fx.Rate, -value);
        fx.RememberedRate = fx.Rate;
      } else {
        fx.Rate = fx.Frozen ? 10 : fx.RememberedRate;
      }
      // Example: starting rate 100 and new rate 150 give factor 1.5. With no starting rate, it
      // takes the sign of -value and factor is 1. A magnitude of 10 or less sets factor to 0,
      // which gives the cells in mode 1 a rate of 0.
      if (fx.StartingRate == 0) {
        fx.StartingRate = static_cast<std::int16_t>(Sign(-value));
        factor = 1.0;
      } else {
        factor = static_cast<double>(fx.Rate) / fx.StartingRate;
      }
      if (std::abs(fx.Rate) <= 10) factor = 0;
      return msg::Done;
    case kPhase:
      if (mode == 1) {
        // In mode 1 the step is scaled by 65536, and the cells receive the same scaled amount,
        // e.g. 2 adds 0x20000.
        cell_value = value * 65536;
        fx.Phase = (fx.Phase + static_cast<std::uint32_t>(cell_value)) & kPhaseMask;
      } else {
        fx.Phase = static_cast<std::uint32_t>(value) & kPhaseMask;
      }
      return msg::Done;
    case kSize:
      fx.Size = static_cast<std::int16_t>(mode == 3 ? -fx.Size : StepSize(fx.Size, value, fx.SizeSign));
      return msg::Done;
    case kDelta: fx.Delta = static_cast<std::uint8_t>(value); return msg::Done;
    case kGrouping: SetGrouping(fx.On, fx.Total, fx.Mult, static_cast<std::uint32_t>(value)); return msg::Done;
    case kLoops:
      // Cells receive the resulting count, not the step.
      fx.Loops = NextLoops(fx.Loops, value);
      cell_value = fx.Loops;
      return msg::Done;
    default: return msg::Done;
  }
}

// Order matters: the busy guard is taken first. When not blind and no edit playback is loaded,
// bank B is refreshed from bank A before the change. A refused display update then returns before
// any cell changes.
MessageCode CEffectsEditor::ApplyEffectChange(std::uint8_t field, std::int32_t value, std::uint8_t mode,
                                            std::uint8_t spread, bool blind_aware) {
  EngineBusyGuard busy(core_.Services.Engine);
  CProgrammer& programmer = CProgrammer::Of(core_);
  if (blind_aware && core_.Flags.BlindFlag == 0 && !core_.IsEditPlaybackLoaded()) programmer.BankB().CopyFrom(programmer.BankA());
  double factor = 1.0;
  std::int32_t cell_value = value;
  const MessageCode r = UpdateEffectDisplay(field, value, mode, factor, cell_value);
  if (r != msg::Done) return r;

  // Blind-aware changes write bank B unless the blind flag is set.
  const bool bank_b = blind_aware && core_.Flags.BlindFlag == 0;
  const std::uint32_t clock = EditorPhaseClock();
  const std::vector<std::uint16_t> fixtures = SelectedEffectFixtures();
  auto apply = [&](std::uint16_t f, std::uint32_t index, std::uint8_t how, std::int32_t v) {
    const kelvo::FixtureRecord* rec = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixture(f) : nullptr;
    if (rec == nullptr || rec->device == nullptr) return;
    SetEffectField(rec->StartCell, static_cast<std::uint16_t>(rec->StartCell + rec->device->NofPars()), factor,
                   clock, index, field, v, how, bank_b);
  };
  // Wave and delta reach the cells as the display accepted them.
  if (field == kWave) cell_value = state_.Wave;
  if (field == kDelta) cell_value = state_.Delta;
  switch (spread) {
    case 1:
      // Pairs from both ends share an index, so the value counts double.
      for (std::size_t lo = 0, hi = fixtures.size(); lo < hi; ++lo) {
        --hi;
        apply(fixtures[lo], static_cast<std::uint32_t>(lo), mode, cell_value * 2);
        if (hi != lo) apply(fixtures[hi], static_cast<std::uint32_t>(lo), mode, cell_value * 2);
      }
      break;
    // Random spread: each fixture has its phase set with mode 0 and index 0 to Rand() / 32767 of
    // the phase mask.
    case 2:
      for (std::uint16_t f : fixtures) {
        const double share = static_cast<double>(kelvo::Rand()) / 32767.0;
        apply(f, 0, 0, static_cast<std::int32_t>(std::trunc(share * kPhaseMask)));
      }
      break;
    // By default, each fixture's index is its position in the selection, e.g. the third fixture
    // gets index 2.
    default:
      for (std::size_t k = 0; k < fixtures.size(); ++k)
        apply(fixtures[k], static_cast<std::uint32_t>(k), mode, cell_value);
      break;
  }
  // Only blind-aware changes close the programmer step.
  if (blind_aware) CProgrammer::Of(core_).ClosingStep(true);
  return msg::Done;
}

// ---- Grouping spread ----

MessageCode CEffectsEditor::SpreadEffectGroups(std::uint8_t a, std::uint8_t b, std::uint32_t n) {
  // a is the spread mode, cycled 0, 1, 2 by SelectEffectField; b is the order passed as spread; n
  // is the group count. At least two fixtures are required, n must lie in 1..fixtures, and an
  // unchanged (a, b, n) returns at once.
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  const std::uint32_t fixtures = static_cast<std::uint32_t>(SelectedEffectFixtures().size());
  if (fixtures < 2) return msg::IllegalKey;
  if (n < 1 || n > fixtures) return msg::Error;
  EffectsEditorState& fx = state_;
  if (a == fx.LastA && b == fx.LastB && n == fx.LastCount) return msg::Done;

  struct Recorded {
    std::uint16_t cell;
    std::uint64_t relative;
    std::uint8_t on, total;
  };
  std::vector<Recorded> recorded;
  try {
    // An allocation failure returns before any cell is changed.
    recorded.reserve(std::size_t{fixtures} * 48);
  } catch (const std::bad_alloc&) {
    return msg::OutOfMemory;
  }
  // The spread writes where the blind-aware changes below write, and the
  // programmer's bank with them while that is the bank on stage.
  std::vector<kelvo::ParamValueArray*> banks;
  CProgrammer& programmer = CProgrammer::Of(core_);
  // Blind writes bank A only. With an edit playback loaded, only bank B is written. Otherwise bank
  // B is refreshed from A and both are written.
  if (core_.Flags.BlindFlag != 0) {
    banks = {&programmer.BankA()};
  } else if (core_.IsEditPlaybackLoaded()) {
    banks = {&programmer.BankB()};
  } else {
    programmer.BankB().CopyFrom(programmer.BankA());
    banks = {&programmer.BankA(), &programmer.BankB()};
  }
  kelvo::ParamValueArray& bank = *banks.front();
  std::uint32_t first_offset = 0;
  bool first = true;
  // First pass: for each cell, records its phase relative to the first selected cell, scaled by
  // total/on. It then flattens offset and grouping in every bank, so the changes below start from
  // one shape. Example: offsets 0x100000 and 0x300000 with on 1, total 2 record 0x400000.
  ForEachSelectedCell([&](std::uint16_t cell, std::uint32_t) {
    if (cell >= bank.Count()) return;
    kelvo::CellEffect& e = bank[cell].effect;
    if (first) first_offset = e.Offset;
    first = false;
    const std::uint64_t rel = ((e.Offset - first_offset) & kPhaseMask) * std::uint64_t{e.Total} /
                              std::max<std::uint8_t>(1, e.On);
    recorded.push_back({cell, rel, e.On, e.Total});
    for (kelvo::ParamValueArray* b : banks) {
      kelvo::CellEffect& each = (*b)[cell].effect;
      each.Offset = 0;
      each.On = 1;
      each.Total = 1;
    }
  });

  // Grouping mode: with b == 1 and n > 1, on is 2 and total is n rounded up to even, e.g. n 5
  // gives total 6. Otherwise on is 1 and total is n. on is packed into bit 16 as SetGrouping reads
  // it.
  if (a == 2) {
    const std::uint32_t total = b == 1 && n > 1 ? (n + 1) / 2 * 2 : n;
    const std::uint32_t on = b == 1 && n > 1 ? 2 : 1;
    // Grouping and phase are taken whatever their value, so these changes cannot fail.
    msg::CannotFail(ApplyEffectChange(kGrouping, static_cast<std::int32_t>((on << 16) | (total & 0xFF)), 0, 0, true));
  }
  // Each fixture's index steps the phase by mask/n, e.g. 0x3FFFFF for n = 4. With n = 1 the step
  // is 0.
  if (a == 1 || a == 2)
    msg::CannotFail(ApplyEffectChange(kPhase, static_cast<std::int32_t>(n == 1 ? 0 : kPhaseMask / n), 2, b, true));

  const bool a_changed = a != fx.LastA;
  // A change of b counts only when a stayed the same.
  const bool b_changed = !a_changed && b != fx.LastB;
  const std::uint8_t prev_a = fx.LastA;
  const std::uint8_t prev_b = fx.LastB;
  std::uint8_t remembered_b = b;
  // Second pass: rebuilds each cell's grouping from its recorded on (c) and total (s), depending
  // on what changed, starting from the grouping now in the bank. It then restores the recorded
  // relative phase, scaled by the new on/total, in every bank.
  for (const Recorded& r : recorded) {
    kelvo::CellEffect& e = bank[r.cell].effect;
    std::uint32_t c = r.on;
    const std::uint32_t s = r.total;
    std::uint32_t total = e.Total;
    std::uint32_t on = e.On;
    if (a_changed && a == 2) {
      if (c != s) {
        // Only cells that were grouped (on differs from total) are regrouped, e.g. on 1, total 2
        // with n 3 gives total 6.
        total = (s * n) & 0xFF;
        on = c;
      }
    } else if (a_changed && a == 1) {
      total = s;
      on = c;
    } else if (a_changed && a == 0) {
      if (c != s) {
        // Example: total 6 with n 3 gives 2. After order 1, on is halved and the remembered order
        // falls back to 0.
        total = s >= n ? s / n : s;
        if (prev_b == 1) {
          c /= 2;
          remembered_b = 0;
        }
        on = c;
      }
    } else if (b_changed && b == 0) {
      total = s;
      on = prev_a == 2 && c > 1 ? c / 2 : c;
    } else if (b_changed && b == 1) {
      total = s;
      on = prev_a == 2 ? c * 2 : c;
    }
    total = std::clamp<std::uint32_t>(total, 1, 255);
    on = std::min(on, total);
    // Example: offset 0x100000 plus relative 0x400000 with on 1 and total 2 gives 0x300000.
    const std::uint32_t offset = static_cast<std::uint32_t>((e.Offset + r.relative * on / total) & kPhaseMask);
    for (kelvo::ParamValueArray* b : banks) {
      kelvo::CellEffect& each = (*b)[r.cell].effect;
      each.Total = static_cast<std::uint8_t>(total);
      each.On = static_cast<std::uint8_t>(on);
      each.Mult = EffectGroupDivisor(each.On, each.Total);
      each.Offset = offset;
    }
  }
  // Remembered so the next call can tell what changed and can skip an unchanged request.
  fx.LastA = a;
  fx.LastB = remembered_b;
  fx.LastCount = n;
  fx.Field = kPhase;
  return msg::Done;
}

// ---- core_.Keys and wheels ----

MessageCode CEffectsEditor::ToggleEffectSign(std::uint32_t argument) {
  // The arguments 2 and 8 match the rate and size field bits. The stored sign flips first, then
  // mode 3 negates the cells. Any other argument gives Error.
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  if (argument == 2) {
    state_.RateSign = !state_.RateSign;
    return ApplyEffectChange(kRate, 0, 3, 0, true);
  }
  if (argument == 8) {
    state_.SizeSign = !state_.SizeSign;
    return ApplyEffectChange(kSize, 0, 3, 0, true);
  }
  return msg::Error;
}

MessageCode CEffectsEditor::CycleEffectDelta() {
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  // The stored byte read as int8 steps 254 to 255, 255 to 0, and 0 to 254. The change is not
  // blind-aware, so the active bank is written and no step is closed.
  std::int32_t delta = static_cast<std::int8_t>(state_.Delta) + 1;
  if (delta > 0) delta = -2;  // down, centre, up in turn
  return ApplyEffectChange(kDelta, static_cast<std::uint8_t>(delta), 0, 0, false);
}

// A freeze with no event passes value 0, so the rate becomes 10 or the remembered rate. Cells are
// scaled in mode 1.
MessageCode CEffectsEditor::ToggleEffectFreeze(InputEvent* event) {
  state_.Frozen = !state_.Frozen;
  return ApplyEffectChange(kRate, event != nullptr ? event->value : 0, 1, 0, false);
}

// Dispatches on the function of the wheel's slot; a wheel of 12 or more reads slot 0. The screen,
// lamps and command line are redrawn whatever the result.
MessageCode CEffectsEditor::OnEffectWheel(InputEvent* event) {
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  const std::uint32_t wheel = event->argument;
  const WheelSlot& slot = core_.Screen.WheelSlots[wheel < 12 ? wheel : 0];
  MessageCode r = msg::Done;
  switch (slot.Function) {
    case 6:
      // On function 6, wheels whose index modulo 5 is 3 or 4 go to the parameter-wheel handler.
      // The others move the single current parameter's value.
      if (wheel % 5 == 3 || wheel % 5 == 4) {
        r = CProgrammer::Of(core_).OnParameterWheel(event, true);
      } else if (state_.MultipleParameters) {
        r = msg::MultipleParameters;
      } else if (CProgrammer::Of(core_).CurrentParameter() == kelvo::kNoParameter) {
        r = msg::NoParametersSelected;
      } else {
        // Fine as on the parameter wheels: SHIFT with the wheel held pressed.
        const bool fine = core_.ShiftHeld() && core_.Keys->IsHeld(kFnWheelPress, wheel);
        r = CProgrammer::Of(core_).ApplyWheelDelta(static_cast<std::int16_t>(event->value), true, fine);
      }
      break;
    // Function 8 changes the field named by the slot's parameter, in mode 1.
    case 8: r = ApplyEffectChange(slot.Parameter, event->value, 1, 0, false); break;
    case 9:
      // The group count steps by the value's sign within 1..fixtures, and groups are spread again
      // only when a spread mode is on.
      if (state_.SpreadA != 0) {
        const auto fixtures = static_cast<std::int64_t>(SelectedEffectFixtures().size());
        const std::int64_t count =
            std::clamp<std::int64_t>(std::int64_t{state_.GroupCount} + Sign(event->value), 1, std::max<std::int64_t>(1, fixtures));
        state_.GroupCount = static_cast<std::uint32_t>(count);
        r = SpreadEffectGroups(state_.SpreadA, state_.SpreadB, state_.GroupCount);
      }
      break;
    default: r = core_.HandleWheel(event); break;
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps | redraw::kCommandLine;
  return r;
}

// A negative n takes the event's argument. With no field, the number opens that effect on the
// current level and then re-enters the editor. In the wave field, typed numbers count from 1, e.g.
// 3 picks wave 2.
MessageCode CEffectsEditor::EffectKeypadEntry(InputEvent* event, std::int32_t n) {
  if (n < 0) n = event != nullptr ? static_cast<std::int32_t>(event->argument) : 0;
  switch (state_.Field) {
    case 0: {
      if (core_.Path.CurrentLevel < 9) core_.Path.ObjectNumbers[core_.Path.CurrentLevel] = n;
      const MessageCode r = LoadEffectNumber(static_cast<std::uint32_t>(n));
      return r == msg::Done ? EnterEffectsEditor() : r;
    }
    case kWave: return ApplyEffectChange(kWave, n - 1, 1, 0, true);
    default: return EffectsEditorFallback(event);
  }
}

MessageCode CEffectsEditor::LoadEffectNumber(std::uint32_t n) { return CProgrammer::Of(core_).LoadEffectIntoEditor(n); }

// The keys the effects editor leaves act as in the fixture editor.
kelvo::CellEffect CEffectsEditor::DisplayedEffect() const {
  // Only wave, rate, phase, size, delta and loops are filled from the editor state.
  kelvo::CellEffect effect;
  effect.Prim = state_.Wave;
  effect.Rate = state_.Rate;
  effect.Offset = state_.Phase;
  effect.Size = state_.Size;
  effect.Delta = static_cast<std::int8_t>(state_.Delta);
  effect.Loops = state_.Loops;
  return effect;
}

MessageCode CEffectsEditor::EffectsEditorFallback(InputEvent* event) { return CProgrammer::Of(core_).OnEditorScreenKey(event); }

// The wave key toggles the wave field. The phase key cycles the spread mode 0, 1, 2 and spreads
// again. The delta key cycles direction without changing the field. Other fields are just
// selected.
MessageCode CEffectsEditor::SelectEffectField(InputEvent* event) {
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  const auto field = static_cast<std::uint8_t>(event->argument);
  switch (field) {
    case kWave: state_.Field = state_.Field == kWave ? 0 : kWave; return msg::Done;
    case kPhase:
      state_.Field = kPhase;
      state_.SpreadA = static_cast<std::uint8_t>((state_.SpreadA + 1) % 3);
      return SpreadEffectGroups(state_.SpreadA, state_.SpreadB, state_.GroupCount);
    case kDelta: return CycleEffectDelta();
    default: state_.Field = field; return msg::Done;
  }
}

// The first press only closes the extra waves page; a later one clears the field and goes to the
// parameter editor.
MessageCode CEffectsEditor::LeaveEffectField() {
  if (state_.More) {
    state_.More = false;
    return msg::Done;
  }
  state_.Field = 0;
  core_.GoToMode(screen::kParameterEditor, 1, 0);
  return msg::Done;
}

// k is reduced modulo the page's item count, and only 0 to 4 map to a wheel-bank parameter. For
// each selected fixture that has that parameter with an effect, rate, phase and grouping are
// copied onto its selected cells. The display is then reloaded from the first selected cell.
MessageCode CEffectsEditor::CopyEffectFromParameter(std::uint32_t k) {
  const std::uint32_t page = std::max<std::uint32_t>(1, core_.PageItemCount());
  k %= page;
  const std::uint16_t parameter = k < 5 ? CProgrammer::Of(core_).WheelBankParameter(k) : kelvo::kNoParameter;
  kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  if (parameter != kelvo::kNoParameter && core_.Services.Rig != nullptr) {
    for (std::uint16_t f : SelectedEffectFixtures()) {
      const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
      if (r == nullptr || r->device == nullptr) continue;
      const int p = r->device->FindParameter(parameter);
      const std::uint32_t source = p >= 0 ? r->StartCell + static_cast<std::uint32_t>(p) : 0xFFFFFFFFu;
      if (source >= bank.Count() || bank[source].effect.Prim == 0) continue;
      const kelvo::CellEffect from = bank[source].effect;
      for (std::uint32_t q = 0; q < r->device->NofPars(); ++q) {
        const std::uint32_t cell = r->StartCell + q;
        if (cell < bank.Count() && CProgrammer::Of(core_).WorkingSelection()->IsCellSelected(cell))
          CopyEffectFields(bank[cell].effect, from, kRate | kPhase | kGrouping);
      }
    }
  }
  bool first = true;
  ForEachSelectedCell([&](std::uint16_t cell, std::uint32_t) {
    if (!first || cell >= bank.Count()) return;
    TakeDisplayFields(cell, bank[cell]);
    first = false;
  });
  // With no selected cell left, the editor state resets but keeps the starting rates.
  if (first) {
    const std::vector<std::int16_t> rates = std::move(state_.StartRates);
    state_ = EffectsEditorState{};
    state_.StartRates = rates;
  }
  // The effect is copied; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  return msg::Done;
}

// ---- Screen 50, the effect copy to a parameter ----

MessageCode CEffectsEditor::CopyEffectFromUKey(InputEvent* e) {
  if ((e->flags & event_flags::kKeyEvent) == 0) return msg::Done;  // a release
  core_.ClearTypedNumber();
  // The key's argument counts from 1; U-key n copies from wheel parameter n - 1. The typed number
  // is cleared even when the key is refused.
  if (e->argument == 0) return msg::IllegalKey;
  return CopyEffectFromParameter(e->argument - 1);
}

// A failed GoBack is returned as is. Any key but BACK is marked to be dispatched again on the
// screen gone back to.
MessageCode CEffectsEditor::BackAndRedispatch(InputEvent* event) {
  if (const MessageCode r = core_.GoBack(); msg::IsFailure(r)) return r;
  if (event != nullptr && event->code != kFnBack) core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// A number typed before a key is taken first; then the key acts
// (msg::NotTaken). A digit adds to it.
MessageCode CEffectsEditor::TakeTypedEffectNumber(InputEvent* event) {
  // KEYPAD passes through so its digit adds to the number. The number is cleared before use. On
  // success NotTaken lets the key's own handler run next.
  if (core_.Entry.TypedNumber == keypad::kNoNumber || event->code == kFnKeypad) return msg::NotTaken;
  const std::int32_t typed = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  if (const MessageCode r = EffectKeypadEntry(event, typed); msg::IsFailure(r)) return r;
  return msg::NotTaken;
}

// A bank key leaves the effect's field for the overall bank, and acts again.
MessageCode CEffectsEditor::LeaveForOverallBank(InputEvent*) {
  // The field is cleared even when only the extra waves page closes. The bank is set to 9999, and
  // the redispatch flag makes the bank key act again.
  state_.Field = 0;
  CProgrammer::Of(core_).SetParameterBank(9999);
  core_.Dispatch.RedispatchFlag = 1;
  return LeaveEffectField();
}

MessageCode CEffectsEditor::PageEffectWheels(InputEvent*) {
  // Any non-zero layer goes to 0 and 0 goes to 1.
  core_.Flags.EffectsWheelLayer = core_.Flags.EffectsWheelLayer != 0 ? 0 : 1;
  return msg::Done;
}

MessageCode CEffectsEditor::EffectUKey(InputEvent* event) {
  // U-key n acts as typing n.
  return EffectKeypadEntry(event, static_cast<std::int32_t>(event->argument));
}

// RELEASE takes the effects off the selected cells.
MessageCode CEffectsEditor::ReleaseEffects(InputEvent*) {
  // The cells that carry effects are chosen first, then their wave is removed. A failure returns
  // before the cell selection is cleared.
  SelectCellsWithEffects();
  if (const MessageCode r = ApplyEffectChange(kWave, kelvo::wave::kNoWave, 0, 0, true); msg::IsFailure(r)) return r;
  if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->ClearCells();
  state_.Field = 0;
  return msg::Done;
}

MessageCode CEffectsEditor::SpreadEffectOrder(InputEvent* event) {
  // The order comes from the key's argument and is spread with the current mode and group count,
  // so all of SpreadEffectGroups' checks apply.
  state_.SpreadB = static_cast<std::uint8_t>(event->argument);
  return SpreadEffectGroups(state_.SpreadA, state_.SpreadB, state_.GroupCount);
}

MessageCode CEffectsEditor::ShowMoreWaves(InputEvent*) {
  // Lets UpdateEffectDisplay accept waves without the generic flag until LeaveEffectField clears
  // it.
  state_.More = true;
  return msg::Done;
}

MessageCode CEffectsEditor::OpenEffectCopy(InputEvent*) {
  if (!HasSelectedCells()) return msg::NoParametersSelected;
  core_.GoToMode(screen::kEffectCopyToParameter, 0, 1);
  return msg::Done;
}

// Returns 0 without a rig or cell table, for a cell out of range, or for a cell without a
// parameter record. DefaultCellEffect picks the small stepped size at 2 or more.
std::uint32_t CEffectsEditor::CellStepCount(std::uint16_t cell) const {
  if (core_.Services.Rig == nullptr || core_.Services.Rig->Cells() == nullptr || cell >= core_.Services.Rig->CellCount()) return 0;
  const kelvo::ParameterRecord* p = core_.Services.Rig->Cells()->Cell(cell).parameter;
  return p != nullptr ? p->Steps.Count() : 0;
}
