#include "panel/panel_startup.h"

#include "platform/link/panel_link.h"

namespace kelvo::panel {

bool WriteStartupSettings(Settings& settings, const std::filesystem::path& panelFolder) {
  std::string root = panelFolder.string();
  if (root.empty() || root.back() != '/') root += '/';
  if (!settings.Set("KELVO_ROOT", root)) return false;
  // Only the device-builder tool reads this one; the panel does not depend on it.
  settings.Set("Tekmora/DevicePath/path", (panelFolder / "Devices").string());
  return true;
}

std::unique_ptr<link::LinkConnection> FindOrStartConsole(ConsoleLauncher& launcher, IClock& clock) {
  if (auto found = launcher.Find()) return found;
  launcher.Start();  // a failed start shows as a window that never appears
  clock.SleepMs(kFirstWaitMs);
  if (auto found = launcher.Find()) return found;
  for (int i = 0; i < kRetryCount; ++i) {
    clock.SleepMs(kRetryWaitMs);
    if (auto found = launcher.Find()) return found;
  }
  return nullptr;
}

void AttachConsole(const link::RemoteWindow& system) {
  system.Send(link::wm::ShowWindow, 0, 0);
  system.Send(link::panel_msg::AttachPanel, link::window_id::PanelLcd, 0);
}

std::filesystem::path ConsoleProgramPath(const std::filesystem::path& panelFolder) {
  return std::filesystem::absolute(panelFolder) / kConsoleProgram;
}

}  // namespace kelvo::panel
