// The cue time screen: which time of the cue the keys, the wheels and the
// keypad change (in, out, the three parameter parts, follow, the SMPTE
// event), and storing the edited times into the chosen cues.
#include "features/cues/cues.h"

#include <algorithm>
#include <vector>

#include "controller/shell_port.h"
#include "engine/console_engine_wiring.h"
#include "engine/events_player.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/events_list.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {
// Selector bits as kept in CueEditState::TimeSelector. Follow counts among the time bits, so it
// edits pair 0's time field, while the delay bits pick a pair's delay field.
constexpr std::uint32_t kTimeIn = 2;
constexpr std::uint32_t kTimeOut = 4;
constexpr std::uint32_t kDelayIn = 8;
constexpr std::uint32_t kDelayOut = 16;
constexpr std::uint32_t kFollow = 32;
constexpr std::uint32_t kSmpte = 64;
constexpr std::uint32_t kTimeBits = kTimeIn | kTimeOut | kFollow;
constexpr std::uint32_t kDelayBits = kDelayIn | kDelayOut;
constexpr std::uint32_t kOutBits = kTimeOut | kDelayOut;
// Each key code is an OR of selector bits: In 10 is 2|8, Out 20 is 4|16, Fade 38 is 2|4|32 and
// Delay 24 is 8|16. Follow and SMPTE use their own bit, and Clear is 1.
constexpr std::uint32_t kInKey = 10, kOutKey = 20, kFadeKey = 38, kDelayKey = 24, kClearKey = 1;
constexpr std::uint32_t kWholeCue = 9999;
constexpr std::uint32_t kLongestTime = 360000;     // one hour in hundredths
// 86,400,000 ms, the upper bound of a cue's SMPTE event time.
constexpr std::uint32_t kDayMs = 24u * 3600u * 1000u;
constexpr std::uint32_t kCueEventType = 0;
constexpr std::uint32_t kCueSheetView = 0x20;

// The pair a selector and part name: parts 0..2 are pairs 3..5; the whole
// cue's in is pair 2, out pair 1, follow pair 0.
std::uint32_t PairOf(std::uint32_t selector, std::uint32_t part) {
  // Any selector with neither in nor out bits, such as follow or SMPTE, lands on pair 0 for the
  // whole cue. For example, part 1 gives pair 4 whatever the selector.
  if (part != kWholeCue) return 3 + part;
  if (selector & (kTimeIn | kDelayIn)) return 2;
  if (selector & kOutBits) return 1;
  return 0;
}

// Returns a reference into pairs, so callers can read or write through it. For example, kDelayIn
// with part 2 gives pairs[5].delay. Every caller handles SMPTE before calling, since it would
// otherwise fall on pair 0's delay.
std::uint32_t& FieldOf(kelvo::TimePair* pairs, std::uint32_t selector, std::uint32_t part) {
  kelvo::TimePair& pair = pairs[PairOf(selector, part)];
  return (selector & kTimeBits) ? pair.time : pair.delay;
}

// The next selector of the TIME key: in time, in delay, out time, out
// delay, then each part's time and delay, follow, SMPTE, in time again.
struct TimeStep {
  std::uint32_t selector, part;
};
// Order is the TIME key's cycle, and CycleCueTimeSelector steps to the entry after the current
// one. Parts carry only in-side selectors.
constexpr TimeStep kTimeCycle[] = {{kTimeIn, kWholeCue}, {kDelayIn, kWholeCue}, {kTimeOut, kWholeCue},
                                   {kDelayOut, kWholeCue}, {kTimeIn, 0}, {kDelayIn, 0},
                                   {kTimeIn, 1}, {kDelayIn, 1}, {kTimeIn, 2},
                                   {kDelayIn, 2}, {kFollow, kWholeCue}, {kSmpte, kWholeCue}};
}  // namespace

// Null when the core has no engine wiring; callers check.
kelvo::CEventsPlayer* CCues::CueEvents() const {
  return core_.Services.EngineWiring != nullptr ? &core_.Services.EngineWiring->EventsPlayer() : nullptr;
}

