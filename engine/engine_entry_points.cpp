/*
 * Gives the command layer its ways to act on the engine's playback slots: loading, going,
 * stopping, holding, soloing, rating and submastering the pots, reacting to edited or deleted show
 * objects, and running the direct playback. Each call looks up its slot's playback through
 * Playback, which answers null for a bad slot or a missing engine. Most calls then hold a Busy
 * count on the engine while they act. Calls over every pot go through ForEachPot. The solo state
 * (marked_, key_held_), go_mode_ and rate_limit_ are shared across calls, so their meaning depends
 * on what earlier calls left there.
 */
#include "engine/engine_entry_points.h"

#include <algorithm>

#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/pot_controls.h"
#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"

namespace kelvo {

// deps_ is declared before panel_ and header_, so it is already moved in when they read
// deps_.panel and deps_.header; reordering those members would make them read a moved-from object.
CEngineEntryPoints::CEngineEntryPoints(EngineEntryDeps deps) : deps_(std::move(deps)), panel_(deps_.panel), header_(deps_.header) {
  // Reset also writes SoloMode and Latch on the engine, so a given engine loses any solo or latch
  // state it already had.
  Reset();
}

void CEngineEntryPoints::Reset() {
  // Every pot's cue state goes back to a default PotCueState, so each pot has no current, next,
  // follow or Qlist (all kNone32).
  for (auto& c : cues_) c = PotCueState{};
  go_mode_ = 0;
  saved_go_mode_ = 0;
  go_back_ = 0;
  marked_ = 0;
  key_held_ = 0;
  rate_limit_ = 0;
  submastered_.fill(0);
  qlist_name_[0] = 0;
  DirectObjectType = kNone32;
  if (deps_.engine != nullptr) {
    deps_.engine->SoloMode = 0;
    deps_.engine->Latch = 0;
  }
}

// Answers null for a slot at or beyond kSlotCount, for a missing engine, and for a slot whose
// object is not a CPlayback; callers test for null rather than checking the slot themselves.
CPlayback* CEngineEntryPoints::Playback(std::uint32_t slot) const {
  if (deps_.engine == nullptr || slot >= kSlotCount) return nullptr;
  return dynamic_cast<CPlayback*>(deps_.engine->Slot(slot));
}

const ShowHeader& CEngineEntryPoints::Header() const {
  return *header_;
}

ShowHeader& CEngineEntryPoints::MutableHeader() {
  return *header_;
}

void CEngineEntryPoints::RequestView(std::uint32_t bits) {
  // fetch_or only adds bits, so bits requested by several calls stay until the repaint takes them.
  if (deps_.view_updates != nullptr) deps_.view_updates->fetch_or(bits);
}

// Walks the slots from kFirstPotSlot upward and skips those with no playback. With no engine every
// lookup is null, so f never runs.
void CEngineEntryPoints::ForEachPot(const std::function<void(std::uint32_t, CPlayback&)>& f) {
  for (std::uint32_t s = kFirstPotSlot; s < kSlotCount; ++s) {
    if (CPlayback* p = Playback(s)) f(s, *p);
  }
}

// ---- Loading, going, releasing ----

namespace {
// A pot waiting for its GO, or one already fading out, counts as not running for the solo logic.
bool WaitsOrStops(const CPlayback& p) {
  return p.StateValue() == pb::Waiting || (p.Flags() & pb::Stopping) != 0;
}
// Running means not idle, not waiting and not stopping; StopOthers leaves every other pot alone.
bool Active(const CPlayback& p) { return p.StateValue() != pb::Idle && !WaitsOrStops(p); }
}  // namespace


MessageCode CEngineEntryPoints::LoadSceneOnSlot(std::uint32_t slot, std::uint32_t number,
                                                std::uint32_t how) {
  // Lookup comes first, so a bad slot is refused before any lock is taken.
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Touching comes before the load, so solo and priority take effect even if the load then fails.
  if (IsPot(slot)) TouchPot(slot);
  const MessageCode r = p->LoadScene(number, how);
  // Only a successful load realigns the pot's cue list; a failed load leaves the Qlist state it
  // had.
  if (msg::IsSuccess(r)) FollowDirectLoad(slot);
  return r;
}

MessageCode CEngineEntryPoints::LoadChaseOnSlot(std::uint32_t slot, std::uint32_t number,
                                                std::uint32_t how) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  if (IsPot(slot)) TouchPot(slot);
  const MessageCode r = p->LoadChase(number, how);
  if (msg::IsSuccess(r)) FollowDirectLoad(slot);
  return r;
}

