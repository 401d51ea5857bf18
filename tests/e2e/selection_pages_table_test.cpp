// The cells of the object screens and of the playback grid, one row for
// each way a page of cells is filled, read on the LCD of the moving-light
// rig.
#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;

TEST(SelectionPagesTable, EveryPageShowsWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  // Scene 1 on playback 1, its fader up; scene 5 named "Wash".
  console.Fader(0, 255);
  flow::KeysAnswer(console, "Chan 5 Full Store 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(console, "Reset Chan 6 Full Store 5 Enter", "SCENE STORED(#5)");
  console.Keys("Reset Scene 1 PB1 Reset Scene 5 Text");
  ASSERT_TRUE(console.WaitForText("abc1")) << console.Describe();
  console.Type("Wash");
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();

  const CheckedRow rows[] = {
      {"object cells list the stored objects by name",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitForText("1.Scene") && c.WaitForText("5.Wash") && c.WaitForText("2."), "scene cells");
       }},
      {"effect cells begin with the built-in effects",
       [](Console& c) {
         c.Keys("Effect");
         ExpectHeld(c, c.WaitForText("49.Circle") && c.WaitForText("50.Scan"), "built-in effects");
       }},
      {"group cells begin with the built-in groups and the device groups",
       [](Console& c) {
         c.Keys("Group");
         ExpectHeld(c, c.WaitForText("61.All") && c.WaitForText("62.Even"), "built-in groups");
       }},
      {"the playback grid shows what each playback holds",
       [](Console& c) {
         ExpectHeld(c, c.WaitForText("1. S1"), "scene 1 on playback 1");
         c.Keys("Pause");
         ExpectHeld(c, c.SoftKey("Hold All"), "hold all");
         ExpectHeld(c, c.WaitForText("1.HS1"), "playback 1 held");
         c.Keys("Pause");
         ExpectHeld(c, c.SoftKey("Go All"), "go all");
         ExpectHeld(c, c.WaitForText("1. S1"), "playback 1 going again");
       }},
      // Not yet rows: the colour presets before the colour libraries, the
      // snap's playback cells and the rate and submaster grids.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
