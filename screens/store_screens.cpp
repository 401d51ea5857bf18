// The store target screens: STORE with nothing named opens the choice of
// what to record into (screen 86); each choice opens its number screen, and
// ENTER, STORE or an object-number key there stores by number. The STORE
// key's option bits and the store-options byte are mapped here both ways.
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "features/cues/cues.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {
// Kinds written into Path.ObjectTypes and used to index ObjectScreenByType. A level type of 0
// means no kind is chosen yet, which ViewStoreTarget and the keypad case of OnStoreScreenKey test
// for.
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kQlist = 9,
  kCue = 10,
};
// Mode that ReturnToEditorAfterStore goes to. kEditorScreen is both a GoToMode target and the
// current-mode value that makes the editor return and the step screen jump be skipped.
constexpr std::uint32_t kEditorMode = 46;
constexpr std::uint32_t kEditorScreen = 117;
// Screen numbers handed to GoToMode: 86 is the choice of target and 87 to 98 are the per-kind
// number screens. kStepScreen is used only by OpenChaseStepTarget.
constexpr std::uint32_t kStoreScreen = 86;
constexpr std::uint32_t kQlistScreen = 87;
constexpr std::uint32_t kGroupScreen = 92;
constexpr std::uint32_t kLibraryScreen = 93;
constexpr std::uint32_t kEffectScreen = 94;
constexpr std::uint32_t kSceneScreen = 95;
constexpr std::uint32_t kCueScreen = 96;
constexpr std::uint32_t kChaseScreen = 97;
constexpr std::uint32_t kSnapScreen = 98;
constexpr std::uint32_t kStepScreen = 12;
// Passed to PlaysQlist to find the Qlist on the crossfader. kNone32 back means none plays there,
// and then a digit on screen 86 stores a scene instead of a cue.
constexpr std::uint32_t kQlistSlot = 25;
// Highest chase number: ChooseChaseTarget searches 1..72 for a free one, and StoreChaseNumber
// refuses numbers outside that range.
constexpr std::uint32_t kMaxChase = 72;
// Show-header flag that makes every store by number clear the editor, not only a scene store. It
// also makes a group store clear the editor selection whatever the handler returned.
constexpr std::uint32_t kClearEditorOption = 0x1000000;
// Value of Path.SelectedLibraryBank meaning no bank is chosen; StoreLibraryNumber refuses to store
// while it holds it.
constexpr std::uint32_t kNoBank = 9999;
// Keypad argument of the THRU key, checked while playbacks are typed after PB.
constexpr std::uint32_t kThru = 75;
// Results of the group screen handler; either one makes StoreGroupNumber clear the editor
// selection.
constexpr MessageCode kGroupStored = 14;
constexpr MessageCode kGroupUpdated = 15;
// Returned instead of storing when the number is out of range: a group or library above 60, or an
// effect outside 1 to 48.
constexpr MessageCode kAutoGroup = 103;
constexpr MessageCode kAutoLib = 106;
constexpr MessageCode kAutoEffect = 109;
// Returned by OpenChaseStepTarget when neither the typed number nor level 1's number is at least
// 1.
constexpr MessageCode kNoChase = 124;
constexpr MessageCode kCueStored = 17;
constexpr std::uint32_t kSelectEditor = 2;  // the group key's "Select Editor" soft key

// STORE argument bit and the store option it stands for.
struct OptionBit {
  std::uint32_t argument;
  std::uint8_t option;
};
// Each row pairs one argument bit with one option bit, so both mapping functions walk the same
// table and stay inverse to each other. The update bit 0x400 is handled outside the table by each
// function.
constexpr OptionBit kOptionBits[] = {
    {0x800, store::kAllIfActive}, {0x40, store::kIncludeAllStage}, {0x2000, store::kByFixture},
    {0x1000, store::kIncludeFaders}, {0x4000, store::kPlusBase},  {0x8000, 0x80},
};
}  // namespace

