// What the editor keys do to the programmer: the common write, step up and
// down, HOME, ZERO/ON/FULL, Last Level, RELEASE and the object-number steps.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include <algorithm>

#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/parameter_codes.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

using kelvo::ParamValueArray;

namespace {
constexpr std::uint32_t kIntensityType = 3;

// Null for a missing rig or cell table and for cells past the rig's count, so callers can skip
// those.
const kelvo::CellRecord* CellOf(const kelvo::CRigSetup* rig, std::uint16_t cell) {
  if (rig == nullptr || rig->Cells() == nullptr || cell >= rig->CellCount()) return nullptr;
  return &rig->Cells()->Cell(cell);
}
}  // namespace

ParamValueArray& CProgrammer::BlindAwareBank() {
  if (core_.Flags.BlindFlag != 0) return editor_->BankA;
  // Without a loaded editor playback, bank B first takes bank A's values, so blind-off edits start
  // from what is output.
  if (!core_.IsEditPlaybackLoaded()) editor_->BankB.CopyFrom(editor_->BankA);
  return editor_->BankB;
}

void CProgrammer::ClearProgrammerEntry(ParamValueArray& target, std::uint16_t cell) {
  if (cell < target.Count()) target[cell].Clear();
}

void CProgrammer::ProgrammerWrite(ParamValueArray& target, std::uint16_t cell, std::uint16_t value) {
  if (cell >= target.Count()) return;
  target[cell].value = value;
  target[cell].library = 0;
  // Reseeding the wheel base makes the next wheel move start from the written value instead of an
  // older base.
  if (cell < editor_->WheelBase.size()) editor_->WheelBase[cell] = value;
  MarkProgrammerWrite(cell);
}

// The bookkeeping of a write: the linked ring, the released, used-parameter
// and editor-changed bits.
void CProgrammer::MarkProgrammerWrite(std::uint16_t cell) {
  MarkLinkedFixtures(cell);
  editor_->ReleasedCells.Clear(cell);
  const std::uint16_t id = core_.Services.RigCells.CellParameterId(cell);
  if (id < ProgrammerState::kParameterIds) editor_->UsedParameters.Set(id);
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
}

// Every other cell of the linked ring is stored with this one.
void CProgrammer::MarkLinkedFixtures(std::uint16_t cell) {
  const kelvo::CellRecord* c = CellOf(core_.Services.Rig, cell);
  if (c == nullptr || c->Twin == 65535) return;
  // The written cell itself is cleared and every other cell of its twin ring is set; for a ring 4
  // → 7 → 9 → 4, writing 4 sets 7 and 9.
  editor_->LinkedCells.Clear(cell);
  std::uint16_t next = c->Twin;
  // The guard stops after CellCount steps, so a chain that never returns to the cell still ends.
  for (std::uint32_t guard = 0; next != cell && next != 65535 && guard < core_.Services.CellCount; ++guard) {
    editor_->LinkedCells.Set(next);
    const kelvo::CellRecord* n = CellOf(core_.Services.Rig, next);
    next = n != nullptr ? n->Twin : 65535;
  }
}

void CProgrammer::ClosingStep(bool blind_aware) {
  if (blind_aware) {
    if (core_.Flags.BlindFlag == 0) {
      RefreshEditorPlayback();
    } else if (core_.Modes.CurrentMode.load() == screen::kGrabFromStage) {
      editor_->BankA.CopyFrom(editor_->BankB);
    }
  }
  // The marks are rebuilt on every closing step, whether or not blind-aware.
  RebuildEditorFixtureMarks();
}

void CProgrammer::RefreshEditorPlayback() {
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  // No entry points, or any answer but Done, falls through to the direct copy.
  if (e != nullptr && e->RefreshSlot(kelvo::kEditorSlot) == msg::Done) return;
  // No editor playback fades bank A over to bank B: it takes the values at once.
  editor_->BankA.CopyFrom(editor_->BankB);
}

