// The U Keys grid: its shapes, the texts and colours of each page, and the
// panel keys a click presses.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/programmer/programmer.h"
#include "pc_shell/tests/take_snapshot.h"
#include "pc_shell/ukeys_grid.h"
#include "platform/clock.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace {

// Fixture for the grid tests. The grid's callback appends each (row, state) pair it is given to
// `pressed`. Each test edits `s` and hands it to UpdateDisplay. Every test starts from a 700 x 140
// viewport and panel size code 0.
class UKeysGrid : public ::testing::Test {
 protected:
  // A default-constructed snapshot is refused by UpdateDisplay, as ShapeFollowsPanelSizeAndPage
  // checks, so the fixture marks its own as taken.
  UKeysGrid() {
    grid.SetViewport(700, 140);
    s.taken = true;
    s.panel_size_code = 0;
  }
  // Maps a flat index to a cell in row-major order: the row is i / ColumnCount and the column is i
  // % ColumnCount. With 10 columns, index 19 is row 1, column 9.
  std::string Text(int i) const {
    return std::string(grid.Text(i / grid.ColumnCount(), i % grid.ColumnCount()));
  }
  // Dereferences Cell without a check, so the index must fall inside the current shape.
  std::pair<GridColour, GridColour> Colours(int i) const {
    const GridCellData* c = grid.Cell(i / grid.ColumnCount(), i % grid.ColumnCount());
    return {c->back, c->fore};
  }
  // Touches 5 pixels inside the cell's top-left corner with touch id 0. Each click therefore gives
  // the callback one press and then one release.
  void Click(int row, int column) {
    const GridRect r = grid.CellRect({row, column});
    grid.OnTouchDown(0, r.x + 5, r.y + 5);
    grid.OnTouchUp(0, r.x + 5, r.y + 5);
  }

  std::vector<std::pair<std::uint32_t, std::uint32_t>> pressed;
  // Declared after `pressed`, which its callback appends to, so the vector is built before the
  // grid and destroyed after it.
  CUKeysGrid grid{[this](std::uint32_t row, std::uint32_t state) { pressed.emplace_back(row, state); }};
  UKeysSnapshot s;
};

// 800 is not a multiple of 12 (12 x 66 = 792), so integer column widths cannot all be equal. The
// sum checks that the leftover pixels are handed out and none are lost.
TEST_F(UKeysGrid, TwelveKeysFitTheWindowSideBySide) {
  grid.SetViewport(800, 156);
  s.panel_size_code = 1;
  s.display_mode = 12;  // the scene page: one row of twelve
  ASSERT_TRUE(grid.UpdateDisplay(s));
  ASSERT_EQ(grid.ColumnCount(), 12);
  int width = 0;
  for (int c = 0; c < grid.ColumnCount(); ++c) width += grid.ColumnWidth(c);
  EXPECT_EQ(width, 800);
}

// With code 0 and 22 pots the grid is 2 x 10; the last two pots get no cell.
TEST_F(UKeysGrid, ShapeFollowsPanelSizeAndPage) {
  s.pots.resize(22);
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ColumnCount(), 10);
  // The 12-key panel keeps 10 x 2 for playbacks: pots 21 and 22 have no cell.
  s.panel_size_code = 1;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.ColumnCount(), 10);
  // Index 19 is row 1, column 9, the last of the 20 cells. A pot with no data shows only its
  // 1-based number.
  EXPECT_EQ(Text(19), "20");
  s.display_mode = 12;  // scenes
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.ColumnCount(), 12);
  // The object kind for each display mode is fixed by these expectations; mode 19 gives 0.
  EXPECT_EQ(UKeysObjectKind(32), 6u);
  EXPECT_EQ(UKeysObjectKind(39), 10u);
  EXPECT_EQ(UKeysObjectKind(19), 0u);
  EXPECT_FALSE(grid.UpdateDisplay(UKeysSnapshot{}));
}