// The 0x400 bit gives kUpdate and each table row adds its option, so 0x400 | 0x2000 yields kUpdate
// | kByFixture. The argument 65535 yields no options at all, although every table bit is set in
// it.
std::uint8_t CConsoleCore::MapStoreArgToOptions(std::uint32_t argument) {
  if (argument == 65535) return 0;
  std::uint8_t options = (argument & 0x400) ? store::kUpdate : 0;
  for (const OptionBit& b : kOptionBits)
    if (argument & b.argument) options |= b.option;
  return options;
}

// Inverse of MapStoreArgToOptions, used by SetStoreEventArg: kUpdate | kByFixture gives 0x2400.
// Option bits that are neither kUpdate nor in the table are dropped.
std::uint32_t CConsoleCore::MapOptionsToStoreArg(std::uint8_t options) {
  std::uint32_t argument = (options & store::kUpdate) ? 0x400 : 0;
  for (const OptionBit& b : kOptionBits)
    if (options & b.option) argument |= b.argument;
  return argument;
}

// Adds the key's options without removing any already set, so bits ORed in earlier, such as a
// library bank's, survive. Only kUpdate is cleared, and only when the argument lacks 0x400 or is
// 65535.
void CConsoleCore::ApplyStoreKeyOptions(std::uint32_t argument) {
  std::uint8_t& options = StoreOptionsByte();
  options |= MapStoreArgToOptions(argument);
  if (!(argument & 0x400) || argument == 65535) options &= static_cast<std::uint8_t>(~store::kUpdate);
}

// The event becomes a STORE carrying the current options, so the kind's screen handler run
// afterwards sees a STORE key whichever key started the store.
void CConsoleCore::SetStoreEventArg(InputEvent* e) {
  e->code = kFnStore;
  e->argument = MapOptionsToStoreArg(CurrentStoreOptions());
}

std::uint32_t CConsoleCore::LevelType() const { return Path.TypeHere(); }

// ---- Screen 86: what to record into ----

namespace {
// View and View Solo bring the target (the number typed, else the one on
// the level) into the editor as its own screen does; before a kind and a
// number are chosen there is no target to show.
MessageCode ViewStoreTarget(CConsoleCore& core, InputEvent* e) {
  const std::uint32_t level = core.ObjectLevelIndex();
  if (core.Path.ObjectTypes[level] == 0) return msg::NoSelection;
  // A typed number becomes the level's number and is consumed, so a later key does not use it
  // again.
  if (core.Entry.TypedNumber != keypad::kNoNumber) {
    core.Path.ObjectNumbers[level] = core.Entry.TypedNumber;
    core.ClearTypedNumber();
  }
  // A negative number means nothing was typed or set; only then is VIEW refused, otherwise it goes
  // on to the current mode.
  if (core.Path.ObjectNumbers[level] < 0) return msg::NoSelection;
  return core.DispatchToMode(e);
}
}  // namespace

// Screen 86's key handler, and the fallback of every number screen below. Kind keys choose a
// target and open its number screen, PB starts playback store mode, and ENTER stores to playbacks.
// Keys not handled here go to the main screen handler.
MessageCode CConsoleCore::OnStoreScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnScene: return ChooseSceneTarget(false);
    case kFnChase:
    case kFnStepAlt:
    case kFnStep: return ChooseChaseTarget(false);
    case kFnQlist: return ChooseQlistTarget();
    case kFnCue: return OpenQlistCueTarget();
    case kFnGroup: return ChooseGroupTarget();
    case kFnLib: return ChooseLibraryTarget();
    case kFnBank: return ChooseLibraryBankTarget(e->argument);
    case kFnEffect:
    case kFnEffectAlt: return ChooseEffectTarget();
    case kFnSnap: return ChooseSnapTarget();
    case kFnPb:
      // In playback store mode the typed number is dropped, and later digits go to KeypadEntry
      // instead of starting a scene store.
      StoreTargets.PlaybackStoreMode = 1;
      ClearTypedNumber();
      return msg::Done;
    case kFnText: return OnTextKey(e);
    case kFnView: return ViewStoreTarget(*this, e);
    case kFnPlaybackSelect: return OnStorePlaybackKey(e);
    case kFnEnter: return StoreToPlaybacks();
    case kFnKeypad:
      // A digit picks the target itself, through TypeOnStoreScreen, only while no kind is chosen
      // and PB has not been pressed.
      if (LevelType() == 0 && !StoreTargets.PlaybackStoreMode) return TypeOnStoreScreen(e);
      if (StoreTargets.PlaybackStoreMode && e->argument == kThru && Entry.TypedNumber != keypad::kNoNumber) {
        // PB n THRU m ENTER stores into every playback of the range.
        StoreTargets.FirstPlayback = static_cast<std::uint8_t>(Entry.TypedNumber);
        // The range's first playback is kept, and clearing the typed number lets the next digits
        // give its last.
        ClearTypedNumber();
        return msg::Done;
      }
      return KeypadEntry(e);
    default: return OnMainScreenKey(e);
  }
}

