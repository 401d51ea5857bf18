// The panel's machines behind its window: keys with the click and the SHIFT
// latch, the PC keyboard, the faders and their file, the wheels and the
// joystick, the lamps and the 7-segment displays, and the console's messages.
// Everything runs on the window's thread; the window only forwards events to
// this class and draws what it holds.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "panel/console_port.h"
#include "panel/fader_bank.h"
#include "panel/panel_lamps.h"
#include "panel/panel_wheels.h"
#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"

namespace kelvo::panel {

// Modifier state of a PC key, as the console's key handling reads it.
namespace modifier {
constexpr unsigned Shift = 1, Ctrl = 2, Alt = 4;
}

// Periods of the panel's timers, in milliseconds.
constexpr int kFaderPeriodMs = 100;
constexpr int kJoystickPeriodMs = 200;
constexpr int kLampPeriodMs = 400;

class PanelCore {
 public:
  // What the window redraws when the console reports.
  struct Listener {
    std::function<void()> screenChanged;
    std::function<void()> segmentsChanged;
  };

  // The panel's folder holds what ships with it (the click); the fader file
  // lives in the configuration folder, beside the settings file.
  PanelCore(ConsolePort& console, ClickSound& click, std::filesystem::path panelFolder,
            std::filesystem::path configFolder);

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // --- keys ---------------------------------------------------------------
  bool SoundOn() const { return soundOn_; }
  void ToggleSound() { soundOn_ = !soundOn_; }
  // A panel key went down or up (buttons, flash keys, a press on a wheel).
  void KeyPressed(std::uint16_t code);
  void KeyReleased(std::uint16_t code);
  // The SHIFT button: its press latches SHIFT; its release sends nothing.
  void ShiftPressed();
  bool ShiftLatched() const { return keys_.ShiftLatched(); }

  // --- the PC keyboard ------------------------------------------------------
  void PcKeyDown(std::uint32_t virtualKey, unsigned modifiers);
  void PcKeyUp(std::uint32_t virtualKey, unsigned modifiers);
  void PcChar(std::uint32_t character);

  // --- the LCD ----------------------------------------------------------------
  // Any mouse button on the LCD: a touch of the console's screen at (x, y).
  void LcdMouse(bool down, int x, int y);
  const link::LcdFrame& Screen() const { return screen_; }
  bool HasScreen() const { return hasScreen_; }

  // --- faders -------------------------------------------------------------------
  FaderBank& Faders() { return faders_; }
  const FaderBank& Faders() const { return faders_; }
  // Defaults, then the fader file; answers what the file held.
  FaderFileResult LoadFaders();
  bool SaveFaders() const;
  std::filesystem::path FaderFile() const { return configFolder_ / kFaderFileName; }
  // Every 100 ms: the fader record to the console, changed or not.
  void FaderTick();

  // --- wheels and joystick ----------------------------------------------------------
  // The mouse went down on a wheel at height y (twips): a drag turns it from there.
  void WheelGrabbed(int wheel, float y) { wheels_.Grab(wheel, y); }
  WheelMoveResult WheelMove(int wheel, std::uint16_t buttons, float y, float height);
  PointerNudge JoystickMove(std::uint16_t buttons, float x, float y, float width, float height) {
    return joystick_.Move(buttons, x, y, width, height);
  }
  // Every 200 ms: answers the joystick picture.
  int JoystickTick();

  // --- lamps and displays -------------------------------------------------------------
  // Every 400 ms.
  void LampTick() { lamps_.Tick(); }
  const LampBoard& Lamps() const { return lamps_; }
  // Segments1..Segments8.
  const std::array<int, 8>& Segments() const { return segments_; }
  int PageMode() const { return pageMode_; }

  // --- the console's messages -----------------------------------------------------------
  std::int64_t HandleConsoleMessage(const link::LinkMessage& m);
  // The console has gone: its last screen, lamps and numbers are dropped, so
  // nothing shows as if it were still running.
  void ConsoleGone();

  // --- quit ---------------------------------------------------------------------------------
  // The window is asked to close: with `quit` (the question answered Yes)
  // the console is closed first; the fader file is written either way.
  // Answers whether the file was written.
  bool CloseRequested(bool quit);

 private:
  void SendKey(std::uint16_t code, std::uint16_t state);

  ConsolePort& console_;
  ClickSound& click_;
  std::filesystem::path folder_;
  std::filesystem::path configFolder_;
  Listener listener_;
  bool soundOn_ = false;
  link::PanelKeySender keys_;
  FaderBank faders_;
  WheelDrag wheels_;
  Joystick joystick_;
  LampBoard lamps_;
  link::LcdFrame screen_;
  bool hasScreen_ = false;
  int pageMode_ = 0;
  std::array<int, 8> segments_{};
};

}  // namespace kelvo::panel
