// The console core's working state, grouped by what each group serves. The
// core owns one of each; handlers reach a field as Group.Field.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/input_event.h"
#include "renderer/repaint_bits.h"
#include "tables/screen_ids.h"

// The bits of DisplayState::RedrawMask: what the next refresh composes again.
namespace redraw {
constexpr std::uint8_t kScreen = 0x01;       // the screen's cells and message
constexpr std::uint8_t kSoftKeys = 0x02;     // the soft-key bar
constexpr std::uint8_t kLamps = 0x04;        // the panel's lamps
constexpr std::uint8_t kCommandLine = 0x08;  // the command line
constexpr std::uint8_t kPageChanged = 0x20;  // the display page moved
constexpr std::uint8_t kAll = 0xFF;
}  // namespace redraw

// The bits of DispatchState::StateFlags and PendingStateFlags: what one key
// handler leaves for the next.
namespace state_flag {
// Set when the XY patch opens the group screen; nothing reads it.
constexpr std::uint32_t kGroupFromXyPatch = 0x004;
// The editor changed the selection's values (they wait to be sent), or a set
// key took the typed fixture number: the next fixture number starts a new
// selection.
constexpr std::uint32_t kEditorChanged = 0x008;
// The fader mode keeps the faders' catch when it is applied.
constexpr std::uint32_t kKeepFaderCatch = 0x040;
// No key sets these two; a full reset keeps them.
constexpr std::uint32_t kKeptOnFullReset = 0x080 | 0x100;
// A point was typed: the number is in tenths, or an object number counts
// from the page's first.
constexpr std::uint32_t kPointTyped = 0x200;
// The message's numbers are cue numbers, shown in tenths.
constexpr std::uint32_t kCueNumberMessage = 0x400;
// The command line keeps the pending level shown; nothing sets it.
constexpr std::uint32_t kKeepPendingLevel = 0x1000;
// The pending bits that outlive the mode's handler.
constexpr std::uint32_t kPendingKept = kEditorChanged | kKeepFaderCatch | kCueNumberMessage;
}  // namespace state_flag

// The number the keypad has typed while there is none.
namespace keypad {
constexpr std::uint16_t kNoNumber = 65535;
}  // namespace keypad

// What the keypad has typed and how the current screen takes it.
struct TypedEntryState {
  std::uint16_t TypedNumber = keypad::kNoNumber;  // at most 9999
  std::uint8_t TypedDigits = 0;
  std::uint32_t EntryKind = 0;        // the current screen's prompt kind
  std::int32_t EntryNumberField = -1;
  std::uint16_t EntryIdField = 65535;

  bool HasNumber() const { return TypedNumber != keypad::kNoNumber; }
};

// The object path: per level a display object type (0 none) and a number
// (-1 none), the library levels beside it, and how numbers count on it.
struct ObjectPathState {
  std::uint32_t ObjectTypes[9] = {};
  std::int32_t ObjectNumbers[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::uint32_t LibObjectTypes[3] = {};
  std::int32_t LibObjectNumbers[3] = {-1, -1, -1};
  std::uint32_t LastObjectLevel = 0;
  std::uint32_t CurrentLevel = 0;
  std::uint32_t SelectedLibraryBank = 9999;  // 0 Focus, 1 Color, 2 Beam
  std::uint8_t PageNumberFlag = 0;           // object number keys count in pages
  std::uint8_t DeepLevelFlag = 0;

  // The current level, kept within the path, and its type and number.
  std::uint32_t Level() const { return CurrentLevel < 9 ? CurrentLevel : 8; }
  std::uint32_t& TypeHere() { return ObjectTypes[Level()]; }
  std::uint32_t TypeHere() const { return ObjectTypes[Level()]; }
  std::int32_t& NumberHere() { return ObjectNumbers[Level()]; }
  std::int32_t NumberHere() const { return ObjectNumbers[Level()]; }
};

struct ModeHistoryEntry {
  screen::Id Mode = screen::kMain;
  std::uint8_t SubMode = 0;
};

// The current screen (mode) and the way back.
struct ModeState {
  std::atomic<screen::Id> CurrentMode{screen::kMain};  // read by the posting threads
  std::uint8_t CurrentSubMode = 0;
  std::uint32_t HistoryDepth = 0;
  ModeHistoryEntry History[20];
};

// The event being handled and what one handler leaves for the next.
struct DispatchState {
  InputEvent CurrentEvent{};              // copy of the event being handled
  std::uint8_t RedispatchFlag = 0;        // a handler rewrote the event and wants it again
  std::uint32_t StateFlags = 0;           // state_flag:: bits one handler leaves for the next
  std::uint32_t PendingStateFlags = 0;    // become StateFlags after the mode's handler
  std::uint8_t QuestionReset = 0;         // a question the handler asked was answered with RESET

