/*
 * Tests for CEngineRigTables, which turns cell sources or a patched rig into per-cell tables for
 * fades, the LTP release step and attributes, plus a view of cells, fixtures and devices. Build
 * takes plain sources, BuildFromRig reads a device library, fixture table and cell table, and
 * RefreshFixturePairs rewrites one fixture's addresses in place. These tables must agree cell by
 * cell, and the fade and LTP entries point at the same pair storage.
 */
#include "engine/engine_rig_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "show_data/cells.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameters.h"

namespace kelvo {
namespace {

TEST(EngineRigTables, CellsTakeTheirAttributesRangesAndOwnAddresses) {
  using P = ParameterRecord;
  // Each case gives the flags and type fed in, and the attribute bits and fade type expected back.
  struct Case {
    std::uint32_t flags, type;
    std::vector<DmxAddressPair> pairs;
    std::uint8_t attributes, fade_type;
  };
  // A resolution flag with a fine address adds both kResolution and kFine; the LTP, track, jump
  // and invert flags map one to one; a cell excluded from the library with no pairs expects no
  // attributes and fade type 3.
  const Case cases[] = {
      {0, 3, {{0, kNoAddress}}, cell_attr::kIntensity, 3},
      {P::kResolution, 3, {{10, 11}}, cell_attr::kIntensity | cell_attr::kResolution | cell_attr::kFine, 3},
      {P::kLtp | P::kTrack | P::kJmpOnFade | P::kInvert, 0, {{512, kNoAddress}, {700, kNoAddress}},
       cell_attr::kLtp | cell_attr::kTrack | cell_attr::kJmpOnFade | cell_attr::kInvert, 0},
      {P::kExcFromLib, 9999, {}, 0, 3},
  };
  std::vector<RigCellSource> cells;
  for (const Case& c : cases) {
    RigCellSource s;
    s.flags = c.flags;
    s.type = c.type;
    // Parameter 100 plus the index and fixture equal to the index let each cell be traced back in
    // FadeCells and View below.
    s.parameter = static_cast<std::uint16_t>(100 + cells.size());
    s.fixture = static_cast<std::uint16_t>(cells.size());
    s.min_value = 3;
    s.max_value = 250;
    s.pairs = c.pairs;
    cells.push_back(s);
  }
  CEngineRigTables t;
  ASSERT_EQ(t.Build(cells, {}, {}), msg::Done);
  ASSERT_EQ(t.CellCount(), 4);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    const FadeCellInfo& f = t.FadeCells()[i];
    EXPECT_EQ(f.attributes, cases[i].attributes);
    EXPECT_EQ(t.Attributes()[i], cases[i].attributes);
    EXPECT_EQ(f.type, cases[i].fade_type);
    EXPECT_EQ(f.parameter, 100 + i);
    EXPECT_EQ(f.min_value, 3);
    EXPECT_EQ(f.max_value, 250);
    ASSERT_EQ(f.pairs.size(), cases[i].pairs.size());
    for (std::size_t k = 0; k < f.pairs.size(); ++k) {
      EXPECT_EQ(f.pairs[k].coarse, cases[i].pairs[k].coarse);
      EXPECT_EQ(f.pairs[k].fine, cases[i].pairs[k].fine);
    }
    // The release step sees the same cell.
    EXPECT_EQ(t.LtpCells()[i].attributes, f.attributes);
    // Equal data pointers show that the LTP entry reads the fade entry's pairs rather than a copy.
    EXPECT_EQ(t.LtpCells()[i].pairs.data(), f.pairs.data());
    const LprCellInfo& l = t.View().cells[i];
    EXPECT_EQ(l.type, cases[i].type);
    EXPECT_EQ(l.code, 100 + i);
    EXPECT_EQ(l.fixture, i);
    EXPECT_EQ(l.wide, (cases[i].flags & P::kResolution) != 0);
    EXPECT_EQ(l.exc_from_lib, (cases[i].flags & P::kExcFromLib) != 0);
  }
  // Too many cells for a cell index: refused, nothing left behind.
  std::vector<RigCellSource> huge(0x10000);
  EXPECT_NE(t.Build(huge, {}, {}), msg::Done);
  EXPECT_EQ(t.CellCount(), 0);
  EXPECT_EQ(t.FadeCells(), nullptr);
}

// A patched rig: a free library slot, then a device of an 8-bit dimmer at
// offset 2 and a 16-bit LTP pan at offsets 0 and 1; one fixture at 20, a
// second one left unpatched.
struct PatchedRig {
  CDeviceLibrary library;
  CFixtureTable fixtures;
  CCellTable cells;

