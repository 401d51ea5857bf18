/*
 * Tests the console-to-panel wire formats. Fader sliders become a byte record whose bytes map back
 * to control indices, lamps become a two-byte-per-entry record, keys travel as a code and state
 * packed into one word, and the LCD goes as palette plus pixels, raw or deflated. PanelKeySender
 * is driven by scripted presses to check the shift latch. SendPanelTick runs over a local socket
 * pair to check which messages a tick sends and in what order.
 */
#include "platform/link/panel_link.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/socket.h>
#include <zlib.h>

#include "platform/link/link_transport.h"
#include "platform/link/panel_key_names.h"

using namespace kelvo::link;
using namespace std::chrono_literals;

TEST(FaderRecord, SliderValueToLevel) {
  struct Case {
    std::uint16_t value;
    bool inverted;
    std::uint8_t level;
  } cases[] = {
      {0, false, 255},     {127, false, 255}, {128, false, 254},
      {32767, false, 0},   {0, true, 0},      {32767, true, 255},
      {32640, true, 255},  {32639, true, 254},  // 127 and 128 from the bottom
      {40000, false, 0},   // out of range is taken as the bottom
  };
  // The cases fit level = 255 − value/128 with integer division, or value/128 when inverted: 128
  // gives 1, so 254, and inverted 32639 gives 254 while 32640 gives 255.
  for (const Case& c : cases)
    EXPECT_EQ(FaderLevel(c.value, c.inverted), c.level) << c.value << " inverted " << c.inverted;
}

TEST(FaderRecord, BytesComeFromTheSlidersInPanelOrder) {
  std::array<std::uint16_t, kFaderCount> sliders{};
  sliders.fill(kSliderMax);  // everything at the bottom
  sliders[20] = 0;           // grand master at the top
  sliders[0] = 128;
  sliders[19] = 256;
  sliders[21] = 384;
  // Byte 0 carries slider 20, bytes 1 to 20 carry sliders 0 to 19, and slider 21 keeps its own
  // position; each 128 below the top lowers the level by one, so 256 gives 253.
  const auto record = BuildFaderRecord(sliders);
  EXPECT_EQ(record[0], 255);   // grand master
  EXPECT_EQ(record[1], 254);   // slider 0
  EXPECT_EQ(record[20], 253);  // slider 19
  EXPECT_EQ(record[21], 252);  // slider 21
  EXPECT_EQ(record[51], 0);
  EXPECT_EQ(record[52], 255);  // inverted: bottom gives full
}

TEST(FaderRecord, ByteToControlIndex) {
  struct Case {
    std::size_t n, i;
    int index;
  } cases[] = {
      {53, 0, 0},    {53, 46, 46},   {53, 47, 119},  {53, 52, 124},
      {10, 3, 3},    {10, 4, 119},   {10, 9, 124},
      {6, 0, 119},   {6, 5, 124},
      {5, 0, 0},     {5, 4, 4},      {3, 2, 2},      {1, 0, 0},
      {133, 126, 126}, {133, 127, 119},
      {140, 126, 126}, {140, 127, -1}, {140, 133, -1}, {140, 134, 119}, {140, 139, 124},
  };
  // The cases fit one rule: with six or more bytes the last six go to controls 119 to 124 and
  // earlier bytes to their own index, except that an earlier byte past 126 gives −1; fewer than
  // six bytes keep their own index. So n = 53 sends byte 47 to 119, and n = 140 drops bytes 127 to
  // 133.
  for (const Case& c : cases)
    EXPECT_EQ(FaderRecordTargetIndex(c.i, c.n), c.index) << "n " << c.n << " i " << c.i;
}

TEST(FaderRecord, ChangeFlagOfEachControl) {
  for (int i : {0, 22, 119, 126}) EXPECT_TRUE(IsChannelFaderControl(i)) << i;
  for (int i : {23, 118, 120, 124, 125}) EXPECT_FALSE(IsChannelFaderControl(i)) << i;
}

