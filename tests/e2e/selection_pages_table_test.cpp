// The cells of the object screens and of the playback grid, one row for
// each way a page of cells is filled, read on the LCD of the moving-light
// rig.
#include <gtest/gtest.h>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scene 1 (channel 5) on playback 1, its fader up; scene 5 (channel 6)
// named "Wash".
void BuildShow(Console& c) {
  c.Fader(0, 255);
  // The answer text carries the stored scene's number, so a store under another number fails here.
  flow::KeysAnswer(c, "Chan 5 Full Store 1 Enter", "SCENE STORED(#1)");
  // Reset first clears channel 5 from the editor, so scene 5 holds channel 6 alone.
  flow::KeysAnswer(c, "Reset Chan 6 Full Store 5 Enter", "SCENE STORED(#5)");
  // Scene 1 goes onto playback 1, then Text opens the name entry for scene 5.
  c.Keys("Reset Scene 1 PB1 Reset Scene 5 Text");
  // Typing waits until the text entry shows, so no letter is lost before it opens.
  ASSERT_TRUE(c.WaitForText("abc1")) << c.Describe();
  c.Type("Wash");
  ASSERT_TRUE(c.SoftKey("O.K.")) << c.Describe();
}

TEST(SelectionPagesTable, EveryPageShowsWhatItsRowSays) {
  // Each row gives its description, a step before the keys (none when null), the keys pressed and
  // the check of what the screen then shows.
  Row rows[] = {
      {"object cells list the stored objects by name", nullptr, "Scene",
       [](Console& c) { return c.WaitForText("1.Scene") && c.WaitForText("5.Wash") && c.WaitForText("2."); }},
      {"effect cells begin with the built-in effects", nullptr, "Effect",
       [](Console& c) { return c.WaitForText("49.Circle") && c.WaitForText("50.Scan"); }},
      {"group cells begin with the built-in groups and the device groups", nullptr, "Group",
       [](Console& c) { return c.WaitForText("61.All") && c.WaitForText("62.Even"); }},
      {"the playback grid shows what each playback holds", nullptr, "",
       [](Console& c) {
         // Scene 1 on playback 1 reads "1. S1"; the held state marks it "1.HS1".
         const bool shown = c.WaitForText("1. S1");
         flow::Drive(c, "Pause [Hold All]");
         const bool held = c.WaitForText("1.HS1");
         // Go All runs whatever the earlier checks gave, so the playbacks are released again
         // before the grid is read a last time.
         flow::Drive(c, "Pause [Go All]");
         return shown && held && c.WaitForText("1. S1");
       }},
      {"a colour library page shows the colour presets from 61", nullptr, "Lib Color PageUp PageUp",
       [](Console& c) { return c.WaitForText("73.UV") && c.WaitForText("75.OpenWhite") && c.WaitForText("80.Colr"); }},
      {"a snap's playback cells show what each playback holds", nullptr, "Edit Snap 1 Enter Pb",
       flow::Says("S1")},
      {"an unnamed object shows its kind's name", nullptr, "Snap", flow::Says("1.Snap")},
      {"the rate grid shows each playback's rate", nullptr, "Rate", flow::Says("100%R")},
      {"the submaster grid shows each playback's level", nullptr, "Subm", flow::Says("100%")},
  };
  // BuildShow makes the show that every row starts from.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
