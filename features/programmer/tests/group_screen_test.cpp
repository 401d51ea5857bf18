// The group screen's keys on a core over five channels: the last selection
// brought back, groups selected by number and the keys handed on to the
// editor.
#include <gtest/gtest.h>

#include <utility>

#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/tests/playing_console.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "show_data/fixture_selection.h"

namespace kelvo {
namespace {

class GroupScreen : public test::FiveChannels<test::PlayingConsole> {
 protected:
  // Five channels to group.
  void SetUp() override {
    FiveChannels::SetUp();
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      for (std::uint32_t f = 1; f < 5; ++f) test::Place(work, 0, f, 0, static_cast<std::uint16_t>(5 + f));
    });
    core().ResizeForRig();
  }
  CFixtureCellSelection& selection() { return *CProgrammer::Of(core()).WorkingSelection(); }
  void OpenGroupScreen() {
    core().GoToMode(screen::kGroupSelect, 0, 1);
    core().Path.ObjectTypes[core().Path.LastObjectLevel] = 5;  // Group
  }
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    return core().CallModeHandler(&e);
  }
  void StoreGroupOf(std::uint32_t n, std::initializer_list<std::uint32_t> fixtures) {
    selection().Clear(false);
    for (std::uint32_t f : fixtures) ASSERT_EQ(selection().Select(f), msg::Done);
    ASSERT_EQ(CObjects::Of(core()).StoreGroup(n), msg::GroupStored);
    selection().Clear(false);
  }
};

TEST_F(GroupScreen, LastSelectionBringsBackTheSelectionBeforeTheCurrentOne) {
  OpenGroupScreen();
  EXPECT_EQ(Key(kFnGroup, 1), msg::Error) << "nothing selected before";
  ASSERT_EQ(selection().Select(3), msg::Done);
  ASSERT_EQ(selection().Select(1), msg::Done);
  selection().Clear(true);
  EXPECT_EQ(Key(kFnGroup, 1), msg::Done);
  EXPECT_EQ(selection().Count(), 2u);
  EXPECT_EQ(selection().Order().First(), 3u) << "in the order they were selected";
}

TEST_F(GroupScreen, HighlightAndLowlightSelectTheTypedGroupThenActInTheEditor) {
  StoreGroupOf(2, {1, 4});
  OpenGroupScreen();
  core().SetTypedNumber(2);
  EXPECT_EQ(Key(kFnHighlight), msg::Done);
  EXPECT_TRUE(selection().IsSelected(1));
  EXPECT_TRUE(selection().IsSelected(4));
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(core())).Highlight, 1) << "the key went on to the editor";
  EXPECT_EQ(core().Entry.TypedNumber, keypad::kNoNumber);

  // LOWLIGHT lets go of SHIFT and spends the number, whether the group is
  // there or not; a missing one is answered.
  for (const auto& [group, answer] : {std::pair{2, msg::Done}, std::pair{9, msg::RecordNotFound}}) {
    OpenGroupScreen();
    core().ClearNumberSelection();
    core().Keys->SetShift(true);
    core().SetTypedNumber(static_cast<std::uint16_t>(group));
    EXPECT_EQ(Key(kFnLowlight), answer) << group;
    EXPECT_FALSE(core().ShiftHeld()) << group;
    EXPECT_EQ(core().Entry.TypedNumber, keypad::kNoNumber) << group;
  }
}

}  // namespace
}  // namespace kelvo
