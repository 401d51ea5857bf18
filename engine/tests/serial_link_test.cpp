/*
 * Drives CPanelSerialLink with checksummed byte messages fed through AppendInput and ParseInput.
 * The tests record the callbacks each message fires as Call values, along with panel control and
 * lamp writes, forwarded messages and reports. The fixture sets every panel control to 100, so any
 * write the link makes shows. Some tests open real devices through a pseudo-terminal or a missing
 * path, and the last one checks the layout and key tables directly.
 */
#include "engine/serial_link.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/panel_control_state.h"
#include "engine/tests/pseudo_terminal.h"
#include "platform/tests/patience.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A message with its checksum appended.
Bytes Msg(Bytes b) {
  // The checksum is computed over every byte before it and appended as the last byte.
  b.push_back(SerialChecksum(b.data(), b.size()));
  return b;
}

// The defaulted == lets EXPECT_EQ compare whole lists of calls, and operator<< prints a Call in a
// failure message.
struct Call {
  std::string what;
  std::int64_t a = 0, b = 0, c = 0;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Call& c) {
  return o << c.what << "(" << c.a << "," << c.b << "," << c.c << ")";
}

class SerialLinkTest : public ::testing::Test {
 protected:
  SerialLinkTest() {
    // SystemFlags 0 keeps forwarding off until a test sets MasterEna. The 30 frames is the rate
    // the SMPTE case expects.
    header.SystemFlags = 0;
    header.SMPTE_Frames = 30;
    for (auto& c : panel.PanelControlArray) c = 100;
    config.header = &header;
    config.panel = &panel;
    config.report = [this](const std::string& t) { reports.push_back(t); };
    link = std::make_unique<CPanelSerialLink>(config, Callbacks());
  }
  SerialLinkCallbacks Callbacks() {
    SerialLinkCallbacks cb;
    cb.key = [this](std::uint32_t control, std::uint32_t state, std::uint32_t extra) {
      // extra is cast to signed so that a wheel delta of -3 is recorded as negative.
      calls.push_back({"key", control, state, static_cast<std::int32_t>(extra)});
      return true;
    };
    cb.touch = [this](std::int32_t x, std::int32_t y, std::uint32_t, std::uint32_t, std::uint8_t) {
      calls.push_back({"touch", x, y});
      return true;
    };
    cb.midi = [this](std::uint32_t kind, std::uint32_t data, std::uint8_t velocity) {
      calls.push_back({"midi", kind, data, velocity});
      return true;
    };
    cb.smpte = [this](std::uint32_t ms) {
      calls.push_back({"smpte", ms});
      return true;
    };
    cb.forward = [this](const std::uint8_t* m, std::int32_t n) {
      forwarded.push_back(Bytes(m, m + n));
      return true;
    };
    return cb;
  }
  // Each Feed asserts that the ring took the whole chunk and then parses once, so each Feed stands
  // for one cycle.
  void Feed(const Bytes& b, std::uint32_t ring = kPanelPort) {
    ASSERT_TRUE(link->AppendInput(ring, b.data(), b.size()));
    link->ParseInput();
  }

  ShowHeader header;
  CPanelControlState panel;
  SerialLinkConfig config;
  std::vector<Call> calls;
  std::vector<Bytes> forwarded;
  std::vector<std::string> reports;
  std::unique_ptr<CPanelSerialLink> link;
};

