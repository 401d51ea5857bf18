// The key handlers of the fixture editor's screens: the editor (46), the
// parameter editor (47), the library pick (48), the effect copy (50), the
// playback-edit selection (51), the group select (52), FAN (81), the
// fixture-number entry (82), flash (88), Rem. Dim (89), the parameter cells
// (90), the selection patterns (114), the grab screens (117, 118) and the
// parameter times (120). Each routes a key to its action.
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "features/patch/patch.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kTypedFixturePending = 0x008;  // state: a fixture number is typed
constexpr std::uint32_t kPointEntered = 0x200;         // state: a point was typed
constexpr std::uint32_t kLibrariesLocked = 0x800000;   // typed numbers on 48 are fixtures
constexpr std::uint32_t kLastDigit = 71;               // keypad arguments below are digits or point
constexpr std::uint32_t kLibraryType = 4;
constexpr std::uint32_t kGroupType = 5;
constexpr std::uint32_t kMaxLibrary = 84;
constexpr std::uint32_t kLibraryPickScreen = 48;
constexpr std::uint32_t kAllSpotsGroup = 66;  // the reference group of a library picked with nothing selected
constexpr std::uint32_t kFirstAutoGroup = 61;
constexpr std::uint32_t kGroupScreen = 10;
constexpr std::uint32_t kStoreGroupScreen = 92;
constexpr std::uint32_t kPatternEvery = 4;

bool IsPress(const InputEvent* e) { return (e->flags & event_flags::kKeyEvent) != 0; }

