// The rate screen (1) and the submaster screen (2): the rate and submaster
// wheels on the selected playbacks, their resets, the rate taught from five
// taps on a chase playback's select key, and a submaster level set after AT.
#include "features/chases/chases.h"

#include <algorithm>

#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "tables/screen_records.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"

namespace {

constexpr std::uint32_t kTeachBit = 0x100000;
constexpr std::uint32_t kRateFlags = 0x20 | 0x04;
constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint8_t kRateWheel = 1;
constexpr std::uint8_t kSubmasterWheel = 2;

bool Pressed(const InputEvent* e) { return (e->flags & event_flags::kKeyEvent) != 0; }

}  // namespace

kelvo::CPlayback* CChases::PlaybackOnCurrentLevel() const {
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (n < 1 || static_cast<std::uint32_t>(n) + 4 >= kSlotCount) return nullptr;
  return core_.PlaybackInSlot(static_cast<std::uint32_t>(n) + 4);
}

// ---- Screen 1, rate ----

MessageCode CChases::LeaveRateScreen(InputEvent* e) {
  // The teach ends with or without a playback on the level, and ENTER
  // leaves the screen either way.
  if (rate_.Teach.Running) static_cast<void>(EndRateTeach());
  return CPlaybackKeys::Of(core_).OnBackKey(e);
}

// The "All" soft key shows whether the rate and submaster wheels act on
// every playback.
void CChases::SelectAllPlaybacks(std::uint8_t all) {
  rate_.SelectAll = all;
  core_.Toggles.KeyOption[kFnAll] = all;
}

MessageCode CChases::OnRateKeys(InputEvent* e) {
  switch (e->code) {
    case kFnRate:
      SelectAllPlaybacks(0);
      core_.GoToMode(screen::kRate, 0, 1);
      return msg::Done;
    case kFnSubmaster:
      SelectAllPlaybacks(0);
      core_.GoToMode(screen::kSubmaster, 0, 1);
      return msg::Done;
    case kFnAll:
      SelectAllPlaybacks(rate_.SelectAll ^ 1);
      return msg::Done;
    default: return msg::IllegalKey;
  }
}

MessageCode CChases::OnRateWheel(InputEvent* e) {
  if (e->argument >= 5) return core_.HandleWheel(e);
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (slot.Function != kRateWheel || ep == nullptr) return core_.HandleWheel(e);
  const bool all = rate_.SelectAll != 0;
  switch (slot.Parameter) {
    case 0: return ep->ChangeRateOfSelected(e->value, false, all);
    case 1: return ep->ChangeChaseFadeOfSelected(e->value, all);
    case 2: return ep->ChangeRateOfSelected(e->value, true, all);
    default: return core_.HandleWheel(e);
  }
}

MessageCode CChases::OnResetRate(InputEvent*) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep != nullptr ? ep->ResetRateOfSelected() : msg::Error;
}

MessageCode CChases::OnTeachRate(InputEvent*) {
  if (rate_.Teach.Running) return EndRateTeach();
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  const std::uint32_t level = core_.Path.Level();
  core_.Path.ObjectTypes[level] = kPlayBackType;
  // The entry points fail only without an engine, and then no pot is selected.
  static_cast<void>(ep->ClearPotSelections());
  const std::int32_t n = core_.NumberOnCurrentLevel();
  if (n >= 0) {
    const std::uint32_t slot = static_cast<std::uint32_t>(n) + 4;
    kelvo::CPlayback* pb = slot < kSlotCount ? core_.PlaybackInSlot(slot) : nullptr;
    if (pb == nullptr) return msg::IllegalPlayback;
    // The slot's playback was found just above, so selecting and starting it
    // cannot fail.
    msg::CannotFail(ep->SelectPotForRate(slot, true));
    pb->SetFlags(pb->Flags() & ~kRateFlags);
    ep->UpdateAnyFlagged();
    pb->SetFlags(pb->Flags() | kTeachBit);
    if (pb->StateValue() == kelvo::pb::Waiting) msg::CannotFail(ep->GoPot(slot));
  }
  RateTeachState& t = rate_.Teach;
  t.Running = true;
  t.Taps = 0;
  return msg::Done;
}

MessageCode CChases::EndRateTeach() {
  RateTeachState& t = rate_.Teach;
  t.Running = false;
  t.Taps = 0;
  kelvo::CPlayback* pb = PlaybackOnCurrentLevel();
  if (pb == nullptr) return msg::Error;
  pb->SetFlags(pb->Flags() & ~kTeachBit);
  // The entry points fail only without an engine, and then no pot is selected.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->ClearPotSelections());
  return msg::Done;
}

MessageCode CChases::OnRateSelectKey(InputEvent* e) {
  if (!Pressed(e)) return msg::Done;
  const std::uint32_t p = e->argument;
  const std::uint32_t slot = p + 4;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (!rate_.Teach.Running) {
    return ep != nullptr ? ep->ToggleRateSelect(slot) : msg::Error;
  }
  const kelvo::CPlayback* pb = slot < kSlotCount ? core_.PlaybackInSlot(slot) : nullptr;
  if (pb == nullptr || pb->Pot.Mode != kelvo::PlaybackKind::kChase) return msg::IllegalPlayback;
  const std::int32_t held = core_.NumberOnCurrentLevel();
  if (held == static_cast<std::int32_t>(p)) return TeachTap(slot);
  // Another playback takes over the teach; the held one's teach ends with or
  // without its playback.
  if (held >= 0) static_cast<void>(EndRateTeach());
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(p));
  rate_.Teach.Running = false;
  if (const MessageCode r = OnTeachRate(e); msg::IsFailure(r)) return r;
  return msg::Done;
}

