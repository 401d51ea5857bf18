// The key handlers of the fixture editor's screens: the editor (46), the
// parameter editor (47), the library pick (48), the effect copy (50), the
// playback-edit selection (51), the group select (52), FAN (81), the
// fixture-number entry (82), flash (88), Rem. Dim (89), the parameter cells
// (90), the selection patterns (114), the grab screens (117, 118) and the
// parameter times (120). Each routes a key to its action.
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include <algorithm>

#include "controller/keypad_entry.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "features/effects/effects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/store/store.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/help_texts.h"

namespace {

constexpr std::uint32_t kLibrariesLocked = 0x800000;   // typed numbers on 48 are fixtures
constexpr std::uint32_t kLastDigit = 71;               // keypad arguments below are digits or point
constexpr std::uint32_t kGroupType = 5;
constexpr std::uint32_t kMaxLibrary = 84;
constexpr std::uint32_t kAllSpotsGroup = 66;  // the reference group of a library picked with nothing selected
constexpr std::uint32_t kFirstAutoGroup = 61;
constexpr std::uint32_t kPatternEvery = 4;

bool IsPress(const InputEvent* e) { return (e->flags & event_flags::kKeyEvent) != 0; }

bool OneOf(std::uint8_t code, std::initializer_list<std::uint8_t> codes) {
  for (std::uint8_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

std::uint32_t CProgrammer::EntryLevelIndex() const { return core_.Path.Level(); }

// ---- The commit preamble ----

// A typed fixture number (or a pending THRU range) joins the selection before
// any key that is not exempt; the cell grid then shows its page.
void CProgrammer::CommitPendingFixture(const InputEvent* e, std::initializer_list<std::uint8_t> exempt,
                                        bool follow) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber && !core_.Keypad.range) return;
  if (OneOf(e->code, exempt)) return;
  const std::uint32_t index = core_.Keypad.range ? core_.Keypad.range_index : core_.Entry.TypedNumber - 1u;
  CommitTypedFixture();
  if (follow && index < 0xFFFF) FollowFixtureOnGrid(index);
}

// The cell grid pages to the one holding the fixture at `offset` of the
// current set, when that fixture is selected and not shown.
void CProgrammer::FollowFixtureOnGrid(std::uint32_t offset) {
  const kelvo::CFixtureCellSelection* sel = editor_->Selection.get();
  if (sel == nullptr || core_.Selections.FixtureSet == kNoFixtureSet || !sel->IsSelectedInSet(core_.Selections.FixtureSet, offset)) return;
  const PageGeometry g = core_.CurrentListGeometry(core_.Display.DisplayMode);
  if (g.Entries == 0 || g.PageSize == 0 || g.Block == 0) return;
  // The grid shows one block of a page: the fixture's page and its block.
  const std::uint32_t blocks = std::max<std::uint32_t>(g.Keys / g.Block, 1);
  const std::uint32_t target = offset / g.PageSize * blocks + offset % g.PageSize / g.Block;
  const auto shown = [&] { return core_.PageBytes.Page * blocks + core_.PageBytes.Row; };
  // Block steps walk the blocks in order; a bounded walk reaches the target.
  // A step that pages nothing ends the walk through the check below.
  for (std::uint32_t i = 0; i < 1024 && shown() != target; ++i) {
    const std::uint32_t before = shown();
    static_cast<void>(core_.PageCurrentList(target > before, true));
    if (shown() == before) break;
  }
}

void CProgrammer::FollowLastSelectedFixture() {
  const kelvo::CFixtureCellSelection* sel = editor_->Selection.get();
  if (sel == nullptr || core_.Services.Rig == nullptr || sel->Count() == 0) return;
  const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(static_cast<std::uint16_t>(sel->LastSelected()));
  if (r != nullptr && r->Set == core_.Selections.FixtureSet) FollowFixtureOnGrid(r->OfstInSet);
}

// RESET's flash and map-grid part: the flash state ends, the map grid closes
// and the layout shown is laid out again (whichever way it was chosen).
void CProgrammer::ResetFlashAndMapGrid() {
  EndFlashState();
  if (core_.Modes.CurrentMode.load() != screen::kScrollerAndExternalAddress) {
    core_.CloseMapGrid();
    core_.Services.Shell->SetDisplayLayout(core_.Services.Header->Display.layout, false);
  }
}

// However the screens were left: Rem. Dim still on after home would make
// the next editor clear cut what it lets go instead of fading it, and
// highlight or lowlight would come back with the next selection.
void CProgrammer::EndHighlightAndRemDim() {
  EndFlashState();
  editor_->RemDim = 0;
}

// Highlight and lowlight end with the flash state: left set, they would
// come back with the next selection.
void CProgrammer::EndFlashState() {
  editor_->FlashState = 0;
  editor_->Highlight = 0;
  editor_->Lowlight = 0;
}

// ---- Screen 46, the editor ----

// A number typed on the main screen, then GROUP, names a group; else a
// typed fixture number joins the selection before the key acts.
MessageCode CProgrammer::TakeTypedEditorKey(InputEvent* e) {
  if (e->code == kFnGroup && e->argument == 0 && core_.Keypad.typed_on_main && !core_.Keypad.range &&
      core_.Entry.TypedNumber != keypad::kNoNumber) {
    core_.Keypad.typed_on_main = false;
    return CObjects::Of(core_).OnGroupKey(e);
  }
  CommitPendingFixture(e, {kFnReset, kFnGo, kFnKeypad, kFnUKey, kFnFlash}, true);
  return msg::NotTaken;
}

MessageCode CProgrammer::OnEditorScreenKey(InputEvent* e) { return core_.RunScreenHandler(screen::kEditor, e); }

MessageCode CProgrammer::OnEditorResetKey(InputEvent* e) {
  ResetFlashAndMapGrid();
  return core_.RunScreenHandler(screen::kMain, e);
}

MessageCode CProgrammer::OnEditorSetKey(InputEvent* e) {
  if (!IsPress(e)) return msg::Done;
  return core_.OnSelectionKindKey(e);
}

MessageCode CProgrammer::OnEditorWheel(InputEvent* e) {
  if (state_.Fan.WheelFlag) return OnFanWheel(e);
  return OnWheelInFixtureEditor(e);
}

MessageCode CProgrammer::OnEditorLevelKey(InputEvent* e) {
  state_.Fan.WheelFlag = 0;
  return OnLevelKeyInFixtureEditor(e);
}

MessageCode CProgrammer::OnEditorDigit(InputEvent* e) { return OnEditorKeypad(e, true); }

// Number keys reach the editor as presses only (the mapper acts on them); a
// touch on the PC's channel and Spots grids comes without the press bit and
// selects as well.
MessageCode CProgrammer::OnEditorUKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return SelectFixturesByKey(e->argument, true, true, e->value, (e->flags & event_flags::kShiftLayer) != 0);
}

