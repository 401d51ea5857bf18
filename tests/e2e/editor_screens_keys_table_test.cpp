// The keys of the editor's own screens, one row a key on its screen: the
// editor (fixtures selected, no parameter chosen), the parameter editor, the
// library pick, the effect copy, the group's edit selection, the group
// select, the fan, the typed fixture number, flash and highlight, Rem. Dim,
// the parameter cells, the selection patterns, the grabs from the editor and
// from the stage and the times of the selected parameters; pressed on the
// moving-light rig and read on the spots' levels and the LCD.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
using flow::RigAddress;

const auto Dimmers = flow::SpotDimmers;

Effect On(screen::Id id) {
  return [=](Console& c) { return c.WaitFor([&] { return c.ScreenId() == id; }); };
}

using flow::And;

Effect Cmd(std::string text) { return flow::CommandShows(std::move(text)); }
Effect Says(std::string text) { return flow::Says(std::move(text)); }

// The wheels' labels, W1|W2|W3.
Effect Wheels(std::string labels) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      const flow::LcdText lcd = c.Screen();
      return lcd.Zone(12) + "|" + lcd.Zone(13) + "|" + lcd.Zone(14) == labels;
    });
  };
}

using flow::Then;

// Spot `spot`'s pan leaves its home (128, 0).
Effect PanMoved(int spot) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      return c.Level(RigAddress(spot, flow::kPan)).value_or(128) != 128 ||
             c.Level(RigAddress(spot, flow::kPanFine)).value_or(0) != 0;
    });
  };
}

// The cell of spot n shows `text` ("1.FL", "2.HiLt").
Effect Cell(std::string text) { return Says(std::move(text)); }

// The scene stored by the row, on playback 1: spot 1 lit, its pan at `pan`.
Effect PanAfterStore(int pan) {
  return [=](Console& c) {
    return flow::RigShows(c, flow::kDimmer, {255, 0, 0, 0}) && c.WaitForLevel(RigAddress(1, flow::kPan), pan);
  };
}

// Scene 1 holds spot 3 at full (stored by the table's build): on playback 1.
void PlayingSpotThree(Console& c) {
  flow::PlayOnPlayback(c, "Scene 1", 1);
  EXPECT_TRUE(c.WaitForLevel(RigAddress(3, flow::kDimmer), 255)) << c.Describe();
}

// Playback 1 goes down: spot 3 stays lit from the editor.
bool HeldAfterThePlaybackGoesDown(Console& c) {
  c.Settle();
  c.Fader(0, 0);
  c.Run(3000);
  return flow::RigShows(c, flow::kDimmer, {0, 0, 255, 0});
}

