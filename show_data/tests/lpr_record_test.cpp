/*
 * Exercises LprRecord, a look record laid over a caller's byte buffer: a 96-byte fixed part, then
 * a cell area of 16-cell bitmap groups and packed cell records, with an optional body and a name.
 * Rig supplies the cells, fixtures and devices that every call reads through LprRigView, and Look
 * binds a record to a buffer prefilled with 0xEE, so bytes the record never writes stay visible.
 * Most tests pack a ParamValueArray with PackCells and read it back through GetCell, UnpackCells,
 * LprCellIterator or the raw bytes, while the palette and effect tests fill the body instead.
 * Other tests shrink the buffer or damage fields, to check that packing fails without changing
 * anything and that reading stops at the record's room.
 */
#include "show_data/lpr_record.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "show_data/show_header.h"

namespace kelvo {
namespace {

// A rig of `cells` cells, each its own one-cell fixture of device 1, unless
// the test fills in fixtures itself.
struct Rig {
  // Cell codes are set to the cell's index; fixtures and devices start empty, so a test that needs
  // them fills them in after construction.
  explicit Rig(std::uint32_t cells) : cells(cells) {
    for (std::uint32_t i = 0; i < cells; ++i) this->cells[i].code = static_cast<std::uint16_t>(i);
  }
  LprRigView View() const { return {cells, fixtures, devices}; }
  std::vector<LprCellInfo> cells;
  std::vector<LprFixtureInfo> fixtures;
  std::vector<LprDeviceInfo> devices;
};

struct Look {
  // The buffer is exactly `room` bytes, so a write past it is a write past the vector. Init gets
  // the record type and 200, which FreshRecordLayout finds in time slot 2.
  Look(std::uint32_t type, std::uint32_t room = 4096) : bytes(room, 0xEE), lpr(bytes.data(), room) {
    EXPECT_EQ(lpr.Init(type, 200), msg::Done);
  }
  // Runs from the first packed record to TotalSize(). That is the record bytes only while no body
  // or name follows them, and the tests that call this set neither.
  std::vector<std::uint8_t> Records() const {
    const std::uint8_t* p = lpr.PackedRecords();
    return {p, bytes.data() + lpr.TotalSize()};
  }
  std::vector<std::uint8_t> bytes;
  LprRecord lpr;
};

TEST(LprRecord, FreshRecordLayout) {
  Look l(1);
  const std::uint8_t* p = l.bytes.data();
  // A fresh record holds no cells, body or name. Offsets 24 to 35 are zero, and each of the six
  // slot pairs at 48 holds 0xFFFFFFFF, except the time passed to Init.
  EXPECT_EQ(GetU32(p), 96u);      // total
  EXPECT_EQ(GetU32(p + 4), 96u);  // fixed
  EXPECT_EQ(GetU32(p + 8), 0xFFFFFFFFu);
  for (std::uint32_t at = 24; at < 36; ++at) EXPECT_EQ(p[at], 0) << at;
  EXPECT_EQ(GetU32(p + 36), 0xFFFFFFFFu);  // no body
  EXPECT_EQ(GetU32(p + 40), 1u);           // Type
  EXPECT_EQ(GetU32(p + 44), 9999u);
  for (std::uint32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(GetU32(p + 48 + 8 * k), k == 2 ? 200u : 0xFFFFFFFFu) << k;
    EXPECT_EQ(GetU32(p + 52 + 8 * k), 0xFFFFFFFFu) << k;
  }
  ShowHeader h;
  h.SetDefaults();
  EXPECT_EQ(KindDefaultTime(h, 4), 0u);
  EXPECT_EQ(KindDefaultTime(h, 6), 200u);
  EXPECT_EQ(KindDefaultTime(h, 3), h.Time);
  EXPECT_EQ(LprId(0, 1, 5), 1000050u);
  EXPECT_EQ(LprId(2, 0, 20003), 200032u);
}

TEST(LprRecord, EmptyLookPacksToBlankBitmap) {
  Rig rig(20);
  ParamValueArray v(20, nullptr);
  Look l(0);
  // Twenty cells make two bitmap groups of four bytes, so the cell area is 8 zero bytes and the
  // total is 96 + 8 = 104. GetCell answers 0 both for an unstored cell and for cell 40, past the
  // rig.
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.CellCount(), 20);
  EXPECT_EQ(l.lpr.StoredCount(), 0);
  EXPECT_EQ(l.lpr.FirstCell(), 0);
  EXPECT_EQ(l.lpr.LastCell(), 0);
  EXPECT_EQ(l.lpr.CellsOffset(), 8u);
  EXPECT_EQ(l.lpr.TotalSize(), 104u);
  EXPECT_EQ(GetU32(l.bytes.data() + 96) | GetU32(l.bytes.data() + 100), 0u);
  CellValue out;
  for (std::uint32_t i : {0u, 5u, 19u, 40u}) EXPECT_EQ(l.lpr.GetCell(i, out), 0) << i;
}

// One cell packed alone: the record bytes behind the bitmap.
TEST(LprRecord, PackedCellBytes) {
  // Each case packs one value into cell 1 of a three-cell rig. The only record therefore follows
  // the single bitmap group, and Records() holds exactly that record.
  struct Case {
    const char* what;
    std::uint32_t type;
    bool wide;
    CellValue v;
    std::vector<std::uint8_t> bytes;  // empty: not stored
  };
  CellValue lib_and_value;
  lib_and_value.value = 200;
  lib_and_value.library = 3;
  CellValue word;
  word.value = 0x1234;
  CellValue zero_times;
  CellValue delay;
  delay.DelayIn = 5;
  CellValue all = lib_and_value;
  all.effect.Prim = 2;
  all.effect.Rate = -2;
  all.effect.Offset = 0x01020304;
  all.effect.Size = 300;
  all.effect.Delta = -1;
  all.effect.Loops = 255;
  all.effect.On = 2;
  all.effect.Total = 3;
  all.effect.Mult = 4;
  all.TimeIn = 7;
  const std::vector<std::uint8_t> effect_block = {2, 0, 0xFE, 0xFF, 4, 3, 2, 1,
                                                  0x2C, 1, 0xFF, 255, 2, 3, 4, 0};
  // Built from the flag byte and library reference, then the shared effect block, then eight time
  // bytes. effect_only is the same block behind its own flag byte.
  std::vector<std::uint8_t> all_bytes = {0x0E, 3, 0};
  all_bytes.insert(all_bytes.end(), effect_block.begin(), effect_block.end());
  for (std::uint8_t b : {7, 0, 0, 0, 0, 0, 0, 0}) all_bytes.push_back(b);
  std::vector<std::uint8_t> effect_only = {0x04};
  effect_only.insert(effect_only.end(), effect_block.begin(), effect_block.end());

  // Type 2 keeps only the value and type 4 only the effect block, so a cell with nothing of that
  // kind stores no record. A wide cell keeps two value bytes and a narrow one keeps the low byte
  // only.
  const Case cases[] = {
      {"library wins over value", 0, false, lib_and_value, {0x02, 0x03, 0x00}},
      {"16-bit value", 0, true, word, {0x41, 0x34, 0x12}},
      {"8-bit keeps the low byte", 0, false, word, {0x01, 0x34}},
      {"zero times hold nothing", 0, false, zero_times, {}},
      {"delay alone", 1, false, delay, {0x08, 0, 0, 0, 0, 5, 0, 0, 0}},
      {"every field", 0, false, all, all_bytes},
      {"palette keeps the value only", 2, false, all, {0x01, 200}},
      {"palette without value", 2, false, delay, {}},
      {"effect keeps the block only", 4, false, all, effect_only},
  };
  // A fresh rig and a fresh Look for each case keep one case's bitmap and bytes out of the next.
  for (const Case& c : cases) {
    Rig rig(3);
    rig.cells[1].wide = c.wide;
    ParamValueArray v(3, nullptr);
    v[1] = c.v;
    Look l(c.type);
    ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done) << c.what;
    EXPECT_EQ(l.Records(), c.bytes) << c.what;
    EXPECT_EQ(l.lpr.StoredCount(), c.bytes.empty() ? 0 : 1) << c.what;
    if (c.bytes.empty()) continue;
    EXPECT_EQ(l.bytes[96], 0x02) << c.what;  // bit 1 of the group
    EXPECT_EQ(l.lpr.FirstCell(), 1);
    EXPECT_EQ(l.lpr.LastCell(), 1);
    CellValue back;
    // GetCell returns 1 for a stored cell and 0 for an unstored one, whatever the stored fields
    // are.
    ASSERT_EQ(l.lpr.GetCell(1, back), 1) << c.what;
    CellValue fresh;
    EXPECT_EQ(l.lpr.GetCell(0, fresh), 0);
  }
}

