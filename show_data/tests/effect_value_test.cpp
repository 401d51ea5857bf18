#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "show_data/effect_value.h"
#include "show_data/effect_waves.h"

namespace kelvo {
namespace {

// One cycle of the phase is 2^24; sample i of a 256-sample wave starts at i x 2^16.
constexpr std::uint32_t Byte(std::uint32_t i) { return i << 16; }
// Sample i of a 2048-sample wave.
constexpr std::uint32_t Spiral(std::uint32_t i) { return i << 13; }

CellValue Effect(std::uint8_t prim, std::int16_t size, std::int8_t delta) {
  CellValue c;
  c.effect.Prim = prim;
  c.effect.Rate = 1;
  c.effect.Size = size;
  c.effect.Delta = delta;
  c.effect_position = kEffectNotStarted;
  c.loops_left = kEffectEndless;
  return c;
}

struct WaveCase {
  std::uint8_t prim;
  std::uint32_t phase;
  std::uint16_t expected;
};

// Base 1000, Size 1000, Delta -1: the value swings over 0..2000 with the
// wave's height, 2000 x height truncated; results below 2 give 1.
TEST(EffectValue, EachWaveAtPhasePoints) {
  const WaveCase cases[] = {
      {wave::kNoWave, Byte(100), 1000},
      {wave::kJump, 0, 1},            {wave::kJump, 0x800000, 1999},
      {wave::kFade, 0, 999},          {wave::kFade, Byte(64), 1992},
      {wave::kPulse, Byte(128), 999}, {wave::kPulse, 0xFFFFFF, 1992},
      {wave::kCos, 0, 1992},          {wave::kCos, Byte(64), 999},
      {wave::kCos, Byte(128), 1},
      {wave::kTrpz, Byte(10), 234},   {wave::kTrpz, Byte(85), 1992},
      {wave::kTrpz, Byte(170), 1992}, {wave::kTrpz, Byte(255), 1},
      {wave::kTri, Byte(10), 117},    {wave::kTri, Byte(170), 1992},
      {wave::kHold, Byte(100), 1},
      {wave::kSpiralX, Spiral(64), 1124},
      {wave::kSpiralY, Spiral(128), 750},
      {wave::kSaw, 0, 7},             {wave::kSaw, Byte(127), 1992},
      {wave::kSaw, Byte(128), 1984},
  };
  for (const WaveCase& c : cases) {
    CellValue cell = Effect(c.prim, 1000, -1);
    EXPECT_EQ(EffectValueAt(cell, 1000, c.phase), c.expected)
        << EffectWaveTable()[c.prim].name << " at " << std::hex << c.phase;
  }
}

TEST(EffectValue, NoEffectReturnsTheBaseWhateverTheOtherFields) {
  CellValue cell = Effect(wave::kNoWave, 5000, 3);
  cell.effect.On = 0;
  cell.loops_left = 0;
  EXPECT_EQ(EffectValueAt(cell, 1234, 777), 1234);
  EXPECT_EQ(cell.effect_position, kEffectNotStarted);
}

// Stopped before it ever ran, the effect has no position: it shows the
// wave's first sample, not the wave's end.
TEST(EffectValue, StoppedBeforeItRanShowsTheFirstSample) {
  for (const std::uint8_t on_total : {1, 3}) {
    CellValue cell = Effect(wave::kCos, 1000, -1);
    cell.loops_left = 0;
    cell.effect.On = on_total;
    cell.effect.Total = on_total;
    EXPECT_EQ(EffectValueAt(cell, 1000, Byte(128)), 1992) << int{on_total};
    EXPECT_EQ(cell.effect_position, kEffectNotStarted);
  }
}

struct ValueCase {
  const char* what;
  std::uint8_t prim;
  std::int16_t rate;
  std::uint32_t offset;
  std::int16_t size;
  std::int8_t delta;
  std::uint8_t on, total;
  std::uint16_t base;
  std::uint32_t t;
  std::uint16_t expected;
};

TEST(EffectValue, Arithmetic) {
  const ValueCase cases[] = {
      {"hold, Delta 0", wave::kHold, 1, 0, 100, 0, 1, 1, 500, 9, 500},
      {"hold, Delta 1", wave::kHold, 1, 0, 100, 1, 1, 1, 500, 9, 600},
      {"low point floors at 1", wave::kCos, 1, 0, 50, -1, 1, 1, 10, Byte(128), 1},
      {"top clamps at 65535", wave::kPulse, 1, 0, 30000, 0, 1, 1, 60000, Byte(200), 65535},
      // 2 x Size x height passes 32 bits
      {"full size", wave::kPulse, 1, 0, 32767, -1, 1, 1, 32768, 0xFFFFFF, 65279},
      // a negative swing truncates toward zero: -999.9 gives -999
      {"negative size", wave::kPulse, 1, 0, -1000, 0, 1, 1, 3000, Byte(128), 2001},
      // 1000 x 5,000,000 passes 32 bits; phase 0x5F200 is sample 5
      {"rate x time", wave::kPulse, 1000, 0, 1000, -1, 1, 1, 1000, 5000000, 39},
      {"negative rate", wave::kPulse, -1, 0, 1000, -1, 1, 1, 1000, Byte(128), 999},
      // -0x10 is 0xFFFFF0, the last sample
      {"offset behind", wave::kPulse, 1, 0x10, 1000, -1, 1, 1, 1000, 0, 1992},
      // one-on: the first half of the cycle runs the whole wave, the second
      // half sits at its start
      {"on 1 of 2, first half", wave::kPulse, 1, 0, 1000, -1, 1, 2, 1000, Byte(64), 999},
      {"on 1 of 2, second half", wave::kPulse, 1, 0, 1000, -1, 1, 2, 1000, Byte(192), 1},
      {"On 0 has no on part", wave::kPulse, 1, 0, 1000, -1, 0, 2, 1000, Byte(192), 1},
      {"Total 0 has no on part", wave::kPulse, 1, 0, 1000, 0, 1, 0, 1000, Byte(192), 1000},
      {"wave beyond the table", 40, 1, 0, 1000, 0, 1, 1, 1000, Byte(192), 1000},
  };
  for (const ValueCase& c : cases) {
    CellValue cell = Effect(c.prim, c.size, c.delta);
    cell.effect.Rate = c.rate;
    cell.effect.Offset = c.offset;
    cell.effect.On = c.on;
    cell.effect.Total = c.total;
    EXPECT_EQ(EffectValueAt(cell, c.base, c.t), c.expected) << c.what;
  }
}

// The reach is the highest value an effect gives at any position: no sample
// of the wave goes above it, and with a positive Size the wave's highest
// sample meets it (a negative Size swings down from the base and Delta).
TEST(EffectValue, ReachIsTheHighestValueOverTheWholeCycle) {
  const struct {
    std::int16_t size;
    std::int8_t delta;
    std::uint16_t base;
  } cases[] = {{1000, -1, 1000}, {8000, 0, 200}, {32767, 1, 60000}, {-1000, 0, 3000}, {-500, -1, 100}, {0, 0, 0}};
  const EffectWaveHeights& heights = EffectHeights();
  for (std::uint8_t prim = 1; prim < wave::kCount; ++prim) {
    const std::uint32_t n = EffectWaveTable()[prim].sample_count;
    for (const auto& c : cases) {
      const CellEffect e = Effect(prim, c.size, c.delta).effect;
      std::uint16_t highest = EffectValueAtPosition(e, c.base, 0, heights);
      for (std::uint32_t i = 0; i < n; ++i)
        highest = std::max(highest, EffectValueAtPosition(e, c.base, ((std::uint64_t{i} << 24) + n - 1) / n, heights));
      const std::uint16_t reach = EffectReach(e, c.base, heights);
      EXPECT_GE(reach, highest) << int{prim} << " size " << c.size << " base " << c.base;
      if (c.size >= 0) {
        EXPECT_EQ(reach, highest) << int{prim} << " size " << c.size << " base " << c.base;
      }
    }
  }
}

// Walks the clock in quarter cycles and records the loops left after each.
std::uint8_t LoopsAfter(CellValue& cell, std::uint32_t t) {
  EffectValueAt(cell, 1000, t);
  return cell.loops_left;
}

TEST(EffectValue, LoopsCountDownAsThePhaseComesRound) {
  CellValue cell = Effect(wave::kPulse, 1000, -1);
  cell.loops_left = 1;
  EXPECT_EQ(LoopsAfter(cell, 0x10), 1);
  EXPECT_EQ(cell.effect_position, 0x10u);
  EXPECT_EQ(LoopsAfter(cell, 0x700000), 1);
  EXPECT_EQ(LoopsAfter(cell, 0xE00000), 1);
  EXPECT_EQ(LoopsAfter(cell, 0x1000010), 0);  // wrapped
  // Stopped: the value stays at the last position, sample 0.
  EXPECT_EQ(EffectValueAt(cell, 1000, 0x1800000), 1);
  EXPECT_EQ(cell.effect_position, 0x10u);
}

TEST(EffectValue, EndlessLoopsNeverCountDown) {
  CellValue cell = Effect(wave::kPulse, 1000, -1);
  for (std::uint32_t t = 0; t < 0x4000000; t += 0x300000) EXPECT_EQ(LoopsAfter(cell, t), 255);
}

TEST(EffectValue, ARunningDownPhaseCountsOnlyItsWraps) {
  // Negative rate: the phase falls every step and wraps once per cycle.
  CellValue cell = Effect(wave::kPulse, 1000, -1);
  cell.effect.Rate = -1;
  cell.loops_left = 2;
  EXPECT_EQ(LoopsAfter(cell, 0x10), 2);  // 0xFFFFF0
  EXPECT_EQ(LoopsAfter(cell, 0x700000), 2);
  EXPECT_EQ(LoopsAfter(cell, 0xE00000), 2);
  EXPECT_EQ(LoopsAfter(cell, 0x1000010), 1);
  // A clock that runs backwards (a reversed chase) does the same.
  CellValue back = Effect(wave::kPulse, 1000, -1);
  back.loops_left = 2;
  EXPECT_EQ(LoopsAfter(back, 0xFFFFF0), 2);
  EXPECT_EQ(LoopsAfter(back, 0x900000), 2);
  EXPECT_EQ(LoopsAfter(back, 0x200000), 2);
  EXPECT_EQ(LoopsAfter(back, 0xFFFFF0), 1);
}

TEST(EffectWaves, SamplesFollowTheirShapes) {
  const EffectWave* t = EffectWaveTable();
  EXPECT_STREQ(t[wave::kSpiralX].name, "sprlX");
  EXPECT_EQ(t[wave::kHold].delta_default, 0);
  EXPECT_EQ(t[11].sample_count, 0);
  EXPECT_EQ(t[11].name[0], '\0');
  // cos: full at 0..5 and 251..255, empty at 123..133, half at 64 and 192.
  for (std::uint32_t i : {0u, 5u, 251u, 255u}) EXPECT_EQ(EffectWaveSample(t[wave::kCos], i), 255u) << i;
  for (std::uint32_t i : {123u, 128u, 133u}) EXPECT_EQ(EffectWaveSample(t[wave::kCos], i), 0u) << i;
  for (std::uint32_t i : {6u, 122u, 134u, 250u}) {
    EXPECT_NE(EffectWaveSample(t[wave::kCos], i), 0u) << i;
    EXPECT_NE(EffectWaveSample(t[wave::kCos], i), 255u) << i;
  }
  EXPECT_EQ(EffectWaveSample(t[wave::kCos], 64), 128u);
  EXPECT_EQ(EffectWaveSample(t[wave::kCos], 192), 128u);
  // fade starts at half height, rising, and then follows cos.
  EXPECT_EQ(EffectWaveSample(t[wave::kFade], 0), 128u);
  EXPECT_GT(EffectWaveSample(t[wave::kFade], 1), 128u);
  for (std::uint32_t i = 64; i < 256; ++i)
    EXPECT_EQ(EffectWaveSample(t[wave::kFade], i), EffectWaveSample(t[wave::kCos], i - 64)) << i;
  // tri: 0, 0, 3, 3 ... 255 at 170, back to 0 at 255.
  EXPECT_EQ(EffectWaveSample(t[wave::kTri], 3), 3u);
  EXPECT_EQ(EffectWaveSample(t[wave::kTri], 170), 255u);
  EXPECT_EQ(EffectWaveSample(t[wave::kTri], 255), 0u);
  // The spiral's telling rows (i: X, Y).
  const std::uint32_t rows[][3] = {{0, 1024, 1024},   {64, 1151, 1024}, {128, 1024, 769},
                                   {256, 1023, 1535}, {512, 1018, 2047}, {768, 1020, 1535},
                                   {1024, 1024, 1024}, {1536, 1030, 1}};
  for (const auto& r : rows) {
    EXPECT_EQ(EffectWaveSample(t[wave::kSpiralX], r[0]), r[1]) << r[0];
    EXPECT_EQ(EffectWaveSample(t[wave::kSpiralY], r[0]), r[2]) << r[0];
  }
  EXPECT_EQ(EffectWaveSample(t[wave::kSpiralX], 2048), 0u);  // past the end
}

}  // namespace
}  // namespace kelvo
