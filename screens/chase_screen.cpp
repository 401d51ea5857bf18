// Screen 7, the chase screen, with its loop count (44) and pattern (45)
// screens. The chase settings edited here also reach the playback whose
// assignment is open (screen 56): that playback takes each changed setting
// at once and keeps it as its own.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "controller/keypad_entry.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::uint32_t kPlaybackType = 8;
constexpr std::uint32_t kEngineStep = 2;
constexpr std::int32_t kLastChase = 72;
constexpr std::uint32_t kMaxLoops = 1000;
// Change-mask bits for the loop count and the pattern, kept in Objects.ChaseLoopChanged beside the
// toggled loop flags and passed as the mask to StoreChaseSetting.
constexpr std::uint32_t kLoopsChanged = 0x10000;
constexpr std::uint32_t kPatternChanged = 0x20000;
constexpr std::uint8_t kStepOptions = 1;  // the store options of chase steps
constexpr std::uint8_t kValuesRedraw = 0x08;  // the command line shows the value

constexpr std::uint32_t kChaseScreen = 7;
constexpr std::uint32_t kStepScreen = 12;
constexpr std::uint32_t kChaseTimes = 17;
constexpr std::uint32_t kLoopsScreen = 44;
constexpr std::uint32_t kPatternScreen = 45;
constexpr std::uint32_t kPropertiesScreen = 56;

// Help entries of the chase keys.
constexpr std::size_t kHelpLoops = 76, kHelpPattern = 77, kHelpManual = 78, kHelpSound = 79,
                      kHelpDirection = 80, kHelpRewind = 81, kHelpAdvanced = 82, kHelpStep = 83,
                      kHelpTime = 84, kHelpRestart = 85, kHelpPreview = 72, kHelpStoreLoops = 132,
                      kHelpStorePattern = 133, kHelpFirstPattern = 135;

// A negative number, meaning none is chosen on the level, fails as well as anything above 72.
bool IsChaseNumber(std::int32_t n) { return n >= 1 && n <= kLastChase; }

}  // namespace

// ---- Screen 7 ----

MessageCode CConsoleCore::OnChaseScreenKey(InputEvent* e) {
  // The layer switch and the settings act on whatever the screen shows.
  switch (e->code) {
    // MORE and BACK are answered here directly; all other keys go to RunObjectScreen with
    // ChaseScreenKeys as the handler.
    case kFnMore: return ToggleAdvancedChaseProperties();
    case kFnBack: return OnChasePropertiesBack();
    default: return RunObjectScreen(e, HandlerOf<&CConsoleCore::ChaseScreenKeys>);
  }
}

MessageCode CConsoleCore::ChaseScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnPrevNext:
      // Stepping to the previous or next chase needs edit mode.
      if (!Flags.EditFlag) return msg::IllegalKey;
      return StepObjectOnScreen(e, kChaseType);
    // Argument 1 asks for the solo preview.
    case kFnView: return PreviewChase(e->argument == 1);
    case kFnPlaybackSelect:
    case kFnUKey: return OpenAssignPlayback(e);
    case kFnEnter: {
      // ENTER opens step 0 of the chase; outside edit mode a successful open also returns to mode
      // 0.
      const MessageCode r = ViewChaseStep(0);
      if (msg::IsSuccess(r) && !Flags.EditFlag) GoToMode(0, 0, 1);
      return r;
    }
    case kFnCopy:
    case kFnMove: return ChooseCopySource(kChaseType, e);
    case kFnStep:
    case kFnStepAlt: return OpenChaseSteps(e->argument == 1);
    case kFnTime: return OpenChaseTimes();
    case kFnExam: return EnterViewScreen();
    case kFnSelectionKind:
      if (!IsChaseNumber(NumberOnCurrentLevel())) return msg::IllegalKey;
      return OnSelectionKindKey(e);
    // Keys not handled here fall to ChaseSettingKey, which screen 56 shares.
    default: return ChaseSettingKey(e);
  }
}

