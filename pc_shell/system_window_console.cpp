/*
 * Forwards the System window's calls to the console system through a reference to its owner's
 * unique_ptr, so an object built or reset later is seen at once. TextEntryActive,
 * FaderRecordsIgnored and TakeFaderRecord check for an empty pointer. The other calls expect a
 * live object.
 */
#include "pc_shell/system_window_console.h"

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "show_data/show_header.h"

void SystemWindowConsole::OnPanelControl(std::int32_t control, std::uint32_t state) {
  system_->OnPanelControl(control, state);
}

bool SystemWindowConsole::OnKeyboardKey(std::uint16_t virtualKey, std::uint32_t down) {
  return system_->OnKeyboardKey(virtualKey, down);
}

bool SystemWindowConsole::TextEntryActive() {
  return system_ && system_->Core().MapperContext.TextEntryActive != 0;
}

void SystemWindowConsole::PostCharacter(std::int8_t character) { system_->PostCharacter(character); }

bool SystemWindowConsole::OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t left,
                                  std::uint8_t releaseToo) {
  return system_->OnTouch(x, y, down, left, releaseToo);
}

bool SystemWindowConsole::FaderRecordsIgnored() {
  return system_ && system_->Header().HasFlag(kelvo::SystemFlag::SlaveEna | kelvo::SystemFlag::RemoteEna);
}

void SystemWindowConsole::TakeFaderRecord(std::span<const std::uint8_t> record) {
  if (system_) system_->PanelState().ApplyFaderRecord(record);
}

// Teardown runs while the object still exists. The reset then makes Exists false, so later window
// messages stop early.
void SystemWindowConsole::Destroy() {
  system_->Teardown();
  system_.reset();
}

void SystemWindowConsole::RequestFullRepaint() { system_->RequestScreenRepaint(0xFF); }
