/*
 * Owns a fixed array of playback slots, made through the make_playback factory, with each slot's
 * priority and fader and a rank order for the pots, and runs them each tick into the output stage.
 * Entry points hold the lock and raise the busy count; Tick only tries the lock and gives up at
 * once if either is taken, so it never waits on a change. A tick measures the time since the last
 * tick that ran, then steps the events hooks, reads fader 0 and runs the fader hooks. OutputPass
 * then plays the slots in a fixed order and applies master, park and fixed levels. Reset clears
 * everything and builds the standard slots again.
 */
#include "engine/playback_engine.h"

#include <cstring>

#include "engine/panel_control_state.h"
#include "platform/kelvo_types.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
// True as soon as any byte of the array is nonzero, so whole bytes are tested rather than single
// bits.
bool AnyBit(const CBitArray& bits) {
  for (std::uint32_t i = 0; i < bits.ByteCount(); ++i)
    if (bits.Bytes()[i]) return true;
  return false;
}
}  // namespace

CPlaybackEngine::CPlaybackEngine(PlaybackEngineDeps deps)
    : deps_(std::move(deps)),
      panel_(deps_.panel),
      header_(deps_.header),
      clock_(deps_.clock ? *deps_.clock : DefaultClock()),
      fixed_levels_(new std::uint8_t[kFixedLevelBytes]()) {
  // An array that cannot be had stays empty, every pass over it stops at its
  // count, and a slot that cannot be made stays empty and is skipped.
  static_cast<void>(base_cells_.Init(deps_.cell_count, nullptr));
  static_cast<void>(park_mask_.Resize(kParkMaskBits));
  // No pot has a rank and no slot a fader yet, so CreateSlotUnlocked can find the first free rank.
  order_.fill(kNone8);
  inverse_.fill(kNone8);
  std::memset(faders_, kNone8, sizeof faders_);
  // The first tick's elapsed time counts from construction.
  last_tick_ = clock_.TickCount();
  // A slot that fails here stays empty; the constructor ignores the result.
  static_cast<void>(Reset());
}

CPlaybackEngine::~CPlaybackEngine() { Clear(); }

const ShowHeader& CPlaybackEngine::Header() const {
  return *header_;
}

// ---- The engine lock ----

void CPlaybackEngine::Enter() {
  lock_.Lock();
  busy_.fetch_add(1);
}

bool CPlaybackEngine::TryEnter() {
  if (!lock_.TryLock()) return false;
  busy_.fetch_add(1);
  return true;
}

void CPlaybackEngine::Leave() {
  // Busy is lowered by a compare-exchange loop that stops at zero, so an unmatched Leave cannot
  // wrap the counter.
  std::uint32_t b = busy_.load();
  while (b != 0 && !busy_.compare_exchange_weak(b, b - 1)) {
  }
  lock_.Unlock();
}

// Leaves every level the lock holds and returns that depth, so that EnterAgain(depth) can take the
// same depth again.
std::uint32_t CPlaybackEngine::LeaveAll() {
  const std::uint32_t depth = lock_.Depth();
  for (std::uint32_t i = 0; i < depth; ++i) Leave();
  return depth;
}

void CPlaybackEngine::EnterAgain(std::uint32_t depth) {
  for (std::uint32_t i = 0; i < depth; ++i) Enter();
}

// ---- Slots ----

