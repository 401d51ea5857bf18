/*
 * Exercises CObjectDirectory, which indexes heap records by kind, parent and number and hands back
 * CHandleHeap handles. Show owns the arena memory, the heap and the directory. Its Add allocates a
 * record, writes the object's number at the start, then indexes it, freeing the record if indexing
 * fails; Remove unindexes before it frees. A handle must be unindexed and unpinned before it can
 * be freed, and each parent gets an index node holding per-kind ranges, made and removed along
 * with the objects under it. The tests compare walks and ranges with expected lists, corrupt head
 * fields, exhaust the heap, and run readers on other threads against a writer.
 */
#include "show_data/object_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/bytes.h"
#include "show_data/named_record.h"

namespace {

using Dir = CObjectDirectory;

struct Show {
  // Members are declared mem, heap, dir, so each is built on the one before it.
  explicit Show(std::uint32_t size = CHandleHeap::kShowArenaSize, std::uint32_t handles = CHandleHeap::kShowHandles)
      : mem(size), heap(mem.data(), size, handles), dir(heap) {}

  // Makes and indexes an object whose record starts with its number.
  ObjectHandle Add(std::uint32_t kind, std::uint32_t parent, std::uint32_t number, std::uint32_t size = 64) {
    ObjectHandle h;
    // A failed allocation leaves h at kNoHandle, checked next.
    dir.AllocRecord(h, size);
    if (h == kNoHandle) return h;
    std::uint8_t* r = dir.PinRecord(h);
    kelvo::PutU32(r, number);
    dir.UnpinRecord(r);
    if (dir.Insert(h, kind, parent, number) != msg::Done) {
      EXPECT_EQ(dir.FreeRecord(h), msg::Done);
      return kNoHandle;
    }
    return h;
  }
  MessageCode Remove(ObjectHandle h) {
    const MessageCode c = dir.Delete(h);
    return c == msg::Done ? dir.FreeRecord(h) : c;
  }
  std::vector<std::uint32_t> Numbers(std::uint32_t kind, std::uint32_t parent) {
    std::vector<std::uint32_t> out;
    // Walks one kind under one parent in number order, continuing while the callback returns true.
    dir.ForEachOfKind(kind, parent, [&](ObjectHandle, const Dir::Entry& e) {
      out.push_back(e.number);
      return true;
    });
    return out;
  }
  Dir::KindRange Range(std::uint32_t kind, std::uint32_t parent) {
    Dir::KindRange r;
    EXPECT_TRUE(dir.RangeOf(kind, parent, r));
    return r;
  }
  void ExpectIntact() {
    std::string why;
    // why receives the heap's explanation when the integrity check fails.
    EXPECT_TRUE(heap.CheckIntegrity(&why)) << why;
  }

  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  Dir dir;
};

TEST(ObjectDirectory, SameNumberOfDifferentKindsCoexist) {
  Show s;
  ObjectHandle scene = s.Add(Dir::kScene, 0, 5);
  ObjectHandle chase = s.Add(Dir::kChase, 0, 5);
  ASSERT_NE(scene, kNoHandle);
  ASSERT_NE(chase, kNoHandle);
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 5), scene);
  EXPECT_EQ(s.dir.FindObject(Dir::kChase, 0, 5), chase);
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 6), kNoHandle);
  EXPECT_EQ(s.dir.NumberOf(chase), 5u);
  EXPECT_EQ(s.dir.NumberOf(kNoHandle), 0xFFFFFFFFu);
  EXPECT_EQ(s.dir.DirtyBits() & 0x13u, 0x13u);  // parent node, scene, chase
  EXPECT_EQ(ShowDirectory(), &s.dir);
}

