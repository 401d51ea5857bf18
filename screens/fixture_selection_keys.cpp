// The programmer's number keys, NEXT, PREV, PLUS and MINUS and the typed
// keypad number turned into a selection of fixtures of the current set, and
// typed object numbers into the command line's number selection.
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "renderer/display_page.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/value_texts.h"

namespace {

// Maps panel fixture keys, NEXT, PREV, PLUS, MINUS and typed keypad numbers onto the working
// selection of the current fixture set, and typed object numbers onto the command line's number
// selection. A fixture key is turned into a run of set offsets that are toggled one by one through
// the selection's remove mode, and each fixture newly added is handed to the wheel pages and
// parameter banks. The typed-number paths read Entry, Keypad and PanelKeys state, then reset all
// of it and clear the pending-state bits, so digits and range keys must be entered before a
// commit. The step functions walk among occupied or already selected slots and record the fixture
// reached in Editor.SteppedFixture.
constexpr std::uint32_t kTypedFixturePending = 0x008;
// Cleared together with kTypedFixturePending from both Dispatch flag words once a typed fixture
// number has been consumed.
constexpr std::uint32_t kPointEntered = 0x200;
constexpr std::size_t kHelpFixtureNumbers = 101, kHelpPrevFixture = 102, kHelpNextFixture = 103,
                      kHelpPlus = 266, kHelpMinus = 267;
// Object type codes compared with Path.ObjectTypes in TypedObjectKey.
constexpr std::uint32_t kStep = 7, kCue = 10, kLib = 4;

}  // namespace

// Every caller checks the result for null before using it.
kelvo::CFixtureCellSelection* CConsoleCore::WorkingSelection() {
  // The patch screens select places of the working copy through their own
  // keys (SelectPatchPlaceByKey); everything here works on the live rig.
  return Editor.Selection.get();
}

void CConsoleCore::AddFixtureToWheelPages(std::uint16_t fixture) {
  const kelvo::FixtureRecord* r = Rig ? Rig->Fixture(fixture) : nullptr;
  // Unknown fixtures and fixtures without a device are ignored, so callers may pass kNoFixture or
  // any id without checking.
  if (r == nullptr || r->device == nullptr) return;
  WheelPages.AddDeviceTypeWithAxes(*r->device, r->DeviceIndex);
  ParameterBanks.AddDevice(*r->device, r->DeviceIndex);
}

MessageCode CConsoleCore::SelectFixturesByKey(std::uint32_t number, bool check, bool add_to_wheels) {
  return SelectByNumberKey(number, check, add_to_wheels, false);
}

MessageCode CConsoleCore::SelectParkFixturesByKey(std::uint32_t number) {
  return SelectByNumberKey(number, true, true, true);
}