// While a teach runs the select keys tap it; a release does nothing.
std::uint16_t CChases::RateSelectHelp(const InputEvent& e) const {
  return Pressed(&e) && !rate_.Teach.Running ? kHelpRateSelect : kKeyTaken;
}

MessageCode CChases::TeachTap(std::uint32_t slot) {
  RateTeachState& t = rate_.Teach;
  const std::uint64_t now = t.Clock.Widen(core_.Services.Clock != nullptr ? core_.Services.Clock->TickCount() : kelvo::TickCount());
  t.Taps %= RateTeachState::kTaps;
  if (t.Taps == 0) t.FirstTapMs = now;
  t.LastTapMs = now;
  ++t.Taps;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr || core_.PlaybackInSlot(slot) == nullptr) return msg::Error;
  if (t.Taps < RateTeachState::kTaps) return ep->GoPot(slot);
  return FinishRateTeach(slot, nullptr);
}

// The fifth tap: the mean of the four intervals against the chase's mean
// step time gives the rate. An interval too short to measure, or a chase
// without steps, keeps the rate as it was.
MessageCode CChases::FinishRateTeach(std::uint32_t slot, InputEvent* e) {
  RateTeachState& t = rate_.Teach;
  const std::uint64_t interval_ms = (t.LastTapMs - t.FirstTapMs) / (RateTeachState::kTaps - 1);
  t.Taps = 0;
  const kelvo::CPlayback* pb = core_.PlaybackInSlot(slot);
  const std::int32_t step = pb != nullptr ? AverageChaseStepTime(pb->Pot.AssignmentNum) : -1;
  if (interval_ms == 0 || step <= 0) {
    t.Running = false;
    if (const MessageCode r = OnTeachRate(e); msg::IsFailure(r)) return r;
    return msg::Error;
  }
  // Step times are in hundredths of a second: 100 % x step x 10 ms / interval.
  const std::uint64_t percent = 1000 * static_cast<std::uint64_t>(step) / interval_ms;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  // The entry points fail only without an engine, and then no pot has a rate.
  if (ep != nullptr) static_cast<void>(ep->SetRateAll(static_cast<std::uint32_t>(std::min<std::uint64_t>(percent, 100000)), false));
  t.Running = false;
  return OnTeachRate(e);
}

MessageCode CChases::OnRateScreenExit(InputEvent* e, screen::Id from) {
  // The teach ends with or without a playback on the level.
  if (rate_.Teach.Running) static_cast<void>(EndRateTeach());
  // RATE and BACK only close the screen; any other key acts on the screen before.
  if (e->code != kFnRate && e->code != kFnBack) return core_.HandOn(from, e);
  if (const MessageCode back = core_.GoBack(); msg::IsFailure(back)) return back;
  return msg::Done;
}

// ---- Screen 2, submaster ----

MessageCode CChases::SetSubmasterLevelAfterAt(InputEvent* e) {
  rate_.SubmasterAt = 1;
  return OnSubmasterLevelKey(e);
}

MessageCode CChases::TakeSubmasterAt(InputEvent*) {
  rate_.SubmasterAt = 1;
  return msg::Done;
}

MessageCode CChases::OnSubmasterSelectKey(InputEvent* e) {
  if (!Pressed(e)) return msg::Done;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep != nullptr ? ep->ToggleSubmasterSelect(e->argument + 4) : msg::Error;
}

std::uint16_t CChases::SubmasterSelectHelp(const InputEvent& e) const {
  return Pressed(&e) ? kHelpSubmasterSelect : kKeyTaken;
}

MessageCode CChases::OnResetSubmaster(InputEvent*) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep != nullptr ? ep->ResetSubmaster(rate_.SelectAll != 0) : msg::Error;
}

MessageCode CChases::OnSubmasterWheel(InputEvent* e) {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (e->argument >= 5 || ep == nullptr) return core_.HandleWheel(e);
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  if (slot.Function != kSubmasterWheel || slot.Parameter != 0) return core_.HandleWheel(e);
  return ep->ChangeSubmaster(e->value, rate_.SelectAll != 0, 0);
}

MessageCode CChases::OnSubmasterLevelKey(InputEvent* e) {
  const bool at = rate_.SubmasterAt != 0;
  rate_.SubmasterAt = 0;
  static constexpr std::int32_t kLevels[3] = {1, 32768, 65535};
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (!at || e->argument >= 3 || ep == nullptr) return msg::Done;
  return ep->ChangeSubmaster(kLevels[e->argument], rate_.SelectAll != 0, 1);
}

MessageCode CChases::OnSubmasterKeypad(InputEvent* e) {
  if (!rate_.SubmasterAt) return msg::Done;
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedDigits < 2 || core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  const std::uint32_t level = PercentToLevelByte(core_.Entry.TypedNumber);
  core_.ClearTypedNumber();
  rate_.SubmasterAt = 0;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  return ep->ChangeSubmaster(static_cast<std::int32_t>(level * 257), rate_.SelectAll != 0, 1);
}
