// What plays on one slot of the playback engine: a scene or cue, a chase, a
// cue page, the programmer's live cells or the base levels.
//
// A playback fades between two cell sets (from and to) under six timers and
// walks its state machine:
//   0 idle -> assign -> 1 running / 2 fading / 3 waiting for go
//   1 running -> GO or chase step due -> 2 fading
//   2 fading -> fade complete -> 1 (from := to), 3 when stopping, 0 when releasing
// Time comes only from the clock in its context (tests drive a ManualClock).
//
// The per-tick cell pass (timers, output level, writing cells into the
// output stage) is Crossfade(), kept in engine/crossfade.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/chase_stepper.h"
#include "engine/fade_ends.h"
#include "engine/playback_engine.h"
#include "platform/clock.h"
#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/lpr_record.h"
#include "show_data/pot_state.h"
#include "show_data/snap_record.h"

class CObjectDirectory;

namespace kelvo {

class CDmxOutputStage;
struct FadeCellInfo;
class CPinnedObjectMatrix;
struct ShowHeader;

namespace pb {
// Play states.
constexpr std::uint32_t Idle = 0;
constexpr std::uint32_t Running = 1;
constexpr std::uint32_t Fading = 2;
constexpr std::uint32_t Waiting = 3;

// How an assignment starts.
constexpr std::uint32_t HowKeep = 0;
constexpr std::uint32_t HowRun = 1;
constexpr std::uint32_t HowFadeIn = 2;
constexpr std::uint32_t HowWait = 3;

// Go directions.
constexpr std::uint32_t GoAuto = 0;  // a chase's own step
constexpr std::uint32_t GoKey = 1;
constexpr std::uint32_t GoFaders = 2;  // the crossfaders drive the fade

// Flag bits of a playback.
constexpr std::uint32_t Hold = 0x1;
constexpr std::uint32_t Stopping = 0x2;   // the running fade ends waiting for go
constexpr std::uint32_t Releasing = 0x4;  // the running fade ends in a release
constexpr std::uint32_t Flash = 0x20;
constexpr std::uint32_t TopPot = 0x40;
constexpr std::uint32_t Flag80 = 0x80;
constexpr std::uint32_t FlashSubMaster = 0x100;
constexpr std::uint32_t Flag200 = 0x200;
constexpr std::uint32_t Solo = 0x400;
constexpr std::uint32_t SoloInverted = 0x800;
constexpr std::uint32_t FadeCompleted = 0x1000;
constexpr std::uint32_t JustAssigned = 0x4000;
constexpr std::uint32_t FadersReversed = 0x8000;
constexpr std::uint32_t ManualCrossfade = 0x10000;
constexpr std::uint32_t ManualArmed = 0x20000;
constexpr std::uint32_t WroteOutput = 0x40000;
constexpr std::uint32_t Overlaps = 0x80000;
constexpr std::uint32_t FadersCompleted = 0x200000;
constexpr std::uint32_t EffectsHeld = 0x400000;
constexpr std::uint32_t AsCrossfader = 0x1000000;
constexpr std::uint32_t Blind = 0x80000000u;
// What clearing the play state keeps.
constexpr std::uint32_t KeptOnClear = 0x2EB000;
// What the start and the end of a fade clear.
constexpr std::uint32_t FadeStartCleared = Stopping | Releasing | Flag80 | JustAssigned | ManualCrossfade;

// Timer units: 1/100 000 s, so t hundredths are t x 1000.
constexpr std::uint32_t kTimerUnitsPerHundredth = 1000;
// The dimmer, the parameter whose values a playback's level scales.
constexpr std::uint16_t kDimmerId = 5;
// Older instances a slot keeps fading at most; a longer chain is refused.
constexpr std::uint32_t kMaxChained = 32;
// The slot's working copies of snap scene copies 1101..2000.
constexpr std::uint32_t kFirstTemporaryCue = 1001;
constexpr std::uint32_t kLastTemporaryCue = 1023;
constexpr std::uint32_t kFirstSceneCopy = 1101;
constexpr std::uint32_t kLastSceneCopy = 2000;
}  // namespace pb

// One fade timer in 1/100 000 s; the delay runs out before the fade moves.
struct PlaybackTimer {
  std::uint32_t fade_total = 0;
  std::uint32_t fade_elapsed = 0;
  std::uint32_t delay_total = 0;
  std::uint32_t delay_elapsed = 0;