// Column 3 of row 0 presses key 99 and column 0 of row 1 presses key 64, each as state 1 and then
// 0. The callback's first value is the key, whatever the parameter is called.
TEST_F(UKeysGrid, ClickPressesAndReleasesTheUniversalKey) {
  s.pots.resize(20);
  grid.UpdateDisplay(s);
  Click(0, 3);
  Click(1, 0);
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(pressed, (std::vector<P>{{99, 1}, {99, 0}, {64, 1}, {64, 0}}));
  pressed.clear();
  // y = 500 lies below the 140-pixel viewport, so the touch hits no cell and nothing is recorded.
  grid.OnTouchDown(0, 5, 500);  // below the cells
  EXPECT_TRUE(pressed.empty());
}

// Four pots of different kinds, plus an empty one, each pin a cell's five text lines and its
// colours.
TEST_F(UKeysGrid, PlaybackTextsAndColours) {
  UKeyPot chase;
  chase.mode = kelvo::PlaybackKind::kChase, chase.has_object = true, chase.number = 7, chase.named = true;
  chase.name = "A very long chase name";
  chase.current_step = 3, chase.flags = 1, chase.level = 128, chase.rate = 100;
  UKeyPot scene;
  scene.mode = kelvo::PlaybackKind::kLook, scene.has_object = true, scene.number = 1002, scene.level = 255;
  scene.sub_master_on = true, scene.sub_master = 32767, scene.caught = false, scene.fader = 10;
  scene.rate = 0, scene.state = 2;
  UKeyPot qlist;
  qlist.mode = kelvo::PlaybackKind::kLook, qlist.has_object = true, qlist.qlist = true, qlist.qlist_number = 4;
  qlist.current_cue = 40015, qlist.next_cue = 50020, qlist.named = true, qlist.name = "Hidden";
  UKeyPot xfade;
  xfade.mode = kelvo::PlaybackKind::kLook, xfade.has_object = true, xfade.number = 12, xfade.crossfader = true;
  xfade.state = 2, xfade.elapsed = 500, xfade.fade_time = 2000, xfade.rate = 1000;
  s.pots = {chase, scene, qlist, xfade, UKeyPot{}};
  ASSERT_TRUE(grid.UpdateDisplay(s));
  // The chase name is cut to its first 16 characters. Flags 1 shows as Hold, and level 128 shows
  // as 50% (128 x 100 / 255 = 50.2, truncated).
  EXPECT_EQ(Text(0), "1.Cs 7/3\nA very long chas\nHold\nSub:50%\nRate:100%");
  EXPECT_EQ(Colours(0), std::make_pair(SchemeColour(0, 22), SchemeColour(0, 23)));
  // Rate 0 reads Hold, as it does in RatePane.
  EXPECT_EQ(Text(1), "2.SUB\nMASTER\nOn >>\nSub:FL(49)*\nRate:Hold");
  EXPECT_EQ(Colours(1), std::make_pair(SchemeColour(0, 20), SchemeColour(0, 24)));
  // The Qlist's name is not shown. The expected texts fix how 40015 and 50020 appear as cue lines.
  EXPECT_EQ(Text(2), "3.Qlist 5\nCue 1.5\nCue 2.0\n");
  EXPECT_EQ(Colours(2), std::make_pair(SchemeColour(0, 32), SchemeColour(0, 33)));
  // A crossfader adds XF to its state line. Rate 1000 reads Cut, as in RatePane.
  EXPECT_EQ(Text(3), "4.Scene 12\n\nOn >> XF\nFade:24%\nRate:Cut");
  EXPECT_EQ(Colours(3), std::make_pair(SchemeColour(0, 20), SchemeColour(0, 30)));
  EXPECT_EQ(Text(4), "5");

  // Playing backwards the chase is on; only changed cells are drawn again.
  grid.TakeRedraws();
  // Clearing the Hold flag and setting chase flag 1 changes both the state line and the back
  // colour of cell 0.
  s.pots[0].flags = 0, s.pots[0].chase_flags = 1;
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(0), "1.Cs 7/3\nA very long chas\nOn <<\nSub:50%\nRate:100%");
  EXPECT_EQ(Colours(0).first, SchemeColour(0, 24));
  EXPECT_EQ(grid.TakeRedraws(), (std::vector<GridCellRef>{{0, 0}}));
}