TEST(LedRecordTest, EncodesEntriesByKeyCodeAndDecodesWhatArrived) {
  std::vector<LedEntry> lamps(364);  // the console's lamp buffer is longer than the record
  lamps[41] = {lamp::Steady, lamp::Red};
  lamps[315] = {lamp::Flashing, lamp::Amber};
  lamps[316] = {lamp::Steady, lamp::Green};  // not sent
  const auto bytes = EncodeLedRecord(lamps);
  // Entries take two bytes each at offset 2 × index, and only the first 316 are sent: entry 41
  // lands in bytes 82 and 83, entry 315 in 630 and 631, and entry 316 has no place.
  ASSERT_EQ(bytes.size(), 632u);
  EXPECT_EQ(bytes[82], 128);
  EXPECT_EQ(bytes[83], 3);
  EXPECT_EQ(bytes[630], 64);
  EXPECT_EQ(bytes[631], 5);

  std::vector<LedEntry> panel(317, LedEntry{1, 1});
  // The count is the number of entries written; written entries are overwritten, so entry 0 loses
  // its {1, 1}, while entries past the record keep theirs.
  EXPECT_EQ(DecodeLedRecord(bytes, panel), 316u);
  EXPECT_EQ(panel[41], (LedEntry{lamp::Steady, lamp::Red}));
  EXPECT_EQ(panel[0], (LedEntry{0, 0}));
  EXPECT_EQ(panel[316], (LedEntry{1, 1}));  // never filled

  // A short record fills only what it holds.
  std::vector<LedEntry> few(317);
  // Five bytes hold two whole entries; the odd fifth byte is not counted.
  EXPECT_EQ(DecodeLedRecord(std::span(bytes).first(5), few), 2u);
}

TEST(PanelKeys, CodesCaptionsAndWParam) {
  const auto table = PanelKeyTable();
  ASSERT_EQ(table.size(), 86u);
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, i);
  EXPECT_EQ(FindPanelKey(panel_key::Store)->control, "ComStore");
  EXPECT_EQ(FindPanelKey(panel_key::Go)->caption, "GO");
  EXPECT_EQ(FindPanelKey(panel_key::XLock)->lamp, PanelLamp::LedButtonAndLed);
  EXPECT_EQ(FindPanelKey(70)->control, "Com9");
  EXPECT_EQ(FindPanelKey(86), nullptr);

  // The key state sits in the high 16 bits above the code, and a click packs y above x the same
  // way: 200 × 65536 + 10.
  EXPECT_EQ(PanelKeyWParam(41, 1), 65536u + 41);
  EXPECT_EQ(PanelKeyWParam(41, 0), 41u);
  EXPECT_EQ(PanelKeyCode(65536 + 41), 41);
  EXPECT_EQ(PanelKeyState(65536 + 41), 1);
  EXPECT_EQ(LcdClickLParam(10, 200), 200 * 65536 + 10);
  EXPECT_EQ(ClickX(LcdClickLParam(10, 200)), 10);
  EXPECT_EQ(ClickY(LcdClickLParam(10, 200)), 200);
}

// A key line can name a key as the panel's control does or as the user's guide
// does; the guide's upper labels are the key with SHIFT.
TEST(PanelKeys, ByControlNameAndByTheGuidesName) {
  using namespace panel_key;
  const struct {
    std::string_view name;
    std::uint16_t code;
  } plain[] = {{"Chan", Chan},   {"enter", Enter}, {"Show", Show},   {"Cue", Show},
               {"ML", ML},       {"Spot", ML},     {"Extra", Extra}, {"Dim", Extra},
               {"AB", AB},       {"Select", AB},   {"Colour", Color}, {"Color", Color},
               {"Blackout", Bo}, {"Submaster", Subm}, {"Patch", panel_key::Setup}, {"Store+", StoreNext},
               {"@", At},        {"+", Plus},      {"-", Minus},     {"/", Slash},
               {".", Dot},       {"PB3", PlaybackKeyFirst + 2}, {"U24", BankKeyLast},
               {"Setup", panel_key::Setup}};
  for (const auto& k : plain) EXPECT_EQ(PanelKeyByName(k.name), k.code) << k.name;
  // Lookup is exact: Qlist is found only through the shifted lookup, and U24 is the last bank key,
  // so U25 gives nothing.
  for (std::string_view none : {"Qlist", "PB21", "U25", "Chan1", ""})
    EXPECT_EQ(PanelKeyByName(none), std::nullopt) << none;

  const struct {
    std::string_view name;
    std::uint16_t code;
  } shifted[] = {{"Qlist", Show}, {"step", Chase}, {"Move", Copy}, {"Exam", Blind}, {"Display", Help}};
  for (const auto& k : shifted) EXPECT_EQ(ShiftedPanelKeyByName(k.name), k.code) << k.name;
  // The shifted lookup knows only the upper labels.
  for (std::string_view none : {"Extra", "Cue", "Chase"})
    EXPECT_EQ(ShiftedPanelKeyByName(none), std::nullopt) << none;
}