MessageCode CEngineEntryPoints::ReleaseSlot(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Unlike ReleaseDirect, this always releases with a fade.
  p->Release(true);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ReleaseAllPots(bool with_fade) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  // Each pot also drops its Qlist, so a later GO on it does not step any cue list.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    p.Release(with_fade);
    SetPotQlist(s, kNone32);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::FadeOutAllPots() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // A stop with a fade only starts the fade out: it cannot fail.
    msg::CannotFail(StopFollowingPending(s, p, false));
    // Clearing follow after the stop keeps an automatic follow from restarting a pot that is
    // fading out.
    Cue(s).follow = kNone32;
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::CutAllPots() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // An immediate stop fails only when the record of a pending assignment is
    // gone, and that pot has then released itself; the others still stop.
    static_cast<void>(StopFollowingPending(s, p, true));
    Cue(s).follow = kNone32;
  });
  return msg::Done;
}

void CEngineEntryPoints::TakePotFaderLevelsFromPanel() {
  if (deps_.engine == nullptr) return;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // A fader number at or above kPanelControlCount means the pot has no panel fader, and its
    // level is left as it is.
    if (p.FaderNumber() < kPanelControlCount) p.SetFaderLevel(panel_->Level(p.FaderNumber()));
  });
}

MessageCode CEngineEntryPoints::GoPot(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // The GO's result is not returned; the pot is only promoted and soloed when the GO answered
  // Done.
  if (p->Go(pb::GoKey, go_mode_ != 0) == msg::Done && IsPot(slot)) TouchPot(slot);
  return msg::Done;
}

MessageCode CEngineEntryPoints::PotButton(std::uint32_t slot, std::uint32_t key, bool stop_at_once,
                                          bool pressed) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  CPlaybackEngine& e = *deps_.engine;
  Busy busy(e);
  // With no pot_key handler, r is 0, which counts as a key that gave no GO.
  const std::uint32_t r = deps_.pot_key ? deps_.pot_key(*p, key, pressed, e.SoloMode != 0, e.Latch != 0) : 0;
  if ((r & 1) == 0) {
    // A key that gives no GO cancels an automatic follow.
    if (IsPot(slot)) Cue(slot).follow = kNone32;
  } else if (IsPot(slot)) {
    TouchPot(slot);
  }
  // Only a release takes part in solo: the pot's held bit clears, and in solo mode a running pot
  // stops before the group fires. FireSoloGroup does nothing while any other solo key is still
  // held.
  if (!pressed) {
    SetKeyHeld(slot, false);
    if (e.SoloMode != 0) {
      // A stop fails only when it is immediate and the record of a pending
      // assignment is gone; the pot has then released itself.
      if (!WaitsOrStops(*p)) static_cast<void>(StopFollowingPending(slot, *p, stop_at_once));
      FireSoloGroup();
    }
  }
  return msg::Done;
}

MessageCode CEngineEntryPoints::GoAllPending() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  // A waiting pot that cannot go (its chase has no steps left) stays
  // waiting; the others still go.
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // Only pots in Waiting are sent GO here; pots that are stopping are left to finish.
    if (p.StateValue() == pb::Waiting) static_cast<void>(p.Go(pb::GoKey, go_mode_ != 0));
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::StopPot(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  return StopFollowingPending(slot, *p, false);
}

MessageCode CEngineEntryPoints::StopFollowingPending(std::uint32_t slot, CPlayback& p, bool immediate) {
  // A pot given an assignment that waits for its GO (a snap recalled to
  // wait for GO) takes it at the end of a stop and waits there. A cue or a
  // Qlist's head so taken is the pot's cue from then on, and the next GO
  // goes on after it rather than giving it again, whichever stop it was
  // (CUT ALL OFF, ALL OFF, a view's freeze, a solo).
  const std::uint32_t pending = p.PendingGo() != nullptr ? p.PendingGo()->AssignmentNum : kNone32;
  // The third argument is passed true on every stop in this file; the first is false.
  const MessageCode r = p.Stop(false, immediate, true);
  // Non-pot slots have no PotCueState, so only pots have their cue list moved on.
  if (IsPot(slot)) GoOnAfterUsedPendingCue(slot, pending);
  return r;
}

