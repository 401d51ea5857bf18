// Which key reaches which action on the park and test screen, a scene's
// park screen, the DMX address patch, the scroller and external address
// screen, the text entry, the question and the notice pages: one row a key
// code of each screen's list, pressed on the moving-light rig and read where
// a user sees it (the levels, the command line, the answer, the screen that
// follows). The actions themselves are rows of the park, CE and DIM, and
// text entry tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scene 1 holds channel 1 at full, group 1 spots 2 and 3; the U-keys are
// number keys.
void BuildShow(Console& c) {
  flow::StoreChannelScenes(c, 1);
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  flow::UKeysAsNumberKeys(c);
}

void Park(Console& c) { c.Keys("Park"); }
// Every spot's dimmer at full, and the park screen on the spots.
void LitSpotsToPark(Console& c) { c.Keys("ML 1 Thru 4 Full Park ML"); }
void ParkChannels(Console& c) { c.Keys("Park Chan"); }
void ParkScene(Console& c) { flow::Drive(c, "Park [Scene]"); }
// DMX address 5 tested at 204.
void TestAddressFive(Console& c) {
  flow::Drive(c, "Park 5 [Test]");
  c.WaitForLevel(5, 204);
}
// Channel 24 moved into the DMX address patch (112).
void AddressPatch(Console& c) { c.Keys("Chan 2 4 Extra"); }
// Then address 30 and the scroller and external address screen (113). (CHAN
// there without an address would show the fourth port: the port of no
// address.)
void ScrollerPatch(Console& c) { c.Keys("Chan 2 4 Extra 3 0 Chan"); }

// The number of the cell above U-key `key` (the cells' numbers run on from
// the first on show); 0 with no cells.
int UnderUKey(Console& c, int key) {
  const std::vector<flow::LcdCell> cells = c.Screen().Cells();
  return cells.empty() ? 0 : std::atoi(cells.front().text.c_str()) + key - 1;
}
// PATCH SUCCESSFUL, and then channel `channel` lights address 30; address 30
// is unpatched again for the rows after.
bool PatchedOnThirty(Console& c, int channel) {
  const bool patched = c.WaitForText("PATCH SUCCESSFUL");
  c.Keys("Reset Chan " + flow::Digits(channel) + " Full");
  const bool lit = c.WaitForLevel(30, 255);
  flow::Drive(c, "Reset Delete Extra 3 0 Enter [O.K.] Reset");
  return patched && lit;
}
bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}
bool OnPark(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Park Dimmer"; });
}
bool OnAddressPatch(Console& c) { return flow::ShowsSoftKeys(c, {"Next Port", "Clear", "Set"}) && c.WaitForCommandLine("Dimmer"); }
bool OnScrollerPatch(Console& c) {
  return flow::ShowsSoftKeys(c, {"Scroller Address", "Clear", "Set"}) && !flow::ShowsSoftKeys(c, {"Next Port"});
}
// PARKED, and then after RESET the spots' dimmers send `dimmers`; everything
// is unparked again for the rows after.
bool ParkedSpots(Console& c, const std::array<int, flow::kRigSpots>& dimmers) {
  const bool said = c.WaitForText("PARKED");
  c.Keys("Reset");
  const bool held = c.WaitFor([&] { return flow::RigShows(c, flow::kDimmer, dimmers); });
  flow::Drive(c, "Park [UnPark All] [O.K.] Reset");
  return said && held && c.WaitFor([&] { return flow::RigShows(c, flow::kDimmer, {0, 0, 0, 0}); });
}
// FULL on the address picked: the address cells mark it (its level goes out
// only while it is tested).
std::function<bool(Console&)> FullOn(std::string picked) {
  return [=](Console& c) { return c.WaitForCommandLine(picked) && c.WaitForText("FL"); };
}
std::function<bool(Console&)> LevelIs(int address, int level) {
  return [=](Console& c) { return c.WaitForLevel(address, level); };
}
// The answer, then after RESET the address still sends `level`: it is
// parked; everything is unparked again for the rows after.
std::function<bool(Console&)> ParkedAt(int address, int level) {
  return [=](Console& c) {
    const bool said = c.WaitForText("PARKED");
    c.Keys("Reset");
    const bool held = c.WaitForLevel(address, level);
    flow::Drive(c, "Park [UnPark All] [O.K.] Reset");
    return said && held && c.WaitForLevel(address, 0);
  };
}