// Only objects of Qlist 2 get cells. 30030 is left out and its slot shows just its number.
TEST_F(UKeysGrid, ObjectPages) {
  s.display_mode = 39;  // cues of Qlist 2
  s.first_level_object = 2;
  s.current_object = 20;  // cue 2.0
  s.objects = {{20010, true, "Intro"}, {20020, false, ""}, {30030, true, "Other"}};
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(Text(0), "1.Cue1.0\nIntro");
  EXPECT_EQ(Colours(0), std::make_pair(Rgb(15, 207, 217), Rgb(0, 0, 0)));
  // Cell 1 is the current cue and unnamed. It takes the grey back and white text that also mark
  // the current show further down.
  EXPECT_EQ(Text(1), "2.Cue2.0\n");
  EXPECT_EQ(Colours(1), std::make_pair(Rgb(96, 96, 96), Rgb(255, 255, 255)));
  EXPECT_EQ(Text(2), "3");  // cue 3.0 of another Qlist is not this one's

  // In point-cue mode the labels start at 0, so index 0 is labelled "0" and index 1 is x.1.
  s.point_cue = true;  // x.0 .. x.9 of the current cue, labelled 0..9
  s.current_object = 25;
  s.objects = {{20021, true, "Point"}};
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(1), "1.Cue2.1\nPoint");
  EXPECT_EQ(Text(0), "0");
  // Past the ten point-cue labels, cells are blank rather than numbered.
  EXPECT_EQ(Text(12), "");

  // Replacing the snapshot drops the fixture's settings, so taken and the panel size are set again
  // by hand.
  s = UKeysSnapshot{};
  s.taken = true, s.panel_size_code = 0, s.page = 3;  // groups 61..80
  s.display_mode = 16;
  s.device_types = {"Dimmer", ""};
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(0), "1.Group61\nAll Chns");
  EXPECT_EQ(Text(4), "5");  // group 65 is never a built-in group
  EXPECT_EQ(Colours(4), std::make_pair(SchemeColour(0, 16), SchemeColour(0, 17)));
  EXPECT_EQ(Text(9), "10.Group70\nDimmer");
  EXPECT_EQ(Text(10), "11");

  // The library page keeps page 3, so its cells cover 61..80 as well. Entry 76 has no name and
  // shows only "16".
  s.display_mode = 15, s.library_type = 1;  // colour libraries
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(0), "1.61\nYellow");
  EXPECT_EQ(Text(19), "20.80\nColor Spin");
  EXPECT_EQ(Text(15), "16");
}

