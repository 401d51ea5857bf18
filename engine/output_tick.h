// The time-critical thread that produces the DMX output. A 12 ms timer
// attempts a cycle; a cycle never starts less than 35 ms after the previous
// one. Each cycle parses the serial input, runs the engine tick, sends the
// frame over the network and keeps the console link alive (as master) or
// watches it (as slave). How late the cycles run stretches the screen
// refresh through the refresh divider it is given.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/panel_control_state.h"
#include "platform/clock.h"
#include "platform/given_or_own.h"
#include "platform/periodic_timer.h"
#include "show_data/show_header.h"

namespace kelvo {

struct ShowHeader;

// The console link's watchdog words: the link's receive thread clears the
// silence on every keep-alive from the master; the output thread adds the
// time between cycles and counts misses.
struct LinkWatchdogCounters {
  std::atomic<std::uint32_t> silence_ms{0};
  std::atomic<std::uint32_t> misses{0};
};

// What one cycle drives. Parts that do not exist yet stay empty and are
// skipped.
struct OutputTickPeers {
  std::function<void()> parse_serial_input;
  std::function<void()> engine_tick;
  std::function<void()> send_network_frames;
  std::function<void()> send_keep_alive;
  LinkWatchdogCounters* watchdog = nullptr;  // the thread's own when null
  // Time-stretch factor 1..10 of the screen refresh; the thread's own when null.
  std::atomic<std::int32_t>* refresh_divider = nullptr;
  ShowHeader* header = nullptr;              // the thread's own when null
  // The panel's page size, reset when a slave loses its master; the thread's
  // own when null.
  CPanelControlState* panel = nullptr;
};

class COutputTickThread {
 public:
  static constexpr std::uint32_t kTimerPeriodMs = 12;
  static constexpr std::uint32_t kCycleMs = 35;
  static constexpr std::uint32_t kLateMs = 40;
  static constexpr std::uint32_t kSilenceMs = 500;
  static constexpr std::uint32_t kMissesToLeaveSlave = 2;
  // The most silence one cycle adds, however late it comes.
  static constexpr std::uint32_t kMaxSilenceStepMs = 100;

  // `clock` paces the cycles (real monotonic time in the console) and must
  // outlive the object.
  COutputTickThread(OutputTickPeers peers, IClock& clock);
  ~COutputTickThread() { Stop(); }
  COutputTickThread(const COutputTickThread&) = delete;
  COutputTickThread& operator=(const COutputTickThread&) = delete;

  // Starts the timer thread at time-critical priority; false when it could
  // not be created (the output is then absent).
  bool Start();
  // Stops the timer; a cycle still on its way returns at once. Joins.
  void Stop();

  // One cycle at `time` (ms of the clock). Returns without work while the
  // thread is stopped, unless `force` (tests drive cycles directly).
  void OutputTick(std::uint32_t time, bool force = false);

  LinkWatchdogCounters& Watchdog() { return *watchdog_; }
  std::int32_t RefreshDivider() const { return refresh_divider_->load(); }

 private:
  const ShowHeader& Header() const;
  // The slave watchdog of one cycle `gap` ms after the one before.
  void WatchMaster(std::uint32_t gap);
  ShowHeader& MutableHeader();

  OutputTickPeers peers_;
  IClock& clock_;
  LinkWatchdogCounters own_watchdog_;
  LinkWatchdogCounters* watchdog_;
  std::atomic<std::int32_t> own_refresh_divider_{1};
  std::atomic<std::int32_t>* refresh_divider_;
  GivenOrOwn<CPanelControlState> panel_;
  GivenOrOwn<ShowHeader> header_;
  std::atomic<bool> running_{false};
  PeriodicTimer timer_;
  // Lateness of the last five cycles, 1 on time .. 10.
  std::uint32_t ring_[5] = {};
  std::uint32_t index_ = 0;
  std::uint32_t previous_ = 0;
  bool has_previous_ = false;
  bool watching_ = false;  // the last cycle watched a master
};

}  // namespace kelvo
