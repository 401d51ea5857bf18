// The command line composed from the console's state: a table of states and
// the lines they read as.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composers/command_line_composer.h"
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/user_table.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"
#include "features/chases/tests/chases_test_access.h"
#include "features/cues/tests/cues_test_access.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace {

// Drives a console core into chosen states and checks the command-line text that
// CCommandLineComposer composes from each. A state is set either by writing the core's fields
// directly or by dispatching key events as the panel would. The LineComposer fixture builds a rig
// of eight channels and two spots, and twelve scenes in an object directory over a handle heap.
// MakeCore then gives each case a fresh core, so no state carries over from one case to the next.
// Line() composes the line and reads it back, and kThru is the one-character thru glyph that the
// expected lines put between the ends of a range.
const std::string kThru(1, kThruGlyph);

// Holds no user codes: every Load finds nothing and every Save reports success, so the user table
// starts without stored codes and writes go nowhere.
struct NoCodes : UserCodeStore {
  std::optional<std::string> Load(const char*) override { return std::nullopt; }
  bool Save(const char*, const std::string&) override { return true; }
};

// Channels 1..8 and spots 1..2 (built-in dimmers), scenes 1..12 in the
// show, and a console core over them.
class LineComposer : public ::testing::Test {
 public:
  // Members are built in declaration order, so mem_ exists before heap_ takes mem_.data(), and
  // heap_ exists before dir_ is built over it; reordering the fields at the bottom would break
  // this.
  LineComposer()
      : mem_(CHandleHeap::kShowArenaSize),
        heap_(mem_.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles),
        dir_(heap_) {
    show_header.SetDefaults();
    // Offsets 0..7 of set 0 read as "Chn 1".."Chn 8", and offsets 0..1 of set 1 as "Spot 1" and
    // "Spot 2". The rig must commit before MakeCore, because the core takes its cell and fixture
    // counts from the committed rig.
    for (std::uint32_t k = 0; k < 8; ++k) kelvo::test::Place(rig_, 0, k, 0);
    for (std::uint32_t k = 0; k < 2; ++k) kelvo::test::Place(rig_, 1, k, 0);
    EXPECT_EQ(rig_.Commit(), msg::Done);
    for (std::uint32_t n = 1; n <= 12; ++n) {
      ObjectHandle h = kNoHandle;
      // Each scene gets a 16-byte record. Insert with type 1 and number n files it as scene n, the
      // same type 1 that the path cases below put on a level to read "Scene".
      dir_.AllocRecord(h, 16);
      EXPECT_EQ(dir_.Insert(h, 1, 0, n), msg::Done);
    }
    MakeCore();
  }
  // The core holds pointers into the members below, so it is released first.
  ~LineComposer() override {
    core.reset();
  }

  // The old core is destroyed before the new one is built over the same rig, directory, clock and
  // header. Both test bodies and the case loops call this to start from the same clean state.
  void MakeCore() {
    core = nullptr;
    ConsoleCoreDeps deps;
    deps.cell_count = rig_.CellCount();
    deps.fixture_count = rig_.FixtureCount();
    deps.directory = &dir_;
    deps.rig = &rig_;
    deps.remote_state = &remote_;
    deps.clock = &clock_;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    // The user table is hooked in after construction, through Services, rather than through the
    // deps.
    core->Services.UsersOverride = &users_;
  }
  // Every expectation goes through here, so each reads a line composed just now from the core's
  // current state, not one left over from an earlier compose.
  std::string Line() {
    CCommandLineComposer::Of(*core).ComposeCommandLine();
    return core->Screen.CommandLine.Text();
  }
  // Offsets are zero-based and selected in the order given, which is the order a run is read in
  // (7, 6, 5 reads "8 thru 6"). The ASSERT stops the helper at the first offset that does not
  // select.
  void SelectInSet(std::uint32_t set, std::vector<std::uint32_t> offsets) {
    for (std::uint32_t o : offsets) ASSERT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectInSet(set, o), msg::Done);
  }

  std::vector<std::uint8_t> mem_;
  CHandleHeap heap_;
  CObjectDirectory dir_;
  kelvo::CRigSetup live_;
  // rig_ is built over live_, so live_ must be declared before it.
  kelvo::CRigSetup rig_{live_, true};
  // The core reads this through deps.remote_state. The case loop puts it back to 0 before every
  // case, so only the "remote" case sees it set.
  std::atomic<std::uint32_t> remote_{0};
  kelvo::ManualClock clock_;
  NoCodes codes_;
  // users_ keeps a reference to codes_, which is why codes_ is declared just before it.
  UserTable users_{codes_};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

