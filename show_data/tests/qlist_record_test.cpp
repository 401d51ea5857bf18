/*
 * Tests for cue number arithmetic, for LoadQlists reading Qlists.csv into the object directory,
 * and for QlistRecord's CSV writing and copying. The Show fixture builds an arena, a handle heap
 * over it and a directory over that heap, then writes the given text to Qlists.csv in a scratch
 * folder and loads it. Find and Fields read the loaded objects back through a pinned cursor. The
 * loads check replacement, merging, pinned objects, dropped rows, a full heap and the present
 * flags that the cue loaders consult.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;
using test::Spit;

TEST(CueNumbers, Arithmetic) {
  const struct {
    std::uint32_t qlist, whole, decimal, number;
  } cases[] = {{3, 12, 5, 30125}, {1, 1, 0, 10010}, {72, 999, 9, 729999}, {2, 0, 0, 20000}};
  // Each number is qlist × 10000 + whole × 10 + decimal: 3 × 10000 + 12 × 10 + 5 = 30125, and 72,
  // 999, 9 gives 729999.
  for (const auto& c : cases) {
    EXPECT_EQ(cue::Number(c.qlist, c.whole, c.decimal), c.number);
    EXPECT_TRUE(cue::IsCue(c.number));
    EXPECT_EQ(cue::QlistOf(c.number), c.qlist);
    EXPECT_EQ(cue::WholeOf(c.number), c.whole);
    EXPECT_EQ(cue::DecimalOf(c.number), c.decimal);
  }
  EXPECT_FALSE(cue::IsCue(9999));  // plain scenes and snaps
  // HeadOf(4) is 4 × 10000, the number with whole and decimal both 0.
  EXPECT_EQ(cue::HeadOf(4), 40000u);
}

struct Show {
  // Members are built in declaration order, so mem exists before heap takes its data, and heap
  // exists before dir takes the heap.
  Show() : mem(CHandleHeap::kShowArenaSize), heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles), dir(heap) {}

  // Loads a Qlists.csv of the given text.
  MessageCode Load(const std::string& text, std::uint32_t part = 1, LoadRefusal* refused = nullptr) {
    // Each load rewrites the same file, so one Show can load several texts in turn into one
    // directory.
    Spit(folder / "Qlists.csv", text);
    CCsvFile file;
    EXPECT_EQ(file.Open(folder / "Qlists.csv", 0), 1u);
    // part and refused pass straight to LoadQlists; the tests pass kLoadPartMerge to keep Qlists
    // already loaded.
    return LoadQlists(dir, present, file, part, refused);
  }
  ObjectHandle Find(std::uint32_t q) { return dir.FindObject(CObjectDirectory::kQlist, 0, q); }
  // Reads a Qlist's record: {Next, Prev, Snap} and its name.
  std::vector<std::uint32_t> Fields(std::uint32_t q, std::string* name = nullptr) {
    CObjectCursor c(dir, Find(q));
    // A null pin gives an empty vector.
    std::uint8_t* r = c.Pin();
    if (r == nullptr) return {};
    QlistRecord rec(r, QlistRecord::kLoadSize);
    if (name) *name = std::string(rec.Named().NameText());
    return {rec.Next(), rec.Prev(), rec.Snap()};
  }

  ScratchFolder folder;
  CsvTableLock lock;
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
  QlistPresentFlags present;
};


TEST(LoadQlists, RowsBecomeQlistsAndMarkWhichArePresent) {
  Show s;
  ASSERT_EQ(s.Load("Qlist,QlistName\r\n1,\"Intro\"\r\n3,\r\n80,\"Far\"\r\n\r\n9,\"after the end\"\r\n"),
            msg::Done);
  std::string name;
  // Columns missing from the header leave Next, Prev and Snap at kNone32.
  EXPECT_EQ(s.Fields(1, &name), (std::vector<std::uint32_t>{kNone32, kNone32, kNone32}));
  EXPECT_EQ(name, "Intro");
  EXPECT_EQ(s.Fields(3, &name), (std::vector<std::uint32_t>{kNone32, kNone32, kNone32}));
  EXPECT_EQ(name, "");
  EXPECT_NE(s.Find(80), kNoHandle);  // loaded, but beyond the present flags
  EXPECT_EQ(s.Find(9), kNoHandle);   // the empty line ends the rows

  // The cue loaders keep cues of present Qlists only.
  EXPECT_TRUE(s.present.KeepsObject(30010));
  // 30010 is a cue of present Qlist 3, so it is kept. 20010 belongs to absent Qlist 2 and 800010
  // to Qlist 80, beyond the flags, so both are dropped; 20 is no cue and is kept.
  EXPECT_FALSE(s.present.KeepsObject(20010));
  EXPECT_FALSE(s.present.KeepsObject(800010));
  EXPECT_TRUE(s.present.KeepsObject(20));  // not a cue

  // The next load starts the flags afresh.
  ASSERT_EQ(s.Load("Qlist,Next,Prev,Snap\r\n2,3,1,40\r\n"), msg::Done);
  // Qlist 1 from the first load is no longer present, and Qlist 2 takes its links and snap from
  // the Next, Prev and Snap columns.
  EXPECT_FALSE(s.present.Has(1));
  EXPECT_TRUE(s.present.Has(2));
  EXPECT_EQ(s.Fields(2), (std::vector<std::uint32_t>{3, 1, 40}));
}

TEST(LoadQlists, ASecondRowReplacesUnlessMergingOrPinned) {
  const std::string twice = "Qlist,Snap\r\n5,1\r\n5,2\r\n";
  {
    Show s;
    ASSERT_EQ(s.Load(twice), msg::Done);
    // Without merging, the second row of Qlist 5 replaces the first, so Snap is 2 and one Qlist
    // object remains.
    EXPECT_EQ(s.Fields(5)[2], 2u);
    EXPECT_EQ(s.dir.ObjectCount(), 2u);  // the Qlist and its parent node
  }
  {
    Show s;
    // With kLoadPartMerge, the Qlist already loaded stays, so the first row's Snap 1 is kept.
    ASSERT_EQ(s.Load(twice, kLoadPartMerge), msg::Done);
    EXPECT_EQ(s.Fields(5)[2], 1u);
  }
  {
    Show s;
    ASSERT_EQ(s.Load("Qlist,Snap\r\n5,1\r\n"), msg::Done);
    const std::uint32_t blocks = s.heap.AllocatedCount();
    // While in_use holds the record pinned, the reload does not replace it: Snap stays 1, and the
    // heap's block count returns to what it was.
    CObjectCursor in_use(s.dir, s.Find(5));
    ASSERT_NE(in_use.Pin(), nullptr);
    ASSERT_EQ(s.Load("Qlist,Snap\r\n5,2\r\n"), msg::Done);
    EXPECT_EQ(s.Fields(5)[2], 1u);
    EXPECT_EQ(s.heap.AllocatedCount(), blocks);  // the row's object was freed
  }
}

TEST(LoadQlists, RowsWithoutANumberAreDroppedAndFreed) {
  Show s;
  ASSERT_EQ(s.Load("Qlist,QlistName\r\n1,\"kept\"\r\n"), msg::Done);
  const std::uint32_t blocks = s.heap.AllocatedCount();
  // A header without a Qlist column and a negative number both leave the row without a Qlist
  // number. The row's object is freed, and the directory keeps its two objects.
  ASSERT_EQ(s.Load("QlistName,Snap\r\n\"no number\",4\r\n"), msg::Done);
  ASSERT_EQ(s.Load("Qlist,Snap\r\n-7,4\r\n"), msg::Done);
  EXPECT_EQ(s.heap.AllocatedCount(), blocks);
  EXPECT_EQ(s.dir.ObjectCount(), 2u);
  EXPECT_EQ(s.Load(""), msg::Done);  // an empty file holds no Qlists
}

TEST(LoadQlists, AFullHeapEndsTheLoadKeepingWhatWasRead) {
  Show s;
  // Fill the heap, then free one block: room for the parent node and a
  // few dozen Qlists.
  std::vector<ObjectHandle> filler;
  // Records of 16384 bytes are allocated until the heap refuses, then the last one is freed; the
  // rows that follow must share that room.
  for (;;) {
    ObjectHandle h;
    s.dir.AllocRecord(h, 16384);
    if (h == kNoHandle) break;
    filler.push_back(h);
  }
  ASSERT_FALSE(filler.empty());
  EXPECT_EQ(s.dir.FreeRecord(filler.back()), msg::Done);
  std::string text = "Qlist\r\n";
  for (int q = 1; q <= 72; ++q) text += std::to_string(q) + "\r\n";
  LoadRefusal refused;
  // The load fails with Error but keeps the Qlists read before the heap ran out.
  EXPECT_EQ(s.Load(text, 1, &refused), msg::Error);
  EXPECT_NE(s.Find(1), kNoHandle);
  EXPECT_EQ(s.Find(72), kNoHandle);
  // The row named is the first Qlist that found no room.
  std::uint32_t kept = 0;
  while (s.Find(kept + 1) != kNoHandle) ++kept;
  // The rows hold Qlists 1 to 72 in order, so the first Qlist not found also gives the row number
  // that the refusal names.
  EXPECT_EQ(refused.Text(), "Qlists.csv row " + std::to_string(kept + 1) + ": the show memory has no room for it");
}

TEST(QlistRecord, WritesRowsThatReadBack) {
  ScratchFolder folder;
  CsvTableLock lock;
  std::vector<std::uint8_t> a(QlistRecord::kLoadSize), b(QlistRecord::kLoadSize);
  QlistRecord named(a.data(), QlistRecord::kLoadSize), bare(b.data(), QlistRecord::kLoadSize);
  ASSERT_EQ(named.Init(), msg::Done);
  ASSERT_EQ(bare.Init(), msg::Done);
  named.SetNext(2);
  named.SetSnap(17);
  ASSERT_EQ(named.Named().SetName("Act 1"), msg::Done);
  {
    CCsvFile file;
    ASSERT_EQ(file.Open(folder / "Qlists.csv", CCsvFile::kWrite), 1u);
    // format starts at kNoCsvFormat and is shared by both writes, so the header line appears once.
    std::uint8_t format = kNoCsvFormat;
    EXPECT_EQ(named.WriteCsv(file, 1, format), msg::Done);
    EXPECT_EQ(bare.WriteCsv(file, 2, format), msg::Done);
    ASSERT_EQ(file.Close(), 1u);
  }
  // Links and snap left at kNone32 are written as -1, and an empty name as an empty field.
  EXPECT_EQ(Slurp(folder / "Qlists.csv"),
            "Qlist,QlistName,Next,Prev,Snap\r\n"
            "1,\"Act 1\",2,-1,17\r\n"
            "2,,-1,-1,-1\r\n");

  // Copying takes links, snap and a name, but an empty name leaves the target's.
  std::vector<std::uint8_t> c(QlistRecord::kLoadSize);
  QlistRecord copy(c.data(), QlistRecord::kLoadSize);
  ASSERT_EQ(copy.Init(), msg::Done);
  // Copying from named takes its name and Snap 17.
  ASSERT_EQ(copy.CopyFrom(named), msg::Done);
  EXPECT_EQ(copy.Named().NameText(), "Act 1");
  EXPECT_EQ(copy.Snap(), 17u);
  // bare's empty name leaves "Act 1" in place, yet its Next of kNone32 is copied.
  ASSERT_EQ(copy.CopyFrom(bare), msg::Done);
  EXPECT_EQ(copy.Named().NameText(), "Act 1");
  EXPECT_EQ(copy.Next(), kNone32);
  copy.SetPrev(4);
  copy.SetNext(5);
  // ClearLinks resets both Prev and Next to kNone32.
  copy.ClearLinks();
  EXPECT_EQ(copy.Prev(), kNone32);
  EXPECT_EQ(copy.Next(), kNone32);
}

}  // namespace
}  // namespace kelvo
