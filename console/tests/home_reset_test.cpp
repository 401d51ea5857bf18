// RESET on a running console: what the screens left behind goes with it,
// from the editor's times to the playbacks kept for the screens.
#include <gtest/gtest.h>

#include "console/tests/console_test_fixture.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "features/cues/tests/cues_test_access.h"
#include "features/store/tests/store_test_access.h"

namespace kelvo {
namespace {

// Fixture for RESET tests on the five-channel console; StoreScene and SceneExists work on the show
// directory directly, and entries() reaches the engine's entry points.
class HomeReset : public test::FiveChannelConsole {
 protected:
  // Scene n from the programmer, under numbers a hand may not store at too.
  void StoreScene(std::uint32_t n) {
    CProgrammer::Of(core()).BankA()[0].value = 200;
    CStore::Of(core()).StoreOptionsByte() |= 0x20;  // replaced unasked
    // Stores through StoreCore rather than by keys, so numbers a hand may not use, such as 245,
    // can be stored too; anything but Done fails the test.
    ASSERT_EQ(CStore::Of(core()).StoreCore(CObjectDirectory::kScene, 0, 9999, n, false, nullptr, nullptr), msg::Done);
  }
  bool SceneExists(std::uint32_t n) {
    return system->Directory().FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle;
  }
  CEngineEntryPoints& entries() { return *core().EntryPoints(); }
};

// RESET must reload both editors. Look-editor pair 2 takes the header's Time (30), snap-editor
// pair 2 the cue default (70), and every other pair a default TimePair.
TEST_F(HomeReset, LeavesTheEditorTimesAtTheirDefaults) {
  StoreState& store = StoreTestAccess::State(CStore::Of(core()));
  ShowHeader& header = *core().Services.Header;
  header.Time = 30;
  header.DefaultTime[TimeKind::Cue] = 70;
  store.EditorTimes[2].time = 350;  // typed and abandoned
  store.EditorTimes[0].delay = 40;
  CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time = 350;
  EXPECT_EQ(Key(kFnReset), msg::Done);
  // Both expected arrays start as default-constructed pairs; only pair 2's time is set.
  TimePair look[TimePairRecord::kPairs], snap[TimePairRecord::kPairs];
  look[2].time = 30;
  snap[2].time = 70;
  for (std::uint32_t p = 0; p < TimePairRecord::kPairs; ++p) {
    EXPECT_EQ(store.EditorTimes[p], look[p]) << p;
    EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[p], snap[p]) << p;
  }
}

TEST_F(HomeReset, DeletesTheGroupScenesAndLetsGoOfWhatThePlaybacksKept) {
  StoreScene(7);
  StoreScene(245);  // a group fader's scene on the first page
  // Scene 7 goes on slot 5 with rate and submaster chosen, and a direct play fills the direct
  // slot, giving RESET playback state to let go of.
  ASSERT_EQ(entries().LoadSceneOnSlot(5, 7, pb::HowRun), msg::Done);
  ASSERT_EQ(entries().SelectPotForRate(5, true), msg::Done);
  ASSERT_EQ(entries().ToggleSubmasterSelect(5), msg::Done);
  ASSERT_EQ(entries().PlayDirect(23, 1, 7, 1, false), msg::Done);
  {
    // The edit is scoped so it ends before RESET; it leaves direct level 200 at index 5 and the
    // direct flag set.
    CDmxOutputStage::Edit edit(system->OutputStage(), system->Engine().ParkMask());
    edit.DirectLevels()[5] = 200;
    edit.SetDirectFlag(1);
  }
  // Without a filled direct slot here, the later emptiness check would prove nothing.
  ASSERT_NE(entries().Playback(kDirectSlot)->Pot.Mode, PlaybackKind::kEmpty);

  EXPECT_EQ(Key(kFnReset), msg::Done);
  EXPECT_FALSE(SceneExists(245));
  // Only the group scene goes; scene 7 must survive RESET.
  EXPECT_TRUE(SceneExists(7));
  EXPECT_EQ(entries().Playback(5)->Flags() & 0x18u, 0u) << "rate and submaster choices";
  EXPECT_EQ(entries().Playback(kDirectSlot)->Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(system->OutputStage().DirectLevels()[5], 0);
  EXPECT_FALSE(system->OutputStage().DirectLevelFlag());
}

}  // namespace
}  // namespace kelvo
