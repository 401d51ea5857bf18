/*
 * Paints the console screen on each tick. It sends the screen, the lamps and the page and cue
 * displays to an attached panel's LCD window, or shows the screen on the "System" window when no
 * panel is attached. The hooks are swapped under their own mutex and copied before each use. Sends
 * from the timer and from the window's paint are serialised. A frame is encoded only when its
 * pixels or the panel connection have changed.
 */
#include "pc_shell/screen_repaint.h"

#include <algorithm>
#include <cstring>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/panel_control_state.h"

namespace {

// With a divisor of 1, every tick runs updateViews.
constexpr std::int32_t kTickDivisor = 1;

}  // namespace

kelvo::link::LcdFrame LcdFrameOf(const ScreenSurface& image) {
  kelvo::link::LcdFrame frame;
  for (std::size_t i = 0; i < kelvo::link::kLcdPaletteSize; ++i) {
    frame.palette[i] = {ScreenColourTable[i].r, ScreenColourTable[i].g, ScreenColourTable[i].b};
  }
  // The top-left 320 x 240 pixels of the surface.
  for (int y = 0; y < kelvo::link::kLcdHeight; ++y) {
    for (int x = 0; x < kelvo::link::kLcdWidth; ++x) {
      std::uint8_t c = image.At(x, y);
      frame.pixels[static_cast<std::size_t>(y) * kelvo::link::kLcdWidth + x] =
          c < kScreenColourCount ? c : kColourBackground;
    }
  }
  return frame;
}

void RequestScreenRepaint(std::uint8_t flags) {
  PublishedSystem held;
  // Nothing happens while no console system is published.
  if (held.get()) held.get()->RequestScreenRepaint(flags);
}

void CScreenRepaint::SetHooks(Hooks hooks) {
  std::lock_guard lock(hooksMutex_);
  hooks_ = std::move(hooks);
}

CScreenRepaint::Hooks CScreenRepaint::Current() const {
  std::lock_guard lock(hooksMutex_);
  return hooks_;
}

int CScreenRepaint::RepaintTick() {
  PublishedSystem held;
  CConsoleSystem* system = held.get();
  // Without a console system, the tick neither sends nor counts.
  if (!system) return 0;
  SendScreenNow();
  // The count after this tick: 1 on the first tick.
  std::int32_t count = tickCount_.fetch_add(1) + 1;
  system->TakeRequestedViewUpdates();
  Hooks hooks = Current();
  if (count % kTickDivisor == 0 && hooks.updateViews) hooks.updateViews();
  return 0;
}

void CScreenRepaint::SendScreenNow() {
  // While the surface is not ready, the paint and send are skipped entirely.
  if (surfaceReady_.load()) SendScreenToPanel(0);
}

void CScreenRepaint::SendScreenToPanel(std::uint32_t surfaceIndex) {
  PublishedSystem held;
  CConsoleSystem* system = held.get();
  if (!system) return;
  std::lock_guard lock(sendMutex_);
  system->PaintScreen(surfaceIndex);
  system->CopyScreenImage(image_);

  Hooks hooks = Current();
  // A missing hook counts as no panel.
  kelvo::link::RemoteWindow lcd = hooks.panelLcd ? hooks.panelLcd() : kelvo::link::RemoteWindow{};
  if (!lcd) {
    // Forgetting the channel makes the next attached panel receive a full frame.
    lastChannel_.reset();
    if (hooks.showOnSystemWindow) hooks.showOnSystemWindow(image_);
    return;
  }
  kelvo::link::LcdFrame frame = LcdFrameOf(image_);
  kelvo::link::EncodedLcdFrame encoded;
  // A new channel or changed pixels cause the frame to be encoded. Otherwise tick.screen stays
  // null, and only the lamps, page and cues go out.
  bool changed = lastChannel_.lock() != lcd.channel || frame.pixels != lastPixels_;
  if (changed) {
    encoded = kelvo::link::EncodeLcdFrame(frame, true);
    lastPixels_ = std::move(frame.pixels);
    lastChannel_ = lcd.channel;
  }

  PanelTickValues values;
  std::uint32_t faderPage = system->PanelState().FaderLayout.load();
  // A fader layout outside 1..3 keeps the default page, 2.
  if (faderPage >= 1 && faderPage <= 3) values.FaderPage = faderPage;
  // From the copy the last refresh published: the core's own fields belong
  // to the threads that hold the console mutex.
  PublishedScreen screen;
  system->Core().ReadPublishedScreen(screen);
  values.PageNumber = screen.PageNumber;
  // A negative cue number is sent as kNoCue.
  auto cue = [](std::int32_t n) { return n < 0 ? kelvo::link::kNoCue : static_cast<std::uint32_t>(n); };
  values.CueA = cue(system->Core().Refresh.CueNumbers[0].load());
  values.CueB = cue(system->Core().Refresh.CueNumbers[1].load());
  if (hooks.readPanelValues) hooks.readPanelValues(system->PanelState(), values);
  // The padding keeps the span over kLedEntryCount entries inside the vector, even if the hook
  // shrank it.
  values.Lamps.resize(std::max(values.Lamps.size(), kelvo::link::kLedEntryCount));

  kelvo::link::PanelTick tick;
  tick.screen = changed ? &encoded : nullptr;
  tick.lamps = std::span<const kelvo::link::LedEntry>(values.Lamps.data(),
                                                      kelvo::link::kLedEntryCount);
  // For example, page 5 on fader page 1 is sent as 2, and on pages 2 and 3 it stays 5.
  tick.pageNumber = PanelPageNumber(values.PageNumber, values.FaderPage);
  tick.faderPage = values.FaderPage;
  tick.cueA = values.CueA;
  tick.cueB = values.CueB;
  kelvo::link::SendPanelTick(lcd, tick);
}
