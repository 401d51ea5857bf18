// The playback engine: 27 playback slots, the order in which they write
// into the output, and the tick that runs them once per output cycle.
//
// One engine lock keeps a tick and a change apart. Every entry point holds it
// (through BusyScope) for its whole run and raises the busy counter; the tick
// only tries it and skips the cycle when it is held or the engine is busy, so
// the output thread never waits for a change in progress, and a change that
// starts during a tick waits for that tick to end.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/dmx_frame.h"
#include "engine/panel_control_state.h"
#include "platform/clock.h"
#include "platform/given_or_own.h"
#include "platform/kelvo_types.h"
#include "platform/sync.h"
#include "show_data/show_header.h"
#include "show_data/containers.h"
#include "show_data/playback_slots.h"
#include "show_data/pot_priority.h"

namespace kelvo {

struct ShowHeader;

constexpr std::uint32_t kFixedLevelBytes = 16384;
constexpr std::uint32_t kParkMaskBits = 2048;
// A pot's flag while it is the top pot of the last tick.
constexpr std::uint32_t kTopPotFlag = 0x40;

// What the engine needs of the playback in a slot.
class IEnginePlayback {
 public:
  virtual ~IEnginePlayback() = default;
  // This pass's fade into the output stage (editor fade, pot fade or base
  // fill, by the slot's role); 57 when it ran.
  virtual MessageCode Fade() = 0;
  virtual std::uint32_t Flags() const = 0;
  virtual void SetFlags(std::uint32_t flags) = 0;
  // A temporary cue writes after the release step, in slot order.
  virtual bool IsTemporaryCue() const = 0;
  virtual bool IsWaitingStoppingOrReleasing() const = 0;
  virtual bool IsBlind() const = 0;
  // Whether the last fade wrote any cell.
  virtual bool WroteOutput() const = 0;
  // Stops at once, without a fade.
  virtual void StopNow() = 0;
};

struct PlaybackSlotSetup {
  std::uint8_t slot = 0;
  std::uint8_t priority = 0;
  std::uint8_t fader = kNone8;
  ParamValueArray* base_set = nullptr;
  ParamValueArray* second_set = nullptr;
};

// What the tick needs of the output stage, in the order the pass uses it.
class IEngineOutputStage {
 public:
  virtual ~IEngineOutputStage() = default;
  virtual MessageCode ResizeForRig(std::uint16_t cell_count) = 0;
  // The stage's own lock over parking and direct levels, taken inside the
  // engine lock: the pass tries it and the tick is skipped while an edit
  // holds it.
  virtual bool TryLockPass() = 0;
  virtual void UnlockPass() = 0;
  virtual bool CreateLtpReleaseList() = 0;
  virtual void FreeLtpReleaseList() = 0;
  // Selected value set, owner table, both frame halves, release owners.
  virtual void ClearForPass() = 0;
  virtual void MergeHtp() = 0;
  // The release step, then the first value set kept as the previous output.
  virtual void ApplyLtpRelease() = 0;
  virtual void CopySelectedValuesTo(ParamValueArray& target) = 0;
  virtual void ApplyMasterAndCurves(std::uint8_t grand_master, const CBitArray& park_mask) = 0;
  virtual bool DirectLevelFlag() const = 0;
  virtual void ApplyPark(const CBitArray& park_mask, std::uint8_t blackout) = 0;
  virtual bool ApplyFixedLevels(std::uint8_t* fixed_levels, std::uint32_t elapsed_ms) = 0;
  // The levels of the four universes as the last pass left them.
  virtual const DmxFrame* OutputLevels() const = 0;
  // Whether the rig patches any address of universe p (0..3).
  virtual bool UniverseUsed(std::uint32_t p) const = 0;
};

// Steps of the tick that belong to other parts of the engine. Each is
// optional; an empty one is skipped.
struct EngineTickHooks {
  // Timed events: advance by the elapsed ms and arm due cues.
  std::function<void(std::uint32_t elapsed_ms)> events_step;
  // A time code received while SMPTE is followed: the events clock stands at
  // its time (in ms) and the events play.
  std::function<void(std::uint32_t ms)> events_clock;
  std::function<void()> events_reset;
  // Pot faders and crossfaders, then the direct-playback faders.
  std::function<void()> pot_faders;
  std::function<void()> direct_faders;
  std::function<void()> sound_to_light;
  std::function<void()> cue_follow;
  // Rate curve: percent for a position of 0..300.
  std::function<std::uint16_t(std::uint32_t position)> rate_curve;
};

struct PlaybackEngineDeps {
  IClock* clock = nullptr;                // DefaultClock() when null
  const ShowHeader* header = nullptr;     // the engine's own when null
  CPanelControlState* panel = nullptr;    // the grand master fader; the engine's own when null
  IEngineOutputStage* stage = nullptr;    // no output pass without one
  std::function<std::unique_ptr<IEnginePlayback>(const PlaybackSlotSetup&)> make_playback;
  EngineTickHooks hooks;
  std::uint16_t cell_count = 0;
};

class CPlaybackEngine {
 public:
  explicit CPlaybackEngine(PlaybackEngineDeps deps);
  ~CPlaybackEngine();
  CPlaybackEngine(const CPlaybackEngine&) = delete;
  CPlaybackEngine& operator=(const CPlaybackEngine&) = delete;