namespace {
// Either bit alone counts as held, so toggling a pot whose bits disagree sets both off.
bool IsHeld(const CPlayback& p) {
  return (p.Flags() & pb::Hold) != 0 || (p.Pot.Loop.flags & loop_flag::Manual) != 0;
}
// HOLD and the chase flag Manual go on and off together, as the pot's own
// control sets them: the flag is the playback's assignment's, which a snap
// keeps.
void SetHold(CPlayback& p, bool on) {
  // The pot's own control setter is reused, so HOLD and Manual change together just as from the
  // pot's key.
  CPlaybackControls controls(p);
  msg::CannotFail(kelvo::SetHold(controls, on));
}
}  // namespace

bool CEngineEntryPoints::PotHeld(std::uint32_t slot) const {
  const CPlayback* p = Playback(slot);
  return p != nullptr && IsHeld(*p);
}

MessageCode CEngineEntryPoints::ReleaseHold(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  SetHold(*p, false);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleHold(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  SetHold(*p, !IsHeld(*p));
  return msg::Done;
}

MessageCode CEngineEntryPoints::ApplyHoldAll(std::uint32_t code) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    switch (code) {
      // Code 1 toggles each pot on its own, so held pots are released and free pots are held
      // rather than all being set the same way.
      case 1: SetHold(p, !IsHeld(p)); break;
      // Code 2 releases every hold, which lets held chases run again.
      case 2: SetHold(p, false); break;
      // The effects-held bit is set or cleared with no check on state, idle pots included; any
      // other code does nothing but still answers Done.
      case 32: p.SetFlags(p.Flags() | pb::EffectsHeld); break;
      case 64: p.SetFlags(p.Flags() & ~pb::EffectsHeld); break;
      default: break;
    }
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::SetPotBlind(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  p->SetFlags(p->Flags() | pb::Blind);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ClearPotBlind(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  p->SetFlags(p->Flags() & ~pb::Blind);
  return msg::Done;
}

MessageCode CEngineEntryPoints::UnloadQlistFromPots(std::uint32_t qlist) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t s, CPlayback&) {
    if (Cue(s).qlist == qlist) SetPotQlist(s, kNone32);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::StopSoundToLightPots(PlaybackKind kind) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // A pot is skipped unless it has S2L. When kind is kEmpty, any S2L pot is stopped whatever its
    // mode.
    if ((p.Pot.Loop.flags & loop_flag::S2L) == 0 || (kind != PlaybackKind::kEmpty && p.Pot.Mode != kind)) return;
    // A stop with a fade only starts the fade out: it cannot fail.
    msg::CannotFail(p.Stop(false, false, true));
  });
  return msg::Done;
}

void CEngineEntryPoints::SoundToLightStep() {
  constexpr std::uint32_t kBeatFlash = pb::Flash | pb::FlashSubMaster;
  // Only the first band drives the pots; the other two bands only feed the indicators.
  const bool beat = s2l_.beat[0].load() != 0;
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    if ((p.Pot.Loop.flags & loop_flag::S2L) == 0) return;
    if (p.Pot.Mode == PlaybackKind::kChase) {
      // A beat's go fails only on a chase that is idle or fading out, which
      // has no step to take.
      if (beat && !WaitsOrStops(p)) static_cast<void>(p.Go(pb::GoAuto, false));
    } else if (p.Pot.Mode == PlaybackKind::kLook && p.FaderLevel() != 0) {
      // A scene with its fader up flashes while the beat lasts.
      if (beat) {
        // A scene with its fader at 0 neither flashes nor has its flash cleared here.
        p.SetFlags(p.Flags() | kBeatFlash);
      } else if ((p.Flags() & pb::Flag200) == 0) {
        p.SetFlags(p.Flags() & ~kBeatFlash);
      }
    }
  });
  for (std::uint32_t b = 0; b < 3; ++b) beat_indicators_[b] = s2l_.beat[b].exchange(0);
}