// -1 covers four cases: no events player, no loaded list, no event for the current cue, or an
// event whose time is kNone32.
std::int32_t CCues::CueSmpteTime() const {
  kelvo::CEventsPlayer* events = CueEvents();
  if (events == nullptr || !events->HasList()) return -1;
  const kelvo::EventEntry e = events->FindRecordEvent(CurrentCueId());
  return e.IsEmpty() || e.Time == kNone32 ? -1 : static_cast<std::int32_t>(e.Time);
}

// Refreshes EditedTime from the field the selector and part now name, then mirrors it onto the
// command line's typed number. Units are hundredths, or milliseconds for SMPTE.
void CCues::TakeEditedCueTime() {
  if (state_.TimeSelector & kSmpte) {
    state_.EditedTime = CueSmpteTime();
  } else {
    const std::uint32_t v = FieldOf(snap_edit_.SnapTimes, state_.TimeSelector, state_.TimePart);
    state_.EditedTime = v == kNone32 ? -1 : static_cast<std::int32_t>(v);
  }
  if (state_.EditedTime < 0) {
    core_.ClearTypedNumber();
  } else {
    // The typed number is EditedTime divided by ten and capped at 9999, e.g. 12345 shows as 1234.
    core_.Entry.TypedNumber = static_cast<std::uint16_t>(std::min<std::int32_t>(state_.EditedTime / 10, 9999));
  }
  core_.Display.RedrawMask |= redraw::kCommandLine;
}

MessageCode CCues::OpenCueTimes() {
  // Level 2 must hold a cue number, or nothing opens.
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  core_.Flags.EditFlag = 1;
  state_.TimeSelector = kTimeIn;
  state_.TimePart = kWholeCue;
  // Pair 2 is the whole cue's in pair, matching the kTimeIn / kWholeCue selection just set.
  const std::uint32_t in = snap_edit_.SnapTimes[2].time;
  state_.EditedTime = in == kNone32 ? -1 : static_cast<std::int32_t>(in);
  core_.GoToMode(screen::kCueTimes, 0, 1);
  return msg::Done;
}

MessageCode CCues::CueTimeKey(std::uint32_t key) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  const std::uint32_t had = state_.TimeSelector;
  switch (key) {
    case kInKey:
      state_.TimePart = kWholeCue;
      // In and Out keep the time-or-delay choice and switch side, e.g. on out delay, In gives in
      // delay.
      state_.TimeSelector = (had & kDelayBits) ? kDelayIn : kTimeIn;
      break;
    case kOutKey:
      state_.TimePart = kWholeCue;
      state_.TimeSelector = (had & kDelayBits) ? kDelayOut : kTimeOut;
      break;
    // Delay and Fade keep the current part and side and switch only between time and delay.
    case kDelayKey: state_.TimeSelector = (had & kOutBits) ? kDelayOut : kDelayIn; break;
    case kFadeKey: state_.TimeSelector = (had & kOutBits) ? kTimeOut : kTimeIn; break;
    case kFollow:
      state_.TimePart = kWholeCue;
      state_.TimeSelector = kFollow;
      break;
    case kSmpte:
      state_.TimePart = kWholeCue;
      state_.TimeSelector = kSmpte;
      break;
    case kClearKey: return ClearCueTime();
    case 0: return CycleCueTimeSelector();  // TIME again, or THRU
    default: return msg::IllegalKey;
  }
  // Every selector change reloads the edited value and the typed number.
  TakeEditedCueTime();
  return msg::Done;
}

MessageCode CCues::CycleCueTimeSelector() {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  std::size_t i = 0;
  // Linear search for the current selector and part.
  while (i < std::size(kTimeCycle) &&
         !(kTimeCycle[i].selector == state_.TimeSelector && kTimeCycle[i].part == state_.TimePart))
    ++i;
  // The last entry wraps to the first. A pair not in the cycle, such as out time with a part
  // chosen by Fade, restarts at the first entry (in time, whole cue).
  const TimeStep next = kTimeCycle[i < std::size(kTimeCycle) ? (i + 1) % std::size(kTimeCycle) : 0];
  state_.TimeSelector = next.selector;
  state_.TimePart = next.part;
  TakeEditedCueTime();
  return msg::Done;
}

