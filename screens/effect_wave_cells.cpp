// Display mode 22: the effect waves, one a cell in table order from the
// page's first item. Outside an effect on level 1 and without "More..." only
// the generic waves are offered; the editor's current wave is selected.
#include <cstring>
#include <string_view>

#include "controller/console_core.h"
#include "features/effects/effects.h"
#include "renderer/cell_text.h"
#include "renderer/display_page.h"
#include "show_data/effect_waves.h"

void CConsoleCore::RenderEffectWaveCells() {
  const kelvo::EffectWave* waves = kelvo::EffectWaveTable();
  const bool all = EffectsEditor().More() || Path.ObjectTypes[1] == kObjEffect;
  const std::uint32_t first = FirstPageItem();
  for (std::uint32_t i = 0; i < Grid.CellCount() && first + i < kelvo::wave::kCount; ++i) {
    const kelvo::EffectWave& w = waves[first + i];
    const std::string_view name(w.name, strnlen(w.name, sizeof w.name));
    if (name.empty() || (!all && !(w.flags & kelvo::wave::kGeneric))) continue;
    CellText t;
    t.Put(name);
    t.WriteTo(Grid.Cells[i]);
    if (first + i == EffectsEditor().Wave()) Grid.Cells[i].Flags |= kCellSelected;
  }
}
