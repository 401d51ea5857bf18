#include "engine/engine_entry_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/tests/engine_test_rig.h"
#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace kelvo {
namespace {

constexpr std::uint16_t kCells = 8;

// A show on a rig of eight dimmer cells, an engine whose pots are real
// playbacks, and a clock the test moves.
class EntryPointsTest : public ::testing::Test, public EngineTestRig {
 protected:
  EntryPointsTest() : EngineTestRig({.cells = kCells, .pan = {}, .wide = true, .bare_playbacks = true, .start_ms = 5000}) {
    ctx.palettes = &palettes;
    EngineTickHooks hooks;
    hooks.cue_follow = [this] { ep->CueFollow(); };
    MakeEngine(std::move(hooks));
    EXPECT_EQ(engine->CreateSlot(kDirectSlot, 90, kNone8, nullptr, nullptr), msg::Done);
    EngineEntryDeps e;
    e.engine = engine.get();
    e.dir = &dir;
    e.header = &header;
    e.panel = &panel;
    e.stage = &stage;
    e.rig = LprRigView{cells, {}, {}};
    e.view_updates = &view_updates;
    // The pot keys' own behaviour is not under test: a pressed GO key goes.
    e.pot_key = [](CPlayback& pot, std::uint32_t key, bool pressed, bool, bool) -> std::uint32_t {
      if (key != 8 || !pressed) return 0;
      return pot.Go(pb::GoKey, false) == msg::Done ? 1 : 0;
    };
    // Rate wheels as plain percentages per slot.
    e.controls.step_rate = [this](CPlayback& pot, std::int32_t delta, bool) -> std::uint32_t {
      std::int32_t& r = rate[pot.Slot()];
      r = std::clamp(r + delta, 0, 1000);
      ++rate_steps;
      return r == 1000 ? 1 : r == 0 ? 2 : 0;
    };
    e.controls.set_rate = [this](CPlayback& pot, std::uint32_t percent, bool) -> std::uint32_t {
      rate[pot.Slot()] = static_cast<std::int32_t>(percent);
      return 0;
    };
    ep = std::make_unique<CEngineEntryPoints>(std::move(e));
    engine->Tick();  // sets the time base
  }

  void AddLook(std::uint32_t kind, std::uint32_t parent, std::uint32_t number,
               std::vector<std::uint16_t> levels) {
    const std::uint32_t type = kind == CObjectDirectory::kChaseStep ? 1 : 0;
    const std::uint32_t room = LprMaxRecordSize(type, kCells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    ASSERT_NE(h, kNoHandle);
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord look(p, room);
    ASSERT_EQ(look.Init(type, 100), msg::Done);
    ParamValueArray v(kCells, nullptr);
    for (std::size_t c = 0; c < levels.size(); ++c) v[c].value = levels[c];
    ASSERT_EQ(look.PackCells(v, 9999, nullptr, LprRigView{cells, {}, {}}), msg::Done);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, kind, parent, number), msg::Done);
  }
  void AddScene(std::uint32_t n, std::uint16_t level = 30000, std::uint16_t cell = 0) {
    std::vector<std::uint16_t> levels(kCells, 0);
    levels[cell] = level;
    AddLook(CObjectDirectory::kScene, 0, n, levels);
  }
  // Chase n with `steps` steps, step s lighting cell s - 1.
  void AddChase(std::uint32_t n, std::uint8_t steps) {
    ObjectHandle h;
    dir.AllocRecord(h, ChaseRecord::kFixedSize + 16);
    std::uint8_t* p = dir.PinRecord(h);
    ChaseRecord chase(p, ChaseRecord::kFixedSize + 16);
    ASSERT_EQ(chase.Init(header), msg::Done);
    for (std::uint8_t s = 1; s <= steps; ++s) ASSERT_EQ(chase.AddStep(s), msg::Done);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kChase, 0, n), msg::Done);
    for (std::uint8_t s = 1; s <= steps; ++s) {
      std::vector<std::uint16_t> levels(kCells, 0);
      levels[s - 1] = 65535;
      AddLook(CObjectDirectory::kChaseStep, n, PagedNumber(n, s), levels);
    }
  }
  static PotState Entry(PlaybackKind kind, std::uint32_t number) {
    PotState s;
    s.Mode = kind;
    s.AssignmentNum = number;
    s.AssignState = 1;
    return s;
  }
  // Snap n; `edit` fills it in.
  template <typename F>
  void AddSnap(std::uint32_t n, F&& edit) {
    const std::uint32_t room = SnapRecord::kFixedSize + 16;
    ObjectHandle h;
    dir.AllocRecord(h, room);
    ASSERT_NE(h, kNoHandle);
    std::uint8_t* p = dir.PinRecord(h);
    SnapRecord snap(p, room);
    ASSERT_EQ(snap.Init(CObjectDirectory::kSnap, header), msg::Done);
    edit(snap);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kSnap, 0, n), msg::Done);
  }
  // A cue: its snap plays its own look on entry 20.
  void AddCue(std::uint32_t id, std::uint32_t follow = kNone32, std::uint32_t loop_link = kNone32,
              std::uint32_t loop_count = 0) {
    AddScene(id, static_cast<std::uint16_t>(1000 + NumberInPage(id)), 1);
    AddSnap(id, [&](SnapRecord& s) {
      EXPECT_EQ(s.StorePotState(20, Entry(PlaybackKind::kLook, id), &dir), msg::Done);
      TimePairRecord t = s.Times();
      t.pairs[0].time = follow;
      s.SetTimes(t);
      if (loop_link != kNone32) s.SetLoop(loop_link, loop_count);
    });
  }
  void AddQlist(std::uint32_t q, std::uint32_t next = kNone32, std::uint32_t prev = kNone32,
                const char* name = nullptr) {
    ObjectHandle h;
    dir.AllocRecord(h, QlistRecord::kLoadSize);
    std::uint8_t* p = dir.PinRecord(h);
    QlistRecord rec(p, QlistRecord::kLoadSize);
    ASSERT_EQ(rec.Init(), msg::Done);
    rec.SetNext(next);
    rec.SetPrev(prev);
    if (name != nullptr) {
      ASSERT_EQ(rec.Named().SetName(name), msg::Done);
    }
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kQlist, 0, q), msg::Done);
    AddCue(cue::HeadOf(q));
  }
  // Snap n as stored; `edit` changes it.
  template <typename F>
  void EditSnap(std::uint32_t n, F&& edit) {
    const ObjectHandle h = dir.FindObject(CObjectDirectory::kSnap, 0, n);
    ASSERT_NE(h, kNoHandle);
    CObjectDirectory::Entry e;
    ASSERT_TRUE(dir.ReadEntry(h, e));
    std::uint8_t* p = dir.PinRecord(h);
    SnapRecord snap(p, e.record_size);
    edit(snap);
    dir.UnpinRecord(p);
  }
  CPlayback& Pot(std::uint32_t slot) { return *ep->Playback(slot); }
  void Run(std::uint32_t ms) {
    clock.Advance(ms);
    engine->Tick();
  }

  std::atomic<std::uint32_t> view_updates{0};
  std::map<std::uint8_t, std::int32_t> rate;
  int rate_steps = 0;
  std::unique_ptr<CEngineEntryPoints> ep;
  CPinnedObjectMatrix palettes{dir, CObjectDirectory::kLibrary, 3, 60};
};

