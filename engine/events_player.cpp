#include "engine/events_player.h"

#include "engine/playback_engine.h"
#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"

namespace kelvo {

CEventsPlayer::~CEventsPlayer() { Unload(); }

void CEventsPlayer::Unload() {
  dir_.UnpinRecord(record_);
  handle_ = kNoHandle;
}

MessageCode CEventsPlayer::Load(std::uint32_t n) {
  Unload();
  ObjectHandle h = dir_.FindObject(CObjectDirectory::kTimedEvents, 0, n);
  if (h == kNoHandle) h = CreateEventsList(n);
  if (h == kNoHandle) return msg::OutOfMemory;
  // The list is used within its record's room: a record shorter than a full
  // list (a damaged show memory) holds fewer entries, never more.
  const std::uint32_t room = EventsListRoom(dir_, h);
  if (room == 0) return msg::Error;
  record_ = dir_.PinRecord(h);
  if (record_ == nullptr) return msg::Done;
  handle_ = h;
  room_ = room;
  return msg::Done;
}

MessageCode CEventsPlayer::Reset() {
  next_due_ = kNever;
  current_time_ = 0;
  paused_ = false;
  clock_running_ = false;
  playing_ = false;
  Unload();
  return Load(1);
}

MessageCode CEventsPlayer::AddEvent(std::uint32_t type, std::uint32_t record_id, std::uint32_t time) {
  if (const MessageCode r = Load(1); msg::IsFailure(r)) return r;
  if (!HasList()) return msg::Error;
  EventsList list = List();
  const MessageCode r = list.Insert(EventEntry{type, record_id, time});
  if (r != msg::Done) return r;
  // While the events play, the list's head may lie behind the clock and the
  // insert may have moved the entry under the cursor: the next event is
  // found from the clock (one at this very moment counts as passed).
  if (playing_)
    FindNextFrom(current_time_ + 1);
  else
    next_due_ = list.Entry(0).Time;
  return r;
}

MessageCode CEventsPlayer::RemoveRecordEvents(std::uint32_t record_id) {
  if (!HasList()) return msg::Error;
  EventsList list = List();
  const MessageCode r = list.RemoveRecordEvents(record_id);
  if (playing_)
    FindNextFrom(current_time_ + 1);
  else
    next_due_ = list.Count() != 0 ? list.Entry(list.Cursor()).Time : kNever;
  return r;
}

void CEventsPlayer::Advance() {
  if (!HasList()) return;
  EventsList list = List();
  next_due_ = list.AdvanceCursor() ? list.Entry(list.Cursor()).Time : kNever;
}

EventEntry CEventsPlayer::CurrentEvent() {
  if (!HasList()) return EventEntry{};
  const EventEntry e = List().FindAtOrAfter(current_time_);
  if (e.RecordId != kNone32) next_due_ = e.Time;
  return e;
}

EventEntry CEventsPlayer::FindRecordEvent(std::uint32_t record_id) {
  if (!HasList()) return EventEntry{};
  return List().FindRecord(record_id);
}

EventEntry CEventsPlayer::CursorEvent() const {
  if (!HasList()) return EventEntry{};
  const EventsList list = List();
  return list.Entry(list.Cursor());
}

void CEventsPlayer::FindNextFrom(std::uint32_t from) {
  if (!HasList()) return;
  EventsList list = List();
  const EventEntry e = list.FindAtOrAfter(from);
  next_due_ = e.IsEmpty() ? kNever : e.Time;
}

void CEventsPlayer::StartEventsClock(std::uint32_t ms) {
  const bool look_up = !playing_ || ms < current_time_;
  current_time_ = ms;
  playing_ = true;
  if (look_up) FindNextFrom(ms);
}

void CEventsPlayer::Step(std::uint32_t elapsed_ms, const std::function<void(const EventEntry&)>& fire) {
  if (clock_running_) current_time_ += elapsed_ms;
  if (!IsDue()) return;
  const EventEntry e = CursorEvent();
  if (fire) fire(e);
  Advance();
  // Only a next event already left behind moves the cursor on to the
  // current time: searching from the current time in any case would find
  // the event just fired (or its equal-time neighbours) again and fire it
  // on every tick until the time moves past it.
  if (HasList() && next_due_ < current_time_) CurrentEvent();
}

void AttachEventsPlayer(EngineTickHooks& hooks, CEventsPlayer& player,
                        std::function<void(const EventEntry&)> fire) {
  hooks.events_step = [&player, fire = std::move(fire)](std::uint32_t elapsed_ms) {
    player.Step(elapsed_ms, fire);
  };
  // A show without room for the events list leaves the player without one:
  // it plays nothing, and adding an event reports the failure.
  hooks.events_reset = [&player] { static_cast<void>(player.Reset()); };
  hooks.events_clock = [&player](std::uint32_t ms) { player.StartEventsClock(ms); };
}

}  // namespace kelvo