MessageCode CPlaybackEngine::Reset() {
  BusyScope busy(*this);
  ClearUnlocked();
  // A stage that cannot make its LTP release list fails the reset before any slot is made;
  // ltp_list_ tells ClearUnlocked whether there is a list to free.
  if (deps_.stage && !deps_.stage->CreateLtpReleaseList()) return msg::Error;
  ltp_list_ = deps_.stage != nullptr;
  // The reset runs to its end; a slot that cannot be made stays empty and the
  // first failure is the result.
  MessageCode result = msg::Done;
  auto note = [&result](MessageCode r) {
    if (msg::IsFailure(r) && !msg::IsFailure(result)) result = r;
  };
  // At least one bit, so a rig with no cells still has a claimed array.
  note(claimed_.Resize(deps_.cell_count ? deps_.cell_count : 1));
  // Pot slots get priority 50 and, through kNone8, fader slot - 4; the Qlist, control 119 and base
  // slots follow with their own priorities and faders.
  for (std::uint8_t s = kFirstPotSlot; s < kQlistSlot; ++s) note(CreateSlotUnlocked(s, 50, kNone8, nullptr, nullptr));
  note(CreateSlotUnlocked(kQlistSlot, 40, 21, nullptr, nullptr));
  note(CreateSlotUnlocked(kControl119Slot, 90, 119, nullptr, nullptr));
  note(CreateSlotUnlocked(kBaseSlot, 10, kNone8, &base_cells_, nullptr));
  std::memset(fixed_levels_.get(), 0, kFixedLevelBytes);
  SoloMode = 0;
  Latch = 0;
  console_rate_position_ = 85;
  console_rate_ = deps_.hooks.rate_curve ? deps_.hooks.rate_curve(100) : 100;
  if (deps_.hooks.events_reset) deps_.hooks.events_reset();
  return result;
}

// The stage is resized first; if it refuses, nothing else changes.
MessageCode CPlaybackEngine::ResetForPatch(std::uint16_t cell_count) {
  BusyScope busy(*this);
  if (deps_.stage) {
    const MessageCode r = deps_.stage->ResizeForRig(cell_count);
    if (r != msg::Done) return r;
  }
  deps_.cell_count = cell_count;
  if (const MessageCode r = base_cells_.Init(cell_count, nullptr); msg::IsFailure(r)) return r;
  park_mask_.ClearAll();
  return Reset();
}

void CPlaybackEngine::Clear() {
  BusyScope busy(*this);
  ClearUnlocked();
}

// Callers must already hold the engine; this frees every slot and empties every table.
void CPlaybackEngine::ClearUnlocked() {
  for (auto& s : slots_) s.reset();
  std::memset(priorities_, 0, sizeof priorities_);
  std::memset(faders_, kNone8, sizeof faders_);
  order_.fill(kNone8);
  inverse_.fill(kNone8);
  top_pot_ = kNone8;
  if (ltp_list_ && deps_.stage) deps_.stage->FreeLtpReleaseList();
  ltp_list_ = false;
  std::memset(fixed_levels_.get(), 0, kFixedLevelBytes);
  slot_count_ = 0;
}

MessageCode CPlaybackEngine::CreateSlot(std::uint8_t slot, std::uint8_t priority,
                                        std::uint8_t fader, ParamValueArray* base_set,
                                        ParamValueArray* second_set) {
  BusyScope busy(*this);
  return CreateSlotUnlocked(slot, priority, fader, base_set, second_set);
}

MessageCode CPlaybackEngine::CreateSlotUnlocked(std::uint8_t slot, std::uint8_t priority,
                                                std::uint8_t fader, ParamValueArray* base_set,
                                                ParamValueArray* second_set) {
  // Out-of-range slots, occupied slots and a missing factory are refused.
  if (slot >= kSlotCount || slots_[slot] || !deps_.make_playback) return msg::Error;
  if (slot >= kFirstPotSlot) {
    // A pot slot with no fader given takes slot - 4; slots below kFirstPotSlot never have a fader,
    // whatever was passed.
    if (fader == kNone8) fader = static_cast<std::uint8_t>(slot - 4);
  } else {
    fader = kNone8;
  }
  std::unique_ptr<IEnginePlayback> p =
      deps_.make_playback(PlaybackSlotSetup{slot, priority, fader, base_set, second_set});
  if (!p) return msg::Error;
  slots_[slot] = std::move(p);
  priorities_[slot] = priority;
  faders_[slot] = fader;
  ++slot_count_;
  // A new pot takes the first free rank, and inverse_ maps the pot back to that rank. A pot that
  // finds no free rank is never run by RunPlaybacksAndPots.
  if (slot >= kFirstPotSlot) {
    const std::uint8_t pot = static_cast<std::uint8_t>(slot - kFirstPotSlot);
    for (std::uint8_t r = 0; r < kPotCount; ++r) {
      if (order_[r] == kNone8) {
        order_[r] = pot;
        inverse_[pot] = r;
        break;
      }
    }
  }
  return msg::Done;
}

