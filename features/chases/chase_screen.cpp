// Screen 7, the chase screen, with its loop count (44) and pattern (45)
// screens. The chase settings edited here also reach the playback whose
// assignment is open (screen 56): that playback takes each changed setting
// at once and keeps it as its own.
#include "features/chases/chases.h"

#include <algorithm>

#include "controller/engine_busy_guard.h"
#include "controller/keypad_entry.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/help_texts.h"

namespace {

constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::uint32_t kPlaybackType = 8;
constexpr std::int32_t kLastChase = 72;
constexpr std::uint32_t kMaxLoops = 1000;
constexpr std::uint32_t kLoopsChanged = 0x10000;
constexpr std::uint32_t kPatternChanged = 0x20000;
constexpr std::uint8_t kStepOptions = 1;  // the store options of chase steps
constexpr std::uint32_t kFadeKind = 2;    // the time kind of a fade

bool IsChaseNumber(std::int32_t n) { return n >= 1 && n <= kLastChase; }

}  // namespace

// ---- Screen 7 ----

// The keys the object frame leaves to the screen (screen_keys.cpp).
MessageCode CChases::StepChaseOnScreen(InputEvent* e) {
  if (!core_.Flags.EditFlag) return msg::IllegalKey;
  return CObjects::Of(core_).StepObjectOnScreen(e, kChaseType);
}

MessageCode CChases::PreviewChaseKey(InputEvent* e) { return PreviewChase(e->argument == 1); }