bool OneOf(std::uint8_t code, std::initializer_list<std::uint8_t> codes) {
  for (std::uint8_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

std::uint32_t CConsoleCore::ObjectLevelIndex() const { return Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8; }
std::uint32_t CConsoleCore::EntryLevelIndex() const { return Path.Level(); }

// ---- The commit preamble ----

// A typed fixture number (or a pending THRU range) joins the selection before
// any key that is not exempt; the cell grid then shows its page.
void CConsoleCore::CommitPendingFixture(const InputEvent* e, std::initializer_list<std::uint8_t> exempt,
                                        bool follow) {
  if (Entry.TypedNumber == keypad::kNoNumber && !Keypad.range) return;
  if (OneOf(e->code, exempt)) return;
  const std::uint32_t index = Keypad.range ? Keypad.range_index : Entry.TypedNumber - 1u;
  CommitTypedFixture();
  if (follow && index < 0xFFFF) FollowFixtureOnGrid(index);
}

// The cell grid pages to the one holding the fixture at `offset` of the
// current set, when that fixture is selected and not shown.
void CConsoleCore::FollowFixtureOnGrid(std::uint32_t offset) {
  const kelvo::CFixtureCellSelection* sel = Editor.Selection.get();
  if (sel == nullptr || Selections.FixtureSet == kNoFixtureSet || !sel->IsSelectedInSet(Selections.FixtureSet, offset)) return;
  const PageGeometry g = CurrentListGeometry(Display.DisplayMode);
  if (g.Entries == 0 || g.PageSize == 0) return;
  const std::uint32_t target = offset / g.PageSize;
  // PAGE steps one page at a time; a bounded walk reaches the target.
  for (std::uint32_t i = 0; i < 256 && PageBytes.Page != target; ++i) {
    const std::uint8_t before = PageBytes.Page;
    PageCurrentList(target > PageBytes.Page, false);
    if (PageBytes.Page == before) break;
  }
}

void CConsoleCore::FollowLastSelectedFixture() {
  const kelvo::CFixtureCellSelection* sel = Editor.Selection.get();
  if (sel == nullptr || Rig == nullptr || sel->Count() == 0) return;
  const kelvo::FixtureRecord* r = Rig->Fixture(static_cast<std::uint16_t>(sel->LastSelected()));
  if (r != nullptr && r->Set == Selections.FixtureSet) FollowFixtureOnGrid(r->OfstInSet);
}

// RESET's flash and map-grid part: the flash state ends, the map grid closes
// and the display layout is put back.
MessageCode CConsoleCore::ResetFlashAndMapGrid() {
  Editor.FlashState = 0;
  if (Modes.CurrentMode.load() != 113) {
    Shell->CloseMapGrid();
    Shell->SetDisplayLayout(Header->Display.select_index, false);
  }
  return msg::Done;
}

// ---- Screen 46, the editor ----

MessageCode CConsoleCore::OnEditorScreenKey(InputEvent* e) {
  CommitPendingFixture(e, {kFnReset, kFnGo, kFnKeypad, kFnUKey, kFnFlash}, true);
  switch (e->code) {
    case kFnReset:
      ResetFlashAndMapGrid();
      return RunScreenHandler(0, e);
    case kFnBank: return OnEditorBankKey(e);
    case kFnSelectionKind:
      if (!IsPress(e)) return msg::Done;
      return OnSelectionKindKey(e);
    case kFnWheel:
      if (EditorKeys.Fan.WheelFlag) return OnFanWheel(e);
      return OnWheelInFixtureEditor(e);
    case kFnLevel:
    case kFnAt:
    case kFnLevelSoftKey:
      EditorKeys.Fan.WheelFlag = 0;
      return OnLevelKeyInFixtureEditor(e);
    case kFnPrevNext: return OnEditorStepKey(e);
    case kFnKeypad: return OnEditorKeypad(e, true);
    case kFnUKey:
      if (!IsPress(e)) return msg::Done;
      ClearTypedNumber();
      return SelectFixturesByKey(e->argument, true, true);
    case kFnSelectionPattern: return OnSelectionPatternKey(e);
    case kFnDelete: return OnEditorDeleteKey(e);
    case kFnStore: return OnStoreKeyInEditor(e);
    case kFnSubmaster: return OnSubmasterKeyInEditor(e);
    default: {
      const KeyAction action = EditorKeyAction(e->code);
      return action != nullptr ? (this->*action)(e) : DispatchToMode(e);
    }
  }
}

// The editor keys that reach their action as they are.
CConsoleCore::KeyAction CConsoleCore::EditorKeyAction(std::uint8_t code) {
  switch (code) {
    case kFnControl: return &CConsoleCore::OnControlKey;
    case kFnGroup: return &CConsoleCore::OnGroupKey;
    case kFnLib:
    case kFnLibAlt: return &CConsoleCore::OnLibKeyInFixtureEditor;
    case kFnEffect:
    case kFnEffectAlt: return &CConsoleCore::OnEffectKeyInFixtureEditor;
    case kFnEnter: return &CConsoleCore::OnEnterInFixtureEditor;
    case kFnRelease:
    case kFnReleaseAlt: return &CConsoleCore::OnReleaseKey;
    case kFnTime: return &CConsoleCore::OnTimeKeyInFixtureEditor;
    case kFnBack: return &CConsoleCore::OnEditorBack;
    case kFnInclude: return &CConsoleCore::OnIncludeFixturesKey;
    case kFnFlashKey: return &CConsoleCore::OnFlashKey;
    case kFnHome: return &CConsoleCore::OnHomeKey;
    case kFnStepUpDown: return &CConsoleCore::OnStepKeyInFixtureEditor;
    case kFnFan: return &CConsoleCore::OnFanKey;
    case kFnFlip: return &CConsoleCore::OnFlipKey;
    case kFnParamControl: return &CConsoleCore::OnParamControlKey;
    case kFnHighlight:
    case kFnLowlight: return &CConsoleCore::OnHighlightKey;
    case kFnActiveAll: return &CConsoleCore::OnActiveAllKey;
    case kFnRemDim: return &CConsoleCore::OnRemDimKey;
    default: return nullptr;
  }
}

// NEXT, PREV, + and -: the selection moves, or with the flash state on the
// highlighted or lowlighted fixture steps.
MessageCode CConsoleCore::OnEditorStepKey(InputEvent* e) {
  const bool next = e->argument == 1 || e->argument == 2;
  if (Editor.FlashState == 0 || Help.State == 1) {
    const MessageCode r = OnFixtureStepKey(e);
    if (r < msg::Done + 1) FollowLastSelectedFixture();
    return r;
  }
  if (Editor.Lowlight) return StepLowlightFixture(next);
  if (Editor.Highlight) return StepHighlightFixture(next);
  return msg::Done;
}

// A digit after a set key with a number typed before it starts a new
// selection; `insert_matters` keeps the selection while a store inserts.
MessageCode CConsoleCore::OnEditorKeypad(InputEvent* e, bool insert_matters) {
  const bool insert = insert_matters && (CurrentStoreOptions() & store::kNoQuestion) != 0;
  if ((Dispatch.StateFlags & kTypedFixturePending) && Store.CopyMode == 0 && !insert) {
    // A new fixture number starts a new selection in the same set.
    const std::uint8_t set = Selections.FixtureSet;
    ResetSelection(1, 1);
    Selections.FixtureSet = set;
  }
  Editor.FlashState = 0;
  Prompt.ActiveKey = 0;
  return OnFixtureNumberEntryKey(e);
}

// DELETE in the editor clears the patched addresses of the selection.
MessageCode CConsoleCore::OnEditorDeleteKey(InputEvent* e) {
  const MessageCode r = Patch().OnDimPatchKey(e);
  if (r > msg::Done) return r;
  return Patch().ClearPatchedAddresses();
}

// STORE, UPDATE and STORE NEXT in the editor store into the object the path
// names (the one EDIT or View put there); with none, STORE asks what to
// store into.
MessageCode CConsoleCore::OnStoreKeyInEditor(InputEvent* e) {
  const std::uint32_t level = EditedObjectLevel();
  if (Help.State == 1 || level == 0) return CommonKeyHandler(e);
  Path.CurrentLevel = level;
  const std::uint32_t type = Path.ObjectTypes[level];
  return RunScreenHandler(type < 13 ? ObjectScreenByType[type] : 0, e);
}

// The deepest of the object levels (1..4) that names an object, 0 for none.
std::uint32_t CConsoleCore::EditedObjectLevel() const {
  std::uint32_t found = 0;
  for (std::uint32_t level = 1; level <= 4; ++level)
    if (Path.ObjectTypes[level] != 0 && Path.ObjectNumbers[level] >= 0) found = level;
  return found;
}

MessageCode CConsoleCore::OnSubmasterKeyInEditor(InputEvent* e) {
  if (Help.State != 1) Prompt.SubmasterStore = 1;
  e->code = kFnStore;
  e->argument = 0;
  return CommonKeyHandler(e);
}

MessageCode CConsoleCore::OnWheelInFixtureEditor(InputEvent* e) {
  if (!IsParameterWheel(e->argument)) return HandleWheel(e);
  if (!HasFixtureSelection()) return msg::NoSelection;
  GoToMode(47, IsSpotSelection(), 1);
  Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// ---- Screen 47, the parameter editor ----

MessageCode CConsoleCore::OnParameterEditorKey(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind: return OnSetKeyInParameterEditor(e);
    case kFnWheel: return OnParameterWheel(e, true);
    case kFnLevel:
    case kFnAt:
    case kFnLevelSoftKey: return OnLevelKey(e);
    case kFnPrevNext:
      if (Editor.FlashState != 0) return OnEditorScreenKey(e);
      return OnStepKeyInParameterEditor(e);
    case kFnKeypad: return OnKeypadInParameterEditor(e);
    case kFnEnter: return GoToMode(0, 0, 1);
    case kFnSelectionPattern: return OnSelectionPatternKey(e);
    case kFnCopy: return OnCopyKeyInParameterEditor(e);
    case kFnInclude: return OnIncludeParametersKey(e);
    case kFnStepUpDown: return OnStepKey(e);
    case kFnFan: return OnFanKey(e);
    case kFnFlip: return OnFlipKey(e);
    case kFnActiveAll: return OnActiveAllKey(e);
    default:
      ClearTypedNumber();
      if (Editor.RemDim) return OnRemDimScreenKeys(e);
      return OnEditorScreenKey(e);
  }
}

// ---- Screen 48, the library pick ----

bool CConsoleCore::LibrariesLocked() const {
  return (Header->SystemFlags.load() & kLibrariesLocked) != 0;
}

// The library typed on the pick screen is loaded into the editor.
MessageCode CConsoleCore::ChooseTypedLibrary() {
  if (Entry.TypedNumber == keypad::kNoNumber || LibrariesLocked()) return msg::Done;
  const std::uint32_t n = Entry.TypedNumber;
  ClearTypedNumber();
  return ChoosePickedLibrary(n);
}

// With no fixture selected the library is laid over every spot, and the
// fixtures it reaches become the selection.
MessageCode CConsoleCore::ChoosePickedLibrary(std::uint32_t n) {
  const bool reference = !HasFixtureSelection();
  if (reference) {
    SelectGroup(kAllSpotsGroup, false, true, false, nullptr);
    if (Modes.CurrentMode.load() != kLibraryPickScreen) GoToMode(kLibraryPickScreen, 0, 1);
  }
  if (Path.SelectedLibraryBank >= 3 || n < 1 || n > kMaxLibrary) return msg::IllegalKey;
  Path.ObjectNumbers[EntryLevelIndex()] = static_cast<std::int32_t>(n);
  const MessageCode r = LoadLibraryIntoEditor(Path.SelectedLibraryBank, n);
  if (msg::IsSuccess(r)) OpenLibraryForEdit();
  if (reference && Editor.Selection) {
    Editor.Selection->ClearCells();
    SelectMarkedFixtures();
    ResetObjectPath();
    Flags.EditFlag = 0;
  }
  return r;
}

MessageCode CConsoleCore::OnLibraryPickKey(InputEvent* e) {
  if (LibrariesLocked()) CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad}, false);
  switch (e->code) {
    case kFnBank: {
      const MessageCode r = ChooseTypedLibrary();
      if (msg::IsFailure(r)) return r;
      Path.SelectedLibraryBank = e->argument < 3 ? e->argument : 9999;
      Path.ObjectNumbers[EntryLevelIndex()] = -1;
      return OnBankKey(e);
    }
    case kFnSelectionKind:
      if (!LibrariesLocked()) return LeavePickToStore(e);
      OnSelectionKindKey(e);
      {
        InputEvent bank{kFnBank, WheelPages.CurrentBank(), 0, event_flags::kKeyEvent};
        return OnBankKey(&bank);
      }
    case kFnStore: return LeavePickToStore(e);
    case kFnPrevNext: {
      const MessageCode r = ChooseTypedLibrary();
      if (msg::IsFailure(r) || e->argument > 1) return r;
      const std::int32_t now = Path.ObjectNumbers[EntryLevelIndex()];
      const std::int32_t n = now < 1 ? 1 : e->argument == 1 ? now + 1 : now - 1;
      if (n < 1 || n > static_cast<std::int32_t>(kMaxLibrary)) return msg::IllegalNumber;
      return ChoosePickedLibrary(static_cast<std::uint32_t>(n));
    }
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
      if (Entry.TypedNumber != keypad::kNoNumber) {
        const MessageCode r = ChooseTypedLibrary();
        if (msg::IsFailure(r)) return r;
      } else {
        Path.ObjectNumbers[EntryLevelIndex()] = -1;
      }
      return OnEditorScreenKey(e);
    case kFnUKey:
      if (!IsPress(e)) return msg::Done;
      ClearTypedNumber();
      return ChoosePickedLibrary(e->argument);
    case kFnBack:
      ClearTypedNumber();
      return GoBack();
    default: {
      const MessageCode r = ChooseTypedLibrary();
      if (msg::IsFailure(r)) return r;
      Path.ObjectNumbers[EntryLevelIndex()] = -1;
      return OnEditorScreenKey(e);
    }
  }
}

