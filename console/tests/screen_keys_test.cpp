// The screens' own keys on a running console: which key reaches which
// action or message on the live, object, Qlist and cue screens, and a few
// key sequences as the panel sends them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console_system.h"
#include "console/tests/console_test_fixture.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "engine/console_link.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "features/cues/cues.h"
#include "features/playbacks/playbacks.h"
#include "engine/playback.h"
#include "features/store/store.h"
#include "platform/clock.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

// A value the rows below use for "any answer": the loop skips the message check for such a row and
// checks only the screen the key leaves the console on.
constexpr MessageCode kAnyMessage{0xFFFF};  // the next screen's own answer

// Adds only dir() to the five-channel console fixture. It returns the console system's object
// directory, which the store tests search to see whether a scene now exists.
class ScreenKeys : public test::FiveChannelConsole {
 protected:
  CObjectDirectory& dir() { return system->Directory(); }
};

// Keys the screens answer with a message or a move, each from a fresh console.
TEST_F(ScreenKeys, RoutingTable) {
  // Each row names a screen with the type and number handed to OnScreen, a key's code and
  // argument, the message Key must answer and the screen expected afterwards.
  struct Row {
    const char* what;
    screen::Id screen;
    std::uint32_t type;
    std::int32_t number;
    std::uint8_t code;
    std::uint32_t argument;
    MessageCode message;
    screen::Id screen_after;
  };
  const Row rows[] = {
      {"free playback: another key leaves home", screen::kFreePlayback, 0, -1, kFnScene, 0, msg::IllegalKey, screen::kMain},
      {"free playback: ENTER with nothing typed", screen::kFreePlayback, 0, -1, kFnEnter, 0, msg::Done, screen::kFreePlayback},
      {"free playback: an empty playback", screen::kFreePlayback, 0, -1, kFnPlaybackSelect, 3, msg::Done, screen::kFreePlayback},
      {"free playback: past the GRAB playback", screen::kFreePlayback, 0, -1, kFnPlaybackSelect, 23, msg::Error, screen::kFreePlayback},
      {"assign to playback: TEXT", screen::kAssignToPlayback, 0, -1, kFnText, 0, msg::IllegalKey, screen::kAssignToPlayback},
      {"view: a key it does not take", screen::kView, 0, -1, kFnScene, 0, msg::Done, screen::kView},
      {"scene screen, no scene: ENTER is screen 0's", screen::kScene, 1, -1, kFnEnter, 0, msg::IllegalKey, screen::kScene},
      {"scene screen: TIME outside 1..240", screen::kScene, 1, 500, kFnTime, 0, msg::IllegalNumber, screen::kScene},
      {"group screen: a level key acts on the group editor", screen::kGroup, 5, 3, kFnLevel, 1, kAnyMessage, screen::kGroupSelect},
      {"effect screen: CHAN on a built-in effect", screen::kEffect, 6, 60, kFnSelectionKind, 0, msg::CantEditAutoEffect, screen::kEffect},
      {"cue target: CHASE", screen::kCopyCueTargetQlist, 9, 1, kFnChase, 0, msg::IllegalKey, screen::kCopyCueTargetQlist},
      {"Qlist move: ENTER with nothing typed", screen::kMoveQlist, 9, 1, kFnEnter, 0, msg::Error, screen::kMoveQlist},
      {"trigger: ENTER with nothing typed is screen 0's", screen::kTrigger, 9, 1, kFnEnter, 0, msg::IllegalKey, screen::kTrigger},
      {"cue source: ENTER before AT", screen::kCopyCueSourceCue, 9, 1, kFnEnter, 0, msg::Error, screen::kCopyCueSourceCue},
  };
  // Calling TearDown and then SetUp gives each row a fresh console, so digits, flags or a screen
  // left by an earlier row cannot change a later row's answer.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    OnScreen(r.screen, r.type, r.number);
    const MessageCode m = Key(r.code, r.argument);
    // The group row uses kAnyMessage, because its level key is answered by the group editor; only
    // its move to group select is checked.
    if (r.message != kAnyMessage) {
      EXPECT_EQ(m, r.message);
    }
    EXPECT_EQ(Screen(), r.screen_after);
  }
}