TEST_F(EntryPointsTest, SlotChecksComeBeforeAnyChange) {
  AddScene(5);
  for (std::uint32_t slot : {3u, 27u, 200u}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(ep->LoadSceneOnSlot(slot, 5, pb::HowRun), msg::IllegalPlayback);
    EXPECT_EQ(ep->LoadChaseOnSlot(slot, 5, pb::HowRun), msg::IllegalPlayback);
    EXPECT_EQ(ep->ReleaseSlot(slot), msg::IllegalPlayback);
    EXPECT_EQ(ep->GoPot(slot), msg::IllegalPlayback);
    EXPECT_EQ(ep->StopPot(slot), msg::IllegalPlayback);
    EXPECT_EQ(ep->ToggleHold(slot), msg::IllegalPlayback);
    EXPECT_EQ(ep->SetPotBlind(slot), msg::IllegalPlayback);
    EXPECT_EQ(ep->RecallSnapEntry(slot, 1, 0), msg::IllegalPlayback);
    EXPECT_EQ(ep->GoQlistCue(slot, kNone32, 0), msg::IllegalPlayback);
  }
  EXPECT_EQ(engine->BusyCount(), 0u);
  EXPECT_EQ(ep->LoadSceneOnSlot(7, 99, pb::HowRun), msg::RecordNotFound);
  EXPECT_EQ(ep->LoadSceneOnSlot(7, 5, pb::HowRun), msg::Done);
  EXPECT_EQ(engine->BusyCount(), 0u);
  // A loaded pot is the one used last: it writes first.
  EXPECT_EQ(engine->PriorityOrder()[0], 2);
}

TEST_F(EntryPointsTest, GoHoldCutAndReleaseAcrossPots) {
  AddScene(5);
  AddScene(6, 20000, 2);
  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowWait), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(6, 6, pb::HowRun), msg::Done);
  EXPECT_EQ(Pot(5).StateValue(), pb::Waiting);

  EXPECT_EQ(ep->GoAllPending(), msg::Done);
  EXPECT_EQ(Pot(5).StateValue(), pb::Fading);

  EXPECT_EQ(ep->ToggleHold(6), msg::Done);
  EXPECT_NE(Pot(6).Flags() & pb::Hold, 0u);
  EXPECT_EQ(ep->ApplyHoldAll(2), msg::Done);
  EXPECT_EQ(Pot(6).Flags() & pb::Hold, 0u);

  EXPECT_EQ(ep->CutAllPots(), msg::Done);
  EXPECT_EQ(Pot(6).StateValue(), pb::Waiting);
  EXPECT_EQ(ep->ReleaseAllPots(false), msg::Done);
  EXPECT_EQ(Pot(5).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(Pot(6).StateValue(), pb::Idle);
}