// STORE (or the set key while libraries are not locked) stores from the editor.
MessageCode CConsoleCore::LeavePickToStore(InputEvent* e) {
  const MessageCode r = ChooseTypedLibrary();
  if (msg::IsFailure(r)) return r;
  Path.ObjectNumbers[EntryLevelIndex()] = -1;
  Path.ObjectTypes[ObjectLevelIndex()] = 0;
  return OnEditorScreenKey(e);
}

// ---- Screen 51, the playback-edit selection ----

MessageCode CConsoleCore::OnPlaybackEditSelectionKey(InputEvent* e) {
  CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad, kFnUKey}, true);
  switch (e->code) {
    case kFnPrevNext: {
      kelvo::CFixtureCellSelection* sel = WorkingSelection();
      if (sel != nullptr && e->argument == 2) {
        sel->SetRemoveMode(false);
        PanelKeys.ClearBeforeNext = 1;
        Dispatch.StateFlags &= ~kTypedFixturePending;
      } else if (sel != nullptr && e->argument == 3) {
        sel->SetRemoveMode(true);
      }
      return msg::Done;
    }
    case kFnGroup: return OnGroupKey(e);
    case kFnKeypad: return OnFixtureNumberEntryKey(e);
    case kFnUKey:
      if (!IsPress(e)) return msg::Done;
      ClearTypedNumber();
      return SelectFixturesByKey(e->argument, true, false);
    case kFnRelease:
    case kFnReleaseAlt: return OnReleaseKeyInPlaybackEdit(e);
    case kFnBack: return GoBack();
    default:
      if (e->code == kFnStore) {
        // A new object is inserted; an update or an object opened by EDIT is not.
        std::uint8_t& options = StoreOptionsByte();
        if (!(options & store::kUpdate) && !Flags.EditFlag)
          options &= static_cast<std::uint8_t>(~store::kNoQuestion);
        else
          options |= store::kNoQuestion;
      }
      return RunScreenHandler(kGroupScreen, e);
  }
}

