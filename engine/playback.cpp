/*
 * Runs one playback slot of the engine. A look or a chase is resolved through the object
 * directory, its cells are unpacked into the from and to value sets, and the fade between them is
 * timed by the pair timers and the per-cell timers, while the work mask tells which cells matter.
 * Commands such as load, go, stop, release and go to cue move the state through Idle, Waiting,
 * Running and Fading, and EndFade decides where a finished fade lands, including a queued
 * assignment. Fade is the per-tick entry: it first crossfades the chain of older instances, then
 * drops the finished ones, then crossfades itself.
 */
#include "engine/playback.h"

#include <algorithm>
#include <new>

#include "engine/cell_pass.h"
#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "engine/rate_curve.h"
#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {

// The panel control that sets the flash keys' level.
constexpr std::uint32_t kFlashLevelControl = 120;
// One bit per time pair, all of them set; LoadTimeSet loads every pair whose bit is set in its
// mask.
constexpr std::uint32_t kAllPairs = (1u << TimePairRecord::kPairs) - 1;
constexpr std::uint8_t kLastPotFader = 20;  // pots 5..24 have the playback faders 1..20
constexpr std::uint8_t kQlistFader = 21;
constexpr std::uint8_t kQlistSecondControl = 22;

// Converts hundredths of a second to timer units; kNone32 gives 0, and a product above 32 bits
// saturates at 0xFFFFFFFF instead of wrapping.
std::uint32_t Units(std::uint32_t hundredths) {
  if (hundredths == kNone32) return 0;
  const std::uint64_t u = std::uint64_t{hundredths} * pb::kTimerUnitsPerHundredth;
  return u > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(u);
}

// Room of a pinned record: its heap block less the directory entry.
std::uint32_t RecordRoom(CObjectDirectory& dir, ObjectHandle h) {
  // A record may be read only up to its heap block less the directory entry and the heap overhead;
  // a block that is no larger gives 0, so no reader gets a negative length.
  const std::uint32_t block = dir.Heap().BlockSize(h);
  const std::uint32_t head = CObjectDirectory::kEntrySize + CHandleHeap::kOverhead;
  return block > head ? block - head : 0;
}

// A pinned record, unpinned when it goes out of scope.
class Pinned {
 public:
  // With no directory or no handle nothing is pinned and get() stays null; every caller tests it
  // before reading.
  Pinned(CObjectDirectory* dir, ObjectHandle h) : dir_(dir) {
    if (dir_ != nullptr && h != kNoHandle) {
      p_ = dir_->PinRecord(h);
      if (p_ != nullptr) room_ = RecordRoom(*dir_, h);
    }
  }
  // The unpin pairs with the pin above, so any early return of a caller holding a Pinned still
  // unpins the record.
  ~Pinned() {
    if (p_ != nullptr) dir_->UnpinRecord(p_);
  }
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  std::uint8_t* get() const { return p_; }
  std::uint32_t room() const { return room_; }

 private:
  CObjectDirectory* dir_;
  std::uint8_t* p_ = nullptr;
  std::uint32_t room_ = 0;
};
}  // namespace

// ---- Timers ----

void PlaybackTimer::Set(std::uint32_t t, std::uint32_t d) {
  // Both halves restart from zero; a time of kNone32 becomes an empty half through Units.
  fade_total = Units(t);
  delay_total = Units(d);
  fade_elapsed = 0;
  delay_elapsed = 0;
}

void PlaybackTimer::Advance(std::uint32_t step) {
  // The delay is used up first, and only the rest of the step reaches the fade. Example: delay 100
  // with 80 gone and a step of 50: 20 ends the delay and 30 goes to the fade.
  if (delay_elapsed < delay_total) {
    const std::uint32_t left = delay_total - delay_elapsed;
    if (step <= left) {
      delay_elapsed += step;
      return;
    }
    delay_elapsed = delay_total;
    step -= left;
  }
  // Comparing the room left with the step keeps the sum from passing the total or overflowing; the
  // fade then stays at its total.
  fade_elapsed = fade_total - fade_elapsed <= step ? fade_total : fade_elapsed + step;
}

// ---- Fade work mask ----

void FadeWorkMask::ClearFlags() {
  // changes_ counts every call to the mask's writers, whether or not a byte changed and even for a
  // cell out of range.
  ++changes_;
  std::fill(bytes_.begin(), bytes_.end(), 0);
  // 0xFFFF marks that no cell is active.
  first_ = 0xFFFF;
  active_ = 0;
}

void FadeWorkMask::Set(std::uint16_t cell, std::uint8_t bits) {
  ++changes_;
  if (cell >= bytes_.size()) return;
  // active_ and first_ change only when the cell's kActive bit flips; rewriting an active cell
  // with other bits keeps the count.
  const bool was = (bytes_[cell] & kActive) != 0;
  bytes_[cell] = bits;
  if ((bits & kActive) && !was) {
    ++active_;
    if (first_ == 0xFFFF || cell < first_) first_ = cell;
  } else if (!(bits & kActive) && was) {
    Remove(cell);
  }
}

void FadeWorkMask::Remove(std::uint16_t cell) {
  ++changes_;
  if (cell >= bytes_.size()) return;
  const bool was = (bytes_[cell] & kActive) != 0;
  bytes_[cell] = 0;
  if (!was) return;
  --active_;
  // Removing the first active cell rescans forward for the next one; no earlier cell can be
  // active, since first_ was the lowest.
  if (cell == first_) {
    first_ = 0xFFFF;
    for (std::size_t c = cell + 1u; c < bytes_.size(); ++c) {
      if (bytes_[c] & kActive) {
        first_ = static_cast<std::uint16_t>(c);
        break;
      }
    }
  }
}

void FadeWorkMask::MarkAll(std::uint8_t bits) {
  ++changes_;
  for (auto& b : bytes_) b |= bits;
  // Only a mark that includes kActive counts every cell as active with the first at 0; an empty
  // mask keeps first_ at 0xFFFF.
  if (bits & kActive) {
    active_ = static_cast<std::uint16_t>(bytes_.size());
    first_ = bytes_.empty() ? 0xFFFF : 0;
  }
}

// ---- Construction ----

CPlayback::CPlayback(const PlaybackContext& ctx, const PlaybackSlotSetup& setup)
    : ctx_(ctx), panel_(ctx_.panel), header_(ctx_.header), slot_(setup.slot), fader_(setup.fader), priority_(setup.priority) {
  // Without a given clock the default clock paces the timers.
  if (ctx_.clock == nullptr) ctx_.clock = &DefaultClock();
  Pot.Reset(Header());
  const std::uint16_t cells = ctx_.cell_count;
  // An array that cannot be had (no memory, or a rig without cells) stays
  // empty, and every pass over it stops at its count.
  static_cast<void>(from_.Init(cells, setup.base_set));
  static_cast<void>(to_.Init(cells, setup.second_set));
  static_cast<void>(scratch_.Init(cells, nullptr));
  mask_.Resize(cells);
  static_cast<void>(step_cells_.Resize(cells));
  stepper_.Init(ctx_.dir, &Pot.Loop);
  // last_tick_ starts at construction time, so the first Fade measures the time from here and not
  // from zero.
  last_tick_ = ctx_.clock->TickCount();
  ClearPlayState(false);
  // A slot given a base set plays it at once: it is Running with every cell marked active and
  // carrying effects, and RebuildMask never rebuilds that mask.
  if (setup.base_set != nullptr) {
    base_ = true;
    state_ = pb::Running;
    mask_.MarkAll(FadeWorkMask::kActive | FadeWorkMask::kFromEffect | FadeWorkMask::kToEffect);
  }
}

// Destroying a slot releases and frees every older instance chained behind it.
CPlayback::~CPlayback() { FreeChain(); }

std::function<std::unique_ptr<IEnginePlayback>(const PlaybackSlotSetup&)> CPlayback::Factory(
    PlaybackContext ctx) {
  return [ctx](const PlaybackSlotSetup& setup) -> std::unique_ptr<IEnginePlayback> {
    // A failed allocation yields an empty pointer instead of an exception, so the caller must test
    // the result.
    return std::unique_ptr<IEnginePlayback>(new (std::nothrow) CPlayback(ctx, setup));
  };
}

const ShowHeader& CPlayback::Header() const {
  return *header_;
}

bool CPlayback::Backwards() const { return (Pot.Loop.flags & loop_flag::Direction) != 0; }

bool CPlayback::IsTemporaryCue() const {
  // Temporary cues are the working copies that ResolveAssignment makes of scene copies: they
  // always run, Stop leaves them alone, and Release takes them to idle without a fade.
  return Pot.Mode == PlaybackKind::kLook && Pot.AssignmentNum >= pb::kFirstTemporaryCue &&
         Pot.AssignmentNum <= pb::kLastTemporaryCue;
}