// number is the 1-based key; it becomes offset number-1 in the current set, and SHIFT can widen
// that to a run of offsets.
MessageCode CConsoleCore::SelectByNumberKey(std::uint32_t number, bool check, bool add_to_wheels,
                                            bool park) {
  // While key help is active the key only shows its help text and selects nothing.
  if (Help.State == 1) return ShowKeyHelp(kHelpFixtureNumbers);
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  // number 0 is rejected here because number-1 would wrap to 0xFFFFFFFF.
  if (Selections.FixtureSet == kNoFixtureSet || sel == nullptr || Rig == nullptr || number == 0)
    return msg::NoSelection;
  // The park screen selects on the main selection as well as the working one.
  kelvo::CFixtureCellSelection* also = park ? Editor.Selection.get() : nullptr;
  // Dropping also when it is the same object as sel keeps each offset from being toggled twice.
  if (also == sel) also = nullptr;
  // A pending clear takes effect once; resetting the flag lets the following keys add to the fresh
  // selection.
  if (PanelKeys.ClearBeforeNext) {
    ClearSelection(1);
    PanelKeys.ClearBeforeNext = 0;
  }
  const std::uint32_t set = Selections.FixtureSet;
  const bool shift = ShiftHeld();
  const std::uint32_t first = number - 1;
  std::uint32_t last = first;
  // SHIFT needs an existing selection to count from; otherwise only the pressed key's offset is
  // used.
  if (shift && sel->Count() > 0) {
    // SHIFT selects from the fixture after the last selected one through the
    // key; the park screen counts on from that fixture's own number.
    const std::uint32_t after = sel->LastSelected() + 1;
    const kelvo::FixtureRecord* next = Rig->Fixture(static_cast<std::uint16_t>(after));
    if (park && after < kelvo::CFixtureTable::kSetCapacity[set < 3 ? set : 0])
      last = after;
    else if (!park && next != nullptr && next->Set == set)
      last = next->OfstInSet;
  }
  // With an empty selection the wheel pages restart on the current bank and the banks are emptied,
  // so only devices of the fixtures selected now appear.
  if (sel->Count() == 0) {
    WheelPages.Init(WheelPages.CurrentBank());
    ParameterBanks.Clear();
  }
  const kelvo::CFixtureTable* table = Rig->Fixtures();
  MessageCode kept = msg::Done;
  std::uint32_t handled = 0;
  // The run may go downwards. Example: key 5 gives first 4; if the next fixture after the last
  // selected one sits at offset 1, the loop visits 4, 3, 2, 1.
  const int step = first <= last ? 1 : -1;
  for (std::uint32_t o = first;; o += step) {
    // A second press of a selected fixture's key removes it.
    sel->SetRemoveMode(sel->IsSelectedInSet(set, o) != 0 && !shift);
    if (also != nullptr) also->SetRemoveMode(also->IsSelectedInSet(set, o) != 0 && !shift);
    const bool bad = table == nullptr || set >= table->SetCount() ||
                     Rig->FixtureAt(set, o) == kelvo::kNoFixture;
    // With check, empty slots are skipped and reported as IllegalFixture; without it SelectInSet
    // is called for them too.
    if (check && bad) {
      kept = msg::IllegalFixture;
    } else {
      // Read before SelectInSet so a fixture being removed is not put on the wheel pages.
      const bool removing = sel->RemoveMode();
      const MessageCode r = sel->SelectInSet(set, o);
      if (also != nullptr) also->SelectInSet(set, o);
      // Any result up to msg::Done counts as a successful select.
      if (r <= msg::Done && add_to_wheels && !removing) AddFixtureToWheelPages(Rig->FixtureAt(set, o));
      // The last non-Done result is kept, but it is only returned when no offset was handled.
      if (r != msg::Done) kept = r;
      ++handled;
    }
    // The test comes after the work so last is included, and a single key with first == last runs
    // once.
    if (o == last) break;
  }
  // Remove mode is cleared afterwards so the next key adds again.
  sel->SetRemoveMode(false);
  if (also != nullptr) also->SetRemoveMode(false);
  Display.RedrawMask |= 0x01;
  return handled > 0 ? msg::Done : kept;
}

// Commits the keypad's typed number as a 1-based offset in the current set, e.g. typed 12 selects
// offset 11. Without a range it selects or, in remove mode, deselects that one slot; with a range
// start it selects from Keypad.range_index through the typed offset and rebuilds the wheel pages
// from the whole selection. All typed and range state is reset even when nothing is selected.
void CConsoleCore::CommitTypedFixture() {
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (Selections.FixtureSet == kNoFixtureSet || sel == nullptr || Rig == nullptr) return;
  const std::uint32_t set = Selections.FixtureSet;
  // A typed 0 is treated as no number, since 0-1 would wrap.
  const bool typed = Entry.TypedNumber != keypad::kNoNumber && Entry.TypedNumber >= 1;
  if (typed && !Keypad.range) {
    const std::uint32_t offset = Entry.TypedNumber - 1u;
    // Mode 117 keeps the existing selection despite a pending clear.
    if (PanelKeys.ClearBeforeNext && Modes.CurrentMode != 117) ClearSelection(1);
    if (!sel->RemoveMode()) {
      if (sel->SelectInSet(set, offset) <= msg::Done) AddFixtureToWheelPages(Rig->FixtureAt(set, offset));
    } else {
      sel->DeselectInSet(set, offset);
    }
  } else if (typed && Keypad.range_index != 0xFFFF) {
    sel->SelectRange(set, Keypad.range_index, Entry.TypedNumber - 1u);
    WheelPages.Init(WheelPages.CurrentBank());
    // Wheel pages are rebuilt for every selected fixture, not only the range, after Init reset
    // them.
    for (std::uint16_t f : sel->Order().Ids()) AddFixtureToWheelPages(f);
  }
  Keypad.range = false;
  Keypad.range_index = 0xFFFF;
  Keypad.range_number = kNone32;
  sel->SetRemoveMode(false);
  PanelKeys.ClearBeforeNext = 0;
  Entry.TypedNumber = keypad::kNoNumber;
  Entry.TypedDigits = 0;
  Dispatch.StateFlags &= ~(kTypedFixturePending | kPointEntered);
  Dispatch.PendingStateFlags &= ~(kTypedFixturePending | kPointEntered);
}

