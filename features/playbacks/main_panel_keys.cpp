// The fixed keys of the front panel that act on the playbacks and the
// panel's own state: blackout, the fader page, solo and latch, the
// crossfader's GO and BACK, blind, ALL OFF, the wheel banks, the trackball
// locks, paging, the store options, BACK and sound to light. Their help is
// the help column of the rows that run them.
#include "features/playbacks/playbacks.h"

#include <algorithm>

#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/cues/cues.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "controller/screens/soft_key_bar.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {
constexpr std::int64_t kSnapPages = 72;  // PAGE steps snaps 1..72 where no list is shown

constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint32_t kEditorSlot = 0;
constexpr std::uint32_t kTitleBandView = 0x400;
constexpr std::uint32_t kSoundToLightOn = 0x80;

// Marks control i changed and not caught, with its fader group's pending flag.
void TouchControl(CPanelControlState& panel, std::uint32_t i) {
  panel.MarkPanelControlChanged(i);
  panel.SetFaderCaught(i, false);
}

}  // namespace

bool CPlaybackKeys::LatchOn() const { return core_.Services.Engine != nullptr && core_.Services.Engine->Latch != 0; }

// The playback key with SHIFT: the editor's own playback is the one chosen.
MessageCode CPlaybackKeys::SelectEditorPlayback() {
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(kEditorSlot);
  core_.Path.CurrentLevel = 1;
  return msg::Done;
}

// The Qlist playback key while a playback waits to be stored: the store
// screen of the kind that playback takes.
MessageCode CPlaybackKeys::PendingStore(InputEvent*) {
  const std::uint32_t kind = state_.PendingPlaybackState;
  const screen::Id screen = kind < std::size(StoreScreenByType) ? StoreScreenByType[kind] : screen::kMain;
  if (screen == screen::kMain) return msg::IllegalKey;
  core_.GoToMode(screen, 0, 1);
  return msg::Done;
}

MessageCode CPlaybackKeys::ToggleBlackout(InputEvent*) {
  if (core_.Services.Engine) core_.Services.Engine->Blackout ^= 1;
  TouchControl(*core_.Services.Panel, 0);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnPresetFlashKey(InputEvent* e) {
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  if (!press && LatchOn()) return msg::Done;
  const std::uint32_t control = 123 + (e->argument & 1);
  core_.PanelKeys.ToggledControls[control / 32] ^= 1u << (control % 32);
  TouchControl(*core_.Services.Panel, control);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnModeKey(InputEvent*) {
  core_.Services.Panel->SetFaderPage(0, false);
  if (core_.Services.Panel->FaderLayout.load() != 3) core_.Services.Panel->SetFaderMode(0, (core_.Dispatch.StateFlags & state_flag::kKeepFaderCatch) != 0);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnSoloKey(InputEvent*) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep ? ep->ToggleSoloMode() : msg::Done;
}

MessageCode CPlaybackKeys::OnLatchKey(InputEvent*) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep ? ep->ToggleLatch() : msg::Done;
}

MessageCode CPlaybackKeys::OnGoKey(InputEvent* e) {
  const std::uint32_t slot = static_cast<std::uint32_t>(e->value) + 5;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (slot >= kSlotCount || ep == nullptr || ep->Playback(slot) == nullptr)
    return msg::IllegalPlayback;
  if (ep->CueState(slot).qlist == kNone32)
    return e->argument == 0 ? ep->GoFlaggedPots() : ep->ClearGoFlags();
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
    core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
  }
  if (core_.Modes.CurrentMode.load() == screen::kCue && core_.NumberOnCurrentLevel() >= 0) return GoToChosenCue(slot);
  return CCues::Of(core_).GoQlistPlayback(slot, e->argument != 0);
}

// GO on the cue screen sends the crossfader straight to the chosen cue.
MessageCode CPlaybackKeys::GoToChosenCue(std::uint32_t slot) {
  if (!CCues::Of(core_).CueExists(core_.QlistOnLevel1(), static_cast<std::uint32_t>(core_.NumberOnCurrentLevel())))
    return msg::RecordNotFound;
  if (const MessageCode r = CCues::Of(core_).SelectCueNumber(-1); msg::IsFailure(r)) return r;
  core_.ClearTypedNumber();
  return CCues::Of(core_).GoToCueOnPlayback(slot - 5, false);
}

MessageCode CPlaybackKeys::ToggleBlind(InputEvent*) {
  const bool blind = core_.Flags.BlindFlag == 0;
  // The flag says what the editor's playback is: it turns only when the
  // playback turned with it.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) {
    const MessageCode rc = blind ? ep->SetPotBlind(kEditorSlot) : ep->ClearPotBlind(kEditorSlot);
    if (rc != msg::Done) return rc;
  }
  core_.Flags.BlindFlag = blind ? 1 : 0;
  core_.RequestViewUpdates(kTitleBandView);
  return msg::Done;
}

std::uint16_t CPlaybackKeys::AllOffKeyHelp(const InputEvent& e) const {
  const std::uint32_t a = e.argument;
  return (a & 1) == 0 ? kHelpFadeOutAll : (a & 4) ? kHelpCutAllOff : kHelpAllOff;
}

MessageCode CPlaybackKeys::OnAllOffKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (!ep) return msg::Done;
  if ((a & 1) == 0) return ep->GoAllPending();
  ep->ClearMarkedPots();
  return (a & 4) ? ep->FadeOutAllPots() : ep->ReleaseAllPots(true);
}