void CPlayback::MarkChanged() {
  // Slots 32 and up have no bit in the 32-bit change word and are not reported.
  if (ctx_.changed_slots != nullptr && slot_ < 32) ctx_.changed_slots->fetch_or(1u << slot_);
}

void CPlayback::ResetTimers() {
  // Every timer gets a fade of one hundredth and no delay, so what follows a cut is that short
  // fade.
  for (auto& t : timers_) t.Set(1, 0);
  progress1_ = progress2_ = 0;
}

void CPlayback::ClearPlayState(bool full) {
  // Only a full clear resets the pot's assigned settings; the rates, the flags outside
  // KeptOnClear, the cues and the timers are cleared either way.
  if (full) Pot.PartialReset(Header(), false);
  rate_percent_ = 100;
  effect_rate_percent_ = 100;
  flags_ &= pb::KeptOnClear;
  level_param_ = pb::kDimmerId;
  cur_cue_ = next_cue_ = kNoHandle;
  ResetTimers();
  level_fade_ = PlaybackTimer{};
  times_from_pair2_ = false;
}

// Finds the one non-dimmer parameter code shared by every lit cell. An empty look, any lit dimmer
// cell, or two different codes give kDimmerId. Example: lit cells of codes 7 and 7 give 7, while
// codes 7 and 9 give the dimmer.
std::uint16_t CPlayback::LevelParameterOf(const ParamValueArray& look) const {
  std::uint16_t found = pb::kDimmerId;
  bool any = false;
  const std::size_t n = std::min<std::size_t>(look.Count(), ctx_.rig.cells.size());
  for (std::size_t c = 0; c < n; ++c) {
    if (look[c].value == 0) continue;
    const std::uint16_t code = ctx_.rig.cells[c].code;
    if (code == pb::kDimmerId || (any && code != found)) return pb::kDimmerId;
    found = code;
    any = true;
  }
  return found;
}

// While fading, the target look decides; otherwise the look that plays decides.
void CPlayback::RecomputeLevelParameter() { level_param_ = LevelParameterOf(state_ == pb::Fading ? to_ : from_); }

void CPlayback::RecomputeChaseLevelParameter(ObjectHandle stored) {
  // Only a stored step that is the one the stepper starts from changes the level parameter,
  // because a load takes the parameter from that step.
  if (stored != stepper_.Next(kNoHandle, false, Backwards())) return;
  ParamValueArray look(from_.Count(), nullptr);
  // A look that could not get its full cell count is not used, so a partial array never decides
  // the parameter.
  if (look.Count() != from_.Count() || !UnpackLook(stored, look, false)) return;
  level_param_ = LevelParameterOf(look);
}

void CPlayback::SetPotMode(bool on) {
  if (on) {
    // Only the Qlist slot takes pot mode; other slots ignore the request.
    if (slot_ == kQlistSlot) Pot.PotMode = 1;
    return;
  }
  Pot.PotMode = 0;
  // Leaving pot mode releases, with fade, a look taken from a page above 0.
  if (Pot.Mode == PlaybackKind::kLook && Pot.AssignmentNum != kNone32 && PageOf(Pot.AssignmentNum) > 0) Release(true);
}

void CPlayback::SetChaseFlagBits(std::uint32_t bits) {
  if (Pot.Mode == PlaybackKind::kChase) Pot.Loop.flags |= bits;
}

void CPlayback::ClearChaseFlagBits(std::uint32_t bits) {
  if (Pot.Mode == PlaybackKind::kChase) Pot.Loop.flags &= ~bits;
}

void CPlayback::RecomputeRates() {
  // Both percentages come from fader positions through the rate curve and are capped to 16 bits.
  rate_percent_ = static_cast<std::uint16_t>(
      std::min<std::uint32_t>(RatePercentFromPosition(Pot.Fade.RateAmp), 0xFFFF));
  effect_rate_percent_ = static_cast<std::uint16_t>(
      std::min<std::uint32_t>(RatePercentFromPosition(Pot.EffRateAmp), 0xFFFF));
}

void CPlayback::RebuildMask() {
  // The base set's mask, marked all active at construction, is never rebuilt.
  if (base_) return;
  mask_.ClearFlags();
  // Only cells held by both the set and the mask are visited.
  const std::uint16_t n = std::min(from_.Count(), static_cast<std::uint16_t>(mask_.CellCount()));
  const bool fading = state_ == pb::Fading;
  for (std::uint16_t c = 0; c < n; ++c) {
    const CellValue& a = from_[c];
    std::uint8_t bits = 0;
    if (fading && c < to_.Count()) {
      const CellValue& b = to_[c];
      if (a.value != 0 || b.value != 0) bits |= FadeWorkMask::kActive;
      if (b.value == 0) bits |= FadeWorkMask::kToOff;
      // Bit 0 of the cell's attributes keeps kDown off, so such a cell is not treated as falling
      // even when its target is lower.
      const bool ltp = ctx_.cell_attributes != nullptr && (ctx_.cell_attributes[c] & 0x01);
      if (a.value > b.value && !ltp) bits |= FadeWorkMask::kDown;
      if (a.effect.Prim != 0) bits |= FadeWorkMask::kFromEffect;
      if (b.effect.Prim != 0) bits |= FadeWorkMask::kToEffect;
    } else {
      if (a.value != 0) bits |= FadeWorkMask::kActive;
      if (a.effect.Prim != 0) bits |= FadeWorkMask::kFromEffect;
    }
    // A cell dark in both sets is left unmarked even when it has an effect, so the mask does not
    // list it.
    if (bits & FadeWorkMask::kActive) mask_.Set(c, bits);
  }
}

// ---- Looks ----

bool CPlayback::UnpackLook(ObjectHandle h, ParamValueArray& into, bool record_longest) {
  // The record stays pinned until the function returns, which covers both the unpack and the
  // library lookups.
  Pinned rec(ctx_.dir, h);
  if (rec.get() == nullptr) return false;
  LprRecord look(rec.get(), rec.room());
  look.UnpackCells(into, false, true, filter_, ctx_.rig);
  // A cell that refers to a library plays the library's value.
  ResolveLibraryCells(into, lpr::kAnyType, 0);
  if (record_longest) {
    // 0xFFFF stands for no cell. Times of zero or kNone32 never count, and ties keep the lower
    // cell, since only a strictly longer time replaces the one found.
    longest_time_cell_ = longest_delay_cell_ = 0xFFFF;
    longest_time_ = longest_delay_ = 0;
    for (std::uint16_t c = 0; c < into.Count(); ++c) {
      const CellValue& v = into[c];
      if (v.TimeIn != 0 && v.TimeIn != kNone32 && v.TimeIn > longest_time_) {
        longest_time_ = v.TimeIn;
        longest_time_cell_ = c;
      }
      if (v.DelayIn != 0 && v.DelayIn != kNone32 && v.DelayIn > longest_delay_) {
        longest_delay_ = v.DelayIn;
        longest_delay_cell_ = c;
      }
    }
  }
  return true;
}

bool CPlayback::LookTimes(ObjectHandle h, TimePairRecord& out) {
  Pinned rec(ctx_.dir, h);
  if (rec.get() == nullptr) return false;
  LprRecord look(rec.get(), rec.room());
  for (std::uint32_t i = 0; i < TimePairRecord::kPairs; ++i) {
    out.pairs[i].time = look.Time(i);
    out.pairs[i].delay = look.Delay(i);
  }
  return true;
}

// Cells outside the fade table have a floor of 0.
std::uint16_t CPlayback::LowestValue(std::uint32_t cell) const {
  return ctx_.fade_cells != nullptr && cell < ctx_.cell_count ? ctx_.fade_cells[cell].min_value : 0;
}

