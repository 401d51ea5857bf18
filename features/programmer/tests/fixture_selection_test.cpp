// The fixture selection keys on a console core over a small rig: number
// keys, NEXT, PREV, PLUS and MINUS and typed numbers make the selection.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "controller/tests/panel_keys_fixture.h"

namespace {

// Events through the console's dispatch as the PC's grids post them.
void Post(PanelKeys& t, std::initializer_list<InputEvent> events) {
  // Each event is a loop copy, so the dispatch receives a pointer to a local that lasts only for
  // that one call.
  for (InputEvent e : events) t.core->DispatchInputEvent(&e);
}

// Each case starts from an empty selection with kind 0 (channels), runs its keys, and then
// compares the selection in order against the expected numbers.
TEST_F(PanelKeys, SelectionSequences) {
  struct Case {
    const char* name;
    std::function<void(PanelKeys&)> keys;
    std::vector<std::uint32_t> selected;
  };
  const std::vector<Case> cases = {
      {"number keys add", [](PanelKeys& t) { EXPECT_EQ(t.Key(kFnUKey, 2), msg::Done); EXPECT_EQ(t.Key(kFnUKey, 4), msg::Done); }, {2, 4}},
      {"a second press removes",
       [](PanelKeys& t) { EXPECT_EQ(t.Key(kFnUKey, 2), msg::Done); EXPECT_EQ(t.Key(kFnUKey, 4), msg::Done); EXPECT_EQ(t.Key(kFnUKey, 2), msg::Done); }, {4}},
      {"SHIFT selects on from the one after the last",
       [](PanelKeys& t) {
         // With channel 1 selected, SHIFT plus key 5 fills in from channel 2 up to 5; the
         // selection lists them in the order 5, 4, 3, 2 after 1.
         EXPECT_EQ(t.Key(kFnUKey, 1), msg::Done);
         t.core->Keys->SetShift(true);
         EXPECT_EQ(CProgrammer::Of(*t.core).SelectFixturesByKey(5, true, true), msg::Done);
         t.core->Keys->SetShift(false);
       },
       {1, 5, 4, 3, 2}},
      {"MINUS removes until PLUS",
       [](PanelKeys& t) {
         EXPECT_EQ(t.Key(kFnUKey, 1), msg::Done); EXPECT_EQ(t.Key(kFnUKey, 2), msg::Done); EXPECT_EQ(t.Key(kFnUKey, 3), msg::Done);
         // Channels 1, 2 and 3 are selected before key 3 turns on remove mode; the typed 2 is then
         // removed when PLUS is pressed, and the typed 5 is added by the level key.
         EXPECT_EQ(t.Key(kFnPrevNext, 3), msg::Done);
         t.Digit(2);
         EXPECT_EQ(t.Key(kFnPrevNext, 2), msg::Done);  // PLUS takes the typed number out first
         t.Digit(5);
         EXPECT_EQ(t.Key(kFnLevel, 2), msg::Done);
       },
       {1, 3, 5}},
      {"a typed number", [](PanelKeys& t) { t.Digit(3); EXPECT_EQ(t.Key(kFnLevel, 2), msg::Done); }, {3}},
      {"a typed THRU range downwards",
       [](PanelKeys& t) { t.Digit(5); EXPECT_EQ(t.Key(kFnKeypad, 75), msg::Done); t.Digit(2); EXPECT_EQ(t.Key(kFnLevel, 2), msg::Done); },
       {5, 4, 3, 2}},
      {"a touch on the PC's channel grid, which carries no press bit",
       [](PanelKeys& t) { Post(t, {{kFnUKey, 3, 3, 0}}); },
       {3}},
      {"a drag across the channel grid takes every channel from touch-down to touch-up",
       [](PanelKeys& t) { Post(t, {{kFnUKey, 5, 2, 0}, {kFnUKey, 1, 2, 0}}); },
       {3, 4, 5, 1}},
      {"a touch on the Extra grid's label works on the extras",
       [](PanelKeys& t) { Post(t, {{kFnSelectionKind, 2, 0, 0}, {kFnGridTouch, 1, 1, 0}}); },
       {201}},
      {"NEXT wraps to the first of the set",
       [](PanelKeys& t) { EXPECT_EQ(t.Key(kFnUKey, 6), msg::Done); EXPECT_EQ(t.Key(kFnPrevNext, 1), msg::Done); }, {1}},
      {"PREV wraps to the last of the set",
       [](PanelKeys& t) { EXPECT_EQ(t.Key(kFnUKey, 1), msg::Done); EXPECT_EQ(t.Key(kFnPrevNext, 0), msg::Done); }, {6}},
      {"NEXT with SHIFT adds",
       [](PanelKeys& t) {
         EXPECT_EQ(t.Key(kFnUKey, 2), msg::Done);
         t.core->Keys->SetShift(true);
         // The NEXT event is built with the key-event flag and sent straight to OnFixtureStepKey;
         // with SHIFT held, it adds channel 3 after 2 rather than moving to it.
         InputEvent next{kFnPrevNext, 1, 0, event_flags::kKeyEvent};
         EXPECT_EQ(CProgrammer::Of(*t.core).OnFixtureStepKey(&next), msg::Done);
         t.core->Keys->SetShift(false);
       },
       {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing before each case keeps one case's selection, or a remove mode it left on, from
    // leaking into the next.
    core->ClearSelection(0);
    EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
    c.keys(*this);
    EXPECT_EQ(Selected(), c.selected);
    // No case may end with remove mode still on.
    EXPECT_FALSE(CProgrammer::Of(*core).WorkingSelection()->RemoveMode());
  }
}


TEST_F(PanelKeys, NumberKeysNeedASetAndAFixture) {
  // With no selection kind chosen, a number key returns NoSelection.
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(1, true, true), msg::NoSelection);
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  // Kind 1 means spots; spot 2 has no fixture, while spot 1 is reported as 101 and puts a
  // parameter on wheel page 5.
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(2, true, true), msg::IllegalFixture) << "spot 2 is empty";
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(1, true, true), msg::Done);
  EXPECT_EQ(Selected(), (std::vector<std::uint32_t>{101}));
  // The fixture's parameters went onto the wheels.
  EXPECT_TRUE(CProgrammer::Of(*core).WheelPages().IsPlaced(5));
}

