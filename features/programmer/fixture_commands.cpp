// The fixture commands of the console core: the orientation of patched
// fixtures, the device type the selection shares and the Control levels the
// fixtures' timers drive.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include "engine/dmx_output_stage.h"
#include "platform/bytes.h"
#include "show_data/fixture_selection.h"
#include "show_data/rig_setup.h"

namespace {
// An entry byte of 255 marks a fixture slot with no timer running.
constexpr std::uint8_t kNoTimer = 255;
// A Control Msb of 254 makes BuildFixedLevelTable write the level to each of the fixture's
// addresses instead of one offset.
constexpr std::uint8_t kEveryAddress = 254;
// An Msb of 255 means the device has no Control channel, so BuildFixedLevelTable skips the
// fixture.
constexpr std::uint8_t kNoControl = 255;
// BuildIntensityAddressTable takes only cells whose parameter has this id.
constexpr std::uint32_t kIntensityId = 5;

// The fixture's timer entry: u8 entry index, u32 remaining ms at 4.
std::uint8_t TimerEntry(const std::uint8_t* timers, std::uint32_t f) { return timers[f * 8]; }
// Each fixture owns 8 bytes: the entry index at byte 0 and the remaining milliseconds as a u32 at
// byte 4. These helpers do not touch bytes 1 to 3. For example, fixture 3 uses bytes 24 and 28 to
// 31.
std::uint32_t TimerTime(const std::uint8_t* timers, std::uint32_t f) {
  return kelvo::GetU32(timers + f * 8 + 4);
}
void SetTimer(std::uint8_t* timers, std::uint32_t f, std::uint8_t entry, std::uint32_t ms) {
  timers[f * 8] = entry;
  kelvo::PutU32(timers + f * 8 + 4, ms);
}
}  // namespace

// Gives the device index shared by every selected fixture and returns true only when all of them
// agree and that index is not 65535. A fixture without a record counts as 65535. On a mismatch it
// returns false, but *type still holds the first fixture's index.
bool CProgrammer::GetCommonFixtureType(std::uint16_t* type) {
  if (type != nullptr) *type = 65535;
  // With no selection, no rig or an empty selection, *type stays 65535.
  if (!editor_->Selection || core_.Services.Rig == nullptr || editor_->Selection->Count() == 0) return false;
  bool seen = false;
  std::uint16_t first = 65535;
  for (std::uint32_t f = 0; f < core_.Services.Rig->FixtureCapacity(); ++f) {
    if (!editor_->Selection->IsSelected(f)) continue;
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    const std::uint16_t t = r != nullptr ? r->DeviceIndex : 65535;
    if (!seen) {
      seen = true;
      first = t;
      if (type != nullptr) *type = t;
    } else if (t != first) {
      return false;
    }
  }
  // seen stays false when no selected index falls below the rig's fixture capacity.
  return seen && first != 65535;
}

// ---- control timers and levels -------------------------------------------------------

void CProgrammer::FillFixtureTimeArray(std::uint8_t entry) {
  // Starts the timer of Control step `entry` for each chosen fixture.
  if (core_.Services.Rig == nullptr || fixture_times_ == nullptr) return;
  // With nothing selected, every fixture gets the timer.
  const bool only_selected = editor_->Selection && editor_->Selection->Count() != 0;
  for (std::uint32_t f = 0; f < core_.Services.FixtureCount; ++f) {
    // Passing kNoTimer clears every fixture's slot, selected or not.
    if (entry == kNoTimer) {
      SetTimer(fixture_times_, f, kNoTimer, 0);
      continue;
    }
    if (only_selected && !editor_->Selection->IsSelected(static_cast<std::uint16_t>(f))) continue;
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    // An entry past the device's step count leaves that fixture's slot as it was.
    if (r == nullptr || entry >= r->device->Control.NofSteps) continue;
    const std::uint16_t t = r->device->Control.steps[entry].Time;
    // The step time is in hundredths and becomes milliseconds, so 150 becomes 1500 ms. 65535 marks
    // an untimed step and is stored as 0 ms.
    SetTimer(fixture_times_, f, entry, t == 65535 ? 0 : std::uint32_t{t} * 10);
  }
}