  // t and d in hundredths of a second (none counts as 0).
  void Set(std::uint32_t t, std::uint32_t d);
  // Delay first; what is left of the step then moves the fade.
  void Advance(std::uint32_t step);
  bool Complete() const { return delay_elapsed >= delay_total && fade_elapsed >= fade_total; }
  // 0 while the delay runs, 65535 when complete.
  std::uint16_t Progress() const {
    if (delay_elapsed < delay_total) return 0;
    if (fade_elapsed >= fade_total) return 65535;
    return static_cast<std::uint16_t>(static_cast<double>(fade_elapsed) / fade_total * 65535.0);
  }
};

// Per-cell times of the to set live in each CellValue's running words:
// {fade total, fade elapsed, delay total, delay elapsed} in timer units.
inline PlaybackTimer CellTimer(const CellValue& v) {
  return PlaybackTimer{v.running[0], v.running[1], v.running[2], v.running[3]};
}
inline void StoreCellTimer(CellValue& v, const PlaybackTimer& t) {
  v.running[0] = t.fade_total;
  v.running[1] = t.fade_elapsed;
  v.running[2] = t.delay_total;
  v.running[3] = t.delay_elapsed;
}

// Cells a playback visits in its fade: one flag byte per cell, the first
// active cell and how many are active.
class FadeWorkMask {
 public:
  static constexpr std::uint8_t kActive = 1;
  static constexpr std::uint8_t kToOff = 2;
  static constexpr std::uint8_t kDown = 4;
  static constexpr std::uint8_t kFromEffect = 8;
  static constexpr std::uint8_t kToEffect = 16;

  void Resize(std::uint16_t cells) {
    bytes_.assign(cells, 0);
    first_ = 0xFFFF;
    active_ = 0;
    ++changes_;
  }
  std::uint16_t CellCount() const { return static_cast<std::uint16_t>(bytes_.size()); }
  std::uint16_t First() const { return first_; }
  std::uint16_t ActiveCount() const { return active_; }
  std::uint8_t operator[](std::uint32_t c) const { return bytes_[c]; }
  const std::uint8_t* Bytes() const { return bytes_.data(); }
  // Goes up on every change of the mask.
  std::uint64_t Changes() const { return changes_; }
  void ClearFlags();
  void Set(std::uint16_t cell, std::uint8_t bits);
  void Remove(std::uint16_t cell);
  void MarkAll(std::uint8_t bits);

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint16_t first_ = 0xFFFF;
  std::uint16_t active_ = 0;
  std::uint64_t changes_ = 0;
};

// The shared objects every playback of an engine works with.
struct PlaybackContext {
  CObjectDirectory* dir = nullptr;
  const ShowHeader* header = nullptr;  // the playback's own when null
  CPanelControlState* panel = nullptr;  // the faders a playback moves; its own when null
  IClock* clock = nullptr;             // DefaultClock() when null
  CDmxOutputStage* stage = nullptr;    // none: nothing is captured from or written to a stage
  CPlaybackEngine* engine = nullptr;   // console rate and claimed cells; none in tests
  LprRigView rig{};
  // Per-cell attribute bytes (0x01 Ltp, ...) shared by all playbacks; null: all HTP.
  const std::uint8_t* cell_attributes = nullptr;
  // What the cell pass needs of each of the cell_count cells (addresses,
  // range, parameter); null: the playback writes nothing into the stage.
  const FadeCellInfo* fade_cells = nullptr;
  std::atomic<std::uint32_t>* changed_slots = nullptr;
  // The libraries the engine plays from; none: a cell that refers to a
  // library keeps the value stored with it.
  const CPinnedObjectMatrix* palettes = nullptr;
  std::uint16_t cell_count = 0;
};

class CPlayback final : public IEnginePlayback, public ISnapPlayback {
 public:
  CPlayback(const PlaybackContext& ctx, const PlaybackSlotSetup& setup);
  ~CPlayback() override;
  CPlayback(const CPlayback&) = delete;
  CPlayback& operator=(const CPlayback&) = delete;

