// The console's "System" window: the end of the panel link inside KelvoVGA.
// The panel registers its LCD window here, sends its keys, fader record, PC
// keys, characters and LCD clicks, and closes the console when it quits.
// Every message is handled on the console thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"

// What the window asks of the console; KelvoVGA gives it the system object,
// tests a recording fake.
class ISystemWindowConsole {
 public:
  virtual ~ISystemWindowConsole() = default;
  // False before the system object is built and after it is torn down.
  virtual bool Exists() = 0;
  virtual void OnPanelControl(std::int32_t control, std::uint32_t state) = 0;
  virtual bool OnKeyboardKey(std::uint16_t virtualKey, std::uint32_t down) = 0;
  virtual bool TextEntryActive() = 0;
  virtual void PostCharacter(std::int8_t character) = 0;
  virtual bool OnTouch(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t left,
                       std::uint8_t releaseToo) = 0;
  // Slave mode or remote control: the faders follow the linked console.
  virtual bool FaderRecordsIgnored() = 0;
  // Takes the panel's fader record into the panel control bytes.
  virtual void TakeFaderRecord(std::span<const std::uint8_t> record) = 0;
  // Tears the system object down (WM_CLOSE); Exists() is false afterwards.
  virtual void Destroy() = 0;
  // The whole console screen is drawn again at the next paint.
  virtual void RequestFullRepaint() = 0;
};

// What the window asks of the GUI side and of its own thread.
struct SystemWindowHooks {
  std::function<void(bool visible)> showWindow;  // the panel hides the window on attach
  std::function<void()> closeMainWindow;         // after the console is down
  std::function<void(int code)> quit;            // ends the console thread's loop
  // The attached panel's window moved (or told where it stands on attach).
  std::function<void(const kelvo::link::WindowFrame&)> panelFrame;
};

class CSystemWindow {
 public:
  // A panel silent for longer than this has hung: another may take its place.
  static constexpr std::chrono::milliseconds kPanelSilenceLimit{3000};

  CSystemWindow(ISystemWindowConsole& console, SystemWindowHooks hooks)
      : console_(console), hooks_(std::move(hooks)) {}

  std::int64_t SystemWndProc(const kelvo::link::LinkMessage& m);

  // The panel's LCD window, empty until a panel registers; read by the repaint.
  kelvo::link::RemoteWindow PanelLcd() const;
  // The last position and client size the window was told of.
  std::int32_t X() const { return x_; }
  std::int32_t Y() const { return y_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  void Shutdown();
  // An attached panel that is still there: its connection is open and it
  // has spoken lately (it sends its faders every 100 ms). Under lcdMutex_.
  bool PanelPresent() const;
  // WM_CLOSE from the program itself, from the attached panel, or from
  // anyone while no panel is attached.
  bool MayClose(const kelvo::link::LinkMessage& m) const;
  bool FromAttachedPanel(const kelvo::link::LinkMessage& m) const;

  ISystemWindowConsole& console_;
  SystemWindowHooks hooks_;
  mutable std::mutex lcdMutex_;
  kelvo::link::RemoteWindow lcd_;
  std::int32_t x_ = 0, y_ = 0;
  std::int32_t width_ = 326, height_ = 268;  // client area of the 328 x 270 window
};
