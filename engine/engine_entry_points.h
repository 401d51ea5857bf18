// What the command layer does to playbacks: load, go, release, hold, solo
// and rate them, recall snaps onto the pots, step Qlists cue by cue, play
// the direct playback, and ask what is on stage.
//
// Every operation that changes a playback checks its slot first (101 for a
// slot that is out of range or holds no playback) and then holds the engine
// lock with one busy count for its whole run, so no tick runs in the middle
// of it. The lock nests, so an operation may call another one. The cue
// follow runs inside the tick, which holds the lock already.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/playback_engine.h"
#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/cue_loop.h"
#include "show_data/lpr_record.h"
#include "show_data/snap_record.h"
#include "show_data/show_header.h"

class CObjectDirectory;

namespace kelvo {

class CDmxOutputStage;
class CPlayback;
struct ShowHeader;

namespace entry {
constexpr std::uint32_t kFollowOnLoopEnd = 0xFFFFFFFDu;  // follow when the loop ends
constexpr std::uint32_t kAllPots = 255;

// The Qlist display bit of the view updates.
constexpr std::uint32_t kQlistViewBit = 0x20;
constexpr std::uint32_t kQlistNameChars = 25;

// What the object faders play (`DirectObjectType`): the kind of the object
// key pressed last. A cue is 5 (6 a cue of the Qlist on the crossfader); a
// group plays as a scene made of it.
constexpr std::uint32_t kDirectScene = 1, kDirectStep = 2, kDirectChase = 4, kDirectCue = 5, kDirectQlistCue = 6,
                        kDirectQlist = 7, kDirectGroup = 8;
}  // namespace entry

// The cue list a pot plays.
struct PotCueState {
  std::uint32_t current = kNone32;
  std::uint32_t goto_cue = kNone32;
  std::uint32_t next = kNone32;
  std::uint32_t follow = kNone32;
  std::uint16_t go_mode = 0;
  std::uint8_t armed = 0;
  std::uint8_t recalled = 0;
  std::uint8_t back = 0;
  std::uint32_t wait_total = 0;
  std::uint32_t wait_elapsed = 0;
  CueLoop loop{};
  std::uint32_t qlist = kNone32;
  bool at_head = false;
};

struct SoundToLightSettings {
  std::uint8_t enabled = 0;
  SoundToLightBand bands[3] = {{0, 0, 50, 100, 1}, {1, 0, 50, 100, 1}, {2, 0, 50, 100, 1}};
  // Set by the unit's beats (on its reader thread), taken by the next tick.
  std::atomic<std::uint8_t> beat[3] = {0, 0, 0};
};

// The pot controls' own steps (wheels and the direction key) that the rate,
// chase-fade and submaster entry points apply to their selection of pots.
// An empty one leaves the pot as it is.
struct PotControlSteps {
  // Rate (effect: effect rate) by a wheel delta; 1 when the pot is now at
  // 1000 %, 2 at 0 %, else 0.
  std::function<std::uint32_t(CPlayback&, std::int32_t delta, bool effect)> step_rate;
  std::function<std::uint32_t(CPlayback&, std::uint32_t percent, bool effect)> set_rate;
  std::function<void(CPlayback&, std::int32_t delta)> step_soft_level;
  std::function<void(CPlayback&, std::int32_t delta)> step_submaster;
  std::function<MessageCode(CPlayback&)> toggle_direction;
};

struct EngineEntryDeps {
  CPlaybackEngine* engine = nullptr;
  CObjectDirectory* dir = nullptr;
  ShowHeader* header = nullptr;        // the entry points' own when null
  CPanelControlState* panel = nullptr;  // the faders' catch bits; the entry points' own when null
  CDmxOutputStage* stage = nullptr;    // none: every stage query leaves its record alone
  LprRigView rig{};                    // the level parameter of each cell
  // The view update bits the repaint hands to the views; may be null.
  std::atomic<std::uint32_t>* view_updates = nullptr;
  // The pot keys (GO 8, flash 56) acting on a playback; bit 0 of the result
  // says the key gave a GO. Empty: a key does nothing.
  std::function<std::uint32_t(CPlayback& pot, std::uint32_t key, bool pressed, bool solo, bool latch)>
      pot_key;
  PotControlSteps controls;
  // Adds a cue event at the events clock while the timed events record;
  // true when it was added. Empty: nothing records.
  std::function<bool(std::uint32_t cue_id)> record_cue_event;
};

class CEngineEntryPoints {
 public:
  explicit CEngineEntryPoints(EngineEntryDeps deps);
  CEngineEntryPoints(const CEngineEntryPoints&) = delete;
  CEngineEntryPoints& operator=(const CEngineEntryPoints&) = delete;