TEST_F(SerialLinkTest, MessagesBecomeInput) {
  // This message declares 33 key bytes and is padded to 36, so it is complete yet holds more key
  // bytes than there are keys.
  Bytes too_many_keys{10, 0, 33};
  too_many_keys.resize(36);
  too_many_keys = Msg(too_many_keys);
  // In the SMPTE case, 62000 ms plus 15 frames at 33 ms each is the per-frame step at the header's
  // 30 fps. In the wheel case, the first of three positions sets the reference and the next two
  // add 2 each, posted as one event of 4.
  struct Case {
    const char* what;
    std::vector<Bytes> messages;
    std::vector<Call> calls;
  } cases[] = {
      {"key press then release", {Msg({10, 0, 1, 0x02}), Msg({10, 0, 1, 0x00})},
       {{"key", 1, 1, 0}, {"key", 1, 0, 0}}},
      {"a repeated bitmap posts nothing", {Msg({10, 0, 2, 0, 0x80}), Msg({10, 0, 2, 0, 0x80})},
       {{"key", 15, 1, 0}}},
      {"MIDI note on", {Msg({60, 40, 100})}, {{"midi", 0, 40, 100}}},
      {"MIDI controller", {Msg({65, 7, 64})}, {{"midi", 3, 7, 64}}},
      {"SMPTE at 30 fps", {Msg({53, 0, 15, 2, 1, 0, 0})}, {{"smpte", 62000 + 15 * 33}}},
      {"touch", {Msg({96, 0, 115, 120})}, {{"touch", 160, 125}}},
      {"wheel delta", {Msg({92, 0, 2, 0, 0xFD, 0xFF, 0, 0, 4, 0, 0, 0, 0, 0, 0})}, {{"key", 118, 1, -3}}},
      {"the first wheel position only sets the reference", {Msg({91, 0, 0, 0, 0})}, {}},
      {"two wheel positions sum to one event",
       {Msg({91, 0, 1, 0xFF, 0x7F}), Msg({91, 0, 1, 0xFF, 0x87}), Msg({91, 0, 1, 0xFF, 0x8F})},
       {{"key", 117, 1, 2 + 2}}},
      {"layout", {Msg({71, 31, 8, 0, 0, 0, 0, 0, 0, 0, 3})}, {{"key", 127, 1, 1}}},
      // Malformed: each is dropped whole.
      {"bad checksum", {Bytes{10, 0, 1, 0x02, 0x00}}, {}},
      {"unknown type", {Msg({7, 0, 0})}, {}},
      {"more key bytes than keys", {too_many_keys}, {}},
      {"wheel number out of range", {Msg({92, 0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}, {}},
      {"wheel position out of range", {Msg({91, 0, 9, 0, 0})}, {}},
      {"layout too short for its bits", {Msg({71, 31, 1, 0})}, {}},
      {"length over 132", {Msg({10, 0, 200, 0})}, {}},
  };
  // A fresh link for each case keeps an earlier case's key bitmap or wheel reference from
  // suppressing or shifting this case's calls. PageSizeMode is reset because a layout message can
  // change it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link = std::make_unique<CPanelSerialLink>(config, Callbacks());
    calls.clear();
    panel.PageSizeMode = 1;
    // All of a case's messages arrive within one cycle.
    Bytes all;
    for (const Bytes& m : c.messages) all.insert(all.end(), m.begin(), m.end());
    Feed(all);
    EXPECT_EQ(calls, c.calls);
  }
}

// One bad message empties the whole ring, so the good message fed with it is lost. Dropped reads 1
// and a report is made, and the same good message fed alone then sets control 21.
TEST_F(SerialLinkTest, ABadMessageEmptiesTheRingAndLaterInputStillParses) {
  Bytes both = Bytes{83, 0, 0, 0, 0x00};  // wrong checksum
  const Bytes good = Msg({83, 0, 0, 0});
  both.insert(both.end(), good.begin(), good.end());
  Feed(both);
  EXPECT_EQ(panel.PanelControlArray[21].load(), 100);
  EXPECT_EQ(link->Dropped(), 1u);
  ASSERT_FALSE(reports.empty());
  Feed(good);
  EXPECT_EQ(panel.PanelControlArray[21].load(), 255);
}

// The raw byte maps to a level by value: 0 gives 255, 250 gives 0 and 127 gives 126. The control
// it lands on depends on the page size; for example, fader 23 goes to 35 at page size 1 and to 47
// at page size 2.
TEST_F(SerialLinkTest, FadersPassTheDeadBandAndTheLayout) {
  struct Case {
    std::uint8_t fader, inverted;
    std::uint32_t page_size, control;
    std::uint8_t level;
  } cases[] = {
      {0, 0, 1, 21, 255},       {0, 250, 1, 21, 0},   {0, 127, 1, 21, 126},
      {3, 0, 0, 1, 255},        {13, 0, 0, 11, 255},  {23, 0, 1, 35, 255},
      {23, 0, 2, 47, 255},      {51, 200, 1, 124, 202},
  };
  for (const Case& c : cases) {
    // Values and change bits are reset for each case, so IsPanelControlChanged reports only this
    // message.
    for (auto& v : panel.PanelControlArray) v = 100;
    panel.ClearPanelControlChanges();
    panel.PageSizeMode = c.page_size;
    Feed(Msg({83, 0, c.fader, c.inverted}));
    EXPECT_EQ(panel.PanelControlArray[c.control].load(), c.level) << int(c.fader) << " " << c.page_size;
    EXPECT_TRUE(panel.IsPanelControlChanged(c.control)) << int(c.fader);
  }
  // Faders without a control change nothing.
  for (auto& v : panel.PanelControlArray) v = 100;
  // Faders 125 and 140 map to no control, and every value stays 100.
  Feed(Msg({83, 0, 125, 0}));
  Feed(Msg({83, 0, 140, 0}));
  for (auto& v : panel.PanelControlArray) EXPECT_EQ(v.load(), 100);
}

TEST_F(SerialLinkTest, OnlyPanelMessagesCarryThePageSize) {
  Feed(Msg({60, 7, 100}));  // a MIDI note 7 is no layout
  // A MIDI message with data byte 7 leaves the page size at 1; a panel fader message then sets it
  // to 3.
  EXPECT_EQ(panel.PageSizeMode.load(), 1u);
  Feed(Msg({83, 63, 0, 0}));
  EXPECT_EQ(panel.PageSizeMode.load(), 3u);
}

TEST_F(SerialLinkTest, AMessageArrivingInPiecesWaitsForItsRest) {
  const Bytes m = Msg({83, 0, 0, 0});
  // The first three bytes alone do nothing; control 21 changes only once the rest arrives.
  Feed(Bytes(m.begin(), m.begin() + 3));
  EXPECT_EQ(panel.PanelControlArray[21].load(), 100);
  Feed(Bytes(m.begin() + 3, m.end()));
  EXPECT_EQ(panel.PanelControlArray[21].load(), 255);
  // A ring never takes more than it holds.
  const Bytes big(kSerialRingSize, 0);
  // An append of kSerialRingSize bytes is refused as a whole and returns false.
  EXPECT_FALSE(link->AppendInput(kPanelPort, big.data(), big.size()));
}

TEST_F(SerialLinkTest, PanelTestLightsLampsInsteadOfActing) {
  // In panel test mode, pressing key 5 fires no callback. Instead it sets lamp entry 10 to 0x40
  // and shows "5" in the display, and a second press after a release turns the lamp off.
  link->SetPanelTest(true);
  Feed(Msg({10, 0, 2, 0x20, 0}));  // key 5
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(panel.PanelLampBuffer[10].load() & 0xFF, 0x40);
  EXPECT_EQ(std::string(link->DisplayText()).substr(0, 1), "5");
  Feed(Msg({10, 0, 2, 0x00, 0}));  // released
  Feed(Msg({10, 0, 2, 0x20, 0}));  // pressed again: off
  EXPECT_EQ(panel.PanelLampBuffer[10].load(), 0);
  Feed(Msg({10, 0, 2, 0x00, 0x08}));  // key 11 still acts
  EXPECT_EQ(calls, (std::vector<Call>{{"key", 11, 1, 0}}));
}

TEST_F(SerialLinkTest, AMasterForwardsItsPanelButNeverWhatItWasSent) {
  // With MasterEna, a panel message is forwarded exactly as received. A wheel position after the
  // reference is forwarded as a type 92 delta with wheel 0 and delta 1, computed from 0x7F to
  // 0x83.
  header.SystemFlags = SystemFlag::MasterEna;
  const Bytes fader = Msg({83, 0, 0, 0});
  Feed(fader);
  Feed(Msg({91, 0, 0, 0xFF, 0x7F}));  // where the wheel stands
  Feed(Msg({91, 0, 0, 0xFF, 0x83}));  // a wheel position goes as a wheel delta
  ASSERT_EQ(forwarded.size(), 2u);
  EXPECT_EQ(forwarded[0], fader);
  EXPECT_EQ(forwarded[1][0], 92);
  EXPECT_EQ(forwarded[1][2], 0);
  EXPECT_EQ(forwarded[1][4], 1);
  forwarded.clear();
  for (auto& v : panel.PanelControlArray) v = 100;
  // Input given through InjectInput is parsed and acted on, but it is never forwarded.
  ASSERT_TRUE(link->InjectInput(fader.data(), static_cast<std::int32_t>(fader.size())));
  link->ParseInput();
  EXPECT_EQ(panel.PanelControlArray[21].load(), 255);  // acted on
  EXPECT_TRUE(forwarded.empty());                 // and not sent on
}

using test::Pty;

TEST_F(SerialLinkTest, ThePanelOnAPseudoTerminal) {
  Pty pty;
  ASSERT_FALSE(pty.Device().empty());
  std::mutex m;
  std::condition_variable cv;
  int arrivals = 0;
  SerialLinkCallbacks cb = Callbacks();
  cb.received = [&] {
    std::lock_guard lock(m);
    ++arrivals;
    cv.notify_all();
  };
  config.devices[kPanelPort] = pty.Device();
  // Both ports name the same device, so only the panel port opens. Exactly one report is expected,
  // and it mentions sound-to-light.
  config.devices[kUnitPort] = pty.Device();  // the same device: only port 0 runs
  CPanelSerialLink serial(config, cb);
  ASSERT_TRUE(serial.Start());
  EXPECT_TRUE(serial.PortOpen(kPanelPort));
  EXPECT_FALSE(serial.PortOpen(kUnitPort));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("sound-to-light"), std::string::npos) << reports[0];

  EXPECT_TRUE(pty.Silent()) << "nothing is asked of the panel at start";

  ASSERT_TRUE(pty.Write(Msg({83, 0, 0, 0})));
  {
    std::unique_lock lock(m);
    // The received callback runs off the test thread; the test waits for it under the mutex for at
    // most kPatience and then parses on its own thread.
    ASSERT_TRUE(cv.wait_for(lock, kelvo::testing::kPatience, [&] { return arrivals > 0; }));
  }
  serial.ParseInput();
  EXPECT_EQ(panel.PanelControlArray[21].load(), 255);
  EXPECT_GE(serial.ReadBursts(), 1u);

  // Silent polls the master side with zero timeout to show the link wrote nothing to the panel.
  EXPECT_TRUE(pty.Silent()) << "the console only reads its panel";
}