void CPlayback::CaptureOutput(ParamValueArray& into) {
  // Cells not taken below keep the cleared value, so the capture holds only what this slot plays.
  into.Clear();
  if (ctx_.stage != nullptr) {
    ParamValueArray& values = ctx_.stage->SelectedValues();
    CellOwnerTable& owners = ctx_.stage->SelectedOwners();
    const std::uint32_t n =
        std::min({static_cast<std::uint32_t>(into.Count()), static_cast<std::uint32_t>(values.Count()),
                  owners.Count()});
    const std::uint32_t level = output_level_;
    for (std::uint32_t c = 0; c < n; ++c) {
      // Only cells whose output owner is this slot are captured; cells that another slot won are
      // left to that slot.
      if (owners[c].slot != slot_) continue;
      CellValue v = values[c];
      // The library link is dropped so the captured value stays as it is, and ResolveLibraryCells,
      // which skips library 0, never changes it later.
      v.library = 0;
      // Take the level back out of the level parameter's values.
      const bool levelled = c < ctx_.rig.cells.size() && ctx_.rig.cells[c].code == level_param_;
      // Undoes scaling by the level above the cell's floor: (value - floor) * 65535 / level +
      // floor. Example: floor 0, level 32768 and output 1000 give 1999. Level 0 is skipped to
      // avoid dividing by zero, and 65535 would change nothing. The product fits 32 bits because
      // both factors are at most 65535.
      if (levelled && level >= 1 && level <= 65534 && v.value != 0) {
        const std::uint32_t m = LowestValue(c);
        if (v.value > m) {
          const std::uint32_t up = (v.value - m) * 65535u / level + m;
          v.value = static_cast<std::uint16_t>(std::min<std::uint32_t>(up, 0xFFFF));
        }
      }
      into[c] = v;
    }
    return;
  }
  // Without a stage the output is what the sets give at the fade's progress.
  if (state_ == pb::Running) {
    into.CopyFrom(from_);
  } else if (state_ == pb::Fading) {
    const std::uint32_t p = timers_[2].Progress();
    for (std::uint16_t c = 0; c < into.Count() && c < from_.Count() && c < to_.Count(); ++c) {
      const std::uint16_t a = from_[c].value, b = to_[c].value;
      // Cells dark in both sets stay cleared. A cell takes its other fields from the target when
      // the target is lit, and at progress 0 its value is exactly the start.
      if (a == 0 && b == 0) continue;
      into[c] = b != 0 ? to_[c] : from_[c];
      into[c].value = p == 0 ? a : Interpolate(a, b, p);
    }
  }
}

// ---- Times ----

void CPlayback::LoadTimeSet(const TimePairRecord& times, std::uint32_t pair_mask, bool soft_scaled) {
  // Pair 2 holds the main time, which stands in for any pair without a time of its own.
  const std::uint32_t main = times.pairs[2].time;
  for (std::uint32_t i = 0; i < TimePairRecord::kPairs; ++i) {
    if (!(pair_mask & (1u << i))) continue;
    std::uint32_t t = times.pairs[i].time;
    // A pair without its own time fades in the main time.
    if (t == kNone32) t = main;
    // Soft scaling touches pairs 1 and up; pair 0, the step wait, keeps its time.
    if (soft_scaled && i >= 1 && t != kNone32) t = ChaseStepFadeTime(t, Pot.Fade.SoftLevel);
    timers_[i].Set(t, times.pairs[i].delay);
  }
}

void CPlayback::SetFadeTimes(std::uint32_t t) {
  // Timer 0 is left alone, so the step wait keeps running.
  for (std::uint32_t i = 1; i < TimePairRecord::kPairs; ++i) timers_[i].Set(t, 0);
}

void CPlayback::LoadStepWait() {
  TimePairRecord t;
  // Without a readable current cue, the step wait keeps what it had.
  if (!LookTimes(cur_cue_, t)) return;
  // Timer 0 runs the whole step from its go; the fade part of the step is
  // counted into it when the fade ends.
  timers_[0].Set(t.pairs[2].time == kNone32 ? 0 : t.pairs[2].time, 0);
}

namespace {
// Hundredths of a second left of a timer half.
std::uint32_t Left(std::uint32_t total, std::uint32_t elapsed) {
  const std::uint32_t r = total > elapsed ? total - elapsed : 0;
  // The units left are rounded down to a whole 100 before they are turned into hundredths; a half
  // already finished gives 0.
  return r / 100 * 100 / pb::kTimerUnitsPerHundredth;
}
}  // namespace

void CPlayback::GetRemainingTimes(TimePair out[TimePairRecord::kPairs]) const {
  for (std::uint32_t i = 0; i < TimePairRecord::kPairs; ++i) {
    out[i].time = Left(timers_[i].fade_total, timers_[i].fade_elapsed);
    out[i].delay = Left(timers_[i].delay_total, timers_[i].delay_elapsed);
  }
}

bool CPlayback::GetCellRemainingTimes(std::uint16_t cell, TimePair& out) const {
  // 0xFFFF is the no-cell value of the longest-time fields, so asking for it, or for a cell beyond
  // the target set, gives false.
  if (cell == 0xFFFF || cell >= to_.Count()) return false;
  const PlaybackTimer t = CellTimer(to_[cell]);
  out.time = Left(t.fade_total, t.fade_elapsed);
  out.delay = Left(t.delay_total, t.delay_elapsed);
  return true;
}

// ---- Cues ----

void CPlayback::SetCurrentCue(ObjectHandle h) {
  cur_cue_ = h;
  // CurrStep shows the number within its page, or kNone32 when there is no cue or no directory.
  Pot.CurrStep = h == kNoHandle || ctx_.dir == nullptr ? kNone32 : NumberInPage(ctx_.dir->NumberOf(h));
}

void CPlayback::SetNextCue(ObjectHandle h) {
  next_cue_ = h;
  Pot.NextStep = h == kNoHandle || ctx_.dir == nullptr ? kNone32 : NumberInPage(ctx_.dir->NumberOf(h));
}

MessageCode CPlayback::ResolveAssignment(std::uint32_t id) {
  assigned_ = kNoHandle;
  if (ctx_.dir == nullptr || id == kNone32) return msg::Error;
  // Any id from a page above 0 is played as a look.
  if (PageOf(id) > 0) Pot.Mode = PlaybackKind::kLook;
  // A scene copy on a pot slot is copied into temporary cue kFirstTemporaryCue + (slot -
  // kFirstPotSlot), so each pot slot has its own copy; the pot then reports that number as its
  // assignment.
  if (Pot.Mode == PlaybackKind::kLook && id >= pb::kFirstSceneCopy && id <= pb::kLastSceneCopy &&
      slot_ >= kFirstPotSlot) {
    // A snap's scene copy plays through this slot's own working copy.
    const std::uint32_t temp = pb::kFirstTemporaryCue + slot_ - kFirstPotSlot;
    if (ctx_.dir->CopyObject(CObjectDirectory::kScene, id, temp) != msg::Done) return msg::Error;
    id = temp;
    Pot.AssignmentNum = temp;
  }
  const std::uint32_t kind = Pot.Mode == PlaybackKind::kChase ? CObjectDirectory::kChase : CObjectDirectory::kScene;
  // assigned_ stays kNoHandle on every failure, and callers test for that before stepping.
  assigned_ = ctx_.dir->FindObject(kind, 0, id);
  return assigned_ == kNoHandle ? msg::Error : msg::Done;
}

// ---- Assignment ----

MessageCode CPlayback::LoadScene(std::uint32_t number, std::uint32_t how) {
  if (ctx_.dir == nullptr) return msg::RecordNotFound;
  const ObjectHandle h = ctx_.dir->FindObject(CObjectDirectory::kScene, 0, number);
  TimePairRecord times;
  if (h == kNoHandle || !LookTimes(h, times)) return msg::RecordNotFound;
  // Starting from the pot's current settings lets fields not set here keep their values.
  PotState s = Pot;
  s.AssignmentNum = number;
  // A freshly loaded scene plays its own times at full soft level and full rate.
  s.Fade.SoftLevel = 100;
  s.Fade.RateAmp = 100;
  s.Times = times;
  s.Fade.FadeTime = times.pairs[2].time;
  s.Mode = PlaybackKind::kLook;
  const MessageCode r = ApplyPotState(s, how);
  // A slot acting as crossfader switches to manual crossfade only after a successful load.
  if (msg::IsSuccess(r) && (flags_ & pb::AsCrossfader)) SwitchManualCrossfade(true);
  return r;
}

MessageCode CPlayback::LoadChase(std::uint32_t number, std::uint32_t how) {
  if (ctx_.dir == nullptr) return msg::RecordNotFound;
  const ObjectHandle h = ctx_.dir->FindObject(CObjectDirectory::kChase, 0, number);
  if (h == kNoHandle) return msg::RecordNotFound;
  FadeSettings fade;
  LoopSettings loop;
  {
    // The chase record is read in its own scope, so it is unpinned before the play state changes.
    Pinned rec(ctx_.dir, h);
    if (rec.get() == nullptr) return msg::RecordNotFound;
    ChaseRecord chase(rec.get(), rec.room());
    fade = chase.Fade();
    loop = chase.Loop();
  }
  ClearPlayState(true);
  // A slot with no fader and a level of 0 gets full level, since nothing else would raise it.
  if (fader_ == kNone8 && fader_level_ == 0) fader_level_ = 255;
  PotState s = Pot;
  s.AssignmentNum = number;
  s.Fade = fade;
  s.Loop = loop;
  s.Mode = PlaybackKind::kChase;
  return ApplyPotState(s, how);
}

