// The snap screens on a core over a playing engine: ranges onto the snap's
// playbacks, PBs On/Off, NEXT/PREV.
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "show_data/object_directory.h"
#include "show_data/snap_record.h"

namespace kelvo {
namespace {

// Object type number for snaps on the path; OnLevel puts it with a snap number on level 1.
constexpr std::uint32_t kSnapType = 3;

// Each test starts on the snap screen with snap 5 on level 1 and open for edit, so SnapEntry reads
// snap 5.
class SnapScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    // Scenes 1 to 30 are stored and 31 is not, so a range naming scene 31 finds no record.
    for (std::uint32_t n = 1; n <= 30; ++n) test::StoreConsoleScene(*system, n, {static_cast<std::uint16_t>(n)});
    core().GoToMode(screen::kSnap, 0, 1);
    OnLevel(1, kSnapType, 5);
    ASSERT_EQ(CObjects::Of(core()).OpenSnapForEdit(5), msg::Done);
  }
  // Picks the playback and the scene entry, then presses the object-number key for first; when
  // last differs, first..last goes into the number selection beforehand, so the key commits the
  // whole range.
  MessageCode AssignRange(std::uint32_t playback, std::uint32_t first, std::uint32_t last) {
    EXPECT_EQ(CCues::Of(core()).SetSnapPlaybackNumber(playback), msg::Done);
    EXPECT_EQ(CCues::Of(core()).ChooseSnapSceneEntry(), msg::Done);
    core().ClearNumberSelection();
    if (last != first) { EXPECT_EQ(core().NumberSelection.AddRange(CObjectDirectory::kScene, 0, first, last), msg::Done); }
    return Press(kFnUKey, first);
  }
  // Entry i is zero-based, so playback p is entry p - 1; the record size comes from the directory
  // entry of the snap held for edit.
  PotState SnapEntry(std::uint32_t i) {
    const PinnedObject& held = CObjects::Of(core()).SnapUnderEdit();
    CObjectDirectory::Entry e;
    dir().ReadEntry(held.Handle, e);
    return SnapRecord(held.Record, e.record_size).Entry(i);
  }
};

// Entry 12 already holds scene 30, so the range 1..30 from playback 10 (entry 9) skips it: entries
// 9 to 19 take scenes 1 to 10, entry 20 stays empty, and scenes 11 to 30 find no room, hence SNAP
// FULL.
TEST_F(SnapScreens, ARangeFillsTheEmptyEntriesUpToTheCrossfaderAndSaysSnapFull) {
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 12, CObjectDirectory::kScene, 30, 100), msg::Done);
  EXPECT_EQ(AssignRange(10, 1, 30), msg::SnapFull);  // "SNAP FULL"
  const std::uint32_t expected[] = {1, 2, 3, 30, 4, 5, 6, 7, 8, 9, 10};  // entries 9..19
  for (std::uint32_t i = 0; i < 11; ++i) EXPECT_EQ(SnapEntry(9 + i).AssignmentNum, expected[i]) << i;
  EXPECT_EQ(SnapEntry(20).Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 21);

  // Two scenes fit on entries 0 and 1, so the path moves past them to playback 3.
  EXPECT_EQ(AssignRange(1, 1, 2), msg::PlaybacksStored);  // "PLAYBACK(S) STORED"
  EXPECT_EQ(core().Path.ObjectNumbers[2], 3) << "the next free playback";
  EXPECT_EQ(AssignRange(3, 31, 31), msg::RecordNotFound);
  EXPECT_EQ(SnapEntry(2).Mode, PlaybackKind::kEmpty);
}

TEST_F(SnapScreens, PlaybacksOffAndOnSetTheEntriesAndTheRunningPlaybacks) {
  CEngineEntryPoints& ep = *system->EntryPoints();
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 4, CObjectDirectory::kScene, 1, 100), msg::Done);
  ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(5, 6, CObjectDirectory::kScene, 2, 100), msg::Done);
  // Entry e plays on slot kFirstPotSlot + e: scene 1 runs on entry 4's slot and scene 2 waits on
  // entry 6's.
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot + 4, 1, pb::HowRun), msg::Done);
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot + 6, 2, pb::HowWait), msg::Done);
  core().Flags.AlternateLayerFlag = 1;
  // Off (argument 0) sets AssignState 3 on both assigned entries and stops the running playback at
  // once; On (1) sets 1 and the waiting playback leaves Waiting.
  EXPECT_EQ(Press(kFnPlaybacksOnOff, 0), msg::SnapStored);  // "SNAP STORED"
  EXPECT_EQ(SnapEntry(4).AssignState, 3u);
  EXPECT_EQ(SnapEntry(6).AssignState, 3u);
  EXPECT_TRUE(core().PlaybackInSlot(kFirstPotSlot + 4)->IsWaitingStoppingOrReleasing()) << "stopped at once";
  EXPECT_EQ(Press(kFnPlaybacksOnOff, 1), msg::SnapStored);
  EXPECT_EQ(SnapEntry(4).AssignState, 1u);
  EXPECT_NE(core().PlaybackInSlot(kFirstPotSlot + 6)->StateValue(), pb::Waiting) << "the waiting one goes";

  // On the assignment screen the key without an argument acts on the chosen entry alone: entry 4
  // goes from 1 back to 3, and playback 2, never assigned, is empty.
  EXPECT_EQ(CCues::Of(core()).SetSnapPlaybackNumber(5), msg::Done);  // entry 4
  core().GoToMode(screen::kPlaybackAssignment, 0, 1);
  EXPECT_EQ(Press(kFnPlaybacksOnOff), msg::Done);
  EXPECT_EQ(SnapEntry(4).AssignState, 3u);
  EXPECT_EQ(CCues::Of(core()).SetSnapPlaybackNumber(2), msg::Done);
  EXPECT_EQ(Press(kFnPlaybacksOnOff), msg::PlaybackIsEmpty);  // "PLAYBACK IS EMPTY"
}

TEST_F(SnapScreens, NextAndPrevOpenSnapsWhileEditingAndRecallOnlyWithSnapHeld) {
  core().Flags.EditFlag = 1;
  OnLevel(1, kSnapType, 1);
  // Snap 1 has no snap below it, so PREV answers IllegalNumber and the path keeps 1.
  EXPECT_EQ(Press(kFnPrevNext, 0), msg::IllegalNumber);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 1);
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 2);

  // Out of edit, NEXT changes the current snap only while SNAP is held; then the path moves on
  // from 2 to 3.
  core().Flags.EditFlag = 0;
  const std::uint32_t before = system->Header().CurrSnap;
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(system->Header().CurrSnap, before) << "nothing without SNAP held";
  core().Keys->Set(kFnSnap, 0, true);
  EXPECT_EQ(Press(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 3);
  core().Keys->Set(kFnSnap, 0, false);
}

}  // namespace
}  // namespace kelvo