TEST(ParkAndPatchScreenHandlersTable, EveryListedKeyReachesItsAction) {
  Row rows[] = {
      // Park and test (74).
      {"with a set chosen, a number typed is taken as the fixture before the next key", ParkChannels, "3 Full",
       LevelIs(3, 255)},
      {"without a set, a number typed is taken as the DMX address before the next key", Park, "7 Full",
       FullOn("Dimmer 7")},
      {"an address beyond 512 answers ILLEGAL ADDRESS and is dropped", Park, "6 0 0 Full",
       [](Console& c) { return c.WaitForText("ILLEGAL ADDRESS") && c.CommandLine().find("600") == std::string::npos; }},
      {"RESET (1) clears the test levels and goes home", TestAddressFive, "Reset",
       [](Console& c) { return c.WaitForLevel(5, 0) && AtHome(c); }},
      {"CHAN, ML, EXTRA (4) choose the set", Park, "ML 2", flow::CommandShows("Spot 2")},
      {"SCENE (5) opens the scenes to park", Park, "Scene",
       [](Console& c) { return c.WaitForText("1.Scene") && c.Screen().Zone(3) == "UnPark All"; }},
      {"the wheel (12) moves the tested address's level", TestAddressFive, "W1+21", LevelIs(5, 224)},
      {"ZERO, ON, FULL (22) set the level", TestAddressFive, "Zero", LevelIs(5, 0)},
      {"the level soft keys (84) set it too", TestAddressFive, "[Full]", LevelIs(5, 255)},
      {"NEXT, PREV, +, - (25) step: PREV tests the address before", TestAddressFive, "Prev",
       [](Console& c) { return c.WaitFor([&] { return c.Level(4) > 0; }) && c.WaitForLevel(5, 0); }},
      {"GROUP (26) is the GROUP key: it opens the groups, and PARK there parks the group chosen", LitSpotsToPark,
       "Group",
       [](Console& c) {
         const bool opened = flow::OnScreen(c, screen::Id::kGroupSelect) && c.WaitForText("61.All");
         flow::Drive(c, "1 Enter Park");
         return opened && ParkedSpots(c, {0, 255, 255, 0});
       }},
      {"PARK (27) parks the selection", Park, "7 Full Park", ParkedAt(7, 255)},
      {"ENTER (49) parks the selection", Park, "7 Full Enter", ParkedAt(7, 255)},
      {"STORE (74) parks the selection", Park, "7 Full Store", ParkedAt(7, 255)},
      {"UnPark All, Park, UnPark (120) run their command", Park, "7 Full [Park]", ParkedAt(7, 255)},
      {"the keypad (41) types the number", Park, "1 2", flow::CommandShows("Dimmer 12")},
      {"a U-key (54) picks its address", Park, "U6 Full", FullOn("Dimmer 6")},
      {"EXTRA (110) switches to DMX addresses", ParkChannels, "Extra 3", flow::CommandShows("Dimmer 3")},
      {"Park Dimmer (128) switches to DMX addresses", ParkChannels, "[Park Dimmer] 3",
       flow::CommandShows("Dimmer 3")},
      {"Test (129) lights the address picked at the test level", Park, "5 [Test]", LevelIs(5, 204)},
      {"O.K. (156) enters the park screen again, the test going on", TestAddressFive, "[O.K.]",
       [](Console& c) { return OnPark(c) && c.WaitForLevel(5, 204); }},
      {"any other key goes to the common keys: SETUP opens setup", Park, "Setup",
       flow::CommandShows("Select Operation:")},
      {"Back (77) goes to the common keys: back to the screen before", Park, "[Back <<]", AtHome},
      {"the second page's keys: the FAN directions (131), Fan Mode (152), On (84), Back, O.K.", nullptr, "", nullptr,
       "no key turns the park screen to its second page: PARK always opens it on the first (a possible missing key)"},

      // A scene's park (80).
      // The wheel (12) is a row of park_and_test_screen_keys_table_test.cpp.
      {"PARK (27) parks the scene chosen", ParkScene, "1 Park",
       [](Console& c) {
         const bool said = c.WaitForText("SCENE PARKED");
         c.Keys("Reset");
         const bool held = c.WaitForLevel(1, 255);
         flow::Drive(c, "Park [Scene] 1 [UnPark] Reset");
         return said && held && c.WaitForLevel(1, 0);
       }},
      {"UnPark All, Park, UnPark (120) run their command", ParkScene, "1 [UnPark]",
       flow::Says("SCENE REMOVED FROM PARKING")},
      {"a U-key (54) chooses its scene", ParkScene, "U1", flow::CommandShows("Scene 1")},
      {"BACK (77) returns to the park screen", ParkScene, "[Back <<]", OnPark},
      {"O.K. (156) enters the scene's park again", ParkScene, "1 [O.K.]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "UnPark All"; }) && c.WaitForText("1.Scene"); }},
      {"any other key goes to the common keys: SETUP opens setup", ParkScene, "Setup",
       flow::CommandShows("Select Operation:")},
      {"the second page's keys: UnPark All, UnPark, Park (120), Park Dimmer, Next Port, Test, Scene, Full, Zero",
       nullptr, "", nullptr,
       "no key turns a scene's park to its second page: SCENE always opens it on the first (a possible missing key)"},

      // The DMX address patch (112).
      {"a number typed is taken as the address before the next key", AddressPatch, "3 0 Next",
       flow::CommandShows("Dimmer 31")},
      {"an address beyond 512 answers ILLEGAL ADDRESS and is dropped", AddressPatch, "6 0 0 Next",
       [](Console& c) { return c.WaitForText("ILLEGAL ADDRESS") && c.CommandLine().find("600") == std::string::npos; }},
      {"CHAN, ML, SHIFT + EXTRA (4) open the scroller and external addresses", AddressPatch, "3 0 ML", OnScrollerPatch},
      {"PREV (25) steps the address back", AddressPatch, "3 0 Prev", flow::CommandShows("Dimmer 29")},
      {"a wheel press (33) steps the port", nullptr, "", nullptr,
       "the panel's wheels are turned, not pressed, by the harness's panel"},
      {"the keypad (41) types the address", AddressPatch, "3 0", flow::CommandShows("Dimmer 30")},
      {"ENTER (49) patches the selection there", AddressPatch, "3 0 Enter",
       [](Console& c) { return PatchedOnThirty(c, 24); }},
      {"STORE (74) patches the selection there", AddressPatch, "3 0 Store",
       [](Console& c) { return PatchedOnThirty(c, 24); }},
      {"1 to 1 (74) patches the channel on the address of its own number", [](Console& c) {
         flow::Drive(c, "Delete Extra 2 4 Enter [O.K.] Reset");
         AddressPatch(c);
       },
       "[1 to 1]",
       [](Console& c) {
         const bool patched = c.WaitForText("PATCH SUCCESSFUL");
         c.Keys("Reset Chan 2 4 Full");
         return patched && c.WaitForLevel(24, 255);
       }},
      {"Auto (74) on the spots' page places the spot from the first address: over the dimmers there it asks first",
       [](Console& c) { c.Keys("ML 1 Extra"); }, "[Auto]",
       flow::ShowsThen("PATCH EXISTS", "[Cancel]", flow::Says("OPERATION CANCELLED"))},
      {"Extern (71) on the spots' page, none with an external address, answers NO EXTERNALS SELECTED",
       [](Console& c) { c.Keys("ML 1 Extra"); }, "[Extern]", flow::Says("NO EXTERNALS SELECTED")},
      {"a U-key (54) picks the address of the cell above it", AddressPatch, "",
       [](Console& c) {
         const int address = UnderUKey(c, 7);
         c.Keys("U7");
         return c.WaitForCommandLine("Dimmer " + std::to_string(address));
       }},
      {"Scroller (71) with no channel that has a scroller answers NO SCROLLERS SELECTED", AddressPatch, "[Scroller]",
       flow::Says("NO SCROLLERS SELECTED")},
      {"DELETE (72) asks before it clears the address", AddressPatch, "3 0 Delete [Cancel]",
       flow::Says("OPERATION CANCELLED")},
      {"BACK (77) goes on to the fixture address menu", AddressPatch, "[Back <<]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Scroller Address", "Scroller", "Next Port"}); }},
      {"BACK (77) returns to the patch wizard when it opened the patch", [](Console& c) {
         flow::OpenPatchScreen(c, true);
         c.Keys("Extra");
       },
       "[Back <<]", [](Console& c) { return flow::ShowsSoftKeys(c, {"Wizard", "Device"}) && c.WaitForCommandLine("Patch Select"); }},
      {"EXTRA (110) does nothing there", AddressPatch, "3 0 Extra",
       [](Console& c) { return OnAddressPatch(c) && c.WaitForCommandLine("Dimmer 30"); }},
      {"any other key goes home and acts there: SCENE", AddressPatch, "Scene", flow::Says("1.Scene")},

      // The scroller and external addresses (113).
      {"a number typed is taken as the fixture before the next key", ScrollerPatch, "2 3 Next", OnAddressPatch},
      {"CHAN, ML, EXTRA (4) choose the set", ScrollerPatch, "ML", flow::Says("1.FS")},
      {"NEXT, PREV, +, - (25) step the address and return to the DMX address patch", ScrollerPatch, "Next",
       OnAddressPatch},
      {"the keypad (41) types the fixture's number", ScrollerPatch, "2 3", flow::CommandShows(" 23")},
      {"ENTER (49) patches the fixture selected on the address selected", ScrollerPatch, "Enter",
       [](Console& c) { return PatchedOnThirty(c, 24); }},
      {"a U-key (54) picks the fixture of the cell above it: ENTER then patches it too", ScrollerPatch, "",
       [](Console& c) {
         const int fixture = UnderUKey(c, 5);
         c.Keys("U5 Enter");
         return fixture > 0 && PatchedOnThirty(c, fixture);
       }},
      {"Clear (72) asks before it unpatches the fixtures", ScrollerPatch, "[Clear] [Cancel]",
       flow::Says("OPERATION CANCELLED")},
      {"EXTRA (110) does nothing there", ScrollerPatch, "Extra", OnScrollerPatch},
      {"Set (74) patches the fixture selected on the address selected", ScrollerPatch, "[Set]",
       [](Console& c) { return PatchedOnThirty(c, 24); }},
      {"any other key goes home and acts there: SCENE", ScrollerPatch, "Scene", flow::Says("1.Scene")},
      {"Scroller Address (28) goes home and acts there: it opens setup", ScrollerPatch, "[Scroller Address]",
       flow::CommandShows("Select Operation:")},
      {"Back (77) goes home and acts there: back to the DMX address patch", ScrollerPatch, "[Back <<]",
       [](Console& c) { return OnAddressPatch(c) && c.WaitForCommandLine("Dimmer 30"); }},
      {"External Address (28) on the second page", nullptr, "", nullptr,
       "the set keys open the screen on its first page for every set, so the same key shows as Scroller Address"},

      // Text entry (3): characters (11), the cursor wheel (12), the letter
      // keys (65) and a key that ends the entry are rows of
      // text_loop_pattern_screen_keys_table_test.cpp.
      {"the cursor step (88) moves the cursor", nullptr, "", nullptr,
       "no soft key, panel key or PC key of the text entry sends it"},
      // The question (4): while it shows it takes the keys itself.
      {"O.K. (74) answers the question yes", Park, "[UnPark All] [O.K.]", flow::Says("UNPARKED ALL")},
      {"Cancel (77) answers it no", Park, "[UnPark All] [Cancel]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("ARE YOU SURE?"); }) && OnPark(c) && !c.Shows("UNPARKED ALL"); }},
      {"a key that reaches the question screen by another road asks again", nullptr, "", nullptr,
       "while a question is open it takes the keys itself; no key a user has reaches the screen's handler"},
      // YES and NO (the second page) are rows of the table on a new show
      // below; the notice and tip pages (5) of the table on a console started
      // with tips on.
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
  // On a console of their own: the port and the scroll they leave stay.
  Row wheel[] = {
      {"on the DMX address patch SHIFT + the wheel (12) steps the port back: from port 1 to port 4", AddressPatch,
       "Shift W2+1 Next",
       [](Console& c) {
         const bool stepped = c.WaitForCommandLine("Dimmer 1537");
         flow::Drive(c, "[Next Port]");  // port 1 again for the rows after
         return stepped;
       }},
      {"on the DMX address patch Next Port (124) picks the next port's addresses", AddressPatch, "[Next Port] 5 Next",
       flow::CommandShows("Dimmer 518")},
      {"on the park screen Next Port (124) picks the next port's addresses", Park, "[Next Port] 2 [Test]",
       LevelIs(514, 204)},
      {"on the DMX address patch the wheel (12) scrolls the DMX addresses", AddressPatch, "W2+3",
       [](Console& c) {
         return c.WaitFor([&] {
           const std::vector<flow::LcdCell> cells = c.Screen().Cells();
           return !cells.empty() && cells.front().text.rfind("1.", 0) != 0;
         });
       }},
  };
  flow::RunKeyTableOnNewConsole(wheel, BuildShow);
}