  // The engine's make_playback for this context.
  static std::function<std::unique_ptr<IEnginePlayback>(const PlaybackSlotSetup&)> Factory(
      PlaybackContext ctx);

  // What is assigned and how it plays; a snap stores it as it stands.
  PotState Pot;

  // IEnginePlayback
  MessageCode Fade() override;
  std::uint32_t Flags() const override { return flags_; }
  void SetFlags(std::uint32_t flags) override { flags_ = flags; }
  bool IsTemporaryCue() const override;
  bool IsWaitingStoppingOrReleasing() const override {
    return state_ == pb::Waiting || (flags_ & (pb::Stopping | pb::Releasing)) != 0;
  }
  bool IsBlind() const override { return (flags_ & pb::Blind) != 0; }
  bool WroteOutput() const override { return (flags_ & pb::WroteOutput) != 0; }
  // An immediate stop fails only when the record of a pending assignment is
  // gone, and the playback has then released itself.
  void StopNow() override { static_cast<void>(Stop(false, true, false)); }

  // ISnapPlayback
  const PotState& State() const override { return Pot; }
  std::uint32_t PlayState() const override { return state_; }
  std::uint8_t Slot() const override { return slot_; }
  void ClearPlayState(bool full) override;
  MessageCode ApplyPotState(const PotState& state, std::uint32_t how) override;
  MessageCode GoToCue(std::uint32_t id, bool cut) override;
  void SetPendingGo(std::unique_ptr<PotState> state) override { pending_ = std::move(state); }
  void SetFadeTimes(std::uint32_t t) override;
  void LoadTimeSet(const TimePairRecord& times, std::uint32_t pair_mask, bool soft_scaled) override;

  // The running cells become a copy of `cells` as they stand.
  // Reached by no key: the editor and base playbacks read their cell sets in
  // place, so a rebuild refills those sets and copies nothing here.
  MessageCode SetLiveCells(const ParamValueArray& cells);
  MessageCode LoadScene(std::uint32_t number, std::uint32_t how);
  MessageCode LoadChase(std::uint32_t number, std::uint32_t how);
  void Release(bool with_fade);
  MessageCode Stop(bool release, bool immediate, bool clear_manual);
  MessageCode StartFadeTo(ObjectHandle cue, bool cut, bool use_cue_times, bool capture_now);
  MessageCode Go(std::uint32_t direction, bool cut);
  void SwitchManualCrossfade(bool on);
  MessageCode ResolveAssignment(std::uint32_t id);
  // The end of a fade: running, waiting for go or released.
  MessageCode EndFade();
  void SetCurrentCue(ObjectHandle h);
  void SetNextCue(ObjectHandle h);

  // Off: the fader is the level master again (a cue page is released);
  // on: the Qlist slot's fader works as a crossfader.
  void SetPotMode(bool on);
  // Chase flags of a chase playback (loop_flag bits).
  // Reached by no key: the commands that change a chase's flags write
  // Pot.Loop.flags themselves.
  void SetChaseFlagBits(std::uint32_t bits);
  void ClearChaseFlagBits(std::uint32_t bits);

  // Show objects changed under the playback (from the engine's entry
  // points): a stored look that it plays or steps through is read again; a
  // look about to be deleted leaves the chase's range (a scene pot is
  // released); an edited chase takes its range and its settings, except
  // those the pot changed itself unless forced.
  void ObjectStored(ObjectHandle h);
  void ObjectDeleted(ObjectHandle h);
  void ChaseEdited(bool forced);
  // The chase settings of the fields in the masks (LoopSettings and
  // FadeSettings copy-mask bits).
  void ApplyChaseSettings(const LoopSettings& loop, std::uint32_t loop_mask, const FadeSettings& fade,
                          std::uint32_t fade_mask);
  // Settings changed for this playback alone (the assignment editor): the
  // masked fields are taken and become the pot's own, so that a later edit
  // of the chase leaves them as they are.
  void ApplySettings(const LoopSettings& loop, std::uint32_t loop_mask, const FadeSettings& fade,
                     std::uint32_t fade_mask);
  // A chase back on its first step (the last going backwards), fading to it
  // at once; one waiting for go starts there on its go. 102 for no chase.
  MessageCode RestartChase();
  // Cells of the set on show that refer to library (type, library) take
  // its values again.
  void RefreshLibraryCells(std::uint32_t type, std::uint8_t library);
  // Fades again, in the system time, from what the stage showed last to the
  // to set: the editor's slot after every change of the programmer.
  MessageCode RefreshFromStage();

