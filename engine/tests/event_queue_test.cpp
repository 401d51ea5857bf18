/*
 * Tests CEventQueue, a fixed ring of 100 input events: pushes keep order, the push past capacity
 * is refused, an empty queue yields an empty event or no slot, and indices wrap around the ring.
 */
#include "engine/event_queue.h"

#include <gtest/gtest.h>

namespace {
InputEvent Numbered(std::uint32_t n) {
  return InputEvent{kFnPlaybackSelect, n, static_cast<std::int32_t>(n), event_flags::kKeyEvent};
}
}  // namespace

TEST(EventQueue, KeepsOrderAndDropsTheEventBeyondCapacity) {
  CEventQueue q;
  for (std::uint32_t i = 0; i < 100; ++i) EXPECT_TRUE(q.Push(Numbered(i)));
  // The 101st push fails and leaves the first 100 in place.
  EXPECT_FALSE(q.Push(Numbered(100)));
  EXPECT_EQ(q.Count(), 100);
  for (std::uint32_t i = 0; i < 100; ++i) {
    InputEvent e;
    q.Pop(e);
    EXPECT_EQ(e, Numbered(i));
  }
  EXPECT_EQ(q.Count(), 0);
}

TEST(EventQueue, EmptyQueueYieldsTheEmptyEventAndNoSlot) {
  CEventQueue q;
  InputEvent e{kFnScene, 1, 2, 3};
  // Pop on an empty queue overwrites e with InputEvent{} instead of leaving it as it was.
  q.Pop(e);
  EXPECT_EQ(e, InputEvent{});
  EXPECT_EQ(q.PopSlot(), nullptr);
}

TEST(EventQueue, WrapsAroundTheRing) {
  CEventQueue q;
  std::uint32_t next_in = 0, next_out = 0;
  // Keep the queue between 60 and 99 deep for several laps of the ring.
  for (int round = 0; round < 10; ++round) {
    while (q.Count() < 99) ASSERT_TRUE(q.Push(Numbered(next_in++)));
    // Each lap moves about 39 events through the ring, so ten laps carry both ends past the ring's
    // end several times.
    while (q.Count() > 60) {
      const InputEvent* slot = q.PopSlot();
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->argument, next_out++);
    }
  }
  while (q.Count() < 100) ASSERT_TRUE(q.Push(Numbered(next_in++)));
  // Even after wrapping, a full queue refuses the next push and still hands out the oldest event
  // first.
  EXPECT_FALSE(q.Push(Numbered(next_in)));
  EXPECT_EQ(q.PopSlot()->argument, next_out);
}