// The show the rows need: scene 1 (spot 3 at full), group 1 (spots 2 and 3),
// focus library 1 (spot 4), effect 1, focus library 2 (spot 4's pan moved).
void Build(Console& c) {
  flow::RigReady(c);
  flow::KeysAnswer(c, "Reset ML 3 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  flow::StoreGroupLibraryAndEffect(c);
  flow::KeysAnswer(c, "Reset ML 4 Focus", "Spot 4");
  c.Wheel(1, 30);
  flow::KeysAnswer(c, "Store Lib Focus 2 Enter", "LIB STORED(#2)");
  c.Reset();
}

void Between(Console& c) {
  c.Fader(0, 0);
  // A RESET of its own first: the one that ends a submaster store keeps the
  // editor.
  c.Keys("Reset");
  c.Reset();
}

TEST(EditorScreensKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      // The editor (46): fixtures selected, no parameter chosen.
      {"46 RESET goes home and clears the editor", nullptr, "ML 1 Full ML 1 Reset",
       And([](Console& c) { return flow::AtHome(c); }, Dimmers({0, 0, 0, 0}))},
      {"46 a bank key puts its parameters on the wheels", nullptr, "ML 1 Color",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(12).rfind("CWhl", 0) == 0; }); }},
      {"46 a set key chooses the set", nullptr, "ML Chan", And(Cmd("> Chn"), Says("Channel"))},
      {"46 a wheel moves the chosen parameter of the selection", nullptr, "ML 1 Focus W2+8", PanMoved(1)},
      {"46 FULL sets the selection's intensity", nullptr, "ML 2 Full", Dimmers({0, 255, 0, 0})},
      {"46 AT and a percent set the intensity", nullptr, "ML 2 At 5 0", Dimmers({0, 128, 0, 0})},
      {"46 Last Level with no parameter chosen takes the intensity", nullptr, "ML 2 [Last Level]",
       And(On(screen::kParameterEditor), Cmd("> Spot 2 Dimmer"))},
      {"46 CONTROL opens the spot control", nullptr, "ML 1 Control", Cmd("Spot 1 Control")},
      {"46 NEXT steps the selection to the next spot", nullptr, "ML 1 Next Full", Dimmers({0, 255, 0, 0})},
      {"46 PREV steps back", nullptr, "ML 3 Prev Full", Dimmers({0, 255, 0, 0})},
      {"46 NEXT with the highlight on steps the highlight", nullptr, "ML 1 [Highlight] Next",
       Then(Cell("2.HiLt"), "", [](Console& c) { return !c.Shows("1.HiLt"); })},
      {"46 NEXT with the lowlight on steps the lowlight", nullptr, "ML 1 Shift [Lowlight] Next",
       Then(Cell("2.LoLt"), "", [](Console& c) { return !c.Shows("1.LoLt"); })},
      {"46 GROUP opens the group select", nullptr, "ML 1 Group", And(On(screen::kGroupSelect), Cmd("> Group"))},
      {"46 the keypad starts a new selection in the set", nullptr, "ML 1 Full ML 2 Full",
       And(Cmd("> Spot 2"), Dimmers({255, 255, 0, 0}))},
      {"46 LIB opens the library pick", nullptr, "ML 1 Lib", And(On(screen::kLibraryPick), Cmd("Lib Focus"))},
      {"46 EFFECT opens the effects editor", nullptr, "ML 1 Effect", On(screen::kEffectsEditor)},
      {"46 ENTER without Active only marks ENTER pending", nullptr, "ML 1 Enter",
       [](Console& c) { return c.ScreenId() == screen::kEditor && c.CommandLine() == "> Spot 1"; }},
      {"46 ENTER with the Active flag takes the active spots' stage levels", nullptr, "", nullptr,
       "no key reaches it: only the main screen's Active sets the flag (the editor's Active soft key selects the "
       "active spots without it), and at home it selects nothing while no set is chosen"},
      {"46 RELEASE releases the selected spot", nullptr, "ML 1 Thru 2 Full ML 1 [Rele- ase]", Dimmers({0, 255, 0, 0})},
      {"46 Every opens the selection patterns", nullptr, "ML 1 Thru 4 [Every]", On(screen::kSelectionPattern)},
      {"46 STORE opens the store", nullptr, "ML 1 Full ML 1 Store", Cmd("Store")},
      {"46 TIME opens the selected parameters' times", nullptr, "ML 1 Time", On(screen::kParameterTimes)},
      {"46 Back << (the live display's layer) takes the editor home", nullptr, "Shift [Live Display] [Back <<]",
       [](Console& c) { return c.ScreenId() == screen::kEditor && c.CommandLine() == ">"; }},
      // Exclude and Include act on the selected cells (with none they do
      // nothing); on the editor Flip selects pan and tilt and turns pan to 42,
      // a second Flip turns it back. The stored scene shows which cells it holds.
      {"46 Exclude leaves the selected cells out of the store: Flip's pan and tilt", nullptr,
       "ML 1 Shift [Flip] [Exc- lude] Full Store Scene 2 1 Enter",
       Then(Says("SCENE STORED(#21)"), "Reset Shift CE Scene 2 1 PB1 Reset F0=255", PanAfterStore(128))},
      {"46 Include takes them back into the store", nullptr,
       "ML 1 Shift [Flip] [Exc- lude] Shift [Flip] Shift [Flip] Shift [Inc- lude] Full Store Scene 2 2 Enter",
       Then(Says("SCENE STORED(#22)"), "Reset Shift CE Scene 2 2 PB1 Reset F0=255", PanAfterStore(42))},
      {"46 the flash key", nullptr, "", nullptr, "no panel key or soft key sends code 81"},
      {"46 Home puts the selection's parameters home", nullptr, "ML 1 Focus W2+8",
       Then(PanMoved(1), "ML 1 [Home]", [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 128); })},
      {"46 SUBM opens the submaster store", nullptr, "ML 1 Full ML 1 Subm", Cmd("Store: Submaster:")},
      {"46 Step UP sets the intensity up", nullptr, "ML 4 [Step UP]", Dimmers({0, 0, 0, 255})},
      {"46 Step DN sets it down", nullptr, "ML 4 Full ML 4 [Step DN]", Cell("4.zr")},
      {"46 Fan opens the fan", nullptr, "ML 1 Thru 4 [Fan]", On(screen::kFan)},
      {"46 Flip turns pan half a circle", nullptr, "ML 1 Shift [Flip]",
       [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 42); }},
      {"46 Param Control opens the parameter cells", nullptr, "ML 1 Shift [Param Control]",
       And(On(screen::kParameterCells), Cell("CWhl"))},
      {"46 Highlight opens flash and highlight", nullptr, "ML 1 [Highlight]",
       And(On(screen::kFlashAndHighlight), Cell("1.HiLt"))},
      {"46 Lowlight lowlights", nullptr, "ML 1 Shift [Lowlight]", And(On(screen::kFlashAndHighlight), Cell("1.LoLt"))},
      {"46 Active All takes the selected spots' stage levels", PlayingSpotThree, "ML 3 Shift [Active All]", HeldAfterThePlaybackGoesDown},
      {"46 Rem. Dim opens the Rem. Dim screen", nullptr, "ML 1 [Rem. Dim]", On(screen::kRemDim)},
      {"46 a key it does not name goes to the main screen's: SCENE", nullptr, "ML 1 Scene", On(screen::kScene)},

      // The parameter editor (47): a parameter chosen.
      {"47 a set key chooses the set", nullptr, "ML 1 Full Chan", And(Cmd("> Chn"), Says("Channel"))},
      {"47 a wheel moves the chosen parameter", nullptr, "ML 1 Full W1-6", Cell("1.98")},
      {"47 ZERO sets the chosen parameter to zero", nullptr, "ML 1 Full Zero", And(Cell("1.zr"), Dimmers({0, 0, 0, 0}))},
      {"47 Last Level gives back the last level after a step, which does not set it", nullptr,
       "ML 1 At 5 0 [Step UP]", Then(Dimmers({129, 0, 0, 0}), "[Last Level]", Dimmers({128, 0, 0, 0}))},
      {"47 Last Level gives back the last level after RELEASE, which does not set it", nullptr,
       "ML 1 At 5 0 [Rele- ase]", Then(Dimmers({0, 0, 0, 0}), "[Last Level]", Dimmers({128, 0, 0, 0}))},
      {"47 NEXT steps to the next spot on the parameter", nullptr, "ML 1 Full Next", Cmd("> Spot 2 Dimmer")},
      {"47 NEXT with the highlight on steps the highlight", nullptr, "ML 1 [Highlight] Full Next",
       Then(Cell("2.HiLt"), "", [](Console& c) { return !c.Shows("1.HiLt"); })},
      {"47 the keypad types the parameter's level", nullptr, "ML 1 Full 5", Cmd("> Spot 1 Dimmer 5")},
      {"47 ENTER goes home keeping the editor", nullptr, "ML 1 Full Enter",
       And([](Console& c) { return flow::AtHome(c); }, Dimmers({255, 0, 0, 0}))},
      {"47 Every opens the selection patterns", nullptr, "ML 1 Thru 4 Full [Every]", On(screen::kSelectionPattern)},
      {"47 COPY opens the grab from the stage", nullptr, "ML 1 Full Copy", On(screen::kGrabFromStage)},
      {"47 Exclude leaves the parameter out of the store", nullptr,
       "ML 1 Thru 2 Full [Exc- lude] ML 3 Full Store Scene 8 Enter",
       Then(Says("SCENE STORED(#8)"), "Reset Shift CE Scene 8 PB1 Reset F0=255", Dimmers({0, 0, 255, 0}))},
      {"47 Step UP steps the chosen parameter", nullptr, "ML 1 Color W1+2 [Step UP]",
       [](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)).value_or(0) >= 10; }); }},
      {"47 Fan opens the fan", nullptr, "ML 1 Thru 4 Full [Fan]", On(screen::kFan)},
      {"47 Flip turns pan half a circle", nullptr, "ML 1 Full Shift [Flip]",
       [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 42); }},
      {"47 Active All takes the stage levels", PlayingSpotThree, "ML 3 Full Zero Shift [Active All]", HeldAfterThePlaybackGoesDown},
      {"47 a key it does not name goes to the editor's: SCENE", nullptr, "ML 1 Full Scene", On(screen::kScene)},
      {"47 a key it does not name while Rem. Dim is on goes to the Rem. Dim screen's", nullptr, "", nullptr,
       "no key reaches it: Rem. Dim opens its own screen, which takes the keys itself"},

      // The library pick (48).
      {"48 a bank key chooses that bank's libraries", nullptr, "ML 1 Lib Color", Cmd("Lib Color")},
      // Library 2 holds spot 4's pan (the focus row stores by fixture): it
      // moves spot 4's pan, and its X stays chosen on the command line; then
      // the channel set is chosen and its cells show.
      {"48 a set key, libraries not locked: the library chosen, then the set", nullptr, "ML 4 Lib 2 Chan",
       And(And(PanMoved(4), Cmd("> Spot 4 X")), And(On(screen::kEditor), Cell("1.Ch")))},
      {"48 STORE stores the library typed", nullptr, "ML 1 Full Lib Store", Cmd("Store: Lib Focus")},
      {"48 NEXT chooses the next library", nullptr, "ML 1 Lib 1 Next", Cmd("Lib Focus 2")},
      {"48 the keypad types a library number", nullptr, "ML 1 Lib 2", Cmd("> Spot 1 Lib Focus 2")},
      {"48 ENTER with a typed library loads it onto the selection", nullptr, "ML 1 Lib 2 Enter",
       And(Cmd("Spot 1 X Lib Focus 2"), Cell("1.Lib"))},
      {"48 ENTER with none goes to the editor's ENTER", nullptr, "ML 1 Lib Enter",
       [](Console& c) { return c.ScreenId() == screen::kLibraryPick && !c.Shows("ILLEGAL"); }},
      {"48 BACK", nullptr, "", nullptr, "no key reaches it: the library pick's soft-key layers have no Back"},
      {"48 a key it does not name goes to the editor's: SCENE", nullptr, "ML 1 Lib Scene", On(screen::kScene)},

      // The effect copy to a parameter (50).
      {"50 a bank key pages the wheels' parameters", nullptr, "ML 1 Full Effect Shift [Sync] Color",
       And(On(screen::kEffectCopyToParameter), Cmd("Spot 1 CWhl"))},
      {"50 a key it does not name goes back and acts on the effects editor: FULL", nullptr,
       "ML 1 Effect 4 9 Enter Shift [Sync] Full", Cmd("Spot 1 Dimmer")},

      // The group's edit selection (51).
      {"51 the keypad adds a fixture to the group", nullptr, "Edit Group 1 ML 4", Cmd("Edit: Group 1 Spot 2 3 4")},
      {"51 MINUS takes the next number out", nullptr, "Edit Group 1 ML Minus 2", Cmd("Edit: Group 1 Spot 2 3 - 2")},
      {"51 PLUS after MINUS adds again", nullptr, "Edit Group 1 ML Minus Plus 4", Cmd("Edit: Group 1 Spot 2 3 4")},
      {"51 GROUP goes to the group screen", nullptr, "Edit Group 1 ML Group", On(screen::kGroup)},
      {"51 RELEASE releases the group's fixtures in the edit", nullptr, "Edit Group 1 ML Release",
       And(Cell("2.R"), Cell("3.R"))},
      {"51 Back << goes back to the group", nullptr, "Edit Group 1 ML [Back <<]",
       And(On(screen::kGroup), Says("Press 'Text' to name"))},
      {"51 MINUS ends with RESET: the group opens whole again", [](Console& c) { c.Keys("Edit Group 1 ML Minus"); c.Reset(); },
       "Edit Group 1 ML", Then(Cmd("Edit: Group 1 Spot 2 3"), "Reset Shift CE Group 1 Full", Dimmers({0, 255, 255, 0}))},

      // The group select (52).
      {"52 RESET goes back", nullptr, "Group Reset", [](Console& c) { return flow::AtHome(c); }},
      {"52 Back << goes back, dropping the number", nullptr, "Group 1 [Back <<]",
       [](Console& c) { return flow::AtHome(c); }},
      {"52 a bank key acts in the editor", nullptr, "Group Color", And(On(screen::kEditor), Cmd("> Group"))},
      {"52 a set key chooses the set", nullptr, "Group ML", Cmd("> Group Spot")},
      {"52 the paging wheel pages the groups", nullptr, "Group W3+2", Says("73.")},
      {"52 another wheel goes to the editor", nullptr, "Group W1+2", On(screen::kEditor)},
      {"52 a wheel with a typed group applies it", nullptr, "Group 1 W1+2", Cmd("> Spot 2 3")},
      {"52 FULL applies the typed group", nullptr, "Group 1 Full", Dimmers({0, 255, 255, 0})},
      {"52 CONTROL opens the spot control", nullptr, "Group Control", Says("NO SELECTION EXISTS")},
      {"52 GROUP with a typed group applies it", nullptr, "Group 1 Group", Then(Cmd("> Group 1"), "Full", Dimmers({0, 255, 255, 0}))},
      {"52 the keypad types a group", nullptr, "Group 1", Cmd("> Group 1")},
      {"52 COPY starts the group copy", nullptr, "Group 1 Copy", On(screen::kCopyGroup)},
      {"52 STORE with a typed number stores the selection as that group", nullptr, "ML 1 Group 5 Store",
       Then(Says("GROUP STORED(#5)"), "Reset Shift CE Group 5 Full", Dimmers({255, 0, 0, 0}))},
      {"52 TEXT names the typed group", nullptr, "Group 1 Text", Cmd("Group 1 Text:")},
      {"52 Highlight applies the typed group and highlights it", nullptr, "Group 1 [Highlight]",
       And(Cell("2.HiLt"), Cell("3.HiLt"))},
      {"52 a key it does not name acts on the screen before: SCENE", nullptr, "Group Scene", On(screen::kScene)},

      // The fan (81).
      {"81 a wheel fans the parameter: up from the first spot", nullptr, "ML 1 Thru 4 [Fan] W2+30",
       [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 128) && c.WaitForLevel(RigAddress(4, flow::kPan), 133); }},
      {"81 <- turns the fan round: it runs up from the last spot", nullptr, "ML 1 Thru 4 [Fan] [<-] W2+30",
       [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 133) && c.WaitForLevel(RigAddress(4, flow::kPan), 128); }},
      {"81 Mirror fans out from the middle", nullptr, "ML 1 Thru 4 [Fan] [Mirror <-->] W2+30",
       [](Console& c) {
         return c.WaitForLevel(RigAddress(1, flow::kPan), 131) && c.WaitForLevel(RigAddress(2, flow::kPan), 128) &&
                c.WaitForLevel(RigAddress(4, flow::kPan), 131);
       }},
      {"81 Back << ends the fan", nullptr, "ML 1 Thru 4 [Fan] [Back <<]", On(screen::kEditor)},
      {"81 O.K. ends the fan", nullptr, "ML 1 Thru 4 [Fan] [O.K.]", On(screen::kEditor)},
      {"81 Fan Mode toggles the FAN wheel", nullptr, "", nullptr,
       "the fan screen's own wheel fans either way: the FAN wheel shows on the editor's wheel (the table "
       "FanModeOnTheEditorsWheel below)"},
      {"81 a key it does not name goes to the parameter editor's: Full", nullptr, "ML 1 Thru 4 [Fan] [Full]",
       Dimmers({255, 255, 255, 255})},

      // The fixture-number entry (82): the editor hands the keypad to it.
      {"82 a typed spot puts its device type on the wheels", nullptr, "ML 2", Wheels("Dimmer|X|Y")},
      {"82 a wheel while typing", nullptr, "", nullptr,
       "no key reaches it: nothing enters screen 82, and the editor and the grabs hand it the keypad only"},
      {"82 a key it does not name", nullptr, "", nullptr, "no key reaches it, as above"},

      // Flash and highlight (88).
      {"88 RESET ends the highlight", nullptr, "ML 1 Full [Highlight] Reset",
       And(On(screen::kEditor), [](Console& c) { return c.WaitFor([&] { return !c.Shows("HiLt"); }); })},
      {"88 a fader sets the intensity of its fixture of the set; down again lets it go", nullptr,
       "ML 1 [Highlight] F2=255 F2=0 F1=64", Dimmers({0, 64, 0, 0})},
      {"88 RESET after the highlight went on to a parameter ends it: the next selection is plain",
       [](Console& c) {
         flow::Drive(c, "ML 1 [Highlight] Full Next");
         c.Reset();
       },
       "ML 1 Color W1+2 [Step UP]",
       [](Console& c) {
         return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)).value_or(0) >= 10; }) && !c.Shows("HiLt");
       }},
      {"88 BACK", nullptr, "", nullptr, "no key reaches it: the flash screen's soft-key layers have no Back"},
      {"88 a key it does not name goes to the editor's: Highlight again", nullptr, "ML 1 [Highlight] [Highlight]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("HiLt"); }); }},

      // Rem. Dim (89).
      {"89 Rem. Dim again ends it", nullptr, "ML 1 [Rem. Dim] [Rem. Dim]", On(screen::kEditor)},
      {"89 RESET ends it and resets the editor", nullptr, "ML 1 Full [Rem. Dim] Reset", Dimmers({0, 0, 0, 0})},
      {"89 BACK", nullptr, "", nullptr, "no key reaches it: the Rem. Dim screen's soft-key layers have no Back"},
      {"89 NEXT steps the Rem. Dim fixture", nullptr, "ML 1 Full [Rem. Dim] Next", And(On(screen::kRemDim), Cmd("> Spot 2"))},
      {"89 a key it does not name goes to the editor's: FULL", nullptr, "ML 1 [Rem. Dim] Full", Dimmers({255, 0, 0, 0})},

      // The parameter cells (90).
      {"90 a key it does not name goes to the parameter editor's: ZERO", nullptr, "ML 1 Full Shift [Param Control] Zero",
       Cell("1.zr")},

      // The selection patterns (114).
      {"114 Odds keeps the odd spots of the selection", nullptr, "ML 1 Thru 4 [Every] [Odds] Full",
       Dimmers({255, 0, 255, 0})},
      {"114 Even keeps the even spots", nullptr, "ML 1 Thru 4 [Every] [Even] Full", Dimmers({0, 255, 0, 255})},
      {"114 Third keeps every third spot", nullptr, "ML 1 Thru 4 [Every] [Third] Full", Dimmers({0, 0, 255, 0})},
      {"114 Back << returns to the editor with the selection", nullptr, "ML 1 Thru 4 [Every] [Back <<]",
       And(On(screen::kEditor), Cmd("> Spot 1"))},
      {"114 a key the patterns do not take acts on the editor", nullptr, "ML 1 Thru 4 [Every] Full",
       Dimmers({255, 255, 255, 255})},

      // Grab from the editor (117): a copy waits for its fixtures.
      {"117 a set key chooses the set to grab", nullptr, "Copy Scene 1 Chan ML 3", Cmd("Copy Spot 3")},
      {"117 SCENE goes on as the main screen's SCENE", nullptr, "Copy Scene 1 ML 3 Scene", On(screen::kScene)},
      {"117 NEXT steps the fixtures", nullptr, "Copy Scene 1 ML Next", Says("NO SELECTION EXISTS")},
      {"117 the keypad types a fixture", nullptr, "Copy Scene 1 ML 3", Cmd("Copy Scene 1 Spot 3")},
      {"117 ENTER ends the grab in the editor", nullptr, "Copy Scene 1 ML 3 Enter", On(screen::kEditor)},
      {"117 a key it does not name goes to the main screen's: GROUP", nullptr, "Copy Scene 1 ML Group",
       Cmd("Copy Group")},
      {"117 a bank key, a wheel, AT", nullptr, "", nullptr,
       "pressed in the fixture editor keys table, on the spots' levels at once: \"grab from the editor: AT takes "
       "every parameter of the selected spot\", \"... SHIFT + COLOR takes the colour bank only\", \"... a wheel "
       "takes the parameter on it only\", \"... COLOR without SHIFT chooses the wheels' bank and takes nothing\""},

      // Grab from the stage (118).
      {"118 a set key starts a new selection", nullptr, "ML 1 Full Copy ML 2", Cmd("> Spot 2")},
      {"118 SCENE chooses a scene as the source", nullptr, "ML 1 Full Copy Scene", On(screen::kExchangeScene)},
      {"118 CHASE chooses a chase as the source", nullptr, "ML 1 Full Copy Chase", On(screen::kExchangeChase)},
      {"118 the keypad types a fixture", nullptr, "ML 1 Full Copy 2", Cmd("> 2")},
      {"118 ENTER takes the stage into the editor and goes home", nullptr, "ML 1 Full Copy Enter",
       [](Console& c) { return flow::AtHome(c); }},
      {"118 a key it does not name goes to the parameter editor's: GROUP", nullptr, "ML 1 Full Copy Group",
       On(screen::kGroupSelect)},
      {"118 BACK", nullptr, "", nullptr, "no key reaches it: the grab's soft-key layer has no Back"},
      {"118 a bank key, a wheel, AT", nullptr, "", nullptr,
       "pressed in the fixture editor keys table, on the spots' levels once the playback is down: \"grab from the "
       "stage: AT takes every parameter of the selected spot\", \"... SHIFT + COLOR takes the colour bank only\", "
       "\"... a wheel takes the parameter on it only\", \"... COLOR without SHIFT chooses the wheels' bank and takes "
       "nothing\""},

      // The times of the selected parameters (120).
      {"120 RELEASE sets the fade to 0, which reads Rels.", nullptr, "ML 1 Time 3 [Rele- ase]",
       Cmd("> Spot 1 Fade-In Rels.")},
      {"120 TIME turns to the delay, none yet", nullptr, "ML 1 Full Time 3 Time",
       And(On(screen::kParameterTimes), Cmd("> Spot 1 Dimmer Delay-In ---"))},
      {"120 ENTER stores them and ends the selection", nullptr, "ML 1 Time 3 Enter", Cmd("> Spot Fade-In ---")},

      {"46 DELETE opens the address patch: no address chosen", nullptr, "ML 1 Delete",
       And(On(screen::kDmxAddressPatch), Says("ILLEGAL ADDRESS"))},

      // The U-keys as number keys, from here on.
      {"46 a U-key selects its fixture", flow::UKeysAsNumberKeys, "ML U2 Full", Dimmers({0, 255, 0, 0})},
      {"47 U-key: a key it does not name goes to the editor's", nullptr, "ML 1 Full U3 Full", Dimmers({255, 0, 255, 0})},
      {"48 a U-key loads its library", nullptr, "ML 1 Lib U2", And(Cmd("Lib Focus 2"), Cell("1.Lib"))},
      {"50 a U-key copies the effect to its parameter and goes back to the effects editor", nullptr,
       "ML 1 Effect 4 9 Enter Shift [Sync] U1", And(On(screen::kEffectsEditor), Cell("1.EF"))},
      // The command line draws 2 through 4 with the thru arrow between,
      // which reads as "2 4" here. Stored, the group lights spots 2 to 4; a
      // second U4 takes spot 4 out again and leaves group 1 as it was.
      {"51 a U-key adds its fixture to the group", nullptr, "Edit Group 1 ML U4",
       Then(Cmd("Edit: Group 1 Spot 2 4"), "Store Reset Shift CE Group 1 Full",
            Then(Dimmers({0, 255, 255, 255}), "Reset Shift CE Edit Group 1 ML U4",
                 Then(Cmd("Edit: Group 1 Spot 2 3"), "Store", Says("GROUP STORED(#1)"))))},
      // The group select keeps the page an earlier row turned to. The wheel
      // turns whole fader pages of 24 groups and SHIFT + PAGE the half shown,
      // so the built-in groups (61 on) come back as the second half of 49.
      {"52 a U-key selects the group of its cell",
       [](Console& c) {
         flow::Drive(c, "Group");
         for (int turn = 0; turn < 12 && !(c.Settle() && c.Shows("66.All")); ++turn)
           flow::Drive(c, c.Shows("49.") ? "Shift PageUp" : "W3-1");
       },
       "U6 Full", And(Cmd("Spot 1 4"), Dimmers({255, 255, 255, 255}))},
      {"90 a U-key chooses its parameter", nullptr, "ML 1 Shift [Param Control] U2 Full",
       [](Console& c) { return c.WaitForCommandLine("Spot 1 X") && c.WaitForLevel(RigAddress(1, flow::kPan), 255); }},
  };
  Console console;
  Build(console);
  if (HasFatalFailure()) return;
  flow::RunKeyTable(console, rows, Between);
}

