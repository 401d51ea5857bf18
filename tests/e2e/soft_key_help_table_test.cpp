// HELP, then a soft key: the key's own help text shows (its first line names
// the key) and the key does nothing, the screen stays. One row a soft key
// whose text is easily taken for a neighbour's: a key of the same name on
// another screen, or the family the key belongs to.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// `keys` lead to the screen `on`; there HELP and the soft key `label` (of the
// SHIFT layer when `shifted`) show the text whose first line is
// `first_line`, and the screen stays.
Row HelpOf(std::string label, std::string keys, screen::Id on, std::string first_line, bool shifted = false) {
  return {"in help mode \"" + label + "\" shows \"" + first_line + "\"",
          [keys, on](Console& c) {
            flow::Drive(c, keys);
            ASSERT_TRUE(flow::OnScreen(c, on)) << c.Describe();
          },
          std::string("Help ") + (shifted ? "Shift " : "") + "[" + label + "]",
          [on, first_line](Console& c) { return c.WaitForText(first_line) && flow::OnScreen(c, on); }};
}

TEST(SoftKeyHelpTable, EachSoftKeyShowsItsOwnText) {
  Row rows[] = {
      // The I/O screen's way to the SMPTE screen, not the cue time's SMPTE field.
      HelpOf("SMPTE", "Setup [System Options] [I/O]", screen::kIo, "SMPTE button"),
      // "All" on the rate and submaster screens is the all-playbacks toggle.
      HelpOf("All", "Rate", screen::kRate, "Control all playbacks"),
      HelpOf("All", "Subm", screen::kSubmaster, "Control all playbacks"),
      // Highlight and Lowlight are no flash keys.
      HelpOf("Highlight", "ML 1", screen::kEditor, "HIGHLIGHT"),
      HelpOf("Lowlight", "ML 1", screen::kEditor, "LOWLIGHT", true),
      // The group keys' second and third meanings.
      HelpOf("Last Selection", "Group", screen::kGroupSelect, "LAST SELECTION"),
      HelpOf("Select Editor", "Group", screen::kGroupSelect, "SELECT EDITOR", true),
  };
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  // RESET closes the help text and goes home; SETUP then leaves setup.
  flow::RunKeyTable(console, rows, [](Console& c) { flow::OutOfSetup(c); });
}

}  // namespace
