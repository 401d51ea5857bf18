#include "engine/cell_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/rate_curve.h"
#include "show_data/effect_value.h"

namespace kelvo {
namespace {

TEST(CrossfadeArithmetic, LevelScaling) {
  EXPECT_EQ(ScaleByLevel(255, 32896, 0), 128);  // fader 128 on a full dimmer
  const struct {
    std::uint16_t v, level, m, out;
  } cases[] = {
      {1, 1, 0, 1},              // never scales to 0
      {0, 100, 0, 0},            // no value stays none
      {200, 65535, 0, 200},      // full level leaves it
      {32768, 32768, 0, 16384},  // half of half
      {128, 32768, 10, 69},      // (128 - 10) x 32768 / 65535 + 10
      {5, 0, 10, 5},             // below the lowest step: no wrap
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleByLevel(c.v, c.level, c.m), c.out) << c.v << " " << c.level;
}

TEST(CrossfadeArithmetic, EffectPhaseWrapsIn24BitsEitherWay) {
  EXPECT_EQ(AdvanceEffectPhase(0, 100, 100, 40, false), 1080u);
  EXPECT_EQ(AdvanceEffectPhase(0, 100, 100, 40, true), 0x1000000u - 1080);
  EXPECT_EQ(AdvanceEffectPhase(0xFFFFFF, 100, 100, 1, false), 26u);
}

TEST(FadeWorkMask, WalkReachesEveryCellWhileVisitsRemoveCells) {
  FadeWorkMask m;
  m.Resize(6);
  for (const std::uint16_t c : {0, 2, 3, 5}) m.Set(c, FadeWorkMask::kActive);
  std::vector<std::uint16_t> seen;
  ForEachActive(m, [&](std::uint16_t c) {
    seen.push_back(c);
    if (c != 3) m.Remove(c);
  });
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{0, 2, 3, 5}));
  EXPECT_EQ(m.ActiveCount(), 1);
  EXPECT_EQ(m.First(), 3);
}

// A small rig: cells 0..2 HTP dimmers (cell 2 16-bit), cell 3 an LTP pan,
// cell 4 an inverted HTP cell.
struct Rig {
  Rig() {
    EXPECT_EQ(values.Init(5, nullptr), msg::Done);
    EXPECT_EQ(owners.Resize(5), msg::Done);
    EXPECT_EQ(claimed.Resize(5), msg::Done);
    cells[0] = {0, 3, 5, 0, 255, std::span(pairs).subspan(0, 1)};
    cells[1] = {0, 3, 5, 0, 255, std::span(pairs).subspan(1, 1)};
    cells[2] = {cell_attr::kResolution | cell_attr::kFine, 3, 5, 0, 65535, std::span(pairs).subspan(2, 1)};
    cells[3] = {cell_attr::kLtp, 0, 7, 0, 255, std::span(pairs).subspan(3, 1)};
    cells[4] = {cell_attr::kInvert, 3, 9, 0, 255, std::span(pairs).subspan(4, 1)};
    for (std::uint32_t i = 0; i < 5; ++i) {
      ltp_info[i].attributes = cells[i].attributes;
      ltp_info[i].max_value = cells[i].max_value;
      ltp_info[i].pairs = cells[i].pairs;
    }
    release = std::make_unique<CLtpReleaseList>(1, std::span<const LtpCellInfo>(ltp_info));
  }
  FadeTarget Target() { return {&frame, &values, &owners, &claimed, release.get()}; }
  void NewTick() {
    frame.Clear();
    values.Clear();
    owners.Reset();
    claimed.ClearAll();
    release->ClearOwners();
  }

  std::array<DmxAddressPair, 5> pairs{{{0, 0xFFFF}, {1, 0xFFFF}, {10, 11}, {20, 0xFFFF}, {30, 0xFFFF}}};
  std::array<FadeCellInfo, 5> cells;
  std::array<LtpCellInfo, 5> ltp_info;
  DmxMixFrame frame;
  ParamValueArray values;
  CellOwnerTable owners;
  CBitArray claimed;
  std::unique_ptr<CLtpReleaseList> release;
};

