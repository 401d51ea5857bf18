#include <gtest/gtest.h>

#include <vector>

#include "controller/console_core.h"
#include "controller/input_mapper.h"
#include "engine/panel_control_state.h"
#include "tables/screen_records.h"

namespace {

struct RowCase {
  std::uint16_t row;
  PanelControlRow normal;
  PanelControlRow alternate;
};

bool SameRow(const PanelControlRow& a, const PanelControlRow& b) {
  return a.kind == b.kind && a.code == b.code && a.flags == b.flags;
}

TEST(PanelControlTable, SampleRowsOfBothTables) {
  const RowCase cases[] = {
      {0, {29, 0, 0x40}, {29, 0, 0x40}},        {7, {6, 0, 0x40}, {83, 0, 0x40}},
      {11, {28, 0, 0xC0}, {28, 3, 0x40}},       {20, {41, 70, 0x40}, {41, 70, 0x40}},
      {37, {110, 0, 0x40}, {4, 2, 0xC2}},       {39, {74, 1024, 0x40}, {74, 1024, 0x40}},
      {45, {2, 2, 0x40}, {2, 2, 0x40}},         {53, {24, 0, 0xC6}, {24, 0, 0xC6}},
      {58, {61, 0, 0x40}, {0, 0, 0x40}},        {63, {33, 2, 0x40}, {12, 2, 0x40}},
      {73, {8, 20, 0xC0}, {8, 20, 0xC0}},       {83, {56, 20, 0xC0}, {56, 20, 0xC0}},
      {84, {15, 0, 0x80}, {15, 0, 0x80}},       {95, {0, 1, 0x80}, {0, 0, 0x40}},
      {96, {8, 1, 0xC0}, {8, 1, 0xC0}},         {115, {56, 10, 0xC0}, {56, 10, 0xC0}},
      {120, {12, 4, 0x40}, {12, 4, 0x40}},      {126, {0, 1, 0x80}, {0, 1, 0x80}},
      {127, {35, 0, 0xC0}, {0, 1, 0x80}},       {139, {54, 48, 0x40}, {54, 36, 0x40}},
      {151, {54, 96, 0x40}, {54, 72, 0x40}},    {156, {56, 22, 0xC0}, {56, 22, 0xC0}},
      {171, {54, 36, 0x40}, {54, 12, 0x40}},    {203, {54, 24, 0x40}, {54, 24, 0x40}},
      {215, {54, 72, 0x40}, {54, 60, 0x40}},    {224, {54, 1, 0x40}, {54, 73, 0x40}},
      {247, {54, 60, 0x40}, {54, 96, 0x40}},    {259, {13, 11, 0x40}, {13, 11, 0x40}},
      {260, {13, 11, 0x40}, {0, 0, 0}},         {261, {0, 0, 0}, {0, 0, 0}},
  };
  for (const RowCase& c : cases) {
    EXPECT_TRUE(SameRow(NormalPanelControls()[c.row], c.normal)) << "row " << c.row;
    EXPECT_TRUE(SameRow(AlternatePanelControls()[c.row], c.alternate)) << "alt row " << c.row;
  }
}

TEST(PanelControlTable, SampleKeyCodes) {
  struct Case {
    std::uint16_t code, row;
    std::int8_t step;
  };
  const Case cases[] = {{0, 0, 0},     {15, 53, 0},    {27, 118, 0},  {30, 119, 10},
                        {33, 120, -10}, {57, 152, 0},  {58, kNoPanelRow, 0},
                        {61, 54, 0},   {70, 20, 0},    {72, 56, 10},  {78, kNoPanelRow, 0},
                        {85, 10, 0},   {86, 248, 0},   {97, 259, 0},  {107, 105, 0},
                        {117, 73, 0},  {137, 83, 0},   {149, 235, 0}, {161, 203, 0},
                        {170, kNoPanelRow, 0},         {186, 133, 10}, {238, 216, 10},
                        {240, 0, 10},  {262, 17, 10},  {364, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PanelKeyMap()[c.code].row, c.row) << "code " << c.code;
    EXPECT_EQ(PanelKeyMap()[c.code].step, c.step) << "code " << c.code;
  }
  EXPECT_STREQ(PanelKeyLabel(55), "Preset_1");
  EXPECT_STREQ(PanelKeyLabel(82), "subm");
  EXPECT_STREQ(PanelKeyLabel(83), "");
}

class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.SingleSelection = 1;
    InputMapperDeps deps;
    deps.context = &context;
    deps.slave_mode = [this] { return slave; };
    deps.touching = [this] { return touching; };
    deps.panel = &panel;
    mapper.SetDeps(deps);
  }

  // The events of a press (or release) of a panel key code; {} when none.
  InputEvent Raw(std::uint16_t code, std::uint8_t pressed, std::uint8_t positive = 1) {
    InputEvent e{1, 2, 3, 4};
    return mapper.MapRawControl(code, pressed, positive, &e) ? e : InputEvent{};
  }
  InputEvent Row(std::uint16_t row, std::uint8_t pressed, std::int32_t value = 0) {
    InputEvent e;
    return mapper.MapControl(row, pressed, value, &e) ? e : InputEvent{};
  }

  MapperContextBytes context;
  CPanelControlState panel;
  bool slave = false;
  bool touching = false;
  CInputMapper mapper;
};

