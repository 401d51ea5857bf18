// The keys of the fixture editor screens (fixtures selected, a parameter
// chosen, flash and highlight, the time of the selected parameters), one row
// each, pressed on the moving-light rig and checked on the spots' levels and
// the LCD.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cstdint>
#include <string>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
using flow::RigAddress;

bool Dimmers(Console& c, const std::array<int, flow::kRigSpots>& levels) {
  return flow::RigShows(c, flow::kDimmer, levels);
}

using flow::Then;

// Scene 1 holds spot 3 at full, group 1 spots 2 and 3 (stored by the
// table's build).
void PlayingSpotThree(Console& c) {
  flow::PlayOnPlayback(c, "Scene 1", 1);
  EXPECT_TRUE(c.WaitForLevel(RigAddress(3, flow::kDimmer), 255)) << c.Describe();
}

// Playback 1 goes down, then `then` holds: what the editor took stays lit.
Effect AfterThePlaybackGoesDown(Effect then) {
  return [then = std::move(then)](Console& c) {
    c.Settle();
    c.Fader(0, 0);
    c.Run(3000);
    return then(c);
  };
}

// Playback 1 goes down: spot 3 stays lit from the editor.
Effect HeldAfterThePlaybackGoesDown() {
  return AfterThePlaybackGoesDown([](Console& c) { return Dimmers(c, {0, 0, 255, 0}); });
}

// The answer shows; the scene stored, played on playback 1, lights the spots so.
Effect Plays(std::string answer, std::string scene, std::array<int, flow::kRigSpots> levels) {
  return [=](Console& c) {
    if (!c.WaitForText(answer)) return false;
    c.Reset();
    flow::PlayOnPlayback(c, scene, 1);
    return Dimmers(c, levels);
  };
}

// Scene 2 holds spots 3 and 4 at full, their pan moved (129) and their
// colour stepped (15); stored by the table's build. Spot 3's dimmer, pan and
// colour then show scene 2's values where `dimmer`, `pan` and `colour` say
// so and rest otherwise (0, 128, 0); spot 4's dimmer shows `spotFour`.
Effect SpotThreeTakes(bool dimmer, bool pan, bool colour, int spotFour = 0) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      return c.Level(RigAddress(3, flow::kDimmer)) == (dimmer ? 255 : 0) &&
             c.Level(RigAddress(3, flow::kPan)) == (pan ? 129 : 128) &&
             c.Level(RigAddress(3, flow::kColour)) == (colour ? 15 : 0) &&
             c.Level(RigAddress(4, flow::kDimmer)) == spotFour;
    });
  };
}

// Scene 2 on playback 1, faded in.
void PlayingSceneTwo(Console& c) {
  flow::PlayOnPlayback(c, "Scene 2", 1);
  EXPECT_TRUE(SpotThreeTakes(true, true, true, 255)(c)) << c.Describe();
}

bool ColourWheels(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(12).rfind("CWhl", 0) == 0; });
}

// `keys`, then `bank` pressed while PREV is held.
std::function<void(Console&)> HoldingPrev(std::string keys, std::string bank) {
  return [=](Console& c) {
    flow::Drive(c, keys);
    const auto prev = flow::PanelKeyCode("Prev");
    c.Press(*prev);
    c.Settle();
    c.Keys(bank);
    c.Release(*prev);
    c.Settle();
  };
}

// The command line reads `text`, all of it.
Effect CommandLineIs(std::string text) {
  return [text](Console& c) { return c.WaitFor([&] { return c.CommandLine() == text; }); };
}

std::uint16_t FlashKey(int playback) {
  return static_cast<std::uint16_t>(kelvo::link::panel_key::PlaybackKey2First + playback - 1);
}

// `keys`; once the dimmers stand at `before`, the flash key of playback
// `playback` pressed and held.
std::function<void(Console&)> FlashKeyHeldAfter(std::string keys, std::array<int, flow::kRigSpots> before,
                                                int playback) {
  return [=](Console& c) {
    flow::Drive(c, keys);
    EXPECT_TRUE(Dimmers(c, before)) << keys << "\n" << c.Describe();
    c.Press(FlashKey(playback));
    c.Settle();
  };
}

