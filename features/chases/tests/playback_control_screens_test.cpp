// The playback control, SELECT and spot control screens and the DELETE of
// what a playback holds, on a core over a playing engine.
#include <gtest/gtest.h>

#include <string_view>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/delete/delete.h"
#include "features/objects/objects.h"
#include "show_data/object_directory.h"
#include "tables/help_texts.h"

namespace kelvo {
namespace {

// Drives the playback control, SELECT, spot control and DELETE screens of a core over a playing
// engine. Tests either call the chases and delete features' handlers directly or dispatch key
// events through the core. The fixture stores scenes 1 to 3. Choose puts a scene or chase, or a
// range of them, on the path and into the number selection. Loaded and Assigned read the slot of a
// playback, which sits four above the playback's number. Loops that switch on help mode or SHIFT
// switch them off after each case, so the next case starts from normal input.
constexpr std::uint32_t kScene = 1;
constexpr std::uint32_t kChase = 2;

class PlaybackControlScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    // Scene n holds the value n × 10, so scenes 1, 2 and 3 hold 10, 20 and 30.
    for (std::uint32_t n = 1; n <= 3; ++n) test::StoreConsoleScene(*system, n, {static_cast<std::uint16_t>(n * 10)});
  }

  // Playback numbers map to slot number + 4, so playback 19 is slot 23; Loaded asks the objects
  // feature whether that slot is empty.
  bool Loaded(std::uint32_t playback) { return !CObjects::Of(core()).PlaybackSlotEmpty(playback + 4); }
  std::uint32_t Assigned(std::uint32_t playback) {
    const CPlayback* pb = core().PlaybackInSlot(playback + 4);
    // An empty slot gives kNone32, so a missing playback never reads as assignment 0.
    return pb != nullptr ? pb->Pot.AssignmentNum : kNone32;
  }
  // Puts the object on path level 1 of the scene or chase screen. A single number leaves the
  // number selection empty, and a range adds first to last so the whole range is loaded.
  void Choose(std::uint32_t type, std::uint32_t first, std::uint32_t last) {
    core().GoToMode(type == kScene ? screen::kScene : screen::kChase, 0, 1);
    core().Path.ObjectTypes[1] = type;
    core().Path.ObjectNumbers[1] = static_cast<std::int32_t>(first);
    core().ClearNumberSelection();
    if (last != first) {
      const std::uint32_t kind = type == kScene ? CObjectDirectory::kScene : CObjectDirectory::kChase;
      // AddRange must answer Done, or the later checks would run on a missing selection.
      EXPECT_EQ(core().NumberSelection.AddRange(kind, 0, first, last), msg::Done);
    }
  }
};

TEST_F(PlaybackControlScreens, SelectLoadsTheSelectionFromThePlaybackOn) {
  Choose(kScene, 1, 2);
  // The argument counts from 0, so 18 is playback 19. With scenes 1 and 2 selected, the two scenes
  // go in order onto playbacks 19 and 20.
  EXPECT_EQ(CChases::Of(core()).LoadSelectionOnPlayback(18), msg::Done);  // playback 19
  EXPECT_EQ(Assigned(19), 1u);
  EXPECT_EQ(Assigned(20), 2u);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  Choose(kScene, 3, 3);
  // Neither refusal loads anything, which Loaded(21) checks for the slot of playback 21.
  EXPECT_EQ(CChases::Of(core()).LoadSelectionOnPlayback(21), msg::IllegalPlayback) << "the GRAB playback";
  EXPECT_EQ(CChases::Of(core()).LoadSelectionOnPlayback(20), msg::Error) << "playback 21 takes Qlists only";
  EXPECT_FALSE(Loaded(21));
}

// In help mode a key on the SELECT screen with a playback typed shows the
// screen's help: the selection is not loaded, the key does not act and the
// number stays typed.
TEST_F(PlaybackControlScreens, HelpOnTheSelectScreenLoadsNothing) {
  for (const std::uint8_t code : {kFnPlaybackSelect, kFnEnter, kFnBlind}) {
    SCOPED_TRACE(int(code));
    Choose(kScene, 1, 1);
    core().GoToMode(screen::kAssignToPlayback, 0, 1);
    core().SetTypedNumber(3);
    core().Help.State = 1;
    // Every key code carries playback 3. Help mode must therefore stop SELECT, ENTER and BLIND
    // alike, before any of them loads the playback or sets BLIND.
    InputEvent e{code, 3, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    // The key moves help from state 1 to 2, and the shown text is the help entry past its first
    // five characters.
    EXPECT_EQ(core().Help.State, 2);
    EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[kHelpSelectPlaybacks]).substr(5));
    EXPECT_FALSE(Loaded(3));
    EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kAssignToPlayback);
    EXPECT_EQ(core().Entry.TypedNumber, 3);
    EXPECT_EQ(core().Flags.BlindFlag, 0);
    core().Help.State = 0;
  }
}