// The bank already chosen pages its wheels.
std::uint16_t CPlaybackKeys::BankKeyHelp(const InputEvent& e) const {
  return e.argument == CProgrammer::Of(core_).WheelBank() ? kHelpPageWheelBank : kHelpSelectWheelBank;
}

MessageCode CPlaybackKeys::OnBankKey(InputEvent* e) {
  const std::uint32_t bank = e->argument;
  CProgrammer& programmer = CProgrammer::Of(core_);
  if (bank >= CWheelBankPages::kBanks) return msg::Done;
  programmer.SelectWheelBank(bank, !core_.ShiftHeld());
  const CWheelBankPages& pages = programmer.WheelPages();
  programmer.SetParameterBank(bank);
  const std::uint8_t wheel = programmer.LastWheelOfBank()[bank];
  programmer.SetCurrentParameter(wheel < CWheelBankPages::kSlotsPerPage ? pages.CurrentSlot(wheel)
                                                                      : CWheelBankPages::kEmpty);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CPlaybackKeys::OnPageWheelsKey(InputEvent* e) {
  // Only the patch screens page the wheel banks with these keys.
  if (!CPatch::Of(core_).PatchFixtureSelection() || CProgrammer::Of(core_).WheelBank() >= CWheelBankPages::kBanks) return msg::Done;
  CProgrammer::Of(core_).PageWheels(e->argument != 0);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnLockKey(InputEvent* e) {
  const bool x = e->argument == 1;
  // While the wheels scroll the PC's displays the trackball stands for the
  // mouse and its lock keys for the mouse button. The console never presses
  // a button on the desktop for the user, so the key does nothing then.
  if (core_.Display.DisplayScrollFlag) return msg::Done;
  std::uint8_t& presses = x ? state_.XPresses : state_.YPresses;
  if (++presses % 2 == 0) core_.Toggles.AxisLocks ^= x ? 0x1 : 0x2;
  return msg::Done;
}

MessageCode CPlaybackKeys::ToggleStoreOption(InputEvent* e) {
  const std::uint32_t bit = e->argument;
  CStore::Of(core_).StoreOptionsByte() ^= StoreOptionBits(bit);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnBackKey(InputEvent*) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber && core_.PanelKeys.TypingOnLevel) {
    core_.ClearTypedNumber();
    core_.PanelKeys.TypingOnLevel = 0;
    return msg::Done;
  }
  switch (core_.Modes.CurrentMode.load()) {
    case screen::kScrollerAndExternalAddress:
      core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, 0);
      return msg::Done;
    case screen::kDmxAddressPatch: {
      screen::Id previous = screen::kMain;
      std::uint8_t sub = 0;
      core_.PeekPreviousMode(&previous, &sub);
      // Without history the screen goes home below instead.
      if (const MessageCode back = core_.GoBack(); msg::IsFailure(back) && back != msg::Error) return back;
      if (previous == screen::kFixtureProperties || previous == screen::kPatch) return msg::Done;
      core_.GoToMode(previous == screen::kScrollerAndExternalAddress ? screen::kPatch : screen::kMain, 0, 0);
      return msg::Done;
    }
    default: return core_.GoBack();
  }
}

MessageCode CPlaybackKeys::ToggleSoundToLight(InputEvent*) {
  if (!core_.Services.Engine) return msg::Done;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  const bool on = ep ? ep->ToggleSoundToLightEnabled() : false;
  kelvo::ShowHeader& header = *core_.Services.Header;
  if (on)
    header.SystemFlags.fetch_or(kSoundToLightOn);
  else
    header.SystemFlags.fetch_and(~kSoundToLightOn);
  // The engine was checked above, and stopping the pots is refused only without one.
  if (ep) static_cast<void>(ep->StopSoundToLightPots(on ? kelvo::PlaybackKind::kLook : kelvo::PlaybackKind::kEmpty));
  return msg::Done;
}

MessageCode CPlaybackKeys::OnPageKey(InputEvent* e) {
  const bool up = e->argument != 0;
  const bool blocks = core_.ShiftHeld() || (e->flags & event_flags::kShiftLayer) != 0;
  if (e->value <= 0) return core_.PageCurrentList(up, blocks);
  const std::int64_t target = e->value - 1;
  const std::int64_t current = core_.PanelKeys.UKeyPage;
  const bool forward = target > current;
  // Each step moves at least one entry of the list (or one snap), so no
  // more steps than that are ever needed, whatever page the event names.
  const PageGeometry g = core_.CurrentListGeometry(core_.Display.DisplayMode);
  const std::int64_t limit = g.Entries != 0 ? g.Entries : kSnapPages;
  const std::int64_t steps = std::min(forward ? target - current : current - target, limit);
  MessageCode r = msg::Done;
  for (std::int64_t i = 0; i < steps; ++i) r = core_.PageCurrentList(forward, false);
  return r;
}

MessageCode CPlaybackKeys::OnShiftedEnterOrStep(InputEvent* e) {
  if (!core_.ShiftHeld() || state_.PendingPlaybackState != 2) return core_.CommonKeyHandler(e);
  state_.PendingPlaybackState = 0;
  core_.Toggles.PlaybackTarget = 0;
  return msg::Done;
}
