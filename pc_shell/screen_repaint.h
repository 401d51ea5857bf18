// The repaint of every timer tick: paints the console screen and hands what
// the panel shows to the offline panel (screen image, lamps, fader page and
// cue displays), then passes the collected view requests on and wakes the view.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"
#include "renderer/screen_surface.h"

class CPanelControlState;

// What the panel shows besides the screen, read from the console each tick.
struct PanelTickValues {
  std::uint8_t PageNumber = 0;  // from 0
  std::uint32_t FaderPage = 2;  // 1..3
  std::uint32_t CueA = kelvo::link::kNoCue;
  std::uint32_t CueB = kelvo::link::kNoCue;
  std::vector<kelvo::link::LedEntry> Lamps =
      std::vector<kelvo::link::LedEntry>(kelvo::link::kLedEntryCount);
};

// The fader page's wParam: the page number, halved while the fader page is 1.
constexpr std::uint8_t PanelPageNumber(std::uint8_t pageNumber, std::uint32_t faderPage) {
  return faderPage == 1 ? static_cast<std::uint8_t>(pageNumber >> 1) : pageNumber;
}

// The panel's LCD frame of a painted screen: its top-left 320 x 240 pixels
// in the screen's palette.
kelvo::link::LcdFrame LcdFrameOf(const ScreenSurface& image);

// ORs change bits into the painter of the running console; nothing without one.
void RequestScreenRepaint(std::uint8_t flags);

class CScreenRepaint {
 public:
  struct Hooks {
    // The panel's LCD window, empty while no panel is attached.
    std::function<kelvo::link::RemoteWindow()> panelLcd;
    // Fills the values the panel shows; absent: start values and dark lamps.
    std::function<void(const CPanelControlState&, PanelTickValues&)> readPanelValues;
    // Without a panel the "System" window shows the screen itself.
    std::function<void(const ScreenSurface&)> showOnSystemWindow;
    // The view's update; returns once it has run.
    std::function<void()> updateViews;
  };

  explicit CScreenRepaint(Hooks hooks = {}) : hooks_(std::move(hooks)) {}
  // The windows that the hooks reach may come after the console's threads.
  void SetHooks(Hooks hooks);

  // Called by the timer on every tick. Returns 0.
  int RepaintTick();
  // Paints and copies the screen and sends the panel its messages.
  void SendScreenToPanel(std::uint32_t surfaceIndex);
  // The tick's paint and send alone, between ticks.
  void SendScreenNow();
  // False from a size change of the "System" window until its next paint:
  // ticks then skip the copy to the panel.
  void SetSurfaceReady(bool ready) { surfaceReady_.store(ready); }
  std::int32_t RepaintTickCount() const { return tickCount_.load(); }

 private:
  Hooks Current() const;

  mutable std::mutex hooksMutex_;
  Hooks hooks_;
  std::atomic<bool> surfaceReady_{true};
  std::atomic<std::int32_t> tickCount_{0};
  // The timer and the "System" window's paint both send; one at a time.
  std::mutex sendMutex_;
  ScreenSurface image_;
  // The frame last sent and the connection it went to: an unchanged screen
  // is not sent again to the same panel.
  std::vector<std::uint8_t> lastPixels_;
  std::weak_ptr<kelvo::link::LinkChannel> lastChannel_;
};