// The next (or previous) occupied slot of the fixture's set, wrapping
// through the whole offset range; kNoFixture when none.
std::uint16_t CConsoleCore::NeighbourInSet(std::uint16_t fixture, bool next) const {
  const kelvo::FixtureRecord* r = Rig ? Rig->Fixture(fixture) : nullptr;
  if (r == nullptr) return kelvo::kNoFixture;
  // Sets numbered 3 and above use set 0's capacity.
  const std::uint32_t capacity = kelvo::CFixtureTable::kSetCapacity[r->Set < 3 ? r->Set : 0];
  std::uint32_t o = r->OfstInSet;
  for (std::uint32_t i = 0; i < capacity; ++i) {
    // Wraps at both ends. Example with capacity 10: offset 9 stepping next goes to 0, offset 0
    // stepping back goes to 9. The last of the capacity steps lands on the fixture's own slot, so
    // a fixture alone in its set returns itself.
    o = next ? (o + 1) % capacity : (o + capacity - 1) % capacity;
    const std::uint16_t f = Rig->FixtureAt(r->Set, o);
    if (f != kelvo::kNoFixture) return f;
  }
  return kelvo::kNoFixture;
}

MessageCode CConsoleCore::OnFixtureStepKey(InputEvent* e) {
  const bool help = Help.State == 1;
  const MessageCode r = StepFixtureSelection(e);
  // After a successful NEXT or PREV (arguments 0 and 1) the screen changes to mode 46; help,
  // failures, PLUS (2) and MINUS (3) stay on the current screen.
  if (help || r != msg::Done || e->argument == 2 || e->argument == 3) return r;
  GoToMode(46, IsSpotSelection(), 0);
  return r;
}