// ---- Screen 52, the group select ----

// The typed group (or the groups of the number selection, in order) is
// applied to the selection; anything but 57 ends the key unless it is
// HIGHLIGHT or LOWLIGHT, else the key goes on to the editor.
MessageCode CConsoleCore::ApplyTypedGroup(InputEvent* e) {
  const bool light = e->code == kFnHighlight || e->code == kFnLowlight;
  if (e->code == kFnLowlight) DropShift();
  const std::uint32_t typed = Entry.TypedNumber;
  // The last group's answer counts.
  MessageCode r = msg::Done;
  if (typed != keypad::kNoNumber && NumberSelection.Count() == 0) AddTypedToNumberSelection(false);
  // A group to select must exist (automatic groups are built).
  const auto choose = [this](std::uint32_t n) {
    if (n < kFirstAutoGroup && (Directory == nullptr || Directory->FindObject(CObjectDirectory::kGroup, 0, n) == kNoHandle))
      return msg::RecordNotFound;
    return ChooseGroupNumber(n);
  };
  if (typed != keypad::kNoNumber && typed >= kFirstAutoGroup) {
    r = choose(typed);
  } else {
    for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n)) r = choose(n);
  }
  ClearTypedNumber();
  Dispatch.StateFlags &= ~kPointEntered;
  Dispatch.PendingStateFlags &= ~kPointEntered;
  // HIGHLIGHT and LOWLIGHT go on to the editor unless a group is missing.
  if (light ? r == msg::RecordNotFound : r != msg::Done) return r;
  Path.ObjectTypes[ObjectLevelIndex()] = 0;
  return OnEditorScreenKey(e);
}