// Libraries locked (for the rows after it): on the library pick a typed
// number is a fixture number.
void LibrariesLocked(Console& c) {
  Build(c);
  c.Keys("Lib");
  EXPECT_TRUE(c.SoftKey("Lock Libraries")) << c.Describe();
  c.Reset();
}

TEST(EditorScreensKeysTable, LibraryPickWithLibrariesLocked) {
  Row rows[] = {
      {"48 locked: the keypad types a fixture, which joins the selection", nullptr, "ML 1 Lib 2 Full",
       And(Cmd("> Spot 1 2"), Dimmers({255, 255, 0, 0}))},
      {"48 locked: a set key chooses the set and stays on the library pick", nullptr, "ML 1 Lib Chan",
       And(On(screen::kLibraryPick), Cmd("> Chn Lib Focus"))},
  };
  flow::RunKeyTableOnNewConsole(rows, LibrariesLocked);
}

// A row that changes group 1 for the rows after it, on a console of its own.
TEST(EditorScreensKeysTable, StoreOnTheGroupsEditSelection) {
  Row rows[] = {
      {"51 STORE stores the group as edited", nullptr, "Edit Group 1 ML 4 Store",
       Then(Says("GROUP STORED(#1)"), "Reset Shift CE Group 1 Full", Dimmers({0, 255, 255, 255}))},
  };
  flow::RunKeyTableOnNewConsole(rows, Build);
}