// With page 1 and 12 cells a page, the first fixture cell is numbered 13, as Spot13.
TEST_F(UKeysGrid, FixtureParameterShowAndDeviceEntryPages) {
  s.panel_size_code = 1;
  s.display_mode = 9, s.fixture_set = 1, s.page = 1, s.fader_page_size = 12;
  s.fixtures.resize(12);
  s.fixtures[0] = {true, "Spot 575", true, 128, false, "Open"};
  s.fixtures[1] = {true, "Spot 575", false, 0, false, ""};
  ASSERT_TRUE(grid.UpdateDisplay(s));
  // The level 128 of the first fixture shows as 50 before its text.
  EXPECT_EQ(Text(0), "1.Spot13\nSpot 575\n\nDimmer\n50.Open");
  EXPECT_EQ(Colours(0), std::make_pair(Rgb(130, 0, 0), Rgb(255, 255, 255)));
  EXPECT_EQ(Text(1), "2.Spot14\nSpot 575\n\nDimmer\n");
  EXPECT_EQ(Colours(1), std::make_pair(Rgb(160, 160, 160), Rgb(0, 0, 180)));
  EXPECT_EQ(Text(2), "3");
  // A missing fixture falls back to a scheme colour.
  EXPECT_EQ(Colours(2).first, SchemeColour(0, 12));

  // The expectations fix 255 as FL and 128 as 50%. The third cell has a fader value but no
  // parameter entry.
  s.display_mode = 10, s.page = 0;
  s.parameters = {{5, true, false}, {5 + 128, false, true}};
  s.faders = {255, 128, 1};
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(0), "1.\nDimmer\nFL");
  EXPECT_EQ(Colours(0).first, Rgb(10, 121, 40));
  EXPECT_EQ(Text(1), "2.\nDimmer 2\n50%");
  EXPECT_EQ(Colours(1), std::make_pair(Rgb(0, 200, 0), Rgb(0, 0, 0)));
  EXPECT_EQ(Text(2), "3.\nzr");
  EXPECT_EQ(Colours(2).first, Rgb(96, 96, 96));

  // The show file's extension is dropped from its name, and the cell for current_show 14 (index 1)
  // is grey.
  s.display_mode = 27, s.have_shows = true, s.show_page = 1, s.current_show = 14;
  s.shows.resize(12);
  s.shows[0] = {true, "gala.ksh"};
  s.shows[1] = {true, "tour"};
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(0), "1.\nShow 13\ngala");
  EXPECT_EQ(Colours(0).first, Rgb(0, 128, 128));
  EXPECT_EQ(Colours(1).first, Rgb(96, 96, 96));  // the current show
  EXPECT_EQ(Text(2), "3.\nShow 15\n");
  // Only the word changes with the screen mode; the numbering stays the same.
  s.current_mode = screen::kDeviceLibrary;
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(2), "3.\nDevice 15\n");

  s.display_mode = 31, s.have_device = true, s.device_entries = {"Gobo 1", "Gobo 2"};
  grid.UpdateDisplay(s);
  EXPECT_EQ(Text(1), "2.\nGobo 2");
  EXPECT_EQ(Text(2), "3.\n");
  // Without a device the device-entry page is refused.
  s.have_device = false;
  EXPECT_FALSE(grid.UpdateDisplay(s));
}

// kSetColours is a static table, read with no grid. The last check shows its first entry after a
// grid is built with a second argument of 1.
TEST_F(UKeysGrid, SetColoursStayWithTheFirstScheme) {
  EXPECT_EQ(CUKeysGrid::kSetColours[0], SchemeColour(0, 39));
  EXPECT_EQ(CUKeysGrid::kSetColours[2], SchemeColour(0, 40));
  CUKeysGrid grey(nullptr, 1);
  EXPECT_EQ(CUKeysGrid::kSetColours[0], Rgb(255, 255, 0));
}

// The snapshot taken in the same hold as `set` changes the pots, as a
// command holds the console and the engine: the console's own ticks, which
// would move a pot on, run only before or after.
template <class Set>
UKeysSnapshot TakeAfter(CConsoleSystem& system, Set set) {
  // The snapshot is taken directly inside the hold rather than through TakeWhenFree. Callers still
  // check s.taken.
  kelvo::test::HoldAsACommand(system);
  set();
  UKeysSnapshot s = TakeUKeysSnapshot(system);
  kelvo::test::ReleaseAsACommand(system);
  return s;
}