std::uint32_t CProgrammer::RebuildEditorFixtureMarks() {
  ClearFixtureMarks();
  const ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (bank[c].HasValue()) NoteEditorFixture(core_.Services.RigCells.CellFixture(c));
  }
  // Answers the count of programmed cells on selected fixtures, not the number of marked fixtures.
  return MarkProgrammedChannels();
}

void CProgrammer::ClearFixtureMarks() {
  editor_->FixtureMarks.ClearAll();
  editor_->SetMarks.fill(0);
}

void CProgrammer::NoteEditorFixture(std::uint16_t fixture) {
  // Each fixture is counted once into its set's total until the marks are cleared; fixtures beyond
  // the mark bits are ignored.
  if (fixture >= editor_->FixtureMarks.ByteCount() * 8u || editor_->FixtureMarks.Test(fixture)) return;
  editor_->FixtureMarks.Set(fixture);
  const kelvo::FixtureRecord* f = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixture(fixture) : nullptr;
  if (f != nullptr && f->Set < editor_->SetMarks.size()) ++editor_->SetMarks[f->Set];
}

std::uint32_t CProgrammer::MarkProgrammedChannels() {
  editor_->UsedParameters.ClearAll();
  std::uint32_t count = 0;
  // No selection leaves UsedParameters empty and answers 0.
  if (!editor_->Selection) return 0;
  const ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!bank[c].HasValue() || !editor_->Selection->IsSelected(core_.Services.RigCells.CellFixture(c))) continue;
    const std::uint16_t id = core_.Services.RigCells.CellParameterId(c);
    if (id < ProgrammerState::kParameterIds) editor_->UsedParameters.Set(id);
    ++count;
  }
  return count;
}

// ---- Operations ----

MessageCode CProgrammer::StepParameter(std::uint16_t parameter, bool up) {
  if (parameter == kelvo::kNoParameter) return msg::Error;
  if (!editor_->Selection) return msg::Done;
  ParamValueArray& target = ActiveBank();
  for (std::uint16_t c = 0; c < target.Count(); ++c) {
    const kelvo::CellRecord* cell = CellOf(core_.Services.Rig, c);
    if (cell == nullptr || cell->parameter == nullptr || cell->parameter->KelvoId != parameter) continue;
    if (!editor_->Selection->IsSelected(cell->Fixture)) continue;
    const kelvo::StepList& steps = cell->parameter->Steps;
    // SHIFT is handed to the step list with the current value; what it changes is the step list's
    // own rule.
    const std::uint16_t v = up ? steps.NextStepValue(target[c].value, core_.ShiftHeld())
                               : steps.PreviousStepValue(target[c].value, core_.ShiftHeld());
    target[c].value = v;
    target[c].library = 0;
    editor_->WheelBase[c] = v;
    // Base and accumulator are reset so a wheel move after the step starts from the new step
    // value.
    editor_->WheelAccumulator[c] = 0;
  }
  // Stepping forgets the stops, so the next wheel push does not select the parameter's cells.
  if (parameter < ProgrammerState::kParameterIds) editor_->LimitBytes[parameter] = 0;
  return msg::Done;
}

// HOME's tests: the type mask (every id from 5 on passes while the current
// parameter is not ignored), Track, and the current parameter.
bool CProgrammer::ParameterPasses(std::uint16_t cell, std::uint32_t type_mask, bool tracked_only,
                                   bool ignore_current) const {
  const kelvo::CellRecord* c = CellOf(core_.Services.Rig, cell);
  if (c == nullptr || c->parameter == nullptr) return false;
  const kelvo::ParameterRecord& p = *c->parameter;
  // The Type < 32 test keeps the shift within the mask's bits. For example, mask 8 passes type 3;
  // a type 1 parameter with KelvoId 7 still passes this stage when ignore_current is false.
  const bool in_mask = p.Type < 32 && (type_mask >> p.Type & 1) != 0;
  if (!in_mask && !(p.KelvoId >= 5 && !ignore_current)) return false;
  if (tracked_only && !p.Has(kelvo::ParameterRecord::kTrack)) return false;
  // Passes with no current parameter, on the current one, under Lowlight, or, with ignore_current,
  // any parameter in the mask.
  return editor_->CurrentParameter == kelvo::kNoParameter || p.KelvoId == editor_->CurrentParameter ||
         editor_->Lowlight || (ignore_current && in_mask);
}

