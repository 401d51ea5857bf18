// The channel grid: the texts and colours of a live cell, the block layout,
// touches turned into console events, and a grid over a running console's
// snapshot drawn offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The rig's headers first: Qt's keyword macros would take their names.
#include "console/console_system.h"
#include "engine/dmx_output_stage.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/programmer/programmer.h"
#include "pc_shell/tests/take_snapshot.h"
#include "pc_shell/channel_grid.h"
#include "pc_shell/live_cell_text.h"
#include "platform/clock.h"
#include "show_data/tests/rig_test_util.h"

#include <QApplication>

#include "pc_shell/tests/qt_test_app.h"
#include <QImage>

#include "pc_shell/qt/grid_widget.h"

namespace {

// Makes parameter id 5 at the given level. Owner 255 is what the colour cases call no owner.
LiveParameterState Dimmer(std::uint16_t level, std::uint8_t owner = 255) {
  LiveParameterState p;
  p.id = 5;
  p.level = level;
  p.owner = owner;
  return p;
}

// Levels read as a percentage of 255, truncated: 128 shows "50", 200 shows "78", 255 shows "FL", 2
// shows "zr" and 0 shows nothing. Times count hundredths, so 250 reads "0:02.5 T". A delay of 6500
// is shown in its place as "1:05.0 D". Without time rows a fading level gets the prefix "T/".
TEST(LiveCell, TextsAndMarks) {
  struct Case {
    const char* what;
    LiveParameterState p;
    bool time_rows;
    std::string level, time;
  };
  // Copies a parameter, lets the lambda change the copy and returns it, so each case can be built
  // inline.
  auto with = [](LiveParameterState p, auto f) {
    f(p);
    return p;
  };
  const Case cases[] = {
      {"full", Dimmer(255), false, "FL", ""},
      {"2 reads zr", Dimmer(2), false, "zr", ""},
      {"half", Dimmer(128), false, "50", ""},
      {"16-bit shows its high byte", with(Dimmer(0x0080), [](auto& p) { p.wide = true; }), false, "zr", ""},
      {"library and effect", with(Dimmer(128, 5), [](auto& p) { p.library = 3; p.effect = true; }), false,
       "50*#", ""},
      {"fading, no time rows", with(Dimmer(128, 5), [](auto& p) { p.time = 250; }), false, "T/50", ""},
      {"fading", with(Dimmer(128, 5), [](auto& p) { p.time = 250; }), true, "50", "0:02.5 T"},
      {"delay first", with(Dimmer(128, 5), [](auto& p) { p.time = 250; p.delay = 6500; }), true, "50",
       "1:05.0 D"},
      {"named step", with(Dimmer(200), [](auto& p) { p.step_name = "Open"; }), false, "78.Open", ""},
      {"nothing", Dimmer(0), true, "", ""},
  };
  for (const Case& c : cases) {
    const LiveCellLook look = ComposeLiveCell(c.p, c.time_rows, false, 0, LibraryMark::kStar);
    EXPECT_EQ(look.level, c.level) << c.what;
    EXPECT_EQ(look.time, c.time) << c.what;
  }
  LiveParameterState spot = Dimmer(128, 5);
  spot.library = 12;
  // The number mark shows the library as "(F12)" after the level instead of a star.
  EXPECT_EQ(ComposeLiveCell(spot, false, false, 0, LibraryMark::kNumber).level, "50 (F12)");
}

// back and fore are scheme entry indices, looked up through SchemeColour for both schemes, so
// every case must hold in either palette. Highlight on a selected programmer cell brings back the
// unselected entries 8 and 9.
TEST(LiveCell, ColoursByOwner) {
  struct Case {
    const char* what;
    std::uint8_t owner;
    OwnerPlays plays;
    bool selected, blind;
    std::uint32_t back, fore;  // scheme entries
    bool highlight = false;
  } const cases[] = {
      {"no owner", 255, OwnerPlays::kNothing, false, false, 57, 58},
      {"programmer", 0, OwnerPlays::kNothing, false, false, 8, 9},
      {"programmer, selected", 0, OwnerPlays::kNothing, true, false, 4, 5},
      {"programmer, selected, blind", 0, OwnerPlays::kNothing, true, true, 6, 7},
      {"programmer, selected, highlight", 0, OwnerPlays::kNothing, true, false, 8, 9, true},
      {"programmer, blind", 0, OwnerPlays::kNothing, false, true, 10, 11},
      {"direct", 1, OwnerPlays::kScene, false, false, 0, 1},
      {"slot 2", 2, OwnerPlays::kNothing, false, false, 2, 3},
      {"slot 4", 4, OwnerPlays::kNothing, false, false, 49, 50},
      {"pot with a scene", 5, OwnerPlays::kScene, false, false, 43, 44},
      {"pot with a cue", 6, OwnerPlays::kCue, false, false, 47, 48},
      {"pot with a chase", 7, OwnerPlays::kChase, false, false, 45, 46},
  };
  for (std::uint32_t scheme : {0u, 1u}) {
    for (const Case& c : cases) {
      LiveParameterState p = Dimmer(100, c.owner);
      p.owner_plays = c.plays;
      p.selected = c.selected;
      // The first false after the scheme mark is the exam flag. The last argument is the
      // highlight.
      const LiveCellLook look = ComposeLiveCell(p, false, c.blind, scheme, LibraryMark::kStar, false, c.highlight);
      ASSERT_TRUE(look.level_colours) << c.what;
      EXPECT_EQ(look.level_colours->back, SchemeColour(scheme, c.back)) << c.what << scheme;
      EXPECT_EQ(look.level_colours->fore, SchemeColour(scheme, c.fore)) << c.what << scheme;
    }
  }
}

// With the exam flag set, the level and time cells take the fixed blue-on-white exam colours
// whatever owns the cell. Once the exam has no time and the time is kNoGridTime, the time row
// falls back to scheme entries 14 and 15.
TEST(LiveCell, ExamViewShowsTheExaminedLookInItsOwnColours) {
  const CellColours exam{Rgb(0, 0, 180), Rgb(255, 255, 255)};
  LiveParameterState p = Dimmer(128, 7);  // a playback owns the live cell
  p.owner_plays = OwnerPlays::kScene;
  p.time = 250;
  p.exam_has_time = true;
  LiveCellLook look = ComposeLiveCell(p, true, false, 0, LibraryMark::kStar, true);
  EXPECT_EQ(look.level, "50");
  EXPECT_EQ(look.level_colours, exam);
  EXPECT_EQ(look.time_colours, exam);
  p.exam_has_time = false;
  p.time = kNoGridTime;
  look = ComposeLiveCell(p, true, false, 0, LibraryMark::kStar, true);
  EXPECT_EQ(look.time_colours, (CellColours{SchemeColour(0, 14), SchemeColour(0, 15)}));
  p.selected = true;  // a selected cell keeps its time colours
  look = ComposeLiveCell(p, true, false, 0, LibraryMark::kStar, true);
  EXPECT_EQ(look.level_colours, exam);
  EXPECT_FALSE(look.time_colours);
}

// Channels at slots 0..n-1 of set 0, each a dimmer at the level slot x 10.
LiveGridSnapshot Channels(std::uint32_t n, std::uint32_t size_code) {
  // taken must be set, because a snapshot not taken makes UpdateDisplay return false.
  LiveGridSnapshot s;
  s.taken = true;
  s.panel_size_code = size_code;
  for (std::uint32_t c = 0; c < n; ++c) {
    LiveFixtureState f;
    f.slot = c;
    f.device_name = "Channel";
    f.parameters.push_back(Dimmer(static_cast<std::uint16_t>(c * 10)));
    s.sets[0].push_back(f);
  }
  s.slot_count[0] = n;
  return s;
}

class ChannelGridTest : public ::testing::Test {
 protected:
  // Every event the grid posts is kept in posted. The fixed 600 x 400 viewport makes the cell
  // rectangles the tests touch the same on each run.
  ChannelGridTest() : grid([this](const InputEvent& e) { posted.push_back(e); }) {
    grid.SetViewport(600, 400);
  }
  // The point in the middle of a cell.
  std::pair<int, int> Centre(GridCellRef c) const {
    const GridRect r = grid.CellRect(c);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Presses at the centre of one cell and releases at the centre of another, both with touch id 0.
  void Touch(GridCellRef down, GridCellRef up) {
    const auto [dx, dy] = Centre(down);
    grid.OnTouchDown(0, dx, dy);
    const auto [ux, uy] = Centre(up);
    grid.OnTouchUp(0, ux, uy);
  }
  std::vector<InputEvent> posted;
  CChannelGrid grid;
};

TEST_F(ChannelGridTest, BlocksOfTenOrTwelveChannels) {
  // Size code 0 gives ten channels a block plus the label column. Each block takes three rows, so
  // block two starts at row 3. Row 3 column 3 is channel 13, at slot 12 with level 120, which
  // reads 120/255 = 47 in row 4.
  ASSERT_TRUE(grid.UpdateDisplay(Channels(25, 0)));
  EXPECT_EQ(grid.ColumnCount(), 11);  // panel size code 0: ten channels a block
  // Block rows: "Channel", "Level", then a separator before the next block.
  EXPECT_EQ(grid.Text(0, 0), "Channel");
  EXPECT_EQ(grid.Text(1, 0), "Level");
  EXPECT_EQ(grid.Text(3, 0), "Channel");
  EXPECT_EQ(grid.BackOf({2, 4}), CChannelGrid::kSeparator);
  EXPECT_LT(grid.RowHeight(2), grid.RowHeight(1));
  EXPECT_EQ(grid.Text(0, 1), "1");
  EXPECT_EQ(grid.Text(3, 3), "13");
  EXPECT_EQ(grid.Data(3, 3), 13u);
  EXPECT_EQ(grid.Text(1, 2), "3");       // level 10 of 255
  EXPECT_EQ(grid.Text(4, 3), "47");      // channel 13 at 120
  // ParameterCell maps slot 12, parameter 0, to that same level cell.
  EXPECT_EQ(grid.ParameterCell(12, 0), (GridCellRef{4, 3}));

  grid.ClearDisplay();
  // Size code 1 gives twelve channels a block, so channel 13 opens the second block in column 1.
  ASSERT_TRUE(grid.UpdateDisplay(Channels(25, 1)));
  EXPECT_EQ(grid.ColumnCount(), 13);
  EXPECT_EQ(grid.Text(3, 1), "13");
}

// With time rows each block gains a Time row at row 2. Channel 2 is at slot 1 with level 10 and is
// owned by owner 5 playing a scene. Its level cell takes scheme entry 43, as in the colour table,
// and its time of 250 hundredths reads "0:02.5 T".
TEST_F(ChannelGridTest, TimeRowsAndSelection) {
  LiveGridSnapshot s = Channels(3, 1);
  s.time_rows = true;
  s.sets[0][1].parameters[0].owner = 5;
  s.sets[0][1].parameters[0].owner_plays = OwnerPlays::kScene;
  s.sets[0][1].parameters[0].time = 250;
  s.sets[0][2].selected = true;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(2, 0), "Time");
  EXPECT_EQ(grid.Text(1, 2), "3");
  EXPECT_EQ(grid.Text(2, 2), "0:02.5 T");
  EXPECT_EQ(grid.BackOf({1, 2}), SchemeColour(0, 43));
  // Channel 3 is selected, so its number cell is marked. Channel 1's plain number cell uses scheme
  // entry 16.
  EXPECT_EQ(grid.BackOf({0, 3}), CChannelGrid::kSelectedChannel);
  EXPECT_EQ(grid.BackOf({0, 1}), SchemeColour(0, 16));
  // Only what changed is drawn again.
  grid.TakeRedraws();
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_TRUE(grid.TakeRedraws().empty());
  s.sets[0][0].parameters[0].level = 255;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.TakeRedraws(), std::vector<GridCellRef>{(GridCellRef{1, 1})});
}