namespace {
// Bit 32 of the loop flags is the group flag; a pot takes part in a group GO only with both it and
// Manual set.
constexpr std::uint32_t kGroupGoFlag = 32;
constexpr std::uint32_t kGroupGoFlags = loop_flag::Manual | kGroupGoFlag;
bool FlaggedForGroupGo(std::uint32_t slot, const CPlayback& p) {
  // Slots at or after kQlistSlot, and empty pots, never count as flagged.
  return slot < kQlistSlot && p.Pot.Mode != PlaybackKind::kEmpty && (p.Pot.Loop.flags & kGroupGoFlags) == kGroupGoFlags;
}
}  // namespace

MessageCode CEngineEntryPoints::ClearGoFlags() {
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // Both bits are cleared together, so a cleared pot also loses Manual and with it its HOLD.
    if (FlaggedForGroupGo(s, p)) p.Pot.Loop.flags &= ~kGroupGoFlags;
  });
  // Every flagged pot has just been cleared, so this always leaves any_flagged_ at 0.
  UpdateAnyFlagged();
  return msg::Done;
}

// There is no Busy here and no engine check: each GoPot takes its own count, and with no engine
// ForEachPot visits nothing.
MessageCode CEngineEntryPoints::GoFlaggedPots() {
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // Every slot walked here has its playback, so GoPot cannot refuse it.
    if (FlaggedForGroupGo(s, p)) msg::CannotFail(GoPot(s));
  });
  return msg::Done;
}

void CEngineEntryPoints::UpdateAnyFlagged() {
  // Recomputed from scratch on each call rather than kept in step, so it is only as fresh as the
  // last call.
  any_flagged_ = 0;
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    if (FlaggedForGroupGo(s, p)) any_flagged_ = 1;
  });
}

void CEngineEntryPoints::AutoBlackoutPots() {
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // StopNow is immediate and does not go through StopFollowingPending, so a pending cue is not
    // followed here.
    if (!p.IsBlind() && !p.WroteOutput()) p.StopNow();
  });
}

void CEngineEntryPoints::ResetQlistPriority(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr || !IsPot(slot)) return;
  // The top flag clears before the demotion so that the flag and the engine's order agree
  // afterwards.
  p->SetFlags(p->Flags() & ~kTopPotFlag);
  CPlaybackEngine& e = *deps_.engine;
  // The priority tables are indexed from 0 at kFirstPotSlot; for example slot kFirstPotSlot + 3 is
  // entry 3.
  CPlaybackEngine::DemotePotPriority(static_cast<std::uint8_t>(slot - kFirstPotSlot), e.PriorityOrder(),
                                     e.PriorityInverse());
}

// The walk is in slot order, so the lowest-numbered non-empty pot wins.
CPlayback* CEngineEntryPoints::FirstAssignedPot() const {
  for (std::uint32_t s = kFirstPotSlot; s < kSlotCount; ++s) {
    CPlayback* p = Playback(s);
    if (p != nullptr && p->Pot.Mode != PlaybackKind::kEmpty) return p;
  }
  return nullptr;
}

// ---- Show objects changed under the pots ----

MessageCode CEngineEntryPoints::NotifyObjectChanged(ObjectHandle h) {
  // These notify calls refuse with Error when there is no engine; with an engine they always
  // answer Done, whatever the pots do.
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) { p.ObjectStored(h); });
  return msg::Done;
}

MessageCode CEngineEntryPoints::NotifyObjectDeleted(ObjectHandle h) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) { p.ObjectDeleted(h); });
  return msg::Done;
}

MessageCode CEngineEntryPoints::NotifyChaseDeleted(ObjectHandle h) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // Only chase pots whose assigned object is h are released, with a fade; a scene pot showing h
    // is left to ObjectDeleted.
    if (p.Pot.Mode == PlaybackKind::kChase && p.AssignedObject() == h) p.Release(true);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::NotifyChaseEdited(ObjectHandle h, bool forced) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    if (p.Pot.Mode == PlaybackKind::kChase && p.AssignedObject() == h) p.ChaseEdited(forced);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::NotifyChaseSettingsEdited(ObjectHandle h, const LoopSettings& loop,
                                                      std::uint32_t loop_mask, const FadeSettings& fade,
                                                      std::uint32_t fade_mask) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    if (p.Pot.Mode != PlaybackKind::kChase || p.AssignedObject() != h) return;
    // Bits a pot has changed itself are masked out. For example loop_mask 0b110 with AssChngMsk
    // 0b010 applies only bit 0b100.
    p.ApplyChaseSettings(loop, loop_mask & ~p.Pot.AssChngMsk, fade, fade_mask & ~p.Pot.TmChngMsk);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::NotifyLibraryChanged(std::uint32_t type, std::uint8_t library) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t, CPlayback& p) { p.RefreshLibraryCells(type, library); });
  return msg::Done;
}

