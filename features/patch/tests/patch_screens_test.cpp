// The patch working copy and the setup screens on a core over a playing
// engine: what is patched in the copy reaches the live rig and the output
// frame only through the commit.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "controller/composer_port.h"
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/tests/playing_console.h"
#include "controller/tests/recording_shell_port.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/patch/patch.h"
#include "features/patch/tests/patch_test_access.h"
#include "features/programmer/programmer.h"
#include "show_data/device_library.h"
#include "show_data/dimmer_curves.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"

namespace kelvo {
namespace {

// The tests read the recording shell's last_map_grid to see which map grid a screen opened.
class PatchScreens : public test::FiveChannels<test::PlayingConsole, RecordingShellPort> {
 protected:

  // This is the rig the engine plays. PatchRig() is the working copy the setup screens edit.
  CRigSetup& live() { return system->Rig(); }

  // Runs a command with `answer` queued as the answer to its questions.
  template <class F>
  MessageCode Answered(std::vector<InputEvent> answers, F&& command) {
    return test::AnsweredBy(*system, answers, std::forward<F>(command));
  }
  // Key runs the event through the current screen's handler. While a handler sets RedispatchFlag
  // (as LeaveSetupForKey does), the same event runs again on the screen now current, up to 10
  // passes, and each pass must give Done. The result returned is the first handler's.
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    const MessageCode r = core().CallModeHandler(&e);
    for (int pass = 0; core().Dispatch.RedispatchFlag && pass < 10; ++pass) {
      core().Dispatch.RedispatchFlag = 0;
      EXPECT_EQ(core().CallModeHandler(&e), msg::Done);
    }
    return r;
  }
};

TEST_F(PatchScreens, WorkingCopyReachesTheLiveRigOnlyThroughTheCommit) {
  ASSERT_EQ(CPatch::Of(core()).BeginPatchEdit(), msg::Done);
  ASSERT_TRUE(CPatch::Of(core()).PatchEditComplete());
  // A commit with no copy changes pending still succeeds.
  EXPECT_EQ(CPatch::Of(core()).CommitPatchEdit(), msg::Done) << "nothing pending";
  // This puts device 0 at set 0, place 1 and patches it on address index 9, which is shown as 10.
  // Both changes are made only in the copy.
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(0, 1, 0), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(0, 1, 0, 9), msg::Done);
  EXPECT_EQ(live().FixtureAt(0, 1), kNoFixture) << "the live rig waits for the commit";
  EXPECT_EQ(core().Toggles.PatchChanged, 0);
  // Calling NotePatchChanges is what raises PatchChanged; the edits alone leave it at 0.
  CPatch::Of(core()).NotePatchChanges();
  EXPECT_EQ(core().Toggles.PatchChanged, 1);

  // The commit copies the patch to the live rig, clears the copy's change bits and lowers
  // PatchChanged again.
  ASSERT_EQ(CPatch::Of(core()).CommitPatchEdit(), msg::Done);
  EXPECT_NE(live().FixtureAt(0, 1), kNoFixture);
  EXPECT_EQ(live().AddressOwner(9), live().FixtureAt(0, 1));
  EXPECT_EQ(CPatch::Of(core()).PatchRig()->ChangeBits(), 0u);
  EXPECT_EQ(core().Toggles.PatchChanged, 0);

  // Ending the edit frees the copy and both of its selections. After that a commit has nothing to
  // work on and returns Error.
  CPatch::Of(core()).EndPatchEdit();
  EXPECT_FALSE(CPatch::Of(core()).PatchRig() || CPatch::Of(core()).PatchFixtureSelection() || CPatch::Of(core()).PatchAddressSelection());
  EXPECT_EQ(CPatch::Of(core()).CommitPatchEdit(), msg::Error) << "no copy to commit";
}

// Takes every byte the show-data heap has left, largest blocks first.
void FillHeap(CObjectDirectory& dir) {
  // Sizes halve from the whole arena down to 1. Each size is allocated until an allocation fails,
  // leaving h as kNoHandle. Example: an arena of 1024 is tried at 1024, 512, …, 1, so no free
  // block of any size remains.
  for (std::uint32_t n = dir.Heap().ArenaSize(); n > 0; n /= 2) {
    ObjectHandle h = kNoHandle;
    do dir.AllocRecord(h, n);
    while (h != kNoHandle);
  }
}

// Snap 0 carries the playbacks over the rebuild of the live rig; a commit
// that cannot capture it changes nothing, and the copy keeps the change.
TEST_F(PatchScreens, ACommitWithoutRoomForSnapZeroLeavesTheLiveRigAsItWas) {
  ASSERT_EQ(CPatch::Of(core()).BeginPatchEdit(), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(0, 1, 0), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(0, 1, 0, 9), msg::Done);
  FillHeap(dir());
  // With no room left, the commit fails with OutOfMemory and the live rig keeps place 1 empty.
  EXPECT_EQ(CPatch::Of(core()).CommitPatchEdit(), msg::OutOfMemory);
  EXPECT_EQ(live().FixtureAt(0, 1), kNoFixture);
  // A second begin commits the open copy first. That commit fails again on the full heap, so the
  // begin fails and the copy stays open.
  EXPECT_TRUE(msg::IsFailure(CPatch::Of(core()).BeginPatchEdit())) << "an open copy is committed first";
  ASSERT_NE(CPatch::Of(core()).PatchRig(), nullptr);
  EXPECT_NE(CPatch::Of(core()).PatchRig()->FixtureAt(0, 1), kNoFixture) << "the change waits in the copy";
}

