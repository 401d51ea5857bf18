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

// An engine whose tick drives the player, with the time code of the serial
// unit written as the serial link writes it.
struct TimeCodeEngine {
  TimeCodeEngine() : engine(Deps()) {}
  PlaybackEngineDeps Deps() {
    PlaybackEngineDeps deps;
    deps.clock = &clock;
    AttachEventsPlayer(deps.hooks, f.player, [this](const EventEntry& e) { fired.push_back(e.RecordId); });
    return deps;
  }
  // One time code, then the next tick.
  void Code(std::uint32_t ms) {
    engine.Smpte.TimeMs = static_cast<std::int32_t>(ms);
    engine.Smpte.NewTime = 1;
    clock.Advance(35);
    engine.Tick();
  }
  Fixture f;
  std::vector<std::uint32_t> fired;
  ManualClock clock{1000};
  CPlaybackEngine engine;  // its reset loads list 1
};

// A time code that arrives while SMPTE is followed runs the events: the
// clock stands where the code says, a cue fires once when the code passes
// its time, a code that goes back plays it again, and one that starts past
// an event leaves that event alone. Without SMPTE followed nothing plays.
TEST(EventsPlayer, ATimeCodeRunsTheEventsWhileSmpteIsFollowed) {
  TimeCodeEngine t;
  ASSERT_TRUE(t.f.player.HasList());
  EXPECT_EQ(t.f.player.AddEvent(0, 10010, 60000), msg::Done);
  EXPECT_EQ(t.f.player.AddEvent(0, 10020, 1800000), msg::Done);

  t.Code(1795000);  // SMPTE not followed
  t.Code(1800000);
  EXPECT_TRUE(t.fired.empty());

  t.engine.Smpte.Follow = 1;
  t.Code(1795000);  // past cue 1's event: it stays quiet
  EXPECT_TRUE(t.fired.empty());
  for (std::uint32_t ms = 1796000; ms <= 1806000; ms += 1000) t.Code(ms);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10020}));
  // Ticks without a new code leave the clock where the code put it.
  for (int i = 0; i < 5; ++i) t.Code(1806000);
  EXPECT_EQ(t.f.player.CurrentTime(), 1806000u);
  EXPECT_EQ(t.fired.size(), 1u);

  t.Code(1799000);  // the tape wound back
  t.Code(1800000);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10020, 10020}));
  t.Code(30000);
  t.Code(61000);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10020, 10020, 10010}));
}

// Changing a cue's time while the time code runs fires nothing before its
// time: the next event is found from the clock, not from the list's head.
TEST(EventsPlayer, AnEventChangedWhileTheCodeRunsFiresAtItsTime) {
  TimeCodeEngine t;
  t.engine.Smpte.Follow = 1;
  EXPECT_EQ(t.f.player.AddEvent(0, 10010, 1000), msg::Done);
  EXPECT_EQ(t.f.player.AddEvent(0, 10030, 9000), msg::Done);
  t.Code(500);
  t.Code(2000);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10010}));
  // Cue 2 gets a time ahead of the clock, then one behind it.
  EXPECT_EQ(t.f.player.AddEvent(0, 10020, 5000), msg::Done);
  t.Code(2100);
  EXPECT_EQ(t.f.player.RemoveRecordEvents(10020), msg::Done);
  EXPECT_EQ(t.f.player.AddEvent(0, 10020, 1500), msg::Done);
  t.Code(2200);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10010}));
  EXPECT_EQ(t.f.player.AddEvent(0, 10040, 4000), msg::Done);
  t.Code(4000);
  t.Code(9000);
  EXPECT_EQ(t.fired, (std::vector<std::uint32_t>{10010, 10040, 10030}));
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