MessageCode CPlayback::ApplyPotState(const PotState& state, std::uint32_t how) {
  // An empty state means a release with fade.
  if (state.Mode == PlaybackKind::kEmpty) {
    Release(true);
    return msg::Done;
  }
  Pot = state;
  // Outside pot mode the fader level decides. A level above zero turns any how except a wait, and
  // also a wait under Fader Go with the pot fader up, into a fade in at full level. A level of
  // zero under Fader Go waits.
  if (Pot.PotMode == 0) {
    const bool fader_go = Header().HasFlag(SystemFlag::FaderBO);
    if (fader_level_ != 0 && (how != pb::HowWait || (fader_go && PotFaderRaised()))) {
      fader_level_ = 255;
      how = pb::HowFadeIn;
    } else if (fader_level_ == 0 && fader_go) {
      how = pb::HowWait;
    }
  }
  if (how == pb::HowKeep) {
    // HowKeep keeps the current activity: running fades in, idle waits, and in any other state the
    // state's own value is used as the how.
    how = state_ == pb::Running ? pb::HowFadeIn : state_ == pb::Idle ? pb::HowWait : state_.load();
  }
  // A new assignment drops any queued one.
  pending_.reset();
  RecomputeRates();
  const MessageCode r = StartAssignment(how);
  if (!msg::IsSuccess(r)) return r;

  // The cells the steps use, for the overlap test of the tick.
  step_cells_.ClearAll();
  // Both sets are marked so that a fade already under way is covered.
  from_.MarkValues(step_cells_);
  to_.MarkValues(step_cells_);
  RecomputeLevelParameter();
  // A look without dimmers has no level to fade in: it cuts.
  if (level_param_ != pb::kDimmerId && state_ == pb::Fading) ResetTimers();
  if (slot_ == kQlistSlot) {
    if (Pot.Mode == PlaybackKind::kEmpty) Pot.PotMode = 1;
    if (flags_ & pb::ManualArmed) flags_ |= pb::ManualCrossfade;
  }
  // Manual crossfade is kept only for looks whose level parameter is not the dimmer.
  if (level_param_ == pb::kDimmerId) flags_ &= ~pb::ManualCrossfade;
  ApplyFaderPosition();
  flags_ |= pb::JustAssigned;
  return r;
}

MessageCode CPlayback::StartAssignment(std::uint32_t how) {
  if (Pot.Mode == PlaybackKind::kLook) {
    if (ResolveAssignment(Pot.AssignmentNum) != msg::Done) {
      Release(true);
      return msg::RecordNotFound;
    }
    // A temporary cue runs at once, whatever the how.
    if (IsTemporaryCue()) how = pb::HowRun;
    stepper_.SetSingle(assigned_);
    if (how == pb::HowFadeIn) return StartFadeTo(assigned_, false, true, true);
    if (how == pb::HowRun) return RunLook(assigned_);
    return WaitForGo(assigned_);
  }

  // A chase.
  if (ResolveAssignment(Pot.AssignmentNum) != msg::Done) {
    Release(true);
    return msg::RecordNotFound;
  }
  // The kNoStep values remain when the chase record cannot be pinned, which gives an empty step
  // range.
  std::uint8_t first = ChaseRecord::kNoStep, last = ChaseRecord::kNoStep, count = 0;
  {
    Pinned rec(ctx_.dir, assigned_);
    if (rec.get() != nullptr) {
      ChaseRecord chase(rec.get(), rec.room());
      first = chase.First();
      last = chase.Last();
      count = chase.NofSteps();
    }
  }
  const std::uint32_t chase = Pot.AssignmentNum;
  stepper_.SetRange(ChaseStep(chase, first), ChaseStep(chase, last), count);
  // The level fade restarts only from Idle or Waiting, so a chase given to a playing pot keeps its
  // level.
  if (state_ == pb::Idle || state_ == pb::Waiting) level_fade_.Set(Pot.Fade.FadeTime, 0);
  const ObjectHandle start = stepper_.Next(kNoHandle, false, Backwards());
  if (how == pb::HowFadeIn) return StartFadeTo(start, false, true, true);
  // Running needs a first step and is an error without one, while fade in and wait hand a missing
  // step on to StartFadeTo and WaitForGo.
  if (how == pb::HowRun) return start == kNoHandle ? msg::Error : RunLook(start);
  return WaitForGo(start);
}

MessageCode CPlayback::RunLook(ObjectHandle h) {
  // The look plays directly: from_ holds it, to_ is empty and no fade is started.
  from_.Clear();
  UnpackLook(h, from_, false);
  to_.Clear();
  state_ = pb::Running;
  // Running clears any stop or release that was under way.
  flags_ &= ~(pb::Stopping | pb::Releasing);
  SetCurrentCue(h);
  SetNextCue(kNoHandle);
  since_go_ms_ = 0;
  if (Pot.Mode == PlaybackKind::kChase) LoadStepWait();
  RebuildMask();
  MarkChanged();
  return msg::Done;
}

MessageCode CPlayback::WaitForGo(ObjectHandle next) {
  // A release still fading out now ends waiting for the new assignment.
  if (flags_ & pb::Releasing) flags_ = (flags_ & ~pb::Releasing) | pb::Stopping;
  // Stop starts a fade out when the pot plays; SetNextCue comes after it, so the cue given here
  // replaces the one Stop stores.
  const MessageCode r = Stop(false, false, false);
  SetNextCue(next);
  // When Stop started no fade (idle, waiting or a temporary cue), the wait begins now: with
  // Stopping set, EndFade moves to Waiting and, unless an assignment is queued, unpacks the next
  // cue into from_.
  if (!(flags_ & pb::Stopping)) {
    flags_ |= pb::Stopping;
    if (const MessageCode e = EndFade(); msg::IsFailure(e)) return e;
  }
  return r;
}

// With the fader as go (Fader Go Off Zero) a pot whose playback fader stands
// raised plays what it is given, as a fader moved off zero starts it: it
// does not wait for a go that the fader already gave.
bool CPlayback::PotFaderRaised() const {
  // Only pot slots with playback faders 1..20 count, and only while that fader stands off zero.
  return slot_ >= kFirstPotSlot && fader_ >= 1 && fader_ <= kLastPotFader && panel_->Level(fader_) != 0;
}

void CPlayback::ApplyFaderPosition() {
  // No fader, or a fader above 119, leaves the panel alone.
  if (fader_ == kNone8 || fader_ > 119) return;
  // Outside pot mode the Qlist's second control must catch again before it acts.
  if (Pot.PotMode == 0 && fader_ == kQlistFader) panel_->SetFaderCaught(kQlistSecondControl, false);
  // In manual crossfade the fader positions set the fades directly. A byte maps to 0..65535 by
  // *257, reversed faders count down, delays count as done, and each fade's elapsed time is its
  // share. Example: fader 128 gives 32896, so a fade of 1000 units stands at 501. Timer 1 then
  // follows the second fader.
  if (Pot.PotMode == 1 && (flags_ & pb::ManualCrossfade)) {
    const bool inv = (flags_ & pb::FadersReversed) != 0;
    auto pos = [inv](std::uint8_t f) {
      const std::uint32_t p = std::uint32_t{f} * 257u;
      return inv ? 65535u - p : p;
    };
    for (std::uint32_t i = 1; i < TimePairRecord::kPairs; ++i) {
      timers_[i].delay_elapsed = timers_[i].delay_total;
      timers_[i].fade_elapsed =
          static_cast<std::uint32_t>(std::uint64_t{timers_[i].fade_total} * pos(fader_level_) / 65535u);
    }
    timers_[1].fade_elapsed =
        static_cast<std::uint32_t>(std::uint64_t{timers_[1].fade_total} * pos(second_fader_level_) / 65535u);
  }
  // The next tick takes the fader where it stands, without pick-up, whatever
  // the console does with the fader's change and catch bits before it.
  panel_->SetFaderCaught(fader_, true);
  panel_->MarkPanelControlChanged(fader_);
  panel_->RequestPotFaderPosition(fader_);
  if (fader_ == kQlistFader) {
    panel_->SetFaderCaught(kQlistFader, true);
    panel_->MarkPanelControlChanged(kQlistSecondControl);
  }
  // ChannelFadersPending is raised directly, whichever group the fader belongs to.
  panel_->ChannelFadersPending.store(1);
}