TEST_F(LineComposer, LinesOfConsoleStates) {
  // Each case has a name for the trace, a setter run on a freshly made core, and the whole line
  // expected from that state.
  struct Case {
    const char* name;
    std::function<void(LineComposer&, CConsoleCore&)> set;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"home", [](LineComposer&, CConsoleCore&) {}, ">"},
      {"remote", [](LineComposer& t, CConsoleCore&) { t.remote_ = 1; }, "REMOTE>"},
      {"typed on home", [](LineComposer&, CConsoleCore& c) { c.SetTypedNumber(12); }, "> 12"},
      {"edit with a scene",
       [](LineComposer&, CConsoleCore& c) {
         // In edit the line opens as ">Edit:" with no space after the prompt, unlike the "> " of
         // the other cases. The scene comes from level 1 of the path: type 1, number 5.
         c.Flags.EditFlag = 1;
         c.Modes.CurrentMode = screen::kScene;
         c.Path.CurrentLevel = c.Path.LastObjectLevel = 1;
         c.Path.ObjectTypes[1] = 1;
         c.Path.ObjectNumbers[1] = 5;
       },
       ">Edit: Scene 5"},
      {"store asks update",
       [](LineComposer&, CConsoleCore& c) {
         c.Prompt.StorePressed = 1;
         // With options byte 0x02 the store prompt reads "Update:", and with 0 it reads "Store:".
         CStore::Of(c).StoreOptionsByte() = 0x02;
       },
       "> Update:"},
      {"store",
       [](LineComposer&, CConsoleCore& c) {
         c.Prompt.StorePressed = 1;
         CStore::Of(c).StoreOptionsByte() = 0;
       },
       "> Store:"},
      {"copy", [](LineComposer&, CConsoleCore& c) { c.Prompt.CopyMode = 1; }, "> Copy"},
      {"move", [](LineComposer&, CConsoleCore& c) { c.Prompt.CopyMode = 2; }, "> Move"},
      {"screen 53",
       [](LineComposer&, CConsoleCore& c) {
         // The sub-mode, not only the screen, picks the prompt here: sub-mode 5 reads "Fade-In:".
         c.Modes.CurrentMode = screen::kPlaybackControls;
         c.Modes.CurrentSubMode = 5;
       },
       "> Fade-In:"},
      {"screen 1 rates",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kRate;
         // The doubled backslash in the expected literal is one backslash in the line, so each
         // bracket reads as A\B.
         c.Entry.EntryKind = 22;
       },
       "> [A\\B Rate]:,[A\\B Effect Rate]:"},
      {"fixtures 1, 2, 3 and 5",
       [](LineComposer& t, CConsoleCore& c) {
         // Offsets 0, 1 and 2 fold into the run "1 thru 3". The gap before offset 4 starts a new
         // item after ", ", which reads as channel 5.
         c.Modes.CurrentMode = screen::kEditor;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 0;
         t.SelectInSet(0, {0, 1, 2, 4});
       },
       "> Chn 1" + kThru + "3, 5"},
      {"a falling run and another set",
       [](LineComposer& t, CConsoleCore& c) {
         // Both sets that hold a selection appear, each named, with channels first even though the
         // current set is spots. The spot follows the channel run after a single space.
         c.Modes.CurrentMode = screen::kEditor;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 1;
         t.SelectInSet(0, {7, 6, 5});
         t.SelectInSet(1, {1});
       },
       "> Chn 8" + kThru + "6 Spot 2"},
      {"no fixture selected names the set",
       [](LineComposer&, CConsoleCore& c) {
         // With nothing selected, the line names the current set alone.
         c.Modes.CurrentMode = screen::kEditor;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 1;
       },
       "> Spot"},
      {"typed fixture number with the plus flag",
       [](LineComposer& t, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kEditor;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 0;
         t.SelectInSet(0, {2});
         // The plus flag puts " + " between the selection and the typed number 7.
         c.Prompt.Plus = 1;
         c.SetTypedNumber(7);
       },
       "> Chn 3 + 7"},
      {"scenes 4 and 6 to 9",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kScene;
         c.Path.CurrentLevel = c.Path.LastObjectLevel = 1;
         c.Path.ObjectTypes[1] = 1;
         // The directory holds scenes 1..12, so both scene 4 and the range 6 to 9 exist. A run
         // added as a range reads with the thru glyph.
         EXPECT_EQ(c.NumberSelection.Add(1, 4, 1), msg::Done);
         EXPECT_EQ(c.NumberSelection.AddRange(1, 1, 6, 9), msg::Done);
       },
       "> Scene 4, 6" + kThru + "9"},
      {"cue number in tenths",
       [](LineComposer&, CConsoleCore& c) {
         // Level 1 is Qlist 3 (type 9), and level 2 holds the cue (type 10). The cue number is
         // kept in tenths, so 125 reads as 12.5. Both levels appear even though the current level
         // is 1.
         c.Modes.CurrentMode = screen::kCue;
         c.Path.CurrentLevel = c.Path.LastObjectLevel = 1;
         c.Path.ObjectTypes[1] = 9;
         c.Path.ObjectNumbers[1] = 3;
         c.Path.ObjectTypes[2] = 10;
         c.Path.ObjectNumbers[2] = 125;
       },
       "> Qlist 3 Cue 12.5"},
      {"typed cue number in decimal entry",
       [](LineComposer&, CConsoleCore& c) {
         // Only level 2's type is set, so the line starts at "Cue". Because the point was typed,
         // the typed 125 is read in tenths, as 12.5.
         c.Modes.CurrentMode = screen::kCue;
         c.Path.CurrentLevel = c.Path.LastObjectLevel = 2;
         c.Path.ObjectTypes[2] = 10;
         c.SetTypedNumber(125);
         c.Dispatch.PendingStateFlags |= state_flag::kPointTyped;
       },
       "> Cue 12.5"},
      {"DMX port and slash",
       [](LineComposer&, CConsoleCore& c) {
         // With the slash and port 1 but nothing typed, the address reads as 0 right after the
         // slash.
         c.Modes.CurrentMode = screen::kParkAndTest;
         c.Entry.EntryKind = 2;
         c.Keypad.slash = true;
         c.Keypad.port_number = 1;
       },
       "> Dimmer 1/0"},
      {"DMX port, slash and address",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kParkAndTest;
         c.Entry.EntryKind = 2;
         c.Keypad.slash = true;
         c.Keypad.port_number = 1;
         // A typed address stands after a space: "1/ 50", against "1/0" when nothing is typed.
         c.SetTypedNumber(50);
       },
       "> Dimmer 1/ 50"},
      {"selected DMX addresses",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kParkAndTest;
         c.Entry.EntryKind = 2;
         // DMX addresses are zero-based like fixture offsets: 0, 1 and 2 read "1 thru 3", and 9
         // reads "10".
         for (std::uint32_t a : {0u, 1u, 2u, 9u}) EXPECT_EQ(c.Selections.Addresses.Apply(a), msg::Done);
       },
       "> Dimmer 1" + kThru + "3, 10"},
      {"remove mode",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kEditor;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 0;
         // Remove mode with nothing selected adds " -" after the set name.
         CProgrammer::Of(c).WorkingSelection()->SetRemoveMode(true);
       },
       "> Chn -"},
      {"every-n-th prompt",
       [](LineComposer&, CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kSelectionPattern;
         c.Entry.EntryKind = 2;
         c.Selections.FixtureSet = 0;
         c.Keypad.slash = true;
         // The every-count 3 with the slash down reads "Every: 3/0", the part after the slash not
         // yet typed.
         c.Prompt.EveryCount = 3;
       },
       "> Chn Every: 3/0"},
      {"setup shows nothing more outside its screens",
       [](LineComposer&, CConsoleCore& c) {
         // Outside the setup screens the typed 4 does not appear; the line stops at ">Setup:".
         c.Flags.InSetupFlag = 1;
         c.SetTypedNumber(4);
       },
       ">Setup:"},
      {"the setup menu's prompt",
       [](LineComposer&, CConsoleCore& c) {
         c.Flags.InSetupFlag = 1;
         c.Modes.CurrentMode = screen::kSetup;
       },
       ">Setup: Select Operation:"},
      {"the patch screen names its set with nothing selected",
       [](LineComposer&, CConsoleCore& c) {
         c.Flags.InSetupFlag = 1;
         c.Modes.CurrentMode = screen::kPatch;
         c.Selections.FixtureSet = 0;
       },
       ">Setup: Patch Select: Chn"},
  };
  // Each case starts with remote_ cleared and a new core, so a setter only needs to write the
  // fields that make its state. SCOPED_TRACE names the case in any failure.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    remote_ = 0;
    MakeCore();
    k.set(*this, *core);
    EXPECT_EQ(Line(), k.line);
  }
}

