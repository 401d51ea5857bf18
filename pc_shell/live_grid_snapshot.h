// What the live display grids (channels, spots, extras) show of the console,
// copied in one go on the GUI thread while the console and the engine are
// held, so a grid never reads them while they change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "show_data/parameter_codes.h"

class CConsoleSystem;
namespace kelvo {
struct ParameterRecord;
}

constexpr std::uint32_t kNoGridTime = 0xFFFFFFFFu;

// Kind of what the owning playback plays.
enum class OwnerPlays : std::uint8_t { kNothing, kScene, kChase, kCue };

struct LiveParameterState {
  std::uint16_t id = kelvo::kNoParameter;  // KelvoId
  std::uint32_t bank = 0;     // 0 focus, 1 colour, 2 beam
  bool wide = false;          // a 16-bit parameter
  std::uint16_t level = 0;    // the live value (the programmer's in blind mode)
  std::uint32_t time = kNoGridTime;   // fade time, or what is left of it
  std::uint32_t delay = kNoGridTime;
  bool second_has_time = false;  // the engine's second value set holds a time or delay
  std::uint8_t owner = 255;      // owning slot; 0 in blind mode
  OwnerPlays owner_plays = OwnerPlays::kNothing;
  std::uint8_t library = 0;      // library the value comes from, 0 none
  bool effect = false;           // an effect runs on the cell
  bool selected = false;         // the main selection holds the cell
  std::string step_name;         // name of the step holding the value ("" none)
  bool exam_has_time = false;    // in exam view: the examined look gives the cell a time
};

struct LiveFixtureState {
  std::uint32_t slot = 0;     // in its set
  std::string device_name;
  bool selected = false;      // the main selection holds the fixture
  std::vector<LiveParameterState> parameters;  // device order
  // The parameter ids as the wheel pages place the device's parameters.
  std::vector<std::uint16_t> page_order;
};

struct LiveGridSnapshot {
  bool taken = false;          // false: the console or the engine was busy
  bool blind = false;
  // Exam view: levels, libraries and times come from the examined look.
  bool exam = false;
  bool time_rows = false;      // "Display Parameter Time"
  bool jump[3] = {};           // follow the selection: channels, spots, extras
  bool shift = false;
  // HIGHLIGHT is on: the channel grid colours the selected programmer cells
  // as the others.
  bool alternate_highlight = false;
  std::uint8_t current_set = 255;
  std::uint32_t panel_size_code = 1;
  std::int32_t time_stretch = 1;
  std::uint32_t slot_count[3] = {};
  std::vector<LiveFixtureState> sets[3];  // existing fixtures in slot order
  // Slots of the selected fixtures of each set, in selection order.
  std::vector<std::uint32_t> selection[3];
};

// The name of the parameter's step that holds `value` (the first whose upper
// bound reaches it, else the last); "" without steps or a name.
std::string ParameterStepName(const kelvo::ParameterRecord& param, std::uint16_t value);

// Copies the live state; not taken while the console mutex or the engine is
// busy (the next refresh tries again).
LiveGridSnapshot TakeLiveGridSnapshot(CConsoleSystem& system);
