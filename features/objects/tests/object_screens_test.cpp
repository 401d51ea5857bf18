// The object screens' common keys on a core over a playing engine: stepping
// through scenes, viewing scenes, libraries and effects, copy sources, group
// numbers and direct play.
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/object_transfer/object_transfer.h"
#include "features/object_transfer/tests/object_transfer_test_access.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace kelvo {
namespace {

// The object screens' common keys over scenes 3, 240, 1001 and 1105.
class ObjectScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  // Each scene stores one level, n % 250, so scene 3 holds 3, 240 holds 240, 1001 holds 1 and 1105
  // holds 105. The tests read that level back to tell which scene reached the programmer or the
  // output.
  void SetUp() override {
    FiveChannels::SetUp();
    test::FadersUp(*system);
    for (std::uint32_t n : {3u, 240u, 1001u, 1105u}) test::StoreConsoleScene(*system, n, {static_cast<std::uint16_t>(n % 250)});
    core().GoToMode(screen::kScene, 0, 1);
    // Level 1 of the object path is set to type 1, the scene type, just as the library and effect
    // tests set 4 and 6 for theirs.
    core().Path.ObjectTypes[1] = 1;
  }
  // PREV (0) or NEXT (1) from scene `from`: the scene the key hands on, or
  // the answer when it hands on none.
  std::int64_t Step(std::int32_t from, std::uint32_t argument) {
    core().Path.ObjectNumbers[1] = from;
    // The flag is cleared first, so the check below proves that this key press set it, and not an
    // earlier one.
    core().Dispatch.RedispatchFlag = 0;
    InputEvent e{kFnPrevNext, argument, 0, event_flags::kKeyEvent};
    const MessageCode r = CObjects::Of(core()).StepObjectOnScreen(&e, 1);
    // A refused step comes back as the negated message value, so it can never be mistaken for a
    // scene number. A step that succeeds rewrites the event into a U-key carrying the new scene
    // number and asks for it to be dispatched again.
    if (r != msg::Done) return -static_cast<std::int64_t>(r.value);
    EXPECT_EQ(core().Dispatch.RedispatchFlag, 1);
    EXPECT_EQ(e.code, kFnUKey);
    return e.argument;
  }
};

TEST_F(ObjectScreens, SceneStepsSkipTheGaps) {
  struct Case {
    std::int32_t from;
    std::uint32_t argument;
    std::int64_t got;
  };
  // NEXT from the last stored scene (1105) and PREV from the first (3) both give message 95. A
  // start of -1 (no scene) or 1050 (a number with no stored scene) gives message 124.
  const Case cases[] = {
      {3, 1, 240},     {240, 1, 1001},  {1001, 1, 1105}, {1105, 1, -95}, {1001, 0, 240},
      {3, 0, -95},     {-1, 1, -124},   {1050, 1, -124},
  };
  for (const Case& c : cases) EXPECT_EQ(Step(c.from, c.argument), c.got) << c.from << " arg " << c.argument;
  // Argument 2 is the + key. It hands on no scene: it only sets Prompt.Plus and returns Done.
  InputEvent plus{kFnPrevNext, 2, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CObjects::Of(core()).StepObjectOnScreen(&plus, 1), msg::Done) << "+ only lets the next numbers join";
  EXPECT_EQ(core().Prompt.Plus, 1);
  // Once 1001 is deleted, NEXT from 240 must land on 1105, which shows the step follows the stored
  // scenes as they are now.
  EXPECT_EQ(CObjectTransfer::Of(core()).DeleteScene(1001), msg::DeleteSuccessful);
  EXPECT_EQ(Step(240, 1), 1105) << "a missing submaster scene is skipped";
}