  // The playback of a slot, or null for a bad or empty slot.
  CPlayback* Playback(std::uint32_t slot) const;
  // The engine-side state of the entry points back to its reset values.
  void Reset();

  // ---- Loading, going, releasing ----
  MessageCode LoadSceneOnSlot(std::uint32_t slot, std::uint32_t number, std::uint32_t how);
  MessageCode LoadChaseOnSlot(std::uint32_t slot, std::uint32_t number, std::uint32_t how);
  MessageCode ReleaseSlot(std::uint32_t slot);
  MessageCode ReleaseAllPots(bool with_fade);
  MessageCode FadeOutAllPots();
  // Reached by no key: "Cut All Off" fades every pot out through its own
  // fade (FadeOutAllPots); nothing stops them all at once.
  MessageCode CutAllPots();
  // Each pot's fader level becomes its fader's position as the panel state
  // holds it (down for a fader the panel has not reported yet).
  void TakePotFaderLevelsFromPanel();
  MessageCode GoPot(std::uint32_t slot);
  // A pot's GO or flash key; stop_at_once stops a soloed pot without fade
  // when its key is let go.
  MessageCode PotButton(std::uint32_t slot, std::uint32_t key, bool stop_at_once, bool pressed);
  MessageCode GoAllPending();
  MessageCode StopPot(std::uint32_t slot);
  MessageCode ToggleHold(std::uint32_t slot);
  // 1 Hold All, 2 Go All, 32 Hold All Effects, 64 Resume All Effects.
  MessageCode ApplyHoldAll(std::uint32_t code);
  MessageCode SetPotBlind(std::uint32_t slot);
  MessageCode ClearPotBlind(std::uint32_t slot);
  MessageCode UnloadQlistFromPots(std::uint32_t qlist);
  // Every pot with the chase flag S2L (and of that kind unless kind is
  // kEmpty) stopped with fade.
  MessageCode StopSoundToLightPots(PlaybackKind kind);
  // Pots 1..20 flagged for a group go: HOLD (Manual) and the group flag.
  MessageCode ClearGoFlags();
  MessageCode GoFlaggedPots();
  void UpdateAnyFlagged();
  std::uint8_t AnyFlagged() const { return any_flagged_; }
  // Every pot that is neither blind nor wrote output this tick stops at once.
  // Reached by no key: the tick's output pass stops these pots itself while
  // the automatic blackout is on.
  void AutoBlackoutPots();
  // The pot leaves the top of the priority order.
  // Reached by no key: no command takes a pot off the top of the order.
  void ResetQlistPriority(std::uint32_t slot);
  // The first pot in slot order with something assigned, or null.
  // Reached by no key: no command asks for it.
  CPlayback* FirstAssignedPot() const;

  // ---- Show objects changed under the pots ----
  // A look was stored again: pots showing or stepping through it re-read it.
  MessageCode NotifyObjectChanged(ObjectHandle h);
  // A look or chase is about to be deleted.
  MessageCode NotifyObjectDeleted(ObjectHandle h);
  MessageCode NotifyChaseDeleted(ObjectHandle h);
  // A chase's steps or settings were edited; settings a pot changed itself
  // stay unless forced.
  MessageCode NotifyChaseEdited(ObjectHandle h, bool forced);
  // A chase's settings were edited: each pot playing it takes the fields in
  // the masks that it has not changed itself.
  MessageCode NotifyChaseSettingsEdited(ObjectHandle h, const LoopSettings& loop, std::uint32_t loop_mask,
                                        const FadeSettings& fade, std::uint32_t fade_mask);
  // Library (type, number) was stored again: the pots' cells that refer to
  // it take its new values.
  MessageCode NotifyLibraryChanged(std::uint32_t type, std::uint8_t library);
  // The slot's playback fades again from what the stage showed to its to
  // set; the programmer's slot 0 after every change of the programmer.
  MessageCode RefreshSlot(std::uint32_t slot);

