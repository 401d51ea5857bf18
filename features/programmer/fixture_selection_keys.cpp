// The programmer's number keys, NEXT, PREV, PLUS and MINUS and the typed
// keypad number turned into a selection of fixtures of the current set.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "controller/keypad_entry.h"
#include "renderer/display_page.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/value_texts.h"

kelvo::CFixtureCellSelection* CProgrammer::WorkingSelection() {
  // The patch screens select places of the working copy through their own
  // keys (SelectPatchPlaceByKey); everything here works on the live rig.
  return editor_->Selection.get();
}

void CProgrammer::AddFixtureToWheelPages(std::uint16_t fixture) {
  const kelvo::FixtureRecord* r = core_.Services.Rig ? core_.Services.Rig->Fixture(fixture) : nullptr;
  if (r == nullptr || r->device == nullptr) return;
  wheel_pages_.AddDeviceTypeWithAxes(*r->device, r->DeviceIndex);
  parameter_banks_.AddDevice(*r->device, r->DeviceIndex);
}

MessageCode CProgrammer::SelectFixturesByKey(std::uint32_t number, bool check, bool add_to_wheels,
                                             std::int32_t range_start, bool shifted) {
  return SelectByNumberKey(number, range_start, check, add_to_wheels, false, shifted);
}

MessageCode CProgrammer::SelectParkFixturesByKey(std::uint32_t number, bool shifted) {
  return SelectByNumberKey(number, -1, true, true, true, shifted);
}

MessageCode CProgrammer::SelectByNumberKey(std::uint32_t number, std::int32_t range_start, bool check,
                                            bool add_to_wheels, bool park, bool shifted) {
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (core_.Selections.FixtureSet == kNoFixtureSet || sel == nullptr || core_.Services.Rig == nullptr || number == 0)
    return msg::NoSelection;
  // The park screen selects on the main selection as well as the working one.
  kelvo::CFixtureCellSelection* also = park ? editor_->Selection.get() : nullptr;
  if (also == sel) also = nullptr;
  if (core_.PanelKeys.ClearBeforeNext) {
    core_.ClearSelection(1);
    core_.PanelKeys.ClearBeforeNext = 0;
  }
  const std::uint32_t set = core_.Selections.FixtureSet;
  const bool shift = shifted || core_.ShiftHeld();
  std::uint32_t first = number - 1;
  std::uint32_t last = first;
  const std::uint32_t capacity = kelvo::CFixtureTable::kSetCapacity[set < 3 ? set : 0];
  if (range_start >= 1 && static_cast<std::uint32_t>(range_start) != number &&
      static_cast<std::uint32_t>(range_start) <= capacity) {
    // Two number keys held together, or a drag across a grid: the range
    // runs from the first one to this one, in that order.
    first = static_cast<std::uint32_t>(range_start) - 1;
  } else if (shift && sel->Count() > 0) {
    // SHIFT selects from the fixture after the last selected one through the
    // key, counted by its place in the set: a fixture's own number runs on
    // past the set's places when the set is not the first.
    const std::uint32_t after = sel->LastSelected() + 1;
    const kelvo::FixtureRecord* next = core_.Services.Rig->Fixture(static_cast<std::uint16_t>(after));
    if (next != nullptr && next->Set == set) last = next->OfstInSet;
  }
  if (sel->Count() == 0) {
    wheel_pages_.Init(wheel_pages_.CurrentBank());
    parameter_banks_.Clear();
  }
  const kelvo::CFixtureTable* table = core_.Services.Rig->Fixtures();
  MessageCode kept = msg::Done;
  std::uint32_t handled = 0;
  const int step = first <= last ? 1 : -1;
  for (std::uint32_t o = first;; o += step) {
    // A second press of a selected fixture's key removes it.
    sel->SetRemoveMode(sel->IsSelectedInSet(set, o) != 0 && !shift);
    if (also != nullptr) also->SetRemoveMode(also->IsSelectedInSet(set, o) != 0 && !shift);
    const bool bad = table == nullptr || set >= table->SetCount() ||
                     core_.Services.Rig->FixtureAt(set, o) == kelvo::kNoFixture;
    if (check && bad) {
      kept = msg::IllegalFixture;
    } else {
      const bool removing = sel->RemoveMode();
      const MessageCode r = sel->SelectInSet(set, o);
      // The patch selection follows where it can; the fixture selection's
      // own result, kept in r, is the one reported.
      if (also != nullptr) static_cast<void>(also->SelectInSet(set, o));
      if (msg::IsSuccess(r) && add_to_wheels && !removing) AddFixtureToWheelPages(core_.Services.Rig->FixtureAt(set, o));
      if (r != msg::Done) kept = r;
      ++handled;
    }
    if (o == last) break;
  }
  sel->SetRemoveMode(false);
  if (also != nullptr) also->SetRemoveMode(false);
  core_.Display.RedrawMask |= redraw::kScreen;
  if (handled == 0) return kept;
  MarkProgrammedChannels();
  return msg::Done;
}

