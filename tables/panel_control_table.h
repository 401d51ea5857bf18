// The panel control map: what every physical control of the console means.
// A panel key code leads through PanelKeyMap to a row; the row gives the
// input event's function code (the kind), its argument (the code) and how
// presses and releases are reported. The alternate table serves the key
// pressed while SHIFT is held. Constant data.
#pragma once

#include <array>
#include <cstdint>

constexpr std::uint16_t kPanelControlRows = 365;
constexpr std::uint16_t kPanelKeyCodes = 365;
constexpr std::uint16_t kNoPanelRow = 0xFFFF;

namespace row_flag {
constexpr std::uint8_t kReleaseSkipsHandlers = 0x02;
constexpr std::uint8_t kPressSkipsHandlers = 0x04;
constexpr std::uint8_t kPressReports = 0x40;
constexpr std::uint8_t kReleaseReports = 0x80;
}  // namespace row_flag

struct PanelControlRow {
  std::uint8_t kind = 0;  // the function code of the event; 0 no event
  std::uint32_t code = 0;
  std::uint8_t flags = 0;
};

using PanelControlRows = std::array<PanelControlRow, kPanelControlRows>;

struct PanelKeyMapEntry {
  std::uint16_t row = kNoPanelRow;
  std::int8_t step = 0;  // the value a press carries
};

const PanelControlRows& NormalPanelControls();
const PanelControlRows& AlternatePanelControls();
const std::array<PanelKeyMapEntry, kPanelKeyCodes>& PanelKeyMap();

// The caption of a panel key or lamp by its code (at most 9 characters);
// "" for a code without one.
const char* PanelKeyLabel(std::uint32_t code);
