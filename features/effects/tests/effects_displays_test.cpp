// What the displays show of the effects editor: the effect display's page,
// the wave list and the wheel line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/memory_code_store.h"
#include "controller/user_table.h"
#include "engine/panel_control_state.h"
#include "features/effects/effects.h"
#include "features/effects/tests/effects_test_access.h"
#include "renderer/cell_grid.h"
#include "show_data/effect_waves.h"
#include "tables/screen_records.h"

namespace {

// The effect display keeps the effect list's page while no field of the
// effects editor is chosen, and shows the wave list from its start once the
// wave field is.
TEST(EffectsDisplays, TheEffectDisplayFollowsTheEffectsEditorsField) {
  CConsoleCore core{ConsoleCoreDeps{}};
  // Pages {2, 0} are set while display 32 is up. After a visit to display 9 and a return, the same
  // pair must come back, because no editor field is chosen yet.
  core.SelectPageForDisplay(32);
  core.PageBytes = {2, 0};
  core.SelectPageForDisplay(9);
  core.SelectPageForDisplay(32);
  EXPECT_EQ((PagePair{2, 0}), core.PageBytes) << "the effect list's own page";
  core.SelectPageForDisplay(9);
  EffectsEditorTestAccess::State(core).Field = 1;  // wave
  // With a field chosen, the return to display 32 drops the kept page and leaves the
  // default-constructed PagePair.
  core.SelectPageForDisplay(32);
  EXPECT_EQ(PagePair{}, core.PageBytes) << "the wave list from its start";
}


TEST(EffectsDisplays, WaveListOffersTheGenericWavesUnlessAllAreAsked) {
  CPanelControlState panel;
  panel.PageSizeMode = 0;
  ConsoleCoreDeps deps;
  deps.panel = &panel;
  CConsoleCore core{deps};
  EffectsEditorTestAccess::State(core).Wave = kelvo::wave::kFade;
  // Composes panel state 22 for a full-screen redraw and gathers the text of the first kCount grid
  // cells (fewer if the grid is smaller), so index i stands for wave i.
  const auto names = [&] {
    core.Composers().ComposePanelState(22, redraw::kScreen);
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < kelvo::wave::kCount && i < core.Screen.Grid.CellCount(); ++i)
      out.push_back(core.Screen.Grid.Cells[i].Text);
    return out;
  };
  const kelvo::EffectWave* waves = kelvo::EffectWaveTable();
  std::vector<std::string> generic = names();
  for (std::uint32_t i = 0; i < generic.size(); ++i) {
    // While More is false, a wave's cell has text exactly when the wave is named and flagged
    // kGeneric; an unnamed slot stays empty either way.
    const bool shown = waves[i].name[0] != 0 && (waves[i].flags & kelvo::wave::kGeneric);
    EXPECT_EQ(!generic[i].empty(), shown) << "wave " << i;
  }
  EXPECT_NE(core.Screen.Grid.Cells[kelvo::wave::kFade].Flags & kCellSelected, 0u) << "the current wave";
  EffectsEditorTestAccess::State(core).More = true;
  std::vector<std::string> all = names();
  for (std::uint32_t i = 0; i < all.size(); ++i) EXPECT_EQ(!all[i].empty(), waves[i].name[0] != 0) << "wave " << i;
  // More must show strictly more named cells than the generic list, so at least one named wave in
  // the table lacks kGeneric.
  EXPECT_GT(std::count_if(all.begin(), all.end(), [](const std::string& n) { return !n.empty(); }),
            std::count_if(generic.begin(), generic.end(), [](const std::string& n) { return !n.empty(); }));
}


// The wheel line shows the value of the field the editor edits, and the
// grouping's fixture count.
TEST(EffectsDisplays, TheWheelLineShowsTheEditedFieldAndTheGroupCount) {
  MemoryCodeStore codes;
  UserTable users{codes};
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Services.UsersOverride = &users;
  // Fills wheel slot 1 and makes it the current wheel, so the composed command line describes that
  // slot.
  const auto wheel = [&](std::uint8_t function, std::uint8_t parameter, const char* label) {
    WheelSlot& slot = core.Screen.WheelSlots[1];
    slot.Clear();
    slot.Function = function;
    slot.Parameter = parameter;
    std::strcpy(slot.Label, label);
    core.Prompt.CurrentWheel = 1;
  };
  const auto line = [&] {
    core.Composers().ComposeCommandLine();
    return std::string(core.Screen.CommandLine.Text());
  };
  const auto ends_with = [&](const std::string& tail) {
    const std::string text = line();
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  EffectsEditorState& fields = EffectsEditorTestAccess::State(core);
  fields.Field = 8;
  // -16384 is half of the signed 16-bit range and is expected to read as -50 on the line.
  fields.Size = -16384;
  wheel(kWheelEffectValue, 8, "Size");
  EXPECT_TRUE(ends_with(" Size -50")) << line();
  // Parameter 4 differs from the edited field 8, so this slot's label must not end the line.
  wheel(kWheelEffectValue, 4, "Offset");
  EXPECT_FALSE(ends_with("Offset")) << "not the field being edited";
  fields.GroupCount = 3;
  // The label's newline comes out as a space in the expected text.
  wheel(kWheelFixtureCount, 0, "# of\nFixt.");
  EXPECT_TRUE(ends_with(" # of Fixt. 3")) << line();
}

}  // namespace