MessageCode CEngineEntryPoints::RefreshSlot(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Touching comes before the refresh so the refreshed slot ends up on top of the priority order.
  TouchPot(slot);
  return p->RefreshFromStage();
}

// ---- Solo, latch and go mode ----

void CEngineEntryPoints::SetKeyHeld(std::uint32_t slot, bool held) {
  // Slots at or beyond kSlotCount are ignored; each slot owns bit 1u << slot of key_held_.
  if (slot >= kSlotCount) return;
  if (held)
    key_held_ |= 1u << slot;
  else
    key_held_ &= ~(1u << slot);
}

void CEngineEntryPoints::StopOthers(std::uint32_t slot) {
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // The calling pot, pots whose solo key is still down, and pots not running are all spared.
    if (s == slot || (key_held_ & (1u << s)) != 0 || !Active(p)) return;
    // A stop fails only when it is immediate and the record of a pending
    // assignment is gone; the pot has then released itself.
    static_cast<void>(StopFollowingPending(s, p, go_mode_ != 0));
  });
}

MessageCode CEngineEntryPoints::SoloPot(std::uint32_t slot) {
  // The slot is checked first so that a bad slot never takes the lock.
  if (Playback(slot) == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  StopOthers(slot);
  return msg::Done;
}

MessageCode CEngineEntryPoints::MarkActivePots() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  marked_ = 0;
  // Idle pots also get a mark, since WaitsOrStops is false for them; FireSoloGroup then sends GO
  // only to marked pots that wait or stop.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    if (!WaitsOrStops(p)) marked_ |= 1u << s;
  });
  return msg::Done;
}

void CEngineEntryPoints::FireSoloGroup() {
  // Firing waits until every solo key is up, so pressing several pots together acts as one solo.
  if (key_held_ != 0) return;
  // A marked pot that cannot go stays as it is, and a stop fails only when
  // the pot has released itself (its pending record gone): the group still
  // fires on the other pots.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // Marked pots that had been stopped or left waiting by the solo are sent GO again; unmarked
    // pots that are not idle are stopped.
    if ((marked_ & (1u << s)) != 0) {
      if (WaitsOrStops(p)) static_cast<void>(p.Go(pb::GoKey, go_mode_ != 0));
    } else if (p.StateValue() != pb::Idle) {
      // Stops here are immediate only when go_mode_ is set, which ToggleLatch forces.
      static_cast<void>(StopFollowingPending(s, p, go_mode_ != 0));
    }
  });
}

void CEngineEntryPoints::ReleaseSoloGroup() {
  // With no keys held there is nothing to release, and FireSoloGroup is not run again.
  if (deps_.engine == nullptr || deps_.engine->SoloMode == 0 || key_held_ == 0) return;
  Busy busy(*deps_.engine);
  // Held bits are dropped first, because FireSoloGroup does nothing while any remain.
  key_held_ = 0;
  FireSoloGroup();
}

