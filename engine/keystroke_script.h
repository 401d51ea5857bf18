// A keystroke script: the input events the engine thread handles, recorded
// into a file and played back onto the event queue, one event every fourth
// tick of the 100 ms console timer, over and over.
//
// The file is "script.000" in the root folder, a plain run of 16-byte event
// records. It is opened without following a link, so a link planted in its
// place cannot make a recording write elsewhere.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/input_event.h"

namespace kelvo {

class CKeystrokeScript {
 public:
  enum Mode : std::uint32_t { kOff = 0, kPlay = 1, kRecord = 2, kDelete = 3 };
  static constexpr const char* kFileName = "script.000";
  static constexpr std::uint32_t kPlayDelay = 3;

  // `folder` holds the script file; empty: the root folder of the settings.
  explicit CKeystrokeScript(std::filesystem::path folder = {});
  ~CKeystrokeScript() { CloseLocked(); }
  CKeystrokeScript(const CKeystrokeScript&) = delete;
  CKeystrokeScript& operator=(const CKeystrokeScript&) = delete;

  std::uint32_t Mode() const { return mode_.load(); }
  // 0..3; anything else leaves the mode as it is. False then.
  bool SetMode(std::uint32_t mode);

  // Engine thread, for each event before it is dispatched: a recording
  // appends it; a pending delete removes the file and turns scripts off.
  void OnHandledEvent(const InputEvent& e);
  // Timer thread, every tick: while playing, every fourth tick pushes the
  // next event; the end of the file starts the script again.
  void PlayStep(const std::function<void(const InputEvent&)>& push);
  // Timer thread, every tick: a recording that was switched off is closed,
  // so the next one starts a new file.
  void EndRecording();

  void Close();
  bool Delete();
  std::filesystem::path File() const;

 private:
  void CloseLocked();
  bool DeleteLocked();
  bool Open(bool write);
  bool Read(InputEvent& e);
  void Write(const InputEvent& e);

  std::filesystem::path folder_;
  std::atomic<std::uint32_t> mode_{kOff};
  // The engine thread records, the timer thread plays and ends recordings.
  // A step is pushed to the input queue with it held: it comes before the
  // queue semaphore.
  std::mutex m_;
  int fd_ = -1;
  bool writing_ = false;
  bool written_ = false;
  std::uint32_t play_delay_ = 0;
};

}  // namespace kelvo
