// The park and test screens on a console core over channels and movers,
// with the output frame as the stage sees it.
#include <gtest/gtest.h>

#include <string_view>

#include "features/park/park.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "controller/tests/editor_keys_fixture.h"
#include "controller/tests/soft_key_indicator.h"
#include "tables/help_texts.h"

namespace {

// Drives the park screens with key events on a console test core and checks selections, the park
// mask, the stage's direct levels and the output frame. The constructor presses PARK and expects
// screen 74 in address mode, so every test starts there. In these tests an address that is neither
// parked nor tested reads 200 in the frame, so parking and testing show as other values. Helpers
// read the selected addresses, the programmer's active bank and the help text shown.
class ParkScreens : public EditorKeys {
 public:
  ParkScreens() {
    EXPECT_EQ(Key(kFnPark, 0), msg::Done);
    EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParkAndTest);
    EXPECT_TRUE(CPark::Of(*core).ParkAddressMode());
  }
  bool Selected(std::uint32_t a) { return core->Selections.Addresses.IsSelected(a); }
  // The programmer's value of a fixture's parameter (the active bank).
  std::uint16_t Value(std::uint32_t set, std::uint32_t number, std::uint16_t code) {
    return ValueIn(CProgrammer::Of(*core).ActiveBank(), set, number, code);
  }
  // Help shows the text of `entry`.
  bool ShowsHelp(std::size_t entry) {
    // Help mode 2 shows the entry's text from its sixth character on.
    return core->Help.State == 2 && core->InfoText.Text() == std::string_view(HelpTexts[entry]).substr(5);
  }
};

TEST_F(ParkScreens, AddressEntriesByPortWithThru) {
  // Address mode, entered by the constructor, has opened a working copy.
  EXPECT_NE(CPatch::Of(*core).PatchRig(), nullptr) << "the address mode works on a patch working copy";
  // On port 1, 1 THRU 10 confirmed with OK selects 512 through 521.
  EXPECT_EQ(Key(kFnNextPort, 0), msg::Done);
  Digit(1);
  EXPECT_EQ(Key(kFnKeypad, 75), msg::Done);  // THRU
  Digit(1);
  Digit(0);
  EXPECT_EQ(Key(kFnParkOk, 0), msg::Done);
  EXPECT_EQ(core->Selections.Addresses.Count(), 10u);
  EXPECT_TRUE(Selected(512));
  EXPECT_TRUE(Selected(521));
  EXPECT_FALSE(Selected(522));

  struct Bad {
    const char* name;
    std::uint32_t number;
  };
  // 0 and 513 fall outside a port of 512 addresses.
  for (const Bad& b : {Bad{"address 0", 0}, Bad{"address 513", 513}}) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(CPark::Of(*core).SelectParkAddresses(b.number, kNone32), msg::IllegalAddress);
  }
  // A typed number waiting when another key comes is an address first.
  Digit(5);
  Digit(1);
  Digit(3);
  // 513 is waiting when NEXT PORT comes, so the key is refused and the port stays 1.
  EXPECT_EQ(Key(kFnNextPort, 0), msg::IllegalAddress);
  EXPECT_EQ(CPark::Of(*core).Port(), 1u) << "a bad address stops the key";
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber) << "and the typed number is dropped";
  Digit(3);
  Digit(0);
  // 30 on port 1 is address 541, which ENTER then parks.
  EXPECT_EQ(Key(kFnEnter, 0), msg::FixturesParked);
  EXPECT_TRUE(park_mask_.Test(541)) << "ENTER parks what the typed address selected";
}

TEST_F(ParkScreens, ParkAndUnparkAddressesOnTheOutput) {
  // U 7 selects address 6 of port 0, and Full gives it a direct level of 255, which the park takes
  // over.
  EXPECT_EQ(Key(kFnUKey, 7), msg::Done);
  EXPECT_EQ(Key(kFnLevelSoftKey, 2), msg::Done);  // Full
  EXPECT_EQ(Key(kFnParkCommand, 2), msg::FixturesParked);
  EXPECT_TRUE(park_mask_.Test(6));
  EXPECT_EQ(Frame(6), 255);
  EXPECT_EQ(Frame(7), 200) << "not parked";

  EXPECT_EQ(Key(kFnUKey, 7), msg::Done);
  EXPECT_EQ(Key(kFnParkCommand, 3), msg::FixturesUnparked);
  EXPECT_FALSE(park_mask_.Test(6));
  EXPECT_EQ(Frame(6), 200);
  // Argument 0 is not a park command.
  EXPECT_EQ(Key(kFnParkCommand, 0), msg::IllegalKey);
}