TEST_F(InputMapperTest, KeysReportAsTheirRowsSay) {
  // STORE: reported on the press only; a second press while held gives nothing.
  EXPECT_EQ(Raw(41, 1), (InputEvent{kFnStore, 0, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(41, 1).code, kFnNone);
  EXPECT_EQ(Raw(41, 0), InputEvent{});
  EXPECT_EQ(Raw(41, 1).code, kFnStore);
  Raw(41, 0);
  // Select keys report every press and no release; flash keys report both.
  EXPECT_EQ(Raw(98, 1), (InputEvent{kFnPlaybackSelect, 1, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(98, 1), (InputEvent{kFnPlaybackSelect, 1, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(98, 0), InputEvent{});
  EXPECT_EQ(Raw(137, 1), (InputEvent{kFnFlash, 20, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(137, 0), (InputEvent{kFnFlash, 20, 0, 0}));
  // PAUSE reports its release too; codes and rows beyond the tables give nothing.
  EXPECT_EQ(Raw(8, 1).code, kFnHoldKeys);
  EXPECT_EQ(Raw(8, 0), (InputEvent{kFnHoldKeys, 0, 0, 0}));
  EXPECT_EQ(Raw(78, 1), InputEvent{});
  EXPECT_EQ(Raw(365, 1), InputEvent{});
  EXPECT_EQ(Row(kNoPanelRow, 1), InputEvent{});
  // The number value row carries its value as the start-up request's argument.
  EXPECT_EQ(Row(127, 1, 42), (InputEvent{kFnStartUp, 42, 0, event_flags::kKeyEvent}));
}

TEST_F(InputMapperTest, ShiftServesExactlyOneFurtherKey) {
  // The panel sends SHIFT's release after the next key's.
  EXPECT_EQ(Raw(15, 1), (InputEvent{kFnShift, 0, 0, 1 | event_flags::kNoHandlers}));
  EXPECT_TRUE(mapper.AlternateTable());
  EXPECT_EQ(Raw(6, 1), (InputEvent{kFnQlist, 0, 0, event_flags::kKeyEvent}));  // "Cue" with SHIFT
  Raw(6, 0);
  EXPECT_FALSE(mapper.AlternateTable());
  EXPECT_EQ(Raw(15, 0), (InputEvent{kFnShift, 0, 0, event_flags::kNoHandlers}));
  EXPECT_EQ(Raw(6, 1), (InputEvent{kFnCue, 0, 0, event_flags::kKeyEvent}));
  Raw(6, 0);
  // Keys that carry nothing with SHIFT.
  Raw(15, 1);
  EXPECT_EQ(Raw(34, 1), InputEvent{});  // XLck
  Raw(34, 0);
  Raw(15, 0);
  EXPECT_FALSE(mapper.KeyState().ShiftHeld());
}

TEST_F(InputMapperTest, WheelAccelerationAndItsDecay) {
  std::vector<std::int32_t> steps;
  for (int i = 0; i < 6; ++i) steps.push_back(Raw(25, 1).value);
  EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 4, 8, 16, 16}));
  EXPECT_EQ(Raw(26, 1, 0).value, -16) << "the other way";
  EXPECT_EQ(Raw(26, 0), InputEvent{}) << "a wheel reports no release";

  // Ten refreshes of rest: 16, 8, 4, 2, 1, 0.
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 10; ++i) {
    mapper.DecayWheelAcceleration();
    if (i % 2 == 1) seen.push_back(mapper.WheelAcceleration);
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{8, 4, 2, 1, 0}));

  // With the wheel's button held (or SHIFT) every step is one.
  EXPECT_EQ(Row(61, 1).code, kFnWheelPress);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Raw(25, 1).value, 1);
  EXPECT_EQ(Row(61, 0), InputEvent{});
  EXPECT_EQ(Raw(25, 1).value, 16);
  // A slave's wheels do not speed up.
  slave = true;
  mapper.WheelAcceleration = 0;
  EXPECT_EQ(Raw(25, 1).value, 0);
  EXPECT_EQ(mapper.WheelAcceleration, 0);
}

// A master's wheel message or a remote key brings a factor from outside; the
// wheels never turn faster than their own top speed for it.
TEST_F(InputMapperTest, AFactorFromOutsideIsHeldToTheWheelsRange) {
  slave = true;  // a slave's wheels step by the factor as it is given
  const std::pair<std::int32_t, std::int32_t> factors[] = {
      {INT32_MIN, 0}, {-3, 0}, {5, 5}, {16, 16}, {17, 16}, {INT32_MAX, 16}};
  for (const auto& [given, held] : factors) {
    mapper.SetWheelAcceleration(given);
    EXPECT_EQ(mapper.WheelAcceleration, held) << given;
    EXPECT_EQ(Raw(26, 1, 0).value, -held) << given;
  }
}

TEST_F(InputMapperTest, NumberKeysInAnEditModeGiveSinglesAndRanges) {
  context.EditOrDeepLevel = 1;
  // Number key 3 (panel code 140) alone: reported on its release.
  EXPECT_EQ(Raw(140, 1), InputEvent{});
  EXPECT_EQ(Raw(140, 0), (InputEvent{kFnUKey, 3, -1, event_flags::kNumberMapped | event_flags::kKeyEvent}));
  // 3 and 7 held together: one event from the first to the second.
  Raw(140, 1);
  EXPECT_EQ(Raw(144, 1), (InputEvent{kFnUKey, 7, 3, event_flags::kNumberMapped | event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(144, 0), InputEvent{});
  EXPECT_EQ(Raw(140, 0), InputEvent{});
  // In the Context layout the numbers count from the list page shown.
  context.FaderLayoutIsContext = 1;
  context.ListPage = 2;
  context.PageItems = 24;
  Raw(140, 1);
  EXPECT_EQ(Raw(140, 0).argument, 3u + 48u);
}

TEST_F(InputMapperTest, NumberKeysSelectPlaybacksWhereTheModeSaysSo) {
  context.NumberKeysSelectPlayback = 1;
  EXPECT_EQ(Raw(150, 1), (InputEvent{kFnQlistPlayback, 12, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(150, 1).code, kFnNone) << "already held";
  EXPECT_EQ(Raw(150, 0), (InputEvent{kFnQlistPlayback, 12, 1, 0}));
  // P.Up held with a number key: the page key carries the number instead,
  // and P.Up's own release reports nothing.
  context.NumberKeysSelectPlayback = 0;
  EXPECT_EQ(Raw(1, 1), InputEvent{});
  EXPECT_EQ(Raw(150, 1), (InputEvent{kFnPage, 1, 13, event_flags::kKeyEvent}));
  Raw(150, 0);
  EXPECT_EQ(Raw(1, 0), InputEvent{});
  Raw(1, 1);
  EXPECT_EQ(Raw(1, 0), (InputEvent{kFnPage, 1, 0, 0}));
}

TEST_F(InputMapperTest, TouchesOfSoftKeysAndCells) {
  touching = true;
  // Soft key k is zone 86 + k, cell i zone 138 + i.
  EXPECT_EQ(Raw(86 + 4, 1), (InputEvent{kFnSoftKey, 4, 0, event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(86 + 4, 0), InputEvent{});
  EXPECT_FALSE(mapper.RowHeld(252)) << "the release lets go of the key";
  context.ListPage = 1;
  context.ListRow = 1;
  context.PageItems = 24;
  EXPECT_EQ(Raw(138 + 2, 1), (InputEvent{kFnUKey, 3 + 24 + 12, -1, event_flags::kNumberMapped | event_flags::kKeyEvent}));
  EXPECT_EQ(Raw(138 + 2, 0), InputEvent{});
  context.ModeTakesPlaybackKeys = 1;
  EXPECT_EQ(Raw(138 + 2, 1), (InputEvent{kFnPlaybackSelect, 3, 0, event_flags::kKeyEvent}));
}

TEST_F(InputMapperTest, MouseWheelOverFadersAndWheels) {
  InputEvent e;
  panel.PanelControlArray[30] = 250;
  EXPECT_FALSE(mapper.MapMouseWheelOnControl(234 + 30, 1, &e));
  EXPECT_EQ(panel.PanelControlArray[30], 255);
  EXPECT_TRUE(panel.IsPanelControlChanged(30));
  // The last fader runs the other way.
  panel.PanelControlArray[124] = 100;
  mapper.MapMouseWheelOnControl(234 + 124, 1, &e);
  EXPECT_EQ(panel.PanelControlArray[124], 84);
  // This panel's zones 293..352 stand 24 controls lower.
  mapper.MapMouseWheelOnControl(300, 0, &e);
  EXPECT_EQ(panel.PanelControlArray[300 - 24 - 234], 0);
  EXPECT_TRUE(panel.IsPanelControlChanged(300 - 24 - 234));
  EXPECT_TRUE(mapper.MapMouseWheelOnControl(26, 0, &e));
  EXPECT_EQ(e, (InputEvent{kFnWheel, 1, -1, 0}));
  EXPECT_FALSE(mapper.MapMouseWheelOnControl(10, 1, &e));
}

TEST_F(InputMapperTest, HeldBitsOfKinds) {
  mapper.SetControlHeld(kFnShift, 0, 1);
  mapper.SetControlHeld(kFnGo, 0, 1);
  EXPECT_TRUE(mapper.IsControlHeld(kFnGo, 0));
  mapper.SetControlHeld(kFnGo, 0, 0);
  EXPECT_FALSE(mapper.IsControlHeld(kFnGo, 0));
  EXPECT_FALSE(mapper.AlternateTable()) << "letting go of another kind drops SHIFT";
  EXPECT_FALSE(mapper.IsControlHeld(65, 0));
  mapper.SetKindPressed(kFnFlash, 1);
  EXPECT_TRUE(mapper.RowHeld(156));
  EXPECT_TRUE(mapper.IsControlHeld(kFnFlash, 22));
}

}  // namespace
