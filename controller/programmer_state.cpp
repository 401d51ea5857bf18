// The programmer's state sized for the rig, the bank it plays from and the
// engine slots it plays on.
#include <algorithm>

#include "controller/console_core.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"

using kelvo::ParamValueArray;

// Every value array is sized to the cell count. A failed Init matters only when cells is non-zero,
// so a rig with no cells still succeeds. The first failure returns OutOfMemory, and the arrays
// already sized keep their new size.
MessageCode ProgrammerState::Size(std::uint16_t cells, std::uint16_t fixtures) {
  for (ParamValueArray* a : {&BankA, &BankB, &Previous, &Alternate, &LastLevels, &RemDimSnapshot,
                             &RemDimEdits, &SetAside, &LoadBuffer, &FaderBank}) {
    if (a->Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  }
  // The bit arrays get at least one bit, so 0 cells still gives them a size of 1.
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

// Blind mode never counts as loaded. Otherwise the editor slot must hold a playback that is
// currently fading.
bool CConsoleCore::IsEditPlaybackLoaded() const {
  if (Flags.BlindFlag != 0) return false;
  const kelvo::CPlayback* editor = PlaybackInSlot(kelvo::kEditorSlot);
  return editor != nullptr && editor->StateValue() == kelvo::pb::Fading;
}

ParamValueArray& CConsoleCore::ActiveBank() {
  // The programmer writes to bank B while the edit playback is loaded, and to bank A otherwise.
  return IsEditPlaybackLoaded() ? Editor.BankB : Editor.BankA;
}

MessageCode CConsoleCore::CreateEditorSlots() {
  // Without an engine there are no slots to create, and that is not an error.
  if (Engine == nullptr) return msg::Done;
  // Slot 0 keeps playing bank B when it is already showing a loaded cue.
  const bool loaded = Flags.BlindFlag == 0 && IsEditPlaybackLoaded();
  // Slots are created with the numbers 100, 90 and 85. The editor slot reads bank B or A depending
  // on whether a cue is loaded, and always takes bank B as its second bank.
  Engine->CreateSlot(kelvo::kEditorSlot, 100, kNone8, loaded ? &Editor.BankB : &Editor.BankA,
                     &Editor.BankB);
  Engine->CreateSlot(kelvo::kDirectSlot, 90, kNone8, nullptr, nullptr);
  Engine->CreateSlot(kelvo::kInternalSlot, 85, kNone8, &Editor.FaderBank, nullptr);
  return msg::Done;
}