TEST_F(PanelKeys, HighlightAndRemDimStepThroughTheSelection) {
  struct Step {
    const char* name;
    // Each step runs its setup on the same selection of five fixtures.
    std::function<void(PanelKeys&)> setup;  // after channels 2, 4, 5, spot 1 and extra 1 are selected
    std::vector<std::uint32_t> keys;        // 1 NEXT, 0 PREV
    std::vector<std::uint32_t> stepped;     // the fixture reached after each
  };
  const auto highlight = [](PanelKeys& t) {
    ProgrammerTestAccess::Editor(CProgrammer::Of(*t.core)).Highlight = 1;
    ProgrammerTestAccess::Editor(CProgrammer::Of(*t.core)).FlashState = 128;  // as the HIGHLIGHT key leaves it
  };
  const std::vector<Step> steps = {
      {"inside the set, then on across the sets", highlight,
       {1, 1, 1, 1, 1}, {4, 5, 101, 201, 2}},
      {"PREV swaps channels and spots and never enters the extras", highlight,
       {0, 0, 0, 0}, {5, 4, 2, 101}},
      {"Rem. Dim stops only at the fixtures it dims",
       [](PanelKeys& t) {
         t.core->GoToMode(screen::kRemDim, 0, 1);
         ProgrammerTestAccess::Editor(CProgrammer::Of(*t.core)).RemDimEdits[3].value = 100;  // channel 4
         ProgrammerTestAccess::Editor(CProgrammer::Of(*t.core)).RemDimEdits[6].value = 100;  // spot 1
       },
       {1, 1, 1}, {4, 101, 4}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The reset, the cleared Rem. Dim edits and the zeroed stepping flag stop one step's state
    // from carrying into the next.
    core->HomeReset(1);
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).RemDimEdits.Clear();
    core->PanelKeys.Stepping = 0;
    EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
    for (std::uint32_t n : {2, 4, 5}) EXPECT_EQ(Key(kFnUKey, n), msg::Done);
    EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(rig_.FixtureAt(1, 0)), msg::Done);
    EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(rig_.FixtureAt(2, 0)), msg::Done);
    // Stepping starts from channel 2, so the first NEXT in the step list reaches channel 4.
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).SteppedFixture = rig_.FixtureAt(0, 1);
    s.setup(*this);
    std::vector<std::uint32_t> reached;
    for (std::uint32_t k : s.keys) {
      EXPECT_EQ(Key(kFnPrevNext, k), msg::Done);
      // The stepped fixture is read after every key and turned into its reported number, such as
      // 101 for spot 1.
      reached.push_back(Number(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).SteppedFixture));
    }
    EXPECT_EQ(reached, s.stepped);
    // Stepping moves only the stepped fixture and never changes the five selected ones.
    EXPECT_EQ(Selected().size(), 5u) << "stepping keeps the selection";
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight = 0;
  }
  // One fixture alone moves on to its neighbour, wrapping in its set.
  core->HomeReset(1);
  core->PanelKeys.Stepping = 0;
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  // With only channel 6 selected under highlight, NEXT wraps within the channels and replaces the
  // selection with channel 1.
  EXPECT_EQ(Key(kFnUKey, 6), msg::Done);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight = 1;
  EXPECT_EQ(Key(kFnPrevNext, 1), msg::Done);
  EXPECT_EQ(Selected(), (std::vector<std::uint32_t>{1}));
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight = 0;
  core->ClearSelection(1);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight = 1;
  // With nothing selected, highlight stepping returns NoSelection.
  EXPECT_EQ(Key(kFnPrevNext, 1), msg::NoSelection);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight = 0;
}

TEST_F(PanelKeys, FullRaisesTheSelectedChannels) {
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  Digit(2);
  // Typing 2 and then pressing level key 2 sets the selected channel to full, 255, in cell 1;
  // channel 1 in cell 0 stays empty.
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 255);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  // Level key 0 is ZERO, which writes 1 as the lowest level that still counts as set.
  EXPECT_EQ(Key(kFnLevel, 0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 1) << "ZERO is \"zr\"";
}

}  // namespace