TEST_F(EntryPointsTest, StoredAndDeletedObjectsReachThePots) {
  AddScene(5, 30000, 0);
  AddChase(7, 3);
  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadChaseOnSlot(6, 7, pb::HowRun), msg::Done);
  clock.Advance(5000);
  EXPECT_EQ(Pot(5).Fade(), msg::Done);
  ASSERT_EQ(Pot(5).FromSet()[0].value, 30000);

  // Scene 5 stored again with another level.
  const ObjectHandle scene = dir.FindObject(CObjectDirectory::kScene, 0, 5);
  {
    CObjectDirectory::Entry e;
    ASSERT_TRUE(dir.ReadEntry(scene, e));
    CObjectCursor cur(dir, scene);
    LprRecord look(cur.Pin(), e.record_size);
    ParamValueArray v(kCells, nullptr);
    v[0].value = 12345;
    ASSERT_EQ(look.RepackCells(v, LprRigView{cells, {}, {}}), msg::Done);
  }
  EXPECT_EQ(ep->NotifyObjectChanged(scene), msg::Done);
  EXPECT_EQ(Pot(5).FromSet()[0].value, 12345);

  EXPECT_EQ(ep->NotifyChaseDeleted(dir.FindObject(CObjectDirectory::kChase, 0, 7)), msg::Done);
  EXPECT_EQ(Pot(6).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(ep->NotifyObjectDeleted(scene), msg::Done);
  EXPECT_EQ(Pot(5).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

TEST_F(EntryPointsTest, SoloKeyReleaseBringsBackTheMarkedPots) {
  AddScene(5);
  AddScene(6, 20000, 2);
  AddScene(7, 20000, 4);
  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(6, 6, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(7, 7, pb::HowWait), msg::Done);
  EXPECT_EQ(ep->PotButton(3, 8, false, true), msg::IllegalPlayback);

  ASSERT_EQ(ep->ToggleSoloMode(), msg::Done);
  // Pot 7's GO: it plays alone while its key is held.
  ASSERT_EQ(ep->PotButton(7, 8, false, true), msg::Done);
  EXPECT_EQ(Pot(7).StateValue(), pb::Fading);
  EXPECT_NE(Pot(5).Flags() & pb::Stopping, 0u);
  EXPECT_NE(Pot(6).Flags() & pb::Stopping, 0u);
  EXPECT_EQ(engine->PriorityOrder()[0], 2);

  // Letting go: the marked pots come back, pot 7 stops.
  ASSERT_EQ(ep->PotButton(7, 8, true, false), msg::Done);
  EXPECT_EQ(Pot(5).Flags() & pb::Stopping, 0u);
  EXPECT_EQ(Pot(5).StateValue(), pb::Fading);
  EXPECT_EQ(Pot(6).StateValue(), pb::Fading);
  EXPECT_EQ(Pot(7).StateValue(), pb::Waiting);

  ASSERT_EQ(ep->ToggleSoloMode(), msg::Done);
  EXPECT_EQ(engine->SoloMode, 0);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

TEST_F(EntryPointsTest, RateStepsStopAtTheEndEveryPotReached) {
  AddScene(5);
  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(6, 5, pb::HowRun), msg::Done);
  rate[5] = rate[6] = 100;
  ASSERT_EQ(ep->SelectPotForRate(5, true), msg::Done);
  ASSERT_EQ(ep->SelectPotForRate(7, true), msg::Done);  // idle: not selected
  EXPECT_EQ(Pot(7).Flags() & 8u, 0u);

  ASSERT_EQ(ep->ChangeRateOfSelected(900, false, false), msg::Done);
  EXPECT_EQ(rate[5], 1000);
  EXPECT_EQ(rate[6], 100);
  EXPECT_EQ(ep->RateLimit(), 1);
  // Already at 1000 %: a step up moves nothing, a step down does.
  const int steps = rate_steps;
  EXPECT_EQ(ep->ChangeRateOfSelected(1, false, false), msg::Done);
  EXPECT_EQ(rate_steps, steps);
  EXPECT_EQ(ep->ChangeRateOfSelected(-1, false, false), msg::Done);
  EXPECT_EQ(rate[5], 999);
  EXPECT_EQ(ep->RateLimit(), 0);

  // With no pot selected a reset reaches every pot.
  ASSERT_EQ(ep->ClearPotSelections(), msg::Done);
  rate[6] = 300;
  ASSERT_EQ(ep->ResetRateOfSelected(), msg::Done);
  EXPECT_EQ(rate[5], 100);
  EXPECT_EQ(rate[6], 100);

  // Submaster of the selected pot only, and its reset.
  ASSERT_EQ(ep->ToggleSubmasterSelect(5), msg::Done);
  ASSERT_EQ(ep->ChangeSubmaster(1000, false, 1), msg::Done);
  EXPECT_EQ(Pot(5).Pot.SubMaster, 1000);
  EXPECT_EQ(Pot(6).Pot.SubMaster, 65535);
  EXPECT_TRUE(ep->Submastered(5));
  ASSERT_EQ(ep->ResetSubmaster(false), msg::Done);
  EXPECT_EQ(Pot(5).Pot.SubMaster, 65535);
  EXPECT_FALSE(ep->Submastered(5));
}

TEST_F(EntryPointsTest, GroupGoAndSoundToLightPots) {
  AddChase(7, 3);
  for (std::uint32_t slot : {5u, 6u, 25u}) ASSERT_EQ(ep->LoadChaseOnSlot(slot, 7, pb::HowWait), msg::Done);
  // Pots 5 and the Qlist slot flagged for a group go; only pots 1..20 count.
  Pot(5).Pot.Loop.flags |= loop_flag::Manual | 32;
  Pot(kQlistSlot).Pot.Loop.flags |= loop_flag::Manual | 32;
  ep->UpdateAnyFlagged();
  EXPECT_EQ(ep->AnyFlagged(), 1);
  EXPECT_EQ(ep->GoFlaggedPots(), msg::Done);
  EXPECT_NE(Pot(5).StateValue(), pb::Waiting);
  EXPECT_EQ(Pot(6).StateValue(), pb::Waiting);
  EXPECT_EQ(Pot(kQlistSlot).StateValue(), pb::Waiting);
  EXPECT_EQ(ep->ClearGoFlags(), msg::Done);
  EXPECT_EQ(Pot(5).Pot.Loop.flags & 32, 0u);
  EXPECT_NE(Pot(kQlistSlot).Pot.Loop.flags & 32, 0u);
  EXPECT_EQ(ep->AnyFlagged(), 0);

  // A scene-mode filter spares the chases.
  Pot(5).Pot.Loop.flags |= loop_flag::S2L;
  EXPECT_EQ(ep->StopSoundToLightPots(PlaybackKind::kLook), msg::Done);
  EXPECT_EQ(Pot(5).Flags() & pb::Stopping, 0u);
  EXPECT_EQ(ep->StopSoundToLightPots(PlaybackKind::kEmpty), msg::Done);
  EXPECT_NE(Pot(5).Flags() & pb::Stopping, 0u);
}

TEST_F(EntryPointsTest, SnapRecallAssignsScenesAndChasesByRank) {
  AddScene(5);
  AddScene(6, 20000, 3);
  AddChase(7, 3);
  AddSnap(3, [&](SnapRecord& s) {
    EXPECT_EQ(s.StorePotState(0, Entry(PlaybackKind::kLook, 5), &dir), msg::Done);
    EXPECT_EQ(s.StorePotState(1, Entry(PlaybackKind::kChase, 7), &dir), msg::Done);
    EXPECT_EQ(s.StorePotState(3, Entry(PlaybackKind::kLook, 5), &dir), msg::Done);  // pot 3 is not ranked below
    SnapRecord::Order order, inverse;
    s.GetPriority(order, inverse);
    for (auto& o : order) {
      if (o == 3) o = 255;
    }
    inverse[3] = 255;
    s.SetPriority(order, inverse);
    SoundToLightBand low = s.Band(0);
    low.F = 120;
    s.SetBand(0, low);
  });
  ASSERT_EQ(ep->LoadSceneOnSlot(7, 6, pb::HowRun), msg::Done);  // entry 2 is empty

  EXPECT_EQ(ep->RecallSnapOnPots(entry::kAllPots, 99, 0), msg::RecordNotFound);
  EXPECT_EQ(Pot(5).Pot.Mode, PlaybackKind::kEmpty);

  ASSERT_EQ(ep->RecallSnapOnPots(entry::kAllPots, 3, 0), msg::Done);
  EXPECT_EQ(Pot(5).Pot.Mode, PlaybackKind::kLook);
  EXPECT_EQ(Pot(5).Pot.AssignmentNum, 5u);
  EXPECT_EQ(Pot(5).StateValue(), pb::Fading);
  EXPECT_EQ(Pot(6).Pot.Mode, PlaybackKind::kChase);
  EXPECT_EQ(Pot(6).Pot.AssignmentNum, 7u);
  EXPECT_NE(Pot(6).StateValue(), pb::Idle);
  EXPECT_EQ(Pot(7).Pot.AssignmentNum, 6u);  // kept its scene
  EXPECT_EQ(Pot(8).Pot.Mode, PlaybackKind::kEmpty);           // unranked: untouched
  EXPECT_EQ(header.CurrSnap, 3u);
  EXPECT_EQ(engine->BusyCount(), 0u);
  EXPECT_EQ(ep->CueState(5).qlist, kNone32);

  // The snap's sound-to-light set-up comes with it.
  EXPECT_EQ(ep->SoundToLight().bands[0].F, 120u);
}

TEST_F(EntryPointsTest, ASnapEntryWhoseSceneIsGoneIsReportedAndLeavesThePotReleased) {
  AddSnap(4, [&](SnapRecord& s) { EXPECT_EQ(s.StorePotState(0, Entry(PlaybackKind::kLook, 9), &dir), msg::Done); });  // no scene 9
  EXPECT_EQ(ep->RecallSnapEntry(5, 4, 0), msg::RecordNotFound);
  EXPECT_EQ(Pot(5).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(Pot(5).StateValue(), pb::Idle);
}

TEST_F(EntryPointsTest, QlistFollowsLoopsAndEndsOnTheClock) {
  AddQlist(1, kNone32, kNone32, "Act one with a rather long name");
  AddCue(10010, 200);             // follows after 2 s
  AddCue(10020, 100, 10010, 2);   // after 1 s; loops back to cue 1, two passes
  AddCue(10030);                  // no follow

  ASSERT_EQ(ep->LoadQlist(kQlistSlot, 1, 0, false), msg::Done);
  EXPECT_STREQ(ep->QlistName(), "Act one with a rather lon");
  EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 10000u);
  EXPECT_EQ(ep->CueState(kQlistSlot).qlist, 1u);

  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, kNone32, 0), msg::Done);
  const auto cue_now = [&] { return Pot(kQlistSlot).Pot.AssignmentNum; };
  EXPECT_EQ(cue_now(), 10010u);
  EXPECT_EQ(ep->CueState(kQlistSlot).next, 10020u);

  // Each step: ms to wait, the cue before the last of them, the cue after.
  const struct {
    std::uint32_t ms;
    std::uint32_t cue;
  } steps[] = {{2000, 10020}, {1000, 10010}, {2000, 10020}, {1000, 10030}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.cue);
    const std::uint32_t before = cue_now();
    Run(s.ms - 100);
    EXPECT_EQ(cue_now(), before);
    Run(100);
    EXPECT_EQ(cue_now(), s.cue);
  }
  // The loop has made its two passes; cue 3 has no follow and stays.
  EXPECT_FALSE(ep->CueState(kQlistSlot).loop.Running());
  Run(10000);
  EXPECT_EQ(cue_now(), 10030u);

  // GO past the last cue: END OF QLIST, and the pot keeps its cue.
  EXPECT_EQ(ep->GoQlistCue(kQlistSlot, kNone32, 0), msg::EndOfQlist);
  EXPECT_EQ(cue_now(), 10030u);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