TEST_F(PatchScreens, ASecondBeginKeepsWhatTheFirstCopyHeld) {
  ASSERT_EQ(CPatch::Of(core()).BeginPatchEdit(), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(0, 2, 0), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(0, 2, 0, 20), msg::Done);
  // The second begin commits the first copy, so address 20 is now owned in the live rig, and the
  // new copy is taken from it.
  ASSERT_EQ(CPatch::Of(core()).BeginPatchEdit(), msg::Done);
  EXPECT_EQ(live().AddressOwner(20), live().FixtureAt(0, 2));
  EXPECT_NE(CPatch::Of(core()).PatchRig()->FixtureAt(0, 2), kNoFixture) << "the new copy starts from it";
}


// kYes (ENTER) and kCancel (RESET) are the answers queued for the questions a command asks.
constexpr InputEvent kYes{kFnEnter, 0, 0, event_flags::kKeyEvent};
constexpr InputEvent kCancel{kFnReset, 0, 0, event_flags::kKeyEvent};

class PatchScreensInSetup : public PatchScreens {
 protected:
  void SetUp() override {
    PatchScreens::SetUp();
    // Being in setup with the setup menu current lets setup keys and the navigation entries act as
    // they do on the console.
    core().Flags.InSetupFlag = 1;
    core().GoToMode(screen::kSetup, 0, 1);
  }
  // The wizard on the Channels set, as "Create And Patch" answered yes and
  // CHANNEL open it.
  void StartWizard() {
    // With Wizard already chosen, SetupNavigate(3) skips the "use wizard" question, which it asks
    // only while Wizard is unasked. It sets the running bit and initialises the wizard.
    PatchTestAccess::State(CPatch::Of(core())).Wizard = CPatch::kWizardChosen;
    ASSERT_EQ(CPatch::Of(core()).SetupNavigate(3), msg::Done);
    ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kPatch);
    ASSERT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  }
  // Channels at places first..last of the copy, unpatched.
  void AddChannels(std::uint32_t first, std::uint32_t last) {
    // Each place is deleted and given device 0 again, so the places start unpatched whatever an
    // earlier case left on them.
    ASSERT_EQ(CPatch::Of(core()).OpenPatchEdit(), msg::Done);
    for (std::uint32_t o = first; o <= last; ++o) {
      CPatch::Of(core()).PatchRig()->DeleteFixture(0, o);
      ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(0, o, 0), msg::Done);
    }
    // Channel 1 back on address 5 alone.
    ASSERT_EQ(CPatch::Of(core()).PatchRig()->UnpatchAddressRange(5, 1), msg::Done);
    ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(0, 0, 0, 5), msg::Done);
    ASSERT_EQ(CPatch::Of(core()).PatchRig()->RebuildCellsAndMap(), msg::Done);
    core().Selections.FixtureSet = 0;
  }
  // Output cycles for a few seconds: fades have ended.
  void Run() { test::RunEngineHoldingTheCore(*system, clock, 100 * 35); }
  std::uint16_t Owner(std::uint32_t address) { return CPatch::Of(core()).PatchRig()->AddressOwner(address); }
  std::uint16_t Channel(std::uint32_t place) { return CPatch::Of(core()).PatchRig()->FixtureAt(0, place); }
};

TEST_F(PatchScreensInSetup, WizardAddsAndPatchesChannelsBehindThePatchedOnes) {
  StartWizard();
  // The show's place 0 is taken, so the wizard starts at place 1. Place 0 owns address 5, so the
  // wizard's address starts at 6.
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).StartNumber, 1) << "behind the channel the show has";
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 6) << "behind its address";
  // Typing 1 then 0 goes to the chosen wheel, wheel 0, which is the count. That gives AddCount 10.
  EXPECT_EQ(Key(kFnKeypad, keypad::kDigit0 + 1), msg::Done);
  EXPECT_EQ(Key(kFnKeypad, keypad::kDigit0), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).AddCount, 10);
  // STORE creates places 1..10 on addresses 6..15 and commits them to the live rig. These are
  // shown as channels 2..11 on addresses 7..16.
  ASSERT_EQ(Key(kFnStore), msg::Done);
  for (std::uint32_t k = 0; k < 10; ++k) {
    EXPECT_NE(live().FixtureAt(0, 1 + k), kNoFixture) << "channel " << k + 2;
    EXPECT_EQ(live().AddressOwner(6 + k), live().FixtureAt(0, 1 + k)) << "address " << 7 + k;
  }
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureAddresses);
  // The wizard's start place and address move on past the ten just added: 1 + 10 = 11, and 6 + 10
  // = 16.
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).StartNumber, 11) << "the next add starts behind these";
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 16);
}

TEST_F(PatchScreensInSetup, WizardThatDoesNotFitChangesNothing) {
  StartWizard();
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 2;  // "Patch"
  // A typed address is 1-based within the port on show, port 0 here: 2046 becomes index 2045.
  ASSERT_EQ(CPatch::Of(core()).SetWizardValue(2046, false), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 2045);
  PatchTestAccess::State(CPatch::Of(core())).AddCount = 5;
  // Five fixtures from 2045 would need 2045..2049, past the last address 2047. The store is
  // refused before anything is created.
  EXPECT_EQ(Key(kFnStore), msg::NotEnoughAddresses) << "NOT ENOUGH ADDRRESS SPACE";
  EXPECT_EQ(Channel(1), kNoFixture) << "no fixture was created";
  EXPECT_EQ(CPatch::Of(core()).PatchRig()->ChangeBits(), 0u);
}

TEST_F(PatchScreensInSetup, WizardValuesStopAtTheirLimits) {
  StartWizard();
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 0;
  // A count of 600 stops at 511.
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(600, true), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).AddCount, 511) << "the free places of the set";
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 2;
  PatchTestAccess::State(CPatch::Of(core())).DmxStart = 0;
  // Turning the address wheel wraps around. One step down from 0 gives 2047, and one step up from
  // there gives 0.
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(-1, true), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 2047);
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(1, true), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 0);
  PatchTestAccess::State(CPatch::Of(core())).Port = 1;
  // A typed address counts from the start of the port on show: port 1 starts at 512, so 512 + 700
  // − 1 = 1211. The result may lie past that port's 512 addresses.
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(700, false), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 1211) << "a typed address is not held to its port";
  // A typed 0 has no 1-based address and is refused.
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(0, false), msg::IllegalNumber);
  PatchTestAccess::State(CPatch::Of(core())).Port = 3;
  // On port 3, 1536 + 600 − 1 = 2135 is past 2047, so the value is refused and DmxStart keeps
  // 1211.
  EXPECT_EQ(CPatch::Of(core()).SetWizardValue(600, false), msg::IllegalAddress) << "past the last address";
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 1211);
}

