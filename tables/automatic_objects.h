// The objects no show file holds: the automatic colour libraries (61..80)
// and the automatic groups (61..69 by pattern, 70..108 one per device type).
// Their tables are in automatic_objects.cpp: the libraries and the groups
// build their objects from them, the pages and lamps read the names.
#pragma once

#include <cstdint>

namespace automatic {
constexpr std::uint32_t kFirstColour = 61;
constexpr std::uint32_t kColourCount = 20;
constexpr std::uint32_t kFirstGroup = 61;
constexpr std::uint32_t kPatternGroups = 9;
constexpr std::uint32_t kFirstDeviceGroup = 70;
constexpr std::uint32_t kLastGroup = 108;

// A parameter code (KelvoId & 0x7F) that ends a colour's lists.
constexpr std::uint16_t kNoCode = 0xFFFF;

// A level a colour gives a parameter of one step; a labelled slot fits only a
// parameter whose step has that name.
struct LevelSlot {
  std::uint16_t code = kNoCode;
  std::uint16_t level = 0;
  const char* label = "";
};

// A wheel parameter whose steps may name the colour, and the other names
// its steps may use for it.
struct WheelEntry {
  std::uint16_t code = kNoCode;
  const char* names[3] = {"", "", ""};
};

// An automatic colour library: the parameter Type it sets, its name ("" for
// an empty one), its levels and its wheels.
struct AutoColourEntry {
  std::uint32_t type;
  const char* name;
  LevelSlot levels[7];
  WheelEntry wheels[3];
};

// A pattern group: every step-th fixture of set `set` from place `start`.
struct AutoGroupEntry {
  const char* name;
  std::uint8_t set;
  std::uint8_t start;
  std::uint8_t step;
};

// Colour library kFirstColour + i; null for i beyond the table.
const AutoColourEntry* AutoColour(std::uint32_t i);
// Its name ("" for the empty ones) and the parameter Type it sets; "" and
// 9999 for i beyond the table.
const char* ColourName(std::uint32_t i);
std::uint32_t ColourType(std::uint32_t i);
// Group kFirstGroup + i for i below kPatternGroups; null beyond.
const AutoGroupEntry* AutoGroup(std::uint32_t i);
const char* GroupName(std::uint32_t i);
}  // namespace automatic