// Stores scene 4 named Warm and an unnamed scene 2, loads scene 4 on the first pot, and reads the
// scene page.
TEST(UKeysSnapshot, NamesThePotsObjectsAndTheScenePage) {
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  kelvo::test::LoadConsoleRig(*system, [](kelvo::CRigSetup& work) { kelvo::test::Place(work, 0, 0, 0, 5); });
  kelvo::test::StoreConsoleScene(*system, 4, {200}, "Warm");
  kelvo::test::StoreConsoleScene(*system, 2, {100}, "");
  kelvo::test::HoldAsACommand(*system);
  // The result is kept and asserted only after the release. A failing ASSERT returns at once and
  // would otherwise leave the hold held.
  const MessageCode loaded = system->EntryPoints()->LoadSceneOnSlot(kelvo::kFirstPotSlot, 4, kelvo::pb::HowRun);
  kelvo::test::ReleaseAsACommand(*system);
  ASSERT_EQ(loaded, msg::Done);
  system->Core().Display.DisplayMode = 12;  // the scene page
  // Retries until the console lock is free, since the console's own threads may hold it.
  UKeysSnapshot s = kelvo::testing::TakeWhenFree([&] { return TakeUKeysSnapshot(*system); });
  ASSERT_TRUE(s.taken);
  ASSERT_FALSE(s.pots.empty());
  EXPECT_TRUE(s.pots[0].pinned);
  EXPECT_EQ(s.pots[0].name, "Warm");
  ASSERT_EQ(s.objects.size(), 2u);
  // Objects come in number order, so scene 2 precedes scene 4 even though it was stored second.
  EXPECT_EQ(s.objects[0].number, 2u);  // by number
  EXPECT_FALSE(s.objects[0].named);
  EXPECT_EQ(s.objects[1].name, "Warm");
  // Destroys the console here. It was built after shell and clock, so it would also go before them
  // at the end of the scope.
  system.reset();
}

// A chase pot's flags and the fade timer reach the cell's state and fade lines.
TEST(UKeysSnapshot, ReadsChaseFlagsAndTheFadeTimer) {
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  kelvo::test::LoadConsoleRig(*system, [](kelvo::CRigSetup& work) { kelvo::test::Place(work, 0, 0, 0, 5); });
  kelvo::test::StoreConsoleScene(*system, 4, {200}, "Warm");
  kelvo::test::HoldAsACommand(*system);
  const MessageCode loaded = system->EntryPoints()->LoadSceneOnSlot(kelvo::kFirstPotSlot, 4, kelvo::pb::HowRun);
  kelvo::test::ReleaseAsACommand(*system);
  ASSERT_EQ(loaded, msg::Done);
  kelvo::CPlayback* pb = system->EntryPoints()->Playback(kelvo::kFirstPotSlot);
  ASSERT_NE(pb, nullptr);
  kelvo::PlaybackTimer timer;
  // The timer is read inside the same hold as the snapshot, so no tick can move the fade between
  // the two reads.
  UKeysSnapshot s = TakeAfter(*system, [&] { timer = pb->Timer(0); });
  ASSERT_TRUE(s.taken);
  EXPECT_EQ(s.pots[0].chase_flags, 0u);  // a scene has no chase flags
  EXPECT_EQ(s.pots[0].fade_time, timer.fade_total);
  EXPECT_EQ(s.pots[0].elapsed, timer.fade_elapsed);
  EXPECT_EQ(s.pots[0].delay_done, timer.delay_elapsed >= timer.delay_total);

  // Turning the pot into a chase and setting bits 1 and 4 gives chase flags 1 | 4 = 5.
  s = TakeAfter(*system, [&] {
    pb->Pot.Mode = kelvo::PlaybackKind::kChase;
    pb->Pot.Loop.flags = 0;
    pb->SetChaseFlagBits(1 | 4);
  });
  ASSERT_TRUE(s.taken);
  EXPECT_EQ(s.pots[0].chase_flags, 5u);
  system.reset();
}