// The settings keys screens 7 and 56 share; the others keep the meaning
// they have on the screen.
MessageCode CConsoleCore::ChaseSettingKey(InputEvent* e) {
  switch (e->code) {
    case kFnLoops: return OpenChaseOptionScreen(kLoopsScreen, kHelpLoops);
    case kFnChasePattern: return OpenChaseOptionScreen(kPatternScreen, kHelpPattern);
    case kFnManual: return ToggleChaseSetting(kelvo::loop_flag::Manual, kHelpManual);
    case kFnSound: return ToggleChaseSetting(kelvo::loop_flag::S2L, kHelpSound);
    case kFnDirection: return ToggleChaseSetting(kelvo::loop_flag::Direction, kHelpDirection);
    case kFnRewind: return ToggleChaseRewind();
    case kFnRestart: return RestartPlaybackChase();
    // On screen 56 the rest go to CommonKeyHandler; on any other screen that reaches this point,
    // to OnMainScreenKey.
    default: return Modes.CurrentMode.load() == kPropertiesScreen ? CommonKeyHandler(e) : OnMainScreenKey(e);
  }
}

MessageCode CConsoleCore::ToggleAdvancedChaseProperties() {
  if (Help.State == 1) return ShowKeyHelp(kHelpAdvanced);
  // The advanced properties are the screen's alternate layer.
  Flags.AlternateLayerFlag ^= 1;
  return msg::Done;
}

MessageCode CConsoleCore::OpenChaseOptionScreen(std::uint32_t screen, std::size_t help) {
  // With Help.State at 1 a key only shows its help entry and changes nothing; this test comes
  // before the chase-number check, so help works with no chase chosen.
  if (Help.State == 1) return ShowKeyHelp(help);
  if (!IsChaseNumber(NumberOnCurrentLevel())) return msg::IllegalKey;
  // The prompt is seeded with the current values, so the option screen opens showing them.
  Prompt.LoopCount = Objects.ChaseLoop.Loops;
  Prompt.ChasePattern = Objects.ChaseLoop.Pattern;
  return GoToMode(screen, 0, 1);
}

MessageCode CConsoleCore::ToggleChaseSetting(std::uint32_t flag, std::size_t help) {
  if (Help.State == 1) return ShowKeyHelp(help);
  if (!IsChaseNumber(NumberOnCurrentLevel())) return msg::IllegalKey;
  // The flag is flipped and also recorded in the change mask, which is what makes
  // ApplyChaseEditsToPlayback and a later store take it.
  Objects.ChaseLoop.flags ^= flag;
  Objects.ChaseLoopChanged |= flag;
  ApplyChaseEditsToPlayback();
  return msg::Done;
}

MessageCode CConsoleCore::ToggleChaseRewind() {
  if (Help.State == 1) return ShowKeyHelp(kHelpRewind);
  // Unlike the other toggles, rewind needs no valid chase number.
  Objects.ChaseLoop.flags ^= kelvo::loop_flag::Rewind;
  Objects.ChaseLoopChanged |= kelvo::loop_flag::Rewind;
  // The playback's own bit flips, whatever the chase says.
  if (kelvo::CPlayback* pb = PlaybackUnderEdit(); pb != nullptr && pb->Pot.Mode == 2) {
    // Only a playback in mode 2 is touched, and only while this guard on Engine is alive.
    EngineBusyGuard busy(Engine);
    pb->Pot.Loop.flags ^= kelvo::loop_flag::Rewind;
    pb->Pot.AssChngMsk |= kelvo::loop_flag::Rewind;
  }
  return msg::Done;
}

kelvo::CPlayback* CConsoleCore::PlaybackUnderEdit() const {
  // Slot 0 means no assignment screen is open.
  return PanelKeys.AssignmentSlot != 0 ? PlaybackInSlot(PanelKeys.AssignmentSlot) : nullptr;
}

void CConsoleCore::ApplyChaseEditsToPlayback() {
  kelvo::CPlayback* pb = PlaybackUnderEdit();
  // Mode 2 is the chase mode, the same value ObjectIsOnPlayback uses for chases.
  if (pb == nullptr || pb->Pot.Mode != 2) return;
  EngineBusyGuard busy(Engine);
  // The whole loop and fade go across together with both change masks, and the masks are not
  // cleared here, so the playback gets every setting marked so far, not only the latest one.
  pb->ApplySettings(Objects.ChaseLoop, Objects.ChaseLoopChanged, Objects.ChaseFade, Objects.ChaseFadeChanged);
}

MessageCode CConsoleCore::RestartPlaybackChase() {
  if (Help.State == 1) return ShowKeyHelp(kHelpRestart);
  kelvo::CPlayback* pb = PlaybackUnderEdit();
  // With no playback under edit, restart does nothing and still reports Done.
  if (pb == nullptr) return msg::Done;
  EngineBusyGuard busy(Engine);
  return pb->RestartChase();
}

