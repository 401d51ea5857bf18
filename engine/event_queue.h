// The console's input queue: a fixed ring of 100 input events between the
// producers (windows, panel, links, script playback) and the engine thread.
// The queue itself takes no lock; its owner guards every call with the
// queue semaphore. Each event travels with the keys that were held when it
// was queued, so its handler sees them as they were at the key's press even
// when the key has been let go since.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input_event.h"

// The held controls, one word of codes for each kind (the event's function
// code of the control); kinds from kKinds and codes from 64 are not kept.
struct HeldKeys {
  static constexpr std::uint32_t kKinds = 65;
  std::array<std::uint64_t, kKinds> bits{};
  friend bool operator==(const HeldKeys&, const HeldKeys&) = default;
};

struct QueuedEvent {
  InputEvent event;
  HeldKeys held;
};

class CEventQueue {
 public:
  static constexpr std::uint16_t kCapacity = 100;

  CEventQueue();

  // Drops the new event when the queue is full; returns whether it was kept.
  bool Push(const InputEvent& e, const HeldKeys& held = {});
  // Puts an event back in front of the oldest one; false (and nothing kept)
  // when the queue is full.
  bool PushFront(const QueuedEvent& e);
  // Oldest entry, already taken off the queue; null when empty. The entry
  // stays valid only until the next push, so copy it before giving up the lock.
  QueuedEvent* PopEntry();
  // The event of PopEntry().
  InputEvent* PopSlot();
  // Copies the oldest event out; an empty queue yields the empty event (code 0).
  void Pop(InputEvent& out);

  std::uint16_t Count() const { return count_; }
  std::uint16_t Capacity() const { return capacity_; }

 private:
  std::array<QueuedEvent, kCapacity> slots_{};
  std::uint16_t capacity_ = kCapacity;
  std::uint16_t write_ = 0;
  std::uint16_t read_ = 0;
  std::uint16_t count_ = 0;
};
