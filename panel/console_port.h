// What the panel's machines need of the outside: the console's "System"
// window, the click sound and the message boxes. The window supplies the
// real ones; tests supply recording fakes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvo::panel {

class ConsolePort {
 public:
  virtual ~ConsolePort() = default;
  // A message to the "System" window. Before the console is attached, or
  // after it has gone, the message reaches no window and nothing happens.
  virtual void Send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
                    std::span<const std::uint8_t> data = {}) = 0;
};

class ClickSound {
 public:
  virtual ~ClickSound() = default;
  // Starts the key click and returns at once: a key never waits for its click.
  virtual void Play() = 0;
};

// Texts and titles of the panel's message boxes.
constexpr const char* kPanelTitle = "Kelvo Offline Panel";
constexpr const char* kQuitQuestion = "Are you sure you want to quit ?";
constexpr const char* kNoConsoleText = "Can't Find the windowLeaving...";
constexpr const char* kSettingsFailureText = "registry failure";
constexpr const char* kConsoleInUseText = "Another panel is attached to the console.";
constexpr const char* kConsoleGoneText = "The console has stopped.";
constexpr const char* kStartConsoleQuestion = "The console has stopped.\nStart it again ?";
constexpr const char* kConsoleNotStartedText = "The console could not be started.";

class PanelDialogs {
 public:
  virtual ~PanelDialogs() = default;
  // An OK box; `critical` gives it the critical icon.
  virtual void Inform(const std::string& title, const std::string& text, bool critical) = 0;
  // The quit question: true for Yes.
  virtual bool AskQuit() = 0;
  // The console has stopped: true to start it again.
  virtual bool AskStartConsole() = 0;
};

}  // namespace kelvo::panel