// The home scene of the show header, pinned while a HOME reads it.
struct CProgrammer::HomeScene {
  CObjectDirectory* dir = nullptr;
  std::uint8_t* record = nullptr;
  std::uint32_t size = 0;
  HomeScene(CObjectDirectory* d, std::uint32_t number) : dir(d) {
    // An all-ones number is taken as no home scene, and so is a scene that is not found: record
    // stays null and HomeValue uses device Home values.
    if (dir == nullptr || number == 0xFFFFFFFFu) return;
    const ObjectHandle h = dir->FindObject(CObjectDirectory::kScene, 0, number);
    CObjectDirectory::Entry entry;
    if (h == kNoHandle || !dir->ReadEntry(h, entry)) return;
    // The pin is released by the destructor; copying is deleted so it is released only once.
    record = dir->PinRecord(h);
    size = entry.record_size;
  }
  ~HomeScene() {
    if (record != nullptr) dir->UnpinRecord(record);
  }
  HomeScene(const HomeScene&) = delete;
  HomeScene& operator=(const HomeScene&) = delete;
};

// The home value of a cell (0: leave it): the home scene's, through the
// library it refers to when the palette holds that, else the device Home
// when it lies in the step range. Lowlight takes intensities down.
std::uint16_t CProgrammer::HomeValue(std::uint16_t cell, const HomeScene& scene) const {
  const kelvo::CellRecord* c = CellOf(core_.Services.Rig, cell);
  if (c == nullptr || c->parameter == nullptr) return 0;
  const kelvo::ParameterRecord& p = *c->parameter;
  std::uint32_t v = p.Home;
  kelvo::CellValue stored;
  // GetCell answering 1 means the scene holds this cell. Then the scene value replaces the device
  // Home without a step-range check.
  if (scene.record != nullptr && kelvo::LprRecord(scene.record, scene.size).GetCell(cell, stored) == 1) {
    v = stored.value;
    kelvo::CellValue from_library;
    std::uint8_t* library =
        stored.library != 0 && core_.Services.Palettes != nullptr ? core_.Services.Palettes->Cell(p.Type, stored.library) : nullptr;
    // A library cell found in the palette of the parameter's type overrides the scene value.
    if (library != nullptr && kelvo::LprRecord(library, kelvo::lpr::kFixedSize).GetCell(cell, from_library) == 1)
      v = from_library.value;
  } else if (core_.Services.RigCells.ClampToStepRange(cell, v) != v) {
    return 0;
  }
  // Lowlight replaces every intensity's home with a fixed low value, whether it came from the
  // scene or the device.
  if (editor_->Lowlight && p.Type == kIntensityType) v = core_.Services.RigCells.CellIsWide(cell) ? 19800 : 77;
  return static_cast<std::uint16_t>(v);
}

void CProgrammer::HomeParameters(std::uint32_t type_mask, bool selected_only, bool tracked_only,
                                 bool blind_aware, bool ignore_current, ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  // An empty selection homes every cell.
  const bool use_selection =
      selected_only && editor_->Selection && editor_->Selection->Count() != 0;
  // The scene stays pinned for the whole loop and is released on return.
  const HomeScene scene(core_.Services.Directory, core_.Services.Header->HomeScene);
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (use_selection && !editor_->Selection->IsSelected(core_.Services.RigCells.CellFixture(c))) continue;
    if (!ParameterPasses(c, type_mask, tracked_only, ignore_current)) continue;
    WriteHomeValue(t, c, scene);
  }
  FinishHome(blind_aware, target == nullptr);
}

