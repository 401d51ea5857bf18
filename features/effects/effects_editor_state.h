// The effects editor's own state: the display fields (the effect of the
// first selected cell), its flags, the selected field and the options of
// the grouping spread.
#pragma once

#include <cstdint>
#include <vector>

struct EffectsEditorState {
  // Display fields; Size always in 16-bit units.
  std::uint8_t Wave = 0;
  std::int16_t Rate = 100;
  std::uint32_t Phase = 0;
  std::int16_t Size = 32767;
  std::uint8_t Delta = 255;
  std::uint8_t Loops = 255;
  std::uint8_t On = 1;
  std::uint8_t Total = 1;
  std::uint8_t Mult = 1;
  std::uint32_t Position = 0xFFFFFFFFu;
  std::uint8_t LoopsLeft = 255;

  std::int16_t StartingRate = 100;    // the first cell's rate at entry
  std::int16_t RememberedRate = 100;  // the last rate the wheel set
  std::uint32_t Period = 600;         // 60000 / rate, 6000 at rate 0
  bool Frozen = false;
  bool RateSign = true;
  bool SizeSign = true;
  bool MultipleParameters = false;
  bool Active = false;
  bool More = false;  // "More..." unlocks the waves that are not generic

  // 0 none, 1 wave, 2 rate, 4 phase, 8 size, 16 delta, 32 grouping,
  // 64 parameter wheel, 128 loops.
  std::uint8_t Field = 0;
  std::uint8_t SpreadA = 0;  // 0 "all", 1 "wave", 2 "one"
  std::uint8_t SpreadB = 0;  // 0 "norm", 1 "cen", 2 "rand"
  std::uint32_t GroupCount = 1;
  // The last spread applied; 0xFF: none yet.
  std::uint8_t LastA = 0xFF;
  std::uint8_t LastB = 0xFF;
  std::uint32_t LastCount = 0;

  std::vector<std::int16_t> StartRates;  // per cell, taken at entry
};