// NEXT, PREV, + and -: the selection moves, or with the flash state on the
// highlighted or lowlighted fixture steps.
MessageCode CProgrammer::OnEditorStepKey(InputEvent* e) {
  const bool next = e->argument == 1 || e->argument == 2;
  if (editor_->FlashState == 0) {
    const MessageCode r = OnFixtureStepKey(e);
    if (msg::IsSuccess(r)) FollowLastSelectedFixture();
    return r;
  }
  if (editor_->Lowlight) return StepLowlightFixture(next);
  if (editor_->Highlight) return StepHighlightFixture(next);
  return msg::Done;
}

// A digit after a set key with a number typed before it starts a new
// selection; `insert_matters` keeps the selection while a store inserts.
MessageCode CProgrammer::OnEditorKeypad(InputEvent* e, bool insert_matters) {
  const bool insert = insert_matters && (CStore::Of(core_).CurrentStoreOptions() & store::kNoQuestion) != 0;
  if ((core_.Dispatch.StateFlags & state_flag::kEditorChanged) && core_.Prompt.CopyMode == 0 && !insert) {
    // A new fixture number starts a new selection in the same set.
    const std::uint8_t set = core_.Selections.FixtureSet;
    core_.ResetSelection(1, 1);
    core_.Selections.FixtureSet = set;
  }
  editor_->FlashState = 0;
  core_.Prompt.ActiveKey = 0;
  return TypeFixtureNumber(e);
}

// DELETE in the editor clears the patched addresses of the selection.
MessageCode CProgrammer::OnEditorDeleteKey(InputEvent* e) {
  const MessageCode r = CPatch::Of(core_).OnDimPatchKey(e);
  if (!msg::IsSuccess(r)) return r;
  return CPatch::Of(core_).ClearPatchedAddresses();
}