// "Last Selection" brings back the selection before the current one; its
// set form only that selection's fixtures of the set worked on.
MessageCode CConsoleCore::RecallLastSelection(bool by_set) {
  if (Editor.Selection == nullptr) return msg::Error;
  return Editor.Selection->Recall(by_set, Selections.FixtureSet);
}

MessageCode CConsoleCore::OnGroupSelectKey(InputEvent* e) {
  const std::uint32_t level = ObjectLevelIndex();
  switch (e->code) {
    case kFnReset:
    case kFnBack:
      if (e->code == kFnBack) ClearTypedNumber();
      return GoBack();
    case kFnBank:
      Dispatch.RedispatchFlag = 1;
      return GoToMode(46, IsSpotSelection(), 1);
    case kFnSelectionKind: return OnSelectionKindKey(e);
    case kFnWheel:
      if (Entry.TypedNumber != keypad::kNoNumber) return ApplyTypedGroup(e);
      if (e->argument < 12 && WheelSlots[e->argument].Function == kWheelPage) return HandleWheel(e);
      Dispatch.RedispatchFlag = 1;
      return GoToMode(46, IsSpotSelection(), 1);
    case kFnLevel:
    case kFnLib:
    case kFnEffect:
    case kFnEnter:
    case kFnAt:
    case kFnLevelSoftKey: {
      const bool big = Path.ObjectNumbers[level] >= static_cast<std::int32_t>(kFirstAutoGroup) ||
                       (Entry.TypedNumber != keypad::kNoNumber && Entry.TypedNumber >= kFirstAutoGroup);
      if (big && Entry.TypedNumber == keypad::kNoNumber) Entry.TypedNumber = static_cast<std::uint16_t>(Path.ObjectNumbers[level]);
      return ApplyTypedGroup(e);
    }
    case kFnControl: return OnControlKey(e);
    case kFnPrevNext: return OnGroupSelectModeKey(e);
    case kFnGroup:
      if (Entry.TypedNumber != keypad::kNoNumber) return ApplyTypedGroup(e);
      return OnGroupKey(e);
    case kFnKeypad: return KeypadEntry(e);
    case kFnUKey:
      if (!IsPress(e)) return msg::Done;
      ClearTypedNumber();
      ChooseGroupNumber(e->argument);
      SelectTypedObjects([this](std::uint32_t n) { return ChooseGroupNumber(n); });
      return msg::Done;
    case kFnCopy:
    case kFnMove: {
      Path.ObjectTypes[level] = kGroupType;
      if (Entry.TypedNumber != keypad::kNoNumber) Path.ObjectNumbers[level] = Entry.TypedNumber;
      ClearTypedNumber();
      return ChooseCopySource(kGroupType, e);
    }
    case kFnStore:
      if (Entry.TypedNumber == keypad::kNoNumber) return OnEditorScreenKey(e);
      e->code = kFnEnter;
      e->argument = 0;
      e->value = 0;
      return RunScreenHandler(kStoreGroupScreen, e);
    case kFnText:
      if (Entry.TypedNumber != keypad::kNoNumber) Path.ObjectNumbers[level] = Entry.TypedNumber;
      Path.ObjectTypes[level] = kGroupType;
      return OnTextKey(e);
    case kFnHighlight:
    case kFnLowlight: return ApplyTypedGroup(e);
    default:
      Dispatch.RedispatchFlag = 1;
      return GoBack();
  }
}