MessageCode CEngineEntryPoints::GoMarkedPending() {
  // A marked pot that cannot go stays waiting; the others still go.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // Neither Busy nor the engine is checked; with no engine ForEachPot visits nothing.
    if ((marked_ & (1u << s)) != 0 && WaitsOrStops(p)) static_cast<void>(p.Go(pb::GoKey, go_mode_ != 0));
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleSoloMode() {
  if (deps_.engine == nullptr) return msg::Error;
  CPlaybackEngine& e = *deps_.engine;
  // Turning solo on snapshots which pots are running now; those are the ones the group later
  // restarts.
  if (e.SoloMode == 0) {
    e.SoloMode = 1;
    return MarkActivePots();
  }
  Busy busy(e);
  // On leaving solo, every pot loses both solo flags. Marked pots left Waiting get their GO, but
  // marked pots that are only stopping are left to finish.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    p.SetFlags(p.Flags() & ~(pb::Solo | pb::SoloInverted));
    // A marked pot that cannot go stays waiting; solo mode still ends.
    if ((marked_ & (1u << s)) != 0 && p.StateValue() == pb::Waiting) static_cast<void>(p.Go(pb::GoKey, go_mode_ != 0));
  });
  // Both masks clear, so a later solo starts from a fresh snapshot.
  key_held_ = 0;
  marked_ = 0;
  e.SoloMode = 0;
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleLatch() {
  if (deps_.engine == nullptr) return msg::Error;
  CPlaybackEngine& e = *deps_.engine;
  // Latch forces go_mode_ to 1, which makes the solo stops immediate and is passed to each GO. The
  // earlier mode is restored when latch ends.
  e.Latch = e.Latch != 0 ? 0 : 1;
  if (e.Latch != 0) {
    saved_go_mode_ = go_mode_;
    go_mode_ = 1;
  } else {
    go_mode_ = saved_go_mode_;
  }
  return msg::Done;
}

void CEngineEntryPoints::TouchPot(std::uint32_t slot) {
  // Only pots are touched; with no engine or no playback nothing changes.
  if (!IsPot(slot) || deps_.engine == nullptr) return;
  CPlaybackEngine& e = *deps_.engine;
  CPlayback* p = Playback(slot);
  if (p == nullptr) return;
  // The pot exists, so the solo cannot be refused.
  if (slot == kQlistSlot && e.SoloMode != 0) {
    // In solo mode the Qlist slot always solos, before and apart from the priority check below;
    // when it is also promoted it solos a second time.
    SetKeyHeld(slot, true);
    msg::CannotFail(SoloPot(slot));
  }
  const std::uint8_t prio = e.SlotPriority(slot);
  // A slot is promoted when its engine priority is 50, or when it is the Qlist slot and the
  // header's Xfader_As_LTP is set.
  if (prio == 50 || (slot == kQlistSlot && Header().Xfader_As_LTP != 0)) {
    CPlaybackEngine::PromotePotPriority(static_cast<std::uint8_t>(slot - kFirstPotSlot),
                                        e.PriorityOrder(), e.PriorityInverse());
    // The top flag marks the pot as promoted; ResetQlistPriority clears it.
    p->SetFlags(p->Flags() | kTopPotFlag);
    if (e.SoloMode != 0) {
      SetKeyHeld(slot, true);
      msg::CannotFail(SoloPot(slot));
    }
  }
}

// ---- Rate and submaster selections ----

namespace {
// Rate and submaster selection live in the playback's own flags, so they go when the playback is
// released or rebuilt.
constexpr std::uint32_t kRateSelected = 8;
constexpr std::uint32_t kSubmasterSelected = 16;
// ClearPotSelections clears these four bits together.
constexpr std::uint32_t kSelectionFlags = kRateSelected | kSubmasterSelected | 0x100000 | 0x800000;
}  // namespace