// NEXT, PREV, + and - on the fixture selection, without a change of screen.
MessageCode CConsoleCore::StepFixtureSelection(InputEvent* e) {
  const std::uint32_t a = e->argument;
  if (Help.State == 1) {
    // Indexed by the key argument: 0 PREV, 1 NEXT, 2 PLUS, 3 MINUS; other arguments show no help.
    static constexpr std::size_t kHelp[4] = {kHelpPrevFixture, kHelpNextFixture, kHelpPlus, kHelpMinus};
    return ShowKeyHelp(a < 4 ? kHelp[a] : kHelpNoHelp);
  }
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (Selections.FixtureSet == kNoFixtureSet || sel == nullptr) return msg::NoSelection;
  // PLUS ends remove mode and replays a selection-kind key for the current set with Prompt.Plus
  // set, so that handler continues the selection.
  if (a == 2) {
    sel->SetRemoveMode(false);
    PanelKeys.ClearBeforeNext = 0;
    Prompt.Plus = 1;
    InputEvent again{kFnSelectionKind, Selections.FixtureSet, 0, event_flags::kKeyEvent};
    return OnSelectionKindKey(&again);
  }
  // MINUS only arms remove mode; the next fixture key then deselects.
  if (a == 3) {
    sel->SetRemoveMode(true);
    return msg::Done;
  }
  if (a <= 1) {
    // LastSelected 0xFFFFFFFF is treated as no last fixture.
    if (sel->Count() == 0 || sel->LastSelected() == 0xFFFFFFFF) return msg::NoSelection;
    const std::uint16_t last = static_cast<std::uint16_t>(sel->LastSelected());
    const bool adding = ShiftHeld() || PanelKeys.ContinueSelection;
    // Without ContinueSelection the selection is cut back to the last selected fixture before
    // stepping.
    if (!PanelKeys.ContinueSelection) {
      ClearSelection(1);
      sel->Select(last);
    }
    const std::uint16_t found = NeighbourInSet(last, a == 1);
    // With nothing to step to, adding reports IllegalFixture and a plain step reports NoSelection.
    if (found == kelvo::kNoFixture) return adding ? msg::IllegalFixture : msg::NoSelection;
    // A plain step replaces the last fixture with its neighbour; SHIFT or ContinueSelection keeps
    // both.
    if (!adding) sel->Deselect(last);
    if (sel->Select(found) <= msg::Done) AddFixtureToWheelPages(found);
  }
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnFixtureStepKeyForward(InputEvent* e) { return OnFixtureStepKey(e); }

// Searches the main selection from from's slot across sets for the first selected fixture that
// stops accepts. Forward order runs through sets 0, 1, 2 and back to 0; backward order only moves
// between sets 0 and 1. The loop makes at most as many moves as the three sets have slots
// together, then returns kNoFixture.
std::uint16_t CConsoleCore::SelectedAcrossSets(std::uint16_t from, bool next,
                                               const std::function<bool(std::uint16_t)>& stops) const {
  const kelvo::FixtureRecord* r = Rig ? Rig->Fixture(from) : nullptr;
  const kelvo::CFixtureCellSelection* sel = Editor.Selection.get();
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
    const std::uint16_t f = Rig->FixtureAt(set, o);
    if (f != kelvo::kNoFixture && sel->IsSelected(f) && stops(f)) return f;
  }
  return kelvo::kNoFixture;
}

// Walks occupied slots of from's set through NeighbourInSet, stopping at a selected fixture that
// stops accepts, or after coming back round to from. The number of steps is bounded by set 0's
// capacity.
std::uint16_t CConsoleCore::SelectedInSet(std::uint16_t from, bool next,
                                          const std::function<bool(std::uint16_t)>& stops) const {
  const kelvo::CFixtureCellSelection* sel = Editor.Selection.get();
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

MessageCode CConsoleCore::StepHighlightFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  // Fixtures are released before moving the highlight.
  ReleaseFixtures(nullptr);
  return StepThroughSelection(next, false);
}

MessageCode CConsoleCore::StepLowlightFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  HomeForHighlight();
  // Lowered for the step, so the fixture reached gets its highlight values.
  Editor.Lowlight = 0;
  const MessageCode r = StepThroughSelection(next, false);
  Editor.Lowlight = 1;
  return r;
}

MessageCode CConsoleCore::StepRemDimFixture(bool next) {
  if (!HasSteppableSelection()) return msg::NoSelection;
  // Stops only where the lambda in StepThroughSelection finds a Rem. Dim value.
  return StepThroughSelection(next, true);
}

