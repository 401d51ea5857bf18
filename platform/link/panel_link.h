// What KelvoPanel and KelvoVGA say to each other: message numbers, the fader
// and lamp records, the panel key codes, the SHIFT latch, the LCD frame and
// the order of the console's messages on every tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/link/link_frame.h"

namespace kelvo::link {

struct RemoteWindow;

// Both ends of the link are named "System" by class and caption.
constexpr std::string_view kSystemWindowClass = "System";
constexpr std::string_view kSystemWindowCaption = "System";

namespace panel_msg {
constexpr std::uint32_t AttachPanel = wm::User + 1;  // wParam: the LCD window
constexpr std::uint32_t PanelKey = wm::User + 2;     // wParam: code | state << 16
constexpr std::uint32_t FaderPage = wm::User + 3;    // wParam: page number, lParam: fader page
constexpr std::uint32_t Attached = wm::User + 4;     // the console's answer to AttachPanel
constexpr std::uint32_t CueDisplays = wm::User + 5;  // wParam, lParam: the two cue numbers
}  // namespace panel_msg

// The panel's window on the screen, posted to the console after the attach and
// whenever the window moves, so the console's dialogs can stand beside it
// rather than over it. lParam holds four 16-bit words from the low end: x and y
// (signed), width and height.
struct WindowFrame {
  std::int16_t x = 0, y = 0;
  std::uint16_t width = 0, height = 0;
  friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

constexpr std::int64_t PackWindowFrame(WindowFrame f) {
  return static_cast<std::int64_t>(static_cast<std::uint16_t>(f.x) |
                                   static_cast<std::uint64_t>(static_cast<std::uint16_t>(f.y)) << 16 |
                                   static_cast<std::uint64_t>(f.width) << 32 |
                                   static_cast<std::uint64_t>(f.height) << 48);
}
constexpr WindowFrame UnpackWindowFrame(std::int64_t lparam) {
  const auto l = static_cast<std::uint64_t>(lparam);
  return {static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF),
          static_cast<std::uint16_t>((l >> 32) & 0xFFFF), static_cast<std::uint16_t>(l >> 48)};
}

// The console's answer to AttachPanel while another panel is attached and
// alive: the newcomer gets no screen and may not close the console.
constexpr std::int64_t kAttachRefused = 1;

// ---------------------------------------------------------------------------
// Fader record: one level byte a fader, panel to console every 100 ms.

constexpr std::size_t kFaderCount = 53;
constexpr std::size_t kFaderRecordSize = 53;
constexpr std::size_t kPanelControlCount = 127;  // the console's control bytes
constexpr std::uint16_t kSliderMax = 32767;      // a slider's bottom; 0 is its top

// Level of a slider position: 255 at the top, 0 at the bottom, or the other
// way round for the one inverted fader.
std::uint8_t FaderLevel(std::uint16_t sliderValue, bool inverted);

// The record from the panel's 53 slider values (slider index as on the panel):
// byte 0 the grand master (slider 20), bytes 1..20 sliders 0..19, bytes 21..52
// sliders 21..52, the last byte inverted.
std::array<std::uint8_t, kFaderRecordSize> BuildFaderRecord(
    const std::array<std::uint16_t, kFaderCount>& sliders);

// Control index that byte i of an n-byte record lands on: the last six bytes
// go to 119..124, the others keep their index; a record shorter than six keeps
// every index. -1 when the index would lie beyond the control bytes.
int FaderRecordTargetIndex(std::size_t i, std::size_t n);

// Which of the two change flags a changed control byte raises.
constexpr bool IsChannelFaderControl(int index) {
  return index < 23 || index == 119 || index > 125;
}

// ---------------------------------------------------------------------------
// Lamp record: 316 entries {state, colour} by panel key code, console to panel.

constexpr std::size_t kLedEntryCount = 316;
constexpr std::size_t kLedRecordSize = 2 * kLedEntryCount;

namespace lamp {
constexpr std::uint8_t Off = 0;
constexpr std::uint8_t Flashing = 64;  // any state but 0 and 128 flashes
constexpr std::uint8_t Steady = 128;
constexpr std::uint8_t Red = 3;
constexpr std::uint8_t Green = 4;
constexpr std::uint8_t Amber = 5;
}  // namespace lamp

struct LedEntry {
  std::uint8_t state = lamp::Off;
  std::uint8_t colour = 0;  // low four bits the colour code
  friend bool operator==(const LedEntry&, const LedEntry&) = default;
};

std::vector<std::uint8_t> EncodeLedRecord(std::span<const LedEntry> entries);
// Copies the entries the bytes hold into `out` (at most out.size(), never
// beyond the received bytes); answers how many were filled.
std::size_t DecodeLedRecord(std::span<const std::uint8_t> bytes, std::span<LedEntry> out);

// ---------------------------------------------------------------------------
// Panel key codes: the low word of PanelKey and the index into the lamp record.

namespace panel_key {
constexpr std::uint16_t Bo = 0, PageUp = 1, Pb = 2, Snap = 3, Chase = 4, Solo = 5, Show = 6,
                        Scene = 7, Pause = 8, Edit = 9, Go = 10, Arrow = 11, Control = 12,
                        Plus = 13, Minus = 14, Shift = 15, Extra = 16, Chan = 17, Park = 18,
                        ML = 19, Setup = 20, Group = 21, Focus = 22, Color = 23, Beam = 24,
                        Wheel1 = 25, Wheel2 = 26, Wheel3 = 27, SysRate = 28, Help = 29,
                        JoystickUp = 30, JoystickDown = 31, JoystickRight = 32, JoystickLeft = 33,
                        XLock = 34, YLock = 35, Rate = 36, Delete = 37, Reset = 38, Lib = 39,
                        Effect = 40, Store = 41, StoreNext = 42, Thru = 43, Enter = 44, At = 45,
                        Full = 46, Zero = 47, Free = 48, Latch = 49, AB = 50, Hold = 51, Back = 52,
                        Grab = 53, GrabFlash = 54, Presets1Flash = 55, Presets2Flash = 56,
                        Mode = 57, PageLamp1 = 58, PageLamp2 = 59, PageLamp3 = 60, Digit0 = 61,
                        Dot = 71, CE = 72, Blind = 73, Update = 74, Slash = 75, On = 76,
                        Release = 77, Mouse = 78, Next = 79, Prev = 80, PageDown = 81, Subm = 82,
                        Time = 83, Copy = 84, Text = 85;
constexpr std::uint16_t PlaybackKeyFirst = 98;   // the coloured key of playback fader 1..20
constexpr std::uint16_t PlaybackKey2First = 118; // the second key of playback fader 1..20
constexpr std::uint16_t BankKeyFirst = 138;      // keys of the 24 bank faders, 138..161
constexpr std::uint16_t BankKeyLast = 161;
}  // namespace panel_key

// What the panel shows of a key's lamp.
enum class PanelLamp : std::uint8_t { None, LedButton, LedButtonAndLed, PagePicture, Led };

struct PanelKeyInfo {
  std::uint16_t code;
  std::string_view control;  // the panel control that sends it
  std::string_view caption;  // its caption on the panel, empty when it has none
  PanelLamp lamp;
};

// The keys with a code of their own (0..85); the fader keys 98..161 come
// from the panel's key arrays (code = array index + 98).
std::span<const PanelKeyInfo> PanelKeyTable();
const PanelKeyInfo* FindPanelKey(std::uint16_t code);

constexpr std::uint64_t PanelKeyWParam(std::uint16_t code, std::uint16_t state) {
  return static_cast<std::uint64_t>(code) + static_cast<std::uint64_t>(state) * 65536u;
}
constexpr std::uint16_t PanelKeyCode(std::uint64_t wparam) {
  return static_cast<std::uint16_t>(wparam & 0xFFFF);
}
constexpr std::uint16_t PanelKeyState(std::uint64_t wparam) {
  return static_cast<std::uint16_t>((wparam >> 16) & 0xFFFF);
}

// The panel's SHIFT button is a one-shot latch: its release goes out right
// after the release of the next other key, so the console sees SHIFT held
// around that key.
class PanelKeySender {
 public:
  using Sink = std::function<void(std::uint16_t code, std::uint16_t state)>;
  explicit PanelKeySender(Sink sink) : sink_(std::move(sink)) {}