// STORE, UPDATE and STORE NEXT in the editor store into the object the path
// names (the one EDIT or View put there); with none, STORE asks what to
// store into. The object's screen is told a store is under way, so the step
// screen stores into its step rather than loading it over the edit.
MessageCode CProgrammer::OnStoreKeyInEditor(InputEvent* e) {
  const std::uint32_t level = EditedObjectLevel();
  if (level == 0) return core_.CommonKeyHandler(e);
  CStore::Of(core_).ApplyStoreKeyOptions(e->argument);
  core_.PanelKeys.StoreInProgress = 1;
  core_.Path.CurrentLevel = level;
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  return core_.RunScreenHandler(type < 13 ? ObjectScreenByType[type] : screen::kMain, e);
}

// STORE into the edited object helps as the store keys do, by the lowest of
// its option bits; without an object the key goes the common way and the
// rows after this one answer.
std::uint16_t CProgrammer::EditorStoreKeyHelp(const InputEvent& e) const {
  if (EditedObjectLevel() == 0) return 0;
  return static_cast<std::uint16_t>(StoreHelpEntry(e.argument));
}

// The deepest of the object levels (1..4) that names an object, 0 for none.
std::uint32_t CProgrammer::EditedObjectLevel() const {
  std::uint32_t found = 0;
  for (std::uint32_t level = 1; level <= 4; ++level)
    if (core_.Path.ObjectTypes[level] != 0 && core_.Path.ObjectNumbers[level] >= 0) found = level;
  return found;
}

MessageCode CProgrammer::OnSubmasterKeyInEditor(InputEvent* e) {
  core_.Prompt.SubmasterStore = 1;
  e->code = kFnStore;
  e->argument = 0;
  return core_.CommonKeyHandler(e);
}

MessageCode CProgrammer::OnWheelInFixtureEditor(InputEvent* e) {
  if (!IsParameterWheel(e->argument)) return core_.HandleWheel(e);
  if (!HasFixtureSelection()) return msg::NoSelection;
  core_.GoToMode(screen::kParameterEditor, core_.IsSpotSelection(), 1);
  core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// ---- Screen 47, the parameter editor ----

MessageCode CProgrammer::OnParameterEditorKey(InputEvent* e) {
  return core_.RunScreenHandler(screen::kParameterEditor, e);
}

MessageCode CProgrammer::OnParameterEditorWheel(InputEvent* e) { return OnParameterWheel(e, true); }

MessageCode CProgrammer::OnParameterEditorStepKey(InputEvent* e) {
  if (editor_->FlashState != 0) return OnEditorScreenKey(e);
  return OnStepKeyInParameterEditor(e);
}

MessageCode CProgrammer::LeaveParameterEditor(InputEvent*) {
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::Done;
}

// The keys the parameter editor leaves go to Rem. Dim's while it is on, else
// to the editor's.
MessageCode CProgrammer::HandOnParameterEditorKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return core_.RunScreenHandler(editor_->RemDim ? screen::kRemDim : screen::kEditor, e);
}

// ---- Screen 48, the library pick ----

bool CProgrammer::LibrariesLocked() const {
  return (core_.Services.Header->SystemFlags.load() & kLibrariesLocked) != 0;
}

// The library typed on the pick screen is loaded into the editor.
MessageCode CProgrammer::ChooseTypedLibrary() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber || LibrariesLocked()) return msg::Done;
  const std::uint32_t n = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return ChoosePickedLibrary(n);
}

// With no fixture selected the library is laid over every spot, and the
// fixtures it reaches become the selection.
MessageCode CProgrammer::ChoosePickedLibrary(std::uint32_t n) {
  const bool reference = !HasFixtureSelection();
  if (reference) {
    if (const MessageCode s = CObjects::Of(core_).SelectGroup(kAllSpotsGroup, false, true, false, nullptr); msg::IsFailure(s))
      return s;
    if (core_.Modes.CurrentMode.load() != screen::kLibraryPick)
      core_.GoToMode(screen::kLibraryPick, 0, 1);
  }
  if (core_.Path.SelectedLibraryBank >= 3 || n < 1 || n > kMaxLibrary) return msg::IllegalKey;
  core_.Path.ObjectNumbers[EntryLevelIndex()] = static_cast<std::int32_t>(n);
  MessageCode r = CLibraries::Of(core_).LoadLibraryIntoEditor(core_.Path.SelectedLibraryBank, n);
  // The library is in the editor either way; one not opened for edit is
  // reported, and the selection below still follows what was laid.
  if (msg::IsSuccess(r))
    if (const MessageCode o = CObjects::Of(core_).OpenLibraryForEdit(); msg::IsFailure(o)) r = o;
  if (reference && editor_->Selection) {
    editor_->Selection->ClearCells();
    SelectMarkedFixtures();
    core_.ResetObjectPath();
    core_.Flags.EditFlag = 0;
  }
  return r;
}