// The address assignment's cases, with the answers given to its questions.
TEST_F(PatchScreensInSetup, AddressAssignmentCases) {
  // first..last are the places selected. addresses are applied to the address selection in the
  // order listed. argument is 0, or 256 for one to one. answers are queued for the questions.
  // owners pairs each address with the place expected to own it in the live rig. free lists
  // addresses expected to have no owner.
  struct Case {
    const char* name;
    std::uint32_t first, last;       // channels selected
    std::vector<std::uint32_t> addresses;
    std::uint32_t argument;
    std::vector<InputEvent> answers;
    MessageCode result;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> owners;  // address, place
    std::vector<std::uint32_t> free;
  };
  // Address 5 belongs to the show's channel 1 (place 0).
  const std::vector<Case> cases = {
      {"one channel on three addresses asks once", 3, 3, {4, 5, 6}, 0, {kYes}, msg::Done,
       {{4, 3}, {5, 3}, {6, 3}}, {}},
      {"one channel on two addresses asks per conflict", 3, 3, {5, 6}, 0, {kYes}, msg::Done,
       {{5, 3}, {6, 3}}, {}},
      {"a cancel keeps what was placed before", 3, 3, {4, 5}, 0, {kCancel}, msg::Cancelled,
       {{4, 3}, {5, 0}}, {}},
      {"ten channels from 510 cross into port 2", 1, 10, {509}, 0, {}, msg::Done,
       {{509, 1}, {510, 2}, {511, 3}, {512, 4}, {518, 10}}, {}},
      {"one to one leaves a taken address alone", 1, 10, {}, 256, {}, msg::Done,
       {{1, 1}, {4, 4}, {10, 10}}, {}},
      {"several channels on chosen addresses", 1, 3, {100, 200, 300}, 0, {}, msg::Done,
       {{100, 1}, {200, 2}, {300, 3}}, {101, 201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy is ended and rebuilt for each case, so every case starts from places 1..10
    // unpatched and place 0 on address 5.
    CPatch::Of(core()).EndPatchEdit();
    AddChannels(1, 10);
    EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectRange(0, c.first, c.last), msg::Done);
    for (std::uint32_t a : c.addresses) EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(a), msg::Done);
    // DmxStart is the first chosen address, or kNone when no address is chosen (the one-to-one
    // case).
    PatchTestAccess::State(CPatch::Of(core())).DmxStart = c.addresses.empty() ? PatchScreenState::kNone : static_cast<std::uint16_t>(c.addresses[0]);
    core().GoToMode(screen::kDmxAddresses, 0, 1);
    // The results are read from the live rig, so the assignment must have been committed.
    EXPECT_EQ(Answered(c.answers, [&] { return CPatch::Of(core()).AssignAddresses(c.argument); }), c.result);
    for (const auto& [address, place] : c.owners)
      EXPECT_EQ(live().AddressOwner(address), live().FixtureAt(0, place)) << "address " << address;
    for (std::uint32_t a : c.free) EXPECT_EQ(live().AddressOwner(a), kNoFixture) << "address " << a;
  }
  EXPECT_EQ(live().AddressOwner(5), live().FixtureAt(0, 0)) << "one to one kept channel 1's address";
}

TEST_F(PatchScreensInSetup, SceneKeyLeavesSetupCommittingThePatch) {
  AddChannels(1, 1);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(0, 1, 0, 40), msg::Done);
  InputEvent scene{kFnScene, 0, 0, event_flags::kKeyEvent};
  // The setup menu's SCENE row calls LeaveSetupForKey. That leaves setup, which commits and ends
  // the copy, and sets RedispatchFlag so SCENE acts again outside setup.
  EXPECT_EQ(CPatch::Of(core()).OnSetupCommonKey(&scene), msg::Done);
  EXPECT_EQ(core().Flags.InSetupFlag, 0);
  EXPECT_EQ(core().Dispatch.RedispatchFlag, 1) << "SCENE then acts outside setup";
  EXPECT_EQ(CPatch::Of(core()).PatchRig(), nullptr);
  EXPECT_EQ(live().AddressOwner(40), live().FixtureAt(0, 1));
}