  // The message shown now, and its answer after the handler, name cues in tenths.
  void MarkCueNumberMessage() {
    StateFlags |= state_flag::kCueNumberMessage;
    PendingStateFlags |= state_flag::kCueNumberMessage;
  }
  // The message's numbers are whole numbers again.
  void ClearCueNumberMessage() {
    StateFlags &= ~state_flag::kCueNumberMessage;
    PendingStateFlags &= ~state_flag::kCueNumberMessage;
  }
};

// What the screen shows and what must be drawn again.
struct DisplayState {
  std::uint32_t DisplayMode = 0;               // 21 the message screen, 49 the lock screen
  std::uint32_t PagedDisplayMode = 0xFFFFFFFF; // display mode the page was chosen for
  std::uint8_t PagedFixtureSet = 255;          // and the fixture set
  std::uint32_t PagedEffectDisplay = 0;        // what the effects editor showed then
  std::int32_t MessageTimeout = -1;            // -1 stays until replaced, else counts refreshes
  std::uint8_t MessageNumber = 0;              // shown on the message line
  std::int32_t MessageParams[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::uint8_t RedrawMask = 0;      // redraw:: bits
  std::uint8_t MapGrid = 0;         // the PC view's map grid: 0 none, 1 fixture map, 2 DMX map
  std::uint8_t RedrawRequests = 0;  // repaint:: bits, handed to the timer procedure
  std::uint8_t CommandLineCentred = 0;  // composing the line clears it
  std::uint8_t PlaybackPageFlag = 0;    // the playbacks' page is shown
  std::uint8_t PagedFadersFlag = 0;     // the fader page sets the page size
  std::uint8_t DisplayScrollFlag = 0;
  std::uint32_t AppliedColourScheme = 0;  // the view starts with scheme 0
};

// Help mode: 0 off, 1 armed by the HELP key, 2 a help text is shown. No
// handler runs while it is on: the dispatcher shows a key's help from the
// help rows (tables/panel_key_help.h).
struct HelpModeState {
  static constexpr std::uint32_t kOff = 0;
  static constexpr std::uint32_t kArmed = 1;
  static constexpr std::uint32_t kShowing = 2;
  std::atomic<std::uint32_t> State{kOff};
};

// The switches of the programmer that the screens and keys consult.
struct ModeFlagsState {
  std::uint8_t EditFlag = 0;
  std::uint8_t BlindFlag = 0;
  std::uint8_t ViewFlag = 0;            // live displays: faders leave the programmer alone
  std::uint8_t InSetupFlag = 0;
  std::uint8_t AlternateLayerFlag = 0;  // screens 7, 146 and the effects editor's keys
  std::uint8_t EffectsWheelLayer = 0;   // the effects editor's wheels
};

// Remembered with the last wheel event: the first step after a change of
// wheel or of its function does nothing.
struct LastWheelState {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t LastWheel = kNone;
  std::uint8_t LastWheelFunction = 0;
  std::uint8_t LastWheelParameter = 0;
};