  // ---- Solo, latch and the go mode ----
  MessageCode SoloPot(std::uint32_t slot);
  MessageCode MarkActivePots();
  void FireSoloGroup();
  // A solo group whose keys are still held lets go of them and fires.
  void ReleaseSoloGroup();
  MessageCode GoMarkedPending();
  MessageCode ToggleSoloMode();
  MessageCode ToggleLatch();
  void TouchPot(std::uint32_t slot);
  std::uint8_t GoMode() const { return go_mode_; }
  // The key-held bit of a slot, set while its key is down in solo mode.
  void SetKeyHeld(std::uint32_t slot, bool held);

  // ---- Rate and submaster selections ----
  MessageCode SelectPotForRate(std::uint32_t slot, bool on);
  MessageCode ToggleRateSelect(std::uint32_t slot);
  MessageCode ToggleSubmasterSelect(std::uint32_t slot);
  MessageCode ClearPotSelections();
  // A rate step on the rate-selected pots (every pot with all); with effect
  // scene pots step their effect rate. Refused while every pot it would move
  // is already at the end it moves towards.
  MessageCode ChangeRateOfSelected(std::int32_t delta, bool effect, bool all);
  MessageCode ResetRateOfSelected();
  MessageCode SetRateAll(std::uint32_t percent, bool all);
  // 0: every running pot's rate to 0 %, else back to 100 %.
  // Reached by no key: the rate keys set the rates of the pots they select
  // (SetRateAll); none holds every rate at once.
  MessageCode HoldAllRates(std::uint32_t flag);
  MessageCode ChangeChaseFadeOfSelected(std::int32_t delta, bool all);
  // mode 1 sets the submaster to value, any other steps it by value.
  MessageCode ChangeSubmaster(std::int32_t value, bool all, std::uint32_t mode);
  MessageCode ResetSubmaster(bool all);
  MessageCode ToggleDirection(std::uint32_t slot);
  MessageCode ToggleDirectionAll();
  std::uint8_t RateLimit() const { return rate_limit_; }
  bool Submastered(std::uint32_t slot) const { return IsPot(slot) && submastered_[slot - kFirstPotSlot] != 0; }

  // ---- On stage ----
  // Reached by no key: the displays read the stage cell by cell
  // (ReadStageCell).
  void ReadStageAll(CellValue* records, bool scale);
  MessageCode ReadStageCell(std::uint16_t cell, CellValue& record, bool with_base, bool scale,
                            bool with_times);
  MessageCode ReadStageCellToEditor(std::uint16_t cell, CellValue& record, bool with_base, bool scale,
                                    bool with_times);
  bool HasPlaybackChanges() const;
  void ClearPlaybackChanges();