TEST(ObjectDirectory, ASecondObjectWithAUsedKeyIsRefusedAndLeftUnindexed) {
  Show s;
  ObjectHandle first = s.Add(Dir::kScene, 0, 5);
  ObjectHandle second;
  s.dir.AllocRecord(second, 64);
  // A used key makes Insert fail with kKeyUsed set, and the handle stays unindexed (kind kNoKind),
  // so it can be freed directly.
  EXPECT_EQ(s.dir.Insert(second, Dir::kScene, 0, 5), msg::Error);
  EXPECT_TRUE(s.dir.StatusBits() & Dir::kKeyUsed);
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 5), first);
  Dir::Entry e;
  ASSERT_TRUE(s.dir.ReadEntry(second, e));
  EXPECT_EQ(e.kind, Dir::kNoKind);
  EXPECT_EQ(s.dir.FreeRecord(second), msg::Done);
  // The object can still go under a free key later.
  EXPECT_NE(s.Add(Dir::kScene, 0, 6), kNoHandle);
}

TEST(ObjectDirectory, InsertingAnIndexedObjectAgainLeavesItsBucketAlone) {
  Show s;
  // Scene 5 and scene 10004 share a hash bucket; 10004 sits behind 5.
  ASSERT_EQ(Dir::Hash(Dir::kScene, 0, 5), Dir::Hash(Dir::kScene, 0, 10004));
  ObjectHandle a = s.Add(Dir::kScene, 0, 5);
  ObjectHandle b = s.Add(Dir::kScene, 0, 10004);
  // An indexed handle is refused under its own key and under a new one. The lookups afterwards
  // check that b, chained behind a, is still reached.
  EXPECT_EQ(s.dir.Insert(a, Dir::kScene, 0, 5), msg::Error);
  EXPECT_EQ(s.dir.Insert(a, Dir::kChase, 0, 7), msg::Error);
  EXPECT_TRUE(s.dir.StatusBits() & Dir::kAlreadyIndexed);
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 5), a);
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 10004), b);
  EXPECT_EQ(s.Numbers(Dir::kScene, 0), (std::vector<std::uint32_t>{5, 10004}));
}

TEST(ObjectDirectory, IndexedOrPinnedObjectsAreNotDeletedOrFreed) {
  Show s;
  ObjectHandle h = s.Add(Dir::kGroup, 0, 3);
  // FreeRecord refuses while the handle is indexed, and Delete refuses while a cursor holds the
  // record pinned.
  EXPECT_EQ(s.dir.FreeRecord(h), msg::Error);  // still indexed
  CObjectCursor cursor(s.dir, h);
  ASSERT_NE(cursor.Pin(), nullptr);
  EXPECT_EQ(cursor.Pin(), cursor.Record());
  EXPECT_EQ(s.dir.Delete(h), msg::Error);
  EXPECT_EQ(s.dir.FindObject(Dir::kGroup, 0, 3), h);
  cursor.Unpin();
  EXPECT_EQ(s.heap.BlockState(h), 1u);
  EXPECT_EQ(s.Remove(h), msg::Done);
  EXPECT_EQ(s.dir.FindObject(Dir::kGroup, 0, 3), kNoHandle);
  EXPECT_EQ(s.dir.Delete(h), msg::Error);  // freed handle
}

TEST(ObjectDirectory, ChaseStepsLiveUnderTheirOwnParentNode) {
  Show s;
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t n = 30001; n <= 30010; ++n) numbers.push_back(n);
  // Inserted in shuffled order, the steps still walk in ascending order.
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  std::map<std::uint32_t, ObjectHandle> steps;
  for (std::uint32_t n : numbers) steps[n] = s.Add(Dir::kChaseStep, 3, n);
  const ObjectHandle node = s.dir.FindObject(Dir::kParentNode, 0, 3);
  ASSERT_NE(node, kNoHandle);
  // Parent nodes are themselves indexed under kParentNode at parent 0, where the top node has
  // number 0.
  EXPECT_NE(s.dir.FindObject(Dir::kParentNode, 0, 0), kNoHandle);
  EXPECT_EQ(s.Numbers(Dir::kChaseStep, 3),
            (std::vector<std::uint32_t>{30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30010}));
  EXPECT_EQ(s.Range(Dir::kChaseStep, 3).count, 10u);
  // The parent node's record is a kind-range index: a named record of 2260 fixed bytes.
  std::uint8_t* r = s.dir.PinRecord(node);
  EXPECT_EQ(NamedRecord(r, 2660).FixedSize(), Dir::kIndexFixedSize);
  // The index has a 24-byte head, then 8 bytes per bucket, with 20 buckets per kind; each bucket
  // holds its lowest and highest number.
  EXPECT_EQ(kelvo::GetU32(r + 24 + (2 * 20 + 0) * 8), 30001u);  // kind 2, bucket 0: first
  EXPECT_EQ(kelvo::GetU32(r + 24 + (2 * 20 + 0) * 8 + 4), 30010u);
  s.dir.UnpinRecord(r);
  // UnpinRecord takes the pointer by reference and nulls it.
  EXPECT_EQ(r, nullptr);

  for (auto [n, h] : steps) EXPECT_EQ(s.Remove(h), msg::Done) << n;
  // Removing the last step under parent 3 removes parent 3's node as well.
  EXPECT_EQ(s.dir.FindObject(Dir::kParentNode, 0, 3), kNoHandle);
  EXPECT_NE(s.dir.FindObject(Dir::kParentNode, 0, 0), kNoHandle);  // the top node stays
  EXPECT_EQ(s.dir.ObjectCount(), 1u);
  s.ExpectIntact();
}

