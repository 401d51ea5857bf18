// The programmer's state sized for the rig, the bank it plays from and the
// engine slots it plays on.
#include <algorithm>
#include <cstring>

#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/programmer/programmer.h"
#include "show_data/fixture_selection.h"

using kelvo::ParamValueArray;

namespace {
constexpr std::uint32_t kGrabStageScreen = 118;
}  // namespace

MessageCode ProgrammerState::Size(std::uint16_t cells, std::uint16_t fixtures) {
  for (ParamValueArray* a : {&BankA, &BankB, &Previous, &Alternate, &LastLevels, &RemDimSnapshot,
                             &RemDimEdits, &SetAside, &LoadBuffer, &FaderBank}) {
    if (a->Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  }
  const std::uint32_t cell_bits = std::max<std::uint32_t>(cells, 1);
  for (kelvo::CBitArray* b : {&LinkedCells, &ExcludedCells, &ReleasedCells}) {
    if (b->Resize(cell_bits) != msg::Done) return msg::OutOfMemory;
  }
  if (UsedParameters.Resize(kParameterIds) != msg::Done) return msg::OutOfMemory;
  if (FixtureMarks.Resize(std::max<std::uint32_t>(fixtures, 1)) != msg::Done) return msg::OutOfMemory;
  WheelBase.assign(cells, 0);
  WheelAccumulator.assign(cells, 0);
  LimitBytes.fill(0);
  return msg::Done;
}

CProgrammer::~CProgrammer() { core_.FreeBlock(fixture_times_); }

MessageCode CProgrammer::SizeEditorForRig() {
  const std::size_t timer_bytes = std::size_t{core_.Services.FixtureCount} * 8;
  core_.FreeBlock(fixture_times_);
  fixture_times_ = static_cast<std::uint8_t*>(core_.AllocateOrExit(timer_bytes));
  std::memset(fixture_times_, 0xFF, timer_bytes);
  const MessageCode sized = editor_.Size(static_cast<std::uint16_t>(core_.Services.CellCount),
                                         static_cast<std::uint16_t>(core_.Services.FixtureCount));
  if (sized != msg::Done) return sized;
  if (core_.Services.Rig != nullptr) editor_.Selection = std::make_unique<kelvo::CFixtureCellSelection>(*core_.Services.Rig, true);
  return msg::Done;
}

ParamValueArray& CProgrammer::ActiveBank() {
  return core_.IsEditPlaybackLoaded() ? editor_.BankB : editor_.BankA;
}

void CProgrammer::SetAsideActiveBank() {
  editor_.SetAside.Clear();
  editor_.SetAside.CopyFrom(ActiveBank());
}

void CProgrammer::RestoreSetAsideBank() {
  ParamValueArray& bank = ActiveBank();
  bank.Clear();
  bank.CopyFrom(editor_.SetAside);
}

MessageCode CProgrammer::CreateEditorSlots() {
  if (core_.Services.Engine == nullptr) return msg::Done;
  // Slot 0 keeps playing bank B when it is already showing a loaded cue.
  const bool loaded = core_.Flags.BlindFlag == 0 && core_.IsEditPlaybackLoaded();
  core_.Services.Engine->CreateSlot(kelvo::kEditorSlot, 100, kNone8, loaded ? &editor_.BankB : &editor_.BankA,
                           &editor_.BankB);
  core_.Services.Engine->CreateSlot(kelvo::kDirectSlot, 90, kNone8, nullptr, nullptr);
  core_.Services.Engine->CreateSlot(kelvo::kInternalSlot, 85, kNone8, &editor_.FaderBank, nullptr);
  return msg::Done;
}

// RESET with SHIFT: the live programmer is kept as the previous contents and
// the editor's output stops; blind, on the grab-from-stage screen, the blind
// bank becomes the live one instead.
MessageCode CProgrammer::SaveLiveBankAndReleaseEditor() {
  editor_.Previous.CopyFrom(core_.Flags.BlindFlag ? editor_.BankB : ActiveBank());
  if (!core_.Flags.BlindFlag) {
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) ep->ReleaseSlot(kelvo::kEditorSlot);
  } else if (core_.Modes.CurrentMode.load() == kGrabStageScreen) {
    editor_.BankB.CopyFrom(editor_.BankA);
  }
  return msg::Done;
}