  // Holds the engine lock and one busy count for a change's whole run.
  // Nests on one thread.
  class BusyScope {
   public:
    explicit BusyScope(CPlaybackEngine& e) : e_(e) { e_.Enter(); }
    ~BusyScope() { e_.Leave(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    CPlaybackEngine& e_;
  };
  // Takes the lock and raises the counter only when that needs no wait.
  bool TryEnter();
  void Enter();
  void Leave();
  std::uint32_t BusyCount() const { return busy_.load(); }
  // Lets go of every level of the hold the calling thread has, for a wait
  // that must not stop the output, and gives the depth to take back.
  std::uint32_t LeaveAll();
  void EnterAgain(std::uint32_t depth);

  MessageCode Reset();
  MessageCode ResetForPatch(std::uint16_t cell_count);
  void Clear();
  MessageCode CreateSlot(std::uint8_t slot, std::uint8_t priority, std::uint8_t fader,
                         ParamValueArray* base_set, ParamValueArray* second_set);
  // One output cycle; skipped (still 57) while the engine is busy.
  void Tick();
  // The cycles that ran, skipped ones not counted.
  std::uint32_t TicksRun() const { return ticks_run_.load(); }
  // The output pass alone, after the channel tables were rebuilt.
  void RecomputeOutput();

  using RankArray = PotRanks;
  static void PromotePotPriority(std::uint8_t pot, RankArray& order, RankArray& inverse) {
    kelvo::PromotePotPriority(pot, order, inverse);
  }
  static void DemotePotPriority(std::uint8_t pot, RankArray& order, RankArray& inverse) {
    kelvo::DemotePotPriority(pot, order, inverse);
  }

  IEnginePlayback* Slot(std::uint32_t slot) const {
    return slot < kSlotCount ? slots_[slot].get() : nullptr;
  }
  std::uint8_t SlotCount() const { return slot_count_; }
  std::uint8_t SlotFader(std::uint32_t slot) const { return slot < kSlotCount ? faders_[slot] : kNone8; }
  std::uint8_t SlotPriority(std::uint32_t slot) const {
    return slot < kSlotCount ? priorities_[slot] : 0;
  }
  RankArray& PriorityOrder() { return order_; }
  RankArray& PriorityInverse() { return inverse_; }
  std::uint8_t TopPot() const { return top_pot_; }

  std::uint8_t GrandMaster() const { return grand_master_; }
  void SetGrandMaster(std::uint8_t level) { grand_master_ = level; }
  std::uint16_t ConsoleRate() const { return console_rate_; }
  std::uint8_t ConsoleRatePosition() const { return console_rate_position_; }
  std::uint32_t ElapsedMs() const { return elapsed_ms_; }
  std::uint8_t* FixedLevels() { return fixed_levels_.get(); }
  IEngineOutputStage* Stage() const { return deps_.stage; }
  CBitArray& ParkMask() { return park_mask_; }
  CBitArray& ClaimedCells() { return claimed_; }
  ParamValueArray& BaseCells() { return base_cells_; }
  // One bit per slot whose playback changed; the periodic refresh asks
  // whether any is set.
  std::atomic<std::uint32_t> ChangedSlots{0};
  // The console's blackout: the grand master counts as 0 while it is set.
  std::atomic<std::uint8_t> Blackout{0};
  std::uint8_t SoloMode = 0;
  std::uint8_t Latch = 0;
  // Time code from the serial unit: the last time in ms (-1 none), a flag
  // raised with every new time (the tick takes it), and whether the timed
  // events follow it (SMPTE enabled).
  struct SmpteInput {
    std::atomic<std::int32_t> TimeMs{-1};
    std::atomic<std::uint8_t> NewTime{0};
    std::atomic<std::uint8_t> Follow{0};
  } Smpte;

 private:
  const ShowHeader& Header() const;
  void ClearUnlocked();
  MessageCode CreateSlotUnlocked(std::uint8_t slot, std::uint8_t priority, std::uint8_t fader,
                                 ParamValueArray* base_set, ParamValueArray* second_set);
  void ReadGrandMasterFader();
  void OutputPass();
  // Slots 1 and 4, the pots by rank (top pot found), without temporary cues.
  void RunPlaybacksAndPots();
  void RunTemporaryCues();
  void RunSlot(std::uint8_t slot);

  PlaybackEngineDeps deps_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<const ShowHeader> header_;
  IClock& clock_;
  // The engine lock: second in the console's lock order, under the console
  // mutex and over the output stage's pass lock, the CSV column table, the
  // directory, the heap and the rig (controller/console_context.h). Every
  // command thread waits for it; the output tick only tries it.
  ConsoleMutex lock_;
  std::atomic<std::uint32_t> busy_{0};
  std::atomic<std::uint32_t> ticks_run_{0};

  std::unique_ptr<IEnginePlayback> slots_[kSlotCount];
  std::uint8_t priorities_[kSlotCount] = {};
  std::uint8_t faders_[kSlotCount] = {};
  std::uint8_t slot_count_ = 0;
  std::uint8_t top_pot_ = kNone8;
  RankArray order_{};
  RankArray inverse_{};

  std::atomic<std::uint8_t> grand_master_{0};  // the pass reads it while the console sets it
  std::uint16_t console_rate_ = 100;
  std::uint8_t console_rate_position_ = 85;
  std::uint32_t elapsed_ms_ = 0;
  std::uint32_t last_tick_ = 0;
  std::uint8_t fixed_level_active_ = 0;
  bool ltp_list_ = false;

  ParamValueArray base_cells_;
  CBitArray claimed_;
  CBitArray park_mask_;
  std::unique_ptr<std::uint8_t[]> fixed_levels_;
};

}  // namespace kelvo
