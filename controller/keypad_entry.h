// The numeric keypad: one number typed at a time, with point, CE, THRU and slash.
// The state lives in the console core; the parts that reach other console state
// (object path, selections, screen history) go through a KeypadHost.
#pragma once

#include <cstdint>

#include "controller/core_state.h"
#include "engine/input_event.h"
#include "platform/kelvo_types.h"

// Arguments of the keypad's function code.
namespace keypad {
constexpr std::uint8_t kCode = kFnKeypad;
constexpr std::uint32_t kDigit0 = 61;  // 61..70 the digits 0..9
constexpr std::uint32_t kPoint = 71;
constexpr std::uint32_t kClearEntry = 72;
constexpr std::uint32_t kThru = 75;
constexpr std::uint32_t kEscape = 77;
constexpr std::uint32_t kSlash = 78;

constexpr std::uint16_t kMaxNumber = 9999;
constexpr std::uint16_t kNoAddress = 65535;
constexpr std::uint32_t kDmxChannels = 2048;
constexpr std::uint32_t kChannelsPerPort = 512;
}  // namespace keypad

// The keypad's working state beside the typed number, which TypedEntryState
// holds.
struct KeypadState {
  bool point = false;        // a point was typed (cue numbers and times)
  bool cue_context = false;  // typed numbers are in tenths
  std::uint32_t last_argument = 0;

  std::uint32_t range_number = 0xFFFFFFFF;  // where THRU was pressed
  std::uint16_t range_index = 0xFFFF;
  bool range = false;          // THRU has made a selection
  bool second_range = false;

  bool slash = false;          // a DMX port was typed before the slash
  std::uint32_t port_number = 0;
  std::uint32_t port_index = 0xFFFFFFFF;

  std::uint8_t playback_index = 255;
  bool pb_key = false;
  // The number was typed on the main screen, no CHAN, SPOT or EXTRA before
  // it: GROUP then takes it as a group.
  bool typed_on_main = false;
  // A key took the typed number as it stands (AT took it as a target): the
  // next digit starts a new number instead of typing on.
  bool number_ended = false;

  // Kept for the Qlist and cue screens: before a THRU the last digit x 10, after
  // it the typed number.
  std::uint32_t first_qlist_number = 0;
  std::uint32_t second_qlist_number = 0;

  // Forgets the typed number once a handler has taken it.
  void ClearTyped(TypedEntryState& n);
  // Back to the state of a fresh console (the home reset).
  void Reset();
};

// Appends a digit to the typed number (tenths in cue context); a digit that
// would pass 9999, or follows a number a key has ended, starts a new number.
// Always 57.
MessageCode AddTypedDigit(KeypadState& s, TypedEntryState& n, std::uint32_t digit);
// Sets the typed number and counts its digits.
void SetTypedNumber(TypedEntryState& n, std::uint16_t number);
// Index 0..2047 of the DMX address typed as port, slash, address (or as a plain
// address); 65535 when there is none, it lies past the last channel, or an
// address after a slash is not 1..512.
std::uint16_t TypedDmxAddressIndex(const KeypadState& s, const TypedEntryState& n);

// What THRU selects on the current screen.
enum class ThruTarget {
  kNumbers,         // the command line's number selection or the fixture selection
  kParkAddresses,   // the park screen's DMX addresses
  kPatchAddresses,  // the patch working copy's DMX addresses
  kPatchFixtures,   // the patch working copy's fixtures
};

class KeypadHost {
 public:
  virtual ~KeypadHost() = default;
  // Takes the number of the entry level's object (and leaves the level
  // without one); 0xFFFFFFFF when the level holds none.
  virtual std::uint32_t TakeEntryLevelNumber() = 0;
  // THRU with nothing typed: the TIME key of the cue time screen.
  virtual MessageCode ThruWithoutNumber(InputEvent& event) = 0;
  virtual MessageCode SelectThru(ThruTarget target, std::uint16_t range_index,
                                 std::uint32_t range_number) = 0;
  // Escape: clears the entry flags, releases the painter, redraws, goes back.
  virtual MessageCode EscapeEntry() = 0;
};

// What the keypad needs to know of the console for one key.
struct KeypadContext {
  screen::Id screen = screen::kMain;
  std::uint32_t entry_level = 0;
  bool edit_mode = false;
  bool multi_selection = false;
  bool at_flag = false;
  bool fixture_set_chosen = false;
};

// The keypad action. May rewrite the event and ask for it to be dispatched again
// (the point on the editor screens recalls the last selection).
MessageCode KeypadEntry(KeypadState& s, TypedEntryState& n, const KeypadContext& ctx, KeypadHost& host,
                        InputEvent& event, bool& redispatch);
