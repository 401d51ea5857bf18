// State of the console core that the periodic refresh, the message and lamp
// composer and the soft-key indicators read. The key actions of the screens
// own most of it: they set these fields, the composer only reads them.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/link/panel_link.h"
#include "show_data/parameter_codes.h"
#include "tables/info_text.h"

// Lamp states and colours of the lamp buffer: those of the panel's lamp record.
namespace lamp_state {
constexpr std::uint8_t kOff = kelvo::link::lamp::Off;
constexpr std::uint8_t kFlashing = kelvo::link::lamp::Flashing;
constexpr std::uint8_t kSteady = kelvo::link::lamp::Steady;
constexpr std::uint8_t kRed = kelvo::link::lamp::Red;  // the ordinary key colour
constexpr std::uint8_t kGreen = kelvo::link::lamp::Green;
constexpr std::uint8_t kAmber = kelvo::link::lamp::Amber;
}  // namespace lamp_state

// Lamps of the panel keys that the composer lights by name.
namespace lamp_code {
constexpr std::uint32_t kBlackout = 0;
constexpr std::uint32_t kPageUp = 1;
constexpr std::uint32_t kPb = 2;
constexpr std::uint32_t kSnap = 3;
constexpr std::uint32_t kChase = 4;
constexpr std::uint32_t kSolo = 5;
constexpr std::uint32_t kQlist = 6;
constexpr std::uint32_t kScene = 7;
constexpr std::uint32_t kPause = 8;
constexpr std::uint32_t kEdit = 9;
constexpr std::uint32_t kGo = 10;
constexpr std::uint32_t kArrow = 11;
constexpr std::uint32_t kControl = 12;
constexpr std::uint32_t kPlus = 14;
constexpr std::uint32_t kExtra = 16;
constexpr std::uint32_t kChannels = 17;
constexpr std::uint32_t kPark = 18;
constexpr std::uint32_t kSpots = 19;
constexpr std::uint32_t kSetup = 20;
constexpr std::uint32_t kGroup = 21;
constexpr std::uint32_t kFocus = 22;
constexpr std::uint32_t kColor = 23;
constexpr std::uint32_t kBeam = 24;
constexpr std::uint32_t kRate = 28;
constexpr std::uint32_t kHelp = 29;
constexpr std::uint32_t kXLock = 34;
constexpr std::uint32_t kYLock = 35;
constexpr std::uint32_t kRateKey = 36;
constexpr std::uint32_t kLib = 39;
constexpr std::uint32_t kEffect = 40;
constexpr std::uint32_t kStore = 41;
constexpr std::uint32_t kAt = 45;
constexpr std::uint32_t kFree = 48;
constexpr std::uint32_t kLatch = 49;
constexpr std::uint32_t kAB = 50;
constexpr std::uint32_t kBack = 51;
constexpr std::uint32_t kGrab = 54;
constexpr std::uint32_t kPreset1 = 55;
constexpr std::uint32_t kPreset2 = 56;
constexpr std::uint32_t kTwoPreset = 58;
constexpr std::uint32_t kWide = 59;
constexpr std::uint32_t kContext = 60;
constexpr std::uint32_t kBlind = 73;
constexpr std::uint32_t kUpdate = 74;
constexpr std::uint32_t kMouse = 78;
constexpr std::uint32_t kSubmaster = 82;
constexpr std::uint32_t kLamp83 = 83;
constexpr std::uint32_t kDirect = 85;
constexpr std::uint32_t kFirstPlayback = 98;   // page items while PageSizeMode is 0
constexpr std::uint32_t kFirstPageItem = 138;  // page items on a sized panel
}  // namespace lamp_code

// Flags that key actions of the screens toggle and the lamps and soft-key
// indicators show. All start clear.
struct KeyToggleState {
  std::uint8_t PlaybackTarget = 0;     // PB pressed, a playback number is awaited
  std::uint8_t ParkKey = 0;            // the park key's own mode
  std::uint8_t DirectPlayback = 0;
  std::uint8_t RecordFlag = 0;
  std::uint8_t AxisLocks = 0;          // 0x1 X, 0x2 Y
  std::uint8_t EditorCurve = 0;
  std::uint8_t EditorTimingMask = 0;   // 0x01, 0x02, 0x04, 0x10 the timing options
  std::uint8_t EditorOptionByte = 0;   // bit 0x80 its option
  std::uint32_t TimeEditMask = 0;
  std::int32_t ScrollerAddress = -1;
  std::uint32_t PatchChoice = 0;       // 0..3
  std::uint8_t PatchChanged = 0;       // the patch working copy holds a change
  std::uint8_t PatchEditOpen = 0;
  std::uint8_t SelectionField = 0;     // display 18's selection
  std::uint8_t SetsWithFixtureMarks = 0;  // bit per set (0 channels, 1 spots, 2 extras)
  std::uint8_t ParametersFirst = 0;    // the next message shows "p1-text"
  std::uint8_t SerialTimerFlag = 0;    // the serial panel shows the timers itself
  std::uint16_t ChosenParameter = kelvo::kNoParameter;  // the effects editor's and wizard's parameter
  std::uint8_t KeyOption[256] = {};       // by function code: the option its key toggles
  std::uint32_t DefaultInTimeMs = 2000;   // the programmer's default times
  std::uint32_t DefaultOutTimeMs = 2000;
};

// Counters and values of the periodic refresh.
struct RefreshState {
  std::uint32_t LastTick = 0;
  std::int32_t TimedDisplayMs = 0;  // what is left of the timed display
  std::uint16_t TimedDisplayValue = 0;
  std::uint8_t TimedDisplayByte = 0;
  std::uint32_t FullRedrawCountdown = 0;
  std::atomic<std::uint8_t> FullRedrawRequest{0};  // set by the serial front panel
  std::atomic<std::uint8_t> ShowFileBusy{0};       // set while a show loads or saves
  std::uint32_t TextEntryCountdown = 0;
  std::uint16_t PendingEntryKey = 65535;  // the multi-tap key of the open letter
  std::uint8_t TapCount = 0;              // taps of that key so far
  std::uint8_t EntryCursorShown = 0;      // the entry text holds its cursor character
  std::uint32_t LastComposeMs = 0;
  std::uint8_t PcLinkFlag = 0;  // the PC's link window is open (looked for every tenth call)
  std::uint32_t LongestComposeMs = 0;
  std::uint32_t SeenPageSizeMode = 0;
  std::uint8_t RemoteRedraw = 0;
  std::atomic<std::uint32_t> ComposeCount{0};  // compositions so far
  std::uint8_t WideMessage = 0;
  std::uint8_t PopupShown = 0;   // the view shows a popup this core opened  // soft keys 1..3 and 8..10 are all empty
  // The two cue numbers of the crossfader playback for the panel's displays,
  // -1 none; read by the repaint without the console mutex.
  std::atomic<std::int32_t> CueNumbers[2] = {-1, -1};
};

// The two cue numbers the panel shows for the crossfader: identifiers mod
// 10000 (-1 none), the next cue or else the following one second; swapped
// while the crossfaders run reversed.
struct CueNumberPair {
  std::int32_t first = -1;
  std::int32_t second = -1;
  friend bool operator==(const CueNumberPair&, const CueNumberPair&) = default;
};
CueNumberPair CueNumbersOf(std::uint32_t assigned, std::uint32_t next, std::uint32_t following,
                           bool reversed);

// The SMPTE line's time "h:m:s:f" from milliseconds at the frame rate; no
// leading zeros. A rate of 0 counts one frame a millisecond.
void FormatSmpteTime(std::int32_t ms, std::uint8_t fps, char* out, std::size_t size);