void CProgrammer::CommitTypedFixture() {
  core_.Keypad.typed_on_main = false;
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (core_.Selections.FixtureSet == kNoFixtureSet || sel == nullptr || core_.Services.Rig == nullptr) return;
  const std::uint32_t set = core_.Selections.FixtureSet;
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber >= 1;
  if (typed && !core_.Keypad.range) {
    const std::uint32_t offset = core_.Entry.TypedNumber - 1u;
    if (core_.PanelKeys.ClearBeforeNext && core_.Modes.CurrentMode != screen::kGrabFromEditor) core_.ClearSelection(1);
    if (!sel->RemoveMode()) {
      if (msg::IsSuccess(sel->SelectInSet(set, offset))) AddFixtureToWheelPages(core_.Services.Rig->FixtureAt(set, offset));
    } else {
      static_cast<void>(sel->DeselectInSet(set, offset));  // an empty or unselected place stays as it is
    }
  } else if (typed && core_.Keypad.range_index != 0xFFFF) {
    // A range may cross empty places: every fixture in it is selected, and
    // the empty places have nothing to select.
    static_cast<void>(sel->SelectRange(set, core_.Keypad.range_index, core_.Entry.TypedNumber - 1u));
    wheel_pages_.Init(wheel_pages_.CurrentBank());
    for (std::uint16_t f : sel->Order().Ids()) AddFixtureToWheelPages(f);
  }
  core_.Keypad.range = false;
  core_.Keypad.range_index = 0xFFFF;
  core_.Keypad.range_number = kNone32;
  sel->SetRemoveMode(false);
  MarkProgrammedChannels();
  core_.PanelKeys.ClearBeforeNext = 0;
  core_.Entry.TypedNumber = keypad::kNoNumber;
  core_.Entry.TypedDigits = 0;
  core_.Dispatch.StateFlags &= ~(state_flag::kEditorChanged | state_flag::kPointTyped);
  core_.Dispatch.PendingStateFlags &= ~(state_flag::kEditorChanged | state_flag::kPointTyped);
}

// The next (or previous) occupied slot of the fixture's set, wrapping
// through the whole offset range; kNoFixture when none.
std::uint16_t CProgrammer::NeighbourInSet(std::uint16_t fixture, bool next) const {
  const kelvo::FixtureRecord* r = core_.Services.Rig ? core_.Services.Rig->Fixture(fixture) : nullptr;
  if (r == nullptr) return kelvo::kNoFixture;
  const std::uint32_t capacity = kelvo::CFixtureTable::kSetCapacity[r->Set < 3 ? r->Set : 0];
  std::uint32_t o = r->OfstInSet;
  for (std::uint32_t i = 0; i < capacity; ++i) {
    o = next ? (o + 1) % capacity : (o + capacity - 1) % capacity;
    const std::uint16_t f = core_.Services.Rig->FixtureAt(r->Set, o);
    if (f != kelvo::kNoFixture) return f;
  }
  return kelvo::kNoFixture;
}

MessageCode CProgrammer::OnFixtureStepKey(InputEvent* e) {
  const MessageCode r = StepFixtureSelection(e);
  if (r != msg::Done || e->argument == 2 || e->argument == 3) return r;
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  return msg::Done;
}

std::uint16_t CProgrammer::FixtureStepHelp(const InputEvent& e) const {
  static constexpr std::uint16_t kHelp[4] = {kHelpPrevFixture, kHelpNextFixture, kHelpPlus, kHelpMinus};
  return e.argument < 4 ? kHelp[e.argument] : kHelpNoHelp;
}