// A snap recalled to wait for GO gives the Qlist pot its entry as the
// pending object, and the cue list names that object's cue as the next cue.
// Stopping every pot, faded (the Cut All Off key) or at once, ends the
// pot's stop on that object: the pot waits on its cue, and the cue list
// goes on from there. The next GO plays the cue after it, not the same cue
// again: after the head, the first cue.
TEST_F(EntryPointsTest, StoppingEveryPotOnAPendingCueGoesOnAfterIt) {
  AddQlist(1);
  AddCue(10010);
  AddCue(10020);
  AddCue(10030);
  const struct {
    bool at_once;
    std::uint32_t pending;
    std::uint32_t next;
  } rows[] = {{false, 10000, 10010}, {true, 10000, 10010}, {false, 10020, 10030}, {true, 10020, 10030}};
  std::uint32_t snap = 7;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << (row.at_once ? "at once, " : "faded, ") << row.pending);
    AddSnap(snap, [&](SnapRecord& s) {
      EXPECT_EQ(s.StorePotState(kQlistSlot - kFirstPotSlot, Entry(PlaybackKind::kLook, row.pending), &dir), msg::Done);
    });
    ASSERT_EQ(ep->LoadQlist(kQlistSlot, 1, 0, false), msg::Done);
    Run(100);
    ASSERT_EQ(ep->RecallSnapEntry(kQlistSlot, snap++, recall::kPendingGo), msg::Done);
    ASSERT_NE(Pot(kQlistSlot).PendingGo(), nullptr);
    ASSERT_EQ(ep->CueState(kQlistSlot).next, row.pending);

    ASSERT_EQ(row.at_once ? ep->CutAllPots() : ep->FadeOutAllPots(), msg::Done);
    // The fade out in the system time; a stop at once has ended already.
    clock.Advance(header.Time * 10u + 100);
    if (!row.at_once) {
      ASSERT_EQ(Pot(kQlistSlot).Fade(), msg::Done);
    }
    EXPECT_EQ(Pot(kQlistSlot).StateValue(), pb::Waiting);
    EXPECT_EQ(Pot(kQlistSlot).PendingGo(), nullptr);
    EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, row.pending);
    EXPECT_EQ(ep->CueState(kQlistSlot).next, row.next);

    ASSERT_EQ(ep->SetPotNextCue(kQlistSlot, recall::kGoKey, true), msg::Done);
    Run(100);
    EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, row.next);
  }
}