TEST(LprRecord, DecodingFollowsTheStoredFields) {
  Rig rig(2);
  ParamValueArray v(2, nullptr);
  v[0].value = 200;
  v[0].library = 3;
  v[1].effect.Prim = 5;
  v[1].effect.Loops = 4;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  CellValue out;
  out.value = 77;  // fields absent from the record stay as they were
  ASSERT_EQ(l.lpr.GetCell(0, out), 1);
  EXPECT_EQ(out.library, 3);
  EXPECT_EQ(out.value, 77);
  CellValue fx;
  ASSERT_EQ(l.lpr.GetCell(1, fx), 1);
  EXPECT_EQ(fx.effect.Prim, 5);
  // Decoding an effect also resets its playback state: effect_position becomes 0xFFFFFFFF and
  // loops_left takes the stored Loops.
  EXPECT_EQ(fx.effect_position, 0xFFFFFFFFu);
  EXPECT_EQ(fx.loops_left, 4);
}

TEST(LprRecord, BitmapGroupsAndOffsets) {
  Rig rig(40);
  rig.cells[33].wide = true;
  ParamValueArray v(40, nullptr);
  for (std::uint32_t i : {3u, 5u, 33u}) v[i].value = static_cast<std::uint16_t>(i + 1);
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  // Forty cells make three groups, each a 16-bit bitmap and a 16-bit offset. Group 0 holds 0x28
  // (cells 3 and 5) at offset 0 and group 1 is empty. Group 2 holds bit 1 for cell 33 at offset 4,
  // behind the two 2-byte records of cells 3 and 5.
  const std::vector<std::uint8_t> head(l.bytes.begin() + 96, l.bytes.begin() + 108);
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0x28, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 4, 0}));
  // Cell 33 is wide, so its value 34 takes two bytes after its flag.
  EXPECT_EQ(l.Records(), (std::vector<std::uint8_t>{1, 4, 1, 6, 0x41, 34, 0}));
  EXPECT_EQ(l.lpr.FirstCell(), 3);
  EXPECT_EQ(l.lpr.LastCell(), 33);
  CellValue out;
  ASSERT_EQ(l.lpr.GetCell(5, out), 1);
  EXPECT_EQ(out.value, 6);
  ASSERT_EQ(l.lpr.GetCell(33, out), 1);
  EXPECT_EQ(out.value, 34);
  EXPECT_EQ(l.lpr.GetCell(4, out), 0);

  std::vector<std::pair<std::uint16_t, std::uint16_t>> seen;
  LprCellIterator it(l.lpr);
  std::uint16_t cell;
  CellValue c;
  while (it.Next(cell, c)) seen.emplace_back(cell, c.value);
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{3, 4}, {5, 6}, {33, 34}}));

  std::uint16_t bitmap[3] = {0x8000, 0, 0};
  // Stored bits are ORed into one 16-bit word per group, and bits the caller already set, such as
  // 0x8000, are kept.
  l.lpr.OrCellBitmap(bitmap, 3);
  EXPECT_EQ(bitmap[0], 0x8028);
  EXPECT_EQ(bitmap[2], 0x0002);
}