TEST_F(ObjectScreens, ViewSoloFreezesThePlaybacksOnce) {
  // Scene 3 runs on the first pot, and Out() equal to 3 shows it on the output. The 77 in bank A
  // marks what the programmer held before the view.
  ASSERT_EQ(ep().LoadSceneOnSlot(kFirstPotSlot, 3, pb::HowRun), msg::Done);
  Run(100);
  ASSERT_EQ(Out(), 3);
  CProgrammer::Of(core()).BankA()[0].value = 77;
  core().Path.ObjectNumbers[1] = 240;
  EXPECT_EQ(CObjects::Of(core()).ViewSceneOnScreen(true), msg::Done);
  EXPECT_TRUE(CObjects::Of(core()).ViewFrozen());
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 240);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(core())).Previous[0].value, 77) << "cleared keeping the contents";
  Run(3000);
  EXPECT_NE(ep().Playback(kFirstPotSlot)->StateValue(), pb::Running) << "frozen";
  // Previous is emptied by hand, so the check after the second solo view shows that the view did
  // not clear the programmer again while it was already frozen.
  CProgrammer::Of(core()).ClearPreviousContents();
  core().Path.ObjectNumbers[1] = 1001;
  EXPECT_EQ(CObjects::Of(core()).ViewSceneOnScreen(true), msg::Done);
  EXPECT_FALSE(ProgrammerTestAccess::Editor(CProgrammer::Of(core())).Previous.HasValues()) << "no second clear";
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 1001 % 250);

  // Number 0 is refused as IllegalNumber. Scene 241, which is not stored, is refused as
  // IllegalKey.
  core().Path.ObjectNumbers[1] = 0;
  EXPECT_EQ(CObjects::Of(core()).ViewSceneOnScreen(false), msg::IllegalNumber);
  core().Path.ObjectNumbers[1] = 241;
  EXPECT_EQ(CObjects::Of(core()).ViewSceneOnScreen(false), msg::IllegalKey);
}

TEST_F(ObjectScreens, ViewSoloWithBlindLeavesThePlaybacks) {
  ASSERT_EQ(ep().LoadSceneOnSlot(kFirstPotSlot, 3, pb::HowRun), msg::Done);
  Run(100);
  InputEvent blind{kFnBlind, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CPlaybackKeys::Of(core()).ToggleBlind(&blind), msg::Done);
  ASSERT_EQ(core().Flags.BlindFlag, 1);
  core().Path.ObjectNumbers[1] = 240;
  // With BLIND on, the solo view neither freezes anything nor changes the pot: the slot is still a
  // look, and the output still shows scene 3's level after the run.
  EXPECT_EQ(CObjects::Of(core()).ViewSceneOnScreen(true), msg::Done);
  EXPECT_FALSE(CObjects::Of(core()).ViewFrozen());
  EXPECT_EQ(ep().Playback(kFirstPotSlot)->Pot.Mode, PlaybackKind::kLook);
  Run(3000);
  EXPECT_EQ(Out(), 3) << "still playing";
}

// BLIND turns the flag with the editor's playback, or turns neither when
// the engine refuses.
TEST_F(ObjectScreens, BlindTurnsWithTheEditorsPlaybackOrNotAtAll) {
  InputEvent blind{kFnBlind, 0, 0, event_flags::kKeyEvent};
  // Two presses turn the flag on and then off. Each time, the Blind bit of playback 0 must follow
  // it.
  for (std::uint8_t want : {1, 0}) {
    EXPECT_EQ(CPlaybackKeys::Of(core()).ToggleBlind(&blind), msg::Done);
    EXPECT_EQ(core().Flags.BlindFlag, want);
    EXPECT_EQ((ep().Playback(0)->Flags() & pb::Blind) != 0, want == 1);
  }
  // After the engine is cleared there is no playback 0, so BLIND is refused and the flag is left
  // as it was.
  system->Engine().Clear();  // no editor's playback to turn
  EXPECT_EQ(CPlaybackKeys::Of(core()).ToggleBlind(&blind), msg::IllegalPlayback);
  EXPECT_EQ(core().Flags.BlindFlag, 0) << "the flag stays with the playback";
}

TEST_F(ObjectScreens, LeavingTheViewScreenPutsTheProgrammerBack) {
  CProgrammer::Of(core()).BankA()[0].value = 77;
  core().Path.ObjectNumbers[1] = 240;
  // Entering the view puts scene 240 in the load buffer and leaves the active bank's 77 untouched.
  // Leaving the view returns to the main screen with 77 still in place, and AddToEditor is off.
  EXPECT_EQ(CObjects::Of(core()).EnterViewScreen(), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kView);
  EXPECT_EQ(CProgrammer::Of(core()).LoadBuffer()[0].value, 240) << "examined beside the programmer";
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 77);
  InputEvent next{kFnPrevNext, 1, 0, event_flags::kKeyEvent};
  // Inside the view, NEXT steps from 240 to 1001 just as it does on the scene screen.
  EXPECT_EQ(CObjects::Of(core()).StepObjectOnScreen(&next, 1), msg::Done);
  EXPECT_EQ(next.argument, 1001u);
  EXPECT_EQ(CObjects::Of(core()).LeaveViewScreen(), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(CProgrammer::Of(core()).ActiveBank()[0].value, 77);
  EXPECT_FALSE(CObjects::Of(core()).AddToEditor());
}