// ENTER views the chase's first step; outside an edit the way back is home.
MessageCode CChases::ViewFirstChaseStep(InputEvent*) {
  const MessageCode r = ViewChaseStep(0);
  if (msg::IsSuccess(r) && !core_.Flags.EditFlag) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

MessageCode CChases::CopyChase(InputEvent* e) { return CObjects::Of(core_).ChooseCopySource(kChaseType, e); }

MessageCode CChases::OpenChaseStepsKey(InputEvent* e) { return OpenChaseSteps(e->argument == 1); }

MessageCode CChases::ChaseSelectionKind(InputEvent* e) {
  if (!IsChaseNumber(core_.NumberOnCurrentLevel())) return msg::IllegalKey;
  if (GrabFromEditorWhileCopying()) return msg::Done;
  return core_.OnSelectionKindKey(e);
}

bool CChases::FrameLeavesKeyToScreen() const {
  return core_.Entry.TypedNumber != keypad::kNoNumber || core_.Keypad.range || core_.ObjectIdOnLevel() != kNone32;
}

std::uint16_t CChases::ChaseKeyHelp(const InputEvent& e) const {
  if (!FrameLeavesKeyToScreen()) return 0;
  switch (e.code) {
    case kFnEnter: return kHelpFreezeAndInsert;  // ENTER views the chase's first step
    case kFnView: return e.argument == 1 ? kHelpFreezeAndClear : kHelpFreezeAndInsert;
    case kFnStep:
    case kFnStepAlt: return ChaseOpeningHelp(kHelpStep);
    case kFnTime: return ChaseOpeningHelp(kHelpChaseTimes);
    default: return 0;
  }
}

std::uint16_t CChases::ChaseOpeningHelp(std::uint16_t text) const {
  // As OpenChaseSteps and OpenChaseTimes ask, after the frame has put a
  // typed number on the current level: from the loop count, pattern, times
  // and step screens that level holds no chase.
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  std::int32_t n = typed ? core_.Entry.TypedNumber : core_.NumberOnCurrentLevel();
  // The loop count, pattern and chase times screens hand their keys on to act
  // on the chase's own level (RunChaseScreenKey).
  const screen::Id on = core_.Modes.CurrentMode.load();
  if (!typed && (on == screen::kChaseLoops || on == screen::kChasePattern || on == screen::kChaseTimes))
    n = core_.Path.ObjectNumbers[core_.ObjectLevelIndex()];
  return IsChaseNumber(n) ? text : static_cast<std::uint16_t>(kKeyRefused);
}

MessageCode CChases::OpenChaseLoops(InputEvent*) { return OpenChaseOptionScreen(screen::kChaseLoops); }
MessageCode CChases::OpenChasePattern(InputEvent*) { return OpenChaseOptionScreen(screen::kChasePattern); }
MessageCode CChases::ToggleChaseManual(InputEvent*) { return ToggleChaseSetting(kelvo::loop_flag::Manual); }
MessageCode CChases::ToggleChaseSound(InputEvent*) { return ToggleChaseSetting(kelvo::loop_flag::S2L); }
MessageCode CChases::ToggleChaseDirection(InputEvent*) { return ToggleChaseSetting(kelvo::loop_flag::Direction); }

MessageCode CChases::ToggleAdvancedChaseProperties(InputEvent*) {
  // The advanced properties are the screen's alternate layer.
  core_.Flags.AlternateLayerFlag ^= 1;
  return msg::Done;
}

MessageCode CChases::OpenChaseOptionScreen(screen::Id screen) {
  if (!IsChaseNumber(core_.NumberOnCurrentLevel())) return msg::IllegalKey;
  core_.Prompt.LoopCount = chase_edit_.ChaseLoop.Loops;
  core_.Prompt.ChasePattern = chase_edit_.ChaseLoop.Pattern;
  core_.GoToMode(screen, 0, 1);
  return msg::Done;
}

MessageCode CChases::ToggleChaseSetting(std::uint32_t flag) {
  if (!IsChaseNumber(core_.NumberOnCurrentLevel())) return msg::IllegalKey;
  chase_edit_.ChaseLoop.flags ^= flag;
  chase_edit_.ChaseLoopChanged |= flag;
  ApplyChaseEditsToPlayback();
  return msg::Done;
}

MessageCode CChases::ToggleChaseRewind(InputEvent*) {
  chase_edit_.ChaseLoop.flags ^= kelvo::loop_flag::Rewind;
  chase_edit_.ChaseLoopChanged |= kelvo::loop_flag::Rewind;
  // The playback's own bit flips, whatever the chase says.
  if (kelvo::CPlayback* pb = PlaybackUnderEdit(); pb != nullptr && pb->Pot.Mode == kelvo::PlaybackKind::kChase) {
    EngineBusyGuard busy(core_.Services.Engine);
    pb->Pot.Loop.flags ^= kelvo::loop_flag::Rewind;
    pb->Pot.AssChngMsk |= kelvo::loop_flag::Rewind;
  }
  return msg::Done;
}

void CChases::LoadChaseEditor(const kelvo::FadeSettings& fade, const kelvo::LoopSettings* loop) {
  chase_edit_.ChaseFade = fade;
  if (loop != nullptr) chase_edit_.ChaseLoop = *loop;
}

kelvo::CPlayback* CChases::PlaybackUnderEdit() const {
  return core_.PanelKeys.AssignmentSlot != 0 ? core_.PlaybackInSlot(core_.PanelKeys.AssignmentSlot) : nullptr;
}

void CChases::ApplyChaseEditsToPlayback() {
  kelvo::CPlayback* pb = PlaybackUnderEdit();
  if (pb == nullptr || pb->Pot.Mode != kelvo::PlaybackKind::kChase) return;
  EngineBusyGuard busy(core_.Services.Engine);
  pb->ApplySettings(chase_edit_.ChaseLoop, chase_edit_.ChaseLoopChanged, chase_edit_.ChaseFade, chase_edit_.ChaseFadeChanged);
}

MessageCode CChases::RestartPlaybackChase(InputEvent*) {
  kelvo::CPlayback* pb = PlaybackUnderEdit();
  if (pb == nullptr) return msg::Done;
  EngineBusyGuard busy(core_.Services.Engine);
  return pb->RestartChase();
}

MessageCode CChases::PreviewChase(bool solo) {
  const MessageCode r = CObjects::Of(core_).OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  if (solo) {
    if (!core_.Flags.BlindFlag) {
      CObjects::Of(core_).FreezePlaybacks();
      CObjects::Of(core_).SetViewFrozen();
    }
    CProgrammer::Of(core_).ClearEditor(true);
  }
  return CObjects::Of(core_).RunEditedChase();
}

MessageCode CChases::OpenChaseSteps(bool insert) {
  if (!IsChaseNumber(core_.NumberOnCurrentLevel())) return msg::IllegalKey;
  const MessageCode r = CObjects::Of(core_).OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kChaseStep, 0, 1);
  CObjects::Of(core_).SetObjectOnLevel(kStepType, -1);
  core_.Prompt.InsertStep = insert ? 1 : 0;
  CStore::Of(core_).SetStoreOptionsField(kStepOptions);
  CObjects::Of(core_).SetEngineObjectType(kelvo::entry::kDirectStep);
  return msg::Done;
}

