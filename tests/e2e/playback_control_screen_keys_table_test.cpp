// The keys of the playback control screen (PAUSE, ARROW, FREE), of SELECT
// onto playbacks, of spot control and of the tip pages, one row a key, each
// pressed on the moving-light rig and read where a user sees it: the
// playback cells, the levels, the screen that follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 and 2 hold channels 1 and 2, chase 1 channels 3 and 4.
void BuildShow(Console& c) {
  flow::StoreChannelScenes(c, 2);
  flow::StoreChannelChase(c, 1, {3, 4});
}

// Scene 1 on playback 1, scene 2 on playback 2, chase 1 on playback 3, each
// with its fader at full.
void ThreePlaybacks(Console& c) {
  flow::PlayOnPlayback(c, "Scene 1", 1);
  flow::PlayOnPlayback(c, "Scene 2", 2);
  flow::PlayOnPlayback(c, "Chase 1", 3);
  c.WaitForLevel(2, 255);
}

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}

TEST(PlaybackControlScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Playback control (53).
      {"PAUSE then a select key holds that playback and goes back", ThreePlaybacks, "Pause PB3",
       [](Console& c) { return c.WaitForText("3.HC1") && AtHome(c); }},
      {"FREE then a select key releases that playback", ThreePlaybacks, "Free PB1",
       [](Console& c) { return c.WaitForLevel(1, 0) && c.WaitForLevel(2, 255) && !c.Shows("1. S1") && AtHome(c); }},
      {"FREE, PB, a range of playbacks and ENTER release the playbacks in it", ThreePlaybacks, "Free Pb 1 Thru 2 Enter",
       [](Console& c) { return c.WaitForLevel(1, 0) && c.WaitForLevel(2, 0) && c.WaitForText("3. C1") && AtHome(c); }},
      {"All on the FREE screen releases every playback", ThreePlaybacks, "Free [All]",
       [](Console& c) { return c.WaitForLevel(1, 0) && c.WaitForLevel(2, 0) && !c.Shows("3. C1"); }},
      {"All on the ARROW screen turns every playback, those fading out after ALL OFF too, which fade out",
       [](Console& c) {
         ThreePlaybacks(c);
         flow::Drive(c, "[All Off]");
       },
       "Arrow [All]", [](Console& c) { return c.WaitForLevel(1, 0) && c.WaitForLevel(2, 0) && c.WaitForLevel(3, 0); }},
      {"Hold All on the PAUSE screen holds every playback", ThreePlaybacks, "Pause [Hold All]",
       [](Console& c) { return c.WaitForText("1.HS1") && c.WaitForText("3.HC1"); }},
      {"BACK on the PAUSE screen goes back", ThreePlaybacks, "Pause [Back <<]", AtHome},
      {"a key other than a select key is taken once, then leaves and acts where it went back to", ThreePlaybacks,
       "Pause Scene Scene", [](Console& c) { return c.WaitForText("1.Scene"); }},

      // SELECT onto playbacks (54).
      {"a select key loads the selected scenes on it and the next playback", nullptr, "Scene 1 Thru 2 PB19",
       [](Console& c) { return c.WaitForText("19. S1") && c.WaitForText("20. S2") && AtHome(c); }},
      {"PB, a playback typed and ENTER load the selected scene there", nullptr, "Scene 1 Pb 5 Enter",
       [](Console& c) { return c.WaitForText("5. S1"); }},
      {"BACK on the playback choice returns to the scene screen", nullptr, "", nullptr,
       "no key sends BACK there: the playback choice shows the main screen's soft keys, which have no Back, and "
       "the panel's Back key is the crossfader's"},

      // Spot control (55) and the tip pages (5).
      {"BACK on the spot control screen goes back", nullptr, "ML 1 Control [Back <<]", AtHome},
      {"a spot control command's key applies it to the selected spots", nullptr, "", nullptr,
       "the rig's FlowSpot has no spot control commands: screen 55 shows no command to press"},
      {"the tip page's keys: wheel, next tip, tip at start, others", nullptr, "", nullptr,
       "the tip page opens only as the console starts with tips on; no key opens it"},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
