/*
 * Holds the panel's start-up steps: writing the console's root folder into the settings, finding
 * or launching the console with timed retries, and attaching the panel to the console's window.
 */
#include "panel/panel_startup.h"

#include "platform/link/panel_link.h"

namespace kelvo::panel {

bool WriteStartupSettings(Settings& settings) {
  // A non-empty KELVO_ROOT already in the file is kept and counts as success; an empty one is
  // overwritten.
  if (const auto named = settings.FindInFile("KELVO_ROOT"); named && !named->empty()) return true;
  std::string root = DefaultRootFolder().string();
  if (root.empty() || root.back() != '/') root += '/';
  return settings.Set("KELVO_ROOT", root);
}

std::unique_ptr<link::LinkConnection> FindOrStartConsole(ConsoleLauncher& launcher, IClock& clock) {
  if (auto found = launcher.Find()) return found;
  launcher.Start();  // a failed start shows as a window that never appears
  clock.SleepMs(kFirstWaitMs);
  if (auto found = launcher.Find()) return found;
  // In the worst case this sleeps 100 ms plus 200 × 50 ms, about 10.1 s, before returning null.
  for (int i = 0; i < kRetryCount; ++i) {
    clock.SleepMs(kRetryWaitMs);
    if (auto found = launcher.Find()) return found;
  }
  return nullptr;
}

bool AttachConsole(const link::RemoteWindow& system) {
  system.Send(link::wm::ShowWindow, 0, 0);
  // The answer to the first send is ignored; only the reply to the attach decides the result.
  return system.Send(link::panel_msg::AttachPanel, link::window_id::PanelLcd, 0) !=
         link::kAttachRefused;
}

std::filesystem::path ConsoleProgramPath(const std::filesystem::path& panelFolder) {
  return std::filesystem::absolute(panelFolder) / kConsoleProgram;
}

}  // namespace kelvo::panel