// Dimmer properties of channel 1 (address 5): curves and the grand master
// as the output frame shows them.
TEST_F(PatchScreensInSetup, DimmerCurvesAndGrandMasterOnTheOutputFrame) {
  // Entry 1 opens fixture properties with the fixture map grid, after committing any pending copy.
  ASSERT_EQ(CPatch::Of(core()).SetupNavigate(1), msg::Done);
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureProperties);
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 1), msg::Done);
  // Opening dimmer properties selects the addresses of the chosen channel; for channel 1 that is
  // address 5.
  ASSERT_EQ(Key(kFnDimmerProperties), msg::Done);
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kDimmerProperties);
  ASSERT_TRUE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(5));

  EXPECT_EQ(Key(kFnCurve), msg::Done);
  // The curve screen refuses an empty slot with IllegalCurve and stays open. A valid slot is taken
  // and returns to dimmer properties.
  EXPECT_EQ(Key(kFnUKey, 8), msg::IllegalCurve) << "slot 8 holds no curve";
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);  // NonDim
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kDimmerProperties);
  // Three steps of 100 would pass 255, and the level held in the low byte of the map entry's flags
  // stops at 255.
  for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(CPatch::Of(core()).AdjustProportionalLevel(100), msg::Done);
  EXPECT_EQ(CPatch::Of(core()).PatchRig()->Map()[5].flags & 0xFF, 255u) << "the level stops at full";
  // ENTER leaves dimmer properties for fixture properties. The curve is then found in the live
  // map, as curve table 2 for curve key 3.
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureProperties);
  EXPECT_EQ(live().Map()[5].curve, DimmerCurveTable(2));

  test::StoreConsoleScene(*system, 4, {127});
  // Controls 0 and 1 are set to full, and their fader reference levels too, with the faders not
  // caught. The pot slot then plays the scene at its stored level of 127.
  for (std::uint32_t control : {0u, 1u}) {
    system->PanelState().PanelControlArray[control] = 255;
    system->PanelState().FaderReferenceLevels[control] = 255;
    system->PanelState().SetFaderCaught(control, false);
  }
  ASSERT_EQ(system->EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 4, pb::HowRun), msg::Done);
  Run();
  // Under the NonDim curve, the stored level of 127 gives 0 on address index 5.
  EXPECT_EQ(system->OutputStage().Output()[5], 0) << "NonDim puts half a level out as nothing";

  // Linear again, and the grand master let go of the dimmer.
  PatchTestAccess::State(CPatch::Of(core())).DmxStart = 5;
  EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(5), msg::Done);
  // Choosing curve 1 for address 5 leaves bits 8 to 13 of its map flags clear.
  EXPECT_EQ(CPatch::Of(core()).ChooseDimmerCurve(1), msg::Done);
  EXPECT_EQ(CPatch::Of(core()).PatchRig()->Map()[5].flags & (0x3Fu << 8), 0u);
  // Address index 7 has no dimmer, so SetDimmersGm returns Error. It still applies to address 5 in
  // the same selection.
  EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(7), msg::Done);  // no dimmer there
  EXPECT_EQ(CPatch::Of(core()).SetDimmersGm(1), msg::Error) << "the dimmer among them is changed all the same";
  EXPECT_EQ(CPatch::Of(core()).LeaveDimmerProperties(), msg::Done);
  // With the grand master at 0, address 5 still outputs 127. This shows the dimmer was let go of
  // the grand master and that leaving committed it.
  system->Engine().SetGrandMaster(0);
  Run();
  EXPECT_EQ(system->OutputStage().Output()[5], 127) << "the scene plays on through the commit";
}

TEST_F(PatchScreensInSetup, PromptShowsTheSelectionsAsRuns) {
  AddChannels(1, 4);
  core().GoToMode(screen::kDmxAddresses, 0, 1);
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectInSet(0, 1), msg::Done);
  // Address indexes 512..514 and 521 are addresses 1..3 and 10 of port 2. The prompt shows them as
  // one run and then a single address.
  for (std::uint32_t a : {512u, 513u, 514u, 521u}) EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(a), msg::Done);
  core().Composers().ComposeCommandLine();
  EXPECT_STREQ(core().Screen.CommandLine.Text(), ">Setup: Address Chn 2 Select Address: dmx 1\x80" "3,10")
      << "addresses within their port";
  // This adds places 3 and 4 to place 1, so the prompt lists channels 2 and 4 to 5.
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectRange(0, 3, 4), msg::Done);
  core().Composers().ComposeCommandLine();
  EXPECT_STREQ(core().Screen.CommandLine.Text(), ">Setup: Address Chn 2,4\x80" "5 Select Address: dmx 1")
      << "with several fixtures only the first address";
}

TEST_F(PatchScreensInSetup, XyPatchRefusesChannelsAndTurnsSpotsAtOnce) {
  ASSERT_EQ(CPatch::Of(core()).SetupNavigate(1), msg::Done);
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  // Channels have no XY patch. The key is refused with IllegalSet and the screen stays.
  EXPECT_EQ(Key(kFnXyPatch), msg::IllegalSet);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureProperties);

  // A mover device is added to the copy's library. A spot with it is placed at set 1, place 0, on
  // address index 100.
  const std::uint16_t mover = test::AddMover(*CPatch::Of(core()).PatchRig());
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(1, 0, mover), msg::Done);
  ASSERT_EQ(CPatch::Of(core()).PatchRig()->PatchFixture(1, 0, 0, 100), msg::Done);
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 1), msg::Done);
  // The new spot is committed before the XY screen opens, so the live rig has a fixture to turn.
  ASSERT_EQ(Key(kFnXyPatch), msg::Done) << "commits the new spot first";
  ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kXyPatch);
  // Argument 1 ("-X") sets the low three bits of the spot's MirrorPatch to 1 in the live rig at
  // once.
  ASSERT_EQ(Key(kFnXyPatch, 1), msg::Done);  // "-X"
  const FixtureRecord* spot = live().Fixture(live().FixtureAt(1, 0));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->MirrorPatch & 7, 1) << "the live rig turns without a commit";
  // BACK returns to fixture properties, the screen the XY patch hands its other keys to.
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureProperties);
}

// The DMX patch keys on screen 112, from the editor's selection.
class DmxPatchKeys : public PatchScreens {
 protected:
  void SetUp() override {
    PatchScreens::SetUp();
    // Channel 2 exists, unpatched, beside channel 1 on address 6 (index 5).
    ASSERT_EQ(CPatch::Of(core()).BeginPatchEdit(), msg::Done);
    ASSERT_EQ(CPatch::Of(core()).PatchRig()->SetFixtureDevice(0, 1, 0), msg::Done);
    ASSERT_EQ(CPatch::Of(core()).PatchRig()->RebuildCellsAndMap(), msg::Done);
    ASSERT_EQ(CPatch::Of(core()).CommitPatchEdit(), msg::Done);
    CPatch::Of(core()).EndPatchEdit();
    core().GoToMode(screen::kMain, 0, 0);
  }
  // The channel at `place` chosen in the editor, EXTRA, then the typed keys.
  void PatchKeys(std::uint32_t place) {
    ASSERT_EQ(CProgrammer::Of(core()).WorkingSelection()->SelectInSet(0, place), msg::Done);
    // EXTRA moves the editor's selection to the patch selection and opens DMX address patch screen
    // 112.
    ASSERT_EQ(Key(kFnExtra), msg::Done);
    ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kDmxAddressPatch);
  }
  void Type(std::initializer_list<std::uint32_t> keys) {
    for (std::uint32_t k : keys) EXPECT_EQ(Key(kFnKeypad, k), msg::Done);
  }
  std::uint16_t Channel(std::uint32_t place) { return live().FixtureAt(0, place); }
  static constexpr std::uint32_t kSlash = keypad::kSlash, k0 = keypad::kDigit0;
};