TEST(LprRecord, LibTypeFilterAndExclusion) {
  Rig rig(4);
  rig.cells[0].type = 7;
  rig.cells[1].type = 7;
  rig.cells[1].exc_from_lib = true;
  rig.cells[2].type = 3;
  ParamValueArray v(4, nullptr);
  for (std::uint32_t i = 0; i < 4; ++i) v[i].value = 10;
  Look lib(2);
  // With library type 7, only cell 0 is stored. Cell 1 is of type 7 but marked exc_from_lib, and
  // cells 2 and 3 are of other types.
  ASSERT_EQ(lib.lpr.PackCells(v, 7, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(lib.lpr.StoredCount(), 1);
  EXPECT_EQ(lib.lpr.GroupBits(0), 0x1);
  EXPECT_EQ(lib.lpr.LibType(), 7u);

  Look scene(0);  // no filter: ExcFromLib cells belong in scenes
  CBitArray exclude(4);
  exclude.Set(3);
  // The exclude set drops cell 3, leaving cells 0 to 2, the exc_from_lib cell 1 included.
  ASSERT_EQ(scene.lpr.PackCells(v, 9999, &exclude, rig.View()), msg::Done);
  EXPECT_EQ(scene.lpr.GroupBits(0), 0x7);
}

TEST(LprRecord, UnpackSkipsExcludedCellsAndClears) {
  Rig rig(20);
  ParamValueArray v(20, nullptr);
  for (std::uint32_t i : {2u, 4u, 6u, 17u}) v[i].value = static_cast<std::uint16_t>(100 + i);
  v[4].effect.Prim = 1;  // a longer record to step over
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);

  ParamValueArray out(20, nullptr);
  for (std::uint32_t i = 0; i < 20; ++i) out[i].value = 1;
  CBitArray exclude(20);
  exclude.Set(4);
  // With clear set, every unstored cell is zeroed. Cell 4 is stored but excluded, so it is zeroed
  // too, yet its longer effect record must still be stepped over to reach cells 6 and 17.
  l.lpr.UnpackCells(out, true, false, &exclude, rig.View());
  for (std::uint32_t i = 0; i < 20; ++i) {
    const std::uint16_t want = (i == 2 || i == 6 || i == 17) ? 100 + i : 0;
    EXPECT_EQ(out[i].value, want) << i;
  }
  EXPECT_EQ(out[4].effect.Prim, 0);

  ParamValueArray keep(20, nullptr);  // without clear only stored cells change
  keep[0].value = 9;
  keep[19].value = 9;
  l.lpr.UnpackCells(keep, false, false, nullptr, rig.View());
  EXPECT_EQ(keep[0].value, 9);
  EXPECT_EQ(keep[19].value, 9);
  EXPECT_EQ(keep[4].value, 104);

  ParamValueArray small(5, nullptr);  // a smaller rig never overruns
  // Cell 17 is stored but the target holds 5 cells, so records past the array are dropped rather
  // than written.
  l.lpr.UnpackCells(small, true, false, nullptr, rig.View());
  EXPECT_EQ(small[2].value, 102);
  EXPECT_EQ(small[4].value, 104);
}

TEST(LprRecord, RewriteCellInPlaceOnlyAtTheSameLength) {
  Rig rig(3);
  ParamValueArray v(3, nullptr);
  v[0].value = 50;
  v[2].value = 60;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  CellValue nv;
  nv.value = 70;
  // A rewrite succeeds only for a stored cell whose new encoding has the same length. 70 replaces
  // 50 in the same two bytes, while an added effect or a wide value for cell 2 would change the
  // length.
  EXPECT_EQ(l.lpr.RewriteCell(0, nv, false), 1);
  EXPECT_EQ(l.Records(), (std::vector<std::uint8_t>{1, 70, 1, 60}));
  nv.effect.Prim = 3;  // would need 16 more bytes
  EXPECT_EQ(l.lpr.RewriteCell(0, nv, false), 0);
  CellValue wide;
  wide.value = 0x1234;
  EXPECT_EQ(l.lpr.RewriteCell(2, wide, true), 0);
  EXPECT_EQ(l.lpr.RewriteCell(1, wide, false), 0);  // not stored
  // Refused rewrites leave every record byte as it was.
  EXPECT_EQ(l.Records(), (std::vector<std::uint8_t>{1, 70, 1, 60}));
}

TEST(LprRecord, PackingRefusesWhatWouldNotFit) {
  Rig rig(100);
  ParamValueArray v(100, nullptr);
  for (std::uint32_t i = 0; i < 100; ++i) v[i].TimeIn = 1;  // 9 bytes each
  // 100 cells make seven groups (28 bytes) plus 100 × 9 = 900 record bytes. This room is one byte
  // short of that even before the name takes more.
  Look l(0, 96 + 28 + 899);
  ASSERT_EQ(l.lpr.Named().SetName("X"), msg::Done);
  const std::vector<std::uint8_t> before = l.bytes;
  EXPECT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::OutOfMemory);
  // The refused pack leaves every byte, the name included, exactly as before.
  EXPECT_EQ(l.bytes, before);
  Look fits(0, 96 + 28 + 900);
  EXPECT_EQ(fits.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(fits.lpr.TotalSize(), 96u + 28 + 900);

  // 3000 effect cells need 51000 bytes, 4000 need 68000: past 16-bit offsets.
  Rig big(4000);
  ParamValueArray many(4000, nullptr);
  for (std::uint32_t i = 0; i < 3000; ++i) many[i].effect.Prim = 1;
  const std::uint32_t room = LprMaxRecordSize(0, 4000, 0, 0, 0, nullptr);
  Look large(0, room);
  EXPECT_EQ(large.lpr.PackCells(many, 9999, nullptr, big.View()), msg::Done);
  for (std::uint32_t i = 3000; i < 4000; ++i) many[i].effect.Prim = 1;
  // The failed pack keeps the earlier 3000-cell record in place instead of leaving a partial one.
  EXPECT_EQ(large.lpr.PackCells(many, 9999, nullptr, big.View()), msg::OutOfMemory);
  EXPECT_EQ(large.lpr.StoredCount(), 3000);
}

TEST(LprRecord, SizeFunctions) {
  EXPECT_EQ(LprMaxRecordSize(0, 20, 0, 0, 0, nullptr), 96u + 4 * (2 + 160) + 8 + 404);
  // The name "Red" adds its 3 characters plus 4 bytes, as NamedRecord stores names; "A" adds 5 the
  // same way.
  EXPECT_EQ(LprMaxRecordSize(2, 16, 3, 0, 0, "Red"), 96u + 4 * (1 + 128) + 16 + 1748 * 3 + 7);
  EXPECT_EQ(LprMaxRecordSize(4, 0, 0, 2, 9000, "A"), 96u + 9000 + 5);
  EXPECT_EQ(LprLoadRecordSize(2, 5), 108516u);
  EXPECT_EQ(LprLoadRecordSize(4, 2), 66564u + 3608);
  EXPECT_EQ(LprLoadRecordSize(0, 2), 66556u);
}

TEST(LprRecord, DamagedRecordIsNotReadPastItsEnd) {
  Rig rig(16);
  ParamValueArray v(16, nullptr);
  v[1].value = 5;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  PutU32(l.bytes.data() + 32, 5000);  // cells offset beyond the record
  CellValue out;
  // The bad offset is checked against the record's size, so the cells read as absent, and with
  // clear set cell 1 is zeroed.
  EXPECT_EQ(l.lpr.GetCell(1, out), 0);
  ParamValueArray back(16, nullptr);
  back[1].value = 9;
  l.lpr.UnpackCells(back, true, false, nullptr, rig.View());
  EXPECT_EQ(back[1].value, 0);

  // 4 is the true offset for 16 cells, one group. Byte 100 is then cell 1's flag, in a record
  // whose total is 102 bytes.
  PutU32(l.bytes.data() + 32, 4);
  l.bytes[100] = 0x0C;  // flag claims an effect and times: 25 bytes, only 2 there
  EXPECT_EQ(l.lpr.GetCell(1, out), 0);
}

// A record whose room cannot hold the fixed part (or even the head) reads
// as an empty look: no field is read before its room is known.
TEST(LprRecord, RoomTooSmallForTheFixedPartReadsAsEmpty) {
  Rig rig(16);
  rig.fixtures = {{1, 0, 16, 1}};
  for (std::uint32_t room : {8u, 30u, 95u}) {
    SCOPED_TRACE(room);
    std::vector<std::uint8_t> bytes(room, 0x11);  // exactly the room: a read past it is caught
    // The head claims a 96-byte total, more than any of these rooms holds.
    PutU32(bytes.data(), 96);
    LprRecord lpr(bytes.data(), room);
    EXPECT_FALSE(lpr.IsSound());
    EXPECT_EQ(lpr.StoredCount(), 0);
    EXPECT_EQ(lpr.CellCount(), 0);
    EXPECT_EQ(lpr.BodyOffset(), kNone32);
    EXPECT_EQ(lpr.Body(), nullptr);
    EXPECT_EQ(lpr.Time(2), kNone32);
    CellValue out;
    EXPECT_EQ(lpr.GetCell(1, out), 0);
    EXPECT_FALSE(lpr.HasFixture(0, rig.View()));
    // Called only to show that it does not read past the room; its result is not checked.
    lpr.UsesSet1Fixture(rig.View());
    std::uint16_t bitmap[1] = {};
    lpr.OrCellBitmap(bitmap, 1);
    EXPECT_EQ(bitmap[0], 0);
    ParamValueArray values(16, nullptr);
    lpr.UnpackCells(values, true, true, nullptr, rig.View());
    LprCellIterator it(lpr);
    std::uint16_t cell = 0;
    EXPECT_FALSE(it.Next(cell, out));
    EXPECT_EQ(lpr.Named().NameText(), "");
  }
}

// A name is kept whole through a repack, a NUL byte in it included.
TEST(LprRecord, RepackKeepsANameWithAnEmbeddedNul) {
  Rig rig(4);
  ParamValueArray v(4, nullptr);
  v[0].value = 1;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  ASSERT_EQ(l.lpr.Named().SetName("Red#Blue"), msg::Done);
  const std::string_view stored = l.lpr.Named().NameText();
  // const_cast writes into the stored name in place, putting a NUL at index 3 while the stored
  // length stays 8.
  const_cast<char*>(stored.data())[3] = '\0';
  v[2].value = 2;
  // Growing the cell area moves the name by its stored length, so the bytes after the NUL come
  // along.
  ASSERT_EQ(l.lpr.RepackCells(v, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.Named().NameText(), std::string_view("Red\0Blue", 8));
}

TEST(LprRecord, LibraryReferencesCollectedAndResolved) {
  Rig rig(4);
  for (auto& c : rig.cells) c.type = 2;
  ParamValueArray v(4, nullptr);
  v[0].library = 5;
  v[1].library = 6;
  v[3].value = 9;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  std::uint8_t refs[4] = {0, 0, 0, 0};
  // refs is filled by cell index with each cell's library reference; cell 3 holds a plain value,
  // so refs[3] stays 0.
  CollectLprLibraryRefs(l.lpr, refs, 4);
  EXPECT_EQ(refs[0], 5);
  EXPECT_EQ(refs[1], 6);
  EXPECT_EQ(refs[3], 0);

  ParamValueArray lib(4, nullptr);
  lib[0].value = 0x0102;
  // Cell 0's reference to library 5 becomes lib[0]'s value 0x0102, stored as a 16-bit value. Cell
  // 1's reference to library 6 and cell 3's value are left as they were.
  EXPECT_EQ(ResolveLprLibraryRefs(l.lpr, 2, 5, lib, rig.View()), 0u);
  EXPECT_EQ(l.Records(), (std::vector<std::uint8_t>{0x41, 2, 1, 0x02, 6, 0, 0x01, 9}));
}

TEST(LprRecord, NameAndBodySurviveARepack) {
  Rig rig(4);
  ParamValueArray v(4, nullptr);
  v[0].value = 1;
  Look l(0);
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  ASSERT_EQ(l.lpr.PrepareBody(), msg::Done);
  // The body starts after the 4-byte group and cell 0's 2-byte record, and PrepareBody makes it 8
  // bytes long.
  EXPECT_EQ(l.lpr.BodyOffset(), 6u);
  EXPECT_EQ(l.lpr.BodyLength(), 8u);
  ASSERT_EQ(l.lpr.Named().SetName("Warm"), msg::Done);
  v[2].value = 2;
  ASSERT_EQ(l.lpr.RepackCells(v, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.StoredCount(), 2);
  EXPECT_EQ(l.lpr.Named().NameText(), "Warm");
  // Cell 2's record pushes the body to offset 8. The total is 96 fixed + 8 cells + 8 body + 8 for
  // "Warm" (4 characters plus 4).
  EXPECT_EQ(l.lpr.BodyOffset(), 8u);
  EXPECT_EQ(GetU32(l.lpr.Body()), 0xFFFFFFFFu);
  EXPECT_EQ(l.lpr.TotalSize(), 96u + 8 + 8 + 8);
}

// Two fixtures of device 7 (three parameters, the last 16-bit), one of device 9.
struct PaletteRig : Rig {
  PaletteRig() : Rig(8) {
    fixtures = {{7, 0, 3, 1}, {7, 3, 3, 1}, {9, 6, 2, 2}};
    devices = {{7, 3, 0x4}, {9, 2, 0}};
    // Cells 0 to 2 are fixture 0, 3 to 5 fixture 1 and 6 to 7 fixture 2; cells 2 and 5 are the
    // wide last parameters of the device-7 fixtures.
    for (std::uint32_t i = 0; i < 8; ++i) cells[i].fixture = i < 3 ? 0 : i < 6 ? 1 : 2;
    cells[2].wide = cells[5].wide = true;
  }
};

TEST(LprRecord, PaletteBodyBytesAndUnpack) {
  PaletteRig rig;
  CDeviceParamValues dv;
  ASSERT_EQ(dv.Rebuild(rig.View()), msg::Done);
  // Only parameters 0 and 2 of device 7 get values, so the body lists device 7 with those two and
  // leaves device 9 out.
  dv.ValuesOf(7)[0].value = 0x20;
  dv.ValuesOf(7)[2].value = 0x1234;
  Look l(2);
  ASSERT_EQ(l.lpr.SetPaletteBody(dv, rig.View()), msg::Done);
  const std::vector<std::uint8_t> body(l.lpr.Body(), l.lpr.Body() + l.lpr.BodyLength());
  EXPECT_EQ(body, (std::vector<std::uint8_t>{
                      0, 0, 0, 0, 41, 0, 0, 0, 1, 0, 0, 0,                   // head, 1 device
                      7, 0, 0, 0, 29, 0, 2, 48, 0x05, 0, 0, 0, 0, 0, 0, 0,  // device 7
                      0, 0, 0, 0, 0x01, 0x20,                               // parameter 0
                      2, 0, 0, 0, 0x41, 0x34, 0x12}));                      // parameter 2
  std::uint16_t value = 0;
  // A stored parameter gives a nonzero result (7 here), while parameter 1, never set, gives 0 and
  // leaves value alone.
  EXPECT_EQ(PaletteBody::GetParameter(l.lpr.Body(), l.lpr.BodyLength(), 7, 2, value), 7u);
  EXPECT_EQ(value, 0x1234);
  EXPECT_EQ(PaletteBody::GetParameter(l.lpr.Body(), l.lpr.BodyLength(), 7, 1, value), 0u);
  // Fixture 1 is of device 7, which the body holds; fixture 2 is of device 9, which it lacks.
  EXPECT_TRUE(l.lpr.HasFixture(1, rig.View()));
  EXPECT_FALSE(l.lpr.HasFixture(2, rig.View()));

  ParamValueArray out(8, nullptr);
  l.lpr.UnpackBody(out, nullptr, rig.View());
  EXPECT_EQ(out[0].value, 0x20);
  EXPECT_EQ(out[2].value, 0x1234);
  EXPECT_EQ(out[3].value, 0);  // only the first fixture of a device type

  CDeviceParamValues again;
  ASSERT_EQ(again.Rebuild(rig.View()), msg::Done);
  // Reading the body back into a fresh value set restores parameter 2.
  again.FillFromPaletteBody(l.lpr.Body(), l.lpr.BodyLength());
  EXPECT_EQ(again.ValuesOf(7)[2].value, 0x1234);
}

TEST(LprRecord, PaletteBodyFromCellsTakesEachDeviceOnce) {
  PaletteRig rig;
  for (auto& c : rig.cells) c.type = 4;
  ParamValueArray v(8, nullptr);
  v[4].value = 11;  // second fixture of device 7 is the first to yield
  v[1].value = 0;
  v[6].value = 12;
  Look l(2);
  ASSERT_EQ(l.lpr.SetBodyFromCells(v, 4, nullptr, rig.View()), msg::Done);
  ParamValueArray out(8, nullptr);
  l.lpr.UnpackBody(out, nullptr, rig.View());
  EXPECT_EQ(out[1].value, 11);  // unpacked onto the first fixture of the type
  EXPECT_EQ(out[6].value, 12);
  // The device count at body offset 8 is 2, device 7 once and device 9 once, although two fixtures
  // of device 7 have cells.
  EXPECT_EQ(GetU32(l.lpr.Body() + 8), 2u);
}

TEST(LprRecord, EffectBodyRepeatsItsFixtureRecords) {
  Rig rig(10);  // five fixtures of two cells, codes 1 and 2
  for (std::uint16_t f = 0; f < 5; ++f) {
    rig.fixtures.push_back({3, static_cast<std::uint16_t>(2 * f), 2, 1});
    rig.cells[2 * f].code = 1;
    rig.cells[2 * f + 1].code = 2;
  }
  ParamValueArray v(10, nullptr);
  v[0].effect.Prim = 4;
  v[2].effect.Prim = 6;
  v[3].effect.Prim = 7;
  Look l(4);
  // Cells 0, 2 and 3 carry effects, so fixture 0 yields one entry and fixture 1 two. The body
  // keeps those two fixture records, and unpacking repeats them over the five fixtures in turn,
  // giving the alternation checked below.
  ASSERT_EQ(l.lpr.SetEffectBody(v, 0x04, 9999, nullptr, rig.View()), msg::Done);
  const std::uint8_t* b = l.lpr.Body();
  EXPECT_EQ(GetU32(b), 1u);
  EXPECT_EQ(b[8], 0x04);
  EXPECT_EQ(GetU16(b + 10), 2u);
  // The first fixture record is 72 bytes plus one 21-byte entry. The second carries two entries,
  // 72 + 42 = 114, so the body totals 12 + 93 + 114.
  EXPECT_EQ(GetU16(b + 12), 72u + 21);  // first record: one entry
  EXPECT_EQ(b[14], 1);
  EXPECT_EQ(GetU16(b + 16), 511u);
  EXPECT_EQ(b[20], 0x02);  // code 1
  EXPECT_EQ(GetU32(b + 4), 12u + 93 + 114);

  ParamValueArray out(10, nullptr);
  l.lpr.UnpackBody(out, nullptr, rig.View());
  for (std::uint32_t f = 0; f < 5; ++f) {
    const bool first = f % 2 == 0;
    EXPECT_EQ(out[2 * f].effect.Prim, first ? 4 : 6) << f;
    EXPECT_EQ(out[2 * f + 1].effect.Prim, first ? 0 : 7) << f;
    EXPECT_EQ(out[2 * f].effect_position, 0xFFFFFFFFu);
  }
  CellValue one;
  // Device 3 with code 2 finds cell 3's 21-byte entry.
  EXPECT_EQ(EffectBody::GetParameter(b, l.lpr.BodyLength(), 3, 2, one), 21u);
  EXPECT_EQ(one.effect.Prim, 7);
}

TEST(LprRecord, BodyThatDoesNotFitLeavesAnEmptyBody) {
  PaletteRig rig;
  ParamValueArray v(8, nullptr);
  for (std::uint32_t i = 0; i < 8; ++i) v[i].effect.Prim = 1;
  // Room for the 12-byte body head, one 72-byte fixture record and 30 bytes more, which is not
  // enough for all eight cells' effects.
  Look l(4, 96 + 12 + 72 + 30);
  EXPECT_EQ(l.lpr.SetEffectBody(v, 0x04, 9999, nullptr, rig.View()), msg::OutOfMemory);
  // On failure the body is cut back to its 12-byte head with zero records rather than left half
  // written.
  EXPECT_EQ(l.lpr.BodyLength(), 12u);
  EXPECT_EQ(GetU16(l.lpr.Body() + 10), 0u);
}

TEST(LprRecord, UsesSet1Fixture) {
  PaletteRig rig;
  ParamValueArray v(8, nullptr);
  Look l(0);
  // Each PackCells replaces the previous cells, so the result tracks which fixtures' cells are
  // stored: none, then cell 7 of fixture 2, then also cell 4 of fixture 1.
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.UsesSet1Fixture(rig.View()), 1);
  v[7].value = 1;
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.UsesSet1Fixture(rig.View()), 2);
  v[4].value = 1;
  ASSERT_EQ(l.lpr.PackCells(v, 9999, nullptr, rig.View()), msg::Done);
  EXPECT_EQ(l.lpr.UsesSet1Fixture(rig.View()), 1);
}

}  // namespace
}  // namespace kelvo