// While libraries are locked a typed fixture number joins the selection
// before the key acts.
MessageCode CProgrammer::TakeTypedPickKey(InputEvent* e) {
  if (LibrariesLocked()) CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad}, false);
  return msg::NotTaken;
}

MessageCode CProgrammer::OnPickBankKey(InputEvent* e) {
  const MessageCode r = ChooseTypedLibrary();
  if (msg::IsFailure(r)) return r;
  core_.Path.SelectedLibraryBank = e->argument < 3 ? e->argument : 9999;
  core_.Path.ObjectNumbers[EntryLevelIndex()] = -1;
  return CPlaybackKeys::Of(core_).OnBankKey(e);
}

MessageCode CProgrammer::OnPickSetKey(InputEvent* e) {
  if (!LibrariesLocked()) return LeavePickToStore(e);
  if (const MessageCode r = core_.OnSelectionKindKey(e); msg::IsFailure(r)) return r;
  InputEvent bank{kFnBank, wheel_pages_.CurrentBank(), 0, event_flags::kKeyEvent};
  return CPlaybackKeys::Of(core_).OnBankKey(&bank);
}

MessageCode CProgrammer::OnPickStepKey(InputEvent* e) {
  const MessageCode r = ChooseTypedLibrary();
  if (msg::IsFailure(r) || e->argument > 1) return r;
  const std::int32_t now = core_.Path.ObjectNumbers[EntryLevelIndex()];
  const std::int32_t n = now < 1 ? 1 : e->argument == 1 ? now + 1 : now - 1;
  if (n < 1 || n > static_cast<std::int32_t>(kMaxLibrary)) return msg::IllegalNumber;
  return ChoosePickedLibrary(static_cast<std::uint32_t>(n));
}

MessageCode CProgrammer::OnPickEnter(InputEvent* e) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    if (const MessageCode r = ChooseTypedLibrary(); msg::IsFailure(r)) return r;
  } else {
    core_.Path.ObjectNumbers[EntryLevelIndex()] = -1;
  }
  return OnEditorScreenKey(e);
}

MessageCode CProgrammer::OnPickUKey(InputEvent* e) {
  if (!IsPress(e)) return msg::Done;
  core_.ClearTypedNumber();
  return ChoosePickedLibrary(e->argument);
}

MessageCode CProgrammer::GoBackDroppingNumber(InputEvent*) {
  core_.ClearTypedNumber();
  return core_.GoBack();
}

// The keys the pick does not take: the typed library is loaded, then the
// editor's keys act.
MessageCode CProgrammer::HandPickKeyToEditor(InputEvent* e) { return PickThenHandOn(e, screen::kLibraryPick); }

MessageCode CProgrammer::PickThenHandOn(InputEvent* e, screen::Id from) {
  const MessageCode r = ChooseTypedLibrary();
  if (msg::IsFailure(r)) return r;
  core_.Path.ObjectNumbers[EntryLevelIndex()] = -1;
  return core_.HandOn(from, e);
}

// STORE (or the set key while libraries are not locked) stores from the editor.
MessageCode CProgrammer::LeavePickToStore(InputEvent* e) {
  const MessageCode r = ChooseTypedLibrary();
  if (msg::IsFailure(r)) return r;
  core_.Path.ObjectNumbers[EntryLevelIndex()] = -1;
  core_.Path.ObjectTypes[core_.ObjectLevelIndex()] = 0;
  return OnEditorScreenKey(e);
}

// ---- Screen 51, the playback-edit selection ----

// A typed fixture number joins the selection before the key acts.
MessageCode CProgrammer::TakeTypedPlaybackEditKey(InputEvent* e) {
  CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad, kFnUKey}, true);
  return msg::NotTaken;
}