// The editor's wheel fans while the FAN wheel is on ("Fan Mode" on the fan
// screen), until FULL, ON, ZERO, AT or a level soft key in the editor; the
// flag outlives RESET, so FULL starts every row with it off.
TEST(EditorScreensKeysTable, FanModeOnTheEditorsWheel) {
  // Pan spread up from spot 1 (as the fan screen's own wheel spreads it), or
  // moved alike on every spot.
  const Effect fanned = [](Console& c) {
    return c.WaitForLevel(RigAddress(1, flow::kPan), 128) && c.WaitForLevel(RigAddress(4, flow::kPan), 133);
  };
  const Effect alike = [](Console& c) {
    return c.WaitFor([&] {
      for (int spot = 1; spot <= flow::kRigSpots; ++spot)
        if (c.Level(RigAddress(spot, flow::kPan)) != 135) return false;
      return true;
    });
  };
  Row rows[] = {
      {"81 Fan Mode, then O.K.: the editor's wheel fans", nullptr, "ML 1 Thru 4 [Fan] [Fan Mode] [O.K.] W2+30", fanned},
      {"81 Fan Mode, then ENTER: a new selection's wheel fans", nullptr,
       "ML 1 Thru 4 [Fan] [Fan Mode] Enter ML 1 Thru 4 W2+30", fanned},
      {"81 Fan Mode twice: the editor's wheel moves the spots alike", nullptr,
       "ML 1 Thru 4 [Fan] [Fan Mode] [Fan Mode] [O.K.] W2+30", alike},
      {"46 FULL ends the FAN wheel", nullptr, "ML 1 Thru 4 [Fan] [Fan Mode] [O.K.] Full Enter ML 1 Thru 4 W2+30",
       alike},
  };
  Console console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  flow::RunKeyTable(console, rows, [](Console& c) {
    c.Reset();
    flow::Drive(c, "ML 1 Full");
    c.Reset();
  });
}

}  // namespace