TEST(ObjectDirectory, MinAndMaxFollowDeletions) {
  Show s;
  ObjectHandle h3 = s.Add(Dir::kScene, 0, 3);
  ObjectHandle h7 = s.Add(Dir::kScene, 0, 7);
  ObjectHandle h9 = s.Add(Dir::kScene, 0, 9);
  auto r = s.Range(Dir::kScene, 0);
  EXPECT_EQ(std::tie(r.min, r.max, r.count), std::make_tuple(3u, 9u, 3u));
  EXPECT_EQ(s.Remove(h3), msg::Done);
  r = s.Range(Dir::kScene, 0);
  EXPECT_EQ(std::tie(r.min, r.max, r.count), std::make_tuple(7u, 9u, 2u));
  EXPECT_EQ(s.Remove(h9), msg::Done);
  EXPECT_EQ(s.Remove(h7), msg::Done);
  r = s.Range(Dir::kScene, 0);
  // An empty kind reads min 99999999, max 0 and count 0.
  EXPECT_EQ(std::tie(r.min, r.max, r.count), std::make_tuple(99999999u, 0u, 0u));
  EXPECT_EQ(s.dir.FirstOfKind(Dir::kScene, 0), kNoHandle);
}

TEST(ObjectDirectory, NumbersAcrossBucketsStayInOrder) {
  Show s;
  const std::vector<std::uint32_t> numbers{2500000, 5, 1900000, 0, 150000, 99999, 100000, 3000000, 250001};
  for (std::uint32_t n : numbers) ASSERT_NE(s.Add(Dir::kLibrary, 0, n), kNoHandle) << n;
  std::vector<std::uint32_t> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(s.Numbers(Dir::kLibrary, 0), sorted);
  auto r = s.Range(Dir::kLibrary, 0);
  // Number 0 is walked but left out of the range. Nine objects therefore give count 8 and min 5,
  // while max is 3000000.
  EXPECT_EQ(std::tie(r.min, r.max, r.count), std::make_tuple(5u, 3000000u, 8u));
}