// ---- Priority order ----


// ---- Tick ----


void CPlaybackEngine::Tick() {
  // Never wait for a change: a held lock or a busy engine skips the cycle,
  // leaving even the time base as it was.
  if (!lock_.TryLock()) return;
  // The lock was taken but something is inside the engine, so the tick backs out and leaves its
  // time base as it was.
  if (busy_.load() != 0) {
    lock_.Unlock();
    return;
  }
  busy_.fetch_add(1);
  IEngineOutputStage* stage = deps_.stage;
  if (stage && !stage->TryLockPass()) {
    // Leave lowers busy and unlocks, undoing both steps above.
    Leave();
    return;
  }

  // Every step of the tick moves by the time since the last tick that ran.
  ticks_run_.fetch_add(1);
  const std::uint32_t now = clock_.TickCount();
  // Unsigned subtraction stays right across a counter wrap: last 0xFFFFFFF0 and now 0x10 give
  // 0x20.
  elapsed_ms_ = now - last_tick_;
  last_tick_ = now;
  // The events list runs first, so what it triggers shows in this tick's
  // output; then the faders are read, then the playbacks are run.
  // A time code that came since the last tick sets the events clock.
  if (Smpte.NewTime.exchange(0) != 0 && Smpte.Follow.load() != 0 && deps_.hooks.events_clock) {
    const std::int32_t time_code = Smpte.TimeMs.load();
    if (time_code >= 0) deps_.hooks.events_clock(static_cast<std::uint32_t>(time_code));
  }
  if (deps_.hooks.events_step) deps_.hooks.events_step(elapsed_ms_);
  ReadGrandMasterFader();
  if (deps_.hooks.pot_faders) deps_.hooks.pot_faders();
  if (deps_.hooks.direct_faders) deps_.hooks.direct_faders();
  if (deps_.hooks.sound_to_light && Header().HasFlag(SystemFlag::S2L))
    deps_.hooks.sound_to_light();
  if (deps_.hooks.cue_follow) deps_.hooks.cue_follow();
  OutputPass();
  if (stage) stage->UnlockPass();
  Leave();
}

void CPlaybackEngine::ReadGrandMasterFader() {
  const std::uint8_t value = panel_->PanelControlArray[0].load();
  const bool rate = Header().HasFlag(SystemFlag::ConsoleRate);
  // Fader 0 drives the console rate while ConsoleRate is set, and the grand master otherwise.
  const std::uint8_t stored = rate ? console_rate_position_ : grand_master_.load();
  if (!(panel_->FaderCatchBits[0].load() & 1u)) {
    // Pick-up: the fader takes over once it has passed the value it controls.
    const std::uint8_t ref = panel_->FaderReferenceLevels[0].load();
    // For example, with reference 100, fader 140 and stored 120, the stored value lies inside
    // 100..140, so the catch bit is set. With stored 160 the fader does nothing yet.
    const std::uint8_t lo = ref < value ? ref : value;
    const std::uint8_t hi = ref < value ? value : ref;
    if (stored < lo || stored > hi) return;
    panel_->FaderCatchBits[0].fetch_or(1u);
  }
  if (rate) {
    console_rate_position_ = value;
    // Maps 0..255 onto 0..300, so 255 gives 300 and 128 gives 150, before the optional rate curve.
    const std::uint32_t position = static_cast<std::uint32_t>(value) * 300 / 255;
    console_rate_ = deps_.hooks.rate_curve ? deps_.hooks.rate_curve(position)
                                           : static_cast<std::uint16_t>(position);
  } else {
    grand_master_ = value;
  }
}