  // Fixture 0 is patched at 20, so the dimmer at offset 2 lands on 22 and the pan on 20 and 21;
  // fixture 1 gets no address.
  void Build() {
    ASSERT_EQ(library.SetCount(2), msg::Done);
    DeviceType& d = library.Slot(1);
    ASSERT_EQ(d.ResizeParameters(2), msg::Done);
    d.DeviceId = 42;
    d.AddressCount = 3;
    ParameterRecord& dimmer = d.Parameter(0);
    dimmer.KelvoId = 5;
    dimmer.Type = 3;
    ASSERT_EQ(dimmer.Steps.Resize(1), msg::Done);
    dimmer.Steps[0].MinValue = 1;
    dimmer.Steps[0].MaxValue = 255;
    d.Offsets(0) = {2, 255};
    ParameterRecord& pan = d.Parameter(1);
    pan.KelvoId = 1;
    pan.Type = 0;
    pan.flags = ParameterRecord::kLtp | ParameterRecord::kResolution;
    ASSERT_EQ(pan.Steps.Resize(2), msg::Done);
    pan.Steps[0].MinValue = 100;
    // The range is expected to come from the first step's minimum and the last step's maximum: 100
    // and 60000.
    pan.Steps[1].MaxValue = 60000;
    d.Offsets(1) = {0, 1};

    fixtures.MakePatchable();
    ASSERT_EQ(fixtures.AddFixture(0, 0, 1, &d), msg::Done);
    ASSERT_EQ(fixtures.AddFixture(0, 1, 1, &d), msg::Done);
    ASSERT_EQ(fixtures.AddAddress(0, kMainPart, 20), msg::Done);
    ASSERT_EQ(cells.BuildFromFixtures(fixtures), msg::Done);
  }
};

TEST(EngineRigTables, BuiltFromThePatchedRig) {
  PatchedRig rig;
  rig.Build();
  // A failed ASSERT inside Build only returns from Build, so the test has to stop here itself.
  if (HasFatalFailure()) return;
  CDeviceLibrary& library = rig.library;
  CFixtureTable& fixtures = rig.fixtures;
  CCellTable& cells = rig.cells;

  CEngineRigTables t;
  t.BuildFromRig(&cells, &fixtures, &library);
  ASSERT_EQ(t.CellCount(), 4);
  const FadeCellInfo* f = t.FadeCells();
  EXPECT_EQ(f[0].attributes, cell_attr::kIntensity);
  EXPECT_EQ(f[0].parameter, 5);
  EXPECT_EQ(f[0].min_value, 1);
  EXPECT_EQ(f[0].max_value, 255);
  ASSERT_EQ(f[0].pairs.size(), 1u);
  EXPECT_EQ(f[0].pairs[0].coarse, 22);
  EXPECT_EQ(f[0].pairs[0].fine, kNoAddress);
  EXPECT_EQ(f[1].attributes, cell_attr::kLtp | cell_attr::kResolution | cell_attr::kFine);
  EXPECT_EQ(f[1].type, 0);
  EXPECT_EQ(f[1].min_value, 100);
  EXPECT_EQ(f[1].max_value, 60000);
  ASSERT_EQ(f[1].pairs.size(), 1u);
  EXPECT_EQ(f[1].pairs[0].coarse, 20);
  EXPECT_EQ(f[1].pairs[0].fine, 21);
  // The unpatched fixture's cells drive nothing.
  EXPECT_EQ(f[2].pairs[0].coarse, kNoAddress);

  const LprRigView v = t.View();
  EXPECT_EQ(v.cells[3].fixture, 1);
  EXPECT_TRUE(v.cells[1].wide);
  ASSERT_EQ(v.fixtures.size(), 2u);
  EXPECT_EQ(v.fixtures[1].device_id, 42u);
  // Fixture 1's two cells follow fixture 0's cells 0 and 1.
  EXPECT_EQ(v.fixtures[1].first_cell, 2);
  EXPECT_EQ(v.fixtures[1].cell_count, 2);
  ASSERT_EQ(v.devices.size(), 1u);  // the free slot is left out
  EXPECT_EQ(v.devices[0].id, 42u);
  EXPECT_EQ(v.devices[0].param_count, 2);
  // Bit 1 marks parameter 1, the pan, as 16-bit.
  EXPECT_EQ(v.devices[0].wide_params, 0b10u);

  // No rig yet: empty tables.
  t.BuildFromRig(nullptr, nullptr, nullptr);
  EXPECT_EQ(t.CellCount(), 0);
}

// A fixture's pairs taken again in place: the spans the playbacks and the
// release step hold stay where they are and read the new addresses, and the
// fine bit follows the cell's first pair. Cells that no longer match the
// tables are refused with nothing changed.
TEST(EngineRigTables, FixturePairsRefreshedInPlace) {
  PatchedRig rig;
  rig.Build();
  if (HasFatalFailure()) return;
  CEngineRigTables t;
  t.BuildFromRig(&rig.cells, &rig.fixtures, &rig.library);
  const FadeCellInfo* f = t.FadeCells();
  // Kept to show below that the span is rewritten in place, not moved.
  const DmxAddressPair* pan_pairs = f[1].pairs.data();

  // Dropping the fine address must also clear kFine, as checked at 181.
  rig.cells.Cell(1).pairs[0] = {30, kNoAddress};
  rig.cells.Cell(3).pairs[0] = {40, 41};  // the other fixture's: left alone
  ASSERT_EQ(t.RefreshFixturePairs(rig.cells, 0), msg::Done);
  ASSERT_EQ(t.FadeCells(), f);
  EXPECT_EQ(f[1].pairs.data(), pan_pairs);
  EXPECT_EQ(f[1].pairs[0].coarse, 30);
  EXPECT_EQ(f[1].first.coarse, 30);
  EXPECT_EQ(f[1].first.fine, kNoAddress);
  EXPECT_EQ(f[1].attributes, cell_attr::kLtp | cell_attr::kResolution);
  EXPECT_EQ(t.Attributes()[1], f[1].attributes);
  EXPECT_EQ(t.LtpCells()[1].attributes, f[1].attributes);
  EXPECT_EQ(f[0].pairs[0].coarse, 22);
  EXPECT_EQ(f[3].pairs[0].coarse, kNoAddress);

  // Cell 0 now has two pairs against its one-pair span, so the refresh is refused, and cell 1's
  // new pair is not written either.
  rig.cells.Cell(0).ResizeAddresses(2);
  rig.cells.Cell(1).pairs[0] = {50, 51};
  EXPECT_EQ(t.RefreshFixturePairs(rig.cells, 0), msg::Error);
  EXPECT_EQ(f[1].pairs[0].coarse, 30);
}

}  // namespace
}  // namespace kelvo