// Keys as the panel sends them: CHAN, digit 1 and FULL give the editor a level, EDIT returns home
// while still editing, then SCENE, 5 and STORE store scene 5.
TEST_F(ScreenKeys, SceneNumberThenStoreStoresTheScene) {
  core().Flags.EditFlag = 1;
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  Digits(1);
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);  // FULL
  EXPECT_EQ(Key(kFnEdit), msg::Done);  // home, still editing
  EXPECT_EQ(Key(kFnScene), msg::Done);
  ASSERT_EQ(Screen(), screen::kScene);
  Digits(5);
  EXPECT_EQ(Key(kFnStore), msg::SceneStored);
  // FindObject gives kNoHandle when the directory has no scene 5, so this proves the STORE wrote
  // the scene.
  EXPECT_NE(dir().FindObject(CObjectDirectory::kScene, 0, 5), kNoHandle);
  // A successful STORE also clears the typed number, leaving kNoNumber.
  EXPECT_EQ(core().Entry.TypedNumber, keypad::kNoNumber);
}

// Scene 5 is stored first so the typed 5 names a real scene. With copy mode 1, COPY opens the copy
// scene screen; with 2, the move scene screen. Either way the typed 5 becomes ObjectNumbers[1].
TEST_F(ScreenKeys, SceneScreenTakesTheTypedNumberForCopyAndMove) {
  test::StoreConsoleScene(*system, 5, {200});
  for (std::uint8_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    OnScreen(screen::kScene, 1, -1);
    core().Prompt.CopyMode = mode;
    Digits(5);
    EXPECT_EQ(Key(kFnCopy), msg::Done);
    EXPECT_EQ(Screen(), mode == 1 ? screen::kCopyScene : screen::kMoveScene);
    EXPECT_EQ(core().Path.ObjectNumbers[1], 5);
  }
}

// A U key argument of 241 leaves scene 7 chosen, while 240 is taken as the scene number, so 240 is
// the highest number the scene type accepts.
TEST_F(ScreenKeys, UKeyBeyondTheTypeLimitIsNoObjectNumber) {
  test::StoreConsoleScene(*system, 7, {200});
  OnScreen(screen::kScene, 1, 7);
  core().Flags.EditFlag = 1;
  EXPECT_EQ(Key(kFnUKey, 241), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 7);
  EXPECT_EQ(Key(kFnUKey, 240), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 240);
}

// The same RATE key on the assign screen is ignored when the scene screen came before it. When
// screen 0 came before it, the key opens the rate screen.
TEST_F(ScreenKeys, AssignToPlaybackGoesBackUnlessAfterTheSceneScreen) {
  OnScreen(screen::kMain);
  OnScreen(screen::kScene, 1, 3);
  core().GoToMode(screen::kAssignToPlayback, 0, 1);
  EXPECT_EQ(Key(kFnRate), msg::Done);
  EXPECT_EQ(Screen(), screen::kAssignToPlayback) << "ignored after the scene screen";
  OnScreen(screen::kMain);
  core().GoToMode(screen::kAssignToPlayback, 0, 1);
  EXPECT_EQ(Key(kFnRate), msg::Done);
  EXPECT_EQ(Screen(), screen::kRate) << "back on screen 0, the key opened the rate screen";
}

// Scene 1 sits on pot slot kFirstPotSlot + 2, and typing 3 with ENTER empties that slot. The free
// playback screen's number 3 therefore names the third pot slot. The key also clears the edit
// flag.
TEST_F(ScreenKeys, FreePlaybackReleasesItsSlot) {
  test::StoreConsoleScene(*system, 1, {200});
  CEngineEntryPoints& ep = *system->EntryPoints();
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot + 2, 1, pb::HowWait), msg::Done);
  OnScreen(screen::kFreePlayback);
  core().Flags.EditFlag = 1;
  Digits(3);
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(ep.Playback(kFirstPotSlot + 2)->Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(core().Flags.EditFlag, 0);
}

// A pending playback entry survives a plain ENTER, which falls to the common key and is illegal.
// Only ENTER with SHIFT clears the state to 0.
TEST_F(ScreenKeys, ShiftedEnterDropsAPendingPlaybackEntry) {
  CPlaybackKeys::Of(core()).SetPendingPlaybackState(2);
  EXPECT_EQ(Key(kFnEnter), msg::IllegalKey) << "without SHIFT it is the common key";
  EXPECT_EQ(CPlaybackKeys::Of(core()).PendingPlaybackState(), 2);
  core().Keys->SetShift(true);
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(CPlaybackKeys::Of(core()).PendingPlaybackState(), 0);
}