// ---- FAN, fixture-number entry, flash, Rem. Dim and parameter cells ----

MessageCode CConsoleCore::OnFanScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnFanWheel(e);
    case kFnBack: return OnFanBack(e);
    case kFnFanDirection: return OnFanModeKey(e);
    case kFnFanMode:
      if (Help.State == 1) return ShowKeyHelp(315);
      EditorKeys.Fan.WheelFlag ^= 1;
      return msg::Done;
    default: return OnParameterEditorKey(e);
  }
}

MessageCode CConsoleCore::OnFixtureNumberEntryKey(InputEvent* e) {
  if (e->code == kFnWheel) return OnWheelWhileTyping(e);
  if (e->code != kFnKeypad) return OnEditorScreenKey(e);
  const bool digit = e->argument < kLastDigit;  // the keypad may rewrite the event
  const MessageCode r = KeypadEntry(e);
  if (!digit || Entry.TypedNumber == keypad::kNoNumber || Entry.TypedNumber == 0) return r;
  AddTypedFixtureDeviceType();
  return r;
}

// The device type of the fixture being typed joins the wheel pages at once,
// found by the fixture's own device index.
void CConsoleCore::AddTypedFixtureDeviceType() {
  if (Rig == nullptr || Selections.FixtureSet == kNoFixtureSet) return;
  const std::uint16_t fixture = Rig->FixtureAt(Selections.FixtureSet, Entry.TypedNumber - 1u);
  const kelvo::FixtureRecord* f = Rig->Fixture(fixture);
  if (f == nullptr || f->device == nullptr) return;
  WheelPages.AddDeviceTypeWithAxes(*f->device, f->DeviceIndex);
}

