// Writes the warm image of show 0 a few seconds after the show last changed,
// on a thread of its own, so a crash or a power cut loses the last seconds of
// work instead of the whole show. The image is taken under the console's
// lock and packed and written outside it; an image the same as the last one
// written is not written again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/periodic_timer.h"
#include "show_data/warm_image.h"

class CWarmImageWriter {
 public:
  // A change is written once nothing changed for kQuietMs, and at the latest
  // kLongestWaitMs after the first change not yet written.
  static constexpr std::uint32_t kQuietMs = 3000;
  static constexpr std::uint32_t kLongestWaitMs = 30000;
  static constexpr std::uint32_t kCheckPeriodMs = 250;

  struct Deps {
    kelvo::IClock* clock = nullptr;
    // Takes the image while the show holds still; false when the console
    // stays busy (the writer tries again on its next check).
    std::function<bool(kelvo::WarmSnapshot&)> take;
    // Writes the packed image in place of the last one; false on failure.
    std::function<bool(const std::vector<std::uint8_t>&)> write;
  };

  explicit CWarmImageWriter(Deps deps) : deps_(std::move(deps)) {}
  ~CWarmImageWriter() { Stop(); }
  CWarmImageWriter(const CWarmImageWriter&) = delete;
  CWarmImageWriter& operator=(const CWarmImageWriter&) = delete;

  // Something the show keeps may have changed now.
  void NoteChange();
  // One check, as the writer's thread runs it: writes when a change is due.
  // True when an image was written.
  bool Check();
  bool Start();
  // Stops the thread; a change not yet written stays for the shut-down save.
  void Stop() { timer_.Stop(); }
  std::uint32_t ImagesWritten() const { return written_.load(); }

 private:
  Deps deps_;
  // The change times: the threads that handle keys note changes, the
  // writer's thread checks them. A leaf: let go before the image is taken
  // under the console mutex and the engine lock.
  std::mutex m_;
  bool pending_ = false;
  std::uint32_t first_change_ = 0;
  std::uint32_t last_change_ = 0;
  std::vector<std::uint8_t> last_image_;
  bool failing_ = false;  // the last write failed (the writer's thread only)
  std::atomic<std::uint32_t> written_{0};
  kelvo::PeriodicTimer timer_;
};
