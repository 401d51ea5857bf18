// Help mode on the playback keys over a playing console: the key shows its
// text and leaves alone what it would change.
#include <gtest/gtest.h>

#include <string_view>

#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "tables/help_texts.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kPlayback = 3;
constexpr std::uint32_t kSlot = kPlayback + 4;
constexpr std::uint32_t kTeachBit = 0x100000;

class PlaybackHelp : public test::FiveChannels<test::PlayingConsole> {
 protected:
  // A key pressed after HELP; the entry shown, -1 for none.
  int HelpOf(std::uint8_t code, std::uint32_t argument = 0) {
    core().Help.State = 1;
    EXPECT_EQ(Key(code, argument), msg::Done);
    if (core().Help.State != 2) return -1;
    for (std::size_t i = 0; i < kHelpTextCount; ++i) {
      const std::string_view entry = HelpTexts[i];
      if (entry.size() >= 5 && core().InfoText.Text() == entry.substr(5)) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(PlaybackHelp, EnterOnTheRateScreenShowsBackAndLeavesTheTeachRunning) {
  test::StoreConsoleScene(*system, 1, {200});
  ASSERT_NE(CObjects::Of(core()).CreateChase(1), kNoHandle);
  CStore::Of(core()).SetStoreOptionsField(1);
  ASSERT_TRUE(msg::IsSuccess(CStore::Of(core()).StoreStep(1, 1)));
  ASSERT_EQ(ep().LoadChaseOnSlot(kSlot, 1, pb::HowRun), msg::Done);
  OnScreen(screen::kRate);
  EXPECT_EQ(Press(kFnTeach), msg::Done);
  EXPECT_EQ(Press(kFnPlaybackSelect, kPlayback), msg::Done);  // the playback taught
  ASSERT_NE(core().PlaybackInSlot(kSlot)->Flags() & kTeachBit, 0u);

  EXPECT_EQ(HelpOf(kFnEnter), static_cast<int>(kHelpBack));
  EXPECT_NE(core().PlaybackInSlot(kSlot)->Flags() & kTeachBit, 0u);
  EXPECT_EQ(Screen(), screen::kRate);
}

TEST_F(PlaybackHelp, SelectInTheAssignmentEditorShowsTheAssignmentText) {
  core().Flags.EditFlag = 1;  // the editor with the playbacks held (GO mode 0)
  EXPECT_EQ(HelpOf(kFnPlaybackSelect, kPlayback), static_cast<int>(kHelpPlaybackAssignment));
  EXPECT_EQ(Screen(), screen::kMain) << "the playback's properties stay shut";
  EXPECT_EQ(HelpOf(kFnFlash, kPlayback), static_cast<int>(kHelpFlash)) << "a flash key flashes there too";
}

// With an object on the level the scene screen takes SELECT to assign the
// scene to a playback: help says so and assigns nothing; with none SELECT is
// the playback's own key.
TEST_F(PlaybackHelp, SelectOnTheSceneScreenHelpsAsTheScreenTakesIt) {
  test::StoreConsoleScene(*system, 1, {200});
  OnScreen(screen::kScene, 1, -1);
  EXPECT_EQ(HelpOf(kFnPlaybackSelect, kPlayback), static_cast<int>(kHelpPlaybackSelect));
  EXPECT_EQ(Screen(), screen::kScene);
  OnScreen(screen::kScene, 1, 1);
  EXPECT_EQ(HelpOf(kFnPlaybackSelect, kPlayback), static_cast<int>(kHelpNoHelp));
  EXPECT_EQ(Screen(), screen::kScene) << "no assignment opened";
}

// The editor takes BANK itself with PREV held or while HIGHLIGHT is on.
TEST_F(PlaybackHelp, BankOnTheEditorHelpsAsTheEditorTakesIt) {
  OnScreen(screen::kEditor);
  EXPECT_EQ(HelpOf(kFnBank, 1), static_cast<int>(kHelpSelectWheelBank));
  core().Keys->Set(kFnPrevNext, 0, true);
  EXPECT_EQ(HelpOf(kFnBank, 1), static_cast<int>(kHelpSelectBankParameters));
  core().Keys->Set(kFnPrevNext, 0, false);
  core().Help.State = 0;
  core().Selections.FixtureSet = 0;
  ASSERT_EQ(CProgrammer::Of(core()).SelectFixturesByKey(1, true, true), msg::Done);
  EXPECT_EQ(Key(kFnHighlight), msg::Done);
  ASSERT_TRUE(CProgrammer::Of(core()).Highlighted());
  EXPECT_EQ(HelpOf(kFnBank, 1), static_cast<int>(kHelpNoHelp));
}

}  // namespace
}  // namespace kelvo
