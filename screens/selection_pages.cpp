// The number selection of the selection pages and the page's first item,
// which the core's screens read, and the names of the built-in effects.
#include "controller/builtin_effects.h"
#include "controller/console_core.h"
#include "engine/panel_control_state.h"

bool CConsoleCore::NumberSelected(std::uint32_t n) const {
  return NumberSelection.Count() > 0 && NumberSelection.Page() == PageOf(n) &&
         NumberSelection.IsSelected(n);
}

void CConsoleCore::ClearNumberSelection() { NumberSelection.Clear(); }

std::uint32_t CConsoleCore::NumberSelectionCount() const { return NumberSelection.Count(); }

bool CConsoleCore::ProgrammedParameter(std::uint16_t id) const {
  return Editor.UsedParameters.Test(id);
}

bool CConsoleCore::ParameterSelected(std::uint16_t id) const {
  return id < LiveDisplayState::kParameterIds && Live.SelectedParameters.test(id);
}

std::uint32_t CConsoleCore::FirstPageItem() const {
  return PageBytes.Page * PageItemCount() + PageBytes.Row * CellsPerScreen(Panel->PageSizeMode.load());
}

std::int32_t CConsoleCore::ParentNumber(std::uint32_t level) const {
  return level > 0 && level <= 8 ? Path.ObjectNumbers[level - 1] : -1;
}

const char* CConsoleCore::BuiltInEffectName(std::uint32_t number) const {
  return automatic::BuiltInEffectName(number);
}