// A digit with no type chosen stores a scene, or a cue of the Qlist on the
// crossfader.
MessageCode CConsoleCore::TypeOnStoreScreen(InputEvent* e) {
  const std::uint32_t q = PlaysQlist(kQlistSlot);
  // RedispatchFlag is set so the same digit is handled again on the screen chosen here. The update
  // path clears it because TypeQlistCueNumber takes the digit itself.
  Dispatch.RedispatchFlag = 1;
  if (q == kNone32) {
    GoToMode(kSceneScreen, 0, 1);
    Path.ObjectTypes[1] = kScene;
    StoreOptionsField = 0;
    return msg::Done;
  }
  Path.ObjectTypes[1] = kQlist;
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  // With kUpdate set the digit goes straight to the Qlist's cue number entry; without it the cue
  // screen opens.
  if (CurrentStoreOptions() & store::kUpdate) {
    Dispatch.RedispatchFlag = 0;
    return Cues().TypeQlistCueNumber(e);
  }
  return OpenQlistCueTarget();
}

// With no engine entry points the answer is kNone32, as for a Qlist without cues.
std::uint32_t CConsoleCore::FirstCueOfQlist(std::uint32_t q) const {
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  return ep != nullptr ? ep->FirstCueOfQlist(q) : kNone32;
}

// With find set, the level also gets the first free scene. If FirstFreeScene finds none, the
// result is OutOfMemory and the scene screen stays open with no new number.
MessageCode CConsoleCore::ChooseSceneTarget(bool find) {
  GoToMode(kSceneScreen, 0, 1);
  Path.ObjectTypes[1] = kScene;
  StoreOptionsField = 0;
  if (!find) return msg::Done;
  const std::uint32_t n = FirstFreeScene();
  if (n == kNone32) return msg::OutOfMemory;
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  return msg::Done;
}

// The search scans chases 1..72 for one the directory lacks. With no free chase, or no directory,
// the number stays -1 and the result is still Done.
MessageCode CConsoleCore::ChooseChaseTarget(bool find) {
  GoToMode(kChaseScreen, 0, 1);
  Path.ObjectTypes[1] = kChase;
  // StoreOptionsField is 0 for scenes, groups and libraries, 1 for chases and 2 for effects. The
  // snap, Qlist and cue targets leave it as it was.
  StoreOptionsField = 1;
  if (!find) return msg::Done;
  Path.ObjectNumbers[1] = -1;
  for (std::uint32_t n = 1; n <= kMaxChase; ++n) {
    if (Directory != nullptr && Directory->FindObject(CObjectDirectory::kChase, 0, n) == kNoHandle) {
      Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
      break;
    }
  }
  return msg::Done;
}

MessageCode CConsoleCore::ChooseQlistTarget() {
  GoToMode(kQlistScreen, 0, 1);
  const std::uint32_t q = PlaysQlist(kQlistSlot);
  Path.ObjectTypes[1] = kQlist;
  // The Qlist screen starts at the Qlist on the crossfader, or at -1 when none plays there.
  Path.ObjectNumbers[1] = q == kNone32 ? -1 : static_cast<std::int32_t>(q);
  return msg::Done;
}