// NEXT, PREV, + and - on the fixture selection, without a change of screen.
MessageCode CProgrammer::StepFixtureSelection(InputEvent* e) {
  const std::uint32_t a = e->argument;
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (core_.Selections.FixtureSet == kNoFixtureSet || sel == nullptr) return msg::NoSelection;
  if (a == 2) {
    sel->SetRemoveMode(false);
    core_.PanelKeys.ClearBeforeNext = 0;
    core_.Prompt.Plus = 1;
    InputEvent again{kFnSelectionKind, core_.Selections.FixtureSet, 0, event_flags::kKeyEvent};
    return core_.OnSelectionKindKey(&again);
  }
  if (a == 3) {
    sel->SetRemoveMode(true);
    return msg::Done;
  }
  if (a <= 1) {
    if (sel->Count() == 0 || sel->LastSelected() == 0xFFFFFFFF) return msg::NoSelection;
    const std::uint16_t last = static_cast<std::uint16_t>(sel->LastSelected());
    const bool adding = core_.ShiftHeld() || core_.PanelKeys.ContinueSelection;
    // `last` was selected before, so it is a fixture the selection takes; a
    // `last` no longer selected has nothing to take out.
    if (!core_.PanelKeys.ContinueSelection) {
      core_.ClearSelection(1);
      static_cast<void>(sel->Select(last));
    }
    const std::uint16_t found = NeighbourInSet(last, a == 1);
    if (found == kelvo::kNoFixture) return adding ? msg::IllegalFixture : msg::NoSelection;
    if (!adding) static_cast<void>(sel->Deselect(last));
    if (msg::IsSuccess(sel->Select(found))) AddFixtureToWheelPages(found);
    MarkProgrammedChannels();
  }
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

std::uint16_t CProgrammer::SelectedAcrossSets(std::uint16_t from, bool next,
                                               const std::function<bool(std::uint16_t)>& stops) const {
  const kelvo::FixtureRecord* r = core_.Services.Rig ? core_.Services.Rig->Fixture(from) : nullptr;
  const kelvo::CFixtureCellSelection* sel = editor_->Selection.get();
  if (r == nullptr || sel == nullptr) return kelvo::kNoFixture;
  using kelvo::CFixtureTable;
  std::uint32_t set = r->Set < 3 ? r->Set : 0;
  std::uint32_t o = r->OfstInSet;
  const std::uint32_t slots = CFixtureTable::kSetCapacity[0] + CFixtureTable::kSetCapacity[1] +
                              CFixtureTable::kSetCapacity[2];
  for (std::uint32_t i = 0; i < slots; ++i) {
    if (next) {
      // Past a set's last slot: the next set (0, 1, 2, 0) from its first.
      if (++o >= CFixtureTable::kSetCapacity[set]) {
        set = (set + 1) % 3;
        o = 0;
      }
    } else if (o == 0) {
      // Below the first slot: channels and spots swap; extras go to channels.
      set = set == 0 ? 1 : 0;
      o = CFixtureTable::kSetCapacity[set] - 1;
    } else {
      --o;
    }
    const std::uint16_t f = core_.Services.Rig->FixtureAt(set, o);
    if (f != kelvo::kNoFixture && sel->IsSelected(f) && stops(f)) return f;
  }
  return kelvo::kNoFixture;
}

std::uint16_t CProgrammer::SelectedInSet(std::uint16_t from, bool next,
                                          const std::function<bool(std::uint16_t)>& stops) const {
  const kelvo::CFixtureCellSelection* sel = editor_->Selection.get();
  if (sel == nullptr) return kelvo::kNoFixture;
  std::uint16_t f = from;
  for (std::uint32_t i = 0; i < kelvo::CFixtureTable::kSetCapacity[0]; ++i) {
    f = NeighbourInSet(f, next);
    if (f == kelvo::kNoFixture) return f;
    if (sel->IsSelected(f) && stops(f)) return f;
    if (f == from) break;
  }
  return kelvo::kNoFixture;
}

MessageCode CProgrammer::StepHighlightFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  ReleaseFixtures(nullptr);
  return StepThroughSelection(next, false);
}

MessageCode CProgrammer::StepLowlightFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  HomeForHighlight();
  // Lowered for the step, so the fixture reached gets its highlight values.
  editor_->Lowlight = 0;
  const MessageCode r = StepThroughSelection(next, false);
  editor_->Lowlight = 1;
  return r;
}

MessageCode CProgrammer::StepRemDimFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  return StepThroughSelection(next, true);
}

MessageCode CProgrammer::StepThroughSelection(bool next, bool rem_dim) {
  kelvo::CFixtureCellSelection& sel = *editor_->Selection;
  // Rem. Dim stops only at fixtures whose intensity it holds.
  const auto stops = [&](std::uint16_t f) {
    if (!rem_dim) return true;
    const std::uint16_t cell = core_.Services.RigCells.IntensityCell(f);
    return cell != 65535 && editor_->RemDimEdits[cell].HasValue();
  };
  std::uint16_t from = editor_->SteppedFixture;
  if (core_.Services.Rig->Fixture(from) == nullptr) from = sel.Order().Ids().front();
  std::uint16_t reached = kelvo::kNoFixture;
  if (core_.PanelKeys.Stepping) {
    reached = SelectedAcrossSets(from, next, stops);
  } else if (sel.Count() == 1) {
    // One fixture alone moves on to its neighbour in the set.
    const std::uint16_t only = sel.Order().Ids().front();
    reached = NeighbourInSet(only, next);
    if (reached == kelvo::kNoFixture) return msg::NoSelection;
    // `only` is the selected fixture and `reached` a fixture of the same set.
    static_cast<void>(sel.Deselect(only));
    static_cast<void>(sel.Select(reached));
    core_.ResetSelection(0, 1);
    AddFixtureToWheelPages(reached);
  } else {
    reached = SelectedInSet(from, next, stops);
    core_.PanelKeys.Stepping = 1;
  }
  if (reached == kelvo::kNoFixture) return msg::NoSelection;
  editor_->SteppedFixture = reached;
  if (rem_dim)
    HomeFixtureIntensity(reached);
  else
    HomeFixtureForHighlight(reached);
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}