MessageCode CConsoleCore::PreviewChase(bool solo) {
  // The plain preview shows entry 72 and the solo one entry 73.
  if (Help.State == 1) return ShowKeyHelp(kHelpPreview + (solo ? 1 : 0));
  const MessageCode r = OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  if (solo) {
    // A solo preview freezes the playbacks unless blind is on, and ViewFrozen records that the
    // view froze them.
    if (!Flags.BlindFlag) {
      FreezePlaybacks();
      ObjectScreens.ViewFrozen = 1;
    }
    ClearEditor(true);
  }
  return RunEditedChase();
}

MessageCode CConsoleCore::OpenChaseSteps(bool insert) {
  if (Help.State == 1) return ShowKeyHelp(kHelpStep);
  if (!IsChaseNumber(NumberOnCurrentLevel())) return msg::IllegalKey;
  const MessageCode r = OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  // The step screen opens with no step chosen (-1); the insert choice, the step store options and
  // the engine's step object type are set for it.
  GoToMode(kStepScreen, 0, 1);
  SetObjectOnLevel(kStepType, -1);
  Prompt.InsertStep = insert ? 1 : 0;
  StoreOptionsField = kStepOptions;
  SetEngineObjectType(kEngineStep);
  return msg::Done;
}

// The chase's fade settings are what the chase times screen edits.
MessageCode CConsoleCore::OpenChaseTimes() {
  if (Help.State == 1) return ShowKeyHelp(kHelpTime);
  if (!IsChaseNumber(NumberOnCurrentLevel())) return msg::IllegalKey;
  Cues().SelectInTime();
  // 255 lies outside the wheel indices 0..11 that OnLoopsWheel stores.
  Prompt.CurrentWheel = 255;
  return GoToMode(kChaseTimes, 0, 1);
}

// BACK on the chase screens, the playback properties and the screens they
// open: those go back to the screen they came from; 7 and 56 first forget
// the number, then go home. The previewed chase stops either way.
MessageCode CConsoleCore::OnChasePropertiesBack() {
  if (Help.State == 1) return ShowKeyHelp(5);
  // The preview and the direct output are released before any change of mode, so they stop however
  // BACK leaves.
  ReleaseEditedChase();
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->ReleaseDirect();
  const std::uint32_t mode = Modes.CurrentMode.load();
  if (mode != kChaseScreen && mode != kPropertiesScreen) {
    // From a screen opened by another one, a playback on level 1 means the way in was screen 56;
    // otherwise it was screen 7.
    if (Path.ObjectTypes[1] == kPlaybackType) return GoToMode(kPropertiesScreen, 1, 0);
    return GoToMode(kChaseScreen, 0, 0);
  }
  // With no number on the level, BACK goes straight home; otherwise it forgets the number and the
  // typed digits first.
  if (NumberOnCurrentLevel() < 0) return GoToMode(0, 0, 1);
  PutOnCurrentLevel(-1);
  ClearTypedNumber();
  return GoBack();
}

// ---- Screen 44, the loop count ----

MessageCode CConsoleCore::OnChaseLoopsScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnLoopsWheel(e);
    case kFnKeypad: {
      const MessageCode r = KeypadEntry(e);
      // Until a number is typed, only the keypad's own result comes back; after that, every keypad
      // event applies the typed number at once.
      if (Entry.TypedNumber == keypad::kNoNumber) return r;
      return SetChaseLoops(Entry.TypedNumber);
    }
    case kFnStore:
    case kFnEnter: {
      const MessageCode r = StoreChaseLoops();
      // Any result but Error goes home.
      if (r != msg::Error) GoToMode(0, 0, 1);
      return r;
    }
    case kFnBack:
      Prompt.CurrentWheel = 255;
      return OnChasePropertiesBack();
    default: return OnChaseScreenKey(e);
  }
}

MessageCode CConsoleCore::OnLoopsWheel(InputEvent* e) {
  // Wheels outside 0..11, or not set to kWheelCount, keep their usual meaning.
  if (e->argument >= 12 || WheelSlots[e->argument].Function != kWheelCount) return HandleWheel(e);
  if (e->value == 0) return msg::Done;
  Prompt.CurrentWheel = static_cast<std::uint8_t>(e->argument);
  // A parameter below 1 gives a step of 1; for example, loops 3 with parameter 5 turned down gives
  // -2, which is raised to 0.
  const std::int32_t step = std::max<std::int32_t>(WheelSlots[e->argument].Parameter, 1);
  const std::int32_t loops = static_cast<std::int32_t>(Objects.ChaseLoop.Loops) + (e->value > 0 ? step : -step);
  return SetChaseLoops(static_cast<std::uint32_t>(std::max(loops, 0)));
}