MessageCode CConsoleCore::ChooseGroupTarget() {
  GoToMode(kGroupScreen, 0, 1);
  Path.ObjectTypes[1] = kGroup;
  StoreOptionsField = 0;
  return msg::Done;
}

MessageCode CConsoleCore::ChooseLibraryTarget() {
  const std::uint32_t bank = WheelBank;
  GoToMode(kLibraryScreen, 0, 1);
  Path.ObjectTypes[1] = kLib;
  StoreOptionsField = 0;
  // Only wheel banks 0 to 2 are taken over; any other value leaves Path.SelectedLibraryBank as it
  // was.
  if (bank < 3) ChooseLibraryBankTarget(bank);
  return msg::Done;
}

MessageCode CConsoleCore::ChooseLibraryBankTarget(std::uint32_t bank) {
  if (bank >= 3) return msg::IllegalKey;
  // Reached straight from screen 86, with no kind chosen, this first opens the library screen.
  if (LevelType() == 0) {
    GoToMode(kLibraryScreen, 0, 1);
    Path.ObjectTypes[1] = kLib;
  }
  Path.SelectedLibraryBank = bank;
  // Each bank keeps the options its libraries are stored with.
  const kelvo::ShowHeader& header = *Header;
  const std::uint8_t saved[3] = {header.LibStoreFocus, header.LibStoreColor, header.LibStoreBeam};
  // The bank's saved options are ORed in, never replaced, so bank 1 adds header.LibStoreColor on
  // top of whatever was already set.
  StoreOptionsByte() |= saved[bank];
  return msg::Done;
}

MessageCode CConsoleCore::ChooseEffectTarget() {
  GoToMode(kEffectScreen, 0, 1);
  Path.ObjectTypes[1] = kEffect;
  // Effects and snaps start with number -1, so storing without a typed or object-key number fails
  // the range check.
  Path.ObjectNumbers[1] = -1;
  StoreOptionsField = 2;
  return msg::Done;
}

MessageCode CConsoleCore::ChooseSnapTarget() {
  GoToMode(kSnapScreen, 0, 1);
  Path.ObjectTypes[1] = kSnap;
  Path.ObjectNumbers[1] = -1;
  return msg::Done;
}

// SHOW: the next cue of the Qlist on the crossfader, or a cue of a Qlist
// still to be named.
MessageCode CConsoleCore::OpenQlistCueTarget() {
  // With a Qlist on the crossfader, that Qlist is opened for editing and becomes level 1.
  // Otherwise level 1 keeps what it held, and the cue screen opens under it.
  const std::uint32_t q = PlaysQlist(kQlistSlot);
  if (q != kNone32) {
    OpenQlistForEdit(q);
    Path.ObjectTypes[1] = kQlist;
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  }
  GoToMode(kCueScreen, 0, 1);
  Path.ObjectTypes[2] = kCue;
  return msg::Done;
}

// ---- Storing by number (screens 87, 92 to 95, 97, 98) ----

namespace {
// Keys that store by number on the group, library, effect and snap screens. The scene, chase and
// Qlist screens test these keys in their own switch, because ENTER and STORE there first check
// PbKeyFlag.
bool IsStoreNumberKey(std::uint8_t code) { return code == kFnEnter || code == kFnStore || code == kFnUKey; }
// Scenes 1..240, the submaster scenes 1001..1023 and 1101..2000.
bool IsSceneNumber(std::int32_t n) { return (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= 2000); }
}  // namespace

// ENTER, STORE and the object-number keys hand the kind's store its number:
// the typed one, else the key's own, else the level's (TakeStoreNumber).
MessageCode CConsoleCore::StoreByNumber(InputEvent* e, MessageCode (CConsoleCore::*store)(InputEvent*)) {
  // Events that did not come from a key are ignored unless they are ENTER.
  if (!(e->flags & event_flags::kKeyEvent) && e->code != kFnEnter) return msg::Done;
  if (Help.State == 1) return CommonKeyHandler(e);
  return (this->*store)(e);
}