MessageCode CPlayback::SetLiveCells(const ParamValueArray& cells) {
  // Live values replace the base set and play at once, without a fade.
  from_.TakeValues(cells);
  state_ = pb::Running;
  RebuildMask();
  return msg::Done;
}

// ---- Release and stop ----

void CPlayback::Release(bool with_fade) {
  bool fading_out = false;
  // A temporary cue, or a look whose level parameter is not the dimmer, goes idle at once and
  // never fades out.
  if (IsTemporaryCue() || level_param_ != pb::kDimmerId) {
    state_ = pb::Idle;
  } else if (with_fade && state_ != pb::Waiting && state_ != pb::Idle) {
    // A fade out that was to end waiting for go ends in the release instead.
    if (state_ == pb::Fading && (flags_ & pb::Stopping)) flags_ = (flags_ & ~pb::Stopping) | pb::Releasing;
    // A stop that is not immediate only starts the fade out: it cannot fail.
    msg::CannotFail(Stop(true, false, false));
    flags_ &= ~pb::ManualCrossfade;
    fading_out = state_ == pb::Fading && (flags_ & pb::Releasing);
  } else {
    state_ = pb::Idle;
  }
  if (flags_ & pb::AsCrossfader) SwitchManualCrossfade(false);
  MarkChanged();
  pending_.reset();
  // The stepper and the assignment are dropped in both branches below; only what the output still
  // fades keeps running.
  stepper_.SetRange(kNoHandle, kNoHandle, 0);
  assigned_ = kNoHandle;
  if (fading_out) {
    // The output fades to nothing under the running timers and the end of
    // that fade releases without fade; only the assignment goes now.
    Pot.PartialReset(Header(), false);
    cur_cue_ = kNoHandle;
    SetNextCue(kNoHandle);
  } else {
    Pot.Mode = PlaybackKind::kEmpty;
    Pot.AssignmentNum = kNone32;
    ClearPlayState(true);
    state_ = pb::Idle;
    from_.Clear();
    to_.Clear();
    RebuildMask();
  }
  // Only the slot's own playback owns the chain; an older instance that
  // ends its fade leaves its neighbours alone.
  if (prev_ == nullptr) FreeChain();
}

MessageCode CPlayback::Stop(bool release, bool immediate, bool clear_manual) {
  // Waiting pots and temporary cues have nothing to stop and report success.
  if (state_ == pb::Waiting || IsTemporaryCue()) return msg::Done;
  MarkChanged();
  if (state_ == pb::Idle) {
    // An idle pot with an assignment is put to waiting; an empty one stays idle.
    if (Pot.Mode != PlaybackKind::kEmpty) state_ = pb::Waiting;
    return msg::Done;
  }
  if (immediate) {
    // An immediate stop ends now. With no next cue the current one is kept to wait on, so the next
    // go resumes at it.
    if (next_cue_ == kNoHandle) SetNextCue(cur_cue_);
    flags_ |= pb::Stopping;
    return EndFade();
  }
  // A stop or release already fading out is not restarted; a second call only applies
  // clear_manual.
  if (!(flags_ & (pb::Stopping | pb::Releasing))) {
    flags_ &= ~(pb::Hold | pb::ManualCrossfade);
    const bool was_fading = state_ == pb::Fading;
    // The fade out starts from what the output shows now, captured through scratch_, and fades to
    // an empty set in the header's Time.
    CaptureOutput(scratch_);
    from_.CopyFrom(scratch_);
    // A fade cut off midway has no current cue, because the output lies between two cues.
    if (was_fading) SetCurrentCue(kNoHandle);
    to_.Clear();
    for (std::uint32_t i = 1; i < TimePairRecord::kPairs; ++i) timers_[i].Set(Header().Time, 0);
    if (release) {
      flags_ |= pb::Releasing;
    } else {
      flags_ |= pb::Stopping;
      if (cur_cue_ != kNoHandle) SetNextCue(cur_cue_);
    }
    state_ = pb::Fading;
    RebuildMask();
  }
  if (clear_manual) flags_ &= ~pb::ManualCrossfade;
  return msg::Done;
}

// ---- Fades ----

MessageCode CPlayback::StartFadeTo(ObjectHandle cue, bool cut, bool use_cue_times, bool capture_now) {
  // No cue means stopping: a cut stops at once, and anything else fades out to waiting.
  if (cue == kNoHandle) return Stop(false, cut, false);
  // A fade starts from the live output when asked or when a fade is already under way. A running
  // pot without overlap keeps from_ as it is, and any other state starts from nothing.
  if (capture_now || state_ == pb::Fading) {
    CaptureOutput(scratch_);
    from_.CopyFrom(scratch_);
  } else if (state_ != pb::Running || (flags_ & pb::Overlaps)) {
    from_.Clear();
  }
  // A building chase step adds to what plays, so the target starts as a copy of the start.
  if (Pot.Mode == PlaybackKind::kChase && Pot.Loop.Pattern == chase::kBuild && stepper_.BuildAddsTo(cue, Backwards())) {
    to_.CopyFrom(from_);
  } else {
    to_.Clear();
  }
  UnpackLook(cue, to_, true);

  // A cut takes the one-hundredth reset. A pot with its own times (LprTmChng) uses them for every
  // pair. Otherwise the cue's own times are used, soft scaled only for a chase given
  // use_cue_times.
  if (cut) {
    ResetTimers();
  } else if (Pot.LprTmChng != 0) {
    LoadTimeSet(Pot.Times, kAllPairs, false);
  } else {
    TimePairRecord times;
    if (LookTimes(cue, times)) LoadTimeSet(times, kAllPairs, use_cue_times && Pot.Mode == PlaybackKind::kChase);
  }
  StartCellTimers(cut);
  // Cells this playback did not hold start from what the stage showed.
  if (ctx_.stage != nullptr) {
    ParamValueArray& last = ctx_.stage->LastOutput();
    const std::uint16_t n = std::min({from_.Count(), to_.Count(), last.Count()});
    for (std::uint16_t c = 0; c < n; ++c) {
      if (to_[c].value != 0 && from_[c].value == 0) from_[c].value = last[c].value;
    }
  }
  // Starting from anything but Running drops the current cue, since the output is not one cue's
  // look.
  if (state_ != pb::Running) SetCurrentCue(kNoHandle);
  flags_ &= ~pb::FadeStartCleared;
  state_ = pb::Fading;
  SetNextCue(cue);
  since_go_ms_ = 0;
  RebuildMask();
  MarkChanged();
  return msg::Done;
}

void CPlayback::StartCellTimers(bool cut) {
  cell_times_ = false;
  for (std::uint16_t c = 0; c < to_.Count(); ++c) {
    CellValue& v = to_[c];
    PlaybackTimer t;
    // Per-cell times apply only when they are enabled, the fade is not a cut, and the cell carries
    // a time or delay. Every other cell gets an empty timer, which wipes any timer left from an
    // earlier fade.
    if (!per_cell_times_off_ && !cut && (v.TimeIn != 0 || v.DelayIn != 0)) t.Set(v.TimeIn, v.DelayIn);
    StoreCellTimer(v, t);
    // cell_times_ lets the tick skip the per-cell pass when no cell has a timer.
    if (t.fade_total != 0 || t.delay_total != 0) cell_times_ = true;
  }
}

MessageCode CPlayback::RefreshFromStage() {
  if (ctx_.stage != nullptr) {
    const ParamValueArray& last = ctx_.stage->LastOutput();
    const std::uint16_t n = std::min({from_.Count(), to_.Count(), last.Count()});
    for (std::uint16_t c = 0; c < n; ++c) {
      // Cells held by either set restart from the stage's last output, and every fade pair and
      // cell timer restarts, so the fade goes on from what is shown.
      if (from_[c].HasValue() || to_[c].HasValue()) from_[c].value = last[c].value;
    }
  }
  for (std::uint32_t i = 1; i < TimePairRecord::kPairs; ++i) timers_[i].Set(Header().Time, 0);
  StartCellTimers(false);
  state_ = pb::Fading;
  RebuildMask();
  MarkChanged();
  return msg::Done;
}

