/*
 * Carries the front panel's and the sound-to-light and MIDI unit's serial input into the console.
 * Start runs one reader thread per opened port, and each thread reads bursts and appends them to
 * that port's ring under a mutex; InjectInput fills a further ring the same way. ParseInput drains
 * the rings in turn and frames each message by its type-given length and trailing checksum. Act
 * then updates the shared panel control state, calls the configured callbacks and, in master mode,
 * forwards the front panel's messages. Wheel-position turns are summed and posted once each ring
 * is parsed.
 */
#include "engine/serial_link.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/panel_control_state.h"
#include "platform/bytes.h"
#include "platform/settings.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
constexpr std::uint8_t kNoControl = 255;
// Wheel w is reported as key control 116 + w.
constexpr std::uint32_t kWheelControl = 116;
constexpr std::uint32_t kLayoutControl = 127;
// The first eight drops are reported, then only every 256th.
constexpr std::uint32_t kDropsToldInFull = 8;
// During the panel test only this key still reaches the key callback.
constexpr std::uint32_t kTestPostedKey = 11;

// Types whose byte 1 Act reads as the panel layout.
bool IsPanelMessage(std::uint8_t type) {
  switch (type) {
    case 10: case 71: case 83: case 90: case 91: case 92: case 96: return true;
    default: return false;
  }
}

// Sets only the change bit, e.g. control 35 sets bit 3 of word 1; the panel test uses it instead
// of MarkPanelControlChanged.
void MarkChangedOnly(CPanelControlState& panel, std::uint32_t control) {
  panel.PanelControlChanges[control / 32].fetch_or(1u << (control % 32));
}
}  // namespace

// Length including the trailing checksum, taken from byte 0 and, for counted types, from byte 2; 0
// marks an unknown type. Type 10 with byte 2 = 6 gives 10.
std::size_t SerialMessageLength(const std::uint8_t* head) {
  switch (head[0]) {
    case 0: case 50: case 54: case 60: case 61: case 62: case 65: case 80: return 4;
    case 10: case 71: case 97: return std::size_t{head[2]} + 4;
    case 51: case 52: case 53: return 8;
    case 83: case 96: return 5;
    case 90: return head[2] == 0 ? 5 : std::size_t{head[2]} + 4;
    case 91: return 6;
    case 92: return 16;
    default: return 0;
  }
}

// Byte sum modulo 256: bytes 200 and 100 give 44.
std::uint8_t SerialChecksum(const std::uint8_t* p, std::size_t n) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + p[i]);
  return sum;
}

// Maps the fader number in messages to a panel control, built once. run(3, 12, 11) sends faders
// 3..12 to controls 11..20, and unlisted faders keep kNoControl.
const std::array<std::uint8_t, kFaderTableSize>& SerialFaderTable() {
  static const std::array<std::uint8_t, kFaderTableSize> table = [] {
    std::array<std::uint8_t, kFaderTableSize> t{};
    t.fill(kNoControl);
    const auto run = [&t](std::uint32_t first, std::uint32_t last, std::uint32_t control) {
      for (std::uint32_t f = first; f <= last; ++f) t[f] = static_cast<std::uint8_t>(control + f - first);
    };
    t[0] = 21;
    t[1] = 22;
    t[2] = 0;
    run(3, 12, 11);
    run(13, 22, 1);
    run(23, 34, 59);
    run(35, 46, 107);
    const std::uint8_t odd[6] = {121, 122, 120, 123, 124, 119};
    for (std::uint32_t i = 0; i < 6; ++i) t[47 + i] = odd[i];
    run(53, 64, 47);
    run(65, 76, 95);
    run(77, 88, 35);
    run(89, 100, 83);
    run(101, 112, 23);
    run(113, 124, 71);
    t[127] = 0;
    t[130] = 0;
    t[131] = 0;
    return t;
  }();
  return table;
}