// A playback key on the scene and chase store screens: the level's object
// (typed, or the first free one) goes onto that playback.
MessageCode CConsoleCore::StoreOntoPlaybackKey(InputEvent* e, std::uint32_t type) {
  const std::uint32_t level = ObjectLevelIndex();
  // A scene number counts only above 0, other kinds from 0, so scene 0 is treated as no scene.
  const bool has_number = type == kScene ? Path.ObjectNumbers[level] > 0 : Path.ObjectNumbers[level] >= 0;
  // A typed number always replaces a scene's number but only fills an empty chase. With nothing
  // typed and no number, the first free one is sought, and a failure is returned.
  if (Entry.TypedNumber != keypad::kNoNumber && (type == kScene || !has_number)) {
    Path.ObjectNumbers[level] = Entry.TypedNumber;
    ClearTypedNumber();
  } else if (!has_number) {
    const MessageCode r = type == kScene ? ChooseSceneTarget(true) : ChooseChaseTarget(true);
    if (msg::IsFailure(r)) return r;
  }
  Path.ObjectTypes[level] = type;
  return OnStorePlaybackKey(e);
}

// ENTER or STORE after PB: the object goes onto the playback chosen next.
MessageCode CConsoleCore::StoreAfterPbKey(InputEvent* e, std::uint32_t type) {
  Path.ObjectTypes[ObjectLevelIndex()] = type;
  return OnStorePlaybackKey(e);
}

MessageCode CConsoleCore::OnStoreQlistScreenKey(InputEvent* e) {
  const bool store_key = e->code == kFnEnter || e->code == kFnStore;
  if (!StoreTargets.PbKeyFlag && e->code != kFnKeypad && Entry.TypedNumber != keypad::kNoNumber)
    AddTypedObjectNumber();
  // ENTER or STORE, with AT and a multi-selection active, goes to the editor screen and is
  // redispatched there instead of storing.
  if (store_key && Store.AtFlag && Selections.MultiSelectionFlag) {
    Dispatch.RedispatchFlag = 1;
    return GoToMode(kEditorScreen, 0, 1);
  }
  switch (e->code) {
    case kFnPb: return OnStorePlaybackKeyStart();
    case kFnCue: return OpenQlistCueTarget();
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
    case kFnStore:
      if (StoreTargets.PbKeyFlag) {
        const MessageCode r = StoreAfterPbKey(e, kQlist);
        return msg::IsSuccess(r) ? kCueStored : r;
      }
      return StoreByNumber(e, &CConsoleCore::StoreQlistCueKey);
    case kFnUKey: return StoreByNumber(e, &CConsoleCore::StoreQlistCueKey);
    default: return OnStoreScreenKey(e);
  }
}

// kNone32 lets StoreQlistCue take the Qlist from level 1 and leaves the cue to StoreCueInQlist.
MessageCode CConsoleCore::StoreQlistCueKey(InputEvent*) {
  std::uint32_t cue = kNone32;
  return StoreQlistCue(kNone32, cue);
}

MessageCode CConsoleCore::OnStoreGroupScreenKey(InputEvent* e) {
  if (IsStoreNumberKey(e->code)) return StoreByNumber(e, &CConsoleCore::StoreGroupNumber);
  // The group key's Select Editor soft key picks the editor's fixtures instead of choosing a group
  // target.
  if (e->code == kFnGroup && e->argument == kSelectEditor) return SelectEditorFixtures();
  if (e->code == kFnKeypad) return KeypadEntry(e);
  return OnStoreScreenKey(e);
}

MessageCode CConsoleCore::OnStoreLibraryScreenKey(InputEvent* e) {
  if (IsStoreNumberKey(e->code)) return StoreByNumber(e, &CConsoleCore::StoreLibraryNumber);
  if (e->code == kFnBank) return ChooseLibraryBankTarget(e->argument);
  if (e->code == kFnKeypad) return KeypadEntry(e);
  return OnStoreScreenKey(e);
}