// The chase's fade settings are what the chase times screen edits: read
// from the chase as the screen opens, so a time typed for another chase and
// left is neither shown nor stored here.
MessageCode CChases::OpenChaseTimes(InputEvent*) {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (!IsChaseNumber(n)) return msg::IllegalKey;
  if (const MessageCode r = CObjects::Of(core_).LoadChaseNumberFields(static_cast<std::uint32_t>(n)); msg::IsFailure(r)) return r;
  CProgrammer::Of(core_).SetShownTime(chase_edit_.ChaseFade.FadeTime);
  // The chase's time is a fade, whatever kind a time screen was left on.
  CProgrammer::Of(core_).SetTimeKind(kFadeKind);
  CCues::Of(core_).SelectInTime();
  core_.Prompt.CurrentWheel = 255;
  core_.GoToMode(screen::kChaseTimes, 0, 1);
  return msg::Done;
}

// BACK on the chase screens, the playback properties and the screens they
// open: those go back to the screen they came from; 7 and 56 first forget
// the number, then go home. The previewed chase stops either way.
MessageCode CChases::OnChasePropertiesBack(InputEvent*) {
  CObjects::Of(core_).ReleaseEditedChase();
  // A direct slot with nothing on it has nothing to stop; BACK goes on.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ReleaseDirect());
  const screen::Id mode = core_.Modes.CurrentMode.load();
  if (mode != screen::kChase && mode != screen::kPlaybackProperties) {
    if (core_.Path.ObjectTypes[1] == kPlaybackType) {
      core_.GoToMode(screen::kPlaybackProperties, 1, 0);
      return msg::Done;
    }
    core_.GoToMode(screen::kChase, 0, 0);
    return msg::Done;
  }
  if (core_.NumberOnCurrentLevel() < 0) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::Done;
  }
  core_.PutOnCurrentLevel(-1);
  core_.ClearTypedNumber();
  return core_.GoBack();
}

// ---- Screen 44, the loop count ----

MessageCode CChases::TypeChaseLoops(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  return SetChaseLoops(core_.Entry.TypedNumber);
}

MessageCode CChases::StoreChaseLoopsAndLeave(InputEvent*) {
  const MessageCode r = StoreChaseLoops();
  if (r != msg::Error) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return r;
}

MessageCode CChases::LeaveChaseLoops(InputEvent* e) {
  core_.Prompt.CurrentWheel = 255;
  return OnChasePropertiesBack(e);
}

// The loop, pattern and time screens type on a level of their own; the
// chase screen's keys act on the chase, on the level it stands on. A key that
// leaves the screen enters the next one on that screen's own level.
MessageCode CChases::RunChaseScreenKey(InputEvent* e) {
  const screen::Id from = core_.Modes.CurrentMode.load();
  const std::uint32_t level = core_.Path.CurrentLevel;
  core_.Path.CurrentLevel = core_.ObjectLevelIndex();
  const MessageCode r = core_.RunScreenHandler(screen::kChase, e);
  if (core_.Modes.CurrentMode.load() == from) core_.Path.CurrentLevel = level;
  return r;
}