// Maps a key number to a lamp code, built the same way; run(64, 73, 108) maps keys 64..73 to
// 108..117.
const std::array<std::uint8_t, kFrontPanelKeys>& FrontPanelKeyTable() {
  static const std::array<std::uint8_t, kFrontPanelKeys> table = [] {
    std::array<std::uint8_t, kFrontPanelKeys> t{};
    t.fill(kNoControl);
    const auto run = [&t](std::uint32_t first, std::uint32_t last, std::uint32_t code) {
      for (std::uint32_t k = first; k <= last; ++k) t[k] = static_cast<std::uint8_t>(code + k - first);
    };
    const auto list = [&t](std::uint32_t first, std::initializer_list<std::uint8_t> codes) {
      for (std::uint8_t c : codes) t[first++] = c;
    };
    list(0, {0, 28, 50, 51, 52, 10, 7, 4, 6, 3, 2, 20, 9, 21});
    list(14, {39, 40, 45, 46, 68, 69, 70, 14, 79, 83, 76, 65, 66, 67, 75, 80, 77, 47, 84, 29});
    list(34, {73, 17, 19, 16, 41, 74, 37, 12, 18, 22, 23, 24, 34, 35, 62,
              63, 64, 13, 75, 15, 61, 71, 72, 44, 78, 38, 42, 25, 26, 27});
    run(64, 73, 108);
    run(74, 83, 128);
    list(84, {81, 1, 82, 48, 5, 49, 8, 11, 36, 85});
    run(96, 105, 98);
    run(106, 115, 118);
    run(128, 139, 174);
    run(140, 151, 222);
    list(152, {57, 53, 55, 56, 54});
    run(160, 171, 162);
    run(172, 183, 210);
    run(192, 203, 150);
    run(204, 223, 198);
    run(224, 235, 138);
    run(236, 247, 186);
    return t;
  }();
  return table;
}

// Bytes other than 7, 31 and 63 give 4, which MapFaderToPanelLayout leaves unchanged.
std::uint32_t PageSizeModeFromByte(std::uint8_t b) {
  switch (b) {
    case 7: return 0;
    case 31: return 2;
    case 63: return 3;
    default: return 4;
  }
}

// In mode 3, faders below 36 gain 12 and faders 36..71 gain 24, so 40 becomes 64; others give -1.
std::int32_t MapFaderToPanelLayout(std::int32_t fader, std::uint32_t page_size_mode) {
  if (page_size_mode > 3) return fader;
  struct Shift {
    std::int32_t first_below, first_add, second_below, second_add;
  };
  static const Shift shifts[4] = {{0, 0, 0, 0}, {12, 36, 24, 72}, {24, 24, 48, 48}, {36, 12, 72, 24}};
  const Shift& s = shifts[page_size_mode];
  if (fader < 0) return -1;
  if (fader < s.first_below) return fader + s.first_add;
  if (fader < s.second_below) return fader + s.second_add;
  return -1;
}

// 129 gives (129 - 8) × 255 / 242 = 127.
std::uint8_t FaderLevelWithDeadBand(std::uint32_t level) {
  if (level <= 8) return 0;
  if (level >= 250) return 255;
  return static_cast<std::uint8_t>((level - 8) * 255 / 242);
}

SerialLinkConfig SerialLinkConfig::FromSettings() {
  SerialLinkConfig c;
  c.devices[kPanelPort] = SerialPanelDevice();
  c.devices[kUnitPort] = SerialUnitDevice();
  // "none" turns a port off.
  for (std::string& d : c.devices)
    if (d == "none") d.clear();
  c.report = [](const std::string& text) { std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str()); };
  return c;
}

// panel_ and header_ read the moved-in config_, which needs config_ declared before them.
CPanelSerialLink::CPanelSerialLink(SerialLinkConfig config, SerialLinkCallbacks callbacks)
    : config_(std::move(config)), panel_(config_.panel), header_(config_.header), callbacks_(std::move(callbacks)) {}

const ShowHeader& CPanelSerialLink::Header() const {
  return *header_;
}