TEST(PanelKeys, ShiftButtonIsAOneShotLatch) {
  using Wire = std::vector<std::pair<int, int>>;
  struct Step {
    enum { ShiftDown, ShiftUp, Key } what;
    std::uint16_t code = 0, state = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Wire wire;
  } cases[] = {
      {"shift clicked, then store",
       {{Step::ShiftDown}, {Step::ShiftUp}, {Step::Key, 41, 1}, {Step::Key, 41, 0}},
       {{15, 1}, {41, 1}, {41, 0}, {15, 0}}},
      {"shift held around store",
       {{Step::ShiftDown}, {Step::Key, 41, 1}, {Step::Key, 41, 0}, {Step::ShiftUp}},
       {{15, 1}, {41, 1}, {41, 0}, {15, 0}}},
      {"shift clicked twice, then go",
       {{Step::ShiftDown}, {Step::ShiftUp}, {Step::ShiftDown}, {Step::ShiftUp},
        {Step::Key, 10, 1}, {Step::Key, 10, 0}},
       {{15, 1}, {15, 1}, {10, 1}, {10, 0}, {15, 0}}},
      {"PC shift key never latches",
       {{Step::Key, 15, 1}, {Step::Key, 65, 1}, {Step::Key, 65, 0}, {Step::Key, 15, 0}},
       {{15, 1}, {65, 1}, {65, 0}, {15, 0}}},
      {"latch ends once",
       {{Step::ShiftDown}, {Step::Key, 41, 1}, {Step::Key, 41, 0}, {Step::Key, 44, 1},
        {Step::Key, 44, 0}},
       {{15, 1}, {41, 1}, {41, 0}, {15, 0}, {44, 1}, {44, 0}}},
  };
  // Each case uses a fresh sender whose callback records what goes out. In the first case,
  // pressing shift sends (15, 1), and releasing it while latched sends nothing. Store then passes
  // through, and (15, 0) follows store's release, which ends the latch. A second press while
  // latched sends (15, 1) again, and key 15 sent as a plain key never latches.
  for (const Case& c : cases) {
    Wire wire;
    PanelKeySender sender([&](std::uint16_t code, std::uint16_t state) {
      wire.emplace_back(code, state);
    });
    for (const Step& s : c.steps) {
      if (s.what == Step::ShiftDown) sender.PressShiftButton();
      else if (s.what == Step::ShiftUp) sender.ReleaseShiftButton();
      else sender.SendPanelKey(s.code, s.state);
    }
    EXPECT_EQ(wire, c.wire) << c.name;
    EXPECT_FALSE(sender.ShiftLatched()) << c.name;
  }
}

TEST(LcdFrameTest, RoundTripsRawAndDeflated) {
  LcdFrame frame;
  for (std::size_t i = 0; i < kLcdPaletteSize; ++i)
    frame.palette[i] = Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 2), 200};
  for (std::size_t i = 0; i < kLcdPixelCount; ++i) frame.pixels[i] = static_cast<std::uint8_t>(i % 10);

  const EncodedLcdFrame raw = EncodeLcdFrame(frame, false);
  EXPECT_EQ(raw.lparam, 0);
  // Three bytes per palette entry come first, so entry 1's red is byte 3 and pixels start at byte
  // 30, one byte each; 76830 is those 30 bytes plus the pixels.
  ASSERT_EQ(raw.data.size(), 76830u);
  EXPECT_EQ(raw.data[3], 1);   // palette entry 1, red
  EXPECT_EQ(raw.data[30], 0);  // first pixel, top left
  EXPECT_EQ(raw.data[31], 1);

  const EncodedLcdFrame packed = EncodeLcdFrame(frame, true);
  EXPECT_EQ(packed.lparam, 1);
  EXPECT_LT(packed.data.size(), raw.data.size());

  // Decoding picks the form from lparam, 0 for raw and 1 for deflated, and both forms must give
  // back the same frame.
  for (const EncodedLcdFrame* e : {&raw, &packed}) {
    LcdFrame back;
    ASSERT_TRUE(DecodeLcdFrame(e->lparam, e->data, back));
    EXPECT_EQ(back, frame);
  }
}