void CProgrammer::WriteHomeValue(ParamValueArray& t, std::uint16_t cell, const HomeScene& scene) {
  const std::uint16_t v = HomeValue(cell, scene);
  // A home value of 0 is never written: 0 means leave the cell.
  if (v == 0) return;
  t[cell].library = 0;
  ProgrammerWrite(t, cell, v);
}

// Home values written into another array than the programmer's (the
// engine's base cells) refresh no editor playback, but the marks are found
// again all the same: the writes marked their parameters as programmed.
void CProgrammer::FinishHome(bool blind_aware, bool into_programmer) {
  ClearFixtureStates();
  ClosingStep(blind_aware && into_programmer);
  // Forgetting the current parameter lets the next HOME pass every parameter the mask allows.
  editor_->CurrentParameter = kelvo::kNoParameter;
}

void CProgrammer::HomeFixtureParameters(std::uint32_t type_mask, bool selected_only, bool tracked_only,
                                        bool blind_aware, std::uint16_t fixture, ParamValueArray* target) {
  // Unlike HomeParameters, an unselected fixture is skipped even when the selection is empty.
  if (selected_only && editor_->Selection && !editor_->Selection->IsSelected(fixture)) return;
  ParamValueArray& t = target != nullptr ? *target : blind_aware ? BlindAwareBank() : ActiveBank();
  const HomeScene scene(core_.Services.Directory, core_.Services.Header->HomeScene);
  core_.Services.RigCells.ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
    const kelvo::ParameterRecord* p = CellOf(core_.Services.Rig, c)->parameter;
    if (p == nullptr || p->Type >= 32 || (type_mask >> p->Type & 1) == 0) return;
    if (tracked_only && !p->Has(kelvo::ParameterRecord::kTrack)) return;
    // Only the type mask counts here; the KelvoId >= 5 pass of ParameterPasses does not apply, and
    // Highlight rather than Lowlight lets other parameters through.
    if (editor_->CurrentParameter != kelvo::kNoParameter && p->KelvoId != editor_->CurrentParameter && !editor_->Highlight)
      return;
    WriteHomeValue(t, c, scene);
  });
  FinishHome(blind_aware, target == nullptr);
}

MessageCode CProgrammer::SetSelectedIntensity(std::uint16_t parameter, std::uint16_t level,
                                               bool overwrite,
                                               kelvo::CFixtureCellSelection* selection) {
  if (parameter == kelvo::kNoParameter) return msg::Error;
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : editor_->Selection.get();
  if (s == nullptr) return msg::Done;
  // With an explicit selection the values go to Alternate with no write bookkeeping; otherwise
  // they go to the blind-aware bank, with wheel states cleared first.
  ParamValueArray& t = selection != nullptr ? editor_->Alternate : BlindAwareBank();
  if (selection == nullptr) ClearFixtureStates();
  auto select_cells_of = [&](std::uint16_t id) {
    bool any = false;
    for (std::uint16_t c = 0; c < t.Count(); ++c) {
      if (core_.Services.RigCells.CellParameterId(c) == id && s->IsSelected(core_.Services.RigCells.CellFixture(c))) {
        static_cast<void>(s->SelectCell(c));  // a cell with a parameter is one of the rig's
        any = true;
      }
    }
    return any;
  };
  s->ClearCells();
  // When the selected fixtures have no cells of the dimmer code, the cells of ids 10, 11 and 12
  // are selected instead.
  if (!select_cells_of(parameter) && parameter == kelvo::kCodeDimmer) {
    for (std::uint16_t id : {10, 11, 12}) select_cells_of(id);
  }
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    // Without overwrite, cells already holding a value keep it.
    if (t[c].HasValue() && !overwrite) continue;
    const std::uint32_t v = core_.Services.RigCells.CellIsWide(c) ? level : std::max(level >> 8, 1);
    const std::uint16_t clamped = core_.Services.RigCells.ClampToStepRange(c, v);
    t[c].Clear();
    if (selection != nullptr) {
      t[c].value = clamped;
      continue;
    }
    ProgrammerWrite(t, c, clamped);
    // LastLevels keeps the clamped value for RestoreLastIntensity.
    editor_->LastLevels[c].value = clamped;
  }
  if (selection == nullptr) {
    ClosingStep(true);
    // LastIntensity stores the level as given, on the 16-bit scale, and only for the dimmer code.
    if (parameter == kelvo::kCodeDimmer) editor_->LastIntensity = level;
  }
  return msg::Done;
}