MessageCode CConsoleCore::OnStoreEffectScreenKey(InputEvent* e) {
  if (IsStoreNumberKey(e->code)) return StoreByNumber(e, &CConsoleCore::StoreEffectNumber);
  if (e->code == kFnKeypad) return KeypadEntry(e);
  if (e->code == kFnText) {
    // TEXT names the typed effect; with nothing typed there is none to name.
    if (Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
    // The typed effect becomes the level's number before TEXT goes on to the screen 86 handler.
    Path.ObjectNumbers[ObjectLevelIndex()] = Entry.TypedNumber;
    ClearTypedNumber();
  }
  return OnStoreScreenKey(e);
}

MessageCode CConsoleCore::OnStoreSceneScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind: {
      const std::int32_t n = Path.ObjectNumbers[ObjectLevelIndex()];
      // Only a valid scene number lets this key act: 1..240, 1001..1023 or 1101..2000, so 1050
      // gets IllegalKey.
      if (!IsSceneNumber(n)) return msg::IllegalKey;
      return OnSelectionKindKey(e);
    }
    case kFnPlaybackSelect: return StoreOntoPlaybackKey(e, kScene);
    case kFnPb: return OnStorePlaybackKeyStart();
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
    case kFnStore:
      if (StoreTargets.PbKeyFlag) return StoreAfterPbKey(e, kScene);
      return StoreByNumber(e, &CConsoleCore::StoreSceneNumber);
    case kFnUKey: return StoreByNumber(e, &CConsoleCore::StoreSceneNumber);
    case kFnView: return ViewSceneOnScreen(e->argument == 1);
    default: return OnStoreScreenKey(e);
  }
}

MessageCode CConsoleCore::OnStoreChaseScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnPlaybackSelect: return StoreOntoPlaybackKey(e, kChase);
    case kFnPb: return OnStorePlaybackKeyStart();
    case kFnKeypad: return KeypadEntry(e);
    case kFnStepAlt:
    // STEP opens the step screen of the typed or current chase instead of storing.
    case kFnStep: return OpenChaseStepTarget();
    case kFnEnter:
    case kFnStore:
    // Unlike on the scene screen, an object-number key here also goes through the PB check.
    case kFnUKey:
      if (StoreTargets.PbKeyFlag) return StoreAfterPbKey(e, kChase);
      return StoreByNumber(e, &CConsoleCore::StoreChaseNumber);
    default: return OnStoreScreenKey(e);
  }
}

MessageCode CConsoleCore::OnStoreSnapScreenKey(InputEvent* e) {
  if (IsStoreNumberKey(e->code)) return StoreByNumber(e, &CConsoleCore::StoreSnapNumber);
  if (e->code == kFnKeypad) return KeypadEntry(e);
  return OnStoreScreenKey(e);
}

// The number a store-by-number key names: the typed one, else the object
// key's own, else the one already on the level.
std::int32_t CConsoleCore::TakeStoreNumber(const InputEvent* e) {
  // The fallback is level 1, not the current level, and the typed number is cleared in every case.
  // Typed 12 beats an object key with argument 5; with nothing typed, that key gives 5.
  std::int32_t n = Path.ObjectNumbers[1];
  if (Entry.TypedNumber != keypad::kNoNumber) n = Entry.TypedNumber;
  else if (e->code == kFnUKey) n = static_cast<std::int32_t>(e->argument);
  ClearTypedNumber();
  return n;
}

// Back in the editor after a store by number; the editor cleared when the
// Clear Editor option asks (always for a scene).
void CConsoleCore::ReturnToEditorAfterStore(bool clear_editor, std::uint8_t set) {
  // When the editor screen is already current, the editor is neither re-entered nor cleared.
  if (Modes.CurrentMode.load() == kEditorScreen) return;
  GoToMode(kEditorMode, set, 1);
  if (clear_editor || Header->HasFlag(kClearEditorOption)) ClearEditor(true);
}