// A slot's pass reports Error when it has nothing to play; the output pass
// runs every slot whatever one of them says.
void CPlaybackEngine::RunSlot(std::uint8_t slot) {
  if (slots_[slot]) static_cast<void>(slots_[slot]->Fade());
}

void CPlaybackEngine::RunPlaybacksAndPots() {
  RunSlot(kDirectSlot);
  RunSlot(kInternalSlot);
  // Each pass first clears the top flag of every ranked pot. The first pot in rank order whose
  // Fade returns Done and that is not waiting, stopping or releasing then becomes top; temporary
  // cues are left to RunTemporaryCues.
  top_pot_ = kNone8;
  for (std::uint8_t rank = 0; rank < kPotCount; ++rank) {
    const std::uint8_t pot = order_[rank];
    if (pot >= kPotCount) continue;
    IEnginePlayback* p = slots_[kFirstPotSlot + pot].get();
    if (!p) continue;
    p->SetFlags(p->Flags() & ~kTopPotFlag);
    if (p->IsTemporaryCue()) continue;
    if (p->Fade() == msg::Done && top_pot_ == kNone8 && !p->IsWaitingStoppingOrReleasing()) {
      top_pot_ = static_cast<std::uint8_t>(kFirstPotSlot + pot);
      p->SetFlags(p->Flags() | kTopPotFlag);
    }
  }
}

void CPlaybackEngine::RunTemporaryCues() {
  for (std::uint8_t s = kFirstPotSlot; s < kSlotCount; ++s)
    if (slots_[s] && slots_[s]->IsTemporaryCue()) RunSlot(s);
}

void CPlaybackEngine::OutputPass() {
  IEngineOutputStage* stage = deps_.stage;
  if (!stage) return;
  const std::uint32_t flags = Header().SystemFlags.load();
  // The editor, direct, internal and pot slots are merged as HTP before the base slot plays. The
  // LTP release comes next, and temporary cues are written last, over all of these.
  stage->ClearForPass();
  claimed_.ClearAll();
  RunSlot(kEditorSlot);
  RunPlaybacksAndPots();
  stage->MergeHtp();
  RunSlot(kBaseSlot);
  stage->ApplyLtpRelease();
  RunTemporaryCues();
  // With tracking on, the selected values are kept in base_cells_, the base slot's own set.
  if (flags & SystemFlag::Track) stage->CopySelectedValuesTo(base_cells_);
  // When the editor wrote nothing, every pot or later slot that is not blind and wrote nothing is
  // stopped at once.
  if ((flags & SystemFlag::PbAutoBO) && slots_[kEditorSlot] && !slots_[kEditorSlot]->WroteOutput()) {
    for (std::uint8_t s = kFirstPotSlot; s < kSlotCount; ++s) {
      IEnginePlayback* p = slots_[s].get();
      if (p && !p->IsBlind() && !p->WroteOutput()) p->StopNow();
    }
  }
  const std::uint8_t blackout = Blackout.load();
  // Blackout sends a master of 0; the stored grand master keeps its value.
  stage->ApplyMasterAndCurves(blackout ? 0 : grand_master_.load(), park_mask_);
  if (AnyBit(park_mask_) || stage->DirectLevelFlag()) stage->ApplyPark(park_mask_, blackout);
  fixed_level_active_ = stage->ApplyFixedLevels(fixed_levels_.get(), elapsed_ms_) ? 1 : 0;
}

// Rebuilds the stage outside a tick. Unlike OutputPass it skips the editor slot, the HTP merge,
// the LTP release, tracking, master, park and fixed levels, and it does not move the time base.
void CPlaybackEngine::RecomputeOutput() {
  BusyScope busy(*this);
  if (!deps_.stage) return;
  deps_.stage->ClearForPass();
  claimed_.ClearAll();
  RunPlaybacksAndPots();
  RunSlot(kBaseSlot);
  RunTemporaryCues();
}

}  // namespace kelvo
