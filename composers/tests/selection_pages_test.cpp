// The cells of the object pages, the built-in items and snap entries, and the
// live fixture and parameter displays, read back as the painter labels them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "composers/cell_pages.h"
#include "composers/live_displays.h"
#include "composers/panel_lamps.h"
#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "engine/panel_control_state.h"
#include "features/programmer/programmer.h"
#include "show_data/handle_heap.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "show_data/tests/rig_test_util.h"
#include "features/effects/tests/effects_test_access.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace {

// Kind numbers as the directory stores them, passed to AddObject and FindObject; Enter takes the
// kObj path types instead.
constexpr std::uint32_t kScene = 1, kLib = 3, kChase = 4, kSnapKind = 5, kGroup = 8;
const std::string kHeld = "\x8a";  // glyph 138

// Channels 1..3 (set 0, cells 0..2, addresses 0..2) and one spot (set 1,
// cells 3..5: dimmer, X, Y, patched at 100) over a show memory.
class Pages : public ::testing::Test {
 protected:
  // The arena, heap and directory are members declared in that order, so each is built before the
  // one that uses it. The rig is committed and the engine tables built from it before the core is
  // made.
  Pages()
      : mem_(CHandleHeap::kShowArenaSize),
        heap_(mem_.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir_(heap_) {
    show_header.SetDefaults();
    panel.PageSizeMode = 0;
    panel.FaderLayout = 3;
    for (std::uint32_t k = 0; k < 3; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    const std::uint16_t spot = kelvo::test::AddMover(rig_);
    kelvo::DeviceType& d = rig_.Library()->Slot(spot);
    // Nine bytes copy "Spot 575" with its end byte; the live and built-in pages show this full
    // name.
    std::memcpy(d.FullName, "Spot 575", 9);
    std::memcpy(d.ShortName, "Sp", 3);
    kelvo::test::Place(rig_, 1, 0, spot, 100);
    EXPECT_EQ(rig_.Commit(), msg::Done);
    tables_.BuildFromRig(rig_.Cells(), rig_.Fixtures(), rig_.Library());
    EXPECT_EQ(park_.Resize(2048), msg::Done);
    ConsoleCoreDeps deps;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.directory = &dir_;
    deps.rig = &rig_;
    deps.rig_tables = &tables_;
    deps.output_stage = &stage_;
    deps.park_mask = &park_;
    deps.palettes = &palettes_;
    deps.panel = &panel;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    Page(0);
  }
  // The core is reset first, before the palettes it was given are unpinned and the header is put
  // back to its defaults.
  ~Pages() override {
    core.reset();
    palettes_.UnpinAll();
    show_header.SetDefaults();
  }

  // Allocates a 64-byte record, pins it to write the name header, and unpins it before filing it
  // under the kind and number. A null name leaves the record unnamed, so pages fall back to the
  // kind's name. A failed ASSERT returns only from this helper, not from the test.
  void AddObject(std::uint32_t kind, std::uint32_t number, const char* name = nullptr) {
    ObjectHandle h;
    dir_.AllocRecord(h, 64);
    ASSERT_NE(h, kNoHandle);
    std::uint8_t* rec = dir_.PinRecord(h);
    NamedRecord named(rec, 64);
    ASSERT_EQ(named.Init(NamedRecord::kFixedStart), msg::Done);
    if (name) {
      ASSERT_EQ(named.SetName(name), msg::Done);
    }
    dir_.UnpinRecord(rec);
    ASSERT_EQ(dir_.Insert(h, kind, 0, number), msg::Done);
  }
  // The object path holds the type at level 1.
  void Enter(std::uint32_t type, std::int32_t number, std::uint32_t display) {
    // A number of -1 selects no number; CurrentLevel and LastObjectLevel both point at level 1
    // before the page is composed.
    core->Path.ObjectTypes[1] = type;
    core->Path.ObjectNumbers[1] = number;
    core->Path.CurrentLevel = 1;
    core->Path.LastObjectLevel = 1;
    Compose(display);
  }
  void Compose(std::uint32_t display) { core->Composers().ComposePanelState(display, redraw::kScreen); }
  // What the painter draws in cell i ("" for an empty cell).
  std::string Label(std::uint32_t i) const {
    char out[kCellLabelMax + 1];
    GridCellLabel(core->Screen.Grid.Cells[i], i, core->Screen.Grid.FirstNumber, out);
    return out;
  }
  bool Selected(std::uint32_t i) const { return core->Screen.Grid.Cells[i].Flags & kCellSelected; }
  // Scans every grid cell, not only the 20 of a page, so a stray mark anywhere shows up.
  std::vector<std::uint32_t> SelectedCells() const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < kGridCellCount; ++i)
      if (Selected(i)) out.push_back(i);
    return out;
  }
  // Page p starts at number p*20+1, so page 3 starts at 61.
  void Page(std::uint8_t page) {
    core->PageBytes.Page = page;
    core->Screen.Grid.FirstNumber = page * 20 + 1;
  }

