#include "engine/events_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/playback_engine.h"
#include "platform/clock.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

struct Fixture {
  Fixture() : mem(CHandleHeap::kShowArenaSize), heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles), dir(heap), player(dir) {}
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  CEventsPlayer player;
};

TEST(EventsPlayer, ResetCreatesListOneAndAddEventSetsNextDue) {
  Fixture f;
  EXPECT_EQ(f.player.NextDue(), CEventsPlayer::kNever);
  EXPECT_EQ(f.player.Reset(), msg::Done);
  EXPECT_TRUE(f.player.HasList());
  EXPECT_NE(f.dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1), kNoHandle);
  EXPECT_EQ(f.player.AddEvent(0, 10050, 500), msg::Done);
  EXPECT_EQ(f.player.AddEvent(0, 10060, 300), msg::Done);
  EXPECT_EQ(f.player.NextDue(), 300u);
  EXPECT_EQ(f.player.FindRecordEvent(10050).Time, 500u);
  // Load of another number makes that list, and list 1 keeps its events.
  EXPECT_EQ(f.player.Load(2), msg::Done);
  EXPECT_EQ(f.player.FindRecordEvent(10050).Time, 0xFFFFFFFFu);
  EXPECT_EQ(f.player.Load(1), msg::Done);
  EXPECT_EQ(f.player.FindRecordEvent(10050).Time, 500u);
}

TEST(EventsPlayer, DueOnlyWhilePlayingAndNotPaused) {
  Fixture f;
  EXPECT_EQ(f.player.Reset(), msg::Done);
  EXPECT_EQ(f.player.AddEvent(0, 1, 100), msg::Done);
  f.player.SetCurrentTime(150);
  EXPECT_FALSE(f.player.IsDue());  // not playing
  f.player.SetPlaying(true);
  EXPECT_TRUE(f.player.IsDue());
  f.player.SetPaused(true);
  EXPECT_FALSE(f.player.IsDue());
}

TEST(EventsPlayer, CurrentEventPastTheLastLeavesNextDue) {
  Fixture f;
  EXPECT_EQ(f.player.Reset(), msg::Done);
  EXPECT_EQ(f.player.AddEvent(0, 1, 100), msg::Done);
  f.player.SetCurrentTime(400);
  EXPECT_TRUE(f.player.CurrentEvent().IsEmpty());
  EXPECT_EQ(f.player.NextDue(), 100u);
}

TEST(EventsPlayer, EngineTickFiresEachDueEventOnce) {
  Fixture f;
  std::vector<std::uint32_t> fired;
  ManualClock clock{1000};
  PlaybackEngineDeps deps;
  deps.clock = &clock;
  AttachEventsPlayer(deps.hooks, f.player, [&fired](const EventEntry& e) { fired.push_back(e.RecordId); });
  CPlaybackEngine engine(std::move(deps));  // its reset loads list 1
  ASSERT_TRUE(f.player.HasList());
  // Two events at the same time and a later one.
  EXPECT_EQ(f.player.AddEvent(0, 11, 100), msg::Done);
  EXPECT_EQ(f.player.AddEvent(0, 12, 100), msg::Done);
  EXPECT_EQ(f.player.AddEvent(1, 13, 200), msg::Done);
  f.player.SetPlaying(true);
  f.player.SetClockRunning(true);
  engine.Tick();  // sets the time base
  for (int i = 0; i < 4; ++i) {
    clock.Advance(i == 0 ? 100 : 0);  // the time then stands at exactly 100
    engine.Tick();
  }
  EXPECT_EQ(fired, (std::vector<std::uint32_t>{11, 12}));
  // A time jump past a due event fires it, then the cursor catches up.
  clock.Advance(150);
  engine.Tick();
  EXPECT_EQ(fired.back(), 13u);
  EXPECT_EQ(f.player.NextDue(), CEventsPlayer::kNever);
  engine.Tick();
  EXPECT_EQ(fired.size(), 3u);
  // An engine reset stops the player, even one that can make no playbacks.
  EXPECT_EQ(engine.Reset(), msg::Error);
  EXPECT_FALSE(f.player.Playing());
  EXPECT_EQ(f.player.CurrentTime(), 0u);
}

// A damaged show memory can hold events list 1 in a record shorter than a
// full list, claiming more entries than it has: the player keeps to the
// record's room and the blocks around it stay whole.
TEST(EventsPlayer, ShortListRecordIsUsedWithinItsRoom) {
  Fixture f;
  ObjectHandle h = kNoHandle;
  f.dir.AllocRecord(h, 64);  // room for 3 entries
  ASSERT_NE(h, kNoHandle);
  std::uint8_t* bytes = f.dir.PinRecord(h);
  ASSERT_NE(bytes, nullptr);
  bytes[25] = 150;  // the stored count
  f.dir.UnpinRecord(bytes);
  ASSERT_EQ(f.dir.Insert(h, CObjectDirectory::kTimedEvents, 0, 1), msg::Done);
  ObjectHandle neighbour = kNoHandle;
  f.dir.AllocRecord(neighbour, 4096);
  ASSERT_NE(neighbour, kNoHandle);

  ASSERT_EQ(f.player.Reset(), msg::Done);
  EXPECT_TRUE(f.player.HasList());
  EXPECT_EQ(f.player.AddEvent(1, 2, 50), msg::Error);  // full at 3
  f.player.SetPlaying(true);
  f.player.SetClockRunning(true);
  for (int k = 0; k < 5; ++k) f.player.Step(100, [](const EventEntry&) {});
  f.player.FindRecordEvent(2);
  std::string why;
  EXPECT_TRUE(f.heap.CheckIntegrity(&why)) << why;
}

}  // namespace
}  // namespace kelvo
