// The live screens' playback grid over the running console: what each pot
// plays, its state mark, its name, rate and level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "composers/cell_pages.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "platform/clock.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

const std::string kForward = "\x88";   // glyph 136
const std::string kHeld = "\x8a";      // glyph 138
const std::string kWaiting = "\x8b";   // glyph 139
const std::string kFadingOut = "\x91";  // glyph 145

class PlaybackGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    test::LoadConsoleRig(*system, [](CRigSetup& work) { test::Place(work, 0, 0, 0, 5); });
    test::StoreConsoleScene(*system, 4, {200}, "Warm");
    system->PanelState().PanelControlArray[1] = 255;
    system->PanelState().FaderReferenceLevels[1] = 255;
    // Loaded as a command loads it, holding the console and the engine: the
    // console's refresh fills the playback grid meanwhile.
    test::HoldAsACommand(*system);
    const MessageCode loaded = system->EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 4, pb::HowRun);
    test::ReleaseAsACommand(*system);
    ASSERT_EQ(loaded, msg::Done);
    clock.Advance(35);
    system->Engine().Tick();
  }
  void TearDown() override {
    system.reset();
  }

  void AddQlist(std::uint32_t n, const char* name) {
    CObjectDirectory& dir = system->Directory();
    ObjectHandle h;
    dir.AllocRecord(h, 64);
    std::uint8_t* p = dir.PinRecord(h);
    NamedRecord rec(p, 64);
    ASSERT_EQ(rec.Init(NamedRecord::kFixedStart), msg::Done);
    ASSERT_EQ(rec.SetName(name), msg::Done);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, 7, 0, n), msg::Done);
  }
  // The grid of kind `kind`, cell 0 as the painter labels it; the engine and
  // the console are held meanwhile, as the refresh holds them. `set` changes
  // the pots first in the same hold: the console's own ticks, which would
  // move a pot on, run only before or after.
  std::string Cell0(std::uint32_t kind, bool wide, CellGrid* grid = nullptr,
                    const std::function<void()>& set = {}) {
    CConsoleCore& core = system->Core();
    test::HoldAsACommand(*system);
    if (set) set();
    core.Refresh.WideMessage = wide ? 1 : 0;
    core.Screen.Grid.FirstNumber = 1;
    CCellPages::Of(core).FillPlaybackGrid(kind, 1);
    if (grid) *grid = core.Screen.Grid;
    char out[kCellLabelMax + 1];
    GridCellLabel(core.Screen.Grid.Cells[0], 0, 1, out);
    test::ReleaseAsACommand(*system);
    return out;
  }
  CPlayback& Pot1() { return *system->EntryPoints()->Playback(kFirstPotSlot); }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
};

TEST_F(PlaybackGridTest, LinesByKindAndWidth) {
  struct Case {
    std::uint32_t kind;
    bool wide;
    std::string label;
  } const cases[] = {
      {1, false, "1." + kForward + "\nWarm"},  // narrow: kind 1 shows only the state
      {2, false, "1.S4\nWarm"},                // the others only the object
      {2, true, "1." + kForward + "S4\nWarm"},
      {6, false, "1.S4\n100%R"},
      {7, false, "1.S4\n100%"},
      {3, false, "1.S4\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell0(c.kind, c.wide), c.label) << c.kind << c.wide;
  CellGrid grid;
  Cell0(2, false, &grid);
  EXPECT_EQ(grid.Rows, 5u);
  EXPECT_EQ(grid.RowMajor, 0u);
  EXPECT_TRUE(grid.Cells[1].Text[0] == '\0');  // pot 2 plays nothing
}

TEST_F(PlaybackGridTest, StateMarksObjectsAndSelection) {
  struct Case {
    const char* what;
    std::uint32_t flags;
    std::uint32_t chase_flags;
    std::uint32_t number;
    std::string label;
  } const cases[] = {
      {"held", pb::Hold, 0, 4, "1." + kHeld + "S4\nWarm"},
      {"manual chase flag", 0, loop_flag::Manual, 4, "1." + kHeld + "S4\nWarm"},
      {"fading out", pb::Releasing, 0, 4, "1." + kFadingOut + "S4\nWarm"},
      {"submaster", 0, 0, 1005, "1." + kForward + "SUBM\nWarm"},
      {"cue of Qlist 3", 0, 0, 30025, "1." + kForward + "QL3\nDawn"},
  };
  AddQlist(3, "Dawn");
  for (const Case& c : cases) {
    const std::string label = Cell0(1, true, nullptr, [&] {
      Pot1().SetFlags(c.flags);
      Pot1().Pot.Loop.flags = c.chase_flags;
      Pot1().Pot.AssignmentNum = c.number;
    });
    EXPECT_EQ(label, c.label) << c.what;
  }
  CellGrid grid;
  const std::string label = Cell0(2, false, &grid, [&] {
    Pot1().SetFlags(0x40);
    Pot1().Pot.AssignmentNum = 4;
    Pot1().Pot.Loop.flags = 0;
    auto pending = std::make_unique<PotState>();
    pending->Mode = PlaybackKind::kChase;
    pending->AssignmentNum = 9;
    Pot1().SetPendingGo(std::move(pending));
  });
  EXPECT_EQ(label, "1.S4\n...C9");
  EXPECT_TRUE(grid.Cells[0].Flags & kCellSelected);
}

}  // namespace
}  // namespace kelvo