MessageCode CPlayback::EndFade() {
  // A release fade ends by releasing without a fade.
  if (flags_ & pb::Releasing) {
    Release(false);
    return msg::Done;
  }
  if (flags_ & pb::Stopping) {
    state_ = pb::Waiting;
    if (pending_) {
      // The stop has ended: the pending assignment waits for go as on a pot
      // that was waiting, loaded and no longer stopping.
      flags_ &= ~pb::Stopping;
      std::unique_ptr<PotState> go = std::move(pending_);
      return ApplyPotState(*go, pb::HowWait);
    }
    // Without a queued assignment, the pot waits showing the next cue's look in from_, with no
    // current cue.
    from_.Clear();
    to_.Clear();
    UnpackLook(next_cue_, from_, false);
    SetCurrentCue(kNoHandle);
  } else {
    // A normal end makes the target the playing look and the next cue the current one.
    from_.CopyFrom(to_);
    SetCurrentCue(next_cue_);
    SetNextCue(kNoHandle);
    state_ = pb::Running;
    // Automatic chases start the wait for their next step; manual crossfade, hold and manual loops
    // time no steps.
    if (Pot.Mode == PlaybackKind::kChase && !(flags_ & (pb::ManualCrossfade | pb::Hold)) &&
        !(Pot.Loop.flags & loop_flag::Manual))
      LoadStepWait();
  }
  RebuildMask();
  flags_ &= ~pb::FadeStartCleared;
  // Both ends that reach here set FadeCompleted; a queued assignment returns earlier.
  flags_ |= pb::FadeCompleted;
  MarkChanged();
  return msg::Done;
}

MessageCode CPlayback::Go(std::uint32_t direction, bool cut) {
  const std::uint32_t was = flags_;
  // A fader go outside a fade switches to manual crossfade; any other go, or a fader go during a
  // fade, switches it off.
  if (direction == pb::GoFaders && state_ != pb::Fading) {
    flags_ |= pb::ManualCrossfade;
  } else {
    flags_ &= ~pb::ManualCrossfade;
  }
  // Any go except an automatic one first plays a queued assignment; AssignState 1 fades in, and
  // any other value is used as the how.
  if (direction != pb::GoAuto && pending_) {
    std::unique_ptr<PotState> go = std::move(pending_);
    return ApplyPotState(*go, go->AssignState == 1 ? pb::HowFadeIn : go->AssignState);
  }
  // Nothing plays while idle or releasing, so the go is refused.
  if (state_ == pb::Idle || (flags_ & pb::Releasing)) return msg::IllegalPbCommand;
  const std::uint32_t held = pb::Hold | pb::ManualCrossfade | pb::Flag80;
  // A go key on a held or manual pot only lifts the hold; a look or a fade under way stays where
  // it is.
  if (direction == pb::GoKey && (was & held)) {
    flags_ &= ~held;
    if (Pot.Mode == PlaybackKind::kLook || state_ == pb::Fading) return msg::Done;
  }
  const bool back = Backwards();
  if (state_ == pb::Running || state_ == pb::Fading) {
    // A held running pot ignores automatic steps; only a fader go moves it on.
    if (state_ == pb::Running && (flags_ & held) && direction != pb::GoFaders) return msg::Done;
    const bool stopping = state_ == pb::Fading && (flags_ & pb::Stopping);
    const ObjectHandle from = state_ == pb::Running ? cur_cue_ : next_cue_;
    // During a stop's fade out the go moves to the cue the stop was to wait on; otherwise the
    // stepper gives the step after the cue that plays or is arriving.
    ObjectHandle h = stopping ? next_cue_ : stepper_.Next(from, true, back);
    // At the end of the steps the counters are reset. An automatic go then gets no cue, and
    // StartFadeTo stops; a manual go repeats a look's cue or asks a chase's stepper once more.
    if (h == kNoHandle) {
      stepper_.ResetCounters();
      if (direction != pb::GoAuto) h = Pot.Mode == PlaybackKind::kLook ? from : stepper_.Next(from, false, back);
    }
    since_go_ms_ = 0;
    return StartFadeTo(h, cut, true, false);
  }
  // Waiting for go.
  flags_ &= ~pb::Hold;
  // A rewinding chase starts again from its first step on each go from waiting.
  if (Pot.Mode == PlaybackKind::kChase && (Pot.Loop.flags & loop_flag::Rewind)) {
    stepper_.ResetCounters();
    SetNextCue(kNoHandle);
  }
  if (Pot.Mode == PlaybackKind::kChase && assigned_ == kNoHandle) return msg::Error;
  ObjectHandle h = next_cue_;
  // Without a stored next cue, a chase takes the stepper's start and a look takes its assignment.
  if (h == kNoHandle) h = Pot.Mode == PlaybackKind::kChase ? stepper_.Next(kNoHandle, false, back) : assigned_;
  if (Pot.Mode == PlaybackKind::kChase) level_fade_.Set(Pot.Fade.FadeTime, 0);
  since_go_ms_ = 0;
  // A look whose level parameter is not the dimmer cuts, as it has no level to fade in.
  return StartFadeTo(h, cut || (Pot.Mode == PlaybackKind::kLook && level_param_ != pb::kDimmerId), true, true);
}

MessageCode CPlayback::GoToCue(std::uint32_t id, bool cut) {
  // On an empty pot, go to cue loads that scene and fades it in.
  if (Pot.Mode == PlaybackKind::kEmpty) return LoadScene(id, pb::HowFadeIn);
  if (ctx_.dir == nullptr) return msg::RecordNotFound;
  const ObjectHandle h = ctx_.dir->FindObject(CObjectDirectory::kScene, 0, id);
  if (h != kNoHandle) {
    Pot.AssignmentNum = id;
    if (ResolveAssignment(id) != msg::Done) {
      Release(true);
      return msg::RecordNotFound;
    }
    stepper_.SetSingle(assigned_);
    flags_ |= pb::JustAssigned;
  }
  // A cue that was not found is passed on as no cue, which stops the pot.
  const MessageCode r = StartFadeTo(h == kNoHandle ? kNoHandle : assigned_, cut, true, false);
  if (!msg::IsSuccess(r)) return r;
  // The cells the steps use are the cue's now, as the to set holds them:
  // the overlap test of the tick must not go on with the cells of whatever
  // the pot was given before the cue list moved on.
  if (h != kNoHandle) {
    // The step cells are replaced only when the cue was found, because a failed lookup leaves the
    // old assignment in place.
    step_cells_.ClearAll();
    to_.MarkValues(step_cells_);
  }
  // Going to a cue puts the Qlist slot into pot mode and turns on manual crossfade where it is
  // armed.
  if (slot_ == kQlistSlot) Pot.PotMode = 1;
  if (flags_ & pb::ManualArmed) flags_ |= pb::ManualCrossfade;
  return r;
}

void CPlayback::SwitchManualCrossfade(bool on) {
  if (Pot.Mode != PlaybackKind::kLook) return;
  if (on) {
    // Switching on holds the present look in both sets, so the crossfade starts with no
    // difference; cell_times_ makes the per-cell pass run.
    if (!(flags_ & pb::ManualCrossfade)) {
      to_.CopyFrom(from_);
      cell_times_ = true;
    }
    Pot.PotMode = 1;
    flags_ |= pb::ManualCrossfade;
  } else {
    // Switching off keeps the target as the playing look.
    from_.CopyFrom(to_);
    Pot.PotMode = 0;
    flags_ &= ~pb::ManualCrossfade;
  }
}

// ---- Object notifications ----

ObjectHandle CPlayback::ChaseStep(std::uint32_t chase, std::uint8_t index) {
  // Step indices are zero-based; the step object is numbered index + 1 under the chase.
  if (index == ChaseRecord::kNoStep || ctx_.dir == nullptr) return kNoHandle;
  return ctx_.dir->FindObject(CObjectDirectory::kChaseStep, chase, PagedNumber(chase, index + 1u));
}

bool CPlayback::IsOwnStep(ObjectHandle h) {
  if (Pot.Mode != PlaybackKind::kChase || ctx_.dir == nullptr || h == kNoHandle) return false;
  CObjectDirectory::Entry e;
  // A step belongs to the pot only when the directory lists it as a chase step whose parent is the
  // assigned chase.
  return ctx_.dir->ReadEntry(h, e) && e.kind == CObjectDirectory::kChaseStep && e.parent == Pot.AssignmentNum;
}

void CPlayback::ObjectStored(ObjectHandle h) {
  if (h == kNoHandle) return;
  bool changed = false;
  // A stored cue that plays or is arriving is reloaded into its set at once.
  if (h == cur_cue_) {
    from_.Clear();
    UnpackLook(h, from_, false);
    changed = true;
  }
  if (h == next_cue_) {
    to_.Clear();
    UnpackLook(h, to_, true);
    changed = true;
  }
  if (IsOwnStep(h)) {
    step_cells_.ClearAll();
    from_.MarkValues(step_cells_);
    to_.MarkValues(step_cells_);
    TimePairRecord t;
    // A page-0 chase whose times the pot did not change takes the stored step's time as its fade
    // time, with soft level and rate back at 100.
    if (PageOf(Pot.AssignmentNum) == 0 && Pot.TmChngMsk == 0 && LookTimes(h, t)) {
      Pot.Fade.FadeTime = t.pairs[2].time;
      Pot.Fade.SoftLevel = 100;
      Pot.Fade.RateAmp = 100;
      RecomputeRates();
    }
    RecomputeChaseLevelParameter(h);
    changed = true;
  }
  if (changed) {
    // A scene stored again while it plays gives its fader the parameter
    // that a fresh load would give it (a chase's, above, by its first step).
    if (Pot.Mode == PlaybackKind::kLook && (h == cur_cue_ || h == next_cue_)) RecomputeLevelParameter();
    RebuildMask();
    MarkChanged();
  }
}