// A cell's level is read at its first pair's addresses, each only where it
// lies in the frame.
TEST(CrossfadeMerge, CurrentOutputReadsTheFirstPairInTheFrame) {
  DmxMixFrame frame;
  frame.mix[3] = 0x12;
  frame.mix[4] = 0x34;
  frame.mix[7] = 0x56;
  constexpr auto kOut = static_cast<std::uint16_t>(kDmxAddressCount);  // past the frame
  const struct {
    std::vector<DmxAddressPair> pairs;
    std::uint16_t level;
  } cases[] = {
      {{}, 0},
      {{{3, kNoAddress}}, 0x12},
      {{{3, 4}}, 0x1234},
      {{{3, 4}, {7, kNoAddress}}, 0x1234},
      {{{3, kOut}}, 0x12},
      {{{kOut, 4}}, 0},
      {{{kOut, kNoAddress}, {7, kNoAddress}}, 0},
  };
  for (const auto& c : cases) {
    const FadeCellInfo info(0, 3, 5, 0, 255, c.pairs);
    EXPECT_EQ(CurrentOutput(frame, info), c.level) << c.pairs.size();
  }
}

TEST(CrossfadeMerge, HtpIsTheSameInEveryOrderAndLtpTakesTheFirstWriter) {
  // Each playback's value per cell (0 = none).
  const std::uint16_t plays[4][5] = {
      {100, 0, 0x1234, 10, 40}, {50, 200, 0x12FF, 200, 0}, {0, 199, 0x0100, 30, 90}, {255, 1, 0, 0, 10}};
  std::array<int, 4> order{0, 1, 2, 3};
  std::vector<std::uint8_t> first;
  Rig rig;
  do {
    rig.NewTick();
    FadeTarget t = rig.Target();
    for (const int k : order) {
      for (std::uint16_t c = 0; c < 5; ++c) {
        const std::uint16_t v = plays[k][c];
        if (v == 0) continue;
        CellValue entry;
        entry.value = v;
        const auto slot = static_cast<std::uint8_t>(5 + k);
        if (rig.cells[c].attributes & cell_attr::kLtp) MergeLtpCell(t, c, rig.cells[c], entry, v, slot, 50);
        else MergeHtpCell(t, c, rig.cells[c], entry, v, slot, 50);
      }
    }
    const std::uint8_t ltp_expected = static_cast<std::uint8_t>(plays[order[0]][3] != 0 ? plays[order[0]][3]
                                                                                        : plays[order[1]][3]);
    EXPECT_EQ(rig.frame.mix[20], ltp_expected);
    std::vector<std::uint8_t> htp{rig.frame.mix[0], rig.frame.mix[1], rig.frame.mix[10], rig.frame.mix[11], rig.frame.mix[30]};
    if (first.empty()) first = htp;
    EXPECT_EQ(htp, first);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(first[0], 255);
  EXPECT_EQ(first[1], 200);
  EXPECT_EQ(first[2], 0x12);
  EXPECT_EQ(first[3], 0xFF);
  // Both frame halves carry the level.
  EXPECT_EQ(rig.frame.output[1], 200);
}

TEST(CrossfadeMerge, EditorOwnedCellIsNotRaisedAndInvertWritesTheMirror) {
  Rig rig;
  FadeTarget t = rig.Target();
  CellValue e;
  e.value = 20;
  EXPECT_TRUE(MergeHtpCell(t, 0, rig.cells[0], e, 20, 0, 100));
  EXPECT_FALSE(MergeHtpCell(t, 0, rig.cells[0], e, 250, 7, 50));
  EXPECT_EQ(rig.frame.mix[0], 20);
  EXPECT_TRUE(MergeLtpCell(t, 4, rig.cells[4], e, 55, 7, 50));
  EXPECT_EQ(rig.frame.mix[30], 200);
  EXPECT_EQ(rig.values[4].value, 55);  // the stage keeps the uninverted value
  EXPECT_EQ(rig.owners[4], (CellOwner{7, 50}));
}

struct Pass {
  explicit Pass(Rig& rig) : from(5, nullptr), to(5, nullptr) {
    mask.Resize(5);
    pass.target = rig.Target();
    pass.cells = rig.cells;
    pass.mask = &mask;
    pass.from = &from;
    pass.to = &to;
    pass.ends = &ends;
    pass.slot = 6;
    pass.priority = 50;
  }
  // Reads the sets without taking their entries for writing, so that it
  // does not count as a change of them.
  void Build(Rig& rig) {
    std::uint8_t attrs[5];
    for (int i = 0; i < 5; ++i) attrs[i] = rig.cells[i].attributes;
    const ParamValueArray& from = this->from;
    const ParamValueArray& to = this->to;
    for (std::uint16_t c = 0; c < 5; ++c) {
      std::uint8_t bits = 0;
      if (from[c].value != 0 || to[c].value != 0) bits |= FadeWorkMask::kActive;
      if (to[c].value == 0) bits |= FadeWorkMask::kToOff;
      if (from[c].value > to[c].value && !(attrs[c] & cell_attr::kLtp)) bits |= FadeWorkMask::kDown;
      if (bits & FadeWorkMask::kActive) mask.Set(c, bits);
    }
  }
  ParamValueArray from, to;
  FadeEndsCopy ends;
  FadeWorkMask mask;
  CellPass pass;
};

TEST(CrossfadePass, FadingCellsTakeTheirProgressAndLevel) {
  Rig rig;
  Pass p(rig);
  p.from[0].value = 0;   p.to[0].value = 255;  // dimmer up: p2
  p.from[1].value = 200; p.to[1].value = 0;    // dimmer to off: p1
  p.from[3].value = 10;  p.to[3].value = 110;  // pan: Type 0 gives p3
  p.Build(rig);
  p.pass.progress[1] = 65535;  // out time done
  p.pass.progress[2] = 32767;
  p.pass.progress[3] = 32768;
  p.pass.level = 32896;
  p.pass.level_parameter = 5;
  FadingPass(p.pass);
  EXPECT_EQ(rig.frame.mix[0], ScaleByLevel(127, 32896, 0));
  EXPECT_EQ(rig.frame.mix[1], 0);
  EXPECT_EQ(rig.frame.mix[20], 60);
  EXPECT_TRUE(rig.claimed.Test(3));
  EXPECT_TRUE(p.pass.wrote);
}

TEST(CrossfadePass, JumpOnFadeAndLtpRelease) {
  Rig rig;
  rig.cells[0].attributes |= cell_attr::kJmpOnFade;
  rig.cells[3].attributes |= cell_attr::kJmpOnFade;
  Pass p(rig);
  p.from[0].value = 180; p.to[0].value = 0;   // HTP jump cell to off holds its value
  p.from[3].value = 10;  p.to[3].value = 90;  // LTP jump cell jumps at once
  p.Build(rig);
  p.pass.progress[1] = p.pass.progress[3] = 100;
  FadingPass(p.pass);
  EXPECT_EQ(rig.frame.mix[0], 180);
  EXPECT_EQ(rig.frame.mix[20], 90);

  // An LTP cell fading to off goes to the release list once; a second
  // playback finds it handed over and drops it from its mask.
  rig.NewTick();
  rig.cells[3].attributes = cell_attr::kLtp;
  Pass q(rig);
  q.from[3].value = 77;
  q.Build(rig);
  q.pass.progress[1] = 1000;
  FadingPass(q.pass);
  EXPECT_EQ(rig.release->Owner(3), (CellOwner{6, 50}));
  EXPECT_TRUE(rig.claimed.Test(3));
  rig.claimed.Clear(3);
  Pass r(rig);
  r.from[3].value = 77;
  r.Build(rig);
  FadingPass(r.pass);
  EXPECT_EQ(r.mask.ActiveCount(), 0);
}

// The pass reads a compact copy of its two sets: every way of changing a set
// between ticks shows in the next tick, also through a set that shares
// another's entries.
TEST(CrossfadePass, FollowsEveryChangeOfItsSetsBetweenTicks) {
  Rig rig;
  Pass p(rig);
  ParamValueArray bank(5, nullptr);
  ParamValueArray other(5, nullptr);
  p.from[0].value = 50;
  p.from[3].value = 10;
  p.to[3].value = 90;
  p.pass.cell_times = &p.to;
  for (std::uint16_t& progress : p.pass.progress) progress = 65535;
  const struct {
    const char* change;
    std::function<void()> apply;
    std::uint8_t dimmer, pan;
  } steps[] = {
      {"a value", [&] { p.to[0].value = 100; }, 100, 90},
      {"another value", [&] { p.to[0].value = 200; }, 200, 90},
      {"a copy", [&] { other.CopyFrom(p.to); other[0].value = 150; other[3].value = 60; p.to.CopyFrom(other); },
       150, 60},
      {"a time of its own, not started",
       [&] {
         p.to[0].TimeIn = 100;
         StoreCellTimer(p.to[0], PlaybackTimer{100000, 0, 0, 0});
       },
       50, 60},
      {"values taken", [&] { other[0].TimeIn = 0; p.to.TakeValues(other); }, 150, 60},
      {"a shared set's owner", [&] { bank.CopyFrom(p.to); EXPECT_EQ(p.to.Init(5, &bank), msg::Done); bank[0].value = 120; }, 120, 60},
      {"the owner again", [&] { bank[3].value = 30; }, 120, 30},
  };
  for (const auto& step : steps) {
    step.apply();
    rig.NewTick();
    p.mask.ClearFlags();
    p.Build(rig);
    FadingPass(p.pass);
    EXPECT_EQ(rig.frame.mix[0], step.dimmer) << step.change;
    EXPECT_EQ(rig.frame.mix[20], step.pan) << step.change;
  }
}

// The pass keeps the cells it walks beside its copy of the sets: a change of
// its mask or of the rig's cell facts between ticks shows in the next tick.
TEST(CrossfadePass, FollowsItsMaskAndTheRigBetweenTicks) {
  Rig rig;
  Pass p(rig);
  p.to[0].value = 100;
  p.to[1].value = 200;
  for (std::uint16_t& progress : p.pass.progress) progress = 65535;
  p.Build(rig);
  std::array<FadeCellInfo, 5> moved = rig.cells;
  moved[1] = {0, 3, 5, 0, 255, std::span(rig.pairs).subspan(4, 1)};  // cell 1 patched at address 30
  const struct {
    const char* change;
    std::function<void()> apply;
    std::uint8_t at0, at1, at30;
  } steps[] = {
      {"none", [] {}, 100, 200, 0},
      {"a cell removed", [&] { p.mask.Remove(1); }, 100, 0, 0},
      {"a cell set", [&] { p.mask.Set(1, FadeWorkMask::kActive); }, 100, 200, 0},
      {"the rig's cell facts", [&] { p.pass.cells = moved; }, 100, 0, 200},
  };
  for (const auto& step : steps) {
    step.apply();
    rig.NewTick();
    FadingPass(p.pass);
    EXPECT_EQ(rig.frame.mix[0], step.at0) << step.change;
    EXPECT_EQ(rig.frame.mix[1], step.at1) << step.change;
    EXPECT_EQ(rig.frame.mix[30], step.at30) << step.change;
  }
}

// A cell under effects moves its effects on every tick, counting their loops
// down, whether it wins or an earlier playback already holds it at full.
TEST(CrossfadePass, EffectsMoveOnWhetherOrNotTheirCellWins) {
  const auto effect = [](std::uint8_t prim, std::uint8_t loops) {
    CellValue v;
    v.effect.Prim = prim;
    v.effect.Rate = 1;
    v.effect.Size = 1000;
    v.effect.Loops = loops;
    v.loops_left = loops;
    v.effect_position = kEffectNotStarted;
    return v;
  };
  // Steps under half a cycle, so that each wrap counts once.
  const std::uint32_t phases[] = {0x10, 0x700000, 0xE00000, 0x1000010, 0x1700000, 0x1E00000, 0x2000010, 0x2100000};
  for (const bool held : {false, true}) {
    Rig rig;
    Pass p(rig);
    CellValue from = effect(wave::kPulse, 3);
    from.value = 100;
    CellValue to = effect(wave::kCos, 2);
    to.value = 150;
    p.from[0] = from;
    p.to[0] = to;
    for (const std::uint32_t phase : phases) {
      rig.NewTick();
      FadeTarget t = rig.Target();
      CellValue full;
      if (held) MergeHtpCell(t, 0, rig.cells[0], full, 255, 5, 50);
      p.mask.ClearFlags();
      p.Build(rig);
      p.pass.effect_phase = phase;
      FadingPass(p.pass);
      const std::uint16_t a = EffectValueAt(from, from.value, phase);
      EffectValueAt(to, to.value, phase);
      const CellValue& ran_from = p.from[0];
      const CellValue& ran_to = p.to[0];
      EXPECT_EQ(ran_from.effect_position, from.effect_position) << held << " " << phase;
      EXPECT_EQ(ran_from.loops_left, from.loops_left) << held << " " << phase;
      EXPECT_EQ(ran_to.effect_position, to.effect_position) << held << " " << phase;
      EXPECT_EQ(ran_to.loops_left, to.loops_left) << held << " " << phase;
      // No progress yet: the cell shows its from end under its effect.
      EXPECT_EQ(rig.frame.mix[0], held ? 255 : std::min<std::uint16_t>(a, 255)) << held << " " << phase;
      EXPECT_EQ(rig.owners[0].slot, held ? 5 : 6) << held << " " << phase;
    }
    EXPECT_EQ(from.loops_left, 1);
    EXPECT_EQ(to.loops_left, 0);
  }
}

TEST(CrossfadePass, RunningWritesLtpOnlyWhereNothingIsYet) {
  Rig rig;
  rig.cells[4].attributes |= cell_attr::kLtp;  // inverted: full reads 0 in the frame
  FadeTarget t = rig.Target();
  CellValue e;
  e.value = 33;
  MergeLtpCell(t, 3, rig.cells[3], e, 33, 5, 50);
  MergeLtpCell(t, 4, rig.cells[4], e, 255, 5, 50);
  Pass p(rig);
  p.from[3].value = 99;
  p.from[4].value = 40;
  p.from[0].value = 100;
  for (const std::uint16_t c : {0, 3, 4}) p.mask.Set(c, FadeWorkMask::kActive);
  p.pass.level = 0;  // at level 0 a dimmer still shows 1
  RunningPass(p.pass);
  EXPECT_EQ(rig.frame.mix[20], 33);
  EXPECT_EQ(rig.frame.mix[30], 0);
  EXPECT_EQ(rig.values[4].value, 255);
  EXPECT_EQ(rig.frame.mix[0], 1);
  EXPECT_EQ(rig.owners[0], (CellOwner{6, 0}));
}

TEST(CrossfadePass, EditorWritesEveryLitCellAndHandsDarkenedLtpCellsOver) {
  Rig rig;
  Pass p(rig);
  p.pass.slot = 0;
  p.pass.priority = 100;
  p.from[0].value = 40;  // HTP, not in the mask: the editor visits every cell
  p.from[3].value = 70;
  EditorPass(p.pass, false);
  EXPECT_EQ(rig.frame.mix[0], 40);
  EXPECT_EQ(rig.owners[0], (CellOwner{0, 100}));
  EXPECT_TRUE(rig.claimed.Test(3));
  // Fading: a cell going dark goes to the release list, the others glide.
  rig.NewTick();
  p.to[0].value = 240;
  p.to[3].value = 0;
  p.pass.progress[2] = 32768;
  EditorPass(p.pass, true);
  EXPECT_EQ(rig.frame.mix[0], 140);
  EXPECT_EQ(rig.release->Owner(3), (CellOwner{0, 100}));
}

TEST(CrossfadePass, BaseFillLightsOnlyDarkTrackCellsWithAFineAddress) {
  Rig rig;
  rig.cells[2].attributes |= cell_attr::kTrack;  // 16-bit on 10 and 11
  rig.cells[0].attributes |= cell_attr::kTrack;  // no fine address
  ParamValueArray base(5, nullptr);
  base[0].value = 50;
  base[2].value = 0x0203;
  FadeTarget t = rig.Target();
  BaseFill(t, rig.cells, base);
  EXPECT_EQ(rig.frame.mix[0], 0);
  EXPECT_EQ(rig.frame.mix[10], 2);
  EXPECT_EQ(rig.frame.mix[11], 3);
  EXPECT_EQ(rig.owners[2], (CellOwner{2, 10}));
  // A cell something already lit stays as it is.
  rig.NewTick();
  CellValue e;
  MergeHtpCell(t, 2, rig.cells[2], e, 0x0100, 7, 50);
  BaseFill(t, rig.cells, base);
  EXPECT_EQ(rig.frame.mix[10], 1);
  EXPECT_EQ(rig.frame.mix[11], 0);
}

}  // namespace
}  // namespace kelvo