MessageCode CEngineEntryPoints::SelectPotForRate(std::uint32_t slot, bool on) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Only a running pot can be selected, but any pot can be deselected; selecting an idle pot
  // changes nothing and still answers Done.
  if (on && p->StateValue() != pb::Idle)
    p->SetFlags(p->Flags() | kRateSelected);
  else if (!on)
    p->SetFlags(p->Flags() & ~kRateSelected);
  // A new selection may hold pots at either end, so any earlier end-stop is forgotten.
  rate_limit_ = 0;
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleRateSelect(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Toggling an idle pot always clears its bit, even when the bit was not set.
  if ((p->Flags() & kRateSelected) == 0 && p->StateValue() != pb::Idle)
    p->SetFlags(p->Flags() | kRateSelected);
  else
    p->SetFlags(p->Flags() & ~kRateSelected);
  rate_limit_ = 0;
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleSubmasterSelect(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // The same rule as rate selection: an idle pot can only be deselected.
  if ((p->Flags() & kSubmasterSelected) == 0 && p->StateValue() != pb::Idle)
    p->SetFlags(p->Flags() | kSubmasterSelected);
  else
    p->SetFlags(p->Flags() & ~kSubmasterSelected);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ClearPotSelections() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  // Flags are cleared on every pot, whatever its state.
  ForEachPot([&](std::uint32_t, CPlayback& p) { p.SetFlags(p.Flags() & ~kSelectionFlags); });
  return msg::Done;
}

namespace {
// all makes every pot count as selected whatever its bit.
bool Selected(const CPlayback& p, std::uint32_t bit, bool all) { return all || (p.Flags() & bit) != 0; }
}  // namespace

MessageCode CEngineEntryPoints::ChangeRateOfSelected(std::int32_t delta, bool effect, bool all) {
  if (deps_.engine == nullptr) return msg::Error;
  // Bit 0 of rate_limit_ blocks raising and bit 1 blocks lowering; the other direction still
  // works.
  if ((delta > 0 && (rate_limit_ & 1) != 0) || (delta < 0 && (rate_limit_ & 2) != 0)) return msg::Done;
  Busy busy(*deps_.engine);
  const auto& step = deps_.controls.step_rate;
  // limit starts at 3 and is ANDed with each pot's answer, so a bit survives only if every stepped
  // pot reports that end. For example, answers 1 and 0 give 0; answers 1 and 1 give 1. If no pot
  // is stepped, limit stays 3 until a selection call or ResetRateOfSelected sets it back to 0.
  std::uint8_t limit = 3;
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    if (p.StateValue() == pb::Idle || !Selected(p, kRateSelected, all) || !step) return;
    // Only scene pots take an effect-rate step; a chase steps its main rate even when effect is
    // set.
    limit &= static_cast<std::uint8_t>(step(p, delta, effect && p.Pot.Mode == PlaybackKind::kLook));
  });
  rate_limit_ = limit;
  return msg::Done;
}

MessageCode CEngineEntryPoints::ResetRateOfSelected() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  bool any = false;
  // When no pot is selected, Selected below is called with all true, so every pot is reset.
  ForEachPot([&](std::uint32_t, CPlayback& p) { any = any || (p.Flags() & kRateSelected) != 0; });
  const auto& set = deps_.controls.set_rate;
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // Both the rate and the effect rate go back to 100, idle pots included.
    if (!Selected(p, kRateSelected, !any) || !set) return;
    set(p, 100, false);
    set(p, 100, true);
  });
  rate_limit_ = 0;  // every pot it moved is at 100 %
  return msg::Done;
}

MessageCode CEngineEntryPoints::SetRateAll(std::uint32_t percent, bool all) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  const auto& set = deps_.controls.set_rate;
  // Only running pots are set; percent is passed on unchecked.
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    if (p.StateValue() != pb::Idle && Selected(p, kRateSelected, all) && set) set(p, percent, false);
  });
  return msg::Done;
}

// Every pot is affected, not only the selected ones.
MessageCode CEngineEntryPoints::HoldAllRates(std::uint32_t flag) { return SetRateAll(flag == 0 ? 0 : 100, true); }

MessageCode CEngineEntryPoints::ChangeChaseFadeOfSelected(std::int32_t delta, bool all) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  const auto& step = deps_.controls.step_soft_level;
  ForEachPot([&](std::uint32_t, CPlayback& p) {
    // Only chase pots are stepped; unlike the rate calls, idle chases are stepped too.
    if (p.Pot.Mode == PlaybackKind::kChase && Selected(p, kRateSelected, all) && step) step(p, delta);
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::ChangeSubmaster(std::int32_t value, bool all, std::uint32_t mode) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  const auto& step = deps_.controls.step_submaster;
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    if (!Selected(p, kSubmasterSelected, all)) return;
    // For mode 1 the value is clamped to 0..65535, so 70000 becomes 65535 and -5 becomes 0. Any
    // other mode steps by value through step_submaster, if one is given.
    if (mode == 1)
      p.Pot.SubMaster = static_cast<std::uint16_t>(std::clamp<std::int32_t>(value, 0, 65535));
    else if (step)
      step(p, value);
    // A pot counts as submastered whenever its level is below full (65535), whichever way it got
    // there.
    submastered_[s - kFirstPotSlot] = p.Pot.SubMaster < 65535 ? 1 : 0;
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::ResetSubmaster(bool all) {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  bool any = false;
  ForEachPot([&](std::uint32_t, CPlayback& p) { any = any || (p.Flags() & kSubmasterSelected) != 0; });
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // When no pot is submaster-selected, every pot is reset, the same as all.
    if (!Selected(p, kSubmasterSelected, all || !any)) return;
    p.Pot.SubMaster = 65535;
    submastered_[s - kFirstPotSlot] = 0;
  });
  return msg::Done;
}