  // Six {time, delay} pairs left, in hundredths of a second.
  void GetRemainingTimes(TimePair out[TimePairRecord::kPairs]) const;
  // The same from one cell's own times; false for no cell.
  bool GetCellRemainingTimes(std::uint16_t cell, TimePair& out) const;

  // Older instances of this slot, fading out behind it.
  CPlayback* CreateChainedInstance(std::uint8_t fader);
  CPlayback* FindInChain(std::uint32_t id);
  CPlayback* LastInChain();
  bool HasInChain(std::uint32_t id) { return FindInChain(id) != nullptr; }
  void MoveToChainEnd(CPlayback* instance);
  std::uint32_t ChainLength() const;
  CPlayback* Next() const { return next_.get(); }
  // Releases and frees every chained instance.
  void FreeChain();

  std::uint32_t StateValue() const { return state_; }
  std::uint8_t FaderNumber() const { return fader_; }
  std::uint8_t FaderLevel() const { return fader_level_; }
  void SetFaderLevel(std::uint8_t level) { fader_level_ = level; }
  std::uint8_t SecondFaderLevel() const { return second_fader_level_; }
  std::uint16_t OutputLevel() const { return output_level_; }
  std::uint16_t RatePercent() const { return rate_percent_; }
  std::uint16_t EffectRatePercent() const { return effect_rate_percent_; }
  // Where the playback's effects stand in their cycle (24 bits a cycle).
  std::uint32_t EffectPhase() const { return effect_phase_; }
  std::uint16_t LevelParameter() const { return level_param_; }
  ObjectHandle CurrentCue() const { return cur_cue_; }
  ObjectHandle NextCue() const { return next_cue_; }
  ObjectHandle AssignedObject() const { return assigned_; }
  const PotState* PendingGo() const { return pending_.get(); }
  const ParamValueArray& FromSet() const { return from_; }
  const ParamValueArray& ToSet() const { return to_; }
  const FadeWorkMask& Mask() const { return mask_; }
  const PlaybackTimer& Timer(std::uint32_t i) const { return timers_[i]; }
  CChaseStepper& Stepper() { return stepper_; }

 private:
  // The pot's keys, fader and wheels (engine/pot_controls.h).
  friend class CPlaybackControls;
  friend struct PlaybackTestAccess;  // the tests put a playback's effects back to their start
  // One tick of this instance alone (engine/crossfade.cpp).
  MessageCode Crossfade(std::uint32_t elapsed_ms);
  // Crossfade's timing steps, shared by every variant of the cell pass.
  std::uint32_t EffectiveRate() const;
  void AdvanceLevelFade(std::uint32_t elapsed_ms);
  std::uint16_t ComputeOutputLevel() const;
  void AdvanceTimers(std::uint32_t step);
  bool FadeTimesComplete() const;
  // A running chase waits out its step time, counted from its go (the fade
  // part included), then steps on.
  void StepTiming(std::uint32_t rate, std::uint32_t elapsed_ms);