  // ---- Snaps and Qlists ----
  MessageCode RecallSnapOnPots(std::uint32_t slot, std::uint32_t n, std::uint32_t mode);
  MessageCode RecallSnapEntry(std::uint32_t slot, std::uint32_t n, std::uint32_t mode);
  MessageCode RecallSnapAll(std::uint32_t n, std::uint32_t mode);
  MessageCode LoadQlist(std::uint32_t slot, std::uint32_t q, std::uint32_t mode, bool with_snap);
  // The Qlist becomes the pot's without its head recalled: the cue the pot
  // plays stays on stage.
  MessageCode AttachQlist(std::uint32_t slot, std::uint32_t q);
  void SetPotQlist(std::uint32_t slot, std::uint32_t q);
  // GO of a cue list: id kNone32 the next cue, kFollowOnLoopEnd the current
  // one again, any other that cue or snap. 130 past the last cue.
  MessageCode GoQlistCue(std::uint32_t slot, std::uint32_t id, std::uint32_t mode);
  MessageCode SetPotNextCue(std::uint32_t slot, std::uint32_t go_mode, bool forward);
  // Held: the hold flag or the chase's Manual flag is set.
  bool PotHeld(std::uint32_t slot) const;
  MessageCode ReleaseHold(std::uint32_t slot);
  // The cue the pot's next GO plays; kNone32 forgets an armed one.
  MessageCode ArmGotoCue(std::uint32_t slot, std::uint32_t id);
  // Pots that play cue `id` (the Qlist pot alone with crossfader_only) take
  // the loop record {link, count} at once; a link of kNone32 ends their loop.
  void SetPlayingCueLoop(std::uint32_t id, CueLoop::Link link, bool crossfader_only);
  std::uint32_t StepCueId(std::uint32_t slot, bool forward);
  std::uint32_t FollowingCueId(std::uint32_t slot);
  std::uint32_t SyncPotCurrentCue(std::uint32_t slot);
  void TakeGotoCue(std::uint32_t slot);
  bool DropDeletedCue(std::uint32_t id);
  // Cue `from` now has the number `to` (a cue inserted below it moved it up):
  // the playbacks that hold it keep it under that number.
  void RenumberPlayingCue(std::uint32_t from, std::uint32_t to);
  bool SlotPlaysQlist(std::uint32_t slot) const;
  std::uint32_t SlotQlistCueId(std::uint32_t slot) const;
  ObjectHandle SlotQlistCueHandle(std::uint32_t slot) const;
  std::uint32_t FirstCueOfQlist(std::uint32_t q) const;
  ObjectHandle FirstCueHandle(std::uint32_t q) const;
  MessageCode SetCurrentSnap(std::uint32_t n);
  // Up to 25 characters of the text, or of the name of the Qlist on slot 25.
  void SetQlistName(const char* text);
  void TakeQlistName(std::uint32_t slot, const char* name);
  const char* QlistName() const { return qlist_name_; }
  // A due timed event of a cue: armed on the Qlist playback when that plays
  // the cue's Qlist, recalled by the next cue follow.
  void ArmTimedCue(std::uint32_t id);
  // The cue follow of every pot; run by the tick.
  void CueFollow();
  const PotCueState& CueState(std::uint32_t slot) const { return cues_[slot - kFirstPotSlot]; }
  const SoundToLightSettings& SoundToLight() const { return s2l_; }
  // The set-up screens edit the analyser's bands under the console mutex.
  void SetSoundToLightBand(std::uint32_t band, std::uint32_t F, std::uint32_t Q, std::uint32_t T) {
    if (band >= 3) return;
    s2l_.bands[band].F = F;
    s2l_.bands[band].Q = Q;
    s2l_.bands[band].T = T;
  }
  // The SOUND TO LIGHT key: the on flag toggles; answers the new state.
  bool ToggleSoundToLightEnabled() {
    s2l_.enabled = s2l_.enabled != 0 ? 0 : 1;
    return s2l_.enabled != 0;
  }
  // A beat of a sound-to-light band; from any thread.
  void Beat(std::uint32_t band) {
    if (band < 3) s2l_.beat[band].store(1);
  }
  // The tick's sound-to-light step (run inside the tick: no count). Pots
  // with the S2L chase flag follow the first band's beat.
  void SoundToLightStep();
  // Whether the band had a beat by the last tick.
  std::uint8_t BeatIndicator(std::uint32_t band) const { return band < 3 ? beat_indicators_[band] : 0; }
  // ALL OFF forgets the pots the second SOLO press would restart.
  void ClearMarkedPots() { marked_ = 0; }

  // ---- The direct playback ----
  // type 1 scene, 5 cue, 6 cue of the Qlist on slot 25, others a chase.
  MessageCode PlayDirect(std::uint8_t fader, std::uint32_t type, std::uint32_t number,
                         std::uint32_t key, bool go);
  MessageCode ReleaseDirect();
  std::uint32_t DirectObjectType = kNone32;

 private:
  using Busy = CPlaybackEngine::BusyScope;
  static bool IsPot(std::uint32_t slot) { return slot >= kFirstPotSlot && slot < kSlotCount; }
  PotCueState& Cue(std::uint32_t slot) { return cues_[slot - kFirstPotSlot]; }
  const ShowHeader& Header() const;
  ShowHeader& MutableHeader();
  void RequestView(std::uint32_t bits);
  void ForEachPot(const std::function<void(std::uint32_t slot, CPlayback&)>& f);
  void StopOthers(std::uint32_t slot);

  MessageCode ReadOwnedCell(std::uint16_t cell, CellValue& record, bool with_base, bool scale,
                            bool with_times, bool to_editor);
  // Reads one cell from playback p's sets into the record; true when filled.
  bool ReadCellFor(const CPlayback& p, std::uint16_t cell, CellValue& record, bool scale,
                   bool with_times, bool to_editor) const;
  bool ReadOneInstance(const CPlayback& p, std::uint16_t cell, CellValue& record, bool with_times,
                       bool to_editor) const;
  void ScaleByLevel(const CPlayback& p, std::uint16_t cell, CellValue& record) const;