// + and - choose whether the fixtures touched join the selection or leave it.
MessageCode CProgrammer::OnPlaybackEditStepKey(InputEvent* e) {
  kelvo::CFixtureCellSelection* sel = WorkingSelection();
  if (sel != nullptr && e->argument == 2) {
    sel->SetRemoveMode(false);
    core_.PanelKeys.ClearBeforeNext = 1;
    core_.Dispatch.StateFlags &= ~state_flag::kEditorChanged;
  } else if (sel != nullptr && e->argument == 3) {
    sel->SetRemoveMode(true);
  }
  return msg::Done;
}

// As on the editor screen: presses and grid touches.
MessageCode CProgrammer::OnPlaybackEditUKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return SelectFixturesByKey(e->argument, true, false, e->value);
}

MessageCode CProgrammer::GoBackKey(InputEvent*) { return core_.GoBack(); }

// STORE goes on to the group screen's keys: a new object is inserted, an
// update or an object opened by EDIT is not.
MessageCode CProgrammer::OnPlaybackEditStore(InputEvent* e) {
  std::uint8_t& options = CStore::Of(core_).StoreOptionsByte();
  if (!(options & store::kUpdate) && !core_.Flags.EditFlag)
    options &= static_cast<std::uint8_t>(~store::kNoQuestion);
  else
    options |= store::kNoQuestion;
  // The store acts on the group being edited, not on this screen's fixture
  // level.
  if (const std::uint32_t level = EditedObjectLevel(); level != 0) core_.Path.CurrentLevel = level;
  return core_.RunScreenHandler(screen::kGroup, e);
}

// ---- Screen 52, the group select ----

namespace {
// The fixtures selected, in the order they were selected.
std::vector<std::uint16_t> SelectionOrder(const kelvo::CFixtureCellSelection* sel) {
  std::vector<std::uint16_t> order;
  if (sel == nullptr) return order;
  for (std::uint16_t f = sel->Order().First(); f != kNone16; f = sel->Order().Next(f)) order.push_back(f);
  return order;
}
}  // namespace

// The typed group (or the groups of the number selection, in order) is
// applied to the selection: without SHIFT the groups take the place of the
// fixtures selected before, with SHIFT they join them. A group already
// applied to the selection as it stands selects nothing new without SHIFT,
// so that the level keys after a group joined with SHIFT keep what it
// joined. A group typed alone that does not exist is answered and leaves
// the selection as it was. Anything but 57 ends the key unless it is
// HIGHLIGHT or LOWLIGHT, else the key goes on to the editor.
MessageCode CProgrammer::ApplyTypedGroup(InputEvent* e) {
  const bool light = e->code == kFnHighlight || e->code == kFnLowlight;
  if (e->code == kFnLowlight) core_.DropShift();
  const std::uint32_t typed = core_.Entry.TypedNumber;
  CObjects& objects = CObjects::Of(core_);
  if (typed != keypad::kNoNumber && !core_.Keypad.range && !objects.GroupExists(typed)) {
    core_.ClearTypedNumber();
    return msg::RecordNotFound;
  }
  // The last group's answer counts.
  MessageCode r = msg::Done;
  // The typed group joins the groups chosen before (or takes them away in
  // remove mode; after GROUP it starts a new choice), as a THRU range typed
  // to its end joins the selection its start is in. SHIFT here means the
  // group joins the fixtures selected before, so it does not take the
  // number away.
  if (typed != keypad::kNoNumber) core_.AddTypedToNumberSelection(false, false);
  core_.PanelKeys.ClearBeforeNext = 0;
  const bool shift = core_.ShiftHeld();
  bool replaced = shift;
  AppliedGroups& applied = state_.Applied;
  // A selection changed since the groups were applied holds none of them as applied.
  if (applied.Selection != SelectionOrder(WorkingSelection())) applied.Groups.clear();
  const auto is_applied = [&](std::uint32_t n) { return n < applied.Groups.size() && applied.Groups[n]; };
  const auto choose = [&](std::uint32_t n) {
    if (!shift && is_applied(n)) return msg::Done;
    if (!replaced && objects.GroupExists(n)) {
      if (kelvo::CFixtureCellSelection* sel = WorkingSelection()) sel->Clear(true);  // kept as the last selection
      applied.Groups.clear();
      replaced = true;
    }
    const MessageCode chosen = objects.ChooseGroupToSelect(n);
    if (msg::IsSuccess(chosen)) {
      if (applied.Groups.size() <= n) applied.Groups.resize(n + 1, false);
      applied.Groups[n] = true;
    }
    return chosen;
  };
  if (typed != keypad::kNoNumber && typed >= kFirstAutoGroup) {
    r = choose(typed);
  } else {
    for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n)) r = choose(n);
  }
  applied.Selection = SelectionOrder(WorkingSelection());
  core_.ClearTypedNumber();
  core_.Dispatch.StateFlags &= ~state_flag::kPointTyped;
  core_.Dispatch.PendingStateFlags &= ~state_flag::kPointTyped;
  // HIGHLIGHT and LOWLIGHT go on to the editor unless a group is missing.
  if (light ? r == msg::RecordNotFound : r != msg::Done) return r;
  core_.Path.ObjectTypes[core_.ObjectLevelIndex()] = 0;
  return OnEditorScreenKey(e);
}