// Takes elapsed_ms off each running timer and returns how many are still running. With t=1500 and
// elapsed 400, the timer holds 1100 and counts. With t=300 it is cleared. A timer at 0 ms (an
// untimed step) keeps its entry, is not counted, and so still feeds BuildFixedLevelTable.
std::uint32_t CProgrammer::CountDownFixtureTimes(std::uint32_t elapsed_ms) {
  if (fixture_times_ == nullptr) return 0;
  std::uint32_t running = 0;
  for (std::uint32_t f = 0; f < core_.Services.FixtureCount; ++f) {
    if (TimerEntry(fixture_times_, f) == kNoTimer) continue;
    const std::uint32_t t = TimerTime(fixture_times_, f);
    if (t > elapsed_ms) {
      SetTimer(fixture_times_, f, TimerEntry(fixture_times_, f), t - elapsed_ms);
      ++running;
    } else if (t != 0) {
      SetTimer(fixture_times_, f, kNoTimer, 0);
    }
  }
  return running;
}

// Fills one kFixedLevelEntrySize entry per DMX address of each fixture with a Control channel.
// Byte 0 holds the fixed level, byte 1 the timed level, and the remaining ms sits as a u32 at byte
// 4.
void CProgrammer::BuildFixedLevelTable(std::uint8_t* buffer) {
  if (buffer == nullptr || fixture_times_ == nullptr || core_.Services.Rig == nullptr) return;
  for (std::uint32_t f = 0; f < core_.Services.FixtureCount; ++f) {
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    if (r == nullptr) continue;
    const kelvo::ControlParameter& control = r->device->Control;
    const std::uint16_t a = r->Address(kelvo::kMainPart, 0);
    if (control.Msb == kNoControl || a == kelvo::kNoAddress) continue;
    const std::uint8_t e = TimerEntry(fixture_times_, f);
    // With no usable timer entry the fixed level is the Control Home. An untimed step (Time 65535)
    // replaces the fixed level. A timed step sets only the timed level, and the fixed level stays
    // at Home.
    std::uint8_t fixed = control.Home;
    std::uint8_t timed = 0;
    if (e != kNoTimer && e < control.NofSteps) {
      const kelvo::ControlStep& step = control.steps[e];
      (step.Time == 65535 ? fixed : timed) = step.value;
    }
    auto write = [&](std::uint32_t address) {
      // Addresses past the DMX range are dropped, for example a+k beyond the last address.
      if (address >= kelvo::kDmxAddressCount) return;
      std::uint8_t* entry = buffer + address * kelvo::kFixedLevelEntrySize;
      entry[0] = fixed;
      if (e == kNoTimer) return;  // a timed level already running stays
      entry[1] = timed;
      kelvo::PutU32(entry + 4, TimerTime(fixture_times_, f));
    };
    // With AddressCount 3 at address 10, this writes 10, 11 and 12. Otherwise only a+Msb is
    // written.
    if (control.Msb == kEveryAddress) {
      for (std::uint32_t k = 0; k < r->device->AddressCount; ++k) write(a + k);
    } else {
      write(a + control.Msb);
    }
  }
}

// Clears the frame, then puts each intensity cell's floor at both its coarse and fine addresses.
// The floor is the MinValue of the parameter's first step, or 0 without steps.
void CProgrammer::BuildIntensityAddressTable(kelvo::DmxFrame* table) {
  if (table == nullptr) return;
  table->Clear();
  const kelvo::CCellTable* cells = core_.Services.Rig != nullptr ? core_.Services.Rig->Cells() : nullptr;
  for (std::uint32_t c = 0; cells != nullptr && c < cells->Count(); ++c) {
    const kelvo::CellRecord& cell = cells->Cell(c);
    if (cell.parameter == nullptr || cell.parameter->KelvoId != kIntensityId) continue;
    // MinValue 0x1234 gives the floor 0x12 and 200 gives 200. Any value above 255 keeps only its
    // high byte, so 256 gives 1.
    const std::uint16_t lowest =
        cell.parameter->Steps.Count() != 0 ? cell.parameter->Steps[0].MinValue : 0;
    // A 16-bit parameter's floor is its coarse byte.
    const std::uint8_t floor = static_cast<std::uint8_t>(lowest > 255 ? lowest >> 8 : lowest);
    // Both bytes of each pair get the same floor. Addresses outside the DMX range are skipped.
    for (const kelvo::AddressPair& pair : cell.pairs)
      for (const std::uint16_t address : {pair.coarse, pair.fine})
        if (address < kelvo::kDmxAddressCount) (*table)[address] = floor;
  }
}