  // Finds and pins snap n, then runs `use` on it under the engine lock.
  MessageCode WithSnap(std::uint32_t n, const std::function<MessageCode(SnapRecord&)>& use);
  MessageCode AssignAllPots(SnapRecord& snap, std::uint32_t n, std::uint32_t mode);
  MessageCode AssignSnapEntryToPot(SnapRecord& snap, std::uint32_t slot, std::uint32_t n,
                                   std::uint32_t mode);
  // The pot's cue list brought in line with what its playback holds once
  // entry n of `snap` was given to it; `snap` null for an assignment that
  // waited for the pot's GO, whose cue brings the loop it holds and no
  // playbacks.
  MessageCode FollowAssignment(SnapRecord* snap, std::uint32_t slot, std::uint32_t n, std::uint32_t mode);
  // A pot that takes Qlist q in place of `before` gives the playbacks 11 to
  // 20 what q's head keeps for them (the pot itself keeps the Qlist, and an
  // entry that keeps nothing leaves its playback as it is). Not while a snap
  // is given to every pot: that snap holds those playbacks itself.
  void RecallQlistPlaybacks(std::uint32_t slot, std::uint32_t q, std::uint32_t before);
  // Gives the playbacks of entries first to last what `snap` keeps for them,
  // each as a snap recall gives its entry (with the time bits of `flags`);
  // a playback's fader then plays it. The pot `slot`, which plays the
  // snap's Qlist, keeps it. An entry that keeps nothing, or a cue, leaves
  // its playback as it is, and so does a playback that already plays the
  // object its entry keeps.
  void GiveKeptPlaybacks(SnapRecord& snap, std::uint32_t first, std::uint32_t last, std::uint32_t slot,
                         std::uint32_t flags);
  void QueueQlistEvent(std::uint32_t slot, std::uint32_t id);
  ObjectHandle CueHandle(std::uint32_t id) const;
  std::uint32_t NumberOf(ObjectHandle h) const;
  ObjectHandle NextCueHandle(std::uint32_t slot, ObjectHandle h, bool peek);
  // The cue the pot goes on to after cue c (FollowingCueId from c).
  std::uint32_t FollowingCueIdFrom(std::uint32_t slot, std::uint32_t c);
  // After a scene or chase was loaded straight onto the pot (not by a
  // snap): the pot's cue list lets go of the Qlist it played and takes the
  // one a snap giving the same object would give (a scene in Qlist mode).
  void FollowDirectLoad(std::uint32_t slot);
  // After a stop of the pot that had a pending go object holding cue
  // `pending` (kNone32: none): where the stop ends, or has ended, on that
  // object, the pot waits on its cue: the cue list takes the object's Qlist
  // and cue, and goes on after it.
  void GoOnAfterUsedPendingCue(std::uint32_t slot, std::uint32_t pending);
  // Stops the pot (at once or with a fade, manual crossfade cleared), its
  // cue list going on after the pending go object the stop puts on it; the
  // stop's result.
  MessageCode StopFollowingPending(std::uint32_t slot, CPlayback& p, bool immediate);
  // The cue a pot goes to when it leaves the cue it plays: its next cue, or
  // where its running loop sends it (leaving the loop's end counts a pass).
  std::uint32_t CueAfter(std::uint32_t slot);
  // The highest cue of a Qlist, found by one walk in number order.
  std::uint32_t HighestCueOf(std::uint32_t q) const;
  // Reads the record of cue `id` pinned; false when the cue is gone.
  bool ReadCue(std::uint32_t id, const std::function<void(const SnapRecord&)>& read) const;
  std::uint32_t CueFollowTime(std::uint32_t id) const;
  // The loop cue `id` holds ({kNone32, 0} for none, or a cue gone).
  CueLoop::Link CueLoopOf(std::uint32_t id) const;
  // Links and snap of Qlist q, and up to 25 characters of its name.
  bool ReadQlist(std::uint32_t q, std::uint32_t& next, std::uint32_t& prev, std::uint32_t& snap,
                 char* name_copy = nullptr) const;

  EngineEntryDeps deps_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<ShowHeader> header_;
  std::array<PotCueState, kPotCount> cues_{};
  SoundToLightSettings s2l_{};
  std::uint8_t go_mode_ = 0;
  std::uint8_t saved_go_mode_ = 0;
  std::uint8_t go_back_ = 0;
  bool recalling_all_ = false;  // a snap is being given to every pot
  std::uint32_t marked_ = 0;
  std::uint32_t key_held_ = 0;
  std::uint8_t rate_limit_ = 0;
  std::uint8_t any_flagged_ = 0;
  std::array<std::uint8_t, 3> beat_indicators_{};
  std::array<std::uint8_t, kPotCount> submastered_{};
  char qlist_name_[entry::kQlistNameChars + 1] = {};
};

}  // namespace kelvo