TEST(LcdFrameTest, RejectsBadFramesAndKeepsTheLastOne) {
  LcdFrame kept;
  kept.pixels[0] = 7;
  std::vector<std::uint8_t> longRaw(kLcdFrameSize + 100, 0);
  uLongf size = compressBound(longRaw.size());
  std::vector<std::uint8_t> longPacked(size);
  ASSERT_EQ(compress(longPacked.data(), &size, longRaw.data(), longRaw.size()), Z_OK);
  longPacked.resize(size);

  const std::vector<std::uint8_t> shortRaw(kLcdFrameSize - 1, 0);
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(DecodeLcdFrame(0, shortRaw, kept));
  EXPECT_FALSE(DecodeLcdFrame(1, junk, kept));
  // Valid zlib data that inflates to 100 bytes more than a frame is refused, not cut short.
  EXPECT_FALSE(DecodeLcdFrame(1, longPacked, kept));
  // An lparam of 2 is neither form, so even a buffer of the right size fails.
  EXPECT_FALSE(DecodeLcdFrame(2, std::vector<std::uint8_t>(kLcdFrameSize), kept));
  // Every failed decode leaves the target frame as it was.
  EXPECT_EQ(kept.pixels[0], 7);
}

TEST(PanelTickTest, SendsScreenLampsPageAndCuesInThatOrder) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  std::vector<LinkMessage> seen;
  LinkThreadQueue panelQueue;
  LinkConnection panel(std::make_shared<LinkChannel>(fds[0], LinkTimeouts{}), &panelQueue,
                       std::make_shared<const LinkHandler>([&](const LinkMessage& m) {
                         seen.push_back(m);
                         return std::int64_t{0};
                       }));
  // The panel side handles messages on its own queue thread; the console side only sends, with no
  // queue or handler.
  std::thread loop([&] { panelQueue.Run(); });
  LinkConnection console(std::make_shared<LinkChannel>(fds[1], LinkTimeouts{}), nullptr, nullptr);

  const EncodedLcdFrame screen = EncodeLcdFrame(LcdFrame{}, true);
  std::vector<LedEntry> lamps(364);
  PanelTick tick;
  tick.screen = &screen;
  tick.lamps = lamps;
  tick.pageNumber = 1;
  tick.faderPage = 3;
  tick.cueA = 1234;
  tick.cueB = kNoCue;
  const RemoteWindow lcd{console.Channel(), window_id::PanelLcd};
  SendPanelTick(lcd, tick);
  tick.screen = nullptr;  // unchanged screen: not sent again
  SendPanelTick(lcd, tick);
  panelQueue.Quit(0);
  // The loop is stopped and joined before seen is read, so the handler thread no longer writes to
  // it.
  loop.join();

  std::vector<std::uint32_t> order;
  for (const LinkMessage& m : seen) {
    order.push_back(m.message);
    EXPECT_EQ(m.target, window_id::PanelLcd);
  }
  // The first tick sends 0x500 for the screen, then 0x4A, 0x403 and 0x405; the second tick, having
  // no screen, starts at 0x4A.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{0x500, 0x4A, 0x403, 0x405, 0x4A, 0x403, 0x405}));
  // The screen message carries the deflated form's lparam, the lamp message the 632 encoded bytes,
  // the page message page number and fader page, and kNoCue for cue B goes out as lparam 0.
  EXPECT_EQ(seen[0].lparam, 1);
  EXPECT_EQ(seen[1].wparam, window_id::System);
  EXPECT_EQ(seen[1].data.size(), 632u);
  EXPECT_EQ(seen[2].wparam, 1u);
  EXPECT_EQ(seen[2].lparam, 3);
  EXPECT_EQ(seen[3].wparam, 1234u);
  EXPECT_EQ(seen[3].lparam, 0);
}

TEST(WindowFrameTest, FourWordsFromTheLowEndAndBack) {
  // A window half off the left and top of the screen keeps its sign.
  const struct {
    WindowFrame frame;
    std::uint64_t lparam;
  } cases[] = {
      {{0, 0, 1016, 734}, 0x02DE'03F8'0000'0000u},
      {{120, 40, 800, 600}, 0x0258'0320'0028'0078u},
      {{-8, -30, 1, 65535}, 0xFFFF'0001'FFE2'FFF8u},
  };
  // Each word is 16 bits, x lowest, then y, width and height: 120, 40, 800 and 600 become 0x0078,
  // 0x0028, 0x0320 and 0x0258. x = −8 and y = −30 come back negative, while a height of 65535
  // comes back as 65535.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint64_t>(PackWindowFrame(c.frame)), c.lparam);
    EXPECT_EQ(UnpackWindowFrame(static_cast<std::int64_t>(c.lparam)), c.frame);
  }
}