// Lines after keys pressed as on the panel.
TEST_F(LineComposer, LinesAfterKeys) {
  struct Case {
    const char* name;
    screen::Id screen;  // where the keys start
    std::vector<InputEvent> keys;
    std::string line;
  };
  // A key event carries the function code, an argument and the key-event flag; the third field is
  // left 0.
  const auto key = [](std::uint8_t code, std::uint32_t argument = 0) {
    return InputEvent{code, argument, 0, event_flags::kKeyEvent};
  };
  // Digit d is keypad argument 61 + d, so digit(1) is 62. On the same keypad, 75 is THRU and 78 is
  // the slash.
  const auto digit = [&](std::uint32_t d) { return key(kFnKeypad, 61 + d); };
  const InputEvent thru = key(kFnKeypad, 75), slash = key(kFnKeypad, 78);
  // In all three lines the number still being typed stands after a space (" 100", " 5", " 2"),
  // while the selected start of the range does not.
  const std::vector<Case> cases = {
      {"a DMX address reads with the port as typed (the park screen)",
       screen::kParkAndTest,
       {digit(1), slash, digit(1), digit(0), digit(0)},
       "> Dimmer 1/ 100"},
      {"a fixture range shows its start",
       screen::kMain,
       {key(kFnSelectionKind, 0), digit(1), thru, digit(5)},
       "> Chn 1" + kThru + " 5"},
      {"a range of scenes to delete shows its start",
       screen::kMain,
       {key(kFnDelete), key(kFnScene), digit(1), thru, digit(2)},
       "> Delete: Scene 1" + kThru + " 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MakeCore();
    // A new core starts on the main screen, so only the other starting screens need GoToMode.
    if (k.screen != screen::kMain) { core->GoToMode(k.screen, 0, 1); }
    for (InputEvent e : k.keys) core->DispatchInputEvent(&e);
    EXPECT_EQ(Line(), k.line);
  }
}

// THRU selects where its range begins, so the cells show it at once.
TEST_F(LineComposer, ThruSelectsTheRangeStart) {
  // These keys are the selection-kind key, digit 2 (61 + 2 = 63) and THRU, sent in that order.
  for (InputEvent e : {InputEvent{kFnSelectionKind, 0, 0, event_flags::kKeyEvent},
                       InputEvent{kFnKeypad, 63, 0, event_flags::kKeyEvent},
                       InputEvent{kFnKeypad, 75, 0, event_flags::kKeyEvent}})
    core->DispatchInputEvent(&e);
  // Offset 1, channel 2, is selected as soon as THRU is pressed, before any end is typed. It is
  // the only id in the selection order.
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelectedInSet(0, 1));
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Order().Ids().size(), 1u);
}

