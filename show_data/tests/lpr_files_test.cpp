/*
 * Tests saving and loading looks, palettes and effects through seven files in a scratch folder.
 * Those are LPRs.csv, a cell file in CSV or binary form, LibDevices, LibParams, Palettes, Effects
 * and EffCells, opened in that order and handed over together by Set. Each test writes the files
 * by hand or through LprFileWriter, then LoadInto reopens them for reading and runs LoadLprs on a
 * fresh show memory. The loaded records are checked cell by cell. The rig used for the file layout
 * is a copy of live_, patched in the constructor.
 */
#include "show_data/lpr_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/show_loaders.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/show_builder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Look files of one save or load in a scratch folder.
class LprFilesTest : public ::testing::Test {
 protected:
  LprFilesTest() { EXPECT_TRUE(test::PatchRig(rig_, 2, 1)); }

  void Open(std::uint32_t mode, bool binary_cells, const char* cells_name) {
    const char* names[] = {"LPRs.csv", cells_name, "LibDevices.csv", "LibParams.csv",
                           "Palettes.csv", "Effects.csv", "EffCells.csv"};
    for (int i = 0; i < 7; ++i) {
      // Only the cell file (index 1) can be opened in binary mode; every other file is plain CSV.
      std::uint32_t flags = mode | (i == 1 && binary_cells ? CCsvFile::kBinary : 0);
      ASSERT_NE(files_[i].Open(dir_.path() / names[i], flags), 0u) << names[i];
    }
  }
  void Close() {
    for (CCsvFile& f : files_) f.Close();
  }
  LprFileSet Set() {
    return {&files_[0], &files_[1], &files_[2], &files_[3], &files_[4], &files_[5], &files_[6]};
  }
  // Loads the files written into a fresh show memory.
  void LoadInto(test::ShowMemory& into, bool binary_cells, const char* cells_name) {
    Open(0, binary_cells, cells_name);
    RigLprView view(rig_);
    // load_part::kAll loads every part, and the fixture count comes from the same rig that built
    // the file view.
    ShowLoadContext ctx{into.dir, header_, view.FileRig(), load_part::kAll, rig_.FixtureCount(), {}, {}, {}};
    EXPECT_EQ(LoadLprs(ctx, Set()), msg::Done);
    Close();
  }
  void Write(const char* name, const std::string& text) { test::Spit(dir_.path() / name, text); }

  test::ScratchFolder dir_;
  CsvTableLock lock_;
  CRigSetup live_;
  // rig_ is built from live_, so live_ has to be declared, and constructed, first.
  CRigSetup rig_{live_, true};
  ShowHeader header_;
  CCsvFile files_[7];
};

TEST_F(LprFilesTest, EmptyLookWritesItsRowAndAnEmptyBlock) {
  test::ShowMemory show;
  RigLprView view(rig_);
  const ObjectHandle h = test::AddObject(show.dir, 1, 0, 5, 200, [&](std::uint8_t* b, std::uint32_t room) {
    LprRecord r(b, room);
    ParamValueArray none;
    EXPECT_EQ(none.Init(rig_.CellCount(), nullptr), msg::Done);
    // The factory returns the record's total size on success and 0 on failure, so a failed Init or
    // PackCells leaves no object.
    return r.Init(0, 100) == msg::Done && r.PackCells(none, 9999, nullptr, view.View()) == msg::Done ? r.TotalSize() : 0u;
  });
  ASSERT_NE(h, kNoHandle);
  Open(CCsvFile::kWrite, true, "CellsAttributes.bin");
  {
    LprFileWriter w(Set(), view.FileRig());
    CObjectCursor c(show.dir, h);
    ASSERT_EQ(w.WriteLook(LprRecord(c.Pin(), 200), 5), msg::Done);
  }
  Close();
  const std::string block = test::Slurp(dir_.path() / "CellsAttributes.bin");
  // A look with no cells writes only its 12-byte block head: the block length, the LprId (1000050
  // for look 5) and a cell count of 0.
  ASSERT_EQ(block.size(), 12u);
  const auto* b = reinterpret_cast<const std::uint8_t*>(block.data());
  EXPECT_EQ(GetU32(b), 12u);
  EXPECT_EQ(GetU32(b + 4), 1000050u);
  EXPECT_EQ(GetU32(b + 8), 0u);
}