// The question's NO and YES, asked of a new show's first patch only ("USE
// WIZARD?"): a new show for each answer.
TEST(ParkAndPatchScreenHandlersTable, TheQuestionsSecondPageAnswers) {
  Row rows[] = {
      {"YES (74) answers yes: the patch wizard runs", nullptr, "Setup [Create And Patch] [YES]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"More..."}) && c.WaitForText("WIZARD"); }},
      {"NO (77) answers no: the patch screen opens without the wizard", nullptr, "Setup [Create And Patch] [NO]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Wizard", "Device"}); }},
  };
  for (Row& row : rows) {
    Console console(Console::Show::kNew);
    Row one[] = {row};
    flow::RunKeyTable(console, one, flow::ResetBetweenRows);
  }
}

// The tip pages (5) show only as the console starts with tips on: a console
// of its own process, started again whenever a row has left the tips.
TEST(ParkAndPatchScreenHandlersTable, EveryKeyOfTheTipPagesGoesToTheTipsKeys) {
  using Tips = flow::FlowConsole;
  std::string before;  // the tip shown before the row's keys
  auto shown = [&](Tips& c) { before = c.MainArea(); };
  auto home = [](Tips& c) { return c.WaitForCommandLine(">") && c.WaitFor([&] { return c.Screen().Zone(10) == "Display"; }); };
  flow::KeyRow<Tips> rows[] = {
      {"Next (88) turns to the next tip", shown, "[Next]",
       [&](Tips& c) { return c.WaitFor([&] { return c.MainArea() != before && c.Shows("DID YOU KNOW?"); }); }},
      {"No Tips At Start (127) shows the same tip again (and, pressed twice, tips stay on at start)", shown,
       "[No Tips At Start]",
       [&](Tips& c) {
         c.Settle();
         const bool same = c.MainArea() == before;
         flow::Drive(c, "[No Tips At Start]");
         return same;
       }},
      {"a wheel (12) scrolls a long tip",
       [](Tips& c) {
         for (int i = 0; i < 16 && !c.Shows("RATE ON GRAND MASTER"); ++i) flow::Drive(c, "[Next]");
       },
       "W3-2",
       [](Tips& c) { return c.WaitFor([&] { return !c.Shows("DID YOU KNOW?") && c.Shows("RATE ON GRAND MASTER"); }); }},
      {"External Address (28) leaves the tips for the main screen", nullptr, "[External Address]", home},
      {"O.K. (77) leaves the tips for the main screen", nullptr, "[O.K.]", home},
      {"Scroller Address (28) on the notice page", nullptr, "", nullptr,
       "only the tips open screen 5, always on their own page: the notice page (the first) shows on no road"},
  };
  Tips console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::Drive(console, "Setup [System Options] [Behavior] [No Tips At Start] Setup");
  flow::RunKeyTable(console, rows, [](Tips& c) {
    if (c.Shows("DID YOU KNOW?")) return;
    ASSERT_TRUE(c.Restart()) << c.Describe();
    ASSERT_TRUE(c.WaitForText("DID YOU KNOW?")) << c.Describe();
  });
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