TEST_F(ObjectScreens, ChoosingScenesLibrariesAndEffectsByNumber) {
  core().Flags.EditFlag = 0;
  // Selecting an existing scene opens its record and keeps EditFlag at 0. Selecting unused number
  // 5 leaves no record and sets EditFlag to 1, marking a new scene. Number 241 is refused.
  EXPECT_EQ(CObjects::Of(core()).SelectObjectNumber(1, 240), msg::Done);
  EXPECT_NE(CObjects::Of(core()).LookUnderEdit().Record, nullptr);
  EXPECT_EQ(core().Flags.EditFlag, 0) << "scene 240 exists";
  EXPECT_EQ(CObjects::Of(core()).SelectObjectNumber(1, 5), msg::Done);
  EXPECT_EQ(CObjects::Of(core()).LookUnderEdit().Record, nullptr);
  EXPECT_EQ(core().Flags.EditFlag, 1) << "scene 5 is a new one";
  EXPECT_EQ(CObjects::Of(core()).SelectObjectNumber(1, 241), msg::IllegalNumber);

  core().GoToMode(screen::kLibrary, 0, 1);
  core().Path.ObjectTypes[1] = 4;
  core().Path.SelectedLibraryBank = 1;
  core().Path.ObjectNumbers[1] = 7;
  // Library 7 in bank 1 is not in the palette matrix, so the view finds no record.
  EXPECT_EQ(CObjects::Of(core()).ViewLibraryOnScreen(false), msg::RecordNotFound) << "not in the palette matrix";
}

// "View" of a built-in effect lays it over the selected channel; an empty
// built-in number is no effect.
TEST_F(ObjectScreens, ViewingAnEffectAppliesItToTheSelection) {
  core().GoToMode(screen::kEffect, 0, 1);
  core().Path.ObjectTypes[1] = 6;
  // Channel 0 is selected first, so the effect has something to land on. A nonzero Prim on that
  // channel shows the effect was laid over it.
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
  core().Path.ObjectNumbers[1] = 61;  // "Dim Fade"
  EXPECT_EQ(CObjects::Of(core()).ViewEffectOnScreen(false), msg::Done);
  EXPECT_NE(CProgrammer::Of(core()).ActiveBank()[0].effect.Prim, 0);
  core().Path.ObjectNumbers[1] = 70;
  EXPECT_EQ(CObjects::Of(core()).ViewEffectOnScreen(false), msg::RecordNotFound);
}

TEST_F(ObjectScreens, CopySourcesGroupsAndDirectPlay) {
  InputEvent move{kFnMove, 0, 0, event_flags::kKeyEvent};
  core().Path.ObjectNumbers[1] = 0;
  // Scene 0 cannot be a copy source. With 240, MOVE opens the move prompt with CopyMode 2, while
  // soft key 3 opens the copy prompt with CopyMode 1 and keeps 3 as the copy argument.
  EXPECT_EQ(CObjects::Of(core()).ChooseCopySource(1, &move), msg::IllegalKey);
  core().Path.ObjectNumbers[1] = 240;
  EXPECT_EQ(CObjects::Of(core()).ChooseCopySource(1, &move), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMoveScene);
  EXPECT_EQ(core().Prompt.CopyMode, 2) << "the move is under way";
  core().Prompt.CopyMode = 0;
  core().GoToMode(screen::kScene, 0, 1);
  core().Path.ObjectNumbers[1] = 240;
  InputEvent copy{kFnSoftKey, 3, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CObjects::Of(core()).ChooseCopySource(1, &copy), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kCopyScene);
  EXPECT_EQ(core().Prompt.CopyMode, 1);
  EXPECT_EQ(ObjectTransferTestAccess::ObjectScreens(CObjectTransfer::Of(core())).CopyArgument, 3u);

  // Outside a copy a built-in group cannot be opened; as a copy's source it
  // waits on the level for the copy to refuse it.
  EXPECT_EQ(CObjects::Of(core()).ChooseGroupNumber(61), msg::Done);
  core().Prompt.CopyMode = 0;
  EXPECT_EQ(CObjects::Of(core()).ChooseGroupNumber(61), msg::CantEditAutoGroup) << "CAN'T EDIT AUTO GROUP";

  core().GoToMode(screen::kSceneSelect, 0, 1);
  // Scene 4 is not stored. Scene 240 fills the direct slot, and leaving direct play sets the
  // path's scene number back to -1.
  EXPECT_EQ(CObjects::Of(core()).PlayDirectNumber(4, false), msg::RecordNotFound);
  EXPECT_EQ(CObjects::Of(core()).PlayDirectNumber(240, false), msg::Done);
  EXPECT_NE(ep().Playback(kDirectSlot)->Pot.Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(CObjects::Of(core()).LeaveDirectPlay(), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[1], -1);
}

}  // namespace
}  // namespace kelvo