// Random inserts and deletes against a sorted model: chains, ranges and
// the heap must agree with it after every round.
TEST(ObjectDirectory, RandomWorkMatchesAModel) {
  Show s;
  std::mt19937 rng(99);
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, ObjectHandle> model;
  const std::uint32_t kinds[] = {Dir::kScene, Dir::kChaseStep, Dir::kGroup};
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 50; ++i) {
      const std::uint32_t kind = kinds[rng() % 3];
      std::uint32_t parent = rng() % 3;
      const std::uint32_t number = (rng() % 4 == 0) ? rng() % 2100000 : rng() % 300;
      // A chase step named without a parent lives under its chase.
      if (kind == Dir::kChaseStep && parent == 0) parent = PageOf(number);
      auto key = std::make_tuple(kind, parent, number);
      auto it = model.find(key);
      if (it == model.end()) {
        ObjectHandle h = s.Add(kind, parent, number, rng() % 400);
        ASSERT_NE(h, kNoHandle);
        model[key] = h;
      } else {
        ASSERT_EQ(s.Remove(it->second), msg::Done);
        model.erase(it);
      }
    }
    for (std::uint32_t kind : kinds) {
      for (std::uint32_t parent = 0; parent < 3; ++parent) {
        std::vector<std::uint32_t> want;
        for (auto& [k, h] : model)
          if (std::get<0>(k) == kind && std::get<1>(k) == parent) want.push_back(std::get<2>(k));
        ASSERT_EQ(s.Numbers(kind, parent), want) << kind << "/" << parent;
        Dir::KindRange r;
        // Parents with no node have no range to compare.
        if (!s.dir.RangeOf(kind, parent, r)) continue;
        // The model of that rule: a zero number counts only toward the maximum.
        std::uint32_t count = 0, lo = 99999999, hi = 0;
        for (std::uint32_t n : want) {
          if (n != 0) ++count, lo = std::min(lo, n);
          hi = std::max(hi, n);
        }
        EXPECT_EQ(std::tie(r.min, r.max, r.count), std::tie(lo, hi, count));
      }
    }
    for (auto& [k, h] : model) {
      ASSERT_EQ(s.dir.FindObject(std::get<0>(k), std::get<1>(k), std::get<2>(k)), h);
      std::uint8_t* r = s.dir.PinRecord(h);
      ASSERT_EQ(kelvo::GetU32(r), std::get<2>(k));
      s.dir.UnpinRecord(r);
    }
    s.ExpectIntact();
  }
}

TEST(ObjectDirectory, ChaseStepsNamedWithoutAParentLiveUnderTheirChase) {
  Show s;
  const ObjectHandle step = s.Add(Dir::kChaseStep, 0, 30002, 40);
  ASSERT_NE(step, kNoHandle);
  EXPECT_EQ(s.dir.FindObject(Dir::kChaseStep, 3, 30002), step) << "where the engine and the loader look";
  EXPECT_EQ(s.dir.FindObject(Dir::kChaseStep, 0, 30002), step) << "where the console's screens look";
  Dir::Entry e;
  ASSERT_TRUE(s.dir.ReadEntry(step, e));
  EXPECT_EQ(e.parent, 3u);
  // An explicit parent is kept, and the parentless lookup still finds the step.
  const ObjectHandle loaded = s.Add(Dir::kChaseStep, 4, 40001, 40);
  EXPECT_EQ(s.dir.FindObject(Dir::kChaseStep, 0, 40001), loaded);
}

TEST(ObjectDirectory, AFailedParentNodeUndoesTheInsert) {
  Show s(64 * 1024, 64);
  ASSERT_NE(s.Add(Dir::kScene, 0, 1), kNoHandle);
  // Fill the heap so that a parent node (about 2.7 KB) no longer fits.
  std::vector<ObjectHandle> filler;
  ObjectHandle f;
  while ((f = s.heap.Allocate(1000)) != kNoHandle) filler.push_back(f);
  ObjectHandle h = kNoHandle;
  for (std::uint32_t n = 0; h == kNoHandle && n < 8; ++n) {
    s.dir.AllocRecord(h, 8);
    if (h == kNoHandle) { EXPECT_EQ(s.heap.Free(filler[n]), msg::Done); }
  }
  ASSERT_NE(h, kNoHandle);
  // Parent 9 has no node yet and one cannot be made, so Insert sets kNoParent and leaves the step
  // unindexed.
  EXPECT_EQ(s.dir.Insert(h, Dir::kChaseStep, 9, 90001), msg::Error);
  EXPECT_TRUE(s.dir.StatusBits() & Dir::kNoParent);
  EXPECT_EQ(s.dir.FindObject(Dir::kChaseStep, 9, 90001), kNoHandle);
  for (ObjectHandle x : filler) EXPECT_EQ(s.heap.Free(x), msg::Done);
  // With room again, the same handle indexes and the heap stays consistent.
  EXPECT_EQ(s.dir.Insert(h, Dir::kChaseStep, 9, 90001), msg::Done);
  EXPECT_EQ(s.dir.FindObject(Dir::kChaseStep, 9, 90001), h);
  s.ExpectIntact();
}