TEST_F(LprFilesTest, OldCsvCellsAreBoundedByTheLook) {
  // With these version strings the cell file is read as the old CSV layout.
  std::strcpy(header_.FileVer, "1.0");
  std::strcpy(header_.SoftWareVersion, "1.2");
  Write("LPRs.csv",
        "LprId,Name,Qlist,Type,LibType,NumOfCells\n"
        "1000050,\"Old\",1,0,9999,3\n"
        "1000060,,1,0,9999,2\n");
  Write("CellsAttributes.csv",
        "CellId,LprId,CellIndex,Value,Library\n"
        "1,1000050,0,200,0\n"
        "2,1000050,7,99,0\n"      // beyond the look's three cells
        "3,1000050,2,10,4\n"      // a library reference wins over the value
        "4,1000060,1,77,0\n");
  for (const char* f : {"LibDevices.csv", "LibParams.csv", "Palettes.csv", "Effects.csv", "EffCells.csv"})
    Write(f, "");
  test::ShowMemory into;
  LoadInto(into, false, "CellsAttributes.csv");
  struct Want {
    std::uint32_t number, cell;
    bool stored;
    std::uint16_t value;
    std::uint8_t library;
  };
  // The cell at index 1 comes from no row and reads as not stored; look 6's CSV row also loads.
  const Want wants[] = {{5, 0, true, 200, 0}, {5, 1, false, 0, 0}, {5, 2, true, 0, 4}, {6, 1, true, 77, 0}};
  for (const Want& w : wants) {
    SCOPED_TRACE(testing::Message() << w.number << "/" << w.cell);
    CObjectCursor c(into.dir, into.dir.FindObject(1, 0, w.number));
    ASSERT_NE(c.Pin(), nullptr);
    LprRecord r(c.Pin(), 0xFFFF);
    CellValue v;
    ASSERT_EQ(r.GetCell(w.cell, v), w.stored ? 1 : 0);
    if (!w.stored) continue;
    EXPECT_EQ(v.value, w.value);
    EXPECT_EQ(v.library, w.library);
    EXPECT_EQ(v.TimeIn, 0xFFFFFFFFu);  // no column: none
  }
  // Without a Time2 column a look row numbered from 10000 up takes the cue
  // default.
  CObjectCursor c(into.dir, into.dir.FindObject(1, 0, 6));
  LprRecord six(c.Pin(), 0xFFFF);
  EXPECT_EQ(six.Time(2), header_.DefaultTime[6]);
  // Without a delay column the delay reads as none.
  EXPECT_EQ(six.Delay(2), 0xFFFFFFFFu);
}

