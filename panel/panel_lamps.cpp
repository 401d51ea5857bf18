/*
 * Turns the console's lamp records into picture numbers for the panel's keys and LEDs, and splits
 * fader page and cue numbers into values for the 7-segment displays. LampBoard keeps the last
 * decoded record in leds_, which Receive overwrites in place. Tick rebuilds every button, playback
 * and LED picture from that record using the current flash phase, then flips the phase so that
 * lamps in a flashing state alternate between ticks. Clear zeroes the record and runs one Tick, so
 * every picture goes dark at once. Callers read the results through the picture getters after each
 * Tick.
 */
#include "panel/panel_lamps.h"

#include <algorithm>

namespace kelvo::panel {

namespace {
using namespace link::panel_key;

// The 35 keys that carry a lamp. The constructor and Tick index buttons_ by these codes, so every
// code here must stay below kLedButtonCodeEnd.
constexpr std::uint16_t kLedButtons[] = {Bo,      Pb,    Snap,  Chase, Solo,   Show,  Scene,
                                         Pause,   Edit,  Go,    Arrow, Control, Extra, Chan,
                                         ML,      Setup, Group, Focus, Color,  Beam,  SysRate,
                                         Help,    XLock, YLock, Rate,  Store,  At,    Free,
                                         Latch,   AB,    Hold,  Blind, Update, Subm,  Time};

// The keys whose face is an LED key from the start, by the window's design.
// Not the same keys as the lamps: PARK has the face but no lamp, the two
// lock keys a lamp but a plain face.
constexpr std::uint16_t kLedFacedKeys[] = {Bo,      Pb,    Snap,  Chase, Solo,   Show,  Scene,
                                           Pause,   Edit,  Arrow, Control, Extra, Chan,  Park,
                                           ML,      Setup, Group, Focus, Color,  Beam,  SysRate,
                                           Help,    Rate,  Store, At,    Free,   Latch, AB,
                                           Hold,    Blind, Update, Subm, Time};

constexpr std::size_t kFirstBankLed = 20;  // Leds(20..43) show lamps 138..161
constexpr std::size_t kPageLed = 44;       // Leds(44..46) show lamps 58..60

// Only the low four bits of the colour byte pick the picture. An unknown colour gives 0, which
// Tick reads as "keep the picture already shown".
int PlaybackColourPicture(std::uint8_t colour) {
  switch (colour & 0x0F) {
    case link::lamp::Red: return picture::PlaybackRed;
    case link::lamp::Green: return picture::PlaybackGreen;
    case link::lamp::Amber: return picture::PlaybackAmber;
    default: return 0;
  }
}

// Same mapping onto the single-LED list, whose numbers differ: red is 5 here but 2 in the playback
// list.
int LedColourPicture(std::uint8_t colour) {
  switch (colour & 0x0F) {
    case link::lamp::Red: return picture::LedRed;
    case link::lamp::Green: return picture::LedGreen;
    case link::lamp::Amber: return picture::LedAmber;
    default: return 0;
  }
}
}  // namespace

// A linear search over the 35 lamp keys.
bool IsLedButton(std::uint16_t code) {
  return std::find(std::begin(kLedButtons), std::end(kLedButtons), code) != std::end(kLedButtons);
}

// Shift and Go are tested first so that they get the big faces. Go is in kLedButtons but not in
// kLedFacedKeys, so without its own test it would fall through to "Button".
const char* KeyTag(std::uint16_t code) {
  if (code == Shift) return "BigButton";
  if (code == Go) return "BigLedButton";
  if (std::find(std::begin(kLedFacedKeys), std::end(kLedFacedKeys), code) != std::end(kLedFacedKeys))
    return "LedButton";
  return "Button";
}

LampBoard::LampBoard() {
  for (std::uint16_t code : kLedButtons)
    buttons_[code] = code == Go ? picture::GoOff : picture::LedButtonOff;
  playback_.fill(picture::PlaybackOff);
  // Indexes 44..46 are page LEDs, and 0, 1 and 10..43 are single LEDs; 2..9 stay 0, meaning no
  // picture. For example, i = 5 gives 0, i = 20 gives LedOff and i = 45 gives PageLedOff.
  for (std::size_t i = 0; i < kLedImageCount; ++i)
    ledImages_[i] = i >= kPageLed ? picture::PageLedOff
                    : (i < 2 || i >= 10) ? picture::LedOff
                                         : 0;
}

void LampBoard::Receive(std::span<const std::uint8_t> bytes) {
  // Only the record changes here; the pictures follow it on the next Tick.
  link::DecodeLedRecord(bytes, leds_);
}

void LampBoard::Clear() {
  // Tick runs at once so the pictures match the cleared record straight away; this also flips the
  // flash phase.
  leds_ = {};
  Tick();
}

// Steady is always lit and Off never is. Any other state is lit only while flashPhase_ is true, so
// it blinks at half the tick rate. The code must be below kLedArraySize.
bool LampBoard::Lit(std::uint16_t code) const {
  const std::uint8_t s = leds_[code].state;
  return s == link::lamp::Steady || (s != link::lamp::Off && flashPhase_);
}

int LampBoard::ButtonPicture(std::uint16_t code) const {
  // Codes at or above kLedButtonCodeEnd have no slot and give 0. Lower codes that are not lamp
  // keys read 0 from the zero-filled array.
  return code < kLedButtonCodeEnd ? buttons_[code] : 0;
}

void LampBoard::Tick() {
  // Fader page LEDs light only when steady.
  static constexpr int kPageLit[3] = {picture::PageLedGreen, picture::PageLedGreen,
                                      picture::PageLedAmber};
  // Page lamps PageLamp1..PageLamp1+2 drive LEDs 44..46. The third one shows amber and the first
  // two green.
  for (int i = 0; i < 3; ++i)
    ledImages_[kPageLed + i] = static_cast<std::uint8_t>(
        Steady(static_cast<std::uint16_t>(PageLamp1 + i)) ? kPageLit[i] : picture::PageLedOff);

  // Coloured lamps: a colour the panel has no picture for leaves the picture as it was.
  for (std::size_t i = 0; i < kPlaybackKeyCount; ++i) {
    // Playback key i is panel code PlaybackKeyFirst + i, for i from 0 to 19.
    const std::uint16_t code = static_cast<std::uint16_t>(PlaybackKeyFirst + i);
    if (!Lit(code)) {
      playback_[i] = picture::PlaybackOff;
    } else if (int p = PlaybackColourPicture(leds_[code].colour)) {
      playback_[i] = static_cast<std::uint8_t>(p);
    }
  }
  for (std::uint16_t code = BankKeyFirst; code <= BankKeyLast; ++code) {
    // Bank key BankKeyFirst + k drives LED kFirstBankLed + k; for example, the third bank key (k =
    // 2) drives LED 22.
    const std::size_t led = kFirstBankLed + (code - BankKeyFirst);
    if (!Lit(code)) {
      ledImages_[led] = picture::LedOff;
    } else if (int p = LedColourPicture(leds_[code].colour)) {
      ledImages_[led] = static_cast<std::uint8_t>(p);
    }
  }
  // The two lock lamps use LEDs 0 and 1 and show red whatever colour the record gives.
  ledImages_[0] = Lit(XLock) ? picture::LedRed : picture::LedOff;
  ledImages_[1] = Lit(YLock) ? picture::LedRed : picture::LedOff;

  // These keys read the same phase as the LEDs above, so every flashing lamp blinks in step.
  for (std::uint16_t code : kLedButtons) {
    const bool lit = Lit(code);
    buttons_[code] = code == Go ? (lit ? picture::GoOn : picture::GoOff)
                                : (lit ? picture::LedButtonOn : picture::LedButtonOff);
  }
  // The phase is flipped last, so every lamp in this tick used the same phase.
  flashPhase_ = !flashPhase_;
}

// pageMode 1 gives pages of 12 and any other mode pages of 24. For example, page 2 in mode 1 gives
// first 25 and last 36, which returns {2, 25, 3, 36}.
std::array<int, 4> FaderPageSegments(unsigned page, int pageMode) {
  const unsigned size = pageMode == 1 ? 12 : 24;
  const unsigned first = page * size + 1;
  const unsigned last = page * size + size;
  return {static_cast<int>((first % 999) / 10), static_cast<int>(first % 100),
          static_cast<int>((last % 999) / 10), static_cast<int>(last % 100)};
}

// Each cue is split into its part above the last two digits and its last two digits. For example,
// a = 12345 gives 123 and 45.
std::array<int, 4> CueSegments(std::uint64_t a, std::uint64_t b) {
  return {static_cast<int>((a / 100) % 100000), static_cast<int>(a % 100),
          static_cast<int>((b / 100) % 100000), static_cast<int>(b % 100)};
}

}  // namespace kelvo::panel
