// The two serial units: port 0 a hardware front panel (keys, faders, wheels,
// touch, SMPTE time, MIDI, versions), port 1 a sound-to-light and MIDI unit.
// A reader thread per open port fills a 4 KB ring; the output tick parses
// the rings once a cycle and turns the framed messages into panel levels,
// key and wheel events, touches, MIDI input and SMPTE time. On a master the
// front panel's messages also go to the slaves; a slave's messages from its
// master arrive in a ring of their own and are never sent on again.
//
// Every message is checked whole before it acts: its length and checksum,
// and every count, wheel number, fader and key it names. A message that does
// not fit is dropped whole. Nothing is ever written to the units: the ports
// are only read.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/panel_control_state.h"
#include "platform/given_or_own.h"
#include "platform/serial_port.h"
#include "platform/thread.h"
#include "show_data/show_header.h"

namespace kelvo {

struct ShowHeader;

constexpr std::uint32_t kSerialPorts = 2;
constexpr std::uint32_t kPanelPort = 0;
constexpr std::uint32_t kUnitPort = 1;
constexpr std::size_t kSerialRingSize = 4096;
constexpr std::size_t kSerialMessageMax = 132;
constexpr std::uint32_t kSerialWheels = 5;
constexpr std::uint32_t kFaderTableSize = 132;
constexpr std::uint32_t kFrontPanelKeys = 248;
constexpr std::uint32_t kPanelPortBaud = 115200;
constexpr std::uint32_t kUnitPortBaud = 57600;

// Message length by its first bytes; 0 for a type the link does not know.
std::size_t SerialMessageLength(const std::uint8_t* head);
// Sum of the bytes modulo 256.
std::uint8_t SerialChecksum(const std::uint8_t* p, std::size_t n);
// Front-panel fader -> panel control (255 none).
const std::array<std::uint8_t, kFaderTableSize>& SerialFaderTable();
// Front-panel key -> console key code (255 none).
const std::array<std::uint8_t, kFrontPanelKeys>& FrontPanelKeyTable();
// The panel's layout byte as a page size row: 7 -> 0, 31 -> 2, 63 -> 3, else 4.
std::uint32_t PageSizeModeFromByte(std::uint8_t b);
// A playback fader on the connected panel's layout, -1 when it has none.
std::int32_t MapFaderToPanelLayout(std::int32_t fader, std::uint32_t page_size_mode);
// A panel fader byte as a level with the dead band at both ends.
std::uint8_t FaderLevelWithDeadBand(std::uint32_t level);

struct SerialLinkConfig {
  std::string devices[kSerialPorts];  // KELVO_SERIAL_PANEL, KELVO_SERIAL_UNIT
  std::uint32_t baud[kSerialPorts] = {kPanelPortBaud, kUnitPortBaud};
  std::function<void(const std::string&)> report;
  ShowHeader* header = nullptr;  // the link's own when null
  // The faders the panel moves and the lamps it shows; the link's own when null.
  CPanelControlState* panel = nullptr;

  static SerialLinkConfig FromSettings();
};

struct SerialLinkCallbacks {
  std::function<bool(std::uint32_t control, std::uint32_t state, std::uint32_t extra)> key;
  std::function<bool(std::int32_t x, std::int32_t y, std::uint32_t down, std::uint32_t extra,
                     std::uint8_t auto_release)>
      touch;
  std::function<bool(std::uint32_t kind, std::uint32_t data, std::uint8_t velocity)> midi;
  std::function<bool(std::uint32_t ms)> smpte;
  std::function<bool(const std::uint8_t* msg, std::int32_t n)> forward;
  // The twenty-fader flag of the fader processing.
  std::function<bool()> twenty_faders;
  // The wheel acceleration factor the front panel measured.
  std::function<void(std::int32_t factor)> wheel_factor;
  // The first sound-to-light band's beat.
  std::function<void()> beat;
  // A reader thread put bytes into a ring.
  std::function<void()> received;
};

class CPanelSerialLink {
 public:
  CPanelSerialLink(SerialLinkConfig config, SerialLinkCallbacks callbacks);
  ~CPanelSerialLink() { Stop(); }
  CPanelSerialLink(const CPanelSerialLink&) = delete;
  CPanelSerialLink& operator=(const CPanelSerialLink&) = delete;