TEST_F(LprFilesTest, AMissingCellBlockCostsOnlyItsOwnLook) {
  // Scene 6's block is missing: scene 6 is dropped, scene 7 still finds its own.
  auto block = [](std::uint32_t id, std::uint16_t cell, std::uint8_t value) {
    // A binary block is a 12-byte head (length, LprId, cell count) followed by 4 bytes per cell: a
    // 16-bit index, a kind byte and the value. One cell gives 16 bytes.
    std::string b(12 + 2 + 2, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(b.data());
    PutU32(p, 16);
    PutU32(p + 4, id);
    PutU32(p + 8, 1);
    PutU16(p + 12, cell);
    p[14] = lpr::kValue;
    p[15] = value;
    return b;
  };
  Write("LPRs.csv",
        "LprId,Name,Qlist,Type,LibType,NumOfCells\n"
        "1000050,,1,0,9999,4\n1000060,,1,0,9999,4\n1000070,,1,0,9999,4\n");
  // Look 6 (LprId 1000060) has a row in LPRs.csv but no block of its own.
  Write("CellsAttributes.bin", block(1000050, 1, 11) + block(1000070, 2, 33));
  for (const char* f : {"LibDevices.csv", "LibParams.csv", "Palettes.csv", "Effects.csv", "EffCells.csv"})
    Write(f, "");
  test::ShowMemory into;
  LoadInto(into, true, "CellsAttributes.bin");
  EXPECT_EQ(into.dir.FindObject(1, 0, 6), kNoHandle);
  CObjectCursor c(into.dir, into.dir.FindObject(1, 0, 7));
  ASSERT_NE(c.Pin(), nullptr);
  CellValue v;
  EXPECT_EQ(LprRecord(c.Pin(), 0xFFFF).GetCell(2, v), 1);
  EXPECT_EQ(v.value, 33);
}

TEST_F(LprFilesTest, PaletteAndEffectBodiesReadByCodeAndFixtureOrder) {
  // Palette 10005 (LprId 100052) on the mover (700): Dimmer (5), Y (3) and a
  // code the mover lacks (20); the channel's row is of old software, its code
  // 0 the old Dimmer. Effect 50 (LprId 504): fixture 0 has two entries,
  // fixture 1 one.
  Write("LPRs.csv",
        "LprId,Name,Qlist,Type,LibType,NumOfCells\n"
        "100052,,0,2,0,0\n"
        "504,,0,4,9999,0\n");
  std::string blocks(24, '\0');
  auto* b = reinterpret_cast<std::uint8_t*>(blocks.data());
  // Two 12-byte blocks with zero cells, one for the palette and one for the effect.
  PutU32(b, 12), PutU32(b + 4, 100052), PutU32(b + 12, 12), PutU32(b + 16, 504);
  Write("CellsAttributes.bin", blocks);
  Write("Palettes.csv", "PaletteId\n100052\n");
  Write("LibDevices.csv", "PaletteId,SwVer,DeviceId\n100052,\"10.6R1\",700\n100052,\"1.0\",5001\n");
  Write("LibParams.csv",
        "CellId,DeviceId,LprId,Value,Library\n"
        "100052005,700,100052,180,0\n"
        "100052003,700,100052,90,0\n"
        "100052020,700,100052,7,0\n"
        "100052000,5001,100052,55,0\n");
  Write("Effects.csv", "EffectId,SwVer,NumOfFixt,AttribMask\n504,\"10.6R1\",2,4\n");
  Write("EffCells.csv",
        "CellId,Fixture,LprId,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult\n"
        "504001,0,504,,,3,10,0,20,1,1,2,1\n"
        "504003,0,504,,,4,11,0,21,1,1,2,1\n"
        "504005,1,504,,,5,12,0,22,1,1,2,1\n");
  test::ShowMemory into;
  LoadInto(into, true, "CellsAttributes.bin");
  {
    CObjectCursor c(into.dir, into.dir.FindObject(3, 0, 10005));
    ASSERT_NE(c.Pin(), nullptr);
    LprRecord p(c.Pin(), 0xFFFF);
    std::uint16_t value = 0;
    // GetParameter looks up by the mover's parameter index, not by code: index 0 is Dimmer (code
    // 5), index 2 is Y (code 3), and index 1 has no value.
    EXPECT_NE(PaletteBody::GetParameter(p.Body(), p.BodyLength(), 700, 0, value), 0u);  // Dimmer
    EXPECT_EQ(value, 180);
    EXPECT_NE(PaletteBody::GetParameter(p.Body(), p.BodyLength(), 700, 2, value), 0u);  // Y
    EXPECT_EQ(value, 90);
    EXPECT_EQ(PaletteBody::GetParameter(p.Body(), p.BodyLength(), 700, 1, value), 0u);
    // The channel's old code 0 is the old Dimmer: its parameter 0.
    EXPECT_NE(PaletteBody::GetParameter(p.Body(), p.BodyLength(), 5001, 0, value), 0u);
    EXPECT_EQ(value, 55);
  }
  CObjectCursor c(into.dir, into.dir.FindObject(9, 0, 50));
  ASSERT_NE(c.Pin(), nullptr);
  LprRecord e(c.Pin(), 0xFFFF);
  EXPECT_EQ(EffectBody::FixtureCount(e.Body(), e.BodyLength()), 2);
  CellValue v;
  // Fixture 0's entry found with 3 is the row with CellId 504003, whose Prim is 4; the file has no
  // loops column, and 255 is the value expected.
  EXPECT_NE(EffectBody::GetParameter(e.Body(), e.BodyLength(), 0, 3, v), 0u);
  EXPECT_EQ(v.effect.Prim, 4);
  EXPECT_EQ(v.effect.Loops, 255);
  EXPECT_NE(EffectBody::GetParameter(e.Body(), e.BodyLength(), 1, 5, v), 0u);
  EXPECT_EQ(v.effect.Size, 22);
  // Fixture 1 has only its code-5 entry, so a lookup with 1 finds nothing.
  EXPECT_EQ(EffectBody::GetParameter(e.Body(), e.BodyLength(), 1, 1, v), 0u);
}

// A palette whose Palettes.csv row has no device rows gets no body, so its
// save and the next load give the same record.
TEST_F(LprFilesTest, APaletteWithoutBodyRowsLoadsTheSameAfterItsSave) {
  Write("LPRs.csv", "LprId,Name,Qlist,Type,LibType,NumOfCells\n100052,,0,2,0,0\n");
  std::string block(12, '\0');
  PutU32(reinterpret_cast<std::uint8_t*>(block.data()), 12);
  PutU32(reinterpret_cast<std::uint8_t*>(block.data()) + 4, 100052);
  Write("CellsAttributes.bin", block);
  Write("Palettes.csv", "PaletteId\n100052\n");
  for (const char* f : {"LibDevices.csv", "LibParams.csv", "Effects.csv", "EffCells.csv"}) Write(f, "");
  auto record = [](test::ShowMemory& show) {
    CObjectCursor c(show.dir, show.dir.FindObject(3, 0, 10005));
    const std::uint8_t* b = c.Pin();
    // A record starts with its total length, so the copy takes the whole record, or yields an
    // empty string if the palette is missing.
    return b != nullptr ? std::string(reinterpret_cast<const char*>(b), GetU32(b)) : std::string();
  };
  test::ShowMemory first;
  LoadInto(first, true, "CellsAttributes.bin");
  const std::string loaded = record(first);
  ASSERT_FALSE(loaded.empty());
  // Reopening in write mode overwrites the hand-written files with what the writer saves for the
  // loaded palette.
  Open(CCsvFile::kWrite, true, "CellsAttributes.bin");
  {
    RigLprView view(rig_);
    LprFileWriter w(Set(), view.FileRig());
    CObjectCursor c(first.dir, first.dir.FindObject(3, 0, 10005));
    ASSERT_EQ(w.WritePalette(LprRecord(c.Pin(), static_cast<std::uint32_t>(loaded.size())), 10005), msg::Done);
  }
  Close();
  test::ShowMemory second;
  LoadInto(second, true, "CellsAttributes.bin");
  // The second load must give the very same bytes as the first, showing that no empty body was
  // added by the save.
  EXPECT_EQ(record(second), loaded);
}

}  // namespace
}  // namespace kelvo