// The fixture, parameter, group and effect pages read their lists from the
// console, and a scene pot set to crossfade shows as a crossfader.
TEST(UKeysSnapshot, ReadsThePagesListsAndTheCrossfader) {
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  kelvo::test::LoadConsoleRig(*system, [](kelvo::CRigSetup& work) {
    kelvo::test::Place(work, 0, 0, 0, 5);
    kelvo::test::Place(work, 0, 1, 0, 6);
  });
  CConsoleCore& core = system->Core();
  // Each take retries through TakeWhenFree.
  auto take = [&system] { return kelvo::testing::TakeWhenFree([&] { return TakeUKeysSnapshot(*system); }); };
  // The programmer follows the new rig as after a show load, under what a
  // command holds: the console's refresh reads the programmer meanwhile.
  kelvo::test::HoldAsACommand(*system);
  core.ResizeForRig();
  EXPECT_EQ(CProgrammer::Of(core).CreateEditorSlots(), msg::Done);
  const bool has_selection = CProgrammer::Of(core).WorkingSelection() != nullptr;
  const MessageCode selected =
      has_selection ? CProgrammer::Of(core).WorkingSelection()->Select(system->Rig().Fixtures()->SetAt(0).At(1)) : msg::Error;
  core.Selections.FixtureSet = 0;
  core.Display.DisplayMode = 9;
  kelvo::test::ReleaseAsACommand(*system);
  ASSERT_TRUE(has_selection);
  // Asserted after the release for the same reason as LoadSceneOnSlot's result.
  ASSERT_EQ(selected, msg::Done);
  UKeysSnapshot s = take();
  ASSERT_TRUE(s.taken);
  // The page has 12 cells with panel size code 1 and 20 otherwise.
  const std::size_t cells = s.panel_size_code ? 12 : 20;
  ASSERT_EQ(s.fixtures.size(), cells);
  EXPECT_TRUE(s.fixtures[0].exists && s.fixtures[1].exists);
  EXPECT_FALSE(s.fixtures[0].selected);
  EXPECT_TRUE(s.fixtures[1].selected);
  EXPECT_FALSE(s.fixtures[2].exists);
  CUKeysGrid grid(nullptr);
  grid.SetViewport(840, 70);
  ASSERT_TRUE(grid.UpdateDisplay(s));
  // rfind(x, 0) == 0 is a starts-with test on the cell's text.
  EXPECT_EQ(std::string(grid.Text(0, 1)).rfind("2.Chn2\n" + s.fixtures[1].device_name + "\n", 0), 0u);

  // Entry 1 of the panel control array is what appears as faders[0].
  system->PanelState().PanelControlArray[1] = 128;
  core.Display.DisplayMode = 10;
  s = take();
  ASSERT_EQ(s.parameters.size(), cells);
  ASSERT_EQ(s.faders.size(), cells);
  EXPECT_EQ(s.faders[0], 128);
  // Reset so that later takes read no fader level.
  system->PanelState().PanelControlArray[1] = 0;

  core.Display.DisplayMode = 16;  // the group page names the rig's device types
  s = take();
  ASSERT_EQ(s.device_types.size(), 24u);
  EXPECT_FALSE(s.device_types[0].empty());
  core.Display.DisplayMode = 17;  // the effect page knows the built-in effects
  s = take();
  EXPECT_EQ(s.effect_exists.size(), 25u);

  // The scene is stored again with two levels and loaded again on the first pot.
  kelvo::test::StoreConsoleScene(*system, 4, {200, 0}, "Warm");
  kelvo::test::HoldAsACommand(*system);
  const MessageCode loaded = system->EntryPoints()->LoadSceneOnSlot(kelvo::kFirstPotSlot, 4, kelvo::pb::HowRun);
  kelvo::test::ReleaseAsACommand(*system);
  ASSERT_EQ(loaded, msg::Done);
  core.Display.DisplayMode = 0;
  EXPECT_FALSE(take().pots[0].crossfader);
  // Setting PotMode to 1 is enough for the snapshot to report a crossfader.
  s = TakeAfter(*system, [&] { system->EntryPoints()->Playback(kelvo::kFirstPotSlot)->Pot.PotMode = 1; });
  ASSERT_TRUE(s.taken);
  EXPECT_TRUE(s.pots[0].crossfader);
  system.reset();
}

}  // namespace