// A loop on the last cue of a Qlist: once its passes are made the pot goes
// on past it, into the Qlist linked next (or, with no link, to the first
// cue again, as GO on a last cue does), not back into the loop.
class LoopOnTheLastCueTest : public EntryPointsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoopOnTheLastCueTest, LetsGoOnceItsPassesAreMade) {
  const bool linked = GetParam();
  AddQlist(1, linked ? 2 : kNone32);
  AddCue(10010);
  AddCue(10020);
  AddCue(10030, kNone32, 10010, 2);  // loops back to cue 1, two passes
  AddQlist(2, kNone32, 1);
  AddCue(20010);
  ASSERT_EQ(ep->LoadQlist(kQlistSlot, 1, 0, false), msg::Done);
  const auto cue_now = [&] { return Pot(kQlistSlot).Pot.AssignmentNum; };
  std::vector<std::uint32_t> played;
  // The pot's fade runs to its end (the engine here leaves fading to the
  // test); the next tick's cue follow sees it ended.
  const auto fade_ends = [&] {
    clock.Advance(5000);
    static_cast<void>(Pot(kQlistSlot).Fade());
    Run(10);
    if (cue_now() != played.back()) played.push_back(cue_now());
  };
  // GO plays cues 1, 2 and 3; the loop then runs by itself, a cue a fade.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(ep->SetPotNextCue(kQlistSlot, recall::kGoKey, true), msg::Done);
    Run(10);
    played.push_back(cue_now());
    fade_ends();
  }
  for (int i = 0; i < 3; ++i) fade_ends();
  const std::uint32_t after = linked ? 20010u : 10010u;
  EXPECT_EQ(played, (std::vector<std::uint32_t>{10010, 10020, 10030, 10010, 10020, 10030, after}));
  EXPECT_FALSE(ep->CueState(kQlistSlot).loop.Running());
  EXPECT_EQ(ep->CueState(kQlistSlot).qlist, linked ? 2u : 1u);
  // No loop is left to start again: the pot stays until GO.
  fade_ends();
  fade_ends();
  EXPECT_EQ(cue_now(), after);
}

INSTANTIATE_TEST_SUITE_P(LinkedOrNot, LoopOnTheLastCueTest, ::testing::Bool());

