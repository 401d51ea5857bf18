// The console's input queue: a fixed ring of 100 input events between the
// producers (windows, panel, links, script playback) and the engine thread.
// The queue itself takes no lock; its owner guards every call with the
// queue semaphore.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input_event.h"

class CEventQueue {
 public:
  static constexpr std::uint16_t kCapacity = 100;

  CEventQueue();

  // Drops the new event when the queue is full; returns whether it was kept.
  bool Push(const InputEvent& e);
  // Puts an event back in front of the oldest one; false (and nothing kept)
  // when the queue is full.
  bool PushFront(const InputEvent& e);
  // Oldest slot, already taken off the queue; null when empty. The slot stays
  // valid only until the next push, so copy it before giving up the lock.
  InputEvent* PopSlot();
  // Copies the oldest event out; an empty queue yields the empty event (code 0).
  void Pop(InputEvent& out);

  std::uint16_t Count() const { return count_; }
  std::uint16_t Capacity() const { return capacity_; }

 private:
  std::array<InputEvent, kCapacity> slots_{};
  std::uint16_t capacity_ = kCapacity;
  std::uint16_t write_ = 0;
  std::uint16_t read_ = 0;
  std::uint16_t count_ = 0;
};
