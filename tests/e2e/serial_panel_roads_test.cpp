// A front panel on the serial port beside the on-screen panel: its time code
// starts the cues it is meant to start, its faders are its own, and the port
// is free for the next start after a quit or a kill.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/tests/pseudo_terminal.h"
#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using Bytes = kelvo::test::Pty::Bytes;

// A serial message with its checksum.
Bytes Message(Bytes b) {
  std::uint8_t sum = 0;
  for (std::uint8_t v : b) sum = static_cast<std::uint8_t>(sum + v);
  b.push_back(sum);
  return b;
}

// The panel's time code at 30 frames a second (a new show's rate).
Bytes TimeCode(std::uint32_t ms) {
  const std::uint32_t s = ms / 1000;
  return Message({53, 0, static_cast<std::uint8_t>(ms % 1000 / 33), static_cast<std::uint8_t>(s % 60),
                  static_cast<std::uint8_t>(s / 60 % 60), static_cast<std::uint8_t>(s / 3600), 0});
}

// One fader of the panel: fader 2 is the grand master; the level goes
// inverted.
Bytes PanelFader(std::uint8_t fader, std::uint8_t level) { return Message({83, 0, fader, static_cast<std::uint8_t>(255 - level)}); }

// The time on the cue time screen's line, in ms (30 frames a second).
std::optional<std::uint32_t> CueSmpteTime(const FlowConsole& console) {
  static const std::regex time("SMPTE: ([0-9]+):([0-9]+):([0-9]+):([0-9]+)");
  std::smatch m;
  const std::string line = console.CommandLine();
  if (!std::regex_search(line, m, time)) return std::nullopt;
  return ((std::stoul(m[1]) * 60 + std::stoul(m[2])) * 60 + std::stoul(m[3])) * 1000 + std::stoul(m[4]) * 1000 / 30;
}

std::string TimeText(std::uint32_t ms) {
  const std::uint32_t s = ms / 1000;
  return "SMPTE: " + std::to_string(s / 3600) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60) +
         ":" + std::to_string(ms % 1000 / 33);
}

// The level of a DMX address once it stands in the frames the console sends
// after the call (flow::SteadyLevels); none when it never does.
std::optional<int> SteadyLevel(FlowConsole& console, int address) {
  const auto levels = flow::SteadyLevels(console, [&]() -> std::optional<std::vector<int>> {
    const auto level = console.Level(address);
    if (!level) return std::nullopt;
    return std::vector<int>{*level};
  });
  if (!levels) return std::nullopt;
  return levels->front();
}

// Whether the device is still held exclusive by an open that has gone.
bool LeftExclusive(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;  // refused (as it is for a user without the override)
  int exclusive = 0;
  const bool asked = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0;
  ::close(fd);
  return !asked || exclusive != 0;
}

// SMPTE on from setup (System Options, I/O, "SMPTE", "Enable"), then setup
// closed at home.
void EnableSmpte(FlowConsole& console) {
  console.Keys("Reset Setup");
  for (const char* key : {"System Options", "I/O", "SMPTE", "Enable"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  ASSERT_TRUE(console.WaitForText("SMPTE: 0:0:0:0")) << console.Describe();
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();
}

// Qlist 1 on the crossfader, cue 2 with a SMPTE time set on its time screen
// with a wheel: the time code from the serial panel passing that time
// starts cue 2 (channel 2 comes up), and not before.
TEST(SerialPanelRoads, TheTimeCodeStartsTheCueAtItsSmpteTime) {
  kelvo::test::Pty pty;
  ASSERT_FALSE(pty.Device().empty());
  FlowConsole console({{"KELVO_SERIAL_PANEL", pty.Device()}});
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  flow::StoreThreeCues(console);
  EnableSmpte(console);
  console.Keys("Reset Shift Show 1 Enter Reset");
  console.Fader(20, 255);
  console.Keys("Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  console.Keys("Reset Show 2 Time");
  ASSERT_TRUE(console.SoftKey("SMPTE")) << console.Describe();
  console.Wheel(0, 3);
  ASSERT_TRUE(console.WaitFor([&] { return CueSmpteTime(console).value_or(0) != 0; })) << console.Describe();
  ASSERT_TRUE(console.Settle());
  const std::uint32_t at = *CueSmpteTime(console);
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();

  const std::uint32_t before = at < 2000 ? 0 : at - 2000;
  ASSERT_TRUE(pty.Write(TimeCode(before)));
  ASSERT_TRUE(console.WaitForText(TimeText(before))) << console.Describe();
  // Over the console's next frames channel 2 stays dark: a cue started by
  // the time code shown would fade it up in them.
  const std::optional<int> dark = SteadyLevel(console, 2);
  ASSERT_TRUE(dark.has_value()) << console.Describe();
  EXPECT_EQ(*dark, 0) << "cue 2 started before its time\n" << console.Describe();
  for (std::uint32_t t = before + 1000; t <= at + 1000; t += 1000) ASSERT_TRUE(pty.Write(TimeCode(t)));
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << TimeText(at) << "\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The on-screen panel sends all its faders every 100 ms; the grand master
// pulled down on the serial panel stays down while the on-screen one has not
// moved, and the on-screen one still takes it when moved.
TEST(SerialPanelRoads, TheSerialFadersAreNotOverwrittenByTheOnScreenPanel) {
  kelvo::test::Pty pty;
  ASSERT_FALSE(pty.Device().empty());
  FlowConsole console({{"KELVO_SERIAL_PANEL", pty.Device()}});
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  console.Fader(20, 255);
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  ASSERT_TRUE(pty.Write(PanelFader(2, 0)));
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  console.Keys("Chan 2 Full");  // an answer the console gives after the fader
  ASSERT_TRUE(console.WaitForCommandLine("Chn 2")) << console.Describe();
  const std::optional<int> steady = SteadyLevel(console, 1);
  ASSERT_TRUE(steady.has_value()) << console.Describe();
  EXPECT_EQ(*steady, 0) << "the on-screen panel's record put the grand master back\n" << console.Describe();
  console.Fader(20, 200);
  console.Fader(20, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A console quit, then one killed, leaves the serial panel's device as it
// found it: the next start opens it, and its faders act.
TEST(SerialPanelRoads, AQuitOrAKillLeavesThePortFreeForTheNextStart) {
  kelvo::test::Pty pty;
  ASSERT_FALSE(pty.Device().empty());
  FlowConsole console({{"KELVO_SERIAL_PANEL", pty.Device()}}, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  EXPECT_EQ(console.Quit(), 0);
  EXPECT_FALSE(LeftExclusive(pty.Device())) << "after a quit";
  ASSERT_TRUE(console.Start()) << console.Describe();
  console.Kill();
  EXPECT_FALSE(LeftExclusive(pty.Device())) << "after a kill";
  ASSERT_TRUE(console.Start()) << console.Describe();
  console.Fader(20, 255);
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  ASSERT_TRUE(pty.Write(PanelFader(2, 0)));
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  EXPECT_EQ(console.ErrorOutput().find("cannot open"), std::string::npos) << console.ErrorOutput();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
