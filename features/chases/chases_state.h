// What the chase, time, rate and playback control screens keep between key
// presses: the rate teach's taps, the submaster's AT, the chase properties'
// changes, and the playback control screen's visit.
#pragma once

#include <cstdint>

#include "show_data/chase_record.h"
#include "show_data/time_pairs.h"

// The tick count is 32 bits of milliseconds and wraps after 49 days; the
// teach measures its taps on this 64-bit widening of it, so an interval
// across the wrap stays right. Read at least once a wrap (every tap does).
class WideTickCount {
 public:
  std::uint64_t Widen(std::uint32_t tick) {
    if (started_ && tick < last_) high_ += std::uint64_t{1} << 32;
    started_ = true;
    last_ = tick;
    return high_ | tick;
  }

 private:
  std::uint64_t high_ = 0;
  std::uint32_t last_ = 0;
  bool started_ = false;
};

struct RateTeachState {
  static constexpr std::uint32_t kTaps = 5;
  bool Running = false;
  std::uint64_t FirstTapMs = 0;
  std::uint64_t LastTapMs = 0;
  std::uint32_t Taps = 0;  // 0..5
  WideTickCount Clock;
};

struct RateScreensState {
  RateTeachState Teach;
  std::uint8_t SubmasterAt = 0;    // AT pressed: the next level or two digits set the level
  std::uint8_t ChaseChanges = 0;   // chase properties changed on screen 17: 1 time, 2 crossfade, 4 rate
  std::uint8_t SelectAll = 0;      // the rate and submaster wheels act on all playbacks
};

struct PlaybackControlState {
  std::uint8_t CommandApplied = 0;  // a select key took the command on this visit
  std::uint8_t OneMoreKey = 0;      // the next other key leaves the screen
};

// The chase editor: the fade and loop settings of the chase, or of the
// playback, under edit.
struct ChaseEditState {
  kelvo::FadeSettings ChaseFade;
  kelvo::LoopSettings ChaseLoop;
  // The settings changed since the chase or the playback was opened, in the
  // copy-mask bits of LoopSettings and of FadeSettings: a playback under
  // edit takes exactly these as its own.
  std::uint32_t ChaseLoopChanged = 0;
  std::uint32_t ChaseFadeChanged = 0;
  // The time pairs of the playback under edit.
  kelvo::TimePairRecord PlaybackTimes;
  // A playback's scene was opened for edit: the scene's TIME opens it again.
  std::uint8_t SceneTimes = 0;
};