MessageCode CCues::ChooseCueTimePart(std::uint32_t part) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  // Only parts 0..2 exist; the chosen part also becomes the programmer's wheel bank.
  if (part > 2) return msg::IllegalKey;
  state_.TimePart = part;
  CProgrammer::Of(core_).SetWheelBank(part);
  // A part has one pair, so the side becomes in. Time and follow map to in time; delay and SMPTE
  // map to in delay.
  state_.TimeSelector = (state_.TimeSelector & kTimeBits) ? kTimeIn : kDelayIn;
  TakeEditedCueTime();
  return msg::Done;
}

MessageCode CCues::ClearCueTime() {
  // SMPTE clearing removes the cue's record events. With no events player, only the edited value
  // and typed number are cleared.
  if (state_.TimeSelector & kSmpte) {
    kelvo::CEventsPlayer* events = CueEvents();
    if (events != nullptr) {
      if (const MessageCode r = events->RemoveRecordEvents(CurrentCueId()); msg::IsFailure(r)) return r;
    }
  } else if (state_.TimePart != kWholeCue) {
    FieldOf(snap_edit_.SnapTimes, state_.TimeSelector, state_.TimePart) = kNone32;
  } else {
    const std::uint32_t s = state_.TimeSelector;
    // Clearing the whole cue's in time restores the show's default cue time; the other fields
    // become kNone32.
    if (s & kTimeIn) snap_edit_.SnapTimes[2].time = core_.Services.Header->DefaultTime[kelvo::TimeKind::Cue];
    if (s & kDelayIn) snap_edit_.SnapTimes[2].delay = kNone32;
    if (s & kTimeOut) snap_edit_.SnapTimes[1].time = kNone32;
    if (s & kDelayOut) snap_edit_.SnapTimes[1].delay = kNone32;
    if (s & kFollow) snap_edit_.SnapTimes[0].time = kNone32;
  }
  state_.EditedTime = -1;
  core_.ClearTypedNumber();
  core_.Display.RedrawMask |= redraw::kCommandLine;
  return msg::Done;
}

MessageCode CCues::CueTimeWheel(std::int32_t delta, std::uint32_t parameter) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  if (state_.TimeSelector & kSmpte) return StepCueSmpteTime(delta, parameter);
  // Steps in hundredths per parameter: 0 one second, 1 a tenth, 2 a minute, 3 one hundredth.
  // Values are 64-bit so a large delta cannot overflow before the clamp.
  static constexpr std::int64_t kSteps[] = {100, 10, 6000, 1};
  const std::uint32_t& field = FieldOf(snap_edit_.SnapTimes, state_.TimeSelector, state_.TimePart);
  const std::int64_t from = field == kNone32 ? 0 : field;
  // An unset field starts from 0, and the result stays within 1..kLongestTime. For example, unset
  // with delta 3 at parameter 0 gives 300.
  const std::int64_t v = std::clamp<std::int64_t>(from + kSteps[parameter & 3] * delta, 1, kLongestTime);
  FieldOf(snap_edit_.SnapTimes, state_.TimeSelector, state_.TimePart) = static_cast<std::uint32_t>(v);
  state_.EditedTime = static_cast<std::int32_t>(v);
  core_.Entry.TypedNumber = static_cast<std::uint16_t>(std::min<std::int64_t>(v / 10, 9999));
  core_.Display.RedrawMask |= redraw::kCommandLine;
  return msg::Done;
}