  // Opens the ports and starts a reader for each that opened; a port that
  // cannot be had is reported once and stays silent. True when any port
  // opened.
  bool Start();
  void Stop();
  bool PortOpen(std::uint32_t port) const { return port < kSerialPorts && ports_[port].IsOpen(); }

  // Output thread, every cycle: parses the panel's ring, the master's and
  // then the unit's.
  void ParseInput();
  // Appends bytes to a ring; false (and nothing appended) when they do not
  // fit. Raw panel messages from a master go to a ring of their own.
  bool AppendInput(std::uint32_t port, const std::uint8_t* data, std::size_t n);
  bool InjectInput(const std::uint8_t* data, std::int32_t n);
  // How many runs of reads followed one wake of a reader.
  std::uint32_t ReadBursts() const { return read_bursts_.load(); }

  // Set by the setup menu's panel test entry: keys light their own lamps.
  void SetPanelTest(bool on) { panel_test_ = on ? 1 : 0; }
  const char* DisplayText() const { return display_; }
  // Reached by no key: no screen shows the panel's or the unit's version.
  std::string Version(std::uint32_t port) const;
  std::uint32_t Dropped() const { return dropped_.load(); }

 private:
  // Ring 2 holds what the master sent.
  static constexpr std::uint32_t kInjectedRing = 2;
  struct Ring {
    std::uint8_t bytes[kSerialRingSize] = {};
    std::atomic<std::uint32_t> read{0};
    std::atomic<std::uint32_t> write{0};
  };

  const ShowHeader& Header() const;
  void ReaderLoop(std::uint32_t port, std::stop_token stop);
  // Takes what followed the first read of a wake until the port is empty.
  bool ReadBurst(std::uint32_t port, std::uint8_t* buffer, std::size_t got);
  void ParseRing(std::uint32_t ring);
  void Act(std::uint32_t ring, const std::uint8_t* m, std::size_t n);
  void OnKeys(const std::uint8_t* m, std::size_t n);
  void OnTestKey(std::uint32_t key, bool pressed);
  bool MapFader(std::uint32_t fader, std::uint32_t& control) const;
  void OnFader(const std::uint8_t* m);
  void OnAllFaders(const std::uint8_t* m, std::size_t n);
  void OnWheelPosition(const std::uint8_t* m);
  void OnWheelDelta(const std::uint8_t* m);
  void OnSmpte(const std::uint8_t* m);
  void PostWheelSums();
  void Drop(std::uint32_t ring, const char* why);

  SerialLinkConfig config_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<ShowHeader> header_;
  SerialLinkCallbacks callbacks_;
  SerialPort ports_[kSerialPorts];
  WorkerThread readers_[kSerialPorts];
  // The ring writers: a reader thread and the link. A leaf.
  std::mutex append_m_;
  Ring rings_[3];
  std::uint8_t key_bitmap_[32] = {};
  std::uint16_t wheel_position_[kSerialWheels] = {};
  bool wheel_known_[kSerialWheels] = {};  // a position has come since start
  std::int32_t wheel_sum_[kSerialWheels] = {};
  std::int32_t wheel_factor_ = 0;
  bool forwarding_ = false;  // while parsing a ring whose messages go to the slaves
  std::atomic<std::uint32_t> panel_test_{0};
  char display_[17] = {};
  // The versions the boards report. A leaf.
  mutable std::mutex version_m_;
  std::string versions_[kSerialPorts];
  std::atomic<bool> unit_present_{false};
  std::atomic<std::uint32_t> dropped_{0};
  std::atomic<std::uint32_t> drops_told_{0};
  std::atomic<std::uint64_t> longest_burst_ns_{0};
  std::atomic<std::uint32_t> read_bursts_{0};
};

}  // namespace kelvo