TEST_F(ScreenKeys, RenumberingRefusesAUKey) {
  OnScreen(screen::kQlistEditor, 9, 1);
  // While renumbering waits on its question, a U key is answered with Error.
  CCues::Of(core()).SetRenumberState(2);  // the renumbering asks its question
  EXPECT_EQ(Key(kFnUKey, 3), msg::Error);
}

TEST_F(ScreenKeys, StoreOnTheQlistScreenEndsHomeOnAFailure) {
  OnScreen(screen::kQlist, 9, 1);
  // A STORE that fails on the Qlist screen returns the console to the main screen rather than
  // staying on the Qlist screen.
  core().Path.ObjectNumbers[1] = 80;  // no Qlist 80 can exist
  const MessageCode r = Key(kFnStore);
  EXPECT_TRUE(msg::IsFailure(r)) << r;
  EXPECT_EQ(Screen(), screen::kMain);
}

// CUE on a console without Qlists leaves the cue screen with no cue chosen;
// every next key there, from the panel or from a remote client's keys, is
// answered and the console goes on taking keys.
TEST_F(ScreenKeys, KeysOnTheCueScreenWithoutACueAreAnswered) {
  const struct {
    const char* what;
    std::uint8_t code;
    std::uint32_t argument;
  } keys[] = {{"ENTER", kFnEnter, 0}, {"flash", kFnFlash, 1}, {"playback select", kFnPlaybackSelect, 2},
              {"digit", kFnKeypad, 62}, {"QLIST", kFnQlist, 0}, {"STORE", kFnStore, 0}};
  // Opens the cue screen with the given CUE event and checks that no cue is chosen. It then
  // presses one key and ignores its answer. CUE from the main screen must still reach the cue
  // screen. A failed ASSERT here leaves only this call, and the loop goes on to the next key.
  auto cue_then = [&](const InputEvent& cue, std::uint8_t code, std::uint32_t argument) {
    core().GoToMode(screen::kMain, 0, 1);
    InputEvent e = cue;
    core().DispatchInputEvent(&e);
    ASSERT_EQ(Screen(), screen::kCue);
    ASSERT_EQ(core().ObjectIdOnLevel(), kNone32);
    // Each key answers in its own way; what counts is that the console
    // still takes keys after it.
    static_cast<void>(Key(code, argument));
    core().GoToMode(screen::kMain, 0, 1);
    EXPECT_EQ(Key(kFnCue), msg::Done);
    EXPECT_EQ(Screen(), screen::kCue) << "the console still takes keys";
  };
  const InputEvent panel_cue{kFnCue, 0, 0, event_flags::kKeyEvent};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    cue_then(panel_cue, k.code, k.argument);
  }
  // Remote keys 28 and 33 are taken from RemoteKeyTable and mapped with a press value of 1 into
  // the CUE event that cue_then dispatches; each is followed by ENTER.
  for (const std::uint8_t remote : {28, 33}) {
    SCOPED_TRACE(remote);
    InputEvent cue;
    const std::uint16_t row = RemoteKeyTable()[remote];
    ASSERT_TRUE(system->InputMapper().MapControl(row, 1, 0, &cue));
    InputEvent release;
    system->InputMapper().MapControl(row, 0, 0, &release);
    cue_then(cue, kFnEnter, 0);
  }
}

// PAGE carrying a page number (as a keystroke script's event does) walks at
// most the pages that exist, however large the number.
TEST_F(ScreenKeys, PageToAHugePageNumberStopsAtThePagesThatExist) {
  // A page number of 1 << 24 or INT32_MAX must leave UKeyPage below 100, so the walk is bounded by
  // the pages that exist and not by the value carried.
  for (const std::int32_t page : {1 << 24, INT32_MAX}) {
    SCOPED_TRACE(page);
    InputEvent e{kFnPage, 1, page, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    EXPECT_LT(core().PanelKeys.UKeyPage, 100u);
  }
}

}  // namespace
}  // namespace kelvo