TEST(ObjectDirectory, ParentNodesAreIndexRecordsWithRoomForTheirName) {
  Show s(64 * 1024, 64);
  const ObjectHandle named = s.dir.CreateParentNode("Rig");
  ASSERT_NE(named, kNoHandle);
  const ObjectHandle unnamed = s.dir.CreateParentNode(nullptr);
  ASSERT_NE(unnamed, kNoHandle);
  EXPECT_EQ(s.dir.ObjectCount(), 2u);
  std::uint8_t* r = s.dir.PinRecord(named);
  // The room is the fixed part plus 3 name characters plus 4.
  const NamedRecord rec(r, Dir::kIndexFixedSize + 7);
  EXPECT_EQ(rec.FixedSize(), Dir::kIndexFixedSize);
  EXPECT_EQ(rec.NameText(), "Rig");
  s.dir.UnpinRecord(r);
  // An unnamed node still gets kUnnamedNodeRoom spare bytes behind its fixed part.
  EXPECT_GE(s.heap.BlockSize(unnamed), Dir::kIndexFixedSize + Dir::kUnnamedNodeRoom);
  // A full heap gives no node and counts nothing.
  while (s.heap.Allocate(1000) != kNoHandle) {
  }
  EXPECT_EQ(s.dir.CreateParentNode(nullptr), kNoHandle);
  EXPECT_EQ(s.dir.ObjectCount(), 2u);
  s.ExpectIntact();
}

TEST(ObjectDirectory, KindsOutsideTheIndexAreRefused) {
  Show s;
  ObjectHandle h;
  s.dir.AllocRecord(h, 8);
  EXPECT_EQ(s.dir.Insert(h, 13, 0, 1), msg::Error);
  EXPECT_EQ(s.dir.Insert(h, Dir::kNoKind, 0, 1), msg::Error);
  EXPECT_EQ(s.dir.Insert(h, Dir::kParentNode, 0, 5), msg::Error);  // record too small for an index
  EXPECT_EQ(s.dir.FreeRecord(h), msg::Done);
}

// The last number stands for "none" in a kind's index, so an object under it
// would be left out of the walks over its kind: it is refused.
TEST(ObjectDirectory, TheLastNumberIsRefusedAndTheWalkSeesEveryObject) {
  Show s;
  for (const std::uint32_t n : {1u, 0xFFFFFFFEu, 7u}) ASSERT_NE(s.Add(Dir::kScene, 0, n), kNoHandle);
  EXPECT_EQ(s.Add(Dir::kScene, 0, Dir::kNoNumber), kNoHandle);
  EXPECT_EQ(s.Numbers(Dir::kScene, 0), (std::vector<std::uint32_t>{1, 7, 0xFFFFFFFE}));
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, Dir::kNoNumber), kNoHandle);
  s.ExpectIntact();
}

// An arena read back from a file may claim more record than its block holds.
TEST(ObjectDirectory, ARecordSizeBeyondItsBlockIsNotTrusted) {
  Show s;
  ObjectHandle scene = s.Add(Dir::kScene, 0, 1);
  const ObjectHandle node = s.dir.FindObject(Dir::kParentNode, 0, 0);
  std::uint8_t* r = s.dir.PinRecord(node);
  // Overwrites the size field 12 bytes into the 24 bytes ahead of the top node's record, then the
  // scene's. Every step that relies on those sizes refuses, while lookups through the hash chains
  // still work.
  kelvo::PutU32(r - 24 + 12, 0x7FFFFFF0u);
  s.dir.UnpinRecord(r);
  r = s.dir.PinRecord(scene);
  kelvo::PutU32(r - 24 + 12, 5000);
  s.dir.UnpinRecord(r);

  EXPECT_EQ(s.Add(Dir::kScene, 0, 2), kNoHandle);
  Dir::KindRange range;
  EXPECT_FALSE(s.dir.RangeOf(Dir::kScene, 0, range));
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 1), scene);
  ObjectHandle copy = kNoHandle;
  EXPECT_EQ(s.dir.CopyRecord(scene, copy), msg::Error);
  EXPECT_EQ(copy, kNoHandle);
}