TEST_F(DmxPatchKeys, ExtraMovesTheSelectionAndEnterPatchesTheTypedAddress) {
  PatchKeys(0);
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Count(), 0) << "the fixture left the editor";
  EXPECT_TRUE(CPatch::Of(core()).PatchFixtureSelection()->IsSelectedInSet(0, 0));
  EXPECT_EQ(shell.last_map_grid, 2u) << "the DMX map grid";
  // Typing 1, slash, 5, 0 means port 1, address 50, which is address index 49.
  Type({k0 + 1, kSlash, k0 + 5, k0});
  // A successful patch clears both selections, goes to fixture properties and puts the port on
  // show back to 0.
  EXPECT_EQ(Key(kFnEnter), msg::PatchSuccessful) << "PATCH SUCCESSFUL";
  EXPECT_EQ(live().AddressOwner(49), Channel(0)) << "port 1 address 50";
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->Count(), 0u);
  EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Count(), 0u);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kFixtureProperties);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).Port, 0);
}

TEST_F(DmxPatchKeys, AnOccupiedAddressAsksFirst) {
  PatchKeys(1);
  // Port 1, address 6 is index 5, which place 0 already owns, so ENTER asks first. A cancel
  // returns Cancelled and overwrites nothing.
  Type({k0 + 1, kSlash, k0 + 6});
  EXPECT_EQ(Answered({kCancel}, [&] { return Key(kFnEnter); }), msg::Cancelled);
  EXPECT_EQ(live().AddressOwner(5), Channel(0)) << "nothing overwritten";

  // Place 1 is chosen again by its handle. STORE patches like ENTER, and a yes gives address 5 to
  // place 1.
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->Select(Channel(1)), msg::Done);
  Type({k0 + 1, kSlash, k0 + 6});
  EXPECT_EQ(Answered({kYes}, [&] { return Key(kFnStore); }), msg::PatchSuccessful);
  EXPECT_EQ(live().AddressOwner(5), Channel(1));
}

TEST_F(DmxPatchKeys, EnterWithoutFixturesShowsThePortOfTheTypedAddress) {
  PatchKeys(0);
  CPatch::Of(core()).PatchFixtureSelection()->Clear();
  // With no fixture chosen, ENTER on 3/7 only shows port index 2, which holds the typed address,
  // and stays on screen 112.
  Type({k0 + 3, kSlash, k0 + 7});
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).Port, 2);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kDmxAddressPatch);
}

// DELETE in help mode in the editor shows the DIM key's help and unpatches
// nothing, though an address of the copy is chosen.
TEST_F(DmxPatchKeys, DeleteInHelpModeOnlyShowsItsHelp) {
  PatchKeys(0);
  PatchTestAccess::State(CPatch::Of(core())).DmxStart = 5;
  ASSERT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(5), msg::Done);
  core().GoToMode(screen::kEditor, 0, 1);
  // Help.State 1 is help mode. After a key's help text is shown it is 2.
  core().Help.State = 1;
  InputEvent del{kFnDelete, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(Answered({kYes}, [&] {
    core().DispatchInputEvent(&del);
    return msg::Done;
  }), msg::Done);
  EXPECT_EQ(core().Help.State, 2);
  // The info area shows the DIM key's help text without its first five characters.
  EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[kHelpDim] + 5));
  EXPECT_EQ(CPatch::Of(core()).PatchRig()->AddressOwner(5), Channel(0));
  EXPECT_TRUE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(5));
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kEditor);
}

TEST_F(DmxPatchKeys, DeleteAsksBeforeItUnpatches) {
  core().GoToMode(screen::kEditor, 0, 1);
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->SelectInSet(0, 0), msg::Done);
  InputEvent del{kFnDelete, 0, 0, event_flags::kKeyEvent};
  // With a fixture chosen but no address typed, DELETE returns IllegalAddress. It still moves to
  // screen 112 and opens map grid 1.
  EXPECT_EQ(CProgrammer::Of(core()).OnEditorDeleteKey(&del), msg::IllegalAddress) << "no address typed yet";
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kDmxAddressPatch);
  EXPECT_EQ(shell.last_map_grid, 1u) << "the fixture map from the editor";

  // A typed 6 selects address index 5.
  Type({k0 + 6});
  // A cancel answers AnsweredReset. It keeps the Delete entry (kind 4) and the selected address,
  // and unpatches nothing.
  EXPECT_EQ(Answered({kCancel}, [&] { return Key(kFnDelete); }), msg::AnsweredReset);
  EXPECT_EQ(core().Entry.EntryKind, 4u) << "Delete";
  EXPECT_TRUE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(5)) << "the selection stays";
  EXPECT_EQ(live().AddressOwner(5), Channel(0));

  // A yes unpatches address 5 in the live rig and empties the address selection.
  EXPECT_EQ(Answered({kYes}, [&] { return Key(kFnDelete); }), msg::Done);
  EXPECT_EQ(live().AddressOwner(5), kNoFixture);
  EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Count(), 0u);
}