  // Every key press (state 1) and release (state 0), from any source.
  void SendPanelKey(std::uint16_t code, std::uint16_t state);
  // The SHIFT button itself: its press latches, its release sends nothing.
  void PressShiftButton();
  void ReleaseShiftButton() {}
  bool ShiftLatched() const { return latched_; }

 private:
  Sink sink_;
  bool latched_ = false;
};

// ---------------------------------------------------------------------------
// Clicks on the LCD: lParam = y * 65536 + x.

constexpr std::int64_t LcdClickLParam(std::uint16_t x, std::uint16_t y) {
  return static_cast<std::int64_t>(y) * 65536 + x;
}
constexpr std::uint16_t ClickX(std::int64_t lparam) {
  return static_cast<std::uint16_t>(lparam & 0xFFFF);
}
constexpr std::uint16_t ClickY(std::int64_t lparam) {
  return static_cast<std::uint16_t>((lparam >> 16) & 0xFFFF);
}

// ---------------------------------------------------------------------------
// The console's screen in the LCD window.

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;
constexpr std::size_t kLcdPaletteSize = 10;
constexpr std::size_t kLcdPixelCount = kLcdWidth * kLcdHeight;
constexpr std::size_t kLcdFrameSize = 3 * kLcdPaletteSize + kLcdPixelCount;  // 76,830

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct LcdFrame {
  std::array<Rgb, kLcdPaletteSize> palette{};
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kLcdPixelCount);  // row by row

  friend bool operator==(const LcdFrame&, const LcdFrame&) = default;
};

struct EncodedLcdFrame {
  std::int64_t lparam = 0;  // 0 raw, 1 deflated
  std::vector<std::uint8_t> data;
};

EncodedLcdFrame EncodeLcdFrame(const LcdFrame& frame, bool deflate);
// False on a frame of the wrong size or a broken stream; `out` is then unchanged.
bool DecodeLcdFrame(std::int64_t lparam, std::span<const std::uint8_t> data, LcdFrame& out);

// ---------------------------------------------------------------------------
// The console's messages to the panel on every timer tick, in this order:
// the screen, the lamp record, the fader page, the two cue numbers.

constexpr std::uint32_t kNoCue = 0xFFFFFFFF;
constexpr std::uint32_t CueDisplayValue(std::uint32_t cue) { return cue == kNoCue ? 0 : cue; }

struct PanelTick {
  const EncodedLcdFrame* screen = nullptr;  // null: unchanged, the panel keeps the last one
  std::span<const LedEntry> lamps;          // the first 316 entries are sent
  std::uint8_t pageNumber = 0;
  std::uint32_t faderPage = 2;
  std::uint32_t cueA = kNoCue;
  std::uint32_t cueB = kNoCue;
};

void SendPanelTick(const RemoteWindow& lcd, const PanelTick& tick);

}  // namespace kelvo::link
