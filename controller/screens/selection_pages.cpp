// The number selection of the selection pages and the page's first item,
// which the core's screens, the features and the display composers read.
#include "controller/console_context.h"
#include "engine/panel_control_state.h"

void CConsoleContext::ClearNumberSelection() { NumberSelection.Clear(); }

std::uint32_t CConsoleContext::NumberSelectionCount() const { return NumberSelection.Count(); }

std::uint32_t CConsoleContext::FirstPageItem() const {
  return PageBytes.Page * PageItemCount() + PageBytes.Row * CellsPerScreen(Services.Panel->PageSizeMode.load());
}