// Ports that fail to open are reported and stay off; the result is true if at least one reader
// started.
bool CPanelSerialLink::Start() {
  static const char* const kNames[kSerialPorts] = {"front panel", "sound-to-light and MIDI unit"};
  bool any = false;
  for (std::uint32_t p = 0; p < kSerialPorts; ++p) {
    if (config_.devices[p].empty()) continue;
    std::string why;
    if (!ports_[p].Open(config_.devices[p], config_.baud[p], &why)) {
      if (config_.report)
        config_.report(std::string("Serial ") + kNames[p] + ": cannot open " + config_.devices[p] +
                       " (" + why + "); it stays off");
      continue;
    }
    any = true;
    readers_[p].Start(p == 0 ? "kelvo-com-panel" : "kelvo-com-unit", ThreadPriority::Highest,
                      [this, p](std::stop_token st) { ReaderLoop(p, st); });
  }
  return any;
}

// Close comes before Join because the reader's Read has no timeout; ReaderLoop returns once Read
// reports Closed.
void CPanelSerialLink::Stop() {
  for (std::uint32_t p = 0; p < kSerialPorts; ++p) {
    readers_[p].RequestStop();
    ports_[p].Close();
    readers_[p].Join();
  }
}

// The received callback runs only for a burst in which nothing was dropped.
void CPanelSerialLink::ReaderLoop(std::uint32_t port, std::stop_token stop) {
  std::uint8_t buffer[kSerialMessageMax];
  while (!stop.stop_requested()) {
    std::size_t got = 0;
    const SerialRead r = ports_[port].Read(buffer, sizeof buffer, got, -1);
    if (r == SerialRead::Closed) return;
    if (r == SerialRead::Error) {
      // A line that hung up: look again shortly rather than spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (r != SerialRead::Ok) continue;
    if (ReadBurst(port, buffer, got) && callbacks_.received) callbacks_.received();
  }
}

// Appends all n bytes or none. The mutex orders the reader threads and InjectInput against each
// other; the parser never takes it and relies on the release store of write.
bool CPanelSerialLink::AppendInput(std::uint32_t ring, const std::uint8_t* data, std::size_t n) {
  if (ring > kInjectedRing || (n > 0 && !data)) return false;
  std::lock_guard lock(append_m_);
  Ring& g = rings_[ring];
  const std::uint32_t w = g.write.load(std::memory_order_relaxed);
  const std::uint32_t r = g.read.load(std::memory_order_acquire) % kSerialRingSize;
  const std::size_t used = (w + kSerialRingSize - r) % kSerialRingSize;
  // One byte stays free so a full ring is not taken for an empty one.
  if (n > kSerialRingSize - 1 - used) return false;
  for (std::size_t i = 0; i < n; ++i) g.bytes[(w + i) % kSerialRingSize] = data[i];
  g.write.store(static_cast<std::uint32_t>((w + n) % kSerialRingSize), std::memory_order_release);
  return true;
}

// Injected bytes have their own ring, parsed between the panel's and the unit's; a negative length
// is refused.
bool CPanelSerialLink::InjectInput(const std::uint8_t* data, std::int32_t n) {
  return n >= 0 && AppendInput(kInjectedRing, data, static_cast<std::size_t>(n));
}

// Unknown ports give an empty string; the lock keeps Act's version writes out while the string is
// copied.
std::string CPanelSerialLink::Version(std::uint32_t port) const {
  std::lock_guard lock(version_m_);
  return port < kSerialPorts ? versions_[port] : std::string();
}

void CPanelSerialLink::Drop(std::uint32_t ring, const char* why) {
  const std::uint32_t n = dropped_.fetch_add(1) + 1;
  if (config_.report && (n <= kDropsToldInFull || n % 256 == 0))
    config_.report("Serial input " + std::to_string(ring) + ": buffered bytes dropped (" + why +
                   "); " + std::to_string(n) + " drops so far");
}

// Each ring's wheel sums are posted before the next ring is parsed.
void CPanelSerialLink::ParseInput() {
  ParseRing(kPanelPort);
  ParseRing(kInjectedRing);
  ParseRing(kUnitPort);
}

void CPanelSerialLink::ParseRing(std::uint32_t ring) {
  Ring& g = rings_[ring];
  // Only the front panel's own messages go on to the slaves.
  forwarding_ = ring == kPanelPort && Header().HasFlag(SystemFlag::MasterEna);
  // Only the parser moves read, so it loads its own index relaxed and loads write with acquire.
  std::uint32_t r = g.read.load(std::memory_order_relaxed);
  const std::uint32_t w = g.write.load(std::memory_order_acquire);
  std::uint8_t m[kSerialMessageMax];
  while (r != w) {
    const std::size_t available = (w + kSerialRingSize - r) % kSerialRingSize;
    if (available < 4) break;
    for (std::size_t i = 0; i < 4; ++i) m[i] = g.bytes[(r + i) % kSerialRingSize];
    const std::size_t n = SerialMessageLength(m);
    // Framing is lost here: everything buffered up to w is discarded, and parsing resumes with
    // bytes appended later.
    if (n == 0 || n > kSerialMessageMax) {
      Drop(ring, "unknown message");
      r = w;
      break;
    }
    // An incomplete message waits for the next call.
    if (n > available) break;
    for (std::size_t i = 0; i < n; ++i) m[i] = g.bytes[(r + i) % kSerialRingSize];
    // The last byte is the checksum of all the bytes before it.
    if (SerialChecksum(m, n - 1) != m[n - 1]) {
      Drop(ring, "bad checksum");
      r = w;
      break;
    }
    r = static_cast<std::uint32_t>((r + n) % kSerialRingSize);
    g.read.store(r, std::memory_order_release);
    Act(ring, m, n);
  }
  g.read.store(r, std::memory_order_release);
  // Posted while forwarding_ still holds, so only the panel ring's summed turns are forwarded.
  PostWheelSums();
  forwarding_ = false;
}

void CPanelSerialLink::Act(std::uint32_t ring, const std::uint8_t* m, std::size_t n) {
  const std::uint8_t type = m[0];
  // Only the front panel's own messages carry its layout in byte 1.
  if (ring != kUnitPort && IsPanelMessage(type) && m[1] != 0)
    panel_->PageSizeMode = PageSizeModeFromByte(m[1]);
  // Wheel positions (91) reach the slaves only as the summed type 92 that PostWheelSums sends.
  if (forwarding_ && type != 91 && callbacks_.forward)
    callbacks_.forward(m, static_cast<std::int32_t>(n));
  switch (type) {
    case 10: OnKeys(m, n); break;
    case 50:
    case 54: {
      char text[16];
      // Byte 1 = 3 and byte 2 = 1 give 1.3.
      std::snprintf(text, sizeof text, "%d.%d", m[2], m[1]);
      std::lock_guard lock(version_m_);
      versions_[type == 50 ? kPanelPort : kUnitPort] = text;
      break;
    }
    case 51: unit_present_ = true; break;
    case 52: unit_present_ = false; break;
    case 53: OnSmpte(m); break;
    case 60: case 61: case 62: case 65:
      // Types 60, 61, 62 and 65 pass 0, 1, 2 and 3 first, then bytes 1 and 2.
      if (callbacks_.midi) callbacks_.midi(type == 65 ? 3 : type - 60u, m[1], m[2]);
      break;
    case 71:
      if (n < 12) break;  // too short to carry the layout bits
      panel_->PageSizeMode = PageSizeModeFromByte(m[1]);
      // Reports control 127 with a third argument of 1 only when both low bits of byte 10 are set.
      if (callbacks_.key) callbacks_.key(kLayoutControl, 1, (m[10] & 3) == 3 ? 1 : 0);
      break;
    case 80:
      if (callbacks_.beat) callbacks_.beat();
      break;
    case 83: OnFader(m); break;
    case 90: OnAllFaders(m, n); break;
    case 91: OnWheelPosition(m); break;
    case 92: OnWheelDelta(m); break;
    case 96:
      if (callbacks_.touch)
        callbacks_.touch(m[2] * 320 / 230, (240 - m[3]) * 240 / 230, 1, 1, 1);
      break;
    default: break;
  }
}

// Each bit that differs from the stored bitmap is one key event, with key = byte × 8 + bit, so bit
// 5 of byte 2 is key 21.
void CPanelSerialLink::OnKeys(const std::uint8_t* m, std::size_t n) {
  const std::size_t count = m[2];
  if (count > sizeof key_bitmap_ || 3 + count >= n) return;  // more keys than the panel has
  for (std::size_t byte = 0; byte < count; ++byte) {
    const std::uint8_t changed = m[3 + byte] ^ key_bitmap_[byte];
    for (std::uint32_t bit = 0; bit < 8; ++bit) {
      if (!(changed & (1u << bit))) continue;
      const std::uint32_t key = static_cast<std::uint32_t>(byte) * 8 + bit;
      const bool pressed = (m[3 + byte] & (1u << bit)) != 0;
      if (panel_test_.load()) {
        OnTestKey(key, pressed);
        if (key != kTestPostedKey) continue;
      }
      if (callbacks_.key) callbacks_.key(key, pressed ? 1 : 0, 0);
    }
    key_bitmap_[byte] = m[3 + byte];
  }
}

// Digits are copied without their terminator, so older characters after them stay, and a
// terminator right after them becomes a space. The key's lamp then toggles on bit 0x40.
void CPanelSerialLink::OnTestKey(std::uint32_t key, bool pressed) {
  if (!pressed) {
    std::memcpy(display_, "    ", 5);
    return;
  }
  char number[8];
  const int len = std::snprintf(number, sizeof number, "%u", key);
  std::memcpy(display_, number, static_cast<std::size_t>(len));
  if (display_[len] == 0) display_[len] = ' ';
  if (key >= kFrontPanelKeys) return;
  const std::uint32_t code = FrontPanelKeyTable()[key];
  const std::uint16_t lamp = panel_->PanelLampBuffer[code].load();
  if (lamp & 0x40)
    panel_->SetPanelLamp(code, 0, 0);
  else
    panel_->SetPanelLamp(code, 0x40, 0x43);
}

// Page 0 swaps controls 1..10 with 11..20, twenty faders adds 22 to 1..20, and pages 1 and 2 move
// 59..118 down by 24 or 12. Fader 25 gives 61, which becomes 49 on page 2.
bool CPanelSerialLink::MapFader(std::uint32_t fader, std::uint32_t& control) const {
  if (fader >= kFaderTableSize) return false;
  control = SerialFaderTable()[fader];
  if (control == kNoControl) return false;
  const std::uint32_t page = panel_->PageSizeMode.load();
  if (page == 0 && control >= 1 && control <= 20) control = control <= 10 ? control + 10 : control - 10;
  if (callbacks_.twenty_faders && callbacks_.twenty_faders() && control >= 1 && control <= 20)
    control += 22;
  if (control >= 59 && control <= 118) {
    if (page == 1) control -= 24;
    if (page == 2) control -= 12;
  }
  return control < kPanelControlCount;
}

void CPanelSerialLink::OnFader(const std::uint8_t* m) {
  std::uint32_t control;
  if (!MapFader(m[2], control)) return;
  // Bytes are inverted except for control 124.
  const std::uint8_t level = FaderLevelWithDeadBand(control == 124 ? m[3] : 255u - m[3]);
  // A repeated level is neither stored nor marked.
  if (panel_->PanelControlArray[control].load() == level) return;
  panel_->PanelControlArray[control] = level;
  if (panel_test_.load())
    MarkChangedOnly(*panel_, control);
  else
    panel_->MarkPanelControlChanged(control);
}

// Fader numbers are positions in the message; all controls are marked changed even when no fader
// maps.
void CPanelSerialLink::OnAllFaders(const std::uint8_t* m, std::size_t n) {
  const std::size_t count = m[2];
  if (3 + count >= n) return;
  for (std::size_t f = 0; f < count; ++f) {
    std::uint32_t control;
    if (!MapFader(static_cast<std::uint32_t>(f), control)) continue;
    panel_->PanelControlArray[control] = FaderLevelWithDeadBand(control == 124 ? m[3 + f] : 255u - m[3 + f]);
  }
  panel_->MarkAllPanelControlsChanged();
  panel_->ChannelFadersPending = 1;
  panel_->PlaybackFadersPending = 1;
}

void CPanelSerialLink::OnWheelPosition(const std::uint8_t* m) {
  const std::uint32_t wheel = m[2];
  if (wheel >= kSerialWheels) return;
  const std::uint16_t position = GetU16(m + 3);
  // The first position after start is where the wheel stands, not a turn.
  if (!wheel_known_[wheel]) {
    wheel_known_[wheel] = true;
    wheel_position_[wheel] = position;
    return;
  }
  const bool remote = Header().HasFlag(SystemFlag::SlaveEna | SystemFlag::RemoteEna);
  if (position == wheel_position_[wheel] && !remote) return;
  // Takes the wrapped 16-bit difference in steps of 1024, without carrying the rest: 65000 to 500
  // gives 1036, so 1. Wheels 3 and up count the other way.
  std::int32_t delta = static_cast<std::int16_t>(position - wheel_position_[wheel]) >> 10;
  if (wheel >= 3) delta = -delta;
  wheel_position_[wheel] = position;
  wheel_sum_[wheel] += delta;
}

void CPanelSerialLink::OnWheelDelta(const std::uint8_t* m) {
  const std::uint32_t wheel = m[2];
  if (wheel >= kSerialWheels) return;
  // Posted at once rather than summed; the factor is kept for what PostWheelSums forwards.
  const std::int32_t delta = static_cast<std::int16_t>(GetU16(m + 4));
  wheel_factor_ = static_cast<std::int32_t>(GetU32(m + 8));
  if (callbacks_.wheel_factor) callbacks_.wheel_factor(wheel_factor_);
  if (callbacks_.key) callbacks_.key(kWheelControl + wheel, 1, static_cast<std::uint32_t>(delta));
}

void CPanelSerialLink::OnSmpte(const std::uint8_t* m) {
  const std::uint32_t fps = Header().SMPTE_Frames;
  const std::uint32_t frames = m[2], seconds = m[3], minutes = m[4], hours = m[5];
  std::uint32_t ms = ((hours * 60 + minutes) * 60 + seconds) * 1000;
  // At 25 fps each frame is 40 ms: 01:02:03 frame 10 gives 3723000 + 400 = 3723400.
  ms += fps == 0 ? frames : frames * (1000 / fps);
  if (callbacks_.smpte) callbacks_.smpte(ms);
}

void CPanelSerialLink::PostWheelSums() {
  for (std::uint32_t w = 0; w < kSerialWheels; ++w) {
    const std::int32_t sum = wheel_sum_[w];
    if (sum == 0) continue;
    wheel_sum_[w] = 0;
    if (callbacks_.key) callbacks_.key(kWheelControl + w, 1, static_cast<std::uint32_t>(sum));
    if (!forwarding_ || !callbacks_.forward) continue;
    // The slaves get the summed turn as a wheel-delta message.
    std::uint8_t msg[16] = {92, 0, static_cast<std::uint8_t>(w)};
    // Bytes match what OnWheelDelta reads: delta at 4, factor at 8.
    PutU16(msg + 4, static_cast<std::uint16_t>(sum));
    PutU32(msg + 8, static_cast<std::uint32_t>(wheel_factor_));
    msg[15] = SerialChecksum(msg, 15);
    callbacks_.forward(msg, sizeof msg);
  }
}

// The caller's blocking read gives the first chunk, and more are read without waiting until none
// come. The burst's duration raises longest_burst_ns_ through a compare-exchange loop; false means
// a chunk was dropped.
bool CPanelSerialLink::ReadBurst(std::uint32_t port, std::uint8_t* buffer, std::size_t got) {
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  for (;;) {
    if (!AppendInput(port, buffer, got)) {
      Drop(port, "ring full");
      ok = false;
    }
    if (ports_[port].Read(buffer, kSerialMessageMax, got, 0) != SerialRead::Ok || got == 0) break;
  }
  const auto ns = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count());
  std::uint64_t longest = longest_burst_ns_.load();
  while (ns > longest && !longest_burst_ns_.compare_exchange_weak(longest, ns)) {
  }
  read_bursts_.fetch_add(1);
  return ok;
}

}  // namespace kelvo
