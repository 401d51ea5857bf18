// What the loads bring into the programmer: looks, stored and built-in
// effects and the stage levels; the lit fixtures selected.
#include <gtest/gtest.h>

#include <vector>

#include "controller/tests/editor_work_fixture.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "features/store/store.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/show_header.h"
#include "features/store/tests/store_test_access.h"
#include "tables/builtin_effects.h"

namespace {

using kelvo::LprRecord;

// A look loaded while no cue is on the editor playback: bank B starts as a
// copy of bank A, then the stored cells replace theirs.
TEST_F(EditorWork, LoadingALookOverwritesACopyOfTheProgrammer) {
  // The store state is read straight from the store so the typed name can be set and the edited
  // object name read back after the load.
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  Select({0});
  // A 16-bit 0xC800 written with overwrite on reaches the 8-bit dimmer as its high byte, 0xC8 =
  // 200, the value expected from the look further on.
  ASSERT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kCodeDimmer, 0xC800, true, nullptr), msg::Done);
  // The typed text names scene 7 as it is stored; EditedObjectName later shows that the load
  // brought this name back.
  store.TypedText = "Warm";
  ASSERT_EQ(CStore::Of(*core).StoreScene(7), msg::SceneStored);
  store.TypedText.clear();
  CProgrammer::Of(*core).ClearEditor(false);
  // Bank A gets known values and bank B is emptied, so the copy is visible: cell 1 of bank B comes
  // out 20 from bank A, while cell 0 takes the look's 200.
  BankA(*core)[0].value = 10;
  BankA(*core)[1].value = 20;
  BankB(*core).Clear();
  // Scene 7 of list 0 is found in the directory by its number; the handle is used for both the
  // load and the add below.
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kScene, 0, 7);
  ASSERT_EQ(CProgrammer::Of(*core).LoadLookIntoEditor(h), msg::Done);
  EXPECT_EQ(BankB(*core)[0].value, 200);
  EXPECT_EQ(BankB(*core)[1].value, 20);
  EXPECT_EQ(store.EditedObjectName, "Warm");
  // The load buffer takes a look without touching the banks.
  BankB(*core)[0].value = 33;
  // AddLookToEditor fills only the load buffer, so bank B keeps the 33 written just before it.
  ASSERT_EQ(CProgrammer::Of(*core).AddLookToEditor(h), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).LoadBuffer()[0].value, 200);
  EXPECT_EQ(BankB(*core)[0].value, 33);
}

// An unpack limited to the selected cells leaves only the cells the look
// stores selected.
TEST_F(EditorWork, SelectedOnlyUnpackDeselectsTheCellsTheLookLacks) {
  Select({0});
  ASSERT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kCodeDimmer, 0xC800, true, nullptr), msg::Done);
  // The stored look holds only cell 0, at 200, since that is the only cell selected when it is
  // stored.
  ASSERT_EQ(CStore::Of(*core).StoreScene(7), msg::SceneStored);
  const ObjectHandle h = dir_.FindObject(CObjectDirectory::kScene, 0, 7);
  // The pin gives direct access to the record bytes and is released by UnpinRecord only after the
  // unpack has read them.
  std::uint8_t* record = dir_.PinRecord(h);
  ASSERT_NE(record, nullptr);
  CObjectDirectory::Entry entry;
  // The entry supplies the record size that bounds the LprRecord view.
  ASSERT_TRUE(dir_.ReadEntry(h, entry));
  kelvo::CFixtureCellSelection& selection = *CProgrammer::Of(*core).WorkingSelection();
  // The selection is reset to cells 0, 1 and 2, so the unpack has two selected cells that the look
  // does not store.
  selection.ClearCells();
  for (const std::uint16_t c : {0, 1, 2}) EXPECT_EQ(selection.SelectCell(c), msg::Done);
  kelvo::ParamValueArray out;
  ASSERT_EQ(out.Init(static_cast<std::uint16_t>(rig_.CellCount()), nullptr), msg::Done);
  // The 0x01 flag is the one this test passes for a selected-only unpack into a fresh array sized
  // to the rig's cell count.
  CProgrammer::Of(*core).UnpackLookIntoArray(out, LprRecord(record, entry.record_size), 0, 0x01);
  dir_.UnpinRecord(record);
  EXPECT_EQ(out[0].value, 200);
  EXPECT_TRUE(selection.IsCellSelected(0));
  EXPECT_FALSE(selection.IsCellSelected(1));
  EXPECT_FALSE(selection.IsCellSelected(2));
  // A cell count of 1 shows that cells 1 and 2 were removed from the selection, not just reported
  // as unselected.
  EXPECT_EQ(selection.CellCount(), 1);
}