TEST(ObjectDirectory, CopiesMakeOrResizeTheTarget) {
  Show s;
  ObjectHandle src;
  s.dir.AllocRecord(src, 100);
  std::uint8_t* r = s.dir.PinRecord(src);
  NamedRecord rec(r, 100);
  EXPECT_EQ(rec.Init(60), msg::Done);
  EXPECT_EQ(rec.SetName("Blue"), msg::Done);
  for (int i = 24; i < 60; ++i) r[i] = static_cast<std::uint8_t>(i);
  s.dir.UnpinRecord(r);
  EXPECT_EQ(s.dir.Insert(src, Dir::kScene, 0, 1), msg::Done);
  ObjectHandle small = s.Add(Dir::kScene, 0, 3, 8);

  // Copying to 2 makes a new object, while copying to 3 grows the existing 8-byte record under the
  // same handle.
  EXPECT_EQ(s.dir.CopyObject(Dir::kScene, 1, 2), msg::Done);
  EXPECT_EQ(s.dir.CopyObject(Dir::kScene, 1, 3), msg::Done);
  for (std::uint32_t n : {2u, 3u}) {
    ObjectHandle h = s.dir.FindObject(Dir::kScene, 0, n);
    Dir::Entry e;
    ASSERT_TRUE(s.dir.ReadEntry(h, e));
    EXPECT_EQ(e.record_size, 100u);
    std::uint8_t* c = s.dir.PinRecord(h);
    NamedRecord copy(c, 100);
    EXPECT_EQ(copy.NameText(), "Blue");
    for (int i = 24; i < 60; ++i) EXPECT_EQ(c[i], i);
    s.dir.UnpinRecord(c);
  }
  EXPECT_EQ(s.dir.FindObject(Dir::kScene, 0, 3), small);  // same handle, bigger block
  // Copying onto itself, from the last number, from a missing object or from no handle is refused;
  // CopyRecord also rejects a target equal to the source.
  EXPECT_EQ(s.dir.CopyObject(Dir::kScene, 1, 1), msg::Error);
  EXPECT_EQ(s.dir.CopyObject(Dir::kScene, 0xFFFFFFFF, 4), msg::Error);
  EXPECT_EQ(s.dir.CopyObject(Dir::kScene, 77, 4), msg::RecordNotFound);
  ObjectHandle none = kNoHandle;
  EXPECT_EQ(s.dir.CopyRecord(kNoHandle, none), msg::RecordNotFound);
  ObjectHandle same = src;
  EXPECT_EQ(s.dir.CopyRecord(src, same), msg::Error);
  s.ExpectIntact();
}

TEST(ObjectDirectory, HeadLayoutAndClear) {
  Show s;
  ObjectHandle h = s.Add(Dir::kEffect, 0, 12);
  std::vector<std::uint8_t> head(Dir::kHeadSize);
  s.dir.WriteHead(head.data());
  // The head starts with a 16-bit first handle per hash bucket and holds the object count at byte
  // 2048.
  EXPECT_EQ(kelvo::GetU16(&head[2 * Dir::Hash(Dir::kEffect, 0, 12)]), h);
  EXPECT_EQ(kelvo::GetU32(&head[2048]), s.dir.ObjectCount());
  EXPECT_EQ(kelvo::GetU32(&head[2052]), 0u);

  // Clear empties the index and resets the dirty bits.
  EXPECT_EQ(s.dir.Clear(), msg::Done);
  EXPECT_EQ(s.dir.FindObject(Dir::kEffect, 0, 12), kNoHandle);
  EXPECT_EQ(s.dir.ObjectCount(), 0u);
  EXPECT_EQ(s.dir.DirtyBits(), 0u);
  // A cleared head reads back, but a bucket naming a handle the heap cannot hold is refused.
  EXPECT_EQ(s.dir.ReadHead(head.data()), msg::Done);
  kelvo::PutU16(&head[0], 5000);  // no such handle in a 4096-handle heap
  EXPECT_EQ(s.dir.ReadHead(head.data()), msg::Error);
}

