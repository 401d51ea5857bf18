// The setup screens' cells for a small patched rig, read back as the painter
// labels them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "composers/panel_composer.h"
#include "controller/console_core.h"
#include "features/patch/patch.h"
#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "features/programmer/programmer.h"
#include "renderer/cell_grid.h"
#include "show_data/containers.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace {

// Single glyph bytes, compared as they stand against the labels. In the cases below, kPort1 comes
// right before a three-digit address such as 001.
const std::string kPort1 = "\x8f";
const std::string kPort2 = "\x90";

// Channels 1..12 on addresses 1..12 (channel 3 also on 13), a mover as
// spot 1 at address 101 and a second mover unpatched as spot 2.
class PatchDisplays : public ::testing::Test {
 protected:
  // The rig is built and committed before the core is made, because the core's dependencies take
  // the rig's cell and fixture counts. The patch edit is begun last, once the core exists, and it
  // is what gives the patch displays a working copy.
  PatchDisplays() {
    show_header.SetDefaults();
    panel.PageSizeMode = 0;
    panel.FaderLayout = 3;
    // Channel k+1 goes on zero-based address k, so cell i of an address page and channel i+1 share
    // the label number i+1.
    for (std::uint32_t k = 0; k < 12; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    // Patches a second address for channel 3, zero-based 12. This is why display 26 reads "13.Ch3"
    // and display 25 counts "X2".
    EXPECT_EQ(rig_.PatchFixture(0, 2, 0, 12), msg::Done);
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    mover_ = mover;
    // Three bytes copy "Mv" with its end byte; the labels "2.Mv" and "104.Mv1" are built from this
    // short name.
    std::memcpy(rig_.Library()->Slot(mover).ShortName, "Mv", 3);
    // Spot 1 goes on zero-based address 100, so its addresses start at 101 on page 5 of the
    // parking test.
    kelvo::test::Place(rig_, 1, 0, mover, 100);
    // Spot 2 gets no address, so it is the unpatched spot that display 25 shows with "***".
    kelvo::test::Place(rig_, 1, 1, mover);
    EXPECT_EQ(rig_.Commit(), msg::Done);
    EXPECT_EQ(park_.Resize(2048), msg::Done);
    ConsoleCoreDeps deps;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.rig = &rig_;
    deps.output_stage = &stage_;
    deps.park_mask = &park_;
    deps.panel = &panel;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    EXPECT_EQ(rig_.RebuildSerialCopy(), msg::Done);
    EXPECT_EQ(CPatch::Of(*core).BeginPatchEdit(), msg::Done);
    Page(0);
  }

  // Page p shows numbers p*20+1 to p*20+20. Page 25 sets the first number to 501, so cell 11 reads
  // "512.".
  void Page(std::uint8_t page) {
    core->PageBytes.Page = page;
    core->Screen.Grid.FirstNumber = page * 20 + 1;
  }
  void Compose(std::uint32_t display) { CPanelComposer::Of(*core).ComposePanelState(display, redraw::kScreen); }
  // Renders cell i the way the painter labels it: its number counted from FirstNumber, a dot, then
  // the cell's text. The buffer holds kCellLabelMax characters plus the end byte.
  std::string Label(std::uint32_t i) const {
    char out[kCellLabelMax + 1];
    GridCellLabel(core->Screen.Grid.Cells[i], i, core->Screen.Grid.FirstNumber, out);
    return out;
  }
  bool Flag(std::uint32_t i, std::uint32_t flag) const { return core->Screen.Grid.Cells[i].Flags & flag; }

  // live_ is declared first so that it is constructed before rig_, which is built from it.
  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  kelvo::CDmxOutputStage stage_{6};
  kelvo::CBitArray park_;
  CPanelControlState panel;
  kelvo::ShowHeader show_header;
  // Declared last so it is destroyed first, before the rig, stage, park mask, panel and header
  // whose addresses it was given.
  std::unique_ptr<CConsoleCore> core;
  std::uint16_t mover_ = 0;
};

// Display 23 joins name and address with a slash. Display 25 puts the address on a second line and
// adds the count only when a fixture has more than one main address. Display 28 leaves the second
// line blank.
TEST_F(PatchDisplays, FixtureCellsOfTheThreeModes) {
  struct Case {
    std::uint8_t set;
    std::uint32_t display;
    std::uint32_t cell;
    std::string label;
  };
  for (const Case& c : {
           Case{0, 23, 0, "1.Ch/" + kPort1 + "001"},
           Case{0, 25, 0, "1.Ch\n" + kPort1 + "001"},     // one address: no count
           Case{0, 25, 2, "3.Ch X2\n" + kPort1 + "003"},  // two main addresses
           Case{1, 23, 1, "2.Mv"},                         // unpatched: the name alone
           Case{1, 25, 1, "2.Mv\n***"},
           Case{0, 28, 0, "1.Ch\n"},
       }) {
    // Tags each failure with the expected label, which is what tells the cases apart.
    SCOPED_TRACE(c.label);
    core->Selections.FixtureSet = c.set;
    Compose(c.display);
    EXPECT_EQ(Label(c.cell), c.label);
  }
  // Set 0 has twelve channels, so cell 12 is past its end, yet it is still numbered and not
  // flagged empty.
  core->Selections.FixtureSet = 0;
  Compose(23);
  EXPECT_EQ(Label(12), "13.") << "an empty slot keeps its number";
  EXPECT_FALSE(Flag(12, kCellEmpty));

  // Without a set 23 draws nothing while 25 and 28 show the spots; the
  // spots end at their slot count.
  core->Selections.FixtureSet = 255;
  Compose(23);
  EXPECT_EQ(Label(0), "1.");
  Compose(28);
  EXPECT_EQ(Label(0).substr(0, 4), "1.Mv");
  // On page 1 the cells run from 21 to 40, so cell 3 is number 24 and cell 4, number 25, is the
  // first past the end.
  core->Selections.FixtureSet = 2;
  Page(1);
  Compose(25);
  EXPECT_FALSE(Flag(3, kCellEmpty));
  EXPECT_TRUE(Flag(4, kCellEmpty)) << "the extras end at 24";
}

TEST_F(PatchDisplays, NothingWithoutAWorkingCopy) {
  // Ending the patch edit drops the working copy, and each of these displays then draws only the
  // cell number.
  CPatch::Of(*core).EndPatchEdit();
  core->Selections.FixtureSet = 0;
  for (std::uint32_t d : {23u, 25u, 26u, 29u}) {
    Compose(d);
    EXPECT_EQ(Label(0), "1.") << d;
  }
}

TEST_F(PatchDisplays, DmxAddressCellsShowFixturesAndDimmerProperties) {
  // Display 26 gives one cell per address and names the fixture on it; address 14 has nothing
  // patched and shows only its number.
  Compose(26);
  EXPECT_EQ(Label(0), "1.Ch1");
  EXPECT_EQ(Label(12), "13.Ch3") << "the second address of channel 3";
  EXPECT_EQ(Label(13), "14.");
  // Map entries are indexed by zero-based address, so these flag writes change what display 29
  // reads for addresses 1 to 4.
  kelvo::DmxMapEntry* map = CPatch::Of(*core).PatchRig()->Map();
  using namespace kelvo::dmx_flag;
  map[0].flags = Dimmer | GrandMaster;             // proportion 0: no level
  map[1].flags = Dimmer | 255 | (2u << CurveShift);
  map[2].flags = Dimmer | 128;
  map[3].flags = 255;                              // not a dimmer address
  // The proportion shows as FL for 255 and as a percent otherwise, so 128 of 255 gives 50. Curve 2
  // reads NonDim and curve 0 reads Linear, and a non-dimmer address shows only its number.
  Compose(29);
  EXPECT_EQ(Label(0), "1.gm/\nLinear");
  EXPECT_EQ(Label(1), "2.  /FL\nNonDim");
  EXPECT_EQ(Label(2), "3.  /50\nLinear");
  EXPECT_EQ(Label(3), "4.");
}

// With a first number of 501, cell 11 is 512 and cell 12, number 513, is the first cell flagged
// empty.
TEST_F(PatchDisplays, AddressPagesEndAtThePortsLastAddress) {
  Page(25);  // items 500..519
  Compose(26);
  EXPECT_EQ(Label(11), "512.");
  EXPECT_FALSE(Flag(11, kCellEmpty));
  EXPECT_TRUE(Flag(12, kCellEmpty));
  Page(26);  // 520 on: past the port
  Compose(26);
  for (std::uint32_t i = 0; i < 20; ++i) EXPECT_TRUE(Flag(i, kCellEmpty)) << i;
}

TEST_F(PatchDisplays, ParkCellsShowMarksLevelsAndTheSelection) {
  core->Selections.FixtureSet = 255;
  {
    // The braces close the edit before the selection is applied and the display composed.
    kelvo::CDmxOutputStage::Edit edit(stage_, park_);
    edit.ParkLevels()[9] = 255;
    edit.ParkMask().Set(9);
    edit.ParkLevels()[10] = 100;
    edit.DirectLevels()[10] = 1;  // the captured level wins when not 0
  }
  // Selects zero-based address 10, the one shown in cell 10 as number 11.
  EXPECT_EQ(core->Selections.Addresses.Apply(10), msg::Done);
  Compose(42);
  EXPECT_EQ(Label(9), "10.Ch10P\nFL") << "both digits stay before the mark";
  // A captured level of 1 shows as zr, rather than the park level of 100.
  EXPECT_EQ(Label(10), "11.Ch11\nzr");
  EXPECT_EQ(Label(11), "12.Ch12\n");
  EXPECT_TRUE(Flag(10, kCellSelected));
  EXPECT_FALSE(Flag(9, kCellSelected));

  // A mover's address that is not a dimmer address shows no name.
  CPatch::Of(*core).EndPatchEdit();
  // Numbers 101 to 120: the spot's addresses begin at 101, and only 104 carries its name.
  Page(5);  // items 100..119
  Compose(42);
  EXPECT_EQ(Label(0), "101.\n");
  EXPECT_EQ(Label(3), "104.Mv1\n") << "its dimmer address does";
}

TEST_F(PatchDisplays, DimmerCurvesMarkTheDefaultOnlyOnItsScreen) {
  // Curve 2 is marked only on the screen whose entry kind is 21; on the plain list the same cell
  // is not selected.
  show_header.Curve = 2;
  Compose(30);
  EXPECT_EQ(Label(0), "1.Linear");
  EXPECT_EQ(Label(6), "7.25%-100%");
  EXPECT_EQ(Label(7), "8.") << "the empty slots show nothing";
  EXPECT_FALSE(Flag(2, kCellSelected)) << "not the default-curve screen";
  core->Entry.EntryKind = 21;
  Compose(30);
  EXPECT_TRUE(Flag(2, kCellSelected));
  EXPECT_FALSE(Flag(0, kCellSelected));
}

TEST_F(PatchDisplays, DeviceEntriesOfTheSelectedType) {
  // Names the control steps of the mover's device type. The first name copies its end byte, while
  // the second fills all eight bytes and still reads back whole.
  kelvo::ControlParameter& control = rig_.Library()->Slot(mover_).Control;
  control.NofSteps = 2;
  std::memcpy(control.steps[0].Name, "Lamp On", 8);
  std::memcpy(control.steps[1].Name, "Reset12!", 8);  // a full name has no end byte
  Compose(31);
  EXPECT_EQ(Label(0), "1.") << "no type selected";
  // CONTROL on a selected spot names its device type.
  ASSERT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(rig_.FixtureAt(1, 0)), msg::Done);
  // With spot 1 selected, the CONTROL key event run through the editor screen handler selects the
  // device type whose steps display 31 lists.
  InputEvent control_key{kFnControl, 0, 0, event_flags::kKeyEvent};
  ASSERT_EQ(core->RunScreenHandler(screen::kEditor, &control_key), msg::Done);
  Compose(31);
  EXPECT_EQ(Label(0), "1.Lamp On");
  EXPECT_EQ(Label(1), "2.Reset12!");
  EXPECT_EQ(Label(2), "3.");
}

}  // namespace