TEST_F(SerialLinkTest, AMissingDeviceIsToldOnceAndTheConsoleRunsOn) {
  // A missing panel path and an empty unit path make Start return false with exactly one report,
  // and ParseInput still runs without calling anything.
  config.devices[kPanelPort] = "/nonexistent/kelvo-serial";
  config.devices[kUnitPort] = "";
  CPanelSerialLink serial(config, Callbacks());
  EXPECT_FALSE(serial.Start());
  EXPECT_EQ(reports.size(), 1u);
  serial.ParseInput();
  EXPECT_TRUE(calls.empty());
}

TEST(SerialLinkTables, PanelLayoutMapping) {
  struct Case {
    std::int32_t fader;
    std::uint32_t mode;
    std::int32_t mapped;
  } cases[] = {{0, 0, -1}, {0, 1, 36}, {12, 1, 84}, {24, 1, -1}, {30, 2, 78},
               {50, 2, -1}, {40, 3, 64}, {5, 4, 5}, {-1, 1, -1}};
  // The mapping gives -1 for a negative fader, for faders past a mode's range (24 in mode 1, 50 in
  // mode 2) and for fader 0 in mode 0. Mode 4 passes fader 5 through unchanged.
  for (const Case& c : cases) EXPECT_EQ(MapFaderToPanelLayout(c.fader, c.mode), c.mapped);
  EXPECT_EQ(FrontPanelKeyTable()[5], 10);
  EXPECT_EQ(FrontPanelKeyTable()[11], 20);
  EXPECT_EQ(FrontPanelKeyTable()[247], 197);
  EXPECT_EQ(FrontPanelKeyTable()[94], 255);
  EXPECT_EQ(SerialFaderTable()[52], 119);
  EXPECT_EQ(SerialFaderTable()[124], 82);
}

}  // namespace
}  // namespace kelvo