// A parent gets its node with its first object; until then there is nothing
// to walk, and asking is no pin failure.
TEST(ObjectDirectory, WalksOfAParentWithoutANodeFindNothing) {
  Show s;
  auto expect_nothing = [&](std::uint32_t parent) {
    EXPECT_EQ(s.dir.FirstOfKind(Dir::kScene, parent), kNoHandle);
    EXPECT_TRUE(s.Numbers(Dir::kScene, parent).empty());
    Dir::KindRange r;
    EXPECT_FALSE(s.dir.RangeOf(Dir::kScene, parent, r));
  };
  expect_nothing(0);  // a fresh directory has no node at all
  ASSERT_NE(s.Add(Dir::kScene, 0, 1), kNoHandle);
  expect_nothing(4);
  // Asking about a parent that has no node sets no pin failure.
  EXPECT_EQ(s.dir.StatusBits() & Dir::kPinFailed, 0u);
}

// Readers look objects up and walk them while a writer creates, deletes and
// frees objects in a heap small enough that allocations compact it: every
// record a reader reaches must be the one it asked for.
TEST(ObjectDirectory, ReadersNeverSeeAFreedOrMovedRecord) {
  Show s(128 * 1024, 1024);
  std::atomic<bool> stop{false};
  std::atomic<int> faults{0};
  auto reader = [&](std::uint32_t seed) {
    std::mt19937 rng(seed);
    while (!stop.load()) {
      const std::uint32_t n = rng() % 200;
      ObjectHandle h = s.dir.FindObject(Dir::kScene, 0, n);
      if (h != kNoHandle) {
        CObjectCursor c(s.dir, h);
        // The object may be gone between the find and the pin; a record
        // that is pinned must still be scene n's.
        if (std::uint8_t* r = c.Pin(); r != nullptr) {
          Dir::Entry e;
          if (s.dir.ReadEntry(h, e) && e.kind == Dir::kScene && kelvo::GetU32(r) != e.number) ++faults;
        }
      }
      std::uint32_t last = 0;
      bool first = true;
      s.dir.ForEachOfKind(Dir::kScene, 0, [&](ObjectHandle, const Dir::Entry& e) {
        // A walk must give only scenes, in strictly rising number order, even while the writer
        // changes the chain.
        if (e.kind != Dir::kScene || (!first && e.number <= last)) ++faults;
        last = e.number;
        first = false;
        return true;
      });
      // Two readers back to back would hold the shared lock without a gap.
      std::this_thread::yield();
    }
  };
  // CompactionCount is read through the class, and it is compared after the run to show that
  // records really moved.
  const std::uint32_t compactions = CHandleHeap::CompactionCount();
  std::thread r1(reader, 1), r2(reader, 2);
  std::mt19937 rng(3);
  std::map<std::uint32_t, ObjectHandle> live;
  // Unindexed while a reader still held its record, so not freed yet.
  std::vector<ObjectHandle> unfreed;
  for (int i = 0; i < 1500; ++i) {
    const std::uint32_t n = rng() % 200;
    if (auto it = live.find(n); it != live.end()) {
      if (s.dir.Delete(it->second) == msg::Done) {
        // Delete can succeed while a reader still pins the record; FreeRecord then refuses, and
        // the handle is freed after the readers stop.
        if (s.dir.FreeRecord(it->second) != msg::Done) unfreed.push_back(it->second);
        live.erase(it);
      }
    } else if (ObjectHandle h = s.Add(Dir::kScene, 0, n, rng() % 3000); h != kNoHandle) {
      live[n] = h;
    }
  }
  stop = true;
  r1.join();
  r2.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_GT(CHandleHeap::CompactionCount(), compactions);
  // The readers are gone, so no pin may be left behind.
  for (ObjectHandle h : unfreed) EXPECT_EQ(s.dir.FreeRecord(h), msg::Done);
  for (auto [n, h] : live) EXPECT_EQ(s.Remove(h), msg::Done) << n;
  EXPECT_EQ(s.dir.ObjectCount(), 1u);  // the top parent node
  s.ExpectIntact();
}

}  // namespace