// The playbacks 11 to 20 a Qlist's head keeps are given to those playbacks
// whenever the Qlist is loaded onto a pot, the crossfader or another, and
// when GO goes on into it from the Qlist before; the pot the Qlist is
// loaded on keeps the Qlist. A snap recalled on every pot gives them what
// the snap holds instead.
TEST_F(EntryPointsTest, AQlistsOwnPlaybacksComeWithItsLoad) {
  AddChase(3, 2);
  AddChase(4, 2);
  AddQlist(1, 2);
  AddCue(10010);
  AddQlist(2, kNone32, 1);
  AddCue(20010);
  EditSnap(10000, [&](SnapRecord& s) { EXPECT_EQ(s.StorePotState(11, Entry(PlaybackKind::kChase, 3), &dir), msg::Done); });
  EditSnap(20000, [&](SnapRecord& s) { EXPECT_EQ(s.StorePotState(12, Entry(PlaybackKind::kChase, 4), &dir), msg::Done); });
  constexpr std::uint32_t kPb12 = 16, kPb13 = 17;
  const auto plays_chase = [&](std::uint32_t slot, std::uint32_t chase) {
    return Pot(slot).Pot.Mode == PlaybackKind::kChase && Pot(slot).Pot.AssignmentNum == chase && Pot(slot).StateValue() != pb::Waiting;
  };

  for (const std::uint32_t slot : {static_cast<std::uint32_t>(kQlistSlot), 5u}) {
    SCOPED_TRACE(slot);
    ASSERT_EQ(ep->ReleaseSlot(kPb12), msg::Done);
    ASSERT_EQ(ep->LoadQlist(slot, 1, recall::kLoadQlist, true), msg::Done);
    EXPECT_TRUE(plays_chase(kPb12, 3));
    EXPECT_EQ(Pot(slot).Pot.AssignmentNum, 10000u);
  }
  // GO on from Qlist 1's last cue into Qlist 2 brings Qlist 2's playback 13.
  ASSERT_EQ(ep->SetPotNextCue(5, recall::kGoKey, true), msg::Done);
  Run(40);
  ASSERT_EQ(Pot(5).Pot.AssignmentNum, 10010u);
  ASSERT_EQ(ep->SetPotNextCue(5, recall::kGoKey, true), msg::Done);
  Run(40);
  ASSERT_EQ(Pot(5).Pot.AssignmentNum, 20010u);
  EXPECT_TRUE(plays_chase(kPb13, 4));

  // Loaded on playback 12 itself, the Qlist keeps it.
  ASSERT_EQ(ep->LoadQlist(kPb12, 1, recall::kLoadQlist, true), msg::Done);
  EXPECT_EQ(Pot(kPb12).Pot.AssignmentNum, 10000u);

  // A snap holding Qlist 1 at its head on playback 1 and nothing on 12.
  ASSERT_EQ(ep->ReleaseSlot(kPb12), msg::Done);
  ASSERT_EQ(ep->ReleaseSlot(5), msg::Done);
  AddSnap(4, [&](SnapRecord& s) { EXPECT_EQ(s.StorePotState(0, Entry(PlaybackKind::kLook, 10000), &dir), msg::Done); });
  ASSERT_EQ(ep->RecallSnapAll(4, 0), msg::Done);
  EXPECT_EQ(ep->CueState(5).qlist, 1u);
  EXPECT_EQ(Pot(kPb12).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

// The playbacks 1 to 10 a cue keeps are given to those playbacks whenever
// the cue plays on a pot, by whatever road it comes: GO, its follow, GO
// back, a go straight to it. The pot playing the Qlist keeps it; a playback
// the next cue keeps nothing for goes on with what it has; a playback that
// already plays what the cue keeps goes on undisturbed when the cue comes
// again. A snap given to every pot gives them what the snap holds.
TEST_F(EntryPointsTest, ACuesOwnPlaybacksComeWithTheCue) {
  AddChase(3, 2);
  AddScene(50, 30000, 4);
  AddQlist(1);
  AddCue(10010, 200);  // follows on into cue 2 after 2 s
  AddCue(10020);
  AddCue(10030);
  EditSnap(10020, [&](SnapRecord& s) {
    EXPECT_EQ(s.StorePotState(0, Entry(PlaybackKind::kLook, 50), &dir), msg::Done);
    EXPECT_EQ(s.StorePotState(1, Entry(PlaybackKind::kChase, 3), &dir), msg::Done);
  });
  constexpr std::uint32_t kPb1 = 5, kPb2 = 6;
  const auto plays = [&](std::uint32_t slot, PlaybackKind kind, std::uint32_t number) {
    return Pot(slot).Pot.Mode == kind && Pot(slot).Pot.AssignmentNum == number &&
           Pot(slot).StateValue() != pb::Waiting;
  };

  enum class Road { kGo, kFollow, kGoBack, kGoTo };
  const struct {
    const char* name;
    std::uint32_t slot;
    Road road;
  } roads[] = {{"GO on the crossfader", kQlistSlot, Road::kGo},
               {"the follow of cue 1", kQlistSlot, Road::kFollow},
               {"GO back from cue 3", kQlistSlot, Road::kGoBack},
               {"straight to cue 2", kQlistSlot, Road::kGoTo},
               {"GO on playback 1, the pot of the Qlist", kPb1, Road::kGo}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    for (const std::uint32_t slot : {kPb1, kPb2, static_cast<std::uint32_t>(kQlistSlot)})
      ASSERT_EQ(ep->ReleaseSlot(slot), msg::Done);
    ASSERT_EQ(ep->LoadQlist(road.slot, 1, recall::kLoadQlist, true), msg::Done);
    ASSERT_EQ(ep->GoQlistCue(road.slot, road.road == Road::kGoBack ? 10030 : 10010, recall::kGoKey), msg::Done);
    EXPECT_EQ(Pot(kPb2).Pot.Mode, PlaybackKind::kEmpty) << "cue 1 keeps nothing on playback 2";
    switch (road.road) {
      case Road::kGo:
        ASSERT_EQ(ep->SetPotNextCue(road.slot, recall::kGoKey, true), msg::Done);
        Run(40);
        break;
      case Road::kFollow:
        Run(2000);
        Run(40);
        break;
      case Road::kGoBack:
        ASSERT_EQ(ep->SetPotNextCue(road.slot, recall::kShiftGoKey, false), msg::Done);
        Run(40);
        break;
      case Road::kGoTo: ASSERT_EQ(ep->RecallSnapOnPots(road.slot, 10020, recall::kGoKey), msg::Done); break;
    }
    ASSERT_EQ(Pot(road.slot).Pot.AssignmentNum, 10020u);
    EXPECT_TRUE(plays(kPb2, PlaybackKind::kChase, 3));
    if (road.slot == kPb1)
      EXPECT_EQ(ep->CueState(kPb1).qlist, 1u);
    else
      EXPECT_TRUE(plays(kPb1, PlaybackKind::kLook, 50));
  }

  // On to cue 3, which keeps nothing: the playbacks go on with cue 2's.
  ASSERT_EQ(ep->LoadQlist(kQlistSlot, 1, recall::kLoadQlist, true), msg::Done);
  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, 10020, recall::kGoKey), msg::Done);
  ASSERT_EQ(ep->ToggleHold(kPb2), msg::Done);
  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, kNone32, recall::kGoKey), msg::Done);
  ASSERT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 10030u);
  EXPECT_TRUE(plays(kPb2, PlaybackKind::kChase, 3));
  EXPECT_TRUE(plays(kPb1, PlaybackKind::kLook, 50));
  // Back on cue 2, and cue 2 recalled again as a crossfade by hand ends: the
  // held chase is the one cue 2 keeps, and it stays held.
  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, 10020, recall::kGoKey), msg::Done);
  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, 10020, recall::kLoopEndFollow), msg::Done);
  EXPECT_TRUE(ep->PotHeld(kPb2));

  // A snap holding cue 2 on the crossfader and nothing on playback 2.
  for (const std::uint32_t slot : {kPb2, static_cast<std::uint32_t>(kQlistSlot)})
    ASSERT_EQ(ep->ReleaseSlot(slot), msg::Done);
  AddSnap(4, [&](SnapRecord& s) { EXPECT_EQ(s.StorePotState(20, Entry(PlaybackKind::kLook, 10020), &dir), msg::Done); });
  ASSERT_EQ(ep->RecallSnapAll(4, 0), msg::Done);
  EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 10020u);
  EXPECT_EQ(Pot(kPb2).Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

TEST_F(EntryPointsTest, GoingBackFromAFirstCueLandsOnThePrevQlistsHighestCue) {
  AddQlist(1, 2);
  AddCue(10010);
  AddCue(19985);  // far up the number range
  AddQlist(2, kNone32, 1);
  AddCue(20010);
  ASSERT_EQ(ep->LoadQlist(kQlistSlot, 2, 0, false), msg::Done);
  ASSERT_EQ(ep->GoQlistCue(kQlistSlot, kNone32, 0), msg::Done);
  ASSERT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 20010u);

  // Back from cue 1 reaches the head of Qlist 2, then Qlist 1's head.
  ASSERT_EQ(ep->SetPotNextCue(kQlistSlot, 0, false), msg::Done);
  EXPECT_EQ(ep->CueState(kQlistSlot).next, 20000u);
  Run(40);
  ASSERT_EQ(ep->SetPotNextCue(kQlistSlot, 0, false), msg::Done);
  EXPECT_EQ(ep->CueState(kQlistSlot).next, 19985u);
  Run(40);
  EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 19985u);
  EXPECT_EQ(ep->CueState(kQlistSlot).qlist, 1u);

  // A timed event arms a cue only of the Qlist that is loaded.
  ep->ArmTimedCue(20010);
  Run(40);
  EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 19985u);
  ep->ArmTimedCue(10010);
  Run(40);
  EXPECT_EQ(Pot(kQlistSlot).Pot.AssignmentNum, 10010u);
}