MessageCode CChases::OnLoopsWheel(InputEvent* e) {
  if (e->argument >= 12 || core_.Screen.WheelSlots[e->argument].Function != kWheelCount) return core_.HandleWheel(e);
  if (e->value == 0) return msg::Done;
  core_.Prompt.CurrentWheel = static_cast<std::uint8_t>(e->argument);
  const std::int32_t step = std::max<std::int32_t>(core_.Screen.WheelSlots[e->argument].Parameter, 1);
  const std::int32_t loops =
      static_cast<std::int32_t>(chase_edit_.ChaseLoop.Loops) + (e->value > 0 ? step : -step);
  return SetChaseLoops(static_cast<std::uint32_t>(std::max(loops, 0)));
}

MessageCode CChases::SetChaseLoops(std::uint32_t loops) {
  chase_edit_.ChaseLoop.Loops = static_cast<std::uint16_t>(std::min(loops, kMaxLoops));
  chase_edit_.ChaseLoopChanged |= kLoopsChanged;
  core_.Prompt.LoopCount = chase_edit_.ChaseLoop.Loops;
  ApplyChaseEditsToPlayback();
  core_.Display.RedrawMask |= redraw::kCommandLine;  // the command line shows the value
  return msg::Done;
}

// The chase under edit takes the setting and every playback of it hears.
MessageCode CChases::StoreChaseSetting(std::uint32_t mask) {
  const CObjects& objects = CObjects::Of(core_);
  CObjectDirectory::Entry entry;
  if (objects.ChaseUnderEdit().Record == nullptr || core_.Services.Directory == nullptr ||
      !core_.Services.Directory->ReadEntry(objects.ChaseUnderEdit().Handle, entry))
    return msg::Error;
  kelvo::ChaseRecord chase(objects.ChaseUnderEdit().Record, entry.record_size);
  kelvo::LoopSettings loop = chase.Loop();
  loop.CopyMasked(chase_edit_.ChaseLoop, mask);
  chase.SetLoop(loop);
  // The entry points fail only without an engine, and then no pot plays the chase.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
    static_cast<void>(ep->NotifyChaseSettingsEdited(objects.ChaseUnderEdit().Handle, loop, mask, chase.Fade(), 0));
  return msg::ChaseStored;
}

MessageCode CChases::StoreChaseLoops() {
  const MessageCode r = StoreChaseSetting(kLoopsChanged);
  if (r == msg::Error) return r;
  core_.GoToMode(screen::kChase, 0, 1);
  core_.Display.MessageParams[0] = core_.NumberOnLevel(1);
  return r;
}

// ---- Screen 45, the pattern ----

MessageCode CChases::ChooseChasePattern(InputEvent* e) { return SetChasePattern(e->argument); }

MessageCode CChases::SetChasePattern(std::uint32_t pattern) {
  if (pattern < 1 || pattern > kelvo::kChasePatterns) return msg::IllegalKey;
  chase_edit_.ChaseLoop.Pattern = static_cast<std::uint8_t>(pattern);
  chase_edit_.ChaseLoopChanged |= kPatternChanged;
  core_.Prompt.ChasePattern = chase_edit_.ChaseLoop.Pattern;
  ApplyChaseEditsToPlayback();
  core_.Display.RedrawMask |= redraw::kCommandLine;  // the command line shows the value
  return msg::Done;
}

MessageCode CChases::StoreChasePattern(InputEvent*) {
  if (CObjects::Of(core_).ChaseUnderEdit().Record == nullptr) {
    if (PlaybackUnderEdit() == nullptr) return msg::Error;
    if (const MessageCode back = core_.GoBack(); msg::IsFailure(back)) return back;
    return msg::Done;
  }
  const MessageCode r = StoreChaseSetting(kPatternChanged);
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}