void CPlayback::ObjectDeleted(ObjectHandle h) {
  // A look releases when any of its cues or its assignment goes; a chase releases when the chase
  // itself goes.
  if (h == kNoHandle || Pot.Mode == PlaybackKind::kEmpty) return;
  if (Pot.Mode == PlaybackKind::kLook) {
    if (h == cur_cue_ || h == next_cue_ || h == assigned_) Release(true);
    return;
  }
  if (h == assigned_) {
    Release(true);
    return;
  }
  if (!IsOwnStep(h)) return;
  // The stepper needs the step's neighbours, so this runs before it goes.
  stepper_.RemoveStep(h);
  if (h == cur_cue_) SetCurrentCue(kNoHandle);
  if (h == next_cue_) SetNextCue(kNoHandle);
  // A chase left without steps releases.
  if (stepper_.First() == kNoHandle) Release(true);
  MarkChanged();
}

void CPlayback::ChaseEdited(bool forced) {
  if (Pot.Mode != PlaybackKind::kChase || ctx_.dir == nullptr) return;
  const std::uint32_t chase = Pot.AssignmentNum;
  std::uint8_t first, last, count;
  FadeSettings fade;
  LoopSettings loop;
  {
    Pinned rec(ctx_.dir, ctx_.dir->FindObject(CObjectDirectory::kChase, 0, chase));
    if (rec.get() == nullptr) {
      Release(true);
      return;
    }
    ChaseRecord c(rec.get(), rec.room());
    first = c.First();
    last = c.Last();
    count = c.NofSteps();
    fade = c.Fade();
    loop = c.Loop();
  }
  // An empty chase, or one without a first step, releases.
  if (count == 0 || first == ChaseRecord::kNoStep) {
    Release(true);
    return;
  }
  stepper_.SetRange(ChaseStep(chase, first), ChaseStep(chase, last), count);
  // Fields the pot changed itself keep the pot's values unless forced.
  ApplyChaseSettings(loop, forced ? 0xFFFFFFFFu : ~Pot.AssChngMsk, fade,
                     forced ? 0xFFFFFFFFu : ~Pot.TmChngMsk);
}

void CPlayback::ApplyChaseSettings(const LoopSettings& loop, std::uint32_t loop_mask,
                                   const FadeSettings& fade, std::uint32_t fade_mask) {
  stepper_.ApplyLoopSettings(loop, loop_mask);
  Pot.Fade.CopyMasked(fade, fade_mask);
  RecomputeRates();
  MarkChanged();
}

void CPlayback::ApplySettings(const LoopSettings& loop, std::uint32_t loop_mask, const FadeSettings& fade,
                              std::uint32_t fade_mask) {
  ApplyChaseSettings(loop, loop_mask, fade, fade_mask);
  // The masks are kept so that a later ChaseEdited leaves these fields with the pot's values.
  Pot.AssChngMsk |= loop_mask;
  Pot.TmChngMsk |= fade_mask;
}

MessageCode CPlayback::RestartChase() {
  if (Pot.Mode != PlaybackKind::kChase || state_ == pb::Idle || (flags_ & pb::Releasing)) return msg::IllegalPbCommand;
  stepper_.ResetCounters();
  // A waiting chase only forgets its next cue, so the next go starts from the reset stepper.
  if (state_ == pb::Waiting) {
    SetNextCue(kNoHandle);
    MarkChanged();
    return msg::Done;
  }
  const ObjectHandle first = stepper_.Next(kNoHandle, false, Backwards());
  if (first == kNoHandle) return msg::IllegalPbCommand;
  since_go_ms_ = 0;
  return StartFadeTo(first, false, true, false);
}

void CPlayback::RefreshLibraryCells(std::uint32_t type, std::uint8_t library) {
  // Library 0 means no library, so nothing is refreshed.
  if (library == 0) return;
  if (ResolveLibraryCells(state_ == pb::Fading ? to_ : from_, type, library)) MarkChanged();
}

bool CPlayback::LibraryValue(std::uint16_t cell, std::uint8_t library, std::uint16_t& value) const {
  // A palette cell of the cell's type must exist before the library record is looked up.
  if (ctx_.palettes == nullptr || ctx_.dir == nullptr || cell >= ctx_.rig.cells.size()) return false;
  const LprCellInfo& info = ctx_.rig.cells[cell];
  if (ctx_.palettes->Cell(info.type, library) == nullptr) return false;
  Pinned rec(ctx_.dir, ctx_.dir->FindObject(CObjectDirectory::kLibrary, 0, PagedNumber(info.type, library)));
  if (rec.get() == nullptr) return false;
  const LprRecord lib(rec.get(), rec.room());
  CellValue stored;
  // A value stored for the cell in the library record comes first. Otherwise the palette body
  // gives the fixture's device parameter at the cell's offset within the fixture, and 0 there
  // counts as none.
  if (lib.GetCell(cell, stored) == 1 && stored.HasValue()) {
    value = stored.value;
    return true;
  }
  if (info.fixture >= ctx_.rig.fixtures.size()) return false;
  const LprFixtureInfo& f = ctx_.rig.fixtures[info.fixture];
  std::uint16_t device_value = 0;
  if (PaletteBody::GetParameter(lib.Body(), lib.BodyLength(), f.device_id, cell - f.first_cell,
                                device_value) == 0 ||
      device_value == 0)
    return false;
  value = device_value;
  return true;
}

bool CPlayback::ResolveLibraryCells(ParamValueArray& set, std::uint32_t type, std::uint8_t library) const {
  if (ctx_.palettes == nullptr) return false;
  bool changed = false;
  for (std::uint16_t c = 0; c < set.Count(); ++c) {
    CellValue& v = set[c];
    // Library 0 resolves every library cell; a given library resolves only its own cells of the
    // given type. A cell whose value cannot be found keeps the value it had.
    if (v.library == 0 || (library != 0 && v.library != library)) continue;
    if (library != 0 && (c >= ctx_.rig.cells.size() || ctx_.rig.cells[c].type != type)) continue;
    std::uint16_t value = 0;
    if (!LibraryValue(c, v.library, value)) continue;
    v.value = value;
    changed = true;
  }
  return changed;
}

// ---- The tick ----

std::uint32_t CPlayback::EffectiveRate() const {
  // Stop and release fades ignore the pot's rate and run at 100 percent. The console rate then
  // scales the result and kRateCut caps it. Example: pot 150 and console 200 give 300 unless the
  // cap is lower.
  const std::uint32_t rate = (flags_ & (pb::Stopping | pb::Releasing)) ? 100 : rate_percent_;
  const std::uint32_t console = ctx_.engine != nullptr ? ctx_.engine->ConsoleRate() : 100;
  return std::min<std::uint32_t>(rate * console / 100, kRateCut);
}

void CPlayback::AdvanceLevelFade(std::uint32_t elapsed_ms) {
  // Hold freezes the level fade.
  if (flags_ & pb::Hold) return;
  // A millisecond counts as 100 timer units, the same step StepTiming uses at 100 percent. The
  // level fade has no delay and stops at its total.
  const std::uint64_t step = std::uint64_t{elapsed_ms} * 100;
  level_fade_.delay_elapsed = level_fade_.delay_total;
  const std::uint64_t e = level_fade_.fade_elapsed + step;
  level_fade_.fade_elapsed = static_cast<std::uint32_t>(std::min<std::uint64_t>(e, level_fade_.fade_total));
}