MessageCode CConsoleCore::StoreSceneNumber(InputEvent* e) {
  // The home reset of a good store forgets the set; the editor gets it back.
  const std::uint8_t set = Selections.FixtureSet;
  const std::int32_t n = TakeStoreNumber(e);
  // Only the plain scenes 1..240 are stored here, although IsSceneNumber also accepts the higher
  // ranges.
  if (n < 1 || n > 240) return msg::IllegalNumber;
  Path.ObjectTypes[1] = kScene;
  Path.ObjectNumbers[1] = n;
  OpenSceneForEdit();
  SetStoreEventArg(e);
  // The scene screen's handler does the store, and a failure returns before the editor is
  // re-entered or cleared.
  const MessageCode r = RunScreenHandler(ObjectScreenByType[kScene], e);
  if (!msg::IsSuccess(r)) return r;
  ReturnToEditorAfterStore(true, set);
  if (Editor.Selection != nullptr) Editor.Selection->Clear(true);
  return r;
}

MessageCode CConsoleCore::StoreChaseNumber(InputEvent* e) {
  const std::uint8_t set = Selections.FixtureSet;
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > static_cast<std::int32_t>(kMaxChase)) return msg::Error;
  Path.ObjectTypes[1] = kChase;
  Path.ObjectNumbers[1] = n;
  const MessageCode opened = OpenChaseForEdit();
  // A chase that cannot be opened is not stored.
  if (msg::IsFailure(opened)) return opened;
  SetStoreEventArg(e);
  const MessageCode r = RunScreenHandler(ObjectScreenByType[kChase], e);
  if (msg::IsSuccess(r)) ReturnToEditorAfterStore(false, set);
  return r;
}

MessageCode CConsoleCore::OpenChaseStepTarget() {
  // The typed number wins over level 1's number and is consumed even when it is refused.
  const std::int32_t n = Entry.TypedNumber != keypad::kNoNumber ? Entry.TypedNumber : Path.ObjectNumbers[1];
  ClearTypedNumber();
  if (n < 1) return kNoChase;
  Path.ObjectNumbers[1] = n;
  const MessageCode r = OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  // The step screen opens only when the editor screen is not current, but level 2 becomes a step
  // either way.
  if (Modes.CurrentMode.load() != kEditorScreen) GoToMode(kStepScreen, 0, 1);
  Path.ObjectTypes[2] = kStep;
  return msg::Done;
}

MessageCode CConsoleCore::StoreSnapNumber(InputEvent* e) {
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > 72) return msg::Error;
  Path.ObjectTypes[1] = kSnap;
  Path.ObjectNumbers[1] = n;
  SetStoreEventArg(e);
  e->argument |= 0x40;  // the playbacks as they are
  return RunScreenHandler(ObjectScreenByType[kSnap], e);
}

MessageCode CConsoleCore::StoreGroupNumber(InputEvent* e) {
  const std::uint8_t set = Selections.FixtureSet;
  const bool object_key = e->code == kFnUKey;
  const std::int32_t n = TakeStoreNumber(e);
  // Only numbers above 60 are turned away here, with kAutoGroup.
  if (n > 60) return kAutoGroup;
  Path.ObjectTypes[1] = kGroup;
  Path.ObjectNumbers[1] = n;
  // When updating, the group is opened for edit first. An object key naming a group above 0 also
  // selects that group.
  if (CurrentStoreOptions() & store::kUpdate) {
    OpenGroupForEdit();
    if (object_key && n > 0) SelectCurrentGroup(false);
  }
  SetStoreEventArg(e);
  const MessageCode r = RunScreenHandler(ObjectScreenByType[kGroup], e);
  // The selection is cleared after a stored or updated group, and whenever the header flag is set,
  // even if the store failed.
  if ((r == kGroupStored || r == kGroupUpdated || Header->HasFlag(kClearEditorOption)) &&
      Editor.Selection != nullptr)
    Editor.Selection->Clear(true);
  if (msg::IsSuccess(r)) ReturnToEditorAfterStore(false, set);
  return r;
}