// The time screens show the time being edited, however it was edited.
TEST_F(LineComposer, TimeScreensShowTheEditedTime) {
  // The size check comes first so that line.size() - tail.size() cannot wrap when the tail is
  // longer than the line.
  const auto ends_with = [&](const std::string& tail) {
    const std::string line = Line();
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  // The cue time screen: a typed 2 puts the in time of the cue at 2 seconds.
  core->GoToMode(screen::kCueTimes, 0, 1);
  // Cue 1 is put at level 2 of the path. Pair 1 of the snap times is the out pair, and with its
  // delay at kNone32 the out delay reads "---" below.
  core->Path.ObjectNumbers[2] = 1;
  CuesTestAccess::SnapEditor(CCues::Of(*core)).SnapTimes[1].delay = kNone32;
  // A typed 2 here is whole seconds, 0:02.0, unlike the System Time screen below, where a typed 3
  // is tenths.
  InputEvent two{kFnKeypad, keypad::kDigit0 + 2, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&two);
  EXPECT_TRUE(ends_with(" Fade-In 0:02.0")) << Line();
  // "Out", then "Delay": the out delay, which the cue does not have.
  for (std::uint32_t key : {20u, 24u}) {
    InputEvent time{kFnTime, key, 0, event_flags::kKeyEvent};
    core->DispatchInputEvent(&time);
  }
  EXPECT_TRUE(ends_with(" Delay-Out ---")) << Line();

  // The chase times screen's %Fade wheel, on chase 3.
  MakeCore();
  core->GoToMode(screen::kChaseTimes, 0, 1);
  // Level 1 is set to chase 3 (type 2). SoftLevel 40 is what the %Fade wheel shows, as 40%.
  core->Path.ObjectTypes[1] = 2;
  core->Path.ObjectNumbers[1] = 3;
  ChasesTestAccess::ChaseEditor(CChases::Of(*core)).ChaseFade.SoftLevel = 40;
  // Building the soft-key bar puts the %Fade label on wheel slot 2. The ASSERT confirms it before
  // the wheel event names that slot.
  core->BuildSoftKeyBar();
  ASSERT_STREQ(core->Screen.WheelSlots[2].Label, "%\nFade");
  InputEvent turn{kFnWheel, 2, 1, 0};
  core->DispatchInputEvent(&turn);
  EXPECT_TRUE(ends_with(" %Fade 40%")) << Line();

  // System Time: a typed 3 is 3 tenths, and it stays on its screen.
  MakeCore();
  core->Flags.InSetupFlag = 1;
  // Times count hundredths of a second: 9050 is 90.5 s and reads 1:30.5.
  core->Services.Header->Time = 9050;  // the defaults' Time option edits the stored time
  core->GoToMode(screen::kDefaults, 0, 1);
  InputEvent time{kFnOption, 1, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&time);
  // Option 1 on the defaults screen moves to the default time screen, and the line then shows the
  // stored time.
  ASSERT_EQ(core->Modes.CurrentMode, screen::kDefaultTime);
  EXPECT_EQ(Line(), ">Setup: System - Time: 1:30.5");
  // Argument 64 is digit 3 (61 + 3). The typed 3 replaces the stored time on the line and reads
  // 0:00.3.
  InputEvent three{kFnKeypad, 64, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&three);
  EXPECT_EQ(Line(), ">Setup: System - Time: 0:00.3");
  // Back leaves the screen and clears the typed number to kNoNumber.
  InputEvent back{kFnBack, 0, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&back);
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
}

TEST_F(LineComposer, OperatorPromptAndRedrawRequest) {
  // The operator glyph stands before ">". RedrawRequests is cleared first, so the text-lines bit
  // checked below must come from this compose.
  users_.SetCurrent(UserTable::kOperator);
  core->Display.RedrawRequests = 0;
  EXPECT_EQ(Line(), std::string(1, CCommandLine::kOperatorGlyph) + ">");
  EXPECT_EQ(core->Display.RedrawRequests & repaint::kTextLines, repaint::kTextLines);
}

// The last piece of the line follows the wheel turned last.
TEST_F(LineComposer, WheelValues) {
  // Fills wheel slot 1 and makes wheel 1 the current one, which is the wheel whose value ends the
  // line. The label must fit the slot's Label array, because strcpy does not check.
  const auto wheel = [&](std::uint8_t function, std::uint8_t parameter, const char* label) {
    WheelSlot& slot = core->Screen.WheelSlots[1];
    slot.Clear();
    slot.Function = function;
    slot.Parameter = parameter;
    std::strcpy(slot.Label, label);
    core->Prompt.CurrentWheel = 1;
  };
  const auto ends_with = [&](const std::string& tail) {
    const std::string line = Line();
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  // Channel 3 (offset 2) is selected, and its cell 2 is the cell whose accumulated change the line
  // reads.
  SelectInSet(0, {2});
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(2), msg::Done);
  wheel(kWheelParameter, 0, "Dimmer");
  // With nothing accumulated on the cell, no percentage appears.
  EXPECT_EQ(Line().find('%'), std::string::npos) << "no change yet";
  // The change the programmer has gathered on the cell, set without a wheel.
  std::vector<std::int32_t>& accumulator =
      ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).WheelAccumulator;
  // Writing the accumulator directly shows that the line reads the programmer's gathered change,
  // not a wheel position. 51 reads +20%, and -400 is held at -100%.
  accumulator[2] = 51;
  EXPECT_TRUE(ends_with(" +20%")) << Line();
  accumulator[2] = -400;
  EXPECT_TRUE(ends_with(" -100%")) << Line();
}

