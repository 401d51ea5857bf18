// The console's lamps on the panel: the last lamp record, the panel's own
// flash phase and the picture every lamp place shows. Pictures are numbers
// into the panel's picture lists, so the rules stay apart from the drawing.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/link/panel_link.h"

namespace kelvo::panel {

constexpr std::size_t kLedArraySize = 317;  // one more than the record carries
constexpr std::size_t kLedImageCount = 47;  // Leds(0..46)
constexpr std::size_t kPlaybackKeyCount = 20;
constexpr std::uint16_t kLedButtonCodeEnd = 86;

// Picture numbers of the picture lists.
namespace picture {
// LedButtonsImageList
constexpr int LedButtonOff = 1, LedButtonOn = 2, GoOff = 5, GoOn = 6;
// HerePBLedButtons
constexpr int PlaybackOff = 1, PlaybackRed = 2, PlaybackGreen = 3, PlaybackAmber = 4;
// LedsImages
constexpr int LedAmber = 3, LedGreen = 4, LedRed = 5, LedOff = 2;
// BOLedImages
constexpr int PageLedOff = 1, PageLedAmber = 3, PageLedGreen = 4;
}  // namespace picture

// True for the 35 keys whose button carries a lamp.
bool IsLedButton(std::uint16_t code);
// The tag of a named picture key, which picks its first face: "Button",
// "BigButton", "LedButton" or "BigLedButton".
const char* KeyTag(std::uint16_t code);

class LampBoard {
 public:
  LampBoard();

  // Takes a received lamp record. Bytes beyond the array are dropped; a short
  // record updates only the entries it holds.
  void Receive(std::span<const std::uint8_t> bytes);
  // Every lamp off, pictures included (the console has gone).
  void Clear();
  const link::LedEntry& Entry(std::size_t code) const { return leds_[code]; }

  // The lamp timer: playback keys and single LEDs, then the LED buttons, with
  // the current phase; then the phase turns.
  void Tick();

  // Current pictures; 0 where the place has none.
  int ButtonPicture(std::uint16_t code) const;
  int PlaybackPicture(std::size_t index) const { return playback_[index]; }
  int LedPicture(std::size_t index) const { return ledImages_[index]; }

 private:
  bool Lit(std::uint16_t code) const;
  bool Steady(std::uint16_t code) const { return leds_[code].state == link::lamp::Steady; }

  std::array<link::LedEntry, kLedArraySize> leds_{};
  bool flashPhase_ = false;
  std::array<std::uint8_t, kLedButtonCodeEnd> buttons_{};
  std::array<std::uint8_t, kPlaybackKeyCount> playback_{};
  std::array<std::uint8_t, kLedImageCount> ledImages_{};
};

// The fader page and the cue numbers on the 7-segment displays: the values
// of Segments1..Segments4 and Segments5..Segments8.
std::array<int, 4> FaderPageSegments(unsigned page, int pageMode);
std::array<int, 4> CueSegments(std::uint64_t a, std::uint64_t b);

}  // namespace kelvo::panel