MessageCode CProgrammer::RestoreLastIntensity(kelvo::CFixtureCellSelection* selection) {
  kelvo::CFixtureCellSelection* s = selection != nullptr ? selection : editor_->Selection.get();
  if (s == nullptr) return msg::Done;
  ParamValueArray& t =
      selection != nullptr ? editor_->Alternate : core_.Flags.BlindFlag != 0 ? editor_->BankA : editor_->BankB;
  for (std::uint16_t c = 0; c < t.Count(); ++c) {
    if (!s->IsCellSelected(c)) continue;
    const std::uint16_t v = core_.Services.RigCells.ClampToStepRange(c, editor_->LastLevels[c].value);
    if (selection != nullptr) {
      t[c].value = v;
      continue;
    }
    ProgrammerWrite(t, c, v);
  }
  if (selection == nullptr) ClosingStep(true);
  return msg::Done;
}

void CProgrammer::ReleaseFixtures(ParamValueArray* target) {
  ParamValueArray& t = target != nullptr ? *target : BlindAwareBank();
  kelvo::CFixtureCellSelection* s = editor_->Selection.get();
  if (s != nullptr) {
    const bool cells_only = s->HasSelectedCells();
    for (std::uint16_t c = 0; c < t.Count(); ++c) {
      if (!s->IsSelected(core_.Services.RigCells.CellFixture(c))) continue;
      const std::uint32_t type = core_.Services.RigCells.CellParameterType(c);
      // SHIFT takes precedence: only cells whose type matches the current ParameterBank are
      // released. Next, FlashState 128 releases types 1 to 3. Otherwise only the selected cells
      // are released if any are selected, else every cell of the selected fixtures.
      if (core_.ShiftHeld()) {
        if (type != editor_->ParameterBank) continue;
      } else if (editor_->FlashState == 128) {
        if (type < 1 || type > 3) continue;
      } else if (cells_only && !s->IsCellSelected(c)) {
        continue;
      }
      ClearProgrammerEntry(t, c);
      editor_->ReleasedCells.Set(c);
      core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
    }
  }
  // Only a release into the programmer forgets the wheel parameter and closes the step; a given
  // target is left to its caller.
  if (target == nullptr) {
    editor_->WheelParameter = kelvo::kNoParameter;
    ClearFixtureStates();
    ClosingStep(true);
  }
}

void CProgrammer::SelectMarkedFixtures() {
  if (!editor_->Selection) return;
  // A mark stands only for a fixture of the rig, so each one is taken.
  for (std::uint32_t f = 0; f < editor_->FixtureMarks.ByteCount() * 8u; ++f) {
    if (editor_->FixtureMarks.Test(f)) static_cast<void>(editor_->Selection->Select(f));
  }
}

void CProgrammer::StepObjectNumberToEditor(std::uint8_t options) {
  // A failed step leaves the level and screen as they are.
  if (!StepObjectNumberClear(options)) return;
  if (core_.Path.CurrentLevel == 2) {
    const bool cells = editor_->Selection && editor_->Selection->HasSelectedCells();
    // At level 2 the editor opens, as the parameter editor when cells are selected; any other
    // level returns to level 0.
    core_.GoToMode(cells ? screen::kParameterEditor : screen::kEditor, core_.IsSpotSelection(), 0);
  } else {
    core_.Path.CurrentLevel = 0;
  }
}