TEST_F(EntryPointsTest, DirectPlaybackChainsObjectsUpToItsBound) {
  for (std::uint32_t n = 1; n <= pb::kMaxChained + 2; ++n) AddScene(n);
  panel.FaderReferenceLevels[24] = 0;
  panel.FaderReferenceLevels[25] = 90;
  panel.SetFaderCaught(24, false);
  panel.SetFaderCaught(25, true);
  EXPECT_EQ(ep->PlayDirect(23, 1, kNone32, 0, false), msg::RecordNotFound);
  ASSERT_EQ(ep->PlayDirect(23, 1, 1, 0, true), msg::Done);
  ASSERT_EQ(ep->PlayDirect(24, 1, 2, 0, false), msg::Done);
  ASSERT_EQ(ep->PlayDirect(24, 1, 2, 0, false), msg::Done);  // already held
  CPlayback& direct = Pot(kDirectSlot);
  EXPECT_EQ(direct.ChainLength(), 1u);
  EXPECT_EQ(direct.FindInChain(2)->FaderLevel(), 0);
  // A fader standing at 0 takes the object at once; one above waits to pass it.
  EXPECT_TRUE(panel.IsFaderCaught(24));
  ASSERT_EQ(ep->PlayDirect(25, 1, 3, 0, false), msg::Done);
  EXPECT_FALSE(panel.IsFaderCaught(25));

  MessageCode last = msg::Done;
  for (std::uint32_t n = 4; n <= pb::kMaxChained + 2; ++n) last = ep->PlayDirect(26, 1, n, 0, false);
  EXPECT_EQ(last, msg::Error);
  EXPECT_EQ(direct.ChainLength(), pb::kMaxChained);

  EXPECT_EQ(ep->ReleaseDirect(), msg::Done);
  EXPECT_EQ(direct.ChainLength(), 0u);
  EXPECT_EQ(direct.Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(ep->DirectObjectType, kNone32);
}

TEST_F(EntryPointsTest, StageQueriesReadTheOwnersSets) {
  AddScene(5, 30000, 0);
  AddScene(6, 30000, 3);
  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(6, 6, pb::HowWait), msg::Done);
  // What the last tick left: cell 0 from pot 5 (merged higher), cell 1 from
  // the base slot, cell 2 from nobody, cell 3 from pot 6.
  stage.SelectedOwners().Reset();
  stage.SelectedOwners()[0] = {5, 50};
  stage.SelectedOwners()[1] = {kBaseSlot, 10};
  stage.SelectedOwners()[3] = {6, 50};
  stage.SelectedValues()[0].value = 40000;
  stage.SelectedValues()[0].TimeIn = 300;
  stage.SelectedValues()[1].value = 500;
  stage.SelectedValues()[3].value = 800;

  // While it fades in, pot 5 shows where it goes.
  CellValue r;
  EXPECT_EQ(ep->ReadStageCell(0, r, false, false, true), msg::Done);
  EXPECT_EQ(r.value, 30000);
  clock.Advance(5000);
  EXPECT_EQ(Pot(5).Fade(), msg::Done);
  ASSERT_EQ(Pot(5).StateValue(), pb::Running);

  r.value = 7;
  EXPECT_EQ(ep->ReadStageCell(2, r, true, false, true), msg::Done);
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(ep->ReadStageCell(1, r, false, false, true), msg::Done);
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(ep->ReadStageCell(1, r, true, false, true), msg::Done);
  EXPECT_EQ(r.value, 500);
  EXPECT_EQ(ep->ReadStageCell(0, r, false, false, false), msg::Done);
  EXPECT_EQ(r.value, 40000);
  EXPECT_EQ(r.TimeIn, 0u);
  EXPECT_EQ(ep->ReadStageCell(0, r, false, false, true), msg::Done);
  EXPECT_EQ(r.TimeIn, 300u);
  // The editor takes the pot's own value, not the merged one.
  EXPECT_EQ(ep->ReadStageCellToEditor(0, r, false, false, true), msg::Done);
  EXPECT_EQ(r.value, 30000);
  // Scaled by the pot's level; a level of 0 never scales a value to 0.
  Pot(5).SetFaderLevel(128);
  EXPECT_EQ(Pot(5).Fade(), msg::Done);
  EXPECT_EQ(ep->ReadStageCell(0, r, false, true, true), msg::Done);
  EXPECT_EQ(r.value, 40000u * Pot(5).OutputLevel() / 65535u);
  EXPECT_LT(r.value, 40000);
  Pot(5).SetFaderLevel(0);
  EXPECT_EQ(Pot(5).Fade(), msg::Done);
  EXPECT_EQ(ep->ReadStageCell(0, r, false, true, true), msg::Done);
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(ep->ReadStageCellToEditor(0, r, false, true, true), msg::Done);
  EXPECT_EQ(r.value, 1);

  std::vector<CellValue> all(kCells);
  all[2].value = 9;
  ep->ReadStageAll(all.data(), false);
  EXPECT_EQ(all[0].value, 40000);
  EXPECT_EQ(all[2].value, 9);

  // A pot waiting for go shows nothing.
  ASSERT_EQ(Pot(6).StateValue(), pb::Waiting);
  r.value = 7;
  EXPECT_EQ(ep->ReadStageCell(3, r, false, false, true), msg::Done);
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(ep->ReadStageCellToEditor(3, r, false, false, true), msg::Done);
  EXPECT_EQ(r.value, 7);

  EXPECT_TRUE(ep->HasPlaybackChanges());
  ep->ClearPlaybackChanges();
  EXPECT_FALSE(ep->HasPlaybackChanges());
}