MessageCode CCues::StepCueSmpteTime(std::int32_t delta, std::uint32_t parameter) {
  kelvo::CEventsPlayer* events = CueEvents();
  if (events == nullptr) return msg::Error;
  // Frames per second is at least 1, which keeps the divisions below defined.
  const std::int64_t fps = std::max<std::uint8_t>(core_.Services.Header->SMPTE_Frames, 1);
  // Whole frames throughout: a second, a frame, a minute or an hour a step.
  const std::int64_t steps[] = {fps, 1, 60 * fps, 3600 * fps};
  const std::int32_t now = CueSmpteTime();
  // At 25 fps, 2000 ms becomes 50 frames; one second step makes 75 frames, stored as 3000 ms.
  // Partial frames are dropped.
  const std::int64_t frames = now < 0 ? 0 : static_cast<std::int64_t>(now) * fps / 1000;
  // The last frame of a day, e.g. 2,159,999 at 25 fps.
  const std::int64_t last = static_cast<std::int64_t>(kDayMs / 1000) * fps - 1;
  const std::int64_t f = std::clamp<std::int64_t>(frames + steps[parameter & 3] * delta, 0, last);
  const auto ms = static_cast<std::uint32_t>(f * 1000 / fps);
  const std::uint32_t id = CurrentCueId();
  // The cue keeps at most one record event: the old ones are removed before the new time is added.
  if (const MessageCode r = events->RemoveRecordEvents(id); msg::IsFailure(r)) return r;
  const MessageCode r = events->AddEvent(kCueEventType, id, ms);
  if (msg::IsFailure(r)) return r;
  state_.EditedTime = static_cast<std::int32_t>(ms);
  core_.RequestViewUpdates(kCueSheetView);
  core_.Display.RedrawMask |= redraw::kCommandLine;
  return msg::Done;
}

void CCues::ApplyTypedCueTime() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber || (state_.TimeSelector & kSmpte)) return;
  // The typed number is in tenths: 0 is taken as 1, and 25 becomes 250 hundredths. The result is
  // capped at one hour. Nothing happens with nothing typed or under SMPTE.
  const std::uint32_t typed = core_.Entry.TypedNumber == 0 ? 1 : core_.Entry.TypedNumber;
  const std::uint32_t t = std::min(typed * 10, kLongestTime);
  FieldOf(snap_edit_.SnapTimes, state_.TimeSelector, state_.TimePart) = t;
  state_.EditedTime = static_cast<std::int32_t>(t);
}

MessageCode CCues::CueTimeKeypad(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  if (msg::IsFailure(r)) return r;
  // The typed value is written into the field after each keypad key that does not fail.
  ApplyTypedCueTime();
  return r;
}

MessageCode CCues::StoreCueTimes(std::int32_t step) {
  const std::vector<std::uint32_t> cues = SelectedCueNumbers();
  if (cues.empty()) return msg::Error;
  kelvo::TimePair edited[kelvo::TimePairRecord::kPairs];
  // The edited times are saved first and written back into the editor after each snap is opened.
  // This way every selected cue is stored with the same times, whatever the opening leaves in the
  // editor.
  std::copy(std::begin(snap_edit_.SnapTimes), std::end(snap_edit_.SnapTimes), edited);
  bool stored = true;
  MessageCode failure = msg::Done;
  for (std::uint32_t cue : cues) {
    failure = CObjects::Of(core_).OpenSnapForEdit(PagedNumber(core_.QlistOnLevel1(), cue));
    if (msg::IsFailure(failure)) break;
    // A cue with no snap record stops the loop. The key is then redispatched on the cue editor
    // screen.
    if (CObjects::Of(core_).SnapUnderEdit().Record == nullptr) {
      stored = false;
      break;
    }
    std::copy(std::begin(edited), std::end(edited), snap_edit_.SnapTimes);
    failure = CObjects::Of(core_).StoreEditedSnap();
    if (msg::IsFailure(failure)) break;
  }
  // These clean-ups run whatever the outcome, before any failure is returned.
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.RequestViewUpdates(kCueSheetView);
  core_.ClearTypedNumber();
  if (msg::IsFailure(failure)) return failure;
  if (!stored) {
    core_.GoToMode(screen::kCueEditor, 0, 1);
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  if (step == 0) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::CueStored;
  }
  const MessageCode r = StepCue(step > 0);
  // Stepping past the first or last cue returns to the Qlist screen, while still handing back
  // RecordNotFound.
  if (r == msg::RecordNotFound) {
    core_.GoToMode(screen::kQlist, 0, 1);
  }
  return r;
}
