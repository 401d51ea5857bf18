// The main panel keys on a console core over a small rig: page arithmetic,
// the channel keys, the wheels and the object keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "controller/tests/panel_keys_fixture.h"

namespace {

TEST(PageSteps, UKeysAndBlocksForEveryPanelSize) {
  struct Row {
    std::uint32_t code, flag_clear, page1, page2, page3, block;
  };
  const Row rows[] = {{0, 20, 20, 20, 20, 20}, {1, 24, 12, 24, 24, 12}, {2, 48, 24, 48, 48, 12},
                      {3, 72, 36, 72, 72, 12}, {4, 96, 48, 96, 96, 12}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(UKeysPerPage(r.code, 1, false), r.flag_clear);
    EXPECT_EQ(UKeysPerPage(r.code, 1, true), r.page1);
    EXPECT_EQ(UKeysPerPage(r.code, 2, true), r.page2);
    EXPECT_EQ(UKeysPerPage(r.code, 3, true), r.page3);
    EXPECT_EQ(FaderBlock(r.code), r.block);
  }
}

TEST(PageSteps, PagesAndBlocksWrapAtBothEnds) {
  // 60 entries, 24 a page in blocks of 12: pages 0..2, the last one half full.
  const PageGeometry g{60, 24, 12, 24};
  struct Step {
    bool up, blocks;
    PageRecord after;
  };
  const Step steps[] = {
      {true, false, {1, 0}},  {true, false, {2, 0}},  {true, false, {0, 0}},  // wraps to page 0
      {false, false, {2, 0}},                                               // down wraps to the last
      {false, true, {1, 1}},                                                // back into page 1's last block
      {false, true, {1, 0}},  {true, true, {1, 1}},   {true, true, {2, 0}},   // block steps cross pages
      {true, true, {0, 0}},                                                 // past the last entry
      {false, true, {2, 0}},                                                // the partial page's one block
  };
  PageRecord r;
  for (const Step& s : steps) {
    StepPage(r, g, s.up, s.blocks);
    EXPECT_EQ(r, s.after) << (s.up ? "up" : "down") << (s.blocks ? " block" : " page");
  }
  PageRecord none{3, 1};
  StepPage(none, PageGeometry{0, 24, 12, 24}, true, false);
  EXPECT_EQ(none, (PageRecord{0, 0}));
}

TEST(PageSteps, RangeRecords) {
  const RangeRecord up = MakeRangeRecord(3, 7, false);
  EXPECT_EQ(up.Current, 3);
  EXPECT_EQ(up.Last, 7);
  EXPECT_EQ(up.Step, 1);
  const RangeRecord down = MakeRangeRecord(-1, 4, true);
  EXPECT_EQ(down.Current, 3);
  EXPECT_EQ(down.Step, 0);
  EXPECT_EQ(MakeRangeRecord(9, 2, true).Step, -1);
}

TEST_F(PanelKeys, ChannelKeyOpensTheEditorOnItsSet) {
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(core->Modes.CurrentSubMode, 1) << "spots";
  EXPECT_EQ(core->Selections.FixtureSet, 1);
  core->GoToMode(screen::kMain, 0, 0);
  InputEvent bad{kFnSelectionKind, 3, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->OnSelectionKindKey(&bad), msg::IllegalSet);
}

// A digit on the main screen starts a selection in the set used last and is
// typed there; with no set used yet it is an illegal key.
TEST_F(PanelKeys, DigitOnTheMainScreenStartsASelectionInTheLastSet) {
  EXPECT_EQ(Key(kFnKeypad, 61 + 3), msg::IllegalKey);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  core->GoToMode(screen::kMain, 0, 0);
  Digit(3);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(core->Selections.FixtureSet, 1);
  EXPECT_EQ(core->Entry.TypedNumber, 3);
}

TEST_F(PanelKeys, LiveDisplayOpensTheFixtureScreenAndEndsOnLeavingIt) {
  EXPECT_EQ(Key(kFnDisplay, 0), msg::Done);
  EXPECT_EQ(core->Flags.ViewFlag, 1);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(core->Selections.FixtureSet, 1) << "spots, with no set chosen before";
  core->GoToMode(screen::kScene, 0, 1);
  EXPECT_EQ(core->Flags.ViewFlag, 0);
  // The argument 1 form opens display select.
  core->HomeReset(1);
  EXPECT_EQ(Key(kFnDisplay, 1), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kDisplaySelect);
  EXPECT_EQ(core->Flags.ViewFlag, 0);
}

// The live display shows four spots a page: PAGE steps through the spots'
// pages and wraps at both ends.
TEST_F(PanelKeys, PageStepsTheLiveDisplayThroughTheSpots) {
  for (std::uint32_t k = 1; k < 6; ++k) kelvo::test::Place(rig_, 1, k, 0, 30 + k);
  ASSERT_EQ(rig_.Commit(), msg::Done);
  EXPECT_EQ(Key(kFnDisplay, 0), msg::Done);
  ASSERT_EQ(core->Selections.FixtureSet, 1);
  core->Display.DisplayMode = 9;
  const struct {
    std::uint32_t up;
    std::uint8_t page;
  } steps[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (const auto& s : steps) {
    EXPECT_EQ(core->PageCurrentList(s.up != 0, false), msg::Done);
    EXPECT_EQ(core->SpotPage, s.page) << (s.up ? "up" : "down");
  }
}

// What the console asks of the PC view.
struct ViewRecorder : NullShellPort {
  void CloseMapGrid() override { ++maps_closed; }
  void SendDisplayScroll(std::uint32_t display, std::uint32_t axis, std::int32_t delta) override {
    scrolls.push_back({display, axis, delta});
  }
  struct Scroll {
    std::uint32_t display, axis;
    std::int32_t delta;
    bool operator==(const Scroll&) const = default;
  };
  int maps_closed = 0;
  std::vector<Scroll> scrolls;
};

TEST_F(PanelKeys, ResetClosesThePcMapGrid) {
  ViewRecorder view;
  IShellPort* const own = core->Services.Shell;
  core->Services.Shell = &view;
  core->GoToMode(screen::kScene, 0, 1);
  EXPECT_EQ(Key(kFnReset, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(view.maps_closed, 1);
  core->Services.Shell = own;
}

TEST_F(PanelKeys, ScrollWheelsScrollThePcDisplays) {
  ViewRecorder view;
  IShellPort* const own = core->Services.Shell;
  core->Services.Shell = &view;
  core->Display.DisplayScrollFlag = 1;
  core->BuildSoftKeyBar();
  InputEvent turn{kFnWheel, 1, -2, event_flags::kKeyEvent};
  EXPECT_EQ(core->HandleWheel(&turn), msg::Done);
  // A wheel held pressed scrolls sideways; on the Qlist screen the turn also
  // goes back one screen.
  core->GoToMode(screen::kMain, 0, 1);
  core->GoToMode(screen::kQlist, 0, 1);
  core->Keys->Set(kFnWheelPress, 2, true);
  turn = {kFnWheel, 2, 3, event_flags::kKeyEvent};
  EXPECT_EQ(core->HandleWheel(&turn), msg::Done);
  core->Keys->Set(kFnWheelPress, 2, false);
  EXPECT_EQ(view.scrolls, (std::vector<ViewRecorder::Scroll>{{1, 0, -2}, {5, 1, 3}}));
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  core->Services.Shell = own;
}

TEST_F(PanelKeys, ObjectKeysOpenTheirScreens) {
  struct Case {
    std::uint8_t code;
    std::uint32_t argument;
    screen::Id mode;
    std::uint32_t type;
  };
  const Case cases[] = {{kFnScene, 0, screen::kScene, 1},  {kFnChase, 0, screen::kChase, 2}, {kFnCue, 0, screen::kCue, 10},
                        {kFnQlist, 0, screen::kQlist, 9}, {kFnLib, 1, screen::kLibraryCategory, 4},  {kFnEffect, 0, screen::kEffectStoreOptions, 6},
                        {kFnGroup, 0, screen::kGroupSelect, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    core->HomeReset(1);
    EXPECT_EQ(Key(c.code, c.argument), msg::Done);
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.mode);
    EXPECT_EQ(core->Path.ObjectTypes[core->Path.LastObjectLevel], c.type);
    EXPECT_EQ(core->Path.ObjectNumbers[core->Path.LastObjectLevel], -1);
    if (c.code == kFnLib) {
      EXPECT_EQ(core->Path.SelectedLibraryBank, 1u);
    }
  }
}

TEST_F(PanelKeys, ObjectKeysNeedTheProgrammingRight) {
  users_.SetCurrent(UserTable::kOperator);
  // EFFECT always asks for the right, the others only in the editor.
  EXPECT_EQ(Key(kFnEffect, 0), msg::AccessDenied);
  EXPECT_EQ(Key(kFnScene, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kScene);
  core->HomeReset(1);
  core->Flags.EditFlag = 1;
  EXPECT_EQ(Key(kFnScene, 0), msg::AccessDenied);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
}

TEST_F(PanelKeys, HelpModeShowsTheTextAndActsNot) {
  core->Help.State = 1;
  EXPECT_EQ(Key(kFnLock, 1), msg::Done);
  EXPECT_EQ(Key(kFnLock, 1, false), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 0);
  core->Help.State = 1;
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  // The playback number screen's range key.
  core->GoToMode(screen::kPlaybackNumber, 0, 1);
  core->Help.State = 1;
  EXPECT_EQ(Key(kFnShiftOn, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kPlaybackNumber);
}

}  // namespace