// A cell that refers to a library plays the library's value, by the cell's
// parameter Type, and takes it again when the library is stored again;
// edited chase settings spare what a pot changed.
TEST_F(EntryPointsTest, LibraryAndChaseSettingsEditsReachThePots) {
  cells[0].type = 1;
  cells[1].type = 0;
  auto store = [&](std::uint32_t type, std::uint32_t kind, std::uint32_t number, const ParamValueArray& v) {
    const std::uint32_t room = LprMaxRecordSize(type, kCells, 0, 0, 0, nullptr);
    ObjectHandle h;
    dir.AllocRecord(h, room);
    std::uint8_t* p = dir.PinRecord(h);
    LprRecord rec(p, room);
    ASSERT_EQ(rec.Init(type, 100), msg::Done);
    ASSERT_EQ(rec.PackCells(v, 9999, nullptr, LprRigView{cells, {}, {}}), msg::Done);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, kind, 0, number), msg::Done);
  };
  ParamValueArray values(kCells, nullptr);
  values[0].value = values[1].value = 2000;
  store(2, CObjectDirectory::kLibrary, PagedNumber(1, 3), values);
  ASSERT_EQ(palettes.PinCell(1, 3), msg::Done);
  for (std::uint16_t c : {0, 1}) values[c].library = 3;
  store(0, CObjectDirectory::kScene, 5, values);

  ASSERT_EQ(ep->LoadSceneOnSlot(5, 5, pb::HowRun), msg::Done);
  clock.Advance(5000);
  EXPECT_EQ(Pot(5).Fade(), msg::Done);
  ASSERT_EQ(Pot(5).FromSet()[0].library, 3);
  EXPECT_EQ(Pot(5).FromSet()[0].value, 2000);
  EXPECT_EQ(Pot(5).FromSet()[1].value, 0) << "library 3 of Type 0 does not exist";

  CellValue again;
  again.value = 3000;
  const ObjectHandle lib = dir.FindObject(CObjectDirectory::kLibrary, 0, PagedNumber(1, 3));
  CObjectDirectory::Entry e;
  ASSERT_TRUE(dir.ReadEntry(lib, e));
  ASSERT_EQ(LprRecord(palettes.Cell(1, 3), e.record_size).RewriteCell(0, again, true), 1);
  EXPECT_EQ(ep->NotifyLibraryChanged(1, 4), msg::Done);  // another library
  EXPECT_EQ(Pot(5).FromSet()[0].value, 2000);
  EXPECT_EQ(ep->NotifyLibraryChanged(1, 3), msg::Done);
  EXPECT_EQ(Pot(5).FromSet()[0].value, 3000);

  AddChase(7, 3);
  ASSERT_EQ(ep->LoadChaseOnSlot(6, 7, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadChaseOnSlot(7, 7, pb::HowRun), msg::Done);
  Pot(7).Pot.Fade.FadeTime = 77;
  Pot(7).Pot.TmChngMsk = 1;  // the pot's own fade time
  FadeSettings fade = Pot(6).Pot.Fade;
  fade.FadeTime = 500;
  fade.SoftLevel = 40;
  const ObjectHandle chase = dir.FindObject(CObjectDirectory::kChase, 0, 7);
  EXPECT_EQ(ep->NotifyChaseSettingsEdited(chase, Pot(6).Pot.Loop, 0xFFFFFFFFu, fade, 0xFFFFFFFFu), msg::Done);
  EXPECT_EQ(Pot(6).Pot.Fade.FadeTime, 500u);
  EXPECT_EQ(Pot(6).Pot.Fade.SoftLevel, 40);
  EXPECT_EQ(Pot(7).Pot.Fade.FadeTime, 77u);
  EXPECT_EQ(Pot(7).Pot.Fade.SoftLevel, 40);
  EXPECT_EQ(ep->RefreshSlot(3), msg::IllegalPlayback);
  EXPECT_EQ(engine->BusyCount(), 0u);
}

// A beat steps the S2L chases and flashes the S2L scenes with their fader
// up; the flash ends with the beat.
TEST_F(EntryPointsTest, BeatStepsChasesAndFlashesScenes) {
  AddChase(7, 3);
  AddScene(5);
  ASSERT_EQ(ep->LoadChaseOnSlot(5, 7, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(6, 5, pb::HowRun), msg::Done);
  ASSERT_EQ(ep->LoadSceneOnSlot(7, 5, pb::HowRun), msg::Done);
  // With sound to light on, an S2L chase steps on beats only.
  header.SetFlag(SystemFlag::S2L, true);
  for (std::uint32_t slot : {5u, 6u, 7u}) Pot(slot).Pot.Loop.flags |= loop_flag::S2L;
  clock.Advance(5000);
  for (std::uint32_t slot : {5u, 6u, 7u}) EXPECT_EQ(Pot(slot).Fade(), msg::Done);
  Pot(7).SetFaderLevel(0);
  ASSERT_EQ(Pot(5).StateValue(), pb::Running);

  ep->SoundToLightStep();
  EXPECT_EQ(Pot(5).StateValue(), pb::Running) << "no beat yet";
  ep->Beat(0);
  ep->SoundToLightStep();
  EXPECT_EQ(Pot(5).StateValue(), pb::Fading);
  EXPECT_EQ(Pot(6).Flags() & 0x120u, 0x120u);
  EXPECT_EQ(Pot(7).Flags() & 0x120u, 0u) << "fader down";
  EXPECT_EQ(ep->BeatIndicator(0), 1);
  ep->SoundToLightStep();
  EXPECT_EQ(Pot(6).Flags() & 0x120u, 0u);
  EXPECT_EQ(ep->BeatIndicator(0), 0);
}

TEST_F(EntryPointsTest, WholeDeskPotOperations) {
  AddScene(5);
  EXPECT_EQ(ep->FirstAssignedPot(), nullptr);
  for (std::uint32_t slot : {7u, 8u, 9u}) ASSERT_EQ(ep->LoadSceneOnSlot(slot, 5, pb::HowRun), msg::Done);
  EXPECT_EQ(ep->FirstAssignedPot(), &Pot(7));

  // Holding every rate sets the running pots to 0 % or 100 %; an idle pot is left.
  rate[7] = rate[8] = rate[9] = rate[10] = 50;
  EXPECT_EQ(ep->HoldAllRates(0), msg::Done);
  EXPECT_EQ(rate[7], 0);
  EXPECT_EQ(rate[9], 0);
  EXPECT_EQ(rate[10], 50);
  EXPECT_EQ(ep->HoldAllRates(1), msg::Done);
  EXPECT_EQ(rate[8], 100);

  // Dropping a pot's priority clears its top flag and sends it to rank 20.
  Pot(9).SetFlags(Pot(9).Flags() | kTopPotFlag);
  ep->ResetQlistPriority(9);
  EXPECT_EQ(Pot(9).Flags() & kTopPotFlag, 0u);
  EXPECT_EQ(engine->PriorityInverse()[9 - kFirstPotSlot], 20);
  EXPECT_EQ(engine->SlotPriority(kQlistSlot), 40);

  // The automatic blackout stops a pot only when it is neither blind nor wrote output.
  const std::uint32_t before = Pot(9).StateValue();
  Pot(7).SetFlags((Pot(7).Flags() & ~pb::WroteOutput) | pb::Blind);
  Pot(8).SetFlags(Pot(8).Flags() | pb::WroteOutput);
  Pot(9).SetFlags(Pot(9).Flags() & ~pb::WroteOutput);
  ep->AutoBlackoutPots();
  EXPECT_EQ(Pot(7).StateValue(), before);
  EXPECT_EQ(Pot(8).StateValue(), before);
  EXPECT_NE(Pot(9).StateValue(), before);
}

}  // namespace
}  // namespace kelvo