// "Last Selection" brings back the selection before the current one; its
// set form only that selection's fixtures of the set worked on.
MessageCode CProgrammer::RecallLastSelection(bool by_set) {
  if (editor_->Selection == nullptr) return msg::Error;
  const MessageCode r = editor_->Selection->Recall(by_set, core_.Selections.FixtureSet);
  MarkProgrammedChannels();
  return r;
}

// BANK and the wheels the group select does not page act on the editor.
MessageCode CProgrammer::GroupSelectToEditor(InputEvent*) {
  core_.Dispatch.RedispatchFlag = 1;
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 1);
  return msg::Done;
}

MessageCode CProgrammer::OnGroupSelectWheel(InputEvent* e) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) return ApplyTypedGroup(e);
  if (e->argument < 12 && core_.Screen.WheelSlots[e->argument].Function == kWheelPage) return core_.HandleWheel(e);
  return GroupSelectToEditor(e);
}

// The level keys, LIB, EFFECT, ENTER and @ apply the group typed, or an
// automatic group chosen here, to the selection.
MessageCode CProgrammer::ApplyGroupOnLevel(InputEvent* e) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  const bool big = core_.Path.ObjectNumbers[level] >= static_cast<std::int32_t>(kFirstAutoGroup) ||
                   (core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber >= kFirstAutoGroup);
  if (big && core_.Entry.TypedNumber == keypad::kNoNumber) core_.Entry.TypedNumber = static_cast<std::uint16_t>(core_.Path.ObjectNumbers[level]);
  return ApplyTypedGroup(e);
}

MessageCode CProgrammer::OnGroupKeyInGroupSelect(InputEvent* e) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) return ApplyTypedGroup(e);
  return CObjects::Of(core_).OnGroupKey(e);
}

MessageCode CProgrammer::OnGroupSelectUKey(InputEvent* e) {
  if (!IsPress(e)) return msg::Done;
  core_.ClearTypedNumber();
  return CObjects::Of(core_).ChooseGroupToSelect(e->argument);
}

// The group typed, else the one chosen here, is the copy's source on the
// objects' level; this screen's own level is done with then.
MessageCode CProgrammer::CopyFromGroupSelect(InputEvent* e) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  const std::int32_t chosen = core_.NumberOnCurrentLevel();
  if (core_.Entry.TypedNumber == keypad::kNoNumber && chosen >= 0)
    core_.SetTypedNumber(static_cast<std::uint16_t>(chosen));
  const std::uint32_t own_level = core_.Path.CurrentLevel;
  core_.Path.ObjectTypes[level] = kGroupType;
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
    core_.AddTypedToNumberSelection(true);
  }
  core_.ClearTypedNumber();
  const MessageCode r = CObjects::Of(core_).ChooseCopySource(kGroupType, e);
  if (msg::IsSuccess(r) && own_level != level) {
    core_.Path.ObjectTypes[own_level] = 0;
    core_.Path.ObjectNumbers[own_level] = -1;
  }
  return r;
}

// A typed group is stored as ENTER on the group store; without one STORE
// acts as on the editor.
MessageCode CProgrammer::StoreFromGroupSelect(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return OnEditorScreenKey(e);
  // As STORE, GROUP, the number, ENTER: on the group store's screen, whose
  // level takes the number.
  msg::CannotFail(CStore::Of(core_).ChooseGroupTarget(e));
  e->code = kFnEnter;
  e->argument = 0;
  e->value = 0;
  return core_.RunScreenHandler(screen::kStoreGroup, e);
}