MessageCode CEngineEntryPoints::ToggleDirection(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // With no direction handler the call answers Done and changes nothing.
  return deps_.controls.toggle_direction ? deps_.controls.toggle_direction(*p) : msg::Done;
}

MessageCode CEngineEntryPoints::ToggleDirectionAll() {
  if (deps_.engine == nullptr) return msg::Error;
  Busy busy(*deps_.engine);
  // The Qlist slot and those after it are never turned here.
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    // Turning a pot only re-aims the fade it runs, which cannot fail.
    if (s < kQlistSlot && deps_.controls.toggle_direction) msg::CannotFail(deps_.controls.toggle_direction(p));
  });
  return msg::Done;
}

// ---- The direct playback ----

MessageCode CEngineEntryPoints::PlayDirect(std::uint8_t fader, std::uint32_t type, std::uint32_t number,
                                           std::uint32_t key, bool go) {
  (void)key;
  // kNone32 is refused at once, before the direct playback is looked up.
  if (number == kNone32) return msg::RecordNotFound;
  CPlayback* direct = Playback(kDirectSlot);
  if (direct == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // Type 6 turns a cue number of the Qlist on kQlistSlot into an absolute number by adding
  // cue::HeadOf for that Qlist. Types 5 and 6 then play as a scene.
  if (type == 6) {
    const std::uint32_t q = Cue(kQlistSlot).qlist;
    // A Qlist of 0 or kNone32 on the crossfader slot counts as no Qlist.
    if (Playback(kQlistSlot) == nullptr || q == kNone32 || q == 0) return msg::RecordNotFound;
    number += cue::HeadOf(q);
    type = 1;
  } else if (type == 5) {
    type = 1;
  }
  // When the object is already somewhere in the direct chain, that instance is reused rather than
  // loaded again.
  CPlayback* holder = direct->FindInChain(number);
  if (holder == nullptr) {
    MessageCode r;
    // A busy direct playback keeps what it has, and the new object loads into a new chained
    // instance. An empty one takes the load itself.
    if (direct->Pot.Mode != PlaybackKind::kEmpty) {
      // The chain is bounded: CreateChainedInstance refuses beyond its limit.
      CPlayback* older = direct->CreateChainedInstance(fader);
      // A null instance means the chain is at its limit, and Error is returned.
      if (older == nullptr) return msg::Error;
      // Types other than 1 load as a chase; every load waits for its GO.
      r = type == 1 ? older->LoadScene(number, pb::HowWait) : older->LoadChase(number, pb::HowWait);
    } else {
      r = type == 1 ? direct->LoadScene(number, pb::HowWait) : direct->LoadChase(number, pb::HowWait);
    }
    if (msg::IsFailure(r)) return r;
    // The chain is searched again because the load may have put the object on a different instance
    // than the one loaded.
    holder = direct->FindInChain(number);
    if (holder == nullptr) return msg::Error;
  }
  // With go set, the fader is not touched; a failing GO's code is passed on, anything else becomes
  // Done.
  if (go) {
    if (const MessageCode r = holder->Go(pb::GoKey, go_mode_ != 0); msg::IsFailure(r)) return r;
    return msg::Done;
  }
  // Without go, the instance starts at level 0. The fader catches it only if the panel's reference
  // for that fader is at 0, so a raised fader does not jump the level.
  holder->SetFaderLevel(0);
  // The fader picks the object up at once only from its bottom.
  if (fader < kPanelControlCount) panel_->SetFaderCaught(fader, panel_->FaderReferenceLevels[fader].load() == 0);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ReleaseDirect() {
  CPlayback* direct = Playback(kDirectSlot);
  if (direct == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  // The direct playback is released without a fade, unlike ReleaseSlot.
  direct->Release(false);
  // Chained instances are freed after the release, so none outlives the direct playback's own
  // release.
  direct->FreeChain();
  // The object faders go back to playing nothing until an object key sets the type again.
  DirectObjectType = kNone32;
  return msg::Done;
}

}  // namespace kelvo
