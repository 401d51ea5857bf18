/*
 * Drives CueLoop through scripted arrivals and checks each jump it reports, then checks
 * CLibraryCache pinning against a directory built over a real handle heap. For CueLoop, Start sets
 * a link and an end, and NextAfter says where to jump when a number is reached. The tests read its
 * public passes, link and count fields to see the state it keeps between calls. For the cache, a
 * Show fixture files library records, and the tests watch pin counts through the heap and
 * deletions through the directory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/cue_loop.h"
#include "show_data/handle_heap.h"
#include "show_data/library_cache.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kNoJump = CueLoop::kNoJump;

// Arrivals at numbers in turn, each with the answer expected.
struct Arrival {
  std::uint32_t reached;
  bool peek;
  std::uint32_t next;
};

// Every arrival is made against the same loop, so each expectation depends on the passes the
// earlier arrivals counted.
void Walk(CueLoop& loop, const std::vector<Arrival>& arrivals) {
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    EXPECT_EQ(loop.NextAfter(arrivals[i].reached, arrivals[i].peek), arrivals[i].next)
        << "arrival " << i << " at " << arrivals[i].reached;
  }
}

TEST(CueLoop, WhereToGoNext) {
  // First case traced: with link 10, end 20 and a count of 3, an arrival at 15 is no end, and the
  // first two arrivals at 20 jump back to 10. The third ends and clears the loop, and later
  // arrivals find nothing to do. With a count of 0 the jump at 20 never runs out, and arrivals at
  // 10 or 19 are no end.
  const struct {
    const char* what;
    CueLoop::Link link;
    std::uint32_t end;
    std::vector<Arrival> arrivals;
  } cases[] = {
      {"three passes, then on past the end", {10, 3}, 20,
       {{15, false, kNoJump}, {20, false, 10}, {20, false, 10}, {20, false, kNoJump}, {20, false, kNoJump}}},
      {"endless", {10, 0}, 20,
       {{20, false, 10}, {10, false, kNoJump}, {20, false, 10}, {20, false, 10}, {19, false, kNoJump}}},
      {"a peek neither counts nor clears", {10, 2}, 20,
       {{20, false, 10}, {20, true, 10}, {20, true, 10}, {20, false, kNoJump}, {20, true, kNoJump}}},
      {"one-way jump from the end to a later link, used once", {9, CueLoop::kOneWay}, 5,
       {{5, false, 9}, {7, false, kNoJump}, {9, false, kNoJump}, {5, false, kNoJump}}},
      {"a link below its end loops the same way", {20, 2}, 10,
       {{20, false, 10}, {20, false, kNoJump}}},
      {"no link", {kNone32, 2}, 20, {{20, false, kNoJump}}},
  };
  // A fresh CueLoop per case keeps one case's passes out of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CueLoop loop;
    loop.Start(c.link, c.end);
    Walk(loop, c.arrivals);
  }
}

TEST(CueLoop, PeekAtTheLastPassStillJumps) {
  CueLoop loop;
  loop.Start({10, 3}, 20);
  // Setting passes directly puts the loop one pass short of its count of 3 without walking it
  // there.
  loop.passes = 2;
  // The peek still reports the jump but leaves passes at 2; only the real arrival after it ends
  // the loop and resets link and count.
  EXPECT_EQ(loop.NextAfter(20, true), 10u);
  EXPECT_EQ(loop.passes, 2u);
  EXPECT_EQ(loop.NextAfter(20, false), kNoJump);
  EXPECT_FALSE(loop.Running());
  EXPECT_EQ(loop.link, kNone32);
  EXPECT_EQ(loop.count, 0u);
}

TEST(CueLoop, SwitchedOffAndRange) {
  CueLoop loop;
  loop.Start({10, 0}, 20);
  // Both the link and the end count as inside the range.
  EXPECT_TRUE(loop.Holds(10));
  EXPECT_TRUE(loop.Holds(20));
  EXPECT_FALSE(loop.Holds(21));
  // With passes at kSwitchedOff, NextAfter answers kOff instead of a target until Clear resets the
  // loop.
  loop.passes = CueLoop::kSwitchedOff;
  EXPECT_EQ(loop.NextAfter(20, false), CueLoop::kOff);
  loop.Clear();
  EXPECT_FALSE(loop.Holds(10));
  EXPECT_EQ(loop.NextAfter(20, false), kNoJump);
}

struct Show {
  // Members are built in declaration order, so mem is sized before heap is laid over its buffer,
  // and heap exists before dir is given it.
  Show() : mem(CHandleHeap::kShowArenaSize), heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles), dir(heap) {}
  ObjectHandle AddLibrary(std::uint32_t type, std::uint32_t n) {
    ObjectHandle h;
    // Each library gets a 64-byte record and is filed under its type and number packed by
    // PagedNumber.
    dir.AllocRecord(h, 64);
    EXPECT_EQ(dir.Insert(h, CObjectDirectory::kLibrary, 0, PagedNumber(type, n)), msg::Done);
    return h;
  }
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
};

TEST(LibraryCache, PinsAndUnpinsByTypeAndNumber) {
  Show s;
  const ObjectHandle last = s.AddLibrary(2, 84);
  const ObjectHandle first = s.AddLibrary(0, 1);
  CLibraryCache cache(s.dir);
  const struct {
    std::uint32_t type;
    std::uint8_t n;
    MessageCode pin, unpin;
  } cases[] = {{2, 84, msg::Done, msg::Done},
               {0, 1, msg::Done, msg::Done},
               {2, 85, msg::IllegalNumber, msg::IllegalNumber},
               {1, 0, msg::IllegalNumber, msg::IllegalNumber},
               {3, 1, msg::Error, msg::Error},
               {1, 5, msg::Error, msg::Done}};  // absent: nothing to unpin
  // The two filed libraries pin with Done. 2/85 and 1/0 are refused as IllegalNumber, and 3/1 and
  // the absent 1/5 fail with Error. n is a byte, so int() prints it as a number rather than a
  // character.
  for (const auto& c : cases) EXPECT_EQ(cache.PinLibrary(c.type, c.n), c.pin) << c.type << "/" << int(c.n);
  for (const auto& c : cases) {
    // Only the failed pins are unpinned here, so both real libraries stay pinned for the checks
    // below.
    if (c.pin == msg::Done) continue;
    EXPECT_EQ(cache.UnpinLibrary(c.type, c.n), c.unpin) << c.type << "/" << int(c.n);
  }
  EXPECT_NE(cache.Record(2, 84), nullptr);
  EXPECT_EQ(s.heap.IsPinned(last), 1u);

  // Pinning again keeps one pin: unpinning once frees it.
  EXPECT_EQ(cache.PinLibrary(2, 84), msg::Done);
  EXPECT_EQ(cache.UnpinLibrary(2, 84), msg::Done);
  EXPECT_EQ(s.heap.IsPinned(last), 0u);
  EXPECT_EQ(cache.Record(2, 84), nullptr);
  EXPECT_EQ(cache.UnpinLibrary(2, 84), msg::Done);  // an empty slot

  // While pinned a library cannot be deleted.
  EXPECT_NE(s.dir.Delete(first), msg::Done);
  // Releasing every pin lets the directory delete the library it refused to delete a line earlier.
  cache.UnpinAllLibraries();
  EXPECT_EQ(s.dir.Delete(first), msg::Done);
}

TEST(LibraryCache, PinAllPinsEveryLibraryOnce) {
  Show s;
  std::vector<ObjectHandle> libs = {s.AddLibrary(0, 3), s.AddLibrary(1, 40), s.AddLibrary(2, 84)};
  {
    // The inner block ends the cache's life before the final loop, so that loop sees what its
    // destructor left.
    CLibraryCache cache(s.dir);
    EXPECT_EQ(cache.PinAllLibraries(), msg::Done);
    for (ObjectHandle h : libs) EXPECT_EQ(s.heap.BlockState(h), 2u);  // allocated with one pin
    EXPECT_NE(cache.Record(1, 40), nullptr);
    EXPECT_EQ(cache.Record(1, 41), nullptr);
  }
  for (ObjectHandle h : libs) EXPECT_EQ(s.heap.IsPinned(h), 0u);  // let go on destruction
}

}  // namespace
}  // namespace kelvo