std::uint16_t CPlayback::ComputeOutputLevel() const {
  // Pot mode plays at full fader.
  const std::uint32_t f = Pot.PotMode != 0 ? 255 : fader_level_;
  if (flags_ & pb::Flash) {
    // A flash with the fader below full and FlashSubMaster set goes to the submaster scaled by the
    // fader.
    if (f < 255 && (flags_ & pb::FlashSubMaster)) return static_cast<std::uint16_t>(Pot.SubMaster * f / 255);
    if (Header().HasFlag(SystemFlag::FlaseOnPbs)) {
      // Flash keys at the level of the flash level control.
      const std::uint32_t b = PercentToByte(panel_->PanelControlArray[kFlashLevelControl].load() * 100u / 255u);
      // b * 256 + b spreads the byte over 16 bits, so 255 gives 65535.
      return static_cast<std::uint16_t>(b * 256 + b);
    }
    return 65535;
  }
  if (flags_ & pb::Solo) {
    // In solo, the fader level u rises toward full with the level fade's progress, or drops from
    // full when inverted. Example: fader 0 and progress 32768 give 32768, or 32767 when inverted.
    const std::uint32_t u = f * 65535 / 255;
    const std::uint32_t q = level_fade_.Progress();
    const std::uint32_t d = q * (65535 - u) / 65535;
    return static_cast<std::uint16_t>((flags_ & pb::SoloInverted) ? 65535 - d : u + d);
  }
  std::uint32_t level = Pot.SubMaster;
  // An unfinished level fade scales the submaster by its progress, and the fader then scales the
  // result. Example: submaster 65535, progress 32768 and fader 128 give 32768, then 16448.
  if (!level_fade_.Complete()) level = std::uint32_t{level_fade_.Progress()} * level / 65535;
  if (f < 255) level = level * f / 255;
  return static_cast<std::uint16_t>(level);
}

void CPlayback::AdvanceTimers(std::uint32_t step) {
  // Timer 0 advances with the others; the progress of pairs 1 and 2 is kept in progress1_ and
  // progress2_.
  for (std::uint32_t i = 0; i < TimePairRecord::kPairs; ++i) timers_[i].Advance(step);
  progress1_ = timers_[1].Progress();
  progress2_ = timers_[2].Progress();
  if (per_cell_times_off_ || !cell_times_) return;
  CellValue* const cells = to_.RunningEntries();
  for (std::uint16_t c = 0; c < to_.Count(); ++c) {
    CellValue& v = cells[c];
    PlaybackTimer t = CellTimer(v);
    if (t.fade_total == 0 && t.delay_total == 0) continue;
    // A filtered cell keeps its timer where it stands.
    if (filter_ != nullptr && filter_->Test(c)) continue;
    t.Advance(step);
    StoreCellTimer(v, t);
  }
}

bool CPlayback::FadeTimesComplete() const {
  // Pair 0 is the step wait and does not hold a fade open.
  for (std::uint32_t i = 1; i < TimePairRecord::kPairs; ++i) {
    if (!timers_[i].Complete()) return false;
  }
  if (per_cell_times_off_ || !cell_times_) return true;
  for (std::uint16_t c = 0; c < to_.Count(); ++c) {
    if (CellTimer(to_[c]).Complete()) continue;
    // A filtered cell with an unfinished timer does not hold the fade open.
    if (filter_ == nullptr || !filter_->Test(c)) return false;
  }
  return true;
}

void CPlayback::StepTiming(std::uint32_t rate, std::uint32_t elapsed_ms) {
  // Only automatic chases step. Manual loops do not, nor S2L loops while the header's S2L flag is
  // set, nor a pot that is held, carries Flag80 or is in manual crossfade.
  const bool steps = Pot.Mode == PlaybackKind::kChase && !(Pot.Loop.flags & loop_flag::Manual) &&
                     !(Header().HasFlag(SystemFlag::S2L) && (Pot.Loop.flags & loop_flag::S2L)) &&
                     !(flags_ & (pb::Hold | pb::Flag80 | pb::ManualCrossfade));
  if (!steps) return;
  // since_go_ms_ adds the time counted since the go and is zeroed once used; the rate percent
  // times milliseconds gives timer units.
  timers_[0].Advance(rate * (since_go_ms_ + elapsed_ms));
  since_go_ms_ = 0;
  // An automatic go fails only on a playback that is idle, fading out or left
  // without a chase to step, which then stays as it stands; the tick has no
  // one to tell.
  if (timers_[0].Complete()) static_cast<void>(Go(pb::GoAuto, false));
}

MessageCode CPlayback::Fade() {
  const std::uint32_t now = ctx_.clock->TickCount();
  const std::uint32_t elapsed = TicksBetween(last_tick_, now);
  last_tick_ = now;
  // Older instances write first, the oldest before all. The chain is walked
  // without recursion and never further than it may grow.
  CPlayback* chain[pb::kMaxChained];
  std::uint32_t n = 0;
  // Older instances are gathered into a bounded array, so the walk never goes past kMaxChained.
  for (CPlayback* p = next_.get(); p != nullptr && n < pb::kMaxChained; p = p->next_.get()) chain[n++] = p;
  // An older instance only fades out under the newest: its pass reports
  // nothing this slot acts on, and the idle ones are dropped just below.
  for (std::uint32_t k = n; k-- > 0;) {
    // Each older instance's clock is set to now, so none measures a gap of its own; the walk runs
    // from the chain's end toward its start.
    chain[k]->last_tick_ = now;
    static_cast<void>(chain[k]->Crossfade(elapsed));
  }
  // Instances that finished fading out are dropped.
  for (std::uint32_t k = n; k-- > 0;) {
    // Dropping also goes backwards, so an unlink never touches an entry that is still to be
    // visited.
    if (chain[k]->state_ == pb::Idle && chain[k]->Pot.Mode == PlaybackKind::kEmpty) chain[k]->Unlink();
  }
  return Crossfade(elapsed);
}

// ---- Chain of older instances ----

CPlayback* CPlayback::CreateChainedInstance(std::uint8_t fader) {
  // A full chain refuses a new instance and returns null.
  if (ChainLength() >= pb::kMaxChained) return nullptr;
  CPlayback* last = LastInChain();
  // The new instance shares the slot and priority, takes the given fader, and gets no base or
  // second set.
  PlaybackSlotSetup setup{slot_, priority_, fader, nullptr, nullptr};
  std::unique_ptr<CPlayback> p(new (std::nothrow) CPlayback(ctx_, setup));
  if (!p) return nullptr;
  p->prev_ = last;
  // The new instance is appended after the last one and linked back to it.
  last->next_ = std::move(p);
  return last->next_.get();
}

std::uint32_t CPlayback::ChainLength() const {
  std::uint32_t n = 0;
  // Counting stops once it passes kMaxChained, so a longer chain reads as kMaxChained + 1.
  for (const CPlayback* p = next_.get(); p != nullptr && n <= pb::kMaxChained; p = p->next_.get()) ++n;
  return n;
}

CPlayback* CPlayback::LastInChain() {
  CPlayback* p = this;
  for (std::uint32_t n = 0; p->next_ && n < pb::kMaxChained; ++n) p = p->next_.get();
  return p;
}

// The head is checked first, and the first instance with the id wins.
CPlayback* CPlayback::FindInChain(std::uint32_t id) {
  CPlayback* p = this;
  for (std::uint32_t n = 0; p != nullptr && n <= pb::kMaxChained; ++n, p = p->next_.get()) {
    if (p->Pot.AssignmentNum == id) return p;
  }
  return nullptr;
}

void CPlayback::Unlink() {
  if (prev_ == nullptr) return;
  CPlayback* prev = prev_;
  // Ownership is taken from the previous instance before the neighbours are joined, so the chain
  // never owns a freed instance.
  std::unique_ptr<CPlayback> self = std::move(prev->next_);
  prev->next_ = std::move(self->next_);
  if (prev->next_) prev->next_->prev_ = prev;
  self->prev_ = nullptr;
  // self is freed here; it has no chain of its own any more.
}

void CPlayback::MoveToChainEnd(CPlayback* instance) {
  // The head, an instance outside any chain, or one already last stays in place.
  if (instance == nullptr || instance == this || instance->prev_ == nullptr) return;
  if (instance->next_ == nullptr) return;
  CPlayback* prev = instance->prev_;
  std::unique_ptr<CPlayback> self = std::move(prev->next_);
  prev->next_ = std::move(self->next_);
  // prev->next_ is non-null here because the instance had a successor.
  prev->next_->prev_ = prev;
  CPlayback* last = LastInChain();
  self->prev_ = last;
  last->next_ = std::move(self);
}

void CPlayback::FreeChain() {
  // Iterative, so a long chain cannot exhaust the stack.
  std::unique_ptr<CPlayback> p = std::move(next_);
  while (p) {
    std::unique_ptr<CPlayback> rest = std::move(p->next_);
    // The instance is detached first; its successor has already moved into rest, so Release(false)
    // frees no further chain through it.
    p->prev_ = nullptr;
    p->Release(false);
    p.reset();
    p = std::move(rest);
  }
}

}  // namespace kelvo