MessageCode CConsoleCore::OnFlashScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnReset:
    case kFnBack: return OnFlashModeBack(e);
    case kFnPlaybackSelect:
      e->code = kFnFlash;
      return OnFlashModeFader(e);
    case kFnFlash:
    case kFnFader: return OnFlashModeFader(e);
    default: return OnEditorScreenKey(e);
  }
}

MessageCode CConsoleCore::OnRemDimScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnReset:
    case kFnBack:
    case kFnRemDim: return OnRemDimScreenKey(e);
    case kFnPrevNext:
      if (e->argument > 1 || Help.State == 1) return OnEditorScreenKey(e);
      return StepRemDimFixture(e->argument == 1);
    default: return OnEditorScreenKey(e);
  }
}

MessageCode CConsoleCore::OnParameterCellsKey(InputEvent* e) {
  if (e->code != kFnUKey) return OnParameterEditorKey(e);
  if (!IsPress(e)) return msg::Done;
  ClearTypedNumber();
  return SelectParameterCell(e);
}

// ---- Screen 114, the selection patterns ----

MessageCode CConsoleCore::RunEveryPattern(InputEvent* e) {
  SelectionPattern& p = EditorKeys.Pattern;
  Objects.ThinStep = static_cast<std::uint32_t>(p.Step);
  e->code = kFnSelectionPattern;
  e->argument = kPatternEvery;
  p.Slash = 0;
  return OnSelectionPatternKey(e);
}

MessageCode CConsoleCore::OnSelectionPatternScreenKey(InputEvent* e) {
  CommitPendingFixture(e, {kFnReset, kFnKeypad, kFnEnter, kFnUKey}, true);
  SelectionPattern& p = EditorKeys.Pattern;
  switch (e->code) {
    case kFnWheel: return HandleWheel(e);
    case kFnKeypad: {
      if (e->argument == keypad::kSlash) {
        // "start / step": the number before the slash is the start.
        if (Entry.TypedNumber != keypad::kNoNumber && Entry.TypedNumber > 0) p.Start = Entry.TypedNumber - 1;
        ClearTypedNumber();
        p.Slash = 1;
        return msg::Done;
      }
      const MessageCode r = KeypadEntry(e);
      if (Entry.TypedNumber == keypad::kNoNumber || Entry.TypedNumber == 0) return r;
      if (p.Slash) {
        p.Step = Entry.TypedNumber;
      } else {
        p.Start = Entry.TypedNumber - 1;
      }
      if (p.Start < 0 || p.Step < 1) return r;
      return RunEveryPattern(e);
    }
    case kFnEnter:
      if (p.Start < 0 || p.Step < 1) return msg::Done;
      return RunEveryPattern(e);
    case kFnSelectionPattern:
      ClearTypedNumber();
      return OnSelectionPatternKey(e);
    case kFnBack:
      ClearTypedNumber();
      return GoToMode(46, IsSpotSelection(), 1);
    default:
      Dispatch.RedispatchFlag = 1;
      return GoBack();
  }
}