  const ShowHeader& Header() const;
  bool Backwards() const;
  void MarkChanged();
  void ResetTimers();
  void LoadStepWait();
  void RecomputeRates();
  bool IsOwnStep(ObjectHandle h);
  // The step object of a chase's 0-based step index.
  ObjectHandle ChaseStep(std::uint32_t chase, std::uint8_t index);
  // The dimmer, unless the look holds values of one other parameter only.
  std::uint16_t LevelParameterOf(const ParamValueArray& look) const;
  // The level parameter of the look in play.
  void RecomputeLevelParameter();
  // A step of the playing chase stored again: when it is the step a load
  // starts on, the fader gets the parameter a fresh load would give it.
  void RecomputeChaseLevelParameter(ObjectHandle stored);
  void RebuildMask();
  // What the playback output last into `into`.
  void CaptureOutput(ParamValueArray& into);
  // The first step's MinValue of the cell's parameter (0 without rig cells).
  std::uint16_t LowestValue(std::uint32_t cell) const;
  // Unpacks a look's cells; false when the record cannot be read.
  bool UnpackLook(ObjectHandle h, ParamValueArray& into, bool record_longest);
  bool LookTimes(ObjectHandle h, TimePairRecord& out);
  MessageCode StartAssignment(std::uint32_t how);
  // The value library `library` of the cell's Type holds for the cell: its
  // own stored cell, else its value for the fixture's device type. False
  // when the palette matrix holds no such library or it has no value.
  bool LibraryValue(std::uint16_t cell, std::uint8_t library, std::uint16_t& value) const;
  // Cells of `set` that refer to a library take its value; only those of
  // one library and Type when `library` is not 0.
  bool ResolveLibraryCells(ParamValueArray& set, std::uint32_t type, std::uint8_t library) const;
  // The to set's own cell times start over (none with a cut).
  void StartCellTimers(bool cut);
  // Loads a look into the from set and runs it at once.
  MessageCode RunLook(ObjectHandle h);
  MessageCode WaitForGo(ObjectHandle next);
  void ApplyFaderPosition();
  bool PotFaderRaised() const;
  void Unlink();

  PlaybackContext ctx_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<const ShowHeader> header_;
  std::uint8_t slot_;
  std::uint8_t fader_;
  std::uint8_t priority_;
  // Read by the refresh and the lamps off the output thread.
  std::atomic<std::uint32_t> state_{pb::Idle};
  std::uint16_t rate_percent_ = 100;
  std::uint16_t effect_rate_percent_ = 100;
  // Written by the engine pass, read by the lamps on the timer thread.
  std::atomic<std::uint32_t> flags_{0};
  bool base_ = false;
  ObjectHandle cur_cue_ = kNoHandle;
  ObjectHandle next_cue_ = kNoHandle;
  ObjectHandle assigned_ = kNoHandle;
  ParamValueArray from_;
  ParamValueArray to_;
  ParamValueArray scratch_;  // capture space, so no fade start allocates
  FadeEndsCopy fade_ends_;   // what the fading pass reads of from_ and to_
  FadeWorkMask mask_;
  const CBitArray* filter_ = nullptr;
  CBitArray step_cells_;
  CChaseStepper stepper_;
  bool per_cell_times_off_ = false;
  // False only while no cell of the to set holds a fade or delay time of its
  // own: the start of a fade sets every cell's time and finds out, and every
  // other way the to set can take times from elsewhere sets it again. While
  // it is false the per-tick walks over every cell's time are skipped.
  bool cell_times_ = true;
  bool times_from_pair2_ = false;
  std::uint32_t since_go_ms_ = 0;
  PlaybackTimer timers_[TimePairRecord::kPairs];
  std::uint16_t progress2_ = 0;
  std::uint16_t progress1_ = 0;
  std::uint16_t longest_time_cell_ = 0xFFFF;
  std::uint16_t longest_delay_cell_ = 0xFFFF;
  std::uint32_t longest_time_ = 0;
  std::uint32_t longest_delay_ = 0;
  PlaybackTimer level_fade_;
  std::uint16_t output_level_ = 0;
  std::uint8_t fader_level_ = 255;
  std::uint8_t second_fader_level_ = 0;
  std::uint16_t level_param_ = pb::kDimmerId;
  std::uint32_t effect_phase_ = 0;
  std::unique_ptr<PotState> pending_;
  std::uint32_t last_tick_ = 0;
  std::unique_ptr<CPlayback> next_;
  CPlayback* prev_ = nullptr;
};

}  // namespace kelvo
