/*
 * Drives one CDmxOutputStage through its separate output steps: master and curve scaling, parking,
 * timed fixed levels, the HTP merge and the LTP release glide. Each test writes straight into the
 * stage's buffers (Output, Mix, FloorLevels, Values, Owners), calls one step and reads the buffers
 * back. Parking edits go through the scoped CDmxOutputStage::Edit. One test shows that an engine
 * tick running while an Edit is open leaves the output alone. Another shows that ResizeForRig
 * resizes every value and owner set and clears the parking state.
 */
#include "engine/dmx_output_stage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "platform/bytes.h"

namespace kelvo {
namespace {

using Curve = std::array<std::uint8_t, 256>;

// Builds a 256-entry lookup table indexed by input level; the three curves below are each built
// once, at static initialisation.
Curve MakeCurve(std::uint8_t (*f)(int)) {
  Curve c{};
  for (int x = 0; x < 256; ++x) c[x] = f(x);
  return c;
}
const Curve kInv = MakeCurve([](int x) { return static_cast<std::uint8_t>(255 - x); });
const Curve kNonDim = MakeCurve([](int x) { return static_cast<std::uint8_t>(x < 128 ? 0 : 255); });
// Any input below 27 is lifted to 13, and 27 and above pass unchanged, so 0 gives 13 and 27 gives
// 27.
const Curve kPreHeat = MakeCurve([](int x) { return static_cast<std::uint8_t>(x < 27 ? 13 : x); });

// The low byte of a map entry's flags is the cell's proportion; with the dimmer bit, 128 halves a
// level of 200 to 100.
constexpr std::uint32_t kDim = dmx_flag::Dimmer;
constexpr std::uint32_t kGm = dmx_flag::GrandMaster;

struct StageFixture : ::testing::Test {
  StageFixture() : stage(std::make_unique<CDmxOutputStage>(8)), park(kDmxAddressCount) {}
  std::unique_ptr<CDmxOutputStage> stage;
  std::array<DmxMapEntry, kDmxAddressCount> map{};
  CBitArray park;
};

TEST_F(StageFixture, MasterProportionCurvesAndFloor) {
  const struct Case {
    const char* what;
    std::uint32_t flags;
    const Curve* curve;
    std::uint8_t gm, floor, level, out;
  } cases[] = {
      {"proportion 128", kDim | 128, nullptr, 255, 0, 200, 100},
      {"GM 0 falls to the floor", kDim | kGm | 255, nullptr, 0, 20, 200, 20},
      {"level 0 outputs the floor", kDim | kGm | 255, nullptr, 0, 20, 0, 20},
      {"GM 128", kDim | kGm | 255, nullptr, 128, 0, 200, 100},
      {"below the floor rises toward it", kDim | kGm | 255, nullptr, 128, 20, 10, 15},
      {"GM needs the dimmer bit", kGm | 128, nullptr, 0, 0, 200, 200},
      {"dimmer without GM bit", kDim | 255, nullptr, 0, 0, 200, 200},
      {"NonDim 127", 255, &kNonDim, 255, 0, 127, 0},
      {"NonDim 128", 255, &kNonDim, 255, 0, 128, 255},
      {"PreHeat at 0", 255, &kPreHeat, 255, 0, 0, 13},
      {"PreHeat at 27", 255, &kPreHeat, 255, 0, 27, 27},
      {"Inv after the master", kDim | kGm | 255, &kInv, 0, 0, 200, 255},
      {"level 1 goes out as 0", dmx_flag::LevelOneIsZero | 255, nullptr, 255, 0, 1, 0},
      {"a floor of 1 as well", dmx_flag::LevelOneIsZero | 255, nullptr, 255, 1, 0, 0},
      {"level 2 stays", dmx_flag::LevelOneIsZero | 255, nullptr, 255, 0, 2, 2},
  };
  // Every case reuses address 700, so ClearForPass runs first to stop one case's buffers leaking
  // into the next.
  for (const Case& c : cases) {
    stage->ClearForPass();
    // A null curve pointer means the level is not passed through any curve.
    map[700] = {c.flags, c.curve ? c.curve->data() : nullptr};
    stage->FloorLevels()[700] = c.floor;
    stage->Output()[700] = c.level;
    stage->ApplyMasterAndCurves(c.gm, map.data(), park);
    EXPECT_EQ(stage->Output()[700], c.out) << c.what;
    // The floor is left in the mix buffer only when a zero level was raised to a non-zero floor
    // and level-one-is-zero is off.
    if (c.level == 0 && c.floor != 0 && !(c.flags & dmx_flag::LevelOneIsZero)) {
      EXPECT_EQ(stage->Mix()[700], c.floor) << c.what;
    }
  }
}

TEST_F(StageFixture, ParkIgnoresMasterAndCurves) {
  map[10] = {kDim | kGm | 255, kNonDim.data()};
  map[11] = {kDim | kGm | 128, nullptr};
  map[12] = {kDim | kGm | 255, nullptr};
  DmxFrame levels, direct;
  levels[10] = 100;
  levels[11] = 200;
  park.Set(10);
  park.Set(11);
  stage->Output()[10] = 250;
  stage->Output()[12] = 200;
  stage->ApplyMasterAndCurves(0, map.data(), park);
  // The trailing arguments are the direct-level flag and the blackout flag. A parked cell takes
  // its park level scaled only by its proportion, so cell 11 shows 200 at 128 as 100.
  stage->ApplyPark(park, &levels, &direct, map.data(), 0, 0);
  EXPECT_EQ(stage->Output()[10], 100);  // neither GM 0 nor the NonDim curve
  EXPECT_EQ(stage->Output()[11], 100);  // scaled by its proportion
  // Cell 12 is not parked, so the grand master at 0 takes it down.
  EXPECT_EQ(stage->Output()[12], 0);

  stage->ApplyPark(park, &levels, &direct, map.data(), 0, 1);
  EXPECT_EQ(stage->Output()[10], 0);  // blackout

  direct[10] = 40;
  direct[12] = 60;
  stage->ApplyPark(park, &levels, &direct, map.data(), 0, 0);
  EXPECT_EQ(stage->Output()[12], 0);  // direct levels only with the flag
  // With the direct flag set, direct levels go out even with blackout on, also on the unparked
  // cell 12; cell 11 has no direct level and goes to 0.
  stage->ApplyPark(park, &levels, &direct, map.data(), 1, 1);
  EXPECT_EQ(stage->Output()[10], 40);
  EXPECT_EQ(stage->Output()[11], 0);
  EXPECT_EQ(stage->Output()[12], 60);

  stage->ApplyPark(park, nullptr, &direct, map.data(), 0, 0);  // a missing array: nothing
  EXPECT_EQ(stage->Output()[11], 0);
}

TEST_F(StageFixture, TimedLevelHoldsUntilItsTimeIsUsedUp) {
  std::vector<std::uint8_t> table(kDmxAddressCount * kFixedLevelEntrySize);
  std::uint8_t* e = &table[5 * kFixedLevelEntrySize];
  e[0] = 30;  // fixed
  e[1] = 100;  // timed
  PutU32(e + 4, 500);
  stage->Output()[6] = 77;
  const bool running[] = {true, true, true, false};
  const std::uint8_t shown[] = {100, 100, 100, 30};
  for (int pass = 0; pass < 4; ++pass) {
    // Each call spends 200 ms of the 500: 300 left, then 100, then 0, and the timed level shows
    // all that while. The fourth call finds no time left, returns false and falls back to the
    // fixed level 30.
    EXPECT_EQ(stage->ApplyFixedLevels(table.data(), 200), running[pass]) << pass;
    EXPECT_EQ(stage->Output()[5], shown[pass]) << pass;
  }
  // The remaining time stops at 0 rather than wrapping below it.
  EXPECT_EQ(GetU32(e + 4), 0u);
  EXPECT_EQ(stage->Output()[6], 77);  // no fixed level: untouched
  EXPECT_FALSE(stage->ApplyFixedLevels(nullptr, 200));
}

TEST_F(StageFixture, HtpMergeCoversTheFirstUniverse) {
  stage->MergeBuffer()[3] = 90;
  stage->Mix()[3] = 50;
  stage->Mix()[4] = 60;
  stage->Mix()[600] = 70;
  // Each address takes the higher of the merge buffer and the mix, written back to both Mix and
  // Output. Address 600 lies past the first 512-address universe and is not merged.
  stage->MergeHtp();
  EXPECT_EQ(stage->Mix()[3], 90);
  EXPECT_EQ(stage->Output()[3], 90);
  EXPECT_EQ(stage->Output()[4], 60);
  EXPECT_EQ(stage->Output()[600], 0);
}

TEST_F(StageFixture, LtpReleaseGlidesAndTakesOwnership) {
  const DmxAddressPair wide[] = {{20, 21}, {40, 41}};
  // 0xFFFF marks a pair with no fine address.
  const DmxAddressPair narrow[] = {{30, 0xFFFF}};
  const LtpCellInfo cells[] = {
      {0, 0, 0, wide},
      {0x20, 0, 255, narrow},  // inverted
      {0x10, 0, 0, narrow},    // JmpOnFade
      {0, 0, 0, narrow},
  };
  stage = std::make_unique<CDmxOutputStage>(4);
  stage->SetLtpCells(cells);
  ASSERT_TRUE(stage->CreateLtpReleaseList());
  CLtpReleaseList& list = *stage->LtpReleaseList();
  stage->Values()[0].value = 0x3000;
  stage->Values()[0].library = 4;
  // The second argument is where the glide starts, the cell's value is where it ends, and the last
  // is progress out of 65535: from 0x1000 toward 0x3000 at 32768 gives 0x2000.
  list.Set(0, 0x1000, 3, 5, 32768);
  stage->Values()[1].value = 100;
  list.Set(1, 200, 3, 5, 16384);
  stage->Values()[3].value = 10;
  stage->Owners(0)[3] = {2, 9};  // a higher owner keeps the cell
  list.Set(3, 90, 3, 5, 0);
  stage->ApplyLtpRelease();
  EXPECT_EQ(stage->Values()[0].value, 0x2000);
  // The library reference is dropped once the release takes the cell.
  EXPECT_EQ(stage->Values()[0].library, 0);
  // Both address pairs of the wide cell get the coarse byte, and the fine address gets the low
  // byte.
  for (std::uint16_t a : {20, 40}) EXPECT_EQ(stage->Output()[a], 0x20) << a;
  EXPECT_EQ(stage->Mix()[21], 0x00);
  // The release hands the cell to the owner passed to Set.
  EXPECT_EQ(stage->Owners(0)[0], (CellOwner{3, 5}));
  EXPECT_EQ(stage->Values()[1].value, 175);  // 200 - (100 * 16384 >> 16)
  // The inverted cell sends 255 minus its value.
  EXPECT_EQ(stage->Output()[30], 255 - 175);
  EXPECT_EQ(stage->Values()[3].value, 10);
  EXPECT_EQ(stage->Owners(0)[3], (CellOwner{2, 9}));
  EXPECT_EQ(stage->LastOutput()[0].value, 0x2000);  // kept after the release

  stage->Values()[2].value = 50;
  list.ClearOwners();
  // The JmpOnFade cell holds its start of 10 until progress reaches 65535, then lands on its value
  // of 50.
  list.Set(2, 10, 1, 0, 65534);
  list.Apply(*stage);
  EXPECT_EQ(stage->Values()[2].value, 10);
  stage->Values()[2].value = 50;
  list.Set(2, 10, 1, 0, 65535);
  list.Apply(*stage);
  EXPECT_EQ(stage->Values()[2].value, 50);
  // A glide at its end lands on the value, up or down.
  stage->Owners(0).Reset();
  // With owners reset, progress 65535 lands exactly on 50 from above or below.
  for (const std::uint16_t from : {10, 90}) {
    stage->Values()[3].value = 50;
    list.Set(3, from, 1, 0, 65535);
    list.Apply(*stage);
    EXPECT_EQ(stage->Values()[3].value, 50) << from;
  }
}

TEST_F(StageFixture, ResizeClearsParkingAndSizesTheSets) {
  {
    // The Edit is scoped so it has ended before the resize.
    CDmxOutputStage::Edit edit(*stage, park);
    edit.ParkLevels()[9] = 1;
    edit.DirectLevels()[9] = 2;
    edit.SetDirectFlag(1);
  }
  stage->Owners(1)[2] = {1, 1};
  // Resizing to 300 cells sizes every value and owner set and clears park, direct levels and the
  // direct flag.
  ASSERT_EQ(stage->ResizeForRig(300), msg::Done);
  EXPECT_EQ(stage->Values().Count(), 300);
  EXPECT_EQ(stage->Values1().Count(), 300);
  EXPECT_EQ(stage->EngineValues().Count(), 300);
  EXPECT_EQ(stage->LastOutput().Count(), 300);
  EXPECT_EQ(stage->Owners(1).Count(), 300u);
  EXPECT_EQ(stage->Owners(1)[2], CellOwner{});
  EXPECT_EQ(stage->ParkLevels()[9], 0);
  EXPECT_EQ(stage->DirectLevels()[9], 0);
  EXPECT_FALSE(stage->DirectLevelFlag());
}

// The engine runs its output pass through the stage; a tick that meets a
// parking change in progress is skipped rather than see half of it.
TEST_F(StageFixture, EnginePassShowsAParkingChangeWhole) {
  map[10] = {kDim | kGm | 255, nullptr};
  map[11] = {kDim | kGm | 128, nullptr};
  stage->SetDmxMap(map.data());
  PlaybackEngineDeps deps;
  deps.stage = stage.get();
  CPlaybackEngine engine(deps);
  {
    CDmxOutputStage::Edit edit(*stage, engine.ParkMask());
    edit.ParkLevels()[10] = 123;
    edit.ParkLevels()[11] = 200;
    edit.ParkMask().Set(10);
    // The tick runs and is joined while the Edit is still open, so its pass is skipped and address
    // 10 stays 0.
    std::thread other([&] { engine.Tick(); });
    other.join();
    EXPECT_EQ(stage->Output()[10], 0);  // the pass did not run
    // Parking cell 11 after that skipped tick shows the pass never saw the change half done.
    edit.ParkMask().Set(11);
  }
  engine.Tick();
  // Once the Edit has ended, cell 10 shows its park level and cell 11 shows 200 scaled by 128 to
  // 100.
  EXPECT_EQ((*stage->OutputLevels())[10], 123);
  EXPECT_EQ((*stage->OutputLevels())[11], 100);
}

TEST(DmxUniverseCount, FollowsTheBuildOptions) {
  EXPECT_EQ(DmxUniverseCount(0x30), 4u);
  EXPECT_EQ(DmxUniverseCount(0x10), 2u);
  EXPECT_EQ(DmxUniverseCount(0x0F), 1u);
}

}  // namespace
}  // namespace kelvo