MessageCode CProgrammer::NameFromGroupSelect(InputEvent* e) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  if (core_.Entry.TypedNumber != keypad::kNoNumber) core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
  core_.Path.ObjectTypes[level] = kGroupType;
  return core_.OnTextKey(e);
}

// ---- FAN, fixture-number entry, flash, Rem. Dim and parameter cells ----

MessageCode CProgrammer::ToggleFanWheel(InputEvent*) {
  state_.Fan.WheelFlag ^= 1;
  return msg::Done;
}

// A digit typed on the fixture-number entry: the typed fixture's device type
// joins the wheel pages.
MessageCode CProgrammer::TypeFixtureNumber(InputEvent* e) {
  const bool digit = e->argument < kLastDigit;  // the keypad may rewrite the event
  const MessageCode r = core_.KeypadEntry(e);
  if (!digit || core_.Entry.TypedNumber == keypad::kNoNumber || core_.Entry.TypedNumber == 0) return r;
  AddTypedFixtureDeviceType();
  return r;
}

// The device type of the fixture being typed joins the wheel pages at once,
// found by the fixture's own device index.
void CProgrammer::AddTypedFixtureDeviceType() {
  if (core_.Services.Rig == nullptr || core_.Selections.FixtureSet == kNoFixtureSet) return;
  const std::uint16_t fixture = core_.Services.Rig->FixtureAt(core_.Selections.FixtureSet, core_.Entry.TypedNumber - 1u);
  const kelvo::FixtureRecord* f = core_.Services.Rig->Fixture(fixture);
  if (f == nullptr || f->device == nullptr) return;
  wheel_pages_.AddDeviceTypeWithAxes(*f->device, f->DeviceIndex);
}

MessageCode CProgrammer::OnFlashSelectKey(InputEvent* e) {
  e->code = kFnFlash;
  return OnFlashModeFader(e);
}

MessageCode CProgrammer::OnRemDimStepKey(InputEvent* e) {
  if (e->argument > 1) return OnEditorScreenKey(e);
  return StepRemDimFixture(e->argument == 1);
}

MessageCode CProgrammer::OnParameterCellKey(InputEvent* e) {
  if (!IsPress(e)) return msg::Done;
  core_.ClearTypedNumber();
  return SelectParameterCell(e);
}

// ---- Screen 114, the selection patterns ----

MessageCode CProgrammer::RunEveryPattern(InputEvent* e) {
  SelectionPattern& p = state_.Pattern;
  CObjects::Of(core_).SetThinStep(static_cast<std::uint32_t>(p.Step));
  e->code = kFnSelectionPattern;
  e->argument = kPatternEvery;
  p.Slash = 0;
  core_.Keypad.slash = false;
  // The number is taken: no later key may read it as a fixture number.
  core_.ClearTypedNumber();
  return CObjects::Of(core_).OnSelectionPatternKey(e);
}

// A typed fixture number joins the selection before a key that is not a
// digit, ENTER or a U-key.
MessageCode CProgrammer::TakeTypedPatternKey(InputEvent* e) {
  CommitPendingFixture(e, {kFnReset, kFnKeypad, kFnEnter, kFnUKey}, true);
  return msg::NotTaken;
}

MessageCode CProgrammer::OnPatternKeypad(InputEvent* e) {
  SelectionPattern& p = state_.Pattern;
  if (e->argument == keypad::kSlash) {
    // "start / step": the number before the slash is the start.
    if (core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber > 0) p.Start = core_.Entry.TypedNumber - 1;
    // The command line shows the number before the slash and the slash.
    core_.Prompt.EveryCount = core_.Entry.TypedNumber != keypad::kNoNumber ? core_.Entry.TypedNumber : 0;
    core_.ClearTypedNumber();
    p.Slash = 1;
    core_.Keypad.slash = true;
    return msg::Done;
  }
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedNumber == keypad::kNoNumber || core_.Entry.TypedNumber == 0) return r;
  if (p.Slash) {
    p.Step = core_.Entry.TypedNumber;
  } else {
    p.Start = core_.Entry.TypedNumber - 1;
  }
  if (p.Start < 0 || p.Step < 1) return r;
  return RunEveryPattern(e);
}