TEST_F(ParkScreens, DimmerWheelWithoutTestStopsAt255) {
  // U 3 and U 4 select addresses 2 and 3, and Full sets both to 255.
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 4), msg::Done);
  EXPECT_EQ(Key(kFnLevelSoftKey, 2), msg::Done);
  core->Screen.WheelSlots[0].Function = kWheelParameter;
  InputEvent e{kFnWheel, 0, -5, event_flags::kKeyEvent};
  EXPECT_EQ(CPark::Of(*core).OnParkWheel(&e), msg::Done);
  // Without test mode, every selected address moves and is clamped at 255.
  EXPECT_EQ(stage_.DirectLevels()[2], 250);
  e.value = 100;
  EXPECT_EQ(CPark::Of(*core).OnParkWheel(&e), msg::Done);
  EXPECT_EQ(stage_.DirectLevels()[2], 255);
  EXPECT_EQ(stage_.DirectLevels()[3], 255);
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Fixture(0, 3))) << "the channel on the address follows";
}

TEST_F(ParkScreens, TestWalksFromAddressToAddress) {
  // Address 4 is tested at 204; stepping next moves the test to address 5.
  EXPECT_EQ(Key(kFnUKey, 5), msg::Done);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  EXPECT_EQ(Frame(4), 204);
  EXPECT_EQ(Key(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(Frame(5), 204) << "the next address is tested";
  EXPECT_EQ(Frame(4), 200) << "the previous one gives back the stage";
  Digit(5);
  Digit(0);
  // Typing 50 sets the tested address to 128.
  EXPECT_EQ(Frame(5), 128);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  EXPECT_EQ(Frame(5), 200) << "test off";
}

// "Test" shows the test its own key switches, and the home reset that ends
// the test puts it out.
TEST_F(ParkScreens, TestKeyShowsTheTestOnItsIndicator) {
  // The low three bits of the TEST key's marks show whether the test is on.
  const auto lit = [&] { return SoftKeyMarksAfterRefresh(*core, kFnTest, 0) & 0x07; };
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  EXPECT_EQ(lit(), 7);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  core->HomeReset(0);
  EXPECT_EQ(lit(), 0) << "home ends the test";
}

TEST_F(ParkScreens, FixtureTestAndParkSeenOnTheOutput) {
  // Choosing set 0 leaves address mode and closes the working copy.
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  EXPECT_FALSE(CPark::Of(*core).ParkAddressMode());
  EXPECT_EQ(CPatch::Of(*core).PatchRig(), nullptr) << "fixture mode closed the working copy";
  EXPECT_EQ(Key(kFnUKey, 2), msg::Done);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  EXPECT_EQ(Key(kFnPrevNext, 1), msg::Done);
  // Each step gives the newly selected fixture the test level and takes it from the previous one.
  EXPECT_EQ(Value(0, 3, kelvo::kCodeDimmer), 204);
  EXPECT_EQ(Key(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(Value(0, 4, kelvo::kCodeDimmer), 204);
  EXPECT_EQ(Value(0, 3, kelvo::kCodeDimmer), 0) << "the previous fixture lost its intensity";
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);

  // PARK parks the fixture the walk ended on at its programmer level of 204, seen on address 3.
  EXPECT_EQ(Key(kFnParkCommand, 2), msg::FixturesParked);
  EXPECT_TRUE(park_mask_.Test(3));
  EXPECT_EQ(Frame(3), 204);
  // Parking cleared the selection, so U 4 selects the fixture again before unparking.
  EXPECT_EQ(Key(kFnUKey, 4), msg::Done);
  EXPECT_EQ(Key(kFnParkCommand, 3), msg::FixturesUnparked);
  EXPECT_EQ(Frame(3), 200);
}

TEST_F(ParkScreens, SceneNumbersOfTheScenePark) {
  // SCENE opens screen 80.
  EXPECT_EQ(Key(kFnScene, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kParkScene);
  struct Row {
    std::uint32_t number;
    MessageCode result;
  };
  // Without a show memory every number in range is missing.
  for (const Row r : {Row{0, msg::Error}, Row{241, msg::Error}, Row{1024, msg::Error}, Row{1, msg::RecordNotFound},
                      Row{1001, msg::RecordNotFound}, Row{2000, msg::RecordNotFound}})
    EXPECT_EQ(Key(kFnUKey, r.number), r.result) << r.number;
  // Argument 7 is not a scene park command.
  EXPECT_EQ(Key(kFnParkCommand, 7), msg::IllegalKey);
  // BACK returns to screen 74.
  EXPECT_EQ(Key(kFnBack, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParkAndTest);
}

TEST_F(ParkScreens, ParkDimmerTwiceAndLeavingCloseTheWorkingCopy) {
  // Set 1 closes the copy; PARK DIMMER opens it, and pressing it again returns to set 1 and closes
  // it.
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  EXPECT_EQ(CPatch::Of(*core).PatchRig(), nullptr);
  EXPECT_EQ(Key(kFnParkDimmer, 0), msg::Done);
  EXPECT_TRUE(CPark::Of(*core).ParkAddressMode());
  EXPECT_NE(CPatch::Of(*core).PatchRig(), nullptr);
  EXPECT_EQ(Key(kFnParkDimmer, 0), msg::Done);
  EXPECT_EQ(core->Selections.FixtureSet, 1) << "back to the set used before";
  EXPECT_EQ(CPatch::Of(*core).PatchRig(), nullptr);

  EXPECT_EQ(Key(kFnParkDimmer, 0), msg::Done);
  ASSERT_NE(CPatch::Of(*core).PatchRig(), nullptr);
  // Leaving with BACK closes the working copy.
  EXPECT_EQ(Key(kFnBack, 0), msg::Done);
  EXPECT_NE(core->Modes.CurrentMode.load(), screen::kParkAndTest);
  EXPECT_EQ(CPatch::Of(*core).PatchRig(), nullptr) << "never left open behind the screen";
  EXPECT_EQ(Key(kFnPark, 0), msg::Done);
  ASSERT_NE(CPatch::Of(*core).PatchRig(), nullptr);
  // RESET also closes the copy that PARK reopened.
  EXPECT_EQ(Key(kFnReset, 0), msg::Done);
  EXPECT_EQ(CPatch::Of(*core).PatchRig(), nullptr);
}

TEST_F(ParkScreens, ResetInHelpModeShowsItsHelpAndLeavesTheTestOn) {
  EXPECT_EQ(Key(kFnUKey, 5), msg::Done);
  EXPECT_EQ(Key(kFnTest, 0), msg::Done);
  // In help mode, RESET only shows its help: the test, the working copy and the screen all stay.
  core->Help.State = 1;
  EXPECT_EQ(Key(kFnReset, 0), msg::Done);
  EXPECT_TRUE(ShowsHelp(kHelpReset));
  EXPECT_EQ(Frame(4), 204) << "the test goes on";
  EXPECT_NE(CPatch::Of(*core).PatchRig(), nullptr) << "the working copy stays open";
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParkAndTest);
}

// A key pressed in help mode shows its text; the typed address waits for
// the next key instead of being taken.
TEST_F(ParkScreens, HelpModeLeavesTheTypedAddressWaiting) {
  struct Case {
    std::uint8_t code;
    std::uint32_t argument;
    std::size_t entry;
  };
  for (const Case c : {Case{kFnEnter, 0, kHelpParkSelected}, Case{kFnStore, 0, kHelpParkSelected},
                       Case{kFnExtra, 0, kHelpParkByAddress}, Case{kFnPrevNext, 1, kHelpTest},
                       Case{kFnLevel, 2, kHelpEditorFull}, Case{kFnSelectionKind, 1, kHelpSpots}}) {
    SCOPED_TRACE(c.code);
    core->Help.State = 0;
    core->ClearTypedNumber();
    Digit(3);
    // Each key pressed in help mode shows its help entry, and neither takes the waiting 3 nor
    // leaves address mode.
    core->Help.State = 1;
    EXPECT_EQ(Key(c.code, c.argument), msg::Done);
    EXPECT_TRUE(ShowsHelp(c.entry));
    EXPECT_EQ(core->Entry.TypedNumber, 3);
    EXPECT_FALSE(Selected(2));
    EXPECT_TRUE(CPark::Of(*core).ParkAddressMode());
  }
}

}  // namespace