  std::vector<std::uint8_t> mem_;
  CHandleHeap heap_;
  CObjectDirectory dir_;
  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  kelvo::CEngineRigTables tables_;
  kelvo::CDmxOutputStage stage_{6};
  kelvo::CBitArray park_;
  // Pinned by PinCell in the spot test and unpinned in the destructor.
  kelvo::CPinnedObjectMatrix palettes_{dir_, CObjectDirectory::kLibrary, 3, 60};
  CPanelControlState panel;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

// ---- Object pages ----

TEST_F(Pages, ObjectCellsShowNamesKindNamesAndTheSelectedNumber) {
  AddObject(kScene, 1, "Wash");
  AddObject(kScene, 3);
  AddObject(kSnapKind, 2);
  // Number 3 lies on page 0 at cell 2, which is the only cell marked.
  Enter(kObjScene, 3, 12);
  EXPECT_EQ(core->Screen.Grid.Rows, 5u);
  EXPECT_EQ(Label(0), "1.Wash");
  EXPECT_EQ(Label(1), "2.");
  EXPECT_EQ(Label(2), "3.Scene");  // unnamed: the kind's name
  EXPECT_EQ(SelectedCells(), std::vector<std::uint32_t>{2});

  // A snap with no name shows its kind's name.
  Enter(kObjSnap, 2, 12);
  EXPECT_EQ(Label(1), "2.Snap");
  // A number on another page marks nothing; nor does 0, which lies on none.
  for (std::int32_t n : {25, 0}) {
    Enter(kObjSnap, n, 12);
    EXPECT_TRUE(SelectedCells().empty()) << n;
  }
}

TEST_F(Pages, KindNamesAreCutToSixAndTheBankLetterFollows) {
  AddObject(kLib, 10005);  // bank 1 (Color), library 5
  core->Path.SelectedLibraryBank = 1;
  // Cell 4 holds number 5, and the bank letter follows the kind name after a space.
  Enter(kObjLib, 5, 15);
  EXPECT_EQ(Label(4), "5.Lib C");
  char out[32];
  // With the path type PlayBack and no bank letter, the kind name is cut to six characters and
  // CopyObjectName returns that length.
  core->Path.ObjectTypes[1] = kObjPlayBack;
  core->Path.SelectedLibraryBank = 9999;
  EXPECT_EQ(CCellPages::Of(*core).CopyObjectName(out, dir_.FindObject(kLib, 0, 10005), 31, true), 6u);
  EXPECT_STREQ(out, "PlayBa");
}

// Limits come down to whole pages of 20. A limit of 72 leaves pages 0 to 2, numbers up to 60, and
// 108 leaves numbers up to 100; scenes are offered through 240 on page 11.
TEST_F(Pages, LimitsComeDownToWholePages) {
  struct Case {
    std::uint32_t type, kind, page;
    std::uint32_t last_offered;  // 0: nothing offered on the page
  } const cases[] = {
      {kObjChase, kChase, 2, 60},   // 72 comes down to 60 with 20 cells: page 3 is empty
      {kObjChase, kChase, 3, 0},
      {kObjGroup, kGroup, 4, 100},  // 108 comes down to 100
      {kObjScene, kScene, 11, 240},
  };
  for (const Case& c : cases) {
    // Every number on the page gets an object, so a cell flagged empty is past the limit rather
    // than missing.
    const std::uint32_t first = c.page * 20 + 1;
    for (std::uint32_t n = first; n < first + 20; ++n)
      if (dir_.FindObject(c.kind, 0, n) == kNoHandle) AddObject(c.kind, n);
    core->Path.ObjectTypes[1] = c.type;
    core->Path.CurrentLevel = 1;
    Page(static_cast<std::uint8_t>(c.page));
    Compose(12);
    for (std::uint32_t i = 0; i < 20; ++i) {
      // A last_offered of 0 lets no number on the page pass.
      const bool offered = first + i <= c.last_offered;
      EXPECT_EQ(core->Screen.Grid.Cells[i].Flags & kCellEmpty, offered ? 0u : kCellEmpty)
          << c.type << " number " << first + i;
    }
  }
}

TEST_F(Pages, TypedCueNumberOffersItsTenSubNumbers) {
  // Cue 12.3 of Qlist 1 is stored as 1*10000 + 123, which is 10123.
  AddObject(kSnapKind, 1 * 10000 + 123, "Sunrise");  // cue 12.3 of Qlist 1
  core->Path.ObjectTypes[0] = kObjQlist;
  core->Path.ObjectNumbers[0] = 1;
  core->Path.PageNumberFlag = 1;
  core->Dispatch.StateFlags |= state_flag::kPointTyped;
  // With the point typed, 125 means 12.5. The page then lists 12.0 to 12.9 from first number 12
  // and leaves cells 10 to 19 blank.
  core->Entry.TypedNumber = 12 * 10 + 5;
  // No cue number is entered, so none of the ten cells is marked.
  Enter(kObjCue, -1, 12);
  EXPECT_EQ(core->Screen.Grid.FirstNumber, 12u);
  EXPECT_EQ(Label(0), "12.0 ");
  EXPECT_EQ(Label(3), "12.3 Sunrise");
  EXPECT_EQ(Label(9), "12.9 ");
  for (std::uint32_t i = 10; i < 20; ++i) EXPECT_EQ(Label(i), "") << i;
  EXPECT_TRUE(SelectedCells().empty());
}

TEST_F(Pages, NumberSelectionMarksItsNumbers) {
  for (std::uint32_t n : {2u, 4u, 30u}) AddObject(kGroup, n);
  // Groups 2 and 4 land in cells 1 and 3. Group 30 is on page 1 and group 3 was never added, so
  // the lamp query for 3 is false.
  EXPECT_EQ(core->NumberSelection.Add(kGroup, 2, 0), msg::Done);
  EXPECT_EQ(core->NumberSelection.Add(kGroup, 4, 0), msg::Done);
  Enter(kObjGroup, -1, 12);
  EXPECT_EQ(SelectedCells(), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_TRUE(CPanelLamps::Of(*core).NumberSelected(4));
  EXPECT_FALSE(CPanelLamps::Of(*core).NumberSelected(3));
}

// ---- Built-in items ----

TEST_F(Pages, BuiltInNamesShareTheirKindsNumbers) {
  // Page 3 holds 61 to 80. In the Color bank, display 15 names presets up to 75 and again at 80.
  // Display 16 lists the built-in groups, the channel type's name at 70 and the spot's full name
  // at 71.
  struct Case {
    std::uint32_t display, type, bank;
    std::uint8_t page;
    std::vector<std::pair<std::uint32_t, std::string>> labels;
  } const cases[] = {
      {15, kObjLib, 1, 3, {{0, "61.Yellow"}, {7, "68.Cong Blue"}, {14, "75.OpenWhite"}, {15, "76."},
                           {19, "80.Colr Spin"}}},
      {15, kObjLib, 0, 3, {{0, ""}, {19, ""}}},  // presets belong to the Color bank
      {16, kObjGroup, 9999, 3, {{0, "61.All Chns"}, {4, "65. "}, {8, "69.3rd Spots"},
                                {9, "70.Channel"}, {10, "71.Spot 575"}, {11, "72."}}},
  };
  for (const Case& c : cases) {
    core->Path.SelectedLibraryBank = c.bank;
    core->Path.ObjectTypes[1] = c.type;
    core->Path.CurrentLevel = 1;
    Page(c.page);
    Compose(c.display);
    for (const auto& [cell, label] : c.labels) EXPECT_EQ(Label(cell), label) << c.display << "/" << c.bank;
  }
}

TEST_F(Pages, StoredLibraryReplacesThePresetName) {
  // Library 63 of bank 1 is stored with a name, which replaces preset 63's name and takes the bank
  // letter; number 64 in the path marks cell 3.
  AddObject(kLib, 10063, "Deep Red");
  core->Path.SelectedLibraryBank = 1;
  core->Path.ObjectTypes[1] = kObjLib;
  core->Path.ObjectNumbers[1] = 64;
  core->Path.CurrentLevel = 1;
  Page(3);
  Compose(15);
  EXPECT_EQ(Label(2), "63.Deep Red C");
  EXPECT_EQ(Label(1), "62.Orange");
  EXPECT_EQ(SelectedCells(), std::vector<std::uint32_t>{3});
}

TEST_F(Pages, SnapEntriesShowTheirObjects) {
  // Entry 0 holds a look on assignment 7, shown as S7, and entry 21 holds a chase on 12, shown as
  // C12 on page 1, where cell 1 is number 22.
  std::vector<std::uint8_t> rec(kelvo::SnapRecord::kFixedSize);
  kelvo::SnapRecord snap(rec.data(), static_cast<std::uint32_t>(rec.size()));
  ASSERT_EQ(snap.Init(kSnapKind, show_header), msg::Done);
  kelvo::PotState scene;
  scene.Reset(show_header);
  scene.Mode = kelvo::PlaybackKind::kLook;
  scene.AssignmentNum = 7;
  kelvo::PotState chase = scene;
  chase.Mode = kelvo::PlaybackKind::kChase;
  chase.AssignmentNum = 12;
  ASSERT_EQ(snap.StorePotState(0, scene, &dir_), msg::Done);
  ASSERT_EQ(snap.StorePotState(21, chase, &dir_), msg::Done);
  ShapeCellGrid(core->Screen.Grid, 19, 0);
  core->Screen.Grid.FirstNumber = 1;
  // The cell of entry 1 is the one marked, though entry 1 holds nothing.
  CCellPages::Of(*core).FillSnapPlaybackCells(&snap, 1);
  EXPECT_EQ(Label(0), "1.S7");
  EXPECT_EQ(Label(1), "2.");
  EXPECT_EQ(SelectedCells(), std::vector<std::uint32_t>{1});
  // Moves the first number to 21; the grid is shaped again before it is filled.
  Page(1);
  ShapeCellGrid(core->Screen.Grid, 19, 0);
  CCellPages::Of(*core).FillSnapPlaybackCells(&snap, 1);
  EXPECT_EQ(Label(1), "22.C12");
  EXPECT_EQ(Label(2), "23.");  // entries past 22 show nothing
}

// ---- Live fixture displays ----

class Live : public Pages {
 protected:
  // Runs after the Pages constructor, so the core exists; each live test starts on set 0 with an
  // empty working selection.
  void SetUp() override {
    core->Selections.FixtureSet = 0;
    CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  }
  // Bank A entries are what the live display reads here, except in the fader layout.
  kelvo::CellValue& A(std::uint16_t cell) { return CProgrammer::Of(*core).BankA()[cell]; }
  // The HIGHLIGHT and LOWLIGHT flags, set here without their keys.
  ProgrammerState& Flags() { return ProgrammerTestAccess::Editor(CProgrammer::Of(*core)); }
};

TEST_F(Live, ChannelCellsShowLevelMarksAndName) {
  A(0).value = 128;
  A(1).value = 200;
  A(1).effect.Prim = 3;
  CProgrammer::Of(*core).ReleaseCell(CProgrammer::Of(*core).BankA(), 2);
  park_.Set(0);  // channel 1's address
  Flags().LinkedCells.Set(0);  // a cell of a linked ring the programmer wrote into
  Compose(9);
  // 128 of 255 shows as 50, after the P of the parked address and before the ~ of the linked cell.
  EXPECT_EQ(Label(0), "1.P50~\nChannel");
  // An effect on the cell replaces its level with EF.
  EXPECT_EQ(Label(1), "2.EF\nChannel");
  EXPECT_EQ(Label(2), "3.R\nChannel");  // value 0: the device's name
  EXPECT_EQ(Label(3), "");
  EXPECT_TRUE(core->Screen.Grid.Cells[3].Flags & kCellEmpty);
}

TEST_F(Live, TimesHighlightAndTheDeviceWithoutTheParameter) {
  A(0).value = 255;
  // Times count hundredths of a second: TimeIn 250 reads 0:02.5 and DelayIn 1200 reads 0:12.0.
  A(0).TimeIn = 250;
  A(0).DelayIn = 1200;
  // Fixture 1 is selected with highlight on, so cell 1 reads HiLt instead of its level of 10 and
  // is the first selected cell.
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(1), msg::Done);
  Flags().Highlight = 1;
  A(1).value = 10;
  Compose(9);
  EXPECT_EQ(Label(0), "1.FL\n0:02.5\nChannel");  // the fade before any time was given
  EXPECT_EQ(Label(1), "2.HiLt\nChannel");
  EXPECT_TRUE(Selected(1));
  EXPECT_EQ(CLiveDisplays::Of(*core).Live().FirstSelectedCell, 1u);
  CProgrammer::Of(*core).SetTimeKind(8);  // a delay was given last
  Flags().Lowlight = 1;
  Compose(9);
  EXPECT_EQ(Label(0), "1.FL\n0:12.0\nChannel");
  EXPECT_EQ(Label(1), "2.LoLt\nChannel");

  // With X as the current parameter, a channel shows only its number and short name.
  CProgrammer::Of(*core).SetCurrentParameter(kelvo::kCodeX);
  Compose(9);
  EXPECT_EQ(Label(0), "1.Ch");  // channels have no X
}

TEST_F(Live, SpotShowsItsLibraryOrStepName) {
  core->Selections.FixtureSet = 1;
  A(3).value = 255;
  A(3).library = 4;  // a Color palette that is not pinned
  Compose(9);
  EXPECT_EQ(Label(0), "1.FL\nSpot 575");
  AddObject(kLib, 10004, "Amber");
  // Once library 4 of bank 1 is stored with a name and pinned, that name replaces the device's.
  ASSERT_EQ(palettes_.PinCell(1, 4), msg::Done);
  Compose(9);
  EXPECT_EQ(Label(0), "1.FL\nAmber");
  AddObject(kLib, 10005);
  ASSERT_EQ(palettes_.PinCell(1, 5), msg::Done);
  A(3).library = 5;
  Compose(9);
  EXPECT_EQ(Label(0), "1.FL\nC5");  // unnamed palette: letter and number
}

TEST_F(Live, EffectValuesOnTheEffectKind) {
  A(0).value = 100;
  A(0).effect.Prim = 0;
  A(1).value = 100;
  A(1).effect.Prim = 1;
  A(1).effect.Size = 127;  // an 8-bit parameter's size counts 257 times
  // Kind 4 with field 8 shows each cell's effect size. Cell 0's Prim is 0 and it shows nothing,
  // while cell 1's size of 127 shows as +99.
  CLiveDisplays::Of(*core).Live().Kind = 4;
  EffectsEditorTestAccess::State(*core).Field = 8;  // size
  Compose(9);
  EXPECT_EQ(Label(0), "1.\nChannel");
  EXPECT_EQ(Label(1), "2.+99\nChannel");
  EffectsEditorTestAccess::State(*core).Field = LiveDisplayState::kLevelsField;
  Compose(9);
  // Back on the levels field, 100 of 255 shows as 39.
  EXPECT_EQ(Label(0), "1.39\nChannel");
}

TEST_F(Live, FaderLayoutReadsTheOutputStage) {
  // With ViewFlag set, the cells read the stage's selected values, so 128 shows as 50 under
  // Dimmer.
  core->Flags.ViewFlag = 1;
  A(0).value = 255;  // the programmer does not count here
  stage_.SelectedValues()[0].value = 128;
  Compose(9);
  EXPECT_EQ(Label(0), "1.50\nDimmer");
  EXPECT_EQ(Label(1), "2.\nDimmer");
  EXPECT_EQ(Label(3), "");
}

// Four spots a row, numbered from 1 like every other page of fixtures.
TEST_F(Live, SpotLayoutNumbersTheSpotsFromOne) {
  core->Flags.ViewFlag = 1;
  // With set 1 the layout begins with the spot, numbered 1.
  core->Selections.FixtureSet = 1;
  Compose(9);
  EXPECT_EQ(Label(0), "1.Spot 575");
  EXPECT_EQ(Label(1), "");  // no spot 2
}

// The parameters are the programmer's list, the one the parameter cell keys
// pick from; a parameter is marked while its cells are selected.
TEST_F(Live, ParameterCellsOfTheSelection) {
  kelvo::CParameterBankList& list = ProgrammerTestAccess::ParameterBanks(CProgrammer::Of(*core));
  // The list order Dimmer, X, Y gives cells 0 to 2.
  list.Append(kelvo::kCodeDimmer, 0);
  list.Append(kelvo::kCodeX, 0);
  list.Append(kelvo::kCodeY, 0);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);  // a channel: no X
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(3), msg::Done);  // the spot
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(4), msg::Done);  // the spot's X
  // Dimmer's 0x80 comes from channel 1, the first selected fixture that has it, and X's low byte
  // of 1 shows as zr. Only X has a selected cell, so only cell 1 is marked.
  A(0).value = 0x80;
  A(4).value = 0x0001;  // X of the spot, 16 bit: the low byte counts
  Compose(10);
  EXPECT_EQ(Label(0), "1.50\nDimmer");  // the first selected fixture that has it
  EXPECT_EQ(Label(1), "2.zr\nX");
  EXPECT_EQ(Label(2), "3.\nY");
  EXPECT_EQ(Label(3), "");
  EXPECT_EQ(SelectedCells(), std::vector<std::uint32_t>{1});
}

}  // namespace