TEST_F(EditorWork, MissingCueLookPresetsTheCueTimes) {
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  // There is no record 30005, yet the load still presets the editor times: entries 1 and 2 take
  // the default time for kind 6, while time 0 and the delay of entry 2 stay all ones.
  EXPECT_EQ(CProgrammer::Of(*core).LoadObjectIntoEditor(1, 30005), msg::RecordNotFound);
  const std::uint32_t cue_time = kelvo::KindDefaultTime(show_header, 6);
  EXPECT_EQ(store.EditorTimes[1].time, cue_time);
  EXPECT_EQ(store.EditorTimes[2].time, cue_time);
  EXPECT_EQ(store.EditorTimes[0].time, 0xFFFFFFFFu);
  EXPECT_EQ(store.EditorTimes[2].delay, 0xFFFFFFFFu);
}

TEST_F(EditorWork, BuiltInEffectsByNumber) {
  const struct {
    std::uint32_t n;
    const char* name;
  } cases[] = {{49, "Circle"}, {51, "Fly Out"}, {52, "Scissor"}, {57, "Mag  Yel"}, {68, "Frost Pulse"}};
  for (const auto& c : cases) {
    ASSERT_NE(automatic::BuiltInEffectName(c.n), nullptr) << c.n;
    EXPECT_STREQ(automatic::BuiltInEffectName(c.n), c.name);
    const std::vector<std::uint8_t>* r = automatic::BuiltInEffectRecord(c.n);
    ASSERT_NE(r, nullptr);
    // The const_cast only lets LprRecord view the table's bytes; the test only reads them.
    LprRecord look(const_cast<std::uint8_t*>(r->data()), static_cast<std::uint32_t>(r->size()));
    EXPECT_EQ(look.Type(), 4u);
    // Effect 51 is the single case with time 100 and library type 0; every other listed effect has
    // time 200 and library type 9999.
    EXPECT_EQ(look.Time(2), c.n == 51 ? 100u : 200u);
    EXPECT_EQ(look.Time(1), 0xFFFFFFFFu);
    EXPECT_EQ(look.LibType(), c.n == 51 ? 0u : 9999u);
  }
  // Numbers just outside the table's range and in its gaps have no built-in record.
  for (std::uint32_t n : {48u, 69u, 72u, 73u}) EXPECT_EQ(automatic::BuiltInEffectRecord(n), nullptr) << n;
  // Numbers 70 and 5 have no built-in record here, and loading either returns RecordNotFound.
  EXPECT_EQ(CProgrammer::Of(*core).LoadEffectIntoEditor(70), msg::RecordNotFound);
  EXPECT_EQ(CProgrammer::Of(*core).LoadEffectIntoEditor(5), msg::RecordNotFound);
}

