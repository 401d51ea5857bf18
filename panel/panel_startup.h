// The panel's start-up steps that reach beyond its window: the settings it
// leaves for the console, and finding or starting the console and attaching
// to its "System" window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/link/link_transport.h"
#include "platform/settings.h"

namespace kelvo::panel {

constexpr const char* kConsoleProgram = "KelvoVGA";
constexpr int kFirstWaitMs = 100;
constexpr int kRetryWaitMs = 50;
constexpr int kRetryCount = 200;

// Names the console's root folder in the settings file the console reads:
// the one the file names already, else the data-folder default (with a
// trailing separator). The panel's own folder is never the root: an
// installed program's folder is not writable and a build folder is thrown
// away. A KELVO_ROOT in the environment reaches the console the panel starts
// as it is and is not written. False when the root could not be written.
bool WriteStartupSettings(Settings& settings);

class ConsoleLauncher {
 public:
  virtual ~ConsoleLauncher() = default;
  // Connects to the console's "System" window; null when there is none.
  virtual std::unique_ptr<link::LinkConnection> Find() = 0;
  // Starts the console program; false when it could not be started.
  virtual bool Start() = 0;
};

// One search; when nothing is found, the console is started, and searched
// for again after 100 ms and then up to 200 more times, 50 ms apart. Null
// when the console's window never appeared.
std::unique_ptr<link::LinkConnection> FindOrStartConsole(ConsoleLauncher& launcher, IClock& clock);

// Hides the "System" window and hands it the LCD window; the console answers
// with WM_USER+4 from inside the send, which the waiting thread serves. False
// when the console refused: another panel is attached to it.
bool AttachConsole(const link::RemoteWindow& system);

// <panel folder>/KelvoVGA: the console is started by absolute path, never
// through a shell.
std::filesystem::path ConsoleProgramPath(const std::filesystem::path& panelFolder);

}  // namespace kelvo::panel