MessageCode CConsoleCore::StoreLibraryNumber(InputEvent* e) {
  const std::uint8_t set = Selections.FixtureSet;
  // A library store needs a bank, chosen through the wheel bank or a bank key.
  if (Path.SelectedLibraryBank == kNoBank) return msg::IllegalKey;
  std::int32_t n = TakeStoreNumber(e);
  if (n > 60) {
    // Resetting level 1 to -1 keeps TakeStoreNumber from falling back to the refused number on a
    // later key.
    Path.ObjectNumbers[1] = -1;
    return kAutoLib;
  }
  Path.ObjectTypes[1] = kLib;
  Path.ObjectNumbers[1] = n;
  OpenLibraryForEdit();
  SetStoreEventArg(e);
  const MessageCode r = RunScreenHandler(ObjectScreenByType[kLib], e);
  if (msg::IsSuccess(r)) ReturnToEditorAfterStore(false, set);
  return r;
}

MessageCode CConsoleCore::StoreEffectNumber(InputEvent* e) {
  const std::int32_t n = TakeStoreNumber(e);
  // Outside 1..48, including -1 from an empty level, the effect gets kAutoEffect. Effect and snap
  // stores do not go back to the editor.
  if (n < 1 || n > 48) return kAutoEffect;
  Path.ObjectTypes[1] = kEffect;
  Path.ObjectNumbers[1] = n;
  OpenEffectForEdit();
  SetStoreEventArg(e);
  return RunScreenHandler(ObjectScreenByType[kEffect], e);
}

MessageCode CConsoleCore::StoreQlistCue(std::uint32_t q, std::uint32_t& cue) {
  const std::uint8_t set = Selections.FixtureSet;
  // With no Qlist given, level 1's number is used when it is not negative.
  if (q == kNone32 && Path.ObjectNumbers[1] >= 0) q = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  const MessageCode r = StoreCueInQlist(q, cue);
  if (msg::IsSuccess(r) && Modes.CurrentMode.load() != kEditorScreen) {
    ReturnToEditorAfterStore(false, set);
    // The next channel number starts a new selection, as after a scene.
    if (Editor.Selection != nullptr) Editor.Selection->Clear(true);
  }
  return r;
}

// Stores one cue per selected number, each written to level 2 as a number within its page and
// paged into a cue number of the Qlist. The loop stops once level 2 is negative. The result is the
// last store's, or Error when nothing is selected.
MessageCode CConsoleCore::StoreQlistCues(std::uint32_t q) {
  MessageCode r = msg::Error;
  for (std::uint32_t n = NumberSelection.First(); n != kNone32 && Path.ObjectNumbers[2] >= 0;
       n = NumberSelection.Next(n)) {
    Path.ObjectNumbers[2] = static_cast<std::int32_t>(NumberInPage(n));
    std::uint32_t cue = PagedNumber(q, NumberInPage(n));
    r = StoreQlistCue(q, cue);
  }
  return r;
}

// PB on the scene, chase and Qlist store screens: the target is taken now
// and the playback chosen on screen 86.
MessageCode CConsoleCore::OnStorePlaybackKeyStart() {
  StoreTargets.PbKeyFlag = 1;
  const std::uint32_t level = Path.Level();
  // The current level needs a target before PB: the typed number, else a free scene or chase, else
  // the Qlist on the crossfader.
  if (Path.ObjectNumbers[level] < 0) {
    if (Entry.TypedNumber != keypad::kNoNumber) {
      Path.ObjectNumbers[level] = Entry.TypedNumber;
      ClearTypedNumber();
    } else if (Path.ObjectTypes[level] == kScene) {
      ChooseSceneTarget(true);
    } else if (Path.ObjectTypes[level] == kChase) {
      ChooseChaseTarget(true);
    } else {
      ChooseQlistTarget();
    }
  }
  // The chosen target rides along to the playback choice.
  const std::uint32_t type = Path.ObjectTypes[1];
  const std::int32_t number = Path.ObjectNumbers[1];
  // Level 1's kind and number are saved around GoToMode and written back, so screen 86 starts with
  // that target.
  GoToMode(kStoreScreen, 0, 1);
  Path.ObjectTypes[1] = type;
  Path.ObjectNumbers[1] = number;
  return msg::Done;
}