// In help mode PAUSE and FREE show their help, FREE with SHIFT that of
// FREE ALL, and none opens the playback control screen.
TEST_F(PlaybackControlScreens, HelpOnTheCommandKeysOpensNothing) {
  struct Case {
    std::uint32_t key;
    bool shift;
    std::size_t help;
  };
  // Hold key 0 gives the PAUSE help and hold key 3 the entry three past it. SHIFT turns key 3 into
  // FREE ALL, which has its own entry.
  for (const Case& c : {Case{0, false, kHelpPause}, Case{3, false, kHelpPause + 3}, Case{3, true, kHelpFreeAll}}) {
    SCOPED_TRACE(testing::Message() << c.key << (c.shift ? " with SHIFT" : ""));
    core().GoToMode(screen::kMain, 0, 1);
    core().Keys->SetShift(c.shift);
    core().Help.State = 1;
    InputEvent e{kFnHoldKeys, c.key, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[c.help]).substr(5));
    EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
    core().Keys->SetShift(false);
    core().Help.State = 0;
  }
}

TEST_F(PlaybackControlScreens, HoldGoesBackAfterOneToggleUnlessPauseIsHeld) {
  Choose(kScene, 1, 1);
  // Argument 2 is playback 3, in slot 7, which PotHeld reads.
  ASSERT_EQ(CChases::Of(core()).LoadSelectionOnPlayback(2), msg::Done);  // playback 3
  core().GoToMode(screen::kPlaybackControls, 0, 1);
  InputEvent select{kFnPlaybackSelect, 3, 0, event_flags::kKeyEvent};
  // SELECT on playback 3 toggles its hold on. With PAUSE not held, the screen returns to main
  // after that single toggle.
  EXPECT_EQ(CChases::Of(core()).ApplyPlaybackCommand(&select), msg::Done);
  EXPECT_TRUE(ep().PotHeld(7));
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);

  core().GoToMode(screen::kPlaybackControls, 0, 1);
  // With key 21 of row 0 held as PAUSE, the second toggle releases the hold and the screen stays
  // open for more commands.
  core().Keys->Set(21, 0, true);  // PAUSE still held
  EXPECT_EQ(CChases::Of(core()).ApplyPlaybackCommand(&select), msg::Done);
  EXPECT_FALSE(ep().PotHeld(7));
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kPlaybackControls);
  core().Keys->Set(21, 0, false);
}

TEST_F(PlaybackControlScreens, FreeAllReleasesEveryPlaybackAndSceneZero) {
  Choose(kScene, 1, 2);
  ASSERT_EQ(CChases::Of(core()).LoadSelectionOnPlayback(0), msg::Done);
  // Scene 0 is stored after the load, so FREE ALL can be seen removing it from the directory as
  // well as emptying playbacks 1 and 2.
  test::StoreConsoleScene(*system, 0, {50});
  core().GoToMode(screen::kPlaybackControls, 3, 1);
  InputEvent all{kFnPlaybackGroup, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CChases::Of(core()).ApplyPlaybackCommandToAll(&all), msg::Done);
  EXPECT_FALSE(Loaded(1));
  EXPECT_FALSE(Loaded(2));
  EXPECT_EQ(dir().FindObject(CObjectDirectory::kScene, 0, 0), kNoHandle);
}

TEST_F(PlaybackControlScreens, OtherKeysLeaveOnTheSecondPress) {
  core().GoToMode(screen::kPlaybackControls, 1, 1);
  InputEvent scene{kFnScene, 0, 0, event_flags::kKeyEvent};
  // The first foreign key is swallowed and the screen stays. The second returns to main and sets
  // RedispatchFlag, so the key is handled again there.
  EXPECT_EQ(CChases::Of(core()).OnPlaybackControlOtherKey(&scene), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kPlaybackControls);
  EXPECT_EQ(CChases::Of(core()).OnPlaybackControlOtherKey(&scene), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(core().Dispatch.RedispatchFlag, 1) << "the key acts on the screen returned to";
}

TEST_F(PlaybackControlScreens, SpotControlWantsASelection) {
  core().GoToMode(screen::kSpotControl, 0, 1);
  InputEvent key{kFnUKey, 1, 0, event_flags::kKeyEvent};
  // No playback has been chosen on the spot control screen, so the U key answers NoSelection.
  EXPECT_EQ(CChases::Of(core()).ApplySpotControl(&key), msg::NoSelection);
}

TEST_F(PlaybackControlScreens, DeleteWithASelectKeyDeletesWhatThePlaybackPlays) {
  ASSERT_NE(CObjects::Of(core()).CreateChase(3), kNoHandle);
  // Slot 8 is playback 4; chase 3 is put there directly through the objects feature.
  ASSERT_EQ(CObjects::Of(core()).LoadChaseOnPlayback(4 + 4, 3), msg::Done);  // playback 4
  core().GoToMode(screen::kDelete, 0, 1);
  InputEvent select{kFnPlaybackSelect, 4, 0, event_flags::kKeyEvent};
  // SELECT 4 names playback 4. The delete removes chase 3 from the directory and empties the
  // playback.
  EXPECT_EQ(Answered([&] { return CDelete::Of(core()).DeletePlaybackObject(&select); }), msg::DeleteSuccessful);
  EXPECT_EQ(dir().FindObject(CObjectDirectory::kChase, 0, 3), kNoHandle);
  EXPECT_FALSE(Loaded(4));

  InputEvent empty{kFnPlaybackSelect, 9, 0, event_flags::kKeyEvent};
  // Playback 9 holds nothing, so there is no object to delete and the call answers RecordNotFound.
  EXPECT_EQ(CDelete::Of(core()).DeletePlaybackObject(&empty), msg::RecordNotFound);
}

}  // namespace
}  // namespace kelvo