// The flash key held puts its fixture at full on the flash screen; let go,
// the dimmers stand at `after`.
Effect LetGoOfFlashKey(int playback, std::array<int, flow::kRigSpots> after) {
  return [=](Console& c) {
    std::array<int, flow::kRigSpots> held = after;
    held[static_cast<std::size_t>(playback - 1)] = 255;
    const bool full = Dimmers(c, held) && c.WaitForText("1.HiLt");
    EXPECT_TRUE(full) << "held\n" << c.Describe();
    c.Release(FlashKey(playback));
    c.Settle();
    return full && Dimmers(c, after);
  };
}

TEST(FixtureEditorKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a bank key chooses the wheels' bank", nullptr, "ML 1 Color",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(12).rfind("CWhl", 0) == 0; }); }},
      {"a set key in the parameter editor chooses the set again", nullptr, "ML 1 At 5 0 Chan",
       [](Console& c) { return c.WaitForCommandLine("> Chn") && c.WaitForText("Channel"); }},
      {"a wheel moves the selection's parameter", nullptr, "ML 1 Focus W1+6",
       [](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kDimmer)).value_or(0) > 0; }); }},
      {"FULL, ZERO and ON set the intensity", nullptr, "ML 1 Thru 2 Full",
       Then([](Console& c) { return Dimmers(c, {255, 255, 0, 0}); }, "Zero",
            Then([](Console& c) { return Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"); }, "On",
                 [](Console& c) { return Dimmers(c, {128, 128, 0, 0}); }))},
      {"AT and two digits set a percent: 50 % is 128", nullptr, "ML 3 At 5 0",
       [](Console& c) { return Dimmers(c, {0, 0, 128, 0}); }},
      {"Step UP and Step DN with no parameter chosen set the intensity", nullptr, "ML 4 [Step UP]",
       Then([](Console& c) { return Dimmers(c, {0, 0, 0, 255}); }, "[Step DN]",
            [](Console& c) { return Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"); })},
      {"Step UP on a chosen parameter steps to its next step", nullptr, "ML 1 Color W1+2 [Step UP]",
       [](Console& c) {
         return c.WaitForCommandLine("CWhl") &&
                c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)).value_or(0) >= 10; });
       }},
      {"the keypad on the home screen selects in the last set", nullptr, "ML 1 Full Reset 2 Full",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      {"LIB in the editor picks a library for the selection", nullptr, "ML 1 Lib", flow::CommandShows("Lib")},
      {"EFFECT in the editor opens the effects editor", nullptr, "ML 1 Effect", flow::Says("Page Wheels")},
      {"RELEASE releases the selected spot", nullptr, "ML 1 Thru 2 Full ML 1 [Rele- ase]",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      {"RELEASE with nothing selected releases the whole set", nullptr, "ML 1 Thru 2 Full ML [Rele- ase]",
       [](Console& c) { return Dimmers(c, {0, 0, 0, 0}); }},
      {"Home puts the selection's parameters home", nullptr, "ML 1 Focus W2+8",
       Then([](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kPan)) != 128; }); }, "[Home]",
            [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 128); })},
      {"Highlight toggles the highlight", nullptr, "ML 1 [Highlight]",
       Then([](Console& c) { return c.WaitForText("1.HiLt") && c.WaitForLevel(RigAddress(1, flow::kIris), 255); },
            "[Highlight]", [](Console& c) { return c.WaitFor([&] { return !c.Shows("HiLt"); }); })},
      {"Fan opens the fan on its own keys", nullptr, "ML 1 Thru 4 [Fan]",
       [](Console& c) { return c.ScreenId() == screen::kFan && c.WaitForText("Mirror <-->") && c.WaitForText("Fan Mode"); }},
      // After the wheel rows: the wheel turned last must not keep the time
      // off the command line.
      {"TIME opens the selected parameters' times on their fade", nullptr, "ML 1 Time",
       Then(CommandLineIs("> Spot 1 Fade-In ---"), "2 Dot 5", CommandLineIs("> Spot 1 Fade-In 0:02.5"))},
      {"TIME again switches the parameter times between fade and delay; the command line names the kind", nullptr,
       "ML 1 Full Time 5",
       Then(CommandLineIs("> Spot 1 Dimmer Fade-In 0:05.0"), "Time 3",
            Then(CommandLineIs("> Spot 1 Dimmer Delay-In 0:03.0"), "Time",
                 Then(CommandLineIs("> Spot 1 Dimmer Fade-In 0:05.0"), "Time Release",
                      CommandLineIs("> Spot 1 Dimmer Delay-In Rels."))))},
      {"the parameter times' delay names itself after a scene's times were left on the fade",
       flow::TimeScreenLeftAt("Scene 1 Time", "Fade-In"), "ML 1 Full Time Time 3",
       CommandLineIs("> Spot 1 Dimmer Delay-In 0:03.0")},
      {"the parameter times open on the fade after a scene's times were left on the delay",
       flow::TimeScreenLeftAt("Scene 1 Time Time", "Delay-In"), "ML 1 Full Time 5",
       CommandLineIs("> Spot 1 Dimmer Fade-In 0:05.0")},
      {"NEXT steps the selection to the next fixture", nullptr, "ML 1 Next Full",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      {"a bank key while PREV is held selects the bank's parameters on the spot PREV stepped to", HoldingPrev("ML 1", "Beam"),
       "Full",
       [](Console& c) {
         return c.WaitForCommandLine("Spot 4 GWhl") && c.WaitForLevel(RigAddress(4, flow::kGobo), 255) &&
                Dimmers(c, {0, 0, 0, 0});
       }},
      {"the wheel press", nullptr, "", nullptr,
       "no panel control sends the wheel press (code 33): the wheel keys send turns (code 12)"},
      {"the flash key (code 81)", nullptr, "", nullptr, "no panel key or soft key sends code 81"},
      {"a flash key on the flash screen puts its fixture at full while held; let go, its fader's level",
       FlashKeyHeldAfter("ML 1 [Highlight]", {0, 0, 0, 0}, 2), "", LetGoOfFlashKey(2, {0, 0, 0, 0})},
      {"a flash key held after a fader set the fixture: full, then back to the fader's level",
       FlashKeyHeldAfter("ML 1 [Highlight] F1=64", {0, 64, 0, 0}, 2), "", LetGoOfFlashKey(2, {0, 64, 0, 0})},
      {"a fader on the flash screen sets its fixture's intensity", nullptr, "ML 1 [Highlight] F1=128",
       [](Console& c) { return Dimmers(c, {0, 128, 0, 0}) && c.WaitForText("1.HiLt"); }},
      {"Exclude in the parameter editor leaves the selected cells out of the store", nullptr,
       "ML 1 Thru 2 Full [Exc- lude] ML 3 Full Store Scene 6 Enter", Plays("SCENE STORED(#6)", "Scene 6", {0, 0, 255, 0})},
      {"Include takes excluded cells back into the store", nullptr,
       "ML 1 Thru 2 Full [Exc- lude] ML 1 Thru 2 Full Shift [Inc- lude] ML 3 Full Store Scene 7 Enter",
       Plays("SCENE STORED(#7)", "Scene 7", {255, 255, 255, 0})},
      {"CONTROL opens the spot control of the selection's device type", nullptr, "ML 1 Control",
       flow::CommandShows("Spot 1 Control")},
      {"CONTROL with nothing selected answers NO SELECTION EXISTS", nullptr, "ML Control",
       flow::Says("NO SELECTION EXISTS")},
      {"CONTROL with spots of two device types", nullptr, "", nullptr,
       "the rig has one spot device type (MULTIPLE FIXTURE TYPES needs two)"},
      {"Rem. Dim on the editor opens the Rem. Dim screen", nullptr, "ML 1 [Rem. Dim]",
       Then([](Console& c) { return c.ScreenId() == screen::kRemDim; }, "[Rem. Dim]",
            [](Console& c) { return c.ScreenId() == screen::kEditor; })},
      {"RESET on the Rem. Dim screen resets the editor", nullptr, "ML 1 Full [Rem. Dim] Reset",
       [](Console& c) { return Dimmers(c, {0, 0, 0, 0}) && c.ScreenId() != screen::kRemDim; }},
      {"ENTER in the editor without Active changes nothing", nullptr, "ML 1 Enter",
       [](Console& c) { return c.ScreenId() == screen::kEditor && c.CommandLine() == "> Spot 1" && Dimmers(c, {0, 0, 0, 0}); }},
      {"ENTER after Active on the home screen takes the active fixtures' stage levels", PlayingSpotThree,
       "[Active] Enter", HeldAfterThePlaybackGoesDown(),
       "not reached: the home screen's Active selects nothing while a playback lights spot 3 (no set is chosen at "
       "home), and ENTER there answers ILLEGAL KEY"},
      {"Active All takes the selected spots' stage levels into the editor", PlayingSpotThree, "ML 3 Shift [Active All]",
       HeldAfterThePlaybackGoesDown()},
      {"Active Call on the home screen takes every lit fixture into the editor", PlayingSpotThree, "Shift [Active Call]",
       HeldAfterThePlaybackGoesDown()},
      {"STORE in the editor stores the editor", nullptr, "ML 1 Full Store Scene 8 Enter",
       Plays("SCENE STORED(#8)", "Scene 8", {255, 0, 0, 0})},
      {"SUBM in the editor opens the store as a submaster store", nullptr, "ML 1 Full ML 1 Subm",
       flow::CommandShows("Store: Submaster:")},
      // RESET during the submaster store keeps the editor; the store ends
      // there: the next RESET clears the editor and the next STORE is plain.
      {"SUBM, then RESET: the store ends and the next RESET clears the editor", nullptr, "ML 4 Full ML 4 Subm Reset",
       Then([](Console& c) { return Dimmers(c, {0, 0, 0, 255}); }, "Reset",
            Then([](Console& c) { return Dimmers(c, {0, 0, 0, 0}); }, "ML 2 Full Store",
                 [](Console& c) { return c.WaitForCommandLine("Store") && !c.Shows("Submaster"); }))},
      {"BACK (the editor's live display layer) takes the editor home", nullptr, "Shift [Live Display] [Back <<]",
       [](Console& c) { return c.ScreenId() == screen::kEditor && c.CommandLine() == ">"; }},
      // The grab from the editor (117): COPY, a scene, then a set key puts
      // the scene into the editor; the grab keys keep of it what they name,
      // for the spots selected. Before the first COPY in the parameter
      // editor: the grab mode that COPY sets outlives RESET.
      {"grab from the editor: AT takes every parameter of the selected spot", nullptr, "Copy Scene 2 ML 3 At",
       SpotThreeTakes(true, true, true)},
      {"grab from the editor: SHIFT + COLOR takes the colour bank only", nullptr, "Copy Scene 2 ML 3 Shift Color",
       SpotThreeTakes(false, false, true)},
      {"grab from the editor: a wheel takes the parameter on it only", nullptr, "Copy Scene 2 ML 3 W2+1",
       SpotThreeTakes(false, true, false)},
      {"grab from the editor: COLOR without SHIFT chooses the wheels' bank and takes nothing", nullptr,
       "Copy Scene 2 ML 3 Color", [](Console& c) { return ColourWheels(c) && SpotThreeTakes(true, true, true, 255)(c); }},
      {"grab from the editor: ENTER takes every parameter of the selection and goes back to the editor", nullptr,
       "Copy Scene 2 ML 3 Enter",
       [](Console& c) { return flow::OnScreen(c, screen::kEditor) && SpotThreeTakes(true, true, true)(c); }},
      {"grab from the editor: after the grab, SCENE, AT, a number and STORE store what was grabbed", nullptr,
       "Copy Scene 2 ML 3 At Scene At 9 Store", Plays("SCENE STORED(#9)", "Scene 9", {0, 0, 255, 0})},
      {"grab from the editor: ENTER or STORE with the at-flag and a fixture set chosen store from the grab screen",
       nullptr, "", nullptr,
       "not reached: the at-flag comes onto screen 117 only with a store key the scene, Qlist store or cue screen "
       "hands on, and no key line tried brought it there with a fixture set chosen (a grab leaves none; the scene "
       "screen hands ENTER on only with several numbers selected); left for a look"},
      {"the grab keys without a grab mode", nullptr, "", nullptr,
       "every road onto the grab screens brings its grab mode (COPY in the parameter editor, a copy on an object "
       "screen); the store keys that bring the console onto screen 117 without a copy act there at once and, on the "
       "roads tried, leave it"},
      {"COPY in the parameter editor opens the grab from the stage", nullptr, "ML 1 Full Copy",
       [](Console& c) { return c.ScreenId() == screen::kGrabFromStage && c.CommandLine() == ">"; }},
      {"Flip turns pan half a circle and mirrors tilt", nullptr, "ML 1 Shift [Flip]",
       [](Console& c) {
         return c.WaitForLevel(RigAddress(1, flow::kPan), 42) && c.WaitForLevel(RigAddress(1, flow::kPanFine), 171) &&
                c.WaitForLevel(RigAddress(1, flow::kTilt), 127) && c.WaitForLevel(RigAddress(1, flow::kTiltFine), 255);
       }},
      {"Flip twice puts pan and tilt back", nullptr, "ML 1 Shift [Flip] Shift [Flip]",
       [](Console& c) {
         return c.WaitForLevel(RigAddress(1, flow::kPan), 128) && c.WaitForLevel(RigAddress(1, flow::kPanFine), 0) &&
                c.WaitForLevel(RigAddress(1, flow::kTilt), 128) && c.WaitForLevel(RigAddress(1, flow::kTiltFine), 0);
       }},
      {"MINUS on the group screen: the next group number is taken out", nullptr, "Group Minus 1 Full",
       flow::Says("NO SELECTION EXISTS")},
      {"PLUS on the group screen after MINUS: the next group number adds again", nullptr, "Group Minus Plus 1 Full",
       [](Console& c) { return Dimmers(c, {0, 255, 255, 0}); }},
      // The grab from the stage (118): COPY in the parameter editor; the
      // grab keys take the stage's values of the spots selected into the
      // editor, which holds them once the playback is down.
      {"grab from the stage: AT takes every parameter of the selected spot", PlayingSceneTwo, "ML 1 Full Copy ML 3 At",
       AfterThePlaybackGoesDown(SpotThreeTakes(true, true, true))},
      {"grab from the stage: SHIFT + COLOR takes the colour bank only", PlayingSceneTwo,
       "ML 1 Full Copy ML 3 Shift Color", AfterThePlaybackGoesDown(SpotThreeTakes(false, false, true))},
      {"grab from the stage: a wheel takes the parameter on it only", PlayingSceneTwo, "ML 1 Full Copy ML 3 W2+1",
       AfterThePlaybackGoesDown(SpotThreeTakes(false, true, false))},
      {"grab from the stage: COLOR without SHIFT chooses the wheels' bank and takes nothing", PlayingSceneTwo,
       "ML 1 Full Copy ML 3 Color",
       [](Console& c) { return ColourWheels(c) && AfterThePlaybackGoesDown(SpotThreeTakes(false, false, false))(c); }},
      // Last: the U-keys stay number keys for the rows after this one.
      {"Param Control lists the parameters; a U-key chooses one for the next level", flow::UKeysAsNumberKeys,
       "ML 1 Shift [Param Control] U2 Full",
       [](Console& c) {
         return c.WaitForCommandLine("Spot 1 X") && c.WaitForLevel(RigAddress(1, flow::kPan), 255) &&
                c.WaitForLevel(RigAddress(1, flow::kPanFine), 255) && Dimmers(c, {0, 0, 0, 0});
       }},
  };
  Console console;
  flow::RigReady(console);
  flow::KeysAnswer(console, "Reset ML 3 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(console, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  flow::Drive(console, "Reset ML 3 Thru 4 Focus W2+8 Color W1+2 [Step UP] ML 3 Thru 4 Full Store Scene 2 Enter");
  EXPECT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();
  if (HasFatalFailure()) return;
  flow::RunKeyTable(console, rows, [](Console& c) {
    c.Fader(0, 0);
    // A RESET of its own first: the one that ends a submaster store keeps
    // the editor.
    c.Keys("Reset");
    c.Reset();
  });
}

}  // namespace
