// The cursor of the playback engine over the current timed-events list: it
// tells the tick when the next event is due and hands it the event.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/kelvo_types.h"
#include "show_data/events_list.h"

class CObjectDirectory;

namespace kelvo {

struct EngineTickHooks;

class CEventsPlayer {
 public:
  static constexpr std::uint32_t kNever = 0xFFFFFFFFu;

  explicit CEventsPlayer(CObjectDirectory& dir) : dir_(dir) {}
  ~CEventsPlayer();
  CEventsPlayer(const CEventsPlayer&) = delete;
  CEventsPlayer& operator=(const CEventsPlayer&) = delete;

  // Pins list n, created when missing. 100 when it cannot be created, 92
  // for a damaged list object; a failed pin leaves no list (the directory
  // marks the failure).
  MessageCode Load(std::uint32_t n);
  ObjectHandle CreateEventsList(std::uint32_t n) { return ::kelvo::CreateEventsList(dir_, n); }
  // Stopped, time 0, nothing due; list 1 loaded.
  MessageCode Reset();
  bool IsDue() const { return playing_ && !paused_ && current_time_ >= next_due_; }
  // Into list 1. 92 without a list or when it is full.
  MessageCode AddEvent(std::uint32_t type, std::uint32_t record_id, std::uint32_t time);
  // Every event of the record out of the list; 92 without a list.
  MessageCode RemoveRecordEvents(std::uint32_t record_id);
  void Advance();
  // The first event at or after the current time (the cursor follows it).
  EventEntry CurrentEvent();
  EventEntry FindRecordEvent(std::uint32_t record_id);
  // The entry under the list's cursor.
  EventEntry CursorEvent() const;

  // The events clock set to `ms` and the events playing, as a time code
  // sets it. The first time, and a time that went back, look the next event
  // up from the new time; a time that moves on leaves the cursor, so an event
  // the time passed still fires.
  void StartEventsClock(std::uint32_t ms);

  // One tick: the clock moves on by elapsed ms; a due event is handed to
  // fire and the cursor moves past it.
  void Step(std::uint32_t elapsed_ms, const std::function<void(const EventEntry&)>& fire);

  bool Playing() const { return playing_; }
  void SetPlaying(bool on) { playing_ = on; }
  void SetPaused(bool on) { paused_ = on; }
  void SetClockRunning(bool on) { clock_running_ = on; }
  std::uint32_t CurrentTime() const { return current_time_; }
  void SetCurrentTime(std::uint32_t t) { current_time_ = t; }
  std::uint32_t NextDue() const { return next_due_; }
  bool HasList() const { return record_ != nullptr; }
  // The pinned list in time order again after its events were edited.
  void SortList() {
    if (record_ != nullptr) List().Sort();
  }
  // Gives the list's pin back (before the show memory is replaced).
  void Unload();

 private:
  EventsList List() const { return EventsList(record_, room_); }
  // The cursor on the first event at or after `from`, and that event due;
  // nothing due when there is none.
  void FindNextFrom(std::uint32_t from);

  CObjectDirectory& dir_;
  bool paused_ = false;
  bool clock_running_ = false;
  bool playing_ = false;
  std::uint32_t current_time_ = 0;
  std::uint32_t next_due_ = kNever;
  std::uint8_t* record_ = nullptr;
  std::uint32_t room_ = 0;
  ObjectHandle handle_ = kNoHandle;
};

// Lets the engine's tick drive the player: each tick steps it, and a due
// event goes to fire; an engine reset resets the player.
void AttachEventsPlayer(EngineTickHooks& hooks, CEventsPlayer& player,
                        std::function<void(const EventEntry&)> fire);

}  // namespace kelvo