// PREV and NEXT on screen 112 move the highest address within the port on show.
TEST_F(DmxPatchKeys, AddressSteppingStaysInThePortOnShow) {
  // port is the port on show (1 is port 2). added is the addresses applied in order before the
  // step. key is 0 for PREV and 1 for NEXT. after is the whole selection expected afterwards.
  struct Case {
    const char* name;
    std::uint8_t port;
    std::vector<std::uint32_t> added;  // in this order
    std::uint32_t key;
    std::vector<std::uint32_t> after;
  };
  // The order addresses were added changes what PREV does. After an upward run it leaves the one
  // address below the top. After a downward run it drops only 10.
  const std::vector<Case> cases = {
      {"NEXT after 5 to 10 upward", 0, {5, 6, 7, 8, 9, 10}, 1, {11}},
      {"PREV after 5 to 10 upward", 0, {5, 6, 7, 8, 9, 10}, 0, {9}},
      {"PREV on address 0 stays", 0, {0}, 0, {0}},
      {"PREV after 5 to 10 downward", 0, {10, 9, 8, 7, 6, 5}, 0, {5, 6, 7, 8, 9}},
      {"NEXT with nothing on port 2", 1, {}, 1, {512}},
      {"PREV with nothing on port 2", 1, {}, 0, {512}},
      {"NEXT at the port's last address", 1, {1023}, 1, {1023}},
  };
  PatchKeys(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core().GoToMode(screen::kDmxAddressPatch, 0, 0);
    CPatch::Of(core()).PatchAddressSelection()->Clear();
    PatchTestAccess::State(CPatch::Of(core())).Port = c.port;
    for (std::uint32_t a : c.added) EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->Apply(a), msg::Done);
    EXPECT_EQ(Key(kFnPrevNext, c.key), msg::Done);
    std::vector<std::uint32_t> selected;
    for (std::uint32_t a = 0; a < 2048; ++a)
      if (CPatch::Of(core()).PatchAddressSelection()->IsSelected(a)) selected.push_back(a);
    EXPECT_EQ(selected, c.after);
  }
  // A typed 2047 moved one step up would pass the last address, so the step is refused.
  core().SetTypedNumber(2047);
  InputEvent next{kFnPrevNext, 1, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CPatch::Of(core()).StepPatchAddress(&next), msg::IllegalAddress);
  core().ClearTypedNumber();
  // Without a working copy the step returns Error.
  CPatch::Of(core()).EndPatchEdit();
  EXPECT_EQ(CPatch::Of(core()).StepPatchAddress(&next), msg::Error) << "no working copy";
}

// A touch on the map grid the PC shows selects what the map shows: the DMX
// map its addresses (from the one where the touch went down), the fixture
// map the fixtures it lists. A screen that selects neither answers ILLEGAL KEY.
TEST_F(DmxPatchKeys, MapGridTouchesSelectWhatTheMapShows) {
  // The touch event carries the address where the touch lifted as its argument and the one where
  // it went down as its value. With flags 0 it is not a key event. The result is read from the
  // message shown.
  auto touch = [&](std::uint32_t up, std::int32_t down) {
    core().Display.MessageNumber = msg::Done.value;
    InputEvent e{kFnGridTouch, up, down, 0};
    core().DispatchInputEvent(&e);
    return MessageCode{core().Display.MessageNumber};
  };
  PatchKeys(0);
  ASSERT_EQ(shell.last_map_grid, 2u);
  // Touching 10 to 12 of port 1 selects indexes 9..11, and nothing on either side of them.
  EXPECT_EQ(touch(12, 10), msg::Done) << "DMX 10 to 12 of port 1";
  for (std::uint32_t a = 8; a <= 12; ++a)
    EXPECT_EQ(CPatch::Of(core()).PatchAddressSelection()->IsSelected(a), a >= 9 && a <= 11) << a;
  // Address index 600 lies on port 2, while port 1 is on show.
  EXPECT_EQ(touch(600, 600), msg::IllegalAddress) << "not on the port shown";

  // On the fixture map, row 2 is the second channel listed, place 1. Row 0 is the title row.
  core().OpenMapGrid(1);
  EXPECT_EQ(touch(2, 2), msg::Done) << "the second channel listed";
  EXPECT_TRUE(CPatch::Of(core()).PatchFixtureSelection()->IsSelectedInSet(0, 1));
  EXPECT_EQ(touch(0, 0), msg::Done) << "the title row selects nothing";

  core().GoToMode(screen::kSetup, 0, 1);
  // The setup menu has no grid-touch row, so the touch is refused with IllegalKey.
  EXPECT_EQ(touch(2, 2), msg::IllegalKey) << "the setup menu takes no touch";
}

TEST_F(DmxPatchKeys, PlusAndMinusChooseWhetherTypedAddressesAddOrGo) {
  PatchKeys(0);
  // Typed addresses are 1-based, so 1 thru 4 selects indexes 0..3.
  Type({k0 + 1, keypad::kThru, k0 + 4});
  EXPECT_EQ(Key(kFnPrevNext, 3), msg::Done);  // "-" takes 1 to 4 in
  Type({k0 + 2});
  // The typed 2 is taken out of the selection (index 1 goes) before "+" is set for the next typed
  // number.
  EXPECT_EQ(Key(kFnPrevNext, 2), msg::Done);  // "+": the 2 typed is taken out first
  EXPECT_TRUE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(0));
  EXPECT_FALSE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(1));
  EXPECT_TRUE(CPatch::Of(core()).PatchAddressSelection()->IsSelected(3));
  EXPECT_EQ(core().Prompt.Plus, 1);
}

