// FAN without a start, GRAB and paste, on the programmer of a
// console core over channels and movers.
#include <gtest/gtest.h>

#include "controller/tests/editor_work_fixture.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "show_data/parameter_codes.h"

namespace {

TEST_F(EditorWork, FanWithoutAStartIsNoSelection) {
  CProgrammer& programmer = CProgrammer::Of(*core);
  EXPECT_EQ(programmer.FanSpread(*programmer.WorkingSelection(), 1, kelvo::kCodeDimmer, 10, 65535), msg::NoSelection);
  EXPECT_EQ(CProgrammer::Of(*core).FanSpread(*CProgrammer::Of(*core).WorkingSelection(), 1, kelvo::kCodeDimmer, 10, 2), msg::NoSelection);
}

TEST_F(EditorWork, PasteLaysTheGrabbedCellsOverTheSelection) {
  BankA(*core)[0].value = 100;
  BankA(*core)[1].value = 50;
  // One fixture grabbed: every selected fixture takes its cells.
  Select({0});
  CProgrammer::Of(*core).GrabEditorOutput(9999, kelvo::kAnyParameter);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CopySource, 0);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CopyCount = 1;
  Select({2, 3});
  CProgrammer::Of(*core).PasteFromCopySource(false);
  EXPECT_EQ(BankB(*core)[2].value, 100);
  EXPECT_EQ(BankB(*core)[3].value, 100);
  EXPECT_FALSE(BankB(*core)[0].HasValue()) << "without keep the grabbed fixture is left out";

  // Two grabbed: each takes the cells at its own distance from the first.
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CopySource = 65535;
  BankA(*core).Clear();
  BankA(*core)[0].value = 100;
  BankA(*core)[1].value = 50;
  Select({0, 1});
  CProgrammer::Of(*core).GrabEditorOutput(9999, kelvo::kAnyParameter);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CopyCount = 2;
  Select({3, 4});
  CProgrammer::Of(*core).PasteFromCopySource(true);
  EXPECT_EQ(BankB(*core)[3].value, 100);
  EXPECT_EQ(BankB(*core)[4].value, 50);
  EXPECT_EQ(BankB(*core)[0].value, 100) << "keep leaves the grabbed fixture its values";
  EXPECT_FALSE(CProgrammer::Of(*core).AlternateArray().HasValues());
}

// Matching paste: the active bank is the source, and only cells of the
// current parameter are laid on; keep gives bank B every lit cell first.
TEST_F(EditorWork, MatchingPasteTakesTheActiveBanksCellsOfTheCurrentParameter) {
  // The paste's closing step can change which bank is active: seed the one active now.
  const auto seed = [&] {
    for (std::uint32_t p = 0; p < 3; ++p)
      CProgrammer::Of(*core).ActiveBank()[MoverCell(0, p)].value = static_cast<std::uint16_t>(200 - 50 * p);
  };
  seed();
  ProgrammerState& editor = ProgrammerTestAccess::Editor(CProgrammer::Of(*core));
  editor.CopySource = MoverCell(0, 0);
  editor.CopyCount = 1;
  Select({Mover(1), Mover(2)});
  CProgrammer::Of(*core).SetCurrentParameter(kelvo::kCodeX);
  CProgrammer::Of(*core).PasteMatchingFromCopySource(false);
  for (std::uint32_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(BankB(*core)[MoverCell(k, 0)].HasValue());
    EXPECT_EQ(BankB(*core)[MoverCell(k, 1)].value, 150);
    EXPECT_FALSE(BankB(*core)[MoverCell(k, 2)].HasValue());
  }
  EXPECT_FALSE(BankB(*core)[MoverCell(0, 0)].HasValue());

  CProgrammer::Of(*core).SetCurrentParameter(kelvo::kNoParameter);
  seed();
  editor.CopySource = MoverCell(0, 0);
  CProgrammer::Of(*core).PasteMatchingFromCopySource(true);
  EXPECT_EQ(BankB(*core)[MoverCell(0, 0)].value, 200) << "keep leaves the source fixture its values";
  EXPECT_EQ(BankB(*core)[MoverCell(2, 0)].value, 200);
  EXPECT_EQ(BankB(*core)[MoverCell(2, 2)].value, 100);
}

// Every cell live on stage comes into bank B whole, over what was there.
TEST_F(EditorWork, AllStageValuesComeIntoBankBWhole) {
  SetStage(1, 80);
  stage_.SelectedValues()[1].TimeIn = 30;
  SetStage(MoverCell(0, 1), 300);
  BankB(*core)[MoverCell(0, 1)].value = 5;
  BankB(*core)[3].value = 10;
  EXPECT_EQ(CObjects::Of(*core).TakeAllStageValues(), msg::Done);
  EXPECT_EQ(BankB(*core)[1].value, 80);
  EXPECT_EQ(BankB(*core)[1].TimeIn, 30u);
  EXPECT_EQ(BankB(*core)[MoverCell(0, 1)].value, 300);
  EXPECT_EQ(BankB(*core)[3].value, 10) << "a cell dark on stage is left";
  EXPECT_FALSE(BankB(*core)[0].HasValue());
}

}  // namespace
