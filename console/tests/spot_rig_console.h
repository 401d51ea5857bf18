// The whole console in-process on the moving-light rig, driven by the
// panel's keys by name and read where a user looks: the composed screen
// (cells, message, command and extra lines, soft keys, wheel labels) and the
// DMX output.
//
// The rig: 24 dimmer channels on DMX 1..24 and four spots of the shipped
// device type FlowSpot (device_types/FlowSpot.dev), ten addresses each, from
// DMX 101: spot n starts at 91 + 10 n.
//
// The grand master is up, the playbacks' faders are down. The test holds the
// console mutex and the engine as a command does; keys go
// through the input mapper as the panel's key messages do and are handled at
// once, so the engine moves only by the test's ticks. A question a key asks
// is answered by the keys queued with `Answer` (CE when none is).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "tables/screen_ids.h"

namespace kelvo::test {

constexpr int kRigChannels = 24;
constexpr int kRigSpots = 4;
constexpr int kRigSpotWidth = 10;
constexpr int kRigFirstSpotAddress = 101;

// DMX address (1..) of a spot's parameter at `offset` from its first address.
constexpr int RigSpotAddress(int spot, int offset) {
  return kRigFirstSpotAddress + (spot - 1) * kRigSpotWidth + offset;
}

// The PC shell's side the console reaches: its repaints, and how far each
// display grid has been scrolled (display x 1000 + axis).
class ViewShellPort : public RecordingShellPort {
 public:
  void SendDisplayScroll(std::uint32_t display, std::uint32_t axis, std::int32_t value) override {
    scrolled[display * 1000 + axis] += value;
  }
  std::map<std::uint32_t, std::int32_t> scrolled;
};

class SpotRigConsole : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  CConsoleCore& core() { return system->Core(); }

  // Clicks the named panel keys in turn, separated by blanks: "ML 1 Thru 4
  // Full". Names are the panel's control names without "Com" (any case),
  // PB1..PB20 for the playbacks' keys; "Shift" latches SHIFT for the next key.
  void Keys(std::string_view names);
  // Touches the soft key showing this label (lines joined by a blank); false
  // when none does.
  bool SoftKey(std::string_view label);
  // The keys a question asks during the next Keys reads as its answers.
  void Answer(std::vector<InputEvent> answers) { answers_ = std::move(answers); }
  // Runs an event through the console's dispatch as the engine thread does.
  void Dispatch(InputEvent e);
  // One detent of wheel 0..4 (3 and 4 the trackball's axes).
  void TurnWheel(std::uint32_t wheel, std::int32_t detents);
  // A touch on cell i of the screen's main area.
  void TouchCell(std::uint32_t cell);

  // What the screen shows now, composed as the periodic refresh composes it.
  void Compose();
  std::string CommandLine();
  // The label of each cell as the painter draws it ("" for an empty cell).
  std::vector<std::string> CellLabels();
  // The soft keys' labels, lines joined by a blank.
  std::vector<std::string> SoftKeyLabels();
  std::string WheelLabel(std::uint32_t wheel);
  // The message the last key left (its number in the message table).
  std::uint8_t Message() const { return message_; }

  // One engine tick after `ms` and a refresh of the console as its timer
  // runs it (the faders' input, the screen); then the DMX level at address
  // 1..2048.
  void Tick(std::uint32_t ms = 35);
  std::uint8_t Level(int address);
  // The screen as text and the spots' levels, for failure messages.
  std::string Describe();

  ViewShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;

 private:
  void Panel(std::uint16_t code, bool pressed);
  std::vector<InputEvent> answers_;
  std::uint8_t message_ = 57;
};

}  // namespace kelvo::test