MessageCode CConsoleCore::SetChaseLoops(std::uint32_t loops) {
  // The upper bound is applied before the 16-bit cast, so 998 plus 5, or a typed 5000, stores
  // 1000.
  Objects.ChaseLoop.Loops = static_cast<std::uint16_t>(std::min(loops, kMaxLoops));
  Objects.ChaseLoopChanged |= kLoopsChanged;
  Prompt.LoopCount = Objects.ChaseLoop.Loops;
  ApplyChaseEditsToPlayback();
  Display.RedrawMask |= kValuesRedraw;
  return msg::Done;
}

// The chase under edit takes the setting and every playback of it hears.
MessageCode CConsoleCore::StoreChaseSetting(std::uint32_t mask) {
  CObjectDirectory::Entry entry;
  // Without an open chase record, or when its directory entry can't be read, nothing is stored.
  if (Store.ChaseUnderEdit.Record == nullptr || Directory == nullptr ||
      !Directory->ReadEntry(Store.ChaseUnderEdit.Handle, entry))
    return msg::Error;
  kelvo::ChaseRecord chase(Store.ChaseUnderEdit.Record, entry.record_size);
  // The stored loop is read back and only the masked fields are taken from the edits, so the
  // chase's other stored settings stay as they were.
  kelvo::LoopSettings loop = chase.Loop();
  loop.CopyMasked(Objects.ChaseLoop, mask);
  chase.SetLoop(loop);
  // The record is changed whether or not entry points exist; only the engine's notice depends on
  // them.
  if (kelvo::CEngineEntryPoints* ep = EntryPoints())
    ep->NotifyChaseSettingsEdited(Store.ChaseUnderEdit.Handle, loop, mask, chase.Fade(), 0);
  // On success this returns 10; the callers here only compare the result with msg::Error.
  return 10;
}

MessageCode CConsoleCore::StoreChaseLoops() {
  if (Help.State == 1) return ShowKeyHelp(kHelpStoreLoops);
  const MessageCode r = StoreChaseSetting(kLoopsChanged);
  if (r == msg::Error) return r;
  GoToMode(kChaseScreen, 0, 1);
  // This is set after returning to screen 7, with the number on level 1 as the message's
  // parameter.
  Display.MessageParams[0] = NumberOnLevel(1);
  return r;
}

// ---- Screen 45, the pattern ----

MessageCode CConsoleCore::OnChasePatternScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnChasePattern: return SetChasePattern(e->argument);
    case kFnStore:
    case kFnEnter: return StoreChasePattern();
    case kFnBack: return OnChasePropertiesBack();
    default: return OnChaseScreenKey(e);
  }
}

MessageCode CConsoleCore::SetChasePattern(std::uint32_t pattern) {
  // The range is checked before help, so a pattern key out of range gives IllegalKey even in help
  // mode; pattern 3 shows entry 137.
  if (pattern < 1 || pattern > kelvo::kChasePatterns) return msg::IllegalKey;
  if (Help.State == 1) return ShowKeyHelp(kHelpFirstPattern + pattern - 1);
  Objects.ChaseLoop.Pattern = static_cast<std::uint8_t>(pattern);
  Objects.ChaseLoopChanged |= kPatternChanged;
  Prompt.ChasePattern = Objects.ChaseLoop.Pattern;
  ApplyChaseEditsToPlayback();
  Display.RedrawMask |= kValuesRedraw;
  return msg::Done;
}

MessageCode CConsoleCore::StoreChasePattern() {
  if (Help.State == 1) return ShowKeyHelp(kHelpStorePattern);
  // With no chase record open, the pattern has already reached the playback under edit live, so
  // BACK is all that is left; with no playback either, it is an Error.
  if (Store.ChaseUnderEdit.Record == nullptr) {
    if (PlaybackUnderEdit() == nullptr) return msg::Error;
    GoBack();
    return msg::Done;
  }
  const MessageCode r = StoreChaseSetting(kPatternChanged);
  // Unlike StoreChaseLoops, this goes home whatever StoreChaseSetting returned.
  GoToMode(0, 0, 1);
  return r;
}
