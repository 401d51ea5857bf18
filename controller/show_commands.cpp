// The show and device commands of the console core: loading a show whole or
// in parts, deleting shows and library devices, loading device types, the
// orientation of patched fixtures and the Control levels the fixtures' timers
// drive.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "controller/console_core.h"
#include "controller/show_settings.h"
#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "platform/bytes.h"
#include "show_data/fixture_selection.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "controller/shell_port.h"

namespace {
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
constexpr std::uint32_t kViewShowLoaded = 0x0400;
constexpr std::uint32_t kViewOrientation = 0x40;
// Loading the network DMX part itself skips the reapply of the ports.
constexpr std::uint32_t kNetworkDmxPart = 13;
constexpr std::uint32_t kLibraryDevice = 10;
constexpr std::uint8_t kNoTimer = 255;
// Msb 254 sends the level to every address of the device; Msb 255 means no control channel.
constexpr std::uint8_t kEveryAddress = 254;
constexpr std::uint8_t kNoControl = 255;
constexpr std::uint32_t kIntensityId = 5;

// Parts 0 to 9, 13 and 14 pass; anything else fails before any state changes.
bool KnownPart(std::uint32_t part) { return part <= 9 || part == 13 || part == 14; }

// Runs the storage's load between the core's hand-over steps. The playbacks
// are kept in snap 0 while their pins are given back: a loaded show brings
// its own, a part load or a load that failed puts the running ones back.
kelvo::ShowCommitHooks CommitHooks(CConsoleCore& core) {
  return kelvo::ShowCommitHooks{
      [&core] {
        core.CaptureSnap(0);
        core.ReleaseShowPins();
      },
      [&core](bool rig_changed) {
        // The rig is resized before the pins are retaken and snap 0 recalled.
        if (rig_changed) core.ResizeForRig();
        core.RetakeShowPins();
        core.RecallSnap(0, 1);
      }};
}

// Sets the flag for its lifetime and clears it on destruction, so every return from LoadShow
// clears it.
class BusyFlag {
 public:
  explicit BusyFlag(std::atomic<std::uint8_t>& f) : f_(f) { f_ = 1; }
  ~BusyFlag() { f_ = 0; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  std::atomic<std::uint8_t>& f_;
};

// The fixture's timer entry: u8 entry index, u32 remaining ms at 4.
std::uint8_t TimerEntry(const std::uint8_t* timers, std::uint32_t f) { return timers[f * 8]; }
// Each fixture has 8 bytes: the entry at 0 and the remaining ms as a u32 at 4.
std::uint32_t TimerTime(const std::uint8_t* timers, std::uint32_t f) {
  return kelvo::GetU32(timers + f * 8 + 4);
}
void SetTimer(std::uint8_t* timers, std::uint32_t f, std::uint8_t entry, std::uint32_t ms) {
  timers[f * 8] = entry;
  kelvo::PutU32(timers + f * 8 + 4, ms);
}
}  // namespace

// ---- loading ------------------------------------------------------------------------

MessageCode CConsoleCore::LoadShow(std::uint32_t n, std::uint32_t part) {
  if (!KnownPart(part) || Shows == nullptr || Rig == nullptr || Directory == nullptr)
    return msg::Error;
  // Held for the whole load when an engine exists; it is released after the busy flag, as locals
  // end in reverse order.
  std::optional<kelvo::CPlaybackEngine::BusyScope> hold;
  if (Engine != nullptr) hold.emplace(*Engine);
  BusyFlag busy(Refresh.ShowFileBusy);
  // Every part load makes the grand master be caught again.
  if (part != 0) Panel->FaderCatchBits[0].fetch_and(~1u);
  MessageCode rc = msg::Done;
  std::string why;
  const bool whole = part == 0 || part == kelvo::load_part::kAll || part == kelvo::load_part::kLibraries;
  // Format 0: part 0 reads the binary rig, any other part the warm image.
  if (Shows->Format() == 0) {
    rc = part == 0 ? LoadBinaryRig(n) : LoadWarmImage(n);
  } else if (whole) {
    // The show is read whole beside the running one and taken over only
    // when all of it was read: a show that cannot be read leaves this one.
    std::string name;
    rc = Shows->LoadShow(kelvo::ShowLoadRequest{n, part, true}, *Rig, *Header, name,
                         CommitHooks(*this), &why);
    if (rc == msg::Done) {
      ShowName = name;
      if (part == 0) ResetShowSettings(*Header);
      StoreRigObject();
    }
  } else {
    rc = Shows->LoadShowItems(n, part, *Rig, *Header, ShowName, CommitHooks(*this), &why);
  }
  // After any whole load, in either format, the selection is cleared and the wizard state set to
  // 128.
  if (rc == msg::Done && whole) {
    ClearSelection(0);
    WizardState = 128;
  }
  // Failures return before any follow-up; the reason prints only when the storage gave one.
  if (msg::IsFailure(rc)) {
    if (!why.empty()) std::fprintf(stderr, "KelvoVGA: show %u was not loaded, the running show stays: %s\n", n, why.c_str());
    return rc;
  }
  // The loaded show's chases are not the ones a step was picked in.
  Store.PendingStep = ChaseStepRef{};
  Flags.BlindFlag = 0;
  RefreshLiveDisplays();
  RequestViewUpdates(kViewShowLoaded);
  // Every successful load sets format 1, so later loads take the non-zero branches.
  Shows->SetFormat(1);
  if (part != kNetworkDmxPart) ApplyNetworkDmxPorts();
  SelectEventsList(1);
  if (Engine != nullptr) {
    Engine->Smpte.Follow = (Header->SystemFlags & kelvo::SystemFlag::Smpte) ? 1 : 0;
    HomeParameters(kAllTypes, false, true, false, true, &Engine->BaseCells());
  }
  return msg::LoadSuccessful;
}

MessageCode CConsoleCore::LoadWarmImage(std::uint32_t n) {
  std::string why;
  const MessageCode rc = Shows->RestoreWarmData(n, *Rig, CommitHooks(*this), &why);
  if (rc != msg::Done && !why.empty())
    std::fprintf(stderr, "KelvoVGA: the warm-start image was refused (%s); it is kept as warmdata.rejected\n",
                 why.c_str());
  // The header object is read only when the warm image was taken.
  if (rc == msg::Done) LoadShowHeaderObject();
  return rc;
}

// A missing config file fails before anything is cleared.
MessageCode CConsoleCore::LoadBinaryRig(std::uint32_t n) {
  const std::unique_ptr<kelvo::RunLengthCodec> config = Shows->LoadConfigFile(n);
  if (!config) return msg::Error;
  const MessageCode cleared = ClearObjects(false, true);
  if (msg::IsFailure(cleared)) return cleared;
  return RebuildAfterPatch(*config, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged,
                           true);
}

// ---- deleting -----------------------------------------------------------------------

MessageCode CConsoleCore::DeleteShow(std::uint32_t n, std::uint32_t kind) {
  if (n == 0 || Shows == nullptr) return msg::RecordNotFound;
  // Show numbers are 1-based: with 12 per page show 15 is slot 2, with 20 per page slot 14.
  const std::uint32_t page = Panel->PageSizeMode.load() > 0 ? 12 : 20;
  if (!Shows->IsSlotUsed((n - 1) % page)) return msg::RecordNotFound;
  PendingShowNumber = n;
  const MessageCode answer = AskUser(0, nullptr, static_cast<std::uint8_t>(msg::AreYouSure), n, 0);
  // Any answer code of 58 or above ends the delete and is returned as it is.
  if (answer >= 58) return answer;
  // Library devices are deleted by 0-based index, shows by number.
  const MessageCode rc = kind == kLibraryDevice ? Shows->DeleteLibraryDevice(n - 1) : Shows->DeleteShow(n);
  Shows->SetFormat(1);
  return rc == msg::Done ? msg::DeleteSuccessful : rc;
}

// ---- device types -------------------------------------------------------------------

MessageCode CConsoleCore::LoadDeviceType(std::uint32_t n, std::uint16_t* index) {
  if (Shows == nullptr || Rig == nullptr) return msg::IllegalType;
  std::unique_ptr<kelvo::RunLengthCodec> stream = Shows->LoadLibraryDevice(n);
  if (!stream) return msg::IllegalType;
  // The type goes into the patch rig while one exists, else into the live rig.
  kelvo::CRigSetup& target = PatchRig ? *PatchRig : *Rig;
  std::uint16_t slot = 0;
  MessageCode rc = target.AddDeviceFromStream(*stream, slot);
  bool replaced = false;
  if (rc == msg::TypeExists) {
    if (AskUser(0, nullptr, static_cast<std::uint8_t>(msg::AreYouSure), 0, 0) != msg::Done)
      return msg::TypeExists;
    // Rewound because the failed add already read the stream.
    stream->Rewind();
    rc = target.ReplaceDevice(*stream);
    replaced = rc == msg::Done;
  }
  // The slot is reported even when the add failed, as 0 unless the add set it.
  if (index != nullptr) *index = slot;
  if (rc == msg::Done && &target == Rig) {
    // The live rig's copy, and with a replaced type everything built on its
    // cells, follow at once.
    Rig->RebuildSerialCopy();
    kelvo::RunLengthCodec copy;
    // A replaced type rebuilds from the fresh serial copy; an added type, or a copy that fails to
    // load, only stores the rig object.
    if (replaced && copy.Load(Rig->SerialCopy()->Data(), Rig->SerialCopy()->DataSize()) == msg::Done)
      RebuildAfterPatch(copy, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged, false);
    else
      StoreRigObject();
  }
  return rc;
}

// Sets each selected fixture of the current set on the patch rig, then on the live rig; rc is the
// last fixture's result and a failure does not stop the loop.
MessageCode CConsoleCore::ApplyXyPatch(std::uint32_t bits) {
  MessageCode rc = msg::Done;
  if (PatchRig && Editor.Selection && Selections.FixtureSet != 255) {
    const std::uint32_t set = Selections.FixtureSet;
    for (std::uint32_t f = 0; f < PatchRig->FixtureCapacity(); ++f) {
      if (!Editor.Selection->IsSelected(f)) continue;
      const kelvo::FixtureRecord* r = PatchRig->Fixture(f);
      if (r == nullptr || r->Set != set) continue;
      rc = PatchRig->SetFixtureOrientation(set, r->OfstInSet, bits, true, true);
      if (rc == msg::Done && Rig != nullptr)
        rc = Rig->SetFixtureOrientation(set, r->OfstInSet, bits, false, true);
    }
  }
  RequestViewUpdates(kViewOrientation);
  return rc;
}

// True only when every selected fixture shares the first one's device index. Example: 4 and 4 give
// true with 4; 4 and 7 give false with 4 left in type. A missing record counts as 65535.
bool CConsoleCore::GetCommonFixtureType(std::uint16_t* type) {
  if (type != nullptr) *type = 65535;
  if (!Editor.Selection || Rig == nullptr || Editor.Selection->Count() == 0) return false;
  bool seen = false;
  std::uint16_t first = 65535;
  for (std::uint32_t f = 0; f < Rig->FixtureCapacity(); ++f) {
    if (!Editor.Selection->IsSelected(f)) continue;
    const kelvo::FixtureRecord* r = Rig->Fixture(f);
    const std::uint16_t t = r != nullptr ? r->DeviceIndex : 65535;
    if (!seen) {
      seen = true;
      first = t;
      if (type != nullptr) *type = t;
    } else if (t != first) {
      return false;
    }
  }
  return seen && first != 65535;
}

// ---- control timers and levels -------------------------------------------------------

void CConsoleCore::FillFixtureTimeArray(std::uint8_t entry) {
  // Entry 255 stops every fixture's timer. Otherwise selected fixtures, or all when none are,
  // start on the step, skipping devices with fewer steps; time is in tens of ms, so 150 gives
  // 1500, and 65535 gives 0.
  if (Rig == nullptr || FixtureTimes == nullptr) return;
  const bool only_selected = Editor.Selection && Editor.Selection->Count() != 0;
  for (std::uint32_t f = 0; f < FixtureCount; ++f) {
    if (entry == kNoTimer) {
      SetTimer(FixtureTimes, f, kNoTimer, 0);
      continue;
    }
    if (only_selected && !Editor.Selection->IsSelected(static_cast<std::uint16_t>(f))) continue;
    const kelvo::FixtureRecord* r = Rig->Fixture(f);
    if (r == nullptr || entry >= r->device->Control.NofSteps) continue;
    const std::uint16_t t = r->device->Control.steps[entry].Time;
    SetTimer(FixtureTimes, f, entry, t == 65535 ? 0 : std::uint32_t{t} * 10);
  }
}

// Example: 500 ms left with 200 elapsed leaves 300 and counts; 150 left ends the timer. A timer at
// 0 keeps its entry and is not counted.
std::uint32_t CConsoleCore::CountDownFixtureTimes(std::uint32_t elapsed_ms) {
  if (FixtureTimes == nullptr) return 0;
  std::uint32_t running = 0;
  for (std::uint32_t f = 0; f < FixtureCount; ++f) {
    if (TimerEntry(FixtureTimes, f) == kNoTimer) continue;
    const std::uint32_t t = TimerTime(FixtureTimes, f);
    if (t > elapsed_ms) {
      SetTimer(FixtureTimes, f, TimerEntry(FixtureTimes, f), t - elapsed_ms);
      ++running;
    } else if (t != 0) {
      SetTimer(FixtureTimes, f, kNoTimer, 0);
    }
  }
  return running;
}

// Each entry holds the fixed level at byte 0, the timed level at 1 and the ms at 4; a step with
// time 65535 replaces the home level, any other gives the timed level.
void CConsoleCore::BuildFixedLevelTable(std::uint8_t* buffer) {
  if (buffer == nullptr || FixtureTimes == nullptr || Rig == nullptr) return;
  for (std::uint32_t f = 0; f < FixtureCount; ++f) {
    const kelvo::FixtureRecord* r = Rig->Fixture(f);
    if (r == nullptr) continue;
    const kelvo::ControlParameter& control = r->device->Control;
    const std::uint16_t a = r->Address(kelvo::kMainPart, 0);
    if (control.Msb == kNoControl || a == kelvo::kNoAddress) continue;
    const std::uint8_t e = TimerEntry(FixtureTimes, f);
    std::uint8_t fixed = control.Home;
    std::uint8_t timed = 0;
    if (e != kNoTimer && e < control.NofSteps) {
      const kelvo::ControlStep& step = control.steps[e];
      (step.Time == 65535 ? fixed : timed) = step.value;
    }
    auto write = [&](std::uint32_t address) {
      if (address >= kelvo::kDmxAddressCount) return;
      std::uint8_t* entry = buffer + address * kelvo::kFixedLevelEntrySize;
      entry[0] = fixed;
      if (e == kNoTimer) return;  // a timed level already running stays
      entry[1] = timed;
      kelvo::PutU32(entry + 4, TimerTime(FixtureTimes, f));
    };
    // Msb 254 writes every device address from the first; otherwise only the address Msb past it.
    if (control.Msb == kEveryAddress) {
      for (std::uint32_t k = 0; k < r->device->AddressCount; ++k) write(a + k);
    } else {
      write(a + control.Msb);
    }
  }
}

void CConsoleCore::BuildIntensityAddressTable(kelvo::DmxFrame* table) {
  if (table == nullptr) return;
  table->Clear();
  const kelvo::CCellTable* cells = Rig != nullptr ? Rig->Cells() : nullptr;
  for (std::uint32_t c = 0; cells != nullptr && c < cells->Count(); ++c) {
    const kelvo::CellRecord& cell = cells->Cell(c);
    if (cell.parameter == nullptr || cell.parameter->KelvoId != kIntensityId) continue;
    // Example: lowest 4608 (0x1200) gives floor 18 (0x12); 200 stays 200; no steps gives 0.
    const std::uint16_t lowest =
        cell.parameter->Steps.Count() != 0 ? cell.parameter->Steps[0].MinValue : 0;
    // A 16-bit parameter's floor is its coarse byte.
    const std::uint8_t floor = static_cast<std::uint8_t>(lowest > 255 ? lowest >> 8 : lowest);
    // Addresses at or past the DMX address count are skipped.
    for (const kelvo::AddressPair& pair : cell.pairs)
      for (const std::uint16_t address : {pair.coarse, pair.fine})
        if (address < kelvo::kDmxAddressCount) (*table)[address] = floor;
  }
}