TEST_F(ChannelGridTest, TouchesSelectChannelsOnTheConsole) {
  ASSERT_TRUE(grid.UpdateDisplay(Channels(15, 1)));
  // Down on channel 7's level cell, up on channel 12's number.
  Touch({1, 7}, {0, 12});
  // The down posts one event and the up posts another. The second and third fields of the up event
  // hold 12 and 7, the channel numbers of the up and down cells.
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], (InputEvent{4, 0, 0, 1}));
  EXPECT_EQ(posted[1], (InputEvent{54, 12, 7, 0}));
  posted.clear();
  Touch({1, 0}, {1, 0});  // the label column only selects the set
  // Only the down event is posted. The up on the label column adds none.
  EXPECT_EQ(posted, std::vector<InputEvent>{(InputEvent{4, 0, 0, 1})});
  EXPECT_FALSE(grid.UpdateDisplay(LiveGridSnapshot{}));  // a snapshot not taken draws nothing
}

// ---- Over a running console, drawn offscreen ----

TEST(ChannelGridConsole, SnapshotOfTheStageDrawnOffscreen) {
  // A Qt application must exist before the widget is built.
  QtTestApp app;
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  kelvo::test::LoadConsoleRig(*system, [](kelvo::CRigSetup& work) {
    kelvo::test::Place(work, 0, 0, 0, 0);
    kelvo::test::Place(work, 0, 2, 0, 1);  // slot 1 stays empty
  });
  // Channel 3 at full from a scene on pot 1, its fader up.
  kelvo::test::StoreConsoleScene(*system, 1, {0, 255});
  system->PanelState().PanelControlArray[1] = 255;
  system->PanelState().FaderReferenceLevels[1] = 255;
  ASSERT_EQ(system->EntryPoints()->LoadSceneOnSlot(kelvo::kFirstPotSlot, 1, kelvo::pb::HowRun), msg::Done);
  // The clock advances and the engine ticks once before the snapshot, so the stage shows the
  // loaded scene.
  clock.Advance(35);
  system->Engine().Tick();
  LiveGridSnapshot s = kelvo::testing::TakeWhenFree([&] { return TakeLiveGridSnapshot(*system); });
  ASSERT_TRUE(s.taken);
  ASSERT_EQ(s.sets[0].size(), 2u);
  // Only placed fixtures are listed. The second entry is the fixture at slot 2, since slot 1 has
  // none.
  EXPECT_EQ(s.sets[0][1].slot, 2u);

  CChannelGrid grid([](const InputEvent&) {});
  CGridWidget widget(grid);
  widget.resize(400, 200);
  widget.show();
  widget.Sync();
  ASSERT_TRUE(grid.UpdateDisplay(s));
  widget.Sync();
  EXPECT_EQ(grid.Text(0, 1), "1");
  EXPECT_EQ(grid.Text(0, 2), "3");  // the empty slot takes no column
  EXPECT_EQ(grid.Text(1, 1), "");
  EXPECT_EQ(grid.Text(1, 2), "FL");
  // Pixels are read just inside each cell's lower right corner. The scheme colours are unpacked as
  // 0xRRGGBB to compare with them. The lit cell of the scene-owned channel uses entry 43 and the
  // empty cell uses entry 14.
  const QImage image = widget.viewport()->grab().toImage();
  const GridRect lit = grid.CellRect({1, 2});
  const GridRect dark = grid.CellRect({1, 1});
  const GridColour on = SchemeColour(0, 43), off = SchemeColour(0, 14);
  EXPECT_EQ(image.pixelColor(lit.x + lit.width - 3, lit.y + lit.height - 2),
            QColor((on >> 16) & 0xFF, (on >> 8) & 0xFF, on & 0xFF));
  EXPECT_EQ(image.pixelColor(dark.x + dark.width - 3, dark.y + dark.height - 2),
            QColor((off >> 16) & 0xFF, (off >> 8) & 0xFF, off & 0xFF));

  // An idle dimmer rests on its lowest value, 1, which is 0 at the output:
  // its cell stays empty, not "zr".
  system->Core().Mutex.Lock();
  // The floor table is built with the core mutex held, and the mutex is released before the next
  // snapshot is taken.
  CProgrammer::Of(system->Core()).BuildIntensityAddressTable(&system->OutputStage().FloorLevels());
  system->Core().Mutex.Unlock();
  ASSERT_EQ(system->OutputStage().FloorLevels()[0], 1);
  s = kelvo::testing::TakeWhenFree([&] { return TakeLiveGridSnapshot(*system); });
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(1, 1), "");
  EXPECT_EQ(grid.BackOf({1, 1}), off);

  // A floor above that shows as the unlit channel's level.
  system->OutputStage().FloorLevels()[0] = 51;
  // A floor of 51 reads 51/255 = 20 percent in the otherwise empty cell.
  s = kelvo::testing::TakeWhenFree([&] { return TakeLiveGridSnapshot(*system); });
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(1, 1), "20");
  // The console is destroyed here, before the widget, the grid and the Qt application it was drawn
  // with go out of scope.
  system.reset();
}

}  // namespace