// ---- Screens 117 and 118, grab ----

MessageCode CConsoleCore::OnGrabEditorScreenKey(InputEvent* e) {
  Selections.MultiSelectionFlag = 1;
  CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad, kFnUKey}, true);
  switch (e->code) {
    case kFnBank: return OnGrabKey(e);
    case kFnSelectionKind: {
      if (!IsPress(e)) return msg::Done;
      const std::uint32_t level = ObjectLevelIndex();
      Path.ObjectTypes[level] = 0;
      Path.ObjectNumbers[level] = -1;
      EditorKeys.Grab.Set = Selections.FixtureSet;
      return OnSelectionKindKey(e);
    }
    case kFnScene:
    case kFnChase:
    case kFnQlist:
    case kFnCue:
      EditorCopyBlind(0);
      return RunScreenHandler(0, e);
    case kFnWheel: return OnGrabWheelKey(e);
    case kFnPrevNext: return OnFixtureStepKey(e);
    case kFnKeypad: return OnEditorKeypad(e, false);
    case kFnEnter:
    case kFnStore:
      if (Store.AtFlag && Selections.FixtureSet != kNoFixtureSet) return StoreFromGrabScreen(e);
      return OnGrabEnter(e);
    case kFnAt: return OnGrabAllKey(e);
    default: return RunScreenHandler(0, e);
  }
}

MessageCode CConsoleCore::OnGrabStageScreenKey(InputEvent* e) {
  Selections.MultiSelectionFlag = 1;
  CommitPendingFixture(e, {kFnReset, kFnSelectionKind, kFnKeypad, kFnUKey}, true);
  switch (e->code) {
    case kFnBank: return OnGrabKey(e);
    case kFnSelectionKind:
      ResetSelection(1, 1);
      return OnSelectionKindKey(e);
    case kFnScene: return ChooseSceneSourceForParameter(e);
    case kFnChase: return ChooseChaseSourceForParameter(e);
    case kFnWheel: return OnGrabWheelKey(e);
    case kFnKeypad: return OnFixtureNumberEntryKey(e);
    case kFnEnter:
      EditorCopyLive(1);
      Dispatch.PendingStateFlags |= kTypedFixturePending;
      return OnParameterEditorKey(e);
    case kFnAt: return OnGrabAllKey(e);
    case kFnBack: return OnParameterSourceBack(e);
    default: return OnParameterEditorKey(e);
  }
}

// ---- Screen 120, parameter times ----

MessageCode CConsoleCore::OnParameterTimesKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
    case kFnWheel:
    case kFnPrevNext:
    case kFnGroup:
    case kFnEffectAlt: {
      // The times are kept and the key acts in the editor.
      const MessageCode r = StoreParameterTimes();
      if (Editor.Selection != nullptr) Editor.Selection->Recall(e->argument == 3, Selections.FixtureSet);
      Dispatch.RedispatchFlag = 1;
      GoToMode(46, IsSpotSelection(), 0);
      return r;
    }
    case kFnSelectionKind: {
      const MessageCode r = StoreParameterTimes();
      Dispatch.StateFlags |= kTypedFixturePending;
      OnSelectionKindKey(e);
      return r;
    }
    case kFnEnter: return StoreParameterTimes();
    case kFnKeypad: return TypeParameterTime(e);
    case kFnStore:
      if (Path.ObjectTypes[ObjectLevelIndex()] != 0) return StoreParameterTimes();
      ClearTypedNumber();
      return RunScreenHandler(0, e);
    case kFnTime: return ToggleParameterTimeKind();
    case kFnReleaseAlt: return ClearParameterTime();
    default:
      ClearTypedNumber();
      return RunScreenHandler(0, e);
  }
}
