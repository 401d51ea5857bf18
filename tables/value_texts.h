// The short fixed forms in which the console screen shows levels, times,
// addresses and effect fields, and the name tables of the screen texts.
// Every form writes into the caller's buffer, never past the room it is
// given, writes no terminator and returns the characters written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {
struct CellEffect;
struct EffectWave;
struct ParameterRecord;
class StepList;
}  // namespace kelvo

constexpr char kThruGlyph = static_cast<char>(128);

// Name tables; an index out of range gives "".
const char* BankName(std::uint32_t bank);
const char* SetName(std::uint32_t set);
const char* KindName(std::uint32_t type);
const char* KindShortForm(std::uint32_t type);
std::uint32_t ObjectLimit(std::uint32_t type);
// Object-directory kind of a display object type (0 none).
std::uint32_t DirectoryKindOfType(std::uint32_t type);
char LibraryLetter(std::uint32_t paletteType);
const char* PlaybackObjectAbbreviation(std::uint32_t kind);
const char* OrientationName(std::uint32_t bits);
const char* EffectOrderWord(std::uint32_t option);
const char* EffectSpreadWord(std::uint32_t option);
const char* CurveName(std::uint32_t curve);
// Glyph of the DMX port holding address (0..2047).
char PortGlyph(std::uint32_t address);

// Nothing is written (0) when the whole does not fit.
std::size_t IntToText(std::int32_t value, char* out, std::size_t room, bool sign, bool percent);
std::size_t UIntToText(std::uint32_t value, char* out, std::size_t n);
// The lowest n digits with leading zeros; returns n.
std::size_t UIntToTextPadded(std::uint32_t value, char* out, std::size_t n);

// A cell's 16-bit value as a level: "", "zr", "FL" or the percentage.
std::size_t LevelText(std::uint16_t value, const kelvo::ParameterRecord* param, char* out,
                      std::size_t room);
// A level byte as read by the park and DMX displays (255 and up "FL").
std::size_t LevelByteText(std::uint32_t level, char* out, std::size_t room);
// Hundredths of a second as m:ss.t, "Cut", "Infinite" or "---".
std::size_t TimeText(std::uint32_t time, char* out, std::size_t room);
// The playback grid's rate: "hold", "cut", else digits, '%' and 'E' or 'R'.
std::size_t RateToText(std::int32_t value, char* out, std::size_t room, bool sign, bool percent,
                       bool effect);
// The command line's rate word: "Hold", "Cut" or the number and '%'.
std::size_t RateWord(std::uint32_t rate, char* out, std::size_t room);
// trunc(v x 100 / 65535) and '%'.
std::size_t FractionPercentText(std::uint16_t v, char* out, std::size_t room);
// Tenths as n.t.
std::size_t CueNumberText(std::uint32_t tenths, char* out, std::size_t room);
// Port glyph and the address within the port as three digits.
std::size_t DmxAddressText(std::uint32_t address, char* out, std::size_t room);
// Milliseconds as h:m:s:f; 0 frames per second shows the milliseconds.
std::size_t SmpteText(std::uint32_t ms, std::uint8_t framesPerSecond, char* out,
                      std::size_t room);

// What an effect field's text needs beyond the cell's effect.
struct EffectFieldContext {
  bool Selected = false;          // the cell is selected in the editor
  std::uint8_t OptionField = 0;   // the editor's offset option 0..4
  std::uint8_t OrderOption = 0;
  std::uint8_t SpreadOption = 0;
  std::uint32_t StepCount = 0;
  bool EightBit = false;          // the parameter is an 8-bit one
  bool KnownParameter = false;
  std::uint8_t LoopsLeft = 255;   // running loop count, 255 none
};
// Selectors 1 wave, 2 rate, 4 offset, 8 size, 16 direction, 128 loops.
std::size_t FormatParamValue(const kelvo::CellEffect& effect, std::uint32_t selector,
                             const EffectFieldContext& context, char* out, std::size_t room);

const kelvo::EffectWave* GetWaveEntry(std::uint32_t wave, bool selectableOnly);
std::uint32_t StepIndexOfValue(const kelvo::StepList& steps, std::uint16_t value);
