#include "engine/output_tick.h"

#include <algorithm>

#include "show_data/show_header.h"

namespace kelvo {

COutputTickThread::COutputTickThread(OutputTickPeers peers, IClock& clock)
    : peers_(std::move(peers)),
      clock_(clock),
      watchdog_(peers_.watchdog ? peers_.watchdog : &own_watchdog_),
      refresh_divider_(peers_.refresh_divider ? peers_.refresh_divider : &own_refresh_divider_),
      panel_(peers_.panel),
      header_(peers_.header) {}

const ShowHeader& COutputTickThread::Header() const {
  return *header_;
}

ShowHeader& COutputTickThread::MutableHeader() {
  return *header_;
}

bool COutputTickThread::Start() {
  if (running_.exchange(true)) return true;
  if (!timer_.Start("kelvo-output", kTimerPeriodMs, [this] { OutputTick(clock_.TickCount()); },
                    ThreadPriority::TimeCritical)) {
    running_ = false;
    return false;
  }
  return true;
}

void COutputTickThread::Stop() {
  running_ = false;
  timer_.Stop();
}

void COutputTickThread::OutputTick(std::uint32_t time, bool force) {
  if (!running_ && !force) return;

  // Pacing and lateness. The first cycle has nothing to be late against.
  ring_[index_] = 1;
  std::uint32_t gap = 0;
  if (has_previous_) {
    const std::uint32_t dt = time - previous_;
    if (dt < kCycleMs) {
      clock_.SleepMs(previous_ + kCycleMs - time);
      // A sleep may wake late: the cycle is timed from when it woke, so
      // the next one still keeps its distance.
      const std::uint32_t woke = clock_.TickCount();
      time = woke - previous_ > kCycleMs ? woke : previous_ + kCycleMs;
    } else if (dt > kLateMs) {
      ring_[index_] = 1 + std::min<std::uint32_t>(dt - kLateMs, 9);
    }
    gap = time - previous_;
  }
  index_ = (index_ + 1) % 5;
  std::uint32_t sum = 0;
  for (std::uint32_t v : ring_) sum += v;
  *refresh_divider_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(sum / 5));
  previous_ = time;
  has_previous_ = true;

  if (peers_.parse_serial_input) peers_.parse_serial_input();
  if (peers_.engine_tick) peers_.engine_tick();
  if (peers_.send_network_frames) peers_.send_network_frames();

  const std::uint32_t flags = Header().SystemFlags.load();
  const bool watching = !(flags & SystemFlag::MasterEna) && (flags & SystemFlag::SlaveEna);
  if (watching && !watching_) {
    // Slave mode has just begun: what an earlier one left counts for nothing.
    watchdog_->silence_ms = 0;
    watchdog_->misses = 0;
  }
  watching_ = watching;
  if (flags & SystemFlag::MasterEna) {
    if (peers_.send_keep_alive) peers_.send_keep_alive();
  } else if (watching) {
    WatchMaster(gap);
  }
}

void COutputTickThread::WatchMaster(std::uint32_t gap) {
  // The silence grows by the real time between cycles, but by no more than a
  // late cycle's worth: a slave whose own cycles stall was not listening, and
  // its link reads what came meanwhile only after this cycle.
  const std::uint32_t step = std::min(gap, kMaxSilenceStepMs);
  const std::uint32_t silence = watchdog_->silence_ms.fetch_add(step) + step;
  if (silence <= kSilenceMs) {
    // Heard since the last miss: only misses in a row end slave mode.
    watchdog_->misses = 0;
    return;
  }
  const std::uint32_t misses = watchdog_->misses.fetch_add(1) + 1;
  if (misses >= kMissesToLeaveSlave) {
    MutableHeader().SetFlag(SystemFlag::SlaveEna, false);
    watchdog_->silence_ms = 0;
    watchdog_->misses = 0;
    panel_->PageSizeMode = 1;
  }
}

}  // namespace kelvo
