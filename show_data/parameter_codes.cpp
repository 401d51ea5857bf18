/*
 * Maps the console's parameter codes to short names and ranks, turns codes from old device files
 * into current ones, and packs parameter and step ids. The low seven bits of a code pick the table
 * entry, and conversion and limiting keep the higher bits unchanged.
 */
#include "show_data/parameter_codes.h"

#include <cstring>

namespace kelvo {

namespace {

struct Code {
  const char* name;
  std::uint8_t rank;
};

// Indexed by code: entry 5 is "Dimmer" with rank 0, and entry 51 "Control" has rank 255, so it
// sorts after every ranked parameter.
constexpr Code kCodes[kParameterCodeCount] = {
    {"", 255},         {"X", 1},          {"X-Fine", 2},     {"Y", 3},
    {"Y-Fine", 4},     {"Dimmer", 0},     {"Dm-Speed", 56},  {"Cyan", 8},
    {"Yellow", 10},    {"Magenta", 9},    {"Red", 11},       {"Green", 12},
    {"Blue", 13},      {"CWhl", 15},      {"Clr-Spn", 18},   {"Clr-Fnc", 16},
    {"Clr-Spd", 17},   {"Saturate", 14},  {"Correct", 19},   {"GWhl", 20},
    {"GB-Spn", 21},    {"GB-Fnc", 22},    {"RotGB", 23},     {"RotGbRot", 24},
    {"RotGbInd", 25},  {"RotGbSpn", 26},  {"RotGbFnc", 27},  {"GB-Spd", 53},
    {"EffWhl", 28},    {"EFW-Rot", 29},   {"EFW-Ind", 30},   {"EFW-Spn", 31},
    {"EFW-Fnc", 32},   {"Prism", 41},     {"PrismRot", 42},  {"PrismInd", 43},
    {"PrismSpn", 44},  {"Focus", 45},     {"Zoom", 46},      {"Frost", 47},
    {"Iris", 48},      {"Shutter", 49},   {"Strobe", 50},    {"Blade_A ", 33},
    {"BladeRot", 37},  {"BeamShp", 38},   {"BeamSRot", 39},  {"BeamSInd", 40},
    {"Speed", 51},     {"Mov-Spd", 57},   {"Beam-Spd", 52},  {"Control", 255},
    {"User_Def", 54},  {"Blade_B ", 34},  {"Blade_C ", 35},  {"Blade_D ", 36},
    {"Mov-Type", 58},  {"Macro", 55},
};

// Index = old code 0..54.
constexpr std::uint8_t kOldCodes[55] = {
    5,  1,  3,  6,  49, 56, 7,  9,  8,  10, 11, 12, 17, 18, 13, 15, 16, 14, 19,
    20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 43, 53, 54, 55, 44, 45, 46,
    47, 33, 34, 35, 36, 37, 40, 39, 38, 41, 42, 48, 50, 27, 52, 57, 51,
};

}  // namespace

const char* ParameterShortName(std::uint16_t kelvo_id) {
  // Codes from 129 up are named after code - 128, so 130 gives 2, "X-Fine".
  if (kelvo_id >= 129) kelvo_id = static_cast<std::uint16_t>(kelvo_id - 128);
  const std::uint16_t index = kelvo_id & 127;
  return index < kParameterCodeCount ? kCodes[index].name : "";
}

std::uint8_t ParameterRank(std::uint16_t kelvo_id) {
  const std::uint16_t index = kelvo_id & 127;
  return index < kParameterCodeCount ? kCodes[index].rank : 255;
}

std::uint16_t ConvertOldParameterCode(std::uint16_t code) {
  const std::uint16_t low = code & 127;
  // Old low codes from 55 to 127 become User_Def: 200 has low bits 72, so it turns into 128 | 52 =
  // 180.
  const std::uint16_t converted = low < 55 ? kOldCodes[low] : kCodeUserDef;
  return static_cast<std::uint16_t>((code & ~127u) | converted);
}

bool IsOldDeviceVersion(const char* sw_version) {
  // strcmp compares character by character, so "1.0" and "0.9" count as old, while "1.10" and "10"
  // count as new.
  return sw_version == nullptr || std::strcmp(sw_version, "1.1") < 0;
}

std::uint16_t LimitParameterCode(std::uint16_t code) {
  return (code & 127) >= kParameterCodeCount ? static_cast<std::uint16_t>((code & ~127u) | kCodeUserDef)
                                             : code;
}

std::uint32_t MakeParameterId(std::uint16_t kelvo_id, std::uint32_t device_id) {
  // The device id moves ten bits up: KelvoId 5 of device 3 gives 3 * 1024 + 5 = 3077.
  return kelvo_id + (device_id << 10);
}

std::uint32_t MakeStepId(std::uint32_t parameter_id, std::uint32_t step_index) {
  // Parameter 3077 with step index 2 gives 3077 * 64 + 2 = 196930.
  return parameter_id * 64 + step_index;
}

}  // namespace kelvo