MessageCode CConsoleCore::StepThroughSelection(bool next, bool rem_dim) {
  kelvo::CFixtureCellSelection& sel = *Editor.Selection;
  // Rem. Dim stops only at fixtures whose intensity it holds.
  const auto stops = [&](std::uint16_t f) {
    if (!rem_dim) return true;
    // A fixture whose IntensityCell is 65535 never stops a Rem. Dim step.
    const std::uint16_t cell = IntensityCell(f);
    return cell != 65535 && Editor.RemDimEdits[cell].HasValue();
  };
  std::uint16_t from = Editor.SteppedFixture;
  // If the recorded fixture is no longer in the rig, stepping starts at the first fixture in
  // selection order.
  if (Rig->Fixture(from) == nullptr) from = sel.Order().Ids().front();
  std::uint16_t reached = kelvo::kNoFixture;
  // The first step through a multi-fixture selection stays in the set and sets Stepping; later
  // steps search across sets.
  if (PanelKeys.Stepping) {
    reached = SelectedAcrossSets(from, next, stops);
  } else if (sel.Count() == 1) {
    // One fixture alone moves on to its neighbour in the set.
    const std::uint16_t only = sel.Order().Ids().front();
    reached = NeighbourInSet(only, next);
    if (reached == kelvo::kNoFixture) return msg::NoSelection;
    sel.Deselect(only);
    sel.Select(reached);
    ResetSelection(0, 1);
    AddFixtureToWheelPages(reached);
  } else {
    reached = SelectedInSet(from, next, stops);
    PanelKeys.Stepping = 1;
  }
  if (reached == kelvo::kNoFixture) return msg::NoSelection;
  Editor.SteppedFixture = reached;
  // Rem. Dim homes only the reached fixture's intensity; the other steps home it for highlight.
  if (rem_dim)
    HomeFixtureIntensity(reached);
  else
    HomeFixtureForHighlight(reached);
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

// Steps and cues on level 2 with a number on level 1 are paged under that number, and library
// objects under a selected bank below 3; other typed numbers pass through. Levels above 8 are
// clamped to 8.
std::uint32_t CConsoleCore::TypedObjectKey(std::uint32_t number) const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const std::uint32_t type = Path.ObjectTypes[level];
  if ((type == kStep || type == kCue) && level == 2 && Path.ObjectNumbers[1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[1]), number);
  if (type == kLib && Path.SelectedLibraryBank < 3) return PagedNumber(Path.SelectedLibraryBank, number);
  return number;
}

// A range adds every object from the range's start through the typed number. Otherwise remove mode
// or SHIFT removes the typed object, and a plain entry adds it after an optional clear. All typed
// and range state is reset afterwards.
void CConsoleCore::AddTypedToNumberSelection(bool clear_first) {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const std::uint32_t kind = DirectoryKindOfType(Path.ObjectTypes[level]);
  const std::uint32_t n = TypedObjectKey(Entry.TypedNumber);
  if (Keypad.range && Keypad.range_number != kNone32) {
    NumberSelection.AddRange(kind, level, TypedObjectKey(Keypad.range_number), n);
  } else {
    if (PanelKeys.ClearBeforeNext) NumberSelection.Clear();
    if (!NumberSelection.RemoveMode() && !ShiftHeld()) {
      if (clear_first) NumberSelection.Clear();
      NumberSelection.Add(kind, n, level);
    } else {
      NumberSelection.Remove(kind, n);
    }
  }
  Keypad.range = false;
  Keypad.range_index = 0xFFFF;
  Keypad.range_number = kNone32;
  NumberSelection.SetRemoveMode(false);
  Entry.TypedNumber = keypad::kNoNumber;
  Entry.TypedDigits = 0;
  // Only the pending bit is cleared here; kPointEntered is left as it is.
  Dispatch.StateFlags &= ~kTypedFixturePending;
  Dispatch.PendingStateFlags &= ~kTypedFixturePending;
}

// Returns false only when nothing was typed. The typed number becomes the path number on the
// current level, replaces the number selection, and action runs on each selected number in the
// selection's order, with its result ignored.
bool CConsoleCore::SelectTypedObjects(const std::function<MessageCode(std::uint32_t)>& action) {
  if (Entry.TypedNumber == keypad::kNoNumber) return false;
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  Path.ObjectNumbers[level] = Entry.TypedNumber;
  AddTypedToNumberSelection(true);
  if (NumberSelection.Count() == 0) return true;
  for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n)) action(n);
  return true;
}

void CConsoleCore::AddTypedObjectNumber() {
  if (Entry.TypedNumber == keypad::kNoNumber && !Keypad.range) return;
  // Across more than one object level a pending clear is armed, so this entry replaces the number
  // selection.
  if (!SingleLevelSelection()) PanelKeys.ClearBeforeNext = 1;
  // Taken before AddTypedToNumberSelection, which resets Entry.TypedNumber.
  const std::uint16_t number = Entry.TypedNumber;
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  AddTypedToNumberSelection(false);
  if (number != keypad::kNoNumber) Path.ObjectNumbers[level] = number;
}