TEST_F(PatchScreensInSetup, WizardCeZeroesTheChosenWheel) {
  StartWizard();
  PatchTestAccess::State(CPatch::Of(core())).AddCount = 7;
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 0;
  // The soft key bar is built first, so CE, handled among the global keys, acts on the running
  // wizard.
  core().BuildSoftKeyBar();
  InputEvent ce{kFnCe, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core().HandleGlobalKeys(&ce), msg::Done);
  // CE zeroes only the value of the chosen wheel. On wheel 0 that is AddCount.
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).AddCount, 0);
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 2;  // "Patch"
  // On wheel 2, CE sets DmxStart to 0, the first address of port 1.
  EXPECT_EQ(core().HandleGlobalKeys(&ce), msg::Done);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 0) << "port 1, address 1";
}

// CE in help mode on the running wizard shows its help and keeps the number
// typed and the wheel's value, as on every other screen.
TEST_F(PatchScreensInSetup, WizardCeInHelpModeOnlyShowsItsHelp) {
  StartWizard();
  PatchTestAccess::State(CPatch::Of(core())).AddCount = 7;
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 0;
  core().SetTypedNumber(12);
  core().Help.State = 1;
  InputEvent ce{kFnCe, 0, 0, event_flags::kKeyEvent};
  // In help mode CE shows its help, and the typed 12 and AddCount 7 stay.
  core().DispatchInputEvent(&ce);
  EXPECT_EQ(core().Help.State, 2) << "the help text is up";
  EXPECT_EQ(core().Entry.TypedNumber, 12);
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).AddCount, 7);
}

// In help mode the patch screen shows its one text for a key; the wizard's
// wheel, blank while help is on, leaves its values; HELP pressed again leaves
// help mode.
TEST_F(PatchScreensInSetup, PatchScreenInHelpModeShowsItsText) {
  StartWizard();
  PatchTestAccess::State(CPatch::Of(core())).AddCount = 7;
  PatchTestAccess::State(CPatch::Of(core())).WizardWheel = 0;
  // The panel's wheel comes as a key; the screen's wheel does not.
  for (const std::uint32_t flags : {event_flags::kKeyEvent, 0u}) {
    core().Help.State = 1;
    InputEvent wheel{kFnWheel, 0, 3, flags};
    core().DispatchInputEvent(&wheel);
    EXPECT_EQ(core().Help.State, 1);
    EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).AddCount, 7);
  }
  InputEvent key{kFnEnter, 0, 0, event_flags::kKeyEvent};
  // ENTER in help mode shows the patch screen's one help text.
  core().DispatchInputEvent(&key);
  EXPECT_EQ(core().Help.State, 2);
  EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[kHelpPatchScreen] + 5));

  core().Help.State = 1;
  InputEvent help{kFnHelp, 0, 0, event_flags::kKeyEvent};
  // HELP pressed in help mode sets Help.State back to 0.
  core().DispatchInputEvent(&help);
  EXPECT_EQ(core().Help.State, 0);
}

// CHANNEL, SPOT and EXTRA choose the set of the working copy on the patch,
// address and properties screens, and DELETE on the device choice deletes
// the chosen device type: help names them where they act and says "not
// valid" only where they fail.
TEST_F(PatchScreensInSetup, SetKeysAndDeviceDeleteShowTheirHelpWhereTheyAct) {
  // help_of opens the screen, sends the key in help mode and finds which HelpTexts entry, without
  // its first five characters, is shown. It returns kHelpTextCount when no entry matches.
  const auto help_of = [&](screen::Id on, std::uint8_t code, std::uint32_t argument) {
    core().GoToMode(on, 0, 1);
    core().Help.State = 1;
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    const std::string_view shown = core().InfoText.Text();
    core().Help.State = 0;
    for (std::size_t entry = 0; entry < kHelpTextCount; ++entry) {
      const std::string_view text = HelpTexts[entry];
      if (text.size() >= 5 && shown == text.substr(5)) return entry;
    }
    return kHelpTextCount;
  };
  // Before a copy is open, the set keys have no help and are refused with IllegalKey.
  EXPECT_EQ(help_of(screen::kPatch, kFnSelectionKind, 0), kHelpNotValid) << "no working copy yet";
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::IllegalKey);

  ASSERT_EQ(CPatch::Of(core()).OpenPatchEdit(), msg::Done);
  // The patch screen gives its one help text for any set key. The address and properties screens
  // give the set's own text. Each key then sets FixtureSet.
  const struct {
    screen::Id on;
    std::uint32_t set;
    std::size_t help;
  } cases[] = {
      {screen::kPatch, 0, kHelpPatchScreen},           {screen::kPatch, 1, kHelpPatchScreen},
      {screen::kPatch, 2, kHelpPatchScreen},           {screen::kFixtureAddresses, 1, kHelpSpots},
      {screen::kFixtureProperties, 0, kHelpChannels}, {screen::kFixtureProperties, 1, kHelpSpots},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(screen::Number(c.on)) + " set " + std::to_string(c.set));
    EXPECT_EQ(help_of(c.on, kFnSelectionKind, c.set), c.help);
    core().GoToMode(c.on, 0, 1);
    EXPECT_EQ(Key(kFnSelectionKind, c.set), msg::Done);
    EXPECT_EQ(core().Selections.FixtureSet, c.set);
  }
  // Set 3 is past the rig's three sets, so its help says not valid.
  EXPECT_EQ(help_of(screen::kPatch, kFnSelectionKind, 3), kHelpNotValid) << "beyond the rig's sets";

  CPatch& patch = CPatch::Of(core());
  const std::uint16_t mover = test::AddMover(*patch.PatchRig());
  // DELETE's help depends on whether a device is named. A typed number (1-based, hence mover + 1)
  // or a chosen device both give the delete-device text.
  EXPECT_EQ(help_of(screen::kDevice, kFnDelete, 0), kHelpNotValid) << "no device chosen";
  core().SetTypedNumber(mover + 1);
  EXPECT_EQ(help_of(screen::kDevice, kFnDelete, 0), kHelpDeleteChosenDevice) << "the typed device";
  // Showing help leaves the typed number in place.
  EXPECT_EQ(core().Entry.TypedNumber, mover + 1);
  core().ClearTypedNumber();
  ASSERT_EQ(patch.ChooseDevice(mover + 1), msg::Done);
  EXPECT_EQ(help_of(screen::kDevice, kFnDelete, 0), kHelpDeleteChosenDevice);
  EXPECT_FALSE(patch.PatchRig()->Library()->Slot(mover).IsFree()) << "help deleted nothing";
  core().GoToMode(screen::kDevice, 0, 1);
  // DELETE on the device screen frees the mover's slot in the live library without a separate
  // commit.
  EXPECT_EQ(Key(kFnDelete), msg::Done);
  EXPECT_TRUE(live().Library()->Slot(mover).IsFree()) << "the device type went at once";
}