TEST_F(LineComposer, WheelLabelsComeFromTheBankPages) {
  // Bank 2 gets parameters 5 and 133 on its page. WheelBankLabels then labels slot 0 "Dimmer" with
  // function 6 and gives slot 1 a label ending in '2'. The bank's parameter query then answers
  // kEmpty.
  CProgrammer::Of(*core).SetWheelBank(2);
  ProgrammerTestAccess::WheelPages(CProgrammer::Of(*core)).PlaceParameter(2, 5);
  ProgrammerTestAccess::WheelPages(CProgrammer::Of(*core)).PlaceParameter(2, 133);
  core->WheelBankLabels();
  EXPECT_STREQ(core->Screen.WheelSlots[0].Label, "Dimmer");
  EXPECT_EQ(core->Screen.WheelSlots[0].Function, 6);
  EXPECT_EQ(std::string(core->Screen.WheelSlots[1].Label).back(), '2');
  EXPECT_EQ(CProgrammer::Of(*core).WheelBankParameter(2), CWheelBankPages::kEmpty);
}

// Channels selected before any bank key: the wheels work the first bank,
// and their labels say so.
TEST_F(LineComposer, WheelLabelsBeforeABankKey) {
  // Before any bank key the bank index is 3 or more. Yet a parameter placed on page 0 still labels
  // slot 0, so the labels follow the first bank's page.
  ASSERT_GE(CProgrammer::Of(*core).WheelBank(), 3u);
  ProgrammerTestAccess::WheelPages(CProgrammer::Of(*core)).PlaceParameter(0, 5);
  core->WheelBankLabels();
  EXPECT_STREQ(core->Screen.WheelSlots[0].Label, "Dimmer");
  EXPECT_EQ(core->Screen.WheelSlots[0].Function, 6);
}

}  // namespace