MessageCode CProgrammer::OnPatternEnter(InputEvent* e) {
  const SelectionPattern& p = state_.Pattern;
  if (p.Start < 0 || p.Step < 1) return msg::Done;
  return RunEveryPattern(e);
}

MessageCode CProgrammer::OnPatternKeyInPatterns(InputEvent* e) {
  core_.ClearTypedNumber();
  return CObjects::Of(core_).OnSelectionPatternKey(e);
}

MessageCode CProgrammer::LeavePatterns(InputEvent*) {
  core_.ClearTypedNumber();
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 1);
  return msg::Done;
}

// ---- Screens 117 and 118, grab ----

MessageCode CProgrammer::OnGrabEditorSetKey(InputEvent* e) {
  if (!IsPress(e)) return msg::Done;
  const std::uint32_t level = core_.ObjectLevelIndex();
  core_.Path.ObjectTypes[level] = 0;
  core_.Path.ObjectNumbers[level] = -1;
  state_.Grab.Set = core_.Selections.FixtureSet;
  return core_.OnSelectionKindKey(e);
}

// SCENE, CHASE, QLIST and CUE act as on the main screen on a blind copy of
// the editor.
MessageCode CProgrammer::OnGrabEditorObjectKey(InputEvent* e) {
  EditorCopyBlind(0);
  return core_.OnMainScreenKey(e);
}

MessageCode CProgrammer::OnGrabEditorKeypad(InputEvent* e) { return OnEditorKeypad(e, false); }

// ENTER and STORE: after @ with a set chosen the grab is stored.
MessageCode CProgrammer::OnGrabEditorEnter(InputEvent* e) {
  if (core_.Prompt.AtFlag && core_.Selections.FixtureSet != kNoFixtureSet) return StoreFromGrabScreen(e);
  return OnGrabEnter(e);
}

// A typed fixture number joins the selection before a key of the grab screens.
MessageCode CProgrammer::TakeTypedGrabKey(InputEvent* e) {
  core_.Selections.MultiSelectionFlag = 1;
  CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad, kFnUKey}, true);
  return msg::NotTaken;
}

MessageCode CProgrammer::OnGrabStageSetKey(InputEvent* e) {
  core_.ResetSelection(1, 1);
  return core_.OnSelectionKindKey(e);
}

MessageCode CProgrammer::OnGrabStageEnter(InputEvent* e) {
  EditorCopyLive(1);
  core_.Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  return OnParameterEditorKey(e);
}

// ---- Screen 120, parameter times ----

// The times are kept and the key acts in the editor.
MessageCode CProgrammer::KeepTimesThenEditorKey(InputEvent* e) {
  const MessageCode r = StoreParameterTimes();
  // With no selection kept to recall the current one stays selected.
  if (editor_->Selection != nullptr)
    static_cast<void>(editor_->Selection->Recall(e->argument == 3, core_.Selections.FixtureSet));
  core_.GoToMode(screen::kEditor, core_.IsSpotSelection(), 0);
  core_.Dispatch.RedispatchFlag = 1;
  return r;
}

MessageCode CProgrammer::KeepTimesThenSetKey(InputEvent* e) {
  const MessageCode r = StoreParameterTimes();
  core_.Dispatch.StateFlags |= state_flag::kEditorChanged;
  if (const MessageCode k = core_.OnSelectionKindKey(e); msg::IsFailure(k) && !msg::IsFailure(r)) return k;
  return r;
}

MessageCode CProgrammer::KeepParameterTimes(InputEvent*) { return StoreParameterTimes(); }

// STORE keeps the times when an object is named; else it acts on the main
// screen.
MessageCode CProgrammer::OnParameterTimesStore(InputEvent* e) {
  if (core_.Path.ObjectTypes[core_.ObjectLevelIndex()] != 0) return StoreParameterTimes();
  return DropNumberThenMainKey(e);
}

MessageCode CProgrammer::OnParameterTimeKindKey(InputEvent*) { return ToggleParameterTimeKind(); }

MessageCode CProgrammer::ClearParameterTimeKey(InputEvent*) { return ClearParameterTime(); }

MessageCode CProgrammer::DropNumberThenMainKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return core_.OnMainScreenKey(e);
}
