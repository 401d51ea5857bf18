/*
 * Holds events in a fixed ring where write_ is the next free slot, read_ is the oldest entry, and
 * count_ tells full from empty when the two indices are equal. Pops hand out pointers into the
 * ring itself.
 */
#include "engine/event_queue.h"

CEventQueue::CEventQueue() = default;

bool CEventQueue::Push(const InputEvent& e, const HeldKeys& held) {
  if (count_ != 0 && write_ == read_) return false;
  slots_[write_] = QueuedEvent{e, held};
  write_ = static_cast<std::uint16_t>((write_ + 1) % capacity_);
  if (count_ < capacity_) ++count_;
  return true;
}

bool CEventQueue::PushFront(const QueuedEvent& e) {
  if (count_ >= capacity_) return false;
  // Adding the capacity before stepping back keeps the index from going below zero, so read_ 0
  // becomes 99.
  read_ = static_cast<std::uint16_t>((read_ + capacity_ - 1) % capacity_);
  slots_[read_] = e;
  ++count_;
  return true;
}

QueuedEvent* CEventQueue::PopEntry() {
  if (count_ == 0) return nullptr;
  QueuedEvent* slot = &slots_[read_];
  read_ = static_cast<std::uint16_t>((read_ + 1) % capacity_);
  --count_;
  return slot;
}

InputEvent* CEventQueue::PopSlot() {
  QueuedEvent* slot = PopEntry();
  return slot ? &slot->event : nullptr;
}

void CEventQueue::Pop(InputEvent& out) {
  const InputEvent* slot = PopSlot();
  out = slot ? *slot : InputEvent{};
}