// "Scissor" over three movers: records 0, 1, 2 in selection order, the odd
// one half a cycle later; the 23rd record brings X and Y values.
TEST_F(EditorWork, ScissorGivesEachFixtureItsOwnRecord) {
  // Three movers are selected in order, and only mover 0's Y cell has a stage level, 90.
  Select({Mover(0), Mover(1), Mover(2)});
  SetStage(MoverCell(0, 2), 90);
  ASSERT_EQ(CProgrammer::Of(*core).LoadEffectIntoEditor(52), msg::Done);
  kelvo::ParamValueArray& bank = BankB(*core);
  // Offsets follow the selection position: records 0 and 2 share offset 0, and record 1 alone
  // takes 8388607.
  const std::uint32_t offsets[] = {0, 8388607, 0};
  for (std::uint32_t k = 0; k < 3; ++k) {
    const kelvo::CellValue& y = bank[MoverCell(k, 2)];
    EXPECT_EQ(y.effect.Prim, kelvo::wave::kCos) << k;
    EXPECT_EQ(y.effect.Offset, offsets[k]) << k;
    EXPECT_EQ(y.effect.Size, 16383);
    EXPECT_EQ(y.effect.Loops, 255);
    EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsCellSelected(MoverCell(k, 2)));
    // The records used for the three movers carry Y but no X, so no X cell gets a value.
    EXPECT_FALSE(bank[MoverCell(k, 1)].HasValue()) << "record " << k << " has no X";
  }
  // An effect cell with no level of its own takes the stage level: 90 for mover 0, and 1 for mover
  // 1, whose stage is dark.
  EXPECT_EQ(bank[MoverCell(0, 2)].value, 90) << "a dark value takes the stage's";
  EXPECT_EQ(bank[MoverCell(1, 2)].value, 1) << "or 1 when the stage is dark too";

  // The built-in record is read directly to check record 22, which the three selected movers never
  // reach.
  const std::vector<std::uint8_t>* r = automatic::BuiltInEffectRecord(52);
  const LprRecord look(const_cast<std::uint8_t*>(r->data()), static_cast<std::uint32_t>(r->size()));
  ASSERT_EQ(kelvo::EffectBody::FixtureCount(look.Body(), look.BodyLength()), 28);
  kelvo::CellValue x, y;
  // GetParameter returns non-zero when record 22 holds the parameter, filling x and y.
  ASSERT_NE(kelvo::EffectBody::GetParameter(look.Body(), look.BodyLength(), 22, kelvo::kCodeX, x), 0u);
  ASSERT_NE(kelvo::EffectBody::GetParameter(look.Body(), look.BodyLength(), 22, kelvo::kCodeY, y), 0u);
  EXPECT_EQ(x.value, 32768);
  EXPECT_EQ(y.value, 33024);
  EXPECT_EQ(y.effect.Rate, 135);
  EXPECT_EQ(y.effect.Offset, 11259562u);
  EXPECT_EQ(y.effect.Size, 11519);
}

TEST_F(EditorWork, CaptureTakesTheStageLevelsOfTheSelectedCells) {
  Select({0, 2});
  // After fixtures 0 and 2 are selected, only their dimmer cells stay in the working selection.
  CProgrammer::Of(*core).WorkingSelection()->SelectParameterCells(kelvo::kCodeDimmer);
  SetStage(0, 40);
  SetStage(2, 70);
  // Cell 1 is lit at 99 but not selected, so the capture must leave it empty.
  SetStage(1, 99);
  CProgrammer::Of(*core).CaptureSelectedLevels();
  EXPECT_EQ(BankA(*core)[0].value, 40);
  EXPECT_EQ(BankA(*core)[2].value, 70);
  EXPECT_FALSE(BankA(*core)[1].HasValue());
  // The capture also sets the wheel base of cell 2 and marks fixture 2, just as a level set by
  // hand would.
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).WheelBase[2], 70);
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(2));
}

// Fixtures lit from stage level 3 join the selection.
TEST_F(EditorWork, LitFixturesStartAtStageLevelThree) {
  SetStage(0, 2);
  SetStage(1, 3);
  // Cell 0 at 2 stays below the threshold, while cell 1 at 3 and a mover at 200 are lit.
  SetStage(MoverCell(0, 0), 200);
  CProgrammer::Of(*core).SelectLitFixtures();
  EXPECT_FALSE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(0));
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(1));
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Mover(0)));
  // Selecting lit fixtures sets the selection's changed flag.
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->Changed());
}

}  // namespace