// In help mode the patch screens' step, sign, ENTER, SETUP and EXTRA keys show
// their help before the screen takes the number typed: the number, the places
// chosen and the screen stay.
TEST_F(PatchScreensInSetup, KeysInHelpModeOnlyShowTheirHelp) {
  struct Case {
    screen::Id on;
    std::uint8_t code;
    std::uint32_t argument;
    std::size_t help;
  };
  // Each case must show its help while keeping the typed 3, the one chosen place and the screen.
  const Case cases[] = {
      {screen::kFixtureAddresses, kFnPrevNext, 1, kHelpNextFixture},
      {screen::kFixtureProperties, kFnPrevNext, 0, kHelpPrevFixture},
      {screen::kXyPatch, kFnPrevNext, 1, kHelpNextFixture},
      {screen::kDmxAddresses, kFnPrevNext, 2, kHelpPlus},
      {screen::kScrollerAndExternalAddress, kFnEnter, 0, kHelpSetAddresses},
      {screen::kFixtureProperties, kFnSetup, 0, kHelpExitSetup},
      {screen::kXyPatch, kFnExtra, 0, kHelpDim},
  };
  AddChannels(1, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(screen::Number(c.on));
    core().GoToMode(c.on, 0, 1);
    CPatch::Of(core()).PatchFixtureSelection()->Clear();
    ASSERT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectInSet(0, 1), msg::Done);
    core().SetTypedNumber(3);
    core().Help.State = 1;
    InputEvent e{c.code, c.argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    EXPECT_EQ(core().Help.State, 2);
    EXPECT_EQ(core().InfoText.Text(), std::string_view(HelpTexts[c.help] + 5));
    EXPECT_EQ(core().Entry.TypedNumber, 3);
    EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->Count(), 1u);
    EXPECT_EQ(core().Modes.CurrentMode.load(), c.on);
    core().Help.State = 0;
  }
}

// On screen 126 SHIFT or a range moves the range's end; without them the one
// address moves.
TEST_F(PatchScreensInSetup, AddressSteppingWithARange) {
  AddChannels(1, 2);
  core().GoToMode(screen::kDmxAddresses, 0, 1);
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectInSet(0, 1), msg::Done);
  auto selected = [&] {
    std::vector<std::uint32_t> v;
    for (std::uint32_t a = 0; a < 2048; ++a)
      if (CPatch::Of(core()).PatchAddressSelection()->IsSelected(a)) v.push_back(a);
    return v;
  };
  // Keys 3 and 5 held together select indexes 2..4. NEXT then grows the range to 5. PREV twice
  // shrinks it back to 2..3, leaving DmxStart at 3.
  ASSERT_EQ(CPatch::Of(core()).SelectAddressByKey(5, 3), msg::Done) << "keys 3 and 5 held together";
  EXPECT_EQ(selected(), (std::vector<std::uint32_t>{2, 3, 4}));
  EXPECT_EQ(CPatch::Of(core()).StepAddressSelection(1), msg::Done);
  EXPECT_EQ(selected(), (std::vector<std::uint32_t>{2, 3, 4, 5}));
  EXPECT_EQ(CPatch::Of(core()).StepAddressSelection(0), msg::Done);
  EXPECT_EQ(CPatch::Of(core()).StepAddressSelection(0), msg::Done);
  EXPECT_EQ(selected(), (std::vector<std::uint32_t>{2, 3})) << "back toward the start it shrinks";
  EXPECT_EQ(PatchTestAccess::State(CPatch::Of(core())).DmxStart, 3);

  // A second fixture joins the selection. With RangeFlag 0, key 10 selects index 9 alone, and NEXT
  // moves that one address to 10.
  EXPECT_EQ(CPatch::Of(core()).PatchFixtureSelection()->SelectInSet(0, 2), msg::Done);
  PatchTestAccess::State(CPatch::Of(core())).RangeFlag = 0;
  ASSERT_EQ(CPatch::Of(core()).SelectAddressByKey(10, 0), msg::Done);
  EXPECT_EQ(CPatch::Of(core()).StepAddressSelection(1), msg::Done);
  EXPECT_EQ(selected(), (std::vector<std::uint32_t>{10})) << "one address moves";
  // With RangeFlag 1 and two fixtures, NEXT moves the selection on from 10 to 11.
  PatchTestAccess::State(CPatch::Of(core())).RangeFlag = 1;
  EXPECT_EQ(CPatch::Of(core()).StepAddressSelection(1), msg::Done);
  EXPECT_EQ(selected(), (std::vector<std::uint32_t>{11})) << "with two fixtures the range moves";
}

TEST_F(PatchScreensInSetup, LeavingSetupEndsThePanelDiagnostics) {
  std::vector<bool> calls;
  core().Services.Hooks.PanelTest = [&](bool on) { calls.push_back(on); };
  // Entry 8 turns the panel test hook on, and LeaveSetup turns it off, so the hook is called with
  // true then false.
  EXPECT_EQ(CPatch::Of(core()).SetupNavigate(8), msg::Done);
  EXPECT_EQ(CPatch::Of(core()).LeaveSetup(1), msg::Done);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}
}  // namespace
}  // namespace kelvo
